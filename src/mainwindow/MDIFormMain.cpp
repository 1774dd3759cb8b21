/*
 * The program's main window, which also drives its start and its end. The constructor builds the
 * MDI area, the menus, a status bar of six panels, the tray icon and two timers. Form_Load first
 * offers the start argument to an instance already running; only when none answers does it listen
 * as that instance, read the settings, show the splash, initialise and open the argument. While
 * startingUp_ is set, afterFirstPaint queues steps, and runDeferredStartup runs them after the
 * window's first exposure or a one-second fallback. Every way out goes through
 * MDIForm_QueryUnload, which runs the exit steps once and unloads forms in kUnloadOrder.
 */
#include "mainwindow/MDIFormMain.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "browser/BrowserProcedures.h"
#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/AppStatus.h"
#include "core/ApplySettings.h"
#include "core/ButtonPictures.h"
#include "core/ClipboardChecks.h"
#include "core/CoreHooks.h"
#include "core/Cursor.h"
#include "core/ErrorReporter.h"
#include "core/Favorites.h"
#include "core/FavoritesMenu.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/ProgramEnding.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/ShellOpen.h"
#include "core/StartupTrace.h"
#include "core/SystemSettings.h"
#include "core/WindowHelpers.h"
#include "crypto/frmEncrypt.h"
#include "effects/EffectsEngine.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainState.h"
#include "mainwindow/MenuIcons.h"
#include "mainwindow/StandingWindows.h"
#include "mainwindow/StartPicture.h"
#include "mainwindow/StartupArrangement.h"
#include "mainwindow/StatusTexts.h"
#include "mainwindow/TrayIcon.h"
#include "mainwindow/WindowLayout.h"
#include "mainwindow/frmSplash.h"
#include "mainwindow/frmToolbox.h"
#include "output/frmAnimGif.h"
#include "output/frmExif.h"
#include "pictures/LoadImageFit.h"
#include "pictures/PicturePrefetch.h"
#include "pictures/PictureWindows.h"
#include "pictures/SlideshowState.h"
#include "pictures/frmClipboard.h"
#include "pictures/frmShowFS.h"
#include "platform/PlatformServices.h"
#include "setup/ShellIntegration.h"
#include "tools/InetConnection.h"
#include "tools/frmIconExt.h"
#include "tools/frmMagnify.h"

namespace {

// Keys of subWindows_ are lower-cased, so "frmToolbox" and "frmtoolbox" find the same standing
// window.
QString keyOf(const QString& name) { return name.toLower(); }

// Unloaded by the shut-down and before every re-initialisation, in this order.
const char* const kUnloadOrder[] = {
    "frmabout",        "frmAnimGif",    "frmClipboard",  "frmColorise",    "frmDonation", "frmEncrypt",
    "frmExif",         "frmFavorites",  "frmFileEffect", "frmFileRenamer", "frmFiletree", "frmFindFile",
    "frmFolderNewRen", "frmFolderView", "frmFrogs",      "frmIconExt",     "frmInetScan", "frmMagnify",
    "frmOptions",      "frmPrint",      "frmRename",     "frmResize",      "frmSave",     "frmShortcuts",
    "frmShowDia",      "frmShowFS",     "frmShowLarge",  "frmShowSmall",   "frmSplash",   "frmToolbox",
    "frmToolboxFile",  "frmUninstall",  "frmUpdate",
};

// Shows a window of the registry modally when it is a dialog, modeless otherwise.
void showForm(const QString& name) {
  FormRegistry& registry = FormRegistry::instance();
  // A name with no factory does nothing at all, so a form that is not registered is skipped
  // without an error.
  if (!registry.hasFactory(name)) return;
  QWidget* window = registry.form(name);
  // A null window is neither run nor shown, and a modeless window stays hidden once the program
  // end has been requested.
  if (auto* dialog = qobject_cast<QDialog*>(window))
    runModal(dialog);
  else if (window && !programEndRequested)
    window->show();
}

}  // namespace

MDIFormMain::MDIFormMain(QWidget* parent)
    : QMainWindow(parent),
      mdiArea_(new QMdiArea(this)),
      tray_(new TrayIcon(this)),
      runtimeTimer_(new QTimer(this)),
      clockTimer_(new QTimer(this)) {
  // The menus must exist before connectMenus, which looks every item up through menus_;
  // buildStatusBar fills panels_, which the clock timer's refreshDateAndTime indexes at 3 and 4.
  setObjectName(QStringLiteral("MDIFormMain"));
  setWindowTitle(AppInfo::captionText());
  setWindowIcon(ButtonPictures::readyTrayIcon());
  mdiArea_->setObjectName(QStringLiteral("MDIArea"));
  setCentralWidget(mdiArea_);
  StartupTrace::mark("main window: frame");
  menus_ = std::make_unique<MainMenus>(this);
  StartupTrace::mark("main window: menus");
  buildStatusBar();
  StartupTrace::mark("main window: status bar");
  connectMenus();
  resize(1024, 720);
  FormRegistry::instance().adopt(QStringLiteral("MDIFormMain"), this);
  // The hook holds a QPointer, so a status report that arrives after this window is destroyed does
  // nothing.
  CoreHooks::setAppStatusDisplay([self = QPointer<MDIFormMain>(this)](bool busy, const QString& text) {
    if (self) self->showAppStatus(busy, text);
  });

  connect(tray_, &TrayIcon::doubleClicked, this, &MDIFormMain::trayDoubleClicked);
  connect(tray_, &TrayIcon::contextRequested, this, &MDIFormMain::trayContextRequested);

  // One tick a minute: lngRuntime counts minutes, and the runtime panel starts at "0 min".
  runtimeTimer_->setInterval(60000);
  connect(runtimeTimer_, &QTimer::timeout, this, &MDIFormMain::TimerRuntime_Timer);
  runtimeTimer_->start();
  clockTimer_->setInterval(1000);
  connect(clockTimer_, &QTimer::timeout, this, &MDIFormMain::refreshDateAndTime);
  clockTimer_->start();
}

MDIFormMain::~MDIFormMain() = default;

// ---- Start-up ------------------------------------------------------------------------

MDIFormMain::StartResult MDIFormMain::Form_Load(const QStringList& arguments) {
  // Errors from the steps run through this scope are kept rather than ending the load; hasPending
  // at the end decides whether the start is fatal.
  ErrorScope scope;
  subSetBusyCursor();
  subSetAppStatus(true, QStringLiteral("Loading..."));

  QString argument = fctStartArgument(arguments, QDir::currentPath());

  const QString socketName = InstanceChannel::socketName(programFolder());
  // The server exists from here on but takes no connections until listen succeeds.
  server_ = new InstanceServer(
      socketName, [this](const QString& handed) { return receiveHandOver(handed); }, this);
  // A start that finds no instance tries to become it; when another start won that race
  // in the meantime, this one hands over to the winner after all.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Up to three rounds. A round in which an instance answers ends this start; Listening or
    // Failed ends the loop; any other listen result tries the hand-over again. After three rounds
    // with none of these, the start goes on as the first instance without a channel.
    const InstanceChannel::Reply reply = InstanceChannel::handOver(socketName, argument);
    if (reply.outcome != InstanceChannel::Outcome::NoInstance) {
      bitSecondInstance = true;
      // A second start drops the errors gathered so far and reports only the outcome;
      // startMessage_ keeps the reply's message for the caller.
      scope.discard();
      subSetDefaultCursor();
      startMessage_ = reply.message;
      switch (reply.outcome) {
        case InstanceChannel::Outcome::Accepted: return StartResult::HandedOver;
        case InstanceChannel::Outcome::Refused: return StartResult::Refused;
        // Any outcome other than NoInstance, Accepted or Refused counts as Failed.
        default: return StartResult::Failed;
      }
    }
    const InstanceServer::ListenResult listening = server_->listen();
    if (listening == InstanceServer::ListenResult::Listening) break;
    if (listening == InstanceServer::ListenResult::Failed) {
      qWarning("Glimmerpane: cannot listen for further starts: %s", qUtf8Printable(server_->errorString()));
      break;
    }
  }
  bitSecondInstance = false;
  // From here until it is cleared, afterFirstPaint queues its steps instead of running them.
  startingUp_ = true;
  StartupTrace::mark("single instance");
  // panels_[0] is the about panel; its picture comes from the icon theme, so looking it up waits
  // for the first paint.
  afterFirstPaint([this] { panels_[0]->setPixmap(ButtonPictures::picture(1).pixmap(16, 16)); });

  scope.run([&] {
    // The choice is kept for showAfterLoad, which shows a centred window instead of a maximised
    // one.
    centredAtLoad_ = WindowLayout::needsCentredMainWindow(platform().screen->screenSize().width());
    if (centredAtLoad_) subCenterMainWindow();
  });
  StartupTrace::mark("centred");
  // The menus' pictures are looked up in the icon theme, one by one; no menu is open before
  // the first picture shows.
  afterFirstPaint([this] {
    ErrorScope bitmaps;
    bitmaps.run([&] { subSetMenuBitmaps(*this); });
  });
  scope.run([&] {
    // The first-run steps run only when no settings file exists yet, which is why they come before
    // the settings are read.
    if (!QFile::exists(fctGetSettingsFile())) runFirstRunSteps();
  });
  scope.run([&] { subReadSettingsFile(); });
  StartupTrace::mark("settings read");
  // The prefetch comes after the settings are read because subPrefetchStartPicture is given
  // Settings.
  scope.run([&] { prefetchArgumentPicture(argument); });
  scope.run([&] {
    // Ended during the first start's dialog: the start goes on to its exit steps unseen.
    if (programEndRequested) return;
    // Skipped when an end was requested during the first-run dialog, so no splash appears for a
    // start that is only exiting.
    if (auto* splash = formAs<frmSplash>(QStringLiteral("frmSplash"))) splash->show();
    setSplashStatus(QStringLiteral("Loading Application..."));
  });
  StartupTrace::mark("splash shown");
  // The fit boxes are set before subInitApplication, whose arrangement and file list come after
  // them.
  setFitBoxes();
  scope.run([&] { subRegisterShellIntegration(fctSettingFlagIsOn(Settings.AddShortcut)); });
  StartupTrace::mark("shell integration");
  subInitApplication();
  StartupTrace::mark("initialised");
  // When initialisation has already run the exit steps, the queued steps are dropped and the
  // argument is never opened; the start still reports Running.
  if (exitStepsDone_) {
    startingUp_ = false;
    afterFirstPaint_.clear();
    return StartResult::Running;
  }
  // The runtime minute count starts at zero only once initialisation has succeeded.
  lngRuntime = 0;
  if (!argument.isEmpty()) {
    setSplashStatus(QStringLiteral("Loading parameter file..."));
    scope.run([&] {
      bool show = true;
      subOpenParameterFile(argument, show);
    });
  }
  StartupTrace::mark("parameter file opened");
  scope.run([&] {
    // UniqueConnection keeps a later load from connecting the clipboard twice, which would refresh
    // the viewer twice per change.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &MDIFormMain::clipboardChanged,
            Qt::UniqueConnection);
    // A picture already on the clipboard shows in the clipboard viewer as soon as the
    // window stands.
    afterFirstPaint([this] { clipboardChanged(); });
  });
  // From here on afterFirstPaint runs each step at once; the steps already queued wait for
  // runDeferredStartup.
  startingUp_ = false;
  StartupTrace::mark("clipboard joined");
  subSetAppStatus(false, QString());
  // The splash's status history is copied before the splash is unloaded, since unloading ends the
  // form that holds it.
  if (auto* splash = qobject_cast<frmSplash*>(FormRegistry::instance().loaded(QStringLiteral("frmSplash"))))
    splashHistory_ = splash->statusHistory();
  FormRegistry::instance().unload(QStringLiteral("frmSplash"));
  // A prefetched picture still unused after the parameter file is opened is dropped.
  PicturePrefetch::discard();
  StartupTrace::mark("splash closed");
  subSetDefaultCursor();
  scope.run([&] { subRestoreFocus(objectName(), this); });
  // Any error kept by the scope makes the start fatal: the queued steps run first, then the
  // message is shown and the program ends.
  if (scope.hasPending()) {
    scope.discard();
    runDeferredStartup();
    showFatalAndQuit(StatusTexts::fatalStartup());
  }
  return StartResult::Running;
}

void MDIFormMain::showAfterLoad() {
  // Nothing is shown for a second start, nor after the exit steps have run.
  if (exitStepsDone_ || bitSecondInstance) return;
  if (centredAtLoad_) {
    show();
    subCenterMainWindow();
    // Most window managers draw their frame only once they have taken the window on the
    // screen, which the first exposure says; until then the frame counts as none.
    centreOnFirstExposure_ = true;
  } else {
    showMaximized();
  }
  // With no steps waiting and no second centring, there is no reason to watch for the first
  // exposure.
  if (afterFirstPaint_.empty() && !centreOnFirstExposure_) return;
  // A window is painted and put on the screen while its first exposure is handled; the
  // waiting steps run at the next turn of the event loop after it. Should no exposure come
  // (a window manager that keeps it unmapped), they run a moment later all the same.
  if (QWindow* surface = windowHandle()) surface->installEventFilter(this);
  // The fallback runs only when steps wait; runDeferredStartup removes the filter and empties the
  // list, so whichever of the two comes later finds nothing to do.
  if (!afterFirstPaint_.empty()) QTimer::singleShot(1000, this, [this] { runDeferredStartup(); });
}

void MDIFormMain::prefetchArgumentPicture(const QString& argument) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the prefetch assumes a device pixel ratio of 1.0.
  subPrefetchStartPicture(argument, Settings, screen ? screen->devicePixelRatio() : 1.0);
}

void MDIFormMain::afterFirstPaint(std::function<void()> step) {
  if (startingUp_)
    afterFirstPaint_.push_back(std::move(step));
  else
    step();
}

// Without the main window the step runs at once. Otherwise it runs only if owner still exists when
// its turn comes, so a form unloaded before the first paint is never touched.
void subAfterFirstPaint(QObject* owner, std::function<void()> step) {
  auto* main = qobject_cast<MDIFormMain*>(fctMainWindow());
  if (!main) {
    step();
    return;
  }
  main->afterFirstPaint([guard = QPointer<QObject>(owner), step = std::move(step)] {
    if (guard) step();
  });
}

void MDIFormMain::runDeferredStartup() {
  if (QWindow* surface = windowHandle()) surface->removeEventFilter(this);
  // Take the list first: a step that leads back here finds it empty.
  const std::vector<std::function<void()>> steps = std::move(afterFirstPaint_);
  afterFirstPaint_.clear();
  // After the exit steps the taken steps are dropped without running, so none works on forms
  // already unloaded.
  if (exitStepsDone_) return;
  if (!steps.empty()) StartupTrace::mark("after first paint: begin");
  for (const auto& step : steps) step();
  if (!steps.empty()) StartupTrace::mark("after first paint: end");
}

// Both steps run even when the first fails; the first error kept is thrown again afterwards, so
// Form_Load's scope.run around this call records it.
void MDIFormMain::runFirstRunSteps() {
  ErrorScope scope;
  scope.run([] { subRemoveOldVersionFiles(); });
  scope.run([] {
    FormRegistry& registry = FormRegistry::instance();
    QWidget* dialog = registry.form(QStringLiteral("frmShortcuts"));
    if (!dialog) return;
    subSetDefaultCursor();
    // The call is made by name on the shortcuts form before it is shown; invokeMethod returns
    // false and does nothing when the form has no such invokable method.
    QMetaObject::invokeMethod(dialog, "subHandleChecks", Qt::DirectConnection, Q_ARG(bool, true));
    if (auto* modal = qobject_cast<QDialog*>(dialog)) runModal(modal);
    registry.unload(QStringLiteral("frmShortcuts"));
  });
  // The busy cursor is restored after the dialog, whose opening set the default one.
  QCoreApplication::processEvents();
  subSetBusyCursor();
  if (auto error = scope.take()) throw *error;
}

void MDIFormMain::setFitBoxes() {
  // A default-constructed FitBoxes carries the layout's box sizes; each is copied into the global
  // that the picture windows read.
  const WindowLayout::FitBoxes boxes;
  LargeBox = boxes.large;
  SmallBox = boxes.small;
  DiaBox = boxes.dia;
  ClipboardBox = boxes.clipboard;
  RenamerBox = boxes.renamer;
  EffectBox = boxes.effect;
  FindBox = boxes.find;
  InetBox = boxes.inet;
}

// Also a re-initialisation: every step runs in the same scope, and the first error kept ends the
// program through showFatalAndQuit with its number and description.
void MDIFormMain::subInitApplication() {
  ErrorScope scope;
  scope.run([&] {
    // The icon is removed first, so a refresh never leaves two icons in the tray.
    tray_->remove();
    // A refresh that the ending interrupted puts nothing back on the desktop.
    if (!startingUp_ && !programEndRequested) tray_->add();
  });
  if (startingUp_) {
    // At start-up the icon is only added after the first paint.
    afterFirstPaint([this] {
      ErrorScope trayScope;
      trayScope.run([&] { tray_->add(); });
    });
  }
  StartupTrace::mark("tray icon");
  setSplashStatus(QStringLiteral("Loading Settings..."));
  scope.run([] { subReadSettingsFile(); });
  StartupTrace::mark("settings read again");
  scope.run([&] {
    // Any StatusBar value that toInt reads as 0, including a non-number, hides the status bar, and
    // the View menu's check mark follows it.
    const bool show = Settings.StatusBar.toInt() != 0;
    menuItem(QStringLiteral("mnuViewSTATUSBAR"))->setChecked(show);
    statusBar()->setVisible(show);
  });
  scope.run([] {
    subApplyShowHidden();
    subReadFavorites();
    subBuildFavoritesMenu();
  });
  StartupTrace::mark("favourites");
  // This system counts as a supported one: the rotations, Web Image and the update stay.
  scope.run([&] { subSetMenuDefaultItems(*this); });
  StartupTrace::mark("menu default items");
  setSplashStatus(QStringLiteral("Init Objects..."));
  scope.run([&] {
    // Both flags are cleared first, so a failing chooseLayout leaves neither large nor small
    // screen set.
    bitLargeScreen = false;
    bitSmallScreen = false;
    const WindowLayout::LayoutChoice choice =
        WindowLayout::chooseLayout(platform().screen->screenSize().width(), platform().keys->shiftDown());
    bitLargeScreen = choice.largeScreen;
    bitSmallScreen = choice.smallScreen;
    if (choice.largeScreen) subCenterMainWindow();
    lastLayout_ = choice.layout;
    // At start-up the arrangement is given afterFirstPaint as its scheduler, so the steps it
    // defers wait for the first paint; later it runs without one.
    if (startingUp_)
      subArrangeStartupWindows(*this, choice.layout,
                               [this](std::function<void()> step) { afterFirstPaint(std::move(step)); });
    else
      subArrangeStartupWindows(*this, choice.layout);
  });
  StartupTrace::mark("standing windows arranged");
  setSplashStatus(QStringLiteral("Set Variables..."));
  scope.run([] { subInitGlobals(); });
  scope.run([] { subRefreshFileList(QStringLiteral("init"), QString(), false); });
  StartupTrace::mark("file list filled");
  // Asking the desktop for its browser starts a helper program: at start-up that waits
  // until the first picture is on the screen.
  afterFirstPaint([this] { subCheckInternetExplorer(); });
  setWindowTitle(AppInfo::captionText());
  scope.run([] { subRefreshCustomAppButtons(); });
  StartupTrace::mark("custom application buttons");
  subSetAppStatus(false, QString());
  subSetDefaultCursor();
  if (auto error = scope.take()) showFatalAndQuit(StatusTexts::initFailure(error->number, error->description));
}

void MDIFormMain::showFatalAndQuit(const QString& text) {
  PicturePrefetch::discard();
  // The message is system-modal and shown before any unloading, while the forms it may refer to
  // still exist.
  MessagePrompt box;
  box.title = promptTitle();
  box.text = text;
  box.icon = PromptIcon::Critical;
  box.systemModal = true;
  prompts().message(box);
  bool cancel = false;
  // ByTaskList skips the question and the clipboard viewer step that only ByUser runs; the exit
  // steps themselves always run.
  MDIForm_QueryUnload(cancel, ByTaskList);
  // Before the event loop runs, quitting it would do nothing and the start-up would end
  // with status 0: the program ends here, as the reporter's fatal path does.
  ErrorReporter::endProgram();
}

QMargins MDIFormMain::reportedFrame() const {
  // frameReader_, when set, replaces what the window system reports. Otherwise each margin is the
  // distance between client and outer geometry: a frame left at 100 and client left at 104 give a
  // left margin of 4.
  if (frameReader_) return frameReader_();
  return QMargins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                  frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
}

void MDIFormMain::noteNormalFrame() {
  constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
  // A frame is recorded only for a visible normal window outside the window's own adjustments, and
  // never when null, so normalFrame_ keeps the last frame actually seen.
  if (adjustingSize_ || !isVisible() || (windowState() & kNotNormal)) return;
  const QMargins frame = reportedFrame();
  if (!frame.isNull()) normalFrame_ = frame;
}

// Clears minimised, maximised and full screen, then sets the client geometry so that the outer
// frame fills the centred twip rectangle, offset by the primary screen's top-left. Coming from
// another state, the remembered normal frame is used, since the frame reported then belongs to
// that state.
void MDIFormMain::subCenterMainWindow() {
  noteNormalFrame();
  // While set, resizeEvent, changeEvent and keepLargeScreenSize ignore the changes this method
  // makes.
  adjustingSize_ = true;
  const bool wasNormal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  const QSize screen = platform().screen->screenSize();
  const WindowLayout::TwipRect outer = WindowLayout::centredMainWindow(screen);
  QPoint origin;
  if (const QScreen* primary = QGuiApplication::primaryScreen()) origin = primary->geometry().topLeft();
  const QMargins frame = wasNormal || normalFrame_.isNull() ? reportedFrame() : normalFrame_;
  const QRect outerRect(origin.x() + WindowLayout::twipsToPixels(outer.left),
                        origin.y() + WindowLayout::twipsToPixels(outer.top), WindowLayout::twipsToPixels(outer.width),
                        WindowLayout::twipsToPixels(outer.height));
  // Example: an outer rectangle 800 px wide with a 4 px frame on each side gives a client geometry
  // 792 px wide.
  setGeometry(outerRect.marginsRemoved(frame));
  adjustingSize_ = false;
}

void MDIFormMain::setSplashStatus(const QString& text) { subSetSplashStatus(text); }

// ---- Standing windows ----------------------------------------------------------------

QMdiSubWindow* MDIFormMain::loadedStandingWindow(const QString& form) const {
  const QPointer<QMdiSubWindow> window = subWindows_.value(keyOf(form));
  // The QPointer is null once the subwindow is deleted, and a window whose form is no longer
  // loaded counts as absent, so the caller builds a new one.
  if (!window || !FormRegistry::instance().isLoaded(form)) return nullptr;
  return window.data();
}

QMdiSubWindow* MDIFormMain::standingWindow(const QString& form) {
  if (QMdiSubWindow* existing = loadedStandingWindow(form)) return existing;
  QWidget* content = FormRegistry::instance().form(form);
  // An unavailable form throws AppError 5 before any window is built.
  if (!content) throw AppError(5, QStringLiteral("Window not available: ") + form);

  // A one-pixel frame around the window, as its designed outer size counts it.
  auto* frame = new QFrame;
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  frame->setLineWidth(1);
  frame->setObjectName(form + QStringLiteral("Frame"));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  layout->addWidget(content);

  auto* window = new QMdiSubWindow;
  window->setObjectName(form + QStringLiteral("Window"));
  // Frameless, so the subwindow has no title bar or close button of its own.
  window->setWindowFlags(Qt::FramelessWindowHint);
  window->setWidget(frame);
  // The filter blocks every Close the subwindow receives.
  window->installEventFilter(this);
  mdiArea_->addSubWindow(window);
  // The subwindow's size is the form's designed client size plus the standing border in twips,
  // turned into pixels; a form without a design keeps its default size.
  if (const auto design = WindowLayout::designOf(form)) {
    window->resize(WindowLayout::twipsToPixels(design->clientWidth + WindowLayout::kStandingBorderTwips),
                   WindowLayout::twipsToPixels(design->clientHeight + WindowLayout::kStandingBorderTwips));
  }
  // When the form's content is destroyed its subwindow follows, and the map entry turns null
  // through its QPointer.
  connect(content, &QObject::destroyed, window, &QObject::deleteLater);
  subWindows_.insert(keyOf(form), window);
  return window;
}

bool MDIFormMain::eventFilter(QObject* watched, QEvent* event) {
  // Only the main window's first exposure counts: the filter is removed at once, the window is
  // centred once if still pending and not minimised or maximised, and the waiting steps run at the
  // next turn of the event loop.
  if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
    windowHandle()->removeEventFilter(this);
    if (std::exchange(centreOnFirstExposure_, false) && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
      subCenterMainWindow();
    QTimer::singleShot(0, this, [this] { runDeferredStartup(); });
  }
  // Standing windows are closed only by unloading their form, never by a key of the MDI area.
  if (event->type() == QEvent::Close && qobject_cast<QMdiSubWindow*>(watched)) {
    event->ignore();
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // A click on a status panel reaches StatusBar_PanelClick with its 1-based number; indexOf
    // returns -1 for anything that is not a panel.
    const int index = panels_.indexOf(qobject_cast<QLabel*>(watched));
    if (index >= 0) {
      StatusBar_PanelClick(index + 1);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- Menus and status bar ------------------------------------------------------------

QAction* MDIFormMain::menuItem(const QString& name) const { return menus_->item(name); }

QMenu* MDIFormMain::menu(const QString& name) const { return menus_->menu(name); }

void MDIFormMain::connectMenus() {
  // Connects a menu item, found by its object name, to a handler with this window as context.
  const auto on = [this](const char* name, auto handler) {
    connect(menuItem(QLatin1String(name)), &QAction::triggered, this, handler);
  };
  on("mnuMenuHIDE", [this] { mnuMenuHIDE_Click(); });
  connectEffectMenu(*this);
  on("mnuMenuEXIT", [this] { mnuMenuEXIT_Click(); });
  on("mnuPopupTrayRESTORE", [this] { mnuPopupTrayRESTORE_Click(); });
  on("mnuPopupTrayEXIT", [this] { mnuMenuEXIT_Click(); });
  on("mnuPopupTrayAbout", [this] {
    if (bitHiddenToTray) mnuPopupTrayRESTORE_Click();
    mnuHelpABOUT_Click();
  });
  on("mnuHelpABOUT", [this] { mnuHelpABOUT_Click(); });
  on("mnuPopupTrayWebsite", [] { mnuPopupTrayWebsite_Click(); });
  on("mnuHelpDonation", [this] { mnuHelpDonation_Click(); });
  on("mnuFileEXIF", [] { subShowExifData(); });
  on("mnuPopupFileExif", [] { subShowExifData(); });
  on("mnuFilePLAY", [] { subPlayAnimatedGif(); });
  on("mnuPopupFilePLAY", [] { subPlayAnimatedGif(); });
  on("mnuToolsIconExt", [] { mnuToolsIconExt_Click(); });
  // The handler sets the check mark itself, so the toggle the menu already made is undone.
  on("mnuToolsMagnify", [this](bool checked) {
    menuItem(QStringLiteral("mnuToolsMagnify"))->setChecked(!checked);
    mnuToolsMagnify_Click();
  });
  // The online tools ask first when no network address is found.
  on("mnuToolsWebImage", [] {
    subSetBusyCursor();
    // The Web Image form opens for any result but 7, the update form below only for 6; each
    // previous form is unloaded first, so the form starts afresh.
    if (fctCheckInetConnection() != 7) {
      FormRegistry::instance().unload(QStringLiteral("frmInetScan"));
      showForm(QStringLiteral("frmInetScan"));
    }
    subSetDefaultCursor();
  });
  on("mnuHelpUpdate", [] {
    subSetBusyCursor();
    if (fctCheckInetConnection() == 6) {
      FormRegistry::instance().unload(QStringLiteral("frmUpdate"));
      showForm(QStringLiteral("frmUpdate"));
    }
    subSetDefaultCursor();
  });
  on("mnuViewPictureLARGE", [this] { mnuViewPictureLARGE_Click(); });
  on("mnuFileAttENDEC", [] { subShowEncryptDialog(); });
  on("mnuWindowCLOSEPWINS", [] { mnuWindowCLOSEPWINS_Click(); });
  on("mnuWindowNEWWINDOW", [] { mnuWindowNEW_Click(); });
  on("mnuWindowMinimizePWINS", [] { mnuWindowMINALL_Click(); });
  // The status bar follows the check mark, and the setting is stored as "1" or "0", which
  // subInitApplication reads back.
  on("mnuViewSTATUSBAR", [this] {
    const bool show = menuItem(QStringLiteral("mnuViewSTATUSBAR"))->isChecked();
    statusBar()->setVisible(show);
    Settings.StatusBar = show ? QStringLiteral("1") : QStringLiteral("0");
  });
  // The tray menu's Open items run the Menu menu's items.
  const std::pair<const char*, const char*> forwards[] = {
      {"mnuPopupTrayOpenC", "mnuMenuOPENC"},
      {"mnuPopupTrayOpenC2", "mnuMenuOPENC2"},
      {"mnuPopupTrayOpenPb", "mnuMenuOPENPB"},
      {"mnuPopupTrayOpenIe", "mnuMenuOPENIE"},
  };
  for (const auto& [from, to] : forwards) {
    QAction* target = menuItem(QLatin1String(to));
    // Each tray item triggers the Menu menu's item, so both run the same connected handlers.
    connect(menuItem(QLatin1String(from)), &QAction::triggered, target, &QAction::trigger);
  }
  connectMenuHandlers();
}

void MDIFormMain::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(true);
  const auto panel = [&](const QString& text, const QString& tip, int stretch) {
    auto* label = new QLabel(text);
    label->setToolTip(tip);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setContentsMargins(4, 0, 4, 0);
    label->installEventFilter(this);
    // Panels are numbered from 1 in their names as in StatusBar_PanelClick: 1 about, 2 status, 3
    // runtime, 4 date, 5 time, 6 hide to tray. Only the status panel stretches over the spare
    // width.
    label->setObjectName(QStringLiteral("StatusBarPanel%1").arg(panels_.size() + 1));
    bar->addPermanentWidget(label, stretch);
    panels_ << label;
    return label;
  };
  // The about panel's picture is set by the load, after the first paint: finding it reads
  // the icon theme.
  panel(QString(), QStringLiteral("About Glimmerpane01..."), 0);
  StartupTrace::mark("status bar: first panel");
  panel(QStringLiteral("Status"), QString(), 1);
  panel(QStringLiteral("0 min"), QStringLiteral("Runtime of Glimmerpane01"), 0);
  panel(QString(), QString(), 0);
  panel(QString(), QString(), 0);
  panel(QStringLiteral("Hide to Tray"), QStringLiteral("Hide application to systemtray"), 0);
  // The date and time panels are filled at once rather than after the clock's first tick.
  refreshDateAndTime();
}

void MDIFormMain::refreshDateAndTime() {
  const QLocale locale;
  const QString date = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
  const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm"));
  // Texts are set only when they change: the clock ticks each second, but the hh:mm text changes
  // once a minute.
  if (panels_[3]->text() != date) panels_[3]->setText(date);
  if (panels_[4]->text() != time) panels_[4]->setText(time);
}

QString MDIFormMain::panelText(int panelIndex) const {
  // Numbers are 1-based; one outside 1 to the panel count gives an empty text.
  if (panelIndex < 1 || panelIndex > panels_.size()) return QString();
  return panels_[panelIndex - 1]->text();
}

void MDIFormMain::StatusBar_PanelClick(int panelIndex) {
  // The hide panel is recognised by its text, the about panel by its number 1; clicks on other
  // panels do nothing.
  if (panelText(panelIndex) == QLatin1String("Hide to Tray"))
    mnuMenuHIDE_Click();
  else if (panelIndex == 1)
    mnuHelpABOUT_Click();
}

// ---- Busy status, tray, runtime ------------------------------------------------------

void MDIFormMain::showAppStatus(bool busy, const QString& text) {
  ErrorScope scope;
  if (busy) {
    // A busy status shows with a file count of 0 and returns without counting the selected files.
    panels_[1]->setText(StatusTexts::statusPanel(true, text, 0));
    tray_->setState(true, StatusTexts::trayTip(true, text));
    return;
  }
  int selected = 0;
  // A failed count leaves selected at 0; the count label is updated only when two or more files
  // are selected.
  scope.run([&] { selected = fctCountSelectedFiles(); });
  panels_[1]->setText(StatusTexts::statusPanel(false, text, selected));
  if (selected >= 2) scope.run([&] { subUpdateFileCountLabel(selected); });
  tray_->setState(false, StatusTexts::trayTip(false, text));
}

void MDIFormMain::mnuMenuHIDE_Click() {
  if (!tray_->isShown()) {
    // Without a notification area the window could not come back: minimise instead.
    showMinimized();
    return;
  }
  // The window is minimised before it is hidden, so it comes back from a minimised state.
  bitHiddenToTray = true;
  showMinimized();
  hide();
}

void MDIFormMain::mnuPopupTrayRESTORE_Click() {
  // bitHiddenToTray stays set while the window comes back, and only clears at the end.
  bitHiddenToTray = true;
  show();
  raise();
  activateWindow();
  if (bitLargeScreen)
    subCenterMainWindow();
  else
    showMaximized();
  // Clearing and setting the same runtime text, then repainting, redraws the panel after the
  // window was hidden.
  const QString runtime = panels_[2]->text();
  panels_[2]->clear();
  panels_[2]->setText(runtime);
  statusBar()->repaint();
  bitHiddenToTray = false;
}

// The tray menu opens only while nothing is busy, and during a slideshow only when the window is
// hidden to the tray.
bool MDIFormMain::trayMenuWouldOpen() const { return (bitHiddenToTray || !Slideshow.Running) && !bitAppBusy; }

void MDIFormMain::trayDoubleClicked() {
  // bitTrayEventBusy drops a tray event that arrives while another is still being handled.
  if (bitTrayEventBusy) return;
  bitTrayEventBusy = true;
  mnuPopupTrayRESTORE_Click();
  bitTrayEventBusy = false;
}

void MDIFormMain::trayContextRequested() {
  if (bitTrayEventBusy) return;
  bitTrayEventBusy = true;
  if (trayMenuWouldOpen()) {
    // The menu belongs to the main window: it comes forward first (a window hidden to the
    // tray stays hidden), so the menu closes when the user clicks elsewhere.
    QMenu* trayMenu = menu(QStringLiteral("mnuPopupTray"));
    trayMenu->setDefaultAction(menuItem(QStringLiteral("mnuPopupTrayRESTORE")));
    const QPoint at = QCursor::pos();
    if (isVisible()) {
      raise();
      activateWindow();
    }
    trayMenu->popup(at);
  }
  bitTrayEventBusy = false;
}

void MDIFormMain::TimerRuntime_Timer() {
  // Counts the minute and updates the runtime panel even while busy; only the greeting waits for a
  // time when nothing is busy.
  ++lngRuntime;
  panels_[2]->setText(StatusTexts::runtime(lngRuntime));
  if (bitAppBusy) return;
  ErrorScope greeting;
  greeting.run([] {
    // The greeting depends on the date and the minutes run; when there is one, the message shows
    // first and then a fresh frmFrogs opens. Any error of this step is dropped.
    const auto words = StatusTexts::runtimeGreeting(platform().clock->now().date(), lngRuntime);
    if (!words) return;
    MessagePrompt box;
    box.title = words->title;
    box.text = words->text;
    box.icon = PromptIcon::Information;
    prompts().message(box);
    FormRegistry::instance().unload(QStringLiteral("frmFrogs"));
    showForm(QStringLiteral("frmFrogs"));
  });
  greeting.discard();
}

void MDIFormMain::mnuPopupTrayWebsite_Click() {
  ErrorScope scope;
  scope.run([] {
    QString program = fctFindAssociatedExe(Settings.WebSite);
    // showMode is passed to subShellOpen as a variable, as its parameter takes one.
    int showMode = 3;
    subShellOpen(Settings.WebSite, program, showMode);
  });
}

void MDIFormMain::mnuHelpABOUT_Click() { showForm(QStringLiteral("frmabout")); }

void MDIFormMain::mnuHelpDonation_Click() {
  subSetBusyCursor();
  showForm(QStringLiteral("frmDonation"));
}

void MDIFormMain::mnuViewPictureLARGE_Click() {
  // When the toolbox handler cannot run, strShowForm records frmShowLarge instead.
  if (!runFormHandler(QStringLiteral("frmToolbox"), "cmdShowLarge_Click")) strShowForm = QStringLiteral("frmShowLarge");
}

void MDIFormMain::clipboardChanged() {
  ErrorScope scope;
  scope.run([] {
    // Only a picture on the clipboard refreshes the viewer; other clipboard changes are ignored.
    if (fctClipboardHasPicture()) subRefreshClipboardViewerAsk(false);
  });
}

// ---- Hand-over from a second start ---------------------------------------------------

InstanceChannel::Answer MDIFormMain::receiveHandOver(const QString& argument) {
  ErrorScope scope;
  // The window comes forward for every hand-over: restored from the tray, shown normal where the
  // screen needs a centred window, or maximised otherwise.
  scope.run([&] {
    if (bitHiddenToTray) {
      mnuPopupTrayRESTORE_Click();
    } else if (WindowLayout::needsCentredMainWindow(platform().screen->screenSize().width())) {
      showNormal();
    } else {
      showMaximized();
    }
    raise();
    activateWindow();
  });
  // A start without an argument only brings the window forward and gets the default Answer.
  if (argument.isEmpty()) return {};
  if (bitAppBusy) {
    const QString refusal = StatusTexts::busyRefusal(argument);
    // The answer goes back first, so the other start never waits for a person.
    QTimer::singleShot(0, this, [refusal] {
      MessagePrompt box;
      box.title = promptTitle();
      box.text = refusal;
      box.icon = PromptIcon::Critical;
      prompts().message(box);
    });
    // A busy instance refuses with the same text the user sees, and the second start receives it
    // in its reply.
    return {false, refusal};
  }
  // Accepted at once and opened right after, so the other start ends even when opening
  // the file asks the user something.
  QTimer::singleShot(0, this, [argument] {
    ErrorScope opening;
    opening.run([&] {
      QString parameter = argument;
      bool show = true;
      subOpenParameterFile(parameter, show);
    });
  });
  return {};
}

// ---- Resize rules --------------------------------------------------------------------

void MDIFormMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The window's own adjustments are ignored; any other resize stops a running slideshow.
  if (adjustingSize_) return;
  noteNormalFrame();
  if (Slideshow.Running) subSetSlideshowState(false);
  // On a large screen the size limit is checked at the next turn of the event loop, after the
  // resize has finished.
  if (bitLargeScreen) QTimer::singleShot(0, this, &MDIFormMain::keepLargeScreenSize);
}

void MDIFormMain::keepLargeScreenSize() {
  if (!bitLargeScreen || adjustingSize_ || isMinimized() || !isVisible()) return;
  // A maximised window on a large screen is centred instead.
  if (isMaximized()) {
    subCenterMainWindow();
    return;
  }
  const int maxWidth = WindowLayout::twipsToPixels(WindowLayout::kCentredWidth);
  const int maxHeight = WindowLayout::twipsToPixels(WindowLayout::kCentredHeight);
  const QSize outer = size().grownBy(reportedFrame());
  // Example: with a limit of 1000 px, an outer width of 1020 and a client width of 1012, the
  // client is resized to 992; a side within the limit loses nothing.
  if (outer.width() > maxWidth || outer.height() > maxHeight) {
    adjustingSize_ = true;
    resize(width() - qMax(0, outer.width() - maxWidth), height() - qMax(0, outer.height() - maxHeight));
    adjustingSize_ = false;
  }
}

void MDIFormMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || adjustingSize_) return;
  if (Slideshow.Running) subSetSlideshowState(false);
  // A maximised window on a large screen is set back by the resize that comes with it
  // (resizeEvent), not here: the window manager tells the new state before it has
  // finished maximising, and a restore sent in between crosses its work and leaves the
  // window where the maximised frame stood.
  if (isMinimized() && !bitHiddenToTray && Settings.MinToTray == QLatin1String("1"))
    QTimer::singleShot(0, this, [this] {
      if (isMinimized() && !bitHiddenToTray) mnuMenuHIDE_Click();
    });
}

// ---- Shut-down -----------------------------------------------------------------------

void MDIFormMain::closeEvent(QCloseEvent* event) {
  // After the exit steps, and for a second start, the close is accepted without asking.
  if (exitStepsDone_ || bitSecondInstance) {
    event->accept();
    return;
  }
  bool cancel = false;
  // closingFromEvent_ keeps MDIForm_QueryUnload from calling close() again while this close is
  // being handled.
  closingFromEvent_ = true;
  MDIForm_QueryUnload(cancel, qApp->isSavingSession() ? BySession : ByUser);
  closingFromEvent_ = false;
  if (cancel)
    event->ignore();
  else
    event->accept();
}

void MDIFormMain::mnuMenuEXIT_Click() {
  bool cancel = false;
  MDIForm_QueryUnload(cancel, ByUser);
}

void MDIFormMain::MDIForm_QueryUnload(bool& cancel, int unloadMode) {
  if (bitSecondInstance || exitStepsDone_) return;
  ErrorScope scope;
  // Only a close by the user asks: No cancels and hides to the tray, Cancel only cancels, Yes
  // continues. ConfirmClose "0" skips the question and counts as Yes. Other modes skip both the
  // question and the viewer deletion.
  if (unloadMode == ByUser) {
    if (Slideshow.Running) scope.run([] { subSetSlideshowState(false); });
    PromptAnswer answer = PromptAnswer::Yes;
    if (Settings.ConfirmClose != QLatin1String("0"))
      answer = msgBox(StatusTexts::exitQuestion(), PromptButtons::YesNoCancel, PromptIcon::Question, TitleSuffix::None,
                      PromptAnswer::No);
    if (answer == PromptAnswer::No) {
      cancel = true;
      mnuMenuHIDE_Click();
      return;
    }
    if (answer != PromptAnswer::Yes) {
      cancel = true;
      return;
    }
    scope.run([] { subClipboardViewerDelete(); });
  }
  // The exit steps run once, whoever started the exit.
  exitStepsDone_ = true;
  programEnding = true;
  // LastPath is saved only when SaveLastPath is "1", and before the settings file is written.
  if (Settings.SaveLastPath == QLatin1String("1")) Settings.LastPath = strSelFolder;
  scope.run([&] { tray_->remove(); });
  subUnloadAllForms();
  // A slideshow that ran until the end leaves no request behind to keep the screen saver away.
  subEnableScreenSaver(true);
  scope.run([] { subWriteSettingsFile(); });
  // What the window held while it ran: the channel for further starts, the clipboard watch.
  if (server_) server_->close();
  disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
  runtimeTimer_->stop();
  // A close that did not come from closeEvent closes the window here; closeEvent then sees
  // exitStepsDone_ and accepts.
  if (!closingFromEvent_) close();
  platform().session->quit();
}

void MDIFormMain::subUnloadAllForms() {
  ErrorScope scope;
  // Picture windows are closed first; each form is then unloaded in its own scope.run, so one
  // failed unload does not stop the rest.
  scope.run([] { mnuWindowCLOSEPWINS_Click(); });
  FormRegistry& registry = FormRegistry::instance();
  for (const char* name : kUnloadOrder) {
    scope.run([&] { registry.unload(QLatin1String(name)); });
  }
}
