// Any bytes in as a program, library, icon library, icon or cursor file whose icons are
// counted, read and drawn.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tools/IconResources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const int count = IconResources::iconCountOf(bytes);
  for (int i = 0; i < std::min(count, 16); ++i) {
    const IconResources::Icon icon = IconResources::readIconOf(bytes, i);
    IconResources::drawIcon(icon, 32);
    IconResources::drawIcon(icon, 16);
  }
  return 0;
}
