/*
 * Builds the Save Picture dialog, fills it from the settings and the selected file, and keeps its
 * drive box, folder list and file list in step. subOpenSaveDialog unloads any earlier instance,
 * constructs a new one (controls first, then Form_Load), hands it the picture and runs it modally.
 * Every folder change, whether from setFolder, the drive box or the user, arrives through the
 * folder list's Change signal at folderShown, which records folder_, quietly updates the drive box
 * and refills the file list. The name and quality boxes are guarded twice: eventFilter rejects
 * single keys, and textChanged cleans pasted text. Saving and previewing both go to subSaveImage,
 * with different flags.
 */
#include "output/frmSave.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/BrowserTexts.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/ErrorReporter.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "output/SavePictureFile.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/ShowPicture.h"

namespace {

// Used as the object name, as the registry key in subOpenSaveDialog and as the strActiveForm value
// while the dialog is open.
const QString kFormName = QStringLiteral("frmSave");
// The twips box that setPicture fits the picture into and centres it in; both sides are kept
// together with kImageHeight.
constexpr qint16 kImageWidth = 2895;
constexpr qint16 kImageHeight = 1455;
// Compared with the lower-cased suffix after the last dot, so "CAT.JPG" is listed but "cat.png" is
// not.
const QStringList kPictureSuffixes = {QStringLiteral("bmp"),  QStringLiteral("dib"), QStringLiteral("gif"),
                                      QStringLiteral("jpeg"), QStringLiteral("jpg"), QStringLiteral("wmf"),
                                      QStringLiteral("emf"),  QStringLiteral("ico"), QStringLiteral("cur")};
// Restored on every refill of the list, replacing the name-and-size tip that SaveFiles_Click sets.
const QString kSavedFilesTip = QStringLiteral("Saved files");

// Lets subLoadImageFit take the dialog's QImage through the same PictureHolder interface it uses
// for other picture sources.
class WholePicture final : public PictureHolder {
 public:
  explicit WholePicture(QImage image) : picture_(std::move(image)) {}
  Picture picture() const override { return picture_; }

 private:
  Picture picture_;
};

// Removes every character that fctIsValidFileNameKey rejects. It returns before setText when
// nothing was removed; because this runs inside a textChanged handler, that early return is what
// ends the second, re-emitted call.
void dropForbiddenNameCharacters(QLineEdit* box) {
  QString text = box->text();
  const auto removed =
      std::remove_if(text.begin(), text.end(), [](QChar c) { return !fctIsValidFileNameKey(c.unicode()); });
  if (removed == text.end()) return;
  text.erase(removed, text.end());
  box->setText(text);
}

}  // namespace

// buildControls has to run before Form_Load, which fills the controls it creates. Because of
// WA_DeleteOnClose, closing the dialog also deletes it.
frmSave::frmSave(QWidget* owner) : UnloadingDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  subSetFixedDialogFrame(this);
  setObjectName(kFormName);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QLatin1String(kCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  buildControls();
  Form_Load();
}

frmSave::~frmSave() { unloadOnce(); }

void frmSave::buildControls() {
  setFixedSize(designPixels(8805), designPixels(5115));

  SaveDrive_ = new DriveListBox(this);
  SaveDrive_->setObjectName(QStringLiteral("SaveDrive"));
  subPlaceTwips(SaveDrive_, 120, 120, 3255, 315);
  // Only a choice the user makes runs SaveDrive_Change; when folderShown sets the drive from code,
  // the signals are blocked.
  connect(SaveDrive_, &QComboBox::activated, this, [this] { SaveDrive_Change(); });

  SaveDir_ = new DirListBox(this);
  SaveDir_->setObjectName(QStringLiteral("SaveDir"));
  subPlaceTwips(SaveDir_, 120, 495, 5235, 2565);
  // This is the single route by which folder_ and the file list follow the folder list.
  connect(SaveDir_, &DirListBox::Change, this, &frmSave::folderShown);

  lblFilesCount_ = new QLabel(this);
  lblFilesCount_->setObjectName(QStringLiteral("lblFilesCount"));
  subPlaceTwips(lblFilesCount_, 5520, 120, 3135, 285);
  lblFilesCount_->setAlignment(Qt::AlignCenter);
  lblFilesCount_->setFrameShape(QFrame::Box);
  lblFilesCount_->setAutoFillBackground(true);
  lblFilesCount_->setStyleSheet(QStringLiteral("background: white; color: black;"));

  SaveFiles_ = new QListWidget(this);
  SaveFiles_->setObjectName(QStringLiteral("SaveFiles"));
  subPlaceTwips(SaveFiles_, 5520, 480, 3135, 2625);
  SaveFiles_->setToolTip(kSavedFilesTip);
  connect(SaveFiles_, &QListWidget::itemClicked, this, &frmSave::SaveFiles_Click);
  connect(SaveFiles_, &QListWidget::itemDoubleClicked, this, &frmSave::SaveFiles_DblClick);

  auto* fraPicture = new QGroupBox(this);
  fraPicture->setObjectName(QStringLiteral("fraPicture"));
  subPlaceTwips(fraPicture, 5520, 3120, 3135, 1845);
  imgSave_ = new ImageControl(fraPicture);
  imgSave_->setObjectName(QStringLiteral("imgSave"));
  imgSave_->setStretch(true);
  imgSave_->moveTwips(120, 240);
  imgSave_->resizeTwips(kImageWidth, kImageHeight);
  imgSave_->setCursor(Qt::CrossCursor);
  imgSave_->setToolTip(QStringLiteral("Image to save"));
  // The filter turns a double-click on the picture into imgSave_DblClick.
  imgSave_->installEventFilter(this);

  auto* fraFileSave = new QGroupBox(this);
  fraFileSave->setObjectName(QStringLiteral("fraFileSave"));
  subPlaceTwips(fraFileSave, 120, 3120, 5235, 1215);
  auto* lblFilenName = new QLabel(QStringLiteral("Filename: "), fraFileSave);
  subPlaceTwips(lblFilenName, 120, 315, 855, 255);
  SaveFilename_ = new QLineEdit(QStringLiteral("newglim"), fraFileSave);
  SaveFilename_->setObjectName(QStringLiteral("SaveFilename"));
  subPlaceTwips(SaveFilename_, 960, 240, 4095, 375);
  SaveFilename_->setMaxLength(30);
  SaveFilename_->setToolTip(QStringLiteral("Enter filename"));
  SaveFilename_->installEventFilter(this);
  // Runs for typed and for pasted text. An empty name disables the picture, and imgSave_DblClick
  // then ignores double-clicks on it.
  connect(SaveFilename_, &QLineEdit::textChanged, this, [this] {
    dropForbiddenNameCharacters(SaveFilename_);  // pasted text too
    imgSave_->setEnabled(!SaveFilename_->text().isEmpty());
  });
  auto* lblType = new QLabel(QStringLiteral("Filetype:"), fraFileSave);
  subPlaceTwips(lblType, 120, 765, 615, 255);
  cboFileType_ = new QComboBox(fraFileSave);
  cboFileType_->setObjectName(QStringLiteral("cboFileType"));
  subPlaceTwips(cboFileType_, 960, 720, 2415, 315);
  connect(cboFileType_, &QComboBox::currentIndexChanged, this, [this] { cboFileType_Click(); });
  auto* lblQuality = new QLabel(QStringLiteral("Quality of .jpg:"), fraFileSave);
  subPlaceTwips(lblQuality, 3360, 765, 1095, 255);
  lblQuality->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  txtQuality_ = new QLineEdit(QStringLiteral("90"), fraFileSave);
  txtQuality_->setObjectName(QStringLiteral("txtQuality"));
  subPlaceTwips(txtQuality_, 4560, 720, 495, 315);
  txtQuality_->setAlignment(Qt::AlignRight);
  txtQuality_->setMaxLength(3);
  txtQuality_->setToolTip(QStringLiteral("Choose quality of *.jpg (100=best, 1=lowest)"));
  // With the context menu off and Ctrl+V swallowed in eventFilter, letters can only come in
  // through setText.
  txtQuality_->setContextMenuPolicy(Qt::NoContextMenu);  // no pasting of letters
  txtQuality_->installEventFilter(this);
  // Where the desktop's font needs more room than the captions were given, the captions
  // keep their whole text and the type list gives way. The fields start right behind the
  // longer caption, and the quality box stands at the frame's margin, so that the type list
  // has what room the row has.
  for (QLabel* caption : {lblFilenName, lblType}) caption->resize(caption->sizeHint().width(), caption->height());
  // The fields start 5 pixels right of the wider caption, once each caption has its natural width.
  // geometry().right() is the last pixel inside, hence the +1 in the widths below.
  const int fieldLeft = std::max(lblFilenName->geometry().right(), lblType->geometry().right()) + 5;
  txtQuality_->move(fraFileSave->width() - designPixels(120) - txtQuality_->width(), txtQuality_->y());
  // Keeps the name box's right edge and moves only its left edge. Example: right 270 and fieldLeft
  // 60 give a width of 270 + 1 - 60 = 211.
  SaveFilename_->setGeometry(fieldLeft, SaveFilename_->y(), SaveFilename_->geometry().right() + 1 - fieldLeft,
                             SaveFilename_->height());
  const int qualityWidth = lblQuality->sizeHint().width();
  // The quality caption takes its natural width and ends 6 pixels left of the quality box.
  lblQuality->setGeometry(txtQuality_->x() - 6 - qualityWidth, lblQuality->y(), qualityWidth, lblQuality->height());
  const int typeRight = lblQuality->x() - 6;
  // The type list takes what remains of the row and may become narrow; widenForTypeList later
  // grows the window when its items need more room.
  cboFileType_->setGeometry(fieldLeft, cboFileType_->y(), typeRight + 1 - fieldLeft, cboFileType_->height());

  SaveCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  SaveCancel_->setObjectName(QStringLiteral("SaveCancel"));
  subPlaceTwips(SaveCancel_, 120, 4560, 1335, 375);
  // With autoDefault off on the other buttons, Enter goes to Save Image, the only default button.
  SaveCancel_->setAutoDefault(false);
  connect(SaveCancel_, &QPushButton::clicked, this, &frmSave::SaveCancel_Click);
  cmdPreview_ = new QPushButton(QStringLiteral("&Preview"), this);
  cmdPreview_->setObjectName(QStringLiteral("cmdPreview"));
  subPlaceTwips(cmdPreview_, 2040, 4560, 1335, 375);
  cmdPreview_->setAutoDefault(false);
  cmdPreview_->setToolTip(QStringLiteral("Preview saved picture"));
  connect(cmdPreview_, &QPushButton::clicked, this, &frmSave::cmdPreview_Click);
  cmdSaveImage_ = new QPushButton(QStringLiteral("&Save Image"), this);
  cmdSaveImage_->setObjectName(QStringLiteral("cmdSaveImage"));
  subPlaceTwips(cmdSaveImage_, 3960, 4560, 1335, 375);
  cmdSaveImage_->setDefault(true);
  connect(cmdSaveImage_, &QPushButton::clicked, this, &frmSave::cmdSaveImage_Click);

  picInfo_ = new PictureBoxControl(this);
  picInfo_->setObjectName(QStringLiteral("picInfo"));
  picInfo_->hide();
}

void frmSave::Form_Load() {
  // scope.run returns false when its body fails, which the folder fallback below relies on.
  ErrorScope scope;
  strActiveForm = kFormName;
  subSetAppStatus(true, QLatin1String(kCaption));
  if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());

  cboFileType_->addItem(QStringLiteral("BMP - Windows Bitmap (*.bmp)"));
  cboFileType_->addItem(QStringLiteral("JPG - JPEG / JFIF (*.jpg)"));
  // Has to come after the items are added, because the list's size hint depends on their text.
  widenForTypeList();
  bool isNumber = false;
  // SaveFormat is stored as text. "1" selects JPG, while "5" or a non-number selects nothing (-1),
  // which leaves the quality box disabled.
  const int format = Settings.SaveFormat.trimmed().toInt(&isNumber);
  cboFileType_->setCurrentIndex(isNumber && format >= 0 && format < cboFileType_->count() ? format : -1);
  // Called directly: the first addItem already made index 0 current, so restoring 0 emits no
  // change signal.
  cboFileType_Click();
  // setText is not checked by the key filter; a bad stored value is corrected when the quality box
  // loses focus.
  txtQuality_->setText(Settings.SaveJpgQuality);
  for (QWidget* control :
       {static_cast<QWidget*>(txtQuality_), static_cast<QWidget*>(SaveFilename_), static_cast<QWidget*>(cmdPreview_),
        static_cast<QWidget*>(cmdSaveImage_), static_cast<QWidget*>(SaveCancel_)})
    subApplyOfficeBorder(control);

  // Gives "newglim" when no file is selected. Otherwise it gives '$' before what
  // fctGetPathWithoutExtension returns, cut to the 30-character limit, and textChanged then drops
  // any characters that are not allowed in a name.
  SaveFilename_->setText(strSelFileName.isEmpty() ? QStringLiteral("newglim")
                                                  : QLatin1Char('$') + fctGetPathWithoutExtension(strSelFileName));
  SaveFilename_->setFocus();
  // Selecting the whole name lets the first keystroke replace it.
  SaveFilename_->selectAll();

  const QString start = strSelFolder.isEmpty() ? programFolder() : strSelFolder;
  if (!scope.run([&] {
        // A start path that is not a folder raises runtime error 76 inside the scope. That
        // failure, or one in setFolder, falls back to the program folder.
        if (!QFileInfo(start).isDir()) throw runtimeError(76);
        setFolder(start);
      })) {
    setFolder(programFolder());
  }
  // Ends the busy cursor that subOpenSaveDialog set before constructing the dialog.
  subSetDefaultCursor();
}

void frmSave::widenForTypeList() {
  // Where the desktop's font needs a wider type list than the row gives, the window grows by
  // the difference: the right column moves over, the name frame and its quality box with it.
  const int shortBy = cboFileType_->sizeHint().width() - cboFileType_->width();
  if (shortBy <= 0) return;
  QWidget* frame = cboFileType_->parentWidget();
  // Every child starting at or beyond this x, that is, the right column of count, file list and
  // picture frame, shifts right; the buttons beneath the name frame stay where they are.
  const int columnLeft = frame->geometry().right() + 1;
  for (QObject* object : children()) {
    auto* control = qobject_cast<QWidget*>(object);
    if (control && !control->isWindow() && control->x() >= columnLeft)
      control->move(control->x() + shortBy, control->y());
  }
  frame->resize(frame->width() + shortBy, frame->height());
  // Inside the name frame, only the quality caption and box to the right of the type list shift.
  for (QObject* object : frame->children()) {
    auto* control = qobject_cast<QWidget*>(object);
    if (control && control != cboFileType_ && control->x() > cboFileType_->x())
      control->move(control->x() + shortBy, control->y());
  }
  cboFileType_->resize(cboFileType_->width() + shortBy, cboFileType_->height());
  setFixedSize(width() + shortBy, height());
}

void frmSave::setFolder(const QString& folder) { SaveDir_->setPath(folder); }

// The folder list's current path becomes folder_, which SaveDir_Change, SaveFiles_Click and
// SaveFiles_DblClick all read.
void frmSave::folderShown() {
  folder_ = SaveDir_->path();
  {
    // Blocked so that setting the drive to match the folder cannot feed back into
    // SaveDrive_Change.
    const QSignalBlocker quiet(SaveDrive_);
    SaveDrive_->setDriveOf(folder_);
  }
  SaveDir_->setToolTip(folder_);
  SaveDir_Change();
}

void frmSave::SaveDrive_Change() { subDirFollowsDrive(SaveDrive_, SaveDir_); }

void frmSave::SaveDir_Change() {
  SaveFiles_->clear();
  const QDir dir(folder_);
  // Lists only files, not folders, sorted by name regardless of case.
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
    if (kPictureSuffixes.contains(file.suffix().toLower())) SaveFiles_->addItem(file.fileName());
  const int count = SaveFiles_->count();
  // Example: 0 gives "No File Found", 1 gives "1 File Found" and 3 gives "3 Files Found".
  if (count == 0)
    lblFilesCount_->setText(QStringLiteral("No File Found"));
  else if (count == 1)
    lblFilesCount_->setText(QStringLiteral("1 File Found"));
  else
    lblFilesCount_->setText(QString::number(count) + QStringLiteral(" Files Found"));
  SaveFiles_->setToolTip(kSavedFilesTip);
}

void frmSave::SaveFiles_Click(QListWidgetItem* item) {
  if (!item) return;
  ErrorScope scope;
  const QString name = item->text();
  // The name goes through textChanged and its character cleanup like any typed text.
  SaveFilename_->setText(fctGetPathWithoutExtension(name));
  // If the size cannot be read, the scope catches the failure and the tooltip keeps its previous
  // text.
  scope.run([&] {
    SaveFiles_->setToolTip(QLatin1Char('[') + name + QStringLiteral("], ") +
                           fctFormatFileSizeKB(fctJoinPath(folder_, name), 2, true));
  });
  SaveFilename_->setFocus();
  SaveFilename_->selectAll();
}

void frmSave::SaveFiles_DblClick(QListWidgetItem* item) {
  if (!item) return;
  ErrorScope scope;
  subSetBusyCursor();
  // A failure is caught by the scope, so the busy cursor is reset in every case.
  scope.run([&] {
    subShowPicture(this, QStringLiteral("ShowFullscreen"), QStringLiteral("fileload"), nullptr, nullptr,
                   fctJoinPath(folder_, item->text()));
  });
  subSetDefaultCursor();
}

void frmSave::imgSave_DblClick() {
  // Nothing is shown while the name is empty (the control is disabled) or while the control holds
  // no picture.
  if (!imgSave_->isEnabled() || !fctImageHasPicture(imgSave_, false)) return;
  ErrorScope scope;
  scope.run([&] {
    subShowPicture(this, QStringLiteral("ShowFullscreen"), QStringLiteral("img"), nullptr, imgSave_, QString());
  });
}

// Only index 1, JPG, enables the quality box; BMP and no selection (-1) disable it.
void frmSave::cboFileType_Click() { txtQuality_->setEnabled(cboFileType_->currentIndex() == 1); }

void frmSave::txtQuality_LostFocus() { fctCheckQuality(); }

qint16 frmSave::fctCheckQuality() {
  QString text = txtQuality_->text();
  // fctCorrectQuality may rewrite the text in place. setText runs only when it did, so an
  // unchanged box keeps its cursor and selection.
  const qint16 quality = fctCorrectQuality(text);
  if (text != txtQuality_->text()) txtQuality_->setText(text);
  return quality;
}

void frmSave::setPicture(const QImage& picture) {
  // The whole image is kept for saving; the control below only shows a fitted copy.
  picture_ = picture;
  WholePicture holder(picture);
  qint16 width = kImageWidth, height = kImageHeight;
  ErrorScope scope;
  scope.run([&] {
    subLoadImageFit(imgSave_, width, height, true, QStringLiteral("pb"), &holder, QString());
    // Centres the fitted picture in the box. Example: a fitted width of 1455 twips gives x = 120 +
    // (2895 - 1455) / 2 = 840.
    imgSave_->moveTwips(120 + (kImageWidth - imgSave_->widthTwips()) / 2,
                        240 + (kImageHeight - imgSave_->heightTwips()) / 2);
    imgSave_->show();
  });
}

// Save writes the file without showing it; Preview shows the result.
void frmSave::cmdSaveImage_Click() { subSaveImage(false, false); }
void frmSave::cmdPreview_Click() { subSaveImage(true, true); }

void frmSave::SaveCancel_Click() {
  // Closing also deletes the dialog (WA_DeleteOnClose) and runs Form_Unload; the main window is
  // then brought back to the front.
  close();
  if (QWidget* main = fctMainWindow()) main->activateWindow();
}

void frmSave::Form_Unload() {
  // Undoes what Form_Load set, handing the active-form name back to the main window.
  strActiveForm = QStringLiteral("MDIFormMain");
  subSetAppStatus(false, QString());
}

bool frmSave::eventFilter(QObject* watched, QEvent* event) {
  // The double-click is consumed so that the image control does not handle it as well.
  if (watched == imgSave_ && event->type() == QEvent::MouseButtonDblClick) {
    imgSave_DblClick();
    return true;
  }
  if (watched == SaveFilename_ || watched == txtQuality_) {
    auto* box = static_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::FocusIn) {
      // Queued so that the selection comes after the line edit's own handling of the click that
      // gave it focus, which would otherwise place the cursor and clear the selection.
      QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut && watched == txtQuality_) {
      txtQuality_LostFocus();
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Paste is swallowed only in the quality box; the name box's pasted text is cleaned by
      // textChanged instead.
      if (watched == txtQuality_ && key->matches(QKeySequence::Paste)) return true;
      const QString text = key->text();
      // Only printable keys are checked, so Backspace, Delete and the arrow keys still work. A
      // rejected character is swallowed by returning true.
      if (!text.isEmpty() && text.at(0).isPrint()) {
        const int code = text.at(0).unicode();
        if (watched == SaveFilename_ ? !fctIsValidFileNameKey(code) : !fctIsDigitKey(code)) return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void subOpenSaveDialog(const QImage& picture) {
  subSetBusyCursor();
  FormRegistry& registry = FormRegistry::instance();
  // Any earlier Save dialog is unloaded first, so at most one is registered under kFormName.
  registry.unload(kFormName);
  auto* dialog = new frmSave(fctMainWindow());
  registry.adopt(kFormName, dialog);
  // The picture is given before runModal, so the dialog never appears empty.
  dialog->setPicture(picture);
  subSetDefaultCursor();
  runModal(dialog);
}
