/*
 * A topmost tool window without a title bar that, on each 15 ms tick, reads the pointer position,
 * asks MagnifierMath which screen area to copy for the slider's zoom, grabs that area and stores
 * it with the crosshair spot in shown_ and crosshair_, which ZoomBox then paints. When the pointer
 * is over the window's own picture, jumpTest moves the window to the other side of the screen and
 * subArrangeControls swaps the slider and the close button under it. Every way of closing,
 * including the close button, Esc and a refused screen capture, goes through
 * mnuToolsMagnify_Click, which toggles the form through FormRegistry and keeps the menu check mark
 * in step. Form_Unload runs once; it stops the timer, drops the topmost state and unchecks the
 * menu item.
 */
#include "tools/frmMagnify.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "core/AppError.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "platform/PlatformServices.h"
#include "platform/ScreenGrab.h"
#include "tools/MagnifierMath.h"
#include "tools/frmIconExt.h"

namespace {

// Sizes in twips, turned into pixels through px: the picture is square, and the slider row below
// it holds the slider and the close button.
constexpr int kPictureTwips = 2800;
constexpr int kSliderTwips = 225;
constexpr int kButtonWidthTwips = 235;
constexpr int kButtonHeightTwips = 225;
// Often enough to follow the pointer at the screen's own pace; a grab every millisecond
// would keep a processor busy for nothing the eye can see.
constexpr int kTickMilliseconds = 15;

// twips() truncates the converted value toward zero.
int px(double twips) { return twipsToPixels(twips); }
int twips(int pixels) { return static_cast<int>(pixelsToTwips(pixels)); }

// Returns null when there is no main window or it has no action of that name, so every caller
// checks the result.
QAction* magnifyMenuItem() {
  QWidget* main = fctMainWindow();
  return main ? main->findChild<QAction*>(QStringLiteral("mnuToolsMagnify")) : nullptr;
}

// A 16x16 transparent pixmap with a grey antialiased X from (4,4) to (12,12).
QPixmap closePicture() {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.drawLine(4, 4, 12, 12);
  p.drawLine(12, 4, 4, 12);
  return picture;
}

// The picture box: draws what the last tick copied and the crosshair.
class ZoomBox : public QWidget {
 public:
  // The paint event covers every pixel itself, so Qt need not clear the background first. Strong
  // focus lets the box hold the keyboard; keys it ignores pass up to frmMagnify.
  ZoomBox(QWidget* parent, const frmMagnify* owner) : QWidget(parent), owner_(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Before the first successful grab shown_ is null, so only the window colour is painted.
    if (owner_->shown().isNull()) {
      p.fillRect(rect(), palette().window());
      return;
    }
    // The grabbed area is stretched over the whole box.
    p.drawImage(rect(), owner_->shown());
    // Two one-pixel lines 2 pixels apart each way, 20 pixels to either side of the centre.
    const QPoint c = owner_->crosshair();
    p.setPen(QPen(palette().color(QPalette::ButtonText), 1));
    p.drawLine(c.x(), c.y() - 20, c.x(), c.y() + 20);
    p.drawLine(c.x() + 2, c.y() - 20, c.x() + 2, c.y() + 20);
    p.drawLine(c.x() - 20, c.y(), c.x() + 20, c.y());
    p.drawLine(c.x() - 20, c.y() - 2, c.x() + 20, c.y() - 2);
  }

 private:
  const frmMagnify* owner_;
};

}  // namespace

frmMagnify::frmMagnify(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("frmMagnify"));

  picZoom_ = new ZoomBox(this, this);
  picZoom_->setObjectName(QStringLiteral("picZoom"));
  picZoom_->setGeometry(0, 0, px(kPictureTwips), px(kPictureTwips));

  slrZoom_ = new QSlider(Qt::Horizontal, this);
  slrZoom_->setObjectName(QStringLiteral("slrZoom"));
  slrZoom_->setToolTip(QStringLiteral("Zoomsize"));
  slrZoom_->setRange(MagnifierMath::kMinZoom, MagnifierMath::kMaxZoom);
  slrZoom_->setValue(MagnifierMath::kDefaultZoom);
  slrZoom_->setSingleStep(5);
  slrZoom_->setPageStep(10);
  slrZoom_->setTickInterval(10);
  slrZoom_->setTickPosition(QSlider::TicksBelow);
  slrZoom_->installEventFilter(this);
  // After a drag the focus goes back to the picture, so Esc still reaches the window.
  connect(slrZoom_, &QSlider::sliderReleased, this, [this] { picZoom_->setFocus(); });

  cmdQueryClose_ = new QToolButton(this);
  cmdQueryClose_->setObjectName(QStringLiteral("cmdQueryClose"));
  cmdQueryClose_->setIcon(closePicture());
  cmdQueryClose_->setToolTip(QStringLiteral("Close window"));
  cmdQueryClose_->setAutoRaise(true);
  cmdQueryClose_->setFixedSize(px(kButtonWidthTwips), px(kButtonHeightTwips));
  connect(cmdQueryClose_, &QToolButton::clicked, this, &frmMagnify::cmdQueryClose_Click);

  // The timer is started only at the end of Form_Load, once geometry and topmost state are set.
  tmrUpdate_ = new QTimer(this);
  tmrUpdate_->setInterval(kTickMilliseconds);
  connect(tmrUpdate_, &QTimer::timeout, this, &frmMagnify::tmrUpdate_Timer);

  Form_Load();
}

frmMagnify::~frmMagnify() { Form_Unload(); }

void frmMagnify::Form_Load() {
  ErrorScope scope;
  scope.run([this] {
    // At 15 twips per pixel the 90-twip margin is 6 pixels, so the window is about as wide as the
    // picture and as tall as the picture plus the slider row.
    setFixedSize(px(kPictureTwips + 90) - 6, px(kSliderTwips + kPictureTwips + 90) - 6);
    move(px(MagnifierMath::kLeftPlaceTwips), px(10));
    picZoom_->move(0, 0);
  });
  // true: slider at the left, close button at the right.
  scope.run([this] { subArrangeControls(true); });
  scope.run([this] {
    subApplyOfficeBorder(this);
    subApplyOfficeBorder(picZoom_);
    subApplyOfficeBorder(cmdQueryClose_);
  });
  scope.run([this] { subSetWindowOnTop(this, true); });
  // The picture holds the focus, so that keys reach the window and the slider and the
  // button keep none.
  picZoom_->setFocus();
  tmrUpdate_->start();
}

void frmMagnify::Form_Unload() {
  // Called by the destructor; the flag keeps a second call from repeating the teardown.
  if (unloaded_) return;
  unloaded_ = true;
  // Stopped first, so no tick runs while the window is being taken down.
  tmrUpdate_->stop();
  ErrorScope scope;
  scope.run([this] { subSetWindowOnTop(this, false); });
  scope.run([] {
    if (QAction* item = magnifyMenuItem()) item->setChecked(false);
  });
}

// Example: a 187-pixel picture and a 16-pixel button leave a 171-pixel slider; on the left side it
// spans 0 to 171 with the button at 171, otherwise the button is at 0 and the slider starts at 16.
void frmMagnify::subArrangeControls(bool pbitLeftSide) {
  const int row = picZoom_->height();
  const int sliderWidth = picZoom_->width() - cmdQueryClose_->width();
  slrZoom_->setGeometry(pbitLeftSide ? 0 : cmdQueryClose_->width(), row, sliderWidth, px(kSliderTwips));
  cmdQueryClose_->move(pbitLeftSide ? sliderWidth : 0, row);
}

void frmMagnify::tmrUpdate_Timer() {
  // While bitHiddenToTray is set the tick copies nothing and the last picture stays.
  if (bitHiddenToTray) return;
  ErrorScope scope;
  scope.run([this] {
    const QPoint cursor = platform().cursor->cursorPos();
    // The magnifier stays on top, so a pointer inside its frame is on the magnifier.
    if (frameGeometry().contains(cursor)) {
      jumpTest(cursor);
      return;
    }
    // The frame gives the screen rectangle to copy for this zoom and box size, and where the
    // pointer's spot falls in the box.
    const MagnifierMath::Frame frame =
        MagnifierMath::frameAt(cursor, slrZoom_->value(), picZoom_->size(), platform().screen->screenSize());
    const QImage copied = grabScreenArea(frame.source);
    // A null copy is taken as the desktop refusing the capture; the flag shows the message once,
    // and closing is queued to run after this tick has returned.
    if (copied.isNull()) {
      if (captureRefused_) return;
      captureRefused_ = true;
      tmrUpdate_->stop();
      msgBox(
          QStringLiteral("The desktop does not allow the screen to be read, so the magnifying glass cannot show it."),
          PromptButtons::Ok, PromptIcon::Information, TitleSuffix::Info);
      QTimer::singleShot(0, [] { mnuToolsMagnify_Click(); });
      return;
    }
    shown_ = copied;
    crosshair_ = frame.crosshair;
    picZoom_->update();
  });
}

// Only when MagnifierMath::cursorOnPicture accepts the position does the window move. It counts as
// being on the left when its x equals the left place in pixels; jumpTarget then gives the other
// place, and the controls are laid out to match.
void frmMagnify::jumpTest(QPoint cursor) {
  if (!MagnifierMath::cursorOnPicture(cursor.y(), twips(slrZoom_->y()), twips(y()))) return;
  const int screenWidth = platform().screen->screenSize().width();
  const bool atLeft = x() == px(MagnifierMath::kLeftPlaceTwips);
  const int target = MagnifierMath::jumpTarget(atLeft, screenWidth, twips(width()));
  move(px(target), y());
  subArrangeControls(target == MagnifierMath::kLeftPlaceTwips);
}

// Goes through the menu handler, which unloads the open magnifier and clears the check mark.
void frmMagnify::cmdQueryClose_Click() { mnuToolsMagnify_Click(); }

void frmMagnify::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cmdQueryClose_Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

// A right-click on the slider puts the zoom back to its default; returning true keeps the slider
// from handling that press.
bool frmMagnify::eventFilter(QObject* watched, QEvent* event) {
  if (watched == slrZoom_ && event->type() == QEvent::MouseButtonPress) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      slrZoom_->setValue(MagnifierMath::kDefaultZoom);
      picZoom_->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// With a menu item the new state is the opposite of its check mark, otherwise the opposite of
// whether the form is loaded. Any loaded instance is unloaded in both cases, so opening always
// builds a new window; e.g. checked item: open is false, the form is unloaded, the item unchecked,
// and nothing opens.
void mnuToolsMagnify_Click() {
  ErrorScope scope;
  scope.run([] {
    QAction* item = magnifyMenuItem();
    const bool open = item ? !item->isChecked() : !FormRegistry::instance().isLoaded(QStringLiteral("frmMagnify"));
    FormRegistry::instance().unload(QStringLiteral("frmMagnify"));
    if (item) item->setChecked(open);
    if (!open) return;
    if (QWidget* magnifier = FormRegistry::instance().form(QStringLiteral("frmMagnify"))) {
      // Opened, it takes the keyboard, so that Esc closes it.
      magnifier->show();
      magnifier->activateWindow();
    }
  });
}

// owner() is called when a form is built, so each tool window gets the main window present at that
// moment.
void registerToolForms() {
  const auto owner = [] { return fctMainWindow(); };
  FormRegistry::instance().registerFactory(QStringLiteral("frmMagnify"), [owner] { return new frmMagnify(owner()); });
  FormRegistry::instance().registerFactory(QStringLiteral("frmIconExt"), [owner] { return new frmIconExt(owner()); });
}
