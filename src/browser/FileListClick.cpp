// The file-list click: the road from a clicked name to the picture in the current view.

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/BrowserTexts.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/FormRegistry.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "effects/EffectsEngine.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureLoader.h"
#include "pictures/SlideshowState.h"
#include "pictures/frmClipboard.h"
#include "pictures/frmShowDia.h"
#include "pictures/frmShowFS.h"
#include "pictures/frmShowLarge.h"
#include "pictures/frmShowSmall.h"

namespace {

// Compares the open view's form name with the given one, letter case included.
bool isView(const char* name) { return strShowForm == QLatin1String(name); }

// The file's length in bytes, 64-bit: a picture of several gigabytes is still "large".
qint64 fileLength(const QString& path) {
  const QFileInfo info(path);
  // A missing file raises runtime error 53 instead of giving a length of 0.
  if (!info.exists()) throw runtimeError(53);
  return info.size();
}

void copyPictureFileToClipboard(const QString& path) {
  // Clears the clipboard first, then puts the decoded picture on it, then refreshes the viewer so
  // that it shows the new content.
  subClearClipboard();
  subPutPictureOnClipboard(PictureLoader::loadImage(path));
  subRefreshClipboardViewer();
}

// Closes the fullscreen window and with it the fullscreen slideshow it showed.
void closeFullscreenSlideshow() {
  // The window is unloaded first. The slideshow is stopped only when it is running, and the status
  // is cleared only when no form or the main window is active.
  FormRegistry::instance().unload(QStringLiteral("frmShowFS"));
  if (Slideshow.Running) subSetSlideshowState(false);
  Slideshow.Fullscreen = false;
  Slideshow.FullscreenShown = false;
  if (strActiveForm.isEmpty() || strActiveForm == QLatin1String("MDIFormMain")) subSetAppStatus(false, QString());
}

// The next picture of a fullscreen slideshow, with its place in the list as caption.
void fillFullscreenWindow(const QString& path, const QString& caption) {
  // Nothing happens when the fullscreen form is not loaded.
  if (auto* fullscreen = formAs<frmShowFS>(QStringLiteral("frmShowFS"))) fullscreen->showSlideshowFile(path, caption);
}

// After a failed selection check during a slideshow: go on at the same place, or at the
// first file, or stop when fewer than two files are left.
void continueSlideshowAfterRefresh(FileListView* list) {
  // The index is taken before the refresh because refreshing forgets the current entry. With index
  // 5 and 8 files left, entry 5 is selected again; with index 7 and 6 files left, entry 0 is; with
  // 1 file left, the slideshow stops.
  const int index = list->listIndex();
  subRefreshFileList(QStringLiteral("filetree_filelist_click"));
  const int count = list->listCount();
  if (index >= 0 && index <= count - 1 && count >= 2) {
    subDeselectCurrentFile();
    list->setSelected(index, true);
  } else if (count >= 2) {
    subDeselectCurrentFile();
    list->setSelected(0, true);
  } else {
    msgBox(QStringLiteral("Stopping slideshow... You need at least two files for a slideshow..."), PromptButtons::Ok,
           PromptIcon::Information);
    auto* slideshow = qobject_cast<frmShowDia*>(FormRegistry::instance().loaded(QStringLiteral("frmShowDia")));
    // When the slideshow form is loaded, its fullscreen box decides which way it stops; otherwise
    // the Slideshow.Fullscreen flag does.
    if (slideshow ? slideshow->chkFS()->isChecked() : Slideshow.Fullscreen)
      closeFullscreenSlideshow();
    else
      subSetSlideshowState(false);
  }
}

}  // namespace

void frmFiletree::FileList_Click() {
  // bitSkipListClick lets code change the list without the click handler running.
  if (bitSkipListClick) return;
  FileListView* list = fileList_;
  std::optional<AppError> failure;
  try {
    if (!Slideshow.Running) {
      subSetBusyCursor();
      // Outside a slideshow, several selected files show nothing: the status is cleared and the
      // cursor restored.
      if (list->selectedCount() > 1) {
        subSetAppStatus(false, QString());
        subSetDefaultCursor();
        return;
      }
    }
    subSetFilePathFileName();
    // When the check fails, the list is read again; a running slideshow also picks its next entry
    // or stops.
    if (!fctCheckSingleFileSelected(true)) {
      if (Slideshow.Running)
        continueSlideshowAfterRefresh(list);
      else
        subRefreshFileList(QStringLiteral("filetree_filelist_click"));
      subSetDefaultCursor();
      return;
    }
    subSetTtLabelInfo();

    QString extension = fctGetExtension(strSelFileName, true, true);
    if (fctIsPictureExtension(extension, false, true, true)) {
      subSetDefaultCursor();
      return;
    }
    const QString type = QString(extension).remove(QLatin1Char('.'));
    // Only these three types have their header checked against the type; other types go on without
    // it.
    if (type == QLatin1String("GIF") || type == QLatin1String("BMP") || type == QLatin1String("JPG")) {
      if (!fctCheckFileTypeByHeader(strSelFilePath, type, true)) {
        subSetDefaultCursor();
        return;
      }
    }

    // The copy comes before the size question, so the clipboard gets the picture even when the
    // user then cancels loading it.
    if (frmClipboard::autoCopyTicked()) copyPictureFileToClipboard(strSelFilePath);

    // A running fullscreen slideshow skips the size question and the loading status.
    const bool fullscreenSlideshow = isView("frmShowDia") && Slideshow.Fullscreen && Slideshow.Running;
    if (!fullscreenSlideshow) {
      bool ok = false;
      // WarnSize is in kilobytes: "500" gives 512000 bytes, and a file of 614400 bytes then brings
      // the question. A value that is not a number raises runtime error 13.
      const qint64 limit = Settings.WarnSize.toLongLong(&ok) * 1024;
      if (!ok) throw runtimeError(13);
      // The frmShowSmall view never asks this question.
      if (fileLength(strSelFilePath) > limit && !isView("frmShowSmall")) {
        const QString question =
            largeFileQuestion(strSelFileName, fctFormatFileSizeKB(strSelFilePath, 2, false), Settings.WarnSize);
        if (msgBox(question, PromptButtons::OkCancel, PromptIcon::Warning) != PromptAnswer::Ok) {
          subSetDefaultCursor();
          return;
        }
      }
      if (!Slideshow.Running && !Slideshow.Fullscreen) subSetAppStatus(true, QStringLiteral("Loading image..."));
    }

    // Undo and redo are cleared before the new picture is shown.
    subClearUndoRedo();

    if (isView("frmShowLarge")) {
      if (auto* view = formAs<frmShowLarge>(QStringLiteral("frmShowLarge")))
        view->showFile(strSelFilePath, QStringLiteral("File: ") + lblFileName_->text(),
                       QStringLiteral("Size: ") + lblFilesize_->text());
    } else if (isView("frmShowSmall")) {
      if (auto* page = formAs<frmShowSmall>(QStringLiteral("frmShowSmall"))) page->startPageAt(list->listIndex());
    } else if (isView("frmShowDia") && Slideshow.Fullscreen) {
      // With list name "a.jpg", index 2 and 10 entries, the caption reads "a.jpg (3 of 10)".
      fillFullscreenWindow(strSelFilePath, list->fileName() + QStringLiteral(" (") +
                                               QString::number(list->listIndex() + 1) + QStringLiteral(" of ") +
                                               QString::number(list->listCount()) + QLatin1Char(')'));
    } else if (isView("frmShowDia")) {
      if (auto* view = formAs<frmShowDia>(QStringLiteral("frmShowDia")))
        view->showFile(strSelFilePath, QStringLiteral("File: ") + lblFileName_->text(),
                       QStringLiteral("Size: ") + lblFilesize_->text(),
                       filePositionCaption(list->listIndex(), list->listCount()));
    }

    // Clears the status set before loading, under the same condition.
    if (!Slideshow.Running && !Slideshow.Fullscreen) subSetAppStatus(false, QString());
  } catch (...) {
    // Any exception is turned into an AppError. The cursor is restored on this path as on the
    // others, and the error is shown only after that.
    failure = ErrorScope::currentAsAppError();
  }
  subSetDefaultCursor();
  if (failure) subShowError(*failure);
}
