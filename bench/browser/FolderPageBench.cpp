// A folder grid page: 56 pictures of 12 megapixels decoded for their cells of a 1920 x 1080
// screen, ours (the grid's page decoder) against libvips' vips_thumbnail, both in this
// process on the same files and on the same threads: every core on both sides (ours on the
// grid's pool, vips one file a task on a pool of the same size, each thumbnail on one
// thread), and one thread on both sides (ours on a pool of one thread, vips one file after
// the other). The time is the wall clock, what a person waits for the page, best of 7
// repetitions run in a shuffled order; peak_MB is the process's peak resident memory during
// the run (the high-water mark is reset before each run).
// Two pages: JPEGs, which the decoder reduces while decoding, and GIFs, which are decoded
// whole and then reduced, so that their page is bounded by the decoders' memory budget
// (the GIF page is also run with a budget too large to matter, to show what it bounds).
// GLIM_BENCH_JPEG_12 names a photograph to use instead of the synthetic one; the GIF is
// made by ImageMagick's convert in a temporary folder.

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>

#include "../PeerRatio.h"
#include "browser/FolderGridLayout.h"
#include "browser/FolderPageDecoder.h"
#include "pictures/DecodeBudget.h"

namespace {

constexpr int kPictures = 56;

// The cells of a full page on a 1920 x 1080 screen.
FolderGridLayout pageLayout() { return subCalcCellSize(1920 * 15, 1080 * 15 - 1200, kPictures); }

QStringList pageFiles() {
  static QTemporaryDir dir;
  static QStringList files;
  if (!files.isEmpty()) return files;
  QString source = qEnvironmentVariable("GLIM_BENCH_JPEG_12");
  if (source.isEmpty()) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor(20, 80, 160));
    gradient.setColorAt(1, QColor(230, 190, 90));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 400; ++i)
      painter.fillRect((i * 7919) % 4000, (i * 104729) % 3000, 40 + i % 300, 30 + i % 200,
                       QColor::fromHsv(i * 37 % 360, 120, 200));
    painter.end();
    source = dir.filePath(QStringLiteral("source.jpg"));
    QImageWriter writer(source, "jpeg");
    writer.setQuality(90);
    writer.write(image);
  }
  for (int i = 0; i < kPictures; ++i) {
    const QString copy = dir.filePath(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
    QFile::copy(source, copy);
    files << copy;
  }
  return files;
}

// 56 copies of one 4000 x 3000 GIF of 64 colours (a gradient and two shapes, 0.9 MB);
// empty when ImageMagick is not there.
QStringList gifPageFiles() {
  static QTemporaryDir dir;
  static QStringList files;
  if (!files.isEmpty()) return files;
  const QString source = dir.filePath(QStringLiteral("source.gif"));
  const int status = QProcess::execute(
      QStringLiteral("convert"),
      {QStringLiteral("-size"), QStringLiteral("4000x3000"), QStringLiteral("gradient:#144ca0-#e6be5a"),
       QStringLiteral("-fill"), QStringLiteral("#c83c3c"), QStringLiteral("-draw"),
       QStringLiteral("rectangle 300,200 1500,1100"), QStringLiteral("-fill"), QStringLiteral("#3cc878"),
       QStringLiteral("-draw"), QStringLiteral("circle 2800,1800 3400,2400"), QStringLiteral("-colors"),
       QStringLiteral("64"), QStringLiteral("+dither"), source});
  if (status != 0 || !QFile::exists(source)) return {};
  for (int i = 0; i < kPictures; ++i) {
    const QString copy = dir.filePath(QStringLiteral("p%1.gif").arg(i, 2, 10, QLatin1Char('0')));
    QFile::copy(source, copy);
    files << copy;
  }
  return files;
}

// The peak resident memory since the last reset, in MB.
double peakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// One page through the grid's decoder; budget null for the program's own.
void runOurPage(benchmark::State& state, const QStringList& files, DecodeBudget* budget, QThreadPool* pool = nullptr) {
  if (files.isEmpty()) {
    state.SkipWithError("the pictures could not be made (is ImageMagick's convert installed?)");
    return;
  }
  const FolderGridLayout layout = pageLayout();
  resetPeak();
  for (auto _ : state) {
    FolderPageDecoder decoder(files, layout.cellW, layout.cellH, 1.0, pool, budget);
    for (int i = 0; i < files.size(); ++i) {
      const FolderPageDecoder::Result result = decoder.take(i);
      if (result.error || result.picture.isNull()) state.SkipWithError("a picture did not decode");
      benchmark::DoNotOptimize(result.picture.image().constBits());
    }
  }
  state.counters["peak_MB"] = peakMegabytes();
  state.counters["threads"] = (pool ? pool : FolderPageDecoder::pool())->maxThreadCount();
  state.counters["budget_MB"] = double((budget ? budget : &DecodeBudget::shared())->budget()) / (1024 * 1024);
}

// A pool of one thread, for the one-thread pair.
QThreadPool* onePool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool();
    p->setMaxThreadCount(1);
    return p;
  }();
  return pool;
}

void BM_FolderPage_Glimmerpane(benchmark::State& state) { runOurPage(state, pageFiles(), nullptr); }
void BM_FolderPageOneThread_Glimmerpane(benchmark::State& state) { runOurPage(state, pageFiles(), nullptr, onePool()); }
void BM_FolderPageGif_Glimmerpane(benchmark::State& state) { runOurPage(state, gifPageFiles(), nullptr); }
void BM_FolderPageGif_GlimmerpaneUnbounded(benchmark::State& state) {
  static DecodeBudget unbounded(qint64(1) << 40);
  runOurPage(state, gifPageFiles(), &unbounded);
}

// One thumbnail on the calling thread; false (and the error) when it fails.
bool vipsThumbnail(const QString& file, int width, int height) {
  VipsImage* out = nullptr;
  if (vips_thumbnail(file.toLocal8Bit().constData(), &out, width, "height", height, nullptr) != 0) return false;
  size_t size = 0;
  void* pixels = vips_image_write_to_memory(out, &size);
  benchmark::DoNotOptimize(pixels);
  g_free(pixels);
  g_object_unref(out);
  return pixels != nullptr;
}

// The page through vips_thumbnail, one file a task on `threads` threads (each thumbnail on
// one thread, as the grid decodes each file on one).
void runVipsPage(benchmark::State& state, const QStringList& files, int threads) {
  if (files.isEmpty()) {
    state.SkipWithError("the pictures could not be made (is ImageMagick's convert installed?)");
    return;
  }
  const FolderGridLayout layout = pageLayout();
  const int width = layout.cellW / 15;
  const int height = layout.cellH / 15;
  vips_concurrency_set(1);
  QThreadPool pool;
  pool.setMaxThreadCount(threads);
  resetPeak();
  for (auto _ : state) {
    std::atomic<bool> failed{false};
    if (threads == 1) {
      for (const QString& file : files) failed = failed || !vipsThumbnail(file, width, height);
    } else {
      for (const QString& file : files)
        pool.start([&, file] {
          if (!vipsThumbnail(file, width, height)) failed = true;
        });
      pool.waitForDone();
    }
    if (failed) {
      state.SkipWithError(vips_error_buffer());
      return;
    }
  }
  state.counters["peak_MB"] = peakMegabytes();
  state.counters["threads"] = threads;
}

int gridThreads() { return FolderPageDecoder::pool()->maxThreadCount(); }

void BM_FolderPage_VipsThumbnail(benchmark::State& state) { runVipsPage(state, pageFiles(), gridThreads()); }
void BM_FolderPageOneThread_VipsThumbnail(benchmark::State& state) { runVipsPage(state, pageFiles(), 1); }
void BM_FolderPageGif_VipsThumbnail(benchmark::State& state) { runVipsPage(state, gifPageFiles(), gridThreads()); }

double best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void bestOfSeven(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(glimbench::kRepetitions)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("best", best)
      ->UseRealTime();
}

BENCHMARK(BM_FolderPage_Glimmerpane)->Apply(bestOfSeven);
BENCHMARK(BM_FolderPage_VipsThumbnail)->Apply(bestOfSeven);
BENCHMARK(BM_FolderPageOneThread_Glimmerpane)->Apply(bestOfSeven);
BENCHMARK(BM_FolderPageOneThread_VipsThumbnail)->Apply(bestOfSeven);
BENCHMARK(BM_FolderPageGif_Glimmerpane)->Apply(bestOfSeven);
BENCHMARK(BM_FolderPageGif_GlimmerpaneUnbounded)->Apply(bestOfSeven);
BENCHMARK(BM_FolderPageGif_VipsThumbnail)->Apply(bestOfSeven);

}  // namespace

int main(int argc, char** argv) {
  // Decoding in process needs no window system; without a display Qt would not start.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (VIPS_INIT(argv[0]) != 0) return 1;
  vips_cache_set_max(0);  // every run decodes its files afresh
  const std::string threads = std::to_string(gridThreads());
  glimbench::addRatio("folder grid page, 56 x 12 MP JPEG, " + threads + " threads each", "BM_FolderPage_Glimmerpane",
                      "vips_thumbnail", "BM_FolderPage_VipsThumbnail",
                      "in process, same files, wall clock; both sides one file a task on " + threads +
                          " threads, each file on one thread");
  glimbench::addRatio("folder grid page, 56 x 12 MP JPEG, one thread each", "BM_FolderPageOneThread_Glimmerpane",
                      "vips_thumbnail", "BM_FolderPageOneThread_VipsThumbnail",
                      "in process, same files, wall clock; one file after the other on one thread on both sides");
  glimbench::addRatio("folder grid page, 56 x 12 MP GIF, " + threads + " threads each", "BM_FolderPageGif_Glimmerpane",
                      "vips_thumbnail", "BM_FolderPageGif_VipsThumbnail",
                      "in process, same files, wall clock; both sides one file a task on " + threads +
                          " threads; ours starts as many as the decoders' memory budget holds (each GIF decoded "
                          "whole, then reduced), vips all " +
                          threads);
  const int status = glimbench::runWithRatios(argc, argv);
  vips_shutdown();
  return status;
}
