/*
 * Tests the magnifier tool window, opened through the Tools menu handler and found in the form
 * registry. The screen grabber returns a made-up screen whose pixels encode their own position,
 * and the fake platform sets the pointer. Each test places the pointer, fires update ticks by
 * hand, and reads the shown picture, the crosshair and the window position. The registry and the
 * grabber are reset after every test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "core/FormRegistry.h"
#include "core/SharedState.h"
#include "platform/ScreenGrab.h"
#include "support/CloseWays.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"
#include "tools/frmMagnify.h"

namespace {

// A screen whose every pixel tells where it is: red = x / 5, green = y / 4.
QImage testScreen() {
  // Red x/5 and green y/4 keep each channel within a byte on a 1280 by 1024 screen, so a colour
  // reveals its source spot; for example (640, 512) gives (128, 128).
  QImage screen(1280, 1024, QImage::Format_RGB32);
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) screen.setPixel(x, y, qRgb(x / 5, y / 4, 99));
  return screen;
}

class Magnifier : public ::testing::Test {
 protected:
  void SetUp() override {
    FormRegistry::instance().clear();
    registerToolForms();
    setScreenGrabber([] { return testScreen(); });
    // Cleared so that ticks update the picture; the tray case sets it on purpose.
    bitHiddenToTray = false;
    // The menu handler toggles, so on a fresh registry this call opens the magnifier.
    mnuToolsMagnify_Click();
    magnifier = qobject_cast<frmMagnify*>(FormRegistry::instance().loaded(QStringLiteral("frmMagnify")));
    ASSERT_NE(magnifier, nullptr);
    magnifier->tmrUpdate()->stop();  // the test runs the ticks
  }
  void TearDown() override {
    FormRegistry::instance().unload(QStringLiteral("frmMagnify"));
    FormRegistry::instance().clear();
    setScreenGrabber({});
  }

  FakePlatform platform;
  ScriptedPrompts prompts;
  frmMagnify* magnifier = nullptr;
};

}  // namespace

TEST_F(Magnifier, OpensTopmostAtTheLeftPlaceWithTheCloseButtonFacingTheMiddle) {
  EXPECT_TRUE(magnifier->isVisible());
  EXPECT_TRUE(magnifier->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(magnifier->pos(), QPoint(1, 1));
  EXPECT_EQ(magnifier->slrZoom()->value(), 68);
  EXPECT_EQ(magnifier->slrZoom()->x(), 0);
  // The close button sits right of the slider and just below the picture.
  EXPECT_EQ(magnifier->cmdQueryClose()->x(), magnifier->slrZoom()->width());
  EXPECT_EQ(magnifier->cmdQueryClose()->y(), magnifier->picZoom()->height());
}

TEST_F(Magnifier, ATickShowsTheScreenAroundThePointerWithTheCrosshairOnIt) {
  platform.cursor.position = QPoint(640, 512);
  magnifier->tmrUpdate_Timer();
  const QImage& shown = magnifier->shown();
  ASSERT_EQ(shown.size(), QSize(60, 60));  // 0.32 of the 187-pixel picture
  // The 60-pixel capture is centred on the pointer, so its top-left is screen pixel (610, 482),
  // giving red 122 and green 120.
  EXPECT_EQ(shown.pixel(0, 0), qRgb(610 / 5, 482 / 4, 99));
  EXPECT_EQ(magnifier->crosshair(), QPoint(94, 94));

  platform.cursor.position = QPoint(0, 0);
  magnifier->tmrUpdate_Timer();
  // Near the corner the capture is kept inside the screen, so its top-left is screen pixel (0, 0).
  EXPECT_EQ(magnifier->shown().pixel(0, 0), qRgb(0, 0, 99));
  EXPECT_EQ(magnifier->crosshair(), QPoint(0, 0)) << "at the corner the crosshair sits on the pointer's spot";

  bitHiddenToTray = true;
  platform.cursor.position = QPoint(640, 512);
  magnifier->tmrUpdate_Timer();
  EXPECT_EQ(magnifier->crosshair(), QPoint(0, 0)) << "the picture stands still while hidden to the tray";
  bitHiddenToTray = false;
}

TEST_F(Magnifier, ThePointerOnThePictureMakesTheWindowJumpAndBack) {
  const QPoint onPicture = magnifier->mapToGlobal(QPoint(50, 50));
  platform.cursor.position = onPicture;
  magnifier->tmrUpdate_Timer();
  // The expected x comes from the 1280-wide screen less the window width and a small offset,
  // worked in fifteenths with integer division; for example, a 200-wide window gives (19200 - 3000
  // - 3) / 15 = 1079.
  EXPECT_EQ(magnifier->x(), (15 * 1280 - 15 * magnifier->width() - 10 + 7) / 15);
  EXPECT_EQ(magnifier->cmdQueryClose()->x(), 0) << "the close button moves to the row's end facing the middle";

  // The pointer is put on the picture at its new place, and that sends the window back to the
  // left.
  platform.cursor.position = magnifier->mapToGlobal(QPoint(50, 50));
  magnifier->tmrUpdate_Timer();
  EXPECT_EQ(magnifier->x(), 1);

  platform.cursor.position = magnifier->slrZoom()->mapToGlobal(QPoint(5, 5));
  magnifier->tmrUpdate_Timer();
  EXPECT_EQ(magnifier->x(), 1) << "on the control row the window stays";
}

TEST_F(Magnifier, ARightClickOnTheSliderResetsTheZoom) {
  magnifier->slrZoom()->setValue(12);
  // Only a press is sent, so the reset must happen on the press itself.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(magnifier->slrZoom(), &press);
  EXPECT_EQ(magnifier->slrZoom()->value(), 68);
}

TEST_F(Magnifier, TheMenuToggleClosesAnOpenMagnifier) {
  mnuToolsMagnify_Click();
  EXPECT_FALSE(FormRegistry::instance().isLoaded(QStringLiteral("frmMagnify")));
  mnuToolsMagnify_Click();
  EXPECT_TRUE(FormRegistry::instance().isLoaded(QStringLiteral("frmMagnify")));
}

TEST_F(Magnifier, ADesktopThatRefusesCaptureIsToldOnceAndTheMagnifierCloses) {
  // A null image is how a refused capture shows up.
  setScreenGrabber([] { return QImage(); });
  platform.cursor.position = QPoint(640, 512);
  magnifier->tmrUpdate_Timer();
  // A second failing tick must not prompt again; the count stays at one.
  magnifier->tmrUpdate_Timer();
  EXPECT_EQ(prompts.count(), 1u);
  // The close takes effect only once the event loop runs.
  QCoreApplication::processEvents();
  EXPECT_FALSE(FormRegistry::instance().isLoaded(QStringLiteral("frmMagnify")));
}

TEST_F(Magnifier, OpensWithTheKeyboardSoEscClosesIt) {
  // A real window manager gives no keyboard to a window that refuses the focus or shows
  // without activating; the offscreen platform activates it anyway, so both are asked here.
  EXPECT_FALSE(magnifier->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_FALSE(magnifier->testAttribute(Qt::WA_ShowWithoutActivating));
  // waitUntil polls until the magnifier becomes the active window.
  ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == magnifier; }))
      << "the opened magnifier is the active window";
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(magnifier->isAncestorOf(focus));
  EXPECT_NE(focus, magnifier->slrZoom());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Escape goes to the focused child, so the close has to come through the window's key handling.
  QApplication::sendEvent(focus, &esc);
  EXPECT_FALSE(FormRegistry::instance().isLoaded(QStringLiteral("frmMagnify")));
}
