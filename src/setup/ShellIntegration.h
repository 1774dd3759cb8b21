#pragma once

#include <QString>
#include <QStringList>

#include "platform/DesktopEntry.h"

// What ties the program into the desktop: the "Open With" entry that offers it for pictures
// and folders, and the first run's clean-up after the program's earlier generation. The
// program path keys and the web browser's picture menu have no counterpart on this desktop.

// Installs (writes the "Open With" entry again) or removes the shell integration. Before
// the entry first appears, the applications that open its types then are named as their
// defaults in the user's lists (mimeapps.list, and <desktop>-mimeapps.list for each desktop
// with a list of its own) wherever the entry would otherwise take a type from them; a type
// whose default cannot be kept is left out of the entry. The removal takes back those lines
// that still say what was written.
void subRegisterShellIntegration(bool install);

// First run: removes the earlier generation's traces and carries its settings file over as
// the current one (the first of "glimpa01_settings.ini", "glim_settings.ini" that exists).
// A rename that fails is reported once at the end; the start-up goes on.
void subRemoveOldVersionFiles();

// Removes the cache folders the program keeps its temporary previews in; never fails.
void subRemoveProgramCaches();

// The running program's file, the target of every launcher.
QString fctProgramFile();
// The "Open With" entry: applications/<title>.desktop.
QString fctOpenWithEntryPath();
// The "Open With" entry for a program file.
DesktopEntry fctOpenWithEntry(const QString& programFile);
// The types the "Open With" entry offers to open.
const QStringList& pictureMimeTypes();
