#pragma once

// The screen's mouse pointer: the hourglass during long work, the arrow otherwise.
// Does nothing when no GUI application is running (logic tests).
void subSetBusyCursor();
void subSetDefaultCursor();
