#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <vector>

#include "app/Program.h"
#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "core/ErrorReporter.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "mainwindow/MDIFormMain.h"
#include "mainwindow/MainState.h"
#include "support/CloseWays.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

namespace {

const std::vector<CloseWay> kEveryWay{CloseWay::Button, CloseWay::Escape, CloseWay::CloseBox};

// One window the menus reach: the menu item that opens it, the button that closes it
// (empty: its Close or Cancel button), the ways a person closes it, and the file selected
// in the browser first.
struct Reached {
  const char* item;
  const char* button;
  std::vector<CloseWay> ways;
  const char* selected = "a.jpg";
  // For a window opened from another one: what the user does in the first window to open
  // it, and the button that closes the first window afterwards.
  void (*into)(QWidget* first) = nullptr;
  const char* firstButton = "";
};

void mouseOn(QWidget* window, const char* control, std::initializer_list<QEvent::Type> events) {
  auto* target = window->findChild<QWidget*>(QLatin1String(control));
  ASSERT_NE(target, nullptr) << control;
  const QPointF centre = QRectF(target->rect()).center();
  for (const QEvent::Type type : events) {
    QMouseEvent event(type, centre, target->mapToGlobal(centre), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
}
void doubleClickEasterEgg(QWidget* about) {
  mouseOn(about, "imgEasterEgg", {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick});
}
void clickUninstallPicture(QWidget* about) {
  mouseOn(about, "picUninstall", {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
}
void clickShortcutsButton(QWidget* options) {
  auto* button = options->findChild<QAbstractButton*>(QStringLiteral("cmdShortcuts"));
  ASSERT_NE(button, nullptr);
  button->click();
}

// The whole program, started over a folder of pictures with one picture selected, with
// modal dialogs run by their real exec() and prompts answered by the script.
class EveryWindowCloses : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorReporter::reset();
    FormRegistry::instance().clear();
    setModalRunner({});
    CoreHooks::setProgramEnd([] {});
    TestEnvironment::freshProgramFolder();
    // The test program's inert platform has no tray and ends no event loop.
    bitAppBusy = false;
    bitHiddenToTray = false;
    Slideshow = SlideshowState();
    Settings = AppSettings();
    strSelFolder.clear();

    QDir().mkpath(pictures.path());
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(pictures.filePath(QStringLiteral("a.jpg")), "JPEG"));
    ASSERT_TRUE(image.save(pictures.filePath(QStringLiteral("b.png")), "PNG"));
    writeCameraPicture(image);
    ASSERT_TRUE(QFile::copy(QStringLiteral(GLIM_TEST_DATA "/gif/three_frames_40x30.gif"),
                            pictures.filePath(QStringLiteral("moving.gif"))));
    QFile settings(fctGetSettingsFile());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("[PATH]\nDEFPATH=%1\n").arg(pictures.path()).toUtf8());
    settings.close();

    registerProgramParts();
    main = new MDIFormMain;
    ASSERT_EQ(main->Form_Load({}), MDIFormMain::StartResult::Running);
    main->showAfterLoad();
    main->runDeferredStartup();
    select("a.jpg");
  }

  // A picture with a camera's EXIF block: a sample camera file's block before a whole picture.
  void writeCameraPicture(const QImage& image) {
    QFile sample(QStringLiteral(GLIM_TEST_DATA "/exif/nikon_d80_motorola.jpg"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray bytes = sample.readAll();
    const qsizetype at = bytes.indexOf(QByteArray("\xff\xe1", 2));
    ASSERT_GT(at, 0);
    const int length = (uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]);
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPEG"));
    QFile out(pictures.filePath(QStringLiteral("camera.jpg")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(picture.left(2) + bytes.mid(at, 2 + length) + picture.mid(2));
  }

  void select(const char* name) {
    FileListView* list = frmFiletree::instance()->FileList();
    for (int i = 0; i < list->listCount(); ++i) list->setSelected(i, list->entry(i) == QLatin1String(name));
    ASSERT_EQ(strSelFileName, QLatin1String(name));
    QApplication::processEvents();
  }

  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != main && top->isVisible()) top->hide();
    delete main;
    FormRegistry::instance().clear();
  }

  // Opens the window through its menu item and closes it the given way. A window that
  // stays open is hidden by force after a while, so the test fails instead of hanging.
  void openAndClose(const Reached& c, CloseWay way) {
    select(c.selected);
    const QString before = main->panelText(1);
    QList<QWidget*> open;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible()) open << top;
    QPointer<QWidget> first;
    QPointer<QWidget> window;
    bool intoStarted = false;
    bool firstClosing = false;
    const QList<QWidget*> openBefore = open;
    bool acted = false;
    bool forced = false;
    const QDeadlineTimer deadline(4000);
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      if (deadline.hasExpired()) {
        if (!forced) {
          forced = true;
          // Hiding ends a modal dialog's exec() as well.
          for (QWidget* top : QApplication::topLevelWidgets())
            if (top != main && top->isVisible() && !openBefore.contains(top)) top->hide();
        }
        return;
      }
      if (c.into && !intoStarted) {
        first = newWindow(open);
        if (!first) return;
        intoStarted = true;
        open << first;
        // Opened from a singleshot, so this watcher goes on running while a modal window waits.
        QTimer::singleShot(0, first, [&c, &first] { c.into(first); });
        return;
      }
      if (!window) window = newWindow(open);
      if (acted && (!window || !window->isVisible()) && first && first->isVisible() && !firstClosing) {
        firstClosing = true;
        closeBy(CloseWay::Button, first, closeButton(first, c.firstButton));
        return;
      }
      if (window && !acted && window->isVisible()) {
        // A person presses the button once it can be pressed.
        QAbstractButton* button = closeButton(window, c.button);
        if (way == CloseWay::Button && !(button && button->isEnabled())) return;
        acted = true;
        closeBy(way, window, button);
        return;
      }
    });
    watcher.start();
    QAction* item = main->menuItem(QLatin1String(c.item));
    ASSERT_NE(item, nullptr);
    // The menus enable their items as they open, as they do for a person.
    for (QObject* holder : item->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(holder)) emit menu->aboutToShow();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    const bool closed = waitUntil([&] { return acted && (!window || !window->isVisible()); }, 4000);
    EXPECT_TRUE(waitUntil([&] { return !first || !first->isVisible(); })) << "the first window closes after";
    watcher.stop();

    EXPECT_TRUE(acted) << "the menu item opened a window";
    EXPECT_TRUE(closed && !forced) << "the window stayed open";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(bitAppBusy) << "the status is back to ready";
    EXPECT_EQ(main->panelText(1), before);
    // The main window answers: another menu item works.
    QAction* statusBar = main->menuItem(QStringLiteral("mnuViewSTATUSBAR"));
    const bool shown = statusBar->isChecked();
    statusBar->trigger();
    EXPECT_NE(statusBar->isChecked(), shown);
    statusBar->trigger();
    EXPECT_EQ(statusBar->isChecked(), shown);
  }

  // The window the menu item opened: the topmost modal one, else a new visible window.
  QWidget* newWindow(const QList<QWidget*>& open) const {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !open.contains(modal)) return modal;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != main && top->isVisible() && !open.contains(top)) return top;
    return nullptr;
  }

  static QAbstractButton* closeButton(QWidget* window, const char* name) {
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
      if (!b->isVisible()) continue;
      if (name && *name) {
        if (b->objectName() == QLatin1String(name)) return b;
        continue;
      }
      const QString caption = b->text().remove(QLatin1Char('&')).trimmed();
      if (caption == QLatin1String("Close") || caption == QLatin1String("Cancel") ||
          b->objectName() == QLatin1String("cmdQueryClose") || b->objectName() == QLatin1String("cmdClose"))
        return b;
    }
    return nullptr;
  }

  FakePlatform platformFake;
  ScriptedPrompts prompts;
  QDir pictures{TestEnvironment::root() + QStringLiteral("/every-window-pictures")};
  MDIFormMain* main = nullptr;
};

}  // namespace

TEST_F(EveryWindowCloses, EachWayClosesEveryWindowTheMenusReach) {
  const Reached cases[] = {
      {"mnuToolsIconExt", "", kEveryWay},
      {"mnuToolsWebImage", "", kEveryWay},
      {"mnuToolsMagnify", "cmdQueryClose", {CloseWay::Button, CloseWay::Escape}},
      {"mnuHelpUpdate", "", kEveryWay},
      {"mnuHelpABOUT", "cmdOK", kEveryWay},
      {"mnuHelpDonation", "cmdOk", kEveryWay},
      {"mnuViewOPTIONS", "", kEveryWay},
      {"mnuFileSEARCH", "", kEveryWay},
      {"mnuFavoritesFav(11)", "", kEveryWay},
      {"mnuViewPictureFolder", "", kEveryWay},
      {"mnuFileAttENDEC", "", kEveryWay},
      {"mnuFileAttRENAME", "", kEveryWay},
      {"mnuFileBatchs(0)", "", kEveryWay},
      {"mnuFileBatchs(1)", "", kEveryWay},
      {"mnuFileEXIF", "", kEveryWay, "camera.jpg"},
      {"mnuFilePLAY", "", {CloseWay::Escape, CloseWay::CloseBox}, "moving.gif"},
      {"mnuFileSave", "", kEveryWay},
      {"mnuFilePrint", "", kEveryWay},
      {"mnuEffectAdjustments(0)", "", kEveryWay},
      {"mnuEffectColors(1)", "", kEveryWay},
      {"mnuFileShowFullscreen", "cmdQueryClose", {CloseWay::Button, CloseWay::Escape}},
      // A picture in a window of its own closes by its menu or its close box; Esc is not its.
      {"mnuFileShowNew", "", {CloseWay::CloseBox}},
      {"mnuWindowNEWWINDOW", "", {CloseWay::CloseBox}},
      {"mnuToolsColorPicker", "", {CloseWay::Escape}},
  };
  const Reached inner[] = {
      {"mnuHelpABOUT", "", kEveryWay, "a.jpg", doubleClickEasterEgg},
      {"mnuHelpABOUT", "", kEveryWay, "a.jpg", clickUninstallPicture, "cmdOK"},
      {"mnuViewOPTIONS", "", kEveryWay, "a.jpg", clickShortcutsButton},
  };
  for (const Reached& c : inner) {
    for (const CloseWay way : c.ways) {
      SCOPED_TRACE(std::string(c.item) + ", then the window it opens, by " + closeWayName(way));
      openAndClose(c, way);
      prompts.clear();
    }
  }
  for (const Reached& c : cases) {
    for (const CloseWay way : c.ways) {
      SCOPED_TRACE(std::string(c.item) + " by " + closeWayName(way));
      openAndClose(c, way);
      prompts.clear();
    }
  }
}
