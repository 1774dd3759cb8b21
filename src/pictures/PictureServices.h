#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

// What the picture windows need of other parts of the program, as replaceable hooks.
// Each default does the least that keeps the picture windows whole on their own; the
// owning part installs its real procedure when it comes into being.
namespace PictureServices {

struct ClipboardShowOptions {
  bool optDefWin = true;
  bool optNewWin = false;
  bool optFS = false;
  bool chkAutoSizeFs = false;
};

struct Hooks {
  // fctCheckSingleFileSelected. Default: the selection variables name one existing file.
  std::function<bool(bool showMessages)> checkSingleFileSelected;
  // fctIsPictureExtension (extension with dot, upper-cased in place).
  std::function<bool(QString& extension, bool showMessage, bool acceptEncrypted, bool encryptedOnly)>
      isPictureExtension;
  // The clipboard viewer's show options (default window, new window, fullscreen, and its
  // "Fullscreen" box). Default: the default window.
  std::function<ClipboardShowOptions()> clipboardShowOptions;
};

Hooks& hooks();
// Puts every hook back to its default (start of each test).
void resetHooks();

// Shortcuts that call the installed hooks.
inline bool checkSingleFileSelected(bool showMessages) { return hooks().checkSingleFileSelected(showMessages); }
inline bool isPictureExtension(QString& extension, bool showMessage, bool acceptEncrypted, bool encryptedOnly) {
  return hooks().isPictureExtension(extension, showMessage, acceptEncrypted, encryptedOnly);
}
inline ClipboardShowOptions clipboardShowOptions() { return hooks().clipboardShowOptions(); }

// The default of isPictureExtension, usable by other defaults and tests.
bool defaultIsPictureExtension(QString& extension, bool showMessage, bool acceptEncrypted, bool encryptedOnly);

}  // namespace PictureServices
