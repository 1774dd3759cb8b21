/*
 * Tests helpers that act on windows: restoring the focus by form name, selecting all text, turning
 * the close button off and on, a fixed dialog frame, keeping a window on top, background colours
 * by index and reading a pixel colour to the clipboard. The focus tests build one main window and
 * register its children in FormRegistry under form names, so subRestoreFocus finds them by name.
 * TearDown empties the registry again. ScriptedPrompts records the prompts a helper raises and
 * answers them where told.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/FormRegistry.h"
#include "core/WindowHelpers.h"
#include "support/ScriptedPrompts.h"

namespace {

// Counts the times a widget received the keyboard focus.
class FocusCounter : public QObject {
 public:
  // Parented to the watched widget, so it is deleted along with it. The filter returns false, so
  // every focus event still reaches the widget.
  explicit FocusCounter(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) ++count;
    return false;
  }
};

// Processing events lets the activation take effect before a test reads the active window or the
// focus.
void activate(QWidget* window) {
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  QCoreApplication::processEvents();
}

class RestoreFocusTest : public ::testing::Test {
 protected:
  // The object names are the ones the helper looks for. picFocus needs StrongFocus because a plain
  // QWidget takes no focus. SetUp ends with the focus on the line edit and the counter at zero, so
  // each test starts with neither target focused.
  void SetUp() override {
    main.setObjectName(QStringLiteral("MDIFormMain"));
    main.resize(400, 300);
    large = new QWidget(&main);
    picFocus = new QWidget(large);
    picFocus->setObjectName(QStringLiteral("picFocus"));
    picFocus->setFocusPolicy(Qt::StrongFocus);
    browser = new QWidget(&main);
    fileList = new QListWidget(browser);
    fileList->setObjectName(QStringLiteral("FileList"));
    other = new QLineEdit(&main);
    picFocusCount = new FocusCounter(picFocus);
    // The large view and the file browser are children of the main window, each registered under
    // its own form name.
    FormRegistry& forms = FormRegistry::instance();
    forms.adopt(QStringLiteral("MDIFormMain"), &main);
    forms.adopt(QStringLiteral("frmShowLarge"), large);
    forms.adopt(QStringLiteral("frmFiletree"), browser);
    activate(&main);
    other->setFocus();
    picFocusCount->count = 0;
  }
  // The registry is a singleton that outlives the fixture, so its entries for widgets the fixture
  // destroys must be removed.
  void TearDown() override { FormRegistry::instance().clear(); }

  ScriptedPrompts prompts;
  QWidget main;
  QWidget* large = nullptr;
  QWidget* picFocus = nullptr;
  QWidget* browser = nullptr;
  QListWidget* fileList = nullptr;
  QLineEdit* other = nullptr;
  FocusCounter* picFocusCount = nullptr;
};

// For frmShowLarge the focus box receives the focus exactly once, and the file list ends up
// holding it.
TEST_F(RestoreFocusTest, FocusBoxFirstThenTheFileList) {
  ASSERT_EQ(QApplication::activeWindow(), &main);
  subRestoreFocus(QStringLiteral("frmShowLarge"), large);
  EXPECT_EQ(picFocusCount->count, 1);
  EXPECT_EQ(main.focusWidget(), fileList);
}

// The name is compared exactly, so "frmshowlarge" does not reach the focus box. The focus goes
// back to the line edit each round, so every check proves that the call moved it.
TEST_F(RestoreFocusTest, OtherNamesGiveTheFocusToTheFileListOnly) {
  for (const char* name : {"frmFiletree", "frmshowlarge", "frmSearch"}) {
    other->setFocus();
    subRestoreFocus(QString::fromUtf8(name), browser);
    EXPECT_EQ(main.focusWidget(), fileList) << name;
  }
  EXPECT_EQ(picFocusCount->count, 0);
}

// While another window is active, or while the main window is minimised, the focus stays on the
// line edit.
TEST_F(RestoreFocusTest, NothingWhileMinimisedOrWhileAnotherWindowIsActive) {
  QWidget stranger;
  activate(&stranger);
  subRestoreFocus(QStringLiteral("frmShowLarge"), large);
  EXPECT_EQ(main.focusWidget(), other);

  activate(&main);
  main.showMinimized();
  QCoreApplication::processEvents();
  subRestoreFocus(QStringLiteral("frmShowLarge"), large);
  EXPECT_EQ(main.focusWidget(), other);
  EXPECT_EQ(picFocusCount->count, 0);
}

// An unloaded file browser and an unregistered name bring no prompt, and the focus box is still
// served.
TEST_F(RestoreFocusTest, WindowsNotLoadedAreSkippedSilently) {
  FormRegistry::instance().unload(QStringLiteral("frmFiletree"));
  subRestoreFocus(QStringLiteral("frmShowLarge"), large);
  EXPECT_EQ(picFocusCount->count, 1);
  subRestoreFocus(QStringLiteral("frmShowSmall"), &main);
  EXPECT_EQ(prompts.count(), 0u);
}

// An empty box keeps no selection and leaves its cursor at 0. A null widget must pass without a
// crash.
TEST(SelectAllText, SelectsWholeTextAndLeavesEmptyBoxesAlone) {
  QLineEdit line(QStringLiteral("holiday"));
  subSelectAllText(&line);
  EXPECT_EQ(line.selectedText(), QStringLiteral("holiday"));
  QLineEdit empty;
  subSelectAllText(&empty);
  EXPECT_FALSE(empty.hasSelectedText());
  EXPECT_EQ(empty.cursorPosition(), 0);
  QPlainTextEdit text(QStringLiteral("two\nlines"));
  subSelectAllText(&text);
  EXPECT_TRUE(text.textCursor().hasSelection());
  subSelectAllText(nullptr);
}

// The geometry is read after events are processed, so the comparison uses the placed window.
// Disabling clears the close hint without moving or hiding the window, and close() then refuses.
// Enabling sets the hint again, clears CustomizeWindowHint and lets close() succeed.
TEST(CloseButton, DisabledWindowKeepsItsPlaceAndRefusesToClose) {
  QDialog dialog;
  dialog.setGeometry(120, 80, 300, 200);
  dialog.show();
  QCoreApplication::processEvents();
  const QRect geometry = dialog.geometry();

  subDisableCloseButton(&dialog);
  EXPECT_TRUE(fctCloseButtonDisabled(&dialog));
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.geometry(), geometry);
  EXPECT_FALSE(dialog.close());
  EXPECT_TRUE(dialog.isVisible());
  subDisableCloseButton(&dialog);  // twice is once

  subEnableCloseButton(&dialog);
  EXPECT_FALSE(fctCloseButtonDisabled(&dialog));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(dialog.close());
}

// Both timers belong to the dialog and fire inside exec(). The first disables the close button
// while the dialog is modal. The second records that the dialog is still shown and ends it with
// done(7), so a return value of 7 shows that nothing else ended it.
TEST(CloseButton, DisablingDoesNotEndARunningModalDialog) {
  QDialog dialog;
  bool stillShown = false;
  QTimer::singleShot(0, &dialog, [&] { subDisableCloseButton(&dialog); });
  QTimer::singleShot(30, &dialog, [&] {
    stillShown = dialog.isVisible();
    subEnableCloseButton(&dialog);
    dialog.done(7);
  });
  EXPECT_EQ(dialog.exec(), 7);
  EXPECT_TRUE(stillShown);
}

// After subSetFixedDialogFrame the dialog has only a title and a close button. Once shown, its
// minimum and maximum both equal its size of 320 by 180, and a request to minimise leaves it
// visible.
TEST(FixedDialogFrame, KeepsItsSizeAndCannotBeMaximisedOrMinimised) {
  QWidget owner;
  auto* dialog = new QDialog(&owner);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(new QLineEdit(dialog));
  subSetFixedDialogFrame(dialog);
  const Qt::WindowFlags flags = dialog->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "no buttons beyond the ones asked for";
  dialog->resize(320, 180);
  dialog->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog->minimumSize(), QSize(320, 180));
  EXPECT_EQ(dialog->maximumSize(), QSize(320, 180));

  dialog->setWindowState(Qt::WindowMinimized);
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialog->isMinimized());
  EXPECT_TRUE(dialog->isVisible());
}

// With a SetFixedSize layout the helper must not pin the size. activate() makes the layout apply
// the longer label at once, and the width grows.
TEST(FixedDialogFrame, ALayoutThatFixesTheSizeKeepsFollowingItsContent) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* label = new QLabel(QStringLiteral("short"), &dialog);
  layout->addWidget(label);
  subSetFixedDialogFrame(&dialog);
  dialog.show();
  QCoreApplication::processEvents();
  const int before = dialog.width();
  label->setText(QStringLiteral("a much longer caption than the first one was"));
  layout->activate();
  EXPECT_GT(dialog.width(), before);
}

// Inside a QMdiArea the flags are set on the QMdiSubWindow frame, and that frame is the window
// that refuses to close.
TEST(CloseButton, StandingWindowsInTheMdiAreaAreGuardedThroughTheirFrame) {
  QMdiArea area;
  auto* form = new QWidget;
  QMdiSubWindow* frame = area.addSubWindow(form);
  area.show();
  frame->show();
  subDisableCloseButton(form);
  EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(frame->close());
  subEnableCloseButton(form);
  EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// Changing window flags hides a shown Qt window, so the helper has to show it again. The test
// checks position, size and visibility in both directions.
TEST(WindowOnTop, KeepsPositionAndSizeBothWays) {
  QWidget window;
  window.setGeometry(150, 90, 320, 240);
  window.show();
  QCoreApplication::processEvents();
  const QRect geometry = window.geometry();
  subSetWindowOnTop(&window, true);
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(window.geometry(), geometry);
  EXPECT_TRUE(window.isVisible());
  subSetWindowOnTop(&window, false);
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(window.geometry(), geometry);
  EXPECT_TRUE(window.isVisible());
}

// Index 1 gives white, 2 silver, 3 red, 4 green and 5 blue, while 9 and 255 fall back to black. A
// list view is coloured through its viewport, and a plain object through its BackColor property.
TEST(BackColorByIndex, SetsTheBackgroundAndBlackForUnknownIndexes) {
  QWidget widget;
  const std::pair<int, QColor> cases[] = {{3, QColor(255, 0, 0)},
                                          {1, QColor(255, 255, 255)},
                                          {9, QColor(0, 0, 0)},
                                          {2, QColor(192, 192, 192)},
                                          {255, QColor(0, 0, 0)}};
  for (const auto& [index, color] : cases) {
    subSetBackColorByIndex(index, &widget);
    EXPECT_EQ(widget.palette().color(QPalette::Window), color) << index;
    EXPECT_TRUE(widget.autoFillBackground());
  }
  QListWidget list;
  subSetBackColorByIndex(5, &list);
  EXPECT_EQ(list.viewport()->palette().color(QPalette::Window), QColor(0, 0, 255));

  QObject withProperty;
  withProperty.setProperty("BackColor", QColor(Qt::white));
  subSetBackColorByIndex(4, &withProperty);
  EXPECT_EQ(withProperty.property("BackColor").value<QColor>(), QColor(0, 255, 0));
}

// Index 3 makes the box red. The point 4.5, 10.0 lies inside the 20 by 20 box, so after the Yes
// answer the clipboard holds the colour in both forms. Points past either edge return false and
// raise no prompt.
TEST(PixelColorOfWidget, ReadsThePixelUnderThePointAndIgnoresPointsOutside) {
  ScriptedPrompts prompts;
  QWidget box;
  box.resize(20, 20);
  subSetBackColorByIndex(3, &box);
  prompts.answer(PromptAnswer::Yes);
  EXPECT_TRUE(fctShowPixelColor(&box, 4.5, 10.0));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("RGB=255 000 000 || Hex=#FF0000"));
  EXPECT_FALSE(fctShowPixelColor(&box, 25.0, 5.0));
  EXPECT_FALSE(fctShowPixelColor(&box, -1.0, 5.0));
  EXPECT_EQ(prompts.count(), 1u);
}

}  // namespace
