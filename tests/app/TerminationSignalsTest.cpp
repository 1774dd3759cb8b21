#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/TerminationSignals.h"
#include "core/ProgramEnding.h"
#include "core/Prompts.h"
#include "support/ScriptedPrompts.h"

// The signal lands in the middle of a handler's work. The work that runs on knows of the
// ending at once, the event loop hears of it at its next turn, and once the listener is gone
// (the program has begun to end) further signals are only noted: the process lives on to end
// by itself.
TEST(TerminationSignals, AnEndingIsKnownAtOnceAndLaterSignalsAreOnlyNoted) {
  forgetProgramEndForTest();
  ScriptedPrompts scripted;
  int heard = 0;
  {
    const TerminationSignals termination([&heard] { ++heard; });
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(programEndRequested);
    EXPECT_TRUE(programEnding);
    scripted.answer(PromptAnswer::Yes);
    EXPECT_EQ(msgBox(QStringLiteral("Replace the file?"), PromptButtons::YesNo), PromptAnswer::No);
    EXPECT_EQ(scripted.count(), 0u) << "asked after the signal";

    QElapsedTimer clock;
    clock.start();
    while (heard == 0 && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(heard, 1);
  }
  for (int number : {SIGTERM, SIGINT, SIGHUP}) ASSERT_EQ(::raise(number), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(programEndRequested);
  forgetProgramEndForTest();
}
