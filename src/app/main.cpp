#include <QApplication>

#include "core/ErrorReporter.h"
#include "mainwindow/FormRegistry.h"
#include "mainwindow/MDIFormMain.h"
#include "pictures/PictureWindows.h"
#include "platform/QtPromptService.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Glimmerpane"));

  QtPromptService promptService;
  installPromptService(&promptService);

  MDIFormMain mainWindow;
  FormRegistry::instance().adopt(QStringLiteral("MDIFormMain"), &mainWindow);
  registerPictureForms();
  ErrorReporter::setFatalShutdown([&mainWindow] { mainWindow.close(); });
  ErrorReporter::setProgramEnd([] { QApplication::exit(1); });
  mainWindow.show();

  const int status = QApplication::exec();
  installPromptService(nullptr);
  return status;
}
