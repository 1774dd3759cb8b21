/*
 * Builds the top tool bar from seven twip-placed buttons, a focus box and a hidden progress bar,
 * and routes each button to a handler. The handlers switch the current view, open the folder view
 * or hand the selected file to an external program. The view handlers tick one of four view menu
 * items, clear the other views, set strShowForm, change visibility and clear undo and redo, each
 * step run through one ErrorScope. The free functions keep the two custom-application buttons and
 * their menu items in step with the settings.
 */
#include "mainwindow/frmToolbox.h"

#include <QAction>
#include <QEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QToolButton>

#include "browser/BrowserProcedures.h"
#include "browser/FileOperations.h"
#include "core/AppError.h"
#include "core/ButtonPictures.h"
#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/ProgressBar.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/ShellOpen.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "effects/EffectsEngine.h"
#include "mainwindow/MDIFormMain.h"
#include "mainwindow/MenuRules.h"

namespace {

constexpr int kToolboxWidth = 15255;
constexpr int kToolboxHeight = 675;
constexpr int kButtonWidth = 920;
constexpr int kButtonHeight = 690;

// All four items become checkable and only the named one is ticked; an item that is not found is
// skipped.
void checkViewItems(const char* ticked) {
  for (const char* name :
       {"mnuViewPictureLARGE", "mnuViewPictureSMALL", "mnuViewPictureFolder", "mnuViewPictureDIASHOW"}) {
    if (QAction* item = mainMenuItem(QLatin1String(name))) {
      item->setCheckable(true);
      item->setChecked(qstrcmp(name, ticked) == 0);
    }
  }
}

void clearView(ErrorScope& scope, const char* form) {
  scope.run([form] { runLoadedFormHandler(QLatin1String(form), "cmdDelete_Click"); });
}

void clearUndoRedo(ErrorScope& scope) {
  scope.run([] { subClearUndoRedo(); });
}

}  // namespace

frmToolbox::frmToolbox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmToolbox"));
  subKeepPlainTwips(this);
  resize(twipsToPixels(kToolboxWidth), twipsToPixels(kToolboxHeight));
  addButton("cmdShowLarge", 0, "Show picture large");
  addButton("cmdShowSmall", 905, "Show pictures in small preview");
  addButton("cmdShowDia", 1820, "Show pictures in slideshow");
  addButton("cmdShowFolder", 2735, "Show folder fullscreen");
  addButton("cmdShowPbrush", 3650, "Open file with Windows Paintbrush");
  addButton("cmdShowC", 4555, "");
  addButton("cmdShowC2", 5460, "");
  // Reading the pictures waits until the window is on screen: they come right after the first paint.
  // The custom applications' buttons get theirs from the settings.
  subAfterFirstPaint(this, [this] {
    button(QStringLiteral("cmdShowLarge"))->setIcon(ButtonPictures::readyTrayIcon());
    button(QStringLiteral("cmdShowSmall"))->setIcon(ButtonPictures::button(ButtonPictures::Button::Thumbnails));
    button(QStringLiteral("cmdShowDia"))->setIcon(ButtonPictures::picture(16));
    button(QStringLiteral("cmdShowFolder"))->setIcon(ButtonPictures::button(ButtonPictures::Button::FolderPictures));
    button(QStringLiteral("cmdShowPbrush"))->setIcon(ButtonPictures::picture(40));
  });

  picFocus_ = new QWidget(this);
  picFocus_->setObjectName(QStringLiteral("picFocus"));
  picFocus_->setFocusPolicy(Qt::StrongFocus);
  subPlaceTwips(picFocus_, 6480, 0, 135, 135);

  prgMain_ = new ProgressBar(this);
  prgMain_->setObjectName(QStringLiteral("prgMain"));
  // Between the last button and the right edge, centred in the height.
  const int left = 6600;
  const int barHeight = 255;
  // 15255 - (5460 + 920 + 480) = 8395 twips wide, reaching from 6600 to 14995; top (675 - 255) / 2
  // = 210.
  const int width = kToolboxWidth - (5460 + kButtonWidth + 480);
  const int top = (kToolboxHeight - barHeight) / 2;
  subPlaceTwips(prgMain_, left, top, width, barHeight);
  prgMain_->hide();

  // The connections need the buttons to exist, so they follow the addButton calls; button() finds
  // them by the names given there.
  connect(button(QStringLiteral("cmdShowLarge")), &QToolButton::clicked, this, &frmToolbox::cmdShowLarge_Click);
  connect(button(QStringLiteral("cmdShowSmall")), &QToolButton::clicked, this, &frmToolbox::cmdShowSmall_Click);
  connect(button(QStringLiteral("cmdShowDia")), &QToolButton::clicked, this, &frmToolbox::cmdShowDia_Click);
  connect(button(QStringLiteral("cmdShowFolder")), &QToolButton::clicked, this, &frmToolbox::cmdShowFolder_Click);
  connect(button(QStringLiteral("cmdShowPbrush")), &QToolButton::clicked, this, &frmToolbox::cmdShowPbrush_Click);
  connect(button(QStringLiteral("cmdShowC")), &QToolButton::clicked, this, &frmToolbox::cmdShowC_Click);
  connect(button(QStringLiteral("cmdShowC2")), &QToolButton::clicked, this, &frmToolbox::cmdShowC2_Click);
}

QToolButton* frmToolbox::addButton(const char* name, int left, const char* tip) {
  auto* button = new QToolButton(this);
  button->setObjectName(QLatin1String(name));
  button->setIconSize(QSize(32, 32));
  button->setToolTip(QLatin1String(tip));
  button->setAutoRaise(false);
  subPlaceTwips(button, left, 0, kButtonWidth, kButtonHeight);
  // The filter lets eventFilter see this button's mouse releases; buttons_ is the list that both
  // button() and eventFilter search.
  button->installEventFilter(this);
  buttons_ << button;
  return button;
}

QToolButton* frmToolbox::button(const QString& name) const {
  // Case is ignored; an unknown name gives nullptr.
  for (QToolButton* b : buttons_)
    if (b->objectName().compare(name, Qt::CaseInsensitive) == 0) return b;
  return nullptr;
}

bool frmToolbox::eventFilter(QObject* watched, QEvent* event) {
  // Whatever button was pressed, the keyboard focus goes to the focus box afterwards, so
  // no button keeps a focus frame and the keys reach the views.
  if (event->type() == QEvent::MouseButtonRelease && buttons_.contains(qobject_cast<QToolButton*>(watched)))
    picFocus_->setFocus();
  // Returning the base result never swallows the release, so the button still receives it and
  // emits clicked. A watched object that is not a tool button casts to null, which buttons_ never
  // holds.
  return QWidget::eventFilter(watched, event);
}

void frmToolbox::cmdShowLarge_Click() {
  ErrorScope scope;
  scope.run([] { checkViewItems("mnuViewPictureLARGE"); });
  clearView(scope, "frmShowDia");
  clearView(scope, "frmShowSmall");
  // strShowForm names the new view before any window is shown or hidden.
  strShowForm = QStringLiteral("frmShowLarge");
  scope.run([] {
    setStandingVisible(QStringLiteral("frmShowSmall"), false);
    setStandingVisible(QStringLiteral("frmShowDia"), false);
    // While bitSwitchingShowForm is set the large view is not shown here; only the other two are
    // hidden.
    if (!bitSwitchingShowForm) setStandingVisible(QStringLiteral("frmShowLarge"), true, true);
  });
  clearUndoRedo(scope);
}

void frmToolbox::cmdShowSmall_Click() {
  ErrorScope scope;
  scope.run([] { checkViewItems("mnuViewPictureSMALL"); });
  // Only the slideshow is cleared and hidden; the large view is left as it is.
  clearView(scope, "frmShowDia");
  strShowForm = QStringLiteral("frmShowSmall");
  scope.run([] {
    setStandingVisible(QStringLiteral("frmShowDia"), false);
    setStandingVisible(QStringLiteral("frmShowSmall"), true, true);
  });
  clearUndoRedo(scope);
}

void frmToolbox::cmdShowDia_Click() {
  ErrorScope scope;
  scope.run([] { checkViewItems("mnuViewPictureDIASHOW"); });
  clearView(scope, "frmShowSmall");
  strShowForm = QStringLiteral("frmShowDia");
  scope.run([] {
    setStandingVisible(QStringLiteral("frmShowDia"), true, true);
    setStandingVisible(QStringLiteral("frmShowSmall"), false);
    setStandingVisible(QStringLiteral("frmShowDia"), true, true);
  });
  clearUndoRedo(scope);
}

// Runs the main window's folder menu handler, so the button and the menu share one path.
void frmToolbox::cmdShowFolder_Click() { runFormHandler(QStringLiteral("MDIFormMain"), "mnuViewPictureFolder_Click"); }

void frmToolbox::cmdShowPbrush_Click() {
  ErrorScope scope;
  scope.run([] { subOpenSelectedFileWith(QStringLiteral("pb")); });
}

void frmToolbox::cmdShowC_Click() { subOpenFileWithCustomApp(false); }

void frmToolbox::cmdShowC2_Click() { subOpenFileWithCustomApp(true); }

// ---- Custom applications ------------------------------------------------------------------

QIcon noApplicationIcon() {
  // QIcon::fromTheme returns picture 6 when the desktop theme has no icon of that name.
  return QIcon::fromTheme(QStringLiteral("application-x-executable"), ButtonPictures::picture(6));
}

QIcon fctProgramIcon(const QString& path) {
  const QIcon icon = QFileIconProvider().icon(QFileInfo(path));
  // A path with no icon, or an icon that draws nothing at 32 by 32, gives a null QIcon, which the
  // caller replaces with noApplicationIcon.
  if (icon.isNull()) return QIcon();
  const QPixmap drawn = icon.pixmap(32, 32);
  return drawn.isNull() ? QIcon() : QIcon(drawn);
}

void subRefreshCustomAppButtons() {
  ErrorScope scope;
  struct App {
    // References into Settings, so each refresh reads the current caption and path.
    const QString& caption;
    const QString& path;
    const char* button;
    const char* fileItem;
    const char* popupItem;
    const char* viewItem;
    const char* trayItem;
    const char* menuItem;
    const char* unusable;
  };
  const App apps[] = {
      {Settings.CAppCaption, Settings.CAppPath, "cmdShowC", "mnuFileOpenC", "mnuPopupfileOpenC", "mnuViewPictureC",
       "mnuPopupTrayOpenC", "mnuMenuOPENC", "First Custom Application..."},
      {Settings.C2AppCaption, Settings.C2AppPath, "cmdShowC2", "mnuFileOpenC2", "mnuPopupfileOpenC2",
       "mnuViewPictureC2", "mnuPopupTrayOpenC2", "mnuMenuOPENC2", "Second Custom Application..."},
  };
  // When the tool bar is not loaded, toolbox is null and only the menu items are updated.
  auto* toolbox = qobject_cast<frmToolbox*>(FormRegistry::instance().loaded(QStringLiteral("frmToolbox")));
  for (const App& app : apps) {
    scope.run([&] {
      const bool usable = fctCustomAppUsable(app.path);
      // A usable application shows its caption with "...", e.g. "Editor..."; otherwise a fixed
      // text such as "First Custom Application..." stands in all five menu items.
      const QString fileCaption = usable ? app.caption + QStringLiteral("...") : QString::fromLatin1(app.unusable);
      if (QToolButton* b = toolbox ? toolbox->button(QLatin1String(app.button)) : nullptr) {
        QIcon icon = usable ? fctProgramIcon(app.path) : QIcon();
        b->setIcon(icon.isNull() ? noApplicationIcon() : icon);
        b->setEnabled(usable);
        // An unusable button is disabled and loses its tip.
        b->setToolTip(usable ? QStringLiteral("Open file with '") + app.caption + QStringLiteral("'") : QString());
      }
      for (const char* name : {app.fileItem, app.popupItem, app.viewItem, app.trayItem}) {
        if (QAction* item = mainMenuItem(QLatin1String(name))) {
          item->setText(fileCaption);
          item->setEnabled(usable);
        }
      }
      if (QAction* item = mainMenuItem(QLatin1String(app.menuItem))) {
        // Only the usable caption carries the &p accelerator: "O&pen Editor..." against "Open
        // First Custom Application...".
        item->setText((usable ? QStringLiteral("O&pen ") : QStringLiteral("Open ")) + fileCaption);
        item->setEnabled(usable);
      }
    });
  }
}

void subOpenFileWithCustomApp(bool pbitSecondApp) {
  ErrorScope scope;
  scope.run([&] {
    const QString caption = pbitSecondApp ? Settings.C2AppCaption : Settings.CAppCaption;
    const QString path = pbitSecondApp ? Settings.C2AppPath : Settings.CAppPath;
    // The application's existence is checked first, so a missing program is reported before the
    // selection is looked at.
    if (!fctFileExists(path)) {
      msgBox(QStringLiteral("Open file with '") + caption +
                 QStringLiteral("' failed.\nError: Custom application not found."),
             PromptButtons::Ok, PromptIcon::Information);
      return;
    }
    if (!fctCheckSingleFileSelected(true)) return;
    MessagePrompt question;
    question.title = QStringLiteral("Open file with ") + caption + QLatin1Char(' ');
    question.text =
        QStringLiteral("Open '") + strSelFileName + QStringLiteral("' with '") + caption + QStringLiteral("'?");
    question.icon = PromptIcon::Question;
    question.buttons = PromptButtons::OkCancel;
    // Any answer but Ok ends here without a message.
    if (prompts().message(question) != PromptAnswer::Ok) return;
    QString extension = fctGetExtension(strSelFileName, true, true);
    // A file whose extension fctIsPictureExtension rejects ends here without a message.
    if (!fctIsPictureExtension(extension, true, false, false)) return;
    subShellOpenValue(strSelFilePath, path, 3);
  });
}
