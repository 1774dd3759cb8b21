#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <vector>

// The icons of programs, libraries, icon libraries, icon and cursor files, read by our own
// code: PE32 and PE32+ (group icon and icon resources), NE (16-bit programs, libraries and
// ICL icon libraries), ICO and CUR. Every offset and size from the file is checked against
// the file before it is used.
namespace IconResources {

// One picture of an icon as its directory describes it, with its bytes (a bare bitmap with
// its AND mask, or a PNG file).
struct IconImage {
  int width = 0;  // 256 is written as 0 in the directories and read back as 256
  int height = 0;
  int bitCount = 0;
  QByteArray data;
};
using Icon = std::vector<IconImage>;

// The number of icons in a file: group icons of a program or library, 1 for an icon or
// cursor file, 0 for a file without icons; negative when the file cannot be read.
int fctIconCount(const QString& path);

// The icon at the zero-based index, with all its pictures; empty when there is none.
Icon readIcon(const QString& path, int index);
// The same from bytes already in memory (fuzzing and tests).
int iconCountOf(const QByteArray& file);
Icon readIconOf(const QByteArray& file, int index);

// The icon drawn at size x size: the picture nearest that size (the deepest among equals),
// scaled when it has another size. Null when there is no such icon or it cannot be decoded.
QImage drawIcon(const Icon& icon, int size);
QImage extractIcon(const QString& path, int index, int size);

}  // namespace IconResources
