/*
 * Turns whatever exception is in flight into an AppError, and reports a scope's pending failure
 * when the scope ends.
 */
#include "core/AppError.h"

#include <new>

#include "core/ErrorReporter.h"

ErrorScope::~ErrorScope() { report(); }

void ErrorScope::report() {
  if (auto error = take()) subShowError(*error);
}

AppError ErrorScope::currentAsAppError() noexcept {
  try {
    // Rethrows the exception being handled so the clauses below can sort it; this must run inside
    // a catch block, as it does in run.
    throw;
  } catch (const AppError& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return AppError(7, QStringLiteral("Out of memory"));
  } catch (const std::exception& e) {
    return AppError(5, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    return AppError(5, QStringLiteral("Invalid procedure call or argument"));
  }
}
