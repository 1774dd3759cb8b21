#pragma once

#include <QString>

// Sending a file to the desktop's trash so that every file manager can restore it.

// Moves the file to the trash of its volume; true when it went. Otherwise the file stays
// where it is and reason, when given, says why.
bool fctMoveToTrash(const QString& path, QString* reason = nullptr);
