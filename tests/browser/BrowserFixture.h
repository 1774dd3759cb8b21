#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "core/CoreHooks.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "core/PathText.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "mainwindow/MDIFormMain.h"
#include "pictures/frmShowLarge.h"
#include "support/ScriptedPrompts.h"

// A browser standing in a temporary folder of pictures beside the real large view, with
// every prompt scripted. Tests that look at the status bar or the pop-up menus add a main
// window.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ErrorReporter::reset();
    FormRegistry::instance().clear();
    CoreHooks::reset();
    subInitGlobals();
    strShowForm = QStringLiteral("frmShowLarge");
    bitAppBusy = false;
    Slideshow = {};
    Settings = DefaultSettings;
    Settings.DefPath = dir.path();
    registerViewForms();
    registerBrowserForms();
  }

  void TearDown() override {
    FormRegistry::instance().unload(QStringLiteral("frmFiletree"));
    FormRegistry::instance().unload(QStringLiteral("frmShowLarge"));
    delete main;
    FormRegistry::instance().clear();
    ErrorReporter::reset();
  }

  QString path(const QString& name) const { return dir.filePath(name); }

  void writeJpeg(const QString& name, int width = 64, int height = 48) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(path(name), "JPEG"));
  }

  void writeBytes(const QString& name, const QByteArray& bytes) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A valid JPEG padded to exactly this many bytes.
  void writeJpegOfSize(const QString& name, qint64 bytes) {
    writeJpeg(name);
    QFile file(path(name));
    ASSERT_TRUE(file.resize(bytes));
  }

  frmFiletree* browser() { return formAs<frmFiletree>(QStringLiteral("frmFiletree")); }
  FileListView* list() { return browser()->FileList(); }
  frmShowLarge* largeView() { return formAs<frmShowLarge>(QStringLiteral("frmShowLarge")); }

  // The main window (not started): its status bar and its pop-up menus.
  MDIFormMain* mainWindow() {
    if (!main) main = new MDIFormMain;
    return main;
  }
  // The status bar's status panel.
  QString statusText() { return mainWindow()->panelText(2); }

  int indexOf(const QString& name) { return list()->listing().names().indexOf(name); }

  // A click on one entry, as the user makes it: the selection becomes that entry.
  void click(const QString& name) {
    const int i = indexOf(name);
    ASSERT_GE(i, 0) << name.toStdString();
    bitSkipListClick = true;
    list()->setAllSelected(false);
    bitSkipListClick = false;
    list()->setSelected(i, true);
  }

  // The large view's file label of a file of the folder.
  QString fileLabel(const QString& name) const { return QStringLiteral("File: ") + fctShortenText(path(name), 50); }

  // The files the large view showed, by its file label, oldest first. Each look takes the
  // label's text and empties it, so showing the same file again counts again.
  const QStringList& shown() {
    if (auto* view = qobject_cast<frmShowLarge*>(FormRegistry::instance().loaded(QStringLiteral("frmShowLarge")))) {
      if (!view->lblFilePathName()->text().isEmpty()) {
        shown_ << view->lblFilePathName()->text();
        view->lblFilePathName()->clear();
      }
    }
    return shown_;
  }
  void forgetShown() {
    shown();
    shown_.clear();
  }

  QTemporaryDir dir;
  ScriptedPrompts prompts;
  MDIFormMain* main = nullptr;

 private:
  QStringList shown_;
};
