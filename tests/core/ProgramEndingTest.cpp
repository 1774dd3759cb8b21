#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "core/ProgramEnding.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "support/ScriptedPrompts.h"

namespace {

class ProgramEndRequest : public ::testing::Test {
 protected:
  void SetUp() override { forgetProgramEndForTest(); }
  void TearDown() override {
    forgetProgramEndForTest();
    // The request leaves every later loop returning at once until a main loop has run.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
  }
};

}  // namespace

TEST_F(ProgramEndRequest, EndsTheLoopAHandlerWaitsInAndEveryLoopStartedAfterIt) {
  QEventLoop waiting;
  bool timedOut = false;
  QTimer::singleShot(0, [] { subRequestProgramEnd(); });
  QTimer::singleShot(5000, &waiting, [&] {
    timedOut = true;
    waiting.quit();
  });
  waiting.exec();
  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(programEndRequested);
  EXPECT_TRUE(programEnding);

  // A loop the handler starts on its way out returns at once, as a box would.
  QEventLoop later;
  QElapsedTimer clock;
  clock.start();
  QTimer::singleShot(5000, &later, &QEventLoop::quit);
  later.exec();
  EXPECT_LT(clock.elapsed(), 4000);
}

TEST_F(ProgramEndRequest, NothingIsAskedOnceTheEndIsRequestedAndEveryBoxIsDismissed) {
  ScriptedPrompts scripted;
  struct Case {
    PromptButtons buttons;
    PromptAnswer dismissed;
  };
  const Case cases[] = {{PromptButtons::Ok, PromptAnswer::Ok},
                        {PromptButtons::OkCancel, PromptAnswer::Cancel},
                        {PromptButtons::YesNo, PromptAnswer::No},
                        {PromptButtons::YesNoCancel, PromptAnswer::Cancel},
                        {PromptButtons::RetryCancel, PromptAnswer::Cancel},
                        {PromptButtons::AbortRetryIgnore, PromptAnswer::Abort}};
  // Before the request the installed service answers; a user exit's boxes still show.
  programEnding = true;
  scripted.answer(PromptAnswer::Yes);
  EXPECT_EQ(msgBox(QStringLiteral("Overwrite?"), PromptButtons::YesNo), PromptAnswer::Yes);
  ASSERT_EQ(scripted.count(), 1u);

  subRequestProgramEnd();
  for (const Case& box : cases) {
    scripted.answer(PromptAnswer::Yes);
    EXPECT_EQ(msgBox(QStringLiteral("Prozess canceled..."), box.buttons, PromptIcon::Question, TitleSuffix::None,
                     PromptAnswer::Yes),
              box.dismissed);
  }
  EXPECT_EQ(prompts().input({QStringLiteral("Name"), QStringLiteral("New name:"), QStringLiteral("a.jpg")}),
            std::nullopt);
  EXPECT_EQ(prompts().folder({QStringLiteral("Target"), QStringLiteral("/tmp")}), QString());
  EXPECT_EQ(scripted.count(), 1u) << "shown after the request: " << scripted.last().text.toStdString();

  // A fresh start of the windows (View > Refresh, the first start after its dialog) does not
  // forget an ending asked for before it.
  subInitGlobals();
  EXPECT_TRUE(programEndRequested);
  EXPECT_TRUE(programEnding);
  msgBox(QStringLiteral("Again"));
  EXPECT_EQ(scripted.count(), 1u);
}
