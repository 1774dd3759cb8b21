/*
 * Shows a page of thumbnails in a grid of cells, three to a row. Each cell has a group box, an
 * ImageControl, a hidden border that marks the selected cell, and labels for file size and index.
 * startPageAt sets the second file listing's index and varSmallStart, enables the paging buttons
 * and calls LoadFilesTofrmShowSmall, which clears the cells and runs fillPage. A page asked for
 * during a load is queued and loaded right after it. The selected cell lives in the global
 * intSelectedIm. GetSelectedIm derives it from which border is visible, and each command but
 * Delete calls it first before handing off to the shared view commands. A click on a cell frames
 * it and matches the browser's file list selection to it.
 */
#include "pictures/frmShowSmall.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>
#include <vector>

#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/ApplySettings.h"
#include "core/BrowserTexts.h"
#include "core/ButtonPictures.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/ParallelDecode.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/ThumbnailPaging.h"
#include "pictures/ViewCommands.h"
#include "pictures/ViewToolRow.h"
#include "pictures/frmClipboard.h"

namespace {

// The size in twips of a cell's image, also the default SmallBox.
constexpr long kCellWidth = 1815;
constexpr long kCellHeight = 1380;
// Cell i goes to column i % 3 and row i / 3; cell 5 gets left 4800 and top 5160.
constexpr int kFrameLefts[] = {240, 2520, 4800};
constexpr int kFrameTops[] = {3000, 5160, 7320};

// Lets subLoadImageFit read a decoded Picture through PictureHolder.
class PictureOf : public PictureHolder {
 public:
  explicit PictureOf(Picture picture) : picture_(std::move(picture)) {}
  Picture picture() const override { return picture_; }

 private:
  Picture picture_;
};

// Dots are removed before an exact match, so ".JPG" matches but "JPEG" does not.
bool isHeaderCheckedType(const QString& extensionWithDot) {
  const QString type = QString(extensionWithDot).remove(QLatin1Char('.'));
  return type == QLatin1String("GIF") || type == QLatin1String("BMP") || type == QLatin1String("JPG");
}

FileListView* visibleList() {
  // Null when no browser window exists, and the callers then skip their list work.
  frmFiletree* browser = frmFiletree::instance();
  return browser ? browser->FileList() : nullptr;
}

}  // namespace

frmShowSmall::frmShowSmall(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmShowSmall"));
  subKeepPlainTwips(this);
  setWindowTitle(QStringLiteral("Show Thumbnail Pictures"));
  setFixedSize(twipsToPixels(7200), twipsToPixels(9480));
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  // A box with a non-positive side falls back to one cell's image size.
  if (SmallBox.width <= 0 || SmallBox.height <= 0) SmallBox = {kCellWidth, kCellHeight};

  tools_ = makeViewToolRow(this, QStringLiteral("Show Thumbnail Pictures"));
  // Thumbnails are always fitted, so the fit box is ticked and locked.
  tools_.chkPictIm->setChecked(true);
  tools_.chkPictIm->setEnabled(false);
  cmdPrev_ =
      makeViewToolButton(this, "cmdPrev", ButtonPictures::button(ButtonPictures::Button::Previous), "Previous files");
  subPlaceTwips(cmdPrev_, 240, 2280, 495, 495);
  cmdNext_ = makeViewToolButton(this, "cmdNext", ButtonPictures::button(ButtonPictures::Button::Next), "Next files");
  subPlaceTwips(cmdNext_, 6360, 2280, 495, 495);
  lblFolder_ = new QLabel(QStringLiteral("CurrentFolder:"), this);
  lblFolder_->setObjectName(QStringLiteral("lblFolder"));
  lblFolder_->setAlignment(Qt::AlignCenter);
  subPlaceTwips(lblFolder_, 885, 2440, 5310, 195);

  for (int i = 0; i < kCells; ++i) {
    Cell& cell = cells_[size_t(i)];
    cell.frame = new QGroupBox(this);
    cell.frame->setObjectName(QStringLiteral("Frame"));
    // The "index" property records each child's cell number.
    cell.frame->setProperty("index", i);
    subPlaceTwips(cell.frame, kFrameLefts[i % 3], kFrameTops[i / 3], 2055, 1935);
    cell.image = new ImageControl(cell.frame);
    cell.image->setObjectName(QStringLiteral("Images"));
    cell.image->setProperty("index", i);
    cell.image->setCursor(Qt::CrossCursor);
    cell.image->moveTwips(120, 240);
    cell.image->resizeTwips(kCellWidth, kCellHeight);
    cell.image->installEventFilter(this);
    // The border is a child of the image and lets mouse events through, so clicks still reach the
    // image's filter; eventFilter keeps its geometry matched to the image on each resize.
    cell.border = new QFrame(cell.image);
    cell.border->setFrameShape(QFrame::Box);
    // Without this the border would take the clicks meant for the image and its filter.
    cell.border->setAttribute(Qt::WA_TransparentForMouseEvents);
    cell.border->hide();
    cell.fileSize = new QLabel(cell.frame);
    cell.fileSize->setObjectName(QStringLiteral("lblFileSize"));
    cell.fileSize->setProperty("index", i);
    cell.fileSize->setToolTip(QStringLiteral("File size"));
    cell.fileSize->move(twipsToPixels(120), twipsToPixels(1660));
    cell.index = new QLabel(cell.frame);
    cell.index->setObjectName(QStringLiteral("lblIndex"));
    cell.index->setProperty("index", i);
    cell.index->setToolTip(QStringLiteral("File index"));
    cell.index->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    subPlaceTwips(cell.index, 1035, 1660, 840, 195);
  }

  // Gives ViewPanel a PicMain without showing one on this view.
  picMainHolder_ = new QWidget(this);
  picMainHolder_->hide();
  picMain_ = new PictureBoxControl(picMainHolder_);

  connect(tools_.cmdShow, &QToolButton::clicked, this, &frmShowSmall::cmdShow_Click);
  connect(tools_.cmdSave, &QToolButton::clicked, this, &frmShowSmall::cmdSave_Click);
  connect(tools_.cmdPrint, &QToolButton::clicked, this, &frmShowSmall::cmdPrint_Click);
  connect(tools_.cmdCopy, &QToolButton::clicked, this, &frmShowSmall::cmdCopy_Click);
  connect(tools_.cmdPaste, &QToolButton::clicked, this, &frmShowSmall::cmdPaste_Click);
  connect(tools_.cmdDelete, &QToolButton::clicked, this, &frmShowSmall::cmdDelete_Click);
  connect(cmdPrev_, &QToolButton::clicked, this, &frmShowSmall::cmdPrev_Click);
  connect(cmdNext_, &QToolButton::clicked, this, &frmShowSmall::cmdNext_Click);
  for (QAbstractButton* choice :
       {static_cast<QAbstractButton*>(tools_.chkAutoSizeFs), static_cast<QAbstractButton*>(tools_.optDefWin),
        static_cast<QAbstractButton*>(tools_.optNewWin), static_cast<QAbstractButton*>(tools_.optFS)})
    connect(choice, &QAbstractButton::clicked, this, &frmShowSmall::restoreFocus);

  // Load: the stored options, the office border, cell 0 framed, the cells empty.
  subApplyPictureWindowOptions(this);
  for (QWidget* button : {cmdPrev_, cmdNext_}) subApplyOfficeBorder(button);
  frameCell(0);
}

frmShowSmall::~frmShowSmall() { saveOptions(); }

int frmShowSmall::framedCell() {
  GetSelectedIm();
  // GetSelectedIm updates intSelectedIm as a side effect.
  return intSelectedIm;
}

// Out-of-range cells give an empty Picture.
Picture frmShowSmall::cellPicture(int cell) { return cell >= 0 && cell < kCells ? Images(cell)->picture() : Picture(); }

void frmShowSmall::fitCellPicture(int cell, const Picture& picture) {
  // Out-of-range cells are ignored; the local holder outlives the call that reads it.
  if (cell < 0 || cell >= kCells) return;
  struct Holder : PictureHolder {
    Picture shown;
    Picture picture() const override { return shown; }
  } holder;
  holder.shown = picture;
  subLoadImageFit(Images(cell), SmallBox, true, QStringLiteral("pb"), &holder, QString());
}

void frmShowSmall::setCellFileSize(int cell, const QString& text) {
  if (cell >= 0 && cell < kCells) lblFileSize(cell)->setText(text);
}

void frmShowSmall::closeEvent(QCloseEvent* event) {
  saveOptions();
  QWidget::closeEvent(event);
}

void frmShowSmall::saveOptions() {
  if (optionsSaved_) return;
  optionsSaved_ = true;
  // Written as the other views do, although this box is always ticked here.
  Settings.SmallAuto = tools_.chkPictIm->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  Settings.SmallFull = tools_.chkAutoSizeFs->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  Settings.SmallView = tools_.optNewWin->isChecked() ? QStringLiteral("1")
                       : tools_.optFS->isChecked()   ? QStringLiteral("2")
                                                     : QStringLiteral("0");
}

ImageControl* frmShowSmall::ImMain() {
  // Falls back to cell 0 when intSelectedIm is out of range, such as the -1 set by startPageAt.
  return Images(intSelectedIm >= 0 && intSelectedIm < kCells ? intSelectedIm : 0);
}
QAbstractButton* frmShowSmall::ChkPictIm() { return tools_.chkPictIm; }
QAbstractButton* frmShowSmall::chkAutoSizeFs() { return tools_.chkAutoSizeFs; }
QAbstractButton* frmShowSmall::OptDefWin() { return tools_.optDefWin; }
QAbstractButton* frmShowSmall::OptNewWin() { return tools_.optNewWin; }
QAbstractButton* frmShowSmall::optFS() { return tools_.optFS; }

void frmShowSmall::restoreFocus() { subRestoreFocus(formName(), this); }

// isVisibleTo checks the border against its own image, so a framed cell counts while the window is
// hidden.
bool frmShowSmall::isFramed(int index) const { return cells_[size_t(index)].border->isVisibleTo(Images(index)); }

void frmShowSmall::frameCell(int index) {
  // A valid index frames just that cell; an out-of-range index unframes all of them.
  for (int i = 0; i < kCells; ++i) {
    Cell& cell = cells_[size_t(i)];
    cell.image->setProperty("BorderStyle", i == index ? 1 : 0);
    cell.border->setVisible(i == index);
  }
}

void frmShowSmall::emptyCell(int index) {
  Cell& cell = cells_[size_t(index)];
  // "reset" with no source clears the image at SmallBox size.
  subLoadImageFit(cell.image, SmallBox, false, QStringLiteral("reset"), nullptr, QString());
  cell.image->setToolTip(QString());
  cell.fileSize->clear();
  cell.index->clear();
  cell.frame->setTitle(QString());
}

void frmShowSmall::GetSelectedIm() {
  // The first framed cell wins.
  for (int i = 0; i < kCells; ++i) {
    if (isFramed(i)) {
      intSelectedIm = i;
      break;
    }
  }
  // When no cell is framed, intSelectedIm keeps its old value if it is in range and falls back to
  // 0 otherwise.
  if (intSelectedIm < 0 || intSelectedIm >= kCells) intSelectedIm = 0;
}

// ---- Page load ------------------------------------------------------------------------

void frmShowSmall::LoadFilesTofrmShowSmall() {
  frmFiletree* browser = frmFiletree::instance();
  // A page asked for by a click during the load's yield waits for this one (startPageAt).
  if (!browser || loading_) return;
  loading_ = true;
  subSetBusyCursor();
  subSetAppStatus(true, QStringLiteral("Loading images..."));
  // The error is held so that the cursor, status and loading_ are always reset before it is shown.
  std::optional<AppError> failure;
  try {
    FileListView* list = browser->FileList();
    lblFolder_->setText(ThumbnailPaging::folderLabel(strSelFolder, list ? list->listCount() : 0));
    for (int i = 0; i < kCells; ++i) {
      Cell& cell = cells_[size_t(i)];
      cell.image->clearPicture();
      // Resized on each load, so a changed SmallBox takes effect here.
      cell.image->resizeTwips(SmallBox.width, SmallBox.height);
      cell.image->setToolTip(QString());
      cell.fileSize->clear();
      cell.index->clear();
      cell.frame->setTitle(QString());
    }
    frameCell(0);
    // Lets the cleared cells paint. Clicks can arrive during this, which is why the handlers check
    // loading_.
    QCoreApplication::processEvents();
    fillPage();
  } catch (...) {
    failure = ErrorScope::currentAsAppError();
  }
  subSetAppStatus(false, QString());
  subSetDefaultCursor();
  loading_ = false;
  if (failure) subShowError(*failure);
}

// The walk over the page's entries, one after the other in list order: each entry's header
// check and size question come when its turn comes, its cell is filled before the next
// entry is looked at, and the first picture that cannot be read ends the walk. Pictures
// that need no question are decoded side by side ahead of the walk, which only takes them.
void frmShowSmall::fillPage() {
  // Reads the listing from its current index, which startPageAt set to the page's first entry.
  FileListing& list2 = frmFiletree::instance()->FileList2();
  const int start = varSmallStart;
  const int count = list2.listCount();
  const int last = ThumbnailPaging::pageEnd(start, count);
  const qreal ratio = devicePixelRatioF();
  const auto boxWidth = static_cast<qint16>(SmallBox.width), boxHeight = static_cast<qint16>(SmallBox.height);
  const auto shownSize = [boxWidth, boxHeight, ratio](QSize natural) {
    return fittedDevicePixels(natural, boxWidth, boxHeight, ratio);
  };

  bool limitOk = false;
  // WarnSize is in KB: "500" gives 512000 bytes. A non-number leaves limitOk false, so nothing is
  // decoded ahead and the first wanted picture throws error 13.
  const qint64 limit = Settings.WarnSize.toLongLong(&limitOk) * 1024;
  ParallelDecode decodes;
  std::vector<bool> decoding(size_t(kCells), false);
  // Only picture files that exist and are within the limit are started here; bigger ones wait for
  // their question. cell runs alongside k from 0.
  for (int k = start, cell = 0; k <= last && k >= 0 && limitOk; ++k, ++cell) {
    const QString name = list2.names().value(k);
    const QFileInfo info(fctJoinPath(list2.path(), name));
    QString extension = fctGetExtension(name, true, true);
    if (!fctIsPictureExtension(extension, false, false, false) || !info.exists() || info.size() > limit) continue;
    decodes.start(cell, info.filePath(), shownSize);
    decoding[size_t(cell)] = true;
  }

  // The cell to fill is counted here, not in intSelectedIm: a click while the page loads
  // must not move the place the next picture goes to.
  int cell = 0;
  // This walk reads list2.fileName() at the listing's current entry and advances the index at the
  // end of each step, so k and the entry stay in step.
  for (int k = start; k <= last && k >= 0; ++k, ++cell) {
    Cell& target = cells_[size_t(cell)];
    // Keeps intSelectedIm on the cell being filled as the walk runs.
    intSelectedIm = cell;
    const QString name = list2.fileName();
    const QString path = fctJoinPath(list2.path(), name);
    QString extension = fctGetExtension(name, true, true);
    bool wanted = fctIsPictureExtension(extension, false, false, false);
    // Only GIF, BMP and JPG are checked against their file header.
    if (wanted && isHeaderCheckedType(extension))
      wanted = fctCheckFileTypeByHeader(path, QString(extension).remove(QLatin1Char('.')), true);
    if (wanted) {
      if (!limitOk) throw runtimeError(13);
      const QFileInfo info(path);
      // A missing file throws error 53, which ends the page through the catch in
      // LoadFilesTofrmShowSmall.
      if (!info.exists()) throw runtimeError(53);
      // A file over the limit asks OK/Cancel. Cancel resets the image, but the cell still gets its
      // labels below.
      if (info.size() > limit)
        wanted = msgBox(largeFileQuestion(name, fctFormatFileSizeKB(path, 2, false), Settings.WarnSize),
                        PromptButtons::OkCancel, PromptIcon::Warning) == PromptAnswer::Ok;
    }
    if (wanted) {
      // Starts the decodes not begun ahead, such as large files the user accepted.
      if (!decoding[size_t(cell)]) decodes.start(cell, path, shownSize);
      // A picture that cannot be read leaves its cell empty, without labels, and ends the page.
      const PictureOf picture(decodes.take(cell));
      subLoadImageFit(target.image, SmallBox, true, QStringLiteral("pb"), &picture, QString());
    } else {
      subLoadImageFit(target.image, SmallBox, false, QStringLiteral("reset"), nullptr, QString());
    }
    // The last entry in the list is flagged by k == count - 1.
    target.index->setText(ThumbnailPaging::indexLabel(list2.listIndex(), k == count - 1));
    target.index->adjustSize();
    // Right-aligns the label to 1875 twips after it sizes itself; a 40-pixel label goes to
    // twipsToPixels(1875) - 40.
    target.index->move(twipsToPixels(1875) - target.index->width(), target.index->y());
    target.image->setToolTip(name);
    target.fileSize->setText(fctFormatFileSizeKB(path, 2, true));
    target.fileSize->adjustSize();
    // The title is name shortened to 18.
    target.frame->setTitle(fctShortenText(name, 18));
    // The index never moves past the last entry.
    if (k < count - 1) list2.setListIndex(list2.listIndex() + 1);
  }
}

// ---- Paging ---------------------------------------------------------------------------

void frmShowSmall::startPageAt(int start) {
  // During a load only the latest request is kept; each call overwrites the one before.
  if (loading_) {
    pendingStart_ = start;
    return;
  }
  frmFiletree* browser = frmFiletree::instance();
  if (!browser) return;
  FileListing& list2 = browser->FileList2();
  // After each load, pendingStart_ is read again; -1 ends the loop, so a page queued during a load
  // is loaded right after it.
  for (int next = start; next >= 0; next = pendingStart_) {
    pendingStart_ = -1;
    list2.setListIndex(next);
    intSelectedIm = -1;
    // Reads back the index the listing took, not the one asked for.
    varSmallStart = list2.listIndex();
    cmdPrev_->setEnabled(varSmallStart > 0);
    // Next stays enabled while varSmallStart + kCells < listCount, so at least one entry lies
    // beyond this page.
    cmdNext_->setEnabled(varSmallStart + kCells < list2.listCount());
    LoadFilesTofrmShowSmall();
  }
}

void frmShowSmall::startPage(int start) {
  startPageAt(start);
  restoreFocus();
}

// Paging waits for no load: the page it counts from is the one being filled.
void frmShowSmall::cmdPrev_Click() {
  frmFiletree* browser = frmFiletree::instance();
  if (loading_ || !browser || browser->FileList2().listIndex() < 0) return;
  // The previous start comes from the first cell's index label and the list count.
  startPage(ThumbnailPaging::previousStart(lblIndex(0)->text(), browser->FileList2().listCount()));
}

void frmShowSmall::cmdNext_Click() {
  frmFiletree* browser = frmFiletree::instance();
  if (loading_ || !browser || browser->FileList2().listIndex() < 0) return;
  const FileListing& list2 = browser->FileList2();
  // After fillPage the listing's index rests on the page's last entry, and nextStart counts from
  // there.
  startPage(ThumbnailPaging::nextStart(list2.listIndex(), list2.listCount()));
}

// ---- Cells ----------------------------------------------------------------------------

void frmShowSmall::subSetSelectedIm(int index) {
  // Clicks during a load are ignored.
  if (loading_) return;
  ErrorScope scope;
  subSetBusyCursor();
  intSelectedIm = index;
  frameCell(index);
  const Cell& cell = cells_[size_t(index)];
  FileListView* list = visibleList();
  // The file list is matched only when the cell holds a picture and the browser list exists.
  if (cell.image->hasPicture() && list) {
    // A cell with an empty index label, such as one setCellPicture filled, clears any list
    // selection instead.
    if (cell.index->text().isEmpty()) {
      if (list->listIndex() >= 0) scope.run([] { subSetFileListSelection(false); });
    } else if (list->listCount() > 0) {
      scope.run([&] {
        subSetFileListSelection(false);
        // Set while the list selection changes so the change is not taken as a click on the list.
        bitSkipListClick = true;
        const int entry = ThumbnailPaging::entryOfIndexLabel(cell.index->text(), list->listCount());
        list->setSelected(entry, true);
        // The list may have changed since the page was loaded: follow only the same file.
        if (list->fileName() == cell.image->toolTip()) {
          frmFiletree::instance()->subSetFilePathFileName();
          frmFiletree::instance()->subSetTtLabelInfo();
        } else {
          list->setSelected(entry, false);
        }
        bitSkipListClick = false;
      });
      // Reset again because scope.run may catch a throw before the lambda's own reset.
      bitSkipListClick = false;
      // When the clipboard window's auto-copy box is ticked, the newly selected cell is copied.
      if (frmClipboard::autoCopyTicked()) cmdCopy_Click();
    }
  }
  restoreFocus();
  subSetDefaultCursor();
}

void frmShowSmall::Images_DblClick(int index) {
  // Ignored during a load or when the cell has no picture.
  if (loading_ || !fctImageHasPicture(Images(index), false)) return;
  FileListView* list = visibleList();
  if (lblIndex(index)->text().isEmpty() && list && list->listIndex() >= 0) {
    // Deselecting is no click on the list: the page must not reload under the show.
    bitSkipListClick = true;
    list->setSelected(list->listIndex(), false);
    bitSkipListClick = false;
  }
  cmdShow_Click();
}

int frmShowSmall::cellOf(const QObject* watched) const {
  for (int i = 0; i < kCells; ++i)
    if (cells_[size_t(i)].image == watched) return i;
  // -1 for objects that are not cell images.
  return -1;
}

bool frmShowSmall::eventFilter(QObject* watched, QEvent* event) {
  const int index = cellOf(watched);
  if (index < 0) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    // Keeps the border covering the image at any size.
    case QEvent::Resize: cells_[size_t(index)].border->setGeometry(cells_[size_t(index)].image->rect()); break;
    case QEvent::MouseButtonPress: {
      const bool right = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
      // A right press selects the cell first and then pastes into it, but not during a load.
      subSetSelectedIm(index);
      if (right && !loading_) cmdPaste_Click();
      return true;
    }
    case QEvent::MouseButtonDblClick: Images_DblClick(index); return true;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- Commands -------------------------------------------------------------------------

void frmShowSmall::cmdShow_Click() {
  // Syncs intSelectedIm with the framed cell before the shared command reads it.
  GetSelectedIm();
  subShowViewPicture(this);
}

void frmShowSmall::cmdSave_Click() {
  GetSelectedIm();
  subSaveViewPicture(this);
}

void frmShowSmall::cmdPrint_Click() {
  GetSelectedIm();
  subPrintViewPicture(this);
}

void frmShowSmall::cmdCopy_Click() {
  GetSelectedIm();
  subCopyViewPicture(this);
}

void frmShowSmall::cmdPaste_Click() {
  GetSelectedIm();
  subPasteViewPicture(this, SmallBox);
}

void frmShowSmall::cmdDelete_Click() {
  // Delete leaves both paging buttons disabled after clearing.
  subClearViewPicture(this, SmallBox);
  cmdPrev_->setEnabled(false);
  cmdNext_->setEnabled(false);
}

void frmShowSmall::setCellPicture(const PictureHolder* source, const QString& caption) {
  GetSelectedIm();
  // The cell comes from intSelectedIm, which GetSelectedIm always leaves in range.
  Cell& cell = cells_[size_t(intSelectedIm)];
  // The labels go first: a picture that fails to arrive leaves an empty cell that names no file.
  cell.fileSize->clear();
  cell.index->clear();
  cell.frame->setTitle(caption);
  cell.image->setToolTip(QString());
  // With no source the "cb" mode is passed instead of "pb".
  subLoadImageFit(cell.image, SmallBox, true, source ? QStringLiteral("pb") : QStringLiteral("cb"), source, QString());
}

void frmShowSmall::clearCells() {
  ErrorScope scope;
  // Each cell is emptied under the scope, so one failure does not stop the rest.
  for (int i = 0; i < kCells; ++i) scope.run([&] { emptyCell(i); });
  frameCell(0);
  lblFolder_->clear();
  // Any error the scope caught is thrown only after every cell is emptied, cell 0 is framed and
  // the folder label is cleared.
  if (auto error = scope.take()) throw *error;
}
