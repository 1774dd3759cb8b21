#include "browser/frmFiletree.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/FolderTree.h"
#include "browser/MoveCopyFiles.h"
#include "browser/SameFile.h"
#include "core/AppError.h"
#include "core/BrowserTexts.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/TextFit.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "pictures/ShowPicture.h"

namespace {

constexpr int kWindowWidthTwips = 6180;
constexpr int kWindowHeightTwips = 6345;
// The window's width in the splitter's rule counts its one-pixel border, as the
// arrangement's widths do.
constexpr int kBorderTwips = 30;
constexpr int kMinSplitTwips = 800;
constexpr int kDefaultSplitTwips = 3085;
constexpr int kPathLabelLength = 50;

frmFiletree* theBrowser = nullptr;

// Opens one of the main window's pop-up menus at the mouse with its default item drawn bold.
// Nothing opens while there is no main window.
void openMainPopupMenu(const char* menuName, const char* defaultItem) {
  QWidget* main = fctMainWindow();
  QMenu* menu = main ? main->findChild<QMenu*>(QLatin1String(menuName)) : nullptr;
  if (!menu) return;
  for (QAction* item : menu->actions()) {
    if (item->objectName() == QLatin1String(defaultItem)) menu->setDefaultAction(item);
  }
  menu->popup(QCursor::pos());
}

// Moves a control's left edge and sets its width; its top and height stay as they are (the
// compact layout gives them its own values).
void placeLeftAndWidth(QWidget* w, int left, int width) {
  QRect r = w->geometry();
  r.moveLeft(twipsToPixels(left));
  r.setWidth(twipsToPixels(width));
  w->setGeometry(r);
}

}  // namespace

// picSetSize: the bar between the tree and the list, dragged with the mouse.
class SplitterBar : public QWidget {
 public:
  explicit SplitterBar(frmFiletree* owner) : QWidget(owner), owner_(owner) { setCursor(Qt::SizeHorCursor); }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton)
      owner_->resetSplitter();
    else
      moving_ = true;
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!moving_) return;
    // The bar's left edge goes to the mouse.
    owner_->moveSplitterTwips(owner_->splitterLeftTwips() + static_cast<int>(pixelsToTwips(event->position().x())));
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    moving_ = false;
    owner_->storeSplitter();
  }

 private:
  frmFiletree* owner_;
  bool moving_ = false;
};

frmFiletree* frmFiletree::instance() { return theBrowser; }

frmFiletree::frmFiletree(QWidget* parent) : QWidget(parent) {
  theBrowser = this;
  setObjectName(QStringLiteral("frmFiletree"));
  subKeepPlainTwips(this);
  setWindowTitle(QStringLiteral("Files"));
  // Designed size; the compact layout makes the window smaller.
  resize(twipsToPixels(kWindowWidthTwips), twipsToPixels(kWindowHeightTwips));
  // The window was drawn for an 8-point sans-serif font.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);

  lblTitle_ = new QLabel(QStringLiteral("Files"), this);
  lblTitle_->setObjectName(QStringLiteral("lblTitle"));
  lblTitle_->setAlignment(Qt::AlignCenter);
  lblTitle_->setStyleSheet(QStringLiteral("background:#000080; color:white; font-weight:bold;"));
  subPlaceTwips(lblTitle_, 0, 0, 6210, 225);

  picShowPattern_ = new QToolButton(this);
  picShowPattern_->setToolTip(QStringLiteral("Select filepattern..."));
  picShowPattern_->setAutoRaise(true);
  picShowPattern_->setText(QStringLiteral("*"));
  subPlaceTwips(picShowPattern_, 30, 30, 150, 150);
  connect(picShowPattern_, &QToolButton::clicked, this, &frmFiletree::showPatternMenu);

  fileList_ = new FileListView(this);
  fileList_->setObjectName(QStringLiteral("FileList"));
  subPlaceTwips(fileList_, 3120, 240, 3045, 5355);
  dirTree_ = new FolderTree(this);
  dirTree_->setObjectName(QStringLiteral("DirTree"));
  subPlaceTwips(dirTree_, 30, 240, 3045, 5355);  // as high as the file list
  picSetSize_ = new SplitterBar(this);
  picSetSize_->setObjectName(QStringLiteral("picSetSize"));
  subPlaceTwips(picSetSize_, kDefaultSplitTwips, 240, 45, 5330);
  fileList2Object_ = new HiddenFileList(
      fileList2_, [this] { syncFileList2(); }, this);

  lblPath_ = new QLabel(this);
  lblPath_->setObjectName(QStringLiteral("lblPath"));
  lblPath_->setFrameShape(QFrame::Box);
  lblPath_->setToolTip(QStringLiteral("Current folder"));
  subPlaceTwips(lblPath_, 25, 5640, 4695, 285);
  cmdCopyPath_ = new QPushButton(QStringLiteral(">"), this);
  cmdCopyPath_->setObjectName(QStringLiteral("cmdCopyPath"));
  cmdCopyPath_->setToolTip(QStringLiteral("Copy filepath to clipboard"));
  subPlaceTwips(cmdCopyPath_, 4740, 5640, 175, 285);
  lblFileCount_ = new QLabel(this);
  lblFileCount_->setObjectName(QStringLiteral("lblFileCount"));
  lblFileCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblFileCount_->setToolTip(QStringLiteral("Amount of files found in this folder"));
  subPlaceTwips(lblFileCount_, 4920, 5640, 1215, 285);
  lblFileName_ = new QLabel(this);
  lblFileName_->setObjectName(QStringLiteral("lblFileName"));
  lblFileName_->setFrameShape(QFrame::Box);
  lblFileName_->setToolTip(QStringLiteral("Current filepath"));
  subPlaceTwips(lblFileName_, 25, 6000, 4695, 285);
  cmdCopyPathFilename_ = new QPushButton(QStringLiteral(">"), this);
  cmdCopyPathFilename_->setObjectName(QStringLiteral("cmdCopyPathFilename"));
  cmdCopyPathFilename_->setToolTip(QStringLiteral("Copy filepath and filename to clipboard"));
  subPlaceTwips(cmdCopyPathFilename_, 4740, 6000, 175, 285);
  lblFilesize_ = new QLabel(this);
  lblFilesize_->setObjectName(QStringLiteral("lblFilesize"));
  lblFilesize_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblFilesize_->setToolTip(QStringLiteral("Size of selected file"));
  subPlaceTwips(lblFilesize_, 4920, 6000, 1215, 285);
  subApplyOfficeBorder(cmdCopyPath_);
  subApplyOfficeBorder(cmdCopyPathFilename_);

  connect(cmdCopyPath_, &QPushButton::clicked, this, &frmFiletree::cmdCopyPath_Click);
  connect(cmdCopyPathFilename_, &QPushButton::clicked, this, &frmFiletree::cmdCopyPathFilename_Click);
  connect(fileList_, &FileListView::listClick, this, [this] {
    if (!bitSkipListClick) FileList_Click();
  });
  connect(fileList_, &FileListView::namesReplaced, this, &frmFiletree::dropReadAheads);
  connect(fileList_, &FileListView::enterPressed, this, [this] {
    subSetBusyCursor();
    FileList_Click();
    subSetDefaultCursor();
  });
  connect(fileList_, &FileListView::altF5Pressed, this, [] {
    subSetBusyCursor();
    subRefreshFileList(QStringLiteral("refresh"), strSelFilePath, false);
    subSetDefaultCursor();
  });
  connect(fileList_, &FileListView::rightButtonPressed, this, [] {
    // The main window enables the menu's items for the selection before it opens.
    if (QWidget* main = fctMainWindow(); main && main->metaObject()->indexOfMethod("mnuPopupfile_Click()") >= 0)
      QMetaObject::invokeMethod(main, "mnuPopupfile_Click", Qt::DirectConnection);
    openMainPopupMenu("mnuPopupFile", "mnuPopupfileSHOW");
  });
  // A double click shows the file the way the clipboard viewer's window choice says.
  connect(fileList_, &QAbstractItemView::doubleClicked, this, [] {
    subShowPicture(fctMainWindow(), QStringLiteral("ShowClipboard"), QStringLiteral("file"), nullptr, nullptr,
                   QString());
  });
  connect(dirTree_, &FolderTree::mouseButton, this, &frmFiletree::onTreeMouseButton);
  connect(dirTree_, &FolderTree::keyCode, this, [this](int key) {
    if (key == 116) dirTree_->refreshFolders();
  });

  // The lists start with every picture type, and the pattern menu with every entry ticked.
  fileList_->setPattern(QString::fromLatin1(kAllPicturesPattern));
  if (QWidget* main = fctMainWindow(); main && main->metaObject()->indexOfMethod("subResetPatternMenu()") >= 0)
    QMetaObject::invokeMethod(main, "subResetPatternMenu", Qt::DirectConnection);
  applyShowHidden(Settings.ShowHidden != QLatin1String("0"));

  const QString start = Settings.SaveLastPath == QLatin1String("1") ? Settings.LastPath : Settings.DefPath;
  dirTree_->setSelectedFolder(fctGetValidFolder(start, 5));
  subDirTreeClick();

  bool ok = false;
  const int border = Settings.FileTreeBorder.toInt(&ok);
  moveSplitterTwips(ok ? border : kDefaultSplitTwips);
}

frmFiletree::~frmFiletree() {
  saveOnUnload();
  if (theBrowser == this) theBrowser = nullptr;
}

void frmFiletree::closeEvent(QCloseEvent* event) {
  saveOnUnload();
  QWidget::closeEvent(event);
}

void frmFiletree::saveOnUnload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (Settings.SaveLastPath == QLatin1String("1")) Settings.LastPath = dirTree_->selectedFolder();
}

void frmFiletree::applyShowHidden(bool on) {
  dirTree_->setShowHidden(on);
  fileList_->setShowHidden(on);
  syncFileList2();
}

void frmFiletree::setListFolder(const QString& folder) {
  fileList_->setPathWithoutReading(folder);
  fileList2_.setPathWithoutReading(folder);
}

void frmFiletree::syncFileList2() {
  // The second list stands on the same folder with the same pattern: it shares the names
  // of the first instead of reading the folder again.
  fileList2_ = fileList_->listing();
  fileList2_.setListIndex(-1);
}

void frmFiletree::setListPattern(const QString& pattern) {
  fileList_->setPattern(pattern);
  fileList2_.setPattern(pattern);  // no folder read: the list below takes the names
  syncFileList2();
}

// --- splitter -------------------------------------------------------------------------

int frmFiletree::windowWidthTwips() const { return static_cast<int>(pixelsToTwips(width())) + kBorderTwips; }

int frmFiletree::splitterLeftTwips() const {
  // The bar where it stands: the compact layout places it without telling the window.
  return twipsToPixels(splitterLeft_) == picSetSize_->x() ? splitterLeft_
                                                          : static_cast<int>(pixelsToTwips(picSetSize_->x()));
}

void frmFiletree::moveSplitterTwips(int left) {
  const int widthTwips = windowWidthTwips();
  if (left > widthTwips - kMinSplitTwips) left = widthTwips - kMinSplitTwips;
  if (left < kMinSplitTwips) left = kMinSplitTwips;
  splitterLeft_ = left;
  layoutSplit();
}

void frmFiletree::resetSplitter() {
  bool ok = false;
  const int def = DefaultSettings.FileTreeBorder.toInt(&ok);
  moveSplitterTwips(ok ? def : kDefaultSplitTwips);
}

void frmFiletree::storeSplitter() {
  Settings.FileTreeBorder = QString::number(splitterLeftTwips());
  subRestoreFocus(QStringLiteral("frmFiletree"), this);
}

void frmFiletree::layoutSplit() {
  const int treeWidth = splitterLeft_ - 35;
  placeLeftAndWidth(picSetSize_, splitterLeft_, 45);
  placeLeftAndWidth(dirTree_, static_cast<int>(pixelsToTwips(dirTree_->x())), treeWidth);
  placeLeftAndWidth(fileList_, splitterLeft_ + 45 - 10, windowWidthTwips() - treeWidth - 120);
}

// --- pattern and tree -------------------------------------------------------------------

void frmFiletree::showPatternMenu() { openMainPopupMenu("mnuPopupfilePattern", "mnuPopupfilePatternF(1)"); }

void frmFiletree::onTreeMouseButton(int button) {
  if (button == 2) {
    subCancelMoveCopyMode();
    subDirTreeClick();
    QCoreApplication::processEvents();
    openMainPopupMenu("mnuPopupDir", "mnuPopupDirExplore");
  } else {
    subDirTreeClick();
  }
}

void frmFiletree::subDirTreeClick() {
  subSetBusyCursor();
  ErrorScope scope;
  scope.run([&] {
    const QString selected = dirTree_->selectedFolder();
    if (selected.isEmpty()) return;
    const QString target = selected == QLatin1String("Desktop") ? FolderTree::specialFolderPath(16) : selected;
    // A click on the folder the list shows keeps an armed move or copy armed.
    if (fileList_->path() == selected) return;
    if (bitMoveMode) {
      subMoveSelectedFilesTo(target);
      return;
    }
    if (bitCopyMode) {
      subCopySelectedFilesTo(target);
      return;
    }
    // The list's folder and the tree's are the same place when they are the same folder,
    // whatever the spelling.
    if (isSameFile(fileList_->path(), target)) return;
    // The refresh reads the new folder, once, and shows it in both lists.
    setListFolder(target);
    subRefreshFileList(QStringLiteral("filetree_dirtree_click"));
    // An empty list would look like an empty folder: a folder the list cannot read is
    // reported instead.
    if (const int error = fileList_->listing().readError()) throw runtimeErrorFromErrno(error, PathKind::Folder);
  });
  subSetDefaultCursor();
}

// --- selection and labels ---------------------------------------------------------------

void frmFiletree::subSetFilePathFileName() {
  const QString path = fileList_->path();
  strSelFolder = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
  strSelFilePath = fctJoinPath(path, fileList_->fileName());
  strSelFileName = fileList_->fileName();
}

void frmFiletree::subSetTtLabelInfo() {
  if (!isUsableSelection(strSelFilePath, strSelFileName)) {
    subRefreshFileList(QStringLiteral("filetree_dirtree_click"));
    return;
  }
  ErrorScope scope;
  subSetPathText(lblFileName_, strSelFilePath, kPathLabelLength);
  scope.run([&] { lblFilesize_->setText(fctFormatFileSizeKB(strSelFilePath, 2, true)); });
  const int index = fileList_->listIndex();
  const int count = fileList_->listCount();
  lblFileCount_->setText(filePositionCaption(index, count));
  fileList_->setToolTip(filePositionTooltip(fileList_->fileName(), index, count));
}

// --- copy buttons -----------------------------------------------------------------------

void frmFiletree::cmdCopyPath_Click() {
  if (!strSelFolder.isEmpty()) subCopyTextToClipboard(strSelFolder);
  subRestoreFocus(QStringLiteral("frmFiletree"), this);
}

void frmFiletree::cmdCopyPathFilename_Click() {
  if (!strSelFolder.isEmpty() && !strSelFilePath.isEmpty() && !strSelFileName.isEmpty())
    subCopyTextToClipboard(strSelFilePath);
  subRestoreFocus(QStringLiteral("frmFiletree"), this);
}
