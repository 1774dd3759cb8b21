/*
 * Drives the clipboard viewer window through its buttons and through clipboard changes made behind
 * its back. It checks what the viewer shows, the prompts it raises, the temporary file it writes
 * and reads, and the settings it stores on unload. Each test gets a freshly loaded frmClipboard
 * from the form registry through viewer(), and the fixture unloads it again afterwards. Prompts
 * are recorded rather than shown, and queued answers decide how the viewer's questions are met.
 * Pictures reach the clipboard the way another program's copy would, so the viewer has to notice
 * each change itself.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>

#include "PictureFixtures.h"
#include "PictureWindowTestBase.h"
#include "core/ClipboardChecks.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/frmClipboard.h"
#include "pictures/frmShowLarge.h"
#include "support/TestEnvironment.h"

namespace {

class ClipboardViewer : public PictureWindowTest {
 protected:
  void SetUp() override {
    PictureWindowTest::SetUp();
    // The C locale is set before any window is built so that the centimetre figures in the info
    // text use a point as decimal separator, as the expected string does.
    QLocale::setDefault(QLocale::c());
    // Starts each test from an empty program folder, so no temporary clipboard file is left over
    // from an earlier test.
    TestEnvironment::freshProgramFolder();
    ClipboardBox = {3495, 2370};
    registerViewForms();
  }
  void TearDown() override {
    // Unloading here makes the next test's viewer() build a new window, and lets the unload write
    // its settings back while the fixture is still in place.
    FormRegistry::instance().unload(QStringLiteral("frmClipboard"));
    PictureWindowTest::TearDown();
  }
  frmClipboard* viewer() { return formAs<frmClipboard>(QStringLiteral("frmClipboard")); }
  // Another program's copy: the clipboard changes without the viewer being told.
  static void copyElsewhere(const QImage& picture) { QApplication::clipboard()->setImage(picture); }
  // Three rounds of event processing, so that events posted while earlier ones were handled are
  // also delivered before the test looks at the picture.
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  static QString tempFile() { return frmClipboard::tempFilePath(); }
};

TEST_F(ClipboardViewer, FollowsWhatAnotherProgramCopiesWithinOneTurn) {
  frmClipboard* window = viewer();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->ImMain()->hasPicture());
  copyElsewhere(fixtures::quarters(64, 32));
  // A single round of event processing has to be enough for the viewer to pick up the new picture.
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->ImMain()->hasPicture());
  EXPECT_EQ(window->ImMain()->picture().naturalSize(), QSize(64, 32));

  // Text in its place: the viewer follows and shows no stale picture, and the clipboard
  // keeps the user's text.
  QApplication::clipboard()->setText(QStringLiteral("hello"));
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->ImMain()->hasPicture());
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("hello"));
  EXPECT_FALSE(fctClipboardHasPicture());
  // A change of clipboard content must never raise a prompt.
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(ClipboardViewer, InfoOnA640By480PictureReadsFiveLines) {
  QImage picture(640, 480, QImage::Format_RGB888);
  picture.fill(Qt::red);
  copyElsewhere(picture);
  viewer()->cmdInfo_Click();
  // The info comes as exactly one prompt; its lines are joined by CR LF pairs and each value
  // follows a tab.
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(
      prompts.last().text,
      QStringLiteral("Width: \t640 Pixel (16.89 cm)\r\n\r\nHeight: \t480 Pixel (12.66 cm)\r\n\r\nColor: \t24-Bit"));
  EXPECT_TRUE(prompts.last().title.endsWith(QStringLiteral(" - Clipboard Info")));
  // Reading the info leaves the viewer's own info picture empty.
  EXPECT_FALSE(viewer()->picInfo()->hasPicture());

  // With the clipboard cleared, the same button falls back to a message instead of the size lines.
  QApplication::clipboard()->clear();
  viewer()->cmdInfo_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("No information available, clipboard empty!"));
}

TEST_F(ClipboardViewer, TheTemporaryFileRoundTripsThePicture) {
  const QImage picture = fixtures::quarters(40, 30);
  copyElsewhere(picture);
  viewer()->cmdSaveTemp_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Clipboard saved to temporary file!"));
  // The file sits at the viewer's fixed temporary path, the same one fctClipboardTempFileExists
  // looks at.
  ASSERT_TRUE(QFileInfo::exists(tempFile()));
  EXPECT_TRUE(fctClipboardTempFileExists());

  // A second save replaces the first without a question.
  viewer()->cmdSaveTemp_Click();
  // Two prompts in all means the second save added only its confirmation and asked nothing about
  // overwriting.
  EXPECT_EQ(prompts.count(), 2u);

  // Text is put over the picture first, so the load has to replace the clipboard's content rather
  // than find the picture still there.
  QApplication::clipboard()->setText(QStringLiteral("something else"));
  viewer()->cmdLoadTemp_Click();
  const QImage back = QApplication::clipboard()->image();
  ASSERT_EQ(back.size(), picture.size());
  // The four corner pixels are compared with the source, so the file must have kept the colours as
  // well as the size.
  for (const QPoint p : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 29), QPoint(39, 29)})
    EXPECT_EQ(QColor(back.pixel(p)), QColor(picture.pixel(p)));
  EXPECT_TRUE(viewer()->ImMain()->hasPicture());
}

TEST_F(ClipboardViewer, LoadingWithoutAReadableFileLeavesTheClipboardAsItWas) {
  QApplication::clipboard()->setText(QStringLiteral("keep me"));
  viewer()->cmdLoadTemp_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Can not load file to clipboard, no temporary file found."));
  // Without a file the user's text must survive untouched.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("keep me"));

  // A damaged file is read before anything is emptied: the clipboard keeps its content.
  fixtures::writeBytes(tempFile(), QByteArray("BM this is no bitmap"));
  viewer()->cmdLoadTemp_Click();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("keep me"));
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("An error has occurred, please try again.")))
      << prompts.last().text.toStdString();
}

TEST_F(ClipboardViewer, SaveAndInfoWithAnEmptyClipboardTouchNoFile) {
  viewer()->cmdSaveTemp_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Nothing to save, clipboard empty!"));
  // Nothing is written when there is nothing to save.
  EXPECT_FALSE(QFileInfo::exists(tempFile()));
}

TEST_F(ClipboardViewer, DeleteAsksAsSetAndAboutTheTemporaryFile) {
  copyElsewhere(fixtures::quarters(20, 20));
  fixtures::writeBytes(tempFile(), QByteArray("x"));
  // "1" makes the delete button ask before it empties the clipboard.
  Settings.ConfirmDelCb = QStringLiteral("1");

  // No keeps the clipboard, and the temporary file is still asked about (Enter keeps it).
  prompts.answer(PromptAnswer::No).answer(PromptAnswer::No);
  viewer()->cmdDelete_Click();
  // The file question is still asked although the first question was declined; the two queued No
  // answers are used in the order the questions come.
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Clipboard is not empty. Delete clipboard content?"));
  EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("Temporary clipboard file found. Delete file?"));
  EXPECT_TRUE(fctClipboardHasPicture());
  EXPECT_TRUE(QFileInfo::exists(tempFile()));

  // Without confirmation the clipboard is emptied at once; Yes deletes the file.
  prompts.clear();
  Settings.ConfirmDelCb = QStringLiteral("0");
  // With "0" only the question about the file remains, so one queued Yes is enough.
  prompts.answer(PromptAnswer::Yes);
  viewer()->cmdDelete_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_FALSE(fctClipboardHasPicture());
  EXPECT_FALSE(viewer()->ImMain()->hasPicture());
  EXPECT_FALSE(QFileInfo::exists(tempFile()));

  // Nothing left: no question at all.
  prompts.clear();
  viewer()->cmdDelete_Click();
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(ClipboardViewer, StoresItsOptionsAtUnload) {
  // Each case pairs a view setting with what unload must write back; 7 lies outside the three
  // views and comes back as 2.
  const struct {
    const char* view;
    const char* stored;
  } cases[] = {{"0", "0"}, {"1", "1"}, {"2", "2"}, {"7", "2"}};
  for (const auto& c : cases) {
    Settings.CbView = QLatin1String(c.view);
    Settings.CbAutoCopy = QStringLiteral("1");
    Settings.CbAuto = QStringLiteral("0");
    // viewer() loads a fresh window on each pass, because the previous one is unloaded at the end
    // of the loop body.
    frmClipboard* window = viewer();
    EXPECT_TRUE(window->chkAutoCopy()->isChecked());
    EXPECT_FALSE(window->ChkPictIm()->isChecked());
    FormRegistry::instance().unload(QStringLiteral("frmClipboard"));
    EXPECT_EQ(Settings.CbView, QLatin1String(c.stored)) << c.view;
    EXPECT_EQ(Settings.CbAutoCopy, QStringLiteral("1"));
    EXPECT_EQ(Settings.CbAuto, QStringLiteral("0"));
  }
}

TEST_F(ClipboardViewer, ActualSizePictureDragsAndGoesBackToItsCorner) {
  // With CbAuto at "0" the picture box takes the picture's own size, 300 x 200, rather than the
  // 231 x 156 it starts with.
  Settings.CbAuto = QStringLiteral("0");
  frmClipboard* window = viewer();
  PictureBoxControl* picture = window->PicMain();
  EXPECT_EQ(picture->geometry(), QRect(0, 0, 231, 156));
  copyElsewhere(fixtures::quarters(300, 200));
  settle();
  ASSERT_TRUE(picture->hasPicture());
  EXPECT_EQ(picture->size(), QSize(300, 200));
  EXPECT_EQ(picture->pos(), QPoint(0, 0));
  // Moves the box as a drag would, up and to the left of its corner.
  picture->move(-50, -40);
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  // A right button press on the box must put it back at 0,0.
  QApplication::sendEvent(picture, &right);
  EXPECT_EQ(picture->pos(), QPoint(0, 0));
}

}  // namespace
