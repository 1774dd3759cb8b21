/*
 * Builds, reads and compares small cDIBSection pictures for the effect tests, always reaching
 * pixels through pictureRow, so row 0 is the picture's top. The bitmap itself stores the bottom
 * row first. A pixel is three bytes in blue, green, red order, and Rgb holds them as ints so that
 * expected colours read plainly and compare with ==. writePpm and readPpm exchange pictures with
 * external tools as binary PPM, and ProgressRecorder captures the progress calls while it exists.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include "effects/EffectProgress.h"
#include "effects/cDIBSection.h"

// Small pictures for the pixel tests, written and read in picture order (row 0 on top).
namespace fixtures {

struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb&) const = default;
};

inline Rgb pixelAt(const cDIBSection& dib, int x, int y) {
  // Three bytes per pixel: blue at +0, red at +2. Neither x nor y is range-checked.
  const std::uint8_t* p = dib.pictureRow(y) + x * 3;
  return {p[2], p[1], p[0]};
}

inline void setPixel(cDIBSection& dib, int x, int y, Rgb c) {
  std::uint8_t* p = dib.pictureRow(y) + x * 3;
  // The casts wrap values outside 0 to 255, for example 256 becomes 0.
  p[0] = std::uint8_t(c.blue);
  p[1] = std::uint8_t(c.green);
  p[2] = std::uint8_t(c.red);
}

inline cDIBSection filled(int w, int h, Rgb c) {
  cDIBSection dib;
  dib.Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) setPixel(dib, x, y, c);
  return dib;
}

// Rows from the top, each a list of pixels.
inline cDIBSection fromRows(std::initializer_list<std::initializer_list<Rgb>> rows) {
  cDIBSection dib;
  // The width comes from the first row, and every row is filled from x = 0.
  dib.Create(int(rows.begin()->size()), int(rows.size()));
  int y = 0;
  for (const auto& row : rows) {
    int x = 0;
    for (const Rgb& c : row) setPixel(dib, x++, y, c);
    ++y;
  }
  return dib;
}

inline cDIBSection randomPicture(int w, int h, unsigned seed) {
  cDIBSection dib;
  dib.Create(w, h);
  // mt19937's output sequence is fixed by the standard, so a seed gives the same picture on every
  // platform; each call yields 32 bits, of which the low 8 are kept.
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) setPixel(dib, x, y, {int(random() & 255), int(random() & 255), int(random() & 255)});
  return dib;
}

inline cDIBSection copyOf(const cDIBSection& dib) {
  cDIBSection copy;
  copy.Create(dib.Width(), dib.Height());
  // Pixels are copied through the source's device context into a new bitmap of the same size.
  copy.LoadPictureBlt(dib.hDC());
  return copy;
}

// Pixels only, padding ignored, top row first as R G B.
inline QByteArray rgbBytes(const cDIBSection& dib) {
  QByteArray bytes;
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x) {
      const Rgb c = pixelAt(dib, x, y);
      // Padding bytes are never read, so two bitmaps with equal pixels give equal arrays.
      bytes.append(char(c.red)).append(char(c.green)).append(char(c.blue));
    }
  return bytes;
}

inline bool writePpm(const cDIBSection& dib, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Binary PPM header, for example "P6\n61 37\n255\n", then the raster as R G B, top row first.
  // The result of the writes is not checked.
  file.write(QByteArray("P6\n") + QByteArray::number(dib.Width()) + ' ' + QByteArray::number(dib.Height()) + "\n255\n");
  file.write(rgbBytes(dib));
  return true;
}

// Reads a binary PPM with maxval 255 (as ImageMagick writes it with -depth 8).
inline bool readPpm(const QString& path, cDIBSection& dib) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = file.readAll();
  int pos = 0;
  // Skips whitespace and # comments up to the end of the line, then returns the next run of
  // non-space bytes. It returns empty at the end of the data.
  const auto token = [&]() {
    while (pos < data.size()) {
      if (data[pos] == '#') {
        while (pos < data.size() && data[pos] != '\n') ++pos;
      } else if (QChar::isSpace(uchar(data[pos]))) {
        ++pos;
      } else {
        break;
      }
    }
    const int start = pos;
    while (pos < data.size() && !QChar::isSpace(uchar(data[pos]))) ++pos;
    return data.mid(start, pos - start);
  };
  if (token() != "P6") return false;
  const int w = token().toInt(), h = token().toInt();
  if (token() != "255") return false;
  // Skips the single whitespace byte that PPM puts between maxval and the raster.
  ++pos;
  // The length check is done in qsizetype before Create, so a short file is rejected instead of
  // being read past its end.
  if (data.size() - pos < qsizetype(w) * h * 3 || !dib.Create(w, h)) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, pos += 3)
      setPixel(dib, x, y, {uchar(data[pos]), uchar(data[pos + 1]), uchar(data[pos + 2])});
  return true;
}

// Records the progress calls while it is installed.
class ProgressRecorder final : public EffectProgressSink {
 public:
  // Installs itself and remembers the sink it replaced, which the destructor restores; nested
  // recorders therefore have to end in reverse order, as stack objects do.
  ProgressRecorder() : previous_(installEffectProgressSink(this)) {}
  ~ProgressRecorder() override { installEffectProgressSink(previous_); }
  void start(std::int32_t maximum, const QString& text) override {
    starts.push_back(maximum);
    lastText = text;
  }
  void step(std::int32_t value) override { steps.push_back(value); }
  // Only the number of end calls is kept, not the value passed.
  void end(std::int32_t) override { ++ends; }

  std::vector<std::int32_t> starts;
  std::vector<std::int32_t> steps;
  int ends = 0;
  QString lastText;

 private:
  EffectProgressSink* previous_;
};

}  // namespace fixtures
