/*
 * Builds whole program files in memory whose resources hold the given icons, in the PE32, PE32+
 * and NE layouts. Pictures are numbered from 1 across all icons in order, and each icon's group
 * directory names the ids of its own pictures, so group and picture resources agree in every
 * layout. The helpers sit in an anonymous namespace, so each test file that includes this header
 * gets its own copy.
 */
#pragma once

// Programs and libraries with icons, laid out as the PE and NE formats have them, for tests.
#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <vector>

#include "tools/IconWriter.h"

namespace {

// Pixels where x + y is a multiple of 5 are fully transparent; the rest XOR red with x and green
// with y, so a shifted row or column changes colours: base red 200 at x = 3 gives 203.
QImage testPicture(int size, QRgb base) {
  QImage image(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      image.setPixel(x, y,
                     (x + y) % 5 == 0 ? qRgba(0, 0, 0, 0) : qRgba(qRed(base) ^ x, qGreen(base) ^ y, qBlue(base), 255));
  return image;
}

// Writes little-endian at a byte offset through data() without growing the array, so those bytes
// must already exist.
void put16(QByteArray& b, qint64 at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, qint64 at, quint32 v) { qToLittleEndian(v, b.data() + at); }

struct TestIcon {
  std::vector<QImage> pictures;
};

// A group icon directory whose entries name icon resources firstId, firstId + 1, ...
QByteArray groupDirectory(const TestIcon& icon, int firstId) {
  // A 6-byte header with type 1 at offset 2 and the count at 4, then 14 bytes per picture: width,
  // height, planes, bit count 32, bitmap size and resource id. Two pictures make 34 bytes.
  QByteArray g(6 + 14 * int(icon.pictures.size()), '\0');
  put16(g, 2, 1);
  put16(g, 4, quint16(icon.pictures.size()));
  for (size_t i = 0; i < icon.pictures.size(); ++i) {
    const qint64 e = 6 + 14 * qint64(i);
    g[e] = char(icon.pictures[i].width());
    g[e + 1] = char(icon.pictures[i].height());
    put16(g, e + 4, 1);
    put16(g, e + 6, 32);
    put32(g, e + 8, quint32(IconWriter::iconBitmap(icon.pictures[i]).size()));
    put16(g, e + 12, quint16(firstId + int(i)));
  }
  return g;
}

// A program with one resource section holding the icons, laid out as the PE format has it;
// PE32 or PE32+.
QByteArray peProgram(const std::vector<TestIcon>& icons, bool pe32Plus) {
  std::vector<QByteArray> images, groups;
  // Ids run on across icons: icons with 2, 1 and 2 pictures get ids 1–2, 3 and 4–5, and each group
  // is built with the id its first picture will get.
  int nextId = 1;
  for (const TestIcon& icon : icons) {
    groups.push_back(groupDirectory(icon, nextId));
    for (const QImage& p : icon.pictures) images.push_back(IconWriter::iconBitmap(p)), ++nextId;
  }
  // Resource tree: root with two types (3 then 14), one id directory each, one language each.
  QByteArray rsrc;
  // Appends a directory header of 16 bytes plus 8 per entry, sets its id entry count at offset 14
  // and returns where it starts in the section.
  auto directory = [&](int ids) {
    const qint64 at = rsrc.size();
    rsrc.append(QByteArray(16 + 8 * ids, '\0'));
    put16(rsrc, at + 14, quint16(ids));
    return at;
  };
  const qint64 root = directory(2);
  const qint64 iconDir = directory(int(images.size()));
  const qint64 groupDir = directory(int(groups.size()));
  put32(rsrc, root + 16, 3);
  // The high bit marks an entry that leads to a subdirectory rather than to data.
  put32(rsrc, root + 20, 0x80000000u | quint32(iconDir));
  put32(rsrc, root + 24, 14);
  put32(rsrc, root + 28, 0x80000000u | quint32(groupDir));
  std::vector<std::pair<qint64, QByteArray>> dataEntries;  // data entry offset, bytes
  // Data entries are reserved empty here, because where a blob lands is only known once every
  // directory exists.
  auto fill = [&](qint64 dir, const std::vector<QByteArray>& blobs, int firstId) {
    for (size_t i = 0; i < blobs.size(); ++i) {
      const qint64 language = directory(1);
      put32(rsrc, dir + 16 + 8 * qint64(i), quint32(firstId + int(i)));
      put32(rsrc, dir + 20 + 8 * qint64(i), 0x80000000u | quint32(language));
      const qint64 entry = rsrc.size();
      rsrc.append(QByteArray(16, '\0'));
      put32(rsrc, language + 16, 0x409);
      put32(rsrc, language + 20, quint32(entry));
      dataEntries.push_back({entry, blobs[i]});
    }
  };
  fill(iconDir, images, 1);
  fill(groupDir, groups, 1);
  constexpr quint32 kRva = 0x1000;
  for (auto& [entry, blob] : dataEntries) {
    // A data entry holds the blob's address as the section would be loaded (kRva plus its offset
    // in the section), then its size. Blobs are padded to 4 bytes.
    put32(rsrc, entry, kRva + quint32(rsrc.size()));
    put32(rsrc, entry + 4, quint32(blob.size()));
    rsrc.append(blob);
    while (rsrc.size() % 4) rsrc.append('\0');
  }

  const int optionalSize = pe32Plus ? 240 : 224;
  // Headers fill 0x200 bytes and the section's raw data pointer is 0x200, so the appended section
  // begins exactly there.
  QByteArray file(0x200, '\0');
  file[0] = 'M';
  file[1] = 'Z';
  put32(file, 0x3C, 0x40);
  file.replace(0x40, 4, QByteArrayLiteral("PE\0\0"));
  const qint64 coff = 0x44;
  put16(file, coff, pe32Plus ? 0x8664 : 0x14C);
  put16(file, coff + 2, 1);
  put16(file, coff + 16, quint16(optionalSize));
  const qint64 optional = coff + 20;
  put16(file, optional, pe32Plus ? 0x20B : 0x10B);
  const qint64 directories = optional + (pe32Plus ? 112 : 96);
  // There are 16 data directories of 8 bytes each; the resource one is the third, at +16.
  put32(file, optional + (pe32Plus ? 108 : 92), 16);
  put32(file, directories + 16, kRva);
  put32(file, directories + 20, quint32(rsrc.size()));
  const qint64 section = optional + optionalSize;
  file.replace(section, 5, ".rsrc");
  put32(file, section + 8, quint32(rsrc.size()));
  put32(file, section + 12, kRva);
  put32(file, section + 16, quint32(rsrc.size()));
  put32(file, section + 20, 0x200);
  file.append(rsrc);
  return file;
}

// A 16-bit program (or ICL library) with its icons in the NE resource table.
QByteArray neProgram(const std::vector<TestIcon>& icons) {
  std::vector<QByteArray> images, groups;
  int nextId = 1;
  for (const TestIcon& icon : icons) {
    groups.push_back(groupDirectory(icon, nextId));
    for (const QImage& p : icon.pictures) images.push_back(IconWriter::iconBitmap(p)), ++nextId;
  }
  QByteArray file(0x80, '\0');
  file[0] = 'M';
  file[1] = 'Z';
  put32(file, 0x3C, 0x40);
  file[0x40] = 'N';
  file[0x41] = 'E';
  // This offset is relative to the NE header at 0x40, so the table starts at file offset 0x80.
  put16(file, 0x40 + 0x24, 0x40);  // resource table right after the header
  const qint64 table = 0x80;
  const int shift = 4;
  // The table holds the shift count, two 8-byte type headers, 12 bytes per resource and a 2-byte
  // end mark. 5 pictures and 3 groups need 116 bytes.
  const qint64 tableBytes = 2 + 2 * 8 + 12 * qint64(images.size() + groups.size()) + 2;
  file.append(QByteArray(tableBytes, '\0'));
  put16(file, table, shift);
  qint64 at = table + 2;
  auto placeAll = [&](quint16 type, const std::vector<QByteArray>& blobs) {
    put16(file, at, type);
    put16(file, at + 2, quint16(blobs.size()));
    at += 8;
    for (size_t i = 0; i < blobs.size(); ++i, at += 12) {
      while (file.size() % (1 << shift)) file.append('\0');
      // Offset and length count 16-byte units. Blobs are aligned first, and a 1000-byte blob takes
      // (1000 + 15) >> 4 = 63 units.
      put16(file, at, quint16(file.size() >> shift));
      put16(file, at + 2, quint16((blobs[i].size() + (1 << shift) - 1) >> shift));
      // Ids restart at 1 in each type, matching the numbering groupDirectory was given.
      put16(file, at + 6, quint16(0x8000 | (i + 1)));
      file.append(blobs[i]);
    }
  };
  placeAll(0x8003, images);
  placeAll(0x800E, groups);
  return file;
}

}  // namespace
