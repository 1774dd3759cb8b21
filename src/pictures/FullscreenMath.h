#pragma once

#include <QPoint>
#include <cstdint>

// The arithmetic of the fullscreen window: stepping through a list, centring, the top bar's
// pointer watch and slides, and the colour picker's zoom box.

// The index one step on (forward) or back in a list of count entries, wrapping at both ends;
// with fewer than two entries the index stays.
int fctStepListIndex(int index, int count, bool forward);

// The picture's top (twips) centred in the window, below the bar while it is pinned.
double fctCenteredTop(double windowHeight, double pictureHeight, double barHeight, bool barPinned);

// How far the bar moves per tick of a slide timer so that a slide takes 400 ms.
double fctBarSlideStep(double barHeight, int intervalMs);

// The pointer watch of the top bar, one tick every 100 ms.
struct CursorWatch {
  std::uint8_t bytIdleTicks = 0;
  int intLastCursorX = 0;
  int intLastCursorY = 0;
};
enum class CursorTick {
  Counted,      // the pointer rests; nothing to change yet
  HidePointer,  // the 40th resting tick: hide the pointer (and slide the bar out)
  Moved,        // the pointer moved or rests in the bar's zone: show it (and the bar)
};
// The pointer rests when it stands where it stood at the last tick below the bar's zone
// (rows 0 to barHeight / 15).
CursorTick fctCursorTick(CursorWatch& watch, QPoint cursor, double barHeightTwips);

// The colour picker's zoom: the share of the zoom box taken from the screen picture.
float fctZoomFactor(int sliderValue);

// The source rectangle of the screen picture stretched onto the zoom box, and the cross's
// centre in the box, for the pointer at (x, y) of a screen of screenWidth x screenHeight
// pixels. Near an edge the source stays on the screen and the cross leaves the centre to
// keep marking the pointer's pixel.
struct ZoomSource {
  int sx = 0, sy = 0, sw = 0, sh = 0;
  int cx = 0, cy = 0;
};
ZoomSource fctZoomSource(int x, int y, int sliderValue, int boxWidth, int boxHeight, int screenWidth, int screenHeight);
