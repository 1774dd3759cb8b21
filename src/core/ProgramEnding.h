#pragma once

#include <atomic>

// Both flags are set by a termination signal's handler, on whatever thread the signal lands,
// the moment the signal arrives: the code that runs on does not wait for the event loop's
// next turn to learn that nobody is there any more. Once set, neither is cleared while the
// program runs: a fresh start of the windows (View > Refresh, the portable settings) keeps an
// ending that was asked for.
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler stores the ending flags");

// Set once the exit steps begin: work that runs an event loop of its own (a download)
// gives up and shows nothing more, since the windows it would use are going away.
inline std::atomic<bool> programEnding{false};

// Set when the program is ended from outside (a termination signal, the end of the session)
// while it runs. Nobody is there to answer any more, so no box and no window is shown from
// then on, and every handler that waits or yields gives up and returns. The exit steps,
// which unload the windows, run only once the main event loop is back: a window is never
// deleted under a handler that still runs in it.
inline std::atomic<bool> programEndRequested{false};

// Notes an ending asked for from outside: sets both flags and nothing else, so a signal
// handler may call it.
void noteProgramEndRequest() noexcept;

// Starts the ending from outside: notes it and ends every running event loop (a transfer's,
// a modal window's, a box's and the main loop). Nothing is unloaded here.
void subRequestProgramEnd();

// Back to a program that runs on, for a test that ended one and goes on with another. The
// program itself never goes back.
void forgetProgramEndForTest();
