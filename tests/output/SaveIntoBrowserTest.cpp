/*
 * Uses the browser fixture to check that a save made while a browser file is selected lands in the
 * browsed folder as "$holiday.jpg". The saved file then becomes strSelFilePath, is the last label
 * shown in the large view, appears in the browser list, and the dialog is deleted after the save.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "browser/BrowserFixture.h"
#include "core/FormCalls.h"
#include "output/frmSave.h"

namespace {

using SaveIntoBrowserTest = BrowserTest;

TEST_F(SaveIntoBrowserTest, TheSavedFileIsSelectedAndShownInTheLargeView) {
  writeJpeg(QStringLiteral("holiday.jpg"));
  ASSERT_NE(browser(), nullptr);
  click(QStringLiteral("holiday.jpg"));
  // Earlier shown labels are forgotten so that the last one must come from this save.
  forgetShown();
  setModalRunner([](QDialog*) {});
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::darkMagenta);
  subOpenSaveDialog(picture);
  QPointer<frmSave> dialog = qobject_cast<frmSave*>(FormRegistry::instance().loaded(QStringLiteral("frmSave")));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->saveFilename()->text(), QStringLiteral("$holiday"));
  dialog->cboFileType()->setCurrentIndex(1);
  dialog->cmdSaveImage_Click();

  const QString saved = path(QStringLiteral("$holiday.jpg"));
  EXPECT_EQ(strSelFilePath, saved);
  ASSERT_FALSE(shown().empty());
  EXPECT_EQ(shown().back(), fileLabel(QStringLiteral("$holiday.jpg")));
  EXPECT_GE(indexOf(QStringLiteral("$holiday.jpg")), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog.isNull());
}

}  // namespace
