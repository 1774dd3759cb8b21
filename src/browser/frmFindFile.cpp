/*
 * Searches a folder chosen with the drive and folder lists, and optionally its subfolders, for a
 * file name plus the extension picked in the combo box, lists the finds, previews the selected one
 * and opens it. Form_Load fills the controls and restores the last name and subfolder choice from
 * Settings; Form_Unload writes them back and raises bitStopFindFiles. The Search button has two
 * modes, told apart by its caption: it starts a search, or, once a result is selected, opens that
 * result and closes the dialog; setSearchMode puts it back into search mode. While a search runs,
 * the controls are disabled and finds reach the list in batches through FindResultFeed, which also
 * pumps events so that Cancel can stop the walk.
 */
#include "browser/frmFindFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include "browser/BrowserProcedures.h"
#include "browser/FindFiles.h"
#include "browser/FindResultFeed.h"
#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/BrowserTexts.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/DriveFolderLists.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/ProgramEnding.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/TextFit.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/ShowPicture.h"

namespace {

// px turns design twips into pixels, and place builds a pixel rectangle from twip values, so all
// geometry below is written in twips.
int px(double twips) { return designPixels(twips); }
QRect place(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }

// cmdSearch_Click compares the button's text with kSearchCaption to choose between searching and
// applying, so every caption set on the button must be one of these two strings exactly.
const QString kSearchCaption = QStringLiteral("&Search...");
const QString kApplyCaption = QStringLiteral("&Apply...");

// With width 0 the label sizes itself to its text; otherwise its width is fixed so that the long
// path and name texts set later cannot widen it.
QLabel* label(const QString& text, QWidget* parent, int left, int top, int width = 0) {
  auto* l = new QLabel(text, parent);
  l->move(px(left), px(top));
  if (width > 0)
    l->setFixedWidth(px(width));
  else
    l->adjustSize();
  return l;
}

}  // namespace

frmFindFile::frmFindFile(QWidget* owner) : UnloadingDialog(owner) {
  setObjectName(QStringLiteral("frmFindFile"));
  setWindowTitle(QStringLiteral("Search..."));
  subPrepareFixedDialog(this);
  // The controls must exist before Form_Load touches them.
  buildControls();
  Form_Load();
}

frmFindFile::~frmFindFile() { unloadOnce(); }

void frmFindFile::buildControls() {
  // The lowest buttons end at 5955 twips; the desktop adds its title bar outside.
  setFixedSize(px(8670), px(5955 + 120));

  auto* FrameFileInfos = new QGroupBox(QStringLiteral("Search For This File"), this);
  FrameFileInfos->setObjectName(QStringLiteral("FrameFileInfos"));
  FrameFileInfos->setGeometry(place(120, 60, 8310, 795));
  label(QStringLiteral("Filename:"), FrameFileInfos, 240, 375);
  txtFileName_ = new QLineEdit(FrameFileInfos);
  txtFileName_->setObjectName(QStringLiteral("txtFileName"));
  txtFileName_->setToolTip(QStringLiteral("Enter Filename"));
  txtFileName_->setMaxLength(250);
  txtFileName_->setGeometry(place(1200, 330, 5055, 315));
  // The filter selects all text when the box gets focus and drops keys that cannot be part of a
  // file name.
  txtFileName_->installEventFilter(this);
  connect(txtFileName_, &QLineEdit::textChanged, this, [this] { txtFileName_Change(); });
  ComboExtension_ = new QComboBox(FrameFileInfos);
  ComboExtension_->setObjectName(QStringLiteral("ComboExtension"));
  ComboExtension_->setToolTip(QStringLiteral("Select Fileextension"));
  ComboExtension_->setGeometry(place(6360, 330, 1815, 315));
  // activated fires only on a user's choice, not on setCurrentIndex, so Form_Load calls
  // ComboExtension_Click itself after choosing the first entry.
  connect(ComboExtension_, &QComboBox::activated, this, [this] { ComboExtension_Click(); });

  auto* FrameAttributes = new QGroupBox(QStringLiteral("Search Options"), this);
  FrameAttributes->setObjectName(QStringLiteral("FrameAttributes"));
  FrameAttributes->setGeometry(place(120, 960, 4335, 4995));
  drv_ = new DriveListBox(FrameAttributes);
  drv_->setObjectName(QStringLiteral("drv"));
  drv_->setGeometry(place(240, 300, 3855, 315));
  connect(drv_, &DriveListBox::Change, this, &frmFindFile::drv_Change);
  dir_ = new DirListBox(FrameAttributes);
  dir_->setObjectName(QStringLiteral("dir"));
  dir_->setGeometry(place(240, 720, 3855, 1695));
  connect(dir_, &DirListBox::Change, this, &frmFindFile::dir_Change);
  // dir_Change follows every change of path; only a click also returns the Search button to search
  // mode.
  connect(dir_, &QListWidget::itemClicked, this, [this] { dir_Click(); });

  const int labelsLeft = 240, textLeft = 960, textWidth = 3135;
  label(QStringLiteral("Drive:"), FrameAttributes, labelsLeft, 2520);
  lblDrive_ = label(QStringLiteral("..."), FrameAttributes, textLeft, 2520, textWidth);
  label(QStringLiteral("Folder:"), FrameAttributes, labelsLeft, 2760);
  lblFolder_ = label(QStringLiteral("..."), FrameAttributes, textLeft, 2760, textWidth);
  label(QStringLiteral("File:"), FrameAttributes, labelsLeft, 3000);
  lblFile_ = label(QStringLiteral("..."), FrameAttributes, textLeft, 3000, textWidth);
  label(QStringLiteral("Info:"), FrameAttributes, labelsLeft, 3240);
  lblInfo_ = label(QStringLiteral("..."), FrameAttributes, textLeft, 3240, textWidth);
  // The search summary goes here and may wrap onto a second line within the fixed height.
  lblInfo_->setWordWrap(true);
  lblInfo_->setFixedHeight(px(480));
  lblInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDrive_->setObjectName(QStringLiteral("lblDrive"));
  lblFolder_->setObjectName(QStringLiteral("lblFolder"));
  lblFile_->setObjectName(QStringLiteral("lblFile"));
  lblInfo_->setObjectName(QStringLiteral("lblInfo"));

  imPrev_ = new ImageControl(FrameAttributes);
  imPrev_->setObjectName(QStringLiteral("imPrev"));
  imPrev_->setStretch(true);
  imPrev_->moveTwips(240, 3840);
  imPrev_->resizeTwips(975, 500);
  imPrev_->setStyleSheet(QStringLiteral("border: 1px solid palette(dark);"));
  // The filter turns a double click on the preview into imPrev_DblClick.
  imPrev_->installEventFilter(this);
  chkSubfolder_ = new QCheckBox(QStringLiteral("Include Subfolder"), FrameAttributes);
  chkSubfolder_->setObjectName(QStringLiteral("chkSubfolder"));
  chkSubfolder_->setToolTip(QStringLiteral("Search within subfolders"));
  chkSubfolder_->setGeometry(place(1440, 3960, 2655, 255));

  cmdSearch_ = new QPushButton(kSearchCaption, FrameAttributes);
  cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
  cmdSearch_->setToolTip(QStringLiteral("Start search"));
  cmdSearch_->setGeometry(place(240, 4440, 1815, 375));
  // As the default button, Search also takes Enter from the name box, in either mode.
  cmdSearch_->setDefault(true);
  connect(cmdSearch_, &QPushButton::clicked, this, &frmFindFile::cmdSearch_Click);
  cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), FrameAttributes);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel_->setToolTip(QStringLiteral("Cancel"));
  cmdCancel_->setGeometry(place(2280, 4440, 1815, 375));
  // Without autoDefault, Cancel and Reset never take Enter away from Search.
  cmdCancel_->setAutoDefault(false);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmFindFile::cmdCancel_Click);

  lstFoundFiles_ = new QListWidget(this);
  lstFoundFiles_->setObjectName(QStringLiteral("lstFoundFiles"));
  lstFoundFiles_->setGeometry(place(4560, 1020, 3870, 4455));
  lstFoundFiles_->setUniformItemSizes(true);
  connect(lstFoundFiles_, &QListWidget::itemSelectionChanged, this, [this] { lstFoundFiles_Click(); });
  connect(lstFoundFiles_, &QListWidget::itemDoubleClicked, this, [this] { lstFoundFiles_DblClick(); });
  cmdReset_ = new QPushButton(QStringLiteral("&Reset"), this);
  cmdReset_->setObjectName(QStringLiteral("cmdReset"));
  cmdReset_->setToolTip(QStringLiteral("Reset values"));
  cmdReset_->setGeometry(place(7215, 5580, 1215, 375));
  cmdReset_->setAutoDefault(false);
  connect(cmdReset_, &QPushButton::clicked, this, &frmFindFile::cmdReset_Click);
}

void frmFindFile::Form_Load() {
  ErrorScope scope;
  strActiveForm = QStringLiteral("frmFindFile");
  scope.run([this] { subSetAppStatus(true, windowTitle()); });
  scope.run([this] {
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  });
  scope.run([this] {
    for (QWidget* control :
         std::initializer_list<QWidget*>{txtFileName_, cmdSearch_, cmdCancel_, cmdReset_, drv_, dir_})
      subApplyOfficeBorder(control);
  });
  scope.run([this] {
    lblDrive_->setText(driveText());
    lblFile_->clear();
    lblInfo_->clear();
    lstFoundFiles_->clear();
  });
  scope.run([this] {
    ComboExtension_->addItems({QStringLiteral(".*"), QStringLiteral(".bmp"), QStringLiteral(".dib"),
                               QStringLiteral(".gif"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                               QStringLiteral(".wmf"), QStringLiteral(".emf"), QStringLiteral(".ico"),
                               QStringLiteral(".cur")});
    ComboExtension_->setCurrentIndex(0);
    ComboExtension_Click();
  });
  // Runs before the lists are placed: it resets the caption, lets the folder list follow the drive
  // and fills the drive label.
  drv_Change();
  // Placing the lists has its own scope so that its failure can be taken out below, the lists
  // moved to the program folder, and only then the failure reported.
  ErrorScope lists;
  lists.run([this] {
    // Starts in the browser's selected folder, or in the program folder when nothing is selected.
    const QString folder = strSelFolder.isEmpty() ? programFolder() : strSelFolder;
    drv_->setDriveOf(folder);
    dir_->setPath(folder);
  });
  scope.run([this] {
    txtFileName_->setText(Settings.FindFile);
    // Any nonzero number in FindFileSubdir ticks the box; Form_Unload writes "1" or "0".
    chkSubfolder_->setChecked(Settings.FindFileSubdir.toInt() != 0);
  });
  if (auto failure = lists.take()) {
    scope.run([this] {
      drv_->setDriveOf(programFolder());
      dir_->setPath(programFolder());
    });
    scope.fail(*failure);
  }
}

void frmFindFile::Form_Unload() {
  ErrorScope scope;
  scope.run([this] {
    Settings.FindFile = txtFileName_->text();
    Settings.FindFileSubdir = chkSubfolder_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    subWriteSettingsFile();
  });
  // The same stop flag that Cancel raises, set here so that a search still running ends.
  bitStopFindFiles = true;
  strActiveForm = QStringLiteral("MDIFormMain");
  scope.run([] { subSetAppStatus(false, QString()); });
}

void frmFindFile::closeEvent(QCloseEvent* event) {
  // While a search runs only Cancel ends it; the window's close item is gone meanwhile.
  if (!cmdSearch_->isEnabled()) {
    event->ignore();
    return;
  }
  UnloadingDialog::closeEvent(event);
}

// Escape goes through Cancel: during a search it only stops the walk; otherwise it closes.
void frmFindFile::reject() { cmdCancel_Click(); }

QString frmFindFile::driveText() const {
  const QString drive = drv_->drive();
  // "C:" becomes "C:/"; a drive text that already ends with a slash stays as it is.
  return drive.endsWith(QLatin1Char('/')) ? drive : drive + QLatin1Char('/');
}

QString frmFindFile::extension() const { return ComboExtension_->currentText(); }

void frmFindFile::setSearchMode() {
  cmdSearch_->setText(kSearchCaption);
  lblInfo_->clear();
}

// ---- Drive, folder, name and extension ------------------------------------------------

void frmFindFile::drv_Change() {
  setSearchMode();
  subDirFollowsDrive(drv_, dir_, false);
  dir_->setToolTip(dir_->path());
  lblDrive_->setText(driveText());
}

void frmFindFile::dir_Change() {
  dir_->setToolTip(dir_->path());
  subSetPathText(lblFolder_, dir_->path(), 45);
}

void frmFindFile::dir_Click() { setSearchMode(); }

void frmFindFile::txtFileName_Change() {
  lblInfo_->clear();
  // Name shortened to 40 characters, then the extension: "holiday" with ".jpg" shows
  // "holiday.jpg".
  lblFile_->setText(fctShortenText(txtFileName_->text(), 40) + extension());
}

void frmFindFile::txtFileName_GotFocus() {
  cmdSearch_->setText(kSearchCaption);
  subSelectAllText(txtFileName_);
}

void frmFindFile::ComboExtension_Click() { txtFileName_Change(); }

bool frmFindFile::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtFileName_) {
    if (event->type() == QEvent::FocusIn) {
      // Selecting on a focus that a mouse press gives would be undone by the press itself.
      QMetaObject::invokeMethod(
          this, [this] { txtFileName_GotFocus(); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress) {
      const QString typed = static_cast<QKeyEvent*>(event)->text();
      // Only keys with exactly one character of text are checked; keys without text pass.
      // Returning true swallows the key, while "?" and "*" are allowed as wildcards.
      if (typed.size() == 1) {
        const QChar c = typed.front();
        const bool wildcard = c == QLatin1Char('?') || c == QLatin1Char('*');
        if (!wildcard && !fctIsValidFileNameKey(c.unicode())) return true;
      }
    }
  } else if (watched == imPrev_ && event->type() == QEvent::MouseButtonDblClick) {
    imPrev_DblClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Search and results ---------------------------------------------------------------

void frmFindFile::cmdSearch_Click() {
  // The check comes before the mode test, so an empty name box blocks applying a result as well as
  // searching.
  if (txtFileName_->text().isEmpty()) {
    MessagePrompt box;
    box.title = promptTitle();
    box.text = QStringLiteral("Please enter a filename to search for!");
    box.icon = PromptIcon::Warning;
    box.foreground = false;
    prompts().message(box);
    txtFileName_->setFocus();
    return;
  }
  subSetBusyCursor();
  // A caption other than Search means a selected result turned the button into Apply.
  if (cmdSearch_->text() != kSearchCaption) {
    openSelectedResult();
    subSetDefaultCursor();
    return;
  }

  // The feed pumps events while the walk runs, so the dialog may be destroyed meanwhile; self is
  // checked after the walk before any member is touched.
  const QPointer<frmFindFile> self(this);
  ErrorScope scope;
  QString path = dir_->path();
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  // Disabling Search here is what closeEvent and cmdCancel_Click test to tell that a search runs.
  subEnableSearchControls(false);
  const bool subfolders = chkSubfolder_->isChecked();
  bitStopFindFiles = false;
  scope.run([this] {
    // Blocked so that clearing fires no itemSelectionChanged and so no lstFoundFiles_Click.
    const QSignalBlocker quiet(lstFoundFiles_);
    lstFoundFiles_->clear();
    subLoadImageFit(imPrev_, FindBox, true, QStringLiteral("reset"), nullptr, QString());
  });
  imPrev_->setToolTip(QString());
  lstFoundFiles_->setToolTip(QString());
  lblInfo_->clear();
  // "img*" with ".jpg" gives "img*.jpg"; with ".*" it gives "img*.*".
  const QString pattern = txtFileName_->text() + extension();

  FindFileCounters counters;
  const QPointer<QListWidget> list(lstFoundFiles_);
  // The first callback adds a batch of finds to the list, failing with error 91 if the list is
  // gone; the second pumps events and raises the stop flag when the dialog has gone or the program
  // is ending.
  FindResultFeed feed({[list](const QStringList& finds) {
                         if (!list)
                           throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
                         list->addItems(finds);
                       },
                       [self] {
                         QCoreApplication::processEvents();
                         // The program may end, or the window go, while the walk waits here.
                         if (!self || programEnding) bitStopFindFiles = true;
                       }});
  FindFileTarget target;
  // The walk hands each find to the feed and tells it when a folder starts; the feed decides when
  // to call the callbacks above.
  target.add = [&feed](const QString& found) { feed.add(found); };
  target.yield = [&feed] { feed.folderStarts(); };
  // A walk that yields no total counts as 0.
  const qint64 total = fctFindFiles(path, pattern, counters, target, subfolders).value_or(0);
  if (!self) return;
  // Passes on any finds the feed still holds.
  scope.run([&feed] { feed.finish(); });

  lblInfo_->setText(findSummaryText(counters.files, counters.folders, total, QLocale().groupSeparator()));
  subEnableSearchControls(true);
  subSetPathText(lblFolder_, path, 40);
  // A summary that begins with a zero sends the focus back to the name box; otherwise it goes to
  // the results.
  if (lblInfo_->text().startsWith(QLatin1Char('0')))
    txtFileName_->setFocus();
  else
    lstFoundFiles_->setFocus();
  subSetDefaultCursor();
}

void frmFindFile::subEnableSearchControls(bool pbitEnabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{cmdSearch_, cmdReset_, lstFoundFiles_, imPrev_, dir_, drv_,
                                                          ComboExtension_, txtFileName_, chkSubfolder_})
    control->setEnabled(pbitEnabled);
  // The window's close button follows the controls, matching the refusal in closeEvent.
  if (pbitEnabled)
    subEnableCloseButton(this);
  else
    subDisableCloseButton(this);
}

void frmFindFile::lstFoundFiles_Click() {
  QListWidgetItem* current = lstFoundFiles_->currentItem();
  // Selection changes also fire on deselection; with no selected current item the dialog returns
  // to search mode.
  if (lstFoundFiles_->count() == 0 || !current || !current->isSelected()) {
    setSearchMode();
    return;
  }
  subSetBusyCursor();
  ErrorScope scope;
  const QString path = current->text();
  lstFoundFiles_->setToolTip(path);
  // Selecting a result switches the button to Apply.
  cmdSearch_->setText(kApplyCaption);
  {
    // A find that is no readable picture (a folder named like one) leaves the preview empty.
    ErrorScope preview;
    preview.run([&] { subLoadImageFit(imPrev_, FindBox, true, QStringLiteral("fileload"), nullptr, path); });
    // The load error is dropped, so a find that cannot be shown only leaves the preview empty.
    preview.discard();
  }
  // A folder found by its name has no size to tell.
  if (QFileInfo(path).isDir())
    imPrev_->setToolTip(QString());
  else
    scope.run([&] {
      // The tooltip is the bracketed file name followed by its size text.
      imPrev_->setToolTip(QLatin1Char('[') + fctGetFileName(path) + QStringLiteral("], ") +
                          fctFormatFileSizeKB(path, 2, true));
    });
  subSetDefaultCursor();
}

void frmFindFile::lstFoundFiles_DblClick() {
  QListWidgetItem* current = lstFoundFiles_->currentItem();
  if (lstFoundFiles_->count() == 0 || !current) {
    setSearchMode();
    return;
  }
  subSetBusyCursor();
  lstFoundFiles_->setToolTip(current->text());
  cmdSearch_->setText(kApplyCaption);
  // Runs the Apply path of cmdSearch_Click; with an empty name box this shows the warning instead
  // of opening the result.
  cmdSearch_Click();
  subSetDefaultCursor();
}

void frmFindFile::openSelectedResult() {
  QListWidgetItem* current = lstFoundFiles_->currentItem();
  // Without a current item the button goes back to Search and the dialog stays open.
  if (!current) {
    cmdSearch_->setText(kSearchCaption);
    return;
  }
  ErrorScope scope;
  scope.run([&] {
    QString entry = current->text();
    bool show = false;
    // subOpenParameterFile takes its arguments by reference; what it leaves in them is not used
    // here.
    subOpenParameterFile(entry, show);
  });
  // Closes whether or not the open failed.
  closeToMainWindow();
}

void frmFindFile::imPrev_DblClick() {
  // Only in Apply mode, and only when the preview holds a picture.
  if (cmdSearch_->text() == kSearchCaption || !fctImageHasPicture(imPrev_, false)) return;
  ErrorScope scope;
  scope.run([this] {
    subShowPicture(this, QStringLiteral("ShowFullscreen"), QStringLiteral("img"), nullptr, imPrev_, QString());
  });
}

void frmFindFile::cmdReset_Click() {
  ErrorScope scope;
  ComboExtension_->setCurrentIndex(0);
  setSearchMode();
  lblDrive_->setText(driveText());
  lblFile_->setText(extension());
  {
    const QSignalBlocker quiet(lstFoundFiles_);
    lstFoundFiles_->clear();
  }
  lstFoundFiles_->setToolTip(QString());
  scope.run([this] { subLoadImageFit(imPrev_, FindBox, true, QStringLiteral("reset"), nullptr, QString()); });
  imPrev_->setToolTip(QString());
  {
    // Blocked so that txtFileName_Change does not overwrite the extension-only text just put into
    // lblFile.
    const QSignalBlocker quiet(txtFileName_);
    txtFileName_->clear();
  }
  // The subfolder box returns to the default setting, not to the last saved one.
  chkSubfolder_->setChecked(DefaultSettings.FindFileSubdir.toInt() != 0);
  txtFileName_->setFocus();
}

void frmFindFile::cmdCancel_Click() {
  bitStopFindFiles = true;
  // During a search Search is disabled, so Cancel only stops the walk and the dialog stays open.
  if (cmdSearch_->isEnabled()) closeToMainWindow();
}

void frmFindFile::closeToMainWindow() {
  done(QDialog::Rejected);
  if (QWidget* main = fctMainWindow()) main->activateWindow();
}

void subShowFindFile() {
  ErrorScope scope;
  scope.run([] {
    FormRegistry& registry = FormRegistry::instance();
    // Any earlier dialog is unloaded first, so the form looked up next is a fresh one, then run
    // modally.
    registry.unload(QStringLiteral("frmFindFile"));
    if (auto* dialog = qobject_cast<QDialog*>(registry.form(QStringLiteral("frmFindFile")))) runModal(dialog);
  });
}
