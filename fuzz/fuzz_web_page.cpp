// Picture addresses of an arbitrary page, with the scanner's flags on.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "core/VbRegExp.h"
#include "tools/WebAddresses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VbRegExp& re = objRegExp();
  re.Global = re.IgnoreCase = re.Multiline = true;
  QString source = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const WebImage& image : fctReadImagesFromSource(QStringLiteral("http://host.example/a/b/page.html"), source)) {
    if (image.name.isEmpty() || !fctIsWebUrl(image.url)) __builtin_trap();
  }
  return 0;
}
