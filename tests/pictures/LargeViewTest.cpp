#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>

#include "../browser/BrowserFixture.h"
#include "core/ApplySettings.h"
#include "core/PathText.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/PictureServices.h"
#include "pictures/PictureWindows.h"
#include "pictures/ViewCommands.h"
#include "pictures/frmShowLarge.h"

// The browser and the large view together, as the user meets them.
class LargeViewTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    LargeBox = {6615, 6615};
    PictureServices::resetHooks();
    ViewCommandHooks::reset();
    registerPictureForms();
    registerViewForms();
    QApplication::clipboard()->clear();
  }
  void TearDown() override {
    FormRegistry::instance().unload(QStringLiteral("frmShowLarge"));
    BrowserTest::TearDown();
  }

  frmShowLarge* view() { return formAs<frmShowLarge>(QStringLiteral("frmShowLarge")); }

  void press(QWidget* target, Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers keys = {}) {
    QMouseEvent event(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, keys);
    QApplication::sendEvent(target, &event);
  }
  void move(QWidget* target, QPointF at) {
    QMouseEvent event(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &event);
  }
  void release(QWidget* target, QPointF at) {
    QMouseEvent event(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(target, &event);
  }
};

TEST_F(LargeViewTest, AClickShowsThePictureFittedWithItsSizeLine) {
  Settings.LargeAuto = QStringLiteral("1");
  writeJpeg(QStringLiteral("photo.jpg"), 300, 200);
  view();
  browser();
  click(QStringLiteral("photo.jpg"));
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_TRUE(view()->ImMain()->isVisibleTo(view()));
  EXPECT_FALSE(view()->PicBorder()->isVisibleTo(view()));
  // Enlarged into the 441-pixel box with its proportions kept.
  EXPECT_EQ(view()->ImMain()->width(), 441);
  EXPECT_EQ(view()->ImMain()->height(), 294);
  EXPECT_EQ(view()->lblImgSize()->text(), QStringLiteral("Image: 300 x 200 pixels, 7.92 x 5.28 cm"));
  EXPECT_EQ(view()->lblFilePathName()->text(),
            QStringLiteral("File: ") + fctShortenText(path(QStringLiteral("photo.jpg")), 50));
  EXPECT_TRUE(view()->lblFileSize()->text().startsWith(QStringLiteral("Size: ")));

  // Fit View off: the whole picture at actual size from the frame's corner.
  view()->ChkPictIm()->setChecked(false);
  EXPECT_TRUE(view()->PicBorder()->isVisibleTo(view()));
  EXPECT_FALSE(view()->ImMain()->isVisibleTo(view()));
  EXPECT_EQ(view()->PicMain()->geometry(), QRect(-1, -1, 300, 200));
  EXPECT_EQ(view()->PicMain()->picture().image().size(), QSize(300, 200));
}

TEST_F(LargeViewTest, ActualSizeModeLoadsTheWholePictureAndDragsIt) {
  Settings.LargeAuto = QStringLiteral("0");
  writeJpeg(QStringLiteral("photo.jpg"), 600, 500);
  view();
  click(QStringLiteral("photo.jpg"));
  PictureBoxControl* pic = view()->PicMain();
  EXPECT_EQ(pic->geometry(), QRect(-1, -1, 600, 500));
  EXPECT_EQ(view()->lblImgSize()->text(), QStringLiteral("Image: 600 x 500 pixels, 15.83 x 13.19 cm"));

  press(pic, Qt::LeftButton, QPointF(10, 10));
  EXPECT_TRUE(view()->isDragging());
  move(pic, QPointF(30, 25));
  EXPECT_EQ(pic->pos(), QPoint(19, 14));
  release(pic, QPointF(30, 25));
  EXPECT_FALSE(view()->isDragging());
  // A left press on the grey border brings it back.
  press(view()->PicBorder(), Qt::LeftButton, QPointF(400, 400));
  EXPECT_EQ(pic->pos(), QPoint(-1, -1));
}

TEST_F(LargeViewTest, AnEmptyViewStartsNoDrag) {
  view();
  press(view()->PicMain(), Qt::LeftButton, QPointF(10, 10));
  EXPECT_FALSE(view()->isDragging());
}

TEST_F(LargeViewTest, CopyFromAnEmptyViewKeepsTheUsersClipboard) {
  QApplication::clipboard()->setText(QStringLiteral("the user's text"));
  view()->cmdCopy_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("No picture loaded..."));
  EXPECT_EQ(prompts.last().title, QStringLiteral("No Content"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's text"));
}

TEST_F(LargeViewTest, CopyPutsTheWholePictureOnTheClipboardEvenWhenFitted) {
  Settings.LargeAuto = QStringLiteral("1");
  writeJpeg(QStringLiteral("photo.jpg"), 1200, 900);
  view();
  click(QStringLiteral("photo.jpg"));
  view()->cmdCopy_Click();
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(1200, 900));
}

TEST_F(LargeViewTest, PasteAndClearSetTheLabelsAndEmptyUndo) {
  int undoCleared = 0;
  BrowserServices::hooks().clearUndoRedo = [&] { ++undoCleared; };
  Settings.LargeAuto = QStringLiteral("1");
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QApplication::clipboard()->setImage(picture);
  view()->cmdPaste_Click();
  EXPECT_EQ(undoCleared, 1);
  EXPECT_EQ(view()->lblFilePathName()->text(), QStringLiteral("File: Clipboard content"));
  EXPECT_EQ(view()->lblFileSize()->text(), QStringLiteral("Size: Not available"));
  EXPECT_EQ(view()->lblImgSize()->text(), QStringLiteral("Image: 20 x 10 pixels, 0.53 x 0.26 cm"));
  EXPECT_EQ(view()->ImMain()->width(), 441);

  view()->cmdDelete_Click();
  EXPECT_EQ(undoCleared, 2);
  EXPECT_TRUE(view()->lblFilePathName()->text().isEmpty());
  EXPECT_TRUE(view()->lblImgSize()->text().isEmpty());
  EXPECT_FALSE(view()->ImMain()->hasPicture());
  EXPECT_FALSE(view()->PicMain()->hasPicture());
  EXPECT_EQ(view()->PicMain()->geometry(), QRect(-1, -1, 441, 441));

  // Paste with an empty clipboard does nothing and says nothing.
  QApplication::clipboard()->clear();
  prompts.clear();
  view()->cmdPaste_Click();
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_EQ(undoCleared, 2);
}

TEST_F(LargeViewTest, PasteAfterAFittedFileShowsThePastedPicture) {
  Settings.LargeAuto = QStringLiteral("1");
  writeJpeg(QStringLiteral("photo.jpg"), 1200, 900);
  view();
  click(QStringLiteral("photo.jpg"));
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QApplication::clipboard()->setImage(picture);
  view()->cmdPaste_Click();
  EXPECT_EQ(view()->lblImgSize()->text(), QStringLiteral("Image: 20 x 10 pixels, 0.53 x 0.26 cm"));
  EXPECT_EQ(view()->PicMain()->picture().naturalSize(), QSize(20, 10));
  EXPECT_EQ(view()->ImMain()->picture().naturalSize(), QSize(20, 10));
}

TEST_F(LargeViewTest, OptionsAreStoredAtUnloadAndRestoredAtLoad) {
  Settings.LargeView = QStringLiteral("7");
  Settings.LargeAuto = QStringLiteral("1");
  EXPECT_TRUE(view()->optFS()->isChecked());
  EXPECT_TRUE(view()->ChkPictIm()->isChecked());
  view()->OptNewWin()->setChecked(true);
  view()->chkAutoSizeFs()->setChecked(true);
  FormRegistry::instance().unload(QStringLiteral("frmShowLarge"));
  EXPECT_EQ(Settings.LargeView, QStringLiteral("1"));
  EXPECT_EQ(Settings.LargeAuto, QStringLiteral("1"));
  EXPECT_EQ(Settings.LargeFull, QStringLiteral("1"));
}

TEST_F(LargeViewTest, AToolPictureStandsInTheViewWithItsCaption) {
  Settings.LargeAuto = QStringLiteral("1");
  view();
  ImageControl icon;
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  icon.setPicture(Picture(image));
  subSetViewPicture(&icon, QStringLiteral("Icon"));
  EXPECT_EQ(view()->PicMain()->geometry(), QRect(-1, -1, 32, 32));
  EXPECT_EQ(view()->ImMain()->width(), 441);
  EXPECT_EQ(view()->ImMain()->height(), 441);
  EXPECT_EQ(view()->lblFilePathName()->text(), QStringLiteral("File: Icon"));
  EXPECT_EQ(view()->lblFileSize()->text(), QStringLiteral("Size: Not available"));
  EXPECT_EQ(view()->lblImgSize()->text(), QStringLiteral("Image: 32 x 32 pixels, 0.84 x 0.84 cm"));
}

TEST_F(LargeViewTest, ADamagedPictureIsReportedAndTheBrowserRefreshed) {
  writeBytes(QStringLiteral("broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(" not really a picture"));
  view();
  click(QStringLiteral("broken.jpg"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("An error has occurred, please try again.")));
  EXPECT_TRUE(strSelFilePath.isEmpty());  // the reporter's recovery refreshed the browser
}

TEST_F(LargeViewTest, SaveAndPrintHandOverTheWholePicture) {
  Settings.LargeAuto = QStringLiteral("1");
  writeJpeg(QStringLiteral("photo.jpg"), 800, 600);
  QSize saved, printed;
  ViewCommandHooks::setSaveDialog([&](const QImage& picture) { saved = picture.size(); });
  ViewCommandHooks::setPrintDialog([&](const QImage& picture) { printed = picture.size(); });
  view();
  view()->cmdSave_Click();  // empty: the message only
  EXPECT_EQ(prompts.count(), 1u);
  EXPECT_FALSE(saved.isValid());
  click(QStringLiteral("photo.jpg"));
  view()->cmdSave_Click();
  view()->cmdPrint_Click();
  EXPECT_EQ(saved, QSize(800, 600));
  EXPECT_EQ(printed, QSize(800, 600));
}
