/*
 * Tests PictureReadAhead, an object that decodes one picture in the background within a
 * DecodeBudget. Each decode first asks the budget for memory and gives it back when it ends. take
 * hands over the decode only for a matching path and Box. It waits for a decode that is running,
 * but gives up at once on one that has not begun or is still waiting for memory. A take for
 * another path or box leaves the read-ahead alone, while drop or a new start for another file ends
 * it. HeldDecode lets a test hold a decode in the middle, and settle polls ready() until the
 * decode has ended.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "PictureFixtures.h"
#include "pictures/PictureLoader.h"
#include "pictures/PictureReadAhead.h"

namespace {

using namespace std::chrono_literals;

// Halves the natural size, e.g. 400 x 300 becomes 200 x 150.
QSize half(QSize natural) { return natural / 2; }

// A shown size that holds the decode (its second call; the first sizes the memory asked for)
// until the test lets it go.
struct HeldDecode {
  std::promise<void> entered;
  std::promise<void> gate;
  // This initialiser reads gate, so gate must stay declared before opened.
  std::shared_future<void> opened = gate.get_future().share();
  std::atomic<int> calls{0};
  PictureReadAhead::ShownSize shownSize() {
    return [this](QSize natural) {
      // Only the second call blocks. The first call, which sizes the memory to ask for, goes
      // through, and every call returns half the natural size.
      if (++calls == 2) {
        entered.set_value();
        opened.wait();
      }
      return natural / 2;
    };
  }
};

// Waits until the decode asked for has ended (a decode not begun is not waited for by take).
void settle(const PictureReadAhead& readAhead) {
  // Gives up after 10000 polls of 1 ms each, about 10 s, so a decode that never ends fails the
  // test rather than hanging it.
  for (int i = 0; i < 10000 && !readAhead.ready(); ++i) std::this_thread::sleep_for(1ms);
}

class PictureReadAheadTest : public ::testing::Test {
 protected:
  QString jpeg(const QString& name, int width, int height) {
    return fixtures::write(dir.filePath(name), fixtures::quarters(width, height), "jpeg", 90);
  }
  QTemporaryDir dir;
  // 64 MiB, i.e. 67,108,864 bytes: room for every decode in these tests.
  DecodeBudget budget{64 * 1024 * 1024};
  const PictureReadAhead::Box box{6615, 6615, 1.0};
};

TEST_F(PictureReadAheadTest, TheReadAheadIsTheDirectDecodeTakenOnce) {
  const QString path = jpeg(QStringLiteral("a.jpg"), 400, 300);
  PictureReadAhead readAhead(&budget);
  readAhead.start(path, box, half);
  // The path is pending from the moment start returns, before the decode ends.
  EXPECT_EQ(readAhead.pendingPath(), path);
  settle(readAhead);
  const std::optional<Picture> picture = readAhead.take(path, box);
  ASSERT_TRUE(picture.has_value());
  const Picture direct = PictureLoader::loadPictureForSize(path, half);
  // The read-ahead must give exactly what a direct loadPictureForSize gives for the same shown
  // size.
  EXPECT_EQ(picture->image(), direct.image());
  EXPECT_EQ(picture->naturalSize(), QSize(400, 300));
  EXPECT_EQ(picture->fullImage(), direct.fullImage()) << "the whole picture is reached from the same file";
  EXPECT_FALSE(readAhead.take(path, box).has_value()) << "taken once";
  EXPECT_TRUE(readAhead.pendingPath().isEmpty());
}

TEST_F(PictureReadAheadTest, AnotherFileBoxOrRatioADroppedOneOrAReplacedOneTakesNothing) {
  const QString path = jpeg(QStringLiteral("a.jpg"), 40, 30);
  const QString other = jpeg(QStringLiteral("b.jpg"), 40, 30);
  PictureReadAhead readAhead(&budget);
  // Each ask differs from the started read-ahead in the file, in the second Box value, or in the
  // third Box value.
  for (const auto& [askPath, askBox] : {std::pair{other, box}, std::pair{path, PictureReadAhead::Box{6615, 5625, 1.0}},
                                        std::pair{path, PictureReadAhead::Box{6615, 6615, 2.0}}}) {
    // Repeating the same start keeps the one read-ahead, so after the loop it is still there to
    // take.
    readAhead.start(path, box, half);
    EXPECT_FALSE(readAhead.take(askPath, askBox).has_value()) << askPath.toStdString();
  }
  settle(readAhead);
  EXPECT_TRUE(readAhead.take(path, box).has_value()) << "asking for another leaves the read-ahead";

  readAhead.start(path, box, half);
  readAhead.drop();
  EXPECT_FALSE(readAhead.take(path, box).has_value());
  EXPECT_TRUE(readAhead.pendingPath().isEmpty());

  readAhead.start(path, box, half);
  readAhead.start(other, box, half);
  EXPECT_FALSE(readAhead.take(path, box).has_value());
  settle(readAhead);
  EXPECT_TRUE(readAhead.take(other, box).has_value());
}

TEST_F(PictureReadAheadTest, AFileRewrittenAfterOrWhileItWasReadOrDamagedTakesNothing) {
  const QString path = jpeg(QStringLiteral("a.jpg"), 40, 30);
  // The held decode outlives the read-ahead, whose worker may still be in it until it ends.
  HeldDecode held;
  PictureReadAhead readAhead(&budget);
  readAhead.start(path, box, held.shownSize());
  // Waits until the worker is inside the second shown-size call before letting it finish.
  held.entered.get_future().wait();
  held.gate.set_value();
  // The decode ends before the file changes: its memory is given back.
  while (budget.inFlight() != 0) std::this_thread::sleep_for(1ms);
  fixtures::write(path, fixtures::quarters(80, 60), "jpeg", 90);
  // The decode finished before the rewrite, yet take must still notice the file changed since it
  // was read.
  EXPECT_FALSE(readAhead.take(path, box).has_value());

  readAhead.start(path, box, [&](QSize natural) {
    fixtures::write(path, fixtures::quarters(40, 30), "jpeg", 90);
    return natural;
  });
  // Here the shown-size function rewrites the file during the decode, a change the take must also
  // catch.
  EXPECT_FALSE(readAhead.take(path, box).has_value()) << "rewritten while it was read";

  const QString damaged = fixtures::writeBytes(dir.filePath(QStringLiteral("d.jpg")), QByteArray("\xff\xd8\xff", 3));
  readAhead.start(damaged, box, half);
  settle(readAhead);
  EXPECT_FALSE(readAhead.take(damaged, box).has_value());
  readAhead.start(dir.filePath(QStringLiteral("gone.jpg")), box, half);
  EXPECT_FALSE(readAhead.take(dir.filePath(QStringLiteral("gone.jpg")), box).has_value());
}

TEST_F(PictureReadAheadTest, ARunningDecodeIsWaitedForAndOneNotBegunIsGivenUpAtOnce) {
  const QString path = jpeg(QStringLiteral("a.jpg"), 400, 300);
  const QString other = jpeg(QStringLiteral("b.jpg"), 400, 300);
  // Held decodes outlive the read-ahead, whose worker may still be in them until it ends.
  HeldDecode held;
  HeldDecode stuck;
  PictureReadAhead readAhead(&budget);
  readAhead.start(path, box, held.shownSize());
  held.entered.get_future().wait();
  // The take runs on its own thread so the test can see it is still blocked after 100 ms.
  auto taken = std::async(std::launch::async, [&] { return readAhead.take(path, box); });
  EXPECT_EQ(taken.wait_for(100ms), std::future_status::timeout) << "the decode that runs is waited for";
  held.gate.set_value();
  const std::optional<Picture> picture = taken.get();
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->image().size(), QSize(200, 150));
  // Two shown-size calls mean a single decode: the take used the running decode rather than
  // starting another.
  EXPECT_EQ(held.calls.load(), 2) << "decoded once";

  // Behind a decode given up that still runs, the next has not begun: the view does not wait.
  readAhead.start(path, box, stuck.shownSize());
  stuck.entered.get_future().wait();
  // The worker is still stuck in the decode for path, so this decode for other has not begun.
  readAhead.start(other, box, half);
  auto notBegun = std::async(std::launch::async, [&] { return readAhead.take(other, box); });
  const bool atOnce = notBegun.wait_for(2s) == std::future_status::ready;
  // The gate opens before the outcome is checked, so the stuck worker ends whatever happened.
  stuck.gate.set_value();
  EXPECT_TRUE(atOnce);
  EXPECT_FALSE(notBegun.get().has_value());
}

TEST_F(PictureReadAheadTest, ItWaitsForTheDecodeBudgetAndADropEndsTheWait) {
  const QString path = jpeg(QStringLiteral("a.jpg"), 400, 300);
  // A budget of 1024 bytes, filled completely by the page's ticket, so the read-ahead cannot get
  // memory.
  DecodeBudget small(1024);
  std::optional<DecodeBudget::Ticket> page = small.acquire(1024);
  ASSERT_TRUE(page.has_value());
  {
    PictureReadAhead readAhead(&small);
    readAhead.start(path, box, half);
    while (small.waiting() == 0) std::this_thread::sleep_for(1ms);
    // Only the page's 1024 bytes are counted: the read-ahead has taken no memory while it waits.
    EXPECT_EQ(small.inFlight(), 1024) << "nothing decoded beside the page's decodes";
    auto taken = std::async(std::launch::async, [&] { return readAhead.take(path, box); });
    ASSERT_EQ(taken.wait_for(2s), std::future_status::ready) << "a read-ahead waiting for memory is not waited for";
    EXPECT_FALSE(taken.get().has_value());
    for (int i = 0; i < 2000 && small.waiting() != 0; ++i) std::this_thread::sleep_for(1ms);
    // The take ended the read-ahead, and with it the read-ahead's wait for memory.
    EXPECT_EQ(small.waiting(), 0) << "the wait ended with the read-ahead";

    readAhead.start(path, box, half);
    while (small.waiting() == 0) std::this_thread::sleep_for(1ms);
    // Destroying the ticket gives the page's 1024 bytes back, which lets the waiting read-ahead go
    // on.
    page.reset();
    // Its memory given back once it has decoded.
    while (small.waiting() != 0 || small.inFlight() != 0) std::this_thread::sleep_for(1ms);
    const std::optional<Picture> picture = readAhead.take(path, box);
    EXPECT_TRUE(picture.has_value()) << "the memory freed, the read-ahead decodes";
  }
}

}  // namespace
