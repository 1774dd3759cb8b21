/*
 * Records whether the slideshow is running and shows the matching status: running, fullscreen
 * while stopped in fullscreen, or cleared.
 */
#include "mainwindow/SlideshowState.h"

#include <QString>

#include "core/SharedState.h"
#include "core/AppStatus.h"

void subSetSlideshowState(bool running) {
  Slideshow.Running = running;
  if (running)
    subSetAppStatus(true, QStringLiteral("Slideshow running..."));
  else if (Slideshow.Fullscreen)
    subSetAppStatus(true, QStringLiteral("Fullscreen"));
  else
    subSetAppStatus(false, QString());
}
