#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QRadioButton>
#include <memory>

#include "core/ApplySettings.h"
#include "core/ClipboardChecks.h"
#include "core/CoreHooks.h"
#include "core/ErrorReporter.h"
#include "core/Favorites.h"
#include "core/FavoritesMenu.h"
#include "core/FormRegistry.h"
#include "core/ProgressBar.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/ScreenGrab.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

namespace {

// Stands in for the file browser until it exists.
class FileTreeStandIn : public QWidget {
  Q_OBJECT
 public:
  // Names itself and adds three bare child widgets, so the settings code can find the browser
  // controls by name and set their showHidden property.
  FileTreeStandIn() {
    setObjectName("frmFiletree");
    for (const char* name : {"DirTree", "FileList", "FileList2"}) (new QWidget(this))->setObjectName(name);
  }
  // Q_INVOKABLE makes the method callable by name through the meta-object system; the counter
  // shows whether the settings code asked the tree to refresh.
  Q_INVOKABLE void subDirTreeClick() { ++dirTreeClicks; }
  int dirTreeClicks = 0;
};

// Returns an image filled with one colour, so a pixel check can tell which picture a pixel came
// from.
QImage picture(int w, int h, Qt::GlobalColor color) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

class WindowsTest : public ::testing::Test {
 protected:
  // Every global the code under test reads is reset here, because the tests share one process and
  // an earlier test's Settings, compact-layout flag or clipboard contents would change later
  // results.
  void SetUp() override {
    TestEnvironment::freshProgramFolder();
    FormRegistry::instance().clear();
    CoreHooks::reset();
    ErrorReporter::reset();
    Settings = DefaultSettings;
    bitSmallScreen = false;
    // The area, in twips, that a fitted clipboard picture must fit into; the refresh test below
    // works through its numbers.
    ClipboardBox = {3495, 2370};
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    FormRegistry::instance().clear();
    setScreenGrabber({});
  }
  template <typename T>
  T* adopt(const QString& name, std::unique_ptr<T>& holder) {
    holder = std::make_unique<T>();
    holder->setObjectName(name);
    FormRegistry::instance().adopt(name, holder.get());
    return holder.get();
  }
  // Records each prompt the code shows and hands back scripted answers, so tests can assert on
  // text, title, buttons and icon instead of blocking on a dialog.
  ScriptedPrompts prompts;
};

// ---- Favorites menu ----

TEST_F(WindowsTest, FavoritesMenuFollowsTheTable) {
  std::unique_ptr<QMainWindow> main;
  adopt("MDIFormMain", main);
  QMenu* menu = main->menuBar()->addMenu("F&avorites");
  menu->setObjectName("mnuFavorites");
  // Builds the fixed item list: 12 actions, with indices 0 to 9 for the favorite slots of the same
  // number, a separator at 10 and the manage entry at 11.
  subCreateFavoritesMenuItems(menu);
  ASSERT_EQ(menu->actions().size(), 12);
  EXPECT_TRUE(menu->actions()[10]->isSeparator());

  const QString folder = QDir::tempPath();
  Favorites = {};
  Favorites[3] = {"Holiday", folder + "/"};
  Favorites[5] = {"Gone", "/no/such/folder/"};
  // Refills the slot items from Favorites: an existing folder gets a numbered caption, its path as
  // data and a shortcut; a missing folder shows "<path error>" disabled; an empty slot, such as 0,
  // is hidden.
  subBuildFavoritesMenu();
  const auto actions = menu->actions();
  EXPECT_EQ(actions[3]->text(), "&3: Holiday");
  EXPECT_TRUE(actions[3]->isEnabled());
  EXPECT_TRUE(actions[3]->isVisible());
  EXPECT_EQ(actions[3]->data().toString(), folder + "/");
  EXPECT_EQ(actions[3]->shortcut(), QKeySequence("Ctrl+F4"));
  EXPECT_EQ(actions[5]->text(), "<path error>");
  EXPECT_FALSE(actions[5]->isEnabled());
  EXPECT_FALSE(actions[0]->isVisible());
  EXPECT_TRUE(actions[11]->isVisible());
  // Rebuilding the slots leaves the manage entry visible with its caption.
  EXPECT_EQ(actions[11]->text(), "&Manage...");
}

// ---- Settings applied to windows ----

TEST_F(WindowsTest, ShowHiddenReachesTheBrowserControlsAndRefreshes) {
  std::unique_ptr<FileTreeStandIn> browser;
  adopt("frmFiletree", browser);
  QStringList refreshes;
  // Stands in for the file list refresh and records each call as action|path|flag, so the exact
  // arguments can be compared.
  CoreHooks::setRefreshFileList([&](const QString& action, const QString& path, bool show) {
    refreshes << action + "|" + path + "|" + (show ? "1" : "0");
  });
  strSelFilePath = "/pics/a.jpg";
  // Settings hold flags as text; "0" is off here and "-1" is on in the second half.
  Settings.ShowHidden = "0";
  subApplyShowHidden();
  for (const char* name : {"DirTree", "FileList", "FileList2"})
    EXPECT_EQ(browser->findChild<QWidget*>(name)->property("showHidden"), QVariant(false)) << name;
  // Exactly one refresh, for the selected file, with the third argument recorded as 1.
  EXPECT_EQ(refreshes, QStringList{"refresh|/pics/a.jpg|1"});
  // Applying the setting also calls subDirTreeClick once on the registered browser.
  EXPECT_EQ(browser->dirTreeClicks, 1);

  Settings.ShowHidden = "-1";
  subApplyShowHidden();
  EXPECT_EQ(browser->findChild<QWidget*>("FileList2")->property("showHidden"), QVariant(true));
  // strSelFilePath is a global that SetUp does not reset, so the test clears it itself.
  strSelFilePath.clear();
}

// A view options form holding the two checkboxes and three radio buttons that
// subApplyPictureWindowOptions looks up by name; it is passed in directly rather than registered.
struct ViewStandIn {
  explicit ViewStandIn(const char* name) {
    form.setObjectName(name);
    for (const char* box : {"chkpictim", "chkAutoSizeFs"}) (new QCheckBox(&form))->setObjectName(box);
    for (const char* option : {"OptDefWin", "OptNewWin", "optFS"}) (new QRadioButton(&form))->setObjectName(option);
  }
  bool checked(const char* name) { return form.findChild<QAbstractButton*>(name)->isChecked(); }
  QWidget form;
};

TEST_F(WindowsTest, ViewOptionsSelectTheControls) {
  struct Case {
    const char* fit;
    const char* full;
    const char* view;
    bool fitTicked;
    bool fullTicked;
    const char* option;
  };
  // Each row holds the fit and full-screen flags as text, the view index and the expected state:
  // "1" and "-1" both tick, "0" clears, and views 0, 1 and 2 pick OptDefWin, OptNewWin and optFS.
  const Case cases[] = {
      {"1", "0", "0", true, false, "OptDefWin"},
      {"0", "1", "1", false, true, "OptNewWin"},
      {"-1", "-1", "2", true, true, "optFS"},
  };
  for (const Case& c : cases) {
    // A fresh form for each case, so a radio button left checked by an earlier case cannot satisfy
    // this one.
    ViewStandIn view("frmShowLarge");
    Settings.LargeAuto = c.fit;
    Settings.LargeFull = c.full;
    Settings.LargeView = c.view;
    subApplyPictureWindowOptions(&view.form);
    EXPECT_EQ(view.checked("chkpictim"), c.fitTicked) << c.fit;
    EXPECT_EQ(view.checked("chkAutoSizeFs"), c.fullTicked) << c.full;
    EXPECT_TRUE(view.checked(c.option)) << c.view;
  }
  EXPECT_EQ(prompts.count(), 0u);  // "-1" is a valid "on": no error box
}

TEST_F(WindowsTest, ViewOptionThatIsNoFlagClearsTheBoxAndIsReported) {
  ViewStandIn view("FRMSHOWDIA");
  // "yes" is no flag value, so the box is cleared and one "Invalid property value" prompt appears,
  // while the valid view index still selects OptNewWin.
  Settings.DiaAuto = "yes";
  Settings.DiaView = "1";
  subApplyPictureWindowOptions(&view.form);
  EXPECT_FALSE(view.checked("chkpictim"));
  EXPECT_TRUE(view.checked("OptNewWin"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.contains("Invalid property value")) << qPrintable(prompts.last().text);
}

// ---- Clipboard ----

struct ClipboardViewerStandIn {
  // Mirrors the clipboard viewer: ChkPictIm chooses fitted or plain display, ImMain shows the
  // fitted picture, and PicMain sits inside PicBorder for the unscaled one. The form registers
  // itself as frmClipboard, because the clipboard code finds the viewer through the registry.
  ClipboardViewerStandIn() {
    form.setObjectName("frmClipboard");
    fit = new QCheckBox(&form);
    fit->setObjectName("ChkPictIm");
    image = new QLabel(&form);
    image->setObjectName("ImMain");
    border = new QLabel(&form);
    border->setObjectName("PicBorder");
    plain = new QLabel(border);
    plain->setObjectName("PicMain");
    FormRegistry::instance().adopt("frmClipboard", &form);
  }
  QWidget form;
  // All four are children of form through Qt parenting and live exactly as long as it does.
  QCheckBox* fit;
  QLabel* image;
  QLabel* border;
  QLabel* plain;
};

TEST_F(WindowsTest, ClipboardTextSurvivesEveryCheck) {
  ClipboardViewerStandIn viewer;
  viewer.image->setPixmap(QPixmap::fromImage(picture(8, 8, Qt::red)));  // the viewer still shows an old picture
  viewer.plain->setPixmap(QPixmap::fromImage(picture(8, 8, Qt::red)));
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText("keep me");
  // Runs every check with the fit box both ticked and cleared, because no check may depend on the
  // display mode or replace the text on the clipboard.
  for (bool fitted : {true, false}) {
    viewer.fit->setChecked(fitted);
    EXPECT_FALSE(fctClipboardHasPicture());
    // fctImageHasPicture looks at the control, not the clipboard, so the stale picture still
    // counts.
    EXPECT_TRUE(fctImageHasPicture(viewer.image, false));
    // The program folder is fresh from SetUp, so no temporary clipboard file exists yet.
    EXPECT_FALSE(fctClipboardTempFileExists());
    EXPECT_EQ(clipboard->text(), "keep me");
  }
  clipboard->setImage(picture(4, 4, Qt::blue));
  EXPECT_TRUE(fctClipboardHasPicture());
  // Asking twice shows that the check reads the clipboard without consuming the picture.
  EXPECT_TRUE(fctClipboardHasPicture());
  EXPECT_EQ(clipboard->image().size(), QSize(4, 4));
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(WindowsTest, EmptyPictureControlSaysNoPictureLoadedWhenAsked) {
  QLabel empty;
  // With the second argument false the check stays silent; with true it adds one information
  // prompt.
  EXPECT_FALSE(fctPictureBoxHasPicture(&empty, false));
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_FALSE(fctPictureBoxHasPicture(&empty, true));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "No picture loaded...");
  EXPECT_EQ(prompts.last().title, "No Content");
  EXPECT_EQ(prompts.last().icon, PromptIcon::Information);
}

TEST_F(WindowsTest, TemporaryClipboardFileIsLookedForInTheProgramFolder) {
  // freshProgramFolder returns the folder path, so the file lands where fctClipboardTempFileExists
  // looks.
  QFile file(TestEnvironment::freshProgramFolder() + "/tmpclpb08.tmp");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_TRUE(fctClipboardTempFileExists());
}

TEST_F(WindowsTest, RefreshShowsTheClipboardPictureFittedOrPlain) {
  ClipboardViewerStandIn viewer;
  QGuiApplication::clipboard()->setImage(picture(466, 100, Qt::green));
  // Fitted mode draws into ImMain, sized to the clipboard area.
  viewer.fit->setChecked(true);
  subRefreshClipboardViewer();
  EXPECT_FALSE(viewer.image->pixmap().isNull());
  // Worked through: 233 x 50 implies 15 twips per pixel, because 3495 / 15 = 233 and 2370 / 15 =
  // 158. Halving 466 x 100 gives 233 x 50, which fits within 158 rows, so the width is what limits
  // the size.
  EXPECT_EQ(viewer.image->size(), QSize(233, 50));  // 3495 x 2370 twips keeping the aspect
  viewer.fit->setChecked(false);
  // Plain mode puts the unscaled picture into PicMain at the top left of the border.
  subRefreshClipboardViewer();
  EXPECT_EQ(viewer.plain->pos(), QPoint(0, 0));
  EXPECT_EQ(viewer.plain->pixmap().size(), QSize(466, 100));
}

TEST_F(WindowsTest, RefreshAskUsesTheQuestionOnlyForAnEmptyClipboard) {
  ClipboardViewerStandIn viewer;
  viewer.plain->setPixmap(QPixmap::fromImage(picture(8, 8, Qt::red)));
  // The clipboard was cleared in SetUp, so the question is asked, and this answer makes it Cancel.
  prompts.answer(PromptAnswer::Cancel);
  subRefreshClipboardViewerAsk(true);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Clipboard empty, refresh anyway?");
  EXPECT_EQ(prompts.last().buttons, PromptButtons::OkCancel);
  EXPECT_FALSE(viewer.plain->pixmap().isNull());  // Cancel left it alone
  prompts.answer(PromptAnswer::Ok);
  // Ok refreshes from the empty clipboard, which clears the old picture.
  subRefreshClipboardViewerAsk(true);
  EXPECT_TRUE(viewer.plain->pixmap().isNull());
  // With asking turned off, no prompt appears and the count stays at the two questions.
  subRefreshClipboardViewerAsk(false);
  EXPECT_EQ(prompts.count(), 2u);
}

TEST_F(WindowsTest, CompactLayoutHidesThePictureArea) {
  ClipboardViewerStandIn viewer;
  viewer.form.show();
  // The compact-layout flag hides the whole picture area whichever fit mode is chosen.
  bitSmallScreen = true;
  for (bool fitted : {true, false}) {
    viewer.fit->setChecked(fitted);
    // Showing the controls again before each refresh makes the hidden state come from this call,
    // not from the previous round.
    viewer.border->show();
    viewer.image->show();
    subRefreshClipboardViewer();
    EXPECT_TRUE(viewer.border->isHidden());
    EXPECT_TRUE(viewer.plain->isHidden());
    EXPECT_TRUE(viewer.image->isHidden());
  }
}

TEST_F(WindowsTest, CaptureToClipboardLeavesTheBoxEmptyAndShiftsByTheOffset) {
  ClipboardViewerStandIn viewer;
  // The grabber returns a fixed 200 x 150 yellow frame, so the captured content is known.
  setScreenGrabber([] { return picture(200, 150, Qt::yellow); });
  QWidget container;
  QLabel box(&container);
  // Capturing to the clipboard leaves the box empty at 1 x 1 and, because a viewer is registered,
  // refreshes it with the capture.
  subCaptureScreen(&box, true, -80);
  EXPECT_TRUE(box.pixmap().isNull());
  EXPECT_EQ(box.size(), QSize(1, 1));
  const QImage captured = QGuiApplication::clipboard()->image();
  ASSERT_EQ(captured.size(), QSize(200, 150));
  EXPECT_EQ(QColor(captured.pixel(5, 60)), QColor(Qt::yellow));
  // With an offset of -80 the rows from 70 down hold no yellow (150 - 80 = 70), so row 60 keeps
  // the frame and row 75 does not.
  EXPECT_NE(QColor(captured.pixel(5, 75)), QColor(Qt::yellow));  // the bottom 80 rows
  EXPECT_EQ(viewer.plain->pixmap().size(), QSize(200, 150));

  // Without the clipboard, the box gets the full-size picture at its top left and no prompt
  // appears.
  subCaptureScreen(&box, false, 0);
  EXPECT_EQ(box.pixmap().size(), QSize(200, 150));
  EXPECT_EQ(box.pos(), QPoint(0, 0));
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(WindowsTest, RefusedCaptureIsReported) {
  // An empty image stands for a refused capture: it brings one prompt, and the clipboard text is
  // left as it was.
  setScreenGrabber([] { return QImage(); });
  QLabel box;
  QGuiApplication::clipboard()->setText("still here");
  subCaptureScreen(&box, false, 0);
  EXPECT_EQ(prompts.count(), 1u);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "still here");
}

// ---- Progress bar ----

TEST_F(WindowsTest, ProgressBarShowsClampedPositionAndKeepsStateAcrossOrientation) {
  // The control wraps a QProgressBar, reached through bar(), and keeps its own Position, Min, Max
  // and orientation alongside it.
  ProgressBar bar;
  bar.resize(200, 20);
  QStringList notices;
  QObject::connect(&bar, &ProgressBar::propertyChanged, [&](const QString& name) { notices << name; });
  // -1 is kept as the property value, but the inner bar shows its minimum, 0.
  bar.setPosition(-1);
  EXPECT_EQ(bar.Position(), -1);
  EXPECT_EQ(bar.bar()->value(), 0);
  EXPECT_EQ(bar.bar()->minimum(), 0);
  // Setting the same value again emits no second propertyChanged.
  bar.setPosition(-1);
  EXPECT_EQ(notices, QStringList{"Position"});
  bar.setMax(40);
  bar.setPosition(30);
  // Switching to vertical keeps the range and value on the inner bar.
  bar.setOrientation(1);
  EXPECT_EQ(bar.bar()->orientation(), Qt::Vertical);
  EXPECT_EQ(bar.bar()->maximum(), 40);
  EXPECT_EQ(bar.bar()->value(), 30);
  bar.setProperty("Position", 10);  // the default member through the container
  EXPECT_EQ(bar.bar()->value(), 10);
}

TEST_F(WindowsTest, ProgressBarWithAnEmptyRangeShowsAnEmptyBarNotABusyOne) {
  ProgressBar bar;
  bar.resize(200, 20);
  bar.setPosition(0);
  bar.setMax(0);  // Min is 0 after reading the defaults
  ASSERT_EQ(bar.Min(), 0);
  ASSERT_EQ(bar.Max(), 0);
  // Qt draws a moving bar for a range of 0 to 0; the control's bar stands still and empty.
  EXPECT_LT(bar.bar()->minimum(), bar.bar()->maximum());
  EXPECT_EQ(bar.bar()->value(), bar.bar()->minimum());
  bar.setPosition(5);
  // Position still stores 5; only the display stays empty.
  EXPECT_EQ(bar.Position(), 5);
  EXPECT_EQ(bar.bar()->value(), bar.bar()->minimum());
  // A real range again fills as before.
  bar.setMax(10);
  EXPECT_EQ(bar.bar()->maximum(), 10);
  bar.setPosition(7);
  EXPECT_EQ(bar.bar()->value(), 7);
}

}  // namespace

#include "SettingsWindowsTest.moc"
