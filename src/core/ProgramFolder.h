#pragma once

#include <QString>

// The folder of the settings file, the temporary files and the shipped texts:
// GLIMMERPANE_HOME when set (a relative one counts from the current folder); else the
// executable's folder when it is writable (portable use); else $XDG_CONFIG_HOME/glimmerpane,
// created on demand. Always absolute; never ends with "/" (unless it is the root).
QString programFolder();

// A file the program ships (readme, EXIF definitions): the program folder's copy, else the
// installed data folder's, else the program folder's path (which then does not exist).
QString shippedFilePath(const QString& fileName);
