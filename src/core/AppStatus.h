#pragma once

#include <QString>

// The busy/ready protocol: called with true and a short text before long work, with false
// after it. Writes the status bar, the tray icon and its tip (through the main window's
// display, when there is one), and bitAppBusy (last). The status does not nest: false makes
// the program ready whatever came before.
void subSetAppStatus(bool bitBusy, const QString& strText);
