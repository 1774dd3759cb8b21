/*
 * Checks icon counting, reading and drawing on three kinds of input: a real program, compared with
 * what icoutils extracts; PE32, PE32+ and NE files built by IconFixtures; and truncated or
 * self-referencing files. It then checks that files written by IconWriter read back. Drawn
 * pictures are compared channel by channel with maxChannelDifference, so a tolerance can be given
 * in levels.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "IconFixtures.h"
#include "pictures/PictureLoader.h"
#include "tools/IconResources.h"
#include "tools/IconWriter.h"

using namespace IconResources;

namespace {

// GLIM_TEST_DATA is a string literal the build defines; adjacent literals join before
// QStringLiteral sees them.
const QString kData = QStringLiteral(GLIM_TEST_DATA "/icons/");

// Yields empty bytes when the file cannot be opened, so a missing fixture shows up as a failed
// comparison.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns 256, above any channel difference, when sizes differ. Otherwise it returns the largest
// channel gap, so (10,20,30,255) against (12,20,29,255) gives 2.
int maxChannelDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  if (x.size() != y.size()) return 256;
  int worst = 0;
  for (int r = 0; r < x.height(); ++r) {
    for (int c = 0; c < x.width(); ++c) {
      const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
      if (qAlpha(p) == 0 && qAlpha(q) == 0) continue;  // colour under full transparency is free
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return worst;
}

}  // namespace

TEST(IconResources, ARealProgramListsItsIconAsIcoutilsExtractsIt) {
  const QString program = kData + QStringLiteral("wine-hh.exe");
  ASSERT_EQ(fctIconCount(program), 1);
  const Icon fromProgram = readIcon(program, 0);
  const Icon fromWrestool = readIconOf(readAll(kData + QStringLiteral("wine-hh.exe-wrestool.ico")), 0);
  // The program's icon holds ten pictures, each byte-identical to the one wrestool extracts.
  ASSERT_EQ(fromProgram.size(), 10u);
  ASSERT_EQ(fromProgram.size(), fromWrestool.size());
  for (size_t i = 0; i < fromProgram.size(); ++i) {
    EXPECT_EQ(fromProgram[i].width, fromWrestool[i].width) << i;
    EXPECT_EQ(fromProgram[i].bitCount, fromWrestool[i].bitCount) << i;
    EXPECT_EQ(fromProgram[i].data, fromWrestool[i].data) << "picture " << i << " has the bytes icoutils extracts";
  }
  EXPECT_EQ(fromProgram[0].width, 256);

  // The 32 x 32 and 16 x 16 drawings take the deepest picture of that size.
  EXPECT_LE(maxChannelDifference(extractIcon(program, 0, 32), QImage(kData + "wine-hh.exe-icon0-32-reference.png")), 1);
  // Up to one level per channel may differ from the reference pictures.
  EXPECT_LE(maxChannelDifference(extractIcon(program, 0, 16), QImage(kData + "wine-hh.exe-icon0-16-reference.png")), 1);
  EXPECT_TRUE(extractIcon(program, 1, 32).isNull()) << "there is no second icon";
}

TEST(IconResources, ProgramsOfBothWidthsAndSixteenBitLibrariesCountAndDrawTheirIcons) {
  // Three icons, the first and last with two pictures. The third lists 48 before 32, so a request
  // for 32 must choose by size, not by order.
  const std::vector<TestIcon> icons = {{{testPicture(32, qRgb(200, 10, 10)), testPicture(16, qRgb(10, 200, 10))}},
                                       {{testPicture(32, qRgb(10, 10, 200))}},
                                       {{testPicture(48, qRgb(90, 90, 10)), testPicture(32, qRgb(10, 90, 90))}}};
  struct Case {
    const char* name;
    QByteArray file;
  };
  const Case cases[] = {{"PE32", peProgram(icons, false)}, {"PE32+", peProgram(icons, true)}, {"NE", neProgram(icons)}};
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count comes from the bytes alone and, below, from the same bytes written to a .dll file.
    EXPECT_EQ(iconCountOf(c.file), 3);
    const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".dll"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.file);
    out.close();
    EXPECT_EQ(fctIconCount(path), 3);
    EXPECT_EQ(maxChannelDifference(extractIcon(path, 0, 32), icons[0].pictures[0]), 0);
    EXPECT_EQ(maxChannelDifference(extractIcon(path, 0, 16), icons[0].pictures[1]), 0);
    EXPECT_EQ(maxChannelDifference(extractIcon(path, 1, 32), icons[1].pictures[0]), 0);
    EXPECT_EQ(maxChannelDifference(extractIcon(path, 2, 32), icons[2].pictures[1]), 0)
        << "the picture of the asked size wins over a larger one";
    EXPECT_EQ(extractIcon(path, 1, 16).size(), QSize(16, 16)) << "a missing size is drawn from the nearest";
    // Index 3 is past the last icon and -1 before the first; both give a null image.
    EXPECT_TRUE(extractIcon(path, 3, 32).isNull());
    EXPECT_TRUE(extractIcon(path, -1, 32).isNull());
  }
}

TEST(IconResources, IconAndCursorFilesCountAsOneIconAndOtherFilesAsNone) {
  const QByteArray ico = IconWriter::icoFile(testPicture(32, qRgb(1, 2, 3)));
  EXPECT_EQ(iconCountOf(ico), 1);
  QByteArray cur = ico;
  // Offset 2 holds the file type; 2 turns the icon file into a cursor file, which still counts as
  // one icon.
  put16(cur, 2, 2);
  EXPECT_EQ(iconCountOf(cur), 1);
  EXPECT_EQ(iconCountOf(QByteArrayLiteral("just some text")), 0);
  EXPECT_EQ(iconCountOf(QByteArray()), 0);
  EXPECT_EQ(iconCountOf(QByteArrayLiteral("MZ")), 0) << "a DOS program without a new header";
  EXPECT_LT(fctIconCount(QStringLiteral("/nonexistent/file.exe")), 0) << "an unreadable file counts below 0";
}

TEST(IconResources, DamagedProgramsNeverCrashAndNeverCountMore) {
  const std::vector<TestIcon> icons = {{{testPicture(32, qRgb(200, 10, 10))}}, {{testPicture(16, qRgb(1, 1, 1))}}};
  for (const QByteArray& whole : {peProgram(icons, false), peProgram(icons, true), neProgram(icons),
                                  readAll(kData + QStringLiteral("wine-hh.exe")).left(0x20000)}) {
    const int full = iconCountOf(whole);
    // The step is a three-hundredth of the size, at least 1, so about 300 prefixes are tried per
    // file.
    for (qsizetype cut = 0; cut < whole.size(); cut += std::max<qsizetype>(1, whole.size() / 300)) {
      const QByteArray damaged = whole.left(cut);
      const int count = iconCountOf(damaged);
      // Taking the max with 0 keeps the bound meaningful if the whole file counts below 0.
      EXPECT_LE(count, std::max(full, 0));
      // Each listed index, or index 0 when none is listed, is read and drawn, so both parsing and
      // drawing run on partial data.
      for (int i = 0; i < std::max(count, 1); ++i) drawIcon(readIconOf(damaged, i), 32);
    }
  }
  // A resource directory that names itself as its own subdirectory ends instead of looping.
  QByteArray looping = peProgram(icons, true);
  // peProgram places the resource section at file offset 0x200, and offsets 20 and 28 hold the
  // root's two subdirectory links. A link to offset 0 leads back to the root.
  const qint64 rsrc = 0x200;
  put32(looping, rsrc + 20, 0x80000000u);  // the icon type's directory is the root again
  put32(looping, rsrc + 28, 0x80000000u);
  EXPECT_EQ(iconCountOf(looping), 0);
}

TEST(IconWriter, ASavedIconReadsBackThroughThePictureLoaderWithTheSamePixels) {
  QTemporaryDir dir;
  const QImage picture = testPicture(32, qRgb(120, 40, 200));
  const QString path = dir.filePath(QStringLiteral("saved.ico"));
  // A round trip through an icon file must keep every pixel exactly.
  ASSERT_TRUE(IconWriter::writeIco(picture, path));
  const QImage back = PictureLoader::loadImage(path);
  EXPECT_EQ(maxChannelDifference(back, picture), 0);

  const QString bmp = dir.filePath(QStringLiteral("saved.bmp"));
  ASSERT_TRUE(IconWriter::writeBmp(picture, bmp));
  const QImage bmpBack = PictureLoader::loadImage(bmp);
  ASSERT_EQ(bmpBack.size(), picture.size());
  // Only RGB is compared, as the written bitmap has 24 bits and no alpha; pixel (1,0) is opaque in
  // testPicture.
  EXPECT_EQ(bmpBack.pixel(1, 0) & 0xFFFFFF, picture.pixel(1, 0) & 0xFFFFFF);
  QFile written(bmp);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray head = written.read(30);
  // Offset 28 is the bit count: 14 bytes of file header plus 14 into the info header.
  EXPECT_EQ(qFromLittleEndian<quint16>(head.constData() + 28), 24) << "24 bits a pixel";

  // Writing into a folder that does not exist reports failure.
  EXPECT_FALSE(IconWriter::writeIco(picture, dir.filePath(QStringLiteral("missing/folder/x.ico"))));
}
