/*
 * Shows one picture in a frameless full-screen window on a coloured background, with a top bar
 * that slides in when the pointer moves and slides out when the pointer rests. The same window
 * serves plain viewing, where Prev and Next step the browser's hidden listing and load files
 * themselves, and slideshow mode, where they move the visible list's selection and the slideshow
 * view supplies the slide time and Loop state. It also serves a colour picker over a frozen copy
 * of the screen with a magnifier, and a tile view that paints the picture repeated. Flags such as
 * bitLockedMove, bitShowTile, bitColorPicker and bitDragging_, together with the shared Slideshow
 * state, decide what keys and presses do. Every way of closing runs Form_Unload once.
 */
#include "pictures/frmShowFS.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTimer>

#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/ButtonPictures.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/FileChecks.h"
#include "core/FormControls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/PixelColor.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/VbMath.h"
#include "core/WindowHelpers.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/PictureLoader.h"
#include "pictures/SlideshowState.h"
#include "platform/PlatformServices.h"
#include "platform/ScreenGrab.h"

namespace {

// The bar's height in twips; it sets the bar's size, the slide steps, the fit box height when the
// bar is pinned and the vertical centring.
constexpr double kBarHeight = 650;
const QString kMain = QStringLiteral("MDIFormMain");
const QString kSlideshowView = QStringLiteral("frmShowDia");

// The bar buttons never take focus, so key presses stay with picFocus_ and reach the window's key
// handling.
QPushButton* barButton(QWidget* bar, const char* name, const char* tip, const QIcon& icon) {
  auto* button = new QPushButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromLatin1(tip));
  button->setIcon(icon);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// An item of the main window's fullscreen popup menu, when the main window stands.
QAction* popupItem(const char* name, int index = -1) {
  return qobject_cast<QAction*>(fctFindLoadedControl(kMain, QString::fromLatin1(name), index));
}

// Returns null when the slideshow view is not loaded or the control is not of the asked type;
// every caller checks for this.
template <typename Control>
Control* slideshowViewControl(const char* name) {
  return qobject_cast<Control*>(fctFindLoadedControl(kSlideshowView, QString::fromLatin1(name)));
}

// The visible list is the browser's FileListView; the hidden one is its FileList2 listing, which
// plain viewing steps through without touching the visible selection.
FileListView* visibleList() { return frmFiletree::instance() ? frmFiletree::instance()->FileList() : nullptr; }
FileListing* hiddenList() { return frmFiletree::instance() ? &frmFiletree::instance()->FileList2() : nullptr; }

// An empty screen size becomes 1 x 1, so resizes and twips arithmetic never work with zero.
QSize screenPixels() {
  const QSize size = platform().screen->screenSize();
  return size.isEmpty() ? QSize(1, 1) : size;
}

// The zoom box of the colour picker: it paints the picture the picker draws for it.
class ZoomBox : public QWidget {
 public:
  // The box keeps only a pointer to the window's zoomPicture_; the picker redraws that image and
  // then calls update.
  ZoomBox(QWidget* parent, const QImage* picture) : QWidget(parent), picture_(picture) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // A null image paints nothing, which leaves the frame's filled background.
    if (picture_->isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, *picture_);
  }

 private:
  const QImage* picture_;
};

// A modifier pressed alone is no key of its own: Alt of Alt+F4 must leave the tile view
// to the window manager's close, which then reaches this window and not the main one.
bool isModifierKey(int keyCode) {
  switch (keyCode) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: return true;
    default: return false;
  }
}

}  // namespace

frmShowFS::frmShowFS(QWidget* parent) : QDialog(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmShowFS"));
  // The full-screen window takes the screen; its bar is laid out against the screen in twips.
  subKeepPlainTwips(this);
  setWindowTitle(QStringLiteral("ShowFullscreen"));
  // Closing deletes the window; the destructor's Form_Unload then returns at once, because
  // closeEvent has already run it.
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::WindowText, Qt::white);
  setPalette(black);
  setAutoFillBackground(true);

  // The container keeps the screen's size rather than its picture's, and it tracks the pointer
  // without a pressed button, so the colour picker's zoom follows plain moves.
  picContainer_ = new PictureBoxControl(this);
  picContainer_->setObjectName(QStringLiteral("picContainer"));
  picContainer_->setAutoSize(false);
  picContainer_->setBackColor(Qt::black);
  picContainer_->setMouseTracking(true);
  imgShow_ = new ImageControl(picContainer_);
  imgShow_->setObjectName(QStringLiteral("imgShow"));
  imgShow_->setStretch(true);
  imgShow_->setCursor(Qt::CrossCursor);
  // This white outline stands in for the picture while it is dragged; it lets presses through to
  // the container beneath.
  imgBorder_ = new QFrame(picContainer_);
  imgBorder_->setObjectName(QStringLiteral("imgBorder"));
  imgBorder_->setFrameShape(QFrame::Box);
  imgBorder_->setStyleSheet(QStringLiteral("QFrame { border: 1px solid white; background: transparent; }"));
  imgBorder_->setAttribute(Qt::WA_TransparentForMouseEvents);
  imgBorder_->hide();

  fraTop_ = new QWidget(this);
  fraTop_->setObjectName(QStringLiteral("fraTop"));
  fraTop_->setAutoFillBackground(true);
  QPalette bar = fraTop_->palette();
  bar.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
  bar.setColor(QPalette::WindowText, Qt::white);
  fraTop_->setPalette(bar);
  QFont small = font();
  small.setPointSizeF(8.25);
  fraTop_->setFont(small);

  lblTitle_ = new QLabel(QStringLiteral("Show Fullscreen"), fraTop_);
  lblTitle_->setObjectName(QStringLiteral("lblTitle"));
  lblTitle_->setAlignment(Qt::AlignCenter);
  lblTitle_->setStyleSheet(QStringLiteral("background:#000080; color:white; font-weight:bold;"));
  cmdQueryClose_ =
      barButton(fraTop_, "cmdQueryClose", "Close window", style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  cmdPlay_ = barButton(fraTop_, "cmdPlay", "Start slideshow", style()->standardIcon(QStyle::SP_MediaPlay));
  subPlaceTwips(cmdPlay_, 120, 240, 375, 375);
  // Previous, next and copy wear the pictures of the thumbnail page's and the views' buttons.
  cmdPrev_ = barButton(fraTop_, "cmdPrev", "Show previous picture (Key 'P')",
                       ButtonPictures::button(ButtonPictures::Button::Previous));
  subPlaceTwips(cmdPrev_, 600, 240, 375, 375);
  cmdNext_ = barButton(fraTop_, "cmdNext", "Show next picture (Key 'N')",
                       ButtonPictures::button(ButtonPictures::Button::Next));
  subPlaceTwips(cmdNext_, 960, 240, 375, 375);
  cmdCopy_ = barButton(fraTop_, "cmdCopy", "Copy to clipboard (Key 'C')", ButtonPictures::picture(11));
  subPlaceTwips(cmdCopy_, 1440, 240, 375, 375);
  // The placeholder text is replaced by subSetSlideshowControls, with the view's label in
  // slideshow mode and "n.a." otherwise.
  lblDiaShowTime_ = new QLabel(QStringLiteral("<sec>"), fraTop_);
  lblDiaShowTime_->setObjectName(QStringLiteral("lblDiaShowTime"));
  lblDiaShowTime_->setAlignment(Qt::AlignCenter);
  lblDiaShowTime_->setToolTip(QStringLiteral("Current slideshow time"));
  subPlaceTwips(lblDiaShowTime_, 1920, 260, 375, 200);
  sclDiaShowTime_ = new QScrollBar(Qt::Horizontal, fraTop_);
  sclDiaShowTime_->setObjectName(QStringLiteral("sclDiaShowTime"));
  // This is the same range as the slideshow view's bar, so the values copied both ways between
  // them always fit.
  sclDiaShowTime_->setRange(1000, 20000);
  sclDiaShowTime_->setSingleStep(1000);
  sclDiaShowTime_->setPageStep(2000);
  sclDiaShowTime_->setValue(2000);
  sclDiaShowTime_->setFocusPolicy(Qt::NoFocus);
  subPlaceTwips(sclDiaShowTime_, 1920, 460, 375, 150);
  cboBgColor_ = new QComboBox(fraTop_);
  cboBgColor_->setObjectName(QStringLiteral("cboBgColor"));
  cboBgColor_->setToolTip(QStringLiteral("Select background color for pictures (Keys: B,W,E,R,G,U)"));
  cboBgColor_->setFocusPolicy(Qt::NoFocus);
  subPlaceTwips(cboBgColor_, 2400, 270, 1660, 315);
  chkAutosize_ = new QCheckBox(QStringLiteral("Autosize"), fraTop_);
  chkAutosize_->setObjectName(QStringLiteral("chkAutosize"));
  chkAutosize_->setToolTip(QStringLiteral("Autosize picture (Key 'A')"));
  chkAutosize_->setFocusPolicy(Qt::NoFocus);
  subPlaceTwips(chkAutosize_, 4200, 330, 975, 195);
  lblFile_ = new QLabel(QStringLiteral("File:"), fraTop_);
  lblFile_->setObjectName(QStringLiteral("lblFile"));
  subPlaceTwips(lblFile_, 5280, 330, 360, 195);
  lblFileName_ = new QLabel(QStringLiteral("<file>"), fraTop_);
  lblFileName_->setObjectName(QStringLiteral("lblFileName"));
  lblFileName_->setToolTip(QStringLiteral("Current file"));
  lblFileName_->move(twipsToPixels(5640), twipsToPixels(330));
  // The bar runs across the screen: where the desktop's font needs more room for the autosize
  // caption, the file caption and name move right behind it.
  const int autosizeNeeds = chkAutosize_->sizeHint().width() - chkAutosize_->width();
  if (autosizeNeeds > 0) {
    chkAutosize_->resize(chkAutosize_->sizeHint().width(), chkAutosize_->height());
    for (QWidget* moved : {static_cast<QWidget*>(lblFile_), static_cast<QWidget*>(lblFileName_)})
      moved->move(moved->x() + autosizeNeeds, moved->y());
  }
  picStayOnTop_ = new QLabel(fraTop_);
  picStayOnTop_->setObjectName(QStringLiteral("picStayOnTop"));
  picStayOnTop_->setToolTip(QStringLiteral("Stay on top (Key 'O')"));
  picStayOnTop_->setAlignment(Qt::AlignCenter);
  picStayOnTop_->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(18, 18));
  // This small widget is the focus holder; focusBox puts the focus here so that keys reach the
  // window.
  picFocus_ = new QWidget(fraTop_);
  picFocus_->setObjectName(QStringLiteral("picFocus"));
  picFocus_->setFocusPolicy(Qt::StrongFocus);
  subPlaceTwips(picFocus_, 0, 360, 135, 135);

  // The colour picker's magnifier; it stays hidden and disabled until subInitColorPicker shows it.
  fraMagnify_ = new QFrame(this);
  fraMagnify_->setObjectName(QStringLiteral("fraMagnify"));
  fraMagnify_->setAutoFillBackground(true);
  subPlaceTwips(fraMagnify_, 7080, 1440, 3000, 3255);
  picZoom_ = new ZoomBox(fraMagnify_, &zoomPicture_);
  picZoom_->setObjectName(QStringLiteral("picZoom"));
  picZoom_->setMouseTracking(true);
  subPlaceTwips(picZoom_, 0, 0, 2800, 2800);
  // The cross is drawn in a control's ordinary foreground, not the window's white text,
  // which would vanish over white.
  QPalette zoomPalette = picZoom_->palette();
  zoomPalette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
  picZoom_->setPalette(zoomPalette);
  slrZoom_ = new QSlider(Qt::Horizontal, fraMagnify_);
  slrZoom_->setObjectName(QStringLiteral("slrZoom"));
  slrZoom_->setToolTip(QStringLiteral("Zoomsize"));
  // A right press on the slider sets it back to 68, its starting value (see eventFilter).
  slrZoom_->setRange(0, 80);
  slrZoom_->setValue(68);
  subPlaceTwips(slrZoom_, 0, 2840, 2895, 200);

  // The pointer is polled every 100 ms; the bar slides in 20 ms steps and out in 25 ms steps, each
  // step sized by fctBarSlideStep from the interval.
  tmrMouseCursor_ = new QTimer(this);
  tmrMouseCursor_->setInterval(100);
  tmrShowFrame_ = new QTimer(this);
  tmrShowFrame_->setInterval(20);
  tmrHideFrame_ = new QTimer(this);
  tmrHideFrame_->setInterval(25);
  connect(tmrMouseCursor_, &QTimer::timeout, this, &frmShowFS::tmrMouseCursor_Timer);
  connect(tmrShowFrame_, &QTimer::timeout, this, &frmShowFS::tmrShowFrame_Timer);
  connect(tmrHideFrame_, &QTimer::timeout, this, &frmShowFS::tmrHideFrame_Timer);

  connect(cmdQueryClose_, &QPushButton::clicked, this, &frmShowFS::cmdQueryClose_Click);
  connect(cmdPlay_, &QPushButton::clicked, this, &frmShowFS::cmdPlay_Click);
  connect(cmdPrev_, &QPushButton::clicked, this, &frmShowFS::cmdPrev_Click);
  connect(cmdNext_, &QPushButton::clicked, this, &frmShowFS::cmdNext_Click);
  connect(cmdCopy_, &QPushButton::clicked, this, &frmShowFS::cmdCopy_Click);
  connect(chkAutosize_, &QCheckBox::clicked, this, &frmShowFS::chkAutosize_Click);
  connect(cboBgColor_, &QComboBox::currentIndexChanged, this, &frmShowFS::cboBgColor_Click);
  connect(sclDiaShowTime_, &QScrollBar::valueChanged, this, &frmShowFS::sclDiaShowTime_Change);
  // Letting go of the slider hands the focus back to the picture area.
  connect(slrZoom_, &QSlider::sliderReleased, this, [this] { picContainer_->setFocus(); });

  // Load.
  if (strActiveForm == kMain && !Slideshow.Running) subSetAppStatus(true, QStringLiteral("Fullscreen"));
  // While this flag is set, focusBox does nothing, so building and restoring the controls moves no
  // focus.
  bitFormLoading_ = true;
  const QSize screen = screenPixels();
  resize(screen);
  placeTopBar();
  // The picture starts at size zero in the corner; each load sizes and centres it through
  // chkAutosize_Click.
  picContainer_->setGeometry(0, 0, screen.width(), screen.height());
  imgShow_->moveTwips(0, 0);
  imgShow_->resizeTwips(0, 0);
  imgBorder_->setGeometry(imgShow_->geometry());
  fraTop_->raise();

  {
    bool numeric = false;
    // The stored background counts only as a number from 0 to 8; "12", "abc" or an empty text all
    // give 0, which is Black.
    const int stored = Settings.ShowFSBg.trimmed().toInt(&numeric);
    {
      // Filling the list selects its first entry, which is no choice of the user's.
      const QSignalBlocker quiet(cboBgColor_);
      cboBgColor_->addItems({QStringLiteral("Black"), QStringLiteral("White"), QStringLiteral("Grey"),
                             QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue"),
                             QStringLiteral("Cyan"), QStringLiteral("Magenta"), QStringLiteral("Yellow")});
      // With no item current, the choice below is always a change, so currentIndexChanged reaches
      // cboBgColor_Click.
      cboBgColor_->setCurrentIndex(-1);
    }
    selectBackground(numeric && stored >= 0 && stored <= 8 ? stored : 0);
    cboBgColor_Click();
  }
  fraMagnify_->hide();
  fraMagnify_->setEnabled(false);

  // The bar's pictures come from the views' own buttons where they stand.
  const auto borrowIcon = [](QAbstractButton* target, const char* form, const char* name) {
    // Only a non-null icon replaces the standard one set above.
    if (auto* source = qobject_cast<QAbstractButton*>(fctFindLoadedControl(QLatin1String(form), QLatin1String(name))))
      if (!source->icon().isNull()) target->setIcon(source->icon());
  };
  borrowIcon(cmdPlay_, "frmShowDia", "cmdStart");
  borrowIcon(cmdPrev_, "frmShowSmall", "cmdPrev");
  borrowIcon(cmdNext_, "frmShowSmall", "cmdNext");
  borrowIcon(cmdCopy_, "frmClipboard", "cmdSaveTemp");
  for (QWidget* w : {static_cast<QWidget*>(cmdPlay_), static_cast<QWidget*>(cmdPrev_), static_cast<QWidget*>(cmdNext_),
                     static_cast<QWidget*>(cmdCopy_), static_cast<QWidget*>(fraMagnify_)})
    subApplyOfficeBorder(w);

  // The bar starts matching the shared slideshow state: slideshow mode and whether a run is going
  // on.
  subSetSlideshowControls(Slideshow.Fullscreen, Slideshow.Running);
  bitPinTopBar_ = Settings.ShowFSStayOnTop == QLatin1String("1");
  picStayOnTop_->setFrameShape(bitPinTopBar_ ? QFrame::Box : QFrame::NoFrame);
  bitDragging_ = false;
  lngDragX_ = lngDragY_ = 0;
  bitLockedMove = bitShowTile = bitColorPicker = false;
  // Opened from the folder view, the window takes that view's background choice; cboBgColor_Click
  // then does not save it to Settings.
  if (strActiveForm == QLatin1String("frmFolderView")) {
    if (auto* grid = qobject_cast<QComboBox*>(fctFindLoadedControl(strActiveForm, QStringLiteral("cboBgColor"))))
      selectBackground(grid->currentIndex());
  }
  // Each of the nine background items of the main window's popup gets a check mark, set only on
  // the current colour; items that do not exist are skipped.
  for (int i = 0; i <= 8; ++i)
    if (QAction* item = popupItem("mnuPopupFullscreenBackgrounds", i)) {
      item->setCheckable(true);
      item->setChecked(i == cboBgColor_->currentIndex());
    }
  bitFormLoading_ = false;

  // The window sees keys before its controls; the picture area reports the pointer.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  tmrMouseCursor_->start();
}

frmShowFS::~frmShowFS() { Form_Unload(); }

// The bar is placed at fraTopTop_, which is negative while the bar is slid out, and spans the full
// width; the close button sits flush at the right edge, and Stay on top sits 30 twips in from it.
void frmShowFS::placeTopBar() {
  const int width = this->width();
  fraTop_->setGeometry(0, twipsToPixels(fraTopTop_), width, twipsToPixels(kBarHeight));
  lblTitle_->setGeometry(0, 0, width, twipsToPixels(225));
  const double widthTwips = pixelsToTwips(width);
  subPlaceTwips(cmdQueryClose_, widthTwips - 235, 0, 235, 225);
  subPlaceTwips(picStayOnTop_, widthTwips - 375 - 30, 240, 375, 375);
}

// setCurrentIndex emits only on a change, so for the same index the handler is called directly;
// either way it runs once.
void frmShowFS::selectBackground(int index) {
  if (cboBgColor_->currentIndex() == index)
    cboBgColor_Click();
  else
    cboBgColor_->setCurrentIndex(index);
}

void frmShowFS::focusBox() {
  if (!bitFormLoading_ && !unloaded_) picFocus_->setFocus();
}

// A hidden pointer stays blank: the busy and default cursors are set only while the pointer shows.
void frmShowFS::busyCursor() {
  if (!pointerHidden_) subSetBusyCursor();
}

void frmShowFS::defaultCursor() {
  if (!pointerHidden_) subSetDefaultCursor();
}

// ---- Closing ----

void frmShowFS::Form_Unload() {
  // Runs once: timers are stopped, a running slideshow is stopped, the Slideshow flags are cleared
  // and the status is reset; each call that can fail runs inside the error scope.
  if (unloaded_) return;
  unloaded_ = true;
  tmrMouseCursor_->stop();
  tmrShowFrame_->stop();
  tmrHideFrame_->stop();
  ErrorScope scope;
  if (Slideshow.Running) scope.run([] { subSetSlideshowState(false); });
  Slideshow.Fullscreen = false;
  Slideshow.FullscreenShown = false;
  if (strActiveForm == kMain || strActiveForm.isEmpty()) scope.run([] { subSetAppStatus(false, QString()); });
}

void frmShowFS::closeEvent(QCloseEvent* event) {
  // Closed by whatever means, the window is unloaded: it leaves the registry at once (a new
  // opener starts afresh) and is destroyed once the handler that closed it has returned.
  Form_Unload();
  // The slot is cleared only while it still holds this window, so a newer window registered under
  // the same name keeps its place.
  if (FormRegistry::instance().loaded(objectName()) == this) FormRegistry::instance().adopt(objectName(), nullptr);
  QDialog::closeEvent(event);
}

void frmShowFS::cmdQueryClose_Click() {
  close();
  // The focus goes back to the tool window that owns the work (only the tool windows set
  // strActiveForm), else to the main window.
  QWidget* window = FormRegistry::instance().loaded(strActiveForm);
  if (!window) window = FormRegistry::instance().loaded(kMain);
  if (window && window->isVisible()) {
    window->activateWindow();
    window->setFocus();
  }
}

// ---- Picture ----

void frmShowFS::cmdCopy_Click() {
  // Keys call this directly, so the enabled state is checked here as well as on the button.
  if (!cmdCopy_->isEnabled()) return;
  ErrorScope scope;
  busyCursor();
  scope.run([] { subClearClipboard(); });
  // The picture's fullImage is what goes onto the clipboard.
  scope.run([this] { subPutPictureOnClipboard(imgShow_->picture().fullImage()); });
  scope.run([] { subRefreshClipboardViewer(); });
  defaultCursor();
  focusBox();
}

// Mirrors the tick on the popup's Size item; ticked, the picture is fitted to the screen and can
// neither be moved nor centred by hand; unticked, stretching is turned off; either way it is
// centred.
void frmShowFS::chkAutosize_Click() {
  ErrorScope scope;
  busyCursor();
  const bool ticked = chkAutosize_->isChecked();
  if (QAction* size = popupItem("mnuPopupFullscreenSize")) {
    size->setCheckable(true);
    size->setChecked(ticked);
  }
  // A window with no picture gets a 1000 x 1000 twips box, so the fit and the centring work on a
  // real size.
  if (!fctImageHasPicture(imgShow_, false)) imgShow_->resizeTwips(1000, 1000);
  if (ticked) {
    bitLockedMove = true;
    if (QAction* center = popupItem("mnuPopupFullscreenCenter")) center->setEnabled(false);
    scope.run([this] { subFitImgShow(); });
  } else {
    bitLockedMove = false;
    if (QAction* center = popupItem("mnuPopupFullscreenCenter")) center->setEnabled(true);
    imgShow_->setStretch(false);
  }
  subCenterImgShow();
  defaultCursor();
}

void frmShowFS::subFitImgShow() {
  const QSize screen = screenPixels();
  const double width = pixelsToTwips(screen.width());
  // With the bar pinned, the fit box leaves room for it at the top.
  const double height = pixelsToTwips(screen.height()) - (bitPinTopBar_ ? kBarHeight : 0);
  // The fit takes 16-bit twips; a larger screen is fitted into the largest box it can take.
  auto box = [](double twips) { return static_cast<qint16>(qBound(1.0, roundHalfEven(twips), 32767.0)); };
  qint16 boxWidth = box(width), boxHeight = box(height);
  subLoadImageFit(imgShow_, boxWidth, boxHeight, true, QStringLiteral("self"), nullptr, QString());
}

// The picture is hidden while it is moved; it is centred horizontally, and its top comes from
// fctCenteredTop given the bar's height and pin state.
void frmShowFS::subCenterImgShow() {
  imgShow_->hide();
  const double windowWidth = pixelsToTwips(width()), windowHeight = pixelsToTwips(height());
  imgShow_->moveTwips((windowWidth - imgShow_->widthTwips()) / 2,
                      fctCenteredTop(windowHeight, imgShow_->heightTwips(), kBarHeight, bitPinTopBar_));
  // In tile view and in the colour picker the picture stays hidden; the outline takes its new
  // rectangle but stays hidden.
  if (!bitShowTile && !bitColorPicker) imgShow_->show();
  imgBorder_->hide();
  imgBorder_->setGeometry(imgShow_->geometry());
}

void frmShowFS::cboBgColor_Click() {
  const int index = cboBgColor_->currentIndex();
  // An index of -1, as while the list is filled, changes nothing.
  if (index < 0) return;
  subSetBackColorByIndex(index, picContainer_);
  if (strActiveForm != QLatin1String("frmFolderView")) Settings.ShowFSBg = QString::number(index);
  focusBox();
}

void frmShowFS::cmdPrev_Click() {
  if (cmdPrev_->isEnabled()) stepPicture(false);
}

void frmShowFS::cmdNext_Click() {
  if (cmdNext_->isEnabled()) stepPicture(true);
}

// In slideshow mode the step moves the browser's visible selection and needs at least two entries;
// otherwise the hidden listing's index moves and the file is loaded here.
void frmShowFS::stepPicture(bool forward) {
  ErrorScope scope;
  if (Slideshow.Fullscreen) {
    FileListView* list = visibleList();
    if (list && list->listCount() >= 2) {
      scope.run([&] {
        const int index = fctStepListIndex(list->listIndex(), list->listCount(), forward);
        subDeselectCurrentFile();
        list->setSelected(index, true);
      });
    }
  } else if (FileListing* list = hiddenList()) {
    list->setListIndex(fctStepListIndex(list->listIndex(), list->listCount(), forward));
    subLoadFSImage(fctJoinPath(list->path(), list->fileName()), true);
  }
  focusBox();
}

void frmShowFS::subLoadFSImage(const QString& pstrFilePathName, bool bitShowMsg) {
  loadFile(pstrFilePathName, bitShowMsg, 0);
}

// depth counts the reloads after a missing file and limits how many times this calls itself.
void frmShowFS::loadFile(const QString& path, bool showMessages, int depth) {
  ErrorScope scope;
  busyCursor();
  const bool done = scope.run([&] {
    // A path of seven characters or fewer is refused as undefined; the message shows only when
    // showMessages is set.
    if (path.size() <= 7) {
      if (showMessages)
        msgBox(QStringLiteral("Error: Filename undefined or empty."), PromptButtons::Ok, PromptIcon::Information);
      return;
    }
    FileListing* list = hiddenList();
    if (fctFileExists(path)) {
      QString extension = fctGetExtension(path, true, true);
      if (fctIsPictureExtension(extension, false, true, true)) {
        msgBox(QStringLiteral("File is encrypted and cannot be shown..."), PromptButtons::Ok, PromptIcon::Information);
        return;
      }
      imgShow_->setPicture(PictureLoader::loadPicture(path));
      // Worked: the listing at index 2 of 12 gives the caption "name (3 of 12)".
      if (list)
        setFileCaption(list->fileName() + QStringLiteral(" (") + QString::number(list->listIndex() + 1) +
                       QStringLiteral(" of ") + QString::number(list->listCount()) + QStringLiteral(")"));
      // Fits or unfits and centres the new picture according to the Autosize box.
      chkAutosize_Click();
      return;
    }
    if (showMessages)
      msgBox(QStringLiteral("Error: File not found, maybe the file is renamed or deleted!\n\n"
                            "Filebrowser will automatically refresh now..."),
             PromptButtons::Ok, PromptIcon::Critical);
    // For a missing file the listing is refreshed; an empty listing closes the window, and
    // otherwise loading starts over at the first entry.
    if (list) list->refresh();
    if (!list || list->listCount() == 0) {
      msgBox(QStringLiteral("No image found, fullscreen will be closed now..."), PromptButtons::Ok,
             PromptIcon::Information);
      cmdQueryClose_Click();
      return;
    }
    list->setListIndex(0);
    // A folder that keeps losing its first file stops after a few rounds.
    if (depth < 3) loadFile(fctJoinPath(list->path(), list->fileName()), true, depth + 1);
    // The reload may have closed the window, so the buttons are touched only while it is still
    // loaded.
    if (!unloaded_ && list->listCount() < 2) {
      cmdPrev_->setEnabled(false);
      cmdNext_->setEnabled(false);
    }
  });
  if (!done) scope.report();
  defaultCursor();
}

// ---- Keys and mouse ----

void frmShowFS::Form_KeyDown(int keyCode) {
  if (bitShowTile) {
    if (!isModifierKey(keyCode)) cmdQueryClose_Click();
    return;
  }
  if (bitColorPicker) {
    if (keyCode == Qt::Key_Escape) cmdQueryClose_Click();
    return;
  }
  if (bitDragging_) return;
  // A running slideshow blocks stepping, copying and pinning; S and L work only in slideshow mode.
  const bool running = Slideshow.Running;
  const bool slideshowWindow = Slideshow.Fullscreen;
  switch (keyCode) {
    case Qt::Key_Escape: cmdQueryClose_Click(); return;
    case Qt::Key_A:
      chkAutosize_->setChecked(!chkAutosize_->isChecked());
      chkAutosize_Click();
      return;
    // Left runs Faster and Right runs Slower, as the program always bound them.
    case Qt::Key_Left:
      if (running) subSlideTimeFaster();
      return;
    case Qt::Key_Right:
      if (running) subSlideTimeSlower();
      return;
    case Qt::Key_P:
      if (!running) cmdPrev_Click();
      return;
    case Qt::Key_N:
      if (!running) cmdNext_Click();
      return;
    case Qt::Key_C:
      if (!running) cmdCopy_Click();
      return;
    case Qt::Key_O:
      if (!running) picStayOnTop_Click();
      return;
    case Qt::Key_S:
      if (slideshowWindow) cmdPlay_Click();
      return;
    case Qt::Key_L:
      if (slideshowWindow) subToggleLoop();
      return;
    // B, W, E, R, G and U choose the list's first six colours; Cyan, Magenta and Yellow have no
    // key.
    case Qt::Key_B: selectBackground(0); return;
    case Qt::Key_W: selectBackground(1); return;
    case Qt::Key_E: selectBackground(2); return;
    case Qt::Key_R: selectBackground(3); return;
    case Qt::Key_G: selectBackground(4); return;
    case Qt::Key_U: selectBackground(5); return;
    case Qt::Key_I:
      if (!bitLockedMove) subCenterImgShow();
      return;
    default: return;
  }
}

void frmShowFS::keyPressEvent(QKeyEvent* event) {
  // Each key is accepted here, so none goes on to the parent window.
  event->accept();
  Form_KeyDown(event->key());
}

void frmShowFS::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // In tile view a click anywhere on the window closes it.
  if (bitShowTile) cmdQueryClose_Click();
}

void frmShowFS::openPopup() {
  // Uses the main window's fullscreen popup; when the main window is not loaded nothing opens.
  auto* popup = qobject_cast<QMenu*>(fctFindLoadedControl(kMain, QStringLiteral("mnuPopupFullscreen")));
  if (!popup) return;
  // The bold default item is Start in slideshow mode and Size otherwise.
  popup->setDefaultAction(popupItem(Slideshow.Fullscreen ? "mnuPopupFullscreenStart" : "mnuPopupFullscreenSize"));
  popup->popup(QCursor::pos());
}

bool frmShowFS::imagePress(QMouseEvent* event) {
  // A left press starts a drag only when moving is allowed and no slideshow runs; Play is disabled
  // for the drag, and its former state is put back on release.
  if (event->button() == Qt::LeftButton && !bitLockedMove && !Slideshow.Running) {
    bitPlayWasEnabled_ = cmdPlay_->isEnabled();
    cmdPlay_->setEnabled(false);
    // The press position is relative to the picture, so the drag origin is the grab point inside
    // it, in twips.
    lngDragX_ = roundHalfEvenToLong(pixelsToTwips(event->position().x()));
    lngDragY_ = roundHalfEvenToLong(pixelsToTwips(event->position().y()));
    bitDragging_ = true;
    // The picture hides while it is dragged; the picture area follows the pointer for it.
    picContainer_->grabMouse();
  } else if (event->button() == Qt::RightButton) {
    if (!bitDragging_) openPopup();
  } else if (!bitLockedMove) {
    subCenterImgShow();
  }
  return true;
}

// In the colour picker every press goes to colorPickerPress; otherwise a right press opens the
// popup and any other press centres the picture unless moving is locked.
bool frmShowFS::containerPress(QMouseEvent* event) {
  if (bitColorPicker) {
    colorPickerPress(event->button(), event->position().toPoint());
  } else if (event->button() == Qt::RightButton) {
    openPopup();
  } else if (!bitLockedMove) {
    subCenterImgShow();
  }
  return true;
}

bool frmShowFS::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // Keys that go to any child are rerouted to the window's handler, so no focused control
      // handles them itself.
      if (watched != this) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
      }
      break;
    case QEvent::MouseButtonPress:
      if (watched == imgShow_) return imagePress(static_cast<QMouseEvent*>(event));
      if (watched == picContainer_) {
        // While a drag runs, the container swallows presses.
        if (bitDragging_) return true;
        return containerPress(static_cast<QMouseEvent*>(event));
      }
      // Presses on the zoom box go on to it unchanged.
      if (watched == picZoom_) return false;
      if (watched == slrZoom_) {
        // Any press on the slider also moves the focus to the picture area, and the slider then
        // handles the press itself.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) slrZoom_->setValue(68);
        picContainer_->setFocus();
      }
      break;
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (watched == picContainer_ && bitDragging_ && !bitLockedMove && !Slideshow.Running) {
        // The pointer within the picture, in twips, from its place in the picture area.
        const double x = pixelsToTwips(mouse->position().x()) - imgShow_->leftTwips();
        const double y = pixelsToTwips(mouse->position().y()) - imgShow_->topTwips();
        imgBorder_->show();
        imgShow_->hide();
        // Worked: grabbed at (300, 200) twips inside a picture whose left and top are (1000, 600),
        // with the pointer now at (1500, 900), gives x = 500 and y = 300, and the picture moves to
        // (1200, 700), so the grab point stays under the pointer.
        imgShow_->moveTwips(imgShow_->leftTwips() - (lngDragX_ - x), imgShow_->topTwips() - (lngDragY_ - y));
        imgBorder_->setGeometry(imgShow_->geometry());
        return true;
      }
      if (watched == picContainer_ && bitColorPicker) {
        subDrawZoom(mouse->position().toPoint().x(), mouse->position().toPoint().y());
        return true;
      }
      if (watched == picZoom_ && bitColorPicker) {
        const int left = twipsToPixels(10);
        // When the pointer reaches the magnifier, the magnifier jumps between the left and the
        // right edge of the screen, out of the pointer's way.
        fraMagnify_->move(fraMagnify_->x() == left ? width() - fraMagnify_->width() - left : left, left);
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      if (watched == picContainer_ && bitDragging_) {
        // The grab taken in imagePress is always released on the first release.
        picContainer_->releaseMouse();
        if (!bitLockedMove && !Slideshow.Running) {
          bitDragging_ = false;
          imgBorder_->hide();
          imgShow_->show();
          cmdPlay_->setEnabled(bitPlayWasEnabled_);
        }
        return true;
      }
      break;
    case QEvent::FocusIn:
      // The zoom box passes the focus on, so keys such as Escape keep reaching the window.
      if (watched == picZoom_ && bitColorPicker) picContainer_->setFocus();
      break;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Top bar ----

void frmShowFS::cmdPlay_Click() {
  // Play is ignored while the picture is dragged; each click toggles the run and keeps the bar in
  // slideshow mode.
  if (bitDragging_) return;
  ErrorScope scope;
  if (Slideshow.Running) {
    scope.run([] { subSetSlideshowState(false); });
    subSetSlideshowControls(true, false);
  } else {
    scope.run([] { subSetSlideshowState(true); });
    subSetSlideshowControls(true, true);
  }
  focusBox();
}

void frmShowFS::subSetSlideshowControls(bool pbitSlideshowMode, bool pbitRunning) {
  FileListView* list = visibleList();
  FileListing* hidden = hiddenList();
  const int count = list ? list->listCount() : 0;
  QAction* copyItem = popupItem("mnuPopupFullscreenCopy");
  if (pbitSlideshowMode) {
    // Worked: with one entry, or while a run is going on, Prev and Next are disabled.
    const bool step = count >= 2 && !pbitRunning;
    cmdPrev_->setEnabled(step);
    cmdNext_->setEnabled(step);
    cmdCopy_->setEnabled(!pbitRunning);
    if (auto* viewTime = slideshowViewControl<QAbstractSlider>("ScrollDiaShowTime"))
      sclDiaShowTime_->setValue(viewTime->value());
    if (auto* viewLabel = slideshowViewControl<QLabel>("lblDiaShowTime")) lblDiaShowTime_->setText(viewLabel->text());
    auto* picture = slideshowViewControl<QAbstractButton>(pbitRunning ? "cmdBreak" : "cmdStart");
    // Play wears the view's Break or Start picture when the view is loaded, and the standard pause
    // or play icon otherwise.
    if (picture && !picture->icon().isNull())
      cmdPlay_->setIcon(picture->icon());
    else
      cmdPlay_->setIcon(style()->standardIcon(pbitRunning ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    cmdPlay_->setToolTip(pbitRunning ? QStringLiteral("Break slideshow... (Key 'S')")
                                     : QStringLiteral("Continue slideshow... (Key 'S')"));
    if (QAction* start = popupItem("mnuPopupFullscreenStart"))
      start->setText(pbitRunning ? QStringLiteral("&Stop slideshow (S)") : QStringLiteral("&Start slideshow (S)"));
    if (QAction* loop = popupItem("mnuPopupFullscreenLoop")) {
      auto* chkLoop = slideshowViewControl<QAbstractButton>("chkLoop");
      loop->setCheckable(true);
      loop->setChecked(chkLoop && chkLoop->isChecked());
    }
    if (copyItem) copyItem->setEnabled(!pbitRunning);
    // The hidden listing takes the visible list's index, so later stepping starts from the
    // browser's current selection.
    if (list && hidden) hidden->setListIndex(list->listIndex());
  } else {
    lblDiaShowTime_->setText(QStringLiteral("n.a."));
    // Outside slideshow mode, Prev and Next work only when the main window is the active form and
    // the list has at least two entries.
    if (strActiveForm != kMain || count < 2) {
      cmdPrev_->setEnabled(false);
      cmdNext_->setEnabled(false);
    } else {
      cmdPrev_->setEnabled(true);
      cmdNext_->setEnabled(true);
      if (list && hidden) hidden->setListIndex(list->listIndex());
    }
    if (copyItem) copyItem->setEnabled(true);
  }
  cmdPlay_->setEnabled(pbitSlideshowMode);
  sclDiaShowTime_->setEnabled(pbitSlideshowMode);
  lblDiaShowTime_->setEnabled(pbitSlideshowMode);
  // The slideshow items of the popup show only in slideshow mode; Stay on top is locked while a
  // run goes on.
  for (const char* name : {"mnuPopupFullscreenBar0", "mnuPopupFullscreenStart", "mnuPopupFullscreenFaster",
                           "mnuPopupFullscreenSlower", "mnuPopupFullscreenLoop"})
    if (QAction* item = popupItem(name)) item->setVisible(pbitSlideshowMode);
  picStayOnTop_->setEnabled(!pbitRunning);
}

void frmShowFS::sclDiaShowTime_Change() {
  // The view's bar is set first: its own handler updates the view's label, which is then copied
  // here.
  if (auto* viewTime = slideshowViewControl<QAbstractSlider>("ScrollDiaShowTime"))
    viewTime->setValue(sclDiaShowTime_->value());
  if (auto* viewLabel = slideshowViewControl<QLabel>("lblDiaShowTime")) lblDiaShowTime_->setText(viewLabel->text());
  focusBox();
}

void frmShowFS::subSlideTimeFaster() {
  QScrollBar* s = sclDiaShowTime_;
  // Worked with minimum 1000 and step 1000: 5000 becomes 4000; 1500 becomes 1000 and not 500.
  if (s->minimum() + s->singleStep() >= s->value())
    s->setValue(s->minimum());
  else
    s->setValue(s->value() - s->singleStep());
}

void frmShowFS::subSlideTimeSlower() {
  QScrollBar* s = sclDiaShowTime_;
  // Worked with maximum 20000 and step 1000: 5000 becomes 6000; 19500 becomes 20000.
  if (s->value() >= s->maximum() - s->singleStep())
    s->setValue(s->maximum());
  else
    s->setValue(s->value() + s->singleStep());
}

void frmShowFS::subToggleLoop() {
  // The view's Loop box is the state itself; the timer reads it at each tick, and setChecked does
  // not emit clicked.
  auto* chkLoop = slideshowViewControl<QAbstractButton>("chkLoop");
  if (!chkLoop) return;
  chkLoop->setChecked(!chkLoop->isChecked());
  if (QAction* loop = popupItem("mnuPopupFullscreenLoop")) {
    loop->setCheckable(true);
    loop->setChecked(chkLoop->isChecked());
  }
}

void frmShowFS::picStayOnTop_Click() {
  if (!picStayOnTop_->isEnabled()) return;
  ErrorScope scope;
  bitPinTopBar_ = !bitPinTopBar_;
  // Pinning slides a hidden bar back in; unpinning clears the last pointer position kept in
  // cursorWatch_.
  if (bitPinTopBar_) {
    picStayOnTop_->setFrameShape(QFrame::Box);
    if (fraTopTop_ < 0) {
      tmrHideFrame_->stop();
      tmrShowFrame_->start();
    }
    Settings.ShowFSStayOnTop = QStringLiteral("1");
  } else {
    picStayOnTop_->setFrameShape(QFrame::NoFrame);
    Settings.ShowFSStayOnTop = QStringLiteral("0");
    cursorWatch_.intLastCursorX = 0;
    cursorWatch_.intLastCursorY = 0;
  }
  // The fit's height depends on the pin, so an autosized picture is fitted again and centred.
  if (chkAutosize_->isChecked()) {
    scope.run([this] { subFitImgShow(); });
    subCenterImgShow();
  }
  focusBox();
}

void frmShowFS::setPointerHidden(bool hidden) {
  pointerHidden_ = hidden;
  if (hidden) {
    for (QWidget* w :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(picContainer_), static_cast<QWidget*>(imgShow_)})
      w->setCursor(Qt::BlankCursor);
  } else {
    unsetCursor();
    picContainer_->unsetCursor();
    // The picture gets its cross pointer back; the window and the container go back to the pointer
    // they inherit.
    imgShow_->setCursor(Qt::CrossCursor);
  }
}

void frmShowFS::tmrMouseCursor_Timer() {
  // The platform's pointer position is used when the platform offers one, and Qt's otherwise.
  const QPoint cursor = platform().cursor ? platform().cursor->cursorPos() : QCursor::pos();
  switch (fctCursorTick(cursorWatch_, cursor, kBarHeight)) {
    case CursorTick::HidePointer:
      setPointerHidden(true);
      // Pending events are processed so the blank pointer shows at once; a close may run
      // meanwhile, which is why unloaded_ is checked after.
      QCoreApplication::processEvents();
      if (!bitPinTopBar_ && !unloaded_) {
        tmrShowFrame_->stop();
        tmrHideFrame_->start();
      }
      break;
    case CursorTick::Moved:
      // Pointers are changed only when they need to be.
      if (pointerHidden_) setPointerHidden(false);
      // A bar that is wholly or partly hidden slides back in; any slide-out in progress stops.
      if (fraTopTop_ < 0) {
        tmrHideFrame_->stop();
        tmrShowFrame_->start();
      }
      break;
    case CursorTick::Counted: break;
  }
}

void frmShowFS::tmrShowFrame_Timer() {
  fraTopTop_ += fctBarSlideStep(kBarHeight, tmrShowFrame_->interval());
  // Worked: starting from -650, each step raises the bar until it reaches 0 or more, which is
  // clamped to exactly 0.
  if (fraTopTop_ >= 0) {
    fraTopTop_ = 0;
    tmrShowFrame_->stop();
  }
  fraTop_->move(0, twipsToPixels(fraTopTop_));
}

void frmShowFS::tmrHideFrame_Timer() {
  fraTopTop_ -= fctBarSlideStep(kBarHeight, tmrHideFrame_->interval());
  // The slide-out stops only once the whole bar is above the screen, when fraTopTop_ is below
  // -650.
  if (fraTopTop_ + kBarHeight < 0) tmrHideFrame_->stop();
  fraTop_->move(0, twipsToPixels(fraTopTop_));
}

// ---- Colour picker ----

void frmShowFS::setFileCaption(const QString& text) {
  lblFileName_->setText(text);
  lblFileName_->adjustSize();
}

void frmShowFS::showSlideshowFile(const QString& path, const QString& caption) {
  // The picture is hidden while it is loaded, fitted and centred, so it never shows at its
  // unfitted size.
  imgShow()->hide();
  imgShow()->setPicture(PictureLoader::loadPicture(path));
  chkAutosize_Click();
  setFileCaption(caption);
  imgShow()->show();
}

void frmShowFS::subInitColorPicker() {
  // The picker locks moving, hides and disables the bar and stops the pointer timer, so the bar
  // cannot slide in over the frozen screen.
  bitLockedMove = true;
  bitColorPicker = true;
  picContainer_->show();
  imgShow_->hide();
  imgShow_->setStretch(false);
  fraTop_->setEnabled(false);
  fraTop_->hide();
  tmrMouseCursor_->stop();
  picContainer_->setCursor(QCursor(Qt::CrossCursor));
  // The magnifier is sized to the zoom box over the slider plus a 40-twip margin and placed 10
  // twips from the top left.
  fraMagnify_->resize(picZoom_->width() + twipsToPixels(40),
                      slrZoom_->height() + picZoom_->height() + twipsToPixels(40));
  fraMagnify_->move(twipsToPixels(10), twipsToPixels(10));
  fraMagnify_->setEnabled(true);
  fraMagnify_->show();
  fraMagnify_->raise();
  picZoom_->move(0, 0);
  picZoom_->show();
  slrZoom_->setGeometry(0, picZoom_->height(), picZoom_->width(), slrZoom_->height());
}

void frmShowFS::subDrawZoom(int x, int y) {
  if (!bitColorPicker) return;
  const QImage screen = picContainer_->picture().image();
  const int w = picZoom_->width(), h = picZoom_->height();
  const QSize screenSize = screenPixels();
  // fctZoomSource gives the screen rectangle to enlarge and the cross's centre; the rectangle is
  // scaled onto the whole zoom box.
  const ZoomSource z = fctZoomSource(x, y, slrZoom_->value(), w, h, screenSize.width(), screenSize.height());
  // The image is reallocated only when the zoom box's size changes.
  if (zoomPicture_.size() != QSize(w, h)) zoomPicture_ = QImage(w, h, QImage::Format_RGB32);
  zoomPicture_.fill(Qt::black);
  {
    QPainter painter(&zoomPicture_);
    if (!screen.isNull()) painter.drawImage(QRect(0, 0, w, h), screen, QRect(z.sx, z.sy, z.sw, z.sh));
    painter.setPen(picZoom_->palette().color(QPalette::WindowText));
    painter.drawLine(z.cx, z.cy - 20, z.cx, z.cy + 20);
    painter.drawLine(z.cx + 2, z.cy - 20, z.cx + 2, z.cy + 20);
    painter.drawLine(z.cx - 20, z.cy, z.cx + 20, z.cy);
    painter.drawLine(z.cx - 20, z.cy - 2, z.cx + 20, z.cy - 2);
  }
  picZoom_->update();
}

void frmShowFS::colorPickerPress(Qt::MouseButton button, QPoint at) {
  // Any press other than a left one closes the picker; a left press outside the frozen image does
  // nothing.
  if (button != Qt::LeftButton) {
    cmdQueryClose_Click();
    return;
  }
  const QImage screen = picContainer_->picture().image();
  if (!screen.rect().contains(at)) return;
  const QColor colour = screen.pixelColor(at);
  // Red goes in the low byte and blue in the high one: red 0x12, green 0x34 and blue 0x56 give
  // 0x563412.
  const quint32 bgr = static_cast<quint32>(colour.red()) | (static_cast<quint32>(colour.green()) << 8) |
                      (static_cast<quint32>(colour.blue()) << 16);
  // The picker closes only when fctShowPixelColor returns true.
  if (fctShowPixelColor(bgr)) cmdQueryClose_Click();
}

namespace {

// How long the desktop is given to repaint what the menu and the magnifying glass covered
// before the screen is copied; X servers without a compositor leave their pictures until
// the windows beneath have redrawn.
constexpr int kRepaintWaitMs = 250;

void grabScreenIntoPicker(QPointer<frmShowFS> window) {
  // When the window was closed during the wait, only the cursor is reset.
  if (!window) {
    subSetDefaultCursor();
    return;
  }
  const QImage screen = grabScreen();
  if (!screen.isNull()) window->picContainer()->setPicture(Picture(screen));
  // When no copy of the screen came through, the new window is unloaded and the message shows
  // instead.
  if (!fctPictureBoxHasPicture(window->picContainer(), false)) {
    FormRegistry::instance().unload(QStringLiteral("frmShowFS"));
    subSetDefaultCursor();
    msgBox(QStringLiteral("Error creating desktop object, please try again..."), PromptButtons::Ok,
           PromptIcon::Warning);
    return;
  }
  subSetDefaultCursor();
  window->subInitColorPicker();
  window->showModelessOver(FormRegistry::instance().loaded(kMain));
  subSetDefaultCursor();
}

}  // namespace

// Turns off the main window's magnify item when it is checked, replaces any loaded fullscreen
// window with a new one and copies the screen after the delay.
void subStartColorPicker() {
  subSetBusyCursor();
  if (auto* magnify = qobject_cast<QAction*>(fctFindLoadedControl(kMain, QStringLiteral("mnuToolsMagnify"))))
    if (magnify->isChecked()) magnify->trigger();
  FormRegistry::instance().unload(QStringLiteral("frmShowFS"));
  auto* window = formAs<frmShowFS>(QStringLiteral("frmShowFS"));
  if (!window) {
    subSetDefaultCursor();
    return;
  }
  // The copy is taken once the menu that started it has closed and the windows it covered
  // have repainted, so the frozen picture shows the desktop and not the menu.
  QTimer::singleShot(kRepaintWaitMs, qApp, [guarded = QPointer<frmShowFS>(window)] {
    ErrorScope scope;
    scope.run([&] { grabScreenIntoPicker(guarded); });
  });
}

// ---- Showing ----

void frmShowFS::showModalOver(QWidget* owner) {
  // The two-argument setParent keeps the frameless window flags, which setParent with a parent
  // alone would reset.
  if (owner && owner != parentWidget()) setParent(owner, windowFlags());
  setWindowModality(Qt::ApplicationModal);
  resize(screenPixels());
  setWindowState(windowState() | Qt::WindowFullScreen);
  // exec blocks until the window closes.
  exec();
}

void frmShowFS::showModelessOver(QWidget* owner) {
  if (owner && owner != parentWidget()) setParent(owner, windowFlags());
  setWindowModality(Qt::NonModal);
  resize(screenPixels());
  setWindowState(windowState() | Qt::WindowFullScreen);
  show();
  activateWindow();
}

void frmShowFS::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // Only tile view with a picture paints more than the background.
  if (!bitShowTile || !imgShow_->hasPicture()) return;
  // One tiled fill: the picture repeats from the top-left corner, cut at the edges.
  QPainter painter(this);
  painter.fillRect(rect(), QBrush(imgShow_->picture().image()));
}
