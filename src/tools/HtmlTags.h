#pragma once

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

// The start tags of an HTML text, read the way a browser's parser reads them: attribute
// values quoted with either quote (a ">" inside them is text), unquoted, or missing;
// blanks, tabs and line breaks around "=" and between attributes; "/>" at the end;
// comments, doctypes and processing instructions skipped; the content of script, style,
// title, textarea and the like taken as text, not as tags. A tag left open at the end of
// the text is dropped, as a browser drops it.
struct HtmlStartTag {
  QString name;  // lower case
  // Lower-case names with their values, character references decoded; of a name written
  // twice only the first counts.
  std::vector<std::pair<QString, QString>> attributes;

  bool has(QStringView attributeName) const;
  QString value(QStringView attributeName) const;  // "" when missing
};

// The start tags named `onlyName` (lower case), or all of them when it is empty, in the
// order in which they stand.
std::vector<HtmlStartTag> fctHtmlStartTags(QStringView html, QStringView onlyName = {});

// The text of an attribute value with its character references replaced by their characters,
// as a browser reads them there: every named reference of HTML ("&amp;", "&eacute;", the old
// ones without ";" too unless "=" or a letter or digit follows), decimal and hexadecimal
// ones ("&#39;", "&#x2F;"), &#x80; to &#x9F; read as Windows-1252 and &#0;, surrogates and
// numbers beyond Unicode as U+FFFD.
QString fctDecodeCharacterReferences(QStringView text);
