#pragma once

#include <QString>
#include <QStringList>

// The folder of the settings file, the temporary files and the shipped texts:
// GLIMMERPANE_HOME when set (a relative one counts from the current folder); else the
// executable's folder when it is writable (portable use); else $XDG_CONFIG_HOME/glimmerpane,
// created on demand. Always absolute; never ends with "/" (unless it is the root).
QString programFolder();

// The folder the running executable lies in.
QString executableFolder();
// Makes executableFolder() answer the given folder; empty returns to the real one (tests).
void setExecutableFolder(const QString& folder);

// Where the files the program ships (readme, EXIF definitions) are looked for, in order:
// the program folder (a user's own copy wins), the executable's folder (a build or an
// unpacked archive run with GLIMMERPANE_HOME elsewhere), the installed data folder.
QStringList shippedFileFolders();
// The first of those folders' copies of a shipped file; when none has one, the program
// folder's path (which then does not exist).
QString shippedFilePath(const QString& fileName);
