/*
 * Turns screen sizes and window sizes into the layout choice, the ordered arrangement steps and
 * the twip positions of layout 2's inner controls. The functions hold no state apart from the one
 * static design table that designOf searches.
 */
#include "mainwindow/WindowLayout.h"

#include "core/VbMath.h"

namespace WindowLayout {

namespace {
// A computed length is stored as a whole twip.
int whole(double twips) { return static_cast<int>(roundHalfEven(twips)); }

ArrangeStep splash(const char* text) {
  ArrangeStep step;
  step.kind = ArrangeStep::Kind::SplashText;
  step.text = QString::fromLatin1(text);
  return step;
}

// An unset width or height leaves that size to the window; layout 1 passes neither, so its windows
// keep their designed sizes.
ArrangeStep place(const char* form, int left, int top, bool visible, std::optional<int> width = std::nullopt,
                  std::optional<int> height = std::nullopt, bool compactInner = false) {
  ArrangeStep step;
  step.kind = ArrangeStep::Kind::PlaceWindow;
  step.form = QString::fromLatin1(form);
  step.left = left;
  step.top = top;
  step.width = width;
  step.height = height;
  step.visibleAtEnd = visible;
  step.compactInner = compactInner;
  return step;
}

ArrangeStep showLarge() {
  ArrangeStep step;
  step.kind = ArrangeStep::Kind::ShowLargeView;
  return step;
}
}  // namespace

// Widths matched by none of the branches, e.g. 900, fall through to layout 1 with both flags
// false, the struct's defaults.
LayoutChoice chooseLayout(int screenWidthPixels, bool shiftHeld) {
  LayoutChoice choice;
  if (shiftHeld) {
    choice.layout = 2;
  } else if (screenWidthPixels == 1024) {
    choice.layout = 1;
  } else if (screenWidthPixels == 800) {
    choice.layout = 2;
    choice.smallScreen = true;
  } else if (screenWidthPixels > 1024) {
    choice.layout = 1;
    choice.largeScreen = true;
  }
  return choice;
}

TwipRect centredMainWindow(QSize screenPixels) {
  TwipRect rect;
  rect.width = kCentredWidth;
  rect.height = kCentredHeight;
  // For a 1280 by 1024 pixel screen: left (19200 - 15480) / 2 = 1860 and top (15360 - 11220) / 2 =
  // 2070 twips; a screen smaller than the frame gives negative values.
  rect.top = (screenPixels.height() * kTwipsPerPixel - rect.height) / 2;
  rect.left = (screenPixels.width() * kTwipsPerPixel - rect.width) / 2;
  return rect;
}

const std::array<StandingWindowDesign, 7>& standingWindowDesigns() {
  static const std::array<StandingWindowDesign, 7> designs = {{
      {"frmToolbox", 15255, 675},
      {"frmToolboxFile", 1815, 6345},
      {"frmFiletree", 6180, 6345},
      {"frmClipboard", 8025, 3105},
      {"frmShowLarge", 7200, 9480},
      {"frmShowSmall", 7200, 9480},
      {"frmShowDia", 7200, 9480},
  }};
  return designs;
}

std::optional<StandingWindowDesign> designOf(const QString& form) {
  for (const StandingWindowDesign& design : standingWindowDesigns()) {
    // Form names match without regard to case; an unknown name gives nullopt.
    if (form.compare(QLatin1String(design.form), Qt::CaseInsensitive) == 0) return design;
  }
  return std::nullopt;
}

std::vector<ArrangeStep> arrangementSteps(int layout) {
  if (layout == 1) {
    // The large view is placed and shown before showLarge makes it current; the small and
    // slideshow views follow at the same spot and stay hidden.
    return {
        splash("Loading Toolwindows..."),
        place("frmFiletree", 1840, 705, true),
        place("frmToolbox", 0, 0, true),
        place("frmToolboxFile", 0, 705, true),
        splash("Loading Clipboard..."),
        place("frmClipboard", 0, 7080, true),
        splash("Loading Showwindows..."),
        place("frmShowLarge", 8055, 705, true),
        showLarge(),
        place("frmShowSmall", 8055, 705, false),
        place("frmShowDia", 8055, 705, false),
    };
  }
  if (layout == 2) {
    // The file browser takes the column's top 4700 by 4565 and the clipboard starts at 4565 below
    // it. All three views share left 4700 and height 7700, and the large view comes last, the only
    // one visible.
    return {
        splash("Loading Toolwindows..."),
        place("frmFiletree", 0, 0, true, kCompactColumnWidth, kCompactClipboardTop, true),
        place("frmToolbox", 0, 0, false),
        place("frmToolboxFile", 0, 705, false),
        splash("Loading Clipboard..."),
        place("frmClipboard", 0, kCompactClipboardTop, true, kCompactColumnWidth, std::nullopt, true),
        splash("Loading Showwindows (small)..."),
        place("frmShowSmall", 4700, 0, false, std::nullopt, kCompactColumnHeight, true),
        splash("Loading Showwindows (slideshow)..."),
        place("frmShowDia", 4700, 0, false, std::nullopt, kCompactColumnHeight, true),
        splash("Loading Showwindows (large)..."),
        place("frmShowLarge", 4700, 0, true, std::nullopt, kCompactColumnHeight, true),
        showLarge(),
    };
  }
  return {};
}

CompactFiletree compactFiletree(int windowWidth, int windowHeight, int dirTreeTop) {
  CompactFiletree c{};
  c.lblTitleWidth = windowWidth;
  // With a 4700 by 4565 window: dirTreeWidth (4700 - 120) / 2 = 2290, dirTreeHeight 3595,
  // fileListLeft 2365, lblPathWidth 3185, lblPathTop 3880, copy buttons at 3230 and counts at
  // 3410. Later fields read earlier ones, so the order of the assignments matters.
  c.dirTreeWidth = whole((windowWidth - 120) / 2.0);
  c.dirTreeHeight = windowHeight - 970;
  c.fileListWidth = c.dirTreeWidth;
  c.fileListHeight = c.dirTreeHeight;
  c.fileListLeft = c.dirTreeWidth + 75;
  c.lblPathWidth = windowWidth - 1515;
  c.lblPathTop = c.dirTreeHeight + 285;
  c.lblFileNameWidth = c.lblPathWidth;
  c.lblFileNameTop = c.dirTreeHeight + 600;
  c.cmdCopyPathLeft = c.lblPathWidth + 45;
  c.cmdCopyPathTop = c.lblPathTop;
  c.cmdCopyPathFilenameLeft = c.cmdCopyPathLeft;
  c.cmdCopyPathFilenameTop = c.lblFileNameTop;
  c.lblFileCountLeft = c.cmdCopyPathLeft + 180;
  c.lblFileCountTop = c.lblPathTop;
  c.lblFilesizeLeft = c.lblFileCountLeft;
  c.lblFilesizeTop = c.lblFileNameTop;
  c.picSetSizeTop = dirTreeTop;
  c.picSetSizeLeft = c.dirTreeWidth + 40;
  c.picSetSizeHeight = c.dirTreeHeight - 25;
  return c;
}

CompactView compactView(int windowHeight, int picBorderTop, int reserve, int gap) {
  CompactView v{};
  // windowHeight 7700 with the large view's reserve 2650 gives a 5050-twip frame; with
  // picBorderTop 100 and gap 125 the labels sit at 5275 and 5515.
  v.picBorderHeight = windowHeight - reserve;
  v.box = BoxSize{6615, v.picBorderHeight};
  v.imMainHeight = v.picBorderHeight;
  v.lblFilePathNameTop = picBorderTop + v.picBorderHeight + gap;
  v.lblFileSizeTop = v.lblFilePathNameTop;
  v.lblImgSizeTop = v.lblFilePathNameTop + 240;
  return v;
}

CompactThumbnails compactThumbnails(int pageHeight, const std::array<int, 9>& designedFrameTops) {
  CompactThumbnails t{};
  // pageHeight 7700: (7700 - 3705) / 3 = 1331.67, stored as 1332; the image is then 732 high and
  // its label at 1037.
  t.frameHeight = whole((pageHeight - 3705) / 3.0);
  t.imageHeight = t.frameHeight - 600;
  t.labelTop = t.imageHeight + 305;
  t.smallBox = BoxSize{1815, t.frameHeight - 600};
  t.frameTop = designedFrameTops;
  // Each cell is one frame plus 225 below the cell three places earlier. For j >= 6, j - 3 reads a
  // cell already moved, so the third row stacks on the new second row; the designed tops of cells
  // 3 to 8 are overwritten.
  for (size_t j = 3; j < 9; ++j) t.frameTop[j] = t.frameTop[j - 3] + t.frameHeight + 225;
  return t;
}

}  // namespace WindowLayout
