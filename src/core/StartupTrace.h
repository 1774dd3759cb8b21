#pragma once

// Time marks along the start-up, from main() to the first paint of the picture, written to
// the error output when GLIMMERPANE_STARTUP_TRACE is set (to anything but "0"). Without it a
// mark costs one test of a flag, so the marks stay in the code for the next profiling.
namespace StartupTrace {

// Starts the clock; main() calls it first. Marks made before it count from the first mark.
void begin();

bool enabled();

// Writes "<ms since begin> <ms since the previous mark> <what>".
void mark(const char* what);

// Marks only the first call for each distinct `what` (a paint that repeats, say).
void markOnce(const char* what);

}  // namespace StartupTrace
