#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QWidget>

#include "core/ErrorReporter.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "mainwindow/FormRegistry.h"
#include "pictures/PictureServices.h"
#include "pictures/PictureWindows.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"

// Every window test starts from a fresh program state and ends with all windows closed.
class PictureWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    subInitGlobals();
    Settings = DefaultSettings;
    ErrorReporter::reset();
    PictureServices::resetHooks();
    platformFake.screen.size = QSize(1024, 768);
    FormRegistry::instance().clear();
    registerPictureForms();
    QApplication::clipboard()->clear();
  }
  void TearDown() override {
    mnuWindowCLOSEPWINS_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FormRegistry::instance().clear();
    PictureServices::resetHooks();
  }
  QString file(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
  FakePlatform platformFake;
  ScriptedPrompts prompts;
};
