#pragma once

// The zoom arithmetic of the picture windows, in whole percent and in twips.

inline constexpr int kZoomMin = 10;
inline constexpr int kZoomMax = 500;
inline constexpr int kZoomSmallChange = 10;
inline constexpr int kZoomLargeChange = 50;

int clampZoom(int percent);
// The Enlarge and Reduce buttons: one large step, ending exactly at the limit.
int enlargedZoom(int percent);
int reducedZoom(int percent);

struct ShownSize {
  double width = 0;
  double height = 0;
};
// The picture's shown size at a zoom; without a reference size (a side under 0.001 twips)
// the picture's natural size.
ShownSize zoomedSize(int percent, double naturalWidth, double naturalHeight);

// The zoom at which the shown picture just fits the box, from its size at the current zoom,
// limited to 10..500.
int fitZoom(double boxOuterWidth, double boxOuterHeight, double shownWidth, double shownHeight, int currentZoom);

// The place that puts the picture's middle on the box's middle (negative when the picture
// is larger than the box).
inline double centredOffset(double boxInner, double picture) { return (boxInner - picture) / 2; }
