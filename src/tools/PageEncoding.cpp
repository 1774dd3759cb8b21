#include "tools/PageEncoding.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <optional>

#include "tools/HtmlTags.h"
#include "tools/Windows1252.h"

namespace {

const QString kUtf8 = QStringLiteral("UTF-8");
const QString kUtf16Le = QStringLiteral("UTF-16LE");
const QString kUtf16Be = QStringLiteral("UTF-16BE");
const QString kWindows1252 = QStringLiteral("windows-1252");
const QString kUserDefined = QStringLiteral("x-user-defined");
const QString kReplacement = QStringLiteral("replacement");

struct EncodingLabels {
  const char* name;
  const char* labels;  // blank-separated, lower case, the name included
};

// The labels browsers know, each with the encoding it means. A label not listed is no
// encoding: a page cannot switch the reader to UTF-7 or the like.
constexpr EncodingLabels kEncodings[] = {
    {"UTF-8", "utf-8 utf8 unicode-1-1-utf-8 unicode11utf8 unicode20utf8 x-unicode20utf8"},
    {"windows-1252",
     "windows-1252 ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 "
     "iso88591 iso_8859-1 iso_8859-1:1987 l1 latin1 us-ascii x-cp1252"},
    {"UTF-16LE", "utf-16le csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16"},
    {"UTF-16BE", "utf-16be unicodefffe"},
    {"x-user-defined", "x-user-defined"},
    {"replacement", "replacement csiso2022kr hz-gb-2312 iso-2022-cn iso-2022-cn-ext iso-2022-kr"},
    {"IBM866", "ibm866 866 cp866 csibm866"},
    {"ISO-8859-2", "iso-8859-2 csisolatin2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2"},
    {"ISO-8859-3", "iso-8859-3 csisolatin3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3"},
    {"ISO-8859-4", "iso-8859-4 csisolatin4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4"},
    {"ISO-8859-5", "iso-8859-5 csisolatincyrillic cyrillic iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988"},
    {"ISO-8859-6",
     "iso-8859-6 arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6-e iso-8859-6-i "
     "iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987"},
    {"ISO-8859-7",
     "iso-8859-7 csisolatingreek ecma-118 elot_928 greek greek8 iso-ir-126 iso8859-7 iso88597 iso_8859-7 "
     "iso_8859-7:1987 sun_eu_greek"},
    {"ISO-8859-8",
     "iso-8859-8 csiso88598e csisolatinhebrew hebrew iso-8859-8-e iso-ir-138 iso8859-8 iso88598 iso_8859-8 "
     "iso_8859-8:1988 visual iso-8859-8-i csiso88598i logical"},
    {"ISO-8859-10", "iso-8859-10 csisolatin6 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {"ISO-8859-13", "iso-8859-13 iso8859-13 iso885913"},
    {"ISO-8859-14", "iso-8859-14 iso8859-14 iso885914"},
    {"ISO-8859-15", "iso-8859-15 csisolatin9 iso8859-15 iso885915 iso_8859-15 l9"},
    {"ISO-8859-16", "iso-8859-16"},
    {"KOI8-R", "koi8-r cskoi8r koi koi8 koi8_r"},
    {"KOI8-U", "koi8-u koi8-ru"},
    {"macintosh", "macintosh csmacintosh mac x-mac-roman"},
    {"windows-874", "windows-874 dos-874 iso-8859-11 iso8859-11 iso885911 tis-620"},
    {"windows-1250", "windows-1250 cp1250 x-cp1250"},
    {"windows-1251", "windows-1251 cp1251 x-cp1251"},
    {"windows-1253", "windows-1253 cp1253 x-cp1253"},
    {"windows-1254",
     "windows-1254 cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 l5 "
     "latin5 x-cp1254"},
    {"windows-1255", "windows-1255 cp1255 x-cp1255"},
    {"windows-1256", "windows-1256 cp1256 x-cp1256"},
    {"windows-1257", "windows-1257 cp1257 x-cp1257"},
    {"windows-1258", "windows-1258 cp1258 x-cp1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic x-mac-ukrainian"},
    {"GB18030", "gb18030 chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk"},
    {"Big5", "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {"EUC-JP", "euc-jp cseucpkdfmtjapanese x-euc-jp"},
    {"ISO-2022-JP", "iso-2022-jp csiso2022jp"},
    {"Shift_JIS", "shift_jis csshiftjis ms932 ms_kanji shift-jis sjis windows-31j x-sjis"},
    {"EUC-KR",
     "euc-kr cseuckr csksc56011987 iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 ksc_5601 "
     "windows-949"},
};

bool isAsciiSpace(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || u == u'\t' || u == u'\n' || u == u'\f' || u == u'\r';
}

// The encoding a label names, by its canonical name; "" for no encoding this reader knows.
QString encodingForLabel(const QString& label) {
  const QByteArray key = label.trimmed().toLower().toLatin1();
  if (key.isEmpty()) return {};
  for (const EncodingLabels& encoding : kEncodings) {
    for (const QByteArray& known : QByteArray(encoding.labels).split(' ')) {
      if (known != key) continue;
      const QString name = QString::fromLatin1(encoding.name);
      // Encodings Qt's converters do not have are left to the next source.
      if (name == kUtf8 || name == kWindows1252 || name == kUtf16Le || name == kUtf16Be || name == kUserDefined ||
          name == kReplacement || QStringDecoder(encoding.name).isValid())
        return name;
      return {};
    }
  }
  return {};
}

// The charset named in a meta element's content ("text/html; charset=koi8-r"), read as the
// HTML standard reads it.
QString charsetInMetaContent(const QString& content) {
  qsizetype at = 0;
  for (;;) {
    const qsizetype found = content.indexOf(QLatin1String("charset"), at, Qt::CaseInsensitive);
    if (found < 0) return {};
    qsizetype i = found + 7;
    while (i < content.size() && isAsciiSpace(content[i])) ++i;
    if (i >= content.size() || content[i] != QLatin1Char('=')) {
      at = found + 7;
      continue;
    }
    ++i;
    while (i < content.size() && isAsciiSpace(content[i])) ++i;
    if (i >= content.size()) return {};
    const QChar quote = content[i];
    if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
      const qsizetype close = content.indexOf(quote, i + 1);
      return close < 0 ? QString() : content.mid(i + 1, close - i - 1);
    }
    qsizetype end = i;
    while (end < content.size() && !isAsciiSpace(content[end]) && content[end] != QLatin1Char(';')) ++end;
    return content.mid(i, end - i);
  }
}

// The encoding the meta elements in the page's first 1024 bytes declare; "" without one.
QString encodingInMeta(const QByteArray& body) {
  const QString head = QString::fromLatin1(body.left(1024));
  for (const HtmlStartTag& meta : fctHtmlStartTags(head, u"meta")) {
    QString label;
    if (meta.has(u"charset"))
      label = meta.value(u"charset");
    else if (meta.value(u"http-equiv").compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0)
      label = charsetInMetaContent(meta.value(u"content"));
    const QString encoding = encodingForLabel(label);
    if (encoding.isEmpty()) continue;
    // A page that says it is UTF-16 was read as ASCII to find that out, so it is not.
    if (encoding == kUtf16Le || encoding == kUtf16Be) return kUtf8;
    if (encoding == kUserDefined) return kWindows1252;
    return encoding;
  }
  return {};
}

QString bomEncoding(const QByteArray& body) {
  if (body.startsWith("\xEF\xBB\xBF")) return kUtf8;
  if (body.startsWith("\xFE\xFF")) return kUtf16Be;
  if (body.startsWith("\xFF\xFE")) return kUtf16Le;
  return {};
}

}  // namespace

QString fctContentTypeCharset(const QString& contentType) {
  const QStringList parts = contentType.split(QLatin1Char(';'));
  for (qsizetype p = 1; p < parts.size(); ++p) {
    const QString parameter = parts[p].trimmed();
    const qsizetype equals = parameter.indexOf(QLatin1Char('='));
    if (equals < 0 || parameter.left(equals).trimmed().compare(QLatin1String("charset"), Qt::CaseInsensitive) != 0)
      continue;
    QString value = parameter.mid(equals + 1).trimmed();
    if (value.startsWith(QLatin1Char('"'))) {
      QString unquoted;
      for (qsizetype i = 1; i < value.size() && value[i] != QLatin1Char('"'); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) ++i;
        unquoted += value[i];
      }
      value = unquoted;
    }
    return value;
  }
  return {};
}

QString fctWebPageEncoding(const QByteArray& body, const QString& contentType) {
  QString encoding = bomEncoding(body);
  if (encoding.isEmpty()) encoding = encodingForLabel(fctContentTypeCharset(contentType));
  if (encoding.isEmpty()) encoding = encodingInMeta(body);
  return encoding.isEmpty() ? kWindows1252 : encoding;
}

QString fctDecodeWebPage(const QByteArray& body, const QString& contentType) {
  const QString encoding = fctWebPageEncoding(body, contentType);
  QByteArrayView bytes(body);
  if (encoding == bomEncoding(body)) bytes = bytes.sliced(encoding == kUtf8 ? 3 : 2);
  if (encoding == kUtf8) return QString::fromUtf8(bytes);
  if (encoding == kReplacement) return bytes.isEmpty() ? QString() : QString(QChar(0xFFFD));
  if (encoding == kWindows1252 || encoding == kUserDefined) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      const bool user = encoding == kUserDefined && byte >= 0x80;
      text[i] = QChar(user ? char16_t(0xF780 + byte - 0x80) : windows1252Char(byte));
    }
    return text;
  }
  QStringDecoder decoder(encoding.toLatin1().constData(), QStringDecoder::Flag::Stateless);
  return decoder.decode(bytes);
}

namespace {

// The Windows-1252 byte of a character; nothing for one the encoding does not have.
std::optional<char> windows1252Byte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return char(code);
  for (int byte = 0x80; byte <= 0x9F; ++byte)
    if (windows1252Char(static_cast<unsigned char>(byte)) == code) return char(byte);
  return std::nullopt;
}

// The bytes an encoder wrote for characters of the query, as a browser writes them into the
// address: those that stand for themselves in a query as they are, the others
// percent-encoded. "%" is encoded too, since a lone "%" would make the address parser take
// every other escape in the address as text.
void appendPercentEncoded(QString& out, QByteArrayView bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F && !QByteArrayView("\"#<>'%").contains(c)) {
      out += QLatin1Char(c);
      continue;
    }
    out += QLatin1Char('%');
    out += QLatin1Char(kHex[byte >> 4]);
    out += QLatin1Char(kHex[byte & 15]);
  }
}

// The bytes of `text` in `encoding`, from and back to the encoding's first state, as they
// stand between two ASCII characters; nothing when the encoding cannot write all of it.
std::optional<QByteArray> encodeRun(const QString& text, const QByteArray& encoding) {
  // A stateful encoding (ISO-2022-JP) leaves its shift state open at the end of a call:
  // an ASCII character behind the text shifts it back, as the next character of the query
  // would.
  const QChar closing = QLatin1Char('~');
  QStringEncoder encoder(encoding.constData(), QStringEncoder::Flag::Stateless);
  QByteArray written = encoder.encode(text + closing);
  // An encoder writes a stand-in for a character it does not have: only bytes that read
  // back as the text are its own.
  QStringDecoder decoder(encoding.constData(), QStringDecoder::Flag::Stateless);
  if (encoder.hasError() || !written.endsWith(char(closing.unicode())) || decoder.decode(written) != text + closing)
    return std::nullopt;
  written.chop(1);
  return written;
}

}  // namespace

QString fctQueryInPageEncoding(const QString& query, const QString& encoding) {
  const bool utf8 = encoding.isEmpty() || encoding == kUtf8 || encoding == kUtf16Le || encoding == kUtf16Be ||
                    encoding == kReplacement || encoding == kUserDefined;
  if (utf8) return query;
  const QByteArray name = encoding.toLatin1();
  QString out;
  out.reserve(query.size());
  // The characters outside ASCII that the encoding writes, gathered until the next ASCII
  // character or one it cannot write: they are encoded together, as one text.
  QStringList run;
  const auto endRun = [&] {
    if (run.isEmpty()) return;
    if (const std::optional<QByteArray> bytes = encodeRun(run.join(QString()), name)) {
      appendPercentEncoded(out, *bytes);
    } else {
      for (const QString& character : run) appendPercentEncoded(out, encodeRun(character, name).value_or(QByteArray()));
    }
    run.clear();
  };
  for (qsizetype i = 0; i < query.size();) {
    const qsizetype start = i;
    char32_t code = query[i++].unicode();
    if (QChar::isHighSurrogate(code) && i < query.size() && query[i].isLowSurrogate())
      code = QChar::surrogateToUcs4(char16_t(code), query[i++].unicode());
    if (code < 0x80) {
      endRun();
      out += QChar(char16_t(code));
      continue;
    }
    const QString character = query.mid(start, i - start);
    if (encoding == kWindows1252) {
      if (const std::optional<char> byte = windows1252Byte(code)) {
        appendPercentEncoded(out, QByteArrayView(&*byte, 1));
        continue;
      }
    } else if (encodeRun(character, name)) {
      run << character;
      continue;
    }
    endRun();
    out += QStringLiteral("%26%23") + QString::number(quint32(code)) + QStringLiteral("%3B");
  }
  endRun();
  return out;
}
