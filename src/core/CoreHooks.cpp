#include "core/CoreHooks.h"

namespace {
CoreHooks::RefreshFileList& refreshHook() {
  static CoreHooks::RefreshFileList hook;
  return hook;
}
CoreHooks::LoadImageFit& fitHook() {
  static CoreHooks::LoadImageFit hook;
  return hook;
}
}  // namespace

namespace CoreHooks {
void setRefreshFileList(RefreshFileList hook) { refreshHook() = std::move(hook); }
void refreshFileList(const QString& action, const QString& path, bool show) {
  if (refreshHook()) refreshHook()(action, path, show);
}
void setLoadImageFit(LoadImageFit hook) { fitHook() = std::move(hook); }
const LoadImageFit& loadImageFit() { return fitHook(); }
void reset() {
  refreshHook() = {};
  fitHook() = {};
}
}  // namespace CoreHooks
