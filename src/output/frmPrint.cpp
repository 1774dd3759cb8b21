/*
 * Lets the user print one picture. The dialog shows a framed copy of it, plus a quarter-size copy
 * laid on a sketched sheet that warns when the picture may not fit one page, along with printer,
 * quality, orientation and copy settings and the print command. subOpenPrintDialog builds the
 * dialog, whose Form_Load fills the printer and quality lists, then fits the picture into
 * imgPrint. Only after that does it call subSetImgPreview, which derives the preview from imgPrint
 * and picks the orientation. cmdPrint_Click reapplies printer and quality, sets copies and
 * orientation on PrinterSupport's current printer, asks for confirmation and calls printDocument,
 * which draws a header line and the picture on each page.
 */
#include "output/frmPrint.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/AppStatus.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "output/PrinterSupport.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/ShowPicture.h"

namespace {

const QString kFormName = QStringLiteral("frmPrint");
// The box imgPrint is fitted into, in twips.
constexpr qint16 kImageWidth = 4455;
constexpr qint16 kImageHeight = 2430;
// Exclusive bounds of the copy counter, so counts run from 1 to 20 and wrap at either end.
constexpr int kCopiesMin = 0;
constexpr int kCopiesMax = 21;
// The picture's offset on the page in twips, turned into printer dots in printDocument.
constexpr double kPictureLeft = 500;
constexpr double kPictureTop = 700;

struct Quality {
  const char* text;
  int value;
};
// The combo's positions follow this array; the values reach PrinterSupport::setPrintQuality only
// through cboQuality_Change.
constexpr Quality kQualities[] = {{"High", -4}, {"Medium", -3}, {"Low", -2}, {"Draft", -1}};

// Geometry per orientation, in twips: window width, Print button left, preview position on the
// page symbol, and the preview size above which the picture is flagged.
struct Layout {
  int windowWidth;
  int printLeft;
  int previewTop;
  int previewLeft;
  double widthLimit;
  double heightLimit;
};
// Index 0 is portrait and 1 is landscape; landscape widens the window from 8760 to 9855 twips and
// moves Print from 7200 to 8320.
constexpr Layout kLayouts[] = {{8760, 7200, 420, 420, 2685, 3855}, {9855, 8320, 450, 380, 3855, 2660}};

// The sheet of paper the preview lies on, in either orientation.
QPixmap pageSymbol(bool landscape) {
  const QSize size =
      landscape ? QSize(designPixels(4535), designPixels(3410)) : QSize(designPixels(3405), designPixels(4575));
  QPixmap page(size);
  page.fill(Qt::transparent);
  QPainter painter(&page);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(128, 128, 128));
  // A grey rectangle shifted 6 pixels down and right serves as the sheet's shadow.
  painter.drawRect(QRect(QPoint(6, 6), size - QSize(6, 6)));
  painter.setBrush(Qt::white);
  painter.setPen(Qt::black);
  // The white sheet is 7 pixels smaller than the pixmap, so the shadow shows along its right and
  // bottom edges.
  painter.drawRect(QRect(QPoint(0, 0), size - QSize(7, 7)));
  return page;
}

// A round sign: a green tick when the picture fits, a red cross when it may not.
QPixmap fitSign(bool fits) {
  const int side = designPixels(375);
  QPixmap sign(side, side);
  sign.fill(Qt::transparent);
  QPainter painter(&sign);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(fits ? QColor(40, 160, 60) : QColor(200, 40, 40));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(1, 1, side - 2, side - 2);
  // Pen width and stroke ends are fractions of the side, so the sign scales with designPixels.
  painter.setPen(QPen(Qt::white, side / 8.0, Qt::SolidLine, Qt::RoundCap));
  const double s = side;
  if (fits) {
    painter.drawLine(QPointF(s * 0.28, s * 0.52), QPointF(s * 0.44, s * 0.68));
    painter.drawLine(QPointF(s * 0.44, s * 0.68), QPointF(s * 0.72, s * 0.34));
  } else {
    painter.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
    painter.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
  }
  return sign;
}

class ShownPicture final : public PictureHolder {
 public:
  // Holds the picture passed to subOpenPrintDialog so that subLoadImageFit can read it.
  explicit ShownPicture(QImage image) : picture_(std::move(image)) {}
  Picture picture() const override { return picture_; }

 private:
  Picture picture_;
};

}  // namespace

QString fctPrintHeaderLine(const QDateTime& when) {
  const QLocale locale;
  // Nine spaces, the caption and a tab, then in brackets the date with the locale's month name and
  // the time, always in 24-hour "HH:mm:ss".
  return QString(9, QLatin1Char(' ')) + AppInfo::captionText() + QStringLiteral("\t [") +
         locale.toString(when.date(), QStringLiteral("dd MMMM yyyy")) + QStringLiteral(", ") +
         when.time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(']');
}

// Builds the controls and runs Form_Load before the dialog is shown; closing deletes the dialog.
frmPrint::frmPrint(QWidget* owner) : UnloadingDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  subSetFixedDialogFrame(this);
  setObjectName(kFormName);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QLatin1String(kCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  buildControls();
  Form_Load();
}

frmPrint::~frmPrint() { unloadOnce(); }

void frmPrint::buildControls() {
  // The height stays fixed; only the width changes with orientation, in optOrientation_Click.
  setFixedSize(designPixels(kLayouts[0].windowWidth), designPixels(5370));

  auto* fraPreview = new QGroupBox(this);
  subPlaceTwips(fraPreview, 120, 25, 4695, 2805);
  imgPrint_ = new ImageControl(fraPreview);
  imgPrint_->setObjectName(QStringLiteral("imgPrint"));
  imgPrint_->setStretch(true);
  imgPrint_->moveTwips(120, 225);
  imgPrint_->resizeTwips(kImageWidth, kImageHeight);
  imgPrint_->setCursor(Qt::CrossCursor);
  imgPrint_->setToolTip(QStringLiteral("Image to print"));
  // Both image controls send double-clicks to eventFilter.
  imgPrint_->installEventFilter(this);

  picPreview_ = new QLabel(this);
  picPreview_->setObjectName(QStringLiteral("picPreview"));
  picPreview_->move(designPixels(5040), designPixels(120));
  imgPrintPreview_ = new ImageControl(picPreview_);
  imgPrintPreview_->setObjectName(QStringLiteral("imgPrintPreview"));
  imgPrintPreview_->setCursor(Qt::CrossCursor);
  // Stays hidden until subSetImgPreview has sized it.
  imgPrintPreview_->hide();
  imgPrintPreview_->installEventFilter(this);

  auto* fraPrint = new QGroupBox(QStringLiteral("Printer Settings"), this);
  subPlaceTwips(fraPrint, 120, 3000, 4695, 1815);
  auto* lblPrinter = new QLabel(QStringLiteral("Printer:"), fraPrint);
  subPlaceTwips(lblPrinter, 120, 330, 1200, 255);
  cboPrinter_ = new QComboBox(fraPrint);
  cboPrinter_->setObjectName(QStringLiteral("cboPrinter"));
  subPlaceTwips(cboPrinter_, 1320, 270, 3255, 315);
  cboPrinter_->setToolTip(QStringLiteral("Select your printer"));
  // activated fires only on a user's choice, not on setCurrentIndex, which is why Form_Load calls
  // cboPrinter_Click itself.
  connect(cboPrinter_, &QComboBox::activated, this, [this] { cboPrinter_Click(); });

  auto* lblPrintQualityC = new QLabel(QStringLiteral("Print Quality: "), fraPrint);
  subPlaceTwips(lblPrintQualityC, 120, 690, 1200, 255);
  cboQuality_ = new QComboBox(fraPrint);
  cboQuality_->setObjectName(QStringLiteral("cboQuality"));
  subPlaceTwips(cboQuality_, 1320, 630, 1335, 315);
  cboQuality_->setToolTip(QStringLiteral("Select your desired quality"));
  // cboQuality_ has no signal connected; its choice reaches the printer only when cmdPrint_Click
  // calls cboQuality_Change.
  lblPrintQuality_ = new QLabel(fraPrint);
  lblPrintQuality_->setObjectName(QStringLiteral("lblPrintQuality"));
  subPlaceTwips(lblPrintQuality_, 2760, 690, 1815, 255);
  lblPrintQuality_->setToolTip(QStringLiteral("Quality of print"));

  auto* lblOrientation = new QLabel(QStringLiteral("Orientation: "), fraPrint);
  subPlaceTwips(lblOrientation, 120, 1050, 1200, 255);
  optPortrait_ = new QRadioButton(QStringLiteral("Portrait"), fraPrint);
  optPortrait_->setObjectName(QStringLiteral("optPortrait"));
  subPlaceTwips(optPortrait_, 1320, 1020, 1335, 300);
  optPortrait_->setToolTip(QStringLiteral("Print paper with portrait orientation"));
  optLandscape_ = new QRadioButton(QStringLiteral("Landscape"), fraPrint);
  optLandscape_->setObjectName(QStringLiteral("optLandscape"));
  subPlaceTwips(optLandscape_, 2760, 1020, 1500, 300);
  optLandscape_->setToolTip(QStringLiteral("Print paper with landscape orientation"));
  connect(optPortrait_, &QRadioButton::clicked, this, [this] { optOrientation_Click(0); });
  connect(optLandscape_, &QRadioButton::clicked, this, [this] { optOrientation_Click(1); });

  auto* lblCopies = new QLabel(QStringLiteral("Copies: "), fraPrint);
  subPlaceTwips(lblCopies, 120, 1410, 1200, 255);
  txtCopies_ = new QLineEdit(QStringLiteral("1"), fraPrint);
  txtCopies_->setObjectName(QStringLiteral("txtCopies"));
  subPlaceTwips(txtCopies_, 1320, 1365, 495, 315);
  // The field is read-only and eventFilter moves focus away from it, so only the arrow buttons
  // change the count.
  txtCopies_->setReadOnly(true);
  txtCopies_->setAlignment(Qt::AlignRight);
  txtCopies_->setMaxLength(2);
  txtCopies_->setCursor(Qt::ArrowCursor);
  txtCopies_->setToolTip(QStringLiteral("Amount of copies to print"));
  txtCopies_->installEventFilter(this);
  auto* up = new QToolButton(fraPrint);
  up->setArrowType(Qt::UpArrow);
  subPlaceTwips(up, 1830, 1365, 255, 158);
  auto* down = new QToolButton(fraPrint);
  down->setArrowType(Qt::DownArrow);
  subPlaceTwips(down, 1830, 1523, 255, 158);
  for (QToolButton* arrow : {up, down})
    arrow->setToolTip(QStringLiteral("Select amount of copies to print  (min=1, max=20)"));
  connect(up, &QToolButton::clicked, this, &frmPrint::udnCopies_UpClick);
  connect(down, &QToolButton::clicked, this, &frmPrint::udnCopies_DownClick);

  auto* lblInfoC = new QLabel(QStringLiteral("Info: "), this);
  subPlaceTwips(lblInfoC, 5040, 4980, 500, 255);
  imgInfo_ = new QLabel(this);
  imgInfo_->setObjectName(QStringLiteral("imgInfo"));
  subPlaceTwips(imgInfo_, 5520, 4920, 375, 375);
  lblInfo_ = new QLabel(this);
  lblInfo_->setObjectName(QStringLiteral("lblInfo"));
  subPlaceTwips(lblInfo_, 5955, 4980, 1200, 255);

  cmdClose_ = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  subPlaceTwips(cmdClose_, 120, 4920, 1335, 375);
  cmdClose_->setAutoDefault(false);
  cmdClose_->setToolTip(QStringLiteral("Close"));
  connect(cmdClose_, &QPushButton::clicked, this, &frmPrint::cmdClose_Click);
  cmdPrint_ = new QPushButton(QStringLiteral("&Print Image"), this);
  cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
  subPlaceTwips(cmdPrint_, kLayouts[0].printLeft, 4920, 1335, 375);
  cmdPrint_->setDefault(true);
  cmdPrint_->setToolTip(QStringLiteral("Print image"));
  connect(cmdPrint_, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
}

bool frmPrint::fctCheckDefaultPrinter(const QString& strPrinterName) {
  // The default printer's entry, cut to 126 characters, matches when it begins with the name,
  // compared case-sensitively.
  const QString entry = PrinterSupport::hooks().defaultPrinterEntry().left(126);
  return entry.startsWith(strPrinterName, Qt::CaseSensitive);
}

void frmPrint::Form_Load() {
  ErrorScope scope;
  subSetAppStatus(true, QLatin1String(kCaption));
  if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  strActiveForm = kFormName;
  for (QWidget* button : {static_cast<QWidget*>(cmdClose_), static_cast<QWidget*>(cmdPrint_)})
    subApplyOfficeBorder(button);

  // Stays 0, the first printer, when no name matches.
  int preselected = 0;
  scope.run([&] {
    const QStringList names = PrinterSupport::hooks().printerNames();
    for (int i = 0; i < names.size(); ++i) {
      cboPrinter_->addItem(names.at(i));
      if (fctCheckDefaultPrinter(names.at(i))) preselected = i;  // a later match wins
    }
  });
  scope.run([&] {
    // An empty list raises error 484 within this step; the quality list below is filled outside
    // it.
    if (cboPrinter_->count() == 0) throw AppError(484, QStringLiteral("No printers are installed."));
    cboPrinter_->setCurrentIndex(preselected);
    // Called directly because setCurrentIndex does not emit activated; it selects the printer and
    // shows its DPI.
    cboPrinter_Click();
  });
  for (const Quality& q : kQualities) cboQuality_->addItem(QLatin1String(q.text));
  // Medium is preselected.
  cboQuality_->setCurrentIndex(1);
}

void frmPrint::cboPrinter_Click() {
  ErrorScope scope;
  scope.run([&] {
    // Switches only when the chosen name differs from the current device, so choosing the printer
    // already in use selects nothing.
    if (cboPrinter_->currentIndex() >= 0 && cboPrinter_->currentText() != PrinterSupport::deviceName())
      PrinterSupport::selectPrinter(cboPrinter_->currentIndex());
  });
  // With no printers the quality is not queried; zero or a negative value shows as "<unknown>".
  const int quality = cboPrinter_->count() > 0 ? PrinterSupport::printQuality() : 0;
  lblPrintQuality_->setText(QStringLiteral("DPI: ") + (quality > 0 ? QString::number(quality) + QStringLiteral("dpi")
                                                                   : QStringLiteral("<unknown>")));
}

void frmPrint::cboQuality_Change() {
  const int position = cboQuality_->currentIndex();
  // Position -1 (nothing chosen) sets nothing; the DPI label is refreshed in either case.
  if (position >= 0 && position < 4) PrinterSupport::setPrintQuality(kQualities[position].value);
  cboPrinter_Click();
}

void frmPrint::subSetImgPreview() {
  imgPrintPreview_->hide();
  // The preview takes imgPrint's picture with stretch off, then its height and width are each cut
  // to a quarter in two steps, and stretch is turned back on so the picture fills that smaller
  // box.
  imgPrintPreview_->setStretch(false);
  imgPrintPreview_->setPicture(imgPrint_->picture());
  imgPrintPreview_->resizeTwips(imgPrintPreview_->widthTwips(), imgPrintPreview_->heightTwips() * 0.25);
  imgPrintPreview_->resizeTwips(imgPrintPreview_->widthTwips() * 0.25, imgPrintPreview_->heightTwips());
  // A preview wider than 2685 twips, the portrait width limit, selects landscape: a control 12000
  // twips wide after setPicture gives a preview of 3000 and so landscape.
  const int orientation = imgPrintPreview_->widthTwips() > 2685 ? 1 : 0;
  optOrientation(orientation)->setChecked(true);
  // Called directly because setChecked does not emit clicked; it also lays out the window for that
  // orientation.
  optOrientation_Click(orientation);
  imgPrintPreview_->setStretch(true);
  imgPrintPreview_->show();
}

void frmPrint::optOrientation_Click(int index) {
  // Any index but 1 means portrait.
  const Layout& layout = kLayouts[index == 1 ? 1 : 0];
  setFixedWidth(designPixels(layout.windowWidth));
  cmdPrint_->move(designPixels(layout.printLeft), cmdPrint_->y());
  const QPixmap page = pageSymbol(index == 1);
  picPreview_->setPixmap(page);
  picPreview_->resize(page.size());
  imgPrintPreview_->moveTwips(layout.previewLeft, layout.previewTop);
  // A portrait preview 3000 twips wide, for example, exceeds 2685 and gets the red cross; the same
  // preview in landscape stays within 3855.
  const bool tooLarge =
      imgPrintPreview_->widthTwips() > layout.widthLimit || imgPrintPreview_->heightTwips() > layout.heightLimit;
  lblInfo_->setText(tooLarge ? QStringLiteral("Image maybe to large") : QStringLiteral("Print ok"));
  imgInfo_->setPixmap(fitSign(!tooLarge));
  imgInfo_->setToolTip(
      tooLarge ? QStringLiteral("The image you want to print is in all probability too large for one page...")
               : QStringLiteral("No problems detected"));
  // The label shares the sign's tooltip.
  lblInfo_->setToolTip(imgInfo_->toolTip());
}

void frmPrint::udnCopies_UpClick() {
  if (udnCopies_ < kCopiesMax) ++udnCopies_;
  // Reaching 21 wraps to 1, so from 20 a click up shows 1.
  if (udnCopies_ == kCopiesMax) udnCopies_ = kCopiesMin + 1;
  txtCopies_->setText(QString::number(udnCopies_));
  // Focus goes back to Print, so the field itself never holds it.
  cmdPrint_->setFocus();
}

void frmPrint::udnCopies_DownClick() {
  if (udnCopies_ > kCopiesMin) --udnCopies_;
  // Reaching 0 wraps to 20, so from 1 a click down shows 20.
  if (udnCopies_ == kCopiesMin) udnCopies_ = kCopiesMax - 1;
  txtCopies_->setText(QString::number(udnCopies_));
  cmdPrint_->setFocus();
}

void frmPrint::imgPrint_DblClick() {
  if (!fctImageHasPicture(imgPrint_, false)) return;
  ErrorScope scope;
  scope.run([&] {
    subShowPicture(this, QStringLiteral("ShowFullscreen"), QStringLiteral("img"), nullptr, imgPrint_, QString());
  });
}

void frmPrint::cmdPrint_Click() {
  // Refuses when imgPrint holds no picture.
  if (!fctImageHasPicture(imgPrint_, false)) {
    msgBox(QStringLiteral("No picture to print!"), PromptButtons::Ok, PromptIcon::Warning);
    subSetDefaultCursor();
    return;
  }
  ErrorScope scope;
  // Anything but landscape being checked prints portrait.
  const bool portrait = !optLandscape_->isChecked();
  const QString orientation = portrait ? QStringLiteral("Portrait") : QStringLiteral("Landscape");
  // Printer and quality are applied again here because the quality combo has no handler of its
  // own.
  scope.run([&] { cboPrinter_Click(); });
  scope.run([&] { cboQuality_Change(); });
  scope.run([&] {
    QPrinter& printer = PrinterSupport::currentPrinter();
    // The read-only field holds the counter's number.
    printer.setCopyCount(txtCopies_->text().toInt());
    printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
  });
  const QString crLf = QStringLiteral("\r\n");
  const QString question = QStringLiteral("Print image with printer: ''") + PrinterSupport::deviceName() +
                           QStringLiteral("''") + crLf + crLf + QStringLiteral("Copies: \t\t") + txtCopies_->text() +
                           QStringLiteral(" copies") + crLf + QStringLiteral("Orientation: \t") + orientation + crLf +
                           QStringLiteral("Quality: \t\t") + cboQuality_->currentText() + QStringLiteral(", ") +
                           lblPrintQuality_->text();
  // Any answer but Ok leaves without printing.
  if (msgBox(question, PromptButtons::OkCancel, PromptIcon::Question, TitleSuffix::Print) != PromptAnswer::Ok) return;
  subSetBusyCursor();
  scope.run([&] { printDocument(); });
  // After a print run the Cancel button reads Close.
  cmdClose_->setText(QStringLiteral("&Close"));
  subSetDefaultCursor();
}

void frmPrint::printDocument() {
  QPrinter& printer = PrinterSupport::currentPrinter();
  QPainter painter;
  // A failing step abandons the whole document: a half-drawn page is never handed on.
  const auto fail = [&](const QString& what) {
    // fail never returns: it throws error 482 after aborting any job already started.
    if (painter.isActive()) {
      printer.abort();
      painter.end();
    }
    throw AppError(482, QStringLiteral("Printer error: ") + what);
  };
  if (!painter.begin(&printer)) fail(QStringLiteral("the document could not be started"));

  const QImage picture = imgPrint_->picture().fullImage();
  // Printer dots per twip at 1440 twips per inch; at 600 dpi this is 0.4167, so the 500-twip left
  // offset lands about 208 dots in.
  const double dotsPerTwip = printer.resolution() / 1440.0;
  const QRectF place(kPictureLeft * dotsPerTwip, kPictureTop * dotsPerTwip,
                     pixelsToTwips(picture.width()) * dotsPerTwip, pixelsToTwips(picture.height()) * dotsPerTwip);
  const QString header = fctPrintHeaderLine(QDateTime::currentDateTime());
  // Where the driver makes no copies itself, each copy is a page of its own.
  const int pages = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  for (int page = 0; page < pages; ++page) {
    // begin opens the first page; only later copies need newPage.
    if (page > 0 && !printer.newPage()) fail(QStringLiteral("a new page could not be started"));
    const QFontMetricsF metrics(painter.font(), &printer);
    const double line = metrics.lineSpacing();
    painter.setPen(Qt::black);
    // The header sits two line heights below the top, spans the printable width and expands its
    // tab; TextDontClip lets it overrun its one-line box.
    painter.drawText(QRectF(0, 2 * line, printer.pageLayout().paintRectPixels(printer.resolution()).width(), line),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextSingleLine | Qt::TextDontClip, header);
    // Every page gets the same picture at the same place.
    painter.drawImage(place, picture);
  }
  // A failing end is treated as a failure too.
  if (!painter.end()) fail(QStringLiteral("the document could not be finished"));
}

void frmPrint::cmdClose_Click() {
  close();
  if (QWidget* main = fctMainWindow()) main->activateWindow();
}

void frmPrint::Form_Unload() {
  strActiveForm = QStringLiteral("MDIFormMain");
  subSetAppStatus(false, QString());
}

bool frmPrint::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == imgPrint_ || watched == imgPrintPreview_) && event->type() == QEvent::MouseButtonDblClick) {
    imgPrint_DblClick();
    return true;
  }
  if (watched == txtCopies_ && event->type() == QEvent::FocusIn) {
    // Queued so that focus moves to Print only after the focus-in has been fully delivered.
    QMetaObject::invokeMethod(cmdPrint_, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
  }
  return QDialog::eventFilter(watched, event);
}

void subOpenPrintDialog(const QImage& picture) {
  subSetBusyCursor();
  FormRegistry& registry = FormRegistry::instance();
  // Any print dialog still registered is unloaded before the new one is built and adopted.
  registry.unload(kFormName);
  auto* dialog = new frmPrint(fctMainWindow());
  registry.adopt(kFormName, dialog);
  ShownPicture holder(picture);
  qint16 width = kImageWidth, height = kImageHeight;
  {
    ErrorScope scope;
    scope.run([&] {
      // The fit needs the dialog already built; it may change width and height.
      subLoadImageFit(dialog->imgPrint(), width, height, true, QStringLiteral("pb"), &holder, QString());
      dialog->imgPrint()->show();
    });
  }
  subSetDefaultCursor();
  // Must follow the fit, since the preview copies imgPrint's picture.
  dialog->subSetImgPreview();
  runModal(dialog);
}
