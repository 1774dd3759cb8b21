#pragma once

#include <QString>
#include <functional>

#include "core/SharedState.h"

class QWidget;

// Procedures of other subsystems that the core services call. Each subsystem registers
// its own when it comes into being; until then the core falls back to what it can do alone.
namespace CoreHooks {
// The file browser's refresh (action keyword, file path, show flag).
using RefreshFileList = std::function<void(const QString& action, const QString& path, bool show)>;
void setRefreshFileList(RefreshFileList hook);
// Runs the registered refresh; nothing when none is registered.
void refreshFileList(const QString& action, const QString& path, bool show);

// The picture fit of the views (image control, box in twips, hide flag, source keyword).
using LoadImageFit = std::function<void(QWidget* image, const BoxSize& box, bool hide, const QString& source)>;
void setLoadImageFit(LoadImageFit hook);
const LoadImageFit& loadImageFit();

// Forgets every hook (tests).
void reset();
}  // namespace CoreHooks
