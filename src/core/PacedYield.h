#pragma once

#include <QElapsedTimer>

// Long work on the one thread lets the window events run now and then, spaced by time
// rather than by pieces of the work: each turn of the events costs a round trip to the
// display, so a turn per block would slow a file's work many times over, and a turn per file
// leaves a large file deaf to the program's ending.
class PacedYield {
 public:
  static constexpr int kIntervalMs = 30;

  explicit PacedYield(int intervalMs = kIntervalMs);

  // Lets pending events run once the interval has passed since the last turn. True when the
  // program's ending has been asked (before this call or during its turn): the work stops
  // after the piece in hand and shows nothing more.
  bool endingAsked();

 private:
  QElapsedTimer clock_;
  int intervalMs_;
};
