#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// A list of colours read from a text file (three numbers, red green blue, per line) and
// the search for the entry closest to a colour. Entries are numbered from 1.
class cPalette {
 public:
  // Replaces the palette with the colours of the file. Lines end in CR LF exactly; a line
  // of exactly three items split at single spaces is a colour, every other line is skipped.
  // Throws AppError when the file cannot be read (the palette is then empty) or a colour
  // item is no number from 0 to 255 (the colours of the earlier lines stay).
  bool LoadFromFile(const QString& sFileName);

  std::int32_t Count() const { return std::int32_t(entries_.size()); }
  // Throw AppError 9 for an index outside 1 .. Count.
  std::uint8_t Red(std::int32_t iIndex) const { return entry(iIndex)[0]; }
  std::uint8_t Green(std::int32_t iIndex) const { return entry(iIndex)[1]; }
  std::uint8_t Blue(std::int32_t iIndex) const { return entry(iIndex)[2]; }

  // The index of the entry with the smallest sum of channel differences (ties: the lowest
  // index); an exact match ends the search. 0 only for an empty palette.
  std::int32_t ClosestIndex(std::int32_t Red, std::int32_t Green, std::int32_t Blue) const;

  // Splits at every occurrence of the delimiter: n occurrences give n + 1 items, empty
  // items included.
  static QStringList subSplitString(const QString& pstrInput, const QString& pstrDelimiter);

 private:
  const std::array<std::uint8_t, 3>& entry(std::int32_t index) const;

  std::vector<std::array<std::uint8_t, 3>> entries_;
};
