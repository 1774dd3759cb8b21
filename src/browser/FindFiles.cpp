#include "browser/FindFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <cstring>
#include <vector>

#include "browser/WildcardMatch.h"
#include "core/AppError.h"
#include "core/ErrorReporter.h"
#include "core/PictureExtensions.h"

namespace {

// Thrown inside the walk when a stop request is noticed: every level returns what it has.
struct StopRequested {};

class FolderListing {
 public:
  explicit FolderListing(const QString& folder) : dir_(opendir(QFile::encodeName(folder).constData())) {}
  ~FolderListing() {
    if (dir_) closedir(dir_);
  }
  FolderListing(const FolderListing&) = delete;
  FolderListing& operator=(const FolderListing&) = delete;

  dirent* next() { return dir_ ? readdir(dir_) : nullptr; }
  int fd() const { return dir_ ? dirfd(dir_) : -1; }

 private:
  DIR* dir_;
};

bool isDotEntry(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

// Decided on the raw name, so the many entries that are no pictures cost no decoding.
bool hasPictureExtension(const char* name) {
  const char* dot = std::strrchr(name, '.');
  return dot && isPlainPictureExtensionText(dot + 1);
}

class Walk {
 public:
  Walk(const QString& pattern, FindFileCounters& counters, const FindFileTarget& target, bool subfolders)
      : pattern_(pattern), counters_(counters), target_(target), subfolders_(subfolders) {}

  // The folder path ends with "/". Every level's total belongs to its parent's, so one
  // running sum is the walk's total at any moment, also when a stop cuts it short.
  void folder(const QString& path) {
    if (target_.yield) target_.yield();
    if (bitStopFindFiles) throw StopRequested{};
    std::vector<QString> subfolders;
    {
      FolderListing listing(path);
      while (dirent* entry = listing.next()) {
        if (isDotEntry(entry->d_name)) continue;
        unsigned char type = entry->d_type;
        struct stat info {};
        if (type == DT_UNKNOWN && fstatat(listing.fd(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
          type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
        if (subfolders_ && type == DT_DIR) {
          subfolders.push_back(QFile::decodeName(entry->d_name));
          ++counters_.folders;
        }
        if (!hasPictureExtension(entry->d_name)) continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!fctMatchesWildcard(name, pattern_)) continue;
        // A folder named like a picture is listed as the listing gives it, with no size. Of
        // the rest only regular files and links to them are pictures: a named pipe, a device
        // or a dangling link would at best fail to load, and a pipe would block its reader.
        qint64 size = 0;
        if (type != DT_DIR) {
          if (fstatat(listing.fd(), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
          size = info.st_size;
        }
        ++counters_.files;
        target_.add(path + name);
        total_ += size;
      }
    }
    for (const QString& name : subfolders) folder(path + name + QLatin1Char('/'));
  }

  qint64 total() const { return total_; }

 private:
  const QString& pattern_;
  FindFileCounters& counters_;
  const FindFileTarget& target_;
  bool subfolders_;
  qint64 total_ = 0;
};

}  // namespace

std::optional<qint64> fctFindFiles(QString& pstrPath, const QString& pstrPattern, FindFileCounters& counters,
                                   const FindFileTarget& target, bool pbitSubfolders) {
  if (!pstrPath.endsWith(QLatin1Char('/'))) pstrPath += QLatin1Char('/');
  Walk walk(pstrPattern, counters, target, pbitSubfolders);
  try {
    walk.folder(pstrPath);
    return walk.total();
  } catch (const StopRequested&) {
    return walk.total();
  } catch (...) {
    subShowError(ErrorScope::currentAsAppError());
    return std::nullopt;
  }
}

QString findSummaryText(qint64 files, qint64 subfolders, qint64 totalBytes, const QString& groupSeparator) {
  QString digits = QString::number(totalBytes);
  for (qsizetype at = digits.size() - 3; at > 0 && digits[at - 1].isDigit(); at -= 3) digits.insert(at, groupSeparator);
  return QString::number(files) + QStringLiteral(" Files found in ") + QString::number(subfolders + 1) +
         QStringLiteral(" Directories (") + digits + QStringLiteral(" Bytes)");
}
