// The main window's menu commands: enabling when a menu opens, and the routing of each
// item to the view, window or procedure that does the work.

#include <QAbstractSlider>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QRadioButton>
#include <QStatusBar>

#include "browser/BrowserProcedures.h"
#include "browser/FileCommands.h"
#include "browser/FileListView.h"
#include "browser/FileOperations.h"
#include "browser/FolderBrowser.h"
#include "browser/FolderTree.h"
#include "browser/frmFavorites.h"
#include "browser/frmFiletree.h"
#include "browser/frmFindFile.h"
#include "browser/frmFolderNewRen.h"
#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/AppStatus.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/FileChecks.h"
#include "core/FormControls.h"
#include "core/FormRegistry.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/ShellOpen.h"
#include "core/SystemSettings.h"
#include "core/WindowHelpers.h"
#include "crypto/frmEncrypt.h"
#include "effects/EffectsEngine.h"
#include "mainwindow/FileManager.h"
#include "mainwindow/FormCalls.h"
#include "mainwindow/MDIFormMain.h"
#include "mainwindow/MainServices.h"
#include "mainwindow/MenuRules.h"
#include "mainwindow/frmToolbox.h"
#include "pictures/ShowPicture.h"
#include "pictures/frmShowFS.h"
#include "platform/PlatformServices.h"
#include "setup/ShellIntegration.h"
#include "tools/InetConnection.h"
#include "tools/frmMagnify.h"

namespace {

// Matches only the three picture view forms, so a command sent to "the current view" never reaches
// the fullscreen form, the clipboard viewer or an empty strShowForm.
bool isViewForm(const QString& form) {
  return form == QLatin1String("frmShowLarge") || form == QLatin1String("frmShowSmall") ||
         form == QLatin1String("frmShowDia");
}

// Copy, Paste, Print, Save As and Show go to the current view.
void runOnCurrentView(const char* handler) {
  // When strShowForm names any other form, the command does nothing at all and shows no message.
  if (isViewForm(strShowForm)) runFormHandler(strShowForm, handler);
}

// Stops unless exactly one file is selected. It then shows that file in the given mode with "file"
// as the source; the clipboard's tile command passes "cb" instead.
void showSelected(const char* mode) {
  if (!fctCheckSingleFileSelected(true)) return;
  subShowPicture(mainWindowWidget(), QLatin1String(mode), QStringLiteral("file"), nullptr, nullptr, QString());
}

// An item name that no action carries is skipped silently, so an enabling list may name items that
// a given menu lacks.
void enableItem(MDIFormMain* main, const char* item, bool enabled) {
  if (QAction* action = main->menuItem(QLatin1String(item))) action->setEnabled(enabled);
}

// Rebuilds the file list the way a folder tree click does, with no file to reselect. The folder
// delete uses it after its folder turned out to be gone.
void refreshBrowserAfterMissingFolder() {
  subRefreshFileList(QStringLiteral("filetree_dirtree_click"), QString(), false);
}

QString versionCaption() { return AppInfo::captionText(); }

}  // namespace

// The handler is looked up by the lowercased name, so "mnuFileCopy" and "mnufilecopy" find the
// same entry. An unknown name runs nothing.
void MDIFormMain::runFileItem(const QString& name) {
  ErrorScope scope;
  const auto handler = fileHandlers_.value(name.toLower());
  if (handler) scope.run(handler);
}

// The pattern and fullscreen background loops, and the fullscreen and view toggles, call members
// on menuItem's result without a check. Those entries must therefore exist before this runs. It
// must also run only once, or every item would fire its handler twice.
void MDIFormMain::connectMenuHandlers() {
  // The File menu's item handlers, which the file list popup also runs. They are called
  // directly, so a File item disabled at its menu's last opening does not block the popup.
  const std::pair<const char*, std::function<void()>> fileItems[] = {
      {"mnuFileCopy", [] { runOnCurrentView("cmdCopy_Click"); }},
      {"mnuFilePASTE", [] { runOnCurrentView("cmdPaste_Click"); }},
      {"mnuFilePrint", [] { runOnCurrentView("cmdPrint_Click"); }},
      {"mnuFileSave", [] { runOnCurrentView("cmdSave_Click"); }},
      {"mnuFileShowShow",
       [] {
         // Unlike Copy, Paste, Print and Save, Show first requires a single selected file before
         // it reaches the view.
         if (fctCheckSingleFileSelected(true)) runOnCurrentView("cmdShow_Click");
       }},
      {"mnuFileShowDefault", [] { showSelected("ShowDefault"); }},
      {"mnuFileShowNew", [] { showSelected("ShowNew"); }},
      {"mnuFileShowFullscreen", [] { showSelected("ShowFullscreen"); }},
      {"mnuFileShowTile", [] { showSelected("ShowTile"); }},
      {"mnuFileOpenDEFAULT",
       [] {
         if (fctCheckSingleFileSelected(true)) subOpenSelectedFileWith(QStringLiteral("default"));
       }},
      {"mnuFileOpenC",
       [] {
         if (fctCheckSingleFileSelected(true)) subOpenFileWithCustomApp(false);
       }},
      {"mnuFileOpenC2",
       [] {
         if (fctCheckSingleFileSelected(true)) subOpenFileWithCustomApp(true);
       }},
      {"mnuFileOpenPAINTBRUSH",
       [] {
         if (fctCheckSingleFileSelected(true)) subOpenSelectedFileWith(QStringLiteral("pb"));
       }},
      {"mnuFileOpenIE",
       [] {
         if (fctCheckSingleFileSelected(true)) subOpenSelectedFileWith(QStringLiteral("ie"));
       }},
      {"mnuFileAttINFO", [] { subShowFileInfo(); }},
      {"mnuFileAttRENAME", [] { subRenameSelectedFiles(); }},
      {"mnuFileAttDELETE", [] { subDeleteSelectedFiles(true); }},
      {"mnuFileExplore",
       [] {
         // Needs a loaded file browser. The path is the file list's folder joined with its current
         // file name, and it is shown only if that file still exists on disk.
         frmFiletree* browser = loadedFiletree();
         if (!browser) return;
         const QString path = fctJoinPath(browser->FileList()->path(), browser->FileList()->fileName());
         if (fctFileExists(path)) subShowInFileManager(path);
       }},
      {"mnuFileSEARCH", [] { subShowFindFile(); }},
      {"mnuFileHtmlTag",
       [] {
         // The tag is built from strSelFilePath, the selected file's full path.
         if (fctCheckSingleFileSelected(true)) subCopyImgTagToClipboard(strSelFilePath);
       }},
      {"mnuFileRefresh", [] { subRefreshFileList(QStringLiteral("refresh"), strSelFilePath, false); }},
  };
  // Keys are stored lowercased to match runFileItem's lookup. Each menu item is connected through
  // runFileItem by name, so the menu and the popup share one table entry.
  for (const auto& [name, handler] : fileItems) {
    fileHandlers_.insert(QString::fromLatin1(name).toLower(), handler);
    const QString item = QLatin1String(name);
    connect(menuItem(item), &QAction::triggered, this, [this, item] { runFileItem(item); });
  }

  // Connects an item's triggered signal to a handler. The handler may take the checked flag or
  // nothing, because Qt accepts functors with fewer arguments than the signal.
  const auto on = [this](const char* name, auto handler) {
    connect(menuItem(QLatin1String(name)), &QAction::triggered, this, handler);
  };
  // Index 0 opens the renamer and index 1 the effects dialog; see mnuFileBatchs_Click.
  on("mnuFileBatchs(0)", [this] { mnuFileBatchs_Click(0); });
  on("mnuFileBatchs(1)", [this] { mnuFileBatchs_Click(1); });

  // The file list popup: most items are the File menu's.
  const std::pair<const char*, const char*> popupToFile[] = {
      {"mnuPopupfileSHOW", "mnuFileShowShow"},         {"mnuPopupfileOpenDEFAULT", "mnuFileOpenDEFAULT"},
      {"mnuPopupfileOpenC", "mnuFileOpenC"},           {"mnuPopupfileOpenC2", "mnuFileOpenC2"},
      {"mnuPopupfileOpenPB", "mnuFileOpenPAINTBRUSH"}, {"mnuPopupfileOpenIE", "mnuFileOpenIE"},
      {"mnuPopupfileINFO", "mnuFileAttINFO"},          {"mnuPopupfileRENAME", "mnuFileAttRENAME"},
      {"mnuPopupfileDELETE", "mnuFileAttDELETE"},      {"mnuPopupfileExplore", "mnuFileExplore"},
      {"mnuPopupfileHtmlTag", "mnuFileHtmlTag"},       {"mnuPopupfileREFRESH", "mnuFileRefresh"},
  };
  // Each popup item runs its File twin's handler by name. Changing a File handler in the table
  // above therefore changes the popup item too.
  for (const auto& [from, to] : popupToFile) {
    const QString target = QLatin1String(to);
    connect(menuItem(QLatin1String(from)), &QAction::triggered, this, [this, target] { runFileItem(target); });
  }
  on("mnuPopupfileCRYPT", [] { subShowEncryptDialog(); });
  on("mnuPopupfileSetWallpaper", [this] { mnuPopupfileSetWallpaper_Click(); });
  on("mnuPopupfileCOPYNAME", [this] { mnuPopupfileCOPYNAME_Click(); });
  // Copying path plus name needs one selected file. Copying only the path needs no selection; its
  // enabling comes from fctCanCopyFolder when the popup opens.
  on("mnuPopupfileCOPYPATHNAME", [] {
    if (fctCheckSingleFileSelected(true)) runFormHandler(QStringLiteral("frmFiletree"), "cmdCopyPathFilename_Click");
  });
  on("mnuPopupfileCOPYPATH", [] { runFormHandler(QStringLiteral("frmFiletree"), "cmdCopyPath_Click"); });
  // Selection of every list entry runs inside its own ErrorScope like the other handlers.
  on("mnuPopupfileSELECTALL", [] {
    ErrorScope scope;
    scope.run([] { subSetFileListSelection(true); });
  });
  // Entries 1 to 10 are wired except entry 2. Entry 2 is never connected and never ticked, and
  // patternTicks() always reports it as false.
  for (int i = 1; i <= 10; ++i) {
    if (i == 2) continue;
    QAction* entry = menuItem(QStringLiteral("mnuPopupfilePatternF(%1)").arg(i));
    // The handler sets the check marks itself: the toggle the menu already made is undone.
    connect(entry, &QAction::triggered, this, [this, entry, i](bool checked) {
      // Qt toggles a checkable action before it emits triggered. Putting the mark back lets
      // patternTicks(), inside the handler, read the ticks as they were before this click;
      // fctClickPattern needs that state.
      entry->setChecked(!checked);
      mnuPopupfilePatternF_Click(i);
    });
  }
  // Starts with every wired pattern entry ticked. The call uses menuItem's result directly, so all
  // nine entries must exist by now.
  subResetPatternMenu();

  // The folder popup.
  on("mnuPopupDirExplore", [] {
    // Needs a loaded browser, and acts only when the list's folder still exists.
    frmFiletree* browser = loadedFiletree();
    if (!browser) return;
    QString folder = browser->FileList()->path();
    if (fctFolderExists(folder)) subShowFolderInFileManager(folder);
  });
  on("mnuPopupDirSetFolder", [this] { mnuPopupDirSetFolder_Click(); });
  on("mnuPopupDirNewFolder", [this] { mnuPopupDirNewFolder_Click(); });
  on("mnuPopupDirRenFolder", [this] { mnuPopupDirRenFolder_Click(); });
  on("mnuPopupDirDelFolder", [this] { mnuPopupDirDelFolder_Click(); });
  on("mnuPopupDirRefresh", [] {
    // Does nothing when the file browser is not loaded.
    if (frmFiletree* browser = loadedFiletree()) browser->DirTree()->refreshFolders();
  });

  // The fullscreen popup.
  on("mnuPopupFullscreenSize", [this](bool checked) {
    // Undoes Qt's toggle, so when no fullscreen form or no chkAutosize box is loaded the click
    // leaves the mark unchanged.
    menuItem(QStringLiteral("mnuPopupFullscreenSize"))->setChecked(!checked);
    ErrorScope scope;
    scope.run([] {
      // Uses the already loaded fullscreen form; when none is found, the null result makes the box
      // lookup fail and nothing happens.
      QWidget* fullscreen = FormRegistry::instance().loaded(QStringLiteral("frmShowFS"));
      if (auto* box = fctFindControlAs<QCheckBox>(fullscreen, QStringLiteral("chkAutosize"))) {
        // A box in its third state counts as unticked.
        box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // The box's own handler fits or frees the picture and sets this item's check mark.
        runLoadedFormHandler(QStringLiteral("frmShowFS"), "chkAutosize_Click");
      }
    });
  });
  // These four commands reach frmShowFS only through runLoadedFormHandler, that is, the form that
  // is already loaded.
  on("mnuPopupFullscreenCenter", [] { runLoadedFormHandler(QStringLiteral("frmShowFS"), "subCenterImgShow"); });
  on("mnuPopupFullscreenCopy", [] { runLoadedFormHandler(QStringLiteral("frmShowFS"), "cmdCopy_Click"); });
  on("mnuPopupFullscreenStart", [] { runLoadedFormHandler(QStringLiteral("frmShowFS"), "cmdPlay_Click"); });
  on("mnuPopupFullscreenClose", [] { runLoadedFormHandler(QStringLiteral("frmShowFS"), "cmdQueryClose_Click"); });
  on("mnuPopupFullscreenFaster", [this] { mnuPopupFullscreenFaster_Click(); });
  on("mnuPopupFullscreenSlower", [this] { mnuPopupFullscreenSlower_Click(); });
  // The toggle is undone here, and mnuPopupFullscreenLoop_Click sets the mark from the slideshow's
  // loop box instead.
  on("mnuPopupFullscreenLoop", [this](bool checked) {
    menuItem(QStringLiteral("mnuPopupFullscreenLoop"))->setChecked(!checked);
    mnuPopupFullscreenLoop_Click();
  });
  // The nine background entries behave like radio items. A click on entry 3, for example, unticks
  // 0 to 2 and 4 to 8, ticks 3 and selects row 3 of cboBgColor. The entry order must therefore
  // match the combo box's rows.
  for (int i = 0; i <= 8; ++i) {
    QAction* entry = menuItem(QStringLiteral("mnuPopupFullscreenBackgrounds(%1)").arg(i));
    entry->setCheckable(true);
    connect(entry, &QAction::triggered, this, [this, i] {
      ErrorScope scope;
      scope.run([&] {
        for (int k = 0; k <= 8; ++k)
          menuItem(QStringLiteral("mnuPopupFullscreenBackgrounds(%1)").arg(k))->setChecked(k == i);
        QWidget* fullscreen = FormRegistry::instance().loaded(QStringLiteral("frmShowFS"));
        if (auto* list = fctFindControlAs<QComboBox>(fullscreen, QStringLiteral("cboBgColor")))
          list->setCurrentIndex(i);
      });
    });
  }

  // The Clipboard menu: the viewer's own buttons.
  const auto viewerShow = [](const char* option) {
    ErrorScope scope;
    scope.run([option] {
      QWidget* viewer = FormRegistry::instance().form(QStringLiteral("frmClipboard"));
      if (auto* box = fctFindControlAs<QAbstractButton>(viewer, QLatin1String(option))) box->setChecked(true);
      runFormHandler(QStringLiteral("frmClipboard"), "cmdShow_Click");
    });
  };
  on("mnuMenuClipboardShowDefault", [viewerShow] { viewerShow("OptDefWin"); });
  on("mnuMenuClipboardShowNew", [viewerShow] { viewerShow("OptNewWin"); });
  on("mnuMenuClipboardShowFullscreen", [viewerShow] { viewerShow("optFS"); });
  // Tiling takes its picture from the clipboard, with "cb" as the source, instead of going through
  // the viewer's buttons.
  on("mnuMenuClipboardShowTile", [] {
    ErrorScope scope;
    scope.run([] {
      subShowPicture(mainWindowWidget(), QStringLiteral("ShowTile"), QStringLiteral("cb"), nullptr, nullptr, QString());
    });
  });
  const std::pair<const char*, const char*> viewerButtons[] = {
      {"mnuMenuClipboardSaveTemp", "cmdSaveTemp_Click"}, {"mnuMenuClipboardLoadTemp", "cmdLoadTemp_Click"},
      {"mnuMenuClipboardSave", "cmdSave_Click"},         {"mnuMenuClipboardPRINT", "cmdPrint_Click"},
      {"mnuMenuClipboardInfo", "cmdInfo_Click"},         {"mnuMenuClipboardRefresh", "cmdRefresh_Click"},
      {"mnuMenuClipboardDelete", "cmdDelete_Click"},
  };
  // The handler name is copied into a plain pointer because C++17 lambdas cannot capture
  // structured bindings. The pointer names a string literal, so it stays valid for the
  // connection's lifetime.
  for (const auto& [item, handler] : viewerButtons) {
    const char* h = handler;
    on(item, [h] { runFormHandler(QStringLiteral("frmClipboard"), h); });
  }
  on("mnuMenuClipboardDelTemp", [this] { mnuMenuClipboardDelTemp_Click(); });

  // The View menu.
  on("mnuViewPictureSMALL", [] { runFormHandler(QStringLiteral("frmToolbox"), "cmdShowSmall_Click"); });
  on("mnuViewPictureDIASHOW", [] { runFormHandler(QStringLiteral("frmToolbox"), "cmdShowDia_Click"); });
  on("mnuViewPictureFolder", [this] { mnuViewPictureFolder_Click(); });
  on("mnuViewPicturePbrush", [] { runFormHandler(QStringLiteral("frmToolbox"), "cmdShowPbrush_Click"); });
  // false opens the first custom application and true the second, matching the C and C2 items.
  on("mnuViewPictureC", [] { subOpenFileWithCustomApp(false); });
  on("mnuViewPictureC2", [] { subOpenFileWithCustomApp(true); });
  on("mnuViewOPTIONS", [this] { mnuViewOPTIONS_Click(); });
  on("mnuViewREFRESH", [this] { mnuViewREFRESH_Click(); });
  // The switches set the check marks themselves.
  for (const char* name : {"mnuViewPictureLARGE", "mnuViewPictureSMALL", "mnuViewPictureDIASHOW"}) {
    QAction* item = menuItem(QLatin1String(name));
    connect(item, &QAction::triggered, this, [item](bool checked) {
      if (!checked) item->setChecked(true);
    });
  }

  // The Menu menu, Favorites, Tools and Help.
  on("mnuMenuOPENC", [this] { mnuMenuOPENC_Click(false); });
  on("mnuMenuOPENC2", [this] { mnuMenuOPENC_Click(true); });
  // Both start an empty program value with no file; the third argument is passed unchanged to
  // subShellOpenValue.
  on("mnuMenuOPENPB", [] { subShellOpenValue(QString(), QStringLiteral("pbrush"), 3); });
  on("mnuMenuOPENIE", [] { subShellOpenValue(QString(), QStringLiteral("iexplore"), 3); });
  // Favourite entries 0 to 11 are connected only if present. The handler acts on 0 to 9 and on 11,
  // so entry 10 does nothing.
  for (int i = 0; i <= 11; ++i) {
    if (QAction* item = menuItem(QStringLiteral("mnuFavoritesFav(%1)").arg(i)))
      connect(item, &QAction::triggered, this, [this, i] { mnuFavoritesFav_Click(i); });
  }
  on("mnuToolsColorPicker", [this] { mnuToolsColorPicker_Click(); });
  // Starts a support mail whose text begins with the given phrase.
  on("mnuHelpONLINE", [] { subSendSupportMail(QStringLiteral("Help request for ")); });
  on("mnuHelpREADME", [this] { mnuHelpREADME_Click(); });

  // Enabling when a menu opens.
  connect(menu(QStringLiteral("mnuFile")), &QMenu::aboutToShow, this, &MDIFormMain::mnuFile_Click);
  connect(menu(QStringLiteral("mnuMenuClipboard")), &QMenu::aboutToShow, this, &MDIFormMain::mnuMenuClipboard_Click);
  connect(menu(QStringLiteral("mnuPopupDir")), &QMenu::aboutToShow, this, &MDIFormMain::mnuPopupDir_Click);
  connect(menu(QStringLiteral("mnuPopupFile")), &QMenu::aboutToShow, this, &MDIFormMain::mnuPopupfile_Click);
}

// ---- File menu and file list popup ---------------------------------------------------

void MDIFormMain::mnuFile_Click() {
  // The selection's items come from strSelFileName. Paste depends only on whether the clipboard
  // holds a picture, not on any selection.
  ErrorScope scope;
  scope.run([this] {
    const SelectionItems items = fctSelectionItems(strSelFileName);
    enableItem(this, "mnuFilePLAY", items.playGif);
    enableItem(this, "mnuFileEXIF", items.showExif);
    for (const char* name : {"mnuFileCopy", "mnuFileShow", "mnuFileOpen", "mnuFileAtt", "mnuFilePrint", "mnuFileSave",
                             "mnuFileExplore", "mnuFileHtmlTag"})
      enableItem(this, name, items.selected);
    enableItem(this, "mnuFilePASTE", fctClipboardHasPicture());
  });
}

// The popup adds wallpaper, copy-path and select-all rules. Select all needs a loaded browser
// whose list holds at least one entry.
void MDIFormMain::mnuPopupfile_Click() {
  ErrorScope scope;
  scope.run([this] {
    const SelectionItems items = fctSelectionItems(strSelFileName);
    enableItem(this, "mnuPopupfileSetWallpaper", items.wallpaper);
    enableItem(this, "mnuPopupFilePLAY", items.playGif);
    enableItem(this, "mnuPopupFileExif", items.showExif);
    for (const char* name : {"mnuPopupfileSHOW", "mnuPopupfileExplore", "mnuPopupfileOpen", "mnuPopupfileATTRIBUTES",
                             "mnuPopupfileHtmlTag", "mnuPopupfileCOPYNAME", "mnuPopupfileCOPYPATHNAME"})
      enableItem(this, name, items.selected);
    enableItem(this, "mnuPopupfileCOPYPATH", fctCanCopyFolder(strSelFolder));
    frmFiletree* browser = loadedFiletree();
    enableItem(this, "mnuPopupfileSELECTALL", browser && browser->FileList()->listCount() > 0);
  });
}

// Index 0 opens the renamer and 1 the effects dialog; any other index does nothing. For the
// effects dialog the busy cursor is restored only after showFormModal returns.
void MDIFormMain::mnuFileBatchs_Click(int index) {
  ErrorScope scope;
  scope.run([index] {
    if (index == 0) {
      showFormModal(QStringLiteral("frmFileRenamer"), true);
    } else if (index == 1) {
      subSetBusyCursor();
      showFormModal(QStringLiteral("frmFileEffect"), true);
      subSetDefaultCursor();
    }
  });
}

// Index 0 is unused, so entries 1 to 10 map straight onto their indexes. Entry 2 and any missing
// entry read as false.
std::array<bool, 11> MDIFormMain::patternTicks() const {
  std::array<bool, 11> ticks{};
  for (int i = 1; i <= 10; ++i) {
    QAction* entry = menuItem(QStringLiteral("mnuPopupfilePatternF(%1)").arg(i));
    ticks[size_t(i)] = i != 2 && entry && entry->isChecked();
  }
  return ticks;
}

// Ticks entries 1 and 3 to 10; it calls menuItem's result without a check, so each of these must
// exist.
void MDIFormMain::subResetPatternMenu() {
  for (int i = 1; i <= 10; ++i)
    if (i != 2) menuItem(QStringLiteral("mnuPopupfilePatternF(%1)").arg(i))->setChecked(true);
}

// Reads the pre-click ticks and lets fctClickPattern compute the new set, then writes every mark
// back. It passes the pattern to a loaded browser and refreshes the list whether or not a browser
// is loaded.
void MDIFormMain::mnuPopupfilePatternF_Click(int index) {
  ErrorScope scope;
  scope.run([&] {
    const PatternTicks ticks = fctClickPattern(patternTicks(), index);
    for (int i = 1; i <= 10; ++i)
      if (i != 2) menuItem(QStringLiteral("mnuPopupfilePatternF(%1)").arg(i))->setChecked(ticks[size_t(i)]);
    if (frmFiletree* browser = loadedFiletree()) browser->setListPattern(fctPatternOf(ticks));
    subRefreshFileList(QStringLiteral("pattern"), QString(), false);
  });
}

// Needs one selected file with a non-empty name and path, and an extension that compares equal to
// "BMP"; anything else gets the error box.
void MDIFormMain::mnuPopupfileSetWallpaper_Click() {
  ErrorScope scope;
  scope.run([] {
    if (!fctCheckSingleFileSelected(true)) return;
    if (strSelFileName.isEmpty() || strSelFilePath.isEmpty() ||
        fctGetExtension(strSelFileName, true, false) != QLatin1String("BMP")) {
      msgBox(QStringLiteral("Error: Invalid or no file found, please select a *.BMP file."), PromptButtons::Ok,
             PromptIcon::Information);
      return;
    }
    if (msgBox(QStringLiteral("Set ''") + fctShortenText(strSelFilePath, 50) +
                   QStringLiteral("'' as your new desktop wallpaper?"),
               PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
      return;
    // Tiled is the default. A yes to the first question gives Stretched. A no and then a yes to
    // the second gives Centred. Two noes stay Tiled.
    WallpaperStyle style = WallpaperStyle::Tiled;
    const auto ask = [](const char* text, const char* title) {
      MessagePrompt question;
      question.title = QLatin1String(title);
      question.text = QLatin1String(text);
      question.icon = PromptIcon::Question;
      question.buttons = PromptButtons::YesNo;
      return prompts().message(question) == PromptAnswer::Yes;
    };
    if (ask("Stretch wallpaper to fullscreen?", "Stretch wallpaper"))
      style = WallpaperStyle::Stretched;
    else if (ask("Center new wallpaper on desktop?", "Center wallpaper"))
      style = WallpaperStyle::Centred;
    // The two values per style are: Stretched writes "2" and "0", Centred writes "0" and "0", and
    // Tiled writes "0" and "1". Both are written before the picture itself is set.
    const QString key = QStringLiteral("Control Panel\\Desktop");
    subWriteRegistryString(RegistryRoot::CurrentUser, key, QStringLiteral("WallpaperStyle"),
                           style == WallpaperStyle::Stretched ? QStringLiteral("2") : QStringLiteral("0"));
    subWriteRegistryString(RegistryRoot::CurrentUser, key, QStringLiteral("TileWallpaper"),
                           style == WallpaperStyle::Tiled ? QStringLiteral("1") : QStringLiteral("0"));
    // The picture is set in one step, so a refusal leaves the user's wallpaper as it was,
    // and the user hears of it.
    if (!platform().wallpaper->setWallpaper(strSelFilePath, style))
      msgBox(QStringLiteral("Error: The desktop did not accept the new wallpaper."), PromptButtons::Ok,
             PromptIcon::Warning);
  });
}

// Copies only the file name, and only when folder, path and name are all non-empty. Focus goes
// back to this window even when nothing was copied.
void MDIFormMain::mnuPopupfileCOPYNAME_Click() {
  ErrorScope scope;
  scope.run([this] {
    if (!fctCheckSingleFileSelected(true)) return;
    if (!strSelFolder.isEmpty() && !strSelFilePath.isEmpty() && !strSelFileName.isEmpty()) {
      subCopyTextToClipboard(strSelFileName);
    }
    subRestoreFocus(objectName(), this);
  });
}

// ---- Folder popup --------------------------------------------------------------------

void MDIFormMain::mnuPopupDir_Click() {
  // Explore and New need an existing folder. Rename and Delete also need a last path part and a
  // folder other than "/", so for "/" only the first two are enabled.
  ErrorScope scope;
  scope.run([this] {
    QString folder = strSelFolder;
    const bool exists = fctFolderExists(folder);
    const bool named = exists && !fctGetLastPathPart(strSelFolder).isEmpty() && strSelFolder != QLatin1String("/");
    enableItem(this, "mnuPopupDirExplore", exists);
    enableItem(this, "mnuPopupDirNewFolder", exists);
    enableItem(this, "mnuPopupDirRenFolder", named);
    enableItem(this, "mnuPopupDirDelFolder", named);
  });
}

// Move/copy mode is cancelled first. A clipboard text that names an existing folder becomes the
// dialog's start, and with Alt held it is taken directly with no dialog. A result that is not an
// existing folder changes nothing.
void MDIFormMain::mnuPopupDirSetFolder_Click() {
  ErrorScope scope;
  scope.run([this] {
    subCancelMoveCopyMode();
    QString clipboardText = QGuiApplication::clipboard()->text();
    const bool clipboardFolder = fctFolderExists(clipboardText);
    const QString start = clipboardFolder ? clipboardText : fctGetValidFolder(strSelFolder, 5);
    QString result;
    if (clipboardFolder && platform().keys->altDown())
      result = clipboardText;
    else
      result = fctBrowseForFolder(this, start);
    if (fctFolderExists(result)) subGoToFolder(result, true);
  });
}

// false asks for a new folder and true renames the selected one.
void MDIFormMain::mnuPopupDirNewFolder_Click() {
  ErrorScope scope;
  scope.run([] { subShowFolderDialog(false); });
}

void MDIFormMain::mnuPopupDirRenFolder_Click() {
  ErrorScope scope;
  scope.run([] { subShowFolderDialog(true); });
}

// A folder that no longer exists gets a warning and a refreshed file list, and nothing is deleted.
void MDIFormMain::mnuPopupDirDelFolder_Click() {
  ErrorScope scope;
  scope.run([] {
    QString folder = strSelFolder;
    if (!fctFolderExists(folder)) {
      msgBox(QStringLiteral("Error: Path not found."), PromptButtons::Ok, PromptIcon::Warning);
      refreshBrowserAfterMissingFolder();
      return;
    }
    // Cancel is the default answer, so only an explicit OK deletes.
    if (msgBox(QStringLiteral("Do you really want to delete this folder?\n\n[Folder: ") +
                   fctShortenText(strSelFolder, 50) + QStringLiteral("]\n\nWARNING: You can not undo this action!"),
               PromptButtons::OkCancel, PromptIcon::Warning, TitleSuffix::None,
               PromptAnswer::Cancel) != PromptAnswer::Ok)
      return;
    subSetBusyCursor();
    subSetAppStatus(true, QStringLiteral("Deleting folder..."));
    // The deletion runs in its own scope so that the status text and cursor below are reset after
    // it even when it raises an error.
    ErrorScope deleting;
    deleting.run([] {
      const QString target = strSelFolder;
      if (fctDeleteFolder(target, true)) {
        // The parent is the target minus its last part. If "/home/a/pics" has "pics" as its last
        // part, the browser goes to "/home/a/".
        QString parent = target.left(target.size() - fctGetLastPathPart(target).size());
        subGoToFolder(parent, true);
      }
    });
    subSetAppStatus(false, QString());
    subSetDefaultCursor();
  });
}

// ---- Fullscreen popup ----------------------------------------------------------------

namespace {
// The interval slider on the loaded fullscreen form, or null when that form or its slider is
// missing.
QAbstractSlider* fullscreenInterval() {
  return fctFindControlAs<QAbstractSlider>(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")),
                                           QStringLiteral("sclDiaShowTime"));
}
}  // namespace

void MDIFormMain::mnuPopupFullscreenFaster_Click() {
  // The new value comes from fctFasterInterval on the current one. Without a loaded fullscreen
  // form, nothing happens.
  if (QAbstractSlider* bar = fullscreenInterval()) bar->setValue(fctFasterInterval(bar->value()));
}

void MDIFormMain::mnuPopupFullscreenSlower_Click() {
  if (QAbstractSlider* bar = fullscreenInterval()) bar->setValue(fctSlowerInterval(bar->value()));
}

// The loop box lives on the slideshow form, frmShowDia, not the fullscreen form. A box in its
// third state becomes Checked, and the menu mark then follows the box.
void MDIFormMain::mnuPopupFullscreenLoop_Click() {
  ErrorScope scope;
  scope.run([this] {
    QWidget* slideshow = FormRegistry::instance().loaded(QStringLiteral("frmShowDia"));
    auto* loop = fctFindControlAs<QCheckBox>(slideshow, QStringLiteral("chkLoop"));
    if (!loop) return;
    loop->setCheckState(loop->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    menuItem(QStringLiteral("mnuPopupFullscreenLoop"))->setChecked(loop->checkState() != Qt::Unchecked);
  });
}

// ---- Clipboard menu ------------------------------------------------------------------

void MDIFormMain::mnuMenuClipboard_Click() {
  // Show, save, print and info need a picture on the clipboard. Loading and deleting the temporary
  // copy need that file to exist.
  ErrorScope scope;
  scope.run([this] {
    const bool picture = fctClipboardHasPicture();
    for (const char* name : {"mnuMenuClipboardShow", "mnuMenuClipboardShowDefault", "mnuMenuClipboardShowNew",
                             "mnuMenuClipboardShowFullscreen", "mnuMenuClipboardShowTile", "mnuMenuClipboardSaveTemp",
                             "mnuMenuClipboardSave", "mnuMenuClipboardPRINT", "mnuMenuClipboardInfo"})
      enableItem(this, name, picture);
    const bool temp = fctClipboardTempFileExists();
    enableItem(this, "mnuMenuClipboardLoadTemp", temp);
    enableItem(this, "mnuMenuClipboardDelTemp", temp);
  });
}

// Success is judged by the file being gone afterwards. If the file was already absent, the success
// message still appears.
void MDIFormMain::mnuMenuClipboardDelTemp_Click() {
  ErrorScope scope;
  scope.run([] {
    const QString path = fctJoinPath(programFolder(), QStringLiteral("tmpclpb08.tmp"));
    if (fctFileExists(path)) fctDeleteFile(path, true, false);
    if (fctFileExists(path))
      msgBox(QStringLiteral("Error temporary clipboard file, please try again."), PromptButtons::Ok,
             PromptIcon::Warning);
    else
      msgBox(QStringLiteral("Temporary clipboard file successfully deleted."), PromptButtons::Ok,
             PromptIcon::Information);
  });
}

// ---- View menu -----------------------------------------------------------------------

void MDIFormMain::mnuViewPictureFolder_Click() {
  ErrorScope scope;
  scope.run([] { showFormModal(QStringLiteral("frmFolderView"), true); });
}

// Nothing happens unless the user answers OK. The order is: cancel move mode, clear undo, delete
// the clipboard viewer, unload all forms, optionally reset settings, write settings, reinitialise,
// and finally unload the splash window. Settings are written after the optional reset, so reset
// values are what get saved.
void MDIFormMain::mnuViewREFRESH_Click() {
  ErrorScope scope;
  if (msgBox(
          QStringLiteral("Refresh ") + AppInfo::kTitle + QStringLiteral("?\nWARNING: Unsaved pictures may get lost!"),
          PromptButtons::OkCancel, PromptIcon::Question, TitleSuffix::None, PromptAnswer::Cancel) != PromptAnswer::Ok)
    return;
  scope.run([] { subCancelMoveCopyMode(); });
  scope.run([] { subClearUndoRedo(); });
  scope.run([] { MainServices::hooks().clipboardViewerDelete(); });
  subUnloadAllForms();
  if (msgBox(QStringLiteral("Do you want to reset autosaved settings?"), PromptButtons::YesNo, PromptIcon::Question) ==
      PromptAnswer::Yes)
    subResetSavedSettings();
  scope.run([] { subWriteSettingsFile(); });
  scope.run([] { subInitGlobals(); });
  subInitApplication();
  FormRegistry::instance().unload(QStringLiteral("frmSplash"));
}

// After the options dialog closes, the method returns unless varPortableSettings is set. Only then
// are the forms torn down and the settings written, backed up and reset.
void MDIFormMain::mnuViewOPTIONS_Click() {
  ErrorScope scope;
  scope.run([] { showFormModal(QStringLiteral("frmOptions"), true); });
  if (!varPortableSettings) return;
  scope.run([] { subClearUndoRedo(); });
  scope.run([] { MainServices::hooks().clipboardViewerDelete(); });
  subUnloadAllForms();
  scope.run([] { subWriteSettingsFile(); });
  // The reset goes ahead only with a backup that holds the settings as they were.
  if (!fctBackupSettingsFile(fctGetSettingsFile(), fctSettingsBackupPath())) {
    msgBox(QStringLiteral("Error: The settings file could not be backed up, the portable settings were not applied.") +
               filePathLine(fctSettingsBackupPath()),
           PromptButtons::Ok, PromptIcon::Warning);
    scope.run([] { subInitGlobals(); });
    subInitApplication();
    FormRegistry::instance().unload(QStringLiteral("frmSplash"));
    return;
  }
  scope.run([] {
    subResetSettings();
    subWriteSettingsFile();
  });
  scope.run([] { subInitGlobals(); });
  subInitApplication();
  // Shell integration is registered or removed according to the AddShortcut setting read after the
  // reset.
  scope.run([] { subRegisterShellIntegration(fctSettingFlagIsOn(Settings.AddShortcut)); });
  FormRegistry::instance().unload(QStringLiteral("frmSplash"));
}

// ---- Menu, Favorites, Tools, Help ----------------------------------------------------

void MDIFormMain::mnuMenuOPENC_Click(bool second) {
  // Takes the second custom application's path when second is true. If opening it leaves an error
  // pending, that error is discarded, a message is shown and the options dialog opens.
  const QString path = second ? Settings.C2AppPath : Settings.CAppPath;
  ErrorScope scope;
  scope.run([&] { subShellOpenValue(QString(), path, 3); });
  if (scope.hasPending()) {
    scope.discard();
    msgBox(QStringLiteral("An error has occurred, your application can not be loaded."), PromptButtons::Ok,
           PromptIcon::Information);
    mnuViewOPTIONS_Click();
  }
}

// Move/copy mode is cancelled for every index. For entries 0 to 9, the item's data holds the
// folder; the tree is hidden while that folder is selected and clicked, then shown again. Entry 11
// opens the favourites manager.
void MDIFormMain::mnuFavoritesFav_Click(int index) {
  ErrorScope scope;
  scope.run([&] {
    subCancelMoveCopyMode();
    if (index >= 0 && index <= 9) {
      frmFiletree* browser = loadedFiletree();
      QAction* item = menuItem(QStringLiteral("mnuFavoritesFav(%1)").arg(index));
      if (!browser || !item) return;
      browser->DirTree()->hide();
      browser->DirTree()->setSelectedFolder(item->data().toString());
      browser->subDirTreeClick();
      browser->DirTree()->show();
    } else if (index == 11) {
      subShowFavoritesManager();
      subSetDefaultCursor();
    }
  });
}

// The picker itself is started by subStartColorPicker.
void MDIFormMain::mnuToolsColorPicker_Click() {
  ErrorScope scope;
  scope.run([] { subStartColorPicker(); });
}

void MDIFormMain::mnuHelpREADME_Click() {
  ErrorScope scope;
  scope.run([] {
    // The program folder's copy first, then the one shipped beside the executable.
    QString readme = fctJoinPath(programFolder(), QStringLiteral("Glimmerpane_README.txt"));
    if (!fctFileExists(readme))
      readme = fctJoinPath(QCoreApplication::applicationDirPath(), QStringLiteral("Glimmerpane_README.txt"));
    if (fctFileExists(readme)) {
      subShowTextFile(readme);
      return;
    }
    // When no readme exists in either place, an information box titled with the program's caption
    // says so.
    MessagePrompt box;
    box.title = versionCaption();
    box.text = QStringLiteral("Unable to display readme contents. There is no readme available.");
    box.icon = PromptIcon::Information;
    prompts().message(box);
  });
}
