/*
 * Runs the puzzle's rules on an 11 x 11 array indexed [col][row], where only columns and rows 1 to
 * 10 are cells. subPlaceFrogs builds a game from a seed taken from the game id. subShowSwamp is
 * where every change ends: it pushes changed cells to the view, rebuilds the frog list and decides
 * between win, loss, empty swamp and play on. Win, loss and empty swamp each start another game
 * from inside subShowSwamp, which nests further display passes, bounded by depth_.
 */
#include "game/FrogPuzzle.h"

#include <chrono>

namespace {
constexpr int kMaxGameIdLength = 255;
// A display pass can start the next game, whose display pass can start another; real games
// never chain more than a few, so this only stops a run of empty swamps from going on.
constexpr int kMaxChainedGames = 64;

// This accepts 0, but cell() reports 0 as Outside, and takesFrog also rejects edge water. So only
// the inner cells 2 to 9 can ever receive frogs.
bool inGrid(int col, int row) { return col >= 0 && col <= 10 && row >= 0 && row <= 10; }

// Near and far cell of a reverse jump (or landing direction) d: 1 up, 2 down, 3 right, 4 left.
SwampPos step(SwampPos from, int direction, int distance) {
  // Any direction other than 1 to 3 steps left. Example: from (5, 5), direction 3 gives near (6,
  // 5) at distance 1 and far (7, 5) at distance 2.
  switch (direction) {
    case 1: return {from.col, from.row - distance};
    case 2: return {from.col, from.row + distance};
    case 3: return {from.col + distance, from.row};
    default: return {from.col - distance, from.row};
  }
}
}  // namespace

FrogPuzzle::FrogPuzzle(FrogPuzzleView* view) : view_(view ? view : &silent_) {
  timerSeed_ = [] { return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()); };
  freeLilleys_.fill({-1, -1});
  subInitSwamp();
}

SwampCell FrogPuzzle::cell(int col, int row) const {
  if (col < 1 || col > 10 || row < 1 || row > 10) return SwampCell::Outside;
  return swamp_[col][row];
}

void FrogPuzzle::setCell(int col, int row, SwampCell state) {
  if (col >= 1 && col <= 10 && row >= 1 && row <= 10) swamp_[col][row] = state;
}

void FrogPuzzle::setGameId(const QString& digits) {
  QString kept;
  for (QChar c : digits) {
    // Only ASCII digits survive, then at most 255 are kept; the view hears the result even when it
    // did not change.
    if (c.isDigit() && c.unicode() < 128) kept += c;
  }
  gameId_ = kept.left(kMaxGameIdLength);
  view_->gameIdChanged(gameId_);
}

void FrogPuzzle::setFrogCount(int count) {
  frogCount_ = count;
  view_->frogCountChanged(count);
}

void FrogPuzzle::setUseCurrentId(bool ticked) {
  useCurrentId_ = ticked;
  view_->useCurrentIdChanged(ticked);
}

void FrogPuzzle::setScore(int score) {
  score_ = score;
  view_->scoreChanged(score);
}

void FrogPuzzle::subInitSwamp() {
  for (int col = 1; col <= 10; ++col) {
    for (int row = 1; row <= 10; ++row) {
      const bool inner = col >= 2 && col <= 9 && row >= 2 && row <= 9;
      swamp_[col][row] = inner ? SwampCell::Water : SwampCell::EdgeWater;
    }
  }
}

void FrogPuzzle::subCreateSwamp(int pintFrogs) {
  subPlaceFrogs(pintFrogs);
  subShowSwamp();
}

void FrogPuzzle::subPlaceFrogs(int pintFrogs) {
  placed_.clear();
  // Reseeding from the id here makes the same id and count give the same swamp, whatever was drawn
  // before.
  random_.reset(FrogRandom::seedOfGameId(gameId_));
  SwampPos start;
  // u * 8 + 2 truncates to 2 to 9. The start is only listed in placed_, and the first successful
  // reverse jump turns its cell into a lily pad.
  start.col = static_cast<int>(random_.next() * 8 + 2);
  start.row = static_cast<int>(random_.next() * 8 + 2);
  placed_.push_back(start);

  // Each successful placement removes one listed frog and adds two, so a count of n asks for n - 1
  // reverse jumps. A placement whose eight attempts all fail is skipped, which leaves fewer frogs.
  for (int placement = 1; placement < pintFrogs; ++placement) {
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
      const auto index = static_cast<size_t>(random_.next() * static_cast<double>(placed_.size()));
      const int direction = static_cast<int>(random_.next() * 4 + 1);
      const SwampPos chosen = placed_[index];
      const SwampPos nearCell = step(chosen, direction, 1);
      const SwampPos farCell = step(chosen, direction, 2);
      auto takesFrog = [this](SwampPos p) {
        if (!inGrid(p.col, p.row)) return false;
        const SwampCell state = cell(p.col, p.row);
        return state == SwampCell::Water || state == SwampCell::LilyPad;
      };
      if (!takesFrog(nearCell) || !takesFrog(farCell)) continue;
      placed_.erase(placed_.begin() + static_cast<std::ptrdiff_t>(index));
      placed_.push_back(nearCell);
      placed_.push_back(farCell);
      // Played forward, the far frog jumps over the near frog onto the chosen cell. With chosen
      // (5, 5) and direction right, (7, 5) jumps over (6, 5) to (5, 5), which is why the chosen
      // cell becomes the lily pad.
      setCell(chosen.col, chosen.row, SwampCell::LilyPad);
      setCell(nearCell.col, nearCell.row, SwampCell::Frog);
      setCell(farCell.col, farCell.row, SwampCell::Frog);
      break;
    }
  }
}

bool FrogPuzzle::fctFrogCanJump(int pintCell) {
  // The array is cleared first, so a rejected cell number or a frog with no jump leaves all four
  // entries at (-1, -1).
  freeLilleys_.fill({-1, -1});
  if (pintCell < 0 || pintCell > 99) return false;
  const SwampPos frog = cellPos(pintCell);
  bool any = false;
  for (int direction = 1; direction <= 4; ++direction) {
    const SwampPos over = step(frog, direction, 1);
    const SwampPos landing = step(frog, direction, 2);
    if (cell(over.col, over.row) == SwampCell::Frog && cell(landing.col, landing.row) == SwampCell::LilyPad) {
      freeLilleys_[direction - 1] = landing;
      any = true;
    }
  }
  return any;
}

bool FrogPuzzle::fctCountMovesLeft() {
  int count = 0;
  // This counts frogs that have at least one jump, not jumps, and leaves freeLilleys_ holding the
  // last frog's landings.
  for (int frog : frogCells_) {
    if (fctFrogCanJump(frog)) ++count;
  }
  movesLeft_ = count;
  view_->movesLeftChanged(count);
  return count > 0;
}

void FrogPuzzle::subMoveFrog(const FrogJump& pvarMove) {
  // Moves are stored newest first, so subUndoMove takes the front. The middle cell is the average:
  // (7, 5) to (5, 5) clears (6, 5).
  moves_.push_front(pvarMove);
  setCell(pvarMove.fromCol, pvarMove.fromRow, SwampCell::LilyPad);
  setCell(pvarMove.toCol, pvarMove.toRow, SwampCell::Frog);
  setCell(pvarMove.midCol(), pvarMove.midRow(), SwampCell::LilyPad);
  subShowSwamp();
}

void FrogPuzzle::subUndoMove() {
  if (moves_.empty()) return;
  const FrogJump jump = moves_.front();
  moves_.pop_front();
  setCell(jump.toCol, jump.toRow, SwampCell::LilyPad);
  setCell(jump.fromCol, jump.fromRow, SwampCell::Frog);
  setCell(jump.midCol(), jump.midRow(), SwampCell::Frog);
  addToScore(-20);
  subShowSwamp();
}

void FrogPuzzle::subReplayGame() {
  view_->busyPointer(true);
  view_->actionsEnabled(false);
  moves_.clear();
  subInitSwamp();
  subCreateSwamp(static_cast<std::int16_t>(frogCount_));
  view_->actionsEnabled(true);
  view_->busyPointer(false);
}

void FrogPuzzle::drawNewGameId() {
  const auto id = static_cast<std::uint64_t>(random_.next() * static_cast<double>(kLargestDrawnId) + 1);
  setGameId(QString::number(id));
}

void FrogPuzzle::subNewGame() {
  // With the box ticked the current id is kept, which replays the same swamp. The box is cleared
  // either way, and each new game costs 10 points.
  if (!useCurrentId_) {
    random_.reset(timerSeed_());
    drawNewGameId();
  }
  setUseCurrentId(false);
  addToScore(-10);
  subReplayGame();
}

void FrogPuzzle::stepFrogCount(int delta) {
  int count = frogCount_ + delta;
  if (count > kMaxFrogs) count = kMinFrogs;
  if (count < kMinFrogs) count = kMaxFrogs;
  setFrogCount(count);
  subNewGame();
}

void FrogPuzzle::subShowSwamp() {
  // Past 64 nested passes a pass is skipped entirely; the Leave object lowers depth_ again on
  // every return.
  if (depth_ >= kMaxChainedGames) return;
  ++depth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};

  frogCells_.clear();
  for (int row = 1; row <= 10; ++row) {
    for (int col = 1; col <= 10; ++col) {
      const int number = cellNumber(col, row);
      const SwampCell state = swamp_[col][row];
      if (state == SwampCell::Frog) frogCells_.push_back(number);
      // shown_ starts at 0, a value no cell state has, so the first pass shows every cell and
      // later passes show only the changed ones.
      if (shown_[number] != state) {
        shown_[number] = state;
        view_->showCell(number, state);
      }
    }
  }

  if (frogCells_.size() == 1) {
    view_->repaint();
    view_->wait(500);
    const int lastFrog = frogCells_.back();
    // On a win, each frog of the finished game earns 10 points, +30 for 3. The next game has one
    // more frog, capped at 60 with a congratulation.
    for (int i = 0; i < frogCount_; ++i) {
      addToScore(10);
      view_->blinkFrog(lastFrog);
      view_->wait(40);
    }
    if (frogCount_ + 1 > kMaxFrogs) {
      setFrogCount(kMaxFrogs);
      view_->congratulate();
    } else {
      setFrogCount(frogCount_ + 1);
    }
    subNewGame();
    // This gives back the 10 points subNewGame charged, so a win nets exactly the blinks' points.
    addToScore(10);
    return;
  }

  if (fctCountMovesLeft()) return;

  if (frogCells_.empty()) {
    // Not one reverse jump of this game succeeded, so replaying it would be empty again:
    // play another id instead, drawn from this game's own sequence, at no cost.
    drawNewGameId();
    subReplayGame();
    return;
  }

  // On a loss, the notice shows, then each frog left costs 10 points and the same game is
  // replayed.
  view_->repaint();
  view_->noMovesNoticeVisible(true);
  view_->movesLeftCaptionChanged(QStringLiteral("Try Again"));
  view_->wait(2000);
  for (int frog : frogCells_) {
    addToScore(-10);
    view_->blinkFrog(frog);
  }
  view_->movesLeftCaptionChanged(QStringLiteral("Moves Left"));
  view_->noMovesNoticeVisible(false);
  subReplayGame();
}

void FrogPuzzle::RemoveFrogFromStack(int x, int y) {
  for (auto it = placed_.begin(); it != placed_.end(); ++it) {
    // Only the first matching entry of the generator's list is removed; the swamp itself is not
    // changed.
    if (it->col == x && it->row == y) {
      placed_.erase(it);
      return;
    }
  }
}
