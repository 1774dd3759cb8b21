/*
 * A fixed-size dialog that lists the files of a folder holding icons, loads one file's icons into
 * a list, and previews the chosen icon at 32 and 16 pixels for saving, copying or applying.
 * Changing drive, folder or pattern runs subScanFolderIcons. Clicking a file row runs
 * subLoadFileIcons, and clicking an icon runs subDrawIconPreview. Each run is bracketed by
 * subEnableControls(false) and subEnableControls(true), which switch cmdClose_'s "Tag" between
 * "run" and empty. cmdClose_Click sets it to "stop", which the loops poll through stopRequested.
 * bitLoading blocks scans during Form_Load, and bitLoaded gates focus moves.
 */
#include "tools/frmIconExt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/DriveFolderLists.h"
#include "core/FileChecks.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/ProgramEnding.h"
#include "core/ProgramFolder.h"
#include "core/ProgressBar.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/ViewCommands.h"
#include "tools/IconResources.h"
#include "tools/IconScan.h"
#include "tools/IconWriter.h"

namespace {

// The layout below is written in twips, which designPixels turns into pixels.
int px(double twips) { return designPixels(twips); }
QRect place(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }

// Column 2 is hidden and holds IconScan::countSortKey of the count. Sorting the Icons column uses
// this key instead of the displayed number.
constexpr int kCountColumn = 1;
constexpr int kSortKeyColumn = 2;
// The cap for txtMaxIcons_, which also takes at most three digits.
constexpr int kMaxIconsLimit = 999;
// The key of cmdClose_'s property: empty when idle, "run" during a run, and "stop" once Cancel was
// clicked.
const char* const kTag = "Tag";

// The file list sorts by the text of its key column without regard to case.
class FileRow : public QTreeWidgetItem {
 public:
  FileRow(QTreeWidget* list, const QStringList& texts) : QTreeWidgetItem(list, texts) {}
  // Compares by the column the list currently sorts on, falling back to column 0 without a tree,
  // ignoring case. QTreeWidget reverses the result itself for a descending order.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
    return text(c).compare(other.text(c), Qt::CaseInsensitive) < 0;
  }
};

// Places a label at a twip position and sizes it to fit its text.
QLabel* sizedLabel(const QString& text, QWidget* parent, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->move(px(left), px(top));
  label->adjustSize();
  return label;
}

// Lets the window repaint and take clicks, such as Cancel, inside long loops.
void processEvents() { QCoreApplication::processEvents(); }

}  // namespace

// Form_Load uses the controls, so buildControls must come first.
frmIconExt::frmIconExt(QWidget* owner) : UnloadingDialog(owner) {
  setObjectName(QStringLiteral("frmIconExt"));
  setWindowTitle(QStringLiteral("Icon Extractor"));
  subPrepareFixedDialog(this);
  buildControls();
  Form_Load();
}

frmIconExt::~frmIconExt() { unloadOnce(); }

void frmIconExt::buildControls() {
  auto* menuBar = new QMenuBar(this);
  mnuAction_ = menuBar->addMenu(QStringLiteral("&Action"));
  mnuAction_->setObjectName(QStringLiteral("mnuAction"));
  // Each menu item gets an object name, a shortcut and a handler. The items reuse the button
  // handlers, so Ctrl+A applies and Ctrl+Q closes exactly as the buttons do.
  auto addItem = [this](const char* name, const QString& text, const QKeySequence& keys, auto handler) {
    QAction* item = mnuAction_->addAction(text);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(keys);
    connect(item, &QAction::triggered, this, handler);
  };
  addItem("mnuActionSaveAs", QStringLiteral("&Save As..."), QKeySequence(Qt::CTRL | Qt::Key_S),
          [this] { mnuActionSaveAs_Click(); });
  mnuAction_->addSeparator();
  addItem("mnuActionApply", QStringLiteral("&Apply Icon"), QKeySequence(Qt::CTRL | Qt::Key_A),
          [this] { cmdAction_Click(); });
  addItem("mnuActionCopy", QStringLiteral("&Copy to Clipboard"), QKeySequence(Qt::CTRL | Qt::Key_C),
          [this] { mnuActionCopy_Click(); });
  mnuAction_->addSeparator();
  addItem("mnuActionClose", QStringLiteral("Cl&ose"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { cmdClose_Click(); });
  // The menu bar's own height offsets the body and adds to the fixed window height.
  const int menuHeight = menuBar->sizeHint().height();
  menuBar->setGeometry(0, 0, px(9495), menuHeight);

  auto* body = new QWidget(this);
  // Below the menu the body holds the always-shown progress bar (ending at 7215 twips) with
  // the same 120-twip margin as the sides; the desktop adds its title bar outside.
  const int bodyHeight = px(7215 + 120);
  body->setGeometry(0, menuHeight, px(9495), bodyHeight);
  setFixedSize(px(9495), menuHeight + bodyHeight);

  drvDrives_ = new DriveListBox(body);
  drvDrives_->setObjectName(QStringLiteral("drvDrives"));
  drvDrives_->setToolTip(QStringLiteral("Select drive"));
  drvDrives_->setGeometry(place(120, 180, 3780, 315));
  connect(drvDrives_, &DriveListBox::Change, this, &frmIconExt::drvDrives_Change);

  dirDirectory_ = new DirListBox(body);
  dirDirectory_->setObjectName(QStringLiteral("dirDirectory"));
  dirDirectory_->setToolTip(QStringLiteral("Select directory"));
  dirDirectory_->setGeometry(place(120, 600, 3780, 1665));
  connect(dirDirectory_, &DirListBox::Change, this, &frmIconExt::dirDirectory_Change);

  lvFiles_ = new QTreeWidget(body);
  lvFiles_->setObjectName(QStringLiteral("lvFiles"));
  lvFiles_->setToolTip(QStringLiteral("Available files"));
  lvFiles_->setGeometry(place(120, 2370, 3780, 3375));
  lvFiles_->setRootIsDecorated(false);
  lvFiles_->setColumnCount(3);
  // The counts in the captions are rewritten after every scan. The third column has no caption
  // because it stays hidden.
  lvFiles_->setHeaderLabels({QStringLiteral("Filename (0)"), QStringLiteral("Icons (0)"), QString()});
  lvFiles_->setColumnWidth(0, px(1900));
  lvFiles_->setColumnWidth(1, px(1500));
  lvFiles_->setColumnHidden(kSortKeyColumn, true);
  lvFiles_->header()->setSectionsClickable(true);
  connect(lvFiles_->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { lvFiles_ColumnClick(column + 1); });
  connect(lvFiles_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) { lvFiles_ItemClick(row); });

  auto* fraFileInfo = new QGroupBox(body);
  fraFileInfo->setGeometry(place(120, 5760, 3780, 975));
  sizedLabel(QStringLiteral("Pattern :"), fraFileInfo, 120, 240)->setObjectName(QStringLiteral("lblPattern"));
  cboFilePattern_ = new QComboBox(fraFileInfo);
  cboFilePattern_->setObjectName(QStringLiteral("cboFilePattern"));
  cboFilePattern_->setToolTip(QStringLiteral("Select file pattern"));
  cboFilePattern_->setGeometry(place(120, 480, 3495, 315));
  // activated fires only on a user's choice, so filling the combo in Form_Load starts no scan.
  connect(cboFilePattern_, &QComboBox::activated, this, [this] { cboFilePattern_Click(); });

  auto* fraMaxIcons = new QGroupBox(QStringLiteral("Icons"), body);
  fraMaxIcons->setGeometry(place(4080, 120, 5295, 735));
  sizedLabel(QStringLiteral("Maximal IconsTo Show:"), fraMaxIcons, 240, 285)
      ->setObjectName(QStringLiteral("lblAnzIcons"));
  txtMaxIcons_ = new QLineEdit(QStringLiteral("100"), fraMaxIcons);
  txtMaxIcons_->setObjectName(QStringLiteral("txtMaxIcons"));
  txtMaxIcons_->setToolTip(QStringLiteral("Enter maximal amout of icons to load"));
  txtMaxIcons_->setGeometry(place(2280, 240, 1080, 285));
  txtMaxIcons_->setAlignment(Qt::AlignRight);
  // Three characters and the digits-only validator keep the value between 0 and 999. An empty text
  // reads as 0 through toInt.
  txtMaxIcons_->setMaxLength(3);
  txtMaxIcons_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtMaxIcons_));
  txtMaxIcons_->installEventFilter(this);
  lblAmount_ = sizedLabel(QStringLiteral("[0 Icons]"), fraMaxIcons, 3600, 285);
  lblAmount_->setObjectName(QStringLiteral("lblAmount"));
  lblAmount_->setToolTip(QStringLiteral("Amount of icons in current file"));

  fraIcon_ = new QGroupBox(QStringLiteral("Preview"), body);
  fraIcon_->setObjectName(QStringLiteral("fraIcon"));
  fraIcon_->setGeometry(place(4080, 960, 5295, 855));
  sizedLabel(QStringLiteral("Large Icon (32x32):"), fraIcon_, 240, 360)->setObjectName(QStringLiteral("lblLargeIcon"));
  picLarge_ = new PictureBoxControl(fraIcon_);
  picLarge_->setObjectName(QStringLiteral("picLarge"));
  picLarge_->setGeometry(place(1800, 240, 495, 510));
  sizedLabel(QStringLiteral("Small Icon (16x16):"), fraIcon_, 3000, 360)->setObjectName(QStringLiteral("lblSmallIcon"));
  picSmall_ = new PictureBoxControl(fraIcon_);
  picSmall_->setObjectName(QStringLiteral("picSmall"));
  picSmall_->setGeometry(place(4560, 310, 255, 255));
  // The event filter turns mouse releases on the boxes into picLarge_Click or picSmall_Click.
  // WA_StyledBackground lets the border style sheet of the chosen box show.
  for (PictureBoxControl* box : {picLarge_, picSmall_}) {
    box->setAutoSize(false);
    box->installEventFilter(this);
    box->setAttribute(Qt::WA_StyledBackground);
  }
  // The large preview starts out as the chosen one.
  picLarge_Click();

  lvIcons_ = new QListWidget(body);
  lvIcons_->setObjectName(QStringLiteral("lvIcons"));
  lvIcons_->setGeometry(place(4080, 1920, 5295, 4275));
  lvIcons_->setViewMode(QListView::IconMode);
  lvIcons_->setIconSize(QSize(32, 32));
  lvIcons_->setResizeMode(QListView::Adjust);
  lvIcons_->setMovement(QListView::Static);
  connect(lvIcons_, &QListWidget::itemClicked, this, [this] { lvIcons_ItemClick(); });

  cmdClose_ = new QPushButton(QStringLiteral("&Close"), body);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  cmdClose_->setToolTip(QStringLiteral("Cancel "));
  cmdClose_->setGeometry(place(4080, 6360, 1455, 360));
  cmdClose_->setAutoDefault(false);
  // The empty Tag marks the idle state that closeEvent and cmdClose_Click test.
  cmdClose_->setProperty(kTag, QString());
  connect(cmdClose_, &QPushButton::clicked, this, &frmIconExt::cmdClose_Click);

  lblBusy_ = new QLabel(QStringLiteral("<busy>"), body);
  lblBusy_->setObjectName(QStringLiteral("lblBusy"));
  lblBusy_->setFrameShape(QFrame::Box);
  lblBusy_->setAlignment(Qt::AlignCenter);
  lblBusy_->setAutoFillBackground(true);
  lblBusy_->setGeometry(place(6240, 6360, 855, 255));
  lblBusy_->hide();

  cmdAction_ = new QPushButton(QStringLiteral("&Apply Icon"), body);
  cmdAction_->setObjectName(QStringLiteral("cmdAction"));
  cmdAction_->setToolTip(QStringLiteral("Apply icon to program"));
  cmdAction_->setGeometry(place(7920, 6360, 1455, 360));
  cmdAction_->setDefault(true);
  connect(cmdAction_, &QPushButton::clicked, this, &frmIconExt::cmdAction_Click);

  prgLoad_ = new ProgressBar(body);
  prgLoad_->setObjectName(QStringLiteral("prgLoad"));
  prgLoad_->setGeometry(place(120, 6960, 9255, 255));
}

void frmIconExt::Form_Load() {
  // scope carries the whole load. setup collects failures of the individual steps, and on a
  // failure the folder lists go back to the program folder.
  ErrorScope scope;
  scope.run([this] { subSetAppStatus(true, windowTitle()); });
  scope.run([this] {
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  });
  // bitLoading stays true while the drive and folder are set, so any change signals they fire
  // return early from dirDirectory_Change instead of scanning.
  bitLoading = true;
  bitLoaded = false;
  ErrorScope setup;
  setup.run([this] {
    cboFilePattern_->addItems(IconScan::patternTexts());
    cboFilePattern_->setCurrentIndex(IconScan::kAllSupportedPattern);
  });
  setup.run([this] {
    subApplyOfficeBorder(txtMaxIcons_);
    subApplyOfficeBorder(cmdClose_);
    subApplyOfficeBorder(cmdAction_);
  });
  setup.run([this] {
    // strSelFolder, when set, is the starting folder; otherwise the program folder is.
    const QString start = strSelFolder.isEmpty() ? programFolder() : strSelFolder;
    drvDrives_->setDriveOf(start);
    dirDirectory_->setPath(start);
  });
  // Cleared before the first scan, which is started explicitly below once setup has succeeded.
  bitLoading = false;
  setup.run([this] { subClearIconLists(); });
  subSetDefaultCursor();
  // After a setup failure the lists are pointed at the program folder and the failure goes to
  // scope; no scan is started explicitly then.
  if (auto failure = setup.take()) {
    scope.run([this] {
      drvDrives_->setDriveOf(programFolder());
      dirDirectory_->setPath(programFolder());
    });
    scope.fail(*failure);
  } else {
    scope.run([this] { dirDirectory_Change(); });
  }
  // From here on, subEnableControls may move focus to cmdAction_.
  bitLoaded = true;
}

void frmIconExt::Form_Unload() {
  ErrorScope scope;
  scope.run([] { subSetAppStatus(false, QString()); });
}

void frmIconExt::closeEvent(QCloseEvent* event) {
  // While a run goes on the window cannot be closed: its Close item is gone.
  if (!cmdClose_->property(kTag).toString().isEmpty()) {
    event->ignore();
    return;
  }
  UnloadingDialog::closeEvent(event);
}

// Escape goes through cmdClose_Click, so during a run it asks for a stop instead of closing.
void frmIconExt::reject() { cmdClose_Click(); }

// ---- Runs ---------------------------------------------------------------------------

void frmIconExt::drvDrives_Change() { subDirFollowsDrive(drvDrives_, dirDirectory_); }

void frmIconExt::dirDirectory_Change() {
  if (bitLoading) return;
  ErrorScope scope;
  scope.run([this] {
    subClearIconLists();
    subShowBusyLabel(true, QStringLiteral("files"));
    subEnableControls(false);
    subScanFolderIcons(dirDirectory_->path());
    subEnableControls(true);
    subShowBusyLabel(false, QStringLiteral("files"));
  });
}

void frmIconExt::cboFilePattern_Click() { dirDirectory_Change(); }

void frmIconExt::lvFiles_ItemClick(QTreeWidgetItem* row) {
  if (bitLoading || !row) return;
  ErrorScope scope;
  scope.run([&] {
    // A row whose count column reads 0 or below loads nothing. This includes the "No file found"
    // row, whose "-" gives 0 through toInt.
    strIconFilePath = fctJoinPath(dirDirectory_->path(), row->text(0));
    if (strIconFilePath.isEmpty() || row->text(kCountColumn).toInt() <= 0) return;
    subShowBusyLabel(true, QStringLiteral("icons"));
    subEnableControls(false);
    subLoadFileIcons(strIconFilePath);
    subEnableControls(true);
    subShowBusyLabel(false, QStringLiteral("icons"));
  });
}

void frmIconExt::lvFiles_ColumnClick(int column) {
  // column counts from 1: 1 sorts by file name (column 0), 2 by the hidden key column, and any
  // other n by column n - 1. Clicking the same key again flips the order, while a new key starts
  // ascending.
  const int key = column == 2 ? kSortKeyColumn : column - 1;
  if (key == sortKey_) {
    sortDescending_ = !sortDescending_;
  } else {
    sortDescending_ = false;
    sortKey_ = key;
  }
  lvFiles_->sortItems(sortKey_, sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void frmIconExt::lvIcons_ItemClick() {
  if (strIconFilePath.isEmpty()) return;
  ErrorScope scope;
  scope.run([this] {
    QListWidgetItem* item = lvIcons_->currentItem();
    if (!item) return;
    // The item's data holds the 1-based icon number; the preview takes it 0-based, hence n - 1.
    const int n = item->data(Qt::UserRole).toInt();
    subDrawIconPreview(strIconFilePath, n - 1);
    fraIcon_->setTitle(QStringLiteral("Preview - ") + fctShortenText(strIconFilePath, 30) + QStringLiteral(", Icon ") +
                       QString::number(n));
  });
}

// Which box is chosen is kept in the boxes' "chosen" properties, set by picLarge_Click and
// picSmall_Click.
bool frmIconExt::largeChosen() const { return picLarge_->property("chosen").toBool(); }

PictureBoxControl* frmIconExt::chosenBox() const { return largeChosen() ? picLarge_ : picSmall_; }

void frmIconExt::picLarge_Click() {
  picLarge_->setProperty("chosen", true);
  picSmall_->setProperty("chosen", false);
  picLarge_->setStyleSheet(QStringLiteral("border: 1px solid palette(dark);"));
  picSmall_->setStyleSheet(QString());
}

void frmIconExt::picSmall_Click() {
  picLarge_->setProperty("chosen", false);
  picSmall_->setProperty("chosen", true);
  picSmall_->setStyleSheet(QStringLiteral("border: 1px solid palette(dark);"));
  picLarge_->setStyleSheet(QString());
}

// ---- Commands on the chosen preview --------------------------------------------------

void frmIconExt::mnuActionSaveAs_Click() {
  subSetBusyCursor();
  ErrorScope scope;
  scope.run([this] {
    PictureBoxControl* box = chosenBox();
    if (!fctPictureBoxHasPicture(box, true)) return;
    FilePrompt dialog;
    dialog.kind = FilePrompt::Kind::Save;
    dialog.title = QStringLiteral("Save Icon");
    dialog.folder = fctGetValidFolder(dirDirectory_->path(), 5);
    dialog.filter = QStringLiteral("Icon File (*.ico);;Bitmap File (*.bmp)");
    dialog.confirmOverwrite = true;
    const QStringList chosen = prompts().files(dialog);
    if (chosen.isEmpty() || chosen.first().isEmpty()) return;
    QString path = chosen.first();
    // A name chosen without an extension is saved as an icon file.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".ico");
    bool written = false;
    // For .ico the stored image of the current list item is written, taken from the list matching
    // the chosen box at index number - 1. Without a current item or with an index outside the
    // list, nothing is written.
    if (path.right(3).compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0) {
      const auto& list = largeChosen() ? imgLarge_ : imgSmall_;
      const int index = lvIcons_->currentItem() ? lvIcons_->currentItem()->data(Qt::UserRole).toInt() - 1 : -1;
      if (index < 0 || index >= int(list.size())) return;
      written = IconWriter::writeIco(list[size_t(index)], path);
    } else {
      // The box's drawing: the icon at the top left on the box's background.
      QImage drawing(box->picture().image().size(), QImage::Format_RGB32);
      // The bitmap has the box picture's size and is first filled with the box's window colour, so
      // transparent icon pixels take that colour in the RGB32 image.
      drawing.fill(box->palette().color(QPalette::Window));
      QPainter(&drawing).drawImage(0, 0, box->picture().image());
      written = IconWriter::writeBmp(drawing, path);
    }
    // A failed write is thrown as AppError 75 into the surrounding ErrorScope.
    if (!written) throw AppError(75, QStringLiteral("Path/File access error"));
  });
  subSetDefaultCursor();
}

void frmIconExt::mnuActionCopy_Click() {
  subSetBusyCursor();
  ErrorScope scope;
  scope.run([this] {
    PictureBoxControl* box = chosenBox();
    if (!fctPictureBoxHasPicture(box, true)) return;
    subClearClipboard();
    subPutPictureOnClipboard(box->picture().image());
    subRefreshClipboardViewer();
  });
  subSetDefaultCursor();
}

void frmIconExt::cmdAction_Click() {
  subSetBusyCursor();
  ErrorScope scope;
  scope.run([this] {
    PictureBoxControl* box = chosenBox();
    if (!fctPictureBoxHasPicture(box, true)) return;
    // Applying hands the chosen box to subSetViewPicture and then closes the dialog.
    subSetViewPicture(box, QStringLiteral("Icon"));
    cmdClose_Click();
  });
  subSetDefaultCursor();
}

void frmIconExt::cmdClose_Click() {
  subSetBusyCursor();
  // During a run Close acts as Cancel. It only marks the run "stop" and disables itself until the
  // loop sees the mark through stopRequested and subEnableControls(true) resets it.
  if (!cmdClose_->property(kTag).toString().isEmpty()) {
    cmdClose_->setProperty(kTag, QStringLiteral("stop"));
    cmdClose_->setEnabled(false);
    return;
  }
  ErrorScope scope;
  scope.run([this] {
    // done(Rejected) ends the dialog, then the main window is brought forward.
    done(QDialog::Rejected);
    if (QWidget* main = fctMainWindow()) main->activateWindow();
  });
  subSetDefaultCursor();
}

bool frmIconExt::eventFilter(QObject* watched, QEvent* event) {
  // A release, not a press, chooses a box, and disabled boxes (during a run) do not react.
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == picLarge_ && picLarge_->isEnabled()) picLarge_Click();
    if (watched == picSmall_ && picSmall_->isEnabled()) picSmall_Click();
  } else if (event->type() == QEvent::FocusIn && watched == txtMaxIcons_) {
    subSelectAllText(txtMaxIcons_);
  }
  // Events are never consumed here; every one passes on.
  return QDialog::eventFilter(watched, event);
}

// ---- Run mode -------------------------------------------------------------------------

void frmIconExt::subEnableControls(bool pbitEnabled) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{drvDrives_, dirDirectory_, lvFiles_, lvIcons_, picLarge_, picSmall_})
    control->setEnabled(pbitEnabled);
  mnuAction_->setEnabled(pbitEnabled);
  for (QAction* item : mnuAction_->actions()) item->setEnabled(pbitEnabled);
  for (QWidget* control : std::initializer_list<QWidget*>{cmdAction_, txtMaxIcons_, cboFilePattern_})
    control->setEnabled(pbitEnabled);
  // Ending a run sets Tag back to empty, restores the Close caption and resets the progress bar to
  // -1.
  if (pbitEnabled) {
    cmdClose_->setText(QStringLiteral("&Close"));
    cmdClose_->setProperty(kTag, QString());
    subEnableCloseButton(this);
    if (bitLoaded) cmdAction_->setFocus();
    prgLoad_->hide();
    prgLoad_->setPosition(-1);
    prgLoad_->show();
  } else {
    cmdClose_->setText(QStringLiteral("&Cancel"));
    cmdClose_->setProperty(kTag, QStringLiteral("run"));
    subDisableCloseButton(this);
  }
  // Close stays enabled in both modes, and this re-enables it after a stop request disabled it.
  cmdClose_->setEnabled(true);
  // Lets the new states paint before the long work starts or after it ends.
  processEvents();
}

void frmIconExt::subShowBusyLabel(bool pbitShow, const QString& pstrList) {
  // The label is hidden first in every case, so an unknown list name leaves it hidden.
  lblBusy_->hide();
  QWidget* list = pstrList == QLatin1String("files")   ? static_cast<QWidget*>(lvFiles_)
                  : pstrList == QLatin1String("icons") ? static_cast<QWidget*>(lvIcons_)
                                                       : nullptr;
  if (!list) return;
  if (pbitShow) {
    // The label takes the list's place and size while the list is hidden.
    lblBusy_->setGeometry(list->geometry());
    lblBusy_->setText(list == lvFiles_ ? QStringLiteral("Scanning files...") : QStringLiteral("Loading icons..."));
    list->hide();
    lblBusy_->show();
    lblBusy_->raise();
  } else {
    // After a file scan the amount label shows "[# Icons]" until a file is loaded.
    if (list == lvFiles_) lblAmount_->setText(QStringLiteral("[# Icons]"));
    lblAmount_->adjustSize();
    list->show();
  }
}

bool frmIconExt::stopRequested() const {
  // programEnding also stops a run, and reportCancel then shows no message.
  return programEnding || cmdClose_->property(kTag).toString() == QLatin1String("stop");
}

void frmIconExt::reportCancel() {
  if (programEnding) return;
  msgBox(QStringLiteral("Prozess canceled..."), PromptButtons::Ok, PromptIcon::Information);
}

// ---- The work on the lists ----------------------------------------------------------

void frmIconExt::subClearIconLists() {
  // Each step runs in its own call, so one failing step does not keep the others from clearing.
  ErrorScope scope;
  scope.run([this] { lvIcons_->clear(); });
  scope.run([this] {
    imgLarge_.clear();
    imgSmall_.clear();
  });
  scope.run([this] {
    picLarge_->clearPicture();
    picSmall_->clearPicture();
  });
  scope.run([this] { fraIcon_->setTitle(QStringLiteral("Preview")); });
}

void frmIconExt::subDrawIconPreview(const QString& pstrFilePathName, int pintIconIndex) {
  ErrorScope scope;
  const IconResources::Icon icon = IconResources::readIcon(pstrFilePathName, pintIconIndex);
  // The two sizes are drawn in separate steps. A failure at one size still lets the other be set,
  // and a null drawing clears that box.
  scope.run([&] {
    const QImage large = IconResources::drawIcon(icon, 32);
    picLarge_->setPicture(large.isNull() ? Picture() : Picture(large));
  });
  scope.run([&] {
    const QImage small = IconResources::drawIcon(icon, 16);
    picSmall_->setPicture(small.isNull() ? Picture() : Picture(small));
  });
}

void frmIconExt::subLoadFileIcons(const QString& pstrFilePathName) {
  subSetBusyCursor();
  ErrorScope scope;
  scope.run([&] {
    const int n = IconResources::fctIconCount(pstrFilePathName);
    // A negative count is taken as an unreadable file. The lists are left as they were, and only
    // the finish steps below run.
    if (n < 0) return;
    lblAmount_->setText(IconScan::amountText(n));
    lblAmount_->adjustSize();
    subClearIconLists();
    // The typed number is capped at 999, and the loop stops once imgLarge_ holds that many.
    // Example: a file with 250 icons and a maximum of 100 loads icons 0 to 99, with a progress
    // maximum of 100; a maximum of 0 loads none.
    const int maximum = std::min(txtMaxIcons_->text().toInt(), kMaxIconsLimit);
    prgLoad_->setPosition(0);
    prgLoad_->setMax(std::min(maximum, n));
    picLarge_->hide();
    picSmall_->hide();
    // Both image lists grow together, so imgLarge_[k] and imgSmall_[k] are the same icon.
    for (int i = 0; i < n; ++i) {
      if (maximum == int(imgLarge_.size())) break;
      const IconResources::Icon icon = IconResources::readIcon(pstrFilePathName, i);
      imgLarge_.push_back(IconResources::drawIcon(icon, 32));
      imgSmall_.push_back(IconResources::drawIcon(icon, 16));
      prgLoad_->setPosition(i + 1);
      // Events run at icons 0, 4, 8 and so on, so Cancel can be clicked without processing events
      // at every step.
      if (i % 4 == 0) processEvents();
      // A stop keeps the icons read so far, and they are still listed below.
      if (stopRequested()) {
        reportCancel();
        break;
      }
    }
    // Items are added only after the loop, carrying their 1-based number in UserRole for
    // lvIcons_ItemClick and mnuActionSaveAs_Click.
    for (size_t k = 0; k < imgLarge_.size(); ++k) {
      auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(imgLarge_[k])),
                                       QStringLiteral("Icon ") + QString::number(k + 1), lvIcons_);
      item->setData(Qt::UserRole, int(k + 1));
    }
  });
  // finish runs even after scope failed. Its own failure is handed to scope only after the cursor
  // is restored. The previews end up empty until an icon is clicked.
  ErrorScope finish;
  finish.run([this] {
    picLarge_->clearPicture();
    picSmall_->clearPicture();
    fraIcon_->setTitle(QStringLiteral("Preview"));
    picLarge_->show();
    picSmall_->show();
  });
  finish.run([this] {
    prgLoad_->hide();
    prgLoad_->setPosition(-1);
    prgLoad_->show();
  });
  subSetDefaultCursor();
  if (auto failure = finish.take()) scope.fail(*failure);
}

void frmIconExt::subScanFolderIcons(QString pstrFolder) {
  subSetBusyCursor();
  int total = 0;
  try {
    // The trailing slash lets file names be appended directly below.
    if (!pstrFolder.endsWith(QLatin1Char('/'))) pstrFolder += QLatin1Char('/');
    // Thrown before lvFiles_ is cleared, so on a missing folder the catch below leaves the old
    // rows in place.
    if (!QFileInfo(pstrFolder).isDir()) throw AppError(76, QStringLiteral("Path not found"));
    const QStringList names = IconScan::normalFiles(pstrFolder);
    // The progress maximum comes from allFileCount, while the position advances once for each name
    // from normalFiles.
    prgLoad_->setMax(IconScan::allFileCount(pstrFolder));
    prgLoad_->setPosition(0);
    lvFiles_->clear();
    int position = 0;
    for (const QString& name : names) {
      // Names without a dot are skipped. The others must pass the selected pattern by their
      // extension, and only files with at least one icon get a row.
      if (name.contains(QLatin1Char('.')) &&
          IconScan::patternAccepts(cboFilePattern_->currentIndex(), fctGetExtension(name, true))) {
        const int c = IconResources::fctIconCount(pstrFolder + name);
        if (c > 0) {
          new FileRow(lvFiles_, {name, QString::number(c), IconScan::countSortKey(c)});
          total += c;
        }
      }
      // Progress and event processing happen for every name, including skipped ones, so Cancel is
      // seen after each file.
      prgLoad_->setPosition(++position);
      processEvents();
      if (stopRequested()) {
        reportCancel();
        break;
      }
    }
  } catch (...) {
    // A failed scan ends quietly; the captions count what the list holds.
  }
  ErrorScope finish;
  finish.run([&] {
    const int rows = lvFiles_->topLevelItemCount();
    // When the list holds only the "No file found" row, left from before a scan that failed ahead
    // of clearing it, the captions keep their earlier counts.
    if (rows != 1 || lvFiles_->topLevelItem(0)->text(kCountColumn) != QLatin1String("-")) {
      lvFiles_->headerItem()->setText(0, QStringLiteral("Filename (") + QString::number(rows) + QLatin1Char(')'));
      lvFiles_->headerItem()->setText(1, QStringLiteral("Icons (") + QString::number(total) + QLatin1Char(')'));
    }
    // An empty list gets a placeholder row whose "-" count lvFiles_ItemClick reads as 0.
    if (rows == 0) new FileRow(lvFiles_, {QStringLiteral("No file found"), QStringLiteral("-")});
  });
  finish.run([this] {
    prgLoad_->hide();
    prgLoad_->setPosition(-1);
    prgLoad_->show();
  });
  subSetDefaultCursor();
}

void mnuToolsIconExt_Click() {
  ErrorScope scope;
  scope.run([] {
    subSetBusyCursor();
    FormRegistry& registry = FormRegistry::instance();
    // The form is unloaded before it is fetched again from the registry. When the fetched form is
    // a QDialog it is run modally.
    registry.unload(QStringLiteral("frmIconExt"));
    if (auto* dialog = qobject_cast<QDialog*>(registry.form(QStringLiteral("frmIconExt")))) runModal(dialog);
  });
}
