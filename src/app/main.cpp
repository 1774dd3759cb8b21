#include <QApplication>

#include "app/EarlyStart.h"
#include "app/Program.h"
#include "core/AppInfo.h"
#include "core/ButtonPictures.h"
#include "core/Prompts.h"
#include "core/QtPromptService.h"
#include "core/StartupTrace.h"
#include "mainwindow/StartPicture.h"
#include "pictures/PicturePrefetch.h"
#include "platform/WidgetSession.h"

int main(int argc, char* argv[]) {
  StartupTrace::begin();
  StartupTrace::mark("main");
  const FontConfigurationWarmUp fonts;
  {
    // The picture named on the command line is decoded while the application object and the
    // windows are made.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    subPrefetchBeforeApplication(arguments);
  }
  QApplication app(argc, argv);
  useWidgetSession();
  StartupTrace::mark("application object");
  QApplication::setApplicationName(AppInfo::kTitle);
  // The tray icon keeps the program alive while the main window is hidden to it.
  QApplication::setQuitOnLastWindowClosed(false);
  // Every window's icon, and the one the desktop entries install for the menus.
  QApplication::setWindowIcon(ButtonPictures::readyTrayIcon());

  QtPromptService promptService;
  installPromptService(&promptService);
  const int status = runGlimmerpane(QApplication::arguments().mid(1));
  installPromptService(nullptr);
  // A start that handed its picture over, or ended before showing it, leaves no decode running.
  PicturePrefetch::discard();
  return status;
}
