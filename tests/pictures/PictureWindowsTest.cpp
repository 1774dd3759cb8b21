#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QScrollBar>

#include "PictureFixtures.h"
#include "PictureWindowTestBase.h"
#include "core/Twips.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureWindowSlots.h"
#include "pictures/ZoomMath.h"
#include "pictures/frmImSmall.h"

namespace {

using PictureWindows = PictureWindowTest;

frmImSmall* windowInSlot(int slot) { return qobject_cast<frmImSmall*>(PicWinSlots[size_t(slot)].window.data()); }

void openNewWithClipboard() { mnuWindowNEW_Click(); }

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

TEST_F(PictureWindows, CloseAllClosesEveryWindowAtOnceAndLateClosesCannotFreeNewSlots) {
  QApplication::clipboard()->setImage(fixtures::quarters(64, 48));
  subShowPictureWindow(true, false, QStringLiteral("cb"), nullptr, nullptr, QString());
  openNewWithClipboard();
  openNewWithClipboard();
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
  for (QObject* window : pictureWindowsInUse()) EXPECT_TRUE(qobject_cast<QWidget*>(window)->isMinimized());
}

TEST_F(PictureWindows, TheDefaultWindowIsCreatedAfreshForEveryPicture) {
  QApplication::clipboard()->setImage(fixtures::quarters(64, 48));
  subShowPictureWindow(true, false, QStringLiteral("cb"), nullptr, nullptr, QString());
  const QPointer<QWidget> old = windowInSlot(0);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->windowTitle(), QStringLiteral("Default - Picture Window"));
  subShowPictureWindow(true, false, QStringLiteral("cb"), nullptr, nullptr, QString());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
  EXPECT_NE(windowInSlot(0), nullptr);
  EXPECT_EQ(intPicWinCount, 0);
}

class PictureWindowZoom : public PictureWindowTest {
 protected:
  frmImSmall* open(const QImage& picture) {
    QApplication::clipboard()->setImage(picture);
    subShowPictureWindow(true, false, QStringLiteral("cb"), nullptr, nullptr, QString());
    return windowInSlot(0);
  }
};

TEST_F(PictureWindowZoom, StepsEnlargeReduceAndFixedItems) {
  frmImSmall* window = open(fixtures::quarters(40, 30));
  ASSERT_NE(window, nullptr);
  window->mnuShowSizeSub_Click(2);
  window->ScrollSize()->setValue(150);
  EXPECT_DOUBLE_EQ(window->ImageBox()->widthTwips(), 1.5 * 600);
  EXPECT_DOUBLE_EQ(window->ImageBox()->heightTwips(), 1.5 * 450);
  EXPECT_EQ(window->lblSize()->text(), QStringLiteral("150%"));
  EXPECT_EQ(window->mnuXY()->text(), QStringLiteral("1.58cm x 1.19cm"));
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
  window->mnuShowSizeSub_Click(6);
  EXPECT_EQ(window->zoom(), 500);
  window->mnuShowSizeSub_Click(9);  // Default: corner at 100 percent
  EXPECT_EQ(window->zoom(), 100);
  EXPECT_DOUBLE_EQ(window->ImageBox()->leftTwips(), 0);
  EXPECT_DOUBLE_EQ(window->ImageBox()->topTwips(), 0);
}

TEST_F(PictureWindowZoom, FitGivesTheZoomAtWhichThePictureJustFitsAndCentresIt) {
  for (const QSize size : {QSize(20, 10), QSize(3000, 2000)}) {
    frmImSmall* window = open(fixtures::quarters(size.width(), size.height()));
    ASSERT_NE(window, nullptr);
    window->mnuShowSizeSub_Click(2);
    const double boxWidth = pixelsToTwips(window->PictureBox()->width());
    const double boxHeight = pixelsToTwips(window->PictureBox()->height());
    const int expected = fitZoom(boxWidth, boxHeight, window->imXfix, window->imYfix, 100);
    window->mnuShowSizeSub_Click(8);
    EXPECT_EQ(window->zoom(), expected) << size.width();
    if (size.width() == 20)
      EXPECT_EQ(window->zoom(), 500);
    else
      EXPECT_LT(window->zoom(), 100);
    const double inner = pixelsToTwips(window->PictureBoxClient()->width());
    EXPECT_DOUBLE_EQ(window->ImageBox()->leftTwips(), (inner - window->ImageBox()->widthTwips()) / 2);
  }
}

TEST_F(PictureWindowZoom, CopyThenPasteRoundTripsThePicture) {
  const QImage picture = fixtures::quarters(60, 40);
  frmImSmall* window = open(picture);
  window->mnuEditCOPY_Click();
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
  QApplication::clipboard()->setImage(fixtures::quarters(30, 90));
  window->mnuEditPASTE_Click();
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
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(window->action(QStringLiteral("mnuShowColorSet%1").arg(i))->isChecked(), i == 3);
  EXPECT_EQ(window->PictureBoxClient()->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(PictureWindowZoom, NewWindowOpensAFurtherWindowWithThisPicture) {
  frmImSmall* window = open(fixtures::quarters(60, 40));
  window->mnuMenuNEW_Click();
  ASSERT_NE(windowInSlot(1), nullptr);
  EXPECT_EQ(windowInSlot(1)->ImageBox()->picture().naturalSize(), QSize(60, 40));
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
  subShowPictureWindow(false, false, QStringLiteral("fileload"), nullptr, nullptr, path);
  frmImSmall* window = windowInSlot(1);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->ImageBox()->hasPicture());
  window->mnuShowSizeSub_Click(6);
  EXPECT_EQ(window->zoom(), 500);
  EXPECT_EQ(window->ImageBox()->width(), kHugeSide * 5);
  const QImage shown = window->grab().toImage();  // paints; must not build a 60000-pixel copy
  EXPECT_FALSE(shown.isNull());
  EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(PictureWindows, DamagedFilesGiveAWindowWithoutAPictureAndOneReport) {
  const QByteArray jpeg = fixtures::bytesOf(fixtures::write(file("good.jpg"), fixtures::quarters(64, 64), "jpeg"));
  const QByteArray gif =
      QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
  const QString damaged[] = {fixtures::writeBytes(file("corrupt.jpg"), jpeg.left(20) + QByteArray(300, 'x')),
                             fixtures::writeBytes(file("truncated.gif"), gif.left(30)),
                             fixtures::writeBytes(file("empty.bmp"), QByteArray())};
  for (const QString& path : damaged) {
    prompts.clear();
    subShowPictureWindow(false, false, QStringLiteral("fileload"), nullptr, nullptr, path);
    frmImSmall* window = windowInSlot(firstFreePictureWindowSlot() - 1);
    ASSERT_NE(window, nullptr) << path.toStdString();
    EXPECT_FALSE(window->ImageBox()->hasPicture());
    EXPECT_FALSE(window->ScrollSize()->isEnabled());
    ASSERT_EQ(prompts.count(), 1u) << path.toStdString();
    EXPECT_TRUE(prompts.last().text.contains(QLatin1String("481"))) << prompts.last().text.toStdString();
  }
}

}  // namespace
