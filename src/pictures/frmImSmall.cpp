/*
 * Runs a small black tool window that shows one picture at a chosen zoom and lets the user move it
 * with the mouse, paste it from and copy it to the clipboard, and open it in a new or fullscreen
 * window. The horizontal scroll bar holds the zoom. The buttons, the size menu and paste all set
 * its value, and its valueChanged signal runs subSetImgZoom, which scales the picture from the
 * natural size stored in imXfix/imYfix. A drag hides the picture, moves the white ImageBorder
 * outline in its place while the background widget holds the mouse grab, and shows the picture
 * again on release. subEnableObjects switches the zoom strip, the Show menu and Copy on or off
 * depending on whether a picture is present.
 */
#include "pictures/frmImSmall.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/AppError.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/PictureWindowSlots.h"
#include "pictures/PictureWindows.h"
#include "pictures/ShowPicture.h"
#include "pictures/ZoomMath.h"

namespace {

// Design sizes in twips.
constexpr double kDesignWidth = 4365, kDesignHeight = 3285;
constexpr double kMinWidth = 4485, kMinHeight = 3975;
constexpr double kScreenOffset = 500;
constexpr double kImageDesignWidth = 2220, kImageDesignHeight = 1080;
// The strip above the picture box, and the margins around it, in pixels.
constexpr int kStripHeight = 32, kMargin = 8;

// Percentages of the size menu items 0 to 6, so item 2 is 100% and "Default" goes through it.
const int kSizeItemPercent[] = {10, 50, 100, 200, 300, 400, 500};

// Draws a white lens with a handle and a minus bar on black; the plus variant adds a vertical bar
// through the lens.
QPixmap magnifierIcon(bool plus) {
  QPixmap pixmap(15, 15);
  pixmap.fill(Qt::black);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 1.5));
  painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
  painter.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
  painter.drawLine(QPointF(4, 6), QPointF(8, 6));
  if (plus) painter.drawLine(QPointF(6, 4), QPointF(6, 8));
  return pixmap;
}

// A white downward triangle on black, used as the clickable marker next to the percent label.
QPixmap popupTriangle() {
  QPixmap pixmap(9, 9);
  pixmap.fill(Qt::black);
  QPainter painter(&pixmap);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  const QPointF points[] = {{0, 2}, {8, 2}, {4, 7}};
  painter.drawPolygon(points, 3);
  return pixmap;
}

// A number as the program writes it: at most two decimals, no trailing zeros.
QString plainNumberText(double value) {
  // The default locale supplies the decimal sign; with grouping turned off, 1234.5 prints as
  // "1234.5" and not "1,234.5".
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // The 'g' format with 15 significant digits drops trailing zeros, so 2.50 prints as "2.5" and
  // 3.0 as "3".
  return locale.toString(value, 'g', 15);
}

}  // namespace

// A tool window: the main window owns it, so the desktop keeps it out of the task bar and
// minimises and restores it with the main window (X11 names an owner only for tool windows
// and dialogs, never for plain ones).
frmImSmall::frmImSmall(QWidget* owner) : QWidget(owner, Qt::Tool) {
  // Load handler.
  bitFormLoading = true;
  setObjectName(QStringLiteral("frmImSmall"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Default - Picture Window"));
  if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  buildControls();
  buildMenus();
  subApplyOfficeBorder(this);
  // The window starts at 1.5 times its design size, 4365 x 3285 twips. While bitFormLoading is
  // set, the resize events from these calls return early from Form_Resize, so the layout is built
  // once below.
  setMinimumSize(twipsToPixels(kMinWidth), twipsToPixels(kMinHeight));
  move(twipsToPixels(kScreenOffset), twipsToPixels(kScreenOffset));
  resize(twipsToPixels(kDesignWidth * 1.5), twipsToPixels(kDesignHeight * 1.5));
  // The design size of the picture box, 2220 x 1080 twips, is the zoom base until a paste replaces
  // it.
  imXfix = ImageBox_->widthTwips();
  imYfix = ImageBox_->heightTwips();
  bitFormLoading = false;
  Form_Resize();
  bitDragging = false;
  subSetDefaultCursor();
}

// Releases the window slot again on destruction, which also covers the window being deleted
// without a close event.
frmImSmall::~frmImSmall() { freeSlot(); }

void frmImSmall::buildControls() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setNativeMenuBar(false);

  picSmaller_ = new QToolButton(this);
  picSmaller_->setAutoRaise(true);
  picSmaller_->setIcon(magnifierIcon(false));
  picSmaller_->setToolTip(QStringLiteral("Reduce view"));
  connect(picSmaller_, &QToolButton::clicked, this, [this] { picSmaller_Click(); });

  ScrollSize_ = new QScrollBar(Qt::Horizontal, this);
  // The zoom lives only in this scroll bar. Steps, page steps and limits come from the shared zoom
  // constants, and 100 is the starting value.
  ScrollSize_->setRange(kZoomMin, kZoomMax);
  ScrollSize_->setSingleStep(kZoomSmallChange);
  ScrollSize_->setPageStep(kZoomLargeChange);
  ScrollSize_->setValue(100);
  // The picture follows the thumb when it is let go, not while it moves.
  ScrollSize_->setTracking(false);
  // setValue only emits valueChanged when the value actually changes, so setting the current value
  // does not rescale the picture.
  connect(ScrollSize_, &QScrollBar::valueChanged, this, [this](int value) { subSetImgZoom(value); });

  picBigger_ = new QToolButton(this);
  picBigger_->setAutoRaise(true);
  picBigger_->setIcon(magnifierIcon(true));
  picBigger_->setToolTip(QStringLiteral("Enlarge view"));
  connect(picBigger_, &QToolButton::clicked, this, [this] { picBigger_Click(); });

  lblSize_ = new QLabel(QStringLiteral("100%"), this);
  QPalette white = lblSize_->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  lblSize_->setPalette(white);
  // The percent label and the triangle get event filters so that clicking them opens the size or
  // position menu.
  lblSize_->installEventFilter(this);

  picPopup_ = new QLabel(this);
  picPopup_->setPixmap(popupTriangle());
  picPopup_->installEventFilter(this);

  PictureBox_ = new QFrame(this);
  PictureBox_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PictureBox_->setLineWidth(1);
  auto* layout = new QVBoxLayout(PictureBox_);
  layout->setContentsMargins(0, 0, 0, 0);
  // The inner widget fills the sunken frame through the zero-margin layout. The picture and the
  // drag outline are its children, and it receives the mouse grab while a picture is dragged.
  pictureClient_ = new QWidget(PictureBox_);
  layout->addWidget(pictureClient_);
  subSetBackColorByIndex(0, pictureClient_);
  pictureClient_->installEventFilter(this);

  ImageBorder_ = new QFrame(pictureClient_);
  ImageBorder_->setFrameStyle(QFrame::Box | QFrame::Plain);
  QPalette frame = ImageBorder_->palette();
  frame.setColor(QPalette::WindowText, Qt::white);
  ImageBorder_->setPalette(frame);
  ImageBorder_->setCursor(Qt::CrossCursor);
  // The outline lets mouse events pass through, so during a drag they reach the background widget
  // underneath.
  ImageBorder_->setAttribute(Qt::WA_TransparentForMouseEvents);
  ImageBorder_->hide();

  ImageBox_ = new ImageControl(pictureClient_);
  ImageBox_->setCursor(Qt::CrossCursor);
  ImageBox_->resizeTwips(kImageDesignWidth, kImageDesignHeight);
  ImageBox_->installEventFilter(this);
  // The picture stays hidden until subEnableObjects finds that a picture is loaded.
  ImageBox_->hide();
  subMoveImgBorder();
}

void frmImSmall::buildMenus() {
  // Each item is also added to the window itself with a window-wide shortcut, so its key works
  // whenever the window is active. subEnableObjects later finds these window actions by their
  // object-name prefix.
  auto addItem = [this](QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                        auto&& handler) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    if (!key.isEmpty()) item->setShortcut(key);
    item->setShortcutContext(Qt::WindowShortcut);
    connect(item, &QAction::triggered, this, handler);
    addAction(item);
    return item;
  };

  QMenu* mnuMenu = menuBar_->addMenu(QStringLiteral("&Menu"));
  addItem(mnuMenu, QStringLiteral("mnuMenuNEW"), QStringLiteral("&New Window"), QKeySequence(Qt::CTRL | Qt::Key_N),
          [this] { mnuMenuNEW_Click(); })
      ->setIcon(QIcon::fromTheme(QStringLiteral("window-new")));
  mnuMenu->addSeparator();
  addItem(mnuMenu, QStringLiteral("mnuMenuCLOSE"), QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_Q),
          [this] { close(); })
      ->setIcon(QIcon::fromTheme(QStringLiteral("window-close")));

  QMenu* mnuEdit = menuBar_->addMenu(QStringLiteral("&Edit"));
  mnuEditCOPY_ = addItem(mnuEdit, QStringLiteral("mnuEditCOPY"), QStringLiteral("&Copy"),
                         QKeySequence(Qt::CTRL | Qt::Key_C), [this] { mnuEditCOPY_Click(); });
  mnuEditCOPY_->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
  addItem(mnuEdit, QStringLiteral("mnuEditPASTE"), QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
          [this] { mnuEditPASTE_Click(); })
      ->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));

  mnuShow_ = menuBar_->addMenu(QStringLiteral("&Show"));
  mnuShow_->setObjectName(QStringLiteral("mnuShow"));
  QMenu* mnuShowColor = mnuShow_->addMenu(QStringLiteral("&Background Color"));
  colorGroup_ = new QActionGroup(this);
  const QString colorCaptions[] = {QStringLiteral("&Black"), QStringLiteral("&White"),   QStringLiteral("Gr&ey"),
                                   QStringLiteral("&Red"),   QStringLiteral("&Green"),   QStringLiteral("Bl&ue"),
                                   QStringLiteral("&Cyan"),  QStringLiteral("&Magenta"), QStringLiteral("&Yellow")};
  const QKeySequence colorKeys[] = {QKeySequence(Qt::CTRL | Qt::Key_B),
                                    QKeySequence(Qt::CTRL | Qt::Key_W),
                                    QKeySequence(Qt::CTRL | Qt::Key_E),
                                    QKeySequence(Qt::CTRL | Qt::Key_R),
                                    QKeySequence(Qt::CTRL | Qt::Key_G),
                                    QKeySequence(Qt::CTRL | Qt::Key_U),
                                    QKeySequence(),
                                    QKeySequence(),
                                    QKeySequence()};
  // Nine exclusive background colours. Only the first six have shortcuts, and black (index 0)
  // starts checked.
  for (int i = 0; i < 9; ++i) {
    QAction* item = addItem(mnuShowColor, QStringLiteral("mnuShowColorSet%1").arg(i), colorCaptions[i], colorKeys[i],
                            [this, i] { mnuShowColorSet_Click(i); });
    item->setCheckable(true);
    item->setChecked(i == 0);
    colorGroup_->addAction(item);
  }
  mnuShow_->addSeparator();
  mnuShowSize_ = mnuShow_->addMenu(QStringLiteral("&Size"));
  const QKeySequence sizeKeys[] = {QKeySequence(Qt::SHIFT | Qt::Key_F2),
                                   QKeySequence(Qt::SHIFT | Qt::Key_F1),
                                   QKeySequence(Qt::Key_F1),
                                   QKeySequence(Qt::Key_F2),
                                   QKeySequence(Qt::Key_F3),
                                   QKeySequence(Qt::Key_F4),
                                   QKeySequence(Qt::Key_F5)};
  // Items 0 to 6 are the fixed percentages; the indices 8, 9 and 10 below are Fit, Default and
  // Default Center, and index 7 is never used.
  for (int i = 0; i < 7; ++i)
    addItem(mnuShowSize_, QStringLiteral("mnuShowSizeSub%1").arg(i), QStringLiteral("%1%").arg(kSizeItemPercent[i]),
            sizeKeys[i], [this, i] { mnuShowSizeSub_Click(i); });
  mnuShowSize_->addSeparator();
  QAction* fit = addItem(mnuShowSize_, QStringLiteral("mnuShowSizeSub8"), QStringLiteral("Fit"),
                         QKeySequence(Qt::CTRL | Qt::Key_F), [this] { mnuShowSizeSub_Click(8); });
  mnuShowSize_->setDefaultAction(fit);
  addItem(mnuShowSize_, QStringLiteral("mnuShowSizeSub9"), QStringLiteral("Default"),
          QKeySequence(Qt::CTRL | Qt::Key_D), [this] { mnuShowSizeSub_Click(9); });
  addItem(mnuShowSize_, QStringLiteral("mnuShowSizeSub10"), QStringLiteral("Default Center"),
          QKeySequence(Qt::CTRL | Qt::Key_X), [this] { mnuShowSizeSub_Click(10); });
  mnuShow_->addSeparator();
  mnuShowPosition_ = mnuShow_->addMenu(QStringLiteral("&Position"));
  QAction* corner = addItem(mnuShowPosition_, QStringLiteral("mnuShowPositionLEFTC"), QStringLiteral("Left Corner"),
                            QKeySequence(Qt::CTRL | Qt::Key_L), [this] { subImgDefPos(); });
  mnuShowPosition_->setDefaultAction(corner);
  addItem(mnuShowPosition_, QStringLiteral("mnuShowPositionCENTER"), QStringLiteral("Center"),
          QKeySequence(Qt::CTRL | Qt::Key_M), [this] { mnuShowPositionCENTER_Click(); });
  mnuShow_->addSeparator();
  addItem(mnuShow_, QStringLiteral("mnuShowFULLSCREEN"), QStringLiteral("&Fullscreen..."),
          QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { mnuShowFULLSCREEN_Click(); });

  // A disabled item on the menu bar that works as a read-only display of the picture's shown size
  // in centimetres.
  mnuXY_ = menuBar_->addAction(QStringLiteral("x-y"));
  mnuXY_->setObjectName(QStringLiteral("mnuXY"));
  mnuXY_->setEnabled(false);
}

// Returns the first child action with that object name, or null when there is none.
QAction* frmImSmall::action(const QString& objectName) const { return findChild<QAction*>(objectName); }

int frmImSmall::zoom() const { return ScrollSize_->value(); }

void frmImSmall::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void frmImSmall::Form_Resize() {
  if (bitFormLoading) return;
  // The zoom strip uses fixed pixel positions below the menu bar. The picture frame fills the
  // rest, keeping an 8-pixel margin and a 32-pixel strip above it.
  const int menuHeight = menuBar_->sizeHint().height();
  menuBar_->setGeometry(0, 0, width(), menuHeight);
  const int top = menuHeight;
  picSmaller_->setGeometry(7, top + 8, 17, 17);
  ScrollSize_->setGeometry(26, top + 7, 188, 17);
  picBigger_->setGeometry(216, top + 8, 17, 17);
  lblSize_->move(236, top + 9);
  lblSize_->adjustSize();
  picPopup_->setGeometry(262, top + 11, 9, 9);
  // Minimised windows keep their box; the minimum size is the window system's business.
  if (!isMinimized()) {
    PictureBox_->setGeometry(kMargin, top + kStripHeight, qMax(1, width() - 2 * kMargin),
                             qMax(1, height() - top - kStripHeight - kMargin));
    // Activating the layout resizes the inner widget straight away, so the position check below
    // sees the new size.
    PictureBox_->layout()->activate();
  }
  subCheckImgPos();
}

void frmImSmall::closeEvent(QCloseEvent* event) {
  freeSlot();
  // The main window is brought forward only when this window was not hidden to the tray.
  if (!bitHiddenToTray)
    if (QWidget* main = fctMainWindow()) main->activateWindow();
  QWidget::closeEvent(event);
}

// Marks the slot numbered by the window's tag as free for this window.
void frmImSmall::freeSlot() { subSetPictureWindowSlot(tag_.toInt(), false, this); }

void frmImSmall::subSetImgZoom(int percent) {
  ErrorScope scope;
  // Scaling always starts from the stored natural size, so repeated zooms do not add up errors.
  // Stretch makes the picture fill the new box size.
  const int v = clampZoom(percent);
  scope.run([&] {
    ImageBox_->hide();
    ImageBox_->setStretch(true);
    const ShownSize shown = zoomedSize(v, imXfix, imYfix);
    ImageBox_->resizeTwips(shown.width, shown.height);
    // If the picture now lies wholly left of or above the visible area, it goes back to the
    // top-left corner. subCheckImgPos handles the right and bottom edges.
    if (ImageBox_->leftTwips() + ImageBox_->widthTwips() < 0 || ImageBox_->topTwips() + ImageBox_->heightTwips() < 0)
      subImgDefPos();
    subCheckImgPos();
    ImageBox_->show();
    subMoveImgBorder();
    lblSize_->setText(QStringLiteral("%1%").arg(v));
    lblSize_->adjustSize();
    // Keeps the scroll bar in step when the value was clamped or set directly. A changed value
    // re-enters this method once with the same value, and that second pass changes nothing more.
    ScrollSize_->setValue(v);
    // The width and height in twips are rounded half-to-even before being converted to centimetres
    // for the menu-bar display.
    mnuXY_->setText(
        plainNumberText(fctPixelsToCmX(roundHalfEvenToLong(ImageBox_->widthTwips()), true)) + QStringLiteral("cm x ") +
        plainNumberText(fctPixelsToCmY(roundHalfEvenToLong(ImageBox_->heightTwips()), true)) + QStringLiteral("cm"));
  });
}

void frmImSmall::mnuShowSizeSub_Click(int index) {
  ErrorScope scope;
  scope.run([&] {
    // Setting the scroll bar rescales the picture through valueChanged, so these items only choose
    // a value.
    if (index >= 0 && index <= 6) {
      ScrollSize_->setValue(kSizeItemPercent[index]);
    } else if (index == 8) {
      ImageBox_->hide();
      // Fit hides the picture and asks fitZoom for the percentage that fits the frame from the
      // current size and zoom. Centring then shows the picture again, even if the zoom did not
      // change.
      const int fitted = fitZoom(pixelsToTwips(PictureBox_->width()), pixelsToTwips(PictureBox_->height()),
                                 ImageBox_->widthTwips(), ImageBox_->heightTwips(), ScrollSize_->value());
      ScrollSize_->setValue(fitted);
      mnuShowPositionCENTER_Click();
    } else if (index == 9) {
      // Default moves the picture to the corner and then runs item 2, which is 100%.
      subImgDefPos();
      mnuShowSizeSub_Click(2);
    } else if (index == 10) {
      ScrollSize_->setValue(100);
      mnuShowPositionCENTER_Click();
    }
  });
}

void frmImSmall::mnuShowPositionCENTER_Click() {
  ImageBox_->hide();
  // Centring uses the inner widget, which excludes the frame line, as the area to centre in.
  const double innerWidth = pixelsToTwips(pictureClient_->width());
  const double innerHeight = pixelsToTwips(pictureClient_->height());
  ImageBox_->moveTwips(centredOffset(innerWidth, ImageBox_->widthTwips()),
                       centredOffset(innerHeight, ImageBox_->heightTwips()));
  subMoveImgBorder();
  ImageBox_->show();
}

void frmImSmall::subImgDefPos() {
  ImageBox_->moveTwips(0, 0);
  subMoveImgBorder();
}

// Only a picture that starts past the right or bottom edge of the frame is sent back to the
// corner; negative offsets are left as they are.
void frmImSmall::subCheckImgPos() {
  if (ImageBox_->leftTwips() > pixelsToTwips(PictureBox_->width()) ||
      ImageBox_->topTwips() > pixelsToTwips(PictureBox_->height()))
    subImgDefPos();
}

void frmImSmall::subCenterSmallImg() {
  // The picture is centred only when it is smaller than the frame in both directions; otherwise it
  // keeps its position.
  if (ImageBox_->widthTwips() < pixelsToTwips(PictureBox_->width()) &&
      ImageBox_->heightTwips() < pixelsToTwips(PictureBox_->height()))
    mnuShowPositionCENTER_Click();
}

void frmImSmall::subMoveImgBorder() { ImageBorder_->setGeometry(ImageBox_->geometry()); }

void frmImSmall::picBigger_Click() {
  // setValue rescales synchronously through valueChanged, so the size check that follows already
  // sees the new size.
  ScrollSize_->setValue(enlargedZoom(ScrollSize_->value()));
  subCenterSmallImg();
}

void frmImSmall::picSmaller_Click() {
  ScrollSize_->setValue(reducedZoom(ScrollSize_->value()));
  subCenterSmallImg();
}

void frmImSmall::mnuEditCOPY_Click() {
  ErrorScope scope;
  // Each step runs in its own scope.run, between the busy and the default cursor: clear the
  // clipboard, put the picture's full image on it, then refresh the clipboard viewer.
  subSetBusyCursor();
  scope.run([] { subClearClipboard(); });
  scope.run([&] { subPutPictureOnClipboard(ImageBox_->picture().fullImage()); });
  scope.run([] { subRefreshClipboardViewer(); });
  subSetDefaultCursor();
}

void frmImSmall::mnuEditPASTE_Click() {
  ErrorScope scope;
  subSetBusyCursor();
  bool has = false;
  // Nothing is loaded unless the clipboard holds a picture; the controls are updated either way.
  scope.run([&] { has = fctClipboardHasPicture(); });
  if (has) {
    scope.run([&] {
      ImageBox_->hide();
      // With stretch turned off, the box takes the pasted picture's own size, and that size
      // becomes the new zoom base.
      ImageBox_->setStretch(false);
      ImageBox_->setPicture(Picture(fctClipboardPicture()));
      imXfix = ImageBox_->widthTwips();
      imYfix = ImageBox_->heightTwips();
      // Called directly rather than through the scroll bar, because the bar may already show 100
      // and would then emit no signal. Fit follows.
      subSetImgZoom(100);
      mnuShowSizeSub_Click(8);
    });
  }
  subEnableObjects();
  subSetDefaultCursor();
}

void frmImSmall::mnuMenuNEW_Click() {
  subShowPictureWindow(false, false, QStringLiteral("img"), nullptr, ImageBox_, QString());
}

void frmImSmall::mnuShowFULLSCREEN_Click() {
  subShowPicture(this, QStringLiteral("ShowFullscreen"), QStringLiteral("img"), nullptr, ImageBox_, QString());
}

void frmImSmall::mnuShowColorSet_Click(int index) {
  const QList<QAction*> items = colorGroup_->actions();
  // Checks only the chosen colour item, then paints the background widget with it.
  for (int i = 0; i < items.size(); ++i) items[i]->setChecked(i == index);
  subSetBackColorByIndex(index, pictureClient_);
}

void frmImSmall::subEnableObjects() {
  const bool has = fctImageHasPicture(ImageBox_, false);
  ImageBox_->setVisible(has);
  for (QWidget* control :
       {static_cast<QWidget*>(ScrollSize_), static_cast<QWidget*>(lblSize_), static_cast<QWidget*>(picPopup_),
        static_cast<QWidget*>(picBigger_), static_cast<QWidget*>(picSmaller_)})
    control->setEnabled(has);
  mnuShow_->setEnabled(has);
  mnuShow_->menuAction()->setEnabled(has);
  // Disables both the items inside the Show menu and the window-level copies of the shortcuts
  // whose names start with "mnuShow", so keys such as F1 do nothing without a picture.
  for (QAction* item : mnuShow_->findChildren<QAction*>()) item->setEnabled(has);
  for (QAction* item : actions())
    if (item->objectName().startsWith(QLatin1String("mnuShow"))) item->setEnabled(has);
  mnuEditCOPY_->setEnabled(has);
  // With no picture, the size display is cleared and the label goes back to 100%.
  if (!has) {
    mnuXY_->setText(QString());
    lblSize_->setText(QStringLiteral("100%"));
  }
}

void frmImSmall::showPositionMenu() { mnuShowPosition_->popup(QCursor::pos()); }
void frmImSmall::showSizeMenu() { mnuShowSize_->popup(QCursor::pos()); }

bool frmImSmall::onImageBoxMouse(QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPointF inPicture = mouse->position();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() == Qt::LeftButton) {
        // Stores where inside the picture the press happened, in twips, so that during the drag
        // the same point stays under the pointer.
        lngDragX = roundHalfEvenToLong(pixelsToTwips(inPicture.x()));
        lngDragY = roundHalfEvenToLong(pixelsToTwips(inPicture.y()));
        bitDragging = true;
        // The frame takes the pointer while the picture is hidden during the drag.
        pictureClient_->grabMouse();
      } else if (!bitDragging && mouse->button() == Qt::RightButton) {
        showPositionMenu();
      } else if (!bitDragging && mouse->button() == Qt::MiddleButton) {
        subImgDefPos();
      }
      // Every press and double click on the picture is consumed; other buttons are ignored during
      // a drag.
      return true;
    case QEvent::MouseButtonDblClick:
      if (!bitDragging && mouse->button() == Qt::LeftButton) mnuEditCOPY_Click();
      return true;
    default: return false;
  }
}

bool frmImSmall::onBackgroundMouse(QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPointF point = mouse->position();
  switch (event->type()) {
    case QEvent::MouseMove:
      if (!bitDragging) return false;
      ImageBorder_->show();
      ImageBox_->hide();
      // The new left edge is the pointer position minus the stored offset. For example, a grab 300
      // twips into the picture with the pointer at 1000 twips puts the left edge at 700.
      ImageBox_->moveTwips(pixelsToTwips(point.x()) - lngDragX, pixelsToTwips(point.y()) - lngDragY);
      ImageBorder_->move(ImageBox_->pos());
      return true;
    case QEvent::MouseButtonRelease:
      if (!bitDragging) return false;
      // Releasing any button other than the left one does not end the drag, but the release is
      // still consumed.
      if (mouse->button() != Qt::LeftButton) return true;
      bitDragging = false;
      pictureClient_->releaseMouse();
      ImageBorder_->hide();
      ImageBox_->show();
      return true;
    case QEvent::MouseButtonPress:
      // While dragging, further presses are swallowed. Otherwise a left press on empty background
      // moves the picture to the corner, and any other button opens the position menu only when a
      // picture is loaded.
      if (bitDragging) return true;
      if (mouse->button() == Qt::LeftButton)
        subImgDefPos();
      else if (fctImageHasPicture(ImageBox_, false))
        showPositionMenu();
      return true;
    default: return false;
  }
}

bool frmImSmall::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                     type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick;
  // Only the four mouse event types are handled here. The target decides the handler: the picture,
  // the background widget, or the label and triangle.
  if (!mouse) return QWidget::eventFilter(watched, event);
  if (watched == ImageBox_) return onImageBoxMouse(event);
  if (watched == pictureClient_) return onBackgroundMouse(event);
  if ((watched == picPopup_ || watched == lblSize_) && type == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    // A left press on the label or triangle opens the size menu. Another button opens the position
    // menu, always from the label but from the triangle only when a picture is loaded.
    if (press->button() == Qt::LeftButton)
      showSizeMenu();
    else if (watched == lblSize_ || fctImageHasPicture(ImageBox_, false))
      showPositionMenu();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
