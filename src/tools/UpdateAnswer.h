#pragma once

#include <QString>
#include <QtGlobal>

// The update server's answer and how it compares with the running program.

struct VersionInfo {
  QString Version;        // "2.0.1"
  qint64 VersionNum = 0;  // its digits as one number: 201
  QString Build;          // "f-050315"
  qint64 BuildNum = 0;    // its last six characters as a number: 50315
  QString Path;           // the download address
};

// A version text of exactly 5 characters whose characters other than dots are all digits
// gives those digits as one number; anything else 0.
qint64 fctVersionNumber(const QString& version);
// A build tag of exactly 8 characters whose last six are digits gives them as a number;
// anything else 0.
qint64 fctBuildNumber(const QString& build);
// A release filled from version, build and path.
VersionInfo fctMakeVersionInfo(const QString& version, const QString& build, const QString& path);

// The running program.
VersionInfo fctCurrentVersion(const QString& programFolder);

// The text of one element of a block ("" when it is missing or the block has 10
// characters or fewer). Not trimmed.
QString fctGetTagValue(const QString& pstrBlock, const QString& pstrTag);

enum class UpdateOutcome {
  ErrorDownloading,  // no "<version>" where one should be
  InvalidSource,     // too short to read
  NoNewVersion,
  NewFull,
  NewBeta,
};

struct UpdateEvaluation {
  UpdateOutcome outcome = UpdateOutcome::NoNewVersion;
  VersionInfo full;
  VersionInfo beta;
  VersionInfo offered;  // the release shown: the chosen one, or the running one
};

// Reads the answer (line breaks, tabs and NULs removed first) and compares the chosen
// release with the running one.
UpdateEvaluation fctEvaluateUpdateAnswer(QString answer, bool withBeta, const VersionInfo& current);

// "?strAction=update&strUserName=&strVersion=...": every value percent-encoded; the user
// name is sent empty.
QString fctBuildUpdateQuery(const VersionInfo& current, const QString& osName, int screenWidth, int screenHeight);

// A download path is opened only when it is a web address.
bool fctIsAcceptedDownloadPath(const QString& path);

// The status text of an outcome.
QString fctUpdateStatusText(UpdateOutcome outcome);
