#include "pictures/metafile/Metafile.h"

#include "pictures/metafile/EmfPlayer.h"
#include "pictures/metafile/WmfPlayer.h"

namespace metafile {
namespace {

ByteView viewOf(const QByteArray& bytes) {
  return ByteView(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

}  // namespace

bool isMetafile(const QByteArray& head) {
  const ByteView view = viewOf(head);
  return emf::looksLikeEmf(view) || wmf::looksLikeWmf(view);
}

namespace {

// A readable file's header, read once for both its size and its drawing.
struct Opened {
  bool enhanced = false;
  std::optional<emf::Header> emfHeader;
  std::optional<wmf::Header> wmfHeader;
  std::optional<QSize> natural;
};

// No picture this large can be allocated anyway; the bound keeps size arithmetic in range.
constexpr int kLargestSide = 1 << 20;
QSize bounded(QSize size) { return size.boundedTo(QSize(kLargestSide, kLargestSide)); }

Opened open(ByteView view) {
  Opened o;
  o.enhanced = emf::looksLikeEmf(view);
  if (o.enhanced) {
    o.emfHeader = emf::readHeader(view);
    if (o.emfHeader) o.natural = bounded(emf::naturalSize(*o.emfHeader));
  } else {
    o.wmfHeader = wmf::readHeader(view);
    if (o.wmfHeader) o.natural = bounded(wmf::naturalSize(*o.wmfHeader));
  }
  return o;
}

}  // namespace

std::optional<QSize> naturalSize(const QByteArray& file) { return open(viewOf(file)).natural; }

QImage render(const QByteArray& file, QSize size) {
  if (size.isEmpty()) return {};
  const ByteView view = viewOf(file);
  const Opened opened = open(view);
  if (!opened.natural) return {};
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.fill(Qt::white);
  // Hairlines keep their weight relative to the picture when it is drawn larger.
  const QSize natural = *opened.natural;
  const double hairline = qMax(double(size.width()) / natural.width(), double(size.height()) / natural.height());
  if (opened.enhanced)
    emf::play(view, *opened.emfHeader, image, hairline);
  else
    wmf::play(view, *opened.wmfHeader, image, hairline);
  return image;
}

}  // namespace metafile
