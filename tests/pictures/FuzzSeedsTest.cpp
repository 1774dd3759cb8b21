#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "PictureFuzzing.h"

// The fuzz targets' own checks over their seed corpora, so that every build runs them on
// the real and damaged files the corpora hold (the checks abort on a fault).
namespace {

QStringList seedsIn(const QString& corpus) {
  QStringList paths;
  const QDir dir(QStringLiteral(GLIM_FUZZ_CORPUS "/") + corpus);
  for (const QString& name : dir.entryList(QDir::Files)) paths << dir.filePath(name);
  return paths;
}

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FuzzSeeds, Bitmaps) {
  const QStringList seeds = seedsIn(QStringLiteral("bitmap"));
  ASSERT_FALSE(seeds.isEmpty());
  for (const QString& path : seeds) {
    SCOPED_TRACE(path.toStdString());
    picturefuzzing::bitmap(bytesOf(path));
  }
}

TEST(FuzzSeeds, Icons) {
  const QStringList seeds = seedsIn(QStringLiteral("icon"));
  ASSERT_FALSE(seeds.isEmpty());
  for (const QString& path : seeds) {
    SCOPED_TRACE(path.toStdString());
    picturefuzzing::icon(bytesOf(path));
  }
}

// The picture seeds, and the damaged bitmaps and icons too, through the loader as a whole.
TEST(FuzzSeeds, PictureFilesThroughTheLoader) {
  QStringList seeds = seedsIn(QStringLiteral("picture"));
  ASSERT_FALSE(seeds.isEmpty());
  seeds << seedsIn(QStringLiteral("bitmap")) << seedsIn(QStringLiteral("icon"));
  for (const QString& path : seeds) {
    SCOPED_TRACE(path.toStdString());
    picturefuzzing::loader(path);
  }
}

}  // namespace
