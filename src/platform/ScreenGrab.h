#pragma once

#include <QImage>
#include <functional>

// The whole primary screen as a picture, in device pixels; a null image where the desktop
// refuses (Wayland without a portal, no screen at all).
QImage grabScreen();

// Replaces the grabber (tests); an empty function restores the real one.
void setScreenGrabber(std::function<QImage()> grabber);
