/*
 * Checks that registerProgramParts registers the error reporter's recovery steps, and that an
 * error report then stops a running slideshow, unloads the fullscreen window and shows one prompt.
 * Each test starts from a reset reporter, registry and slideshow state, while ScriptedPrompts
 * records the prompts shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "app/Program.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "core/SharedState.h"
#include "support/ScriptedPrompts.h"

namespace {

class ProgramParts : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorReporter::reset();
    // The program-end hook is replaced by one that does nothing, so a report cannot end the test
    // process.
    CoreHooks::setProgramEnd([] {});
    FormRegistry::instance().clear();
    Slideshow = SlideshowState();
  }
  void TearDown() override {
    // Unloads the forms these tests load before the registry is cleared.
    for (const char* form : {"frmShowFS", "frmFiletree"}) FormRegistry::instance().unload(QLatin1String(form));
    FormRegistry::instance().clear();
    ErrorReporter::reset();
    Slideshow = SlideshowState();
  }
  ScriptedPrompts prompts;
};

}  // namespace

TEST_F(ProgramParts, EveryRecoveryStepWhoseWindowExistsIsRegistered) {
  registerProgramParts();
  EXPECT_TRUE(ErrorReporter::hasRecoveryStep(RecoveryStep::RefreshBrowser));
  EXPECT_TRUE(ErrorReporter::hasRecoveryStep(RecoveryStep::StopSlideshow));
  EXPECT_TRUE(ErrorReporter::hasRecoveryStep(RecoveryStep::CloseFullscreen));
}

TEST_F(ProgramParts, AReportStopsTheSlideshowAndClosesTheFullscreenWindow) {
  registerProgramParts();
  QPointer<QWidget> fullscreen = FormRegistry::instance().form(QStringLiteral("frmShowFS"));
  ASSERT_FALSE(fullscreen.isNull());
  fullscreen->show();
  Slideshow.Running = true;

  subShowError(QStringLiteral("53"), QStringLiteral("File not found"));

  EXPECT_FALSE(Slideshow.Running);
  EXPECT_TRUE(fullscreen.isNull() || !fullscreen->isVisible());
  // The registry is only checked after pending events have run.
  QApplication::processEvents();
  EXPECT_FALSE(FormRegistry::instance().isLoaded(QStringLiteral("frmShowFS")));
  // Exactly one prompt, the error message, with no fatal message after it.
  ASSERT_EQ(prompts.count(), 1u) << "no fatal message follows";
  EXPECT_EQ(prompts.last().text,
            QStringLiteral("An error has occurred, please try again.\n(Error 53: File not found)"));
}
