#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMdiSubWindow>

#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "mainwindow/MDIFormMain.h"
#include "mainwindow/MainServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/StandingWindows.h"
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
    MainServices::resetHooks();
    MainServices::openedParameterFiles().clear();
    folder = TestEnvironment::freshProgramFolder();
    MainServices::Hooks& h = MainServices::hooks();
    h.trayAvailable = [this] { return trayAvailable; };
    h.runModal = [this](QDialog* dialog) { modals << dialog->objectName(); };
    h.quitApplication = [this] { ++quits; };
    h.writeSettingsFile = [this] {
      ++settingsWrites;
      subWriteSettingsFile();
    };
    h.clipboardViewerDelete = [this] { ++clipboardDeletes; };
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
    MainServices::resetHooks();
  }

  // Registers the main window's forms (after any real ones the test registered) and runs
  // the start-up.
  MDIFormMain* start(const QStringList& arguments = {}) {
    platformFake.screen.size = screen;
    platformFake.keys.shift = shift;
    registerMainWindowForms();
    main = new MDIFormMain;
    result = main->Form_Load(arguments);
    return main;
  }

  // A settings file, so the start is not a first run.
  void haveSettingsFile(const QString& content = QString()) {
    QFile file(fctGetSettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
  }

  QRect placeOf(const QString& form) const {
    QMdiSubWindow* window = main->loadedStandingWindow(form);
    return window ? window->geometry() : QRect();
  }
  bool shown(const QString& form) const {
    QMdiSubWindow* window = main->loadedStandingWindow(form);
    return window && window->isVisibleTo(main);
  }

  FakePlatform platformFake;
  ScriptedPrompts prompts;
  QString folder;
  QSize screen{1280, 1024};
  bool shift = false;
  bool trayAvailable = false;
  QStringList modals;
  int settingsWrites = 0;
  int clipboardDeletes = 0;
  int quits = 0;
  MDIFormMain* main = nullptr;
  MDIFormMain::StartResult result = MDIFormMain::StartResult::Failed;
};
