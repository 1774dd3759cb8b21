#pragma once

#include "platform/Launching.h"
#include "platform/Registry.h"
#include "platform/ScreenSaver.h"
#include "platform/SystemSources.h"
#include "platform/Trash.h"
#include "platform/Wallpaper.h"

// The one place where the program reaches the desktop. Every member is always set: the
// Linux backends by default, fakes inside a PlatformOverride.
struct PlatformServices {
  ProcessLauncher* launcher = nullptr;
  DesktopOpener* opener = nullptr;
  AssociationLookup* associations = nullptr;
  ScreenSaverInhibitor* screenSaver = nullptr;
  RegistryStore* registry = nullptr;
  KeyState* keys = nullptr;
  ScreenInfo* screen = nullptr;
  Clock* clock = nullptr;
  CursorSource* cursor = nullptr;
  DesktopWallpaper* wallpaper = nullptr;
  DesktopSession* session = nullptr;
  TrashCan* trash = nullptr;
};

const PlatformServices& platform();

// Replaces some services for as long as it lives (tests), starting from the services in
// place when it was made; the earlier ones come back when it ends. Overrides nest.
class PlatformOverride {
 public:
  PlatformOverride();
  ~PlatformOverride();
  PlatformOverride(const PlatformOverride&) = delete;
  PlatformOverride& operator=(const PlatformOverride&) = delete;

  PlatformOverride& use(ProcessLauncher& service);
  PlatformOverride& use(DesktopOpener& service);
  PlatformOverride& use(AssociationLookup& service);
  PlatformOverride& use(ScreenSaverInhibitor& service);
  PlatformOverride& use(RegistryStore& service);
  PlatformOverride& use(KeyState& service);
  PlatformOverride& use(ScreenInfo& service);
  PlatformOverride& use(Clock& service);
  PlatformOverride& use(CursorSource& service);
  PlatformOverride& use(DesktopWallpaper& service);
  PlatformOverride& use(DesktopSession& service);
  PlatformOverride& use(TrashCan& service);

 private:
  PlatformServices previous_;
};
