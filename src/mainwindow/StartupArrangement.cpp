/*
 * Lays out the standing MDI windows at startup from the ArrangeStep list that WindowLayout gives
 * for a layout number. Each step shows splash text, makes the large view current, or places a
 * window in twips and can compact its inner controls. The compaction helpers measure controls,
 * pass those numbers to WindowLayout's compact calculations, and write back both the control
 * geometry and the shared boxes (ClipboardBox, SmallBox, DiaBox, LargeBox). The file tree has its
 * own two-pass arrangement. When a `later` scheduler is given, hidden thumbnail and slideshow
 * windows are placed only after the other steps.
 */
#include "mainwindow/StartupArrangement.h"

#include <QMdiSubWindow>
#include <optional>

#include "core/AppError.h"
#include "core/SharedState.h"
#include "core/StartupTrace.h"
#include "mainwindow/MDIFormMain.h"
#include "mainwindow/StandingWindows.h"
#include "mainwindow/WindowLayout.h"
#include "mainwindow/frmSplash.h"

namespace {

using WindowLayout::ArrangeStep;
using WindowLayout::pixelsToTwips;
using WindowLayout::twipsToPixels;

// Each field that is left empty keeps the control's current value on that edge or size.
struct TwipGeometry {
  std::optional<int> left = std::nullopt;
  std::optional<int> top = std::nullopt;
  std::optional<int> width = std::nullopt;
  std::optional<int> height = std::nullopt;
};

// Sets what is given of a control's place, in twips of its parent.
void setTwips(QWidget* control, const TwipGeometry& g) {
  // Controls that were not found arrive as nullptr and are ignored, so callers can pass
  // findControl results directly.
  if (!control) return;
  QRect r = control->geometry();
  if (g.left) r.moveLeft(twipsToPixels(*g.left));
  if (g.top) r.moveTop(twipsToPixels(*g.top));
  if (g.width) r.setWidth(twipsToPixels(*g.width));
  if (g.height) r.setHeight(twipsToPixels(*g.height));
  control->setGeometry(r);
}

// When the control is missing, the designed twip value stands in for the measurement.
int topTwips(QWidget* control, int designed) { return control ? pixelsToTwips(control->y()) : designed; }
int widthTwips(QWidget* control, int designed) { return control ? pixelsToTwips(control->width()) : designed; }

void place(QMdiSubWindow* window, const ArrangeStep& step) {
  QRect r = window->geometry();
  // Left and top are always set from the step, while width and height change only when the step
  // gives them.
  r.moveTo(twipsToPixels(step.left), twipsToPixels(step.top));
  if (step.width) r.setWidth(twipsToPixels(*step.width));
  if (step.height) r.setHeight(twipsToPixels(*step.height));
  window->setGeometry(r);
}

int outerWidth(QMdiSubWindow* window) { return pixelsToTwips(window->width()); }
int outerHeight(QMdiSubWindow* window) { return pixelsToTwips(window->height()); }

void compactClipboard(QMdiSubWindow* window) {
  QWidget* form = window->widget();
  for (const char* name : {"PicBorder", "PicMain", "ImMain"}) {
    // The picture controls are hidden and the fit option is disabled, leaving only the title and
    // the frame in the window.
    if (QWidget* control = findControl(form, QLatin1String(name))) control->hide();
  }
  if (QWidget* fit = findControl(form, QStringLiteral("ChkPictIm"))) fit->setEnabled(false);
  setTwips(findControl(form, QStringLiteral("lblTitle")), {.width = outerWidth(window)});
  if (QWidget* frame = findControl(form, QStringLiteral("frameClipboard")))
    setTwips(frame, {.left = WindowLayout::centredLeft(outerWidth(window), widthTwips(frame, 3855))});
  ClipboardBox = WindowLayout::kCompactClipboardBox;
}

void compactThumbnails(QMdiSubWindow* window) {
  QWidget* page = window->widget();
  // These are the designed tops of the nine cells, three rows of three that are 2160 twips apart.
  // A cell's measured top replaces its value whenever that frame exists.
  std::array<int, 9> designedTops{3000, 3000, 3000, 5160, 5160, 5160, 7320, 7320, 7320};
  for (int i = 0; i < 9; ++i)
    designedTops[size_t(i)] = topTwips(findControl(page, QStringLiteral("Frame"), i), designedTops[size_t(i)]);
  const WindowLayout::CompactThumbnails cells = WindowLayout::compactThumbnails(outerHeight(window), designedTops);
  for (int i = 0; i < 9; ++i) {
    setTwips(findControl(page, QStringLiteral("Frame"), i), {.height = cells.frameHeight});
    setTwips(findControl(page, QStringLiteral("Images"), i), {.height = cells.imageHeight});
    setTwips(findControl(page, QStringLiteral("lblFileSize"), i), {.top = cells.labelTop});
    setTwips(findControl(page, QStringLiteral("lblIndex"), i), {.top = cells.labelTop});
  }
  SmallBox = cells.smallBox;
  // Only the cells of the second and third rows, indexes 3 to 8, get new tops; the first row keeps
  // its place.
  for (int j = 3; j < 9; ++j)
    setTwips(findControl(page, QStringLiteral("Frame"), j), {.top = cells.frameTop[size_t(j)]});
}

// This code is shared by the slideshow and the large view. The caller passes the shared box to
// fill, DiaBox or LargeBox, by reference.
void compactView(QMdiSubWindow* window, int designedPicBorderTop, int reserve, int gap, BoxSize& box) {
  QWidget* view = window->widget();
  QWidget* picBorder = findControl(view, QStringLiteral("PicBorder"));
  const WindowLayout::CompactView v =
      WindowLayout::compactView(outerHeight(window), topTwips(picBorder, designedPicBorderTop), reserve, gap);
  setTwips(picBorder, {.height = v.picBorderHeight});
  box = v.box;
  setTwips(findControl(view, QStringLiteral("ImMain")), {.height = v.imMainHeight});
  setTwips(findControl(view, QStringLiteral("lblFilePathName")), {.top = v.lblFilePathNameTop});
  setTwips(findControl(view, QStringLiteral("lblFileSize")), {.top = v.lblFileSizeTop});
  QWidget* imageSize = findControl(view, QStringLiteral("lblImgSize"));
  setTwips(imageSize, {.top = v.lblImgSizeTop});
  // The image size label is moved to its new place even though it is then hidden.
  if (imageSize) imageSize->hide();
}

void compactInner(QMdiSubWindow* window, const QString& form) {
  // Forms without a case here keep their inner controls unchanged.
  if (form == QLatin1String("frmClipboard"))
    compactClipboard(window);
  else if (form == QLatin1String("frmShowSmall"))
    compactThumbnails(window);
  else if (form == QLatin1String("frmShowDia"))
    compactView(window, 3120, WindowLayout::kSlideshowReserve, WindowLayout::kSlideshowGap, DiaBox);
  else if (form == QLatin1String("frmShowLarge"))
    compactView(window, 2160, WindowLayout::kLargeViewReserve, WindowLayout::kLargeViewGap, LargeBox);
}

}  // namespace

void subArrangeFiletree(MDIFormMain& main, int pbytLayout) {
  // Only layouts 1 and 2 arrange the file tree; any other value returns before the window is
  // looked up.
  if (pbytLayout != 1 && pbytLayout != 2) return;
  ErrorScope scope;
  QMdiSubWindow* window = nullptr;
  scope.run([&] {
    window = main.standingWindow(QStringLiteral("frmFiletree"));
    window->hide();
  });
  // When no window was obtained, nothing is arranged or shown.
  if (!window) return;
  const std::vector<ArrangeStep> steps = WindowLayout::arrangementSteps(pbytLayout);
  const auto step = std::find_if(steps.begin(), steps.end(),
                                 [](const ArrangeStep& s) { return s.form == QLatin1String("frmFiletree"); });
  // Layout 1 only moves the window. Layout 2 also resizes it and refits its controls.
  if (pbytLayout == 1) {
    scope.run([&] { place(window, *step); });
  } else {
    // Layout 2 first applies the width alone and shows and hides the window once at that width.
    // Only then does it apply the full step, including the height.
    scope.run([&] {
      ArrangeStep widthOnly = *step;
      widthOnly.height.reset();
      place(window, widthOnly);
      window->show();
      window->hide();
      place(window, *step);
    });
    scope.run([&] {
      QWidget* browser = window->widget();
      QWidget* tree = findControl(browser, QStringLiteral("DirTree"));
      const WindowLayout::CompactFiletree c =
          WindowLayout::compactFiletree(outerWidth(window), outerHeight(window), topTwips(tree, 240));
      auto control = [&](const char* name) { return findControl(browser, QLatin1String(name)); };
      setTwips(control("lblTitle"), {.width = c.lblTitleWidth});
      setTwips(tree, {.width = c.dirTreeWidth, .height = c.dirTreeHeight});
      setTwips(control("FileList"), {.left = c.fileListLeft, .width = c.fileListWidth, .height = c.fileListHeight});
      setTwips(control("lblPath"), {.top = c.lblPathTop, .width = c.lblPathWidth});
      setTwips(control("lblFileName"), {.top = c.lblFileNameTop, .width = c.lblFileNameWidth});
      setTwips(control("cmdCopyPath"), {.left = c.cmdCopyPathLeft, .top = c.cmdCopyPathTop});
      setTwips(control("cmdCopyPathFilename"), {.left = c.cmdCopyPathFilenameLeft, .top = c.cmdCopyPathFilenameTop});
      setTwips(control("lblFileCount"), {.left = c.lblFileCountLeft, .top = c.lblFileCountTop});
      setTwips(control("lblFilesize"), {.left = c.lblFilesizeLeft, .top = c.lblFilesizeTop});
      setTwips(control("picSetSize"), {.left = c.picSetSizeLeft, .top = c.picSetSizeTop, .height = c.picSetSizeHeight});
    });
  }
  // The window is shown at the end of both layouts.
  window->show();
}

namespace {

// Matches thumbnail and slideshow windows whose step leaves them hidden; only these can be put
// off.
bool isHiddenView(const ArrangeStep& step) {
  return step.kind == ArrangeStep::Kind::PlaceWindow && !step.visibleAtEnd &&
         (step.form == QLatin1String("frmShowSmall") || step.form == QLatin1String("frmShowDia"));
}

void placeStandingWindow(MDIFormMain& main, const ArrangeStep& step) {
  QMdiSubWindow* window = main.standingWindow(step.form);
  place(window, step);
  window->show();
  // The window is shown before its controls are compacted, and only then gets its final
  // visibility.
  if (step.compactInner) compactInner(window, step.form);
  window->setVisible(step.visibleAtEnd);
}

}  // namespace

void subArrangeStartupWindows(MDIFormMain& main, int pbytLayout,
                              const std::function<void(std::function<void()>)>& later) {
  ErrorScope scope;
  std::vector<ArrangeStep> hiddenViews;
  for (const ArrangeStep& step : WindowLayout::arrangementSteps(pbytLayout)) {
    // With a scheduler, hidden views are set aside instead of placed now. Without one, every step
    // runs in order.
    if (later && isHiddenView(step)) {
      hiddenViews.push_back(step);
      continue;
    }
    switch (step.kind) {
      case ArrangeStep::Kind::SplashText: scope.run([&] { subSetSplashStatus(step.text); }); break;
      case ArrangeStep::Kind::ShowLargeView:
        scope.run([&] { main.mnuViewPictureLARGE_Click(); });
        StartupTrace::mark("large view current");
        break;
      case ArrangeStep::Kind::PlaceWindow:
        if (step.form == QLatin1String("frmFiletree")) {
          // The file tree step is handed to subArrangeFiletree with the whole layout number, which
          // looks up its own step.
          subArrangeFiletree(main, pbytLayout);
          StartupTrace::mark("frmFiletree");
          break;
        }
        scope.run([&] { placeStandingWindow(main, step); });
        StartupTrace::mark(qPrintable(step.form));
        break;
    }
  }
  if (!hiddenViews.empty()) {
    // hiddenViews is copied into the callback because the local vector ends with this call. main
    // is captured by reference, so it must still exist when `later` runs the callback.
    later([&main, hiddenViews] {
      ErrorScope deferred;
      for (const ArrangeStep& step : hiddenViews) deferred.run([&] { placeStandingWindow(main, step); });
    });
  }
}
