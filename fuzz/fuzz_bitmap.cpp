// Any bytes in as a BMP file, a bare bitmap and an icon's bitmap. Seeds: corpus/bitmap.
#include <cstddef>
#include <cstdint>

#include "PictureFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  picturefuzzing::bitmap(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  return 0;
}
