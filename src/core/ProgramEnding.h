#pragma once

// Set once the exit steps begin: work that runs an event loop of its own (a download)
// gives up and shows nothing more, since the windows it would use are going away.
// subInitGlobals clears it for a fresh start.
inline bool programEnding = false;

// Set when the program is ended from outside (a termination signal, the end of the session)
// while it runs. Nobody is there to answer any more, so no box is shown from then on, and
// every handler that waits or yields gives up and returns. The exit steps, which unload the
// windows, run only once the main event loop is back: a window is never deleted under a
// handler that still runs in it.
inline bool programEndRequested = false;

// Starts the ending from outside: sets both flags and ends every running event loop (a
// transfer's, a modal window's, a box's and the main loop). Nothing is unloaded here.
void subRequestProgramEnd();
