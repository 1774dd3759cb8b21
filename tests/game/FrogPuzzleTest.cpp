/*
 * Checks FrogPuzzle's swamp generation, scoring and view callbacks against a jump solver written
 * separately in this file. boardOf copies the model into a char grid indexed [column][row], and
 * jumpsOf and solvable apply the jump rules to that grid. generated builds a swamp from an id and
 * a frog count. The game tests drive FrogPuzzle through its sub* calls, adding a jump's 5 points
 * by hand where the window would, then read the score, frog count, move list and a Recorder view.
 * Scenario ids are found by searching upwards from 1, which finds the same id every run because
 * generation depends only on the id and the count.
 */
#include <gtest/gtest.h>

#include <QtEndian>
#include <set>
#include <unordered_set>

#include "game/FrogPuzzle.h"

namespace {

// The swamp's 8 x 8 inner cells as the test sees them: 'F' frog, 'o' lily pad, '.' water.
using Board = std::array<std::array<char, 12>, 12>;

// Columns and rows 0 and 11 stay blank, and any cell kind other than frog, lily pad or water shows
// as '#'.
Board boardOf(const FrogPuzzle& game) {
  Board b{};
  for (int c = 0; c < 12; ++c)
    for (int r = 0; r < 12; ++r) b[c][r] = ' ';
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      switch (game.cell(c, r)) {
        case SwampCell::Frog: b[c][r] = 'F'; break;
        case SwampCell::LilyPad: b[c][r] = 'o'; break;
        case SwampCell::Water: b[c][r] = '.'; break;
        default: b[c][r] = '#'; break;
      }
    }
  }
  return b;
}

int frogsOn(const Board& b) {
  int n = 0;
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 10; ++r) n += b[c][r] == 'F';
  return n;
}

// The rules written out again, independently of the model: a frog jumps over a neighbouring
// frog onto the lily pad straight behind it.
struct Jump {
  int c, r, dc, dr;
};
// Frogs are looked for on cells 2 to 9 only. The 0 to 11 check keeps the landing index inside the
// array. Ring cells are '#' or blank, so no jump lands on them. A frog gets one entry for each
// direction it can jump.
std::vector<Jump> jumpsOf(const Board& b) {
  std::vector<Jump> jumps;
  const int dirs[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) {
      if (b[c][r] != 'F') continue;
      for (auto& d : dirs) {
        const int oc = c + d[0], orr = r + d[1], lc = c + 2 * d[0], lr = r + 2 * d[1];
        if (lc < 0 || lc > 11 || lr < 0 || lr > 11) continue;
        if (b[oc][orr] == 'F' && b[lc][lr] == 'o') jumps.push_back({c, r, d[0], d[1]});
      }
    }
  }
  return jumps;
}

// The 64 inner cells, read column by column, identify a position for the dead set.
std::string keyOf(const Board& b) {
  std::string key;
  for (int c = 2; c <= 9; ++c)
    for (int r = 2; r <= 9; ++r) key += b[c][r];
  return key;
}

// Depth-first search: each jump is made on b, searched and then undone, so b is unchanged on
// return either way. A position that failed once is kept in dead and rejected at once when another
// order of jumps reaches it.
bool solvable(Board& b, int frogs, std::unordered_set<std::string>& dead) {
  if (frogs == 1) return true;
  const std::string key = keyOf(b);
  if (dead.count(key)) return false;
  for (const Jump& j : jumpsOf(b)) {
    b[j.c][j.r] = 'o';
    b[j.c + j.dc][j.r + j.dr] = 'o';
    b[j.c + 2 * j.dc][j.r + 2 * j.dr] = 'F';
    const bool ok = solvable(b, frogs - 1, dead);
    b[j.c][j.r] = 'F';
    b[j.c + j.dc][j.r + j.dr] = 'F';
    b[j.c + 2 * j.dc][j.r + 2 * j.dr] = 'o';
    if (ok) return true;
  }
  dead.insert(key);
  return false;
}

// A game made without the end check (which could start another game).
Board generated(const QString& id, int count) {
  FrogPuzzle game;
  game.setGameId(id);
  game.subInitSwamp();
  game.subPlaceFrogs(count);
  return boardOf(game);
}

struct Recorder : FrogPuzzleView {
  std::vector<int> blinks;
  int congratulations = 0;
  int notices = 0;
  std::vector<QString> captions;
  void blinkFrog(int cell) override { blinks.push_back(cell); }
  void congratulate() override { ++congratulations; }
  // Counts only the calls that show the notice.
  void noMovesNoticeVisible(bool visible) override { notices += visible; }
  void movesLeftCaptionChanged(const QString& caption) override { captions.push_back(caption); }
};

// A game with exactly this many frogs at frog count 3, or an empty id when none is found.
QString idWithFrogs(int frogs, int count = 3) {
  for (int id = 1; id < 20000; ++id) {
    if (frogsOn(generated(QString::number(id), count)) == frogs) return QString::number(id);
  }
  return {};
}

// The default FrogJump has fromCol 0, which callers check as no jump found. A col of -1 marks an
// unused freeLilleys entry.
FrogJump onlyJumpOf(FrogPuzzle& game) {
  for (int cell : game.frogCells()) {
    if (!game.fctFrogCanJump(cell)) continue;
    const SwampPos from = FrogPuzzle::cellPos(cell);
    for (const SwampPos& to : game.freeLilleys())
      if (to.col != -1) return {from.col, from.row, to.col, to.row};
  }
  return {};
}

}  // namespace

// The replayed board must match the one built without the end check, and the other id played in
// between must not disturb it.
TEST(FrogPuzzle, SameIdAndCountGiveTheSameSwampWhateverCameBefore) {
  FrogPuzzle game;
  game.setUseCurrentId(true);
  game.setGameId(QStringLiteral("123456"));
  game.setFrogCount(20);
  game.subReplayGame();
  const Board first = boardOf(game);

  game.setGameId(QStringLiteral("99"));  // other draws in between
  game.subReplayGame();
  game.setGameId(QStringLiteral("123456"));
  game.subReplayGame();
  EXPECT_EQ(boardOf(game), first);
  EXPECT_EQ(generated(QStringLiteral("123456"), 20), first);
  EXPECT_EQ(generated(QStringLiteral("0000123456"), 20), first) << "the id's numeric value seeds the game";
  EXPECT_NE(generated(QStringLiteral("123457"), 20), first);
  EXPECT_EQ(generated(QString(), 10), generated(QStringLiteral("0"), 10)) << "an empty id counts as 0";
}

// The ring of rows and columns 1 and 10 must hold no frog, lily pad or water in any of the 750
// games.
TEST(FrogPuzzle, TheFrogCountIsAMaximumAndFrogsStandOnInnerCellsOnly) {
  for (int count : {3, 4, 10, 30, 60}) {
    for (int id = 1; id <= 150; ++id) {
      const Board b = generated(QString::number(id), count);
      const int frogs = frogsOn(b);
      EXPECT_LE(frogs, count) << "id " << id << " count " << count;
      EXPECT_NE(frogs, 1) << "a game starts with no frog or with at least two";
      for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(b[c][1], '#');
        EXPECT_EQ(b[c][10], '#');
        EXPECT_EQ(b[1][c], '#');
        EXPECT_EQ(b[10][c], '#');
      }
    }
  }
}

// Multiplying the ids by 7919 spreads the tried games apart. Of the 300 games, more than 250 must
// be solved, which allows at most 49 empty ones.
TEST(FrogPuzzle, EveryGeneratedSwampCanBeSolvedByTheRulesAlone) {
  int solved = 0;
  for (int count : {3, 5, 8, 12, 16}) {
    for (int id = 1; id <= 60; ++id) {
      Board b = generated(QString::number(id * 7919), count);
      const int frogs = frogsOn(b);
      if (frogs == 0) continue;
      std::unordered_set<std::string> dead;
      EXPECT_TRUE(solvable(b, frogs, dead)) << "id " << id * 7919 << " count " << count;
      ++solved;
    }
  }
  EXPECT_GT(solved, 250);
}

// sawTwoWays proves that some tried game has a frog with two jumps. In such a game, counting jumps
// instead of frogs would give a different answer.
TEST(FrogPuzzle, MovesLeftCountsEachFrogThatCanJumpOnce) {
  bool sawTwoWays = false;
  for (int id = 1; id <= 300; ++id) {
    FrogPuzzle game;
    game.setUseCurrentId(true);
    game.setGameId(QString::number(id));
    game.setFrogCount(25);
    game.subReplayGame();
    const Board b = boardOf(game);
    std::set<std::pair<int, int>> movers;
    std::map<std::pair<int, int>, int> ways;
    for (const Jump& j : jumpsOf(b)) {
      movers.insert({j.c, j.r});
      ++ways[{j.c, j.r}];
    }
    for (auto& [frog, n] : ways) sawTwoWays |= n > 1;
    EXPECT_EQ(game.movesLeft(), static_cast<int>(movers.size())) << "id " << id;
  }
  EXPECT_TRUE(sawTwoWays) << "the games tried should include a frog with two jumps";
}

TEST(FrogPuzzle, ScoreChangesFollowTheTable) {
  // With three frogs, one jump leaves two, so the move is not a win and stays undoable.
  const QString id = idWithFrogs(3);
  ASSERT_FALSE(id.isEmpty());
  FrogPuzzle game;
  game.setUseCurrentId(true);
  game.setGameId(id);
  game.subNewGame();
  EXPECT_EQ(game.score(), -10) << "a new game costs 10";
  EXPECT_FALSE(game.useCurrentId()) << "the use-current-id box is unticked";
  EXPECT_EQ(game.gameId(), id) << "the ticked box kept the id";
  const Board start = boardOf(game);

  game.subReplayGame();
  EXPECT_EQ(game.score(), -10) << "replay is free";

  const FrogJump jump = onlyJumpOf(game);
  ASSERT_NE(jump.fromCol, 0);
  game.addToScore(5);  // the window adds the jump's points
  game.subMoveFrog(jump);
  ASSERT_EQ(game.moves().size(), 1u);
  // Score trail: -10 after the new game, -5 after the jump's points, -25 after the undo.
  game.subUndoMove();
  EXPECT_EQ(game.score(), -25) << "a jump and its undo cost 15 together";
  EXPECT_EQ(boardOf(game), start);
  game.subUndoMove();
  EXPECT_EQ(game.score(), -25) << "undo with nothing to undo does nothing";

  // The first new game unticked the box, so this one draws a fresh id.
  game.subNewGame();
  EXPECT_NE(game.gameId(), id) << "an unticked box draws a new id";
  const qulonglong drawn = game.gameId().toULongLong();
  EXPECT_GE(drawn, 1u);
  EXPECT_LE(drawn, 2147000000u);
}

TEST(FrogPuzzle, AWinScoresTenForEachFrogOfTheCountAndStartsABiggerGame) {
  // An id with two frogs makes the only jump a win, so the win path runs on the first move.
  const QString id = idWithFrogs(2);
  ASSERT_FALSE(id.isEmpty());
  Recorder view;
  FrogPuzzle game(&view);
  game.setUseCurrentId(true);
  game.setGameId(id);
  game.setFrogCount(3);
  game.subReplayGame();
  const FrogJump jump = onlyJumpOf(game);
  ASSERT_NE(jump.fromCol, 0);
  const int landing = FrogPuzzle::cellNumber(jump.toCol, jump.toRow);

  game.addToScore(5);
  game.subMoveFrog(jump);
  // +5 jump, 3 x +10, new game -10, then +10.
  EXPECT_EQ(game.score(), 35);
  EXPECT_EQ(std::vector<int>(view.blinks.begin(), view.blinks.begin() + 3), std::vector<int>(3, landing));
  EXPECT_EQ(game.frogCount(), 4);
  EXPECT_TRUE(game.moves().empty()) << "undo cannot reach into the won game";
  EXPECT_EQ(view.congratulations, 0);
}

TEST(FrogPuzzle, AWinAtSixtyFrogsStaysAtSixtyAndCongratulates) {
  const QString id = idWithFrogs(2);
  ASSERT_FALSE(id.isEmpty());
  Recorder view;
  FrogPuzzle game(&view);
  game.setUseCurrentId(true);
  game.setGameId(id);
  game.subReplayGame();
  game.setFrogCount(60);
  // No jump points are added, so 600 is 60 × 10. The win is scored by the frog count setting, not
  // by the two frogs that were on the board.
  game.subMoveFrog(onlyJumpOf(game));
  EXPECT_EQ(game.score(), 600);
  EXPECT_EQ(game.frogCount(), 60);
  EXPECT_EQ(view.congratulations, 1);
}

TEST(FrogPuzzle, NoMovesLeftCostsTenAFrogAndReplaysTheSameSwamp) {
  // A game where one jump leaves frogs that cannot jump any more.
  for (int id = 1; id < 5000; ++id) {
    Recorder view;
    FrogPuzzle game(&view);
    game.setUseCurrentId(true);
    game.setGameId(QString::number(id));
    game.setFrogCount(6);
    game.subReplayGame();
    const Board start = boardOf(game);
    // Each jump is tried on a copy of the board. The first one that leaves no jump and at least
    // two frogs is then made on the game.
    for (const Jump& j : jumpsOf(start)) {
      Board after = start;
      after[j.c][j.r] = 'o';
      after[j.c + j.dc][j.r + j.dr] = 'o';
      after[j.c + 2 * j.dc][j.r + 2 * j.dr] = 'F';
      const int stuckFrogs = frogsOn(after);
      if (!jumpsOf(after).empty() || stuckFrogs < 2) continue;
      game.subMoveFrog({j.c, j.r, j.c + 2 * j.dc, j.r + 2 * j.dr});
      // Without hand-added jump points, the score is only the penalty: for example, -30 for three
      // stuck frogs.
      EXPECT_EQ(game.score(), -10 * stuckFrogs);
      EXPECT_EQ(view.blinks.size(), static_cast<size_t>(stuckFrogs));
      EXPECT_EQ(view.notices, 1);
      EXPECT_EQ(view.captions, (std::vector<QString>{QStringLiteral("Try Again"), QStringLiteral("Moves Left")}));
      EXPECT_EQ(boardOf(game), start);
      EXPECT_EQ(game.gameId(), QString::number(id));
      return;
    }
  }
  FAIL() << "no stuck game found";
}

TEST(FrogPuzzle, AnEmptyGameMovesOnToAnotherIdWithoutCostInsteadOfReplayingForever) {
  // Empty games are rare (every attempt of every placement must fail): this id is one.
  const QString empty = QStringLiteral("201921");
  ASSERT_EQ(frogsOn(generated(empty, 3)), 0);
  FrogPuzzle game;
  game.setUseCurrentId(true);
  game.setGameId(empty);
  // The replay must move on to a playable id at no cost, so the score stays 0.
  game.subReplayGame();
  EXPECT_NE(game.gameId(), empty);
  EXPECT_GE(game.frogCells().size(), 2u);
  EXPECT_GT(game.movesLeft(), 0);
  EXPECT_EQ(game.score(), 0);
}

TEST(FrogPuzzle, FrogCountArrowsWrapAndEachStepIsANewGame) {
  FrogPuzzle game;
  game.setFrogCount(60);
  // Going up from 60 wraps to 3, and going down from 3 wraps to 60. The three steps cost 3 × 10.
  game.stepFrogCount(+1);
  EXPECT_EQ(game.frogCount(), 3);
  game.stepFrogCount(-1);
  EXPECT_EQ(game.frogCount(), 60);
  game.stepFrogCount(-1);
  EXPECT_EQ(game.frogCount(), 59);
  EXPECT_EQ(game.score(), -30);
}

TEST(FrogPuzzle, TheGameIdKeepsDigitsOnly) {
  FrogPuzzle game;
  // Non-digits are dropped, and a long id is cut to 255 characters.
  game.setGameId(QStringLiteral("12a3 4"));
  EXPECT_EQ(game.gameId(), QStringLiteral("1234"));
  game.setGameId(QString(300, QLatin1Char('9')));
  EXPECT_EQ(game.gameId().size(), 255);
}
