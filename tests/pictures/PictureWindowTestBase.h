/*
 * Shared fixture for the picture-window tests: SetUp resets globals, settings, error reports, the
 * fake 1024 x 768 screen, the form registry and the clipboard, and TearDown closes every picture
 * window and destroys it before clearing the registry.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include "browser/BrowserProcedures.h"
#include "browser/frmFiletree.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "core/Settings.h"
#include "core/SharedState.h"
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
    platformFake.screen.size = QSize(1024, 768);
    // Cleared before the forms are registered, so each test starts with only these factories.
    FormRegistry::instance().clear();
    registerPictureForms();
    registerBrowserForms();
    QApplication::clipboard()->clear();
  }
  void TearDown() override {
    mnuWindowCLOSEPWINS_Click();
    // Windows released with deleteLater are destroyed here, before the registry they came from is
    // cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FormRegistry::instance().clear();
  }
  QString file(const QString& name) const { return dir.filePath(name); }
  // The file selected in the browser's list, as a click leaves it.
  void selectFile(const QString& path) {
    // Loads the file-tree form first, since the folder and list calls below work on it.
    FormRegistry::instance().form(QStringLiteral("frmFiletree"));
    QString folder = QFileInfo(path).absolutePath();
    subGoToFolder(folder, false);
    subRefreshFileList(QStringLiteral("refresh"), path, false);
    strSelFilePath = path;
    strSelFileName = QFileInfo(path).fileName();
  }

  QTemporaryDir dir;
  FakePlatform platformFake;
  ScriptedPrompts prompts;
};
