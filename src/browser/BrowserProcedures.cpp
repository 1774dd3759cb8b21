#include "browser/BrowserProcedures.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>

#include "browser/FileListView.h"
#include "browser/FolderTree.h"
#include "browser/PictureDownload.h"
#include "browser/SameFile.h"
#include "browser/frmFiletree.h"
#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/BrowserTexts.h"
#include "core/Cursor.h"
#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/ProgramEnding.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "core/SpecialFolders.h"
#include "core/StartupTrace.h"
#include "core/TextFit.h"
#include "core/UrlCheck.h"
#include "core/WindowHelpers.h"

namespace {

constexpr int kPathLabelLength = 50;

// bitSkipListClick for the lifetime of a change of the list's selection by code.
class SkipListClick {
 public:
  SkipListClick() : previous_(bitSkipListClick) { bitSkipListClick = true; }
  ~SkipListClick() { bitSkipListClick = previous_; }

 private:
  bool previous_;
};

void processEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// The download folder of picture addresses: "glimPaTmp" under Pictures, else Documents,
// else the program folder.
QString downloadFolder() {
  QString base = fctGetSpecialFolderPath(kFolderPictures);
  if (!fctFolderExists(base)) {
    base = fctGetSpecialFolderPath(kFolderDocuments);
    if (!fctFolderExists(base)) base = programFolder();
  }
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base + QStringLiteral("glimPaTmp");
}

// Fetches the picture of an address into the download folder and opens it like a local
// file, always in the large view. The fetch shows a cancellable progress window when it
// takes a moment.
void openPictureAddress(const QString& address) {
  QString ext = fctGetExtension(address, true, true);
  if (!fctIsPictureExtension(ext, true, false, false)) return;
  const QString folder = downloadFolder();
  QString check = folder;
  if (!fctFolderExists(check) && (!QDir().mkpath(folder) || !fctFolderExists(check))) {
    msgBox(QStringLiteral("Error: Could not create download directory, please check security settings.\n\n[") +
               fctShortenText(folder, 30) + QLatin1Char(']'),
           PromptButtons::Ok, PromptIcon::Critical);
    return;
  }
  const QString file = fctJoinPath(folder, QStringLiteral("glimPaTmpFile") + ext.toLower());
  // The progress window leaves the other windows usable while the download runs its own
  // event loop; the main window may close meanwhile, and with it go its children and the
  // browser. The download then gives up and nothing more is shown.
  QPointer<QProgressDialog> progress =
      new QProgressDialog(QStringLiteral("Downloading picture..."), QStringLiteral("Cancel"), 0, 0, fctMainWindow());
  progress->setWindowTitle(promptTitle());
  progress->setMinimumDuration(500);
  progress->setValue(0);
  const auto cancelled = [&progress] { return programEnding || !progress || progress->wasCanceled(); };
  const bool fetched = fctFetchPictureAddress(address, file, cancelled);
  delete progress;
  if (programEnding) return;
  if (fetched && fctFileExists(file)) {
    QString local = file;
    bool show = true;
    subOpenParameterFile(local, show);
    return;
  }
  msgBox(QStringLiteral("Error: Could not download image, please try again!") + filePathLine(address),
         PromptButtons::Ok, PromptIcon::Warning);
}

}  // namespace

frmFiletree* loadedFiletree() {
  // While the browser builds itself it is not yet known by name, but its load already
  // fills the lists through these procedures.
  if (frmFiletree* building = frmFiletree::instance()) return building;
  return qobject_cast<frmFiletree*>(FormRegistry::instance().loaded(QStringLiteral("frmFiletree")));
}

void subRefreshFileList(const QString& pstrAction, const QString& filePathArgument, bool pbitShowLarge) {
  // Callers pass strSelFilePath itself, which this refresh empties before it selects the
  // file again: keep the path apart.
  const QString pstrFilePath = filePathArgument;
  // Reselecting the file runs event loops (prompts, the picture's load), in which the
  // browser may be closed.
  const QPointer<frmFiletree> browser = loadedFiletree();
  if (!browser) return;
  ErrorScope scope;
  FileListView* list = browser->FileList();
  // After a file that failed, the list keeps its place there, unselected, so the next
  // arrow key goes on past it rather than starting over at the top.
  const bool keepPlace = pstrAction == QLatin1String("error");
  const QString placeName = list->fileName();
  const int placeRow = list->listIndex();
  scope.run([&] {
    SkipListClick skip;
    list->refresh();
    if (keepPlace && placeRow >= 0 && list->listCount() > 0) {
      const int row = list->listing().names().indexOf(placeName);
      list->setListIndex(row >= 0 ? row : qMin(placeRow, list->listCount() - 1));
    }
  });
  scope.run([&] { browser->FileList2().refreshLike(list->listing()); });
  strSelFileName.clear();
  strSelFolder.clear();
  strSelFilePath.clear();
  browser->lblFileCount()->clear();
  browser->lblFileName()->clear();
  browser->lblFilesize()->clear();
  subUpdateFileCountLabel(-1);
  subSetPathText(browser->lblPath(), list->path(), kPathLabelLength);
  strSelFolder = list->path();
  if (!pstrFilePath.isEmpty() && fctFileExists(pstrFilePath)) {
    static const QStringList reselecting = {QStringLiteral("save"), QStringLiteral("refresh"),
                                            QStringLiteral("encrypt"), QStringLiteral("rename"),
                                            QStringLiteral("copy")};
    if (reselecting.contains(pstrAction)) {
      QString path = pstrFilePath;
      subOpenParameterFile(path, pbitShowLarge);
      if (!browser) return;
      // The file the encryption wrote (or kept) replaces the one the user had chosen: it is
      // chosen again the way a click chooses it, or every command on the selection would
      // find none. A shown file was clicked already.
      if (pstrAction == QLatin1String("encrypt") && !pbitShowLarge && list->selectedCount() == 1 &&
          isSameFile(fctJoinPath(list->path(), list->fileName()), pstrFilePath))
        browser->FileList_Click();
    }
  }
  if (!bitAppBusy) {
    subSetAppStatus(false, QString());
    subRestoreFocus(QStringLiteral("MDIFormMain"), fctMainWindow());
  }
}

int fctCountSelectedFiles() {
  frmFiletree* browser = loadedFiletree();
  return browser ? browser->FileList()->selectedCount() : 0;
}

bool fctCheckSingleFileSelected(bool pbitShowMsg) {
  const int n = fctCountSelectedFiles();
  if (n == 1) {
    if (isUsableSelection(strSelFilePath, strSelFileName)) {
      if (fctFileExists(strSelFilePath)) return true;
      if (pbitShowMsg)
        msgBox(QStringLiteral("Error: File not found, maybe the file is renamed or deleted!\n\n"
                              "Filebrowser will automatically refresh now..."),
               PromptButtons::Ok, PromptIcon::Critical);
      return false;
    }
  }
  if (n > 1) {
    if (pbitShowMsg)
      msgBox(QStringLiteral("Please select just one file..."), PromptButtons::Ok, PromptIcon::Information);
    return false;
  }
  if (pbitShowMsg)
    msgBox(QStringLiteral("No file found, please select a file."), PromptButtons::Ok, PromptIcon::Information);
  return false;
}

void subSetFileListSelection(bool pbitSelected) {
  subSetAppStatus(true, QStringLiteral("Selecting all files..."));
  subSetBusyCursor();
  if (frmFiletree* browser = loadedFiletree()) {
    SkipListClick skip;
    FileListView* list = browser->FileList();
    list->setUpdatesEnabled(false);
    list->setAllSelected(pbitSelected);
    list->setUpdatesEnabled(true);
  }
  subUpdateFileCountLabel(-1);
  subSetAppStatus(false, QString());
  subSetDefaultCursor();
}

void subDeselectCurrentFile() {
  frmFiletree* browser = loadedFiletree();
  if (!browser) return;
  SkipListClick skip;
  browser->FileList()->setSelected(browser->FileList()->listIndex(), false);
}

void subUpdateFileCountLabel(int pintSelected) {
  frmFiletree* browser = loadedFiletree();
  if (!browser) return;
  const int n = browser->FileList()->listCount();
  browser->lblFileCount()->setText(fileCountCaption(n));
  browser->FileList()->setToolTip(fileCountTooltip(pintSelected, n));
}

void subCancelMoveCopyMode() {
  // The tool panel disarms its button; without the panel the flags alone are cleared.
  if (bitMoveMode && !runFormHandler(QStringLiteral("frmToolboxFile"), "cmdMoveCopyFiles_Click", 0))
    bitMoveMode = false;
  if (bitCopyMode && !runFormHandler(QStringLiteral("frmToolboxFile"), "cmdMoveCopyFiles_Click", 1))
    bitCopyMode = false;
}

void subGoToFolder(QString& pstrFolder, bool pbitShowMsg) {
  subCancelMoveCopyMode();
  if (!fctFolderExists(pstrFolder)) pstrFolder = fctGetValidFolder(pstrFolder, 5);
  frmFiletree* browser = loadedFiletree();
  QString check = pstrFolder;
  if (browser && fctFolderExists(check)) {
    browser->DirTree()->setSelectedFolder(pstrFolder);
    browser->subDirTreeClick();
  } else if (pbitShowMsg) {
    msgBox(QStringLiteral("Error: Folder could not be found"), PromptButtons::Ok, PromptIcon::Warning);
  }
}

void subReloadTreeFolder(const QString& pstrFolder) {
  if (frmFiletree* browser = loadedFiletree()) browser->DirTree()->reloadFolder(pstrFolder);
}

namespace {

// Goes to the file's folder and selects the file (showing it when asked). Going there,
// the prompts and the showing all run event loops, in which the browser may be closed
// (the program ending): it is looked at again after each.
void selectFileInBrowser(const QPointer<frmFiletree>& browser, const QString& text, bool& pbitShowFile) {
  const QString name = fctGetFileName(text);
  QString folder = text.left(text.size() - name.size());
  subGoToFolder(folder, true);
  StartupTrace::mark("open: folder shown");
  processEvents();
  StartupTrace::mark("open: events processed");
  if (!browser) return;
  FileListView* list = browser->FileList();
  subSetPathText(browser->lblFileName(), text, kPathLabelLength);
  browser->lblFilesize()->setText(fctFormatFileSizeKB(text, 2, true));
  if (list->listCount() > 0) {
    subSetFileListSelection(false);
    {
      SkipListClick skip;
      if (!name.isEmpty()) {
        for (int i = 0; i < list->listCount(); ++i) {
          if (list->entry(i) == name) {
            list->setSelected(i, true);
            list->scrollTo(list->model()->index(i, 0));
            break;
          }
        }
      }
    }
    // The list may stand in the folder under another spelling (a link, "./"): the
    // file counts as found when the entry is the very same file.
    const bool found = list->fileName() == name && isSameFile(fctJoinPath(list->path(), name), text);
    if (!found) {
      pbitShowFile = false;
      list->setSelected(0, true);
      browser->lblFilesize()->clear();
      browser->lblFileName()->clear();
      msgBox(QStringLiteral("Error: Could not apply file, maybe it's a hidden or protected file.") + filePathLine(text),
             PromptButtons::Ok, PromptIcon::Warning);
      if (!browser) return;
    }
    if (pbitShowFile) {
      if (strShowForm != QLatin1String("frmShowLarge")) {
        bitSwitchingShowForm = true;
        processEvents();
        if (!runFormHandler(QStringLiteral("frmToolbox"), "cmdShowLarge_Click"))
          strShowForm = QStringLiteral("frmShowLarge");
        processEvents();
        bitSwitchingShowForm = false;
        if (!browser) return;
      }
      StartupTrace::mark("open: file selected");
      browser->FileList_Click();
      StartupTrace::mark("open: file shown");
    }
  }
}

}  // namespace

void subOpenParameterFile(QString& pstrParameter, bool& pbitShowFile) {
  const QPointer<frmFiletree> browser = loadedFiletree();
  std::optional<AppError> failure;
  processEvents();
  StartupTrace::mark("open: events processed");
  subSetBusyCursor();
  subCancelMoveCopyMode();
  fctCleanCommandLine(pstrParameter);
  const QString text = pstrParameter;
  try {
    if (text.isEmpty()) {
      msgBox(QStringLiteral("Error: File not found, empty parameter."), PromptButtons::Ok, PromptIcon::Warning);
    } else {
      subSetAppStatus(true, QStringLiteral("Loading parameter file: [") + text + QLatin1Char(']'));
      QString folderText = text;
      if (fctCheckUrl(text, false)) {
        openPictureAddress(text);
      } else if (fctFileExists(text) && !text.startsWith(QLatin1String("http://")) && browser) {
        selectFileInBrowser(browser, text, pbitShowFile);
      } else if (fctFolderExists(folderText)) {
        subGoToFolder(folderText, true);
      } else {
        msgBox(QStringLiteral("Error: File not found.") + filePathLine(text), PromptButtons::Ok, PromptIcon::Warning);
      }
    }
  } catch (...) {
    failure = ErrorScope::currentAsAppError();
  }
  subSetAppStatus(false, QString());
  bitSkipListClick = false;
  if (browser) browser->FileList()->show();
  subSetDefaultCursor();
  if (failure) subShowError(*failure);
}
