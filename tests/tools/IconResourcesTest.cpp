#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "pictures/PictureLoader.h"
#include "tools/IconResources.h"
#include "tools/IconWriter.h"

using namespace IconResources;

namespace {

const QString kData = QStringLiteral(GLIM_TEST_DATA "/icons/");

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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

QImage testPicture(int size, QRgb base) {
  QImage image(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      image.setPixel(x, y,
                     (x + y) % 5 == 0 ? qRgba(0, 0, 0, 0) : qRgba(qRed(base) ^ x, qGreen(base) ^ y, qBlue(base), 255));
  return image;
}

void put16(QByteArray& b, qint64 at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, qint64 at, quint32 v) { qToLittleEndian(v, b.data() + at); }

struct TestIcon {
  std::vector<QImage> pictures;
};

// A group icon directory whose entries name icon resources firstId, firstId + 1, ...
QByteArray groupDirectory(const TestIcon& icon, int firstId) {
  QByteArray g(6 + 14 * int(icon.pictures.size()), '\0');
  put16(g, 2, 1);
  put16(g, 4, quint16(icon.pictures.size()));
  for (size_t i = 0; i < icon.pictures.size(); ++i) {
    const qint64 e = 6 + 14 * qint64(i);
    g[e] = char(icon.pictures[i].width());
    g[e + 1] = char(icon.pictures[i].height());
    put16(g, e + 4, 1);
    put16(g, e + 6, 32);
    put32(g, e + 8, quint32(IconWriter::iconBitmap(icon.pictures[i]).size()));
    put16(g, e + 12, quint16(firstId + int(i)));
  }
  return g;
}

// A program with one resource section holding the icons, laid out as the PE format has it;
// PE32 or PE32+.
QByteArray peProgram(const std::vector<TestIcon>& icons, bool pe32Plus) {
  std::vector<QByteArray> images, groups;
  int nextId = 1;
  for (const TestIcon& icon : icons) {
    groups.push_back(groupDirectory(icon, nextId));
    for (const QImage& p : icon.pictures) images.push_back(IconWriter::iconBitmap(p)), ++nextId;
  }
  // Resource tree: root with two types (3 then 14), one id directory each, one language each.
  QByteArray rsrc;
  auto directory = [&](int ids) {
    const qint64 at = rsrc.size();
    rsrc.append(QByteArray(16 + 8 * ids, '\0'));
    put16(rsrc, at + 14, quint16(ids));
    return at;
  };
  const qint64 root = directory(2);
  const qint64 iconDir = directory(int(images.size()));
  const qint64 groupDir = directory(int(groups.size()));
  put32(rsrc, root + 16, 3);
  put32(rsrc, root + 20, 0x80000000u | quint32(iconDir));
  put32(rsrc, root + 24, 14);
  put32(rsrc, root + 28, 0x80000000u | quint32(groupDir));
  std::vector<std::pair<qint64, QByteArray>> dataEntries;  // data entry offset, bytes
  auto fill = [&](qint64 dir, const std::vector<QByteArray>& blobs, int firstId) {
    for (size_t i = 0; i < blobs.size(); ++i) {
      const qint64 language = directory(1);
      put32(rsrc, dir + 16 + 8 * qint64(i), quint32(firstId + int(i)));
      put32(rsrc, dir + 20 + 8 * qint64(i), 0x80000000u | quint32(language));
      const qint64 entry = rsrc.size();
      rsrc.append(QByteArray(16, '\0'));
      put32(rsrc, language + 16, 0x409);
      put32(rsrc, language + 20, quint32(entry));
      dataEntries.push_back({entry, blobs[i]});
    }
  };
  fill(iconDir, images, 1);
  fill(groupDir, groups, 1);
  constexpr quint32 kRva = 0x1000;
  for (auto& [entry, blob] : dataEntries) {
    put32(rsrc, entry, kRva + quint32(rsrc.size()));
    put32(rsrc, entry + 4, quint32(blob.size()));
    rsrc.append(blob);
    while (rsrc.size() % 4) rsrc.append('\0');
  }

  const int optionalSize = pe32Plus ? 240 : 224;
  QByteArray file(0x200, '\0');
  file[0] = 'M';
  file[1] = 'Z';
  put32(file, 0x3C, 0x40);
  file.replace(0x40, 4, QByteArrayLiteral("PE\0\0"));
  const qint64 coff = 0x44;
  put16(file, coff, pe32Plus ? 0x8664 : 0x14C);
  put16(file, coff + 2, 1);
  put16(file, coff + 16, quint16(optionalSize));
  const qint64 optional = coff + 20;
  put16(file, optional, pe32Plus ? 0x20B : 0x10B);
  const qint64 directories = optional + (pe32Plus ? 112 : 96);
  put32(file, optional + (pe32Plus ? 108 : 92), 16);
  put32(file, directories + 16, kRva);
  put32(file, directories + 20, quint32(rsrc.size()));
  const qint64 section = optional + optionalSize;
  file.replace(section, 5, ".rsrc");
  put32(file, section + 8, quint32(rsrc.size()));
  put32(file, section + 12, kRva);
  put32(file, section + 16, quint32(rsrc.size()));
  put32(file, section + 20, 0x200);
  file.append(rsrc);
  return file;
}

// A 16-bit program (or ICL library) with its icons in the NE resource table.
QByteArray neProgram(const std::vector<TestIcon>& icons) {
  std::vector<QByteArray> images, groups;
  int nextId = 1;
  for (const TestIcon& icon : icons) {
    groups.push_back(groupDirectory(icon, nextId));
    for (const QImage& p : icon.pictures) images.push_back(IconWriter::iconBitmap(p)), ++nextId;
  }
  QByteArray file(0x80, '\0');
  file[0] = 'M';
  file[1] = 'Z';
  put32(file, 0x3C, 0x40);
  file[0x40] = 'N';
  file[0x41] = 'E';
  put16(file, 0x40 + 0x24, 0x40);  // resource table right after the header
  const qint64 table = 0x80;
  const int shift = 4;
  const qint64 tableBytes = 2 + 2 * 8 + 12 * qint64(images.size() + groups.size()) + 2;
  file.append(QByteArray(tableBytes, '\0'));
  put16(file, table, shift);
  qint64 at = table + 2;
  auto placeAll = [&](quint16 type, const std::vector<QByteArray>& blobs) {
    put16(file, at, type);
    put16(file, at + 2, quint16(blobs.size()));
    at += 8;
    for (size_t i = 0; i < blobs.size(); ++i, at += 12) {
      while (file.size() % (1 << shift)) file.append('\0');
      put16(file, at, quint16(file.size() >> shift));
      put16(file, at + 2, quint16((blobs[i].size() + (1 << shift) - 1) >> shift));
      put16(file, at + 6, quint16(0x8000 | (i + 1)));
      file.append(blobs[i]);
    }
  };
  placeAll(0x8003, images);
  placeAll(0x800E, groups);
  return file;
}

}  // namespace

TEST(IconResources, ARealProgramListsItsIconAsIcoutilsExtractsIt) {
  const QString program = kData + QStringLiteral("wine-hh.exe");
  ASSERT_EQ(fctIconCount(program), 1);
  const Icon fromProgram = readIcon(program, 0);
  const Icon fromWrestool = readIconOf(readAll(kData + QStringLiteral("wine-hh.exe-wrestool.ico")), 0);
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
  EXPECT_LE(maxChannelDifference(extractIcon(program, 0, 16), QImage(kData + "wine-hh.exe-icon0-16-reference.png")), 1);
  EXPECT_TRUE(extractIcon(program, 1, 32).isNull()) << "there is no second icon";
}

TEST(IconResources, ProgramsOfBothWidthsAndSixteenBitLibrariesCountAndDrawTheirIcons) {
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
    EXPECT_TRUE(extractIcon(path, 3, 32).isNull());
    EXPECT_TRUE(extractIcon(path, -1, 32).isNull());
  }
}

TEST(IconResources, IconAndCursorFilesCountAsOneIconAndOtherFilesAsNone) {
  const QByteArray ico = IconWriter::icoFile(testPicture(32, qRgb(1, 2, 3)));
  EXPECT_EQ(iconCountOf(ico), 1);
  QByteArray cur = ico;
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
    for (qsizetype cut = 0; cut < whole.size(); cut += std::max<qsizetype>(1, whole.size() / 300)) {
      const QByteArray damaged = whole.left(cut);
      const int count = iconCountOf(damaged);
      EXPECT_LE(count, std::max(full, 0));
      for (int i = 0; i < std::max(count, 1); ++i) drawIcon(readIconOf(damaged, i), 32);
    }
  }
  // A resource directory that names itself as its own subdirectory ends instead of looping.
  QByteArray looping = peProgram(icons, true);
  const qint64 rsrc = 0x200;
  put32(looping, rsrc + 20, 0x80000000u);  // the icon type's directory is the root again
  put32(looping, rsrc + 28, 0x80000000u);
  EXPECT_EQ(iconCountOf(looping), 0);
}

TEST(IconWriter, ASavedIconReadsBackThroughThePictureLoaderWithTheSamePixels) {
  QTemporaryDir dir;
  const QImage picture = testPicture(32, qRgb(120, 40, 200));
  const QString path = dir.filePath(QStringLiteral("saved.ico"));
  ASSERT_TRUE(IconWriter::writeIco(picture, path));
  const QImage back = PictureLoader::loadImage(path);
  EXPECT_EQ(maxChannelDifference(back, picture), 0);

  const QString bmp = dir.filePath(QStringLiteral("saved.bmp"));
  ASSERT_TRUE(IconWriter::writeBmp(picture, bmp));
  const QImage bmpBack = PictureLoader::loadImage(bmp);
  ASSERT_EQ(bmpBack.size(), picture.size());
  EXPECT_EQ(bmpBack.pixel(1, 0) & 0xFFFFFF, picture.pixel(1, 0) & 0xFFFFFF);
  QFile written(bmp);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray head = written.read(30);
  EXPECT_EQ(qFromLittleEndian<quint16>(head.constData() + 28), 24) << "24 bits a pixel";

  EXPECT_FALSE(IconWriter::writeIco(picture, dir.filePath(QStringLiteral("missing/folder/x.ico"))));
}
