#include "core/CoreHooks.h"

namespace {

struct Registered {
  CoreHooks::RefreshFileList refreshFileList;
  CoreHooks::LoadImageFit loadImageFit;
  CoreHooks::AppStatusDisplay appStatusDisplay;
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

void reset() { registered() = Registered(); }

}  // namespace CoreHooks
