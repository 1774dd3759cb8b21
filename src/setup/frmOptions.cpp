/*
 * Edits the program's settings in a fixed dialog laid out in twips under a menu bar. The controls
 * are filled from an AppSettings record: the global Settings on load, or DefaultSettings on Reset.
 * Flags are kept as "1"/"0" text, and numbers are shown through up-down controls that wrap round.
 * The two custom applications share one pair of name and path boxes: CustomApps holds both,
 * selected_ (1 or 2) says which one the boxes show, and the boxes go back into CustomApps only
 * through takeSelectedApplication, which validates them. Apply takes the selected application,
 * copies every control into Settings, writes and applies them, and then closes like Cancel.
 */
#include "setup/frmOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/AppStatus.h"
#include "core/ApplySettings.h"
#include "core/FileChecks.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/NumberText.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "core/SpecialFolders.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "mainwindow/MenuRules.h"
#include "mainwindow/frmToolbox.h"
#include "setup/ShellIntegration.h"
#include "setup/UpDownWrap.h"
#include "setup/frmShortcuts.h"

namespace {

int px(double twips) { return designPixels(twips); }
QRect twipRect(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

// Each up-down runs one step past its allowed range at both ends, and fctWrapUpDown turns reaching
// that step into going round. The file size therefore shows 500 to 15000 and the window count 1 to
// 20.
constexpr int kSizeMin = 0, kSizeMax = 15500, kSizeStep = 500;
constexpr int kWinsMin = 0, kWinsMax = 21, kWinsStep = 1;

const QString kMissingApplication =
    QStringLiteral("Error: Selected application doesn't seem to exist, please enter a valid application file.");
const QString kMissingTitle = QStringLiteral("Please enter an application title.");

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
// Any text fctFiniteNumber reads as a non-zero number counts as on, so "1" and " 2 " are on. "0",
// empty text, or text it gives no number for are off.
bool flagOf(const QString& value) { return fctFiniteNumber(value.trimmed()).value_or(0) != 0; }

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* box = new QGroupBox(QLatin1String(caption), parent);
  box->setObjectName(QLatin1String(name));
  box->setGeometry(place);
  return box;
}

QLabel* label(QWidget* parent, const char* text, QRect place) {
  auto* l = new QLabel(QLatin1String(text), parent);
  // Each label is four pixels taller than its design height.
  l->setGeometry(place.adjusted(0, 0, 0, 4));
  return l;
}

template <typename Control>
Control* named(Control* control, const char* name, const char* tip, QRect place) {
  control->setObjectName(QLatin1String(name));
  // A null tip leaves the tooltip unset.
  if (tip) control->setToolTip(QLatin1String(tip));
  control->setGeometry(place);
  return control;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption, const char* tip, QRect place) {
  return named(new QCheckBox(QLatin1String(caption), parent), name, tip, place);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* tip, QRect place) {
  return named(new QPushButton(QLatin1String(caption), parent), name, tip, place);
}

QSpinBox* upDown(QWidget* parent, const char* name, int minimum, int maximum, int step, QRect place) {
  auto* control = named(new QSpinBox(parent), name, "Select value", place);
  control->setRange(minimum, maximum);
  control->setSingleStep(step);
  // Only the arrows show; the number stands in the text box beside them.
  subShowSpinArrowsOnly(control);
  return control;
}

// The folder picker of the browser.
QString browseForFolder(const QString& start) {
  FolderPrompt prompt;
  prompt.title = QStringLiteral("Select a registered file folder:");
  prompt.folder = start;
  return prompts().folder(prompt);
}

}  // namespace

// Form_Load fills the controls, so it must come after buildControls.
frmOptions::frmOptions(QWidget* owner) : UnloadingDialog(owner) {
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(QStringLiteral("Settings"));
  subPrepareFixedDialog(this);
  buildControls();
  Form_Load();
}

frmOptions::~frmOptions() { unloadOnce(); }

void frmOptions::buildControls() {
  auto* menuBar = new QMenuBar(this);
  QMenu* extended = menuBar->addMenu(QStringLiteral("  &Extended Settings    "));
  extended->setObjectName(QStringLiteral("mnuExtended"));
  mnuExtendedShowMDIScroll_ = extended->addAction(QStringLiteral("&Show Scrollbar In Main-Window"));
  mnuExtendedShowMDIScroll_->setObjectName(QStringLiteral("mnuExtendedShowMDIScroll"));
  mnuExtendedShowMDIScroll_->setCheckable(true);
  // The item is disabled, but its check still follows the setting on fill and is written back on
  // Apply.
  mnuExtendedShowMDIScroll_->setEnabled(false);
  mnuExtendedCheck_ = extended->addAction(QStringLiteral("&Check For JPG dll"));
  mnuExtendedCheck_->setObjectName(QStringLiteral("mnuExtendedCheck"));
  mnuExtendedCheck_->setCheckable(true);
  extended->addSeparator();
  QAction* portable = extended->addAction(QStringLiteral("Apply Portable Settings"));
  portable->setObjectName(QStringLiteral("mnuExtendedInitCDSettings"));
  connect(portable, &QAction::triggered, this, &frmOptions::mnuExtendedInitCDSettings_Click);

  // The design's twips count from below the menu bar.
  auto* body = new QWidget(this);
  // The bar's own hint height decides where the body starts and how tall the fixed window is: the
  // 5550-twip body plus the bar.
  const int top = menuBar->sizeHint().height();
  menuBar->setGeometry(0, 0, px(7950), top);
  body->setGeometry(0, top, px(7950), px(5550));
  setFixedSize(px(7950), top + px(5550));

  QGroupBox* apps = frame(body, "framefix1", "Custom Applications", twipRect(120, 120, 7695, 1455));
  for (int i = 0; i < 2; ++i) {
    auto* option =
        named(new QRadioButton(i == 0 ? QStringLiteral("Application 1") : QStringLiteral("Application 2"), apps),
              i == 0 ? "optCustomAppl(1)" : "optCustomAppl(2)",
              i == 0 ? "Select first custom application" : "Select second custom application",
              twipRect(i == 0 ? 1200 : 2640, 240, 1335, 255));
    // The radio buttons are not auto-exclusive: their checks are set only by showSelected and
    // optCustomAppl_MouseDown. The event filter swallows their mouse and key input, so a switch
    // can be refused when the application being left does not validate.
    option->setAutoExclusive(false);
    option->installEventFilter(this);
    optCustomAppl_[i] = option;
  }
  auto* cmdSwitch =
      button(apps, "cmdSwitchCAppl", "S&witch", "Switch custom application", twipRect(4560, 240, 1335, 315));
  auto* cmdReset = button(apps, "cmdResetCAppl", "R&eset", "Reset custom application", twipRect(6240, 240, 1335, 315));
  label(apps, "Enter Name:", twipRect(120, 645, 885, 195));
  txtCName_ = named(new QLineEdit(apps), "txtCName", "Enter application name", twipRect(1200, 600, 2535, 315));
  // An application's name is at most twenty characters.
  txtCName_->setMaxLength(20);
  label(apps, "e.g.: Coreldraw", twipRect(4560, 645, 1065, 195));
  label(apps, "Enter Path:", twipRect(120, 1005, 795, 195));
  txtCPath_ = named(new QLineEdit(apps), "txtCPath", "Enter application path file", twipRect(1200, 960, 2535, 315));
  auto* cmdSearch = button(apps, "cmd1Search", "...", "Search for a file...", twipRect(3840, 960, 375, 315));
  label(apps, "e.g.: /usr/bin/gimp", twipRect(4560, 1005, 2760, 195));
  connect(cmdSwitch, &QPushButton::clicked, this, &frmOptions::cmdSwitchCAppl_Click);
  connect(cmdReset, &QPushButton::clicked, this, &frmOptions::cmdResetCAppl_Click);
  connect(cmdSearch, &QPushButton::clicked, this, &frmOptions::cmd1Search_Click);

  QGroupBox* start = frame(body, "fraDefaultFolder", "Default Startup Path", twipRect(120, 1680, 7695, 855));
  label(start, "Enter Path:", twipRect(120, 400, 795, 195));
  txtDefaultStartupPath_ = named(new QLineEdit(start), "txtDefaultStartupPath", "Enter your default startup-path",
                                 twipRect(1200, 360, 2535, 315));
  cmdSearchDefaultPath_ = button(start, "cmdSearchDefaultPath", "...", "Search path...", twipRect(3840, 360, 375, 315));
  // The design rectangle is moved up 2 px, widened by 600 twips and made 4 px taller.
  chkSaveLastPath_ = checkBox(start, "chkSaveLastPath", "Save Last Path",
                              "Save last path on exit to set as default startup-path on next start of application",
                              twipRect(4560, 400, 1455, 195).adjusted(0, -2, px(600), 4));
  connect(cmdSearchDefaultPath_, &QPushButton::clicked, this, &frmOptions::cmdSearchDefaultPath_Click);
  connect(chkSaveLastPath_, &QCheckBox::clicked, this, &frmOptions::chkSaveLastPath_Click);

  QGroupBox* size = frame(body, "frameFix3", "File Size Warning", twipRect(120, 2640, 4215, 855));
  label(size, "Enter Value:", twipRect(120, 405, 870, 195));
  txt3Value_ =
      named(new QLineEdit(size), "txt3Value", "Warn before loading a file if filesize is over the selected value",
            twipRect(1200, 360, 735, 315));
  txt3Value_->setAlignment(Qt::AlignRight);
  // Five digits at most, enough for 15000; eventFilter limits typed keys to digits.
  txt3Value_->setMaxLength(5);
  udnFileSizeWarn_ = upDown(size, "udnFileSizeWarn", kSizeMin, kSizeMax, kSizeStep, twipRect(1920, 360, 240, 315));
  label(size, "min: 500KB / max: 15MB", twipRect(2280, 405, 1770, 195));
  connect(udnFileSizeWarn_, &QSpinBox::valueChanged, this, &frmOptions::udnFileSizeWarn_Change);

  QGroupBox* windows = frame(body, "frameFix2", "Picture Windows", twipRect(4440, 2640, 3375, 855));
  label(windows, "Enter Value:", twipRect(120, 400, 870, 195));
  txt2Value_ =
      named(new QLineEdit(windows), "txt2Value", "Number of seperate picuture windows", twipRect(1200, 360, 495, 315));
  txt2Value_->setAlignment(Qt::AlignRight);
  // The count changes only through the up-down, and eventFilter passes focus arriving here on to
  // it.
  txt2Value_->setReadOnly(true);
  txt2Value_->setMaxLength(2);
  udnPicWin_ = upDown(windows, "udnPicWin", kWinsMin, kWinsMax, kWinsStep, twipRect(1680, 360, 240, 315));
  label(windows, "min: 1 / max: 20", twipRect(2040, 405, 1140, 195));
  connect(udnPicWin_, &QSpinBox::valueChanged, this, &frmOptions::udnPicWin_Change);

  QGroupBox* general = frame(body, "fraGeneral", "General Settings", twipRect(120, 3600, 7695, 1215));
  chkConfirmDelCb_ = checkBox(general, "chkConfirmDelCb", "Confirm Delete Clipboard",
                              "Set to confirm to delete the clipboard", twipRect(240, 360, 2055, 255));
  chkAddShortcut_ =
      checkBox(general, "chkAddShortcut", "Implement To Windows Components",
               "Offer the program under \"Open With\" for pictures and folders", twipRect(2640, 360, 2895, 255));
  auto* cmdShortcuts = button(general, "cmdShortcuts", "&Shortcuts...", "Set shortcuts for application...",
                              twipRect(6120, 280, 1335, 315));
  chkMinToTray_ = checkBox(general, "chkMinToTray", "Minimize To System-Tray",
                           "Minimize application to System-Tray when minimize window", twipRect(240, 600, 2055, 255));
  chkConfirmClose_ = checkBox(general, "chkConfirmClose", "Confirm Exit Of Application",
                              "Confirm closing of application", twipRect(2640, 600, 2295, 255));
  chkAddOfficeBorder_ = checkBox(general, "chkAddOfficeBorder", "Use Advanced Style",
                                 "Use a more stylish appearance of application", twipRect(240, 840, 2055, 255));
  chkShowHidden_ =
      checkBox(general, "chkShowHidden", "Show Hidden And System Files",
               "Show hidden and system files and folders within main filetree", twipRect(2640, 840, 2655, 255));
  connect(cmdShortcuts, &QPushButton::clicked, this, &frmOptions::cmdShortcuts_Click);

  auto* cmdCancel = button(body, "cmdCancel", "&Cancel", "Cancel changes", twipRect(120, 5040, 1695, 375));
  auto* cmdResetall =
      button(body, "cmdResetall", "&Reset", "Reset all values to default", twipRect(3120, 5040, 1695, 375));
  auto* cmdApplyAll = button(body, "cmdApplyAll", "&Apply", "Apply changes", twipRect(6120, 5040, 1695, 375));
  cmdApplyAll->setDefault(true);
  connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
  connect(cmdResetall, &QPushButton::clicked, this, &frmOptions::cmdResetall_Click);
  connect(cmdApplyAll, &QPushButton::clicked, this, &frmOptions::cmdApplyAll_Click);

  // The filter selects a box's whole text when it gains focus, sends focus from txt2Value to its
  // up-down, and limits the keys txt3Value accepts.
  for (QLineEdit* box : {txtCName_, txtCPath_, txtDefaultStartupPath_, txt3Value_, txt2Value_})
    box->installEventFilter(this);
  // Check boxes, radio buttons and the menu are left out of the office border.
  for (QWidget* control : std::initializer_list<QWidget*>{
           txtCName_, txtCPath_, cmdSwitch, cmdReset, cmdSearch, cmdSearchDefaultPath_, txtDefaultStartupPath_,
           txt2Value_, txt3Value_, cmdCancel, cmdResetall, cmdApplyAll, udnPicWin_, udnFileSizeWarn_, cmdShortcuts})
    subApplyOfficeBorder(control);
}

void frmOptions::Form_Load() {
  ErrorScope scope;
  scope.run([] { subSetAppStatus(true, QStringLiteral("Settings")); });
  scope.run([this] {
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  });
  // Settings is the global record; Reset fills through the same routine with DefaultSettings.
  scope.run([this] { subFillControls(Settings); });
}

void frmOptions::Form_Unload() {
  ErrorScope scope;
  // This clears the status set in Form_Load.
  scope.run([] { subSetAppStatus(false, QString()); });
}

void frmOptions::done(int result) {
  // Esc lands here: it leaves like Cancel.
  UnloadingDialog::done(result);
}

void frmOptions::setUpDown(QSpinBox* control, const QString& value) {
  // While filling_ is set, the valueChanged handlers return at once, so this setValue is neither
  // wrapped again nor echoed.
  filling_ = true;
  // Within the control's range before the cast: a stored value beyond it cannot become an int.
  const double number = fctFiniteNumber(value.trimmed()).value_or(0);
  // For example, a stored file size of "99999" becomes 15500, and text with no number becomes 0.
  control->setValue(static_cast<int>(std::clamp(number, double(control->minimum()), double(control->maximum()))));
  filling_ = false;
}

void frmOptions::subFillControls(const AppSettings& pSettings) {
  // Both slots are copied from the record; the slot at selected_ is the one the boxes show.
  CustomApps = {CustomApp{pSettings.CAppCaption, pSettings.CAppPath},
                CustomApp{pSettings.C2AppCaption, pSettings.C2AppPath}};
  // The dialog always starts on the first application, also after Reset.
  selected_ = 1;
  showSelected();
  txtDefaultStartupPath_->setText(pSettings.DefPath);
  chkSaveLastPath_->setChecked(flagOf(pSettings.SaveLastPath));
  // setChecked does not emit clicked, so the handler is called directly to bring the path box and
  // its browse button into the matching enabled state.
  chkSaveLastPath_Click();
  setUpDown(udnPicWin_, pSettings.PicWins);
  // The box shows the up-down's value after clamping, not the stored text.
  txt2Value_->setText(QString::number(udnPicWin_->value()));
  setUpDown(udnFileSizeWarn_, pSettings.WarnSize);
  txt3Value_->setText(QString::number(udnFileSizeWarn_->value()));
  mnuExtendedCheck_->setChecked(flagOf(pSettings.CheckJpgDll));
  mnuExtendedShowMDIScroll_->setChecked(flagOf(pSettings.ShowMDIScroll));
  chkConfirmDelCb_->setChecked(flagOf(pSettings.ConfirmDelCb));
  chkAddShortcut_->setChecked(flagOf(pSettings.AddShortcut));
  chkMinToTray_->setChecked(flagOf(pSettings.MinToTray));
  chkConfirmClose_->setChecked(flagOf(pSettings.ConfirmClose));
  chkAddOfficeBorder_->setChecked(flagOf(pSettings.AddOfficeBorder));
  chkShowHidden_->setChecked(flagOf(pSettings.ShowHidden));
}

void frmOptions::showSelected() {
  // selected_ is 1-based: 1 checks the first button and shows CustomApps[0].
  optCustomAppl_[0]->setChecked(selected_ == 1);
  optCustomAppl_[1]->setChecked(selected_ == 2);
  const CustomApp& app = CustomApps[selected_ - 1];
  txtCName_->setText(app.caption);
  txtCPath_->setText(app.path);
}

bool frmOptions::takeSelectedApplication() {
  // An empty path empties the whole slot, name included, and always succeeds. If
  // fctCustomAppUsable rejects the path or the name is empty, a message is shown, focus goes to
  // the box at fault, false is returned and the slot is left as it was. The path is checked before
  // the name.
  CustomApp& app = CustomApps[selected_ - 1];
  if (txtCPath_->text().isEmpty()) {
    app = CustomApp{};
    return true;
  }
  if (!fctCustomAppUsable(txtCPath_->text())) {
    msgBox(kMissingApplication, PromptButtons::Ok, PromptIcon::Warning);
    txtCPath_->setFocus();
    return false;
  }
  if (txtCName_->text().isEmpty()) {
    msgBox(kMissingTitle, PromptButtons::Ok, PromptIcon::Information);
    txtCName_->setFocus();
    return false;
  }
  app = CustomApp{txtCName_->text(), txtCPath_->text()};
  return true;
}

bool frmOptions::optCustomAppl_MouseDown(int index) {
  // Picking the application already shown needs no check.
  if (index == selected_) return true;
  ErrorScope scope;
  bool moved = false;
  scope.run([&] {
    if (!takeSelectedApplication()) {
      // The selection stays on the application being left.
      optCustomAppl_[0]->setChecked(selected_ == 1);
      optCustomAppl_[1]->setChecked(selected_ == 2);
      return;
    }
    selected_ = index;
    showSelected();
    moved = true;
  });
  // The result is true only when the switch happened; an error caught by the scope also leaves it
  // false. eventFilter moves focus only on true.
  return moved;
}

void frmOptions::cmdSwitchCAppl_Click() {
  // The stored slots are swapped while selected_ stays, so the same button now holds the other
  // application. The boxes are then reloaded from CustomApps, replacing any text typed there but
  // not yet taken.
  std::swap(CustomApps[0], CustomApps[1]);
  showSelected();
  txtCName_->setFocus();
}

void frmOptions::cmdResetCAppl_Click() {
  // Only the boxes are cleared. The slot itself empties when they are next taken, since an empty
  // path empties it.
  txtCName_->clear();
  txtCPath_->clear();
  txtCName_->setFocus();
}

void frmOptions::cmd1Search_Click() {
  ErrorScope scope;
  scope.run([this] {
    FilePrompt prompt;
    prompt.kind = FilePrompt::Kind::Open;
    prompt.title = QStringLiteral("Select a file...");
    // The dialog starts in the current path's folder, or in the program-files folder when
    // fctGetValidFolder does not accept that folder.
    prompt.folder = fctGetValidFolder(QFileInfo(txtCPath_->text()).path(), kFolderProgramFiles);
    prompt.filter = QStringLiteral("All Files (*)");
    const QStringList chosen = prompts().files(prompt);
    if (chosen.isEmpty()) return;
    txtCPath_->setText(chosen.first());
    // Only the first chosen file is used. The name box gets that file's name, taken from the path
    // without its extension.
    txtCName_->setText(QFileInfo(fctGetPathWithoutExtension(chosen.first())).fileName());
  });
}

void frmOptions::cmdSearchDefaultPath_Click() {
  ErrorScope scope;
  scope.run([this] {
    // The picker starts in the typed folder, or in the documents folder when fctGetValidFolder
    // does not accept it.
    const QString start = fctGetValidFolder(txtDefaultStartupPath_->text(), kFolderDocuments);
    const QString chosen = browseForFolder(start);
    if (chosen.isEmpty()) return;
    // Blanks at either end can belong to a folder's name here: the path is taken whole.
    if (QFileInfo(chosen).isDir())
      txtDefaultStartupPath_->setText(chosen);
    else
      msgBox(QStringLiteral("Error while checking folder, it may not exist."), PromptButtons::Ok, PromptIcon::Warning);
  });
}

void frmOptions::chkSaveLastPath_Click() {
  // While the last path is saved, the box and its browse button are disabled; the box's text is
  // still stored on Apply.
  const bool free = !chkSaveLastPath_->isChecked();
  txtDefaultStartupPath_->setEnabled(free);
  cmdSearchDefaultPath_->setEnabled(free);
}

void frmOptions::udnFileSizeWarn_Change() {
  // The change is ignored while setUpDown is setting the value.
  if (filling_) return;
  // For example, the up arrow on 15000 gives 15500, which wraps to 500, and the down arrow on 500
  // gives 0, which wraps to 15000. The wrapped value is set through setUpDown so that the change
  // does not come back here.
  const int wrapped = fctWrapUpDown(udnFileSizeWarn_->value(), kSizeMin, kSizeMax, kSizeStep);
  setUpDown(udnFileSizeWarn_, QString::number(wrapped));
  txt3Value_->setText(QString::number(wrapped));
}

void frmOptions::udnPicWin_Change() {
  if (filling_) return;
  // Windows wrap the same way: up on 20 gives 21, shown as 1; down on 1 gives 0, shown as 20.
  const int wrapped = fctWrapUpDown(udnPicWin_->value(), kWinsMin, kWinsMax, kWinsStep);
  setUpDown(udnPicWin_, QString::number(wrapped));
  txt2Value_->setText(QString::number(wrapped));
}

void frmOptions::mnuExtendedInitCDSettings_Click() {
  // Cancel is the default answer, so only an explicit OK goes on.
  const PromptAnswer answer =
      msgBox(QStringLiteral("Update current settings to use ") + AppInfo::kTitle +
                 QStringLiteral(" on portable device?\r\n\r\nWARNING: Current settings get lost with this action!"),
             PromptButtons::OkCancel, PromptIcon::Warning, TitleSuffix::None, PromptAnswer::Cancel);
  if (answer != PromptAnswer::Ok) return;
  // Only the flag is set; the dialog then closes without storing anything from its controls.
  varPortableSettings = true;
  cmdCancel_Click();
}

void frmOptions::cmdShortcuts_Click() {
  ErrorScope scope;
  scope.run([this] {
    // The shortcuts dialog is owned by this one. Its first welcome line gets its text here and is
    // sized to it, since the shared frame leaves that line empty.
    auto* shortcuts = new frmShortcuts(this);
    shortcuts->lblWelcome1()->setText(QStringLiteral("Shortcuts to"));
    shortcuts->lblWelcome1()->adjustSize();
    shortcuts->subHandleChecks(false);
    runModal(shortcuts);
  });
}

void frmOptions::cmdApplyAll_Click() {
  ErrorScope scope;
  scope.run([this] {
    // A rejected application stops Apply before anything is stored, and the dialog stays open.
    if (!takeSelectedApplication()) return;
    // The check is compared with the stored flag before that flag is overwritten below, so the
    // message shows only when the style setting changes.
    if (Settings.AddOfficeBorder != flagText(chkAddOfficeBorder_->isChecked()))
      msgBox(QStringLiteral("In order to apply the changes, please refresh the application afterwards (menu: "
                            "'View'/'Refresh ") +
                 AppInfo::kTitle + QStringLiteral("')"),
             PromptButtons::Ok, PromptIcon::Information);
    // Numbers are stored as the boxes' text. txt2Value always mirrors its up-down, while txt3Value
    // may also have been typed into.
    Settings.PicWins = txt2Value_->text();
    Settings.WarnSize = txt3Value_->text();
    Settings.ConfirmDelCb = flagText(chkConfirmDelCb_->isChecked());
    Settings.AddShortcut = flagText(chkAddShortcut_->isChecked());
    Settings.MinToTray = flagText(chkMinToTray_->isChecked());
    Settings.ConfirmClose = flagText(chkConfirmClose_->isChecked());
    Settings.AddOfficeBorder = flagText(chkAddOfficeBorder_->isChecked());
    Settings.ShowHidden = flagText(chkShowHidden_->isChecked());
    Settings.DefPath = txtDefaultStartupPath_->text();
    Settings.SaveLastPath = flagText(chkSaveLastPath_->isChecked());
    // Both slots are stored; the one on screen was taken into CustomApps above.
    Settings.CAppCaption = CustomApps[0].caption;
    Settings.CAppPath = CustomApps[0].path;
    Settings.C2AppCaption = CustomApps[1].caption;
    Settings.C2AppPath = CustomApps[1].path;
    Settings.CheckJpgDll = flagText(mnuExtendedCheck_->isChecked());
    Settings.ShowMDIScroll = flagText(mnuExtendedShowMDIScroll_->isChecked());
    // The settings are written and then applied: hidden files, the custom-application buttons, and
    // the Open With integration, which reads the flag just stored.
    ErrorScope steps;
    steps.run([] { subWriteSettingsFile(); });
    steps.run([] { subApplyShowHidden(); });
    steps.run([] { subRefreshCustomAppButtons(); });
    steps.run([] { subRegisterShellIntegration(fctSettingFlagIsOn(Settings.AddShortcut)); });
    // Apply closes the dialog the same way Cancel does.
    cmdCancel_Click();
  });
}

void frmOptions::cmdResetall_Click() {
  // Only the controls change: nothing is stored until Apply, and the first application is selected
  // again.
  subFillControls(DefaultSettings);
  txtCName_->setFocus();
}

void frmOptions::cmdCancel_Click() {
  // This is also the way out after Apply and after the portable-settings prompt; the main window
  // is activated afterwards.
  close();
  if (QWidget* main = fctMainWindow()) main->activateWindow();
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
  // For the two radio buttons the filter replaces the button's own handling. A left press asks to
  // switch to that application, and every other press, release and double-click is swallowed, so
  // QRadioButton never toggles itself.
  for (int i = 0; i < 2; ++i) {
    if (watched != optCustomAppl_[i]) continue;
    if (event->type() == QEvent::MouseButtonPress) {
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) optCustomAppl_MouseDown(i + 1);
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) return true;
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Space) {
        // Space picks this button's own application.
        optCustomAppl_MouseDown(i + 1);
        return true;
      }
      if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        // An arrow key moves to the other application: index i gives 1-based 2 - i, so the first
        // button (i = 0) goes to 2. Focus follows only when the switch was allowed.
        if (optCustomAppl_MouseDown(2 - i)) optCustomAppl_[1 - i]->setFocus();
        return true;
      }
    }
    // Other events of a radio button get the default handling and skip the text-box rules below.
    return QDialog::eventFilter(watched, event);
  }
  if (event->type() == QEvent::FocusIn) {
    if (watched == txt2Value_) {
      // Focus never stays on the read-only count; returning false lets the focus event itself
      // carry on.
      udnPicWin_->setFocus();
      return false;
    }
    // Every other filtered box has its whole text selected when it gains focus.
    subSelectAllText(static_cast<QWidget*>(watched));
  }
  if (watched == txt3Value_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool editing = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Tab ||
                         key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                         key->key() == Qt::Key_Escape || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Home ||
                         key->key() == Qt::Key_End;
    // Printable text that is not a digit is swallowed, while the listed editing keys pass. Pasting
    // is refused as well, so non-digit text cannot arrive that way.
    if (!editing && !key->text().isEmpty() && !fctIsDigitKey(key->text().at(0).unicode())) return true;
    if (key->matches(QKeySequence::Paste)) return true;
  }
  return QDialog::eventFilter(watched, event);
}
