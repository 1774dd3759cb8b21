/*
 * Tests how subShowError and ErrorScope report failures through the recorded prompts and then run
 * the recovery steps, the fatal shut-down and the program end held in CoreHooks. The fixture
 * resets both before each test and installs hooks that append to log, so a test can compare the
 * exact order of calls. Each test registers its own recovery steps, and some of these call
 * subShowError or throw, to check that nested failures neither repeat recovery nor loop.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/CoreHooks.h"
#include "core/ErrorReporter.h"
#include "support/ScriptedPrompts.h"

namespace {

class ErrorReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorReporter::reset();
    CoreHooks::reset();
    CoreHooks::setProgramEnd([this] { log << QStringLiteral("end"); });
    CoreHooks::setFatalShutdown([this] { log << QStringLiteral("shutdown"); });
  }
  // Reset after each test as well, because the installed hooks capture this fixture.
  void TearDown() override {
    ErrorReporter::reset();
    CoreHooks::reset();
  }

  void registerRecordingSteps() {
    CoreHooks::setRecoveryStep(RecoveryStep::RefreshBrowser, [this] { log << QStringLiteral("refresh"); });
    CoreHooks::setRecoveryStep(RecoveryStep::StopSlideshow, [this] { log << QStringLiteral("slideshow"); });
    CoreHooks::setRecoveryStep(RecoveryStep::CloseFullscreen, [this] { log << QStringLiteral("fullscreen"); });
    CoreHooks::setRecoveryStep(RecoveryStep::EndProgress, [this] { log << QStringLiteral("progress"); });
  }

  ScriptedPrompts prompts;
  QStringList log;
};

TEST_F(ErrorReporterTest, ShowsOneBoxWithNumberAndDescriptionThenRecoversInOrder) {
  registerRecordingSteps();
  subShowError(QStringLiteral("53"), QStringLiteral("File not found"));

  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Glimmerpane - ERROR"));
  EXPECT_EQ(prompts.last().text,
            QStringLiteral("An error has occurred, please try again.\n(Error 53: File not found)"));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);
  // The log holds exactly the four steps, so an ordinary error calls neither the fatal shut-down
  // nor the program end.
  EXPECT_EQ(log, (QStringList{"refresh", "slideshow", "fullscreen", "progress"}));
}

TEST_F(ErrorReporterTest, TypeMismatchIsIgnoredEntirely) {
  registerRecordingSteps();
  // Number 13 is dropped before any box is shown or any recovery step runs.
  subShowError(QStringLiteral("13"), QStringLiteral("Type mismatch"));
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(ErrorReporterTest, MissingNumberAndDescriptionAndNegativeNumbers) {
  struct Case {
    QString number, description, secondLine;
  };
  // An empty number shows as ?, an empty description shows as <unknown error>, and a negative
  // number is shown as given.
  const Case cases[] = {
      {"", "", "(Error ?: <unknown error>)"},
      {"-2147221504", "Bad password", "(Error -2147221504: Bad password)"},
      {"26001", "", "(Error 26001: <unknown error>)"},
  };
  for (const Case& c : cases) {
    prompts.clear();
    subShowError(c.number, c.description);
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_TRUE(prompts.last().text.endsWith(QLatin1Char('\n') + c.secondLine)) << prompts.last().text.toStdString();
  }
}

TEST_F(ErrorReporterTest, ScopeReportsTheLastFailureOnceAtItsEnd) {
  {
    ErrorScope scope;
    // run returns false when the callable throws and true otherwise; the scope shows nothing while
    // it lives, then at its end shows only the last failure, 75, and not the earlier 53.
    EXPECT_FALSE(scope.run([] { throw AppError(53, QStringLiteral("File not found")); }));
    EXPECT_TRUE(scope.run([] {}));
    EXPECT_FALSE(scope.run([] { throw AppError(75, QStringLiteral("Path/File access error")); }));
    EXPECT_EQ(prompts.count(), 0u);
  }
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("(Error 75: Path/File access error)")));
}

TEST_F(ErrorReporterTest, ScopeHandsAFailureToTheCallerUnreported) {
  std::optional<AppError> passed;
  {
    ErrorScope scope;
    scope.run([] { throw std::bad_alloc(); });
    // An exception that is not an AppError is kept as AppError 7, and taking it leaves the scope
    // nothing to show at its end.
    passed = scope.take();
  }
  EXPECT_EQ(prompts.count(), 0u);
  ASSERT_TRUE(passed);
  EXPECT_EQ(passed->number, 7);
}

TEST_F(ErrorReporterTest, ARecoveryStepThatReportsItsOwnFailureIsReportedOnceWithoutRecoveringAgain) {
  int refreshes = 0;
  CoreHooks::setRecoveryStep(RecoveryStep::RefreshBrowser, [&] {
    ++refreshes;
    subShowError(QStringLiteral("76"), QStringLiteral("Path not found"));
  });
  subShowError(QStringLiteral("53"), QStringLiteral("File not found"));

  // The nested report from inside the step shows its own box but does not start recovery again, so
  // refresh runs once.
  EXPECT_EQ(refreshes, 1);
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_TRUE(prompts.shown()[1].text.contains(QStringLiteral("Error 76")));
  EXPECT_FALSE(log.contains(QStringLiteral("shutdown")));
}

TEST_F(ErrorReporterTest, ARecoveryStepThatThrowsEndsInOneFatalMessageAndTheShutDown) {
  int attempts = 0;
  CoreHooks::setRecoveryStep(RecoveryStep::CloseFullscreen, [&] {
    ++attempts;
    throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
  });
  // The shut-down itself fails again: still one fatal box, no loop.
  CoreHooks::setFatalShutdown([&] {
    log << QStringLiteral("shutdown");
    subShowError(QStringLiteral("5"), QStringLiteral("again"));
  });
  subShowError(QStringLiteral("53"), QStringLiteral("File not found"));

  // The throwing step runs once, and the fatal message appears a single time even though the
  // shut-down hook reports another error; the log shows the shut-down before the program end.
  EXPECT_EQ(attempts, 1);
  int fatalBoxes = 0;
  for (const auto& shown : prompts.shown())
    if (shown.text.startsWith(QStringLiteral("Fatal error, program needs to be closed."))) {
      ++fatalBoxes;
      EXPECT_EQ(shown.title, QStringLiteral("Glimmerpane"));
      EXPECT_EQ(shown.icon, PromptIcon::Critical);
    }
  EXPECT_EQ(fatalBoxes, 1);
  EXPECT_EQ(log, (QStringList{"shutdown", "end"}));
}

TEST_F(ErrorReporterTest, FatalTextNamesTheSupportAddress) {
  // The whole fixed text is compared, so any change of wording must change this test too.
  EXPECT_EQ(ErrorReporter::fatalText(),
            QStringLiteral("Fatal error, program needs to be closed. Please try again or reboot your computer.\n\n"
                           "If the problem occures again, please contact Qorvix Studio (Email: "
                           "support@glimmerpane.invalid)."));
}

}  // namespace
