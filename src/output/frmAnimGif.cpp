/*
 * Plays an animated GIF in a fixed-size modal dialog. The constructor builds a Control menu whose
 * actions drive an AniGifControl placed on a black client area, then runs Form_Load. Form_Load
 * rejects the file or loads it, selects the first background colour, starts playback and sizes the
 * window around the picture. subOpenAnimGifPlayer first unloads any player registered under the
 * same form name, so only one is open at a time. A player that closed itself during loading is
 * deleted; otherwise it is registered and run modally. Form_Unload stops the control and clears
 * the application status that Form_Load set.
 */
#include "output/frmAnimGif.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

#include "browser/BrowserProcedures.h"
#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/ButtonPictures.h"
#include "core/Cursor.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/PathText.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "output/AniGifControl.h"

namespace {

// The form registry key and the object name. subOpenAnimGifPlayer unloads by this name before
// opening a new player.
const QString kFormName = QStringLiteral("frmAnimGif");
constexpr int kPlayPicture = 16;
constexpr int kClosePicture = 4;

QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

}  // namespace

// Form_Load runs last because it sizes the window from the menu bar and the loaded control, so
// both must already exist.
frmAnimGif::frmAnimGif(const QString& filePath, QWidget* owner)
    : UnloadingDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  subSetFixedDialogFrame(this);
  setObjectName(kFormName);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QLatin1String(kCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  buildMenu();
  // The window's own area below the menu stays black whatever the control's background.
  client_ = new QWidget(this);
  QPalette black = client_->palette();
  black.setColor(QPalette::Window, Qt::black);
  client_->setPalette(black);
  client_->setAutoFillBackground(true);
  AniGif_ = new AniGifControl(client_);
  AniGif_->setObjectName(QStringLiteral("AniGif"));
  // This 120-twip offset is the margin Form_Load keeps above and below the picture, 240 twips in
  // all in the window height.
  AniGif_->move(twipsToPixels(120), twipsToPixels(120));
  Form_Load(filePath);
}

frmAnimGif::~frmAnimGif() { unloadOnce(); }

void frmAnimGif::buildMenu() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setAutoFillBackground(true);
  QMenu* control = menuBar_->addMenu(QStringLiteral("&Control"));
  control->setObjectName(QStringLiteral("mnuControl"));
  const auto item = [&](QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                        void (frmAnimGif::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  const auto separator = [&](const QString& name) { control->addSeparator()->setObjectName(name); };
  item(control, QStringLiteral("mnuControlRestart"), QStringLiteral("Res&tart"), ctrl(Qt::Key_T),
       &frmAnimGif::mnuControlRestart_Click);
  separator(QStringLiteral("mnuControlBar0"));
  item(control, QStringLiteral("mnuControlPlay"), QStringLiteral("&Play"), ctrl(Qt::Key_P),
       &frmAnimGif::mnuControlPlay_Click)
      ->setIcon(ButtonPictures::picture(kPlayPicture));
  item(control, QStringLiteral("mnuControlStop"), QStringLiteral("&Stop"), ctrl(Qt::Key_S),
       &frmAnimGif::mnuControlStop_Click);
  separator(QStringLiteral("mnuControlBar1"));
  item(control, QStringLiteral("mnuControlNextFrame"), QStringLiteral("&Next Frame"), ctrl(Qt::Key_N),
       &frmAnimGif::mnuControlNextFrame_Click);
  separator(QStringLiteral("mnuControlBar2"));
  QMenu* colors = control->addMenu(QStringLiteral("&Background Color"));
  colors->menuAction()->setObjectName(QStringLiteral("mnuControlBgColor"));
  const struct {
    const char* caption;
    QKeySequence key;
  } colorItems[] = {
      {"&Black", ctrl(Qt::Key_B)},
      {"&White", ctrl(Qt::Key_W)},
      {"Gr&ey", ctrl(Qt::Key_E)},
      {"&Red", ctrl(Qt::Key_R)},
      {"&Green", ctrl(Qt::Key_G)},
      {"Bl&ue", ctrl(Qt::Key_U)},
      {"&Cyan", {}},
      {"&Magenta", {}},
      {"&Yellow", {}},
  };
  // The loop bound must equal the number of rows in colorItems. The index passed on is the row's
  // position, so 0 is Black, which Form_Load selects.
  for (int index = 0; index < 9; ++index) {
    QAction* action = colors->addAction(QLatin1String(colorItems[index].caption));
    action->setObjectName(QStringLiteral("mnuControlBgColors(%1)").arg(index));
    action->setShortcut(colorItems[index].key);
    // index is captured by value, so each action passes its own row number rather than the loop's
    // final value.
    connect(action, &QAction::triggered, this, [this, index] { mnuControlBgColors_Click(index); });
  }
  separator(QStringLiteral("mnuControlBar3"));
  item(control, QStringLiteral("mnuControlClose"), QStringLiteral("&Close"), ctrl(Qt::Key_Q),
       &frmAnimGif::mnuControlClose_Click)
      ->setIcon(ButtonPictures::picture(kClosePicture));
  // Shortcuts work while the menu is closed.
  addActions(control->actions());
  addActions(colors->actions());
}

QAction* frmAnimGif::menuItem(const QString& name) const { return menuBar_->findChild<QAction*>(name); }

// Adds the frame allowance and never goes narrower than 2070 twips. For example, a 1500 × 1000
// control gives max(1830, 2070) = 2070 wide and 1890 high, and a 2000-wide control gives 2330.
QSize frmAnimGif::fctPlayerSizeTwips(double controlWidth, double controlHeight) {
  const double width = std::max(controlWidth + 330.0, 2070.0);
  return QSize(static_cast<int>(width), static_cast<int>(controlHeight + 890.0));
}

void frmAnimGif::Form_Load(const QString& filePath) {
  ErrorScope scope;
  subSetAppStatus(true, QLatin1String(kCaption));
  if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  // A wrong extension shows the message and unloads at once. closedDuringLoad_ tells the caller to
  // delete this form instead of showing it.
  if (fctGetExtension(filePath, true, true) != QLatin1String(".GIF")) {
    msgBox(QStringLiteral("Error: File is not a valid Animated-GIF file."), PromptButtons::Ok, PromptIcon::Critical);
    closedDuringLoad_ = true;
    unloadOnce();
    subSetDefaultCursor();
    return;
  }
  scope.run([&] { AniGif_->load(filePath, true); });
  scope.run([&] { mnuControlBgColors_Click(0); });
  scope.run([&] { mnuControlPlay_Click(); });
  // The height counts the title bar and the menu, which the desktop and the menu bar size
  // here: the picture keeps its margin of 120 twips above and below.
  const QSize size = fctPlayerSizeTwips(AniGif_->widthTwips(), AniGif_->heightTwips());
  // Only the width comes from fctPlayerSizeTwips. The height is the menu bar's hint plus the
  // picture and its two 120-twip margins, because the dialog excludes the title bar.
  setFixedSize(twipsToPixels(size.width()),
               menuBar_->sizeHint().height() + twipsToPixels(AniGif_->heightTwips() + 240));
  menuBar_->setGeometry(0, 0, width(), menuBar_->sizeHint().height());
  client_->setGeometry(0, menuBar_->height(), width(), height() - menuBar_->height());
  subSetDefaultCursor();
}

// Restart and Play both call play(), so they have the same effect.
void frmAnimGif::mnuControlRestart_Click() { AniGif_->play(); }

void frmAnimGif::mnuControlPlay_Click() { AniGif_->play(); }

void frmAnimGif::mnuControlStop_Click() { AniGif_->stop(false, true); }

void frmAnimGif::mnuControlNextFrame_Click() { AniGif_->nextFrame(); }

void frmAnimGif::mnuControlBgColors_Click(int index) { subSetBackColorByIndex(index, AniGif_); }

void frmAnimGif::mnuControlClose_Click() { close(); }

// Stopping the control here keeps playback from continuing after the form is gone. The status is
// cleared to undo the subSetAppStatus call in Form_Load.
void frmAnimGif::Form_Unload() {
  if (AniGif_) AniGif_->stop(true, true);
  subSetAppStatus(false, QString());
}

void subOpenAnimGifPlayer(const QString& filePath) {
  subSetBusyCursor();
  FormRegistry& registry = FormRegistry::instance();
  // Any open player is unloaded before the new one is built, so the registry never holds two.
  registry.unload(kFormName);
  auto* player = new frmAnimGif(filePath, fctMainWindow());
  // The constructor already ran Form_Load. A rejected file leaves a form that is neither
  // registered nor shown, and it is deleted here.
  if (player->closedDuringLoad()) {
    delete player;
    return;
  }
  registry.adopt(kFormName, player);
  runModal(player);
}

void subPlayAnimatedGif() {
  // Plays only when exactly one file is selected and its name is not empty.
  if (!fctCheckSingleFileSelected(true) || strSelFileName.isEmpty()) return;
  subOpenAnimGifPlayer(strSelFilePath);
}
