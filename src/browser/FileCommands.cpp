#include "browser/FileCommands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "browser/FileRenaming.h"
#include "browser/SameFile.h"
#include "browser/TrashFile.h"
#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/PathText.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMessagePathLength = 50;
constexpr int kQuestionPathLength = 25;

QString bracketedPath(const QString& path) {
  return QStringLiteral("\n[") + fctShortenText(path, kMessagePathLength) + QLatin1Char(']');
}

void showWriteProtected(const QString& path) {
  msgBox(QStringLiteral("File is write protected, cannot delete file!") + bracketedPath(path), PromptButtons::Ok,
         PromptIcon::Information);
}

// Does something other than a folder stand at the path, a dangling link included?
bool nonFolderEntryExists(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so a failure of the close itself is seen.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

// Copies every byte of one open file into another; the number copied, -1 on failure or on a
// stop asked between two pieces (errno ECANCELED).
qint64 copyBytes(int from, int to, const CopyStopRequest& stopRequested) {
  static constexpr ssize_t kChunk = 1 << 20;
  QByteArray buffer(kChunk, Qt::Uninitialized);
  qint64 total = 0;
  for (;;) {
    if (stopRequested && stopRequested()) {
      errno = ECANCELED;
      return -1;
    }
    const ssize_t n = ::read(from, buffer.data(), kChunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) return total;
    if (!writeAll(to, buffer.constData(), n)) return -1;
    total += n;
  }
}

enum class Transfer { Move, Copy };

bool askOk(const QString& text, const QString& title) {
  MessagePrompt box;
  box.title = title;
  box.text = text;
  box.icon = PromptIcon::Question;
  box.buttons = PromptButtons::OkCancel;
  return prompts().message(box) == PromptAnswer::Ok;
}

PromptAnswer askOverwrite(const QString& target) {
  return msgBox(QStringLiteral("WARNING:\n") + fctShortenText(target, kQuestionPathLength) +
                    QStringLiteral(" already exists! Overwrite?"),
                PromptButtons::YesNoCancel, PromptIcon::Warning, TitleSuffix::Warning, PromptAnswer::No);
}

enum class Overwrite { Replace, Skip, Stop };

// The overwrite question for a file standing at the target; a protected one is never replaced.
Overwrite askReplace(const QString& target) {
  switch (askOverwrite(target)) {
    case PromptAnswer::Yes: break;
    case PromptAnswer::No: return Overwrite::Skip;
    default: return Overwrite::Stop;
  }
  if (fctHasFileAttribute(target, kAttrReadOnly)) {
    showWriteProtected(target);
    return Overwrite::Stop;
  }
  return Overwrite::Replace;
}

void reportFailedTransfer(Transfer kind, int error) {
  msgBox(kind == Transfer::Move ? QStringLiteral("Error, file could not be moved.")
                                : QStringLiteral("Error, file could not be copied."),
         PromptButtons::Ok, PromptIcon::Warning);
  subShowError(runtimeErrorFromErrno(error));
}

bool isRealFolder(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct Placement {
  enum Result { Placed, Skipped, Stopped, Failed } result;
  int error = 0;
};

// Puts a file (the source itself, or a finished copy of it) at the target. What stands
// there is replaced only when the user said so: the free name seen before is taken in the
// same step as the rename, and a file that appeared there meanwhile brings the question.
Placement placeAt(const QByteArray& from, const QString& target, bool& replace) {
  if (hookBeforeFilePlaced) hookBeforeFilePlaced(target);
  const QByteArray to = QFile::encodeName(target);
  for (;;) {
    const int error =
        replace ? (::rename(from.constData(), to.constData()) == 0 ? 0 : errno) : renameWithoutReplacing(from, to);
    if (error == 0) return {Placement::Placed};
    if (error != EEXIST || replace) return {Placement::Failed, error};
    // A folder is never replaced by a file, as a plain rename would have said.
    if (isRealFolder(to)) return {Placement::Failed, EISDIR};
    switch (askReplace(target)) {
      case Overwrite::Replace: replace = true; break;
      case Overwrite::Skip: return {Placement::Skipped};
      case Overwrite::Stop: return {Placement::Stopped};
    }
  }
}

// Copies the file's bytes into a hidden temporary file beside the target and checks that
// all of them arrived. The temporary path, or empty with errno telling why.
QByteArray stageCopy(const QString& source, const QString& target, const CopyStopRequest& stopRequested = {}) {
  Descriptor from(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
  if (from.get() < 0) return {};
  struct stat sourceStat {};
  if (::fstat(from.get(), &sourceStat) != 0) return {};
  if (!S_ISREG(sourceStat.st_mode)) {
    errno = EINVAL;
    return {};
  }
  QByteArray temporary = QFile::encodeName(QFileInfo(target).absolutePath()) + "/.glimPaCopy-XXXXXX";
  Descriptor to(::mkostemp(temporary.data(), O_CLOEXEC));
  if (to.get() < 0) return {};
  int error = 0;
  const qint64 copied = copyBytes(from.get(), to.get(), stopRequested);
  struct stat copyStat {};
  if (copied < 0) {
    error = errno;
  } else if (::fstat(to.get(), &copyStat) != 0) {
    error = errno;
  } else if (copied != sourceStat.st_size || copyStat.st_size != sourceStat.st_size) {
    // The source changed while it was read, or the copy fell short.
    error = EIO;
  } else if (::fchmod(to.get(), sourceStat.st_mode & 07777) != 0 || ::fsync(to.get()) != 0) {
    error = errno;
  }
  if (!to.close() && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.constData());
    errno = error;
    return {};
  }
  return temporary;
}

bool transferFile(Transfer kind, const QString& source, const QString& target, bool ask,
                  const CopyStopRequest& stopRequested) {
  // The same file under another spelling or through a link would be replaced by itself,
  // or, for a move, deleted once "copied".
  if (source == target || isSameFile(source, target)) return false;
  if (!fctFileExists(source)) {
    msgBox(QStringLiteral("Error, source file not found."), PromptButtons::Ok, PromptIcon::Warning);
    return false;
  }
  if (ask) {
    const QString text = (kind == Transfer::Move ? QStringLiteral("Do you want to move the selected file?")
                                                 : QStringLiteral("Do you want to copy the selected file?")) +
                         QStringLiteral("\n'") + fctShortenText(source, kQuestionPathLength) + QLatin1Char('\'');
    if (!askOk(text, kind == Transfer::Move ? QStringLiteral("Move file") : QStringLiteral("Copy file"))) return false;
  }
  bool replace = false;
  if (fctFileExists(target)) {
    const Overwrite choice = askReplace(target);
    if (choice != Overwrite::Replace) return choice == Overwrite::Skip;
    replace = true;
  }

  if (kind == Transfer::Move && !fctHasFileAttribute(source, kAttrReadOnly)) {
    // On one file system a move is a rename: the file is never in two places or none.
    const Placement moved = placeAt(QFile::encodeName(source), target, replace);
    if (moved.result == Placement::Placed || moved.result == Placement::Skipped) return true;
    if (moved.result == Placement::Stopped) return false;
    if (moved.error != EXDEV) {
      reportFailedTransfer(kind, moved.error);
      return false;
    }
  }
  const QByteArray staged = stageCopy(source, target, stopRequested);
  if (staged.isEmpty()) {
    // A stop is no failure: the caller asked for it and says what it has to.
    if (errno != ECANCELED) reportFailedTransfer(kind, errno);
    return false;
  }
  const Placement copied = placeAt(staged, target, replace);
  if (copied.result != Placement::Placed) ::unlink(staged.constData());
  switch (copied.result) {
    case Placement::Placed: break;
    case Placement::Skipped: return true;
    case Placement::Stopped: return false;
    case Placement::Failed: reportFailedTransfer(kind, copied.error); return false;
  }
  if (kind == Transfer::Copy) return true;
  // The copy is complete; a source that cannot go (write protected) stays too, and the run
  // stops here instead of going on as if the file had moved.
  return fctDeleteFile(source, true, false);
}

bool removeTree(const fs::path& root) {
  std::error_code ec;
  const fs::file_status top = fs::symlink_status(root, ec);
  if (ec) return false;
  if (fs::is_directory(top)) {
    // Forced: the owner may enter and empty every folder inside, however it was protected.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      std::error_code entryError;
      if (it->is_directory(entryError) && !it->is_symlink(entryError))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, entryError);
    }
  }
  // remove_all never follows a link: a link is removed, what it names stays.
  fs::remove_all(root, ec);
  return !ec;
}

}  // namespace

bool fctDeleteFile(const QString& pstrFile, bool pbitShowMsg, bool pbitRecycle) {
  if (pstrFile.isEmpty()) return false;
  if (fctHasFileAttribute(pstrFile, kAttrReadOnly)) {
    if (pbitShowMsg) showWriteProtected(pstrFile);
    return false;
  }
  bool trashRefused = false;
  QString trashReason;
  if (nonFolderEntryExists(pstrFile)) {
    if (pbitRecycle)
      trashRefused = !fctMoveToTrash(pstrFile, &trashReason);
    else
      ::unlink(QFile::encodeName(pstrFile).constData());
  }
  if (!fctFileExists(pstrFile)) return true;
  // A file the trash will not take is kept: deleting it for good is the user's own command.
  if (pbitShowMsg && trashRefused)
    msgBox(QStringLiteral("Could not move the file to the trash, so it was kept.") +
               (trashReason.isEmpty() ? QString() : QLatin1Char('\n') + trashReason) + bracketedPath(pstrFile),
           PromptButtons::Ok, PromptIcon::Information);
  else if (pbitShowMsg)
    msgBox(
        QStringLiteral("Could not delete file, check file attributes and security settings.") + bracketedPath(pstrFile),
        PromptButtons::Ok, PromptIcon::Information);
  return false;
}

bool fctDeleteFolder(const QString& pstrFolder, bool pbitShowMsg) {
  QString folder = pstrFolder;
  if (folder.isEmpty() || !fctFolderExists(folder)) return true;
  removeTree(fs::path(QFile::encodeName(folder).toStdString()));
  QString check = folder;
  if (!fctFolderExists(check)) return true;
  if (pbitShowMsg)
    msgBox(QStringLiteral("Error: Could not delete folder, check attributes and security settings.") +
               bracketedPath(folder),
           PromptButtons::Ok, PromptIcon::Information);
  return false;
}

bool fctMoveFile(const QString& pstrSource, const QString& pstrTarget, bool pbitAsk,
                 const CopyStopRequest& stopRequested) {
  return transferFile(Transfer::Move, pstrSource, pstrTarget, pbitAsk, stopRequested);
}

bool fctCopyFile(const QString& pstrSource, const QString& pstrTarget, bool pbitAsk,
                 const CopyStopRequest& stopRequested) {
  return transferFile(Transfer::Copy, pstrSource, pstrTarget, pbitAsk, stopRequested);
}

bool fctReplaceWithCopy(const QString& source, const QString& target) {
  const QByteArray staged = stageCopy(source, target);
  if (staged.isEmpty()) return false;
  if (::rename(staged.constData(), QFile::encodeName(target).constData()) != 0) {
    const int error = errno;
    ::unlink(staged.constData());
    errno = error;
    return false;
  }
  return true;
}
