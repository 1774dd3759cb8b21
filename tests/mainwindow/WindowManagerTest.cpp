// What only a window manager shows: this program runs on a virtual X server with openbox
// (tests/support/with_window_manager.sh) and skips anywhere else.
#include <QElapsedTimer>
#include <QProcess>
#include <QResizeEvent>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>
#include <functional>

#include "MainWindowFixture.h"
#include "mainwindow/WindowLayout.h"

namespace {

// Runs the event loop until the condition holds or five seconds have passed.
bool waitUntil(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

// Until the window manager has finished with the window: its place unchanged for half a second.
void waitUntilSettled(const QWidget& window) {
  QRect last = window.frameGeometry();
  QElapsedTimer still, clock;
  still.start();
  clock.start();
  while (still.elapsed() < 500 && clock.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (window.frameGeometry() != last || window.geometry().size() != window.size()) {
      last = window.frameGeometry();
      still.restart();
    }
  }
}

// The widest size the window took, even for a moment.
struct WidestSize : QObject {
  int width = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) width = qMax(width, static_cast<QResizeEvent*>(event)->size().width());
    return false;
  }
};

bool near(const QRect& a, const QRect& b) {
  return qAbs(a.left() - b.left()) <= 2 && qAbs(a.top() - b.top()) <= 2 && qAbs(a.right() - b.right()) <= 2 &&
         qAbs(a.bottom() - b.bottom()) <= 2;
}

class WindowManagerTest : public MainWindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs an X server with a window manager (tests/support/with_window_manager.sh)";
    wmctrl = QStandardPaths::findExecutable(QStringLiteral("wmctrl"));
    if (wmctrl.isEmpty()) GTEST_SKIP() << "wmctrl is not installed";
    MainWindowTest::SetUp();
    screen = QGuiApplication::primaryScreen()->size();
  }

  // What a click on the title bar's maximise box asks the window manager.
  void maximiseByWindowManager() {
    const QString id = QStringLiteral("0x%1").arg(main->winId(), 0, 16);
    ASSERT_EQ(QProcess::execute(wmctrl, {QStringLiteral("-i"), QStringLiteral("-r"), id, QStringLiteral("-b"),
                                         QStringLiteral("add,maximized_vert,maximized_horz")}),
              0);
  }

  QString wmctrl;
};

}  // namespace

TEST_F(WindowManagerTest, MaximiseAndRestoreBringTheWindowBackWhereItStoodAtTheStart) {
  haveSettingsFile();
  start();
  ASSERT_TRUE(bitLargeScreen);
  main->showAfterLoad();
  ASSERT_TRUE(waitUntil([&] { return main->windowHandle()->isExposed(); }));
  waitUntilSettled(*main);

  // The whole window, frame included, stands centred in its fixed size from the start on.
  const WindowLayout::TwipRect outer = WindowLayout::centredMainWindow(screen);
  const QRect centred(WindowLayout::twipsToPixels(outer.left), WindowLayout::twipsToPixels(outer.top),
                      WindowLayout::twipsToPixels(outer.width), WindowLayout::twipsToPixels(outer.height));
  ASSERT_NE(main->frameGeometry(), main->geometry()) << "the window manager drew no frame";
  EXPECT_TRUE(near(main->frameGeometry(), centred))
      << "started at " << main->frameGeometry().x() << "," << main->frameGeometry().y() << " "
      << main->frameGeometry().width() << "x" << main->frameGeometry().height();
  const QRect startFrame = main->frameGeometry();
  const QRect startClient = main->geometry();

  WidestSize widest;
  main->installEventFilter(&widest);
  for (int round = 1; round <= 3; ++round) {
    widest.width = 0;
    maximiseByWindowManager();
    ASSERT_TRUE(waitUntil([&] { return widest.width > startClient.width() + 100; }))
        << "the window manager did not maximise the window in round " << round;
    waitUntilSettled(*main);
    EXPECT_FALSE(main->isMaximized()) << "round " << round;
    EXPECT_TRUE(near(main->geometry(), startClient))
        << "round " << round << ": " << main->geometry().x() << "," << main->geometry().y() << " "
        << main->geometry().width() << "x" << main->geometry().height() << " against " << startClient.x() << ","
        << startClient.y() << " " << startClient.width() << "x" << startClient.height();
    EXPECT_TRUE(near(main->frameGeometry(), startFrame)) << "round " << round;
  }
}
