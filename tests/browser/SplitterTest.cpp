#include <QMouseEvent>
#include <QTemporaryDir>

#include "browser/FileListView.h"
#include "browser/FolderTree.h"
#include "browser/frmFiletree.h"
#include "core/Twips.h"
#include "mainwindow/MainWindowFixture.h"
#include "pictures/PictureWindows.h"
#include "pictures/frmShowLarge.h"

namespace {

QWidget* control(frmFiletree* browser, const char* name) { return browser->findChild<QWidget*>(QLatin1String(name)); }

void mouse(QWidget* target, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons) {
  const QPointF local(x, 2);
  QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace

// The browser as the start-up lays it out in either layout, its splitter dragged with the mouse.
class SplitterTest : public MainWindowTest, public ::testing::WithParamInterface<QSize> {
 protected:
  frmFiletree* startBrowser() {
    EXPECT_TRUE(pictures.isValid());
    haveSettingsFile(QStringLiteral("[PATH]\nDEFPATH=%1\n").arg(pictures.path()));
    registerPictureForms();
    registerViewForms();
    registerBrowserForms();
    screen = GetParam();
    start();
    EXPECT_EQ(result, MDIFormMain::StartResult::Running);
    main->showAfterLoad();
    return frmFiletree::instance();
  }

  QTemporaryDir pictures;
};

TEST_P(SplitterTest, ASmallDragMovesTheBarASmallWayAndTheListsKeepClearOfTheLabels) {
  frmFiletree* browser = startBrowser();
  ASSERT_NE(browser, nullptr);
  QWidget* bar = control(browser, "picSetSize");
  QWidget* tree = control(browser, "DirTree");
  QWidget* list = control(browser, "FileList");
  QWidget* path = control(browser, "lblPath");
  const int before = bar->x();
  const int listRight = list->geometry().right();

  // Pressed one pixel into the bar and moved two pixels to the right: the bar's left edge
  // follows the mouse.
  mouse(bar, QEvent::MouseButtonPress, 1, Qt::LeftButton, Qt::LeftButton);
  mouse(bar, QEvent::MouseMove, 3, Qt::NoButton, Qt::LeftButton);
  EXPECT_GE(bar->x(), before + 2);
  EXPECT_LE(bar->x(), before + 4);
  mouse(bar, QEvent::MouseButtonRelease, 0, Qt::LeftButton, Qt::NoButton);

  // Tree, bar and list stand side by side above the path label, inside the window.
  EXPECT_LT(tree->geometry().right(), bar->x());
  EXPECT_LE(bar->geometry().right(), list->x() + 1);
  for (QWidget* w : {tree, bar, list}) EXPECT_LT(w->geometry().bottom(), path->y()) << w->objectName().toStdString();
  EXPECT_LT(list->geometry().right(), browser->width());
  EXPECT_NEAR(list->geometry().right(), listRight, 4);  // the list's right edge stays about where it was
  EXPECT_NEAR(Settings.FileTreeBorder.toInt(), pixelsToTwips(bar->x()), 15);  // stored on release

  // Dragged far to the right, the bar stops 800 twips before the window's right edge.
  mouse(bar, QEvent::MouseButtonPress, 1, Qt::LeftButton, Qt::LeftButton);
  mouse(bar, QEvent::MouseMove, 2000, Qt::NoButton, Qt::LeftButton);
  mouse(bar, QEvent::MouseButtonRelease, 0, Qt::LeftButton, Qt::NoButton);
  const int windowTwips = static_cast<int>(pixelsToTwips(browser->width())) + 30;
  EXPECT_EQ(Settings.FileTreeBorder.toInt(), windowTwips - 800);
  EXPECT_LT(list->geometry().right(), browser->width());
  EXPECT_GT(list->width(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, SplitterTest, ::testing::Values(QSize(1280, 1024), QSize(800, 600)),
                         [](const auto& info) { return info.param.width() == 800 ? "Compact" : "Normal"; });
