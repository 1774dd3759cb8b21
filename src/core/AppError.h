#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <utility>

// A failure with the classic runtime error number and its description. Classes and
// modules throw it; windows keep it pending in an ErrorScope and report it once.
struct AppError : std::exception {
  long number = 0;
  QString description;

  AppError() = default;
  AppError(long n, QString text) : number(n), description(std::move(text)) {}
  const char* what() const noexcept override { return "AppError"; }
  QString numberText() const { return QString::number(number); }
};

// Runs the steps of one procedure. A failing step does not stop the procedure: the
// failure becomes the pending one (a later failure replaces an earlier one), and at the
// end of the scope the pending failure is reported once through subShowError.
class ErrorScope {
 public:
  ErrorScope() = default;
  ~ErrorScope();
  ErrorScope(const ErrorScope&) = delete;
  ErrorScope& operator=(const ErrorScope&) = delete;

  // Runs one step; false when it failed (the failure is then pending).
  template <typename Step>
  bool run(Step&& step) noexcept {
    try {
      std::forward<Step>(step)();
      return true;
    } catch (...) {
      fail(currentAsAppError());
      return false;
    }
  }

  void fail(AppError error) { pending_ = std::move(error); }
  bool hasPending() const { return pending_.has_value(); }
  const std::optional<AppError>& pending() const { return pending_; }

  // Hands the pending failure to the caller instead of reporting it.
  std::optional<AppError> take() { return std::exchange(pending_, std::nullopt); }
  // Drops the pending failure silently, for the few procedures that ignore their failures.
  void discard() { pending_.reset(); }
  // Reports now instead of at the end of the scope.
  void report();

  // The exception being handled, as an AppError (bad_alloc is 7, anything else 5).
  static AppError currentAsAppError() noexcept;

 private:
  std::optional<AppError> pending_;
};
