/*
 * Tests PicturePrefetch, whose static start, take and discard share one pending prefetch. The
 * prefetch is keyed by a path and a Box. start decodes the file in the background at the size the
 * shown-size function returns. take hands the Picture over only when the path and every value of
 * the Box match, and any take ends the prefetch whether or not it matches. A second start either
 * keeps the matching decode that is already running or replaces it without waiting for it to end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>

#include "PictureFixtures.h"
#include "pictures/PicturePrefetch.h"

namespace {

class PicturePrefetchTest : public ::testing::Test {
 protected:
  // The prefetch is static state shared by every test, so it is discarded here. Otherwise one
  // test's decode, possibly still running, could be taken by the next test.
  void TearDown() override { PicturePrefetch::discard(); }
  QString jpeg(const QString& name, int width, int height) {
    return fixtures::write(dir.filePath(name), fixtures::quarters(width, height), "jpeg", 90);
  }
  QTemporaryDir dir;
  const PicturePrefetch::Box box{6615, 6615, 1.0};
};

// Halves the natural size, e.g. 400 x 300 becomes 200 x 150.
QSize half(QSize natural) { return natural / 2; }

TEST_F(PicturePrefetchTest, TheSameFileForTheSameBoxIsTakenOnceAtItsShownSize) {
  const QString path = jpeg(QStringLiteral("a.jpg"), 400, 300);
  PicturePrefetch::start(path, box, half);
  const std::optional<Picture> picture = PicturePrefetch::take(path, box);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->image().size(), QSize(200, 150));
  EXPECT_EQ(picture->naturalSize(), QSize(400, 300));
  // Red stays in the top left quarter.
  EXPECT_EQ(QColor(picture->image().pixel(20, 20)).red() > 200, true);
  // The first take used up the prefetch.
  EXPECT_FALSE(PicturePrefetch::take(path, box).has_value()) << "a second view decodes for itself";
}

TEST_F(PicturePrefetchTest, TheSameAskedForAgainKeepsTheRunningDecodeAndAnotherBoxDoesNotWaitForIt) {
  const QString path = jpeg(QStringLiteral("a.jpg"), 400, 300);
  PicturePrefetch::start(path, box, half);
  // The same path and box again keep the decode already running, so this shown-size function,
  // which would leave the picture at 400 x 300, is never used.
  PicturePrefetch::start(path, box, [](QSize natural) { return natural; });
  std::optional<Picture> picture = PicturePrefetch::take(path, box);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->image().size(), QSize(200, 150)) << "the first decode went on";

  // A decode for a box found wrong is left to end by itself: the right one starts at once.
  std::promise<void> gate;
  const std::shared_future<void> opened = gate.get_future().share();
  // This start's decode blocks in its shown-size function until the gate opens, which keeps a
  // worker busy while the next start is made.
  PicturePrefetch::start(path, box, [opened](QSize natural) {
    opened.wait();
    return natural;
  });
  const PicturePrefetch::Box sharper{6615, 6615, 2.0};
  // The start for the other box runs on its own thread. If start waited for the blocked decode, it
  // would still be pending after 2 s.
  auto second = std::async(std::launch::async, [&] { PicturePrefetch::start(path, sharper, half); });
  const bool startedAtOnce = second.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
  // The gate opens before the check below, so the blocked worker always finishes, whatever the
  // outcome.
  gate.set_value();
  second.wait();
  EXPECT_TRUE(startedAtOnce);
  picture = PicturePrefetch::take(path, sharper);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->image().size(), QSize(200, 150));
  // The decode for `box` was replaced by the one for `sharper`, so nothing is left for `box`.
  EXPECT_FALSE(PicturePrefetch::take(path, box).has_value());
}

TEST_F(PicturePrefetchTest, AnotherFileBoxOrPixelRatioTakesNothing) {
  const QString path = jpeg(QStringLiteral("a.jpg"), 40, 30);
  const QString other = jpeg(QStringLiteral("b.jpg"), 40, 30);
  const struct {
    QString path;
    PicturePrefetch::Box box;
  } cases[] = {{other, box}, {path, {6615, 5625, 1.0}}, {path, {6615, 6615, 2.0}}};
  for (const auto& c : cases) {
    PicturePrefetch::start(path, box, half);
    EXPECT_FALSE(PicturePrefetch::take(c.path, c.box).has_value()) << c.path.toStdString();
    EXPECT_FALSE(PicturePrefetch::take(path, box).has_value()) << "the asking ends the prefetch";
  }
}

TEST_F(PicturePrefetchTest, AFileRewrittenWhileReadOrDamagedTakesNothing) {
  const QString path = jpeg(QStringLiteral("a.jpg"), 40, 30);
  // The file is rewritten to 80 x 60 during the decode. A picture read from a file that changed
  // while it was being read must not be handed over.
  PicturePrefetch::start(path, box, [&](QSize natural) {
    fixtures::write(path, fixtures::quarters(80, 60), "jpeg", 90);
    return natural;
  });
  EXPECT_FALSE(PicturePrefetch::take(path, box).has_value());

  // A three-byte file cannot decode, so its prefetch yields nothing rather than an error.
  const QString damaged = fixtures::writeBytes(dir.filePath(QStringLiteral("d.jpg")), QByteArray("\xff\xd8\xff", 3));
  PicturePrefetch::start(damaged, box, half);
  EXPECT_FALSE(PicturePrefetch::take(damaged, box).has_value());

  PicturePrefetch::start(dir.filePath(QStringLiteral("missing.jpg")), box, half);
  EXPECT_FALSE(PicturePrefetch::take(dir.filePath(QStringLiteral("missing.jpg")), box).has_value());
}

TEST_F(PicturePrefetchTest, ANewStartReplacesTheFirstAndDiscardEndsIt) {
  const QString first = jpeg(QStringLiteral("a.jpg"), 40, 30);
  const QString second = jpeg(QStringLiteral("b.jpg"), 60, 40);
  PicturePrefetch::start(first, box, half);
  PicturePrefetch::start(second, box, half);
  // The start for the second file replaced the first.
  EXPECT_FALSE(PicturePrefetch::take(first, box).has_value());
  PicturePrefetch::start(second, box, half);
  PicturePrefetch::discard();
  EXPECT_FALSE(PicturePrefetch::take(second, box).has_value());
}

TEST_F(PicturePrefetchTest, ANamedPipeGivenAsThePictureTakesNothingAndNeverBlocks) {
  const QString pipe = dir.filePath(QStringLiteral("pipe.jpg"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  auto taken = std::async(std::launch::async, [&] {
    PicturePrefetch::start(pipe, box, half);
    return PicturePrefetch::take(pipe, box).has_value();
  });
  if (taken.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the prefetch blocked in the pipe";
    // Let every reader stuck in the pipe's open go, so a regression fails instead of hanging.
    while (taken.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
      const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
  }
  EXPECT_FALSE(taken.get());
}

}  // namespace
