#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <vector>

class QIODevice;

// The pictures of an icon (ICO) or cursor (CUR) file. Each entry is a bare bitmap with its
// AND mask, or a PNG file. The sizes in the directory are only hints (256 is written as 0,
// colour depths are often missing), so each entry's own header is read instead.
class IconFile {
 public:
  struct Entry {
    qint64 offset = 0;
    qint64 bytes = 0;
    QSize size;
    int depth = 0;  // bits a pixel
    bool png = false;
  };

  explicit IconFile(QIODevice* device);

  // False when the directory is damaged or no entry has a readable header.
  bool readDirectory();
  // The entries with readable headers, the one to show first: the largest, then the
  // deepest, then the earliest.
  const std::vector<Entry>& entries() const { return entries_; }

  // The entry's picture; null when it cannot be decoded. The caller checks the entry's
  // size against its allocation limit first. Throws std::bad_alloc when memory runs out.
  QImage read(const Entry& entry) const;

 private:
  QIODevice* device_;
  std::vector<Entry> entries_;
};
