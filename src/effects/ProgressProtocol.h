#pragma once

// The main progress bar of the tool bar and the lock of the standing windows, the main
// menus and the status bar while long picture work runs on the user-interface thread
// (subProgressStart, subProgressStep and subProgressEnd drive it once it is installed).

// Switches the lock list on or off, in its order, then lets waiting events run once.
void subEnableMainWindows(bool pbitEnabled);

// Installs the protocol behind the progress procedures and registers the error reporter's
// step that ends any run after a report.
void registerEffectProgress();
