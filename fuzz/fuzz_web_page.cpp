// Picture addresses of an arbitrary page, decoded as a browser decides its encoding (the
// input's first line standing for the answer's Content-Type), and the page's start tags as
// the HTML reader sees them.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "core/VbRegExp.h"
#include "tools/HtmlTags.h"
#include "tools/PageEncoding.h"
#include "tools/WebAddresses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VbRegExp& re = objRegExp();
  re.Global = re.IgnoreCase = re.Multiline = true;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype lineEnd = bytes.indexOf('\n');
  const QString contentType = lineEnd < 0 ? QString() : QString::fromLatin1(bytes.left(lineEnd));
  const QByteArray body = lineEnd < 0 ? bytes : bytes.mid(lineEnd + 1);
  QString source = fctDecodeWebPage(body, contentType);
  const QString encoding = fctWebPageEncoding(body, contentType);
  for (const HtmlStartTag& tag : fctHtmlStartTags(source)) {
    if (tag.name.isEmpty()) __builtin_trap();
    for (QChar c : tag.name)
      if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) __builtin_trap();
    for (const auto& [name, value] : tag.attributes)
      if (name.isEmpty()) __builtin_trap();
  }
  for (const WebImage& image :
       fctReadImagesFromSource(QStringLiteral("http://host.example/a/b/page.html"), source, nullptr, encoding)) {
    if (image.name.isEmpty() || !fctIsWebUrl(image.url)) __builtin_trap();
  }
  return 0;
}
