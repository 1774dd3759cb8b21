/*
 * Holds one process-wide Hooks, built by defaults on first use; resetHooks assigns a freshly built
 * default set over it.
 */
#include "browser/BrowserServices.h"

#include "core/Settings.h"
#include "core/SharedState.h"

namespace BrowserServices {

namespace {

Hooks defaults() {
  Hooks h;
  // Reads the setting anew at each call.
  h.autoCopyTicked = [] { return Settings.CbAutoCopy == QLatin1String("1"); };
  return h;
}

}  // namespace

Hooks& hooks() {
  static Hooks h = defaults();
  return h;
}

void resetHooks() { hooks() = defaults(); }

}  // namespace BrowserServices
