#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The arithmetic of the magnifying glass, apart from its window so it can be checked as a
// table: which part of the screen a tick copies, where the crosshair goes, and the two
// places the window jumps between.
namespace MagnifierMath {

inline constexpr int kDefaultZoom = 68;
inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 90;

// The source rectangle is this factor times the picture: 1 - value / 100 in single precision.
float zoomFactor(int sliderValue);

struct Frame {
  QRect source;       // on the screen, in pixels
  QSize destination;  // the picture's inner size
  QPoint crosshair;   // in picture pixels
};

// One tick: the cursor's screen position, the slider's value, the picture's inner size and
// the primary screen's size. The source stays on the screen; near an edge the crosshair
// moves off the centre to where the cursor is.
Frame frameAt(QPoint cursor, int sliderValue, QSize picture, QSize screen);

// The window's left edge in twips at its left place (10) and at its right place.
inline constexpr int kLeftPlaceTwips = 10;
int rightPlaceTwips(int screenWidthPixels, int windowWidthTwips, int twipsPerPixel = 15);

// With the cursor on the magnifier: true when it is on the picture (then the window jumps),
// false on the control row or less than 150 twips above it.
bool cursorOnPicture(int cursorY, int sliderTopInWindowTwips, int windowTopTwips, int twipsPerPixel = 15);

// Where the window goes: the right place from the left place, the left place from anywhere
// else. (Whether it stands at the left place is decided in whole pixels by the caller, as
// 10 twips is no whole number of pixels.)
int jumpTarget(bool atLeftPlace, int screenWidthPixels, int windowWidthTwips, int twipsPerPixel = 15);

}  // namespace MagnifierMath
