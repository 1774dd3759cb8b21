/*
 * Builds the file tool panel: four group boxes of tool buttons laid out in twips, with every
 * button kept in one list that button() searches by name. Each click runs its command inside an
 * ErrorScope and then hands focus back through restoreFocus. The two move/copy buttons work on the
 * shared flags bitMoveMode and bitCopyMode, colour the armed button and give the folder tree a
 * cursor drawn from that button's picture. Button pictures are set only after the panel's first
 * paint. The constructor therefore needs every addButton call to come before the border and signal
 * loops, which find their buttons by name.
 */
#include "mainwindow/frmToolboxFile.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "browser/BrowserProcedures.h"
#include "browser/FileOperations.h"
#include "browser/FolderTree.h"
#include "browser/frmFiletree.h"
#include "browser/frmFindFile.h"
#include "core/AppError.h"
#include "core/ButtonPictures.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "crypto/frmEncrypt.h"
#include "mainwindow/MDIFormMain.h"
#include "pictures/ShowPicture.h"
#include "platform/PlatformServices.h"

namespace {

// The pointer the folder tree shows while a mode is armed: the button's picture.
QCursor armedCursor(const QIcon& icon) {
  // The 24x24 cursor has a small arrow of three lines meeting at 0,0 and the button's icon at 8,8
  // in 16x16. The hot spot 0,0 is the arrow's tip.
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawLine(0, 0, 8, 8);
  painter.drawLine(0, 0, 5, 0);
  painter.drawLine(0, 0, 0, 5);
  icon.paint(&painter, 8, 8, 16, 16);
  painter.end();
  return QCursor(pixmap, 0, 0);
}

}  // namespace

// Only '/' is searched, so a path written with backslashes alone gives an empty result.
// "C:/pics/old" has its last '/' at 7, and left(8) gives "C:/pics/".
QString fctFolderUp(const QString& path) {
  const int last = path.lastIndexOf(QLatin1Char('/'));
  if (last < 0) return QString();
  return path.left(last + 1);
}

frmToolboxFile::frmToolboxFile(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmToolboxFile"));
  subKeepPlainTwips(this);
  // The panel is 1815 x 6345 twips, converted to the screen's pixels.
  resize(twipsToPixels(1815), twipsToPixels(6345));

  // The title bar is navy with bold white text and spans 1840 twips across the top, 220 high.
  auto* title = new QLabel(QStringLiteral("Tools"), this);
  title->setObjectName(QStringLiteral("lblTitle"));
  title->setAlignment(Qt::AlignCenter);
  title->setAutoFillBackground(true);
  QPalette palette = title->palette();
  palette.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
  palette.setColor(QPalette::WindowText, Qt::white);
  title->setPalette(palette);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  subPlaceTwips(title, 0, 0, 1840, 220);

  // A narrow 100 x 495 twip strip that can take keyboard focus by tab and by click.
  picFocus_ = new QWidget(this);
  picFocus_->setObjectName(QStringLiteral("picFocus"));
  picFocus_->setFocusPolicy(Qt::StrongFocus);
  subPlaceTwips(picFocus_, 0, 240, 100, 495);

  // Every group box has left 120 and width 1575; only the top and height differ.
  const auto frame = [this](const char* name, const char* caption, int top, int height) {
    auto* box = new QGroupBox(QLatin1String(caption), this);
    box->setObjectName(QLatin1String(name));
    subPlaceTwips(box, 120, top, 1575, height);
    return box;
  };
  // The frames stack without overlap: 360 to 1935, 2040 to 3015, 3120 to 5295 and 5400 to 6255,
  // all inside the panel's 6345 height.
  QGroupBox* open = frame("FrameOpen", "Show/Open File", 360, 1575);
  QGroupBox* tree = frame("FrameFileTree", "Explorer", 2040, 975);
  QGroupBox* file = frame("FrameFile", "Operations", 3120, 2175);
  QGroupBox* find = frame("FrameFindFile", "Search File", 5400, 855);

  // Button positions are twips inside their group box: two columns at left 120 and 960, with
  // 495-twip squares or a wide 1335 span.
  addButton(open, "cmdShow", 120, 360, 1335, 495, "Show current file");
  addButton(open, "cmdOpenWithIE", 120, 960, 495, 495, "Open file with Windows Internet Explorer");
  addButton(open, "cmdOpenWithDef", 960, 960, 495, 495, "Open file with associated application");
  addButton(tree, "cmdSetFolder", 120, 360, 495, 495,
            "Set folder to show in filebrowser (apply clipboard with ALT+Click)");
  addButton(tree, "cmdLevelUp", 960, 360, 495, 495, "Show upper directory");
  addButton(file, "cmdCrypt", 120, 360, 495, 495, "Encrypt/decrypt file");
  addButton(file, "cmdInfo", 960, 360, 495, 495, "File information");
  // setMoveCopyColor and cmdMoveCopyFiles_Click build the names "cmdMoveCopyFiles(0)" and "(1)"
  // from an index, so these object names must keep that exact form.
  addButton(file, "cmdMoveCopyFiles(0)", 120, 960, 495, 495, "Select directory to move selected files");
  addButton(file, "cmdMoveCopyFiles(1)", 960, 960, 495, 495, "Select directory to copy selected files");
  addButton(file, "cmdDelete", 120, 1560, 495, 495, "Delete selected file(s)");
  addButton(file, "cmdRename", 960, 1560, 495, 495, "Rename file(s)");
  addButton(find, "cmdFindFile", 120, 360, 1335, 375, "Search for a file");
  // Reading the pictures waits until the window is on screen: they come right after the first paint.
  subAfterFirstPaint(this, [this] {
    // button() is dereferenced here without a check, so every name in this list must be one that
    // addButton registered above.
    const auto set = [this](const char* name, const QIcon& icon) { button(QLatin1String(name))->setIcon(icon); };
    using Own = ButtonPictures::Button;
    set("cmdShow", ButtonPictures::picture(7));
    set("cmdOpenWithIE", ButtonPictures::picture(2));
    set("cmdOpenWithDef", ButtonPictures::button(Own::OpenWith));
    set("cmdSetFolder", ButtonPictures::picture(24));
    set("cmdLevelUp", ButtonPictures::button(Own::FolderUp));
    set("cmdCrypt", ButtonPictures::picture(26));
    set("cmdInfo", ButtonPictures::picture(28));
    set("cmdMoveCopyFiles(0)", ButtonPictures::button(Own::Cut));
    set("cmdMoveCopyFiles(1)", ButtonPictures::picture(11));
    set("cmdDelete", ButtonPictures::picture(14));
    set("cmdRename", ButtonPictures::picture(25));
    set("cmdFindFile", ButtonPictures::picture(10));
  });

  // This list names all twelve buttons and must stay in step with the addButton calls.
  for (const char* name :
       {"cmdShow", "cmdSetFolder", "cmdLevelUp", "cmdDelete", "cmdRename", "cmdCrypt", "cmdInfo", "cmdOpenWithIE",
        "cmdOpenWithDef", "cmdFindFile", "cmdMoveCopyFiles(0)", "cmdMoveCopyFiles(1)"})
    subApplyOfficeBorder(button(QLatin1String(name)));

  // Binds a button's clicked signal to a member that takes no argument. The move/copy buttons need
  // their index and are connected by lambdas below.
  const auto on = [this](const char* name, void (frmToolboxFile::*handler)()) {
    connect(button(QLatin1String(name)), &QToolButton::clicked, this, handler);
  };
  on("cmdShow", &frmToolboxFile::cmdShow_Click);
  on("cmdOpenWithIE", &frmToolboxFile::cmdOpenWithIE_Click);
  on("cmdOpenWithDef", &frmToolboxFile::cmdOpenWithDef_Click);
  on("cmdSetFolder", &frmToolboxFile::cmdSetFolder_Click);
  on("cmdLevelUp", &frmToolboxFile::cmdLevelUp_Click);
  on("cmdCrypt", &frmToolboxFile::cmdCrypt_Click);
  on("cmdInfo", &frmToolboxFile::cmdInfo_Click);
  on("cmdDelete", &frmToolboxFile::cmdDelete_Click);
  on("cmdRename", &frmToolboxFile::cmdRename_Click);
  on("cmdFindFile", &frmToolboxFile::cmdFindFile_Click);
  connect(button(QStringLiteral("cmdMoveCopyFiles(0)")), &QToolButton::clicked, this,
          [this] { cmdMoveCopyFiles_Click(0); });
  connect(button(QStringLiteral("cmdMoveCopyFiles(1)")), &QToolButton::clicked, this,
          [this] { cmdMoveCopyFiles_Click(1); });
}

// The group box is the parent, so the twip coordinates are relative to it. Entering the button in
// buttons_ is what makes button() able to find it.
QToolButton* frmToolboxFile::addButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                                       const char* tip) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setIconSize(QSize(24, 24));
  b->setToolTip(QLatin1String(tip));
  subPlaceTwips(b, left, top, width, height);
  buttons_ << b;
  return b;
}

// A linear search that ignores case; it returns the first match and null when no name matches.
QToolButton* frmToolboxFile::button(const QString& name) const {
  for (QToolButton* b : buttons_)
    if (b->objectName().compare(name, Qt::CaseInsensitive) == 0) return b;
  return nullptr;
}

// Each handler calls this after its scope.run, so focus comes back whether or not the command
// succeeded.
void frmToolboxFile::restoreFocus() { subRestoreFocus(QStringLiteral("frmToolboxFile"), this); }

// index must be 0 or 1, since it indexes the two-entry array unchecked. The colour is stored even
// when no button is found. An invalid colour clears the style sheet and gives the plain face.
void frmToolboxFile::setMoveCopyColor(int index, const QColor& color) {
  moveCopyColors_[index] = color;
  QToolButton* b = button(QStringLiteral("cmdMoveCopyFiles(%1)").arg(index));
  if (!b) return;
  b->setStyleSheet(color.isValid() ? QStringLiteral("QToolButton { background-color: %1; }").arg(color.name())
                                   : QString());
}

// Worked case: with move armed, clicking copy (index 1) fails the disarm test because bitCopyMode
// is false, so copy is armed and move cleared in one click. Clicking move again instead disarms
// both. Without a loaded file tree only the flags and colours change.
void frmToolboxFile::cmdMoveCopyFiles_Click(int index) {
  ErrorScope scope;
  scope.run([&] {
    FolderTree* tree = nullptr;
    if (frmFiletree* browser = loadedFiletree()) tree = browser->DirTree();
    const auto neutral = [&] {
      setMoveCopyColor(0, QColor());
      setMoveCopyColor(1, QColor());
    };
    if ((index == 0 && bitMoveMode) || (index == 1 && bitCopyMode)) {
      neutral();
      if (tree) tree->unsetCursor();
      (index == 0 ? bitMoveMode : bitCopyMode) = false;
      return;
    }
    // Both buttons are reset first, so at most one shows its armed colour.
    neutral();
    if (index == 1) {
      setMoveCopyColor(1, kCopyArmedColor);
      bitMoveMode = false;
      bitCopyMode = true;
    } else {
      setMoveCopyColor(0, kMoveArmedColor);
      bitMoveMode = true;
      bitCopyMode = false;
    }
    if (tree) {
      // Any index other than 1 takes the move button's picture, matching the else branch above.
      QToolButton* b = button(QStringLiteral("cmdMoveCopyFiles(%1)").arg(index == 1 ? 1 : 0));
      tree->setCursor(armedCursor(b ? b->icon() : QIcon()));
    }
  });
  restoreFocus();
}

void frmToolboxFile::cmdShow_Click() {
  ErrorScope scope;
  scope.run([] {
    subShowPicture(mainWindowWidget(), QStringLiteral("ShowClipboard"), QStringLiteral("file"), nullptr, nullptr,
                   QString());
  });
  restoreFocus();
}

void frmToolboxFile::cmdOpenWithIE_Click() {
  ErrorScope scope;
  scope.run([] { subOpenSelectedFileWith(QStringLiteral("ie")); });
  restoreFocus();
}

void frmToolboxFile::cmdOpenWithDef_Click() {
  ErrorScope scope;
  scope.run([] { subOpenSelectedFileWith(QStringLiteral("default")); });
  restoreFocus();
}

// The main window's popup-menu handler is run by name, so this button and that menu item share one
// code path.
void frmToolboxFile::cmdSetFolder_Click() {
  ErrorScope scope;
  scope.run([] { runFormHandler(QStringLiteral("MDIFormMain"), "mnuPopupDirSetFolder_Click"); });
  restoreFocus();
}

// Any armed move or copy is cancelled first, even when nothing else happens. For the selected
// folder "C:/a/b" the tree is set to "C:/a/", and subDirTreeClick then reacts as to a click there.
// Without a browser, or for a path with no '/', it stops after the cancel.
void frmToolboxFile::cmdLevelUp_Click() {
  ErrorScope scope;
  scope.run([] {
    subCancelMoveCopyMode();
    frmFiletree* browser = loadedFiletree();
    if (!browser) return;
    const QString up = fctFolderUp(browser->DirTree()->selectedFolder());
    if (up.isEmpty()) return;
    browser->DirTree()->setSelectedFolder(up);
    browser->subDirTreeClick();
  });
  restoreFocus();
}

void frmToolboxFile::cmdCrypt_Click() {
  ErrorScope scope;
  scope.run([] { subShowEncryptDialog(); });
  restoreFocus();
}

void frmToolboxFile::cmdInfo_Click() {
  ErrorScope scope;
  scope.run([] { subShowFileInfo(); });
  restoreFocus();
}

void frmToolboxFile::cmdDelete_Click() {
  ErrorScope scope;
  // Shift held at the click deletes for good instead of into the trash.
  const bool recycle = !platform().keys->shiftDown();
  scope.run([&] { subDeleteSelectedFiles(recycle); });
  restoreFocus();
}

void frmToolboxFile::cmdRename_Click() {
  ErrorScope scope;
  scope.run([] { subRenameSelectedFiles(); });
  restoreFocus();
}

void frmToolboxFile::cmdFindFile_Click() {
  ErrorScope scope;
  scope.run([] { subShowFindFile(); });
  restoreFocus();
}
