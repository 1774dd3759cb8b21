// One decode and fit in a fresh process, written as a PPM, for a like-for-like timing
// against the peer command-line tools (which pay their own start-up too).
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/Twips.h"
#include "pictures/PictureFit.h"
#include "pictures/PictureLoader.h"

namespace {

// A photograph-like test picture: a gradient with blocks of colour and fine grain, so the
// JPEG carries about as much entropy as a real photograph.
int writeTestPhoto(int width, int height, const char* path) {
  QImage image(width, height, QImage::Format_RGB32);
  quint32 seed = 12345;
  for (int y = 0; y < height; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = int(seed >> 27) - 16;
      const int block = ((x / 97) * 31 + (y / 61) * 17) % 96;
      row[x] = qRgb(qBound(0, 40 + x * 180 / width + block + grain, 255), qBound(0, 60 + y * 150 / height + grain, 255),
                    qBound(0, 200 - block + grain, 255));
    }
  }
  return image.save(QString::fromLocal8Bit(path), "jpeg", 90) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "--make")
    return writeTestPhoto(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
  if (argc < 5) {
    std::fprintf(stderr,
                 "usage: %s picture box-width-twips box-height-twips output.ppm\n"
                 "       %s --make width height output.jpg\n",
                 argv[0], argv[0]);
    return 2;
  }
  const qint16 boxWidth = static_cast<qint16>(std::atoi(argv[2]));
  const qint16 boxHeight = static_cast<qint16>(std::atoi(argv[3]));
  try {
    const Picture picture = PictureLoader::loadPictureForSize(QString::fromLocal8Bit(argv[1]), [&](QSize natural) {
      qint16 w = boxWidth, h = boxHeight;
      const FittedSize fitted =
          limitToBox(fitIntoBox(pixelsToTwips(natural.width()), pixelsToTwips(natural.height()), w, h), w, h);
      return QSize(twipsToPixels(fitted.width), twipsToPixels(fitted.height));
    });
    return picture.image().save(QString::fromLocal8Bit(argv[4]), "ppm") ? 0 : 1;
  } catch (const AppError& error) {
    std::fprintf(stderr, "error %ld: %s\n", error.number, qPrintable(error.description));
    return 1;
  }
}
