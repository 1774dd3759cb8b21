/*
 * Builds and updates the file side that the batch windows share. makeFileColumn and
 * makeFileInformation create the widgets and store them in a FilePickerControls. They must run
 * first, since fctShowFileSelection dereferences every pointer stored there. fctShowFileSelection
 * copies the list's counts and single selection into the labels and the preview. subChangeFileList
 * wraps a folder or pattern change so that the window's click handler can ignore the clicks the
 * change causes. Failures are caught through ErrorScope or as AppError, so a bad file never leaves
 * the window half updated.
 */
#include "browser/FilePicker.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "browser/FileListView.h"
#include "core/AppError.h"
#include "core/BrowserTexts.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/DriveFolderLists.h"
#include "core/ErrorReporter.h"
#include "core/PathText.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/ShowPicture.h"

namespace {

QLabel* label(const char* name, const char* text, QWidget* parent) {
  auto* l = new QLabel(QString::fromLatin1(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// A label with a boxed white background and black text; autoFillBackground is needed, or the
// palette's Window colour is never painted.
QLabel* countLabel(const char* name, const char* text, QWidget* parent) {
  QLabel* l = label(name, text, parent);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::Box);
  l->setAutoFillBackground(true);
  QPalette palette = l->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(palette);
  return l;
}

QPushButton* button(const char* name, const char* text, QWidget* parent) {
  auto* b = new QPushButton(QString::fromLatin1(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  // Not auto-default, so Enter in a dialog does not press whichever of these buttons has focus.
  b->setAutoDefault(false);
  subSetCommandButtonSize(b);
  return b;
}

}  // namespace

QVBoxLayout* makeFileColumn(QWidget* owner, FilePickerControls& c) {
  auto* column = new QVBoxLayout;
  c.drvDrives = new DriveListBox(owner);
  c.drvDrives->setObjectName(QStringLiteral("drvDrives"));
  c.drvDrives->setToolTip(QStringLiteral("Select drive"));
  c.dirDirectory = new DirListBox(owner);
  c.dirDirectory->setObjectName(QStringLiteral("dirDirectory"));
  c.dirDirectory->setToolTip(QStringLiteral("Select directory"));
  c.flbFiles = new FileListView(owner);
  c.flbFiles->setObjectName(QStringLiteral("flbFiles"));
  c.flbFiles->setToolTip(QStringLiteral("Use mouse, shift and control to select"));
  // Hidden files are left out of this list.
  c.flbFiles->setShowHidden(false);
  column->addWidget(c.drvDrives);
  // Spare height is shared 2:3 between the folder and file lists; the drive box gets none.
  column->addWidget(c.dirDirectory, 2);
  column->addWidget(c.flbFiles, 3);

  c.fraFileInfo = new QGroupBox(owner);
  c.fraFileInfo->setObjectName(QStringLiteral("fraFileInfo"));
  auto* grid = new QGridLayout(c.fraFileInfo);
  c.cboFilePattern = new QComboBox(c.fraFileInfo);
  c.cboFilePattern->setObjectName(QStringLiteral("cboFilePattern"));
  c.lblFilesCount = countLabel("lblFilesCount", "<count>", c.fraFileInfo);
  c.lblSelectedCount = countLabel("lblSelectedCount", "<selected>", c.fraFileInfo);
  c.cmdSelectAll = button("cmdSelectAll", "Select &all", c.fraFileInfo);
  c.cmdSelectNone = button("cmdSelectNone", "Select &none ", c.fraFileInfo);
  grid->addWidget(label("lblPattern", "Pattern :", c.fraFileInfo), 0, 0);
  grid->addWidget(c.cboFilePattern, 0, 1, 1, 2);
  grid->addWidget(c.lblFilesCount, 1, 1);
  grid->addWidget(c.lblSelectedCount, 1, 2);
  grid->addWidget(c.cmdSelectAll, 2, 1);
  grid->addWidget(c.cmdSelectNone, 2, 2);
  column->addWidget(c.fraFileInfo);
  return column;
}

QGroupBox* makeFileInformation(QWidget* owner, FilePickerControls& c, int previewHeightTwips) {
  auto* frame = new QGroupBox(QStringLiteral("File Information"), owner);
  frame->setObjectName(QStringLiteral("fraFilePrev"));
  auto* grid = new QGridLayout(frame);
  auto* previewBox = new QWidget(frame);
  // The holder is two pixels larger each way than the image control, which is 975 twips wide and
  // as high as the caller asks.
  previewBox->setFixedSize(designPixels(975) + 2, designPixels(previewHeightTwips) + 2);
  c.imPrev = new ImageControl(previewBox);
  c.imPrev->setObjectName(QStringLiteral("imPrev"));
  c.imPrev->setStretch(true);
  c.imPrev->resizeTwips(975, previewHeightTwips);
  c.lblFileName = label("lblFileName", "<unknown>", frame);
  c.lblFileSize = label("lblFileSize", "<unknown>", frame);
  // The preview spans both rows, beside the name and size lines; column 2 takes the spare width.
  grid->addWidget(previewBox, 0, 0, 2, 1);
  grid->addWidget(label("lblFileNameC", "File Name:", frame), 0, 1);
  grid->addWidget(c.lblFileName, 0, 2);
  grid->addWidget(label("lblFileSizeC", "File Size:", frame), 1, 1);
  grid->addWidget(c.lblFileSize, 1, 2);
  grid->setColumnStretch(2, 1);
  return frame;
}

int fctShowFileSelection(const FilePickerControls& c, BoxSize& previewBox) {
  ErrorScope scope;
  const int selected = c.flbFiles->selectedCount();
  c.lblFilesCount->setText(QStringLiteral("Total files : ") + QString::number(c.flbFiles->listCount()));
  c.lblSelectedCount->setText(QStringLiteral("Selected : ") + QString::number(selected));
  c.fraFileInfo->setTitle(fctShortenText(c.flbFiles->path(), 40));
  // Name, size and preview appear only for exactly one selection; zero or several reset them.
  if (selected == 1) {
    // The one selected entry, also when the keyboard moved the current entry elsewhere.
    int index = c.flbFiles->listIndex();
    // With exactly one selected entry this scan always stops on it, e.g. current entry 5
    // unselected and entry 2 selected gives 2.
    if (!c.flbFiles->isSelected(index))
      for (index = 0; index < c.flbFiles->listCount() && !c.flbFiles->isSelected(index); ++index) {
      }
    const QString name = c.flbFiles->entry(index);
    const QString path = QDir(c.flbFiles->path()).filePath(name);
    c.imPrev->setToolTip(name);
    c.lblFileName->setText(name);
    c.lblFileSize->setText(fctFormatFileSizeKB(path, 2, true));
    // A file that is no picture leaves the preview empty; its name and size still show.
    try {
      // A load failure only empties the preview, so the name and size set above remain.
      subLoadImageFit(c.imPrev, previewBox, true, QStringLiteral("fileload"), nullptr, path);
    } catch (const AppError&) {
      c.imPrev->clearPicture();
    }
  } else {
    c.imPrev->setToolTip(QString());
    c.lblFileName->setText(QStringLiteral("<unknown>"));
    c.lblFileSize->setText(QStringLiteral("<unknown>"));
    // Several or no selected files reset the preview; a failure here is handled by the scope.
    scope.run([&] { subLoadImageFit(c.imPrev, previewBox, true, QStringLiteral("reset"), nullptr, QString()); });
  }
  return selected;
}

void subChangeFileList(bool& updating, const std::function<void()>& change, const std::function<void()>& refresh) {
  ErrorScope scope;
  scope.run([&] {
    // The flag is cleared before refresh, so it covers only the clicks the change itself fires.
    updating = true;
    change();
    updating = false;
    refresh();
  });
  // Clears the flag again in case change threw before its own clear.
  updating = false;
}

void subShowPreviewFullscreen(QWidget* owner, ImageControl* preview) {
  subSetBusyCursor();
  ErrorScope scope;
  scope.run([&] {
    // Only a preview that holds a picture opens fullscreen; the cursor returns to normal either
    // way.
    if (fctImageHasPicture(preview, false))
      subShowPicture(owner, QStringLiteral("ShowFullscreen"), QStringLiteral("img"), nullptr, preview, QString());
  });
  subSetDefaultCursor();
}
