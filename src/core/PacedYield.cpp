/*
 * Yields at most once per interval, timed by a clock started at construction and restarted after
 * each turn.
 */
#include "core/PacedYield.h"

#include <QCoreApplication>

#include "core/ProgramEnding.h"

PacedYield::PacedYield(int intervalMs) : intervalMs_(intervalMs) { clock_.start(); }

bool PacedYield::endingAsked() {
  if (programEnding) return true;
  if (clock_.elapsed() >= intervalMs_) {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    clock_.restart();
  }
  // Read again, because the events just run may have asked for the ending.
  return programEnding;
}
