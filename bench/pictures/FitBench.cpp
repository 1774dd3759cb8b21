// Decoding a photograph and fitting it into a view's box, the road of every file-list click,
// against libvips' vips_thumbnail and against libjpeg-turbo's own DCT-scaled decoding (the
// floor any JPEG reader built on it can reach), all in this process on the same file, one
// thread each, processor time, best of several repetitions.
//
// The pictures come from GLIM_BENCH_JPEG_24 and GLIM_BENCH_JPEG_12; without them the
// benchmark writes photograph-like ones (fine grain over gradients and blocks, about the
// entropy of a real photograph) into a temporary folder.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

// clang-format off
#include <jpeglib.h>
// clang-format on

#include "../PeerRatio.h"
#include "core/Twips.h"
#include "pictures/PictureFit.h"
#include "pictures/PictureLoader.h"

namespace {

QString writeTestPhoto(const QString& path, int width, int height) {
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
  image.save(path, "jpeg", 90);
  return path;
}

QString benchFile(const char* variable, int width, int height) {
  const QString given = qEnvironmentVariable(variable);
  if (!given.isEmpty()) return given;
  static QTemporaryDir dir;
  return writeTestPhoto(dir.filePath(QStringLiteral("%1.jpg").arg(variable)), width, height);
}

const QString& photo24() {
  static const QString path = benchFile("GLIM_BENCH_JPEG_24", 6000, 4000);
  return path;
}
const QString& photo12() {
  static const QString path = benchFile("GLIM_BENCH_JPEG_12", 4000, 3000);
  return path;
}

// The view boxes in twips and in pixels.
struct Box {
  qint16 twipsWidth, twipsHeight;
  int pixelWidth, pixelHeight;
};
constexpr Box kLargeBox{6615, 6615, 441, 441};
constexpr Box kThumbnailBox{1815, 1380, 121, 92};

// What subLoadImageFit does for "fileload": header, fit arithmetic, decode at the shown size.
void oursFit(benchmark::State& state, const QString& path, Box box) {
  for (auto _ : state) {
    const Picture picture = PictureLoader::loadPictureForSize(path, [&](QSize natural) {
      qint16 bw = box.twipsWidth, bh = box.twipsHeight;
      const FittedSize fitted =
          limitToBox(fitIntoBox(pixelsToTwips(natural.width()), pixelsToTwips(natural.height()), bw, bh), bw, bh);
      return QSize(twipsToPixels(fitted.width), twipsToPixels(fitted.height));
    });
    benchmark::DoNotOptimize(picture.image().constBits());
  }
}

// vips_thumbnail with its defaults (shrink-on-load, then its own reduction), written to memory.
void vipsFit(benchmark::State& state, const QString& path, Box box) {
  const QByteArray name = QFile::encodeName(path);
  for (auto _ : state) {
    VipsImage* thumbnail = nullptr;
    if (vips_thumbnail(name.constData(), &thumbnail, box.pixelWidth, "height", box.pixelHeight, nullptr)) {
      state.SkipWithError(vips_error_buffer());
      break;
    }
    std::size_t size = 0;
    void* pixels = vips_image_write_to_memory(thumbnail, &size);
    benchmark::DoNotOptimize(pixels);
    g_free(pixels);
    g_object_unref(thumbnail);
  }
}

// libjpeg-turbo decoding with the largest DCT reduction that still covers the box (as
// djpeg -scale with that fraction), nothing more: its own floor for this picture.
void libjpegScaled(benchmark::State& state, const QString& path, Box box) {
  const QByteArray name = QFile::encodeName(path);
  std::vector<JSAMPLE> rows;
  for (auto _ : state) {
    std::FILE* file = std::fopen(name.constData(), "rb");
    if (!file) {
      state.SkipWithError("cannot open the picture");
      break;
    }
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = 1;
    for (unsigned denom = 8; denom >= 1; denom /= 2) {
      cinfo.scale_denom = denom;
      jpeg_calc_output_dimensions(&cinfo);
      if (int(cinfo.output_width) >= box.pixelWidth || int(cinfo.output_height) >= box.pixelHeight) break;
    }
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = std::size_t(cinfo.output_width) * std::size_t(cinfo.output_components);
    rows.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = rows.data() + stride * cinfo.output_scanline;
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    benchmark::DoNotOptimize(rows.data());
  }
}

void oursDecodeWhole(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PictureLoader::loadImage(photo24()).constBits());
}

void use(benchmark::internal::Benchmark* b) { glimbench::bestOf(b); }

void registerAll() {
  using glimbench::addRatio;
  benchmark::RegisterBenchmark("fit24_ours", [](benchmark::State& s) { oursFit(s, photo24(), kLargeBox); })->Apply(use);
  benchmark::RegisterBenchmark("fit24_vips", [](benchmark::State& s) { vipsFit(s, photo24(), kLargeBox); })->Apply(use);
  benchmark::RegisterBenchmark("fit24_libjpeg", [](benchmark::State& s) {
    libjpegScaled(s, photo24(), kLargeBox);
  })->Apply(use);
  addRatio("fitted decode 24 MP into 441x441", "fit24_ours", "vips_thumbnail", "fit24_vips",
           "in process, same file; vips reduces with its own kernel");
  addRatio("fitted decode 24 MP into 441x441", "fit24_ours", "libjpeg-turbo DCT-scaled", "fit24_libjpeg",
           "in process, same file; libjpeg stops at 1/8 (750x500), ours goes on to the box");
  benchmark::RegisterBenchmark("fit12_ours", [](benchmark::State& s) {
    oursFit(s, photo12(), kThumbnailBox);
  })->Apply(use);
  benchmark::RegisterBenchmark("fit12_vips", [](benchmark::State& s) {
    vipsFit(s, photo12(), kThumbnailBox);
  })->Apply(use);
  benchmark::RegisterBenchmark("fit12_libjpeg", [](benchmark::State& s) {
    libjpegScaled(s, photo12(), kThumbnailBox);
  })->Apply(use);
  addRatio("fitted decode 12 MP into 121x92", "fit12_ours", "vips_thumbnail", "fit12_vips",
           "in process, same file; vips reduces with its own kernel");
  addRatio("fitted decode 12 MP into 121x92", "fit12_ours", "libjpeg-turbo DCT-scaled", "fit12_libjpeg",
           "in process, same file; libjpeg stops at 1/8 (500x375), ours goes on to the box");
  benchmark::RegisterBenchmark("decode24_whole_ours", oursDecodeWhole)->Apply(use);
}

}  // namespace

int main(int argc, char** argv) {
  if (VIPS_INIT(argv[0])) return 1;
  vips_concurrency_set(1);
  vips_cache_set_max(0);
  registerAll();
  return glimbench::runWithRatios(argc, argv);
}
