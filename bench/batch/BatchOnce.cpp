// The batch effects' Resize over many files in one process, as the Visual Effects window
// runs it (one file after the other, each loaded, fitted and written as JPEG), for a
// whole-batch timing against the peers' command-line batch tools.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/AppError.h"
#include "effects/BatchEffects.h"

namespace {

// A photograph-like picture: gradients, blocks of colour and fine grain from a fixed seed,
// so the JPEG carries about as much entropy as a real photograph and every run is the same.
int writeTestPhoto(int width, int height, quint32 seed, const char* path) {
  QImage image(width, height, QImage::Format_RGB32);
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
  return image.save(QString::fromLocal8Bit(path), "jpeg", 92) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::string_view(argv[1]) == "--make")
    return writeTestPhoto(std::atoi(argv[2]), std::atoi(argv[3]), quint32(std::strtoul(argv[4], nullptr, 10)), argv[5]);
  if (argc < 6) {
    std::fprintf(stderr,
                 "usage: %s output-folder max-width max-height quality picture...\n"
                 "       %s --make width height seed output.jpg\n",
                 argv[0], argv[0]);
    return 2;
  }
  const QDir target(QString::fromLocal8Bit(argv[1]));
  BatchJob job;
  job.effect = kBatchResize;
  job.maxWidth = std::atoi(argv[2]);
  job.maxHeight = std::atoi(argv[3]);
  job.quality = std::atoi(argv[4]);
  job.fileType = 1;
  job.goodQuality = true;
  QSet<QString> written;
  try {
    for (int i = 5; i < argc; ++i) {
      const QString source = QString::fromLocal8Bit(argv[i]);
      const QString name = fctBatchTargetName(QFileInfo(source).fileName(), fctBatchOutputExtension(job.fileType),
                                              [&](const QString& n) { return written.contains(n); });
      subBatchProcessFile(source, target.filePath(name), job);
      written.insert(name);
    }
  } catch (const AppError& error) {
    std::fprintf(stderr, "error %ld: %s\n", error.number, qUtf8Printable(error.description));
    return 1;
  }
  return 0;
}
