/*
 * Checks the process-wide services returned by platform(). Every service pointer is set. A
 * PlatformOverride replaces chosen services for as long as it lives and restores them when it is
 * destroyed, and overrides nest. FakePlatform routes platform() queries to fakes whose fields the
 * test sets directly.
 */
#include <gtest/gtest.h>

#include "platform/PlatformServices.h"
#include "support/FakePlatform.h"

namespace {

TEST(PlatformServices, EveryServiceIsAlwaysSet) {
  const PlatformServices& services = platform();
  EXPECT_NE(services.launcher, nullptr);
  EXPECT_NE(services.opener, nullptr);
  EXPECT_NE(services.associations, nullptr);
  EXPECT_NE(services.screenSaver, nullptr);
  EXPECT_NE(services.registry, nullptr);
  EXPECT_NE(services.keys, nullptr);
  EXPECT_NE(services.screen, nullptr);
  EXPECT_NE(services.clock, nullptr);
  EXPECT_NE(services.cursor, nullptr);
  EXPECT_NE(services.trash, nullptr);
}

TEST(PlatformServices, OverridesNestAndRestoreWhatTheyReplaced) {
  const PlatformServices before = platform();
  FakeClock outerClock;
  FakeKeyState keys;
  {
    PlatformOverride outer;
    // use returns the override, so calls can be chained, and each call replaces one service.
    outer.use(outerClock).use(keys);
    EXPECT_EQ(platform().clock, &outerClock);
    {
      FakeClock innerClock;
      PlatformOverride inner;
      inner.use(innerClock);
      EXPECT_EQ(platform().clock, &innerClock);
      // The inner override replaced only the clock, so the keys set by the outer override still
      // show through.
      EXPECT_EQ(platform().keys, &keys);
    }
    EXPECT_EQ(platform().clock, &outerClock);
  }
  // Once both overrides are gone, every service is again the one seen before, including the
  // launcher, which was never overridden.
  EXPECT_EQ(platform().clock, before.clock);
  EXPECT_EQ(platform().keys, before.keys);
  EXPECT_EQ(platform().launcher, before.launcher);
}

TEST(PlatformServices, FakeSourcesAnswerWhatTheTestSets) {
  FakePlatform fake;
  fake.keys.shift = true;
  fake.screen.size = QSize(800, 600);
  fake.clock.time = QDateTime(QDate(2005, 4, 1), QTime(9, 30));
  fake.cursor.position = QPoint(12, 34);
  // Only shift was set on the fake, so alt still reads false.
  EXPECT_TRUE(platform().keys->shiftDown());
  EXPECT_FALSE(platform().keys->altDown());
  EXPECT_EQ(platform().screen->screenSize(), QSize(800, 600));
  EXPECT_EQ(platform().clock->now().date(), QDate(2005, 4, 1));
  EXPECT_EQ(platform().cursor->cursorPos(), QPoint(12, 34));
}

}  // namespace
