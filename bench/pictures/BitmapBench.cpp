// Our bitmap reader against Qt's, in the same process on the same bytes in memory, each
// giving a 32-bit picture (Qt keeps 8-bit pictures indexed, so its time includes the
// expansion our reader does while decoding; Qt spreads that expansion over its thread
// pool, where our reader uses one thread). Best of five repetitions.
//
// The fitted pair decodes a 3000 x 2000 bitmap for a 375 x 250 box: ours sums rows into
// the small picture as it reads; Qt's reader decodes the whole picture and scales it
// smoothly (QImageReader::setScaledSize).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "pictures/DibReader.h"

namespace {

constexpr int kWidth = 3000, kHeight = 2000;

QImage photoLike() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, kWidth, kHeight);
  gradient.setColorAt(0, QColor(20, 80, 160));
  gradient.setColorAt(1, QColor(230, 190, 90));
  painter.fillRect(image.rect(), gradient);
  for (int i = 0; i < 400; ++i)
    painter.fillRect((i * 7919) % kWidth, (i * 104729) % kHeight, 40 + i % 300, 30 + i % 200,
                     QColor::fromHsv(i * 37 % 360, 120, 200));
  return image;
}

void put16(QByteArray& b, quint32 v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
void put32(QByteArray& b, quint32 v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A bitmap with a 124-byte header, the version both readers know, of 8, 16 (5-6-5) or
// 24 bits a pixel.
QByteArray bitmapOf(const QImage& picture, int bits) {
  const QImage indexed = bits == 8 ? picture.convertToFormat(QImage::Format_Indexed8) : QImage();
  const int rowBytes = ((kWidth * bits + 31) / 32) * 4;
  const int paletteBytes = bits == 8 ? 256 * 4 : 0;
  QByteArray b("BM");
  put32(b, quint32(14 + 124 + paletteBytes + rowBytes * kHeight));
  put32(b, 0);
  put32(b, quint32(14 + 124 + paletteBytes));
  put32(b, 124);
  put32(b, kWidth);
  put32(b, kHeight);
  put16(b, 1);
  put16(b, quint32(bits));
  put32(b, bits == 16 ? 3 : 0);
  put32(b, quint32(rowBytes * kHeight));
  put32(b, 2835);
  put32(b, 2835);
  put32(b, bits == 8 ? 256 : 0);
  put32(b, 0);
  for (quint32 mask : {0xF800u, 0x07E0u, 0x001Fu, 0u}) put32(b, bits == 16 ? mask : 0);
  b.append(124 - 56, '\0');
  if (bits == 8) {
    const auto table = indexed.colorTable();
    for (int i = 0; i < 256; ++i) {
      const QRgb c = i < table.size() ? table[i] : 0;
      b += char(qBlue(c)), b += char(qGreen(c)), b += char(qRed(c)), b += '\0';
    }
  }
  QByteArray row(rowBytes, '\0');
  for (int y = kHeight - 1; y >= 0; --y) {
    auto* out = reinterpret_cast<uchar*>(row.data());
    const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      const QRgb p = in[x];
      if (bits == 8) {
        out[x] = indexed.constScanLine(y)[x];
      } else if (bits == 16) {
        const quint32 v = ((qRed(p) >> 3) << 11) | ((qGreen(p) >> 2) << 5) | (qBlue(p) >> 3);
        out[2 * x] = uchar(v), out[2 * x + 1] = uchar(v >> 8);
      } else {
        out[3 * x] = uchar(qBlue(p)), out[3 * x + 1] = uchar(qGreen(p)), out[3 * x + 2] = uchar(qRed(p));
      }
    }
    b += row;
  }
  return b;
}

const QByteArray& bitmap(int bits) {
  static const QImage picture = photoLike();
  static const QByteArray eight = bitmapOf(picture, 8), sixteen = bitmapOf(picture, 16),
                          twentyFour = bitmapOf(picture, 24);
  return bits == 8 ? eight : bits == 16 ? sixteen : twentyFour;
}

QImage ours(const QByteArray& bytes, QSize target = QSize()) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  DibReader reader(&buffer, DibReader::Kind::File);
  reader.readHeader();
  return reader.read(target);
}

QImage qts(const QByteArray& bytes, QSize target = QSize()) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  if (target.isValid()) reader.setScaledSize(target);
  QImage image = reader.read();
  if (image.format() == QImage::Format_Indexed8) image.convertTo(QImage::Format_RGB32);
  return image;
}

void OursWhole(benchmark::State& state) {
  const QByteArray& bytes = bitmap(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ours(bytes));
}

void QtWhole(benchmark::State& state) {
  QImageReader::setAllocationLimit(1024);
  const QByteArray& bytes = bitmap(int(state.range(0)));
  if (qts(bytes).isNull()) state.SkipWithError("Qt cannot read this bitmap");
  for (auto _ : state) benchmark::DoNotOptimize(qts(bytes));
}

void OursFitted(benchmark::State& state) {
  const QByteArray& bytes = bitmap(24);
  for (auto _ : state) benchmark::DoNotOptimize(ours(bytes, QSize(kWidth / 8, kHeight / 8)));
}

void QtFitted(benchmark::State& state) {
  QImageReader::setAllocationLimit(1024);
  const QByteArray& bytes = bitmap(24);
  for (auto _ : state) benchmark::DoNotOptimize(qts(bytes, QSize(kWidth / 8, kHeight / 8)));
}

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

#define GLIM_BEST_OF_FIVE \
  Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("best", fastest)

BENCHMARK(OursWhole)->ArgName("bits")->Arg(8)->Arg(16)->Arg(24)->GLIM_BEST_OF_FIVE;
BENCHMARK(QtWhole)->ArgName("bits")->Arg(8)->Arg(16)->Arg(24)->GLIM_BEST_OF_FIVE;
BENCHMARK(OursFitted)->GLIM_BEST_OF_FIVE;
BENCHMARK(QtFitted)->GLIM_BEST_OF_FIVE;
