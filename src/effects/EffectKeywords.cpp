/*
 * Maps the Visual Effects menu positions to effect keywords and runs one effect by keyword on a
 * bitmap. fctEffectKeyword reads a static table of menu arrays, and fctRunEffect looks the keyword
 * up in a static table of lambdas, each of which calls one effect routine with fixed strengths or
 * with the dialog inputs. subDIBEffect is the path to the filter class: operations that work on
 * two bitmaps first get a second bitmap of the same size, filled from the picture. subScalePicture
 * is the nearest-pixel stretch that resize uses when good quality is off. Both tables are built
 * once, on first use.
 */
#include "effects/EffectKeywords.h"

#include <QHash>
#include <QStringList>

#include "core/RuntimeErrors.h"
#include "effects/ColourPoint.h"
#include "effects/Edges.h"
#include "effects/Mosaic.h"
#include "effects/TransformGeometric.h"
#include "effects/cDIBSection.h"
#include "effects/cImageProcessDIB.h"

namespace {

// The items of each menu array in their order; "" marks a separator.
const QHash<QString, QStringList>& menuKeywords() {
  // Built once on the first call. Separators keep their own index, so each position matches its
  // menu item: in "mnuEffectEdges", index 2 is the separator "" and index 3 is "edgehbw".
  static const QHash<QString, QStringList> table{
      {QStringLiteral("mnuEffectAdjustments"),
       {"resize", "", "fliph", "flipw", "", "lefttoright", "righttoleft", "toptodown", "downtotop", "", "rot90cw",
        "rot180", "rot90ccw"}},
      {QStringLiteral("mnuEffectColors"), {"invert", "colorise", "grayscale", "blackwhite", "", "lighten", "darken"}},
      {QStringLiteral("mnuEffectSharps"), {"blur", "sharpen", "soften"}},
      {QStringLiteral("mnuEffectEdges"), {"edgeh", "edgev", "", "edgehbw", "edgevbw"}},
      {QStringLiteral("mnuEffectFilters"),
       {"noise", "africa", "aqua", "circelize", "contrast", "earthquake", "emboss", "engrave", "heat", "ice",
        "modernart", "pixelate", "strange", "tvscanlines"}},
  };
  return table;
}

}  // namespace

QString fctEffectKeyword(const QString& pstrMenuArray, int pintIndex) {
  // value() gives an empty list for an unknown array name, so every index is out of range there. A
  // negative index or one past the end also returns an empty string, the same as a separator.
  const QStringList keywords = menuKeywords().value(pstrMenuArray);
  return pintIndex >= 0 && pintIndex < keywords.size() ? keywords[pintIndex] : QString();
}

// Only resize and the two quarter turns change the size; rot180 keeps it.
bool fctEffectChangesSize(const QString& pstrEffect) {
  return pstrEffect == QLatin1String("resize") || pstrEffect == QLatin1String("rot90cw") ||
         pstrEffect == QLatin1String("rot90ccw");
}

void subScalePicture(cDIBSection& picture, std::int32_t plngNewWidth, std::int32_t plngNewHeight) {
  // A target size below 1, or a picture without bits, returns with the picture unchanged.
  if (plngNewWidth < 1 || plngNewHeight < 1 || !picture.DIBSectionBitsPtr()) return;
  cDIBSection scaled;
  // If the target cannot be created, the call throws before the picture is touched.
  if (!scaled.Create(plngNewWidth, plngNewHeight)) throw runtimeError(7);
  const std::int64_t w = picture.Width(), h = picture.Height();
  for (std::int32_t y = 0; y < plngNewHeight; ++y) {
    // Takes the source row under the centre of target row y, worked in 64 bits. With h = 10 and a
    // new height of 4, rows 0..3 read source rows 1, 3, 6 and 8. Because 2y+1 is at most
    // 2*newHeight-1, the index stays below h.
    const std::uint8_t* from = picture.pictureRow(std::int32_t((2 * y + 1) * h / (2 * std::int64_t(plngNewHeight))));
    std::uint8_t* to = scaled.pictureRow(y);
    for (std::int32_t x = 0; x < plngNewWidth; ++x) {
      const std::int64_t sx = (2 * x + 1) * w / (2 * std::int64_t(plngNewWidth));
      // Each pixel is three bytes, so sx is scaled by 3 inside the row that pictureRow returns.
      std::copy_n(from + 3 * sx, 3, to + 3 * x);
    }
  }
  // The picture is replaced only after every row has been filled.
  picture = std::move(scaled);
}

void subDIBEffect(cDIBSection& picture, const QString& pstrEffect, float sngHue) {
  cImageProcessDIB filter;
  // Gives an operation a second bitmap of the picture's size, loaded from the picture's device
  // context. If that bitmap cannot be created, the call throws before the operation runs.
  const auto withBuffer = [&](auto&& operation) {
    cDIBSection buffer;
    if (!buffer.Create(picture.Width(), picture.Height())) throw runtimeError(7);
    buffer.LoadPictureBlt(picture.hDC());
    operation(buffer);
  };
  const auto filterType = [&](std::int32_t type) {
    withBuffer([&](cDIBSection& buffer) {
      filter.setFilterType(type);
      filter.ProcessImage(picture, buffer);
    });
  };
  // sngHue is read only here; every other branch ignores it.
  if (pstrEffect == QLatin1String("colorise")) {
    filter.Colourise(picture, sngHue, 0.5f);
  } else if (pstrEffect == QLatin1String("grayscale")) {
    filter.GrayScale(picture);
  } else if (pstrEffect == QLatin1String("blackwhite")) {
    withBuffer([&](cDIBSection& buffer) { filter.BlackAndWhite(picture, buffer); });
  } else if (pstrEffect == QLatin1String("lighten")) {
    filter.Lighten(picture, 20);
  } else if (pstrEffect == QLatin1String("darken")) {
    // Only direct callers reach this branch: fctRunEffect's "darken" calls subEffectDarken
    // instead.
    filter.Fade(picture, 240);
  } else if (pstrEffect == QLatin1String("soften")) {
    filterType(cImageProcessDIB::eFilterSoften3);
  } else if (pstrEffect == QLatin1String("blur")) {
    filterType(cImageProcessDIB::eFilterBlur3);
  } else if (pstrEffect == QLatin1String("sharpen")) {
    filterType(cImageProcessDIB::eFilterSharpen);
  } else if (pstrEffect == QLatin1String("emboss")) {
    filterType(cImageProcessDIB::eFilterEmboss);
  } else if (pstrEffect == QLatin1String("noise")) {
    // A keyword that matches no branch falls through and leaves the picture unchanged.
    filter.AddNoise(picture, 40, false);
  }
}

bool fctRunEffect(cDIBSection& picture, const QString& pstrEffect, const EffectInputs& inputs) {
  using Run = void (*)(cDIBSection&, const EffectInputs&);
  // The lambdas capture nothing, so each converts to the plain function pointer Run. The table is
  // built on the first call.
  static const QHash<QString, Run> table{
      {"resize",
       [](cDIBSection& p, const EffectInputs& in) {
         // Good quality goes to subEffectResample; otherwise subScalePicture, which ignores a size
         // below 1.
         if (in.goodQuality)
           subEffectResample(p, in.newWidth, in.newHeight);
         else
           subScalePicture(p, in.newWidth, in.newHeight);
       }},
      {"fliph", [](cDIBSection& p, const EffectInputs&) { subEffectFlipHorizontal(p); }},
      {"flipw", [](cDIBSection& p, const EffectInputs&) { subEffectFlipVertical(p); }},
      {"lefttoright", [](cDIBSection& p, const EffectInputs&) { subEffectMirror(p, QStringLiteral("LeftToRight")); }},
      {"righttoleft", [](cDIBSection& p, const EffectInputs&) { subEffectMirror(p, QStringLiteral("RightToLeft")); }},
      {"toptodown", [](cDIBSection& p, const EffectInputs&) { subEffectMirror(p, QStringLiteral("TopToDown")); }},
      {"downtotop", [](cDIBSection& p, const EffectInputs&) { subEffectMirror(p, QStringLiteral("DownToTop")); }},
      {"rot90cw", [](cDIBSection& p, const EffectInputs&) { rotate90Clockwise(p); }},
      {"rot180", [](cDIBSection& p, const EffectInputs&) { rotate180(p); }},
      {"rot90ccw", [](cDIBSection& p, const EffectInputs&) { subEffectRotate90CCW(p); }},
      {"invert", [](cDIBSection& p, const EffectInputs&) { subEffectInvert(p); }},
      {"colorise", [](cDIBSection& p, const EffectInputs& in) { subDIBEffect(p, QStringLiteral("colorise"), in.hue); }},
      {"grayscale", [](cDIBSection& p, const EffectInputs&) { subDIBEffect(p, QStringLiteral("grayscale"), 0); }},
      {"blackwhite", [](cDIBSection& p, const EffectInputs&) { subDIBEffect(p, QStringLiteral("blackwhite"), 0); }},
      {"lighten", [](cDIBSection& p, const EffectInputs&) { subDIBEffect(p, QStringLiteral("lighten"), 0); }},
      {"darken", [](cDIBSection& p, const EffectInputs&) { subEffectDarken(p, 5); }},
      {"blur", [](cDIBSection& p, const EffectInputs&) { subDIBEffect(p, QStringLiteral("blur"), 0); }},
      {"sharpen", [](cDIBSection& p, const EffectInputs&) { subDIBEffect(p, QStringLiteral("sharpen"), 0); }},
      {"soften", [](cDIBSection& p, const EffectInputs&) { subDIBEffect(p, QStringLiteral("soften"), 0); }},
      {"edgeh", [](cDIBSection& p, const EffectInputs&) { subEffectEdges(p, 4.0, QStringLiteral("H")); }},
      {"edgev", [](cDIBSection& p, const EffectInputs&) { subEffectEdges(p, 4.0, QStringLiteral("V")); }},
      {"edgehbw", [](cDIBSection& p, const EffectInputs&) { subEffectEdgesBW(p, 7.0, QStringLiteral("H")); }},
      {"edgevbw", [](cDIBSection& p, const EffectInputs&) { subEffectEdgesBW(p, 7.0, QStringLiteral("V")); }},
      {"noise", [](cDIBSection& p, const EffectInputs&) { subDIBEffect(p, QStringLiteral("noise"), 0); }},
      {"africa", [](cDIBSection& p, const EffectInputs&) { subEffectColorFilter(p, QStringLiteral("africa")); }},
      {"aqua", [](cDIBSection& p, const EffectInputs&) { subEffectColorFilter(p, QStringLiteral("aqua")); }},
      {"circelize", [](cDIBSection& p, const EffectInputs&) { subEffectCircelize(p, p, 5, 4, 1); }},
      {"contrast", [](cDIBSection& p, const EffectInputs&) { subEffectColorFilter(p, QStringLiteral("contrast")); }},
      {"earthquake", [](cDIBSection& p, const EffectInputs&) { subEffectEarthquake(p, 5); }},
      {"emboss", [](cDIBSection& p, const EffectInputs&) { subDIBEffect(p, QStringLiteral("emboss"), 0); }},
      {"engrave", [](cDIBSection& p, const EffectInputs&) { subEffectEngrave(p); }},
      {"heat", [](cDIBSection& p, const EffectInputs&) { subEffectColorFilter(p, QStringLiteral("heat")); }},
      {"ice", [](cDIBSection& p, const EffectInputs&) { subEffectColorFilter(p, QStringLiteral("ice")); }},
      {"modernart", [](cDIBSection& p, const EffectInputs&) { subEffectModernArt(p); }},
      {"pixelate", [](cDIBSection& p, const EffectInputs&) { subEffectPixelate(p, 4); }},
      {"strange", [](cDIBSection& p, const EffectInputs&) { subEffectStrange(p, 1.7); }},
      {"tvscanlines", [](cDIBSection& p, const EffectInputs&) { subEffectTVScanlines(p); }},
  };
  // The lookup is exact and case-sensitive. An unknown keyword returns false before the picture is
  // touched.
  const auto it = table.constFind(pstrEffect);
  if (it == table.constEnd()) return false;
  // Anything the effect throws, ProgressAbandoned included, passes on to the caller.
  it.value()(picture, inputs);
  return true;
}
