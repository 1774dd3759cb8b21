#pragma once

#include <QString>

// A command-line argument that names an existing file or folder relative to the folder the
// program was started in, as that file's or folder's absolute path; anything else as it
// stands. A second start hands its argument to the running instance, whose own working
// folder means nothing to the user's shell, so this runs in the process that received it.
QString fctAbsoluteArgument(const QString& argument, const QString& workingFolder);
