#pragma once

#include <QByteArray>

// Renames without ever replacing what stands at the new path, in one step where the file
// system can: 0, or the errno of the failure (EEXIST when the new path is taken).
int renameWithoutReplacing(const QByteArray& from, const QByteArray& to);
