// Our side of the peer comparison: the effects and the JPEG writer on one 6000 x 4000
// picture, on one thread. compare.sh runs the same operations with vips, ImageMagick and
// cjpeg and prints the ratios.
//
// GLIM_BENCH_PICTURE=<file.ppm> takes the picture from a file; without it the program
// makes its own. GLIM_BENCH_WRITE_PPM=<file.ppm> writes that picture and ends, so the peer
// tools can be given exactly the same pixels.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "effects/ColourPoint.h"
#include "effects/JpegWriter.h"
#include "effects/TransformGeometric.h"
#include "effects/cDIBSection.h"

namespace {
constexpr int kWidth = 6000, kHeight = 4000;

// Smooth gradients with fine texture: a photograph's mix of flat and busy areas.
cDIBSection makePicture() {
  cDIBSection dib;
  dib.Create(kWidth, kHeight);
  std::uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    std::uint8_t* p = dib.pictureRow(y);
    for (int x = 0; x < kWidth; ++x, p += 3) {
      noise = noise * 1664525u + 1013904223u;
      const int grain = int(noise >> 28) - 8;
      p[0] = std::uint8_t(std::clamp((x * 255) / kWidth + grain, 0, 255));
      p[1] = std::uint8_t(std::clamp((y * 255) / kHeight + grain, 0, 255));
      p[2] = std::uint8_t(std::clamp(((x / 40 + y / 40) % 2) * 120 + 60 + grain, 0, 255));
    }
  }
  return dib;
}

const cDIBSection& picture() {
  static const cDIBSection source = [] {
    cDIBSection dib;
    if (const char* path = std::getenv("GLIM_BENCH_PICTURE")) {
      QImage image(QString::fromLocal8Bit(path));
      dib.CreateFromPicture(image);
      if (dib.DIBSectionBitsPtr()) return dib;
      std::fprintf(stderr, "cannot read %s, using the built-in picture\n", path);
    }
    return makePicture();
  }();
  return source;
}

cDIBSection copyOf(const cDIBSection& source) {
  cDIBSection copy;
  copy.Create(source.Width(), source.Height());
  copy.LoadPictureBlt(source.hDC());
  return copy;
}

template <void (*Effect)(cDIBSection&)>
void inPlace(benchmark::State& state) {
  cDIBSection work = copyOf(picture());
  for (auto _ : state) {
    Effect(work);
    benchmark::DoNotOptimize(work.DIBSectionBitsPtr());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(work.sizeImage()));
}

// A fresh copy each time, outside the timing, for effects whose cost depends on the input.
template <void (*Effect)(cDIBSection&)>
void onFreshCopy(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    cDIBSection work = copyOf(picture());
    state.ResumeTiming();
    Effect(work);
    benchmark::DoNotOptimize(work.DIBSectionBitsPtr());
  }
}

void ResampleHalf(benchmark::State& state) {
  const cDIBSection& source = picture();
  for (auto _ : state) {
    auto half = source.Resample(source.Height() / 2, source.Width() / 2);
    benchmark::DoNotOptimize(half->DIBSectionBitsPtr());
  }
}

void JpegQuality85(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.jpg"));
  for (auto _ : state) {
    fctWriteJpegFile(picture(), path, 85);
    state.PauseTiming();
    QFile::remove(path);
    state.ResumeTiming();
  }
}

void Copy(benchmark::State& state) {
  for (auto _ : state) {
    cDIBSection work = copyOf(picture());
    benchmark::DoNotOptimize(work.DIBSectionBitsPtr());
  }
}

void use(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0); }
}  // namespace

BENCHMARK(inPlace<subEffectFlipHorizontal>)->Name("flop")->Apply(use);
BENCHMARK(inPlace<subEffectFlipVertical>)->Name("flip")->Apply(use);
BENCHMARK(onFreshCopy<rotate90Clockwise>)->Name("rotate90")->Apply(use);
BENCHMARK(onFreshCopy<subEffectRotate90CCW>)->Name("rotate270")->Apply(use);
BENCHMARK(inPlace<rotate180>)->Name("rotate180")->Apply(use);
BENCHMARK(inPlace<subEffectInvert>)->Name("invert")->Apply(use);
BENCHMARK(onFreshCopy<greyScaleByLuminance>)->Name("greyscale")->Apply(use);
BENCHMARK(ResampleHalf)->Name("resample_half")->Apply(use);
BENCHMARK(JpegQuality85)->Name("jpeg_q85")->Apply(use);
BENCHMARK(Copy)->Name("copy")->Apply(use);

int main(int argc, char** argv) {
  if (const char* out = std::getenv("GLIM_BENCH_WRITE_PPM")) {
    const QImage image = picture().toQImage();
    return image.save(QString::fromLocal8Bit(out), "PPM") ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
