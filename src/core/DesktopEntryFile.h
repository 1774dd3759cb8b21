#pragma once

#include <QString>

#include "platform/DesktopEntry.h"

// Writes the entry safely (a temporary file renamed over the target), creating the folder
// when needed, readable by all and executable (desktops trust executable launchers only).
// Throws AppError with the runtime error number of the failure.
void writeDesktopEntryFile(const QString& path, const DesktopEntry& entry);
