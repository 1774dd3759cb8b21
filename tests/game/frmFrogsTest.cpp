/*
 * Drives frmFrogs through synthetic Qt mouse and key events and through its own handlers. It
 * checks the labels, frog dragging, scoring, the frog-count spin box, layout, prompts and sound.
 * Each test gets a new window, built with waits made instant and deleted afterwards. Each window
 * draws a new game, so tests use window->game() to find suitable cells and read the score back
 * from lblScore. ScriptedPrompts answers confirmation prompts and records what was asked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>

#include "core/Settings.h"
#include "core/SharedState.h"
#include "game/FrogChirp.h"
#include "game/frmFrogs.h"
#include "support/ScriptedPrompts.h"
#include "support/SpinArrows.h"

namespace {

// Presses carry the button as held. A release reports no button held, as after a real release.
void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QMouseEvent event(type, at, target->mapToGlobal(at), button,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

void key(QWidget* target, int code, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &release);
}

void type(QWidget* target, const QString& text) {
  // Each character is sent as its upper-case key code with itself as the text, so 'a' goes as
  // Qt::Key_A with text "a".
  for (QChar c : text) key(target, c.toUpper().unicode(), QString(c));
}

class FrogsWindow : public ::testing::Test {
 protected:
  // Waits are made instant before the window is built, so every wait the window makes is already
  // instant.
  void SetUp() override {
    frmFrogs::setInstantWaits(true);
    window = new frmFrogs();
    // With delete-on-close off, Esc only hides the window, so the delete in TearDown is its only
    // deletion.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  void TearDown() override {
    delete window;
    frmFrogs::setInstantWaits(false);
  }

  // A frog of the current game that can jump, and its first landing cell.
  std::pair<int, int> movableFrog() {
    // Returns cell numbers; {-1, -1} means no frog can jump.
    FrogPuzzle& game = window->game();
    for (int cell : game.frogCells()) {
      if (!game.fctFrogCanJump(cell)) continue;
      for (const SwampPos& to : game.freeLilleys())
        if (to.col != -1) return {cell, FrogPuzzle::cellNumber(to.col, to.row)};
    }
    return {-1, -1};
  }

  void press(int cell) { mouse(window->imgGrid(cell), QEvent::MouseButtonPress, QPoint(10, 10)); }
  // The release is sent to the window at the target cell's centre, not to the cell that was
  // pressed.
  void dropOn(int cell) { mouse(window, QEvent::MouseButtonRelease, window->imgGrid(cell)->geometry().center()); }

  frmFrogs* window = nullptr;
  ScriptedPrompts prompts;
};

}  // namespace

TEST_F(FrogsWindow, OpensBusyWithAFreshGameAndClosesReady) {
  // The open window marks the program busy until it is closed. The defaults are score 0, three
  // frogs and the helper box ticked.
  EXPECT_TRUE(bitAppBusy);
  EXPECT_EQ(window->lblScore()->text(), QStringLiteral("0"));
  EXPECT_EQ(window->txtFrogs()->text(), QStringLiteral("3"));
  EXPECT_TRUE(window->chkHelper()->isChecked());
  EXPECT_FALSE(window->chkSwampNo()->isChecked());
  EXPECT_NE(window->txtSwampNo()->text(), QStringLiteral("0")) << "a new id was drawn";
  int frogs = 0;
  for (int n = 0; n < 100; ++n) frogs += window->imgGrid(n)->property("shownState").toString() == QLatin1String("4");
  EXPECT_EQ(frogs, static_cast<int>(window->game().frogCells().size()));
  EXPECT_GE(frogs, 2);

  // Activation sets up the no-moves notice text but keeps the notice hidden.
  window->Form_Activate();
  EXPECT_TRUE(window->activated());
  EXPECT_EQ(window->Labels(6)->text(), QStringLiteral("No Moves Left - Try Again!"));
  EXPECT_FALSE(window->Labels(6)->isVisible());

  window->show();
  key(window, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(bitAppBusy) << "Esc closes like the close button, and closing makes the program ready";
}

TEST_F(FrogsWindow, CarryingAFrogOntoAFreeLilyPadJumpsAndScores) {
  const auto [frog, landing] = movableFrog();
  ASSERT_GE(frog, 0);
  const size_t frogs = window->game().frogCells().size();
  const int before = window->lblScore()->text().toInt();
  press(frog);
  EXPECT_TRUE(window->carrying());
  EXPECT_TRUE(window->framed(landing)) << "free lily pads are framed while the helper box is ticked";
  const auto* carried = window->findChild<QLabel*>(QStringLiteral("imgDrag"));
  ASSERT_NE(carried, nullptr);
  EXPECT_TRUE(carried->text().isEmpty()) << "the carried frog's cell number is never written on the swamp";
  dropOn(landing);
  EXPECT_FALSE(window->carrying());
  EXPECT_FALSE(window->framed(landing));
  // With two frogs the jump wins and a new game replaces the board, so only the score is checked.
  if (frogs > 2) {
    EXPECT_EQ(window->game().moves().size(), 1u);
    EXPECT_EQ(window->lblScore()->text().toInt(), before + 5);
    EXPECT_EQ(window->imgGrid(frog)->property("shownState").toString(), QStringLiteral("2"));
    EXPECT_EQ(window->imgGrid(landing)->property("shownState").toString(), QStringLiteral("4"));
  } else {
    // The jump won: +5, three times +10, then the next game's -10 and +10.
    EXPECT_EQ(window->lblScore()->text().toInt(), before + 35);
  }
}

TEST_F(FrogsWindow, DroppingAnywhereElseMakesNoJump) {
  const auto [frog, landing] = movableFrog();
  ASSERT_GE(frog, 0);
  const int scoreBefore = window->lblScore()->text().toInt();
  press(frog);
  // The frog's own cell is not a landing, so nothing moves and the frames are cleared.
  dropOn(frog);  // its own cell
  EXPECT_TRUE(window->game().moves().empty());
  EXPECT_EQ(window->lblScore()->text().toInt(), scoreBefore);
  EXPECT_FALSE(window->framed(landing));

  window->chkHelper()->setChecked(false);
  press(frog);
  EXPECT_FALSE(window->framed(landing)) << "no frames with the helper box unticked";
  // Releases the carried frog so the test ends with nothing carried.
  dropOn(frog);
}

TEST_F(FrogsWindow, PressingAFrogThatCannotJumpCostsFiveAndOtherCellsDoNothing) {
  // Water and edge water do nothing; the game is random, so the cells are looked up.
  for (const SwampCell kind : {SwampCell::Water, SwampCell::EdgeWater}) {
    int cell = 0;
    while (cell < 100 && window->game().shownState(cell) != kind) ++cell;
    // A game may have no cell of that kind.
    if (cell == 100) continue;
    press(cell);
  }
  EXPECT_EQ(window->lblScore()->text(), QStringLiteral("0"));
  EXPECT_FALSE(window->carrying());

  // Each retry is a new game that costs 10, so the score is read again just before the press.
  for (int attempt = 0; attempt < 50; ++attempt) {
    FrogPuzzle& game = window->game();
    for (int cell : game.frogCells()) {
      if (game.fctFrogCanJump(cell)) continue;
      const int before = window->lblScore()->text().toInt();
      press(cell);
      EXPECT_EQ(window->lblScore()->text().toInt(), before - 5);
      EXPECT_FALSE(window->carrying());
      return;
    }
    window->imgAction_Click(0);  // try another game
  }
  FAIL() << "no stuck frog found";
}

TEST_F(FrogsWindow, FrogCountArrowsWrapBetweenThreeAndSixty) {
  // Values past either end wrap as the arrows do, and the two steps cost two new games, giving
  // -20.
  window->udnFrogs()->setValue(2);
  EXPECT_EQ(window->txtFrogs()->text(), QStringLiteral("60"));
  EXPECT_EQ(window->udnFrogs()->value(), 60);
  window->udnFrogs()->setValue(61);
  EXPECT_EQ(window->txtFrogs()->text(), QStringLiteral("3"));
  EXPECT_EQ(window->lblScore()->text(), QStringLiteral("-20")) << "each step is a new game";
}

TEST_F(FrogsWindow, TheFrogCountArrowsShowButTheirNumberDoesNot) {
  const QString previous = Settings.AddOfficeBorder;
  // Both style settings are checked, and the shared setting is restored afterwards for later
  // tests.
  for (const char* advancedStyle : {"1", "0"}) {
    Settings.AddOfficeBorder = QLatin1String(advancedStyle);
    frmFrogs puzzle;
    puzzle.show();
    const QStringList faults = spinArrowFaults(puzzle.udnFrogs());
    EXPECT_TRUE(faults.isEmpty()) << "advanced style " << advancedStyle << ": "
                                  << faults.join(QLatin1String("; ")).toStdString();
  }
  Settings.AddOfficeBorder = previous;
}

TEST_F(FrogsWindow, CaptionsStandBesideTheirControlsNotUnderThem) {
  window->show();
  const struct {
    QLabel* caption;
    QWidget* control;
  } pairs[] = {{window->Labels(1), window->chkHelper()},
               {window->Labels(3), window->chkSwampNo()},
               {window->Labels(5), window->txtFrogs()}};
  for (const auto& pair : pairs) {
    // The size hint gives the room the caption's text needs, not the size the label was given.
    const QRect text(pair.caption->pos(), pair.caption->sizeHint());
    EXPECT_FALSE(text.intersects(pair.control->geometry())) << pair.caption->text().toStdString();
    EXPECT_TRUE(window->rect().contains(pair.control->geometry())) << pair.caption->text().toStdString();
  }
}

TEST_F(FrogsWindow, GameIdTakesDigitsOnlyAndReplayUsesIt) {
  // Typing "4a2x" keeps only the digits, and Backspace then leaves "4". Action 2 replays that id
  // without cost.
  window->txtSwampNo()->clear();
  window->txtSwampNo()->setFocus();
  type(window->txtSwampNo(), QStringLiteral("4a2x"));
  EXPECT_EQ(window->txtSwampNo()->text(), QStringLiteral("42"));
  key(window->txtSwampNo(), Qt::Key_Backspace);
  EXPECT_EQ(window->txtSwampNo()->text(), QStringLiteral("4"));
  const int score = window->lblScore()->text().toInt();
  window->imgAction_Click(2);
  EXPECT_EQ(window->game().gameId(), QStringLiteral("4"));
  EXPECT_EQ(window->lblScore()->text().toInt(), score) << "replay is free";
}

TEST_F(FrogsWindow, ScoreResetAsksFirst) {
  // Action 0 is a new game, so the score starts at -10. A No answer keeps it, a Yes answer through
  // Labels_DblClick(5) resets it, and the notice label asks nothing.
  window->imgAction_Click(0);
  ASSERT_EQ(window->lblScore()->text(), QStringLiteral("-10"));
  prompts.answer(PromptAnswer::No);
  mouse(window->Labels(0), QEvent::MouseButtonDblClick, QPoint(2, 2));
  ASSERT_GE(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Clear Score?"));
  EXPECT_EQ(prompts.last().text, QStringLiteral("Reset score to zero?"));
  EXPECT_EQ(window->lblScore()->text(), QStringLiteral("-10"));
  prompts.answer(PromptAnswer::Yes);
  window->Labels_DblClick(5);
  EXPECT_EQ(window->lblScore()->text(), QStringLiteral("0"));
  const size_t shown = prompts.count();
  mouse(window->Labels(6), QEvent::MouseButtonDblClick, QPoint(2, 2));
  EXPECT_EQ(prompts.count(), shown) << "the notice ignores double clicks";
}

TEST_F(FrogsWindow, EveryBlinkingFrogChirpsAndNoSoundDeviceIsNeeded) {
  ASSERT_NE(window->chirp(), nullptr) << "the chirp is made when the puzzle opens";
  const int frogs = static_cast<int>(window->game().frogCells().size());
  ASSERT_GE(frogs, 2);
  // One chirp is requested for each frog on the board, and no prompt appears even without sound
  // output.
  window->subAnimateFrogs();
  EXPECT_EQ(window->chirp()->requested(), frogs);
  EXPECT_EQ(prompts.count(), 0u) << "a missing or failing sound output says nothing";
}
