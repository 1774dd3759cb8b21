#pragma once

// Set once the exit steps begin: work that runs an event loop of its own (a download)
// gives up and shows nothing more, since the windows it would use are going away.
// subInitGlobals clears it for a fresh start.
inline bool programEnding = false;
