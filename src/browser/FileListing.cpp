#include "browser/FileListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// "*" and "?" matching without regard to case, iterative with one back-track point.
bool wildcardMatch(QStringView name, QStringView wild) {
  qsizetype n = 0, w = 0, starW = -1, starN = 0;
  while (n < name.size()) {
    if (w < wild.size() && wild[w] == QLatin1Char('*')) {
      starW = w++;
      starN = n;
    } else if (w < wild.size() && (wild[w] == QLatin1Char('?') || wild[w].toCaseFolded() == name[n].toCaseFolded())) {
      ++w;
      ++n;
    } else if (starW >= 0) {
      w = starW + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (w < wild.size() && wild[w] == QLatin1Char('*')) ++w;
  return w == wild.size();
}

// "*.jpg" and the like: a plain three-letter extension after "*.".
bool isShortExtensionWildcard(QStringView wild) {
  if (wild.size() != 5 || !wild.startsWith(QLatin1String("*."))) return false;
  for (QChar c : wild.mid(2))
    if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('.')) return false;
  return true;
}

// A pattern split once into its wildcards, so a folder of thousands of names is matched
// without taking the pattern apart for every name.
class CompiledPattern {
 public:
  explicit CompiledPattern(const QString& pattern) {
    for (QStringView wild : QStringView(pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      wild = wild.trimmed();
      if (wild.isEmpty()) continue;
      if (isShortExtensionWildcard(wild)) shortExtensions_.push_back(wild.mid(2).toString());
      wildcards_.push_back(wild.toString());
    }
  }

  bool matches(const QString& name) const {
    if (name.isEmpty()) return false;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
      // The common case first: "*.jpg" against the name's own extension.
      const QStringView ext = QStringView(name).mid(dot + 1);
      for (const QString& shortExt : shortExtensions_) {
        if (ext.size() >= 3 && ext.left(3).compare(shortExt, Qt::CaseInsensitive) == 0) return true;
      }
    }
    for (const QString& wild : wildcards_)
      if (wildcardMatch(name, wild)) return true;
    return false;
  }

 private:
  std::vector<QString> wildcards_;
  std::vector<QString> shortExtensions_;
};

// The names of the regular files of a folder (links to regular files too), read straight
// from the directory: the entry's own type answers without asking each file, which keeps
// a folder of many thousands quick.
QStringList regularFileNames(const QString& folder, bool showHidden, int* error) {
  QStringList names;
  const QByteArray encoded = QFile::encodeName(folder);
  DIR* dir = ::opendir(encoded.constData());
  if (error) *error = dir ? 0 : errno;
  if (!dir) return names;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const char* raw = entry->d_name;
    if (raw[0] == '.' && (!showHidden || raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0'))) continue;
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      regular = ::fstatat(dirFd, raw, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (regular) names.push_back(QFile::decodeName(raw));
  }
  ::closedir(dir);
  return names;
}

}  // namespace

bool fileNameMatchesPattern(const QString& name, const QString& pattern) {
  return CompiledPattern(pattern).matches(name);
}

QStringList listPictureFiles(const QString& folder, const QString& pattern, bool showHidden, int* error) {
  if (error) *error = 0;
  if (folder.isEmpty()) return {};
  const CompiledPattern compiled(pattern);
  QStringList names;
  for (QString& name : regularFileNames(folder, showHidden, error))
    if (compiled.matches(name)) names.push_back(std::move(name));
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

void FileListing::setPath(const QString& folder) {
  path_ = folder;
  refresh();
}

void FileListing::setPattern(const QString& pattern) {
  pattern_ = pattern;
  refresh();
}

void FileListing::setShowHidden(bool on) {
  showHidden_ = on;
  refresh();
}

void FileListing::refresh() {
  names_ = listPictureFiles(path_, pattern_, showHidden_, &readError_);
  listIndex_ = -1;
}

void FileListing::refreshLike(const FileListing& other) {
  if (other.path_ == path_ && other.pattern_ == pattern_ && other.showHidden_ == showHidden_) {
    names_ = other.names_;
    readError_ = other.readError_;
    listIndex_ = -1;
  } else {
    refresh();
  }
}

void FileListing::setListIndex(int index) {
  if (index >= -1 && index < listCount()) listIndex_ = index;
}

QString FileListing::fileName() const { return listIndex_ >= 0 ? names_.at(listIndex_) : QString(); }
