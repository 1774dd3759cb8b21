#pragma once

#include <sys/mount.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A file system of its own, a few kilobytes large, mounted in a temporary folder for one
// test, so that a write can run into a really full disk. Mounting takes the right to mount
// (root in CI); where that is missing, mounted() is false and the test skips.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(int kilobytes = 64) {
    if (!dir_.isValid()) return;
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }

  // Takes every free byte, so the next write that needs a new block fails.
  void fill() const {
    QFile filler(filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    // The last partial block too.
    while (filler.write("f", 1) == 1) {
    }
  }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
};
