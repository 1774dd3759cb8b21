/*
 * Holds the callbacks that higher layers register for the core, in one function-local static
 * created on first use. Each setter replaces the previous callback by move. The call wrappers
 * invoke a hook only when it is set, while the getters return a reference the caller must test.
 * reset assigns a fresh default set, dropping every hook at once.
 */
#include "core/CoreHooks.h"

#include <array>

namespace {

struct Registered {
  CoreHooks::RefreshFileList refreshFileList;
  CoreHooks::LoadImageFit loadImageFit;
  CoreHooks::AppStatusDisplay appStatusDisplay;
  // Indexed by the RecoveryStep value cast to size_t; its length is kRecoverySteps.
  std::array<CoreHooks::Action, kRecoverySteps> recoverySteps;
  CoreHooks::Action fatalShutdown;
  CoreHooks::Action programEnd;
};

Registered& registered() {
  static Registered hooks;
  return hooks;
}

}  // namespace

namespace CoreHooks {

void setRefreshFileList(RefreshFileList hook) { registered().refreshFileList = std::move(hook); }

void refreshFileList(const QString& action, const QString& path, bool show) {
  if (const auto& hook = registered().refreshFileList) hook(action, path, show);
}

void setLoadImageFit(LoadImageFit hook) { registered().loadImageFit = std::move(hook); }

const LoadImageFit& loadImageFit() { return registered().loadImageFit; }

void setAppStatusDisplay(AppStatusDisplay hook) { registered().appStatusDisplay = std::move(hook); }

void showAppStatus(bool busy, const QString& text) {
  if (const auto& hook = registered().appStatusDisplay) hook(busy, text);
}

void setRecoveryStep(RecoveryStep step, Action action) {
  // at() throws std::out_of_range for a step value outside the array rather than writing past its
  // end.
  registered().recoverySteps.at(static_cast<size_t>(step)) = std::move(action);
}

const Action& recoveryStep(RecoveryStep step) { return registered().recoverySteps.at(static_cast<size_t>(step)); }

void setFatalShutdown(Action shutdown) { registered().fatalShutdown = std::move(shutdown); }

const Action& fatalShutdown() { return registered().fatalShutdown; }

void setProgramEnd(Action end) { registered().programEnd = std::move(end); }

const Action& programEnd() { return registered().programEnd; }

void reset() { registered() = Registered(); }

}  // namespace CoreHooks
