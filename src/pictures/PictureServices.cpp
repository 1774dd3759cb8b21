#include "pictures/PictureServices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>

#include "core/FileChecks.h"
#include "core/Prompts.h"
#include "core/SharedState.h"

namespace PictureServices {

namespace {

QClipboard* clipboard() { return qGuiApp ? QGuiApplication::clipboard() : nullptr; }

bool defaultCheckSingleFileSelected(bool showMessages) {
  if (!strSelFileName.isEmpty() && strSelFilePath.size() > 7 && fctFileExists(strSelFilePath)) return true;
  if (showMessages)
    msgBox(QStringLiteral("No file found, please select a file."), PromptButtons::Ok, PromptIcon::Information);
  return false;
}

Hooks defaultHooks() {
  Hooks h;
  h.clipboardHasPicture = [] {
    QClipboard* board = clipboard();
    return board && !board->image().isNull();
  };
  h.clipboardPicture = [] {
    QClipboard* board = clipboard();
    return board ? board->image() : QImage();
  };
  h.putPictureOnClipboard = [](const QImage& image) {
    if (QClipboard* board = clipboard()) board->setImage(image);
  };
  h.clearClipboard = [] {
    if (QClipboard* board = clipboard()) board->clear();
  };
  h.refreshClipboardViewer = [] {};
  h.checkSingleFileSelected = defaultCheckSingleFileSelected;
  h.isPictureExtension = defaultIsPictureExtension;
  h.screenSize = [] {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->size() : QSize(1024, 768);
  };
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
