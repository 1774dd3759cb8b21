/*
 * Checks the window layout rules without creating windows. It covers which layout a screen width
 * and the Shift key pick, where the fixed-size main window is centred, and the ordered steps that
 * place and show each child form in layouts 1 and 2. It also covers the geometry of the compact
 * browser, views and thumbnail cells. Positions and sizes are in twips; screen pixels become twips
 * by multiplying by 15, the factor twipsToPixels divides by. The helpers below filter the step
 * list so that a plan can be compared form by form, in order.
 */
#include <gtest/gtest.h>

#include "mainwindow/WindowLayout.h"

using namespace WindowLayout;

TEST(WindowLayout, ChoosesTheLayoutByScreenWidthAndShift) {
  struct Case {
    int width;
    bool shift;
    int layout;
    bool large;
    bool small;
  };
  // A width of 800 picks compact layout 2 and flags a small screen, while 640 stays on layout 1
  // with neither flag. Shift forces layout 2 and clears both flags. Widths above 1024 count as
  // large; 1024 itself does not.
  const Case cases[] = {
      {640, false, 1, false, false},  {800, false, 2, false, true},  {800, true, 2, false, false},
      {1024, false, 1, false, false}, {1152, false, 1, true, false}, {1280, false, 1, true, false},
      {1280, true, 2, false, false},  {1025, false, 1, true, false}, {1023, false, 1, false, false},
  };
  for (const Case& c : cases) {
    const LayoutChoice choice = chooseLayout(c.width, c.shift);
    EXPECT_EQ(choice.layout, c.layout) << c.width << (c.shift ? " with Shift" : "");
    EXPECT_EQ(choice.largeScreen, c.large) << c.width;
    EXPECT_EQ(choice.smallScreen, c.small) << c.width;
  }
  EXPECT_FALSE(needsCentredMainWindow(1024));
  EXPECT_TRUE(needsCentredMainWindow(1025));
}

TEST(WindowLayout, CentresTheFixedMainWindowSize) {
  // 1280 by 1024 pixels is 19200 by 15360 twips. So the left is (19200 - 15480) / 2 = 1860 twips,
  // or 124 pixels, and the top is (15360 - 11220) / 2 = 2070 twips, or 138 pixels.
  const TwipRect r = centredMainWindow(QSize(1280, 1024));
  EXPECT_EQ(r.width, 15480);
  EXPECT_EQ(r.height, 11220);
  EXPECT_DOUBLE_EQ(r.left, (1280 * 15 - 15480) / 2.0);
  EXPECT_DOUBLE_EQ(r.top, (1024 * 15 - 11220) / 2.0);
  EXPECT_EQ(twipsToPixels(r.width), 1032);
  EXPECT_EQ(twipsToPixels(r.height), 748);
  EXPECT_EQ(twipsToPixels(r.left), 124);
  EXPECT_EQ(twipsToPixels(r.top), 138);
}

namespace {
struct Expected {
  const char* form;
  int left;
  int top;
  std::optional<int> width;
  std::optional<int> height;
  bool visible;
};

// Keeps only the PlaceWindow steps, in the order the plan lists them.
std::vector<ArrangeStep> placements(int layout) {
  std::vector<ArrangeStep> steps;
  for (const ArrangeStep& step : arrangementSteps(layout))
    if (step.kind == ArrangeStep::Kind::PlaceWindow) steps.push_back(step);
  return steps;
}

// Lists the splash texts and marks the point where the large view becomes current, keeping their
// relative order.
QStringList texts(int layout) {
  QStringList result;
  for (const ArrangeStep& step : arrangementSteps(layout)) {
    if (step.kind == ArrangeStep::Kind::SplashText) result << step.text;
    if (step.kind == ArrangeStep::Kind::ShowLargeView) result << QStringLiteral("<large view current>");
  }
  return result;
}

// Each step must match the expected form, position, size and final visibility. An empty width or
// height means the step keeps the form's designed size. SCOPED_TRACE names the form in every
// failure of its row.
void expectPlan(int layout, const std::vector<Expected>& expected) {
  const auto steps = placements(layout);
  ASSERT_EQ(steps.size(), expected.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(expected[i].form);
    EXPECT_EQ(steps[i].form, QLatin1String(expected[i].form));
    EXPECT_EQ(steps[i].left, expected[i].left);
    EXPECT_EQ(steps[i].top, expected[i].top);
    EXPECT_EQ(steps[i].width, expected[i].width);
    EXPECT_EQ(steps[i].height, expected[i].height);
    EXPECT_EQ(steps[i].visibleAtEnd, expected[i].visible);
  }
}
}  // namespace

TEST(WindowLayout, NormalLayoutTilesTheWindowsAtTheirDesignedSizes) {
  // The three view forms share one position, and only the large view ends visible.
  expectPlan(1, {
                    {"frmFiletree", 1840, 705, {}, {}, true},
                    {"frmToolbox", 0, 0, {}, {}, true},
                    {"frmToolboxFile", 0, 705, {}, {}, true},
                    {"frmClipboard", 0, 7080, {}, {}, true},
                    {"frmShowLarge", 8055, 705, {}, {}, true},
                    {"frmShowSmall", 8055, 705, {}, {}, false},
                    {"frmShowDia", 8055, 705, {}, {}, false},
                });
  EXPECT_EQ(texts(1), (QStringList{QStringLiteral("Loading Toolwindows..."), QStringLiteral("Loading Clipboard..."),
                                   QStringLiteral("Loading Showwindows..."), QStringLiteral("<large view current>")}));
  // The designed outer sizes make the windows meet without gaps.
  const auto browser = designOf(QStringLiteral("frmFiletree"));
  const auto panel = designOf(QStringLiteral("frmToolboxFile"));
  ASSERT_TRUE(browser && panel);
  // Each check allows one pixel of rounding between a stored left or top and the size of the
  // window before it plus its border.
  EXPECT_NEAR(twipsToPixels(1840), twipsToPixels(panel->clientWidth + kStandingBorderTwips), 1);
  EXPECT_NEAR(twipsToPixels(7080), twipsToPixels(705 + panel->clientHeight + kStandingBorderTwips), 1);
  EXPECT_NEAR(twipsToPixels(8055), twipsToPixels(1840 + browser->clientWidth + kStandingBorderTwips), 1);
}

TEST(WindowLayout, CompactLayoutStacksTheColumnBesideTheViews) {
  // The browser and clipboard stack in a 4700-twip column, with the clipboard starting where the
  // browser's 4565-twip height ends. The three views sit to the right at 7700 twips high; the
  // large one is placed last and is the only one left visible.
  expectPlan(2, {
                    {"frmFiletree", 0, 0, 4700, 4565, true},
                    {"frmToolbox", 0, 0, {}, {}, false},
                    {"frmToolboxFile", 0, 705, {}, {}, false},
                    {"frmClipboard", 0, 4565, 4700, {}, true},
                    {"frmShowSmall", 4700, 0, {}, 7700, false},
                    {"frmShowDia", 4700, 0, {}, 7700, false},
                    {"frmShowLarge", 4700, 0, {}, 7700, true},
                });
  EXPECT_EQ(texts(2),
            (QStringList{QStringLiteral("Loading Toolwindows..."), QStringLiteral("Loading Clipboard..."),
                         QStringLiteral("Loading Showwindows (small)..."),
                         QStringLiteral("Loading Showwindows (slideshow)..."),
                         QStringLiteral("Loading Showwindows (large)..."), QStringLiteral("<large view current>")}));
}

TEST(WindowLayout, OtherLayoutNumbersPlaceNothing) {
  EXPECT_TRUE(arrangementSteps(0).empty());
  EXPECT_TRUE(arrangementSteps(3).empty());
}

TEST(WindowLayout, CompactFileBrowserGivesTreeAndListEqualWidths) {
  // The expected widths fit the given width less 120, halved: (4700 - 120) / 2 = 2290 for both the
  // tree and the list.
  const CompactFiletree c = compactFiletree(4700, 4565, 240);
  EXPECT_EQ(c.lblTitleWidth, 4700);
  EXPECT_EQ(c.dirTreeWidth, 2290);
  EXPECT_EQ(c.fileListWidth, 2290);
  EXPECT_EQ(c.dirTreeHeight, 3595);
  EXPECT_EQ(c.fileListHeight, 3595);
  EXPECT_EQ(c.fileListLeft, 2365);
  EXPECT_EQ(c.lblPathWidth, 3185);
  EXPECT_EQ(c.lblPathTop, 3880);
  EXPECT_EQ(c.lblFileNameTop, 4195);
  EXPECT_EQ(c.cmdCopyPathLeft, 3230);
  EXPECT_EQ(c.cmdCopyPathFilenameTop, 4195);
  EXPECT_EQ(c.lblFileCountLeft, 3410);
  EXPECT_EQ(c.lblFilesizeTop, 4195);
  EXPECT_EQ(c.picSetSizeTop, 240);
  EXPECT_EQ(c.picSetSizeLeft, 2330);
  EXPECT_EQ(c.picSetSizeHeight, 3570);
  // A width read back from whole pixels still halves to a whole twip.
  EXPECT_EQ(compactFiletree(4695, 4560, 240).dirTreeWidth, 2288);  // 2287.5 to even
}

TEST(WindowLayout, CompactViewsGiveTheirFitBoxesTheFrameHeight) {
  // The large view and the slideshow each pass their own reserve and gap constants. In the large
  // view the fit box takes the same height as the picture border.
  const CompactView large = compactView(7700, 2160, kLargeViewReserve, kLargeViewGap);
  EXPECT_EQ(large.picBorderHeight, 5050);
  EXPECT_EQ(large.box.width, 6615);
  EXPECT_EQ(large.box.height, 5050);
  EXPECT_EQ(large.imMainHeight, 5050);
  EXPECT_EQ(large.lblFilePathNameTop, 7335);
  EXPECT_EQ(large.lblFileSizeTop, 7335);
  EXPECT_EQ(large.lblImgSizeTop, 7575);

  const CompactView dia = compactView(7700, 3120, kSlideshowReserve, kSlideshowGap);
  EXPECT_EQ(dia.box.height, 4100);
  EXPECT_EQ(dia.lblFilePathNameTop, 7340);
  EXPECT_EQ(dia.lblImgSizeTop, 7580);
}

TEST(WindowLayout, CompactThumbnailCellsShrinkToThreeRowsOfTheColumn) {
  const std::array<int, 9> designed{3000, 3000, 3000, 5160, 5160, 5160, 7320, 7320, 7320};
  // The nine cells sit in three rows of three, and each row shares one top. The first row keeps
  // 3000, and each further row starts 1557 twips lower: the 1332-twip frame plus 225.
  const CompactThumbnails t = compactThumbnails(7700, designed);
  EXPECT_EQ(t.frameHeight, 1332);  // 3995 / 3 stored as a whole twip
  EXPECT_EQ(t.imageHeight, 732);
  EXPECT_EQ(t.labelTop, 1037);
  EXPECT_EQ(t.smallBox.width, 1815);
  EXPECT_EQ(t.smallBox.height, 732);
  EXPECT_EQ(t.frameTop, (std::array<int, 9>{3000, 3000, 3000, 4557, 4557, 4557, 6114, 6114, 6114}));
}
