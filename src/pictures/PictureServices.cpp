#include "pictures/PictureServices.h"

#include "core/FileChecks.h"
#include "core/Prompts.h"
#include "core/SharedState.h"

namespace PictureServices {

namespace {

bool defaultCheckSingleFileSelected(bool showMessages) {
  if (!strSelFileName.isEmpty() && strSelFilePath.size() > 7 && fctFileExists(strSelFilePath)) return true;
  if (showMessages)
    msgBox(QStringLiteral("No file found, please select a file."), PromptButtons::Ok, PromptIcon::Information);
  return false;
}

Hooks defaultHooks() {
  Hooks h;
  h.checkSingleFileSelected = defaultCheckSingleFileSelected;
  h.isPictureExtension = defaultIsPictureExtension;
  h.clipboardShowOptions = [] { return ClipboardShowOptions(); };
  return h;
}

}  // namespace

Hooks& hooks() {
  static Hooks installed = defaultHooks();
  return installed;
}

void resetHooks() { hooks() = defaultHooks(); }

bool defaultIsPictureExtension(QString& extension, bool showMessage, bool acceptEncrypted, bool encryptedOnly) {
  static const QStringList plain = {QStringLiteral(".BMP"), QStringLiteral(".DIB"),  QStringLiteral(".GIF"),
                                    QStringLiteral(".JPG"), QStringLiteral(".JPEG"), QStringLiteral(".WMF"),
                                    QStringLiteral(".EMF"), QStringLiteral(".ICO"),  QStringLiteral(".CUR")};
  extension = extension.toUpper();
  if (!encryptedOnly && plain.contains(extension)) return true;
  if (acceptEncrypted && extension.size() > 1) {
    const QChar last = extension.back();
    const QString base = extension.chopped(1);
    if ((last == QLatin1Char('0') || last == QLatin1Char('1')) && base != QLatin1String(".JPEG") &&
        plain.contains(base))
      return true;
  }
  if (showMessage) {
    msgBox(acceptEncrypted ? QStringLiteral("Please select a (encrypted) picture file (*.bmp *.dib *.gif *.jpg *.wmf "
                                            "*.emf *.ico *.cur).")
                           : QStringLiteral("Please select a picture file (*.bmp *.dib *.gif *.jpg *.wmf *.emf *.ico "
                                            "*.cur)."),
           PromptButtons::Ok, PromptIcon::Information);
  }
  return false;
}

}  // namespace PictureServices
