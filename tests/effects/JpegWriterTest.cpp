/*
 * Checks fctWriteJpegFile in two ways: its bytes must equal the cjpeg tool's baseline output, and
 * replacing a file must behave well on disk. A replaced file keeps its mode and times, a new file
 * gets the umask permissions, and a failure at any point leaves the old file and no stray file
 * beside it. Faults come from the JpegWriterTesting hooks: one cuts the output after a byte count,
 * the other makes the flush to disk fail with an errno. The fixture's TearDown clears both hooks,
 * and errorNumberOf turns a thrown AppError into its number for comparison.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>

#include "PictureFixtures.h"
#include "core/AppError.h"
#include "effects/JpegWriter.h"

using namespace fixtures;

namespace {
// Gives an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  // An ASSERT inside a void helper only returns from the helper, so the calling test carries on
  // after a failed open.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

// A smooth picture with some texture, as photographs are: random noise would make every
// quality level look alike.
cDIBSection photoLike(int w, int h) {
  // Red ramps across, green ramps down, and blue mixes a product with an xor so that neighbours
  // differ. Example for 61 x 37 at (3, 5): red 3*255/61 = 12, green 5*255/37 = 34, blue 15/3 +
  // (3^5)*7 = 5 + 42 = 47.
  cDIBSection dib;
  dib.Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) setPixel(dib, x, y, {(x * 255) / w, (y * 255) / h, ((x * y) / 3 + (x ^ y) * 7) & 255});
  return dib;
}

// Returns 0 when the step throws nothing. Only AppError is caught, so any other exception still
// reaches gtest. The description is written only when something was thrown.
long errorNumberOf(const std::function<void()>& step, QString* description = nullptr) {
  try {
    step();
  } catch (const AppError& e) {
    if (description) *description = e.description;
    return e.number;
  }
  return 0;
}

QStringList entriesOf(const QString& folder) {
  // Hidden is included so that a dot-named file left beside the target counts as a leftover.
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

struct JpegWriter : ::testing::Test {
  // Resets both hooks even when the test stopped at a failed ASSERT, so an injected fault never
  // carries into the next test.
  void TearDown() override {
    JpegWriterTesting::failOutputAfterBytes(std::nullopt);
    JpegWriterTesting::failSyncWith(std::nullopt);
  }
  // Each test gets its own empty directory, and the directory is removed along with the fixture.
  QTemporaryDir dir;
};
}  // namespace

TEST_F(JpegWriter, EqualsCjpegBaselineAtEachQuality) {
  const QString cjpeg = QStandardPaths::findExecutable(QStringLiteral("cjpeg"));
  // cjpeg is looked up on PATH; without it there is nothing to compare against.
  if (cjpeg.isEmpty()) GTEST_SKIP() << "cjpeg is not installed";
  // Odd size: partial blocks and padded rows.
  const cDIBSection picture = photoLike(61, 37);
  const QString ppm = dir.filePath(QStringLiteral("in.ppm"));
  ASSERT_TRUE(writePpm(picture, ppm));
  // Both ends of the range and two points between; every byte must match, so headers, tables and
  // entropy coding all have to agree.
  for (int quality : {1, 25, 75, 100}) {
    const QString ours = dir.filePath(QStringLiteral("ours%1.jpg").arg(quality));
    const QString theirs = dir.filePath(QStringLiteral("theirs%1.jpg").arg(quality));
    ASSERT_TRUE(fctWriteJpegFile(picture, ours, quality));
    QProcess process;
    // -baseline clamps quantisation values to 8 bits, which matters at quality 1, where they would
    // otherwise exceed 255.
    process.start(cjpeg, {QStringLiteral("-quality"), QString::number(quality), QStringLiteral("-baseline"),
                          QStringLiteral("-outfile"), theirs, ppm});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0);
    const QByteArray expected = contentsOf(theirs);
    ASSERT_FALSE(expected.isEmpty());
    // Compared as a boolean so that a mismatch prints only the quality, not both files' bytes.
    EXPECT_TRUE(contentsOf(ours) == expected) << "quality " << quality;
  }
}

TEST_F(JpegWriter, DecodesWithTheTopRowOnTop) {
  // The top 8 rows are red, exactly one row of 8 x 8 blocks, over blue. If the bottom-first
  // storage order leaked into the file, the red would decode at the bottom.
  cDIBSection picture = filled(32, 24, {0, 0, 255});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) setPixel(picture, x, y, {255, 0, 0});
  const QString path = dir.filePath(QStringLiteral("top.jpg"));
  ASSERT_TRUE(fctWriteJpegFile(picture, path, 90));
  const QImage decoded(path);
  ASSERT_EQ(decoded.size(), QSize(32, 24));
  // The thresholds leave room for lossy coding at quality 90.
  EXPECT_GT(qRed(decoded.pixel(4, 2)), 200);
  EXPECT_LT(qBlue(decoded.pixel(4, 2)), 60);
  EXPECT_GT(qBlue(decoded.pixel(4, 20)), 200);
}

TEST_F(JpegWriter, ReplacingKeepsModeAndTimes) {
  // A dot name shows the hidden file keeps its name; later the directory must hold only this
  // entry.
  const QString path = dir.filePath(QStringLiteral(".hidden.jpg"));
  writeFile(path, "old contents");
  // 0640 differs from what a fresh file would get, so keeping the mode is observable.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  const QDateTime past(QDate(2003, 4, 5), QTime(6, 7, 8), Qt::UTC);
  {
    // The scope closes the handle before the write begins.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    ASSERT_TRUE(file.setFileTime(past.addDays(1), QFileDevice::FileAccessTime));
  }
  ASSERT_TRUE(fctWriteJpegFile(photoLike(9, 7), path, 50));
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  // Both times must be carried over from the old file to the file that replaces it.
  EXPECT_EQ(QFileInfo(path).lastModified().toUTC(), past);
  EXPECT_EQ(QFileInfo(path).lastRead().toUTC(), past.addDays(1));
  EXPECT_TRUE(contentsOf(path).startsWith("\xFF\xD8"));  // read last: reading moves the access time
  EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral(".hidden.jpg")});
}

TEST_F(JpegWriter, NewFileGetsTheUsualPermissions) {
  const QString path = dir.filePath(QStringLiteral("new.jpg"));
  // Two seconds earlier allows for file systems with coarse timestamps.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-2);
  ASSERT_TRUE(fctWriteJpegFile(photoLike(5, 5), path, 75));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  // The umask can only be read by setting it, so the next line puts the old value back. With mask
  // 022 the expected mode is 0666 & ~022 = 0644.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
  EXPECT_GE(QFileInfo(path).lastModified().toUTC(), before);
}

TEST_F(JpegWriter, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
  const QString path = dir.filePath(QStringLiteral("keep.jpg"));
  writeFile(path, "the old picture");
  // The limits fail at the first byte, inside the headers, and after several full output buffers.
  for (std::size_t limit : {std::size_t(0), std::size_t(100), std::size_t(300 * 1024)}) {
    JpegWriterTesting::failOutputAfterBytes(limit);
    QString description;
    // Large enough to need several output buffers before the failure at 300 KiB.
    EXPECT_EQ(errorNumberOf([&] { fctWriteJpegFile(randomPicture(700, 500, 1), path, 100); }, &description), 26001)
        << limit;
    EXPECT_TRUE(description.startsWith(QStringLiteral("Failed to save to JPG "))) << description.toStdString();
    // Whatever the limit, the old contents stay and no partial or temporary file remains.
    EXPECT_EQ(contentsOf(path), QByteArray("the old picture"));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("keep.jpg")});
  }
}

TEST_F(JpegWriter, TheNewFileReachesTheDiskBeforeItReplacesTheOld) {
  // A disk that reports its write error only when the data is flushed: the old picture
  // must stay, or a crash could leave an empty file in its place.
  const QString path = dir.filePath(QStringLiteral("keep.jpg"));
  writeFile(path, "the old picture");
  // The output is written, but the flush to disk fails with EIO; the writer must report error 57
  // and never rename over the old file.
  JpegWriterTesting::failSyncWith(EIO);
  EXPECT_EQ(errorNumberOf([&] { fctWriteJpegFile(photoLike(32, 32), path, 80); }), 57);
  EXPECT_EQ(contentsOf(path), QByteArray("the old picture"));
  EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("keep.jpg")});
}

TEST_F(JpegWriter, ReadOnlyTargetIsRefusedBeforeWriting) {
  const QString path = dir.filePath(QStringLiteral("locked.jpg"));
  writeFile(path, "locked");
  // A read-only target is refused with error 75 while its contents and the directory stay
  // untouched.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
  EXPECT_EQ(errorNumberOf([&] { fctWriteJpegFile(photoLike(4, 4), path, 80); }), 75);
  EXPECT_EQ(contentsOf(path), QByteArray("locked"));
  EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("locked.jpg")});
}

TEST_F(JpegWriter, OtherFailures) {
  // A cDIBSection never created has no bits and gets the same error number and message prefix as a
  // failed write; at the end, no e.jpg may exist.
  cDIBSection empty;
  QString description;
  EXPECT_EQ(errorNumberOf([&] { fctWriteJpegFile(empty, dir.filePath(QStringLiteral("e.jpg")), 80); }, &description),
            26001);
  EXPECT_TRUE(description.startsWith(QStringLiteral("Failed to save to JPG ")));
  EXPECT_EQ(
      errorNumberOf([&] { fctWriteJpegFile(photoLike(4, 4), dir.filePath(QStringLiteral("no/such/x.jpg")), 80); }), 76);
  EXPECT_EQ(errorNumberOf([&] { fctWriteJpegFile(photoLike(4, 4), dir.path(), 80); }), 75);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("e.jpg"))));
}

TEST_F(JpegWriter, WritesThroughASymbolicLink) {
  const QString real = dir.filePath(QStringLiteral("real.jpg"));
  const QString link = dir.filePath(QStringLiteral("link.jpg"));
  writeFile(real, "old");
  ASSERT_TRUE(QFile::link(real, link));
  ASSERT_TRUE(fctWriteJpegFile(photoLike(6, 6), link, 70));
  // The link is still a link after writing, so the new picture went to the file it points to.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(contentsOf(real).startsWith("\xFF\xD8"));
}
