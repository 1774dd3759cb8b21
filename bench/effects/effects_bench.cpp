// The effects and the JPEG writer on one 6000 x 4000 picture, each against its peer in this
// same process on the same pixels in memory: libvips (its C API, one worker thread, its
// operation cache off) for the effects, libjpeg-turbo's own API for the JPEG encoding. Both
// sides run on one thread and are timed in processor time, best of several repetitions.
//
// Where our effect works in place, vips writes into one output buffer made (and touched)
// before the timing, so that neither side pays for fresh memory; where ours makes a new
// bitmap (the quarter turns, the resampling), vips makes a new one too.
//
// GLIM_BENCH_PICTURE=<file> takes the picture from a file; without it the program makes
// its own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <vips/vips.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

#include "../PeerRatio.h"
#include "effects/ColourPoint.h"
#include "effects/Edges.h"
#include "effects/JpegWriter.h"
#include "effects/TransformGeometric.h"
#include "effects/cDIBSection.h"
#include "effects/cImageProcessDIB.h"
#include "pictures/PictureLoader.h"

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

// ---- ours

template <void (*Effect)(cDIBSection&)>
void oursInPlace(benchmark::State& state) {
  cDIBSection work = copyOf(picture());
  for (auto _ : state) {
    Effect(work);
    benchmark::DoNotOptimize(work.DIBSectionBitsPtr());
  }
}

// Effects that make a new bitmap and let the old one go.
template <void (*Effect)(cDIBSection&)>
void oursNewBitmap(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    cDIBSection work = copyOf(picture());
    state.ResumeTiming();
    Effect(work);
    benchmark::DoNotOptimize(work.DIBSectionBitsPtr());
    state.PauseTiming();
    work.ClearUp();
    state.ResumeTiming();
  }
}

// The effects that keep or smear their results (a blur of a blur, a fade of a fade) start
// each repetition from the picture again, so that both sides always see the same pixels.
template <void (*Effect)(cDIBSection&)>
void oursOnFreshCopy(benchmark::State& state) {
  const cDIBSection& source = picture();
  cDIBSection work = copyOf(source);
  for (auto _ : state) {
    state.PauseTiming();
    work.LoadPictureBlt(source.hDC());
    state.ResumeTiming();
    Effect(work);
    benchmark::DoNotOptimize(work.DIBSectionBitsPtr());
  }
}

// A filter of the filter class as the effects run it: the picture's bitmap and a working
// bitmap of the same size, the result back in the picture's.
template <std::int32_t Type>
void oursFilter(benchmark::State& state) {
  const cDIBSection& source = picture();
  cDIBSection image = copyOf(source), buffer = copyOf(source);
  cImageProcessDIB filter;
  filter.setFilterType(Type);
  for (auto _ : state) {
    state.PauseTiming();
    image.LoadPictureBlt(source.hDC());
    state.ResumeTiming();
    filter.ProcessImage(image, buffer);
    benchmark::DoNotOptimize(image.DIBSectionBitsPtr());
  }
}

void edgesAcross(cDIBSection& picture) { subEffectEdges(picture, 4.0, QStringLiteral("H")); }
void edgesDown(cDIBSection& picture) { subEffectEdges(picture, 4.0, QStringLiteral("V")); }
void darkenBy5(cDIBSection& picture) { subEffectDarken(picture, 5); }
void fade240(cDIBSection& picture) { cImageProcessDIB().Fade(picture, 240); }
void lighten20(cDIBSection& picture) { cImageProcessDIB().Lighten(picture, 20); }
void colouriseGreen(cDIBSection& picture) { cImageProcessDIB().Colourise(picture, 2.0f, 0.5f); }
void greyOfTheClass(cDIBSection& picture) { cImageProcessDIB().GrayScale(picture); }

void oursResampleHalf(benchmark::State& state) {
  const cDIBSection& source = picture();
  for (auto _ : state) {
    auto half = source.Resample(source.Height() / 2, source.Width() / 2);
    benchmark::DoNotOptimize(half->DIBSectionBitsPtr());
  }
}

QString outputFolder() {
  static QTemporaryDir dir;
  return dir.path();
}

void oursJpeg85(benchmark::State& state) {
  const QString path = outputFolder() + QStringLiteral("/ours.jpg");
  for (auto _ : state) {
    fctWriteJpegFile(picture(), path, 85);
    state.PauseTiming();
    QFile::remove(path);
    state.ResumeTiming();
  }
}

// ---- vips

// The picture's pixels, rows packed, as vips takes them; the same bytes ours works on.
const std::vector<std::uint8_t>& packedPixels() {
  static const std::vector<std::uint8_t> pixels = [] {
    const cDIBSection& p = picture();
    const std::size_t row = std::size_t(p.Width()) * 3;
    std::vector<std::uint8_t> v(row * std::size_t(p.Height()));
    for (int r = 0; r < p.Height(); ++r) std::memcpy(v.data() + row * std::size_t(r), p.scanLine(r), row);
    return v;
  }();
  return pixels;
}

VipsImage* vipsSource() {
  const cDIBSection& p = picture();
  const auto& pixels = packedPixels();
  return vips_image_new_from_memory(pixels.data(), pixels.size(), p.Width(), p.Height(), 3, VIPS_FORMAT_UCHAR);
}

// Builds the operation on the source; returns nullptr on failure.
using VipsOperationOn = VipsImage* (*)(VipsImage* in);

VipsImage* vipsFlop(VipsImage* in) {
  VipsImage* out = nullptr;
  return vips_flip(in, &out, VIPS_DIRECTION_HORIZONTAL, nullptr) ? nullptr : out;
}
VipsImage* vipsFlip(VipsImage* in) {
  VipsImage* out = nullptr;
  return vips_flip(in, &out, VIPS_DIRECTION_VERTICAL, nullptr) ? nullptr : out;
}
VipsImage* vipsInvert(VipsImage* in) {
  VipsImage* out = nullptr;
  return vips_invert(in, &out, nullptr) ? nullptr : out;
}
VipsImage* vipsRotate90(VipsImage* in) {
  VipsImage* out = nullptr;
  return vips_rot(in, &out, VIPS_ANGLE_D90, nullptr) ? nullptr : out;
}
VipsImage* vipsRotate180(VipsImage* in) {
  VipsImage* out = nullptr;
  return vips_rot(in, &out, VIPS_ANGLE_D180, nullptr) ? nullptr : out;
}
// The same weights as ours, for bytes in blue, green, red order, each output band alike;
// recomb works in floating point, so a cast brings it back to bytes.
VipsImage* vipsGrey(VipsImage* in) {
  VipsImage* matrix = vips_image_new_matrixv(3, 3, 0.071, 0.707, 0.222, 0.071, 0.707, 0.222, 0.071, 0.707, 0.222);
  VipsImage *weighted = nullptr, *out = nullptr;
  const int failed = vips_recomb(in, &weighted, matrix, nullptr) || vips_cast_uchar(weighted, &out, nullptr);
  g_object_unref(matrix);
  if (weighted) g_object_unref(weighted);
  return failed ? nullptr : out;
}

// An integer convolution mask; rows top to bottom are the bitmap's rows in memory order,
// as the filter class indexes its kernel, so both sides weigh the same neighbours.
VipsImage* integerMask(int width, int height, std::initializer_list<double> values, double scale, double offset) {
  VipsImage* mask = vips_image_new_matrix_from_array(width, height, std::data(values), int(values.size()));
  vips_image_set_double(mask, "scale", scale);
  vips_image_set_double(mask, "offset", offset);
  return mask;
}

VipsImage* convolvedBy(VipsImage* in, VipsImage* mask) {
  VipsImage* out = nullptr;
  const int failed = vips_conv(in, &out, mask, "precision", VIPS_PRECISION_INTEGER, nullptr);
  g_object_unref(mask);
  return failed ? nullptr : out;
}

VipsImage* vipsBlur(VipsImage* in) { return convolvedBy(in, integerMask(3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0)); }
VipsImage* vipsSoften(VipsImage* in) { return convolvedBy(in, integerMask(3, 3, {1, 1, 1, 1, 4, 1, 1, 1, 1}, 12, 0)); }
VipsImage* vipsSharpen(VipsImage* in) {
  return convolvedBy(in, integerMask(3, 3, {-1, -1, -1, -1, 15, -1, -1, -1, -1}, 7, 0));
}
VipsImage* vipsEmboss(VipsImage* in) {
  return convolvedBy(in, integerMask(3, 3, {-1, 0, 0, 0, 0, 0, 0, 0, 1}, 1, 127));
}
VipsImage* vipsRankOf(VipsImage* in, int index) {
  VipsImage* out = nullptr;
  return vips_rank(in, &out, 3, 3, index, nullptr) ? nullptr : out;
}
VipsImage* vipsRankMinimum(VipsImage* in) { return vipsRankOf(in, 0); }
VipsImage* vipsRankMaximum(VipsImage* in) { return vipsRankOf(in, 8); }

// |first neighbour - second neighbour| x 4: a signed convolution, made positive and cast
// back to bytes (vips clips an unsigned convolution at 0 and would lose the sign).
VipsImage* vipsEdgesWith(VipsImage* in, VipsImage* mask) {
  VipsImage *wide = nullptr, *difference = nullptr, *magnitude = nullptr, *out = nullptr;
  int failed = vips_cast_short(in, &wide, nullptr);
  if (!failed) {
    g_object_ref(mask);
    difference = convolvedBy(wide, mask);
    failed = !difference || vips_abs(difference, &magnitude, nullptr) || vips_cast_uchar(magnitude, &out, nullptr);
  }
  for (VipsImage* step : {mask, wide, difference, magnitude})
    if (step) g_object_unref(step);
  return failed ? nullptr : out;
}
// Across: the neighbours one and two pixels to the right.
VipsImage* vipsEdgesAcross(VipsImage* in) { return vipsEdgesWith(in, integerMask(5, 1, {0, 0, 0, 4, -4}, 1, 0)); }
// Down the picture: the next two lines below, which lie before this one in memory.
VipsImage* vipsEdgesDown(VipsImage* in) { return vipsEdgesWith(in, integerMask(1, 5, {-4, 4, 0, 0, 0}, 1, 0)); }

VipsImage* vipsLinearBytes(VipsImage* in, double a, double b) {
  VipsImage* out = nullptr;
  return vips_linear1(in, &out, a, b, "uchar", TRUE, nullptr) ? nullptr : out;
}
VipsImage* vipsFade240(VipsImage* in) { return vipsLinearBytes(in, 240.0 / 255.0, 0); }
VipsImage* vipsDarken25(VipsImage* in) { return vipsLinearBytes(in, 1, -25); }

// Into vips' byte HSV, one linear step on the bands, and back.
VipsImage* vipsThroughHsv(VipsImage* in, std::array<double, 3> a, std::array<double, 3> b) {
  VipsImage *hsv = nullptr, *changed = nullptr, *out = nullptr;
  const int failed = vips_sRGB2HSV(in, &hsv, nullptr) ||
                     vips_linear(hsv, &changed, a.data(), b.data(), 3, "uchar", TRUE, nullptr) ||
                     vips_HSV2sRGB(changed, &out, nullptr);
  for (VipsImage* step : {hsv, changed})
    if (step) g_object_unref(step);
  return failed ? nullptr : out;
}
VipsImage* vipsLighten20(VipsImage* in) { return vipsThroughHsv(in, {1, 1, 1.2}, {0, 0, 0}); }
// Hue 2 of six sectors (green) is a third of the byte hue circle.
VipsImage* vipsColouriseGreen(VipsImage* in) { return vipsThroughHsv(in, {0, 1, 1}, {85, 0, 0}); }

VipsImage* vipsResampleHalf(VipsImage* in) {
  VipsInterpolate* bilinear = vips_interpolate_new("bilinear");
  VipsImage* out = nullptr;
  const int failed = vips_affine(in, &out, 0.5, 0.0, 0.0, 0.5, "interpolate", bilinear, nullptr);
  g_object_unref(bilinear);
  return failed ? nullptr : out;
}

// Into an output buffer made and touched once, before the timing.
template <VipsOperationOn Operation>
void vipsIntoReusedBuffer(benchmark::State& state) {
  VipsImage* source = vipsSource();
  VipsImage* probe = Operation(source);
  if (!probe) {
    state.SkipWithError(vips_error_buffer());
    g_object_unref(source);
    return;
  }
  const int w = probe->Xsize, h = probe->Ysize, bands = probe->Bands;
  g_object_unref(probe);
  std::vector<std::uint8_t> buffer(std::size_t(w) * std::size_t(h) * std::size_t(bands), 1);
  for (auto _ : state) {
    VipsImage* result = Operation(source);
    VipsImage* target = vips_image_new_from_memory(buffer.data(), buffer.size(), w, h, bands, VIPS_FORMAT_UCHAR);
    if (vips_image_write(result, target)) state.SkipWithError(vips_error_buffer());
    g_object_unref(target);
    g_object_unref(result);
    benchmark::DoNotOptimize(buffer.data());
  }
  g_object_unref(source);
}

// Into memory vips allocates for each result and that is freed afterwards.
template <VipsOperationOn Operation>
void vipsIntoNewMemory(benchmark::State& state) {
  VipsImage* source = vipsSource();
  for (auto _ : state) {
    VipsImage* result = Operation(source);
    std::size_t size = 0;
    void* pixels = result ? vips_image_write_to_memory(result, &size) : nullptr;
    if (!pixels) state.SkipWithError(vips_error_buffer());
    benchmark::DoNotOptimize(pixels);
    state.PauseTiming();
    g_free(pixels);
    if (result) g_object_unref(result);
    state.ResumeTiming();
  }
  g_object_unref(source);
}

// ---- libjpeg-turbo: the same encoder settings as our writer, into a file that is synced
// to the disk as ours is. rowOf(y) gives row y, top first, blue-green-red.
template <typename RowOf>
void peerWriteJpeg85(const QByteArray& path, int width, int height, RowOf rowOf) {
  std::FILE* file = std::fopen(path.constData(), "wb");
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 85, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = rowOf(cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fflush(file);
  ::fsync(fileno(file));
  std::fclose(file);
}

void libjpegJpeg85(benchmark::State& state) {
  const QByteArray path = QFile::encodeName(outputFolder() + QStringLiteral("/peer.jpg"));
  const cDIBSection& p = picture();
  for (auto _ : state) {
    peerWriteJpeg85(path, p.Width(), p.Height(),
                    [&](JDIMENSION y) { return const_cast<JSAMPROW>(p.pictureRow(std::int32_t(y))); });
    state.PauseTiming();
    std::remove(path.constData());
    state.ResumeTiming();
  }
}

// ---- a whole save: a 24-bit bitmap file read and written again as a JPEG of quality 85.

const QString& bitmapFile() {
  static const QString path = [] {
    const QString file = outputFolder() + QStringLiteral("/picture.bmp");
    picture().toQImage().save(file, "BMP");
    return file;
  }();
  return path;
}

void oursSaveWhole(benchmark::State& state) {
  const QString path = outputFolder() + QStringLiteral("/whole.jpg");
  const QString source = bitmapFile();
  for (auto _ : state) {
    cDIBSection dib;
    dib.CreateFromPicture(PictureLoader::loadImage(source));
    fctWriteJpegFile(dib, path, 85);
    state.PauseTiming();
    dib.ClearUp();
    QFile::remove(path);
    state.ResumeTiming();
  }
}

// The file read whole and its rows (bottom-up, blue-green-red, as a 24-bit bitmap keeps
// them) handed to the encoder as they stand: the least any reader of the file can do.
void libjpegSaveWhole(benchmark::State& state) {
  const QByteArray source = QFile::encodeName(bitmapFile());
  const QByteArray path = QFile::encodeName(outputFolder() + QStringLiteral("/peer-whole.jpg"));
  for (auto _ : state) {
    std::FILE* in = std::fopen(source.constData(), "rb");
    std::fseek(in, 0, SEEK_END);
    std::vector<std::uint8_t> bytes(std::size_t(std::ftell(in)));
    std::fseek(in, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) state.SkipWithError("short read");
    std::fclose(in);
    std::int32_t offset, width, height;
    std::memcpy(&offset, bytes.data() + 10, 4);
    std::memcpy(&width, bytes.data() + 18, 4);
    std::memcpy(&height, bytes.data() + 22, 4);
    const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    peerWriteJpeg85(path, width, height,
                    [&](JDIMENSION y) { return bytes.data() + offset + stride * (std::size_t(height) - 1 - y); });
    state.PauseTiming();
    std::remove(path.constData());
    state.ResumeTiming();
  }
}

void use(benchmark::internal::Benchmark* b) { glimbench::bestOf(b); }

void registerAll() {
  using glimbench::addRatio;
  const char* reused = "same operation, in process; ours in place, vips into a reused buffer";
  const char* fresh = "same operation, in process; new output memory on both sides";
  benchmark::RegisterBenchmark("flop", oursInPlace<subEffectFlipHorizontal>)->Apply(use);
  benchmark::RegisterBenchmark("vips_flop", vipsIntoReusedBuffer<vipsFlop>)->Apply(use);
  addRatio("flop 6000x4000", "flop", "vips_flip horizontal", "vips_flop", reused);
  benchmark::RegisterBenchmark("flip", oursInPlace<subEffectFlipVertical>)->Apply(use);
  benchmark::RegisterBenchmark("vips_flip", vipsIntoReusedBuffer<vipsFlip>)->Apply(use);
  addRatio("flip 6000x4000", "flip", "vips_flip vertical", "vips_flip", reused);
  benchmark::RegisterBenchmark("invert", oursInPlace<subEffectInvert>)->Apply(use);
  benchmark::RegisterBenchmark("vips_invert", vipsIntoReusedBuffer<vipsInvert>)->Apply(use);
  addRatio("invert 6000x4000", "invert", "vips_invert", "vips_invert", reused);
  benchmark::RegisterBenchmark("rotate90", oursNewBitmap<rotate90Clockwise>)->Apply(use);
  benchmark::RegisterBenchmark("rotate270", oursNewBitmap<subEffectRotate90CCW>)->Apply(use);
  benchmark::RegisterBenchmark("vips_rotate90", vipsIntoNewMemory<vipsRotate90>)->Apply(use);
  addRatio("rotate 90 6000x4000", "rotate90", "vips_rot d90", "vips_rotate90", fresh);
  benchmark::RegisterBenchmark("rotate180", oursInPlace<rotate180>)->Apply(use);
  benchmark::RegisterBenchmark("vips_rotate180", vipsIntoReusedBuffer<vipsRotate180>)->Apply(use);
  addRatio("rotate 180 6000x4000", "rotate180", "vips_rot d180", "vips_rotate180", reused);
  benchmark::RegisterBenchmark("greyscale", oursInPlace<greyScaleByLuminance>)->Apply(use);
  benchmark::RegisterBenchmark("vips_grey", vipsIntoReusedBuffer<vipsGrey>)->Apply(use);
  addRatio("grey (weighted) 6000x4000", "greyscale", "vips_recomb + cast", "vips_grey",
           "same weights, in process; vips in floating point then cast to bytes, into a reused buffer; ours "
           "integer, in place");
  benchmark::RegisterBenchmark("grey_filter_class", oursInPlace<greyOfTheClass>)->Apply(use);
  addRatio("grey (weighted, filter class) 6000x4000", "grey_filter_class", "vips_recomb + cast", "vips_grey",
           "same weights, in process; vips in floating point then cast to bytes, into a reused buffer; ours "
           "integer, in place, with its progress steps");

  const char* filterNote =
      "same integer mask, in process; ours in place through its working bitmap (the border copied in, the result "
      "back into the picture), vips into a reused buffer; ours truncates the quotient and leaves the edge pixels, "
      "vips rounds (half-float vector path) and extends the edge";
  const char* rankNote =
      "same window and rank, in process; ours in place through its working bitmap (the border copied in, the result "
      "back into the picture) and leaves the edge pixels, vips into a reused buffer and extends the edge";
  struct FilterRow {
    const char *work, *ours, *peer, *peerBenchmark;
    void (*oursRun)(benchmark::State&);
    void (*peerRun)(benchmark::State&);
    std::string note;
  };
  const FilterRow filters[] = {
      {"blur 3x3 6000x4000", "blur", "vips_conv integer 3x3 ones / 9", "vips_blur", oursFilter<1>,
       vipsIntoReusedBuffer<vipsBlur>, filterNote},
      {"soften 3x3 6000x4000", "soften", "vips_conv integer centre 4 / 12", "vips_soften", oursFilter<3>,
       vipsIntoReusedBuffer<vipsSoften>, filterNote},
      {"sharpen 3x3 6000x4000", "sharpen", "vips_conv integer centre 15, -1 / 7", "vips_sharpen", oursFilter<5>,
       vipsIntoReusedBuffer<vipsSharpen>, filterNote},
      {"emboss 6000x4000", "emboss", "vips_conv integer diagonal -1 +1, offset 127", "vips_emboss", oursFilter<8>,
       vipsIntoReusedBuffer<vipsEmboss>,
       std::string(filterNote) +
           "; ours limits the difference to 0..255 and then adds 127 in a second pass over the picture (the "
           "darker half is lost), vips adds the offset before its one limit"},
      {"rank mean 3x3 6000x4000", "rank_mean", "vips_conv integer 3x3 ones / 9", "vips_blur", oursFilter<9>, nullptr,
       std::string(filterNote) + "; vips has no mean among its rank filters"},
      {"rank minimum 3x3 6000x4000", "rank_minimum", "vips_rank 3x3 index 0", "vips_rank_minimum", oursFilter<10>,
       vipsIntoReusedBuffer<vipsRankMinimum>, rankNote},
      {"rank maximum 3x3 6000x4000", "rank_maximum", "vips_rank 3x3 index 8", "vips_rank_maximum", oursFilter<11>,
       vipsIntoReusedBuffer<vipsRankMaximum>, rankNote},
      {"edges across 6000x4000", "edges_across", "vips_cast short, conv 1x5 (4, -4), abs, cast", "vips_edges_across",
       oursOnFreshCopy<edgesAcross>, vipsIntoReusedBuffer<vipsEdgesAcross>,
       "same difference times 4, in process; ours in place, vips into a reused buffer through a signed "
       "convolution made positive (four operations in one pass); off the picture ours reads the invalid "
       "colour, vips extends the edge"},
      {"edges down 6000x4000", "edges_down", "vips_cast short, conv 5x1 (4, -4), abs, cast", "vips_edges_down",
       oursOnFreshCopy<edgesDown>, vipsIntoReusedBuffer<vipsEdgesDown>,
       "same difference times 4, in process; ours in place, vips into a reused buffer through a signed "
       "convolution made positive (four operations in one pass); off the picture ours reads the invalid "
       "colour, vips extends the edge"},
      {"fade 240 6000x4000", "fade", "vips_linear 240/255 to bytes", "vips_fade", oursOnFreshCopy<fade240>,
       vipsIntoReusedBuffer<vipsFade240>,
       "same factor, in process; ours integer, truncated, in place with its progress steps; vips in floating "
       "point, rounded, into a reused buffer"},
      {"darken 5 6000x4000", "darken", "vips_linear 1, -25 to bytes", "vips_darken", oursOnFreshCopy<darkenBy5>,
       vipsIntoReusedBuffer<vipsDarken25>,
       "same step, in process; ours in place, vips into a reused buffer; a part below 25 keeps its value in "
       "ours, vips limits it to 0"},
      {"lighten 20 6000x4000", "lighten", "vips_sRGB2HSV, linear V x 1.2, HSV2sRGB", "vips_lighten",
       oursOnFreshCopy<lighten20>, vipsIntoReusedBuffer<vipsLighten20>,
       "same factor on the lightness, in process; ours through HSL in single precision per pixel, in place; vips "
       "through its byte HSV (three operations in one pass), into a reused buffer"},
      {"colourise green 6000x4000", "colourise", "vips_sRGB2HSV, linear H = 85, HSV2sRGB", "vips_colourise",
       oursOnFreshCopy<colouriseGreen>, vipsIntoReusedBuffer<vipsColouriseGreen>,
       "same hue for every pixel, in process; ours through HSL in single precision per pixel, in place; vips "
       "through its byte HSV (three operations in one pass), into a reused buffer"},
  };
  for (const FilterRow& row : filters) {
    benchmark::RegisterBenchmark(row.ours, row.oursRun)->Apply(use);
    // A peer already registered for another row (nullptr) is timed once and paired twice.
    if (row.peerRun) benchmark::RegisterBenchmark(row.peerBenchmark, row.peerRun)->Apply(use);
    addRatio(row.work, row.ours, row.peer, row.peerBenchmark, row.note);
  }

  benchmark::RegisterBenchmark("resample_half", oursResampleHalf)->Apply(use);
  benchmark::RegisterBenchmark("vips_resample_half", vipsIntoNewMemory<vipsResampleHalf>)->Apply(use);
  addRatio("half-size resample 6000x4000", "resample_half", "vips_affine bilinear", "vips_resample_half",
           "bilinear both, in process, new output memory on both sides; vips samples at its own pixel grid");
  benchmark::RegisterBenchmark("jpeg_q85", oursJpeg85)->Apply(use);
  benchmark::RegisterBenchmark("libjpeg_q85", libjpegJpeg85)->Apply(use);
  addRatio("JPEG write q85 6000x4000", "jpeg_q85", "libjpeg-turbo API", "libjpeg_q85",
           "same library and settings, in process, each file written and synced");
  benchmark::RegisterBenchmark("save_whole", oursSaveWhole)->Apply(use);
  benchmark::RegisterBenchmark("libjpeg_save_whole", libjpegSaveWhole)->Apply(use);
  addRatio("JPEG write as a whole (BMP file to JPEG file) 6000x4000", "save_whole", "libjpeg-turbo read+compress",
           "libjpeg_save_whole",
           "in process, same file, q85 baseline both (what cjpeg -baseline -quality 85 does, without its start-up); "
           "peer encodes the file's rows in place");
}
}  // namespace

int main(int argc, char** argv) {
  if (VIPS_INIT(argv[0])) return 1;
  vips_concurrency_set(1);
  vips_cache_set_max(0);
  registerAll();
  return glimbench::runWithRatios(argc, argv);
}
