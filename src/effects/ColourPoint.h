#pragma once

#include <QString>
#include <cstdint>

class cDIBSection;

// Effects that give each pixel a new colour computed from that pixel alone. Each changes
// the bitmap in place; the long ones report progress once per row.

// Every part becomes 255 minus itself (keyword "invert"); no progress.
void subEffectInvert(cDIBSection& picture);
// Every part drops by 5 x level when it stays within 0..255, else keeps its value.
void subEffectDarken(cDIBSection& picture, std::int16_t pintLevel);
// Even rows (from the top) 35 darker, odd rows 20 lighter, parts that would leave 0..255
// keeping their value.
void subEffectTVScanlines(cDIBSection& picture);
void subEffectModernArt(cDIBSection& picture);
void subEffectStrange(cDIBSection& picture, double pdblFactor);
// "africa", "aqua", "contrast", "heat" or "ice" (exact case); any other text leaves the
// picture as it was.
void subEffectColorFilter(cDIBSection& picture, const QString& pstrFilter);

// Grey by luminance, 707 green + 222 red + 71 blue per thousand, rounded halves to even:
// the kernel of the filter class's grey-scale operation (which adds its progress).
void greyScaleByLuminance(cDIBSection& picture);
