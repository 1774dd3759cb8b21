/*
 * Turns the effect list's names into work on one picture file. subBatchProcessFile checks the name
 * with fctIsBatchEffect, loads the source, makes a cDIBSection from it and lets applyEffect send
 * it to the resize, darken or menu routine; it then writes JPEG or BMP by the job's file type. A
 * resize is decoded straight at the size fctBatchFitSize gives. fctBatchEffectNames is the one
 * table of names, and fctBatchEffectListEntries cuts the shown list from it by index, so the two
 * must change together. fctBatchTargetName and fctBatchOutputExtension give the caller the names
 * to write to.
 */
#include "effects/BatchEffects.h"

#include <QHash>
#include <QImage>
#include <algorithm>
#include <limits>

#include "core/AppError.h"
#include "core/PathText.h"
#include "core/RuntimeErrors.h"
#include "core/VbMath.h"
#include "effects/EffectKeywords.h"
#include "effects/JpegWriter.h"
#include "effects/cDIBSection.h"
#include "output/SavePictureFile.h"
#include "pictures/PictureLoader.h"

namespace {

// The Visual Effects menu keyword of each name the run applies through the menu's routine.
const QHash<QString, QString>& menuKeywordOf() {
  // Only names in this table, plus Resize and Darken, pass fctIsBatchEffect. The four edge
  // effects, the separator and "<no effect>" are refused, and so is any name added to the list
  // without a row here.
  static const QHash<QString, QString> table{
      {QStringLiteral("Flip Horizontal"), QStringLiteral("fliph")},
      {QStringLiteral("Flip Vertical"), QStringLiteral("flipw")},
      {QStringLiteral("Mirror Left to Right"), QStringLiteral("lefttoright")},
      {QStringLiteral("Mirror Right to Left"), QStringLiteral("righttoleft")},
      {QStringLiteral("Mirror Top to Down"), QStringLiteral("toptodown")},
      {QStringLiteral("Mirror Down to Top"), QStringLiteral("downtotop")},
      {QStringLiteral("Rotate 90° cw"), QStringLiteral("rot90cw")},
      {QStringLiteral("Rotate 180°"), QStringLiteral("rot180")},
      {QStringLiteral("Rotate 90° ccw"), QStringLiteral("rot90ccw")},
      {QStringLiteral("Invert"), QStringLiteral("invert")},
      {QStringLiteral("Colorise"), QStringLiteral("colorise")},
      {QStringLiteral("Grayscale"), QStringLiteral("grayscale")},
      {QStringLiteral("Black And White"), QStringLiteral("blackwhite")},
      {QStringLiteral("Lighten"), QStringLiteral("lighten")},
      {QStringLiteral("Blur"), QStringLiteral("blur")},
      {QStringLiteral("Sharpen"), QStringLiteral("sharpen")},
      {QStringLiteral("Soften"), QStringLiteral("soften")},
      {QStringLiteral("Add Noise"), QStringLiteral("noise")},
      {QStringLiteral("Africa"), QStringLiteral("africa")},
      {QStringLiteral("Aqua"), QStringLiteral("aqua")},
      {QStringLiteral("Circelize"), QStringLiteral("circelize")},
      {QStringLiteral("Contrast"), QStringLiteral("contrast")},
      {QStringLiteral("Earthquake"), QStringLiteral("earthquake")},
      {QStringLiteral("Emboss"), QStringLiteral("emboss")},
      {QStringLiteral("Engrave"), QStringLiteral("engrave")},
      {QStringLiteral("Heat"), QStringLiteral("heat")},
      {QStringLiteral("Ice"), QStringLiteral("ice")},
      {QStringLiteral("Modern Art"), QStringLiteral("modernart")},
      {QStringLiteral("Pixelate"), QStringLiteral("pixelate")},
      {QStringLiteral("Strange"), QStringLiteral("strange")},
      {QStringLiteral("TV Scanlines"), QStringLiteral("tvscanlines")},
  };
  return table;
}

// "Darken" fades the picture through the filter class; the menu's darken is another routine.
const QString kDarken = QStringLiteral("Darken");

// The only caller in this file checks the name first, so the last branch's table lookup finds a
// keyword.
void applyEffect(cDIBSection& picture, const BatchJob& job) {
  if (job.effect == kBatchResize) {
    const QSize fitted = fctBatchFitSize(QSize(picture.Width(), picture.Height()), job.maxWidth, job.maxHeight);
    // Nothing is done when the maximum is empty (a side under 1) or when the picture already has
    // the fitted size, as it does when it was decoded at that size.
    if (fitted.isEmpty() || fitted == QSize(picture.Width(), picture.Height())) return;
    EffectInputs inputs;
    inputs.newWidth = fitted.width();
    inputs.newHeight = fitted.height();
    inputs.goodQuality = job.goodQuality;
    fctRunEffect(picture, QStringLiteral("resize"), inputs);
  } else if (job.effect == kDarken) {
    subDIBEffect(picture, QStringLiteral("darken"), 0.0f);
  } else {
    EffectInputs inputs;
    // Only the hue comes from the job; the other effect inputs keep their defaults.
    inputs.hue = job.hue;
    fctRunEffect(picture, menuKeywordOf().value(job.effect), inputs);
  }
}

}  // namespace

// Order matters: fctBatchEffectListEntries slices this list by position (2..11, 12..17, 18..20,
// 25..38) and skips 21..24, the four edge effects. Inserting or moving a name shifts those cuts.
const QStringList& fctBatchEffectNames() {
  static const QStringList names{kBatchSeparator,
                                 kBatchNoEffect,
                                 kBatchResize,
                                 QStringLiteral("Flip Horizontal"),
                                 QStringLiteral("Flip Vertical"),
                                 QStringLiteral("Mirror Left to Right"),
                                 QStringLiteral("Mirror Right to Left"),
                                 QStringLiteral("Mirror Top to Down"),
                                 QStringLiteral("Mirror Down to Top"),
                                 QStringLiteral("Rotate 90° cw"),
                                 QStringLiteral("Rotate 180°"),
                                 QStringLiteral("Rotate 90° ccw"),
                                 QStringLiteral("Invert"),
                                 kBatchColorise,
                                 QStringLiteral("Grayscale"),
                                 QStringLiteral("Black And White"),
                                 QStringLiteral("Lighten"),
                                 kDarken,
                                 QStringLiteral("Blur"),
                                 QStringLiteral("Sharpen"),
                                 QStringLiteral("Soften"),
                                 QStringLiteral("Edge Horizontal"),
                                 QStringLiteral("Edge Vertical"),
                                 QStringLiteral("Edge Horizontal BW"),
                                 QStringLiteral("Edge Vertical BW"),
                                 QStringLiteral("Add Noise"),
                                 QStringLiteral("Africa"),
                                 QStringLiteral("Aqua"),
                                 QStringLiteral("Circelize"),
                                 QStringLiteral("Contrast"),
                                 QStringLiteral("Earthquake"),
                                 QStringLiteral("Emboss"),
                                 QStringLiteral("Engrave"),
                                 QStringLiteral("Heat"),
                                 QStringLiteral("Ice"),
                                 QStringLiteral("Modern Art"),
                                 QStringLiteral("Pixelate"),
                                 QStringLiteral("Strange"),
                                 QStringLiteral("TV Scanlines")};
  return names;
}

QStringList fctBatchEffectListEntries() {
  const QStringList& n = fctBatchEffectNames();
  // The result is "<no effect>" and a separator, then the ten from Resize to Rotate 90° ccw, then
  // six, then three, each group closed by a separator, then fourteen: 2 + 11 + 7 + 4 + 14 = 38
  // entries.
  QStringList entries{n[1], n[0]};
  entries << n.mid(2, 10) << n[0];  // Resize .. Rotate 90° ccw
  entries << n.mid(12, 6) << n[0];  // Invert .. Darken
  entries << n.mid(18, 3) << n[0];  // Blur .. Soften
  entries << n.mid(25, 14);         // Add Noise .. TV Scanlines
  return entries;
}

bool fctIsBatchEffect(const QString& pstrEffect) {
  return pstrEffect == kBatchResize || pstrEffect == kDarken || menuKeywordOf().contains(pstrEffect);
}

QSize fctBatchFitSize(QSize picture, std::int32_t plngMaxWidth, std::int32_t plngMaxHeight) {
  // A maximum side under 1 gives the empty size, which applyEffect takes as no resize.
  if (plngMaxWidth < 1 || plngMaxHeight < 1) return {};
  // A zero picture side counts as 1, so the ratios below never divide by zero.
  const double w = std::max(picture.width(), 1), h = std::max(picture.height(), 1);
  // Both ratios are height over width narrowed to float, so two ratios closer than float precision
  // count as equal and take the maximum exactly.
  const float rMax = float(double(plngMaxHeight) / double(plngMaxWidth));
  const float rPic = float(h / w);
  const auto side = [](double value) {
    // Rounded halves to even, then clamped to 1..INT32_MAX. Example: 10000x1 into 100x100 would
    // give a height of 0.01, which rounds to 0 and is kept at 1.
    return std::int32_t(std::clamp(roundHalfEven(value), 1.0, double(std::numeric_limits<std::int32_t>::max())));
  };
  // The box is relatively taller than the picture, so width limits. Example: 4000x3000 into
  // 800x800 has rMax 1 > rPic 0.75 and gives 800 x 600. 100x50 into 800x600 gives 800 x 400, an
  // enlargement.
  if (rMax > rPic) return {plngMaxWidth, side(double(plngMaxWidth) / w * h)};
  // Height limits here: 3000x4000 into 800x800 gives 600 x 800.
  if (rMax < rPic) return {side(double(plngMaxHeight) / h * w), plngMaxHeight};
  return {plngMaxWidth, plngMaxHeight};
}

bool fctBatchWritesJpeg(int pintFileType) { return pintFileType == 1; }

QString fctBatchOutputExtension(int pintFileType) {
  return fctBatchWritesJpeg(pintFileType) ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
}

QString fctBatchTargetName(const QString& pstrEntry, const QString& pstrExtension,
                           const std::function<bool(const QString&)>& taken) {
  const QString base = fctGetPathWithoutExtension(pstrEntry);
  QString name = base + pstrExtension;
  // Numbering starts at 2 and grows until `taken` says no; an empty `taken` returns the first
  // name. Example: "a.png" with ".jpg" gives "a.jpg", or "a (2).jpg" when that name is taken.
  for (int n = 2; taken && taken(name); ++n) name = base + QStringLiteral(" (%1)").arg(n) + pstrExtension;
  return name;
}

void subBatchProcessFile(const QString& pstrSource, const QString& pstrTarget, const BatchJob& job) {
  // The check comes before any loading, so a refused name writes nothing.
  if (!fctIsBatchEffect(job.effect)) throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
  QImage loaded;
  if (job.effect == kBatchResize) {
    // A photograph many times the maximum is decoded at the fitted size, never whole.
    loaded = PictureLoader::loadPictureForSize(pstrSource, [&job](QSize natural) {
               return fctBatchFitSize(natural, job.maxWidth, job.maxHeight);
             }).image();
  } else {
    loaded = PictureLoader::loadImage(pstrSource);
  }
  cDIBSection picture;
  picture.CreateFromPicture(loaded);
  // Drops this function's hold on the decoded image once the bitmap has been made from it.
  loaded = QImage();
  // A bitmap without pixel memory ends the file with runtime error 7, before the effect or any
  // write.
  if (!picture.DIBSectionBitsPtr()) throw runtimeError(7);
  applyEffect(picture, job);
  // The job's quality applies only to JPEG output.
  if (fctBatchWritesJpeg(job.fileType))
    fctWriteJpegFile(picture, pstrTarget, job.quality);
  else
    subWriteBmpFile(picture.toQImage(), pstrTarget);
}
