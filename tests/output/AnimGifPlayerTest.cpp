/*
 * Tests the animated-GIF player window frmAnimGif and its AniGifControl: which file names it
 * accepts, the playback menu commands, how the window is sized from the picture, the background
 * colour menu, the menu captions and shortcuts, and opening it through subOpenAnimGifPlayer. Each
 * test copies a GIF from the test data into a temporary directory and builds the player from that
 * path. FakePlatform and ScriptedPrompts stand in for the platform and the message boxes, so a
 * refused file shows up as a recorded prompt. The fixture resets the shared globals, settings,
 * error reporter and form registry before each test, so no state carries over between tests.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ColorIndex.h"
#include "core/ErrorReporter.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "output/AniGifControl.h"
#include "output/frmAnimGif.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"

namespace {

// The exact text of the critical prompt shown when a file is refused.
const QString kNotAGif = QStringLiteral("Error: File is not a valid Animated-GIF file.");

class AnimGifPlayerTest : public ::testing::Test {
 protected:
  // Every test starts from the default settings and an empty form registry, so a form created by
  // an earlier test cannot be found again.
  void SetUp() override {
    subInitGlobals();
    Settings = DefaultSettings;
    ErrorReporter::reset();
    FormRegistry::instance().clear();
  }
  void TearDown() override {
    // Objects queued for deletion during the test are destroyed here, before the registry is
    // cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FormRegistry::instance().clear();
  }

  // A copy of a test picture under the given name.
  QString gif(const QString& name, const char* source = "three_frames_40x30.gif") {
    const QString path = dir_.filePath(name);
    // QFile::copy does not overwrite an existing file, so a leftover copy under the same name
    // would make the copy fail.
    QFile::remove(path);
    // GLIM_TEST_DATA is a string literal joined to "/gif/" at compile time; when no source is
    // given, the three-frame 40x30 picture is used.
    EXPECT_TRUE(QFile::copy(QStringLiteral(GLIM_TEST_DATA "/gif/") + QLatin1String(source), path));
    return path;
  }

  QTemporaryDir dir_;
  FakePlatform platformFake;
  ScriptedPrompts prompts;
};

TEST_F(AnimGifPlayerTest, AcceptsOnlyTheGifExtension) {
  // The extension check ignores case: each of the three spellings loads, starts playing and sets
  // bitAppBusy.
  for (const char* name : {"x.gif", "y.GIF", "z.Gif"}) {
    frmAnimGif player(gif(QLatin1String(name)));
    EXPECT_FALSE(player.closedDuringLoad()) << name;
    EXPECT_TRUE(player.control()->isPlaying()) << name;
    EXPECT_TRUE(bitAppBusy);
  }
  EXPECT_EQ(prompts.count(), 0u);

  // "x.gif0" has "gif" only as the start of a longer extension and "nodot" has no extension; each
  // is refused with a single critical prompt, leaves the control unloaded and clears bitAppBusy.
  for (const char* name : {"x.gif0", "nodot"}) {
    // The prompts are cleared for each name, so the count of one belongs to that name alone.
    prompts.clear();
    frmAnimGif player(gif(QLatin1String(name)));
    EXPECT_TRUE(player.closedDuringLoad()) << name;
    EXPECT_FALSE(player.control()->isLoaded());
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_EQ(prompts.last().text, kNotAGif);
    EXPECT_EQ(prompts.last().icon, PromptIcon::Critical);
    EXPECT_FALSE(bitAppBusy);
  }
}

TEST_F(AnimGifPlayerTest, PlaysStopsStepsAndRestarts) {
  frmAnimGif player(gif(QStringLiteral("anim.gif")));
  AniGifControl* control = player.control();
  ASSERT_TRUE(control->isPlaying());
  EXPECT_EQ(control->currentFrame(), 0);

  player.menuItem(QStringLiteral("mnuControlStop"))->trigger();
  EXPECT_FALSE(control->isPlaying());

  // Three frames: stepping goes round to the first.
  const int expected[] = {1, 2, 0, 1};
  // Next Frame moves one frame while stopped and wraps at three frames: from 0 it goes 1, 2, back
  // to 0, then 1.
  for (const int frame : expected) {
    player.menuItem(QStringLiteral("mnuControlNextFrame"))->trigger();
    EXPECT_EQ(control->currentFrame(), frame);
    EXPECT_FALSE(control->isPlaying());
  }

  // Restart and Play are each tried after stopping and stepping to another frame; both must go
  // back to frame 0 and play.
  for (const char* item : {"mnuControlRestart", "mnuControlPlay"}) {
    player.menuItem(QStringLiteral("mnuControlStop"))->trigger();
    player.menuItem(QStringLiteral("mnuControlNextFrame"))->trigger();
    player.menuItem(QLatin1String(item))->trigger();
    EXPECT_TRUE(control->isPlaying()) << item;
    EXPECT_EQ(control->currentFrame(), 0) << item;
  }
}

TEST_F(AnimGifPlayerTest, WindowIsSizedToThePicture) {
  // The three cases fit a width of the picture plus 330 twips but at least 2070, and a height of
  // the picture plus 890 twips: 600 + 330 is below 2070, 1740 + 330 is exactly 2070 and 3000 + 330
  // gives 3330.
  EXPECT_EQ(frmAnimGif::fctPlayerSizeTwips(600, 450), QSize(2070, 1340));
  EXPECT_EQ(frmAnimGif::fctPlayerSizeTwips(1740, 1260), QSize(2070, 2150));
  EXPECT_EQ(frmAnimGif::fctPlayerSizeTwips(3000, 1350), QSize(3330, 2240));

  frmAnimGif small(gif(QStringLiteral("small.gif")));
  EXPECT_EQ(small.control()->size(), QSize(40, 30));
  // A 40-pixel picture is far below the minimum, so the window takes the fixed 2070-twip width.
  EXPECT_EQ(small.width(), twipsToPixels(2070));

  frmAnimGif wide(gif(QStringLiteral("wide.gif"), "two_frames_200x90.gif"));
  EXPECT_EQ(wide.control()->size(), QSize(200, 90));
  // At 200 pixels the picture is wide enough that the width is the picture plus the 330-twip
  // margin.
  EXPECT_EQ(wide.width(), 200 + twipsToPixels(330));
  EXPECT_GE(wide.height(), 90 + twipsToPixels(240));
}

TEST_F(AnimGifPlayerTest, BackgroundColourChangesOnlyTheControl) {
  frmAnimGif player(gif(QStringLiteral("colours.gif")));
  EXPECT_EQ(player.control()->backColor(), QColor(Qt::black));
  // A point two pixels above and to the left of the control, in the player's coordinates, shows
  // the form behind the control; it must stay black while the control's colour changes.
  const QPoint margin = player.control()->mapTo(&player, QPoint(-2, -2));
  for (int index = 0; index < 9; ++index) {
    player.menuItem(QStringLiteral("mnuControlBgColors(%1)").arg(index))->trigger();
    EXPECT_EQ(player.control()->backColor(), fctColorByIndex(index)) << index;
    EXPECT_EQ(player.grab().toImage().pixelColor(margin), QColor(Qt::black)) << index;
  }
}

TEST_F(AnimGifPlayerTest, MenuItemsAndShortcuts) {
  frmAnimGif player(gif(QStringLiteral("menu.gif")));
  // Each row gives the action's object name, its caption with the & mnemonic, and the shortcut
  // text; an empty key means the action has no shortcut.
  const struct {
    const char* name;
    const char* caption;
    const char* key;
  } items[] = {
      {"mnuControlRestart", "Res&tart", "Ctrl+T"},  {"mnuControlPlay", "&Play", "Ctrl+P"},
      {"mnuControlStop", "&Stop", "Ctrl+S"},        {"mnuControlNextFrame", "&Next Frame", "Ctrl+N"},
      {"mnuControlClose", "&Close", "Ctrl+Q"},      {"mnuControlBgColors(0)", "&Black", "Ctrl+B"},
      {"mnuControlBgColors(5)", "Bl&ue", "Ctrl+U"}, {"mnuControlBgColors(8)", "&Yellow", ""},
  };
  for (const auto& item : items) {
    QAction* action = player.menuItem(QLatin1String(item.name));
    // ASSERT stops the test before a missing action is dereferenced.
    ASSERT_NE(action, nullptr) << item.name;
    EXPECT_EQ(action->text(), QLatin1String(item.caption));
    EXPECT_EQ(action->shortcut().toString(), QLatin1String(item.key));
  }
  EXPECT_FALSE(player.menuItem(QStringLiteral("mnuControlPlay"))->icon().isNull());
  EXPECT_FALSE(player.menuItem(QStringLiteral("mnuControlClose"))->icon().isNull());
}

// A ".gif" the control cannot read is reported once and the window still opens.
TEST_F(AnimGifPlayerTest, UnreadableGifIsReportedAndTheWindowOpens) {
  // The file starts with the GIF89a signature and has a .gif name, so it passes the extension
  // check but holds no picture; "missing.gif" does not exist at all.
  const QString broken = dir_.filePath(QStringLiteral("broken.gif"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("GIF89a but nothing more");
  file.close();
  for (const QString& path : {broken, dir_.filePath(QStringLiteral("missing.gif"))}) {
    prompts.clear();
    QStringList modals;
    // The runner given here only records the object name of each dialog shown modally, so the test
    // goes on at once.
    setModalRunner([&](QDialog* dialog) { modals << dialog->objectName(); });
    subOpenAnimGifPlayer(path);
    EXPECT_EQ(modals, QStringList{QStringLiteral("frmAnimGif")});
    EXPECT_EQ(prompts.count(), 1u) << qPrintable(path);
    // The form is unloaded so that the next path opens a new one.
    FormRegistry::instance().unload(QStringLiteral("frmAnimGif"));
  }
}

TEST_F(AnimGifPlayerTest, ClosingStopsThePlaybackAndEndsTheBusyStatus) {
  QStringList modals;
  AniGifControl* control = nullptr;
  // While the dialog is shown, the player is playing and the application is busy; triggering Close
  // must stop playback before the runner returns.
  setModalRunner([&](QDialog* dialog) {
    modals << dialog->objectName();
    auto* player = qobject_cast<frmAnimGif*>(dialog);
    control = player->control();
    EXPECT_TRUE(control->isPlaying());
    EXPECT_TRUE(bitAppBusy);
    player->menuItem(QStringLiteral("mnuControlClose"))->trigger();
    EXPECT_FALSE(control->isPlaying());
  });
  subOpenAnimGifPlayer(gif(QStringLiteral("close.gif")));
  EXPECT_EQ(modals, QStringList{QStringLiteral("frmAnimGif")});
  EXPECT_FALSE(bitAppBusy);

  // A refused file opens nothing.
  subOpenAnimGifPlayer(gif(QStringLiteral("close.bmp")));
  // The .bmp name is refused, so no second dialog is recorded.
  EXPECT_EQ(modals.size(), 1);
}

}  // namespace
