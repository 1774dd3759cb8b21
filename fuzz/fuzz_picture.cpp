// Any bytes in as a picture file through the loader as a whole: the format told by the
// first bytes, the size and memory estimates, the orientation and the decoders. Metafiles
// have targets of their own. Seeds: corpus/picture.
#include <cstddef>
#include <cstdint>

#include "FuzzFiles.h"
#include "PictureFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Larger inputs only slow the search down; the decoders read in small blocks.
  if (size > 512 * 1024) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  if (PictureLoader::formatOfHeader(bytes).isEmpty()) return 0;
  picturefuzzing::loader(fuzzfiles::withBytes(QStringLiteral("picture"), bytes));
  return 0;
}
