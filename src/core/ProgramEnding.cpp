#include "core/ProgramEnding.h"

#include <QCoreApplication>

void noteProgramEndRequest() noexcept {
  programEndRequested = true;
  programEnding = true;
}

void subRequestProgramEnd() {
  noteProgramEndRequest();
  // Quits the nested loops as well as the main one; a loop started later returns at once,
  // until the main loop has returned.
  if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

void forgetProgramEndForTest() {
  programEndRequested = false;
  programEnding = false;
}
