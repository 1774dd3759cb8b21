#pragma once

#include <QString>

#include "core/AppError.h"

// The one place where a failure becomes visible to the user.
void subShowError(const QString& strNumber, const QString& strDescription);
void subShowError(const AppError& error);

namespace ErrorReporter {
// Forgets the fatal state (start of each test). The recovery steps and the fatal shut-down
// are hooks of the layers above (core/CoreHooks.h).
void reset();

QString errorText(const QString& number, const QString& description);
QString fatalText();
}  // namespace ErrorReporter
