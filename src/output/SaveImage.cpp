/*
 * frmSave::subSaveImage writes the form's picture as JPEG or BMP, either to a file the user names
 * in the form's folder or to a fixed preview file. It can then show the written file with a
 * summary of type, quality, size, dimensions and colour depth. Prompts confirm the name and any
 * overwrite. Write errors gather in an ErrorScope, and a pending error keeps the window open. A
 * completed real save refreshes the browser's list for the new path, closes the form and activates
 * the main window.
 */
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "browser/BrowserProcedures.h"
#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/BrowserTexts.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/FormRegistry.h"
#include "core/PathText.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "output/SavePictureFile.h"
#include "output/frmSave.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/PictureLoader.h"
#include "pictures/ShowPicture.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The pointer goes back to normal on every way out.
struct BusyPointer {
  BusyPointer() { subSetBusyCursor(); }
  ~BusyPointer() { subSetDefaultCursor(); }
};

PromptAnswer warn(const QString& text, TitleSuffix suffix = TitleSuffix::None) {
  return msgBox(text, PromptButtons::Ok, PromptIcon::Warning, suffix);
}

// Depths of 8 and below are reported as they are. Deeper images count 32 with an alpha channel and
// 24 without, so a 32-bit image with no alpha shows "24-Bit".
int colourDepth(const QImage& image) {
  if (image.isNull()) return 0;
  if (image.depth() <= 8) return image.depth();
  return image.hasAlphaChannel() ? 32 : 24;
}

// 800 pixels gives "800 Pixel (" followed by the centimetre value with 2 decimals and " cm)".
QString lengthText(int pixels) {
  return QString::number(pixels) + QStringLiteral(" Pixel (") + plainNumberText(fctPixelsToCmX(pixels, false), 2) +
         QStringLiteral(" cm)");
}

}  // namespace

void frmSave::subSaveImage(bool pbitPreview, bool pbitShowResult) {
  BusyPointer pointer;
  if (!fctImageHasPicture(imgSave_, false)) {
    warn(QStringLiteral("No picture to save!"));
    return;
  }

  // Index 1 is JPEG; any other index saves BMP, shown with quality 100%.
  const bool jpeg = cboFileType_->currentIndex() == 1;
  const qint16 quality = jpeg ? fctCheckQuality() : 100;
  // The type and quality settings are stored before any check, so they are kept even when the save
  // is cancelled.
  Settings.SaveFormat = QString::number(cboFileType_->currentIndex());
  Settings.SaveJpgQuality = txtQuality_->text();
  const QString extension = jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
  const QString type = jpeg ? QStringLiteral("JPG") : QStringLiteral("BMP");
  const QString qualityText = QString::number(quality) + QLatin1Char('%');

  QString path;
  if (!pbitPreview) {
    if (SaveFilename_->text().isEmpty()) {
      warn(QStringLiteral("Please enter a filename..."));
      SaveFilename_->setFocus();
      return;
    }
    path = fctJoinPath(folder_, SaveFilename_->text() + extension);
    const PromptAnswer confirmed = msgBox(
        QStringLiteral("Save Image as: ") + kCrLf + path + QStringLiteral("? (") + qualityText + QLatin1Char(')'),
        PromptButtons::OkCancel, PromptIcon::Question, TitleSuffix::SaveFile);
    if (confirmed != PromptAnswer::Ok) return;
    // The symlink test also catches a link whose target is gone, which exists() reports as absent.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
      const PromptAnswer overwrite =
          msgBox(QStringLiteral("WARNING:") + kCrLf + path + QStringLiteral(" already exists! Overwrite?"),
                 PromptButtons::OkCancel, PromptIcon::Warning, TitleSuffix::Warning, PromptAnswer::Cancel);
      if (overwrite != PromptAnswer::Ok) {
        SaveFilename_->setFocus();
        return;
      }
      // A file that may not be replaced stays, and so does the window: nothing was saved.
      try {
        // Throws AppError when the existing file may not be replaced.
        subCheckReplaceable(path);
      } catch (const AppError&) {
        warn(QStringLiteral("File is write protected, cannot delete file!") + filePathLine(path), TitleSuffix::Warning);
        SaveFilename_->setFocus();
        return;
      }
    }
  } else {
    // The preview always uses the same name in the preview folder.
    path = fctJoinPath(fctPreviewFolder(), QLatin1String(kPreviewFileName));
    // A preview left over by an earlier run is replaced like any other file.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
      warn(QStringLiteral("File is write protected, cannot delete file!") + filePathLine(path), TitleSuffix::Warning);
      return;
    }
  }

  ErrorScope scope;
  if (jpeg) {
    // The JPEG library is linked into the program, so the check for it always finds it; with
    // the check switched off the old hint still comes first.
    if (Settings.CheckJpgDll != QLatin1String("1"))
      warn(QStringLiteral("Directions for use: Program requires ijl11.dll to save JPG files."), TitleSuffix::Warning);
    scope.run([&] { subWriteJpegPicture(picture_, path, fctCheckQuality()); });
  } else {
    scope.run([&] { subWriteBmpFile(picture_, path); });
  }

  if (pbitShowResult) {
    // A failed write leaves no file, so the error prompt appears in place of the result.
    if (!QFileInfo::exists(path)) {
      MessagePrompt prompt;
      prompt.title = QStringLiteral("Preview Error");
      prompt.text = QStringLiteral("Error creating preview, please try again!");
      prompt.icon = PromptIcon::Warning;
      prompts().message(prompt);
    } else {
      scope.run([&] {
        picInfo_->clearPicture();
        // The summary describes the file as read back from disk, not the picture in memory.
        picInfo_->setPicture(PictureLoader::loadPicture(path));
        if (fctImageHasPicture(imgSave_, false))
          subShowPicture(this, QStringLiteral("ShowFullscreen"), QStringLiteral("pic"), picInfo_, nullptr, QString());
        const QImage shown = picInfo_->picture().image();
        const QString size = fctFormatFileSizeKB(path, 2, true);
        const QString text = QStringLiteral("Type: \t") + type + kCrLf + kCrLf + QStringLiteral("Quality: \t") +
                             qualityText + kCrLf + kCrLf + QStringLiteral("Size: \t") + size + kCrLf + kCrLf +
                             QStringLiteral("Width: \t") + lengthText(shown.width()) + QLatin1Char(' ') + kCrLf +
                             kCrLf + QStringLiteral("Height: \t") + lengthText(shown.height()) + QLatin1Char(' ') +
                             kCrLf + kCrLf + QStringLiteral("Color: \t") + QString::number(colourDepth(shown)) +
                             QStringLiteral("-Bit");
        msgBox(text, PromptButtons::Ok, PromptIcon::Information, TitleSuffix::FileInfo);
      });
      // The shown picture is released once the summary has closed.
      picInfo_->clearPicture();
    }
    // The preview file never outlives its showing, whatever happened on the way.
    if (pbitPreview) QFile::remove(path);
  }

  // After a failed write the form neither refreshes the list nor closes.
  if (scope.hasPending()) return;  // reported at the end of the scope; the window stays
  if (pbitPreview) return;
  subSetDefaultCursor();
  // The browser's file list is refreshed with the new path.
  subRefreshFileList(QStringLiteral("save"), path, true);
  close();
  if (QWidget* main = fctMainWindow()) main->activateWindow();
}
