#pragma once

#include <QString>

#include "core/AppError.h"
#include "core/CoreHooks.h"

// The one place where a failure becomes visible to the user.
void subShowError(const QString& strNumber, const QString& strDescription);
void subShowError(const AppError& error);

namespace ErrorReporter {
// Forgets the fatal state (start of each test). The recovery steps and the fatal shut-down
// are hooks of the layers above (core/CoreHooks.h).
// True when the step is registered (start-up checks that every one is).
bool hasRecoveryStep(RecoveryStep step);
// Ends the process at once after the fatal shut-down, through the registered program end;
// without one it flushes the standard streams and exits with status 1 without returning:
// after the shut-down every window is gone, so nothing may run on in the code that reported.
// The start-up's own fatal path ends through it too.
void endProgram();
void reset();

QString errorText(const QString& number, const QString& description);
QString fatalText();
}  // namespace ErrorReporter
