#pragma once

#include <QString>
#include <functional>

class InetTransfer;

// What one download works with: the scanner window's transfer, its cancel request and its
// status panel.
struct DownloadContext {
  InetTransfer* inet = nullptr;
  std::function<bool()> cancelRequested;
  std::function<void(const QString&)> setStatus;
};

// Fetches one picture address into one file. True when the file was written with exactly
// the bytes of a whole answer. An error status, an answer cut short, one larger than the
// transfer's bound, a time-out or a cancel gives False and leaves nothing at the target.
bool fctDownloadImage(const QString& pstrUrl, const QString& pstrFilePathName, const DownloadContext& context);

// The file a picture of this name goes to inside the folder, or "" when the name cannot be
// used as it stands: empty, "." or "..", a separator, a control character or one of the
// characters file names may not hold, or a path that would leave the folder.
QString fctSafeChildPath(const QString& folder, const QString& name);

// Is this text usable as the name of one new folder (the same test)?
bool fctIsSafeFileName(const QString& name);
