/*
 * Builds the large picture view, a grey area that shows the current picture either at actual size
 * in a draggable PictureBoxControl (PicMain) or fitted in an ImageControl (ImMain), with the
 * shared tool row and labels for path, file size and picture size. showFile fills the view. In fit
 * mode it decodes only the fitted picture, taking a prefetched or read-ahead result first, and
 * marks PicMain pending. ensurePicMainPicture fills a pending PicMain later. eventFilter sends
 * presses on the three picture areas to pressOnPictureArea, which picks an action, and it drags
 * PicMain on moves. The three show options are written back to Settings once, through member
 * pointers held in Design.
 */
#include "pictures/frmShowLarge.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "core/AppError.h"
#include "core/ApplySettings.h"
#include "core/ClipboardChecks.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/TextFit.h"
#include "core/Twips.h"
#include "core/VbMath.h"
#include "core/WindowHelpers.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/PictureLoader.h"
#include "pictures/PicturePrefetch.h"
#include "pictures/PictureReadAhead.h"
#include "pictures/ViewCommands.h"
#include "pictures/ViewTexts.h"
#include "pictures/ViewToolRow.h"
#include "pictures/frmClipboard.h"
#include "pictures/frmShowDia.h"
#include "pictures/frmShowSmall.h"

namespace {

// The default fit-box width in twips, used when the stored box is unusable; it matches the
// 6615-twip width of the picture area.
constexpr long kLargeBoxTwips = 6615;
// PicMain's default width and height in pixels, passed as picDefWidth and picDefHeight.
constexpr int kDefaultPicSize = 441;

// A picture handed to the fit as its "pb" source.
class PictureOf : public PictureHolder {
 public:
  // Wraps a decoded Picture so subLoadImageFit can read it through the PictureHolder interface;
  // picture() hands back the stored picture by value.
  explicit PictureOf(Picture picture) : picture_(std::move(picture)) {}
  Picture picture() const override { return picture_; }

 private:
  Picture picture_;
};

}  // namespace

// The default design: picture area at top 2160 and 6615 twips high, PicMain 441 by 441 pixels,
// LargeBox as the fit box, and the LargeAuto, LargeFull and LargeView settings.
frmShowLarge::frmShowLarge(QWidget* parent)
    : frmShowLarge(Design{"frmShowLarge", "Show Picture", 2160, 6615, kDefaultPicSize, kDefaultPicSize, &LargeBox,
                          &AppSettings::LargeAuto, &AppSettings::LargeFull, &AppSettings::LargeView},
                   parent) {}

frmShowLarge::frmShowLarge(const Design& design, QWidget* parent)
    : QWidget(parent), design_(design), readAhead_(std::make_unique<PictureReadAhead>()) {
  setObjectName(QLatin1String(design.name));
  subKeepPlainTwips(this);
  setWindowTitle(QLatin1String(design.title));
  // 7200 by 9480 twips, converted to pixels.
  setFixedSize(twipsToPixels(7200), twipsToPixels(9480));
  // The window was drawn for an 8-point sans-serif font.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  // design.box points at a shared box, so this repair changes the shared box itself; for the
  // default design {0, 500} becomes {6615, 6615}.
  if (design.box->width <= 0 || design.box->height <= 0) *design.box = {kLargeBoxTwips, design.areaHeight};

  tools_ = makeViewToolRow(this, QLatin1String(design.title));

  picBorder_ = new QWidget(this);
  picBorder_->setObjectName(QStringLiteral("PicBorder"));
  picBorder_->setAutoFillBackground(true);
  QPalette grey = picBorder_->palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  picBorder_->setPalette(grey);
  // The same place and size as ImMain gets below, so the actual-size and fitted views share one
  // area.
  subPlaceTwips(picBorder_, 240, design.areaTop, 6615, design.areaHeight);
  picMain_ = new PictureBoxControl(picBorder_);
  picMain_->setObjectName(QStringLiteral("PicMain"));
  picMain_->setCursor(Qt::CrossCursor);
  imMain_ = new ImageControl(this);
  imMain_->setObjectName(QStringLiteral("ImMain"));
  imMain_->setCursor(Qt::CrossCursor);
  imMain_->moveTwips(240, design.areaTop);
  imMain_->resizeTwips(6615, design.areaHeight);
  // ImMain starts hidden.
  imMain_->hide();

  lblFilePathName_ = new QLabel(this);
  lblFilePathName_->setObjectName(QStringLiteral("lblFilePathName"));
  lblFilePathName_->setToolTip(QStringLiteral("File path"));
  subPlaceTwips(lblFilePathName_, 240, 8880, 5085, 195);
  lblFileSize_ = new QLabel(this);
  lblFileSize_->setObjectName(QStringLiteral("lblFileSize"));
  lblFileSize_->setToolTip(QStringLiteral("File size (KB)"));
  lblFileSize_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Right-aligned to its designed right edge, with room to the left for the longest size.
  subPlaceTwips(lblFileSize_, 4800, 8880, 6735 - 4800, 195);
  lblImgSize_ = new QLabel(this);
  lblImgSize_->setObjectName(QStringLiteral("lblImgSize"));
  lblImgSize_->setToolTip(QStringLiteral("Image size (width x height)"));
  subPlaceTwips(lblImgSize_, 240, 9120, 6495, 195);

  // PicMain is a child of PicBorder, so both carry the filter, and eventFilter can tell by watched
  // which area was hit.
  for (QWidget* area : {static_cast<QWidget*>(picMain_), picBorder_, static_cast<QWidget*>(imMain_)})
    area->installEventFilter(this);

  connect(tools_.cmdShow, &QToolButton::clicked, this, &frmShowLarge::cmdShow_Click);
  connect(tools_.cmdSave, &QToolButton::clicked, this, &frmShowLarge::cmdSave_Click);
  connect(tools_.cmdPrint, &QToolButton::clicked, this, &frmShowLarge::cmdPrint_Click);
  connect(tools_.cmdCopy, &QToolButton::clicked, this, &frmShowLarge::cmdCopy_Click);
  connect(tools_.cmdPaste, &QToolButton::clicked, this, &frmShowLarge::cmdPaste_Click);
  connect(tools_.cmdDelete, &QToolButton::clicked, this, &frmShowLarge::cmdDelete_Click);
  // Ticking the box from code (the stored options at load) switches the mode as a click does.
  connect(tools_.chkPictIm, &QCheckBox::toggled, this, &frmShowLarge::ChkPictIm_Click);
  // After any of these option clicks, focus goes back as subRestoreFocus sets it.
  for (QAbstractButton* option :
       {static_cast<QAbstractButton*>(tools_.chkAutoSizeFs), static_cast<QAbstractButton*>(tools_.optDefWin),
        static_cast<QAbstractButton*>(tools_.optNewWin), static_cast<QAbstractButton*>(tools_.optFS)})
    connect(option, &QAbstractButton::clicked, this, &frmShowLarge::restoreFocus);

  // Load.
  lblFilePathName_->clear();
  lblFileSize_->clear();
  lblImgSize_->clear();
  // The stored options are applied only after every connection is made, so a change of the fit box
  // at load already runs ChkPictIm_Click.
  subMovePicDef();
  subApplyPictureWindowOptions(this);
}

// Closing and then destroying the window both land in saveOptions; its guard lets only the first
// write count.
frmShowLarge::~frmShowLarge() { saveOptions(); }

void frmShowLarge::closeEvent(QCloseEvent* event) {
  saveOptions();
  QWidget::closeEvent(event);
}

void frmShowLarge::saveOptions() {
  // The values are read when the first close or destruction happens; later calls change nothing.
  if (optionsSaved_) return;
  optionsSaved_ = true;
  // Settings.* writes into the field this design names. Checkboxes store "1" or "0". The view
  // option stores "1" for a new window, "2" for full screen and "0" otherwise.
  Settings.*design_.autoSetting = tools_.chkPictIm->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  Settings.*design_.fullSetting = tools_.chkAutoSizeFs->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  Settings.*design_.viewSetting = tools_.optNewWin->isChecked() ? QStringLiteral("1")
                                  : tools_.optFS->isChecked()   ? QStringLiteral("2")
                                                                : QStringLiteral("0");
}

QAbstractButton* frmShowLarge::ChkPictIm() { return tools_.chkPictIm; }
QAbstractButton* frmShowLarge::chkAutoSizeFs() { return tools_.chkAutoSizeFs; }
QAbstractButton* frmShowLarge::OptDefWin() { return tools_.optDefWin; }
QAbstractButton* frmShowLarge::OptNewWin() { return tools_.optNewWin; }
QAbstractButton* frmShowLarge::optFS() { return tools_.optFS; }

void frmShowLarge::restoreFocus() { subRestoreFocus(formName(), this); }

void frmShowLarge::subMovePicDef() {
  // Puts PicMain back at kPicMainHome with the design's default pixel size.
  picMain_->setGeometry(QRect(kPicMainHome, QSize(design_.picDefWidth, design_.picDefHeight)));
}

void frmShowLarge::ensurePicMainPicture() {
  // Does nothing unless a fitted load left PicMain waiting.
  if (!picMainPending_) return;
  const QRect place = picMain_->geometry();
  // The whole picture, from the very file the fitted one was decoded from; a changed file
  // throws and leaves the view waiting as it was.
  picMain_->setPicture(imMain_->picture());
  // Cleared only after setPicture returns, so a throw keeps the view pending.
  picMainPending_ = false;
  // Puts back the top-left saved before setPicture, so PicMain keeps its place.
  picMain_->move(place.topLeft());
}

void frmShowLarge::showFile(const QString& path, const QString& fileLabel, const QString& sizeLabel) {
  lblFilePathName_->setText(fileLabel);
  lblFileSize_->setText(sizeLabel);
  // Cleared first and set again only at the end, so a load that throws leaves no shown path.
  shownFilePath_.clear();
  subMovePicDef();
  QSize natural;
  if (tools_.chkPictIm->isChecked()) {
    // Only the fitted picture is on screen: decode it at the size it is shown and leave
    // the whole picture to be read when the actual size or a command needs it.
    picMainPending_ = false;
    picMain_->clearPicture();
    subMovePicDef();
    // The decode targets physical pixels, so the device pixel ratio is part of the requested size.
    const qreal ratio = imMain_->devicePixelRatioF();
    const auto boxWidth = static_cast<qint16>(box().width), boxHeight = static_cast<qint16>(box().height);
    // The shared prefetch is asked first, then this view's read-ahead, both keyed on the path, box
    // and ratio. Only when both miss is the file decoded here, with a callback that turns the
    // natural size into the fitted device-pixel size.
    std::optional<Picture> prefetched = PicturePrefetch::take(path, {boxWidth, boxHeight, ratio});
    if (!prefetched) prefetched = readAhead_->take(path, {boxWidth, boxHeight, ratio});
    const Picture picture =
        prefetched ? std::move(*prefetched) : PictureLoader::loadPictureForSize(path, [&](QSize size) {
          return fittedDevicePixels(size, boxWidth, boxHeight, ratio);
        });
    const PictureOf source(picture);
    subLoadImageFit(imMain_, box(), true, QStringLiteral("pb"), &source, QString());
    // Set only after the fit succeeded, so a failed load leaves nothing pending.
    picMainPending_ = true;
    // The natural size is taken from the decoded picture, not from the box it was fitted into.
    natural = picture.naturalSize();
  } else {
    picMainPending_ = false;
    // In actual-size mode the whole picture goes straight into PicMain and nothing is left
    // pending.
    picMain_->setPicture(PictureLoader::loadPicture(path));
    natural = picMain_->picture().naturalSize();
  }
  // A 1920 by 1080 picture gives imageInfoLine(1920, 1080).
  lblImgSize_->setText(imageInfoLine(natural.width(), natural.height()));
  shownFilePath_ = path;
}

void frmShowLarge::readAhead(const QString& path) {
  // showFile only takes read-ahead results in fit mode, so in actual-size mode any earlier
  // read-ahead is dropped.
  if (!tools_.chkPictIm->isChecked()) {
    readAhead_->drop();
    return;
  }
  const qreal ratio = imMain_->devicePixelRatioF();
  const auto boxWidth = static_cast<qint16>(box().width), boxHeight = static_cast<qint16>(box().height);
  // The key uses the same box and ratio that showFile uses, so a later take finds this decode. The
  // callback captures by value because it may run after this call returns.
  readAhead_->start(path, {boxWidth, boxHeight, ratio},
                    [=](QSize size) { return fittedDevicePixels(size, boxWidth, boxHeight, ratio); });
}

void frmShowLarge::dropReadAhead() { readAhead_->drop(); }

QString frmShowLarge::readAheadPath() const { return readAhead_->pendingPath(); }
bool frmShowLarge::readAheadReady() const { return readAhead_->ready(); }

void frmShowLarge::cmdShow_Click() { subShowViewPicture(this); }
void frmShowLarge::cmdSave_Click() { subSaveViewPicture(this); }
void frmShowLarge::cmdPrint_Click() { subPrintViewPicture(this); }
void frmShowLarge::cmdCopy_Click() { subCopyViewPicture(this); }
// Paste, delete and the fit toggle also pass the fit box the picture is laid into.
void frmShowLarge::cmdPaste_Click() { subPasteViewPicture(this, box()); }
void frmShowLarge::cmdDelete_Click() { subClearViewPicture(this, box()); }
void frmShowLarge::ChkPictIm_Click() { subFitView(this, box()); }

bool frmShowLarge::pressOnPictureArea(QObject* watched, QMouseEvent* event) {
  // Any watched object other than PicMain and ImMain counts as the border.
  const PictureArea area = watched == picMain_  ? PictureArea::PicMain
                           : watched == imMain_ ? PictureArea::ImMain
                                                : PictureArea::PicBorder;
  // Any button other than right or middle counts as left.
  const PressButton button = event->button() == Qt::RightButton    ? PressButton::Right
                             : event->button() == Qt::MiddleButton ? PressButton::Middle
                                                                   : PressButton::Left;
  // True only when Control is the sole modifier; Ctrl+Shift gives false.
  const bool ctrlOnly = event->modifiers() == Qt::ControlModifier;
  // The clipboard is asked only where the answer matters.
  const bool needsClipboard = button == PressButton::Right && area != PictureArea::ImMain;
  // A pending PicMain counts as holding a picture. The && short-circuits, so the clipboard check
  // runs only when needsClipboard is true.
  const PressAction action = pictureAreaPress(area, button, ctrlOnly, picMain_->hasPicture() || picMainPending_,
                                              needsClipboard && fctClipboardHasPicture());
  const QPointF at = event->position();
  switch (action) {
    case PressAction::ShowPixelColor: fctShowPixelColor(picMain_, at.x(), at.y()); break;
    case PressAction::StartDrag:
      // The press point is in PicMain's own coordinates and is rounded half to even; 10.5 becomes
      // 10.
      lngDragX_ = roundHalfEvenToLong(at.x());
      lngDragY_ = roundHalfEvenToLong(at.y());
      bitDragging_ = true;
      break;
    case PressAction::Paste: cmdPaste_Click(); break;
    case PressAction::MoveToDefault: picMain_->move(kPicMainHome); break;
    case PressAction::Nothing: break;
  }
  // Every press on the three areas is consumed, whatever the action.
  return true;
}

bool frmShowLarge::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: return pressOnPictureArea(watched, static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
      if (watched == picMain_ && bitDragging_) {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        const QPoint place = picMain_->pos();
        // Moves PicMain by the gap between the press point and the cursor, so the press point
        // stays under the cursor. For example, pos (0,0), press (10,10) and cursor (15,12) move
        // PicMain to (5,2).
        picMain_->move(qRound(place.x() - (lngDragX_ - at.x())), qRound(place.y() - (lngDragY_ - at.y())));
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      // Only a release on PicMain ends a drag; releases elsewhere fall through.
      if (watched == picMain_) {
        bitDragging_ = false;
        restoreFocus();
        return true;
      }
      break;
    // A double-click on any watched area runs Show.
    case QEvent::MouseButtonDblClick: cmdShow_Click(); return true;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void registerViewForms() {
  FormRegistry& registry = FormRegistry::instance();
  // Each factory call builds a new instance.
  registry.registerFactory(QStringLiteral("frmShowLarge"), [] { return new frmShowLarge(); });
  registry.registerFactory(QStringLiteral("frmShowSmall"), [] { return new frmShowSmall(); });
  registry.registerFactory(QStringLiteral("frmShowDia"), [] { return new frmShowDia(); });
  registerClipboardViewer();
}
