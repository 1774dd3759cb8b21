#pragma once

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

// What the main window needs of the platform and of the other subsystems, as replaceable
// hooks. Each default does the least that keeps the main window whole on its own; the
// owning subsystem installs its real procedure when it is wired in, and tests install
// recorders.
namespace MainServices {

struct Hooks {
  std::function<bool()> trayAvailable;
  // Runs a modal dialog (tests answer it instead).
  std::function<void(QDialog*)> runModal;
  // Ends the event loop after the shut-down.
  std::function<void()> quitApplication;

  // Settings store.
  std::function<void()> writeSettingsFile;  // subWriteSettingsFile

  // File browser.
  std::function<void(const QString& path, bool show)> openParameterFile;  // subOpenParameterFile
  std::function<int()> countSelectedFiles;                                // fctCountSelectedFiles
  std::function<void(int count)> updateFileCountLabel;                    // subUpdateFileCountLabel
  std::function<void(const QString& action, const QString& path, bool show)> refreshFileList;

  // Picture windows and clipboard.
  std::function<void(bool running)> setSlideshowState;  // subSetSlideshowState
  std::function<void()> closeAllPictureWindows;         // mnuWindowCLOSEPWINS_Click
  std::function<void()> clipboardViewerDelete;          // cmdDelete_Click of frmClipboard
  std::function<void()> showLargeView;                  // cmdShowLarge_Click of frmToolbox

  // Options, setup and favourites.
  std::function<void()> removeOldVersionFiles;                 // subRemoveOldVersionFiles
  std::function<void(bool install)> registerShellIntegration;  // subRegisterShellIntegration
  std::function<void()> checkInternetExplorer;                 // subCheckInternetExplorer
  std::function<void()> refreshCustomAppButtons;               // subRefreshCustomAppButtons
};

Hooks& hooks();
// Puts every hook back to its default (start of each test).
void resetHooks();

// The paths the stand-in of subOpenParameterFile was given, in order.
QStringList& openedParameterFiles();

}  // namespace MainServices
