#include "pictures/FullscreenSlideshow.h"

#include <QAbstractButton>
#include <QMetaObject>
#include <QPointer>

#include "core/AppStatus.h"
#include "core/FormControls.h"
#include "core/FormRegistry.h"
#include "core/SharedState.h"
#include "mainwindow/SlideshowState.h"
#include "pictures/frmShowFS.h"

namespace FullscreenSlideshow {

namespace {

QWidget* fullscreenWindow() { return FormRegistry::instance().loaded(QStringLiteral("frmShowFS")); }

// The unload of the window: a run still going stops, and the fullscreen state ends with it.
void closed() {
  if (Slideshow.Running) subSetSlideshowState(false);
  Slideshow.Fullscreen = false;
  Slideshow.FullscreenShown = false;
  if (strActiveForm.isEmpty() || strActiveForm == QLatin1String("MDIFormMain")) subSetAppStatus(false, QString());
}

void showPlayLook(QWidget* window, bool running) {
  auto* play = fctFindControlAs<QAbstractButton>(window, QStringLiteral("cmdPlay"));
  if (!play) return;
  play->setToolTip(running ? QStringLiteral("Break slideshow... (Key 'S')")
                           : QStringLiteral("Continue slideshow... (Key 'S')"));
}

}  // namespace

void open() {
  // The window this replaces takes the run's end with it only when the user closes it.
  static QMetaObject::Connection closing;
  QObject::disconnect(closing);
  FormRegistry& registry = FormRegistry::instance();
  registry.unload(QStringLiteral("frmShowFS"));
  auto* window = formAs<frmShowFS>(QStringLiteral("frmShowFS"));
  if (!window) return;
  closing = QObject::connect(window, &QObject::destroyed, [] { closed(); });
  if (QWidget* owner = registry.loaded(QStringLiteral("MDIFormMain"))) window->setParent(owner, window->windowFlags());
  window->setWindowModality(Qt::NonModal);
  window->showFullScreen();
}

void playClick() {
  QWidget* window = fullscreenWindow();
  if (window && window->metaObject()->indexOfMethod("cmdPlay_Click()") >= 0) {
    QMetaObject::invokeMethod(window, "cmdPlay_Click", Qt::DirectConnection);
    return;
  }
  subSetSlideshowState(!Slideshow.Running);
  if (window) showPlayLook(window, Slideshow.Running);
}

}  // namespace FullscreenSlideshow
