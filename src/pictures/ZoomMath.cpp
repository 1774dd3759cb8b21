/*
 * Zoom arithmetic for the picture windows: clamping to 10..500, one large step up or down, the
 * size shown at a zoom, and the zoom that fits a box.
 */
#include "pictures/ZoomMath.h"

#include <algorithm>

#include "core/VbMath.h"

int clampZoom(int percent) { return std::clamp(percent, kZoomMin, kZoomMax); }

// For example, 460 gives 500, because it is at least 450, while 400 gives 450.
int enlargedZoom(int percent) { return percent >= kZoomMax - kZoomLargeChange ? kZoomMax : percent + kZoomLargeChange; }

// For example, 55 gives 10, because it is at most 60, while 100 gives 50.
int reducedZoom(int percent) { return percent <= kZoomMin + kZoomLargeChange ? kZoomMin : percent - kZoomLargeChange; }

ShownSize zoomedSize(int percent, double naturalWidth, double naturalHeight) {
  const double width = percent / 100.0 * naturalWidth;
  const double height = percent / 100.0 * naturalHeight;
  // A zoom of 0, or a zero natural side, falls back to the natural size.
  if (width < 0.001 || height < 0.001) return {naturalWidth, naturalHeight};
  return {width, height};
}

int fitZoom(double boxOuterWidth, double boxOuterHeight, double shownWidth, double shownHeight, int currentZoom) {
  if (shownWidth <= 0 || shownHeight <= 0) return clampZoom(currentZoom);
  // Single precision, as the zoom was always computed.
  const float byWidth = static_cast<float>(boxOuterWidth) / static_cast<float>(shownWidth) * float(currentZoom);
  const float byHeight = static_cast<float>(boxOuterHeight) / static_cast<float>(shownHeight) * float(currentZoom);
  // For example, a 3000 x 2000 box, a 1500 x 1000 picture and a zoom of 100 give 200 by each side,
  // then 199 and 198. The smaller, 198, wins.
  const long widthZoom = roundHalfEvenToLong(byWidth) - 1;
  const long heightZoom = roundHalfEvenToLong(byHeight) - 2;
  // The range -1..100000 bounds the long before it is narrowed to int. clampZoom then yields
  // 10..500.
  return clampZoom(static_cast<int>(std::clamp(std::min(widthZoom, heightZoom), -1L, 100000L)));
}
