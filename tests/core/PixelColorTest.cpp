/*
 * Tests how a colour value becomes decimal and hex RGB texts, and the prompt that offers to copy
 * them. The prompt tests answer the box through ScriptedPrompts and watch the system clipboard to
 * see whether anything was copied.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "core/PixelColor.h"
#include "support/ScriptedPrompts.h"

namespace {

// The low byte of the value is red and the high byte blue. For example, 0x0A0B0C gives red 0x0C =
// 12, green 11 and blue 10, so the texts are "012 011 010" and "#0C0B0A".
TEST(PixelColor, TextsGiveRedGreenBlueInDecimalAndHex) {
  const struct {
    quint32 bgr;
    const char* decimal;
    const char* hex;
  } cases[] = {
      {0x0000FF, "255 000 000", "#FF0000"}, {0x0A0B0C, "012 011 010", "#0C0B0A"}, {0x0080FF, "255 128 000", "#FF8000"},
      {0xFFFFFF, "255 255 255", "#FFFFFF"}, {0x000000, "000 000 000", "#000000"}, {0xFF0000, "000 000 255", "#0000FF"},
  };
  for (const auto& c : cases) {
    const PixelColorTexts texts = fctPixelColorTexts(c.bgr);
    EXPECT_EQ(texts.decimal, QString::fromUtf8(c.decimal)) << c.bgr;
    EXPECT_EQ(texts.hex, QString::fromUtf8(c.hex)) << c.bgr;
  }
}

class PixelColorPrompt : public ::testing::Test {
 protected:
  // Known text on the clipboard before each test lets a test tell a copy from no copy.
  void SetUp() override { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }
  ScriptedPrompts prompts;
};

// One Yes answer makes fctShowPixelColor return true and puts both texts on the clipboard as a
// single line.
TEST_F(PixelColorPrompt, YesCopiesTheColourAsOneText) {
  prompts.answer(PromptAnswer::Yes);
  EXPECT_TRUE(fctShowPixelColor(0x0000FF));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("You clicked on color with the following properties: \n\n"
                                                "    RGB-value:   255 000 000\n    Hex-value:   #FF0000\n\n"
                                                "Copy current color-properties to clipboard?"));
  EXPECT_EQ(prompts.last().buttons, PromptButtons::YesNoCancel);
  EXPECT_EQ(prompts.last().icon, PromptIcon::Information);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Glimmerpane"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("RGB=255 000 000 || Hex=#FF0000"));
}

TEST_F(PixelColorPrompt, NoEndsThePickAndCancelKeepsItOpenBothLeavingTheClipboard) {
  // The answers are queued and used in order: No for the first call, which returns true, and
  // Cancel for the second, which returns false.
  prompts.answer(PromptAnswer::No).answer(PromptAnswer::Cancel);
  EXPECT_TRUE(fctShowPixelColor(0x0A0B0C));
  EXPECT_FALSE(fctShowPixelColor(0x0A0B0C));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

}  // namespace
