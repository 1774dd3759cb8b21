/*
 * Checks subSetAppStatus: without a display hook it only sets bitAppBusy. With a hook, the hook
 * runs before the flag changes, so it sees the previous value. CoreHooks is reset around each test
 * so hooks set here do not leak into others.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/AppStatus.h"
#include "core/CoreHooks.h"
#include "core/SharedState.h"

namespace {

class AppStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoreHooks::reset();
    // bitAppBusy is global and survives between tests, so each test starts clear.
    bitAppBusy = false;
  }
  void TearDown() override { CoreHooks::reset(); }
};

TEST_F(AppStatusTest, WithoutAMainWindowOnlyTheBusyFlagChanges) {
  subSetAppStatus(true, QStringLiteral("Loading..."));
  EXPECT_TRUE(bitAppBusy);
  subSetAppStatus(false, QString());
  EXPECT_FALSE(bitAppBusy);
}

TEST_F(AppStatusTest, TheDisplayIsWrittenBeforeTheBusyFlag) {
  QStringList shown;
  CoreHooks::setAppStatusDisplay([&](bool busy, const QString& text) {
    shown << QStringLiteral("%1 %2 (flag %3)").arg(busy ? "busy" : "ready", text, bitAppBusy ? "set" : "clear");
  });
  subSetAppStatus(true, QStringLiteral("Working..."));
  subSetAppStatus(true, QStringLiteral("Still working..."));
  subSetAppStatus(false, QString());
  EXPECT_EQ(shown,
            (QStringList{QStringLiteral("busy Working... (flag clear)"),
                         QStringLiteral("busy Still working... (flag set)"), QStringLiteral("ready  (flag set)")}));
  EXPECT_FALSE(bitAppBusy);
}

}  // namespace
