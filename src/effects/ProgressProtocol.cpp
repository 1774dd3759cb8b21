/*
 * Ties the effects' progress procedures to the tool bar's progress bar and to locking the main
 * windows. The start, move, turn and end handlers built below go into one PacedProgressSink, and
 * registerEffectProgress installs that sink. The start handler shows the bar, sets the status text
 * except while the batch effects window is active, and disables the windows. The end handler
 * undoes these steps. The move handler updates only the bar that the start handler found.
 */
#include "effects/ProgressProtocol.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>

#include "core/AppStatus.h"
#include "core/CoreHooks.h"
#include "core/FormCalls.h"
#include "core/FormControls.h"
#include "core/FormRegistry.h"
#include "core/ProgressBar.h"
#include "core/SharedState.h"
#include "effects/EffectProgress.h"

namespace {

// Compared with strActiveForm so that runs from this window leave the application status alone.
const QString kBatchEffectsForm = QStringLiteral("frmFileEffect");

ProgressBar* progressBar() {
  QWidget* toolbox = FormRegistry::instance().loaded(QStringLiteral("frmToolbox"));
  return fctFindControlAs<ProgressBar>(toolbox, QStringLiteral("prgMain"));
}

// Used as the sink's turn step and after each lock change, so that waiting events are handled
// while work runs.
void yieldOnce() { QCoreApplication::processEvents(); }

// The tool bar's bar and the lock of the windows behind the paced steps.
PacedProgressSink::Handlers mainProgressHandlers() {
  // The run's bar, found once at its start: a step comes for every column and a search by
  // name each time cost more than the step's own work. A turn may unload the tool bar.
  static QPointer<ProgressBar> running;
  PacedProgressSink::Handlers handlers;
  handlers.start = [](std::int32_t maximum, const QString& text) {
    if (strActiveForm != kBatchEffectsForm) subSetAppStatus(true, text);
    // The QPointer becomes null if the bar is destroyed during a turn, so later moves are skipped.
    running = progressBar();
    if (ProgressBar* bar = running) {
      bar->setMax(maximum);
      bar->setPosition(0);
      bar->setVisible(true);
    }
    subEnableMainWindows(false);
  };
  handlers.move = [](std::int32_t position) {
    if (ProgressBar* bar = running) bar->setPosition(position);
  };
  handlers.turn = yieldOnce;
  handlers.end = [] {
    // Looked up by name again instead of through the stored pointer.
    if (ProgressBar* bar = progressBar()) bar->setVisible(false);
    subEnableMainWindows(true);
    if (strActiveForm != kBatchEffectsForm) subSetAppStatus(false, QString());
  };
  return handlers;
}

}  // namespace

void subEnableMainWindows(bool pbitEnabled) {
  // Windows that are not loaded are skipped.
  static const char* const kWindows[] = {"frmShowLarge",   "frmShowSmall", "frmShowDia", "frmToolbox",
                                         "frmToolboxFile", "frmClipboard", "frmFiletree"};
  for (const char* name : kWindows)
    if (QWidget* window = FormRegistry::instance().loaded(QLatin1String(name))) window->setEnabled(pbitEnabled);
  if (fctMainWindow()) {
    static const char* const kMenus[] = {"mnuMenu",   "mnuFavorites", "mnuTools", "mnuFile", "mnuView",
                                         "mnuEffect", "mnuWindow",    "mnuHelp",  nullptr,   "mnuMenuClipboard"};
    for (const char* name : kMenus) {
      // The null entry is the status bar's place in the order.
      if (!name) {
        if (QStatusBar* status = mainStatusBar()) status->setEnabled(pbitEnabled);
      } else if (QAction* menu = mainMenuItem(QLatin1String(name))) {
        menu->setEnabled(pbitEnabled);
      }
    }
  }
  yieldOnce();
}

void registerEffectProgress() {
  // Static, so repeated calls install the same sink object.
  static PacedProgressSink progress(mainProgressHandlers());
  installEffectProgressSink(&progress);
  CoreHooks::setRecoveryStep(RecoveryStep::EndProgress, [] { subProgressEnd(0); });
}
