#include "tools/WebAddresses.h"

#include <QHash>
#include <QStringList>

#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/UrlCheck.h"
#include "core/VbRegExp.h"

namespace {

// The length of a leading "http://" or "https://", any letter case; 0 without one.
qsizetype schemeLength(const QString& url) {
  if (url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) return 7;
  if (url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return 8;
  return 0;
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

QString fctCutUrlPart(const QString& pstrUrl, bool pbitFirstPart) {
  const QStringList parts = pstrUrl.split(QLatin1Char('/'));
  if (parts.size() == 1) return pstrUrl;
  QString result;
  if (pbitFirstPart) {
    for (qsizetype i = 1; i < parts.size(); ++i) result += parts[i] + QLatin1Char('/');
    result.chop(1);
  } else {
    for (qsizetype i = 0; i + 2 < parts.size(); ++i) result += parts[i] + QLatin1Char('/');
  }
  return result;
}

QString fctGetAbsoluteUrl(QString& pstrImgUrl, const QString& pstrPageUrl) {
  if (pstrImgUrl.size() <= 4 || pstrPageUrl.isEmpty()) return {};
  QString folder = fctGetBaseUrl(pstrPageUrl, false);
  const QString root = fctGetBaseUrl(pstrPageUrl, true);
  for (;;) {
    if (fctCheckUrl(pstrImgUrl, false)) return pstrImgUrl;
    if (pstrImgUrl.startsWith(QLatin1String("../"))) {
      pstrImgUrl = fctCutUrlPart(pstrImgUrl, true);
      // Climbing above the server root stays at the root instead of eating the host.
      if (folder != root) folder = fctCutUrlPart(folder, false);
      continue;
    }
    if (pstrImgUrl.startsWith(QLatin1Char('/'))) return root + pstrImgUrl.mid(1);
    return folder + pstrImgUrl;
  }
}

QString fctGetUrlFileName(const QString& pstrUrl) {
  if (pstrUrl.size() <= 4) return {};
  return pstrUrl.mid(pstrUrl.lastIndexOf(QLatin1Char('/')) + 1);
}

std::vector<WebImage> fctReadImagesFromSource(const QString& pstrPageUrl, QString& pstrPageSource, bool* tooShort) {
  for (QChar c : {QChar(10), QChar(13), QChar(9), QChar(0)}) pstrPageSource.remove(c);
  if (tooShort) *tooShort = pstrPageSource.size() < 10;
  std::vector<WebImage> images;
  if (pstrPageSource.size() < 10) return images;

  VbRegExp& re = objRegExp();
  re.Pattern = QStringLiteral("<IMG[^<>]+SRC=[^<>]+>");
  const QStringList tags = re.Execute(pstrPageSource);
  QHash<QString, QString> listed;
  for (QString tag : tags) {
    tag.remove(QLatin1Char('"'));
    tag.remove(QLatin1Char('\''));
    const qsizetype at = tag.toLower().indexOf(QLatin1String("src="));
    if (at > 0) tag = tag.mid(at);
    re.Pattern = QStringLiteral("src=");
    tag = re.Replace(tag, QString());
    re.Pattern = QStringLiteral("[ >]{1}.*$");
    tag = re.Replace(tag, QString());

    const QString url = fctGetAbsoluteUrl(tag, pstrPageUrl);
    const QString name = fctGetUrlFileName(tag);
    if (url.isEmpty() || name.isEmpty() || !fctIsWebUrl(url)) continue;
    QString extension = fctGetExtension(name, true, true);
    if (!fctIsPictureExtension(extension, false, false, false)) continue;
    if (listed.contains(url)) continue;
    listed.insert(url, name);
    images.push_back({name, url});
  }
  return images;
}
