/*
 * Compares the geometric effects byte for byte with ImageMagick's convert, run as an external
 * process on the same random pictures, and checks rotation, flips, mirror, earthquake and
 * resample. Those checks use worked examples, inverse pairs, progress calls and edge sizes.
 * Pictures go out and come back as PPM through the fixture helpers. If the convert binary is
 * missing, the comparison is skipped instead of failed.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "PictureFixtures.h"
#include "effects/ColourPoint.h"
#include "effects/TransformGeometric.h"

using namespace fixtures;

namespace {
// The colours differ only in red, so each pixel's origin can be read back after a transform.
const Rgb A{1, 0, 0}, B{2, 0, 0}, C{3, 0, 0}, D{4, 0, 0}, E{5, 0, 0}, F{6, 0, 0};

// Runs ImageMagick on a picture and reads its answer back.
bool imageMagick(const cDIBSection& in, const QStringList& operation, cDIBSection& out, QString& why) {
  // An empty result means the binary is not on PATH, and why carries that as the reason to skip.
  const QString program = QStandardPaths::findExecutable(QStringLiteral("convert-im6.q16"));
  if (program.isEmpty()) {
    why = QStringLiteral("convert-im6.q16 is not installed");
    return false;
  }
  QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("in.ppm")), target = dir.filePath(QStringLiteral("out.ppm"));
  // If the input file cannot be written, false is returned with why left empty.
  if (!writePpm(in, source)) return false;
  QProcess process;
  // -depth 8 and the ppm: prefix make the output binary PPM with maxval 255, the only form readPpm
  // accepts.
  process.start(program,
                QStringList{source} + operation +
                    QStringList{QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("ppm:") + target});
  // A run over 60 seconds or a non-zero exit returns the tool's stderr as the reason.
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    why = QString::fromLocal8Bit(process.readAllStandardError());
    return false;
  }
  return readPpm(target, out);
}
}  // namespace

TEST(TransformGeometric, MatchesImageMagickByteForByte) {
  const struct {
    const char* name;
    QStringList operation;
    std::function<void(cDIBSection&)> ours;
  } cases[] = {
      {"flop", {QStringLiteral("-flop")}, subEffectFlipHorizontal},
      {"flip", {QStringLiteral("-flip")}, subEffectFlipVertical},
      {"rotate 90", {QStringLiteral("-rotate"), QStringLiteral("90")}, rotate90Clockwise},
      {"rotate 180", {QStringLiteral("-rotate"), QStringLiteral("180")}, rotate180},
      {"rotate 270", {QStringLiteral("-rotate"), QStringLiteral("270")}, subEffectRotate90CCW},
      {"negate", {QStringLiteral("-negate")}, subEffectInvert},
  };
  // Odd sizes, pictures across the rotation's tile edges (64), one-pixel and two-pixel lines.
  const std::pair<int, int> sizes[] = {{37, 23}, {131, 67}, {1, 9}, {9, 1}, {64, 65}, {65, 129}, {2, 130}, {130, 2}};
  for (const auto& c : cases)
    for (auto [w, h] : sizes) {
      // The seed comes from the size, so each size gets its own picture that repeats from run to
      // run; 37 x 23 uses 37*31 + 23 = 1170.
      const cDIBSection source = randomPicture(w, h, unsigned(w * 31 + h));
      cDIBSection expected;
      QString why;
      // The first failure to run the tool skips the whole test, including the cases not yet
      // reached.
      if (!imageMagick(source, c.operation, expected, why)) GTEST_SKIP() << why.toStdString();
      cDIBSection ours = copyOf(source);
      c.ours(ours);
      ASSERT_EQ(ours.Width(), expected.Width()) << c.name;
      ASSERT_EQ(ours.Height(), expected.Height()) << c.name;
      EXPECT_EQ(rgbBytes(ours), rgbBytes(expected)) << c.name << " " << w << "x" << h;
    }
}

TEST(TransformGeometric, RotationCounterClockwiseExampleAndFourTurns) {
  // Turned counter-clockwise, the right column becomes the top row, so 3 x 2 becomes 2 x 3 with C,
  // F on top.
  cDIBSection picture = fromRows({{A, B, C}, {D, E, F}});
  subEffectRotate90CCW(picture);
  ASSERT_EQ(picture.Width(), 2);
  ASSERT_EQ(picture.Height(), 3);
  EXPECT_EQ(rgbBytes(picture), rgbBytes(fromRows({{C, F}, {B, E}, {A, D}})));

  const cDIBSection original = randomPicture(13, 6, 2);
  cDIBSection turned = copyOf(original);
  // Four turns of a 13 x 6 picture must restore its size and every pixel.
  for (int i = 0; i < 4; ++i) subEffectRotate90CCW(turned);
  EXPECT_EQ(turned.Width(), 13);
  EXPECT_EQ(rgbBytes(turned), rgbBytes(original));

  // A one-pixel column turned counter-clockwise becomes one row.
  cDIBSection column = fromRows({{A}, {B}, {C}});
  subEffectRotate90CCW(column);
  EXPECT_EQ(rgbBytes(column), rgbBytes(fromRows({{A, B, C}})));
}

TEST(TransformGeometric, RotationClockwiseExampleLinesAndFourTurnsAcrossTiles) {
  cDIBSection picture = fromRows({{A, B, C}, {D, E, F}});
  rotate90Clockwise(picture);
  ASSERT_EQ(picture.Width(), 2);
  ASSERT_EQ(picture.Height(), 3);
  // Clockwise, the left column read bottom to top becomes the top row: D, A.
  EXPECT_EQ(rgbBytes(picture), rgbBytes(fromRows({{D, A}, {E, B}, {F, C}})));

  cDIBSection row = fromRows({{A, B, C, D}});
  rotate90Clockwise(row);
  EXPECT_EQ(rgbBytes(row), rgbBytes(fromRows({{A}, {B}, {C}, {D}})));
  cDIBSection column = fromRows({{A}, {B}, {C}});
  rotate90Clockwise(column);
  EXPECT_EQ(rgbBytes(column), rgbBytes(fromRows({{C, B, A}})));

  // 129 x 65 crosses the 64 tile edges with remainders, 64 x 64 is exactly one tile, and 3 x 200
  // is a thin strip. Each size must survive four clockwise turns and a clockwise turn undone by a
  // counter-clockwise one.
  for (auto [w, h] : {std::pair{129, 65}, std::pair{64, 64}, std::pair{3, 200}}) {
    const cDIBSection original = randomPicture(w, h, unsigned(w + h));
    cDIBSection turned = copyOf(original);
    for (int i = 0; i < 4; ++i) rotate90Clockwise(turned);
    EXPECT_EQ(turned.Width(), w);
    EXPECT_EQ(rgbBytes(turned), rgbBytes(original)) << w << "x" << h;
    cDIBSection back = copyOf(original);
    rotate90Clockwise(back);
    subEffectRotate90CCW(back);
    EXPECT_EQ(rgbBytes(back), rgbBytes(original)) << w << "x" << h;
  }
}

TEST(TransformGeometric, OnePassTurnsEqualTheFlipsTheyStandFor) {
  const cDIBSection original = randomPicture(71, 19, 6);
  cDIBSection composed = copyOf(original), direct = copyOf(original);
  subEffectFlipVertical(composed);
  subEffectFlipHorizontal(composed);
  // A half turn must equal a vertical flip plus a horizontal flip; adding a counter-clockwise
  // quarter turn then equals one clockwise turn.
  rotate180(direct);
  EXPECT_EQ(rgbBytes(direct), rgbBytes(composed));
  subEffectRotate90CCW(composed);
  direct = copyOf(original);
  rotate90Clockwise(direct);
  EXPECT_EQ(rgbBytes(direct), rgbBytes(composed));
}

TEST(TransformGeometric, RotationReportsProgressPerColumn) {
  ProgressRecorder progress;
  cDIBSection picture = randomPicture(5, 3, 1);
  subEffectRotate90CCW(picture);
  // A 5 x 3 source gives start maximum 4, which is width minus one, then one step for each of its
  // 5 columns and a single end.
  EXPECT_EQ(progress.starts, (std::vector<std::int32_t>{4}));
  EXPECT_EQ(progress.steps, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(progress.ends, 1);
}

TEST(TransformGeometric, HalfMirrorBounds) {
  // columnsOf reads the red of row 0 and rowsOf the red of column 0; ramp writes each pixel's x or
  // y into red, so the vectors show where pixels came from.
  const auto columnsOf = [](const cDIBSection& p) {
    std::vector<int> c;
    for (int x = 0; x < p.Width(); ++x) c.push_back(pixelAt(p, x, 0).red);
    return c;
  };
  const auto rowsOf = [](const cDIBSection& p) {
    std::vector<int> r;
    for (int y = 0; y < p.Height(); ++y) r.push_back(pixelAt(p, 0, y).red);
    return r;
  };
  const auto ramp = [](int w, int h, bool alongX) {
    cDIBSection p;
    p.Create(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) setPixel(p, x, y, {alongX ? x : y, 0, 0});
    return p;
  };
  const struct {
    const char* direction;
    int length;
    std::vector<int> expected;
  } cases[] = {
      {"LeftToRight", 4, {0, 1, 1, 0}},
      {"LeftToRight", 9, {0, 1, 2, 3, 4, 3, 2, 1, 0}},         // column 4 written onto itself
      {"LeftToRight", 11, {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0}},  // column 5 keeps its pixels
      {"RightToLeft", 5, {4, 3, 2, 3, 4}},
      {"TopToDown", 4, {0, 1, 1, 0}},
      {"DownToTop", 5, {4, 3, 2, 3, 4}},
      {"lefttoright", 4, {0, 1, 2, 3}},
      {"Sideways", 4, {0, 1, 2, 3}},
  };
  // LeftToRight copies the left half reversed onto the right, and RightToLeft does the opposite. A
  // direction in the wrong case or an unknown one leaves the picture unchanged.
  for (const auto& c : cases) {
    const QString direction = QString::fromLatin1(c.direction);
    // Directions starting with Top or Down mirror rows; the others mirror columns.
    const bool alongX = !direction.startsWith(QLatin1String("Top")) && !direction.startsWith(QLatin1String("Down"));
    cDIBSection picture = alongX ? ramp(c.length, 3, true) : ramp(3, c.length, false);
    subEffectMirror(picture, direction);
    EXPECT_EQ(alongX ? columnsOf(picture) : rowsOf(picture), c.expected) << c.direction << " " << c.length;
  }
}

TEST(TransformGeometric, EarthquakeShiftsEvenRowsRightAndOddRowsLeft) {
  const cDIBSection original = fromRows({{A, B, C, D, E, F}, {A, B, C, D, E, F}, {A, B, C, D, E, F}});
  cDIBSection picture = copyOf(original);
  // Shift 2 on a 6-wide picture: rows 0 and 2 move right with wrap-around to E F A B C D, and row
  // 1 moves left to C D E F A B.
  subEffectEarthquake(picture, 2);
  EXPECT_EQ(
      rgbBytes(picture),
      rgbBytes(fromRows({{E, F, A, B, C, D}, {C, D, E, F, A, B}, {E, F, A, B, C, D}})));  // odd height: last row right

  picture = copyOf(original);
  subEffectEarthquake(picture, 0);
  EXPECT_EQ(rgbBytes(picture), rgbBytes(original));
}

TEST(TransformGeometric, EarthquakeOnAPictureNarrowerThanItsShiftWrapsRound) {
  // Shift 5 on a picture 3 wide moves by 2; on 5 wide it comes back to where it was.
  cDIBSection narrow = fromRows({{A, B, C}, {A, B, C}});
  // The shift is taken modulo the width: 5 mod 3 = 2, so row 0 moves right to B C A and row 1 left
  // to C A B. 5 mod 5 = 0 leaves a 5-wide row as it was.
  subEffectEarthquake(narrow, 5);
  EXPECT_EQ(rgbBytes(narrow), rgbBytes(fromRows({{B, C, A}, {C, A, B}})));
  cDIBSection five = fromRows({{A, B, C, D, E}});
  subEffectEarthquake(five, 5);
  EXPECT_EQ(rgbBytes(five), rgbBytes(fromRows({{A, B, C, D, E}})));
  cDIBSection dot = fromRows({{A}});
  subEffectEarthquake(dot, 5);
  EXPECT_EQ(pixelAt(dot, 0, 0), A);
}

TEST(TransformGeometric, ResampleReplacesThePictureAtTheNewSize) {
  cDIBSection picture = randomPicture(8, 6, 4);
  // Width comes before height here, while cDIBSection::Resample takes the height first.
  subEffectResample(picture, 5, 3);
  EXPECT_EQ(picture.Width(), 5);
  EXPECT_EQ(picture.Height(), 3);
  // A zero size gives no bitmap, so the 5 x 3 picture is kept.
  subEffectResample(picture, 0, 0);  // no bitmap to be had: unchanged
  EXPECT_EQ(picture.Width(), 5);
}

TEST(TransformGeometric, EmptyBitmapsStayEmpty) {
  cDIBSection empty;
  subEffectFlipHorizontal(empty);
  subEffectFlipVertical(empty);
  subEffectRotate90CCW(empty);
  subEffectMirror(empty, QStringLiteral("LeftToRight"));
  subEffectEarthquake(empty, 5);
  // None of the effects creates bits for a picture that had none.
  EXPECT_EQ(empty.DIBSectionBitsPtr(), nullptr);
}
