#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "MetafileFuzz.h"
#include "MetafileWriters.h"
#include "core/AppError.h"
#include "pictures/PictureLoader.h"
#include "pictures/metafile/Metafile.h"

namespace {

using metafiles::EmfWriter;
using metafiles::WmfWriter;

long loadError(const QString& path) {
  try {
    PictureLoader::loadImage(path);
  } catch (const AppError& error) {
    return error.number;
  }
  return 0;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  QFile file(dir.filePath(name));
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(bytes);
  return file.fileName();
}

QByteArray someWmf() {
  WmfWriter w;
  w.record(0x020C, {100, 100}).record(0x041B, {50, 50, 0, 0});
  return w.placeable(QRect(0, 0, 100, 100), 96);
}

TEST(DamagedMetafile, BrokenHeadersFailAsInvalidPictures) {
  QTemporaryDir dir;
  const QByteArray wmf = someWmf();
  QByteArray emf = EmfWriter().record(43, {0, 0, 10, 10}).file(QRect(0, 0, 2540, 2540));
  QByteArray emfWithoutSize = emf;
  emfWithoutSize[4] = 0;  // header size 0
  QByteArray emfFlatFrame = EmfWriter().file(QRect(0, 0, 2540, 0));
  emfFlatFrame.replace(8, 16, QByteArray(16, '\0'));  // and no bounds to fall back on
  QByteArray wmfWithoutWindow;
  {
    WmfWriter w;
    w.record(0x041B, {50, 50, 0, 0});
    wmfWithoutWindow = w.plain();  // neither placeable bounds nor a window
  }
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"placeable header only", wmf.left(22)},       {"standard header cut short", wmf.left(30)},
      {"emf header cut short", emf.left(60)},        {"emf header of no size", emfWithoutSize},
      {"emf without frame or bounds", emfFlatFrame}, {"wmf without any frame", wmfWithoutWindow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = writeFile(dir, QStringLiteral("broken"), c.bytes);
    EXPECT_EQ(loadError(path), 481);
    EXPECT_FALSE(metafile::naturalSize(c.bytes).has_value());
  }
}

TEST(DamagedMetafile, AHugeFrameFailsBeforeAnyMemoryIsTaken) {
  QTemporaryDir dir;
  // 20 metres square at 96 dots per inch: far beyond the allocation limit.
  const QString path = writeFile(dir, QStringLiteral("huge.emf"), EmfWriter().file(QRect(0, 0, 2000000, 2000000)));
  EXPECT_EQ(loadError(path), 7);
  EXPECT_EQ(PictureLoader::pictureSize(path), QSize(75591, 75591));
  // A view that shows it small draws it small.
  const Picture fitted = PictureLoader::loadPictureForSize(path, [](QSize) { return QSize(100, 100); });
  EXPECT_EQ(fitted.image().size(), QSize(100, 100));
}

TEST(DamagedMetafile, DamagedRecordsEndTheDrawingQuickly) {
  // Records that lie about their length or their contents: the drawing so far is kept.
  WmfWriter zeroLength;
  zeroLength.record(0x020C, {100, 100});
  QByteArray zero = zeroLength.plain();
  zero.insert(18 + 10, QByteArray::fromHex("000000001b04"));  // a record of no words, looping back on itself
  WmfWriter overlong;
  overlong.record(0x020C, {100, 100}).raw(0x0324, QByteArray::fromHex("ffff0000"));  // 65535 points promised
  QByteArray emfOverrun = EmfWriter().record(43, {0, 0, 10, 10}).file(QRect(0, 0, 2540, 2540));
  emfOverrun[88 + 4] = char(0xF0);  // the first record claims more bytes than the file has
  EmfWriter hostile;
  hostile.record(86, {0, 0, 0, 0, 0x7FFFFFFF});  // two billion points, none present
  hostile.record(81, {0, 0, 0, 0, 0, 0, 0, 0, 100000, 100000, 80, 40, 120, 4, 0, 0xCC0020, 50, 50});  // huge DIB
  hostile.record(34, {-100000});                                // restore a state never saved
  for (int i = 0; i < 5000; ++i) hostile.record(33, {});        // save without end
  hostile.record(75, {0x7FFFFFF0, 5});                          // region data larger than the record
  hostile.record(36, {0x7F800000, 0, 0, 0x7F800000, 0, 0, 4});  // infinite world transform
  hostile.record(43, {-0x7FFFFFFF, -0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF});
  const QByteArray cases[] = {zero, overlong.plain(), emfOverrun, hostile.file(QRect(0, 0, 2540, 2540))};
  for (const QByteArray& bytes : cases) {
    const auto natural = metafile::naturalSize(bytes);
    ASSERT_TRUE(natural.has_value());
    const QImage image = metafile::render(bytes, *natural);
    EXPECT_EQ(image.size(), *natural);
  }
}

// The fuzz targets' seed corpora, fed once to the fuzz entry itself.
TEST(DamagedMetafile, FuzzSeedCorporaPlayCleanly) {
  for (const char* kind : {"wmf", "emf"}) {
    const QDir corpus(QStringLiteral(GLIM_FUZZ_CORPUS "/") + QLatin1String(kind));
    const QStringList files = corpus.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << kind;
    for (const QString& name : files) {
      SCOPED_TRACE(name.toStdString());
      QFile file(corpus.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray bytes = file.readAll();
      const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
      EXPECT_EQ(fuzzing::playMetafile(data, size_t(bytes.size()), QLatin1String(kind) == QLatin1String("emf")), 0);
    }
  }
}

}  // namespace
