/*
 * Starts and stops the slideshow. It toggles one shared lock over the tool windows, main menus and
 * status bar, together with the screen-saver request and the slideshow view's timer, and keeps
 * Slideshow.Running, Fullscreen and FullscreenShown in step. subSetSlideshowState runs either path
 * inside an ErrorScope, so a failure part way leaves the steps already done in place.
 */
#include "pictures/SlideshowState.h"

#include <QAction>
#include <QCheckBox>
#include <QStatusBar>
#include <QString>
#include <QTimer>

#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/Cursor.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/SharedState.h"
#include "core/SystemSettings.h"
#include "pictures/FullscreenSlideshow.h"
#include "pictures/frmShowDia.h"

namespace {

// What a running slideshow locks, in the order it is locked and unlocked. The screen saver
// is kept away only by this program's own request, so a stop never switches on a screen
// saver that the user had switched off.
void setUnlocked(bool unlocked, frmShowDia* view) {
  subEnableScreenSaver(unlocked);
  if (view) view->setSlideshowControlsEnabled(unlocked);
  FormRegistry& registry = FormRegistry::instance();
  for (const char* name : {"frmToolbox", "frmToolboxFile", "frmFiletree", "frmClipboard"})
    if (QWidget* window = registry.loaded(QLatin1String(name))) window->setEnabled(unlocked);
  // Without a main window, its menus and status bar are skipped; the windows above have still been
  // set.
  if (!fctMainWindow()) return;
  for (const char* name :
       {"mnuMenu", "mnuFavorites", "mnuTools", "mnuFile", "mnuEffect", "mnuView", "mnuWindow", "mnuHelp"})
    if (QAction* menu = mainMenuItem(QLatin1String(name))) menu->setEnabled(unlocked);
  if (QStatusBar* status = mainStatusBar()) status->setEnabled(unlocked);
  if (QAction* menu = mainMenuItem(QStringLiteral("mnuMenuClipboard"))) menu->setEnabled(unlocked);
}

frmShowDia* slideshowView() { return formAs<frmShowDia>(QStringLiteral("frmShowDia")); }

void start() {
  frmFiletree* browser = frmFiletree::instance();
  FileListView* list = browser ? browser->FileList() : nullptr;
  // With no browser, no list or no current entry, nothing is locked or started.
  if (!list || list->listIndex() < 0) return;
  // With 10 entries and index 9 current, the selection moves to entry 0 and bitDiaFirstTick is
  // set.
  if (list->listCount() == list->listIndex() + 1) {
    subDeselectCurrentFile();
    list->setSelected(0, true);
    bitDiaFirstTick = true;
  }
  subSetAppStatus(true, QStringLiteral("Slideshow running..."));
  frmShowDia* view = slideshowView();
  setUnlocked(false, view);
  // A missing view counts as not fullscreen and leaves no timer to start.
  const bool fullscreen = view && view->chkFS()->isChecked();
  Slideshow.Running = true;
  Slideshow.Fullscreen = fullscreen;
  // The fullscreen window opens only if it is not already shown, so a restart during a fullscreen
  // run does not open a second one.
  if (!Slideshow.FullscreenShown && Slideshow.Fullscreen) FullscreenSlideshow::open();
  Slideshow.FullscreenShown = fullscreen;
  if (view) view->TimerDiaShow()->start();
}

void stop() {
  if (Slideshow.Fullscreen)
    subSetAppStatus(true, QStringLiteral("Fullscreen"));
  else
    subSetAppStatus(false, QString());
  subSetDefaultCursor();
  // Only a view that is already loaded is used, so stopping never creates it.
  auto* view = qobject_cast<frmShowDia*>(FormRegistry::instance().loaded(QStringLiteral("frmShowDia")));
  setUnlocked(true, view);
  if (view) {
    view->TimerDiaShow()->stop();
    view->TimerDiaShow()->setInterval(1);
  }
  Slideshow.Running = false;
}

}  // namespace

void subSetSlideshowState(bool pbitRunning) {
  ErrorScope scope;
  scope.run([&] { pbitRunning ? start() : stop(); });
}
