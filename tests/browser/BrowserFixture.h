#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "browser/BrowserProcedures.h"
#include "browser/BrowserServices.h"
#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "core/CoreHooks.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "support/ScriptedPrompts.h"

// A browser standing in a temporary folder of pictures, with every prompt scripted and
// the large view replaced by a recorder until a test puts the real one in.
class BrowserTest : public ::testing::Test {
 protected:
  struct Shown {
    QString path, fileLabel, sizeLabel;
  };

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ErrorReporter::reset();
    FormRegistry::instance().clear();
    BrowserServices::resetHooks();
    CoreHooks::reset();
    subInitGlobals();
    strShowForm = QStringLiteral("frmShowLarge");
    bitAppBusy = false;
    Slideshow = {};
    Settings = DefaultSettings;
    Settings.DefPath = dir.path();
    BrowserServices::hooks().fillLargeView = [this](const QString& path, const QString& fileLabel,
                                                    const QString& sizeLabel) {
      shown.push_back({path, fileLabel, sizeLabel});
    };
    registerBrowserForms();
  }

  void TearDown() override {
    FormRegistry::instance().unload(QStringLiteral("frmFiletree"));
    FormRegistry::instance().clear();
    BrowserServices::resetHooks();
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

  QTemporaryDir dir;
  ScriptedPrompts prompts;
  std::vector<Shown> shown;
};
