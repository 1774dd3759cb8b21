// Painting a very large picture shown zoomed out in a picture window: a 12000 x 12000
// picture (144 megapixels) at 50 percent, seen through a window of 1000 x 800 pixels.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "pictures/ShownPicturePainter.h"

namespace {

constexpr int kSide = 12000;
const QSize kShown(kSide / 2, kSide / 2);
const QSize kWindow(1000, 800);

const QImage& hugePicture() {
  static const QImage picture = [] {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < kSide; ++x) line[x] = qRgb(x * 255 / kSide, y * 255 / kSide, (x ^ y) & 0xff);
    }
    return image;
  }();
  return picture;
}

// One paint of the window's whole area, the picture scrolled to the given place.
void paintWindow(ShownPicturePainter& painter, QImage& window, QPoint scrolled) {
  QPainter p(&window);
  p.translate(-scrolled);
  painter.paint(p, hugePicture(), kShown, QRect(scrolled, kWindow));
}

// Every paint at a new place, nothing kept from the one before: the cost of a first look.
void BM_Paint144MegapixelAt50PercentAfresh(benchmark::State& state) {
  hugePicture();  // made once, outside the timing
  QImage window(kWindow, QImage::Format_RGB32);
  ShownPicturePainter painter;
  int step = 0;
  for (auto _ : state) {
    painter.clear();
    paintWindow(painter, window, QPoint((step * 977) % (kShown.width() - kWindow.width()), (step * 613) % 4000));
    ++step;
    benchmark::DoNotOptimize(window.constBits());
  }
}

// Scrolling 16 pixels a paint: most paints draw from the block already reduced.
void BM_Paint144MegapixelAt50PercentScrolling(benchmark::State& state) {
  hugePicture();  // made once, outside the timing
  QImage window(kWindow, QImage::Format_RGB32);
  ShownPicturePainter painter;
  int step = 0;
  for (auto _ : state) {
    paintWindow(painter, window, QPoint((step * 16) % (kShown.width() - kWindow.width()), 2000));
    ++step;
    benchmark::DoNotOptimize(window.constBits());
  }
}

// The reduction of the whole picture that a paint cost before only the exposed part was
// reduced, for comparison.
void BM_Reduce144MegapixelWholeTo50Percent(benchmark::State& state) {
  hugePicture();
  for (auto _ : state) {
    const QImage reduced = hugePicture().scaled(kShown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(reduced.constBits());
  }
}

// Qt reduces large pictures on several threads: wall time is what the user waits for.
BENCHMARK(BM_Paint144MegapixelAt50PercentAfresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Paint144MegapixelAt50PercentScrolling)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Reduce144MegapixelWholeTo50Percent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
