#pragma once

#include <QSize>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/SharedState.h"
#include "core/Twips.h"

// The arithmetic of the main window's two arrangements of its standing windows. Every
// length is in twips (15 to one device-independent pixel); the windows code converts.
namespace WindowLayout {

using ::twipsToPixels;
// Whole pixels always make whole twips, and the arithmetic here stays in whole twips.
inline int pixelsToTwips(int pixels) { return static_cast<int>(pixels * ::kTwipsPerPixel); }

// Layout 1 is the normal arrangement, layout 2 the compact one for 800-pixel screens.
struct LayoutChoice {
  int layout = 1;
  bool largeScreen = false;  // wider than 1024 pixels: the main window gets its centred size
  bool smallScreen = false;  // exactly 800 pixels wide
};
// Shift held at that moment wins over the screen width.
LayoutChoice chooseLayout(int screenWidthPixels, bool shiftHeld);
// Screens wider than 1024 pixels give the main window a fixed centred size.
inline bool needsCentredMainWindow(int screenWidthPixels) { return screenWidthPixels > 1024; }

inline constexpr int kCentredWidth = 15480;
inline constexpr int kCentredHeight = 11220;

// Outer frame of the main window in twips: 15480 by 11220, centred on the screen.
struct TwipRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};
TwipRect centredMainWindow(QSize screenPixels);

// The standing windows have a one-pixel border: outer = designed client + 30 twips.
inline constexpr int kStandingBorderTwips = 30;

struct StandingWindowDesign {
  const char* form;
  int clientWidth;
  int clientHeight;
};
// The seven standing windows with their designed client sizes.
const std::array<StandingWindowDesign, 7>& standingWindowDesigns();
std::optional<StandingWindowDesign> designOf(const QString& form);

// One step of an arrangement: a splash status text, a window placement, or making the
// large view the current view.
struct ArrangeStep {
  enum class Kind { SplashText, PlaceWindow, ShowLargeView };
  Kind kind = Kind::SplashText;
  QString text;  // SplashText
  QString form;  // PlaceWindow
  int left = 0;  // outer position in twips
  int top = 0;
  std::optional<int> width;  // outer sizes set by the step; unset keeps the window's size
  std::optional<int> height;
  bool visibleAtEnd = true;
  bool compactInner = false;  // the window's inner controls are rearranged for layout 2
};
// The steps of layout 1 or 2 in their order; no step for any other layout number.
std::vector<ArrangeStep> arrangementSteps(int layout);

// Layout 2's fixed values.
inline constexpr int kCompactColumnWidth = 4700;
inline constexpr int kCompactColumnHeight = 7700;
inline constexpr int kCompactClipboardTop = kCompactColumnHeight - 3135;  // also the browser's height

// The file browser's controls in layout 2, each formula reading the values before it.
struct CompactFiletree {
  int lblTitleWidth, dirTreeWidth, dirTreeHeight, fileListWidth, fileListHeight, fileListLeft;
  int lblPathWidth, lblPathTop, lblFileNameWidth, lblFileNameTop;
  int cmdCopyPathLeft, cmdCopyPathTop, cmdCopyPathFilenameLeft, cmdCopyPathFilenameTop;
  int lblFileCountLeft, lblFileCountTop, lblFilesizeLeft, lblFilesizeTop;
  int picSetSizeTop, picSetSizeLeft, picSetSizeHeight;
};
CompactFiletree compactFiletree(int windowWidth, int windowHeight, int dirTreeTop);

// The large view (reserve 2650, gap 125) and the slideshow view (reserve 3600, gap 120) in
// layout 2: the picture frame takes the window's height less the reserve.
struct CompactView {
  int picBorderHeight;
  BoxSize box;  // LargeBox or DiaBox
  int imMainHeight;
  int lblFilePathNameTop;
  int lblFileSizeTop;
  int lblImgSizeTop;
};
inline constexpr int kLargeViewReserve = 2650;
inline constexpr int kLargeViewGap = 125;
inline constexpr int kSlideshowReserve = 3600;
inline constexpr int kSlideshowGap = 120;
CompactView compactView(int windowHeight, int picBorderTop, int reserve, int gap);

// The nine cells of the thumbnail page in layout 2 (three to a row; the first row keeps
// its designed top).
struct CompactThumbnails {
  int frameHeight;
  int imageHeight;
  int labelTop;
  std::array<int, 9> frameTop;
  BoxSize smallBox;
};
CompactThumbnails compactThumbnails(int pageHeight, const std::array<int, 9>& designedFrameTops);

// The clipboard viewer's tool frame centred across the window.
inline int centredLeft(int windowWidth, int frameWidth) { return (windowWidth - frameWidth) / 2; }

// The fit boxes the main window's load sets for layout 1.
struct FitBoxes {
  BoxSize large{6615, 6615};
  BoxSize small{1815, 1380};
  BoxSize dia{6615, 5625};
  BoxSize clipboard{3495, 2370};
  BoxSize renamer{975, 580};
  BoxSize effect{975, 810};
  BoxSize find{975, 500};
  BoxSize inet{1575, 975};
};
inline constexpr BoxSize kCompactClipboardBox{10, 10};

}  // namespace WindowLayout
