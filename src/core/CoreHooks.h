#pragma once

#include <QString>
#include <functional>

#include "core/SharedState.h"

class QWidget;

// The few places where the core must call up into a window subsystem above it. The
// subsystem that owns the procedure registers it when it comes into being; until then the
// core does without (each hook says what happens when none is registered).
namespace CoreHooks {

// The file browser's refresh (action keyword, file path, show flag); nothing without one.
using RefreshFileList = std::function<void(const QString& action, const QString& path, bool show)>;
void setRefreshFileList(RefreshFileList hook);
void refreshFileList(const QString& action, const QString& path, bool show);

// The picture fit of the views (image control, box in twips, hide flag, source keyword).
// Callers test the returned hook and fall back to their own fit when it is empty.
using LoadImageFit = std::function<void(QWidget* image, const BoxSize& box, bool hide, const QString& source)>;
void setLoadImageFit(LoadImageFit hook);
const LoadImageFit& loadImageFit();

// The main window's status bar and tray showing busy or ready (busy flag, text); nothing
// is shown without one (subSetAppStatus still keeps bitAppBusy).
using AppStatusDisplay = std::function<void(bool busy, const QString& text)>;
void setAppStatusDisplay(AppStatusDisplay hook);
void showAppStatus(bool busy, const QString& text);

// Forgets every hook (tests).
void reset();

}  // namespace CoreHooks
