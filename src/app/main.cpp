#include <QApplication>
#include <cstdio>

#include "browser/frmFiletree.h"
#include "core/AppInfo.h"
#include "core/CoreHooks.h"
#include "core/ErrorReporter.h"
#include "game/frmFrogs.h"
#include "setup/RegisterSetup.h"
#include "core/QtPromptService.h"
#include "tools/frmMagnify.h"
#include "mainwindow/MDIFormMain.h"
#include "mainwindow/StandingWindows.h"
#include "output/OutputDialogs.h"
#include "pictures/PictureWindows.h"
#include "pictures/frmShowLarge.h"
#include "tools/frmUpdate.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(AppInfo::kTitle);
  // The tray icon keeps the program alive while the main window is hidden to it.
  QApplication::setQuitOnLastWindowClosed(false);

  QtPromptService promptService;
  installPromptService(&promptService);

  // Subsystems register their windows here, before the main window fills the gaps.
  registerPictureForms();
  registerViewForms();
  registerBrowserForms();
  registerGameForms();
  registerSetupForms();
  registerToolForms();
  registerInternetForms();
  registerMainWindowForms();
  registerOutputDialogs();

  MDIFormMain mainWindow;
  CoreHooks::setFatalShutdown([&mainWindow] {
    bool cancel = false;
    mainWindow.MDIForm_QueryUnload(cancel, MDIFormMain::ByTaskList);
  });
  CoreHooks::setProgramEnd([] { QApplication::exit(1); });

  const MDIFormMain::StartResult start = mainWindow.Form_Load(QApplication::arguments().mid(1));
  int status = 0;
  switch (start) {
    case MDIFormMain::StartResult::Running:
      mainWindow.showAfterLoad();
      if (mainWindow.isVisible()) status = QApplication::exec();
      break;
    case MDIFormMain::StartResult::HandedOver: break;
    case MDIFormMain::StartResult::Refused:
    case MDIFormMain::StartResult::Failed:
      std::fprintf(stderr, "%s\n", qUtf8Printable(mainWindow.startMessage()));
      status = 1;
      break;
  }
  installPromptService(nullptr);
  return status;
}
