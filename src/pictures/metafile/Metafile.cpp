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

std::optional<QSize> naturalSize(const QByteArray& file) {
  const ByteView view = viewOf(file);
  if (emf::looksLikeEmf(view)) {
    if (const auto header = emf::readHeader(view)) return emf::naturalSize(*header);
  } else if (const auto header = wmf::readHeader(view)) {
    return wmf::naturalSize(*header);
  }
  return std::nullopt;
}

QImage render(const QByteArray& file, QSize size) {
  if (size.isEmpty()) return {};
  const ByteView view = viewOf(file);
  const auto natural = naturalSize(file);
  if (!natural) return {};
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.fill(Qt::white);
  // Hairlines keep their weight relative to the picture when it is drawn larger.
  const double hairline = qMax(double(size.width()) / natural->width(), double(size.height()) / natural->height());
  if (emf::looksLikeEmf(view))
    emf::play(view, *emf::readHeader(view), image, hairline);
  else
    wmf::play(view, *wmf::readHeader(view), image, hairline);
  return image;
}

}  // namespace metafile
