/*
 * Reads a palette text file into a list of byte triples and answers lookups on it. LoadFromFile
 * reads the whole file, turns its bytes into text, splits that into CR LF lines and each line into
 * space-separated items, and appends one entry per three-item line once colourByte has accepted
 * each item. ClosestIndex then scans those entries. The colour accessors share the 1-based
 * numbering that entry enforces.
 */
#include "effects/cPalette.h"

#include <QFile>
#include <cstdlib>

#include "core/AnsiText.h"
#include "core/NumberText.h"
#include "core/RuntimeErrors.h"
#include "core/VbMath.h"

namespace {

// A colour item as a byte: decimal text, a fraction rounded half to even; "nan" and "inf"
// are no colour.
std::uint8_t colourByte(const QString& item) {
  const std::optional<double> value = fctFiniteNumber(item);
  if (!value) throw runtimeError(13);
  const double rounded = roundHalfEven(*value);
  // The range is checked after rounding, so 255.4 becomes 255 and passes, while 255.6 becomes 256
  // and fails with AppError 6.
  if (rounded < 0.0 || rounded > 255.0) throw runtimeError(6);
  return std::uint8_t(rounded);
}

}  // namespace

QStringList cPalette::subSplitString(const QString& pstrInput, const QString& pstrDelimiter) {
  QStringList parts;
  qsizetype start = 0;
  for (qsizetype found = pstrInput.indexOf(pstrDelimiter, start, Qt::CaseSensitive); found >= 0;
       found = pstrInput.indexOf(pstrDelimiter, start, Qt::CaseSensitive)) {
    parts.append(pstrInput.mid(start, found - start));
    start = found + pstrDelimiter.size();
  }
  // The text after the last delimiter is always appended, so an input with no delimiter gives one
  // item and a trailing delimiter gives a final empty item.
  parts.append(pstrInput.mid(start));
  return parts;
}

bool cPalette::LoadFromFile(const QString& sFileName) {
  entries_.clear();
  QFile file(sFileName);
  if (!file.exists()) throw runtimeError(53);
  if (!file.open(QIODevice::ReadOnly)) throw runtimeErrorFromFile(file);
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    const AppError failure = runtimeErrorFromFile(file);
    entries_.clear();
    throw failure;
  }
  file.close();

  const QString text = fctAnsiToText(bytes);
  for (const QString& line : subSplitString(text, QStringLiteral("\r\n"))) {
    const QStringList items = subSplitString(line, QStringLiteral(" "));
    // "10 20 30" gives three items and becomes a colour; "10 20 30 " with a trailing space gives
    // four items and is skipped.
    if (items.size() != 3) continue;
    const std::array<std::uint8_t, 3> colour{colourByte(items[0]), colourByte(items[1]), colourByte(items[2])};
    entries_.push_back(colour);
  }
  return true;
}

const std::array<std::uint8_t, 3>& cPalette::entry(std::int32_t index) const {
  if (index < 1 || index > Count()) throw runtimeError(9);
  return entries_[std::size_t(index - 1)];
}

std::int32_t cPalette::ClosestIndex(std::int32_t Red, std::int32_t Green, std::int32_t Blue) const {
  // Starting above the largest possible distance (765) lets even the farthest entry win,
  // so a non-empty palette always yields an index.
  std::int64_t best = 766;
  std::int32_t result = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    if (e[0] == Red && e[1] == Green && e[2] == Blue) return std::int32_t(i + 1);
    const std::int64_t distance = std::llabs(std::int64_t(e[0]) - Red) + std::llabs(std::int64_t(e[1]) - Green) +
                                  std::llabs(std::int64_t(e[2]) - Blue);
    // For (100, 100, 100) against entries (90, 100, 100) and (100, 110, 100), both distances are
    // 10, and the strict comparison keeps index 1.
    if (distance < best) {
      best = distance;
      result = std::int32_t(i + 1);
    }
  }
  return result;
}
