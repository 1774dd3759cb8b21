/*
 * Resolves addresses written in pages the way a browser does and gathers a page's picture
 * addresses. resolveAgainst does the resolving. It cleans the written text, turns backslashes into
 * slashes for web addresses and rewrites the query in the page's encoding through
 * fctQueryInPageEncoding. It then resolves against a base QUrl and drops default ports.
 * fctReadImagesFromSource takes its base from documentBase, runs each <img src> through
 * resolveAgainst, and keeps web addresses whose file name has a picture extension, each once.
 * fctGetBaseUrl and fctGetUrlFileName work on plain text by slashes.
 */
#include "tools/WebAddresses.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/UrlCheck.h"
#include "tools/HtmlTags.h"
#include "tools/PageEncoding.h"

namespace {

// The length of a leading "http://" or "https://", any letter case; 0 without one.
qsizetype schemeLength(const QString& url) {
  if (url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) return 7;
  if (url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return 8;
  return 0;
}

// The address written in a page resolved against the page's address as a browser resolves
// it; an empty address when there is none.
QUrl resolveAgainst(const QUrl& page, const QString& pstrImgUrl, const QString& pageEncoding = QString()) {
  // What a browser's address parser does to the text first.
  QString written = pstrImgUrl;
  // Tabs and line breaks are dropped anywhere, then characters up to U+0020 are trimmed from both
  // ends. For example, " \n/a b.png\t" becomes "/a b.png".
  written.remove(QLatin1Char('\t'));
  written.remove(QLatin1Char('\n'));
  written.remove(QLatin1Char('\r'));
  qsizetype from = 0;
  qsizetype to = written.size();
  while (from < to && written[from].unicode() <= 0x20) ++from;
  while (to > from && written[to - 1].unicode() <= 0x20) --to;
  written = written.mid(from, to - from);
  // With nothing written, or a page address that is invalid or relative, there is nothing to
  // resolve against and the result is empty.
  if (written.isEmpty() || !page.isValid() || page.isRelative()) return {};

  static const QRegularExpression schemePrefix(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
  const QRegularExpressionMatch scheme = schemePrefix.match(written);
  // Text without its own scheme inherits the page's, so "\\img\\a.png" on an http page also gets
  // its backslashes turned.
  const QString ownScheme = scheme.hasMatch() ? scheme.captured(1).toLower() : page.scheme().toLower();
  if (ownScheme == QLatin1String("http") || ownScheme == QLatin1String("https")) {
    // Web addresses take a backslash for a slash, up to the query.
    qsizetype end = written.indexOf(QLatin1Char('?'));
    const qsizetype fragment = written.indexOf(QLatin1Char('#'));
    // The swap stops at whichever of "?" or "#" comes first. For example, "a\\b?x=\\y" becomes
    // "a/b?x=\\y".
    if (end < 0 || (fragment >= 0 && fragment < end)) end = fragment;
    if (end < 0) end = written.size();
    for (qsizetype i = 0; i < end; ++i)
      if (written[i] == QLatin1Char('\\')) written[i] = QLatin1Char('/');
  }
  // The query goes out in the page's own encoding (the path always in UTF-8).
  if (const qsizetype query = written.indexOf(QLatin1Char('?')); query >= 0 && !pageEncoding.isEmpty()) {
    qsizetype end = written.indexOf(QLatin1Char('#'), query);
    if (end < 0) end = written.size();
    written = written.left(query + 1) + fctQueryInPageEncoding(written.mid(query + 1, end - query - 1), pageEncoding) +
              written.mid(end);
  }
  const QUrl reference(written, QUrl::TolerantMode);
  if (!reference.isValid()) return {};
  // QUrl::resolved follows RFC 3986 reference resolution, which handles "//host/x" and removes "."
  // and ".." segments.
  QUrl absolute = page.resolved(reference);
  if (!absolute.isValid()) return {};
  const QString absoluteScheme = absolute.scheme();
  if ((absoluteScheme == QLatin1String("http") && absolute.port() == 80) ||
      (absoluteScheme == QLatin1String("https") && absolute.port() == 443))
    absolute.setPort(-1);
  return absolute;
}

// The address the page's relative addresses stand on: that of its first <base href>,
// resolved against the page's own, when it is a web address; else the page's own.
QUrl documentBase(const QUrl& page, const QString& html) {
  // Only the first <base> carrying an href counts. If it does not resolve to an http or https
  // address the loop breaks, later <base> tags are not tried, and the page's own address is used.
  for (const HtmlStartTag& base : fctHtmlStartTags(html, u"base")) {
    if (!base.has(u"href")) continue;
    const QUrl resolved = resolveAgainst(page, base.value(u"href"));
    const QString scheme = resolved.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return resolved;
    break;
  }
  return page;
}

}  // namespace

bool fctIsWebUrl(const QString& url) {
  return url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://"));
}

QString fctGetBaseUrl(const QString& pstrPageUrl, bool pbitRoot) {
  const qsizetype skip = schemeLength(pstrPageUrl);
  const QString scheme = skip == 8 ? QStringLiteral("https://") : QStringLiteral("http://");
  const QStringList parts = pstrPageUrl.mid(skip).split(QLatin1Char('/'));
  QString result = scheme;
  if (parts.size() == 1) {
    result += parts.first();
  } else if (pbitRoot) {
    result += parts.first() + QLatin1Char('/');
  } else {
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) result += parts[i] + QLatin1Char('/');
  }
  if (!result.endsWith(QLatin1Char('/'))) result += QLatin1Char('/');
  return result;
}

QString fctGetAbsoluteUrl(const QString& pstrImgUrl, const QString& pstrPageUrl) {
  const QUrl absolute = resolveAgainst(QUrl(pstrPageUrl, QUrl::TolerantMode), pstrImgUrl);
  // An empty QUrl means nothing resolved and yields "". Otherwise FullyEncoded writes characters
  // an address cannot carry as percent escapes.
  return absolute.isEmpty() ? QString() : absolute.toString(QUrl::FullyEncoded);
}

QString fctGetUrlFileName(const QString& pstrUrl) {
  // "a.gif" (5 characters) gives "a.gif". With no slash, lastIndexOf gives -1 and mid(0) returns
  // the whole text.
  if (pstrUrl.size() <= 4) return {};
  return pstrUrl.mid(pstrUrl.lastIndexOf(QLatin1Char('/')) + 1);
}

std::vector<WebImage> fctReadImagesFromSource(const QString& pstrPageUrl, QString& pstrPageSource, bool* tooShort,
                                              const QString& pageEncoding) {
  // Tags are read from this unaltered copy, so line breaks inside a tag still separate attributes.
  // The stripped text only decides tooShort and goes back through the reference.
  const QString page = pstrPageSource;
  for (QChar c : {QChar(10), QChar(13), QChar(9), QChar(0)}) pstrPageSource.remove(c);
  if (tooShort) *tooShort = pstrPageSource.size() < 10;
  std::vector<WebImage> images;
  if (pstrPageSource.size() < 10) return images;

  const QUrl pageUrl = documentBase(QUrl(pstrPageUrl, QUrl::TolerantMode), page);
  QSet<QString> listed;
  for (const HtmlStartTag& tag : fctHtmlStartTags(page, u"img")) {
    const QUrl absolute = resolveAgainst(pageUrl, tag.value(u"src"), pageEncoding);
    if (absolute.isEmpty()) continue;
    const QString url = absolute.toString(QUrl::FullyEncoded);
    // Resolution can yield other schemes, such as a data: or file: src, and those are dropped
    // here.
    if (!fctIsWebUrl(url)) continue;
    // The name comes from the decoded path, so "%20" shows as a blank while url stays encoded. A
    // path ending in "/" gives an empty name and the tag is skipped.
    const QString name = fctGetUrlFileName(absolute.path(QUrl::PrettyDecoded));
    if (name.isEmpty()) continue;
    QString extension = fctGetExtension(name, true, true);
    if (!fctIsPictureExtension(extension, false, false, false)) continue;
    // The check uses the fully encoded absolute text, so a picture written once relatively and
    // once absolutely is listed once, at its first place.
    if (listed.contains(url)) continue;
    listed.insert(url);
    images.push_back({name, url});
  }
  return images;
}
