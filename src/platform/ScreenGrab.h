#pragma once

#include <QImage>
#include <QRect>
#include <functional>

// The whole primary screen as a picture, in device pixels; a null image where the desktop
// refuses (Wayland without a portal, no screen at all).
QImage grabScreen();

// One rectangle of the primary screen, in device pixels; null where the desktop refuses.
QImage grabScreenArea(const QRect& area);

// Replaces the grabber (tests); an empty function restores the real one.
void setScreenGrabber(std::function<QImage()> grabber);
