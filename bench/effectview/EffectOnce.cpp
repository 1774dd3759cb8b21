// What a Visual Effects item does to the large view's picture, in process and without the
// window: the whole picture read from its file, made a bitmap, the effect run on it with no
// progress shown, and the result made a picture again. Prints the best of RUNS in
// milliseconds of wall clock, the figure the window's row is held against.
#include <QElapsedTimer>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/AppError.h"
#include "effects/EffectKeywords.h"
#include "effects/cDIBSection.h"
#include "pictures/PictureLoader.h"

namespace {

// A picture framed in one colour, with a grained inside: the frame tells the screen probe
// where the picture stands and what the effect made of it.
int writeFramedPhoto(int width, int height, QRgb frame, const char* path) {
  QImage image(width, height, QImage::Format_RGB32);
  const int bw = width * 6 / 100, bh = height * 6 / 100;
  quint32 seed = 7;
  for (int y = 0; y < height; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      if (x < bw || x >= width - bw || y < bh || y >= height - bh) {
        row[x] = frame;
        continue;
      }
      seed = seed * 1664525u + 1013904223u;
      const int grain = int(seed >> 27) - 16;
      row[x] = qRgb(qBound(0, 60 + x * 150 / width + grain, 255), qBound(0, 80 + y * 120 / height + grain, 255),
                    qBound(0, 140 + grain, 255));
    }
  }
  return image.save(QString::fromLocal8Bit(path), "jpeg", 90) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::string_view(argv[1]) == "--make")
    return writeFramedPhoto(std::atoi(argv[2]), std::atoi(argv[3]), QRgb(std::strtoul(argv[4], nullptr, 16)), argv[5]);
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: %s picture effect-keyword runs\n"
                 "       %s --make width height RRGGBB output.jpg\n",
                 argv[0], argv[0]);
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  const QString keyword = QString::fromLatin1(argv[2]);
  const int runs = std::max(1, std::atoi(argv[3]));
  qint64 best = -1;
  try {
    for (int i = 0; i < runs; ++i) {
      QElapsedTimer clock;
      clock.start();
      cDIBSection picture;
      picture.CreateFromPicture(PictureLoader::loadImage(path));
      if (!fctRunEffect(picture, keyword, EffectInputs())) return 1;
      const QImage result = picture.toQImage();
      const qint64 ns = clock.nsecsElapsed();
      if (result.isNull()) return 1;
      if (best < 0 || ns < best) best = ns;
    }
  } catch (const AppError& error) {
    std::fprintf(stderr, "error %ld: %s\n", error.number, qUtf8Printable(error.description));
    return 1;
  }
  std::printf("%.1f\n", double(best) / 1e6);
  return 0;
}
