/*
 * Builds the slideshow view on top of the large view and runs a slideshow from a timer. The
 * constructor adds the slideshow frame, the Loop and Fullscreen boxes, the slide-time scroll bar
 * and the Start and Break buttons, then restores their state from Settings. Start and Break go
 * through subSetSlideshowState. While Slideshow.Running is set, each timeout steps the browser's
 * file list by one entry; it wraps to the first entry when Loop is ticked and otherwise ends the
 * run at the last entry. The options are written back to Settings once, on close or on
 * destruction, whichever comes first.
 */
#include "pictures/frmShowDia.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "core/AppError.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "core/NumberText.h"
#include "core/OfficeBorder.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/TextFit.h"
#include "core/Twips.h"
#include "core/VbMath.h"
#include "core/WindowHelpers.h"
#include "pictures/FullscreenSlideshow.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/SlideshowState.h"

namespace {

constexpr int kPicDefWidth = 441;
constexpr int kPicDefHeight = 380;

// Settings keep flags as the text "1" or "0".
QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Whole seconds of a slide time in milliseconds, rounded half to even (2500 -> 2).
long slideSeconds(int milliseconds) { return roundHalfEvenToLong(milliseconds / 1000.0); }

// The stored slide time in milliseconds: the settings keep seconds with fractions ("2.5"),
// checked to lie in the scroll bar's range when the file was read.
int slideMilliseconds(const QString& storedSeconds, int minimum, int maximum) {
  const double seconds = fctFiniteNumber(storedSeconds.trimmed()).value_or(minimum / 1000.0);
  return static_cast<int>(std::clamp(roundHalfEven(seconds * 1000), double(minimum), double(maximum)));
}

// The browser's visible file list, or null when the browser window is not loaded; every caller
// checks for null.
FileListView* fileList() {
  frmFiletree* browser = frmFiletree::instance();
  return browser ? browser->FileList() : nullptr;
}

}  // namespace

frmShowDia::frmShowDia(QWidget* parent)
    : frmShowLarge(Design{"frmShowDia", "Show Files in Slideshow", 3120, 5625, kPicDefWidth, kPicDefHeight, &DiaBox,
                          &AppSettings::DiaAuto, &AppSettings::DiaFull, &AppSettings::DiaView},
                   parent) {
  frameDiaShow_ = new QGroupBox(QStringLiteral("Slideshow"), this);
  frameDiaShow_->setObjectName(QStringLiteral("FrameDiaShow"));
  subPlaceTwips(frameDiaShow_, 240, 2160, 6615, 855);
  lblDiaShowIndex_ = new QLabel(frameDiaShow_);
  lblDiaShowIndex_->setObjectName(QStringLiteral("lblDiaShowIndex"));
  lblDiaShowIndex_->setToolTip(QStringLiteral("Current file"));
  lblDiaShowIndex_->move(twipsToPixels(120), twipsToPixels(375));
  lblDiaShowTime_ = new QLabel(QStringLiteral("2s"), frameDiaShow_);
  lblDiaShowTime_->setObjectName(QStringLiteral("lblDiaShowTime"));
  lblDiaShowTime_->setToolTip(QStringLiteral("Time to wait"));
  lblDiaShowTime_->move(twipsToPixels(4680), twipsToPixels(375));

  chkLoop_ = new QCheckBox(QStringLiteral("Loop slideshow"), this);
  chkLoop_->setObjectName(QStringLiteral("chkLoop"));
  chkLoop_->setToolTip(QStringLiteral("Loop slideshow automatically"));
  // Both boxes start a little left of their drawn place, still right of the frame's index, so
  // that the longer caption fits before the scroll bar at the view's font.
  subPlaceTwips(chkLoop_, 1200, 2390, 1455, 255);
  chkFS_ = new QCheckBox(QStringLiteral("Fullscreen Slideshow"), this);
  chkFS_->setObjectName(QStringLiteral("chkFS"));
  chkFS_->setToolTip(QStringLiteral("Show slideshow fullscreen"));
  subPlaceTwips(chkFS_, 1200, 2650, 1815, 255);
  scrollDiaShowTime_ = new QScrollBar(Qt::Horizontal, this);
  scrollDiaShowTime_->setObjectName(QStringLiteral("ScrollDiaShowTime"));
  // This is the same 1000 to 20000 ms range as the fullscreen window's time bar, so values copied
  // between the two always fit; one step is one second.
  scrollDiaShowTime_->setRange(1000, 20000);
  scrollDiaShowTime_->setSingleStep(1000);
  scrollDiaShowTime_->setPageStep(2000);
  scrollDiaShowTime_->setValue(2000);
  subPlaceTwips(scrollDiaShowTime_, 3360, 2500, 1455, 255);
  for (QWidget* box : {static_cast<QWidget*>(chkLoop_), static_cast<QWidget*>(chkFS_)})
    subFitControlToText(box, scrollDiaShowTime_->x() - 2);

  cmdStart_ = new QToolButton(this);
  cmdStart_->setObjectName(QStringLiteral("cmdStart"));
  cmdStart_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  cmdStart_->setToolTip(QStringLiteral("Start slideshow"));
  subPlaceTwips(cmdStart_, 5400, 2400, 495, 495);
  cmdBreak_ = new QToolButton(this);
  cmdBreak_->setObjectName(QStringLiteral("cmdBreak"));
  cmdBreak_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
  cmdBreak_->setToolTip(QStringLiteral("Stop slideshow"));
  cmdBreak_->setEnabled(false);
  subPlaceTwips(cmdBreak_, 6120, 2400, 495, 495);
  // The frame's labels stay readable above the boxes that overlap its lower edge.
  frameDiaShow_->lower();

  timerDiaShow_ = new QTimer(this);
  timerDiaShow_->setObjectName(QStringLiteral("TimerDiaShow"));
  // A start runs with this 1 ms interval until its first tick, which restarts the timer with the
  // scroll bar's value.
  timerDiaShow_->setInterval(1);

  connect(cmdStart_, &QToolButton::clicked, this, &frmShowDia::cmdStart_Click);
  connect(cmdBreak_, &QToolButton::clicked, this, &frmShowDia::cmdBreak_Click);
  connect(timerDiaShow_, &QTimer::timeout, this, &frmShowDia::TimerDiaShow_Timer);
  connect(scrollDiaShowTime_, &QScrollBar::valueChanged, this, &frmShowDia::ScrollDiaShowTime_Change);
  // Ticking Loop or Fullscreen only hands the focus back; their states are read later, by the tick
  // and by the save.
  for (QAbstractButton* box : {static_cast<QAbstractButton*>(chkLoop_), static_cast<QAbstractButton*>(chkFS_)})
    connect(box, &QAbstractButton::clicked, this, &frmShowDia::restoreFocus);

  // Load: what the large view's load does not already do.
  lblDiaShowIndex_->clear();
  lblDiaShowIndex_->adjustSize();
  chkFS_->setChecked(Settings.DiaRunFull.toInt() != 0);
  chkLoop_->setChecked(Settings.DiaRunLoop.toInt() != 0);
  // setValue emits valueChanged only on a change, which updates the time label; a stored 2000 ms
  // leaves the bar at its value and the label at its matching "2s".
  scrollDiaShowTime_->setValue(
      slideMilliseconds(Settings.DiaRunTime, scrollDiaShowTime_->minimum(), scrollDiaShowTime_->maximum()));
  for (QWidget* button : {cmdStart_, cmdBreak_}) subApplyOfficeBorder(button);
}

// The destructor and closeEvent both save; the flag in saveSlideshowOptions lets only the first of
// them write.
frmShowDia::~frmShowDia() { saveSlideshowOptions(); }

void frmShowDia::closeEvent(QCloseEvent* event) {
  saveSlideshowOptions();
  frmShowLarge::closeEvent(event);
}

void frmShowDia::saveSlideshowOptions() {
  // The flag is set once and never cleared, so Settings hold the controls as they stood at the
  // first close or destruction.
  if (slideshowOptionsSaved_) return;
  slideshowOptionsSaved_ = true;
  Settings.DiaRunFull = flagText(chkFS_->isChecked());
  Settings.DiaRunLoop = flagText(chkLoop_->isChecked());
  // Only whole seconds are stored: a bar at 3500 ms is stored as "4" and is read back later as
  // 4000 ms.
  Settings.DiaRunTime = QString::number(slideSeconds(scrollDiaShowTime_->value()));
}

void frmShowDia::showFile(const QString& path, const QString& fileLabel, const QString& sizeLabel,
                          const QString& indexText) {
  // The index label is filled and resized before the base class fills the picture and the file
  // labels.
  lblDiaShowIndex_->setText(indexText);
  lblDiaShowIndex_->adjustSize();
  frmShowLarge::showFile(path, fileLabel, sizeLabel);
}

void frmShowDia::ScrollDiaShowTime_Change() {
  // Worked: 7000 shows "7s"; 4500 shows "4s", because rounding is half to even.
  lblDiaShowTime_->setText(QString::number(slideSeconds(scrollDiaShowTime_->value())) + QLatin1Char('s'));
  lblDiaShowTime_->adjustSize();
  restoreFocus();
}

void frmShowDia::setSlideshowControlsEnabled(bool enabled) {
  chkFS_->setEnabled(enabled);
  cmdStart_->setEnabled(enabled);
  cmdBreak_->setEnabled(!enabled);
  // The buttons are looked up by object name; a name with no child is skipped.
  for (const char* name : {"cmdCopy", "cmdPaste", "cmdSave", "cmdPrint", "cmdDelete", "cmdShow"})
    if (auto* button = findChild<QWidget*>(QLatin1String(name))) button->setEnabled(enabled);
  for (QWidget* control :
       {static_cast<QWidget*>(OptDefWin()), static_cast<QWidget*>(OptNewWin()), static_cast<QWidget*>(optFS()),
        static_cast<QWidget*>(ImMain()), PicBorder(), static_cast<QWidget*>(chkAutoSizeFs())})
    control->setEnabled(enabled);
}

void frmShowDia::cmdStart_Click() {
  // Any run is stopped first, so a failed check below leaves the slideshow off.
  subSetSlideshowState(false);
  FileListView* list = fileList();
  // With no browser or fewer than two entries only the message shows; otherwise the run starts
  // only when fctCheckSingleFileSelected(true) returns true.
  if (!list || list->listCount() < 2)
    msgBox(QStringLiteral("You need at least two files to run a slideshow..."), PromptButtons::Ok,
           PromptIcon::Information);
  else if (fctCheckSingleFileSelected(true))
    subSetSlideshowState(true);
  restoreFocus();
}

void frmShowDia::cmdBreak_Click() {
  subSetSlideshowState(false);
  restoreFocus();
}

void frmShowDia::endOfRun() {
  // A run that is both fullscreen and running ends through FullscreenSlideshow::playClick; every
  // other case ends through subSetSlideshowState(false).
  if (Slideshow.Fullscreen && Slideshow.Running)
    FullscreenSlideshow::playClick();
  else
    subSetSlideshowState(false);
}

void frmShowDia::TimerDiaShow_Timer() {
  if (!Slideshow.Running) return;
  // No further tick while this one runs: a step may wait for the user in a message box,
  // and ticks queued behind it would step on past pictures nobody saw.
  timerDiaShow_->stop();
  ErrorScope scope;
  scope.run([&] {
    // The first tick after a start only clears the flag, so the entry selected at the start stays
    // for one full slide time before the first step.
    if (bitDiaFirstTick) {
      bitDiaFirstTick = false;
      return;
    }
    FileListView* list = fileList();
    if (!list) return;
    const int count = list->listCount();
    // Worked with five entries: at index 2 the tick selects 3; at index 3 it selects 4, the last
    // one, and without Loop it ends the run in the same tick; at index 4 with Loop it wraps to 0.
    if (list->listIndex() < count - 1) {
      subDeselectCurrentFile();
      list->setSelected(list->listIndex() + 1, true);
      if (list->listIndex() == count - 1 && !chkLoop_->isChecked()) endOfRun();
    } else if (chkLoop_->isChecked()) {
      subDeselectCurrentFile();
      list->setSelected(0, true);
    } else {
      endOfRun();
    }
  });
  // On a failure the list is refreshed, the run is stopped and the error is shown; the timer stays
  // stopped.
  if (const auto failure = scope.take()) {
    subRefreshFileList(QStringLiteral("diashow"), QString(), false);
    subSetSlideshowState(false);
    subShowError(*failure);
    return;
  }
  // The new slide time counts from the next wait on; a stop during the step leaves the
  // timer off with the 1 ms a start begins with.
  if (Slideshow.Running) timerDiaShow_->start(scrollDiaShowTime_->value());
}

// Only mouse presses are handled here; every other event, and every press not matched below, goes
// to the large view's filter.
bool frmShowDia::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    // The fitted picture takes no presses here.
    if (watched == ImMain()) return true;
    // Ctrl with the left button reads the colour under the pointer, picture or not.
    if (watched == PicMain() && press->button() == Qt::LeftButton && press->modifiers() == Qt::ControlModifier) {
      fctShowPixelColor(PicMain(), press->position().x(), press->position().y());
      return true;
    }
  }
  return frmShowLarge::eventFilter(watched, event);
}
