#pragma once

#include <QString>
#include <cstddef>
#include <functional>

#include "core/SharedState.h"

class QWidget;

// The few places where the core must call up into a layer above it, all here. The
// subsystem that owns the procedure registers it when it comes into being; until then the
// core does without (each hook says what happens when none is registered).

// The steps of the error reporter's way back after a report, in the order they run.
enum class RecoveryStep { RefreshBrowser, StopSlideshow, CloseFullscreen, EndProgress };
inline constexpr std::size_t kRecoverySteps = 4;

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

// The error reporter's way back after a report (see subShowError): the steps that put the
// user interface back into a usable state. A step that is not registered is skipped. A
// step reports its own failures through subShowError; one that throws instead counts as a
// failure of the reporter and leads to the fatal path.
using Action = std::function<void()>;
void setRecoveryStep(RecoveryStep step, Action action);
const Action& recoveryStep(RecoveryStep step);

// The fatal path: the main window's shut-down without the exit question (unload mode 3),
// then the end of the process (without one, the process exits at once with a failure).
void setFatalShutdown(Action shutdown);
const Action& fatalShutdown();
void setProgramEnd(Action end);
const Action& programEnd();

// Forgets every hook (tests).
void reset();

}  // namespace CoreHooks
