// Any bytes in as an icon or cursor file. Seeds: corpus/icon.
#include <cstddef>
#include <cstdint>

#include "PictureFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  picturefuzzing::icon(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  return 0;
}
