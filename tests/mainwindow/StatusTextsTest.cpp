/*
 * Checks the fixed texts the main window shows: the status bar panel, the tray tip, the runtime,
 * the busy refusal, the splash version, the exit question, the start-up failure and the runtime
 * greeting. Each text is a pure function of its arguments, so every test compares the returned
 * string exactly.
 */
#include <gtest/gtest.h>

#include "core/PathText.h"
#include "mainwindow/StatusTexts.h"

using namespace StatusTexts;

TEST(StatusTexts, StatusPanelReadsBusyOrReadyWithTheBuild) {
  struct Case {
    bool busy;
    const char* text;
    int selected;
    const char* expected;
  };
  // The selection count appears only from two files up, and the extra text only when it is
  // non-empty. While busy, the count and build are left out, and only a non-empty text follows the
  // dash.
  const Case cases[] = {
      {false, "", 0, "Application ready - [Build f-050315]"},
      {false, "", 1, "Application ready - [Build f-050315]"},
      {false, "", 3, "Application ready (3 files selected) - [Build f-050315]"},
      {false, "done", 2, "Application ready (2 files selected) - done - [Build f-050315]"},
      {true, "Loading...", 0, "Application busy - Loading..."},
      {true, "", 5, "Application busy"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(statusPanel(c.busy, QString::fromLatin1(c.text), c.selected), QString::fromLatin1(c.expected));
}

TEST(StatusTexts, TrayTipCarriesTheBusyTextAndIsCutTo63Characters) {
  EXPECT_EQ(trayTip(false, QStringLiteral("ignored")), QStringLiteral("Glimmerpane - v.2.0"));
  EXPECT_EQ(trayTip(true, QStringLiteral("Loading...")), QStringLiteral("Glimmerpane - v.2.0 - Busy [Loading...]"));
  EXPECT_EQ(trayTip(true, QString()), QStringLiteral("Glimmerpane - v.2.0 - Busy []"));
  // A busy text of 100 characters would make the tip longer than 63 characters, so it is cut to
  // exactly 63. The fixed start and the opening bracket stay.
  const QString longTip = trayTip(true, QString(100, QLatin1Char('x')));
  EXPECT_EQ(longTip.size(), 63);
  EXPECT_TRUE(longTip.startsWith(QStringLiteral("Glimmerpane - v.2.0 - Busy [xxx")));
}

TEST(StatusTexts, RuntimeShowsMinutesThenHoursWithTwoDigitMinutes) {
  EXPECT_EQ(runtime(0), QStringLiteral("0 min"));
  EXPECT_EQ(runtime(59), QStringLiteral("59 min"));
  // From 60 minutes on the text switches to hours, with two spaces before the minutes and the
  // minutes padded to two digits. For example, 125 gives 2 h and 05 min.
  EXPECT_EQ(runtime(60), QStringLiteral("1 h  00 min"));
  EXPECT_EQ(runtime(125), QStringLiteral("2 h  05 min"));
  EXPECT_EQ(runtime(1439), QStringLiteral("23 h  59 min"));
}

TEST(StatusTexts, BusyRefusalNamesTheFileShortenedTo50Characters) {
  EXPECT_EQ(busyRefusal(QStringLiteral("/pics/a.jpg")),
            QStringLiteral("Cannot load selected file, application is busy with another task.\n"
                           "Close window or wait until progress has finished and try again!\n\n[File: /pics/a.jpg]"));
  // The path is 23 + 60 + 4 = 87 characters, well over 50, so the refusal must carry the shortened
  // form with its ellipsis.
  const QString longPath =
      QStringLiteral("/home/someone/pictures/") + QString(60, QLatin1Char('p')) + QStringLiteral(".jpg");
  const QString refusal = busyRefusal(longPath);
  EXPECT_TRUE(refusal.endsWith(QStringLiteral("\n\n[File: ") + fctShortenText(longPath, 50) + QLatin1Char(']')));
  EXPECT_TRUE(refusal.contains(QStringLiteral("...")));
}

TEST(StatusTexts, SplashVersionAndExitQuestion) {
  EXPECT_EQ(splashVersion(), QStringLiteral("Version 2.0.1 (Build f-050315)"));
  EXPECT_EQ(exitQuestion(), QStringLiteral("Do you really want to exit Glimmerpane?"));
  EXPECT_EQ(initFailure(53, QStringLiteral("File not found")),
            QStringLiteral("Error 53: File not found. Try again or reboot the computer."));
}

TEST(StatusTexts, GreetingOnlyWhenTheYearsEqualTheRuntimeMinutes) {
  const QDate firstDate(2025, 2, 14);
  const long years = 2025 - 1981;
  ASSERT_TRUE(runtimeGreeting(firstDate, years).has_value());
  EXPECT_EQ(runtimeGreeting(firstDate, years)->title, QStringLiteral("Congratulations - easteregg"));
  EXPECT_EQ(runtimeGreeting(firstDate, years)->text,
            QStringLiteral("Many happy returns to my girlfriend! Let's celebrate your birthday..."));
  // Neither a year count one higher nor the following day gives a greeting. A second date and
  // count pair gives the other text.
  EXPECT_FALSE(runtimeGreeting(firstDate, years + 1).has_value());
  EXPECT_FALSE(runtimeGreeting(QDate(2025, 2, 15), years).has_value());
  EXPECT_EQ(runtimeGreeting(QDate(2030, 9, 9), 2030 - 1978)->text,
            QStringLiteral("Yeah, today is my birthday! Let's celebrate this..."));
}
