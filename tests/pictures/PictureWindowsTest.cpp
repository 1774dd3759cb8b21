/*
 * Drives the picture windows through their menu handlers and synthetic mouse events, then checks
 * the slots, titles, zoom and picture position that result. Slot 0 holds the default window, which
 * subShowPictureWindow with its first flag set fills and replaces; slots from 1 hold further
 * windows, counted in intPicWinCount and opened by Window > New or from a file. Positions and
 * sizes are read in twips, 15 to a pixel at 100 percent, so a 40-pixel-wide picture is 600 twips
 * wide. The zoom fixture sizes each window so its picture box has a known pixel size before any
 * position is checked.
 */
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWindow>

#include "PictureFixtures.h"
#include "PictureWindowTestBase.h"
#include "core/Twips.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureWindowSlots.h"
#include "pictures/ZoomMath.h"
#include "pictures/frmImSmall.h"

namespace {

using PictureWindows = PictureWindowTest;

// Null when the slot's pointer is cleared or does not hold a frmImSmall.
frmImSmall* windowInSlot(int slot) { return qobject_cast<frmImSmall*>(PicWinSlots[size_t(slot)].window.data()); }

// Window > New takes whatever the clipboard holds, and the fixture starts each test with it
// cleared.
void openNewWithClipboard() { mnuWindowNEW_Click(); }

// With PicWins at 1 the second New is refused with one warning, leaving slot 2 unused and the
// count at 1.
TEST_F(PictureWindows, TheLimitOfFurtherWindowsIsPicWins) {
  Settings.PicWins = QStringLiteral("1");
  QApplication::clipboard()->setImage(fixtures::quarters(64, 48));
  openNewWithClipboard();
  ASSERT_NE(windowInSlot(1), nullptr);
  EXPECT_EQ(windowInSlot(1)->windowTitle(), QStringLiteral("No 1 - Picture Window (1)"));
  openNewWithClipboard();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("You have already 1 windows open! Please close some of them."));
  EXPECT_TRUE(prompts.last().title.endsWith(QLatin1String(" - Warning")));
  EXPECT_EQ(intPicWinCount, 1);
  EXPECT_FALSE(PicWinSlots[2].inUse);
}

// No clipboard picture is set here, so each New opens an empty window; after slot 2 is closed the
// next New takes slot 2 again rather than slot 4.
TEST_F(PictureWindows, AClosedSlotIsTakenFirstAndClosingFreesIt) {
  for (int i = 0; i < 3; ++i) openNewWithClipboard();
  EXPECT_EQ(intPicWinCount, 3);
  windowInSlot(2)->close();
  EXPECT_EQ(intPicWinCount, 2);
  EXPECT_FALSE(PicWinSlots[2].inUse);
  openNewWithClipboard();
  ASSERT_NE(windowInSlot(2), nullptr);
  EXPECT_EQ(windowInSlot(2)->windowTitle(), QStringLiteral("No 2 - Picture Window (10)"));
  EXPECT_EQ(windowInSlot(2)->tag(), QStringLiteral("2"));
  // Window > New with an empty clipboard: a window without a picture, its zoom disabled.
  EXPECT_FALSE(windowInSlot(2)->ScrollSize()->isEnabled());
  EXPECT_TRUE(windowInSlot(2)->mnuXY()->text().isEmpty());
  EXPECT_TRUE(windowInSlot(2)->action(QStringLiteral("mnuEditPASTE"))->isEnabled());
}

// Opens the default window and two further ones, then checks that Close all empties the table at
// once, that a later window takes slot 1 again, and that closing with nothing open keeps the count
// at 0.
TEST_F(PictureWindows, CloseAllClosesEveryWindowAtOnceAndLateClosesCannotFreeNewSlots) {
  QApplication::clipboard()->setImage(fixtures::quarters(64, 48));
  subShowPictureWindow(true, false, QStringLiteral("cb"), nullptr, nullptr, QString());
  openNewWithClipboard();
  openNewWithClipboard();
  // A guarded pointer, so the visibility check below stays valid even if the close deletes the
  // window.
  const QPointer<QWidget> first = windowInSlot(1);
  mnuWindowCLOSEPWINS_Click();
  EXPECT_EQ(intPicWinCount, 0);
  EXPECT_TRUE(pictureWindowsInUse().isEmpty());
  EXPECT_FALSE(first && first->isVisible());
  openNewWithClipboard();
  EXPECT_EQ(windowInSlot(1)->windowTitle(), QStringLiteral("No 1 - Picture Window (10)"));
  mnuWindowCLOSEPWINS_Click();
  mnuWindowCLOSEPWINS_Click();  // nothing left to close
  EXPECT_EQ(intPicWinCount, 0);
}

TEST_F(PictureWindows, MinimizeAllMinimisesTheWindowsOfTheTable) {
  QApplication::clipboard()->setImage(fixtures::quarters(64, 48));
  subShowPictureWindow(true, false, QStringLiteral("cb"), nullptr, nullptr, QString());
  openNewWithClipboard();
  mnuWindowMINALL_Click();
  // The loop covers every window still in the table, the default window included.
  for (QObject* window : pictureWindowsInUse()) EXPECT_TRUE(qobject_cast<QWidget*>(window)->isMinimized());
}

TEST_F(PictureWindows, PictureWindowsAreOwnedByTheMainWindow) {
  // A bare widget under the main form's name gives the picture windows an owner to attach to.
  FormRegistry::instance().registerFactory(QStringLiteral("MDIFormMain"), [] {
    auto* main = new QWidget;
    main->setObjectName(QStringLiteral("MDIFormMain"));
    return main;
  });
  QWidget* main = FormRegistry::instance().form(QStringLiteral("MDIFormMain"));
  main->show();
  QApplication::clipboard()->setImage(fixtures::quarters(64, 48));
  subShowPictureWindow(true, false, QStringLiteral("cb"), nullptr, nullptr, QString());
  openNewWithClipboard();
  const QList<QObject*> windows = pictureWindowsInUse();
  ASSERT_FALSE(windows.isEmpty());
  for (QObject* object : windows) {
    auto* window = qobject_cast<QWidget*>(object);
    ASSERT_TRUE(window->windowHandle());
    // The desktop sees an owner (a transient parent) only on tool windows and dialogs.
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_EQ(window->windowHandle()->transientParent(), main->windowHandle());
  }
  // Minimising all picture windows still minimises each of them.
  mnuWindowMINALL_Click();
  for (QObject* window : windows) EXPECT_TRUE(qobject_cast<QWidget*>(window)->isMinimized());
}

// Showing a picture in the default window again replaces the old window in slot 0; the
// further-window count stays 0 throughout.
TEST_F(PictureWindows, TheDefaultWindowIsCreatedAfreshForEveryPicture) {
  QApplication::clipboard()->setImage(fixtures::quarters(64, 48));
  subShowPictureWindow(true, false, QStringLiteral("cb"), nullptr, nullptr, QString());
  const QPointer<QWidget> old = windowInSlot(0);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->windowTitle(), QStringLiteral("Default - Picture Window"));
  subShowPictureWindow(true, false, QStringLiteral("cb"), nullptr, nullptr, QString());
  // Delivers the pending deleteLater, so the guarded pointer to the old window turns null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
  EXPECT_NE(windowInSlot(0), nullptr);
  EXPECT_EQ(intPicWinCount, 0);
}

class PictureWindowZoom : public PictureWindowTest {
 protected:
  // Puts the picture on the clipboard and shows it in the default window, slot 0.
  frmImSmall* open(const QImage& picture) {
    QApplication::clipboard()->setImage(picture);
    subShowPictureWindow(true, false, QStringLiteral("cb"), nullptr, nullptr, QString());
    return windowInSlot(0);
  }
  // Sizes the window so that its picture box has the given size in pixels.
  bool boxOf(frmImSmall* window, QSize box) {
    // The 16 and 40 extra pixels are the window's space around the box besides the menu bar; the
    // result is false if the layout did not give the box exactly that size with a client one pixel
    // inside it on each side.
    const int menu = window->menuBar()->sizeHint().height();
    window->resize(box.width() + 16, box.height() + menu + 40);
    return window->PictureBox()->size() == box && window->PictureBoxClient()->size() == box - QSize(2, 2);
  }
  // Moves come with the left button held, as in a drag (Qt drops moves without buttons
  // on a widget that does not track the mouse).
  void mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPointF at) {
    // Press carries its own button, a move carries the left button and a release carries none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                  : type == QEvent::MouseMove        ? Qt::LeftButton
                                                                     : Qt::MouseButtons(button);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
};

TEST_F(PictureWindowZoom, StepsEnlargeReduceAndFixedItems) {
  frmImSmall* window = open(fixtures::quarters(40, 30));
  ASSERT_NE(window, nullptr);
  window->mnuShowSizeSub_Click(2);
  // At 150 percent the 40 x 30 picture, 600 x 450 twips, becomes 900 x 675 twips; at about 567
  // twips to a centimetre that is about 1.587 cm by 1.191 cm, shown as 1.58cm x 1.19cm.
  window->ScrollSize()->setValue(150);
  EXPECT_DOUBLE_EQ(window->ImageBox()->widthTwips(), 1.5 * 600);
  EXPECT_DOUBLE_EQ(window->ImageBox()->heightTwips(), 1.5 * 450);
  EXPECT_EQ(window->lblSize()->text(), QStringLiteral("150%"));
  EXPECT_EQ(window->mnuXY()->text(), QStringLiteral("1.58cm x 1.19cm"));
  // Each click moves the zoom by 50 percent within 10 to 500: 449 goes to 499, 450 to exactly 500,
  // 61 to 11 and 60 to the lower limit 10.
  const struct {
    int from;
    bool enlarge;
    int to;
  } steps[] = {{100, true, 150}, {449, true, 499}, {450, true, 500},
               {100, false, 50}, {61, false, 11},  {60, false, 10}};
  for (const auto& s : steps) {
    window->ScrollSize()->setValue(s.from);
    s.enlarge ? window->picBigger_Click() : window->picSmaller_Click();
    EXPECT_EQ(window->zoom(), s.to) << s.from;
  }
  // Item 6 is the largest zoom, 500 percent.
  window->mnuShowSizeSub_Click(6);
  EXPECT_EQ(window->zoom(), 500);
  window->mnuShowSizeSub_Click(9);  // Default: corner at 100 percent
  EXPECT_EQ(window->zoom(), 100);
  EXPECT_DOUBLE_EQ(window->ImageBox()->leftTwips(), 0);
  EXPECT_DOUBLE_EQ(window->ImageBox()->topTwips(), 0);
}

TEST_F(PictureWindowZoom, FitGivesTheZoomAtWhichThePictureJustFitsAndCentresIt) {
  // The box is 400 x 300 pixels (6000 x 4500 twips) with a client of 398 x 298 inside its
  // frame; the picture at 100 percent is 15 twips a pixel.
  const struct {
    // The 20 x 10 picture would fit far above 500 percent and is capped there: 100 x 50 pixels,
    // 1500 x 750 twips, centred in 5970 x 4470. For 500 x 200, 5970 / 7500 gives 0.796, so 79
    // percent and 5925 twips. The 30000 x 40 picture drops to the 10 percent floor, 45000 twips
    // wide, so its centred left is negative rather than zero.
    QSize picture;
    int zoom;
    double left, top;  // twips, centred in the client
  } cases[] = {
      {QSize(20, 10), 500, (5970 - 1500) / 2.0, (4470 - 750) / 2.0},  // enlarged up to the limit
      {QSize(500, 200), 79, (5970 - 5925) / 2.0, (4470 - 2370) / 2.0},
      {QSize(3000, 2000), 12, (5970 - 5400) / 2.0, (4470 - 3600) / 2.0},
      {QSize(30000, 40), 10, (5970 - 45000) / 2.0, (4470 - 60) / 2.0},  // down to the limit
  };
  for (const auto& c : cases) {
    frmImSmall* window = open(fixtures::quarters(c.picture.width(), c.picture.height()));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(boxOf(window, QSize(400, 300)));
    window->mnuShowSizeSub_Click(2);
    // Item 8 sets the fit zoom and centres the picture in the client.
    window->mnuShowSizeSub_Click(8);
    EXPECT_EQ(window->zoom(), c.zoom) << c.picture.width();
    // Positions are doubles derived from the zoom, so they are compared within a small tolerance.
    EXPECT_NEAR(window->ImageBox()->leftTwips(), c.left, 1e-6) << c.picture.width();
    EXPECT_NEAR(window->ImageBox()->topTwips(), c.top, 1e-6) << c.picture.width();
  }
}

TEST_F(PictureWindowZoom, EnlargeAndReduceCentreAPictureSmallerThanTheBoxOnly) {
  const struct {
    const char* what;
    QSize picture;
    bool enlarge;
    int zoom;
    double left, top;
  } cases[] = {
      {"small picture enlarged, still smaller: centred", QSize(40, 30), true, 150, (5970 - 900) / 2.0,
       (4470 - 675) / 2.0},
      {"picture enlarged beyond the box: stays in the corner", QSize(300, 200), true, 150, 0, 0},
      {"large picture reduced into the box: centred", QSize(600, 400), false, 50, (5970 - 4500) / 2.0,
       (4470 - 3000) / 2.0},
      {"large picture reduced, still wider than the box: stays", QSize(1200, 200), false, 50, 0, 0},
  };
  // From the corner at 100 percent one step gives 150 or 50 percent. 40 x 30 at 150 is 900 x 675
  // twips, inside 5970 x 4470, so it is centred; 300 x 200 at 150 is 6750 twips wide and 1200 x
  // 200 at 50 is 9000 wide, both wider than the client, so both keep the corner.
  for (const auto& c : cases) {
    frmImSmall* window = open(fixtures::quarters(c.picture.width(), c.picture.height()));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(boxOf(window, QSize(400, 300)));
    window->mnuShowSizeSub_Click(9);  // Default: the corner at 100 percent
    c.enlarge ? window->picBigger_Click() : window->picSmaller_Click();
    EXPECT_EQ(window->zoom(), c.zoom) << c.what;
    EXPECT_NEAR(window->ImageBox()->leftTwips(), c.left, 1e-6) << c.what;
    EXPECT_NEAR(window->ImageBox()->topTwips(), c.top, 1e-6) << c.what;
  }
}

TEST_F(PictureWindowZoom, ADragMovesOnlyTheFrameAndLeavesThePictureWhereItWasLetGo) {
  frmImSmall* window = open(fixtures::quarters(40, 30));
  ASSERT_TRUE(boxOf(window, QSize(400, 300)));
  window->mnuShowSizeSub_Click(9);
  QWidget* picture = window->ImageBox();
  QWidget* background = window->PictureBoxClient();
  // Pressing 5 pixels into the picture at the corner and moving to (105, 55) on the background
  // brings the picture's corner to (100, 50) pixels, which is 1500 x 750 twips.
  mouse(picture, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(5, 5));
  mouse(background, QEvent::MouseMove, Qt::NoButton, QPointF(105, 55));
  // The press point stays under the pointer; only the empty frame is seen moving.
  EXPECT_DOUBLE_EQ(window->ImageBox()->leftTwips(), 1500);
  EXPECT_DOUBLE_EQ(window->ImageBox()->topTwips(), 750);
  EXPECT_TRUE(window->ImageBorder()->isVisible());
  EXPECT_FALSE(picture->isVisible());
  EXPECT_EQ(window->ImageBorder()->pos(), QPoint(100, 50));
  // Other buttons do nothing while the drag goes on.
  mouse(picture, QEvent::MouseButtonPress, Qt::MiddleButton, QPointF(1, 1));
  mouse(picture, QEvent::MouseButtonPress, Qt::RightButton, QPointF(1, 1));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_DOUBLE_EQ(window->ImageBox()->leftTwips(), 1500);
  // No bounds: out of the box to the right and below.
  mouse(background, QEvent::MouseMove, Qt::NoButton, QPointF(905, 705));
  // The release at (905, 705) less the 5-pixel grip puts the corner at 900 x 700 pixels, far
  // outside the 400 x 300 box.
  mouse(background, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(905, 705));
  EXPECT_FALSE(window->ImageBorder()->isVisible());
  EXPECT_TRUE(picture->isVisible());
  EXPECT_DOUBLE_EQ(window->ImageBox()->leftTwips(), 900 * 15);
  EXPECT_DOUBLE_EQ(window->ImageBox()->topTwips(), 700 * 15);
  // The moves after the release move nothing.
  mouse(background, QEvent::MouseMove, Qt::NoButton, QPointF(10, 10));
  EXPECT_DOUBLE_EQ(window->ImageBox()->leftTwips(), 900 * 15);
}

TEST_F(PictureWindowZoom, APictureOutOfSightComesBackAsItsSideSays) {
  frmImSmall* window = open(fixtures::quarters(40, 30));
  ASSERT_TRUE(boxOf(window, QSize(400, 300)));
  window->mnuShowSizeSub_Click(9);
  // Each drag grips the picture at its own corner, so that corner lands exactly on the release
  // point.
  const auto dragTo = [&](QPointF to) {
    mouse(window->ImageBox(), QEvent::MouseButtonPress, Qt::LeftButton, QPointF(0, 0));
    mouse(window->PictureBoxClient(), QEvent::MouseMove, Qt::NoButton, to);
    mouse(window->PictureBoxClient(), QEvent::MouseButtonRelease, Qt::LeftButton, to);
  };
  // Beyond the right edge: the next resize puts it into the corner.
  dragTo(QPointF(450, 20));
  ASSERT_DOUBLE_EQ(window->ImageBox()->leftTwips(), 450 * 15);
  // Widened to 420, the box still ends left of the picture's edge at 450 pixels, so the resize
  // puts it in the corner.
  ASSERT_TRUE(boxOf(window, QSize(420, 300)));
  EXPECT_DOUBLE_EQ(window->ImageBox()->leftTwips(), 0);
  EXPECT_DOUBLE_EQ(window->ImageBox()->topTwips(), 0);
  // Inside the box: a resize leaves it where it is.
  dragTo(QPointF(200, 100));
  ASSERT_TRUE(boxOf(window, QSize(400, 300)));
  EXPECT_DOUBLE_EQ(window->ImageBox()->leftTwips(), 200 * 15);
  // Wholly above and to the left: resizes leave it out of sight, a change of zoom brings it back.
  dragTo(QPointF(-100, -100));
  // A 40 x 30 picture at (-100, -100) ends at (-60, -70), wholly above and to the left of the box.
  ASSERT_TRUE(boxOf(window, QSize(420, 310)));
  EXPECT_DOUBLE_EQ(window->ImageBox()->leftTwips(), -100 * 15);
  // Any change of zoom, here to 110 percent, puts it back in the corner.
  window->ScrollSize()->setValue(110);
  EXPECT_DOUBLE_EQ(window->ImageBox()->leftTwips(), 0);
  EXPECT_DOUBLE_EQ(window->ImageBox()->topTwips(), 0);
}

TEST_F(PictureWindowZoom, MousePressesOfThePictureTheBoxAndTheZoomLabel) {
  frmImSmall* window = open(fixtures::quarters(40, 30));
  ASSERT_TRUE(boxOf(window, QSize(400, 300)));
  QWidget* picture = window->ImageBox();
  QWidget* background = window->PictureBoxClient();
  QWidget* label = window->lblSize();
  const QString position = QStringLiteral("&Position"), size = QStringLiteral("&Size"),
                corner = QStringLiteral("corner");
  const struct {
    const char* what;
    QWidget* target;
    Qt::MouseButton button;
    QString result;  // the menu that opens, or "corner"
  } cases[] = {
      {"right on the picture", picture, Qt::RightButton, position},
      {"middle on the picture", picture, Qt::MiddleButton, corner},
      {"left on the background", background, Qt::LeftButton, corner},
      {"right on the background", background, Qt::RightButton, position},
      {"middle on the background", background, Qt::MiddleButton, position},
      {"left on the zoom label", label, Qt::LeftButton, size},
      {"right on the zoom label", label, Qt::RightButton, position},
  };
  for (const auto& c : cases) {
    // Centring first gives a left above zero, so a move to the corner and an opened menu can be
    // told apart.
    window->mnuShowPositionCENTER_Click();
    ASSERT_GT(window->ImageBox()->leftTwips(), 0);
    mouse(c.target, QEvent::MouseButtonPress, c.button, QPointF(2, 2));
    // The popup's title tells which of the window's menus opened; each is closed before the next
    // case.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (c.result == corner) {
      EXPECT_EQ(menu, nullptr) << c.what;
      EXPECT_DOUBLE_EQ(window->ImageBox()->leftTwips(), 0) << c.what;
      EXPECT_DOUBLE_EQ(window->ImageBox()->topTwips(), 0) << c.what;
    } else {
      ASSERT_NE(menu, nullptr) << c.what;
      EXPECT_EQ(menu->title(), c.result) << c.what;
      EXPECT_GT(window->ImageBox()->leftTwips(), 0) << c.what;
      menu->close();
    }
  }
  // A double click on the picture copies it.
  QApplication::clipboard()->clear();
  // The copy has the picture's natural size, 40 x 30, not its zoomed size.
  mouse(picture, QEvent::MouseButtonDblClick, Qt::LeftButton, QPointF(2, 2));
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(40, 30));
}

TEST_F(PictureWindowZoom, CopyThenPasteRoundTripsThePicture) {
  const QImage picture = fixtures::quarters(60, 40);
  frmImSmall* window = open(picture);
  window->mnuEditCOPY_Click();
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
  QApplication::clipboard()->setImage(fixtures::quarters(30, 90));
  window->mnuEditPASTE_Click();
  // imXfix and imYfix hold the pasted picture's natural size in twips: 30 x 15 = 450 and 90 x 15 =
  // 1350.
  EXPECT_DOUBLE_EQ(window->imXfix, 450);
  EXPECT_DOUBLE_EQ(window->imYfix, 1350);
  window->mnuEditCOPY_Click();
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(30, 90));
  // Nothing anywhere: the window keeps its picture.
  QApplication::clipboard()->clear();
  window->mnuEditPASTE_Click();
  EXPECT_EQ(window->ImageBox()->picture().naturalSize(), QSize(30, 90));
}

TEST_F(PictureWindowZoom, BackgroundItemsCheckThemselvesAlone) {
  frmImSmall* window = open(fixtures::quarters(60, 40));
  window->mnuShowColorSet_Click(3);
  // The nine background items act as one group: only item 3 stays checked, and it paints the
  // client red.
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(window->action(QStringLiteral("mnuShowColorSet%1").arg(i))->isChecked(), i == 3);
  EXPECT_EQ(window->PictureBoxClient()->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(PictureWindowZoom, NewWindowOpensAFurtherWindowWithThisPicture) {
  frmImSmall* window = open(fixtures::quarters(60, 40));
  window->mnuMenuNEW_Click();
  ASSERT_NE(windowInSlot(1), nullptr);
  EXPECT_EQ(windowInSlot(1)->ImageBox()->picture().naturalSize(), QSize(60, 40));
  // The default window in slot 0 is not counted, so the one further window makes the count 1.
  EXPECT_EQ(intPicWinCount, 1);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int kHugeSide = 6000;  // the instrumented decoder is several times slower
#else
constexpr int kHugeSide = 12000;
#endif

TEST_F(PictureWindows, AVeryLargeJpegOpensAndDrawsOnlyWhatIsExposedAtFiveHundredPercent) {
  QImage blank(kHugeSide, kHugeSide, QImage::Format_Grayscale8);
  blank.fill(128);
  const QString path = fixtures::write(file("huge.jpg"), blank, "jpeg", 10);
  ASSERT_FALSE(path.isEmpty());
  // Opened from a file with the first flag clear, the picture goes to a further window, slot 1.
  subShowPictureWindow(false, false, QStringLiteral("fileload"), nullptr, nullptr, path);
  frmImSmall* window = windowInSlot(1);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->ImageBox()->hasPicture());
  // Zoomed out to 50 percent: the exposed part is reduced, not the whole picture.
  window->mnuShowSizeSub_Click(1);
  // Item 1 is 50 percent, so the box is half the picture's side.
  EXPECT_EQ(window->ImageBox()->width(), kHugeSide / 2);
  const QImage half = window->ImageBox()->grab(QRect(100, 100, 200, 100)).toImage();
  // JPEG coding may shift a flat grey slightly, hence the tolerance of 3.
  EXPECT_NEAR(QColor(half.pixel(150, 50)).red(), 128, 3);
  window->mnuShowSizeSub_Click(6);
  EXPECT_EQ(window->zoom(), 500);
  // At 500 percent the box is five times the side, 60000 pixels for a 12000-pixel picture.
  EXPECT_EQ(window->ImageBox()->width(), kHugeSide * 5);
  const QImage shown = window->grab().toImage();  // paints; must not build a 60000-pixel copy
  EXPECT_FALSE(shown.isNull());
  EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(PictureWindows, DamagedFilesGiveAWindowWithoutAPictureAndOneReport) {
  // A 64 x 64 JPEG read back as bytes, of which only the head is used below.
  const QByteArray jpeg = fixtures::bytesOf(fixtures::write(file("good.jpg"), fixtures::quarters(64, 64), "jpeg"));
  const QByteArray gif =
      QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
  // The first 20 JPEG bytes followed by filler, the first 30 of the GIF bytes above, and an empty
  // file.
  const QString damaged[] = {fixtures::writeBytes(file("corrupt.jpg"), jpeg.left(20) + QByteArray(300, 'x')),
                             fixtures::writeBytes(file("truncated.gif"), gif.left(30)),
                             fixtures::writeBytes(file("empty.bmp"), QByteArray())};
  for (const QString& path : damaged) {
    prompts.clear();
    subShowPictureWindow(false, false, QStringLiteral("fileload"), nullptr, nullptr, path);
    // Slots fill in order and none is closed in this loop, so the window just opened sits one
    // below the first free slot.
    frmImSmall* window = windowInSlot(firstFreePictureWindowSlot() - 1);
    ASSERT_NE(window, nullptr) << path.toStdString();
    EXPECT_FALSE(window->ImageBox()->hasPicture());
    EXPECT_FALSE(window->ScrollSize()->isEnabled());
    ASSERT_EQ(prompts.count(), 1u) << path.toStdString();
    // Each failure gives exactly one prompt, and its text carries 481.
    EXPECT_TRUE(prompts.last().text.contains(QLatin1String("481"))) << prompts.last().text.toStdString();
  }
}

}  // namespace
