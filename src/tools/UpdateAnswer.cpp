/*
 * Reads the update server's answer, a text of tagged blocks, into version records and decides
 * whether it offers a release newer than the running one. fctEvaluateUpdateAnswer strips control
 * characters and pulls out the <full> block, plus the <beta> block when asked, with firstMatch. It
 * reads each block's version, build and path tags through fctGetTagValue, and fctMakeVersionInfo
 * turns their texts into numbers for comparison. firstMatch sets the pattern on the object
 * objRegExp returns before every use. The query sent to the server and the status texts of the
 * outcomes are built here too.
 */
#include "tools/UpdateAnswer.h"

#include <QRegularExpression>
#include <QUrl>

#include "core/AppInfo.h"
#include "core/UrlCheck.h"
#include "core/VbRegExp.h"
#include "tools/WebAddresses.h"

namespace {

// Digits only, into a number that cannot overflow for the lengths allowed.
qint64 digitsValue(const QString& text) {
  // An empty text counts as 0. A non-digit anywhere gives -1, which both callers clamp to 0 with
  // qMax.
  if (text.isEmpty()) return 0;
  qint64 value = 0;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    value = value * 10 + (c.unicode() - '0');
  }
  return value;
}

QString firstMatch(const QString& pattern, const QString& text) {
  VbRegExp& re = objRegExp();
  re.Pattern = pattern;
  const QStringList matches = re.Execute(text);
  return matches.isEmpty() ? QString() : matches.first();
}

VersionInfo readBlock(const QString& block) {
  return fctMakeVersionInfo(fctGetTagValue(block, QStringLiteral("version")),
                            fctGetTagValue(block, QStringLiteral("build")),
                            fctGetTagValue(block, QStringLiteral("path")));
}

}  // namespace

qint64 fctVersionNumber(const QString& version) {
  // Example: "2.0.1" has 5 characters, loses its dots to become "201" and gives 201. "2.10.1" has
  // 6 characters and gives 0, and a 5-character text holding a letter gets -1 from digitsValue,
  // clamped to 0.
  if (version.size() != 5) return 0;
  QString digits = version;
  digits.remove(QLatin1Char('.'));
  return qMax<qint64>(0, digitsValue(digits));
}

qint64 fctBuildNumber(const QString& build) {
  // Only the last six characters are read: "f-050315" gives 50315. The first two characters are
  // not checked here.
  if (build.size() != 8) return 0;
  return qMax<qint64>(0, digitsValue(build.right(6)));
}

VersionInfo fctMakeVersionInfo(const QString& version, const QString& build, const QString& path) {
  return {version, fctVersionNumber(version), build, fctBuildNumber(build), path};
}

VersionInfo fctCurrentVersion(const QString& programFolder) {
  return fctMakeVersionInfo(AppInfo::versionText(), AppInfo::kBuild, programFolder);
}

QString fctGetTagValue(const QString& pstrBlock, const QString& pstrTag) {
  if (pstrBlock.size() <= 10) return {};
  const QString open = QLatin1Char('<') + pstrTag + QLatin1Char('>');
  const QString close = QStringLiteral("</") + pstrTag + QLatin1Char('>');
  // The ".*" between the tags is greedy, so with a tag repeated the match runs from its first
  // opening to its last closing. remove() then deletes every copy of both tags from it.
  QString value = firstMatch(
      QRegularExpression::escape(open) + QStringLiteral(".*") + QRegularExpression::escape(close), pstrBlock);
  value.remove(open);
  value.remove(close);
  return value;
}

UpdateEvaluation fctEvaluateUpdateAnswer(QString answer, bool withBeta, const VersionInfo& current) {
  UpdateEvaluation result;
  result.offered = current;
  // A missing "<version>" (-1) or one starting at offset 0 or 1 counts as a failed download, so at
  // least two characters must come before it.
  const qsizetype versionAt = answer.indexOf(QLatin1String("<version>"));
  if (versionAt < 2) {
    result.outcome = UpdateOutcome::ErrorDownloading;
    return result;
  }
  // Removing these first puts each block on one line for the ".*" patterns below.
  for (QChar c : {QChar(10), QChar(13), QChar(9), QChar(0)}) answer.remove(c);
  // "<version>" itself survives the removal, so this catches only answers with almost nothing
  // else. For example, "\r\n<version>" shrinks from 11 to 9 characters.
  if (answer.size() < 10) {
    result.outcome = UpdateOutcome::InvalidSource;
    return result;
  }
  // Without withBeta the beta record stays default, with both numbers 0.
  if (withBeta) result.beta = readBlock(firstMatch(QStringLiteral("<beta>.*</beta>"), answer));
  result.full = readBlock(firstMatch(QStringLiteral("<full>.*</full>"), answer));

  // The beta is chosen only when its version number is higher, or equal with a higher build
  // number; a tie goes to the full release. Example: beta 201/50320 against full 201/50315 picks
  // the beta.
  bool chooseBeta = false;
  if (withBeta) {
    if (result.beta.VersionNum > result.full.VersionNum)
      chooseBeta = true;
    else if (result.beta.VersionNum == result.full.VersionNum)
      chooseBeta = result.beta.BuildNum > result.full.BuildNum;
  }
  bool newer = false;
  if (chooseBeta) {
    const VersionInfo& b = result.beta;
    newer = current.VersionNum < b.VersionNum || (current.VersionNum == b.VersionNum && current.BuildNum < b.BuildNum);
  } else {
    const VersionInfo& f = result.full;
    // The full release is compared by version number first, then by build number. When both are
    // equal it still counts as newer if both build tags are longer than two characters and the
    // running one starts with "b".
    if (current.VersionNum != f.VersionNum)
      newer = current.VersionNum < f.VersionNum;
    else if (current.BuildNum != f.BuildNum)
      newer = current.BuildNum < f.BuildNum;
    else
      newer = current.Build.size() > 2 && f.Build.size() > 2 && current.Build.startsWith(QLatin1Char('b'));
  }
  if (newer) {
    result.outcome = chooseBeta ? UpdateOutcome::NewBeta : UpdateOutcome::NewFull;
    // Without a newer release, offered keeps the running release it was set to at the start.
    result.offered = chooseBeta ? result.beta : result.full;
  } else {
    result.outcome = UpdateOutcome::NoNewVersion;
  }
  return result;
}

QString fctBuildUpdateQuery(const VersionInfo& current, const QString& osName, int screenWidth, int screenHeight) {
  // QUrl::toPercentEncoding escapes everything outside the unreserved characters, so a space in
  // osName goes out as "%20", while "1920x1080" stays as written.
  const auto enc = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
  return QStringLiteral("?strAction=update") + QStringLiteral("&strUserName=") + QStringLiteral("&strVersion=") +
         enc(current.Version) + QStringLiteral("&strBuild=") + enc(current.Build) + QStringLiteral("&strWindows=") +
         enc(osName) + QStringLiteral("&strScreenRes=") +
         enc(QString::number(screenWidth) + QLatin1Char('x') + QString::number(screenHeight));
}

bool fctIsAcceptedDownloadPath(const QString& path) { return fctIsWebUrl(path) && fctCheckUrl(path, false); }

QString fctUpdateStatusText(UpdateOutcome outcome) {
  switch (outcome) {
    case UpdateOutcome::ErrorDownloading: return QStringLiteral("Error downloading information.");
    case UpdateOutcome::InvalidSource: return QStringLiteral("Invalid source, cannot evaluate new versions...");
    case UpdateOutcome::NoNewVersion: return QStringLiteral("No new version available!");
    case UpdateOutcome::NewFull: return QStringLiteral("New full version available...");
    case UpdateOutcome::NewBeta: return QStringLiteral("New beta version available...");
  }
  // Reached only for a value outside the listed enumerators.
  return {};
}
