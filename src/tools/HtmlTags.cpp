/*
 * Reads HTML start tags and attribute values the way a browser's tokenizer does, without building
 * a document. fctHtmlStartTags scans for "<" and takes one of several paths: comments and
 * declarations are skipped, end tags are stepped over, and start tags go to readTag, which
 * collects lower-cased attributes. After a tag whose content is raw text, the scan jumps to that
 * tag's end tag. Attribute values go through fctDecodeCharacterReferences. It replaces numeric
 * references and named references, looking the names up in the entity table, and follows HTML's
 * rules for legacy names written without ";".
 */
#include "tools/HtmlTags.h"

#include <QSet>
#include <string>

#include "tools/HtmlEntityTable.h"
#include "tools/Windows1252.h"

namespace {

bool isSpace(QChar c) {
  const char16_t u = c.unicode();
  // These are the five HTML whitespace characters; other Unicode spaces count as part of names and
  // values.
  return u == u' ' || u == u'\t' || u == u'\n' || u == u'\f' || u == u'\r';
}

bool isAsciiAlpha(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isAsciiAlnum(QChar c) { return isAsciiAlpha(c) || (c.unicode() >= u'0' && c.unicode() <= u'9'); }

// Lowers A to Z only, because HTML matches tag and attribute names ASCII case-insensitively; other
// letters stay as written.
QString asciiLower(QStringView text) {
  QString out = text.toString();
  for (QChar& c : out)
    if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(c.unicode() + 32);
  return out;
}

// Elements whose content a browser reads as text up to their own end tag.
bool holdsText(const QString& name) {
  static const QSet<QString> names = {QStringLiteral("script"),   QStringLiteral("style"),   QStringLiteral("title"),
                                      QStringLiteral("textarea"), QStringLiteral("xmp"),     QStringLiteral("iframe"),
                                      QStringLiteral("noembed"),  QStringLiteral("noframes")};
  // fctHtmlStartTags jumps from such a start tag straight to its end tag, so a "<b>" inside a
  // script is never reported.
  return names.contains(name);
}

// From just after "<!--": the position after the comment's end, or the text's end.
qsizetype skipComment(QStringView html, qsizetype i) {
  const qsizetype n = html.size();
  if (i < n && html[i] == u'>') return i + 1;       // "<!-->"
  if (html.mid(i).startsWith(u"->")) return i + 2;  // "<!--->"
  for (qsizetype k = html.indexOf(u"--", i); k >= 0; k = html.indexOf(u"--", k + 1)) {
    if (html.mid(k + 2).startsWith(u'>')) return k + 3;
    if (html.mid(k + 2).startsWith(u"!>")) return k + 4;
  }
  return n;
}

// "<!DOCTYPE ...>", "<?xml ...?>", "</ >" and the like: up to the next ">".
qsizetype skipToTagEnd(QStringView html, qsizetype i) {
  const qsizetype end = html.indexOf(u'>', i);
  return end < 0 ? html.size() : end + 1;
}

// The tag whose name starts at i: gives the position after its ">", or -1 when the text
// ends inside it. The attributes of a start tag named `wanted` (any, when empty) are kept;
// those of others are only stepped over.
qsizetype readTag(QStringView html, qsizetype i, HtmlStartTag& tag, bool endTag, QStringView wanted) {
  const qsizetype n = html.size();
  const qsizetype nameStart = i;
  while (i < n && !isSpace(html[i]) && html[i] != u'/' && html[i] != u'>') ++i;
  tag.name = asciiLower(html.mid(nameStart, i - nameStart));
  // Tags that are not kept still have their values stepped over, so a quoted ">" cannot end them
  // early. Their values are neither decoded nor stored.
  const bool keep = !endTag && (wanted.isEmpty() || tag.name == wanted);
  QSet<QString> seen;
  for (;;) {
    while (i < n && (isSpace(html[i]) || html[i] == u'/')) ++i;
    if (i >= n) return -1;
    if (html[i] == u'>') return i + 1;
    // The first character of a name may be anything, "=" included.
    const qsizetype attributeStart = i++;
    while (i < n && !isSpace(html[i]) && html[i] != u'/' && html[i] != u'>' && html[i] != u'=') ++i;
    const QStringView rawName = html.mid(attributeStart, i - attributeStart);
    while (i < n && isSpace(html[i])) ++i;
    QString value;
    if (i < n && html[i] == u'=') {
      ++i;
      while (i < n && isSpace(html[i])) ++i;
      if (i >= n) return -1;
      const QChar quote = html[i];
      if (quote == u'"' || quote == u'\'') {
        const qsizetype close = html.indexOf(quote, i + 1);
        // With an unclosed quote the tag runs to the text's end, so it is dropped.
        if (close < 0) return -1;
        if (keep) value = fctDecodeCharacterReferences(html.mid(i + 1, close - i - 1));
        i = close + 1;
      } else if (quote != u'>') {
        const qsizetype valueStart = i;
        while (i < n && !isSpace(html[i]) && html[i] != u'>') ++i;
        if (keep) value = fctDecodeCharacterReferences(html.mid(valueStart, i - valueStart));
      }
    }
    if (!keep) continue;
    QString name = asciiLower(rawName);
    // The check runs after lower-casing, so "ID" written after "id" is ignored.
    if (!seen.contains(name)) {
      seen.insert(name);
      tag.attributes.emplace_back(std::move(name), std::move(value));
    }
  }
}

// The position of the end tag "</name" that closes a text element, or the text's end.
qsizetype findEndTag(QStringView html, qsizetype i, const QString& name) {
  const qsizetype n = html.size();
  for (qsizetype k = html.indexOf(u"</", i); k >= 0; k = html.indexOf(u"</", k + 2)) {
    if (html.mid(k + 2, name.size()).compare(name, Qt::CaseInsensitive) != 0) continue;
    const qsizetype after = k + 2 + name.size();
    if (after >= n || isSpace(html[after]) || html[after] == u'/' || html[after] == u'>') return k;
  }
  return n;
}

int digitValue(QChar c, bool hex) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (!hex) return -1;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

}  // namespace

bool HtmlStartTag::has(QStringView attributeName) const {
  for (const auto& attribute : attributes)
    if (attribute.first == attributeName) return true;
  return false;
}

QString HtmlStartTag::value(QStringView attributeName) const {
  for (const auto& attribute : attributes)
    if (attribute.first == attributeName) return attribute.second;
  return {};
}

QString fctDecodeCharacterReferences(QStringView text) {
  // Without an "&" nothing can change, so the text is returned as it is.
  if (!text.contains(u'&')) return text.toString();
  // The longest name, "CounterClockwiseContourIntegral;", has 31 letters before its ";".
  constexpr qsizetype kLongestName = 31;
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  qsizetype i = 0;
  // Skips 0, which marks an entity's missing second character.
  const auto append = [&out](char32_t code) {
    if (code != 0) out += QString::fromUcs4(&code, 1);
  };
  while (i < n) {
    if (text[i] != u'&') {
      out += text[i++];
      continue;
    }
    if (i + 1 < n && text[i + 1] == u'#') {
      qsizetype j = i + 2;
      const bool hex = j < n && (text[j] == u'x' || text[j] == u'X');
      if (hex) ++j;
      const qsizetype digits = j;
      char32_t code = 0;
      // Digits are still consumed past 0x10FFFF, but the value stops growing. It cannot overflow,
      // and it still ends out of range: "&#99999999999;" becomes U+FFFD.
      for (int d; j < n && (d = digitValue(text[j], hex)) >= 0; ++j)
        if (code <= 0x10FFFF) code = code * (hex ? 16 : 10) + static_cast<char32_t>(d);
      // When no digits follow "&#" or "&#x", control falls through and the "&" is copied
      // literally.
      if (j > digits) {
        // The ";" is optional, so "&#65x" decodes the number and leaves "x" in the text.
        if (j < n && text[j] == u';') ++j;
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
          code = 0xFFFD;
        else if (code >= 0x80 && code <= 0x9F)
          code = windows1252Char(static_cast<unsigned char>(code));
        append(code);
        i = j;
        continue;
      }
    } else {
      qsizetype j = i + 1;
      while (j < n && j - i - 1 < kLongestName && isAsciiAlnum(text[j])) ++j;
      const std::string letters = text.mid(i + 1, j - i - 1).toLatin1().toStdString();
      if (j < n && text[j] == u';') {
        if (const HtmlEntity* entity = fctFindHtmlEntity(letters + ';')) {
          append(entity->first);
          append(entity->second);
          i = j + 1;
          continue;
        }
      }
      // The old names also stand without their ";", the longest one that fits counting;
      // in an attribute value not before "=" or a letter or digit, as in "?a=1&copy=2".
      const HtmlEntity* entity = nullptr;
      qsizetype length = static_cast<qsizetype>(letters.size());
      // Prefixes are tried longest first. The break skips the decrement, so length is the matched
      // prefix's length. Example: letters "abcd" with only "ab" in the table give length 2, and
      // the test below looks at "c".
      for (; length > 0 && !entity; --length)
        if ((entity = fctFindHtmlEntity(std::string_view(letters).substr(0, length)))) break;
      if (entity) {
        const qsizetype after = i + 1 + length;
        // Here "c" is a letter, so nothing is decoded and the "&" stays literal.
        if (after >= n || (text[after] != u'=' && !isAsciiAlnum(text[after]))) {
          append(entity->first);
          append(entity->second);
          i = after;
          continue;
        }
      }
    }
    // Anything unmatched copies the "&" alone and resumes at the next character, so in "&&amp;"
    // the second "&" still starts a reference.
    out += text[i++];
  }
  return out;
}

std::vector<HtmlStartTag> fctHtmlStartTags(QStringView html, QStringView onlyName) {
  std::vector<HtmlStartTag> tags;
  const qsizetype n = html.size();
  qsizetype i = 0;
  while (i < n) {
    const qsizetype open = html.indexOf(u'<', i);
    // A "<" as the last character cannot begin a tag.
    if (open < 0 || open + 1 >= n) break;
    i = open + 1;
    const QChar c = html[i];
    if (c == u'!') {
      // "<!--" goes to skipComment just past the dashes; any other "<!", such as a doctype, runs
      // to the next ">".
      i = html.mid(i + 1).startsWith(u"--") ? skipComment(html, i + 3) : skipToTagEnd(html, i);
      continue;
    }
    if (c == u'?') {
      i = skipToTagEnd(html, i);
      continue;
    }
    if (c == u'/') {
      // An end tag may carry attributes too, a quoted ">" among them.
      if (i + 1 < n && isAsciiAlpha(html[i + 1])) {
        HtmlStartTag ignored;
        i = readTag(html, i + 1, ignored, true, {});
        if (i < 0) break;
      } else {
        i = skipToTagEnd(html, i);
      }
      continue;
    }
    // i already points past the "<", so the search resumes from there.
    if (!isAsciiAlpha(c)) continue;  // a "<" of the text
    HtmlStartTag tag;
    // onlyName is passed on, so only the wanted tags have their attribute values decoded.
    i = readTag(html, i, tag, false, onlyName);
    if (i < 0) break;
    const QString name = tag.name;
    if (onlyName.isEmpty() || name == onlyName) tags.push_back(std::move(tag));
    // Once a plaintext tag appears, the rest of the text is its content, so no further tag exists.
    if (name == QLatin1String("plaintext")) break;
    if (holdsText(name)) i = findEndTag(html, i, name);
  }
  return tags;
}
