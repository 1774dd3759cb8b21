/*
 * A window that shows the clipboard's picture, either at actual size in PicMain inside the grey
 * PicBorder or stretched into ImMain, and offers tool buttons to show, save, print, inspect,
 * clear, refresh, and move it to or from a temporary file. A single-shot zero-interval timer
 * follows QClipboard::dataChanged so that another program's changes refresh the viewer. The
 * ownChanges_ count keeps the viewer's own clipboard writes from starting that timer. Its options
 * go into Settings once, on close or destruction. The static helpers read the loaded viewer's
 * controls when the registry has one, and otherwise read Settings.
 */
#include "pictures/frmClipboard.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "browser/FileCommands.h"
#include "core/AppError.h"
#include "core/ApplySettings.h"
#include "core/ButtonPictures.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/FileChecks.h"
#include "core/FormRegistry.h"
#include "core/NumberText.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/TextFit.h"
#include "core/Twips.h"
#include "core/VbMath.h"
#include "core/WindowHelpers.h"
#include "output/SavePictureFile.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/PictureLoader.h"
#include "pictures/ViewCommands.h"
#include "pictures/ViewTexts.h"
#include "pictures/ViewToolRow.h"

namespace {

// The clipboard fit box's default size in twips, the same 3495 x 2370 at which PicBorder and
// ImMain are placed.
constexpr long kClipboardBoxWidth = 3495;
constexpr long kClipboardBoxHeight = 2370;
// PicMain's default size in pixels, since subMovePicDef sets the geometry directly rather than
// through subPlaceTwips.
constexpr int kDefaultPicWidth = 231;
constexpr int kDefaultPicHeight = 156;

QToolButton* toolButton(QWidget* parent, const char* name, const QIcon& icon, const char* tip, int left, int top,
                        int width) {
  QToolButton* button = makeViewToolButton(parent, name, icon, tip);
  subPlaceTwips(button, left, top, width, 495);
  return button;
}

// These boxes stay hidden. cmdInfo_Click uses picInfo only to read a picture's natural size.
PictureBoxControl* hiddenBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* box = new PictureBoxControl(parent);
  box->setObjectName(QString::fromLatin1(name));
  subPlaceTwips(box, left, top, width, height);
  box->hide();
  return box;
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The colour depth as a bitmap would state it: pixels without alpha in 32 bits carry 24.
int colourDepth(const QImage& picture) {
  // For example, an RGB32 image (32 bits, no alpha) reports 24, while an ARGB32 image reports 32.
  if (picture.depth() == 32 && !picture.hasAlphaChannel()) return 24;
  return picture.depth();
}

}  // namespace

frmClipboard::frmClipboard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmClipboard"));
  subKeepPlainTwips(this);
  setWindowTitle(QStringLiteral("Clipboard"));
  setFixedSize(twipsToPixels(8025), twipsToPixels(3105));
  // The 8-point font is set before any caption is fitted, so the fitting below measures text in
  // this font.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  // Only an unset or non-positive ClipboardBox gets the default, so a size already stored
  // elsewhere is kept.
  if (ClipboardBox.width <= 0 || ClipboardBox.height <= 0) ClipboardBox = {kClipboardBoxWidth, kClipboardBoxHeight};

  lblTitle_ = new QLabel(QStringLiteral("Clipboard"), this);
  lblTitle_->setObjectName(QStringLiteral("lblTitle"));
  lblTitle_->setAlignment(Qt::AlignCenter);
  lblTitle_->setStyleSheet(QStringLiteral("background:#000080; color:white; font-weight:bold;"));
  subPlaceTwips(lblTitle_, 0, 0, 8055, 225);

  picFocus_ = new QWidget(this);
  picFocus_->setObjectName(QStringLiteral("picFocus"));
  picFocus_->setFocusPolicy(Qt::StrongFocus);
  subPlaceTwips(picFocus_, 0, 240, 255, 255);

  picBorder_ = new QWidget(this);
  picBorder_->setObjectName(QStringLiteral("PicBorder"));
  picBorder_->setAutoFillBackground(true);
  QPalette grey = picBorder_->palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  picBorder_->setPalette(grey);
  subPlaceTwips(picBorder_, 240, 480, 3495, 2370);
  // PicBorder starts hidden, and PicMain inside it moves relative to PicBorder's corner.
  picBorder_->hide();
  picMain_ = new PictureBoxControl(picBorder_);
  picMain_->setObjectName(QStringLiteral("PicMain"));
  picMain_->setCursor(Qt::CrossCursor);
  imMain_ = new ImageControl(this);
  imMain_->setObjectName(QStringLiteral("ImMain"));
  imMain_->setCursor(Qt::CrossCursor);
  // ImMain covers the same rectangle as PicBorder and stretches the picture to it.
  imMain_->setStretch(true);
  imMain_->moveTwips(240, 480);
  imMain_->resizeTwips(3495, 2370);

  frameClipboard_ = new QGroupBox(QStringLiteral("Cliboard Tools"), this);
  frameClipboard_->setObjectName(QStringLiteral("frameClipboard"));
  subPlaceTwips(frameClipboard_, 3960, 360, 3855, 2520);
  QWidget* f = frameClipboard_;
  chkAutoCopy_ = new QCheckBox(QStringLiteral("Autocopy File to Clipboard"), f);
  chkAutoCopy_->setObjectName(QStringLiteral("chkAutoCopy"));
  chkAutoCopy_->setToolTip(QStringLiteral("Copy file automatically to the clipboard"));
  subPlaceTwips(chkAutoCopy_, 120, 240, 2175, 255);
  optDefWin_ = new QRadioButton(QStringLiteral("Show clipboard in default window"), f);
  optDefWin_->setObjectName(QStringLiteral("OptDefWin"));
  subPlaceTwips(optDefWin_, 120, 600, 2775, 255);
  optDefWin_->setChecked(true);
  optNewWin_ = new QRadioButton(QStringLiteral("Show clipboard in new window"), f);
  optNewWin_->setObjectName(QStringLiteral("OptNewWin"));
  subPlaceTwips(optNewWin_, 120, 840, 2655, 255);
  optFS_ = new QRadioButton(QStringLiteral("Show clipboard fullscreen"), f);
  optFS_->setObjectName(QStringLiteral("optFS"));
  subPlaceTwips(optFS_, 120, 1110, 2535, 195);
  chkPictIm_ = new QCheckBox(QStringLiteral("Autosize Picture"), f);
  chkPictIm_->setObjectName(QStringLiteral("ChkPictIm"));
  subPlaceTwips(chkPictIm_, 120, 1440, 1455, 255);
  chkPictIm_->setChecked(true);
  chkAutoSizeFs_ = new QCheckBox(QStringLiteral("Fullscreen"), f);
  chkAutoSizeFs_->setObjectName(QStringLiteral("chkAutoSizeFs"));
  chkAutoSizeFs_->setToolTip(QStringLiteral("Stretch image to screensize (fullscreen) or show window fullscreen"));
  subPlaceTwips(chkAutoSizeFs_, 1800, 1440, 1095, 255);

  using ButtonPictures::picture;
  using Own = ButtonPictures::Button;
  cmdDelete_ = toolButton(f, "cmdDelete", picture(14), "Delete clipboard content", 3300, 720, 495);
  cmdRefresh_ = toolButton(f, "cmdRefresh", picture(13), "Refresh clipboard content", 3300, 1320, 495);
  cmdShow_ = toolButton(f, "cmdShow", picture(7), "Show clipboard content", 120, 1920, 855);
  cmdSaveTemp_ = toolButton(f, "cmdSaveTemp", ButtonPictures::button(Own::ClipboardToFile),
                            "Save clipboard to a temporary file", 1080, 1920, 495);
  cmdLoadTemp_ = toolButton(f, "cmdLoadTemp", ButtonPictures::button(Own::FileToClipboard),
                            "Load temporary file to clipboard", 1560, 1920, 495);
  cmdSave_ = toolButton(f, "cmdSave", picture(8), "Save clipboard content as a file", 2160, 1920, 495);
  cmdPrint_ = toolButton(f, "cmdPrint", picture(9), "Print clipboard content", 2640, 1920, 495);
  cmdInfo_ = toolButton(f, "cmdInfo", picture(28), "Clipboard information", 3240, 1920, 495);

  // The captions were drawn for a narrower font than the desktop's: the options start at the
  // frame's edge and the two tool buttons beside them stand at its other edge, which gives
  // the longest caption its room at the view's own font; the full-screen box moves right
  // behind the autosize box as far as that needs.
  const int besideButtons = cmdDelete_->x() - 2;
  // chkAutoCopy sits at 240 twips, above the delete button at 720, so it may use the frame's whole
  // width less 4 pixels.
  subFitControlToText(chkAutoCopy_, twipsToPixels(3855) - 4);
  for (QWidget* option : {static_cast<QWidget*>(optDefWin_), static_cast<QWidget*>(optNewWin_),
                          static_cast<QWidget*>(optFS_), static_cast<QWidget*>(chkPictIm_)})
    subFitControlToText(option, besideButtons);
  // This runs after chkPictIm has been fitted. The full-screen box then starts at least 6 pixels
  // past Autosize's right edge, and only after that is its own width fitted.
  chkAutoSizeFs_->move(qMax(chkAutoSizeFs_->x(), chkPictIm_->geometry().right() + 6), chkAutoSizeFs_->y());
  subFitControlToText(chkAutoSizeFs_, besideButtons);

  picInfo_ = hiddenBox(f, "picInfo", 120, 600, 1215, 495);
  picUndo_ = hiddenBox(f, "picUndo", 120, 1200, 495, 495);
  picUndo_->setAutoSize(false);
  picRedo_ = hiddenBox(f, "picRedo", 120, 1680, 495, 495);
  picRedo_->setAutoSize(false);

  // All three picture areas send their mouse events through eventFilter. PicMain is filtered as
  // well as PicBorder because PicMain, as a child, receives the presses on its own area.
  for (QWidget* area : {static_cast<QWidget*>(picMain_), picBorder_, static_cast<QWidget*>(imMain_)})
    area->installEventFilter(this);

  connect(cmdShow_, &QToolButton::clicked, this, &frmClipboard::cmdShow_Click);
  connect(cmdInfo_, &QToolButton::clicked, this, &frmClipboard::cmdInfo_Click);
  connect(cmdRefresh_, &QToolButton::clicked, this, &frmClipboard::cmdRefresh_Click);
  connect(cmdSaveTemp_, &QToolButton::clicked, this, &frmClipboard::cmdSaveTemp_Click);
  connect(cmdLoadTemp_, &QToolButton::clicked, this, &frmClipboard::cmdLoadTemp_Click);
  connect(cmdSave_, &QToolButton::clicked, this, &frmClipboard::cmdSave_Click);
  connect(cmdPrint_, &QToolButton::clicked, this, &frmClipboard::cmdPrint_Click);
  connect(cmdDelete_, &QToolButton::clicked, this, &frmClipboard::cmdDelete_Click);
  connect(chkPictIm_, &QCheckBox::toggled, this, &frmClipboard::ChkPictIm_Click);
  // Clicking an option hands the focus back through subRestoreFocus instead of leaving it on the
  // option.
  for (QAbstractButton* option :
       {static_cast<QAbstractButton*>(chkAutoCopy_), static_cast<QAbstractButton*>(chkAutoSizeFs_),
        static_cast<QAbstractButton*>(optDefWin_), static_cast<QAbstractButton*>(optNewWin_),
        static_cast<QAbstractButton*>(optFS_)})
    connect(option, &QAbstractButton::clicked, this, &frmClipboard::restoreFocus);

  // The viewer follows the clipboard: whatever another program puts there shows at the next
  // turn of the event loop, one refresh for a burst of changes.
  followClipboard_ = new QTimer(this);
  // Each dataChanged restarts the single-shot timer, so several changes before the loop turns give
  // one refresh.
  followClipboard_->setSingleShot(true);
  followClipboard_->setInterval(0);
  connect(followClipboard_, &QTimer::timeout, this, [] { subRefreshClipboardViewer(); });
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &frmClipboard::clipboardChanged);

  // Load (the clipboard's picture is shown once the registry knows the window by name).
  subApplyPictureWindowOptions(this);
  // The auto-copy box is set from Settings here, while the other options are set by
  // subApplyPictureWindowOptions.
  chkAutoCopy_->setChecked(fctSettingFlagIsOn(Settings.CbAutoCopy));
  subMovePicDef();
  // The office border is applied after the captions are fitted and the picture is placed.
  for (QWidget* button : {cmdShow_, cmdRefresh_, cmdSave_, cmdPrint_, cmdDelete_, cmdLoadTemp_, cmdSaveTemp_, cmdInfo_})
    subApplyOfficeBorder(button);
}

// Both the destructor and closeEvent save. optionsSaved_ makes only the first call write to
// Settings.
frmClipboard::~frmClipboard() { saveOptions(); }

void frmClipboard::closeEvent(QCloseEvent* event) {
  saveOptions();
  QWidget::closeEvent(event);
}

void frmClipboard::saveOptions() {
  if (optionsSaved_) return;
  optionsSaved_ = true;
  Settings.CbAuto = flag(chkPictIm_->isChecked());
  Settings.CbFull = flag(chkAutoSizeFs_->isChecked());
  Settings.CbAutoCopy = flag(chkAutoCopy_->isChecked());
  // CbView stores 1 for a new window, 2 for fullscreen, and 0 otherwise, which mirrors how
  // showOptions reads it back.
  Settings.CbView = optNewWin_->isChecked() ? QStringLiteral("1")
                    : optFS_->isChecked()   ? QStringLiteral("2")
                                            : QStringLiteral("0");
}

QAbstractButton* frmClipboard::ChkPictIm() { return chkPictIm_; }
QAbstractButton* frmClipboard::chkAutoSizeFs() { return chkAutoSizeFs_; }
QAbstractButton* frmClipboard::OptDefWin() { return optDefWin_; }
QAbstractButton* frmClipboard::OptNewWin() { return optNewWin_; }
QAbstractButton* frmClipboard::optFS() { return optFS_; }

namespace {
// This returns nullptr when no window is registered under the name, or when the registered one is
// not a frmClipboard.
frmClipboard* loadedViewer() {
  return qobject_cast<frmClipboard*>(FormRegistry::instance().loaded(QStringLiteral("frmClipboard")));
}
}  // namespace

// A live window's tick wins over the stored flag, because the stored flag is only written when the
// window closes.
bool frmClipboard::autoCopyTicked() {
  if (const frmClipboard* viewer = loadedViewer()) return viewer->chkAutoCopy_->isChecked();
  return fctSettingFlagIsOn(Settings.CbAutoCopy);
}

frmClipboard::ShowOptions frmClipboard::showOptions() {
  ShowOptions options;
  if (const frmClipboard* viewer = loadedViewer()) {
    options.optDefWin = viewer->optDefWin_->isChecked();
    options.optNewWin = viewer->optNewWin_->isChecked();
    options.optFS = viewer->optFS_->isChecked();
    options.chkAutoSizeFs = viewer->chkAutoSizeFs_->isChecked();
    return options;
  }
  // Without a live window, CbView is read as a number. 0 selects the default window, 1 a new
  // window, and any other finite value fullscreen. Text that is not a number leaves the three
  // flags at ShowOptions' defaults.
  if (const std::optional<double> view = fctFiniteNumber(Settings.CbView.trimmed())) {
    options.optDefWin = *view == 0;
    options.optNewWin = *view == 1;
    options.optFS = *view != 0 && *view != 1;
  }
  options.chkAutoSizeFs = fctSettingFlagIsOn(Settings.CbFull);
  return options;
}

QString frmClipboard::tempFilePath() { return fctJoinPath(programFolder(), QStringLiteral("tmpclpb08.tmp")); }

void frmClipboard::restoreFocus() { subRestoreFocus(formName(), this); }

void frmClipboard::subMovePicDef() {
  picMain_->setGeometry(QRect(kPicMainHome, QSize(kDefaultPicWidth, kDefaultPicHeight)));
}

// The Done guard decrements the count even when change throws, so an error cannot leave the viewer
// deaf to later clipboard changes.
template <typename Change>
void frmClipboard::ownChange(Change&& change) {
  ++ownChanges_;
  struct Done {
    int& count;
    ~Done() { --count; }
  } done{ownChanges_};
  change();
}

void frmClipboard::clipboardChanged() {
  // A dataChanged that arrives while one of the viewer's own changes is running does not start a
  // refresh. The viewer's own code refreshes explicitly afterwards.
  if (ownChanges_ > 0) return;
  followClipboard_->start();
}

void frmClipboard::cmdShow_Click() { subShowViewPicture(this); }
void frmClipboard::cmdSave_Click() { subSaveViewPicture(this); }
void frmClipboard::cmdPrint_Click() { subPrintViewPicture(this); }
void frmClipboard::ChkPictIm_Click() { subFitView(this, ClipboardBox); }

void frmClipboard::cmdInfo_Click() {
  ErrorScope scope;
  subSetBusyCursor();
  scope.run([&] {
    if (!fctClipboardHasPicture()) {
      msgBox(QStringLiteral("No information available, clipboard empty!"), PromptButtons::Ok, PromptIcon::Information);
      return;
    }
    // The picture goes into the hidden picInfo box to read its natural size. It is cleared again
    // once the message has been closed.
    const QImage picture = fctClipboardPicture();
    picInfo_->setPicture(Picture(picture));
    const QSize size = picInfo_->picture().naturalSize();
    const QString text = clipboardInfoText(size.width(), size.height(), colourDepth(picture));
    // The cursor is reset before the message box so the user is not shown a busy cursor while
    // reading. It is reset again after run() for the early and failing paths.
    subSetDefaultCursor();
    msgBox(text, PromptButtons::Ok, PromptIcon::Information, TitleSuffix::ClipboardInfo);
    picInfo_->clearPicture();
  });
  subSetDefaultCursor();
}

void frmClipboard::cmdRefresh_Click() {
  ErrorScope scope;
  scope.run([] { subRefreshClipboardViewerAsk(true); });
  restoreFocus();
}

void frmClipboard::cmdSaveTemp_Click() {
  if (!fctClipboardHasPicture()) {
    msgBox(QStringLiteral("Nothing to save, clipboard empty!"), PromptButtons::Ok, PromptIcon::Information);
    return;
  }
  ErrorScope scope;
  subSetBusyCursor();
  const QString path = tempFilePath();
  // The picture is written under a temporary name and renamed over the old file once it is
  // whole, so a failed write never costs the copy saved before. A write-protected old file
  // is not replaced: the deletion's message says why.
  const bool replaceable =
      !fctClipboardTempFileExists() || !fctHasFileAttribute(path, kAttrReadOnly) || fctDeleteFile(path, true, false);
  if (!replaceable)
    scope.fail(runtimeError(75));
  else
    scope.run([&] { subWriteBmpFile(fctClipboardPicture(), path); });
  // The viewer is refreshed whether or not the write succeeded. The success message appears only
  // if the scope holds no pending error.
  cmdRefresh_Click();
  subSetDefaultCursor();
  if (scope.hasPending()) return;
  msgBox(QStringLiteral("Clipboard saved to temporary file!"), PromptButtons::Ok, PromptIcon::Information);
}

void frmClipboard::cmdLoadTemp_Click() {
  ErrorScope scope;
  subSetBusyCursor();
  if (!fctClipboardTempFileExists()) {
    subSetDefaultCursor();
    msgBox(QStringLiteral("Can not load file to clipboard, no temporary file found."), PromptButtons::Ok,
           PromptIcon::Information);
    return;
  }
  // Decoded first: a file that cannot be read leaves the clipboard as it was.
  QImage picture;
  if (scope.run([&] { picture = PictureLoader::loadImage(tempFilePath()); })) {
    // Clearing and putting are both done as the viewer's own change, so the timer does not also
    // refresh. The explicit refresh below runs only if a picture actually landed on the clipboard.
    ownChange([&] {
      scope.run([] { subClearClipboard(); });
      scope.run([&] { subPutPictureOnClipboard(picture); });
    });
    if (fctClipboardHasPicture()) {
      scope.run([] { subRefreshClipboardViewer(); });
      cmdRefresh_Click();
    }
  }
  subSetDefaultCursor();
}

void frmClipboard::cmdDelete_Click() {
  ErrorScope scope;
  subSetBusyCursor();
  if (!fctClipboardHasPicture()) {
    scope.run([] { subRefreshClipboardViewerAsk(false); });
    restoreFocus();
  } else {
    // A confirmation is asked only when ConfirmDelCb is exactly "1". Yes is the default answer.
    const bool confirm = Settings.ConfirmDelCb == QLatin1String("1");
    if (!confirm || msgBox(QStringLiteral("Clipboard is not empty. Delete clipboard content?"), PromptButtons::YesNo,
                           PromptIcon::Question, TitleSuffix::None, PromptAnswer::Yes) == PromptAnswer::Yes) {
      ownChange([&] { scope.run([] { subClearClipboard(); }); });
      scope.run([&] {
        // A copy of ClipboardBox is passed, so whatever subLoadImageFit does to the box while
        // resetting ImMain does not reach the shared ClipboardBox.
        BoxSize box = ClipboardBox;
        subLoadImageFit(imMain_, box, true, QStringLiteral("reset"), nullptr, QString());
      });
      // PicMain returns to its home place and default size before it is emptied.
      subMovePicDef();
      picMain_->clearPicture();
    }
  }
  // This is asked whether or not the clipboard was cleared. No is the default answer, so pressing
  // Enter keeps the file.
  if (fctClipboardTempFileExists() &&
      msgBox(QStringLiteral("Temporary clipboard file found. Delete file?"), PromptButtons::YesNo, PromptIcon::Question,
             TitleSuffix::None, PromptAnswer::No) == PromptAnswer::Yes)
    scope.run([] { fctDeleteFile(tempFilePath(), true, false); });
  // On a small screen the cleared picture areas are hidden entirely.
  if (bitSmallScreen)
    for (QWidget* area : {picBorder_, static_cast<QWidget*>(picMain_), static_cast<QWidget*>(imMain_)}) area->hide();
  subSetDefaultCursor();
  restoreFocus();
}

bool frmClipboard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (watched == imMain_) {
        // Every press on ImMain is consumed, and only the right button refreshes the viewer.
        if (mouse->button() == Qt::RightButton) cmdRefresh_Click();
        return true;
      }
      if (watched == picMain_) {
        if (mouse->button() == Qt::LeftButton) {
          if (fctPictureBoxHasPicture(picMain_, false)) {
            // The press point is kept relative to PicMain. A drag starts only when PicMain holds a
            // picture, and any other button sends PicMain home.
            lngDragX_ = roundHalfEvenToLong(mouse->position().x());
            lngDragY_ = roundHalfEvenToLong(mouse->position().y());
            bitDragging_ = true;
          }
        } else {
          picMain_->move(kPicMainHome);
        }
        return true;
      }
      break;
    }
    case QEvent::MouseMove:
      if (watched == picMain_ && bitDragging_) {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        const QPoint place = picMain_->pos();
        // The box moves by the cursor's offset from the press point, which keeps the grabbed pixel
        // under the cursor. For example, with the press at (10,10), the cursor at (15,12) and the
        // box at (0,0), the box moves to (5,2).
        picMain_->move(qRound(place.x() - (lngDragX_ - at.x())), qRound(place.y() - (lngDragY_ - at.y())));
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (watched == picMain_) {
        bitDragging_ = false;
        restoreFocus();
        return true;
      }
      // Releasing a button over the grey border puts PicMain back in its home corner.
      if (watched == picBorder_) {
        picMain_->move(kPicMainHome);
        return true;
      }
      break;
    // A double click on any of the three filtered areas opens the picture as the Show button does.
    case QEvent::MouseButtonDblClick: cmdShow_Click(); return true;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void registerClipboardViewer() {
  FormRegistry::instance().registerFactory(QStringLiteral("frmClipboard"), [] {
    auto* viewer = new frmClipboard();
    // The window is adopted under its name before the refresh, because the refresh finds the
    // viewer through the registry. PicMain is then returned home with its default size.
    FormRegistry::instance().adopt(viewer->formName(), viewer);
    subRefreshClipboardViewer();
    viewer->subMovePicDef();
    return viewer;
  });
}

// With the viewer loaded, this is simply its Delete button. Otherwise the same two questions are
// asked without a window: clearing the clipboard, and then removing the temporary file.
void subClipboardViewerDelete() {
  if (auto* viewer = qobject_cast<frmClipboard*>(FormRegistry::instance().loaded(QStringLiteral("frmClipboard")))) {
    viewer->cmdDelete_Click();
    return;
  }
  if (fctClipboardHasPicture()) {
    bool empty = true;
    if (Settings.ConfirmDelCb == QLatin1String("1"))
      empty = msgBox(QStringLiteral("Clipboard is not empty. Delete clipboard content?"), PromptButtons::YesNo,
                     PromptIcon::Question) == PromptAnswer::Yes;
    // Without confirmation switched on, a clipboard holding a picture is cleared without asking.
    if (empty) QGuiApplication::clipboard()->clear();
  }
  const QString tempFile = programFolder() + QStringLiteral("/tmpclpb08.tmp");
  if (QFile::exists(tempFile) &&
      msgBox(QStringLiteral("Temporary clipboard file found. Delete file?"), PromptButtons::YesNo, PromptIcon::Question,
             TitleSuffix::None, PromptAnswer::No) == PromptAnswer::Yes)
    QFile::remove(tempFile);
}
