/*
 * Runs a frameless fullscreen window that shows one folder's pictures as a page of thumbnail cells
 * and pages through them. FileList_ holds the folder, the pattern from the extension list, the
 * names and a cursor. Open changes the folder; Show, Previous and Next go through runPaging to
 * subLoadFolderPage, which places the cells one by one while pumping events, so the running button
 * can stop it through bitStopLoad. The selected cell, imIndex, is what copy, capture, select and
 * double-click act on. Keys reach Form_KeyDown through an event filter on the children and through
 * the window's own key handler, and the page size and background colour are saved to Settings.
 */
#include "browser/frmFolderView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include "browser/BrowserProcedures.h"
#include "browser/FolderBrowser.h"
#include "browser/FolderCell.h"
#include "browser/FolderPageDecoder.h"
#include "browser/FolderPaging.h"
#include "browser/UpDownControl.h"
#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/BrowserTexts.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/FileChecks.h"
#include "core/FormControls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/ProgramEnding.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "pictures/ImageControl.h"
#include "pictures/ShowPicture.h"
#include "platform/PlatformServices.h"

namespace {

// Layout numbers given to px are in twips and come out as pixels for Qt's geometry calls.
int px(double twips) { return twipsToPixels(twips); }

struct Filter {
  const char* text;
  const char* pattern;
};
// The extension list is filled from this table in order, so a combo index is also an index here; a
// pattern can join several globs with ";", as the JPEG entry does.
const Filter kFilters[] = {
    {"Supported files", kAllPicturesPattern},
    {"*.bmp", "*.bmp"},
    {"*.dib", "*.dib"},
    {"*.gif", "*.gif"},
    {"*.jpg/jpeg", "*.jpg;*.jpeg"},
    {"*.wmf", "*.wmf"},
    {"*.emf", "*.emf"},
    {"*.ico", "*.ico"},
    {"*.cur", "*.cur"},
};

// Nine colours in combo order: the stored setting is clamped to 0..8 to fit them, and the colour
// keys pick among the first six.
const char* const kColours[] = {"Black", "White", "Grey", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"};

// Tooltips and left edges (in twips) are indexed by button number, the same index cmdFunction_ and
// functionIcons_ use.
const char* const kFunctionTips[] = {
    "Open folder (Key 'O')",
    "Show pictures (Key 'S')",
    "Show previous files (Key 'P')",
    "Show next files (Key 'N')",
    "Copy picture to clipboard (Key 'C')",
    "Copy view to clipboard (printscreen) (Key 'H')",
    "Select file in main window (Key 'A')",
};
const int kFunctionLeft[] = {120, 720, 1320, 1800, 2400, 2880, 3480};

// The picture of another window's button, copied onto ours; the desktop's own icon for
// the same command while that window is not loaded.
QIcon borrowedIcon(const char* form, const char* button, QStyle::StandardPixmap fallback, const QStyle* style) {
  // A control that is not found, is not a button, or has an empty icon all lead to the style's
  // icon.
  if (auto* source = qobject_cast<QAbstractButton*>(fctFindLoadedControl(QLatin1String(form), QLatin1String(button)))) {
    if (!source->icon().isNull()) return source->icon();
  }
  return style->standardIcon(fallback);
}

// The label is sized to its first text only; callers call adjustSize again after each setText.
QLabel* whiteBoldLabel(const QString& text, QWidget* parent, const char* name, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: white; background: black;"));
  label->move(px(left), px(top));
  label->adjustSize();
  return label;
}

// The line is one pixel high and only one pixel wide here; Form_Load stretches it to the screen
// width.
QFrame* line(QWidget* parent, const char* name, int top, const QColor& colour) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QLatin1String(name));
  frame->setFrameShape(QFrame::NoFrame);
  frame->setAutoFillBackground(true);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, colour);
  frame->setPalette(palette);
  frame->setGeometry(0, px(top), 1, 1);
  return frame;
}

void blackBackground(QWidget* widget) {
  // Without autoFillBackground the palette's Window colour would not be painted behind the widget.
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, Qt::black);
  widget->setPalette(palette);
}

}  // namespace

frmFolderView::frmFolderView(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmFolderView"));
  setWindowTitle(QStringLiteral("Show Folder"));
  // A frameless, fullscreen, modal window: the title label and the close button stand in for a
  // title bar.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowState(Qt::WindowFullScreen);
  setModal(true);
  blackBackground(this);
  // The default yield pumps the event loop between page cells, which is what lets a stop click or
  // Esc arrive during a load; setEventYield can replace it.
  yield_ = [] { QCoreApplication::processEvents(); };

  lblTitle_ = new QLabel(QStringLiteral("Show Folder"), this);
  lblTitle_->setObjectName(QStringLiteral("lblTitle"));
  lblTitle_->setAlignment(Qt::AlignCenter);
  lblTitle_->setStyleSheet(QStringLiteral("color: white; background: #000080; font-weight: bold;"));
  lblTitle_->setGeometry(0, 0, px(8760), px(225));

  cmdQueryClose_ = new QPushButton(this);
  cmdQueryClose_->setObjectName(QStringLiteral("cmdQueryClose"));
  cmdQueryClose_->setToolTip(QStringLiteral("Close window"));
  cmdQueryClose_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  // The buttons take no focus, so clicking them leaves the focus where focusPicFocus put it.
  cmdQueryClose_->setFocusPolicy(Qt::NoFocus);
  cmdQueryClose_->setAutoDefault(false);
  cmdQueryClose_->setGeometry(px(8525), 0, px(235), px(225));
  connect(cmdQueryClose_, &QPushButton::clicked, this, &frmFolderView::cmdQueryClose_Click);

  // picFocus_ is a small focusable holder: focusPicFocus parks the focus here after each command,
  // away from the lists.
  picFocus_ = new QWidget(this);
  picFocus_->setObjectName(QStringLiteral("picFocus"));
  blackBackground(picFocus_);
  picFocus_->setFocusPolicy(Qt::StrongFocus);
  picFocus_->setGeometry(px(8760), px(240), px(135), px(135));

  for (int i = 0; i < 7; ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("cmdFunction(%1)").arg(i));
    button->setProperty("index", i);
    button->setToolTip(QLatin1String(kFunctionTips[i]));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setGeometry(px(kFunctionLeft[i]), px(240), px(495), px(495));
    button->setIconSize(QSize(px(495) - 8, px(495) - 8));
    // Only Open starts enabled; the other commands wait for a folder and a page.
    button->setEnabled(i == Open);
    connect(button, &QPushButton::clicked, this, [this, i] { cmdFunction_Click(i); });
    cmdFunction_[i] = button;
  }

  txtAmount_ = new QLineEdit(QStringLiteral("56"), this);
  txtAmount_->setObjectName(QStringLiteral("txtAmount"));
  // The amount box is read-only and changes only through udnFiles_ or a reset to 56; two digits
  // cover the largest amount.
  txtAmount_->setReadOnly(true);
  txtAmount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  txtAmount_->setMaxLength(2);
  txtAmount_->setCursor(Qt::ArrowCursor);
  txtAmount_->setFocusPolicy(Qt::NoFocus);
  txtAmount_->setToolTip(QStringLiteral("Amount of files to show"));
  txtAmount_->setGeometry(px(4080), px(320), px(340), px(315));

  udnFiles_ = new UpDownControl(this);
  udnFiles_->setObjectName(QStringLiteral("udnFiles"));
  udnFiles_->setToolTip(QStringLiteral("Select amount of files to show (min=1, max=56)"));
  // The range runs one step past each end of 1..56 so the handlers can wrap: Up from 56 reaches
  // 57, which udnFiles_UpClick turns into 1, and Down from 1 reaches 0, which becomes 56.
  udnFiles_->setRange(0, 57);
  udnFiles_->setValue(56);
  udnFiles_->setGeometry(px(4430), px(315), px(300), px(315));
  connect(udnFiles_, &UpDownControl::upClick, this, &frmFolderView::udnFiles_UpClick);
  connect(udnFiles_, &UpDownControl::downClick, this, &frmFolderView::udnFiles_DownClick);

  cboBgColor_ = new QComboBox(this);
  cboBgColor_->setObjectName(QStringLiteral("cboBgColor"));
  cboBgColor_->setToolTip(QStringLiteral("Select background color for pictures"));
  cboBgColor_->setGeometry(px(4830), px(320), px(1660), px(315));

  ComboExtension_ = new QComboBox(this);
  ComboExtension_->setObjectName(QStringLiteral("ComboExtension"));
  ComboExtension_->setToolTip(QStringLiteral("Select Fileextension"));
  ComboExtension_->setGeometry(px(6600), px(320), px(1695), px(315));

  lblFile_ = whiteBoldLabel(QStringLiteral("<0/0>"), this, "lblFile", 8400, 375);
  lblInfo_ = whiteBoldLabel(QStringLiteral("Path: <not selected>"), this, "lblInfo", 120, 840);
  Line1_ = line(this, "Line1", 1150, QColor(0xE0, 0xE0, 0xE0));
  Line2_ = line(this, "Line2", 1145, QColor(0x80, 0x80, 0x80));

  picBgColor_ = new QWidget(this);
  picBgColor_->setObjectName(QStringLiteral("picBgColor"));
  // picBgColor_ is the picture area and the parent of every cell; its colour is the one chosen in
  // cboBgColor_.
  blackBackground(picBgColor_);
  for (int i = 0; i < kCells; ++i) {
    // Each cell is built with its index, and its click signals hand an index to the handlers.
    cells_[i] = new FolderCell(i, picBgColor_);
    connect(cells_[i], &FolderCell::clicked, this, &frmFolderView::ImFolderN_Click);
    connect(cells_[i], &FolderCell::doubleClicked, this, &frmFolderView::ImFolderN_DblClick);
  }
  // Border style 1 is the selection mark; it starts on cell 0, matching imIndex.
  cells_[0]->setBorderStyle(1);

  picTmp_ = new QWidget(this);
  picTmp_->setObjectName(QStringLiteral("picTmp"));
  blackBackground(picTmp_);
  // picTmp_ stays hidden; copyView hands it to subCaptureScreen.
  picTmp_->hide();

  // Key preview: the window's key table sees every key first, whichever control has the focus.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  Form_Load();
}

// Form_Unload guards itself with unloaded_, so a close followed by destruction saves the settings
// once.
frmFolderView::~frmFolderView() { Form_Unload(); }

void frmFolderView::setEventYield(std::function<void()> yield) {
  // An empty function restores the default event pump instead of leaving yield_ unset.
  yield_ = yield ? std::move(yield) : [] { QCoreApplication::processEvents(); };
}

// ---- Load and unload ------------------------------------------------------------------

void frmFolderView::Form_Load() {
  ErrorScope scope;
  scope.run([this] { subSetAppStatus(true, windowTitle()); });
  // While bitSkipFocus_ is set, the handlers Form_Load calls leave the focus alone; it is cleared
  // at the end of loading.
  bitSkipFocus_ = true;
  // strActiveForm names this window until Form_Unload sets it back to the main form.
  strActiveForm = QStringLiteral("frmFolderView");

  const QSize screen = platform().screen->screenSize();
  // Screen pixels go to twips so the twip-based layout can be stretched; px turns them back when
  // placing the title, the lines and the close button.
  const int width = static_cast<int>(pixelsToTwips(screen.width()));
  const int height = static_cast<int>(pixelsToTwips(screen.height()));
  setGeometry(0, 0, screen.width(), screen.height());
  lblTitle_->setGeometry(0, 0, px(width), px(225));
  Line1_->setGeometry(0, px(1150), px(width), 1);
  Line2_->setGeometry(0, px(1145), px(width), 1);
  // The close button's left edge is its own width of 235 twips from the right, so it ends at the
  // screen edge.
  cmdQueryClose_->move(px(width - 235), 0);

  FileList_.setPattern(QString::fromLatin1(kAllPicturesPattern));
  areaWidth_ = width;
  // The picture area starts below the 1175-twip band of controls; qMax keeps its height at zero on
  // a very short screen.
  areaHeight_ = height - 1200;
  picBgColor_->setGeometry(0, px(1175), px(areaWidth_), px(qMax(0, areaHeight_)));

  scope.run([this] {
    for (const Filter& filter : kFilters) ComboExtension_->addItem(QLatin1String(filter.text));
    ComboExtension_->setCurrentIndex(0);
    // The list is as wide as its longest entry needs at the desktop's font; the file count
    // beside it moves right as far as that takes.
    const int listWidth = qMax(ComboExtension_->width(), ComboExtension_->sizeHint().width());
    ComboExtension_->resize(listWidth, ComboExtension_->height());
    // lblFile_ keeps its designed place unless the widened list reaches it; then it sits 105 twips
    // right of the list's right edge.
    lblFile_->move(qMax(lblFile_->x(), ComboExtension_->geometry().right() + 1 + px(105)), lblFile_->y());
    // Called directly so the first filter is applied and the info line written before any signal
    // is connected.
    ComboExtension_Click();
  });
  scope.run([this] {
    for (const char* colour : kColours) cboBgColor_->addItem(QLatin1String(colour));
    // qBound keeps a stored index inside the nine colours; an unreadable setting converts to 0,
    // Black.
    cboBgColor_->setCurrentIndex(qBound(0, Settings.FolderViewBg.toInt(), 8));
    cboBgColor_Click();
  });
  // Only after the lists are filled, so filling them runs no handler twice.
  connect(ComboExtension_, &QComboBox::activated, this, [this] { ComboExtension_Click(); });
  // activated fires only on a user choice, while currentIndexChanged also fires when Form_KeyDown
  // sets a colour, so the colour keys apply and save it too.
  connect(cboBgColor_, &QComboBox::currentIndexChanged, this, [this] { cboBgColor_Click(); });

  scope.run([this] {
    // Icons are borrowed from other windows only if those are loaded now; the last two always come
    // from the style.
    functionIcons_[0] = borrowedIcon("frmToolboxFile", "cmdSetFolder", QStyle::SP_DirOpenIcon, style());
    functionIcons_[1] = borrowedIcon("frmShowDia", "cmdStart", QStyle::SP_MediaPlay, style());
    functionIcons_[2] = borrowedIcon("frmShowSmall", "cmdPrev", QStyle::SP_MediaSeekBackward, style());
    functionIcons_[3] = borrowedIcon("frmShowSmall", "cmdNext", QStyle::SP_MediaSeekForward, style());
    functionIcons_[4] = borrowedIcon("frmShowSmall", "cmdCopy", QStyle::SP_FileDialogContentsView, style());
    functionIcons_[5] = style()->standardIcon(QStyle::SP_DesktopIcon);
    functionIcons_[6] = style()->standardIcon(QStyle::SP_DialogApplyButton);
    // stopIcon_ replaces a paging button's icon while its load runs.
    stopIcon_ = borrowedIcon("frmShowDia", "cmdBreak", QStyle::SP_MediaStop, style());
    for (int i = 0; i < 7; ++i) cmdFunction_[i]->setIcon(functionIcons_[i]);
  });
  scope.run([this] {
    for (QPushButton* button : cmdFunction_) subApplyOfficeBorder(button);
    subApplyOfficeBorder(udnFiles_);
  });

  // The folder is set before subResetFolderView, whose first step rereads the filter and info line
  // for it.
  scope.run([this] { FileList_.setPath(fctGetValidFolder(strSelFolder, 5)); });
  subResetFolderView(kCells - 1);
  // The saved page size is validated before it reaches the up-down control and the amount box.
  const int count = fctValidPageSize(Settings.ShowFolderViewCount);
  udnFiles_->setValue(count);
  txtAmount_->setText(QString::number(udnFiles_->value()));
  bitSkipFocus_ = false;
}

void frmFolderView::Form_Unload() {
  // Runs once, whether reached from closeEvent or from the destructor.
  if (unloaded_) return;
  unloaded_ = true;
  // bitStopLoad makes a page load still running stop before its next cell.
  bitStopLoad = true;
  // The page size is saved from the up-down control, the same value the amount box shows.
  Settings.ShowFolderViewCount = QString::number(udnFiles_->value());
  ErrorScope scope;
  scope.run([] { subSetAppStatus(false, QString()); });
  strActiveForm = QStringLiteral("MDIFormMain");
}

void frmFolderView::closeEvent(QCloseEvent* event) {
  // A page load keeps the window open until it ends.
  if (isLoading()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
  // Ends the modal run without asking reject() again, which would close once more.
  QDialog::done(QDialog::Rejected);
}

void frmFolderView::reject() {
  // Mirrors Esc in Form_KeyDown: while a load has the close button disabled, rejecting only asks
  // the load to stop.
  if (cmdQueryClose_->isEnabled())
    cmdQueryClose_Click();
  else
    bitStopLoad = true;
}

void frmFolderView::cmdQueryClose_Click() {
  // close() goes through closeEvent, which refuses while a page is loading; the main window is
  // activated either way.
  close();
  if (QWidget* main = fctMainWindow()) main->activateWindow();
}

void frmFolderView::focusPicFocus() {
  // Commands that run during Form_Load or just before the window closes set bitSkipFocus_ to leave
  // the focus where it is.
  if (!bitSkipFocus_) picFocus_->setFocus();
}

// ---- Filter, colour, page size ---------------------------------------------------------

void frmFolderView::ComboExtension_Click() {
  const int entry = ComboExtension_->currentIndex();
  // The combo index selects the kFilters entry; an index outside the table, such as -1 with no
  // entry chosen, leaves the pattern as it is.
  if (entry >= 0 && entry < int(std::size(kFilters))) {
    const QString pattern = QLatin1String(kFilters[entry].pattern);
    if (pattern != FileList_.pattern()) FileList_.setPattern(pattern);
  }
  const QString filterText = ComboExtension_->currentText();
  // fctFolderInfoLine also writes folderTag_, the prefix that subLoadFolderPage puts before each
  // file name to form its path.
  lblInfo_->setText(fctFolderInfoLine(FileList_.path(), FileList_.listCount(), filterText, &folderTag_));
  lblInfo_->adjustSize();
  lblInfo_->setProperty("tag", folderTag_);
  // No folder disables every command but Open; a folder with no matching files disables only the
  // paging buttons and leaves the copy and select buttons as they were.
  if (FileList_.path().isEmpty()) {
    subSetFunctionButtons(false);
  } else if (FileList_.listCount() > 0) {
    subSetFunctionButtons(true);
  } else {
    for (int i : {Show, Previous, Next}) cmdFunction_[i]->setEnabled(false);
  }
  focusPicFocus();
}

void frmFolderView::cboBgColor_Click() {
  const int index = cboBgColor_->currentIndex();
  // The colour is applied and saved to Settings at once.
  subSetBackColorByIndex(index, picBgColor_);
  Settings.FolderViewBg = QString::number(index);
  focusPicFocus();
}

void frmFolderView::udnFiles_UpClick() {
  // A value stepped onto the maximum 57 wraps to 1.
  if (udnFiles_->value() == udnFiles_->maximum()) udnFiles_->setValue(udnFiles_->minimum() + 1);
  txtAmount_->setText(QString::number(udnFiles_->value()));
  focusPicFocus();
}

void frmFolderView::udnFiles_DownClick() {
  // A value stepped onto the minimum 0 wraps to 56.
  if (udnFiles_->value() == udnFiles_->minimum()) udnFiles_->setValue(udnFiles_->maximum() - 1);
  txtAmount_->setText(QString::number(udnFiles_->value()));
  focusPicFocus();
}

// The page size is read back from the amount box through fctValidPageSize, not from udnFiles_.
int frmFolderView::pageSize() const { return fctValidPageSize(txtAmount_->text()); }

// ---- Enabling and reset ----------------------------------------------------------------

void frmFolderView::subSetControlsEnabled(bool pbitEnabled, int pintButton) {
  // Disabling covers the close button, all seven function buttons and the four setting controls.
  cmdQueryClose_->setEnabled(pbitEnabled);
  for (QPushButton* button : cmdFunction_) button->setEnabled(pbitEnabled);
  for (QWidget* control : std::initializer_list<QWidget*>{txtAmount_, udnFiles_, ComboExtension_, cboBgColor_})
    control->setEnabled(pbitEnabled);
  // The running command's button is its stop button.
  if (!pbitEnabled && pintButton >= Show && pintButton <= Next) cmdFunction_[pintButton]->setEnabled(true);
}

void frmFolderView::subSetFunctionButtons(bool pbitEnable) {
  if (!pbitEnable) {
    // Show through Select go off; Open is left as it was.
    for (int i = Show; i <= Select; ++i) cmdFunction_[i]->setEnabled(false);
    return;
  }
  cmdFunction_[Show]->setEnabled(true);
  // Without a picture in cell 0, as before any page is shown, only Show is offered.
  if (!cells_[0]->hasPicture()) {
    for (int i = Previous; i <= Select; ++i) cmdFunction_[i]->setEnabled(false);
    return;
  }
  for (int i : {CopyPicture, CopyView, Select}) cmdFunction_[i]->setEnabled(true);
  cmdFunction_[Previous]->setEnabled(false);
  // Next is offered only when more files match than one page holds: 100 files at 56 per page
  // enable it, 40 do not.
  cmdFunction_[Next]->setEnabled(FileList_.listCount() > pageSize());
}

void frmFolderView::clearCell(int index) {
  // A cleared cell is hidden, unselected, empty and has no tag path, so Select finds nothing to
  // open for it.
  FolderCell* cell = cells_[index];
  cell->hide();
  cell->setStretch(false);
  cell->clearPicture();
  cell->moveTwips(0, 0);
  cell->setToolTip(QString());
  cell->setProperty("tag", QString());
  cell->setBorderStyle(0);
}

void frmFolderView::subResetFolderView(int pbytLast) {
  // The filter handling runs first, refreshing the file count this reset depends on.
  ComboExtension_Click();
  if (FileList_.listCount() == 0) {
    cmdFunction_[Show]->setEnabled(false);
  } else {
    // pbytLast is the last cell index to clear and is capped at the last cell.
    for (int i = 0; i <= qMin(pbytLast, kCells - 1); ++i) clearCell(i);
    cells_[0]->setBorderStyle(1);
    imIndex = 0;
    lblFile_->setText(QStringLiteral("<0/0>"));
    lblFile_->adjustSize();
    cmdFunction_[Show]->setEnabled(true);
    for (int i : {Previous, CopyPicture, CopyView, Select}) cmdFunction_[i]->setEnabled(false);
  }
  // Next stays off until a page has been shown.
  cmdFunction_[Next]->setEnabled(false);
}

// ---- Commands ------------------------------------------------------------------------

void frmFolderView::cmdFunction_Click(int index) {
  if (index < Open || index > Select) return;
  if (index >= Show && index <= Next) {
    // Clicking the paging button that is running is its stop command; any other paging click
    // during a load is ignored.
    if (runningButton_ == index) {
      bitStopLoad = true;
      return;
    }
    if (isLoading()) return;
    runPaging(index);
    return;
  }
  ErrorScope scope;
  switch (index) {
    case Open:
      // A failed run or a suppressed focus falls through to the cursor and focus reset below.
      if (!scope.run([this] { openFolder(); }) || bitSkipFocus_) break;
      return;  // the filter handling or the reset has placed the focus
    case CopyPicture: scope.run([this] { copyPicture(); }); break;
    case CopyView: scope.run([this] { copyView(); }); break;
    case Select: scope.run([this] { selectInMainWindow(); }); break;
    default: break;
  }
  // Restores the cursor that copyPicture and copyView set busy, including after copyPicture's
  // early return.
  subSetDefaultCursor();
  focusPicFocus();
}

bool frmFolderView::openFolder() {
  // The clipboard's text is tried as the start folder first; text that is not an existing folder
  // falls back to the selected folder.
  QString start = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
  if (!fctFolderExists(start)) start = fctGetValidFolder(strSelFolder, 5);

  QString newPath;
  // Holding Shift swaps the folder browser for a file dialog, and the chosen file's folder is
  // used.
  if (!platform().keys->shiftDown()) {
    newPath = fctBrowseForFolder(this, start);
  } else {
    FilePrompt prompt;
    prompt.kind = FilePrompt::Kind::Open;
    prompt.title = QStringLiteral("Select a file to show folder...");
    prompt.folder = start;
    prompt.filter = QStringLiteral(
        "Supported files (*.bmp;*.dib;*.gif;*.jpg/jpeg;*.wmf;*.emf;*.ico;*.cur) "
        "(*.bmp *.dib *.gif *.jpg *.jpeg *.wmf *.emf *.ico *.cur);;All Files (*)");
    const QStringList chosen = prompts().files(prompt);
    const QString file = chosen.isEmpty() ? QString() : chosen.first();
    // A cancelled dialog gives an empty path, a file that no longer exists gives the start folder,
    // and "/pics/a.jpg" gives "/pics/" with its slash.
    if (file.isEmpty())
      newPath.clear();
    else if (!fctFileExists(file))
      newPath = start;
    else
      newPath = file.left(file.lastIndexOf(QLatin1Char('/')) + 1);
  }

  // A cancelled choice keeps the folder and the page shown, like a choice of the same folder.
  if (newPath.isEmpty() || newPath == FileList_.path()) {
    if (FileList_.listCount() == 0) cmdFunction_[Show]->setEnabled(false);
    ComboExtension_Click();
    return true;
  }
  // A new folder clears every cell and returns the buttons to their state before any page.
  FileList_.setPath(newPath);
  subResetFolderView(kCells - 1);
  return true;
}

void frmFolderView::copyPicture() {
  subSetBusyCursor();
  // imIndex is clamped into the cell range before use.
  const FolderCell* cell = cells_[qBound(0, imIndex, kCells - 1)];
  if (!cell->hasPicture()) return;
  // The whole picture, read again from its file (which must still be the one shown).
  const QImage whole = cell->picture().readFullImage();
  subClearClipboard();
  subPutPictureOnClipboard(whole);
  subRefreshClipboardViewer();
}

void frmFolderView::copyView() {
  subSetBusyCursor();
  FolderCell* cell = cells_[qBound(0, imIndex, kCells - 1)];
  // The selection border is hidden for the capture so it is not in the copied view, and put back
  // afterwards.
  cell->setBorderStyle(0);
  focusPicFocus();
  ErrorScope scope;
  scope.run([this] { subCaptureScreen(picTmp_, true, -80); });
  cell->setBorderStyle(1);
  subSetDefaultCursor();
  // A capture error is held until the border and cursor are restored, then thrown on to the
  // caller's ErrorScope.
  if (auto pending = scope.take()) throw *pending;
  MessagePrompt box;
  box.title = promptTitle();
  box.text = QStringLiteral("Captured current view to clipboard.");
  box.icon = PromptIcon::Information;
  box.foreground = true;
  prompts().message(box);
}

void frmFolderView::selectInMainWindow() {
  // The focus stays put, as the window is about to close.
  bitSkipFocus_ = true;
  QString path = cells_[qBound(0, imIndex, kCells - 1)]->property("tag").toString();
  bool show = true;
  ErrorScope scope;
  // A cell with no tag path opens nothing; the window closes either way, and an error from opening
  // is rethrown only after closing.
  if (!path.isEmpty()) scope.run([&] { subOpenParameterFile(path, show); });
  close();
  if (QWidget* main = fctMainWindow()) main->activateWindow();
  if (auto pending = scope.take()) throw *pending;
}

// ---- Cells ---------------------------------------------------------------------------

void frmFolderView::ImFolderN_Click(int index) {
  if (index < 0 || index >= kCells) return;
  // Clicking the marked cell only removes its mark; imIndex keeps pointing at it, so the copy
  // commands still act on it.
  if (cells_[index]->borderStyle() == 1) {
    cells_[index]->setBorderStyle(0);
    return;
  }
  for (FolderCell* cell : cells_) cell->setBorderStyle(0);
  cells_[index]->setBorderStyle(1);
  imIndex = index;
}

void frmFolderView::ImFolderN_DblClick(int index) {
  if (index < 0 || index >= kCells) return;
  FolderCell* cell = cells_[index];
  // CopyPicture is disabled during a load and before any page, so a double-click then does
  // nothing.
  if (!fctImageHasPicture(cell, false) || !cmdFunction_[CopyPicture]->isEnabled()) return;
  QString extension = fctGetExtension(cell->property("tag").toString(), true, true);
  if (!fctIsPictureExtension(extension, true, false, false)) return;
  ErrorScope scope;
  scope.run([&] {
    subSetBusyCursor();
    // The fullscreen window gets the whole picture for as long as it shows it; the cell
    // keeps only its own small copy.
    ImageControl whole;
    whole.setPicture(Picture(cell->picture().readFullImage()));
    subSetDefaultCursor();
    subShowPicture(this, QStringLiteral("ShowFullscreen"), QStringLiteral("img"), nullptr, &whole, QString());
  });
  // The cursor is reset here too, in case the run failed before its own reset.
  subSetDefaultCursor();
}

// ---- Keys ----------------------------------------------------------------------------

bool frmFolderView::Form_KeyDown(int key) {
  const auto press = [this](int index) {
    // Keys press only enabled buttons, so during a load the running button's key stops it and
    // every other command key does nothing.
    if (cmdFunction_[index]->isEnabled()) cmdFunction_Click(index);
  };
  const auto colour = [this](int index) { cboBgColor_->setCurrentIndex(index); };
  switch (key) {
    case Qt::Key_O: press(Open); return true;
    case Qt::Key_S: press(Show); return true;
    case Qt::Key_P: press(Previous); return true;
    case Qt::Key_N: press(Next); return true;
    case Qt::Key_C: press(CopyPicture); return true;
    case Qt::Key_H: press(CopyView); return true;
    case Qt::Key_A: press(Select); return true;
    case Qt::Key_Escape:
      // The close button is the window's cancel button; while a page loads it is disabled
      // and Esc stops the load instead.
      if (cmdQueryClose_->isEnabled())
        cmdQueryClose_Click();
      else
        bitStopLoad = true;
      return true;
    case Qt::Key_Up:
      // The arrow keys step the value themselves and then run the same wrap handling as the arrows
      // of udnFiles_.
      udnFiles_->setValue(udnFiles_->value() + 1);
      udnFiles_UpClick();
      return true;
    case Qt::Key_Down:
      udnFiles_->setValue(udnFiles_->value() - 1);
      udnFiles_DownClick();
      return true;
    // The colour keys cover the first six colours: E picks Grey and U picks Blue.
    case Qt::Key_B: colour(0); return true;
    case Qt::Key_W: colour(1); return true;
    case Qt::Key_E: colour(2); return true;
    case Qt::Key_R: colour(3); return true;
    case Qt::Key_G: colour(4); return true;
    case Qt::Key_U: colour(5); return true;
    // Unhandled keys return false so the focused control or QDialog handles them.
    default: return false;
  }
}

void frmFolderView::keyPressEvent(QKeyEvent* event) {
  if (Form_KeyDown(event->key())) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool frmFolderView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // An open drop-down list keeps its own keys.
    auto* combo = qobject_cast<QComboBox*>(watched);
    // A key the table handles is swallowed, so the focused child never sees it.
    if (!(combo && combo->view() && combo->view()->isVisible()) && Form_KeyDown(key->key())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Paging --------------------------------------------------------------------------

void frmFolderView::runPaging(int index) {
  const int count = FileList_.listCount();
  // With nothing to show, the method returns before any state changes.
  if (count == 0 || FileList_.path().isEmpty()) {
    focusPicFocus();
    return;
  }
  bool valid = false;
  const int size = fctValidPageSize(txtAmount_->text(), &valid);
  // An invalid amount text is put back to 56.
  if (!valid) txtAmount_->setText(QStringLiteral("56"));

  subSetBusyCursor();
  runningButton_ = index;
  // The running button becomes the stop button: it gets the stop icon and is the only control left
  // enabled.
  cmdFunction_[index]->setIcon(stopIcon_);
  subSetControlsEnabled(false, index);
  // bitStopLoad is cleared before the load, so a stop left from an earlier run cannot end this one
  // at once.
  bitStopLoad = false;

  const int cursor = FileList_.listIndex();
  int start = 0;
  // Show starts at the first file; Previous and Next derive their start from the cursor and the
  // page size, and Previous also from lastShown_.
  if (index == Previous) start = fctPreviousPageStart(cursor, size, lastShown_, count);
  if (index == Next) start = fctNextPageStart(cursor, size, count);

  // The load pumps events, so the window can be destroyed meanwhile; the QPointer detects that and
  // nothing further is touched.
  const QPointer<frmFolderView> self(this);
  subLoadFolderPage(start, size);
  if (!self) return;

  cmdFunction_[index]->setIcon(functionIcons_[index]);
  runningButton_ = -1;
  subSetControlsEnabled(true, 0);
  // Show gets the full button check; Previous and Next decide from the cursor and the last file
  // shown.
  if (index == Show)
    subSetFunctionButtons(true);
  else
    subSetPrevNextButtons();
  subSetDefaultCursor();
  // Cleared again so a stop that arrived as the load ended does not affect the next one.
  bitStopLoad = false;
  focusPicFocus();
}

void frmFolderView::subSetPrevNextButtons() {
  const int size = pageSize();
  cmdFunction_[Previous]->setEnabled(fctPreviousEnabled(FileList_.listIndex(), size));
  cmdFunction_[Next]->setEnabled(fctNextEnabled(lastShown_, FileList_.listCount()));
}

void frmFolderView::subLoadFolderPage(int pintStart, int pintAmount) {
  ErrorScope scope;
  const int count = FileList_.listCount();
  // A page never asks for more files than the list holds.
  int amount = qMin(pintAmount, count);
  // Every cell is cleared first, even when nothing is to be loaded.
  for (int i = 0; i < kCells; ++i) clearCell(i);
  cells_[0]->setBorderStyle(1);
  imIndex = 0;
  intGridCol = 0;
  // The grid counters start one column before the first, so the first cell goes to column 1 of row
  // 1.
  intGridRow = 1;
  const int start = qMax(0, pintStart);
  if (amount <= 0) return;
  // The cursor is set to the page start, clamped to the last file.
  FileList_.setListIndex(qMin(start, count - 1));
  layout_ = subCalcCellSize(areaWidth_, areaHeight_, amount);

  // The page's files in the order the load reads them, decoded ahead on worker threads.
  QStringList paths;
  for (int i = 0; i < amount; ++i) {
    // fctPageCursorAt gives the list position of the page's i-th file, counted from the cursor.
    const QString path = folderTag_ + FileList_.names().at(fctPageCursorAt(FileList_.listIndex(), i, count));
    QString extension = fctGetExtension(path, true, true);
    // Files without a picture extension get an empty entry, so the decoder skips them and their
    // cell stays empty.
    paths << (fctIsPictureExtension(extension, false, false, false) ? path : QString());
  }
  // Pictures are decoded at cell size times the device pixel ratio.
  FolderPageDecoder decoder(paths, layout_.cellW, layout_.cellH, devicePixelRatioF());

  const QPointer<frmFolderView> self(this);
  for (int i = 0; i < amount; ++i) {
    // Events are pumped before each cell, so clicks and keys are handled while the page fills.
    yield_();
    if (!self || programEnding) return;
    if (bitStopLoad) {
      // A stop drops pending errors, keeps the cells placed so far and leaves the counter text
      // unchanged.
      scope.discard();
      msgBox(QStringLiteral("Loading interrupted, click play to restart..."), PromptButtons::Ok,
             PromptIcon::Information);
      return;
    }
    // Columns fill up to layout_.cols before wrapping: with 8 columns, cell 8 is the first of row
    // 2.
    if (intGridCol < layout_.cols) {
      ++intGridCol;
    } else {
      intGridCol = 1;
      ++intGridRow;
    }
    FolderCell* cell = cells_[i];
    cell->moveTwips(fctGetCellLeft(layout_, intGridCol), fctGetCellTop(layout_, intGridRow));

    const QString fileName = FileList_.fileName();
    const QString path = folderTag_ + fileName;
    if (!paths.at(i).isEmpty()) {
      FolderPageDecoder::Result result = decoder.take(i);
      // A file gone before its turn ends the page, even when its picture was read ahead.
      if ((result.error && result.error->number == 53) || !QFileInfo::exists(path)) {
        // The page stops at the vanished file; the decoder's own error is kept when it is that
        // same error, otherwise a fresh one is made.
        scope.fail(result.error && result.error->number == 53 ? *result.error : runtimeError(53));
        break;
      }
      // Other decode errors leave the cell empty but still placed and labelled.
      if (!result.error) cell->setPicture(std::move(result.picture));
    }

    cell->setStretch(true);
    double scale = 0;
    if (cell->hasPicture()) {
      const double w = cell->naturalWidthTwips();
      const double h = cell->naturalHeightTwips();
      const FittedSize fitted = fitIntoCell(layout_.cellW, layout_.cellH, w, h);
      cell->resizeTwips(fitted.width, fitted.height);
      // The scale is a percentage with one decimal: a 3000-twip picture fitted to 1500 twips gives
      // 1500/3000*1000 = 500, so 50.0.
      scale = roundHalfEven(fitted.width / w * 1000.0) / 10.0;
    } else {
      cell->resizeTwips(layout_.cellW, layout_.cellH);
    }
    QString sizeText;
    // If formatting the size fails, sizeText stays empty and the cell still gets its tooltip.
    scope.run([&] { sizeText = fctFormatFileSizeKB(path, 2, true); });
    cell->setToolTip(
        fctCellTooltip(FileList_.listIndex() + 1, fileName, sizeText, cell->hasPicture() ? &scale : nullptr));
    cell->setProperty("tag", path);
    // lastShown_ is the one-based number of the newest file shown; the paging starts and button
    // checks use it.
    lastShown_ = FileList_.listIndex() + 1;
    txtAmount_->setProperty("tag", QString::number(lastShown_));
    cell->show();
    // The cursor stops on the last file instead of moving past the list.
    if (FileList_.listIndex() != count - 1) FileList_.setListIndex(FileList_.listIndex() + 1);
  }
  // The counter is written after a full page or a vanished file, but not after a stop or a closed
  // window.
  lblFile_->setText(fctPageRangeText(start, amount, count));
  lblFile_->adjustSize();
}
