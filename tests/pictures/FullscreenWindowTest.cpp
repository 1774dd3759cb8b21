/*
 * Exercises the fullscreen picture window on a 1024 x 768 screen. The tests cover its layout in
 * twips, autosize and pinning of the top bar, keyboard commands, stepping through the browser's
 * folder, the pointer and bar timers, dragging, the colour picker and its use as a slideshow's
 * fullscreen view. Each test loads a new window through fresh(), which stops the pointer timer so
 * that the test calls the timer handlers itself. loaded() reports whether the window is still open
 * after commands that may close it. Screen copies come from a grabber that the fixture installs
 * and counts, and prompts are recorded with queued answers.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "PictureFixtures.h"
#include "PictureWindowTestBase.h"
#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "pictures/FullscreenMath.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/frmShowDia.h"
#include "pictures/frmShowFS.h"
#include "platform/ScreenGrab.h"

namespace {

// Runs the event loop until the condition holds or five seconds passed.
template <typename Condition>
bool waitFor(Condition condition) {
  // Polls in 20 ms slices so that timers and queued repaints run while waiting; the final check
  // lets a condition reached on the last pass still count.
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

class FullscreenWindow : public PictureWindowTest {
 protected:
  void TearDown() override {
    // Removing the fake grabber keeps it from outliving the fixture whose counter it captured.
    setScreenGrabber({});
    PictureWindowTest::TearDown();
  }
  frmShowFS* fresh() {
    // Unloading first makes every call build a window that reads the current settings, since
    // several tests change them just before calling fresh().
    FormRegistry::instance().unload(QStringLiteral("frmShowFS"));
    auto* window = formAs<frmShowFS>(QStringLiteral("frmShowFS"));
    // The tests tick the timers themselves.
    window->tmrMouseCursor()->stop();
    return window;
  }
  static frmShowFS* loaded() {
    // Returns null once the window has closed, which tells the tests whether a command ended the
    // fullscreen view.
    return qobject_cast<frmShowFS*>(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")));
  }
  // Five pictures a.jpg to e.jpg, the browser in their folder.
  void fiveFiles() {
    // All five files hold the same 40 x 20 picture; only the names and their order matter.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
      fixtures::write(file(QLatin1String(name)), fixtures::quarters(40, 20), "jpeg");
    selectFile(file(QStringLiteral("a.jpg")));
  }
  // Setting this list's index chooses the file from which the next and previous commands step.
  static FileListing& hiddenList() { return frmFiletree::instance()->FileList2(); }
  // Tools > Color Picker, through to the screen copy it waits for.
  void startColorPicker() {
    // subStartColorPicker copies the screen later, from the event loop, so the count is taken
    // before the call and awaited after it.
    const int before = grabs;
    subStartColorPicker();
    ASSERT_TRUE(waitFor([&] { return grabs > before; }));
  }
  // The grabber counts its calls and hands back the given image; a null image makes the desktop
  // copy fail.
  void grabbing(QImage screen) {
    setScreenGrabber([this, screen] {
      ++grabs;
      return screen;
    });
  }
  int grabs = 0;
  static void press(QWidget* target, Qt::MouseButton button, QPoint at) {
    // The global position is mapped from the widget so that handlers reading either coordinate
    // agree.
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), target->mapToGlobal(QPointF(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
};

TEST_F(FullscreenWindow, CoversTheScreenWithTheBarAcrossTheTop) {
  frmShowFS* window = fresh();
  // 15360 twips across 1024 pixels makes 15 twips a pixel, so the 650-twip bar is 650 / 15 = 43.3
  // pixels high, cut down to 43.
  EXPECT_EQ(window->size(), QSize(1024, 768));
  EXPECT_EQ(window->fraTop()->geometry(), QRect(0, 0, 1024, 43));
  // 15360 twips wide: the close button at 15125, the pin at 14955, top 240.
  EXPECT_EQ(window->cmdQueryClose()->pos(), QPoint(1008, 0));
  EXPECT_EQ(window->picStayOnTop()->pos(), QPoint(997, 16));
  EXPECT_EQ(window->picContainer()->geometry(), QRect(0, 0, 1024, 768));
  EXPECT_FALSE(window->chkAutosize()->isChecked());
  EXPECT_FALSE(window->fraMagnify()->isVisible());
  // Without a slideshow the slide time reads n.a. and the play button is off.
  EXPECT_EQ(window->lblDiaShowTime()->text(), QStringLiteral("n.a."));
  EXPECT_FALSE(window->cmdPlay()->isEnabled());
}

TEST_F(FullscreenWindow, AutosizeFitsBelowAPinnedBar) {
  for (const bool pinned : {false, true}) {
    // ShowFSStayOnTop is read at load, so the setting must be made before fresh().
    Settings.ShowFSStayOnTop = pinned ? QStringLiteral("1") : QStringLiteral("0");
    frmShowFS* window = fresh();
    EXPECT_EQ(window->bitPinTopBar(), pinned);
    // Fitted to the 1024-pixel width, the 100 x 50 picture becomes 15360 x 7680 twips.
    window->imgShow()->setPicture(Picture(fixtures::quarters(100, 50)));
    window->chkAutosize()->setChecked(true);
    window->chkAutosize_Click();
    EXPECT_TRUE(window->bitLockedMove);
    EXPECT_DOUBLE_EQ(window->imgShow()->widthTwips(), 15360) << pinned;
    EXPECT_DOUBLE_EQ(window->imgShow()->heightTwips(), 7680) << pinned;
    EXPECT_DOUBLE_EQ(window->imgShow()->leftTwips(), 0) << pinned;
    // The screen is 768 × 15 = 11520 twips high. Unpinned, the top is (11520 − 7680) / 2 = 1920.
    // Pinned, the bar's 650 are left out: 650 + (11520 − 650 − 7680) / 2 = 2245.
    EXPECT_DOUBLE_EQ(window->imgShow()->topTwips(), pinned ? 2245 : 1920);
  }
  // Unpinning from the bar moves the fitted picture back to the middle and is stored.
  frmShowFS* window = loaded();
  // Toggling the pin off re-centres the fitted picture over the whole screen and writes "0" to the
  // setting.
  window->picStayOnTop_Click();
  EXPECT_DOUBLE_EQ(window->imgShow()->topTwips(), 1920);
  EXPECT_EQ(Settings.ShowFSStayOnTop, QStringLiteral("0"));
}

TEST_F(FullscreenWindow, KeysSwitchAutosizeBackgroundAndRespectTheSlideshow) {
  frmShowFS* window = fresh();
  window->imgShow()->setPicture(Picture(fixtures::quarters(100, 50)));
  // A ticks the autosize box and locks moving; a second A goes back to the natural width, 100 × 15
  // = 1500 twips.
  window->Form_KeyDown(Qt::Key_A);
  EXPECT_TRUE(window->chkAutosize()->isChecked());
  EXPECT_TRUE(window->bitLockedMove);
  window->Form_KeyDown(Qt::Key_A);
  EXPECT_FALSE(window->chkAutosize()->isChecked());
  EXPECT_FALSE(window->bitLockedMove);
  EXPECT_DOUBLE_EQ(window->imgShow()->widthTwips(), 1500);

  // R picks background "3", red, and stores it at once.
  window->Form_KeyDown(Qt::Key_R);
  EXPECT_EQ(Settings.ShowFSBg, QStringLiteral("3"));
  EXPECT_EQ(window->picContainer()->palette().color(QPalette::Window), QColor(Qt::red));

  // Left and Right change the slide time only while a slideshow runs: Left is Faster.
  window->Form_KeyDown(Qt::Key_Left);
  // No slideshow is running, so the 2000 stays.
  EXPECT_EQ(window->sclDiaShowTime()->value(), 2000);
  Slideshow.Running = true;
  window->Form_KeyDown(Qt::Key_Left);
  // Faster takes a second off, 2000 to 1000; from 19000, Slower reaches 20000.
  EXPECT_EQ(window->sclDiaShowTime()->value(), 1000);
  window->sclDiaShowTime()->setValue(19000);
  window->Form_KeyDown(Qt::Key_Right);
  EXPECT_EQ(window->sclDiaShowTime()->value(), 20000);
  // O while a slideshow runs: the pin stays.
  const bool pinned = window->bitPinTopBar();
  window->Form_KeyDown(Qt::Key_O);
  EXPECT_EQ(window->bitPinTopBar(), pinned);
  Slideshow.Running = false;
  window->Form_KeyDown(Qt::Key_O);
  EXPECT_NE(window->bitPinTopBar(), pinned);
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(FullscreenWindow, TheBackgroundComesFromTheSettingAtEveryLoad) {
  Settings.ShowFSBg = QStringLiteral("8");
  // Each load takes the colour from the setting: "8" is yellow, and "0" selects the first entry of
  // the colour list.
  EXPECT_EQ(fresh()->picContainer()->palette().color(QPalette::Window), QColor(Qt::yellow));
  Settings.ShowFSBg = QStringLiteral("0");
  EXPECT_EQ(fresh()->cboBgColor()->currentIndex(), 0);
}

TEST_F(FullscreenWindow, NextAndPreviousWrapAroundTheFolder) {
  fiveFiles();
  frmShowFS* window = fresh();
  ASSERT_TRUE(window->cmdNext()->isEnabled());
  // Index 4 is the last of five, so next wraps to the first, a.jpg; P then wraps back to the last.
  hiddenList().setListIndex(4);
  window->cmdNext_Click();
  EXPECT_EQ(window->lblFileName()->text(), QStringLiteral("a.jpg (1 of 5)"));
  EXPECT_TRUE(window->imgShow()->hasPicture());
  window->Form_KeyDown(Qt::Key_P);
  EXPECT_EQ(window->lblFileName()->text(), QStringLiteral("e.jpg (5 of 5)"));
  EXPECT_EQ(prompts.count(), 0u);

  // A disabled button blocks its key.
  window->cmdNext()->setEnabled(false);
  window->Form_KeyDown(Qt::Key_N);
  EXPECT_EQ(window->lblFileName()->text(), QStringLiteral("e.jpg (5 of 5)"));
}

// The fullscreen slideshow steps by the file list's click; the bar's file label follows each
// name's length once the window is on the screen.
TEST_F(FullscreenWindow, TheSlideshowsFileLabelTakesTheWidthOfEachName) {
  fixtures::write(file(QStringLiteral("a.jpg")), fixtures::quarters(40, 20), "jpeg");
  fixtures::write(file(QStringLiteral("b_a_picture_with_a_much_longer_name.jpg")), fixtures::quarters(40, 20), "jpeg");
  selectFile(file(QStringLiteral("a.jpg")));
  // strShowForm and Slideshow.Fullscreen route the file list's click into this window, as in a
  // fullscreen slideshow.
  strShowForm = QStringLiteral("frmShowDia");
  Slideshow.Fullscreen = true;
  frmShowFS* window = fresh();
  // The window is shown so that the label's geometry is real.
  window->show();
  FileListView* list = frmFiletree::instance()->FileList();
  for (int entry : {0, 1, 0}) {
    // bitSkipListClick is set while all entries are deselected, so the clearing loads nothing;
    // only the following selection's click loads a picture.
    bitSkipListClick = true;
    list->setAllSelected(false);
    bitSkipListClick = false;
    list->setSelected(entry, true);
    ASSERT_TRUE(window->lblFileName()->text().startsWith(list->fileName())) << entry;
    // Going to the long name and back to the short one, the label must take exactly the width each
    // name needs.
    EXPECT_EQ(window->lblFileName()->width(), window->lblFileName()->sizeHint().width()) << entry;
  }
  // Reset so the global does not carry into later tests.
  Slideshow.Fullscreen = false;
}

TEST_F(FullscreenWindow, ADeletedFileIsReportedAndTheFirstOfTheReReadFolderShown) {
  fiveFiles();
  frmShowFS* window = fresh();
  // b.jpg is current, and c.jpg, the next one, is removed without the browser knowing.
  hiddenList().setListIndex(1);
  QFile::remove(file(QStringLiteral("c.jpg")));
  window->cmdNext_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Error: File not found, maybe the file is renamed or deleted!\n\n"
                                                "Filebrowser will automatically refresh now..."));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Critical);
  // After the error the folder is read again and its first file shown, now counted among four.
  EXPECT_EQ(window->lblFileName()->text(), QStringLiteral("a.jpg (1 of 4)"));

  // The folder emptied behind the program's back: the window closes.
  for (const char* name : {"a.jpg", "b.jpg", "d.jpg", "e.jpg"}) QFile::remove(file(QLatin1String(name)));
  window->cmdNext_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("No image found, fullscreen will be closed now..."));
  // The window unloads itself, so loaded() returns null.
  EXPECT_EQ(loaded(), nullptr);
}

TEST_F(FullscreenWindow, EncryptedAndShortNamesLeaveThePictureAsItWas) {
  fiveFiles();
  frmShowFS* window = fresh();
  window->subLoadFSImage(file(QStringLiteral("b.jpg")), true);
  const QString caption = window->lblFileName()->text();
  // The .jpg1 file is reported as encrypted and not shown, so the caption stays on b.jpg.
  fixtures::writeBytes(file(QStringLiteral("x.jpg1")), QByteArray("secret"));
  window->subLoadFSImage(file(QStringLiteral("x.jpg1")), false);
  EXPECT_EQ(prompts.last().text, QStringLiteral("File is encrypted and cannot be shown..."));
  EXPECT_EQ(window->lblFileName()->text(), caption);
  // "/a.jpg" is refused: with the second argument true a prompt says so, with false nothing is
  // added to the prompts.
  window->subLoadFSImage(QStringLiteral("/a.jpg"), true);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Error: Filename undefined or empty."));
  const size_t shown = prompts.count();
  window->subLoadFSImage(QStringLiteral("/a.jpg"), false);
  EXPECT_EQ(prompts.count(), shown);
}

TEST_F(FullscreenWindow, ThePointerHidesAfterFortyRestingTicksAndTheBarSlidesOnlyWhenUnpinned) {
  for (const bool pinned : {false, true}) {
    Settings.ShowFSStayOnTop = pinned ? QStringLiteral("1") : QStringLiteral("0");
    frmShowFS* window = fresh();
    // The fake cursor stays put: the first tick records it as moved, 39 more count, and the
    // fortieth resting tick hides it.
    platformFake.cursor.position = QPoint(500, 400);
    window->tmrMouseCursor_Timer();
    for (int tick = 1; tick < 40; ++tick) window->tmrMouseCursor_Timer();
    EXPECT_FALSE(window->pointerHidden());
    window->tmrMouseCursor_Timer();
    EXPECT_TRUE(window->pointerHidden());
    // The hide timer starts only when the bar is not pinned.
    EXPECT_EQ(window->tmrHideFrame()->isActive(), !pinned);
    if (pinned) continue;

    // The timer is stopped and ticked by hand, and each tick moves the bar by 650 / 16 = 40.625
    // twips. After 16 ticks its top is at −650 and its lower edge exactly at 0, which still
    // satisfies the loop condition, so the 17th tick moves it above.
    window->tmrHideFrame()->stop();
    int ticks = 0;
    do {
      window->tmrHideFrame_Timer();
      ++ticks;
    } while (window->fraTopTop() + 650 >= 0);
    EXPECT_EQ(ticks, 17);  // a sixteenth of the bar per tick, until its lower edge is above
    EXPECT_LT(window->fraTop()->y(), 0);

    // One pixel of movement shows the pointer again and starts the show timer.
    platformFake.cursor.position = QPoint(501, 400);
    window->tmrMouseCursor_Timer();
    EXPECT_FALSE(window->pointerHidden());
    EXPECT_TRUE(window->tmrShowFrame()->isActive());
    window->tmrShowFrame()->stop();
    // Capped at 30 ticks so that a bar which never arrives still ends the loop; it must stop
    // exactly at 0, not past it.
    for (int tick = 0; tick < 30 && window->fraTopTop() < 0; ++tick) window->tmrShowFrame_Timer();
    EXPECT_DOUBLE_EQ(window->fraTopTop(), 0);
    EXPECT_EQ(window->fraTop()->y(), 0);
  }
}

// The screen is copied only after the menu's command has returned and the windows it
// covered have repainted, so the frozen picture holds no menu.
TEST_F(FullscreenWindow, TheColourPickerCopiesTheScreenOnceTheWindowsBeneathRepainted) {
  // A widget that counts its paints, to tell whether the screen copy came after a repaint.
  struct Beneath : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
  } beneath;
  beneath.resize(200, 100);
  beneath.show();
  // The first paint after showing is awaited, so the count below starts from a settled widget.
  waitFor([&] { return beneath.paints > 0; });
  QImage screen(1024, 768, QImage::Format_RGB32);
  screen.fill(Qt::gray);
  int paintsAtGrab = -1;
  setScreenGrabber([&] {
    ++grabs;
    paintsAtGrab = beneath.paints;
    return screen;
  });
  const int paintsBefore = beneath.paints;
  // Schedules a repaint that must be delivered before the copy.
  beneath.update();  // uncovered by the closing menu
  subStartColorPicker();
  // The copy has not happened yet when subStartColorPicker returns, and no picker window is
  // visible.
  EXPECT_EQ(grabs, 0);
  EXPECT_EQ(loaded() ? loaded()->isVisible() : false, false);
  ASSERT_TRUE(waitFor([&] { return grabs > 0; }));
  // More paints at the time of the copy than before it shows that the scheduled repaint ran first.
  EXPECT_GT(paintsAtGrab, paintsBefore);
  ASSERT_NE(loaded(), nullptr);
  EXPECT_TRUE(loaded()->bitColorPicker);
  EXPECT_TRUE(loaded()->isVisible());
  // Escape ends the picker, so the window closes before the next test.
  loaded()->Form_KeyDown(Qt::Key_Escape);
}

// The zoom box's cross keeps a control's ordinary foreground over a white screen, not the
// window's white text.
TEST_F(FullscreenWindow, TheZoomCrossShowsOverWhite) {
  QImage screen(1024, 768, QImage::Format_RGB32);
  screen.fill(Qt::white);
  grabbing(screen);
  startColorPicker();
  frmShowFS* window = loaded();
  ASSERT_NE(window, nullptr);
  // Draws the magnified area around 500,400 with the cross over it.
  window->subDrawZoom(500, 400);
  const QImage zoom = window->picZoom()->grab().toImage();
  const ZoomSource z = fctZoomSource(500, 400, 68, window->picZoom()->width(), window->picZoom()->height(), 1024, 768);
  const QPoint centre(z.cx, z.cy);
  const QColor foreground = QApplication::palette().color(QPalette::WindowText);
  // The check below would say nothing if the foreground itself were white.
  ASSERT_NE(foreground, QColor(Qt::white));
  // Ten pixels along each arm lie on the cross and must show the palette's foreground; 30,30 lies
  // off both arms and shows the white screen.
  EXPECT_EQ(zoom.pixelColor(centre + QPoint(0, 10)), foreground);
  EXPECT_EQ(zoom.pixelColor(centre + QPoint(10, 0)), foreground);
  EXPECT_EQ(zoom.pixelColor(centre + QPoint(30, 30)), QColor(Qt::white));
  window->Form_KeyDown(Qt::Key_Escape);
}

TEST_F(FullscreenWindow, TheColourPickerCopiesThePickedColour) {
  QImage screen(1024, 768, QImage::Format_RGB32);
  screen.fill(Qt::red);
  grabbing(screen);

  // Cancel keeps the picker for another pick; Yes copies and closes.
  startColorPicker();
  frmShowFS* window = loaded();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->bitColorPicker);
  // The picker locks moving, hides the bar and shows the magnifier in the top-left corner at 1,1.
  EXPECT_TRUE(window->bitLockedMove);
  EXPECT_FALSE(window->fraTop()->isVisible());
  EXPECT_TRUE(window->fraMagnify()->isVisible());
  EXPECT_EQ(window->fraMagnify()->pos(), QPoint(1, 1));
  // The answer is queued before the click that asks the question.
  prompts.answer(PromptAnswer::Cancel);
  press(window->picContainer(), Qt::LeftButton, QPoint(10, 10));
  // Cancel leaves the same window open.
  EXPECT_EQ(loaded(), window);
  prompts.answer(PromptAnswer::Yes);
  press(window->picContainer(), Qt::LeftButton, QPoint(10, 10));
  // The red screen gives 255, 0, 0, each written with three digits, and again in hex.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("RGB=255 000 000 || Hex=#FF0000"));
  EXPECT_EQ(loaded(), nullptr);

  // No closes without copying.
  QApplication::clipboard()->setText(QStringLiteral("before"));
  startColorPicker();
  prompts.answer(PromptAnswer::No);
  press(loaded()->picContainer(), Qt::LeftButton, QPoint(10, 10));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
  EXPECT_EQ(loaded(), nullptr);

  // A right click ends the mode without a question; Esc too; other keys do nothing.
  const size_t asked = prompts.count();
  startColorPicker();
  // A has no effect while picking.
  loaded()->Form_KeyDown(Qt::Key_A);
  ASSERT_NE(loaded(), nullptr);
  press(loaded()->picContainer(), Qt::RightButton, QPoint(10, 10));
  EXPECT_EQ(loaded(), nullptr);
  startColorPicker();
  loaded()->Form_KeyDown(Qt::Key_Escape);
  EXPECT_EQ(loaded(), nullptr);
  EXPECT_EQ(prompts.count(), asked);
}

TEST_F(FullscreenWindow, TheColourPickerSaysSoWhereTheDesktopGivesNoPicture) {
  // A null image from the grabber means the picker cannot start.
  grabbing(QImage());
  startColorPicker();
  // No window stays open and a single warning is shown.
  EXPECT_EQ(loaded(), nullptr);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Error creating desktop object, please try again..."));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);
}

TEST_F(FullscreenWindow, ClosingStopsASlideshowAndReturnsTheStatus) {
  frmShowFS* window = fresh();
  Slideshow.Running = true;
  Slideshow.Fullscreen = true;
  // Closing clears the slideshow flags and the busy flag, and unloads the window.
  window->cmdQueryClose_Click();
  EXPECT_FALSE(Slideshow.Running);
  EXPECT_FALSE(Slideshow.Fullscreen);
  EXPECT_FALSE(bitAppBusy);
  EXPECT_EQ(loaded(), nullptr);
}

TEST_F(FullscreenWindow, APictureAtNaturalSizeIsDraggedAsAFrameAndDrawnOnRelease) {
  frmShowFS* window = fresh();
  window->imgShow()->setPicture(Picture(fixtures::quarters(200, 100)));
  // Called with the box unchecked, it shows the picture at its natural size and centred: (1024 −
  // 200) / 2 = 412 and (768 − 100) / 2 = 334.
  window->chkAutosize_Click();
  const QPoint start = window->imgShow()->pos();
  EXPECT_EQ(start, QPoint((1024 - 200) / 2, (768 - 100) / 2));

  press(window->imgShow(), Qt::LeftButton, QPoint(10, 10));
  // The press was at 10,10 inside the picture; moving the pointer to that spot plus 50,30 in
  // container coordinates drags the picture by 50,30.
  const QPoint to = start + QPoint(10 + 50, 10 + 30);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->picContainer(), &move);
  // During the drag the picture is hidden and only its border frame follows the pointer.
  EXPECT_TRUE(window->imgShow()->isHidden());
  EXPECT_FALSE(window->imgBorder()->isHidden());
  EXPECT_EQ(window->imgBorder()->pos(), start + QPoint(50, 30));
  // Keys wait for the drag to end.
  window->Form_KeyDown(Qt::Key_A);
  EXPECT_FALSE(window->chkAutosize()->isChecked());
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(to), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // On release the picture is drawn where the frame was, and the frame is hidden.
  QApplication::sendEvent(window->picContainer(), &release);
  EXPECT_FALSE(window->imgShow()->isHidden());
  EXPECT_TRUE(window->imgBorder()->isHidden());
  EXPECT_EQ(window->imgShow()->pos(), start + QPoint(50, 30));

  // A middle click brings it back; with Autosize ticked nothing moves.
  press(window->imgShow(), Qt::MiddleButton, QPoint(1, 1));
  EXPECT_EQ(window->imgShow()->pos(), start);
  window->Form_KeyDown(Qt::Key_A);
  const QPoint fitted = window->imgShow()->pos();
  press(window->imgShow(), Qt::LeftButton, QPoint(10, 10));
  window->Form_KeyDown(Qt::Key_I);
  EXPECT_EQ(window->imgShow()->pos(), fitted);
}

TEST_F(FullscreenWindow, ThePlayButtonPausesAndContinuesAFullscreenSlideshow) {
  fiveFiles();
  // The slideshow view whose controls the bar mirrors, set for a fullscreen run.
  auto* dia = new frmShowDia;
  // Adopted into the registry so that the fullscreen window finds it as the slideshow view and
  // mirrors its controls.
  FormRegistry::instance().adopt(QStringLiteral("frmShowDia"), dia);
  dia->ScrollDiaShowTime()->setValue(5000);
  dia->lblDiaShowTime()->setText(QStringLiteral("5s"));
  dia->chkFS()->setChecked(true);
  dia->chkLoop()->setChecked(false);

  // Both flags are set before fresh(), so the new window loads in slideshow mode with play
  // enabled.
  Slideshow.Fullscreen = true;
  Slideshow.FullscreenShown = true;
  frmShowFS* window = fresh();
  EXPECT_TRUE(window->cmdPlay()->isEnabled());
  EXPECT_EQ(window->sclDiaShowTime()->value(), 5000);
  EXPECT_EQ(window->lblDiaShowTime()->text(), QStringLiteral("5s"));

  // While playing, stepping, copying and the pin are disabled.
  window->cmdPlay_Click();
  EXPECT_TRUE(Slideshow.Running);
  EXPECT_EQ(window->cmdPlay()->toolTip(), QStringLiteral("Break slideshow... (Key 'S')"));
  EXPECT_FALSE(window->cmdPrev()->isEnabled());
  EXPECT_FALSE(window->cmdCopy()->isEnabled());
  EXPECT_FALSE(window->picStayOnTop()->isEnabled());

  // A slide time chosen here goes to the slideshow view at once.
  window->subSlideTimeSlower();
  EXPECT_EQ(dia->ScrollDiaShowTime()->value(), 6000);
  // L toggles the view's loop box, here from off to on.
  window->Form_KeyDown(Qt::Key_L);
  EXPECT_TRUE(dia->chkLoop()->isChecked());

  // S pauses: the tooltip offers to continue, and the disabled buttons come back.
  window->Form_KeyDown(Qt::Key_S);
  EXPECT_FALSE(Slideshow.Running);
  EXPECT_EQ(window->cmdPlay()->toolTip(), QStringLiteral("Continue slideshow... (Key 'S')"));
  EXPECT_TRUE(window->cmdNext()->isEnabled());
  EXPECT_TRUE(window->cmdCopy()->isEnabled());
  // Both windows are unloaded so that neither is left over for the next test.
  FormRegistry::instance().unload(QStringLiteral("frmShowFS"));
  FormRegistry::instance().unload(QStringLiteral("frmShowDia"));
}

}  // namespace
