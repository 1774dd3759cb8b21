#pragma once

#include <QHash>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "mainwindow/InstanceChannel.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class InstanceServer;
class MainMenus;
class TrayIcon;
class frmSplash;

// The program's frame: start-up, the standing windows in its MDI area, the menus, the
// status bar and tray, the busy/ready status, the hand-over of a second start, and the
// orderly shut-down. Picture windows and dialogs are separate windows it owns.
class MDIFormMain : public QMainWindow {
  Q_OBJECT
 public:
  // Why the main window is asked to close.
  enum UnloadMode { ByUser = 0, ByProgram = 1, BySession = 2, ByTaskList = 3 };

  enum class StartResult {
    Running,     // this is the running instance; show it with showAfterLoad()
    HandedOver,  // another instance took the argument; end with status 0
    Refused,     // another instance is busy and refused it (startMessage() says why)
    Failed,      // another instance did not answer
  };

  explicit MDIFormMain(QWidget* parent = nullptr);
  ~MDIFormMain() override;

  // The start-up sequence with the program's arguments (without the program's name).
  StartResult Form_Load(const QStringList& arguments);
  QString startMessage() const { return startMessage_; }
  // Shows the main window as the start-up leaves it: the centred size on screens wider
  // than 1024 pixels, maximised otherwise.
  void showAfterLoad();
  // The start-up's steps that nobody sees before the first picture (the hidden views, the
  // tray icon, the first look at the clipboard) wait for the main window's first paint;
  // showAfterLoad() runs them right after it. This runs whatever still waits, now and in
  // order (a start without a shown window, or a caller that needs them at once).
  void runDeferredStartup();
  bool deferredStartupPending() const { return !afterFirstPaint_.empty(); }
  // During the start-up: keeps `step` for after the first paint; otherwise runs it now.
  void afterFirstPaint(std::function<void()> step);

  void subInitApplication();
  // Offers the commands that start the web browser (the Menu menu's, Open With's, the file
  // pop-up's, the tray's and the tool panel's) only when the desktop has a default browser.
  void subCheckInternetExplorer();
  void subCenterMainWindow();
  // The one road out of the program. Mode 0 asks first; the others run the exit steps.
  void MDIForm_QueryUnload(bool& cancel, int unloadMode);
  void subUnloadAllForms();

  // The busy/ready texts of the status bar and the tray (see subSetAppStatus).
  void showAppStatus(bool busy, const QString& text);

  // Menu handlers that other windows run directly.
  void mnuMenuHIDE_Click();
  void mnuMenuEXIT_Click();
  void mnuPopupTrayRESTORE_Click();
  static void mnuPopupTrayWebsite_Click();
  void mnuViewPictureLARGE_Click();
  void mnuHelpABOUT_Click();
  void mnuHelpDonation_Click();

  // The menus' enabling, run when a menu opens (the file browser runs the file list's).
  Q_INVOKABLE void mnuFile_Click();
  Q_INVOKABLE void mnuPopupfile_Click();
  Q_INVOKABLE void mnuPopupDir_Click();
  Q_INVOKABLE void mnuMenuClipboard_Click();
  // Handlers other windows run by name.
  Q_INVOKABLE void mnuPopupDirSetFolder_Click();
  Q_INVOKABLE void mnuPopupFullscreenFaster_Click();
  Q_INVOKABLE void mnuPopupFullscreenSlower_Click();
  Q_INVOKABLE void mnuPopupFullscreenLoop_Click();
  Q_INVOKABLE void mnuViewPictureFolder_Click();
  Q_INVOKABLE void mnuViewOPTIONS_Click();
  Q_INVOKABLE void mnuViewREFRESH_Click();
  Q_INVOKABLE void mnuFileBatchs_Click(int index);
  Q_INVOKABLE void mnuPopupfilePatternF_Click(int index);
  void mnuPopupfileSetWallpaper_Click();
  void mnuPopupfileCOPYNAME_Click();
  void mnuPopupDirNewFolder_Click();
  void mnuPopupDirRenFolder_Click();
  void mnuPopupDirDelFolder_Click();
  void mnuMenuClipboardDelTemp_Click();
  void mnuFavoritesFav_Click(int index);
  void mnuToolsColorPicker_Click();
  void mnuHelpREADME_Click();
  void mnuMenuOPENC_Click(bool second);
  // Ticks every pattern entry and gives the file lists the full pattern (the browser's load).
  Q_INVOKABLE void subResetPatternMenu();
  // The pattern entries' check marks, index 1 to 10.
  std::array<bool, 11> patternTicks() const;
  void TimerRuntime_Timer();
  // The tray icon's events: a double click restores, a right click opens the tray menu.
  void trayDoubleClicked();
  void trayContextRequested();
  void StatusBar_PanelClick(int panelIndex);
  // A second start's argument: the running instance comes to the front and opens it, or
  // refuses while busy.
  InstanceChannel::Answer receiveHandOver(const QString& argument);

  QMdiArea* mdiArea() const { return mdiArea_; }
  QAction* menuItem(const QString& name) const;
  QMenu* menu(const QString& name) const;
  // The text of status panel 1 to 6.
  QString panelText(int panelIndex) const;
  TrayIcon* trayIcon() const { return tray_; }
  bool trayMenuWouldOpen() const;
  int lastLayout() const { return lastLayout_; }
  // The MDI child that holds a standing window, loading the window on first use.
  QMdiSubWindow* standingWindow(const QString& form);
  QMdiSubWindow* loadedStandingWindow(const QString& form) const;
  // The status lines the start-up's splash window showed, in order.
  const QStringList& splashHistory() const { return splashHistory_; }
  // Where the window manager's frame around the window is read from: the window's own frame
  // by default; tests give one that lags behind a state change as a real manager's does.
  void setFrameReader(std::function<QMargins()> reader) { frameReader_ = std::move(reader); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildStatusBar();
  void connectMenus();
  void connectMenuHandlers();
  void runFileItem(const QString& name);
  QHash<QString, std::function<void()>> fileHandlers_;
  void setSplashStatus(const QString& text);
  void runFirstRunSteps();
  void setFitBoxes();
  void refreshDateAndTime();
  void clipboardChanged();
  void keepLargeScreenSize();
  QMargins reportedFrame() const;
  void noteNormalFrame();
  // Starts decoding the start's picture for the large view while the windows are built.
  void prefetchArgumentPicture(const QString& argument);
  void showFatalAndQuit(const QString& text);

  QMdiArea* mdiArea_;
  std::unique_ptr<MainMenus> menus_;
  TrayIcon* tray_;
  QTimer* runtimeTimer_;
  QTimer* clockTimer_;
  QList<QLabel*> panels_;
  InstanceServer* server_ = nullptr;
  QHash<QString, QPointer<QMdiSubWindow>> subWindows_;
  QStringList splashHistory_;
  QString startMessage_;
  int lastLayout_ = 0;
  bool centredAtLoad_ = false;
  bool centreOnFirstExposure_ = false;
  bool startingUp_ = false;
  std::vector<std::function<void()>> afterFirstPaint_;
  bool exitStepsDone_ = false;
  bool closingFromEvent_ = false;
  bool adjustingSize_ = false;
  std::function<QMargins()> frameReader_;
  // The frame last seen around the window in its normal state. Right after a maximised
  // window is set back to normal, the window manager still reports the frame of a maximised
  // window (often without borders) until it has redrawn it.
  QMargins normalFrame_;
};

// While the start-up runs, keeps `step` for right after the main window's first paint
// (dropped when `owner` is gone by then); at any other time, or without a main window, runs
// it now. What waits so is nothing the user can reach before that paint: pictures of buttons
// and panels.
void subAfterFirstPaint(QObject* owner, std::function<void()> step);
