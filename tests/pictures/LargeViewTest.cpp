/*
 * Drives the large picture view (frmShowLarge) together with the browser fixture it derives from,
 * clicking files in the list and checking the view's widgets, labels and read-ahead. Each test
 * sets the view's options through Settings before view() first loads the form. SetUp fixes a fake
 * 1024 x 768 screen and the LargeBox, registers the picture and view forms and empties the
 * clipboard; TearDown closes every picture window and unloads the view before the browser is torn
 * down. Commands that open dialogs go through the modal runner, and messages land in prompts, so
 * tests can check what was handed on and what was said.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include "../browser/BrowserFixture.h"
#include "PictureFixtures.h"
#include "core/ApplySettings.h"
#include "core/FormCalls.h"
#include "core/PathText.h"
#include "effects/EffectsEngine.h"
#include "output/frmPrint.h"
#include "output/frmSave.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/PictureLoader.h"
#include "pictures/PicturePrefetch.h"
#include "pictures/PictureWindowSlots.h"
#include "pictures/PictureWindows.h"
#include "pictures/ViewCommands.h"
#include "pictures/frmImSmall.h"
#include "pictures/frmShowFS.h"
#include "pictures/frmShowLarge.h"
#include "support/FakePlatform.h"

// The browser and the large view together, as the user meets them.
class LargeViewTest : public BrowserTest {
 protected:
  // The base SetUp runs first so the browser and its folder exist before the view's forms are
  // registered against them.
  void SetUp() override {
    BrowserTest::SetUp();
    // The fullscreen window centres on this size, which ShowFromAFittedViewHandsOnTheWholePicture
    // relies on.
    platformFake.screen.size = QSize(1024, 768);
    // These are the same box values the tests pass to PicturePrefetch::start and
    // fittedDevicePixels, so a decode made ahead matches the view's own box.
    LargeBox = {6615, 6615};
    registerPictureForms();
    registerViewForms();
    // Every test starts with an empty clipboard, so Paste finds nothing unless the test put a
    // picture there.
    QApplication::clipboard()->clear();
  }
  void TearDown() override {
    // Picture windows are closed first while the view and browser they refer to still exist.
    mnuWindowCLOSEPWINS_Click();
    // Windows closed above may only be scheduled for deletion; flushing DeferredDelete destroys
    // them now rather than in a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Unloading runs the view's unload, which stores its options into Settings, before the base
    // fixture tears down.
    FormRegistry::instance().unload(QStringLiteral("frmShowLarge"));
    BrowserTest::TearDown();
  }

  // The view's show options: which window Show opens and whether it opens maximised.
  enum class Target { DefaultWindow, NewWindow, Fullscreen };
  // Picks the radio option that decides where Show opens the picture, and the checkbox that
  // decides whether it opens maximised.
  void chooseTarget(Target target, bool showFullscreen = false) {
    QAbstractButton* option = target == Target::DefaultWindow ? view()->OptDefWin()
                              : target == Target::NewWindow   ? view()->OptNewWin()
                                                              : view()->optFS();
    option->setChecked(true);
    view()->chkAutoSizeFs()->setChecked(showFullscreen);
  }

  // Runs Show with the fullscreen target; the check runs on the window once it is shown.
  void showFullscreen(const std::function<void(frmShowFS*)>& check) {
    bool checked = false;
    // The timer can only fire while cmdShow_Click spins an event loop, so the check runs while the
    // fullscreen window is actually shown.
    QTimer::singleShot(0, [&] {
      auto* window = qobject_cast<frmShowFS*>(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")));
      EXPECT_NE(window, nullptr);
      // Without a window there is nothing to check or close; checked stays false and the
      // expectation after Show fails.
      if (!window) return;
      check(window);
      checked = true;
      // Closing the window lets cmdShow_Click return.
      window->close();
    });
    view()->cmdShow_Click();
    // This proves the check ran at all, since a Show that opened nothing would otherwise pass
    // silently.
    EXPECT_TRUE(checked);
  }

  // qobject_cast yields null for an empty slot or for a window of another type, so callers can
  // assert on it.
  frmImSmall* windowInSlot(int slot) { return qobject_cast<frmImSmall*>(PicWinSlots[size_t(slot)].window.data()); }

  // Writes a picture file without going through the browser's own helpers.
  void writePicture(const QString& name, const QImage& image, const char* format) {
    // An empty result from the write fails the test here, before any click depends on the file.
    ASSERT_FALSE(fixtures::write(path(name), image, format).isEmpty());
  }

  FakePlatform platformFake;

  frmShowLarge* view() { return formAs<frmShowLarge>(QStringLiteral("frmShowLarge")); }

  // The pressed button is also passed as the held buttons, as a real press reports it.
  void press(QWidget* target, Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers keys = {}) {
    QMouseEvent event(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, keys);
    QApplication::sendEvent(target, &event);
  }
  void move(QWidget* target, QPointF at) {
    // The left button is reported as held, so the view treats the move as part of a drag.
    QMouseEvent event(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &event);
  }
  void release(QWidget* target, QPointF at) {
    QMouseEvent event(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(target, &event);
  }
};

// LargeAuto "1" starts the view with Fit View on, so the picture is shown in ImMain.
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
  // The height comes from keeping the proportions: 441 * 200 / 300 = 294.
  EXPECT_EQ(view()->ImMain()->height(), 294);
  EXPECT_EQ(view()->lblImgSize()->text(), QStringLiteral("Image: 300 x 200 pixels, 7.92 x 5.28 cm"));
  EXPECT_EQ(view()->lblFilePathName()->text(),
            QStringLiteral("File: ") + fctShortenText(path(QStringLiteral("photo.jpg")), 50));
  EXPECT_TRUE(view()->lblFileSize()->text().startsWith(QStringLiteral("Size: ")));

  // Fit View off: the whole picture at actual size from the frame's corner.
  view()->ChkPictIm()->setChecked(false);
  // With Fit View off, the grey border frame takes over and ImMain is hidden.
  EXPECT_TRUE(view()->PicBorder()->isVisibleTo(view()));
  EXPECT_FALSE(view()->ImMain()->isVisibleTo(view()));
  // The picture box takes the picture's own 300 x 200 size at the frame's corner.
  EXPECT_EQ(view()->PicMain()->geometry(), QRect(0, 0, 300, 200));
  EXPECT_EQ(view()->PicMain()->picture().image().size(), QSize(300, 200));
}

TEST_F(LargeViewTest, APictureDecodedAheadForTheViewsBoxIsShownAsItWasDecoded) {
  // The prefetch decoder returns a 30 x 20 image whatever the natural size, so its output can be
  // told apart from the view's own decode.
  Settings.LargeAuto = QStringLiteral("1");
  writeJpeg(QStringLiteral("photo.jpg"), 300, 200);
  writeJpeg(QStringLiteral("other.jpg"), 300, 200);
  view();
  browser();
  // The ratio is read from ImMain so that the prefetch key carries the same device pixel ratio the
  // view will ask for.
  const qreal ratio = view()->ImMain()->devicePixelRatioF();
  const auto tiny = [](QSize) { return QSize(30, 20); };
  PicturePrefetch::start(path(QStringLiteral("photo.jpg")), {6615, 6615, ratio}, tiny);
  click(QStringLiteral("photo.jpg"));
  // The shown image is the prefetched one, yet its size on screen and the size label follow the
  // 300 x 200 natural size.
  EXPECT_EQ(view()->ImMain()->picture().image().size(), QSize(30, 20));
  EXPECT_EQ(view()->ImMain()->width(), 441);
  EXPECT_EQ(view()->ImMain()->height(), 294);
  EXPECT_EQ(view()->lblImgSize()->text(), QStringLiteral("Image: 300 x 200 pixels, 7.92 x 5.28 cm"));

  // Decoded for another box: the view decodes the file itself.
  PicturePrefetch::start(path(QStringLiteral("other.jpg")), {1815, 1380, ratio}, tiny);
  // other.jpg was decoded ahead for a 1815 x 1380 box, which is not the view's box, so the
  // prefetched copy is not used.
  click(QStringLiteral("other.jpg"));
  EXPECT_NE(view()->ImMain()->picture().image().size(), QSize(30, 20));
  EXPECT_EQ(view()->ImMain()->width(), 441);
}

// Stepping through the list reads the neighbour ahead in the direction of the steps.
TEST_F(LargeViewTest, TheNeighbourInTheDirectionOfTravelIsReadAheadUntilTheListChanges) {
  Settings.LargeAuto = QStringLiteral("1");
  // Five small pictures give a list with a middle, both ends and room to step both ways.
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) writeJpeg(QLatin1String(name), 60, 40);
  // f.jpg1 exists in the folder, yet the step to e.jpg below still expects nothing read ahead.
  writeBytes(QStringLiteral("f.jpg1"), QByteArray("encrypted"));
  view();
  browser();
  const struct {
    const char* clicked;
    const char* readAhead;  // empty: nothing
  } steps[] = {{"c.jpg", "d.jpg"}, {"d.jpg", "e.jpg"}, {"c.jpg", "b.jpg"}, {"b.jpg", "a.jpg"},
               {"a.jpg", ""},      {"b.jpg", "c.jpg"}, {"e.jpg", ""}};
  // The steps trace the direction rule: c then d go forward, c then b then a go back, a has
  // nothing before it, b after a goes forward to c, and e at the end has nothing after it.
  for (const auto& step : steps) {
    click(QLatin1String(step.clicked));
    // An empty readAhead name means the view should hold no read-ahead path at all.
    const QString expected = *step.readAhead ? path(QLatin1String(step.readAhead)) : QString();
    EXPECT_EQ(view()->readAheadPath(), expected) << step.clicked;
  }

  click(QStringLiteral("b.jpg"));
  EXPECT_EQ(view()->readAheadPath(), path(QStringLiteral("a.jpg")));
  // Reading the list again drops the read-ahead, and the next click starts forward from scratch.
  list()->refresh();
  EXPECT_TRUE(view()->readAheadPath().isEmpty()) << "the list was read again";
  click(QStringLiteral("b.jpg"));
  EXPECT_EQ(view()->readAheadPath(), path(QStringLiteral("c.jpg"))) << "a new list starts forward";
  // A pattern that lists none of these files also clears the read-ahead.
  browser()->setListPattern(QStringLiteral("*.gif"));
  EXPECT_TRUE(view()->readAheadPath().isEmpty());

  // Actual size shows the whole picture: nothing is decoded at the fitted size.
  browser()->setListPattern(QStringLiteral("*.jpg"));
  // With Fit View off the view shows actual size, so no fitted decode is read ahead.
  view()->ChkPictIm()->setChecked(false);
  click(QStringLiteral("b.jpg"));
  EXPECT_TRUE(view()->readAheadPath().isEmpty());
}

TEST_F(LargeViewTest, ASteppedToPictureIsTheDirectDecodeOfTheFileAsItIsNow) {
  Settings.LargeAuto = QStringLiteral("1");
  writeJpeg(QStringLiteral("a.jpg"), 600, 400);
  writePicture(QStringLiteral("b.jpg"), fixtures::quarters(900, 600), "jpeg");
  writePicture(QStringLiteral("c.jpg"), fixtures::quarters(600, 900), "jpeg");
  view();
  browser();
  const qreal ratio = view()->ImMain()->devicePixelRatioF();
  // Decodes the file directly at the view's box and ratio, giving the picture the view should show
  // whether or not it came from the read-ahead.
  const auto direct = [&](const QString& name) {
    return PictureLoader::loadPictureForSize(
        path(name), [&](QSize natural) { return fittedDevicePixels(natural, 6615, 6615, ratio); });
  };
  const auto waitForReadAhead = [&] {
    // Polls for up to about five seconds, one millisecond a time, for the background read-ahead to
    // finish.
    for (int i = 0; i < 5000 && !view()->readAheadReady(); ++i) QThread::msleep(1);
    ASSERT_TRUE(view()->readAheadReady());
  };

  click(QStringLiteral("a.jpg"));
  waitForReadAhead();
  click(QStringLiteral("b.jpg"));
  // b.jpg was read ahead after a.jpg, so this checks that the read-ahead result equals a direct
  // decode of the file.
  EXPECT_EQ(view()->ImMain()->picture().image(), direct(QStringLiteral("b.jpg")).image());
  EXPECT_EQ(view()->ImMain()->size(), QSize(441, 294));

  // Read ahead, then rewritten with other colours at the same size: the new file is shown.
  waitForReadAhead();
  // c.jpg is read ahead by now; before is its decode prior to the rewrite.
  const QImage before = direct(QStringLiteral("c.jpg")).image();
  QImage mirrored = fixtures::quarters(600, 900).mirrored(true, true);
  writePicture(QStringLiteral("c.jpg"), mirrored, "jpeg");
  click(QStringLiteral("c.jpg"));
  const QImage now = direct(QStringLiteral("c.jpg")).image();
  // The mirrored quarters keep the same size but change the content, so a shown image equal to now
  // proves the stale read-ahead was not used.
  ASSERT_NE(now, before);
  EXPECT_EQ(view()->ImMain()->picture().image(), now);
}

TEST_F(LargeViewTest, ActualSizeModeLoadsTheWholePictureAndDragsIt) {
  // LargeAuto "0" starts with Fit View off, so the picture box holds the whole picture at actual
  // size.
  Settings.LargeAuto = QStringLiteral("0");
  writeJpeg(QStringLiteral("photo.jpg"), 600, 500);
  view();
  click(QStringLiteral("photo.jpg"));
  PictureBoxControl* pic = view()->PicMain();
  EXPECT_EQ(pic->geometry(), QRect(0, 0, 600, 500));
  EXPECT_EQ(view()->lblImgSize()->text(), QStringLiteral("Image: 600 x 500 pixels, 15.83 x 13.19 cm"));

  press(pic, Qt::LeftButton, QPointF(10, 10));
  EXPECT_TRUE(view()->isDragging());
  move(pic, QPointF(30, 25));
  // The picture moves by the pointer's travel: (30 - 10, 25 - 10) = (20, 15).
  EXPECT_EQ(pic->pos(), QPoint(20, 15));
  release(pic, QPointF(30, 25));
  EXPECT_FALSE(view()->isDragging());
  // A left press on the grey border brings it back.
  press(view()->PicBorder(), Qt::LeftButton, QPointF(400, 400));
  // The press lands on the border itself, outside the moved picture, and resets the picture to the
  // corner.
  EXPECT_EQ(pic->pos(), QPoint(0, 0));
}

// At actual size the picture's first row and column are on the screen from the start.
TEST_F(LargeViewTest, ActualSizeShowsThePicturesFirstRowAndColumn) {
  Settings.LargeAuto = QStringLiteral("0");
  // A red first row and first column on a blue fill show whether the picture's edge is clipped.
  QImage framed(60, 40, QImage::Format_RGB32);
  framed.fill(Qt::blue);
  for (int x = 0; x < 60; ++x) framed.setPixelColor(x, 0, Qt::red);
  for (int y = 0; y < 40; ++y) framed.setPixelColor(0, y, Qt::red);
  ASSERT_TRUE(framed.save(path(QStringLiteral("framed.bmp")), "BMP"));
  view();
  click(QStringLiteral("framed.bmp"));
  const QImage shown = view()->PicBorder()->grab().toImage();
  for (const QPoint at : {QPoint(0, 0), QPoint(30, 0), QPoint(0, 20)})
    EXPECT_EQ(shown.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
  EXPECT_EQ(shown.pixelColor(30, 20), QColor(Qt::blue));
  // The picture is 60 x 40, so (100, 100) lies on the grey border around it.
  EXPECT_EQ(shown.pixelColor(100, 100), QColor(0x80, 0x80, 0x80));
}

TEST_F(LargeViewTest, AnEmptyViewStartsNoDrag) {
  view();
  // With no picture loaded, a press on the picture box does not start a drag.
  press(view()->PicMain(), Qt::LeftButton, QPointF(10, 10));
  EXPECT_FALSE(view()->isDragging());
}

TEST_F(LargeViewTest, CopyFromAnEmptyViewKeepsTheUsersClipboard) {
  QApplication::clipboard()->setText(QStringLiteral("the user's text"));
  view()->cmdCopy_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("No picture loaded..."));
  EXPECT_EQ(prompts.last().title, QStringLiteral("No Content"));
  // The empty view only warns, leaving the text the user put on the clipboard.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's text"));
}

TEST_F(LargeViewTest, CopyPutsTheWholePictureOnTheClipboardEvenWhenFitted) {
  Settings.LargeAuto = QStringLiteral("1");
  writeJpeg(QStringLiteral("photo.jpg"), 1200, 900);
  view();
  click(QStringLiteral("photo.jpg"));
  view()->cmdCopy_Click();
  // The view shows a fitted copy, yet Copy puts the full 1200 x 900 picture on the clipboard.
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(1200, 900));
}

TEST_F(LargeViewTest, PasteAndClearSetTheLabelsAndEmptyUndo) {
  Settings.LargeAuto = QStringLiteral("1");
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QApplication::clipboard()->setImage(picture);
  view()->cmdPaste_Click();
  subApplyEffect(QStringLiteral("invert"));
  // Applying an effect to the pasted picture makes undo available, so the next paste can be seen
  // to empty it.
  ASSERT_TRUE(fctUndoAvailable());
  view()->cmdPaste_Click();
  // A second paste replaces the picture and empties the undo history.
  EXPECT_FALSE(fctUndoAvailable());
  EXPECT_EQ(view()->lblFilePathName()->text(), QStringLiteral("File: Clipboard content"));
  EXPECT_EQ(view()->lblFileSize()->text(), QStringLiteral("Size: Not available"));
  EXPECT_EQ(view()->lblImgSize()->text(), QStringLiteral("Image: 20 x 10 pixels, 0.53 x 0.26 cm"));
  EXPECT_EQ(view()->ImMain()->width(), 441);

  subApplyEffect(QStringLiteral("invert"));
  ASSERT_TRUE(fctUndoAvailable());
  // Clearing the view also empties undo and both picture controls.
  view()->cmdDelete_Click();
  EXPECT_FALSE(fctUndoAvailable());
  EXPECT_TRUE(view()->lblFilePathName()->text().isEmpty());
  EXPECT_TRUE(view()->lblImgSize()->text().isEmpty());
  EXPECT_FALSE(view()->ImMain()->hasPicture());
  EXPECT_FALSE(view()->PicMain()->hasPicture());
  // The emptied picture box goes back to the full 441 x 441 frame.
  EXPECT_EQ(view()->PicMain()->geometry(), QRect(0, 0, 441, 441));

  // Paste with an empty clipboard does nothing and says nothing.
  QApplication::clipboard()->clear();
  // Prompts from earlier steps are dropped so that only this paste's messages count.
  prompts.clear();
  view()->cmdPaste_Click();
  EXPECT_EQ(prompts.count(), 0u);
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
  // Both controls carry the pasted picture, so neither keeps the fitted file's copy.
  EXPECT_EQ(view()->PicMain()->picture().naturalSize(), QSize(20, 10));
  EXPECT_EQ(view()->ImMain()->picture().naturalSize(), QSize(20, 10));
}

TEST_F(LargeViewTest, OptionsAreStoredAtUnloadAndRestoredAtLoad) {
  // LargeView "7" is restored as the fullscreen option when the view loads.
  Settings.LargeView = QStringLiteral("7");
  Settings.LargeAuto = QStringLiteral("1");
  EXPECT_TRUE(view()->optFS()->isChecked());
  EXPECT_TRUE(view()->ChkPictIm()->isChecked());
  view()->OptNewWin()->setChecked(true);
  view()->chkAutoSizeFs()->setChecked(true);
  FormRegistry::instance().unload(QStringLiteral("frmShowLarge"));
  // The new-window option is stored as "1" at unload, and the maximised checkbox as LargeFull "1".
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
  // The tool's 32 x 32 picture fills the actual-size box at its own size, while ImMain stretches
  // the square picture over the whole 441 x 441 box.
  EXPECT_EQ(view()->PicMain()->geometry(), QRect(0, 0, 32, 32));
  EXPECT_EQ(view()->ImMain()->width(), 441);
  EXPECT_EQ(view()->ImMain()->height(), 441);
  EXPECT_EQ(view()->lblFilePathName()->text(), QStringLiteral("File: Icon"));
  EXPECT_EQ(view()->lblFileSize()->text(), QStringLiteral("Size: Not available"));
  EXPECT_EQ(view()->lblImgSize()->text(), QStringLiteral("Image: 32 x 32 pixels, 0.84 x 0.84 cm"));
}

TEST_F(LargeViewTest, ADamagedPictureIsReportedAndTheBrowserRefreshed) {
  writeBytes(QStringLiteral("broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(" not really a picture"));
  view();
  // The file's bytes are not a picture, so loading it fails and the error reporter runs.
  click(QStringLiteral("broken.jpg"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("An error has occurred, please try again.")));
  EXPECT_TRUE(strSelFilePath.isEmpty());  // the reporter's recovery refreshed the browser
}

TEST_F(LargeViewTest, SaveAndPrintHandOverTheWholePicture) {
  Settings.LargeAuto = QStringLiteral("1");
  writeJpeg(QStringLiteral("photo.jpg"), 800, 600);
  QSize saved, printed;
  // Each opened dialog is inspected for the picture it was given and then deleted instead of being
  // run, so the test does not block.
  setModalRunner([&](QDialog* dialog) {
    if (auto* save = qobject_cast<frmSave*>(dialog)) saved = save->picture().size();
    if (auto* print = qobject_cast<frmPrint*>(dialog)) printed = print->imgPrint()->picture().naturalSize();
    delete dialog;
  });
  view();
  view()->cmdSave_Click();  // empty: the message only
  EXPECT_EQ(prompts.count(), 1u);
  // No dialog was opened, so saved stays an invalid size.
  EXPECT_FALSE(saved.isValid());
  click(QStringLiteral("photo.jpg"));
  view()->cmdSave_Click();
  view()->cmdPrint_Click();
  // Both dialogs receive the whole 800 x 600 picture, not the fitted copy.
  EXPECT_EQ(saved, QSize(800, 600));
  EXPECT_EQ(printed, QSize(800, 600));
}

// A picture shown fitted holds only a copy decoded at the box's size; whatever shows it
// larger must get the whole picture.
TEST_F(LargeViewTest, ShowFromAFittedViewHandsOnTheWholePicture) {
  Settings.LargeAuto = QStringLiteral("1");
  // One bit a pixel keeps the file under the browser's warning size.
  writePicture(QStringLiteral("stripes.bmp"), fixtures::stripes(3000, 2000).convertToFormat(QImage::Format_Mono),
               "bmp");
  view();
  click(QStringLiteral("stripes.bmp"));
  // The view must hold a reduced copy here, or the test would not check that Show replaces it with
  // the whole picture.
  ASSERT_TRUE(view()->ImMain()->picture().isReduced());

  chooseTarget(Target::DefaultWindow);
  view()->cmdShow_Click();
  frmImSmall* window = windowInSlot(kDefaultPictureWindowSlot);
  ASSERT_NE(window, nullptr);
  window->mnuShowSizeSub_Click(2);  // 100%
  EXPECT_EQ(window->zoom(), 100);
  // At 100% a strip of alternating stripes is only visible if the window holds the full-resolution
  // picture.
  EXPECT_TRUE(fixtures::showsStripes(window->ImageBox()->grab(QRect(0, 0, 64, 2)).toImage(), 1, 0, 64, 0));

  // New Window from that window, and its 100% too.
  window->mnuMenuNEW_Click();
  // New Window from the default window fills slot 1.
  frmImSmall* further = windowInSlot(1);
  ASSERT_NE(further, nullptr);
  further->mnuShowSizeSub_Click(2);
  EXPECT_TRUE(fixtures::showsStripes(further->ImageBox()->grab(QRect(0, 0, 64, 2)).toImage(), 1, 0, 64, 0));

  // Fullscreen at the picture's natural size, centred on the 1024 x 768 screen.
  chooseTarget(Target::Fullscreen, false);
  showFullscreen([](frmShowFS* fullscreen) {
    ImageControl* shown = fullscreen->imgShow();
    EXPECT_EQ(shown->size(), QSize(3000, 2000));
    // The picture is larger than the screen, so centring gives a negative position: ((1024 - 3000)
    // / 2, (768 - 2000) / 2) = (-988, -616).
    EXPECT_EQ(shown->pos(), QPoint((1024 - 3000) / 2, (768 - 2000) / 2));
    // This grab starts at column 1000, so 1000 % 2 is passed where the grabs from column 0 pass 0.
    EXPECT_TRUE(fixtures::showsStripes(shown->grab(QRect(1000, 700, 64, 2)).toImage(), 1, 0, 64, 1000 % 2));
    // The fullscreen window's own Autosize off and on again keeps the whole picture.
    fullscreen->chkAutosize()->setChecked(true);
    // Setting the check by hand and then calling the click handler runs the handler as a user's
    // click would.
    fullscreen->chkAutosize_Click();
    fullscreen->chkAutosize()->setChecked(false);
    fullscreen->chkAutosize_Click();
    EXPECT_TRUE(fixtures::showsStripes(shown->grab(QRect(0, 0, 64, 2)).toImage(), 1, 0, 64, 0));
  });
  EXPECT_TRUE(prompts.shown().empty());
}

// What the user saw is what the commands act on: a file replaced, rewritten or deleted
// since its picture was shown fitted never stands in for it.
TEST_F(LargeViewTest, AFileChangedSinceItWasShownNeverReachesACommand) {
  Settings.LargeAuto = QStringLiteral("1");
  QImage red(1200, 900, QImage::Format_RGB32), blue(1200, 900, QImage::Format_RGB32);
  red.fill(Qt::red);
  blue.fill(Qt::blue);
  const struct {
    const char* what;
    // The error number each change is expected to produce in the message.
    long number;
    std::function<void(const QString& file)> change;
  } changes[] = {
      {"replaced by another file", 75,
       [&](const QString& file) {
         ASSERT_FALSE(fixtures::write(file + QStringLiteral(".new"), blue, "jpeg").isEmpty());
         ASSERT_TRUE(QFile::remove(file));
         ASSERT_TRUE(QFile::rename(file + QStringLiteral(".new"), file));
       }},
      // Another content, so that the size tells it even where times are coarse.
      {"rewritten in place", 75,
       [&](const QString& file) {
         ASSERT_FALSE(fixtures::write(file, fixtures::quarters(1200, 900), "jpeg").isEmpty());
       }},
      {"deleted", 53, [&](const QString& file) { ASSERT_TRUE(QFile::remove(file)); }},
  };
  enum class Command { Copy, Save, Print, ShowWindow, ShowFullscreen, FitViewOff };
  const Command commands[] = {Command::Copy,       Command::Save,           Command::Print,
                              Command::ShowWindow, Command::ShowFullscreen, Command::FitViewOff};
  // Each command gets a fresh file name, so no decode or whole picture kept from an earlier round
  // can answer for it.
  int fileNumber = 0;
  for (const auto& change : changes) {
    for (const Command command : commands) {
      const QString name = QStringLiteral("photo%1.jpg").arg(fileNumber++);
      writePicture(name, red, "jpeg");
      // Refreshes the list with the new file selected so that click can find it.
      subRefreshFileList(QStringLiteral("refresh"), path(name), false);
      // Fit View is turned back on because the FitViewOff round turns it off.
      view()->ChkPictIm()->setChecked(true);
      click(name);
      // The file must be shown as a reduced copy, or no command would need to read it again.
      ASSERT_TRUE(view()->ImMain()->picture().isReduced()) << name.toStdString();
      change.change(path(name));
      // Text on the clipboard shows whether Copy wrote anything.
      QApplication::clipboard()->setText(QStringLiteral("the user's text"));
      bool handedOn = false;
      // Any dialog that opens sets handedOn and is deleted instead of run.
      setModalRunner([&](QDialog* dialog) {
        handedOn = true;
        delete dialog;
      });
      prompts.clear();
      // Counted before the command so that any window it opens would show in the count.
      const int windowsBefore = int(pictureWindowsInUse().size());
      switch (command) {
        case Command::Copy: view()->cmdCopy_Click(); break;
        case Command::Save: view()->cmdSave_Click(); break;
        case Command::Print: view()->cmdPrint_Click(); break;
        case Command::ShowWindow:
          chooseTarget(Target::NewWindow);
          view()->cmdShow_Click();
          break;
        case Command::ShowFullscreen:
          chooseTarget(Target::Fullscreen);
          // Nothing may open; should it all the same, it is closed rather than left waiting.
          QTimer::singleShot(0, [] {
            if (QWidget* opened = FormRegistry::instance().loaded(QStringLiteral("frmShowFS"))) opened->close();
          });
          view()->cmdShow_Click();
          break;
        case Command::FitViewOff: view()->ChkPictIm()->setChecked(false); break;
      }
      // The command's number in the enum labels each failure together with the change.
      const std::string what = std::string(change.what) + ", command " + std::to_string(int(command));
      EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's text")) << what;
      EXPECT_FALSE(handedOn) << what;
      EXPECT_EQ(int(pictureWindowsInUse().size()), windowsBefore) << what;
      EXPECT_EQ(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")), nullptr) << what;
      // Exactly one message, carrying the change's error number, is expected for every command.
      ASSERT_EQ(prompts.count(), 1u) << what;
      EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("(Error %1:").arg(change.number)))
          << what << " " << prompts.last().text.toStdString();
      // The fitted picture stays on screen as it was.
      EXPECT_TRUE(view()->ChkPictIm()->isChecked()) << what;
      EXPECT_TRUE(view()->ImMain()->isVisibleTo(view())) << what;
      // A red component above 200 at (5, 5) shows that the red picture is still the one shown.
      EXPECT_GT(QColor(view()->ImMain()->picture().image().pixel(5, 5)).red(), 200) << what;
    }
  }
}

TEST_F(LargeViewTest, AFileUnchangedSinceItWasShownIsReadOnceForEveryCommand) {
  Settings.LargeAuto = QStringLiteral("1");
  writeJpeg(QStringLiteral("photo.jpg"), 1200, 900);
  view();
  click(QStringLiteral("photo.jpg"));
  // Copy reads the whole picture from the file; this is the one read for the file.
  view()->cmdCopy_Click();
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(1200, 900));
  // Once read, the whole picture stays with the view: a later change of the file no longer
  // matters to what the view shows and hands on.
  ASSERT_TRUE(QFile::remove(path(QStringLiteral("photo.jpg"))));
  // Turning Fit View off after the file is gone uses the whole picture already read, with no
  // message.
  view()->ChkPictIm()->setChecked(false);
  EXPECT_EQ(view()->PicMain()->picture().image().size(), QSize(1200, 900));
  EXPECT_TRUE(view()->PicBorder()->isVisibleTo(view()));
  EXPECT_TRUE(prompts.shown().empty());
}

// Show: the caption of the fullscreen window, when Previous and Next may step, which of
// the view's pictures opens and whether the picture window opens maximised.
TEST_F(LargeViewTest, ShowNamesOnlyTheCurrentFileAndStepsOnlyThroughIt) {
  Settings.LargeAuto = QStringLiteral("1");
  for (const char* name : {"a.jpg", "aa.jpg", "b.jpg"}) writeJpeg(QString::fromLatin1(name), 80, 60);
  view();
  chooseTarget(Target::Fullscreen);
  const auto expectCaption = [&](const QString& text, bool canStep) {
    showFullscreen([&](frmShowFS* fullscreen) {
      EXPECT_EQ(fullscreen->lblFileName()->text(), text);
      // Previous and Next are enabled only when the view's picture is the list's current file.
      EXPECT_EQ(fullscreen->cmdPrev()->isEnabled(), canStep) << text.toStdString();
      EXPECT_EQ(fullscreen->cmdNext()->isEnabled(), canStep) << text.toStdString();
      EXPECT_TRUE(fullscreen->imgShow()->hasPicture());
    });
  };

  click(QStringLiteral("b.jpg"));
  // b.jpg is third of the three listed files.
  expectCaption(QStringLiteral("b.jpg (3 of 3)"), true);

  // The view keeps "aa.jpg" while the list moves on to "a.jpg" (another view was current):
  // the name "a.jpg" stands inside the path label, yet it is another file.
  click(QStringLiteral("aa.jpg"));
  // Clicking with another view current moves the list to a.jpg while this view keeps aa.jpg.
  strShowForm = QStringLiteral("frmShowSmall");
  click(QStringLiteral("a.jpg"));
  strShowForm = QStringLiteral("frmShowLarge");
  ASSERT_TRUE(view()->lblFilePathName()->text().contains(QStringLiteral("aa.jpg")));
  // Because the view's file is not the list's current one, the caption names no file and stepping
  // is off.
  expectCaption(QStringLiteral("<image>"), false);

  QImage pasted(20, 10, QImage::Format_RGB32);
  pasted.fill(Qt::red);
  QApplication::clipboard()->setImage(pasted);
  view()->cmdPaste_Click();
  // A pasted picture has no file, so it gets its own caption and no stepping.
  expectCaption(QStringLiteral("<clipboard content>"), false);

  ImageControl icon;
  icon.setPicture(Picture(pasted));
  subSetViewPicture(&icon, QStringLiteral("Icon"));
  // A picture set by a tool is captioned like any picture without a current file.
  expectCaption(QStringLiteral("<image>"), false);

  // The only file of its folder is named, but there is nowhere to step.
  ASSERT_TRUE(QFile::remove(path(QStringLiteral("a.jpg"))));
  ASSERT_TRUE(QFile::remove(path(QStringLiteral("aa.jpg"))));
  subRefreshFileList(QStringLiteral("refresh"), path(QStringLiteral("b.jpg")), false);
  click(QStringLiteral("b.jpg"));
  // With one file left there is a name and a count, but Previous and Next stay disabled.
  expectCaption(QStringLiteral("b.jpg (1 of 1)"), false);
  EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(LargeViewTest, ShowOpensTheFittedOrTheActualSizePictureAsTheViewShowsIt) {
  Settings.LargeAuto = QStringLiteral("1");
  writeJpeg(QStringLiteral("photo.jpg"), 1200, 900);
  view();
  click(QStringLiteral("photo.jpg"));

  // Fitted ("img"): the file's picture, though PicMain has not been filled yet.
  chooseTarget(Target::DefaultWindow);
  view()->cmdShow_Click();
  // The default window goes into slot 0.
  ASSERT_NE(windowInSlot(0), nullptr);
  // Even fitted, the window receives the file's whole 1200 x 900 picture.
  EXPECT_EQ(windowInSlot(0)->ImageBox()->picture().naturalSize(), QSize(1200, 900));
  EXPECT_FALSE(windowInSlot(0)->isMaximized());

  // Actual size ("pic"), after a paste that leaves ImMain with the file's picture: the
  // pasted picture opens, maximised as Show Fullscreen asks, in a new window.
  view()->ChkPictIm()->setChecked(false);
  QImage pasted(20, 10, QImage::Format_RGB32);
  pasted.fill(Qt::red);
  QApplication::clipboard()->setImage(pasted);
  view()->cmdPaste_Click();
  // The paste left ImMain holding the file's picture, so only PicMain carries the pasted one.
  ASSERT_EQ(view()->ImMain()->picture().naturalSize(), QSize(1200, 900));
  chooseTarget(Target::NewWindow, true);
  // With the maximised checkbox set, the new window in slot 1 opens maximised.
  view()->cmdShow_Click();
  ASSERT_NE(windowInSlot(1), nullptr);
  EXPECT_EQ(windowInSlot(1)->ImageBox()->picture().naturalSize(), QSize(20, 10));
  // The window opened at actual size shows the pasted 20 x 10 picture, not ImMain's.
  EXPECT_TRUE(windowInSlot(1)->isMaximized());
  EXPECT_TRUE(prompts.shown().empty());
}
