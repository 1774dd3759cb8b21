#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "game/FrogRandom.h"

// The frog-jumping puzzle without its window: the 10 x 10 swamp, the generator that works
// backwards from one frog (so every game that holds frogs can be solved), jumps and their
// undo, replay, new game, the end checks and the score. What the player sees and sets (game
// id, frog count, score, the two boxes) is held here and shown by the window through
// FrogPuzzleView.

enum class SwampCell : std::int16_t { Outside = 0, Water = 1, LilyPad = 2, Frog = 4, EdgeWater = 256 };

struct FrogJump {
  int fromCol = 0, fromRow = 0, toCol = 0, toRow = 0;
  int midCol() const { return (fromCol + toCol) / 2; }
  int midRow() const { return (fromRow + toRow) / 2; }
  bool operator==(const FrogJump&) const = default;
};

struct SwampPos {
  int col = -1, row = -1;
  bool operator==(const SwampPos&) const = default;
};

// What the window does for the model: pictures, repaints, blinks with their sound and the
// waits of the end sequences. Every method has a silent default so tests override only what
// they watch.
class FrogPuzzleView {
 public:
  virtual ~FrogPuzzleView() = default;
  virtual void showCell(int cellNumber, SwampCell state) {}
  virtual void scoreChanged(int score) {}
  virtual void movesLeftChanged(int movesLeft) {}
  virtual void gameIdChanged(const QString& gameId) {}
  virtual void frogCountChanged(int frogCount) {}
  virtual void useCurrentIdChanged(bool ticked) {}
  virtual void movesLeftCaptionChanged(const QString& caption) {}
  virtual void noMovesNoticeVisible(bool visible) {}
  virtual void actionsEnabled(bool enabled) {}
  virtual void busyPointer(bool busy) {}
  virtual void repaint() {}
  // One blink of the frog on that cell, with its sound and the sound's wait.
  virtual void blinkFrog(int cellNumber) {}
  virtual void wait(int milliseconds) {}
  // "Well done, you made it!!" after a win at the largest frog count.
  virtual void congratulate() {}
};

class FrogPuzzle {
 public:
  static constexpr int kMinFrogs = 3;
  static constexpr int kMaxFrogs = 60;
  static constexpr int kPlacementAttempts = 8;
  static constexpr std::uint64_t kLargestDrawnId = 2147000000;

  // The seed a new game id is drawn with; the system clock unless a test sets it.
  using TimerSeed = std::function<std::uint64_t()>;

  explicit FrogPuzzle(FrogPuzzleView* view = nullptr);
  void setView(FrogPuzzleView* view) { view_ = view ? view : &silent_; }
  void setTimerSeed(TimerSeed seed) { timerSeed_ = std::move(seed); }

  // The game's procedures.
  void subInitSwamp();
  void subCreateSwamp(int pintFrogs);
  // The generator alone, without the display pass that ends subCreateSwamp.
  void subPlaceFrogs(int pintFrogs);
  bool fctFrogCanJump(int pintCell);
  bool fctCountMovesLeft();
  void subMoveFrog(const FrogJump& pvarMove);
  void subUndoMove();
  void subReplayGame();
  void subNewGame();
  void subShowSwamp();
  void RemoveFrogFromStack(int x, int y);
  // The frog count's arrows: one step within 3 to 60, wrapping at both ends, then a new game.
  void stepFrogCount(int delta);

  // Values the window's controls hold.
  const QString& gameId() const { return gameId_; }
  void setGameId(const QString& digits);
  int frogCount() const { return frogCount_; }
  void setFrogCount(int count);
  bool useCurrentId() const { return useCurrentId_; }
  void setUseCurrentId(bool ticked);
  int score() const { return score_; }
  void setScore(int score);
  void addToScore(int delta) { setScore(score_ + delta); }
  int movesLeft() const { return movesLeft_; }

  // The swamp as the rules see it: columns and rows 0 to 10, 0 outside the playing cells.
  SwampCell cell(int col, int row) const;
  // The picture state each cell shows (0 before the first display pass).
  SwampCell shownState(int cellNumber) const { return shown_.at(cellNumber); }
  static int cellNumber(int col, int row) { return (row - 1) * 10 + (col - 1); }
  static SwampPos cellPos(int cellNumber) { return {cellNumber % 10 + 1, cellNumber / 10 + 1}; }
  // Cell numbers of the frogs after the last display pass, row by row.
  const std::vector<int>& frogCells() const { return frogCells_; }
  // Landing cells of the frog examined last: up, down, right, left; (-1, -1) for none.
  const std::array<SwampPos, 4>& freeLilleys() const { return freeLilleys_; }
  const std::deque<FrogJump>& moves() const { return moves_; }

 private:
  void setCell(int col, int row, SwampCell state);
  void drawNewGameId();

  FrogPuzzleView silent_;
  FrogPuzzleView* view_;
  TimerSeed timerSeed_;
  FrogRandom random_;

  std::array<std::array<SwampCell, 11>, 11> swamp_{};  // [col][row]
  std::array<SwampCell, 100> shown_{};
  std::vector<SwampPos> placed_;  // the generator's frog list
  std::vector<int> frogCells_;    // the display pass's frog list
  std::array<SwampPos, 4> freeLilleys_{};
  std::deque<FrogJump> moves_;  // newest first

  QString gameId_ = QStringLiteral("0");
  int frogCount_ = kMinFrogs;
  bool useCurrentId_ = false;
  int score_ = 0;
  int movesLeft_ = 0;
  int depth_ = 0;  // guards the chain of games a display pass can start
};
