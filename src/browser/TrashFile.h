#pragma once

#include <QByteArray>
#include <QString>

// Sending a file to the desktop's trash so that every file manager can restore it.

// Moves the file to the trash; true when it went. Its entry in the trash records the
// original path escaped as in an address, as file managers read it: a name holding "%",
// blanks or non-ASCII letters comes back under the very same name.
bool fctMoveToTrash(const QString& path);

// The text of a trash entry's Path= value for a path as the file system spells it: every
// byte but letters, digits, "-", ".", "_", "~" and "/" written as %XX.
QByteArray trashInfoPathText(const QByteArray& fileSystemPath);
