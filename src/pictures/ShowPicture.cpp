/*
 * Sends a request to show a picture to a picture window, the fullscreen window or the tiled view.
 * subShowPicture first checks the source through sourceHasPicture, which tells the user when the
 * source is empty, and then dispatches on the mode. An unknown mode does nothing after the check.
 * Fullscreen and tiled both rebuild frmShowFS, load the picture through takeSourcePicture and run
 * it modal over the owner, so they return only when it closes. Every failure is held in the single
 * ErrorScope of subShowPicture.
 */
#include "pictures/ShowPicture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "browser/BrowserProcedures.h"
#include "core/AppError.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/FileChecks.h"
#include "core/FormRegistry.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/PictureSources.h"
#include "pictures/PictureWindows.h"
#include "pictures/frmClipboard.h"
#include "pictures/frmShowFS.h"

namespace {

bool isPlainPictureName(const QString& fileName) {
  // Only the extension is judged; the file's contents are not read here.
  QString extension = fctGetExtension(fileName, false, true);
  return fctIsPictureExtension(extension, true, false, false);
}

// The source holds a picture; where it does not, the user has been told.
bool sourceHasPicture(const QString& source, const PictureBoxControl* pictureBox, const ImageControl* image,
                      const QString& fileName) {
  // For "file", fileName is ignored. The extension test reads strSelFileName only once the
  // single-selection check has passed.
  if (source == QLatin1String("file")) return fctCheckSingleFileSelected(true) && isPlainPictureName(strSelFileName);
  if (source == QLatin1String("fileload")) {
    // An empty name fails silently, without the message below.
    if (fileName.isEmpty()) return false;
    // Both tests run before either is judged, so one message covers both a missing file and a name
    // that is not a picture.
    const bool exists = fctFileExists(fileName);
    const bool picture = isPlainPictureName(fileName);
    if (exists && picture) return true;
    msgBox(QStringLiteral("Error: File not found or invalid file.") + filePathLine(fileName), PromptButtons::Ok,
           PromptIcon::Warning);
    return false;
  }
  if (source == QLatin1String("cb")) {
    if (fctClipboardHasPicture()) return true;
    msgBox(QStringLiteral("Nothing to show, clipboard empty!"), PromptButtons::Ok, PromptIcon::Information);
    return false;
  }
  if (source == QLatin1String("img")) return fctImageHasPicture(image, true);
  if (source == QLatin1String("pic")) return fctPictureBoxHasPicture(pictureBox, true);
  // Any other keyword counts as no picture, so subShowPicture stops before any window opens.
  return false;
}

// Unloads the fullscreen window when it is loaded and loads it afresh.
frmShowFS* freshFullscreenWindow() {
  FormRegistry::instance().unload(QStringLiteral("frmShowFS"));
  return qobject_cast<frmShowFS*>(FormRegistry::instance().form(QStringLiteral("frmShowFS")));
}

void showFullscreen(ErrorScope& scope, QWidget* owner, bool fromClipboardViewer, bool autoSize, const QString& source,
                    const PictureBoxControl* pictureBox, const ImageControl* image, const QString& fileName) {
  subSetBusyCursor();
  frmShowFS* window = freshFullscreenWindow();
  if (!window) {
    subSetDefaultCursor();
    return;
  }
  scope.run([&] { window->imgShow()->setPicture(takeSourcePicture(source, pictureBox, image, fileName)); });
  // Only the clipboard viewer sets the autosize box. For other callers, chkAutosize_Click applies
  // the box as the freshly loaded window holds it.
  if (fromClipboardViewer) window->chkAutosize()->setChecked(autoSize);
  window->chkAutosize_Click();
  // Stepping is switched off, because a picture shown from here is not tied to a position in the
  // file list.
  window->cmdPrev()->setEnabled(false);
  window->cmdNext()->setEnabled(false);
  // Only "fileload" names its file in the caption; every other source shows "<image>".
  window->setFileCaption(source == QLatin1String("fileload") ? fctGetFileName(fileName) : QStringLiteral("<image>"));
  // The cursor is reset before the modal call, because showModalOver returns only when the window
  // closes.
  subSetDefaultCursor();
  window->showModalOver(owner);
}

void showTiled(ErrorScope& scope, QWidget* owner, const QString& source, const PictureBoxControl* pictureBox,
               const ImageControl* image, const QString& fileName) {
  subSetBusyCursor();
  frmShowFS* window = freshFullscreenWindow();
  if (!window) {
    subSetDefaultCursor();
    return;
  }
  // The tiled display hides the normal image and the top bar and stops the mouse-cursor timer. The
  // picture is still loaded into the hidden imgShow, with stretch off.
  window->bitLockedMove = true;
  window->bitShowTile = true;
  window->picContainer()->hide();
  window->imgShow()->hide();
  window->imgShow()->setStretch(false);
  window->fraTop()->setEnabled(false);
  window->fraTop()->hide();
  window->tmrMouseCursor()->stop();
  scope.run([&] { window->imgShow()->setPicture(takeSourcePicture(source, pictureBox, image, fileName)); });
  subSetDefaultCursor();
  window->showModalOver(owner);
}

}  // namespace

void subShowPicture(QWidget* owner, const QString& mode, const QString& source, const PictureBoxControl* pictureBox,
                    const ImageControl* image, const QString& fileName) {
  ErrorScope scope;
  bool ready = false;
  // The check runs inside the scope, so a throw counts as not ready and ends the call.
  scope.run([&] { ready = sourceHasPicture(source, pictureBox, image, fileName); });
  if (!ready) return;

  // The picture windows take the source as it was given; "fileload" with its name only.
  const QString windowFile = source == QLatin1String("fileload") ? fileName : QString();
  // A control is passed only for its own keyword: "img" passes image and a null pictureBox.
  const PictureBoxControl* windowBox = source == QLatin1String("pic") ? pictureBox : nullptr;
  const ImageControl* windowImage = source == QLatin1String("img") ? image : nullptr;

  // Neither mode maximizes. The rethrow from the default window is caught by the scope.
  if (mode == QLatin1String("ShowDefault") || mode == QLatin1String("ShowNew")) {
    subSetBusyCursor();
    scope.run([&] {
      subShowPictureWindow(mode == QLatin1String("ShowDefault"), false, source, windowBox, windowImage, windowFile);
    });
  } else if (mode == QLatin1String("ShowClipboard")) {
    const frmClipboard::ShowOptions options = frmClipboard::showOptions();
    // The clipboard viewer's choice decides, and its autosize option also serves as the maximize
    // flag for picture windows. If none of its three options is set, nothing opens.
    if (options.optDefWin || options.optNewWin) {
      subSetBusyCursor();
      scope.run([&] {
        subShowPictureWindow(options.optDefWin, options.chkAutoSizeFs, source, windowBox, windowImage, windowFile);
      });
    } else if (options.optFS) {
      showFullscreen(scope, owner, true, options.chkAutoSizeFs, source, pictureBox, image, fileName);
    }
  } else if (mode == QLatin1String("ShowFullscreen")) {
    showFullscreen(scope, owner, false, false, source, pictureBox, image, fileName);
  } else if (mode == QLatin1String("ShowTile")) {
    showTiled(scope, owner, source, pictureBox, image, fileName);
  }
  // Resets the busy cursor set by the window branches, whichever branch ran.
  subSetDefaultCursor();
}
