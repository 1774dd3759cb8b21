/*
 * Turns a failure into a warning box, then runs the registered recovery steps to bring the
 * interface back into use. Every part is run through failed(), which catches all exceptions, so a
 * throwing part never escapes the reporter. Any failure of the reporter itself leads to the fatal
 * path: a critical system-modal box, the fatal shut-down hook and the end of the process. Its
 * state is one function-local static shared by all reports: a nesting depth and a once-only fatal
 * flag.
 */
#include "core/ErrorReporter.h"

#include <cstdio>
#include <cstdlib>

#include "core/AppInfo.h"
#include "core/CoreHooks.h"
#include "core/Cursor.h"
#include "core/Prompts.h"

namespace {

struct ReporterState {
  int depth = 0;              // reports in progress; recovery runs only in the outermost
  bool fatalStarted = false;  // the fatal path runs once per program run
};

ReporterState& state() {
  static ReporterState s;
  return s;
}

// Runs one action of the reporter; true when it failed.
template <typename Action>
bool failed(Action&& action) noexcept {
  try {
    action();
    return false;
  } catch (...) {
    return true;
  }
}

void runFatalPath() {
  ReporterState& s = state();
  // Set before anything runs, so a report raised during the fatal box or shut-down cannot start
  // the path a second time.
  if (s.fatalStarted) return;
  s.fatalStarted = true;
  failed([] {
    MessagePrompt box;
    box.title = promptTitle();
    box.text = ErrorReporter::fatalText();
    box.icon = PromptIcon::Critical;
    box.systemModal = true;
    prompts().message(box);
  });
  // A shut-down hook that throws is ignored, so the program still reaches its end.
  if (const auto& shutdown = CoreHooks::fatalShutdown()) failed(shutdown);
  ErrorReporter::endProgram();
}

}  // namespace

namespace ErrorReporter {

bool hasRecoveryStep(RecoveryStep step) { return bool(CoreHooks::recoveryStep(step)); }

void endProgram() {
  // A registered end hook replaces the exit entirely; once it returns, endProgram returns too.
  if (const auto& end = CoreHooks::programEnd()) {
    end();
    return;
  }
  std::fflush(nullptr);
  // _Exit skips atexit handlers and static destructors, so the streams are flushed by hand first.
  std::_Exit(EXIT_FAILURE);
}

void reset() { state() = ReporterState(); }

QString errorText(const QString& number, const QString& description) {
  return QStringLiteral("An error has occurred, please try again.\n(Error %1: %2)").arg(number, description);
}

QString fatalText() {
  return QStringLiteral(
             "Fatal error, program needs to be closed. Please try again or reboot your computer.\n\n"
             "If the problem occures again, please contact Qorvix Studio (Email: %1).")
      .arg(AppInfo::kSupportAddress);
}

}  // namespace ErrorReporter

void subShowError(const QString& strNumber, const QString& strDescription) {
  // Error number 13 is dropped with no box and no recovery.
  if (strNumber == QLatin1String("13")) return;
  // Empty values are replaced so the box never shows a blank; e.g. two empty strings read "Error
  // ?: <unknown error>".
  const QString number = strNumber.isEmpty() ? QStringLiteral("?") : strNumber;
  const QString description = strDescription.isEmpty() ? QStringLiteral("<unknown error>") : strDescription;

  ReporterState& s = state();
  ++s.depth;
  // Every part is attempted even when an earlier one failed; failures are only collected here and
  // acted on after depth is restored.
  bool reporterFailed = failed([] { subSetDefaultCursor(); });
  reporterFailed |= failed([&] {
    MessagePrompt box;
    box.title = promptTitle(TitleSuffix::Error);
    box.text = ErrorReporter::errorText(number, description);
    box.icon = PromptIcon::Warning;
    prompts().message(box);
  });
  // A report from inside a recovery step shows its box but does not recover again, so a
  // lasting failure cannot recurse.
  if (s.depth == 1 && !s.fatalStarted) {
    for (std::size_t step = 0; step < kRecoverySteps; ++step) {
      if (const auto& action = CoreHooks::recoveryStep(static_cast<RecoveryStep>(step)))
        reporterFailed |= failed(action);
    }
  }
  // Decremented before the fatal path, so the depth is back to its previous value whatever happens
  // next.
  --s.depth;
  if (reporterFailed) runFatalPath();
}

void subShowError(const AppError& error) { subShowError(error.numberText(), error.description); }
