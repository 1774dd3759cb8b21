/*
 * Shows one JPEG file's preview, file details and EXIF listing in a fixed-size dialog that does
 * all its work while it is being constructed. The constructor builds the controls. Form_Load then
 * checks the name and extension, lets subLoadFileInfo decode the preview and fill the nine value
 * labels, and writes either clsEXIF's listing or a refusal message into the read-only text box.
 * After that, only double-clicking the preview (caught in eventFilter) and closing remain.
 * subOpenExifViewer unloads any viewer still registered under the form name, adopts the new one
 * and runs it modally; Form_Unload hands strActiveForm back to the main form.
 */
#include "output/frmExif.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "browser/BrowserProcedures.h"
#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/BrowserTexts.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/FileChecks.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "output/clsEXIF.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/PictureLoader.h"
#include "pictures/ShowPicture.h"

namespace {

const QString kFormName = QStringLiteral("frmExif");
// The preview box in twips: it is both the target of the decode fit and the area the fitted
// picture is centred in.
constexpr qint16 kPreviewWidth = 4455;
constexpr qint16 kPreviewHeight = 2895;

// One row of the File Information frame: its top in twips, the caption, the object name that
// valueLabel later finds the value label by, and that label's tooltip.
struct InfoRow {
  int top;
  const char* caption;
  const char* name;
  const char* tip;
};
// Rows run top to bottom, 360 twips apart. The names must match the ones subLoadFileInfo passes to
// valueLabel, which returns null for a name it does not find.
constexpr InfoRow kInfoRows[] = {
    {360, "Type:", "lblType", "Filetype"},
    {720, "Name:", "lblName", "Filename"},
    {1080, "Size: ", "lblSize", "Filesize"},
    {1440, "Created: ", "lblCreated", "Date created file"},
    {1800, "Last Edited: ", "lblEdited", "Date last edited file"},
    {2160, "Last Accessed: ", "lblAccessed", "Date last accessed file"},
    {2520, "Width: ", "lblWidth", "Width of image"},
    {2880, "Height: ", "lblHeight", "Height of image"},
    {3240, "Color: ", "lblColor", "Colorsettings of image"},
};

// Date and time as the user's locale writes them, with seconds.
QString generalDateText(const QDateTime& when) {
  // An invalid time gives an empty label.
  if (!when.isValid()) return QString();
  const QLocale locale;
  QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
  // Seconds are added only when the short format lacks them: "HH:mm" becomes "HH:mm:ss", while a
  // format that already holds "s", or holds no "mm", stays as it is.
  if (!timeFormat.contains(QLatin1Char('s'))) timeFormat.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
  return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(when.time(), timeFormat);
}

// The colour depth of the decoded picture: what it holds, not how Qt pads it in memory.
int bitsPerPixel(const QImage& image) {
  if (image.isNull()) return 0;
  // Grey pictures without alpha count as 1 bit when monochrome and 8 otherwise, whatever format
  // stores them.
  if (image.isGrayscale() && !image.hasAlphaChannel()) return image.depth() == 1 ? 1 : 8;
  // Indexed and other formats of up to 8 bits report their stored depth.
  if (image.depth() <= 8) return image.depth();
  // Deeper formats report 24 or 32 by alpha alone, so a 32-bit RGB image without alpha reads 24.
  return image.hasAlphaChannel() ? 32 : 24;
}

// The measured picture handed to the fit.
class MeasuredPicture final : public PictureHolder {
 public:
  // Gives subLoadImageFit the decoded picture through the PictureHolder interface; picture_ is
  // public so that subLoadFileInfo's lambda can fill it.
  Picture picture() const override { return picture_; }
  Picture picture_;
};

}  // namespace

// The file path and name are stored before buildControls and Form_Load, both of which run here, so
// the dialog is complete before it is shown; WA_DeleteOnClose makes closing delete it.
frmExif::frmExif(const QString& filePath, QWidget* owner)
    : UnloadingDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      filePath_(filePath),
      fileName_(fctGetFileName(filePath)) {
  subSetFixedDialogFrame(this);
  setObjectName(kFormName);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QLatin1String(kCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  buildControls();
  Form_Load();
}

frmExif::~frmExif() { unloadOnce(); }

void frmExif::buildControls() {
  // The window size is fixed. designPixels turns design twips into pixels, as it does for every
  // other position here.
  setFixedSize(designPixels(10290), designPixels(7830));

  auto* fraPreview = new QGroupBox(this);
  fraPreview->setObjectName(QStringLiteral("fraPreview"));
  subPlaceTwips(fraPreview, 120, 120, 4695, 3255);
  imgSelected_ = new ImageControl(fraPreview);
  imgSelected_->setObjectName(QStringLiteral("imgSelected"));
  imgSelected_->setStretch(true);
  imgSelected_->moveTwips(120, 225);
  imgSelected_->resizeTwips(kPreviewWidth, kPreviewHeight);
  imgSelected_->setCursor(Qt::CrossCursor);
  imgSelected_->setToolTip(QStringLiteral("Image"));
  // Double-clicks on the preview go through eventFilter.
  imgSelected_->installEventFilter(this);

  auto* fraInfo = new QGroupBox(QStringLiteral("File Information"), this);
  fraInfo->setObjectName(QStringLiteral("fraInfo"));
  subPlaceTwips(fraInfo, 120, 3480, 4695, 3735);
  // The values start behind the widest caption when the desktop's font needs more room.
  int valueLeft = designPixels(1320);
  for (const InfoRow& row : kInfoRows) {
    auto* caption = new QLabel(QLatin1String(row.caption), fraInfo);
    caption->adjustSize();
    caption->move(designPixels(120), designPixels(row.top));
    valueLeft = std::max(valueLeft, caption->geometry().right() + 6);
  }
  for (const InfoRow& row : kInfoRows) {
    auto* value = new QLabel(QStringLiteral("<value>"), fraInfo);
    // Plain text keeps "<value>" and any file name from being read as markup. For a refused file
    // subLoadFileInfo never runs, so the placeholder stays.
    value->setTextFormat(Qt::PlainText);
    value->setObjectName(QLatin1String(row.name));
    value->setToolTip(QLatin1String(row.tip));
    // Each value reaches to 45 twips short of the frame's right edge.
    value->setGeometry(valueLeft, designPixels(row.top), fraInfo->width() - valueLeft - designPixels(45),
                       value->sizeHint().height());
  }

  txtExif_ = new QPlainTextEdit(this);
  txtExif_->setObjectName(QStringLiteral("txtExif"));
  subPlaceTwips(txtExif_, 4920, 240, 5235, 6945);
  txtExif_->setReadOnly(true);
  txtExif_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  txtExif_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font = txtExif_->font();
  font.setPointSizeF(9.75);
  txtExif_->setFont(font);
  txtExif_->setToolTip(QStringLiteral("EXIF data of image"));

  cmdClose_ = new QPushButton(QStringLiteral("&Close"), this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  subPlaceTwips(cmdClose_, 8760, 7320, 1335, 375);
  cmdClose_->setDefault(true);
  cmdClose_->setToolTip(QStringLiteral("Close"));
  connect(cmdClose_, &QPushButton::clicked, this, &frmExif::cmdClose_Click);
}

// Finds the label by object name among all children; an unknown name gives null.
QLabel* frmExif::valueLabel(const char* name) const { return findChild<QLabel*>(QLatin1String(name)); }

void frmExif::Form_Load() {
  ErrorScope scope;
  subSetAppStatus(true, QLatin1String(kCaption));
  if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  strActiveForm = kFormName;
  subApplyOfficeBorder(cmdClose_);
  subApplyOfficeBorder(txtExif_);

  // The extension comes without the dot here: the comparisons below expect "JPG" or "JPEG" in
  // upper case.
  const QString extension = fctGetExtension(fileName_, true, false);
  QString listing;
  // A path of 6 characters or fewer, a name of 4 or fewer, or a missing extension is refused
  // before the type test; "C:\a.jpg" passes, with a path of 8 and a name of 5.
  if (filePath_.size() <= 6 || fileName_.size() <= 4 || extension.isEmpty()) {
    listing = QStringLiteral("Invalid file, cannot proceed");
  } else if (extension != QLatin1String("JPG") && extension != QLatin1String("JPEG")) {
    listing = QStringLiteral("Invalid file-type, cannot proceed");
  } else {
    // File details are filled before the definitions check, so the labels show even when the
    // listing is refused.
    subLoadFileInfo(scope);
    if (!fctFileExists(shippedFilePath(QLatin1String(clsEXIF::kDefinitionsFileName)))) {
      listing = QStringLiteral("Required EXIF definitions not found, cannot proceed (INI-file: glimPA_exif.ini)");
    } else {
      clsEXIF exif;
      exif.setImageFile(filePath_);
      listing = exif.ListInfo();
    }
  }
  // The text box gets plain "\n" line ends.
  listing.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  txtExif_->setPlainText(listing);
  // Ends the busy cursor that subOpenExifViewer set.
  subSetDefaultCursor();
}

void frmExif::subLoadFileInfo(ErrorScope& scope) {
  const QFileInfo info(filePath_);
  // This time the extension includes the dot, so the test reads ".JPEG"; the only other accepted
  // extension, ".JPG", gives the JPG text.
  const QString extension = fctGetExtension(fileName_, true, true);
  QString type =
      extension == QLatin1String(".JPEG") ? QStringLiteral("JPEG - JPEG / JFIF") : QStringLiteral("JPG - JPEG / JFIF");
  // The MIME type's comment from Qt's database is appended in brackets.
  type += QStringLiteral(" (") + QMimeDatabase().mimeTypeForFile(info).comment() + QLatin1Char(')');

  // The picture is decoded no larger than the preview shows it; its natural size stays known.
  MeasuredPicture picInfo;
  scope.run([&] {
    const qreal ratio = devicePixelRatioF();
    // The loader passes the natural size to the callback, which fits it into the preview box
    // scaled by the screen's device pixel ratio; the natural size stays readable afterwards
    // through naturalSize.
    picInfo.picture_ = PictureLoader::loadPictureForSize(filePath_, [ratio](QSize natural) {
      return fittedDevicePixels(natural, kPreviewWidth, kPreviewHeight, ratio);
    });
  });
  scope.run([&] {
    // A failed decode leaves the preview empty.
    if (picInfo.picture_.isNull()) return;
    qint16 width = kPreviewWidth, height = kPreviewHeight;
    // The fit may shrink width and height. The control is then centred in the preview box: a
    // fitted width of 3000 twips gives a left of 120 + (4455 - 3000) / 2 = 847.
    subLoadImageFit(imgSelected_, width, height, true, QStringLiteral("pb"), &picInfo, QString());
    imgSelected_->moveTwips(120 + (kPreviewWidth - imgSelected_->widthTwips()) / 2,
                            225 + (kPreviewHeight - imgSelected_->heightTwips()) / 2);
  });

  QString size;
  // The size text stays empty unless this step completes.
  scope.run([&] { size = fctFormatFileSizeKB(filePath_, 3, true); });
  const QSize pixels = picInfo.picture_.naturalSize();
  const auto lengthText = [](int count) {
    return QString::number(count) + QStringLiteral(" Pixel (") + plainNumberText(fctPixelsToCmX(count, false), 2) +
           QStringLiteral(" cm)");
  };
  // The creation time falls back to the metadata change time when no birth time is reported.
  const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();

  valueLabel("lblType")->setText(type);
  valueLabel("lblName")->setText(fileName_);
  valueLabel("lblSize")->setText(size);
  valueLabel("lblCreated")->setText(generalDateText(created));
  valueLabel("lblEdited")->setText(generalDateText(info.lastModified()));
  valueLabel("lblAccessed")->setText(generalDateText(info.lastRead()));
  valueLabel("lblWidth")->setText(lengthText(pixels.width()));
  valueLabel("lblHeight")->setText(lengthText(pixels.height()));
  // Gives, for example, "24-Bit"; with no decoded picture, "0-Bit".
  valueLabel("lblColor")->setText(QString::number(bitsPerPixel(picInfo.picture_.image())) + QStringLiteral("-Bit"));
}

void frmExif::imgSelected_DblClick() {
  // Without a picture in the preview, the double-click does nothing.
  if (!fctImageHasPicture(imgSelected_, false)) return;
  ErrorScope scope;
  scope.run([&] {
    subShowPicture(this, QStringLiteral("ShowFullscreen"), QStringLiteral("img"), nullptr, imgSelected_, QString());
  });
}

void frmExif::cmdClose_Click() {
  // The main window is reactivated after closing so that focus returns there.
  close();
  if (QWidget* main = fctMainWindow()) main->activateWindow();
}

void frmExif::Form_Unload() {
  // Undoes the active form and app status that Form_Load set.
  strActiveForm = QStringLiteral("MDIFormMain");
  subSetAppStatus(false, QString());
}

bool frmExif::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imgSelected_ && event->type() == QEvent::MouseButtonDblClick) {
    imgSelected_DblClick();
    // Returning true keeps the double-click from reaching the preview itself.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void subOpenExifViewer(const QString& filePath) {
  subSetBusyCursor();
  FormRegistry& registry = FormRegistry::instance();
  // Only one viewer exists under the form name: the old one is unloaded before the new one is
  // built and adopted.
  registry.unload(kFormName);
  auto* viewer = new frmExif(filePath, fctMainWindow());
  registry.adopt(kFormName, viewer);
  runModal(viewer);
}

void subShowExifData() {
  // Returns unless the single-file check passes and a file name is selected.
  if (!fctCheckSingleFileSelected(true) || strSelFileName.isEmpty()) return;
  subOpenExifViewer(strSelFilePath);
}
