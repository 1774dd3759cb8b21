#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// One visual effect, or a fit into a maximum size, applied to many picture files, each
// result written as a new file. The Visual Effects window lists the effects and runs the
// files one by one through subBatchProcessFile.

// The names of the effect table in their order: 0 the separator, 1 "<no effect>",
// 2 "Resize" ... 21 to 24 the four edge effects (not offered) ... 38 "TV Scanlines".
const QStringList& fctBatchEffectNames();
// The 38 entries of the effect list in list order (separators included).
QStringList fctBatchEffectListEntries();
// The separator line of the effect list.
inline const QString kBatchSeparator = QStringLiteral("-----------------");
inline const QString kBatchNoEffect = QStringLiteral("<no effect>");
inline const QString kBatchResize = QStringLiteral("Resize");
inline const QString kBatchColorise = QStringLiteral("Colorise");

// True for an entry a run can apply: a listed effect, not the separator nor "<no effect>".
bool fctIsBatchEffect(const QString& pstrEffect);

// The size a picture of the given size takes when it is fitted into the maximum size,
// keeping its proportions: the side that limits takes the maximum exactly, the other is
// rounded (halves to even) and never below 1. Smaller pictures are enlarged. An empty
// maximum gives an empty size.
QSize fctBatchFitSize(QSize picture, std::int32_t plngMaxWidth, std::int32_t plngMaxHeight);

// The output type index: 1 JPEG, anything else (0, or -1 for none chosen) BMP.
bool fctBatchWritesJpeg(int pintFileType);
// ".jpg" for JPEG output, else ".bmp".
QString fctBatchOutputExtension(int pintFileType);

// The output name of a source file: its name less the last extension, then the output
// extension. When `taken` says that name is in use already (an earlier file of the same
// run, or a file in the folder) the name gets " (2)", " (3)" ... before the extension.
QString fctBatchTargetName(const QString& pstrEntry, const QString& pstrExtension,
                           const std::function<bool(const QString&)>& taken);

// What a run does to every file.
struct BatchJob {
  QString effect;  // an entry of the effect list
  float hue = 0.0f;
  std::int32_t maxWidth = 0;
  std::int32_t maxHeight = 0;
  bool goodQuality = true;
  int fileType = 1;
  int quality = 80;
};

// Loads the source, applies the job's effect and writes the result to the target (JPEG or
// BMP by the job's type). A resize decodes a large photograph at the fitted size straight
// away. Throws AppError for a file that cannot be read or written, and for an effect the
// table does not hold (nothing is written then).
void subBatchProcessFile(const QString& pstrSource, const QString& pstrTarget, const BatchJob& job);
