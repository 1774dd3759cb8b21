#include "core/ProgramEnding.h"

#include <QCoreApplication>

void subRequestProgramEnd() {
  programEndRequested = true;
  programEnding = true;
  // Quits the nested loops as well as the main one; a loop started later returns at once,
  // until the main loop has returned.
  if (QCoreApplication::instance()) QCoreApplication::exit(0);
}
