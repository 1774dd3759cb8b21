// Decoding a photograph and fitting it into a view's box: the road of every file-list click.
// The pictures come from GLIM_BENCH_JPEG_24 and GLIM_BENCH_JPEG_12 (compare.sh sets them);
// without them the benchmark writes its own into a temporary folder.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include "core/Twips.h"
#include "pictures/PictureFit.h"
#include "pictures/PictureLoader.h"

namespace {

QString writeSyntheticPhoto(const QString& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, width, height);
  gradient.setColorAt(0, QColor(20, 80, 160));
  gradient.setColorAt(1, QColor(230, 190, 90));
  painter.fillRect(image.rect(), gradient);
  for (int i = 0; i < 400; ++i)
    painter.fillRect((i * 7919) % width, (i * 104729) % height, 40 + i % 300, 30 + i % 200,
                     QColor::fromHsv(i * 37 % 360, 120, 200));
  painter.end();
  QImageWriter writer(path, "jpeg");
  writer.setQuality(90);
  writer.write(image);
  return path;
}

QString benchFile(const char* variable, int width, int height) {
  const QString given = qEnvironmentVariable(variable);
  if (!given.isEmpty()) return given;
  static QTemporaryDir dir;
  return writeSyntheticPhoto(dir.filePath(QStringLiteral("%1.jpg").arg(variable)), width, height);
}

// What subLoadImageFit does for "fileload": header, fit arithmetic, decode at the shown size.
void decodeAndFit(benchmark::State& state, const QString& path, qint16 boxWidth, qint16 boxHeight) {
  for (auto _ : state) {
    qint16 w = boxWidth, h = boxHeight;
    const Picture picture = PictureLoader::loadPictureForSize(path, [&](QSize natural) {
      qint16 bw = w, bh = h;
      const FittedSize fitted =
          limitToBox(fitIntoBox(pixelsToTwips(natural.width()), pixelsToTwips(natural.height()), bw, bh), bw, bh);
      return QSize(twipsToPixels(fitted.width), twipsToPixels(fitted.height));
    });
    benchmark::DoNotOptimize(picture.image().constBits());
  }
}

void BM_Fit24MegapixelIntoLargeBox(benchmark::State& state) {
  static const QString path = benchFile("GLIM_BENCH_JPEG_24", 6000, 4000);
  decodeAndFit(state, path, 6615, 6615);
}
void BM_Fit12MegapixelIntoThumbnailBox(benchmark::State& state) {
  static const QString path = benchFile("GLIM_BENCH_JPEG_12", 4000, 3000);
  decodeAndFit(state, path, 1815, 1380);
}
void BM_Decode24MegapixelWhole(benchmark::State& state) {
  static const QString path = benchFile("GLIM_BENCH_JPEG_24", 6000, 4000);
  for (auto _ : state) benchmark::DoNotOptimize(PictureLoader::loadImage(path).constBits());
}

BENCHMARK(BM_Fit24MegapixelIntoLargeBox)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Fit12MegapixelIntoThumbnailBox)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Decode24MegapixelWhole)->Unit(benchmark::kMillisecond);

}  // namespace
