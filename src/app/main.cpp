#include <QApplication>

#include "app/Program.h"
#include "core/AppInfo.h"
#include "core/ButtonPictures.h"
#include "core/Prompts.h"
#include "core/QtPromptService.h"
#include "core/StartupTrace.h"
#include "platform/WidgetSession.h"

int main(int argc, char* argv[]) {
  StartupTrace::begin();
  StartupTrace::mark("main");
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
  return status;
}
