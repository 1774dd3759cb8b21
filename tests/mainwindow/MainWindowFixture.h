#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QWindow>

#include "browser/frmFiletree.h"
#include "core/ClipboardChecks.h"
#include "core/ErrorReporter.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "mainwindow/MDIFormMain.h"
#include "mainwindow/MainState.h"
#include "mainwindow/StandingWindows.h"
#include "setup/RegisterSetup.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

// A main window started against injected screen, Shift, tray and modal dialogs, in a
// fresh program folder of its own.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorReporter::reset();
    FormRegistry::instance().clear();
    CoreHooks::setProgramEnd([this] { ++programEnds; });
    folder = TestEnvironment::freshProgramFolder();
    setModalRunner([this](QDialog* dialog) { modals << dialog->objectName(); });
    bitAppBusy = false;
    bitHiddenToTray = false;
    bitSecondInstance = false;
    bitLargeScreen = false;
    bitSmallScreen = false;
    bitTrayEventBusy = false;
    lngRuntime = 0;
    Slideshow = SlideshowState();
    Settings = AppSettings();
    strSelFolder.clear();
  }

  void TearDown() override {
    delete main;
    FormRegistry::instance().clear();
  }

  // Registers the main window's forms (after any real ones the test registered) and runs
  // the start-up, with the steps that wait for the first paint run as well (unless the
  // test watches them wait).
  MDIFormMain* start(const QStringList& arguments = {}, bool withStepsAfterFirstPaint = true) {
    platformFake.screen.size = screen;
    platformFake.keys.shift = shift;
    if (!FormRegistry::instance().hasFactory(QStringLiteral("frmShortcuts"))) registerSetupForms();
    registerMainWindowForms();
    main = new MDIFormMain;
    result = main->Form_Load(arguments);
    if (withStepsAfterFirstPaint) main->runDeferredStartup();
    return main;
  }

  // Shows the started window as the program does and waits until it is on the screen, as it
  // is before anybody can use it.
  void showOnScreen() {
    main->showAfterLoad();
    QElapsedTimer clock;
    clock.start();
    while (!main->windowHandle()->isExposed() && clock.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
  }

  // A settings file, so the start is not a first run.
  void haveSettingsFile(const QString& content = QString()) {
    QFile file(fctGetSettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
    settingsAtStart = content.toUtf8();
  }
  // True once the exit wrote the settings file (it then holds every setting).
  bool settingsWritten() const {
    QFile file(fctGetSettingsFile());
    return file.open(QIODevice::ReadOnly) && file.readAll() != settingsAtStart;
  }
  QByteArray settingsText() const {
    QFile file(fctGetSettingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // The real file browser, and a folder of small pictures in the program folder.
  QString withBrowserAndPictures(const QStringList& names) {
    registerBrowserForms();
    const QString pictures = folder + QStringLiteral("/pictures");
    QDir().mkpath(pictures);
    for (const QString& name : names) {
      QImage image(8, 8, QImage::Format_RGB32);
      image.fill(Qt::darkCyan);
      image.save(pictures + QLatin1Char('/') + name, "JPEG");
    }
    return pictures;
  }

  QRect placeOf(const QString& form) const {
    QMdiSubWindow* window = main->loadedStandingWindow(form);
    return window ? window->geometry() : QRect();
  }
  // A picture on the clipboard that the clipboard step of an exit or a refresh takes away
  // without asking, so whether that step ran shows on the clipboard.
  void pictureOnClipboard() {
    Settings.ConfirmDelCb = QStringLiteral("0");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
  }
  bool clipboardStepRan() const { return !fctClipboardHasPicture(); }

  bool shown(const QString& form) const {
    QMdiSubWindow* window = main->loadedStandingWindow(form);
    return window && window->isVisibleTo(main);
  }

  FakePlatform platformFake;
  ScriptedPrompts prompts;
  QString folder;
  QSize screen{1280, 1024};
  bool shift = false;
  bool& trayAvailable = platformFake.session.tray;
  QStringList modals;
  QByteArray settingsAtStart;
  int programEnds = 0;
  int& quits = platformFake.session.quits;
  MDIFormMain* main = nullptr;
  MDIFormMain::StartResult result = MDIFormMain::StartResult::Failed;
};
