#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

#include "core/AppError.h"

// The one way the program writes a file. The bytes go to a file beside the target that has
// no name yet (a hidden temporary name where the file system cannot make such a file); every
// write, the sync to the disk and the close are checked, and only a whole file is given the
// target's name. On any failure the new file goes, what stood at the target stays as it was,
// and the failure is kept as an errno value for the writer to report its own way.
//
// Writes are unbuffered: a full disk is seen at the write that meets it, never later in a
// flush whose failure could go unnoticed.
class CheckedFileWriter : public QIODevice {
 public:
  enum class Publish {
    Replace,   // what stands at the target is replaced in one step
    NoReplace  // a taken target fails with EEXIST; the file stays ready for another commit
  };

  // A link at the target is followed: the file it names is the one replaced, the link stays.
  explicit CheckedFileWriter(const QString& target, QObject* parent = nullptr);
  ~CheckedFileWriter() override;
  CheckedFileWriter(const CheckedFileWriter&) = delete;
  CheckedFileWriter& operator=(const CheckedFileWriter&) = delete;

  // Creates the new file in the target's folder (write only); false with error() set.
  bool open(OpenMode mode = QIODevice::WriteOnly) override;
  // Throws away what was written; the target is not touched.
  void close() override;
  bool isSequential() const override { return true; }

  // The permission bits the new file gets. Without this: those of the file it replaces,
  // else 0666 less the umask, as for any new file.
  void setPermissions(unsigned mode);

  // Syncs the file and gives it the target's name; false with error() set, and then
  // (except for a taken name under NoReplace) the new file is gone.
  bool commit(Publish how = Publish::Replace);
  void cancelWriting() { close(); }

  // The open file, for settings of its own (times, owner) before the commit.
  int handle() const { return fd_; }
  const QString& target() const { return target_; }
  // The errno of the first failure; 0 while none.
  int error() const { return error_; }
  // The failure as the runtime error the program reports (61 "Disk full" for a full disk).
  AppError failure() const;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  bool fail(int error);
  void discard();
  bool publishUnnamed(Publish how);
  bool publishNamed(Publish how);

  QString target_;
  QByteArray targetPath_;  // encoded, links followed
  QByteArray folder_;
  QByteArray namedPath_;  // the hidden temporary name, when the file has one
  int fd_ = -1;
  int error_ = 0;
  qint64 written_ = 0;
  std::optional<unsigned> permissions_;
  bool synced_ = false;
};

// Writes the bytes as the whole file at the path, replacing what stands there: 0, or the
// errno of the failure (the old file then stays as it was).
int writeWholeFileChecked(const QString& path, const QByteArray& bytes);
// The same, throwing the failure as AppError.
void subWriteWholeFile(const QString& path, const QByteArray& bytes);

namespace CheckedFileWriterTesting {
// Every file takes this many bytes and then refuses more with the errno (a full disk by
// default); nullopt restores normal writing.
void failWritesAfter(std::optional<qint64> bytes, int error = 28 /* ENOSPC */);
// Syncing a finished file fails with this errno; nullopt restores it.
void failSyncWith(std::optional<int> error);
// Runs when a file is complete, just before it is given the target's name (a test puts a
// file at the target there); empty restores nothing-in-between.
void setBeforePublish(std::function<void(const QString& target)> hook);
// Makes every file take a hidden temporary name from the start, as on a file system
// that cannot make a file without a name.
void forceNamedTemporary(bool on);
void reset();
}  // namespace CheckedFileWriterTesting
