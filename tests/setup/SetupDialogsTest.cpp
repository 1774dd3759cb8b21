/*
 * Exercises the setup side of the program: the "Open With" entry, taking over earlier settings
 * files, and the shortcuts, uninstall and options dialogs. All of this runs against real files in
 * the standard user folders. SetUp starts each test from an empty program folder and emptied
 * applications, desktop and config locations. It then rebuilds the form registry and loads the
 * default settings into the global Settings. Prompts take their answers from a scripted queue in
 * order, opened URLs are recorded by the fake platform, and generated entries are also checked
 * with the external desktop-file-validate tool.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/DesktopEntry.h"
#include "setup/RegisterSetup.h"
#include "setup/ShellIntegration.h"
#include "setup/frmOptions.h"
#include "setup/frmShortcuts.h"
#include "setup/frmUninstall.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"
#include "support/SpinArrows.h"
#include "support/TestEnvironment.h"

namespace {

// Returns an empty string when the file cannot be opened, so a missing file compares equal to
// empty text.
QString readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Parent folders are made first; the default content only makes the file exist. A failed
// ASSERT_TRUE returns from this helper alone, so the calling test keeps running.
void writeFile(const QString& path, const QByteArray& content = "x") {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// desktop-file-validate's verdict on a file: empty when it has no error to report.
QString validatorErrors(const QString& path) {
  // Waits up to 20 seconds; a timeout or a failed start yields a non-empty message, so the check
  // fails. Only lines containing "error:" count, because the tool also prints other notes, and a
  // non-zero exit with no such line reports the whole output.
  QProcess validate;
  validate.start(QStringLiteral("desktop-file-validate"), {path});
  if (!validate.waitForFinished(20000)) return QStringLiteral("desktop-file-validate did not run");
  const QString output = QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
  QStringList errors;
  for (const QString& line : output.split(QLatin1Char('\n')))
    if (line.contains(QLatin1String("error:"))) errors << line;
  if (validate.exitCode() != 0 && errors.isEmpty()) errors << output;
  return errors.join(QLatin1Char('\n'));
}

// The files of a folder, leaving out the desktop's own index of which entry opens which type.
QStringList entriesIn(const QString& folder) {
  // Sorted by name, so results can be compared with literal lists in a fixed order.
  QStringList files = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  files.removeAll(QStringLiteral("mimeinfo.cache"));
  return files;
}

class SetupDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh program folder means no settings file from an earlier test can be picked up.
    TestEnvironment::freshProgramFolder();
    applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Emptied and then recreated, so entry listings start empty; some tests remove them again to
    // act like a fresh account.
    QDir(applications).removeRecursively();
    QDir(desktop).removeRecursively();
    QDir().mkpath(applications);
    QDir().mkpath(desktop);
    // The user's list of default applications and the program's note of what it named there.
    config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QFile::remove(config + QStringLiteral("/mimeapps.list"));
    QDir(config + QStringLiteral("/glimmerpane")).removeRecursively();
    // Dialogs opened modally are only collected, so a button that opens another dialog returns at
    // once.
    setModalRunner([this](QDialog* dialog) { modal.push_back(dialog); });
    FormRegistry::instance().clear();
    registerSetupForms();
    // Every test starts from the defaults; later checks rely on them, for example ConfirmClose "0"
    // and WarnSize "5000".
    subSetDefaultSettings();
    Settings = DefaultSettings;
    // Global and switched on by the portable-settings test, so it is reset here.
    varPortableSettings = false;
    bitAppBusy = false;
  }
  void TearDown() override {
    FormRegistry::instance().clear();
    // Closes anything a test left open and flushes deferred deletes, so no widget survives into
    // the next test.
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QString groupFolder() const { return applications + QStringLiteral("/Glimmerpane"); }

  QString applications;
  QString desktop;
  QString config;
  std::vector<QPointer<QDialog>> modal;
  FakePlatform platform;
  ScriptedPrompts prompts;
};

}  // namespace

// ---- the "Open With" entry and the first run ----

TEST_F(SetupDialogs, InstallingTwiceWritesOnlyTheOpenWithEntryAndRemovingTwiceIsSilent) {
  // Installing writes one entry whose MimeType lists the picture types and folders, and whose Exec
  // runs the program on a single file (%f).
  subRegisterShellIntegration(true);
  const QString entry = applications + QStringLiteral("/Glimmerpane.desktop");
  ASSERT_TRUE(QFile::exists(entry));
  const QString first = readAll(entry);
  EXPECT_EQ(desktopEntryValue(first, QStringLiteral("MimeType")),
            QStringLiteral("image/bmp;image/x-bmp;image/x-ms-bmp;image/gif;image/jpeg;image/x-wmf;image/x-emf;"
                           "image/vnd.microsoft.icon;image/x-icon;image/x-win-bitmap;inode/directory;"));
  EXPECT_EQ(desktopExecSplit(desktopEntryValue(first, QStringLiteral("Exec"))),
            (QStringList{fctProgramFile(), QStringLiteral("%f")}));
  EXPECT_EQ(validatorErrors(entry), QString());

  // A second install must leave one file with the same bytes, so repeated installs add nothing.
  subRegisterShellIntegration(true);
  EXPECT_EQ(entriesIn(applications), QStringList{QStringLiteral("Glimmerpane.desktop")});
  EXPECT_EQ(readAll(entry), first);

  // The second removal finds nothing to remove and must still raise no prompt.
  subRegisterShellIntegration(false);
  subRegisterShellIntegration(false);
  EXPECT_TRUE(entriesIn(applications).isEmpty());
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(SetupDialogs, AProgramPathWithBlanksQuotesDollarsAndBackslashesStillGivesAValidExecLine) {
  // Blanks, double quotes, dollar, backticks, backslash and percent all need escaping in an Exec
  // line.
  const QString program = QStringLiteral("/opt/my \"odd\" $HOME `x` back\\slash 100%/glimmerpane");
  const DesktopEntry entry = fctOpenWithEntry(program);
  const QString text = desktopEntryText(entry);
  // After splitting, the expected line is env, then the path exactly as given, then %f; the text
  // written to disk must also pass the validator.
  EXPECT_EQ(desktopExecSplit(desktopEntryValue(text, QStringLiteral("Exec"))),
            (QStringList{QStringLiteral("env"), program, QStringLiteral("%f")}));
  const QString path = applications + QStringLiteral("/odd.desktop");
  writeFile(path, text.toUtf8());
  EXPECT_EQ(validatorErrors(path), QString());
}

TEST_F(SetupDialogs, TheFirstRunTakesOverTheNewestEarlierSettingsFileOnlyAndRemovesOldTraces) {
  const QString program = programFolder();
  // The PICWINS values 7 and 3 show which file was taken: the glimpa01 file is copied and deleted
  // along with its script, and the older-generation file stays.
  writeFile(program + QStringLiteral("/glimpa01_settings.ini"), "[GLOBAL]\nPICWINS=7\n");
  writeFile(program + QStringLiteral("/glim_settings.ini"), "[GLOBAL]\nPICWINS=3\n");
  writeFile(program + QStringLiteral("/glimpa01IE.vbs"));
  // An entry left by the earlier generation must be removed too, without any prompt.
  writeFile(applications + QStringLiteral("/Glimmerpane01.desktop"));
  subRemoveOldVersionFiles();
  EXPECT_EQ(readAll(fctGetSettingsFile()), QStringLiteral("[GLOBAL]\nPICWINS=7\n"));
  EXPECT_FALSE(QFile::exists(program + QStringLiteral("/glimpa01_settings.ini")));
  EXPECT_TRUE(QFile::exists(program + QStringLiteral("/glim_settings.ini")));
  EXPECT_FALSE(QFile::exists(program + QStringLiteral("/glimpa01IE.vbs")));
  EXPECT_FALSE(QFile::exists(applications + QStringLiteral("/Glimmerpane01.desktop")));
  EXPECT_EQ(prompts.count(), 0u);

  // Only the older generation's file left: it is taken when no current file exists.
  QFile::remove(fctGetSettingsFile());
  subRemoveOldVersionFiles();
  EXPECT_EQ(readAll(fctGetSettingsFile()), QStringLiteral("[GLOBAL]\nPICWINS=3\n"));
}

// ---- shortcuts ----

TEST_F(SetupDialogs, TheFirstRunDialogTicksEveryPlaceThatExistsAndQuickLaunchIsNeverOffered) {
  // With the desktop folder absent its box is disabled; the menu box stays enabled and ticked
  // because its folder is made.
  QDir(desktop).removeRecursively();
  QDir(applications).removeRecursively();  // a fresh account: the menu's folder is made
  auto* dialog = new frmShortcuts;
  // true marks the first run, which ticks every enabled box; false reads the boxes from the
  // entries that already exist.
  dialog->subHandleChecks(true);
  EXPECT_TRUE(dialog->chkStartmenu()->isEnabled());
  EXPECT_TRUE(dialog->chkStartmenu()->isChecked());
  EXPECT_FALSE(dialog->chkDesktop()->isEnabled());
  EXPECT_FALSE(dialog->chkQuickLaunch()->isEnabled());
  EXPECT_EQ(dialog->lblWelcome1()->text(), QStringLiteral("Welcome to"));
  EXPECT_EQ(dialog->lblWelcome2()->text(), QStringLiteral("Glimmerpane"));
  // With no readme in the program folder, OK writes only the main entry and the website entry, and
  // it does not create the desktop folder.
  dialog->cmdOk_Click();
  EXPECT_EQ(entriesIn(groupFolder()),
            (QStringList{QStringLiteral("Glimmerpane.desktop"), QStringLiteral("Visit Website.desktop")}))
      << "no readme shipped here, so no readme entry";
  EXPECT_FALSE(QDir(desktop).exists()) << "a place that does not exist is left alone";
}

// A run with a program folder of its own still finds the readme shipped beside the executable.
TEST_F(SetupDialogs, TheReadmeEntryPointsToTheReadmeBesideTheExecutable) {
  QTemporaryDir beside;
  const QString readme = beside.filePath(QStringLiteral("Glimmerpane_README.txt"));
  writeFile(readme, "read me");
  // Reset right after construction, yet the readme entry still appears, so the dialog must look up
  // the readme while it is being built.
  setExecutableFolder(beside.path());
  auto* dialog = new frmShortcuts;
  setExecutableFolder(QString());
  dialog->subHandleChecks(true);
  dialog->cmdOk_Click();
  ASSERT_TRUE(entriesIn(groupFolder()).contains(QStringLiteral("Readme.desktop")));
  // The entry must name the readme by its full path beside the executable.
  EXPECT_TRUE(readAll(groupFolder() + QStringLiteral("/Readme.desktop")).contains(readme));
}

TEST_F(SetupDialogs, OkCreatesValidLaunchersAndUntickingRemovesOnlyOurOwn) {
  // A readme in the program folder adds a third entry to the group folder.
  writeFile(programFolder() + QStringLiteral("/Glimmerpane_README.txt"), "read me");
  auto* dialog = new frmShortcuts;
  dialog->subHandleChecks(true);
  dialog->cmdOk_Click();
  const QStringList ours{QStringLiteral("Glimmerpane.desktop"), QStringLiteral("Readme.desktop"),
                         QStringLiteral("Visit Website.desktop")};
  ASSERT_EQ(entriesIn(groupFolder()), ours);
  ASSERT_EQ(entriesIn(desktop), QStringList{QStringLiteral("Glimmerpane.desktop")});
  for (const QString& name : ours)
    EXPECT_EQ(validatorErrors(groupFolder() + QLatin1Char('/') + name), QString()) << name.toStdString();
  EXPECT_EQ(validatorErrors(desktop + QStringLiteral("/Glimmerpane.desktop")), QString());
  // The desktop copy must also carry an execute bit.
  EXPECT_TRUE(QFileInfo(desktop + QStringLiteral("/Glimmerpane.desktop")).isExecutable());

  // Opened again from the options: the boxes follow what exists.
  writeFile(groupFolder() + QStringLiteral("/mine.txt"), "the user's own");
  QFile::remove(desktop + QStringLiteral("/Glimmerpane.desktop"));
  auto* again = new frmShortcuts;
  again->subHandleChecks(false);
  EXPECT_TRUE(again->chkStartmenu()->isChecked());
  EXPECT_FALSE(again->chkDesktop()->isChecked());
  again->chkStartmenu()->setChecked(false);
  // Unticking the menu box removes only the three entries of the program, so the folder stays
  // because mine.txt remains.
  again->cmdOk_Click();
  EXPECT_EQ(entriesIn(groupFolder()), QStringList{QStringLiteral("mine.txt")});
  EXPECT_TRUE(entriesIn(desktop).isEmpty());

  // Without anything of the user's inside, the group folder goes with our entries.
  auto* third = new frmShortcuts;
  third->subHandleChecks(true);
  third->cmdOk_Click();
  QFile::remove(groupFolder() + QStringLiteral("/mine.txt"));
  auto* fourth = new frmShortcuts;
  fourth->chkStartmenu()->setChecked(false);
  fourth->chkDesktop()->setChecked(false);
  fourth->cmdOk_Click();
  EXPECT_FALSE(QDir(groupFolder()).exists());
  EXPECT_TRUE(entriesIn(desktop).isEmpty());
}

TEST_F(SetupDialogs, CancelCreatesAndRemovesNothing) {
  auto* dialog = new frmShortcuts;
  dialog->subHandleChecks(true);
  QPointer<frmShortcuts> watch(dialog);
  // Cancel after first-run ticking schedules the dialog's deletion and writes no entry.
  dialog->cmdCancel_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());
  EXPECT_FALSE(QDir(groupFolder()).exists());
  EXPECT_TRUE(entriesIn(desktop).isEmpty());
}

// ---- uninstall ----

TEST_F(SetupDialogs, UninstallAskedAndCancelledRemovesNothing) {
  // The entry exists beforehand, so its survival after Cancel can be checked.
  subRegisterShellIntegration(true);
  auto* uninstall = new frmUninstall;
  EXPECT_EQ(uninstall->windowTitle(), QStringLiteral("Glimmerpane - Uninstall"));
  EXPECT_EQ(uninstall->lblInfo()->text(),
            QStringLiteral("Click OK to completely remove Glimmerpane from your system..."));
  EXPECT_TRUE(uninstall->cmdCancel()->isDefault()) << "Enter cancels unless OK has the focus";
  // The scripted Cancel answers the confirmation question, so nothing is removed and AddShortcut
  // keeps the value "1".
  prompts.answer(PromptAnswer::Cancel);
  uninstall->cmdOk_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Do you really want to uninstall Glimmerpane?"));
  EXPECT_TRUE(QFile::exists(applications + QStringLiteral("/Glimmerpane.desktop")));
  EXPECT_EQ(Settings.AddShortcut, QStringLiteral("1"));
}

TEST_F(SetupDialogs, UninstallRemovesEveryLauncherSwitchesTheIntegrationOffAndOffersTheFolder) {
  writeFile(programFolder() + QStringLiteral("/Glimmerpane_README.txt"), "read me");
  auto* shortcuts = new frmShortcuts;
  shortcuts->subHandleChecks(true);
  shortcuts->cmdOk_Click();
  subRegisterShellIntegration(true);
  // A settings file exists before uninstall, so the test can check that files in the program
  // folder are kept.
  writeFile(fctGetSettingsFile(), "[GLOBAL]\nADDSHORTCUT=1\n");

  auto* uninstall = new frmUninstall;
  // Two answers are queued: one for the confirmation and one for the closing notice, which names
  // the program folder that is then opened.
  prompts.answer(PromptAnswer::Ok).answer(PromptAnswer::Ok);
  uninstall->cmdOk_Click();
  EXPECT_FALSE(QDir(groupFolder()).exists());
  EXPECT_TRUE(entriesIn(desktop).isEmpty());
  EXPECT_TRUE(entriesIn(applications).isEmpty());
  // AddShortcut drops to "0" in memory once the integration is switched off.
  EXPECT_EQ(Settings.AddShortcut, QStringLiteral("0"));
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.last().text,
            QStringLiteral("Uninstallation done, remove application folder manually for completion!\r\n\r\n[Folder: ") +
                programFolder() + QLatin1Char(']'));
  ASSERT_EQ(platform.opener.opened.size(), 1u);
  EXPECT_EQ(platform.opener.opened.front().toLocalFile(), programFolder());
  // Nothing of the program folder is deleted.
  EXPECT_TRUE(QFile::exists(fctGetSettingsFile()));
  EXPECT_TRUE(QFile::exists(programFolder() + QStringLiteral("/Glimmerpane_README.txt")));
}

// Everything the program put in the user's folders goes: the launchers, the "Open With"
// entry, the icon they show, the preview caches and the defaults it named in the user's
// mimeapps.list. What other programs keep there stays.
TEST_F(SetupDialogs, UninstallLeavesNothingOfTheProgramInTheUsersFolders) {
  // The user's data and cache roots; the icons tree is emptied so the icon folders made by the
  // install can be checked for removal later.
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString cacheHome = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  QDir(dataHome + QStringLiteral("/icons")).removeRecursively();
  // A 32x32 window icon makes the install write a 32x32 icon file; the previous icon is put back
  // right after the install.
  QImage square(32, 32, QImage::Format_ARGB32);
  square.fill(Qt::darkGreen);
  const QIcon previous = QGuiApplication::windowIcon();
  QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(square)));
  // The desktop opens folders and JPEG pictures with applications no list names; the
  // start names them so, and the uninstall takes exactly that back.
  const QString mimeApps = config + QStringLiteral("/mimeapps.list");
  // The user's own default and added association must come back byte for byte after uninstall.
  const QByteArray usersList =
      "[Default Applications]\ntext/plain=editor.desktop\n\n[Added Associations]\n"
      "image/png=viewer.desktop;\n";
  writeFile(mimeApps, usersList);
  // Each table answers one platform query: the current default per type, the applications offered
  // per type, and the applications installed.
  platform.associations.defaults = {{QStringLiteral("inode/directory"), QStringLiteral("files.desktop")},
                                    {QStringLiteral("image/jpeg"), QStringLiteral("viewer.desktop")}};
  platform.associations.offered = {{QStringLiteral("inode/directory"), {QStringLiteral("files.desktop")}},
                                   {QStringLiteral("image/jpeg"), {QStringLiteral("viewer.desktop")}}};
  platform.associations.installed = {QStringLiteral("files.desktop"), QStringLiteral("viewer.desktop"),
                                     QStringLiteral("editor.desktop")};
  auto* shortcuts = new frmShortcuts;
  shortcuts->subHandleChecks(true);
  shortcuts->cmdOk_Click();
  subRegisterShellIntegration(true);
  QGuiApplication::setWindowIcon(previous);
  // The install appends the two types under Default Applications, after the user's text/plain line
  // and before the blank line that ends the section.
  EXPECT_EQ(readAll(mimeApps).toUtf8(),
            "[Default Applications]\ntext/plain=editor.desktop\nimage/jpeg=viewer.desktop\n"
            "inode/directory=files.desktop\n\n[Added Associations]\nimage/png=viewer.desktop;\n");
  const QString icon = dataHome + QStringLiteral("/icons/hicolor/32x32/apps/glimmerpane.png");
  ASSERT_TRUE(QFile::exists(icon));
  // An icon of another program in a different size folder must survive.
  const QString otherIcon = dataHome + QStringLiteral("/icons/hicolor/48x48/apps/other.png");
  writeFile(otherIcon);
  // The preview cache under the generic cache root and the program's own cache location must both
  // go, while other/kept.tmp stays.
  const QString previews = cacheHome + QStringLiteral("/glimmerpane");
  writeFile(previews + QStringLiteral("/preview.tmp"));
  const QString ownCache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  writeFile(ownCache + QStringLiteral("/tmpGpYP8.tmp"));
  const QString otherCache = cacheHome + QStringLiteral("/other/kept.tmp");
  writeFile(otherCache);
  auto* uninstall = new frmUninstall;
  // Confirm, then Cancel the closing notice; the removal has already happened by then.
  prompts.answer(PromptAnswer::Ok).answer(PromptAnswer::Cancel);
  uninstall->cmdOk_Click();
  EXPECT_TRUE(entriesIn(applications).isEmpty());
  EXPECT_TRUE(entriesIn(desktop).isEmpty());
  EXPECT_FALSE(QFile::exists(icon));
  EXPECT_FALSE(QDir(dataHome + QStringLiteral("/icons/hicolor/32x32")).exists()) << "the folders it made go too";
  EXPECT_TRUE(QFile::exists(otherIcon));
  EXPECT_FALSE(QDir(previews).exists());
  EXPECT_FALSE(QDir(ownCache).exists());
  EXPECT_TRUE(QFile::exists(otherCache));
  // The data root itself stays; only folders the install created are removed.
  EXPECT_TRUE(QDir(dataHome).exists());
  EXPECT_EQ(readAll(mimeApps).toUtf8(), usersList);
  EXPECT_FALSE(QDir(config + QStringLiteral("/glimmerpane")).exists());
}

// ---- options ----

TEST_F(SetupDialogs, OptionsShowTheCurrentSettingsAndResetShowsTheDefaults) {
  // Values unlike the defaults, so every field the dialog shows can be traced back to Settings.
  Settings.CAppCaption = QStringLiteral("Gimp");
  Settings.CAppPath = QStringLiteral("/usr/bin/gimp");
  Settings.C2AppCaption = QStringLiteral("Ink");
  Settings.C2AppPath = QStringLiteral("/usr/bin/ink");
  Settings.WarnSize = QStringLiteral("3000");
  Settings.PicWins = QStringLiteral("4");
  Settings.SaveLastPath = QStringLiteral("1");
  Settings.DefPath = QStringLiteral("/tmp");
  Settings.ShowHidden = QStringLiteral("0");
  Settings.CheckJpgDll = QStringLiteral("0");
  Settings.ShowMDIScroll = QStringLiteral("1");
  auto* options = new frmOptions;
  EXPECT_TRUE(bitAppBusy);
  EXPECT_EQ(options->windowTitle(), QStringLiteral("Settings"));
  // Application 1 is selected. Because SaveLastPath is "1", the startup path box and its search
  // button are disabled.
  EXPECT_TRUE(options->optCustomAppl(1)->isChecked());
  EXPECT_EQ(options->txtCName()->text(), QStringLiteral("Gimp"));
  EXPECT_EQ(options->txtCPath()->text(), QStringLiteral("/usr/bin/gimp"));
  EXPECT_EQ(options->txt3Value()->text(), QStringLiteral("3000"));
  EXPECT_EQ(options->txt2Value()->text(), QStringLiteral("4"));
  EXPECT_EQ(options->txtDefaultStartupPath()->text(), QStringLiteral("/tmp"));
  EXPECT_FALSE(options->txtDefaultStartupPath()->isEnabled()) << "Save Last Path is ticked";
  EXPECT_FALSE(options->cmdSearchDefaultPath()->isEnabled());
  EXPECT_FALSE(options->chkShowHidden()->isChecked());
  // CheckJpgDll "0" leaves the extended check item unticked; the scroll item shows its setting but
  // cannot be changed.
  EXPECT_FALSE(options->mnuExtendedCheck()->isChecked());
  EXPECT_TRUE(options->mnuExtendedShowMDIScroll()->isChecked());
  EXPECT_FALSE(options->mnuExtendedShowMDIScroll()->isEnabled());

  // Reset fills the controls with the defaults (size 5000, windows 10) and leaves Settings alone;
  // Cancel then discards them, so no file is written.
  options->cmdResetall_Click();
  EXPECT_EQ(options->txtCName()->text(), QString());
  EXPECT_EQ(options->txt3Value()->text(), QStringLiteral("5000"));
  EXPECT_EQ(options->txt2Value()->text(), QStringLiteral("10"));
  EXPECT_TRUE(options->txtDefaultStartupPath()->isEnabled());
  EXPECT_TRUE(options->chkShowHidden()->isChecked());
  EXPECT_TRUE(options->mnuExtendedCheck()->isChecked());
  options->cmdCancel_Click();
  EXPECT_FALSE(bitAppBusy);
  EXPECT_EQ(Settings.CAppCaption, QStringLiteral("Gimp")) << "nothing is stored before Apply";
  EXPECT_FALSE(QFile::exists(fctGetSettingsFile()));
}

TEST_F(SetupDialogs, TheArrowsWrapAtBothEnds) {
  auto* options = new frmOptions;
  struct Case {
    QSpinBox* control;
    QLineEdit* box;
    int from;
    int steps;
    const char* shown;
  };
  // The size runs from 500 to 15000 in steps of 500 and the window count from 1 to 20. Stepping
  // past either end wraps: 15000 +1 shows 500, 1 -1 shows 20, and 5000 +1 shows 5500.
  const Case cases[] = {
      {options->udnFileSizeWarn(), options->txt3Value(), 15000, 1, "500"},
      {options->udnFileSizeWarn(), options->txt3Value(), 500, -1, "15000"},
      {options->udnFileSizeWarn(), options->txt3Value(), 5000, 1, "5500"},
      {options->udnPicWin(), options->txt2Value(), 20, 1, "1"},
      {options->udnPicWin(), options->txt2Value(), 1, -1, "20"},
      {options->udnPicWin(), options->txt2Value(), 7, -1, "6"},
  };
  for (const Case& c : cases) {
    // Signals are blocked while the start value is set, so the text box changes only through the
    // step under test.
    c.control->blockSignals(true);
    c.control->setValue(c.from);
    c.control->blockSignals(false);
    c.control->stepBy(c.steps);
    EXPECT_EQ(c.box->text(), QLatin1String(c.shown)) << c.from << " by " << c.steps;
  }
  // A value typed into the size box leaves the arrows where they were.
  options->udnFileSizeWarn()->blockSignals(true);
  options->udnFileSizeWarn()->setValue(5000);
  options->udnFileSizeWarn()->blockSignals(false);
  options->txt3Value()->setText(QStringLiteral("7000"));
  options->udnFileSizeWarn()->stepBy(1);
  EXPECT_EQ(options->txt3Value()->text(), QStringLiteral("5500"));
  options->cmdCancel_Click();
}

TEST_F(SetupDialogs, TheUpDownControlsShowTheirArrowsButNotTheirNumber) {
  // Checked under both AddOfficeBorder values; each dialog is shown first so the controls have
  // been laid out before they are inspected.
  for (const char* advancedStyle : {"1", "0"}) {
    Settings.AddOfficeBorder = QLatin1String(advancedStyle);
    auto* options = new frmOptions;
    options->show();
    for (QSpinBox* control : {options->udnFileSizeWarn(), options->udnPicWin()}) {
      // Any fault reported fails the check, with the style value and the joined descriptions in
      // the message.
      const QStringList faults = spinArrowFaults(control);
      EXPECT_TRUE(faults.isEmpty()) << "advanced style " << advancedStyle << ": "
                                    << faults.join(QLatin1String("; ")).toStdString();
    }
    options->cmdCancel_Click();
  }
}

TEST_F(SetupDialogs, TheSizeBoxTakesDigitsAndBackspaceOnly) {
  auto* options = new frmOptions;
  options->txt3Value()->clear();
  // Each key is sent as text with key code 0; the letter and the minus are dropped, so 4 and 2
  // give 42.
  for (const QString& key : {QStringLiteral("4"), QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("2")}) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
    QCoreApplication::sendEvent(options->txt3Value(), &press);
  }
  EXPECT_EQ(options->txt3Value()->text(), QStringLiteral("42"));
  options->cmdCancel_Click();
}

TEST_F(SetupDialogs, MovingBetweenApplicationsFollowsTheExchangeRules) {
  QTemporaryDir tools;
  // Only View.exe gets the owner execute bit; notes.txt has none, so it does not count as a
  // program.
  const QString viewer = tools.path() + QStringLiteral("/View.exe");
  writeFile(viewer);
  QFile::setPermissions(viewer, QFile::permissions(viewer) | QFileDevice::ExeOwner);
  const QString notProgram = tools.path() + QStringLiteral("/notes.txt");
  writeFile(notProgram);

  auto* options = new frmOptions;
  // A path that names no program refuses the move.
  options->txtCName()->setText(QStringLiteral("Notes"));
  options->txtCPath()->setText(notProgram);
  // Returns whether the switch is allowed; a refusal keeps application 1 selected and leaves the
  // typed path as it was.
  EXPECT_FALSE(options->optCustomAppl_MouseDown(2));
  EXPECT_EQ(
      prompts.last().text,
      QStringLiteral("Error: Selected application doesn't seem to exist, please enter a valid application file."));
  EXPECT_EQ(options->selectedApplication(), 1);
  EXPECT_TRUE(options->optCustomAppl(1)->isChecked());
  EXPECT_EQ(options->txtCPath()->text(), notProgram);

  // A program without a name refuses it too.
  options->txtCName()->clear();
  options->txtCPath()->setText(viewer);
  // With a valid program but an empty title the switch is refused again, with a different message.
  EXPECT_FALSE(options->optCustomAppl_MouseDown(2));
  EXPECT_EQ(prompts.last().text, QStringLiteral("Please enter an application title."));

  // Valid boxes are kept as Application 1 and the other one shows.
  options->txtCName()->setText(QStringLiteral("View"));
  // Once both boxes are valid, switching stores them as application 1 and shows the empty second
  // slot; switching back restores them.
  EXPECT_TRUE(options->optCustomAppl_MouseDown(2));
  EXPECT_TRUE(options->optCustomAppl(2)->isChecked());
  EXPECT_FALSE(options->optCustomAppl(1)->isChecked());
  EXPECT_EQ(options->txtCName()->text(), QString());
  EXPECT_TRUE(options->optCustomAppl_MouseDown(1));
  EXPECT_EQ(options->txtCName()->text(), QStringLiteral("View"));
  EXPECT_EQ(options->txtCPath()->text(), viewer);

  // A name without a path is dropped on the way out.
  options->txtCPath()->clear();
  // Leaving slot 1 with a name but no path clears both fields of the first stored entry.
  EXPECT_TRUE(options->optCustomAppl_MouseDown(2));
  EXPECT_EQ(options->customApps()[0].caption, QString());
  EXPECT_EQ(options->customApps()[0].path, QString());
  options->cmdCancel_Click();
}

TEST_F(SetupDialogs, SwitchTwiceRestoresTheOrderAndDiscardsWhatWasTyped) {
  Settings.CAppCaption = QStringLiteral("One");
  Settings.CAppPath = QStringLiteral("/bin/one");
  Settings.C2AppCaption = QStringLiteral("Two");
  Settings.C2AppPath = QStringLiteral("/bin/two");
  auto* options = new frmOptions;
  // Switching swaps the slots; text typed into slot 2 is discarded when switching back, so the
  // stored second caption stays Two.
  options->cmdSwitchCAppl_Click();
  EXPECT_EQ(options->txtCName()->text(), QStringLiteral("Two"));
  options->txtCName()->setText(QStringLiteral("typed"));
  options->cmdSwitchCAppl_Click();
  EXPECT_EQ(options->txtCName()->text(), QStringLiteral("One"));
  EXPECT_EQ(options->customApps()[1].caption, QStringLiteral("Two"));
  options->cmdCancel_Click();
}

TEST_F(SetupDialogs, ApplyStoresValidatesWritesAndRegisters) {
  QTemporaryDir tools;
  const QString editor = tools.path() + QStringLiteral("/editor");
  writeFile(editor);
  QFile::setPermissions(editor, QFile::permissions(editor) | QFileDevice::ExeOwner);

  auto* options = new frmOptions;
  options->txtCName()->setText(QStringLiteral("Editor"));
  options->txtCPath()->setText(editor);
  // 200 is below the arrows' lowest value of 500, so Apply stores the default 5000.
  options->txt3Value()->setText(QStringLiteral("200"));
  options->chkConfirmClose()->setChecked(true);
  options->cmdApplyAll_Click();

  EXPECT_EQ(Settings.CAppCaption, QStringLiteral("Editor"));
  EXPECT_EQ(Settings.CAppPath, editor);
  EXPECT_EQ(Settings.WarnSize, QStringLiteral("5000")) << "a size out of range becomes the default";
  EXPECT_EQ(Settings.ConfirmClose, QStringLiteral("1"));
  // CONFIRMCLOSE=1 in the file shows that Apply wrote the settings file, and Apply registers the
  // Open With entry as well.
  EXPECT_TRUE(readAll(fctGetSettingsFile()).contains(QStringLiteral("CONFIRMCLOSE=1")));
  EXPECT_TRUE(QFile::exists(applications + QStringLiteral("/Glimmerpane.desktop")));
  EXPECT_FALSE(bitAppBusy);
  EXPECT_EQ(prompts.count(), 0u) << "the advanced style did not change";
}

TEST_F(SetupDialogs, ApplyRefusesAPathThatIsNoProgramAndStoresNothing) {
  auto* options = new frmOptions;
  options->txtCName()->setText(QStringLiteral("Gone"));
  options->txtCPath()->setText(QStringLiteral("/no/such/program"));
  options->chkConfirmClose()->setChecked(true);
  options->cmdApplyAll_Click();
  // A path that is no program raises a warning and stores nothing, neither in Settings nor in a
  // file.
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);
  EXPECT_EQ(Settings.ConfirmClose, QStringLiteral("0"));
  EXPECT_FALSE(QFile::exists(fctGetSettingsFile()));
  EXPECT_TRUE(options->isVisible() || bitAppBusy) << "the dialog stays open";

  // A name with an empty path clears the application without a word.
  options->txtCPath()->clear();
  options->chkAddOfficeBorder()->setChecked(false);
  options->cmdApplyAll_Click();
  EXPECT_EQ(prompts.last().text,
            QStringLiteral("In order to apply the changes, please refresh the application afterwards (menu: "
                           "'View'/'Refresh Glimmerpane')"));
  EXPECT_EQ(Settings.CAppCaption, QString());
  EXPECT_EQ(Settings.AddOfficeBorder, QStringLiteral("0"));
}

TEST_F(SetupDialogs, CancelEscAndTheCloseBoxWriteNothing) {
  // Each opening ticks Confirm Close, so any stored value would show up as "1".
  const auto open = [] {
    auto* options = new frmOptions;
    options->chkConfirmClose()->setChecked(true);
    options->show();
    return options;
  };
  // The three ways out are Cancel, Escape and the close box; none of them may write settings or
  // leave the flag set.
  open()->cmdCancel_Click();
  auto* escaped = open();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(escaped, &esc);
  open()->close();
  EXPECT_EQ(Settings.ConfirmClose, QStringLiteral("0"));
  EXPECT_FALSE(QFile::exists(fctGetSettingsFile()));
  EXPECT_FALSE(bitAppBusy);
}

TEST_F(SetupDialogs, PortableSettingsSetTheFlagAndStoreNoEdit) {
  auto* options = new frmOptions;
  options->chkConfirmClose()->setChecked(true);
  // Cancel declines the switch. Ok then turns on portable mode but stores nothing, not even the
  // ticked Confirm Close.
  prompts.answer(PromptAnswer::Cancel);
  options->mnuExtendedInitCDSettings_Click();
  EXPECT_FALSE(varPortableSettings);
  EXPECT_EQ(prompts.last().text,
            QStringLiteral("Update current settings to use Glimmerpane on portable device?\r\n\r\nWARNING: Current "
                           "settings get lost with this action!"));
  prompts.answer(PromptAnswer::Ok);
  options->mnuExtendedInitCDSettings_Click();
  EXPECT_TRUE(varPortableSettings);
  EXPECT_EQ(Settings.ConfirmClose, QStringLiteral("0"));
  EXPECT_FALSE(QFile::exists(fctGetSettingsFile()));
}

TEST_F(SetupDialogs, TheShortcutsButtonShowsTheDialogWithItsBoxesFollowingWhatExists) {
  auto* options = new frmOptions;
  // Found by object name and clicked; the shortcuts dialog reaches the modal runner in its
  // non-first-run form, hence the other welcome text and an unticked menu box.
  options->findChild<QPushButton*>(QStringLiteral("cmdShortcuts"))->click();
  ASSERT_EQ(modal.size(), 1u);
  auto* shortcuts = qobject_cast<frmShortcuts*>(modal.front().data());
  ASSERT_NE(shortcuts, nullptr);
  EXPECT_EQ(shortcuts->lblWelcome1()->text(), QStringLiteral("Shortcuts to"));
  EXPECT_FALSE(shortcuts->chkStartmenu()->isChecked()) << "nothing exists yet";
  EXPECT_TRUE(shortcuts->chkStartmenu()->isEnabled());
  options->cmdCancel_Click();
}
