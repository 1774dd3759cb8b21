#pragma once

// The main window's own state between its procedures (the shared variables of every
// subsystem live in core/SharedState.h).

// The screen was wider than 1024 pixels at the last layout choice: the main window keeps
// its fixed centred size.
inline bool bitLargeScreen = false;
// This process found a running instance at start and only hands its argument over.
inline bool bitSecondInstance = false;
// Minutes since start, shown in the status bar.
inline long lngRuntime = 0;
// A tray event is being handled; further tray events are ignored meanwhile.
inline bool bitTrayEventBusy = false;
