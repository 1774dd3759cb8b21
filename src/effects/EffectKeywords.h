#pragma once

#include <QString>
#include <cstdint>

class cDIBSection;

// The effects of the Visual Effects menu by keyword, run on a bitmap. Keywords compare
// exactly, letter case included.

// What the two dialog effects were given: the resize's new size in pixels and method, the
// colorise's hue.
struct EffectInputs {
  std::int32_t newWidth = 0;
  std::int32_t newHeight = 0;
  bool goodQuality = false;
  float hue = 0.0f;
};

// The keyword of a Visual Effects menu item ("mnuEffectColors", 2 -> "grayscale"); empty for
// a separator or an unknown item.
QString fctEffectKeyword(const QString& pstrMenuArray, int pintIndex);

// The effects that change the picture's width or height.
bool fctEffectChangesSize(const QString& pstrEffect);

// Runs one effect on the picture. "resize" scales to inputs.newWidth x newHeight
// (bilinear with goodQuality, else a plain stretch); "colorise" takes inputs.hue. A
// keyword outside the table leaves the picture as it is and returns false.
bool fctRunEffect(cDIBSection& picture, const QString& pstrEffect, const EffectInputs& inputs);

// The filter class's operations by keyword ("colorise", "grayscale", "blackwhite",
// "lighten", "darken", "soften", "blur", "sharpen", "emboss", "noise"); other keywords
// change nothing.
void subDIBEffect(cDIBSection& picture, const QString& pstrEffect, float sngHue);

// A plain stretch to the new size: every target pixel takes the source pixel under its
// centre. A size below 1 leaves the picture as it is.
void subScalePicture(cDIBSection& picture, std::int32_t plngNewWidth, std::int32_t plngNewHeight);
