#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/GioTrash.h"

// Volumes of their own, mounted for the test where the machine lets it (as root in CI);
// elsewhere the tests are skipped.
namespace {

bool run(const QString& program, const QStringList& arguments) {
  const QString found = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
  const QString tool = found.isEmpty() ? QStandardPaths::findExecutable(program) : found;
  if (tool.isEmpty()) return false;
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(tool, arguments);
  return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A file system mounted on a folder for as long as it lives.
class Mount {
 public:
  Mount(const QString& folder, const QStringList& mountArguments) : folder_(folder) {
    QDir().mkpath(folder);
    mounted_ = geteuid() == 0 && run(QStringLiteral("mount"), mountArguments + QStringList{folder});
  }
  ~Mount() {
    if (mounted_ && !run(QStringLiteral("umount"), {folder_}))
      run(QStringLiteral("umount"), {QStringLiteral("-l"), folder_});
  }
  bool mounted() const { return mounted_; }

 private:
  QString folder_;
  bool mounted_ = false;
};

void write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray pathLine(const QString& infoFile) {
  QFile info(infoFile);
  if (!info.open(QIODevice::ReadOnly)) return "<no trash entry>";
  for (const QByteArray& line : info.readAll().split('\n'))
    if (line.startsWith("Path=")) return line.mid(5);
  return "<no Path= line>";
}

}  // namespace

// On a volume of its own the file goes to that volume's trash, its path recorded relative
// to the volume, as the desktop's trash rules and every file manager have it.
TEST(GioTrash, AnotherVolumeKeepsItsOwnTrashWithTheRelativePath) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString image = dir.filePath(QStringLiteral("volume.img"));
  {
    QFile file(image);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(4 << 20));
  }
  if (!run(QStringLiteral("mke2fs"), {QStringLiteral("-q"), QStringLiteral("-F"), image}))
    GTEST_SKIP() << "no ext2 file system can be made here";
  const QString volume = dir.filePath(QStringLiteral("volume"));
  Mount mount(volume, {QStringLiteral("-o"), QStringLiteral("loop"), image});
  if (!mount.mounted()) GTEST_SKIP() << "no loop mount here (needs root)";

  const QString name = QStringLiteral("a b%41\nc.jpg");
  const QString file = volume + QStringLiteral("/pics/") + name;
  write(file, "picture");
  QString reason;
  ASSERT_TRUE(GioTrash().moveToTrash(file, &reason)) << reason.toStdString();
  EXPECT_FALSE(QFile::exists(file));
  const QString trash = volume + QStringLiteral("/.Trash-%1").arg(getuid());
  QFile trashed(trash + QStringLiteral("/files/") + name);
  ASSERT_TRUE(trashed.open(QIODevice::ReadOnly));
  EXPECT_EQ(trashed.readAll(), QByteArray("picture"));
  const QByteArray recorded = pathLine(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
  EXPECT_EQ(recorded, QByteArray("pics/a%20b%2541%0Ac.jpg"));
  EXPECT_EQ(QByteArray::fromPercentEncoding(recorded), QFile::encodeName(QStringLiteral("pics/") + name));
}

// A volume the desktop keeps no trash on: the file stays, and the answer says why.
TEST(GioTrash, ASystemVolumeIsRefusedAndTheFileKept) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString volume = dir.filePath(QStringLiteral("volume"));
  Mount mount(volume, {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=1m"),
                       QStringLiteral("tmpfs")});
  if (!mount.mounted()) GTEST_SKIP() << "no tmpfs mount here (needs root)";
  const QString file = volume + QStringLiteral("/kept.jpg");
  write(file, "picture");
  QString reason;
  EXPECT_FALSE(GioTrash().moveToTrash(file, &reason));
  EXPECT_FALSE(reason.isEmpty());
  QFile kept(file);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("picture"));
  EXPECT_TRUE(QDir(volume).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
              QStringList{QStringLiteral("kept.jpg")})
      << "no trash folder is made there";

  EXPECT_FALSE(GioTrash().moveToTrash(dir.filePath(QStringLiteral("missing.jpg")), &reason));
  EXPECT_FALSE(reason.isEmpty());
}
