#include "app/Program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWindow>
#include <cstdio>

#include "app/TerminationSignals.h"
#include "browser/frmFiletree.h"
#include "core/ErrorReporter.h"
#include "core/ProgramEnding.h"
#include "core/StartupTrace.h"
#include "core/TextFit.h"
#include "effects/RegisterEffects.h"
#include "game/frmFrogs.h"
#include "mainwindow/MDIFormMain.h"
#include "mainwindow/StandingWindows.h"
#include "pictures/PictureWindows.h"
#include "pictures/frmShowLarge.h"
#include "setup/RegisterSetup.h"
#include "tools/frmMagnify.h"
#include "tools/frmUpdate.h"

namespace {

// Marks when each top-level surface is first exposed and first asked to repaint.
class ExposeMarks : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) {
      if (auto* surface = qobject_cast<QWindow*>(watched)) {
        const QByteArray what =
            (event->type() == QEvent::Expose ? "exposed: " : "update request: ") + surface->objectName().toUtf8();
        StartupTrace::markOnce(what.constData());
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void registerProgramParts() {
  registerPictureForms();
  registerViewForms();
  registerBrowserForms();
  registerGameForms();
  registerSetupForms();
  registerToolForms();
  registerInternetForms();
  registerMainWindowForms();
  registerEffectForms();
  subFitCaptionsOnFirstShow();
}

int runGlimmerpane(const QStringList& arguments) {
  registerProgramParts();
  StartupTrace::mark("parts registered");
  return runRegisteredGlimmerpane(arguments);
}

int runRegisteredGlimmerpane(const QStringList& arguments) {
  // A relative home would be read against whatever folder is current when a file is
  // opened; it means the folder the program was started in.
  const QString home = qEnvironmentVariable("GLIMMERPANE_HOME");
  if (!home.isEmpty() && QDir::isRelativePath(home))
    qputenv("GLIMMERPANE_HOME", QFile::encodeName(QDir(home).absolutePath()));

  ExposeMarks exposeMarks;
  if (StartupTrace::enabled()) QCoreApplication::instance()->installEventFilter(&exposeMarks);

  MDIFormMain mainWindow;
  StartupTrace::mark("main window made");
  CoreHooks::setFatalShutdown([&mainWindow] {
    bool cancel = false;
    mainWindow.MDIForm_QueryUnload(cancel, MDIFormMain::ByTaskList);
  });

  // From the start on, a termination signal only asks every loop to stop; the windows are
  // unloaded below, once no handler runs in them any more.
  const TerminationSignals termination([] { subRequestProgramEnd(); });

  int status = 0;
  switch (mainWindow.Form_Load(arguments)) {
    case MDIFormMain::StartResult::Running:
      StartupTrace::mark("loaded");
      if (!programEndRequested) {
        mainWindow.showAfterLoad();
        StartupTrace::mark("main window shown");
        if (mainWindow.isVisible()) status = QApplication::exec();
      }
      if (programEndRequested) {
        bool cancel = false;
        mainWindow.MDIForm_QueryUnload(cancel, MDIFormMain::BySession);
        // What the exit steps left for the event loop to delete goes now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        status = 0;
      }
      break;
    case MDIFormMain::StartResult::HandedOver: break;
    case MDIFormMain::StartResult::Refused:
    case MDIFormMain::StartResult::Failed:
      std::fprintf(stderr, "%s\n", qUtf8Printable(mainWindow.startMessage()));
      status = 1;
      break;
  }
  CoreHooks::setFatalShutdown(nullptr);
  return status;
}
