/*
 * Exercises ProgressBarModel, which holds a progress bar's properties and mirrors them into a
 * window object reachable through window(). Each test reads properties from a map, where an empty
 * map gives the defaults. It then calls setters and compares the model's values with the window's
 * state, its message count, and the property names passed to onPropertyChanged, which Recorder
 * collects.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/AppError.h"
#include "core/ProgressBarModel.h"

namespace {

struct Recorder {
  QStringList notices;
  void attach(ProgressBarModel& model) {
    // The lambda captures the Recorder, so it must be attached only while the Recorder is alive.
    model.onPropertyChanged = [this](const QString& name) { notices << name; };
  }
};

TEST(ProgressBarModel, ReadWithDefaultsSendsRangeZeroToHundred) {
  ProgressBarModel bar;
  // With an empty map the range is 0 to 100. Border style 1 gives a static edge without a client
  // edge, and nothing differs from the defaults, so nothing is written.
  bar.readProperties({});
  ASSERT_TRUE(bar.window());
  EXPECT_EQ(bar.Min(), 0);
  EXPECT_EQ(bar.Max(), 100);
  EXPECT_EQ(bar.window()->min, 0);
  EXPECT_EQ(bar.window()->max, 100);
  EXPECT_EQ(bar.BorderStyle(), 1);
  EXPECT_TRUE(bar.window()->staticEdge);
  EXPECT_FALSE(bar.clientEdge());
  EXPECT_TRUE(bar.writeProperties().empty());
}

TEST(ProgressBarModel, SameValueSendsNothingAndNotifiesNothing) {
  ProgressBarModel bar;
  bar.readProperties({});
  Recorder recorder;
  recorder.attach(bar);
  // Only this first change notifies. Both later rounds set values equal to the current ones, so
  // neither sends a window message nor a notice.
  bar.setPosition(40);
  const int messages = bar.window()->messages;
  for (int round = 0; round < 2; ++round) {
    bar.setPosition(40);
    bar.setMax(100);
    bar.setMin(0);
    bar.setSmooth(false);
    bar.setOrientation(0);
    bar.setBorderStyle(1);
    bar.setStep(1);
  }
  EXPECT_EQ(bar.window()->messages, messages);
  EXPECT_EQ(recorder.notices, QStringList{"Position"});
}

TEST(ProgressBarModel, PositionOutsideTheRangeIsClampedByTheWindowOnly) {
  ProgressBarModel bar;
  bar.readProperties({});
  // The model stores any position, while the window clamps it into its range: -1 becomes 0 and 250
  // becomes 100.
  bar.setPosition(-1);
  EXPECT_EQ(bar.Position(), -1);
  EXPECT_EQ(bar.window()->position, 0);
  EXPECT_DOUBLE_EQ(bar.window()->filled(), 0.0);
  bar.setPosition(250);
  EXPECT_EQ(bar.window()->position, 100);
  bar.setMax(10);  // shrinking the range pulls the position in
  bar.setPosition(7);
  // Lowering max to 5 while the window is at 7 pulls its position down to 5.
  bar.setMax(5);
  EXPECT_EQ(bar.window()->position, 5);
}

TEST(ProgressBarModel, StepItWithAndWithoutWindow) {
  ProgressBarModel detached;
  // Without a window, StepIt adds the step to Position, giving 0 + 3 = 3.
  detached.setStep(3);
  detached.StepIt();
  EXPECT_EQ(detached.Position(), 3);
  detached.setPosition(INT32_MAX - 1);
  // Adding 3 to INT32_MAX - 1 would overflow, so StepIt throws and the position stays unchanged.
  EXPECT_THROW(detached.StepIt(), AppError);
  EXPECT_EQ(detached.Position(), INT32_MAX - 1);

  ProgressBarModel bar;
  bar.readProperties({});
  bar.setPosition(95);
  bar.StepIt();  // the window steps by its own step (10) and starts over past the end
  EXPECT_EQ(bar.window()->position, 0);
  EXPECT_EQ(bar.Position(), 95);  // the property is not read back
}

TEST(ProgressBarModel, OrientationChangeRecreatesWithEverythingKept) {
  ProgressBarModel bar;
  bar.readProperties({});
  bar.setMax(50);
  bar.setPosition(20);
  bar.setForeColor(0x0000FF);
  bar.setBorderStyle(2);
  // Changing orientation recreates the window, so its handle differs afterwards.
  const int before = bar.hwnd();
  Recorder recorder;
  recorder.attach(bar);
  bar.setOrientation(1);
  ASSERT_NE(bar.hwnd(), before);
  EXPECT_TRUE(bar.window()->vertical);
  EXPECT_EQ(bar.window()->max, 50);
  EXPECT_EQ(bar.window()->position, 20);
  EXPECT_EQ(bar.window()->barColor, 0x0000FF);
  // Border style 2 maps to a client edge in place of the static edge.
  EXPECT_FALSE(bar.window()->staticEdge);
  EXPECT_TRUE(bar.clientEdge());
  EXPECT_EQ(recorder.notices.last(), "Orientation");
}

TEST(ProgressBarModel, NewInstanceSavesMinAndContainerColour) {
  ProgressBarModel bar;
  // A new instance stores Min 1 and the container's colour as BackColor. These two differ from the
  // defaults, so they are the only values written.
  bar.initNewInstance(0x00C0C0C0);
  EXPECT_EQ(bar.BorderStyle(), 1);
  EXPECT_EQ(bar.Min(), 1);
  EXPECT_EQ(bar.window()->min, 0);  // the window keeps its own range
  const auto saved = bar.writeProperties();
  EXPECT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved.at("Min"), 1);
  EXPECT_EQ(saved.at("BackColor"), 0x00C0C0C0);
}

TEST(ProgressBarModel, OldControlGetsTheSixteenBitRange) {
  // The minimum fills the low 16 bits and the maximum the high 16 bits. For 0 and 100 this is
  // 0x0064 << 16. For -1 and 70000 it is 0xFFFF low and 70000 = 0x11170 cut to 0x1170 high, giving
  // 0x1170FFFF.
  EXPECT_EQ(ProgressBarModel::packRange16(0, 100), 0x640000u);
  EXPECT_EQ(ProgressBarModel::packRange16(-1, 70000), 0x1170FFFFu);
  ProgressBarModel bar;
  // Even when the window lacks 32-bit ranges, a max of 200 still reaches it.
  bar.setWindowSupportsRange32(false);
  bar.readProperties({{"Max", 200}});
  EXPECT_EQ(bar.window()->max, 200);
}

TEST(ProgressBarModel, ColoursTranslateOrFallBackToTheWindowDefault) {
  ProgressBarModel bar;
  // The callback answers only index 0x0D, so kHighlight must translate to that index for the
  // second check to pass.
  bar.setSystemColors([](int index) -> std::optional<int64_t> {
    if (index == 0x0D) return 0x112233;
    return std::nullopt;
  });
  EXPECT_EQ(bar.translateColor(0x00ABCDEF), 0x00ABCDEF);
  EXPECT_EQ(bar.translateColor(ProgressBarModel::kHighlight), 0x112233);
  // A system colour index with no answer, and the 0x02000000 form, both give -1, which stands for
  // the window's default colour.
  EXPECT_EQ(bar.translateColor(0x80000099), -1);
  EXPECT_EQ(bar.translateColor(0x02000000), -1);
}

}  // namespace
