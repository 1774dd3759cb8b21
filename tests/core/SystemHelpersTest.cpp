/*
 * Covers small system helpers: pixel and twip conversion to centimetres, the colour index table
 * and BGR packing, operating system name text, registry writes and screen saver inhibition. The
 * registry and screen saver tests run against FakePlatform, which records each write or call in
 * place of the system. ScriptedPrompts catches any error box.
 */
#include <gtest/gtest.h>

#include <QSysInfo>

#include "core/ColorIndex.h"
#include "core/Twips.h"
#include "core/SystemInfo.h"
#include "core/SystemSettings.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"

namespace {

TEST(ScreenUnits, PixelsBecomeCentimetresWithTwoDecimals) {
  // Each pair is a pixel count and its centimetre value rounded to two decimals; the same table is
  // checked in pixels and in twips.
  const std::pair<long, double> cases[] = {{0, 0.0}, {1, 0.03}, {37, 0.98}, {100, 2.64}, {640, 16.89}, {1024, 27.02}};
  for (const auto& [pixels, cm] : cases) {
    EXPECT_DOUBLE_EQ(fctPixelsToCmX(pixels, false), cm) << pixels;
    EXPECT_DOUBLE_EQ(fctPixelsToCmY(pixels, false), cm) << pixels;
    // With true the input is taken as twips, so pixels times kTwipsPerPixel must give the same
    // centimetres.
    EXPECT_DOUBLE_EQ(fctPixelsToCmX(pixels * kTwipsPerPixel, true), cm) << pixels;
    EXPECT_DOUBLE_EQ(fctPixelsToCmY(pixels * kTwipsPerPixel, true), cm) << pixels;
  }
  // 1500 twips gives the same 2.64 as 100 pixels, so 1500 twips is 100 pixels' worth.
  EXPECT_DOUBLE_EQ(fctPixelsToCmX(1500, true), 2.64);
  EXPECT_DOUBLE_EQ(fctPixelsToCmX(7, true), 0.01);  // less than a pixel still counts
}

TEST(ColorIndex, BackgroundChoicesAndBlackForAnythingElse) {
  const std::pair<int, quint32> cases[] = {{0, 0x000000}, {1, 0xFFFFFF}, {2, 0xC0C0C0},   {3, 0x0000FF},
                                           {4, 0x00FF00}, {5, 0xFF0000}, {6, 0xFFFF00},   {7, 0xFF00FF},
                                           {8, 0x00FFFF}, {9, 0x000000}, {255, 0x000000}, {-1, 0x000000}};
  // Indices outside 0 to 8, including 255 and -1, give 0.
  for (const auto& [index, bgr] : cases) EXPECT_EQ(fctColorValueByIndex(index), bgr) << index;
  EXPECT_EQ(fctColorByIndex(3), QColor(Qt::red));
  EXPECT_EQ(fctColorByIndex(5), QColor(Qt::blue));
  EXPECT_EQ(fctColorByIndex(8), QColor(Qt::yellow));
  // Red goes in the low byte: red 0x0C, green 0x0B and blue 0x0A become 0x0A0B0C, which is why
  // index 3, with value 0x0000FF, compares equal to red.
  EXPECT_EQ(bgrOfColor(QColor(0x0C, 0x0B, 0x0A)), 0x0A0B0Cu);
}

// Linux reports its own name; the Windows names of old do not apply here.
TEST(SystemInfo, NameIsTheDistributionsAndTheKernelFollows) {
  const QString info = fctGetOSVersionInfo();
  const QStringList lines = info.split(QLatin1Char('\n'));
  // Three lines: the product name, the kernel version and an empty last line.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QSysInfo::prettyProductName());
  EXPECT_EQ(lines[1], QSysInfo::kernelVersion());
  EXPECT_EQ(lines[2], QString());
  EXPECT_EQ(fctGetOSName(), QSysInfo::prettyProductName());
  // Only the text before the first CR LF is kept, and a string without any line break comes back
  // whole.
  EXPECT_EQ(fctFirstLineOf(QStringLiteral("Name\r\n5.1.2600\r\nPack")), QStringLiteral("Name"));
  EXPECT_EQ(fctFirstLineOf(QStringLiteral("Only")), QStringLiteral("Only"));
}

class SystemSettingsTest : public ::testing::Test {
 protected:
  FakePlatform fake;
  ScriptedPrompts prompts;
  const QString key = QStringLiteral("Software\\Glimmerpane");
};

TEST_F(SystemSettingsTest, RegistryValueTypeFollowsTheValue) {
  const struct {
    QVariant value;
    RegistryValue written;
  } cases[] = {
      {QStringLiteral("1"), RegistryValue::ofText(QStringLiteral("1"))},
      {QString(), RegistryValue::ofText(QString())},
      {2, RegistryValue::ofNumber(2)},
      {2.5, RegistryValue::ofNumber(2)},
      {3.5, RegistryValue::ofNumber(4)},
      {-7, RegistryValue::ofNumber(-7)},
      {true, RegistryValue::ofNumber(-1)},
      {QVariant(), RegistryValue::ofNumber(0)},
      {qint64(2147483647), RegistryValue::ofNumber(2147483647)},
  };
  // Text stays text, even when empty. Fractions are rounded half to even, so 2.5 gives 2 and 3.5
  // gives 4. True becomes -1, an empty variant becomes 0, and the largest 32-bit int still fits.
  for (const auto& c : cases) {
    fake.registry.writes.clear();
    subWriteRegistryValue(RegistryRoot::CurrentUser, key, QStringLiteral("Contexts"), c.value);
    ASSERT_EQ(fake.registry.writes.size(), 1u) << c.value.toString().toStdString();
    EXPECT_EQ(fake.registry.writes[0].value, c.written) << c.value.toString().toStdString();
    EXPECT_EQ(fake.registry.writes[0].root, RegistryRoot::CurrentUser);
    EXPECT_EQ(fake.registry.writes[0].subKey, key);
    EXPECT_EQ(fake.registry.writes[0].valueName, QStringLiteral("Contexts"));
  }
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(SystemSettingsTest, ValuesThatAreNoNumberOrTooLargeAreNotWritten) {
  // One past the 32-bit maximum is reported as error 6 and is not written.
  subWriteRegistryValue(RegistryRoot::CurrentUser, key, QStringLiteral("x"), qint64(2147483648LL));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Error 6: Overflow"))) << prompts.last().text.toStdString();
  // A type mismatch (13) is one the reporter never shows.
  subWriteRegistryValue(RegistryRoot::CurrentUser, key, QStringLiteral("x"), QDate(2005, 3, 15));
  // The date is a type mismatch: nothing is written and no further prompt appears.
  EXPECT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(fake.registry.writes.empty());
}

TEST_F(SystemSettingsTest, StringWriterAndAFailingKeyThatShowsNothing) {
  subWriteRegistryString(RegistryRoot::CurrentUser, QStringLiteral("Control Panel\\Desktop"),
                         QStringLiteral("TileWallpaper"), QStringLiteral("0"));
  ASSERT_EQ(fake.registry.writes.size(), 1u);
  EXPECT_EQ(fake.registry.writes[0].value, RegistryValue::ofText(QStringLiteral("0")));
  // With the fake failing, neither writer adds a record or shows a prompt, so the single record is
  // still the first write.
  fake.registry.succeed = false;
  subWriteRegistryString(RegistryRoot::CurrentUser, key, QStringLiteral("a"), QStringLiteral("b"));
  subWriteRegistryValue(RegistryRoot::CurrentUser, key, QStringLiteral("a"), 1);
  EXPECT_EQ(fake.registry.writes.size(), 1u);
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(SystemSettingsTest, ScreenSaverOffInhibitsAndOnWithdraws) {
  subEnableScreenSaver(false);
  subEnableScreenSaver(true);
  // The fake records the inhibit state: turning the saver off inhibits it (true), and turning it
  // on withdraws that (false).
  EXPECT_EQ(fake.screenSaver.calls, (std::vector<bool>{true, false}));
}

}  // namespace
