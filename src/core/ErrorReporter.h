#pragma once

#include <QString>
#include <functional>

#include "core/AppError.h"

// The one place where a failure becomes visible to the user.
void subShowError(const QString& strNumber, const QString& strDescription);
void subShowError(const AppError& error);

// The steps that put the user interface back into a usable state after a report, run in
// this order. Subsystems register theirs as they come into being; a step that is not
// registered is skipped. A step reports its own failures through subShowError; one that
// throws instead counts as a failure of the reporter and leads to the fatal path.
//   RefreshBrowser   the file browser, when its procedures are registered
//   StopSlideshow    the slideshow state procedure of the main window
//   CloseFullscreen  the picture windows, with the fullscreen window's factory
//   EndProgress      the effects' progress procedures (subProgressEnd), once they exist
enum class RecoveryStep { RefreshBrowser, StopSlideshow, CloseFullscreen, EndProgress };

namespace ErrorReporter {
void setRecoveryStep(RecoveryStep step, std::function<void()> action);
bool hasRecoveryStep(RecoveryStep step);
// The main window's shut-down without the exit question (unload mode 3).
void setFatalShutdown(std::function<void()> shutdown);
// Ends the process at once after the fatal shut-down (tests replace it). The default
// flushes the standard streams and exits with status 1 without returning: after the
// shut-down every window is gone, so nothing may run on in the code that reported.
void setProgramEnd(std::function<void()> end);
// Runs the program end; the start-up's own fatal path ends through it too.
void endProgram();
// Forgets every registration and the fatal state (start of each test).
void reset();

QString errorText(const QString& number, const QString& description);
QString fatalText();
}  // namespace ErrorReporter
