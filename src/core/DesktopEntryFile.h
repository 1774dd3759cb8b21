#pragma once

#include <QString>

#include "platform/DesktopEntry.h"

// Writes the entry safely (a temporary file renamed over the target), creating the folder
// when needed, readable by all and executable (desktops trust executable launchers only).
// Throws AppError with the runtime error number of the failure.
void writeDesktopEntryFile(const QString& path, const DesktopEntry& entry);

// Brings the folder's cache of which entry opens which file types up to date after an
// entry offering types was written or removed: GLib desktops (GNOME, Xfce, MATE, Cinnamon)
// find "Open With" handlers only through that cache. Does nothing where the desktop's tool
// for it is not installed; never fails.
void refreshDesktopTypeCache(const QString& folder);

// The program's icon, installed in the user's icon theme folder (icons/hicolor) so that
// launchers can show it; its full path, or empty when the program has no icon to install.
QString fctInstalledProgramIcon();
// Removes the icon fctInstalledProgramIcon installed, with the folders of the icon theme
// that are left empty; never fails.
void subRemoveInstalledProgramIcon();
