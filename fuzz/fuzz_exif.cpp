// Any bytes in as a picture file's content: the reader must end with one of its three
// statuses, its listing and lookups must work on whatever it read, and the orientation
// lookup the picture loader makes must stay inside the bytes.
#include <cstdint>
#include <cstdlib>

#include "core/AppError.h"
#include "output/clsEXIF.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const IniDocument definitions =
      IniDocument::parse("[Orientation]\n1=Normal\nFormat=(@X)\n[ExifOffset]\nFormat=at @X\n");
  clsEXIF exif{definitions};
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  exif.setImageData(bytes);
  (void)clsEXIF::firstDirectoryInteger(bytes, 274);
  const QString listing = exif.ListInfo();
  if (exif.parseStatus() > clsEXIF::Unreadable) std::abort();
  // Every listed entry ends its line; texts from the file may hold line breaks of their own.
  if (exif.parseStatus() == clsEXIF::Read && (exif.entries().size() > 1) != listing.endsWith(QLatin1String("\r\n")))
    std::abort();
  for (const qint32 tag : {274, 282, 33434, 34665, 37500}) {
    QString text;
    try {
      exif.MetaInfo(tag, text);
    } catch (const AppError& error) {
      if (error.number != 6 && error.number != 10 && error.number != 11) std::abort();
    }
  }
  return 0;
}
