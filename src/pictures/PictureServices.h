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
  // fctClipboardHasPicture: the clipboard holds a picture (the clipboard viewer may put
  // its own picture back first). Default: the clipboard holds an image.
  std::function<bool()> clipboardHasPicture;
  // The clipboard's picture. Default: the clipboard's image.
  std::function<QImage()> clipboardPicture;
  // Puts a picture on the clipboard. Default: the clipboard's image.
  std::function<void(const QImage&)> putPictureOnClipboard;
  // subClearClipboard. Default: empties the clipboard.
  std::function<void()> clearClipboard;
  // subRefreshClipboardViewer. Default: nothing.
  std::function<void()> refreshClipboardViewer;
  // fctCheckSingleFileSelected. Default: the selection variables name one existing file.
  std::function<bool(bool showMessages)> checkSingleFileSelected;
  // fctIsPictureExtension (extension with dot, upper-cased in place).
  std::function<bool(QString& extension, bool showMessage, bool acceptEncrypted, bool encryptedOnly)>
      isPictureExtension;
  // The screen's size in device-independent pixels. Default: the primary screen.
  std::function<QSize()> screenSize;
  // The clipboard viewer's show options (default window, new window, fullscreen, and its
  // "Fullscreen" box). Default: the default window.
  std::function<ClipboardShowOptions()> clipboardShowOptions;
};

Hooks& hooks();
// Puts every hook back to its default (start of each test).
void resetHooks();

// Shortcuts that call the installed hooks.
inline bool clipboardHasPicture() { return hooks().clipboardHasPicture(); }
inline QImage clipboardPicture() { return hooks().clipboardPicture(); }
inline void putPictureOnClipboard(const QImage& image) { hooks().putPictureOnClipboard(image); }
inline void clearClipboard() { hooks().clearClipboard(); }
inline void refreshClipboardViewer() { hooks().refreshClipboardViewer(); }
inline bool checkSingleFileSelected(bool showMessages) { return hooks().checkSingleFileSelected(showMessages); }
inline bool isPictureExtension(QString& extension, bool showMessage, bool acceptEncrypted, bool encryptedOnly) {
  return hooks().isPictureExtension(extension, showMessage, acceptEncrypted, encryptedOnly);
}
inline QSize screenSize() { return hooks().screenSize(); }
inline ClipboardShowOptions clipboardShowOptions() { return hooks().clipboardShowOptions(); }

// The default of isPictureExtension, usable by other defaults and tests.
bool defaultIsPictureExtension(QString& extension, bool showMessage, bool acceptEncrypted, bool encryptedOnly);

}  // namespace PictureServices
