/*
 * Keeps the process-wide set of desktop services and lets tests swap single members for a while.
 * linuxServices builds the Linux backends once as function-local statics. current() holds the one
 * mutable PlatformServices, which platform() hands out read-only. A PlatformOverride copies the
 * whole set when it is made, each use() writes one pointer into the live set, and the destructor
 * writes the copy back, so overrides must end in reverse order of their making.
 */
#include "platform/PlatformServices.h"

#include "platform/DbusScreenSaver.h"
#include "platform/DesktopRegistry.h"
#include "platform/GioTrash.h"
#include "platform/LinuxLaunching.h"
#include "platform/LinuxSystemSources.h"
#include "platform/LinuxWallpaper.h"

namespace {

PlatformServices linuxServices() {
  // The backends live for the rest of the process, so the pointers returned stay valid.
  static QProcessLauncher launcher;
  static GioDesktopOpener opener;
  static GioAssociations associations;
  static DbusScreenSaver screenSaver;
  static DesktopRegistry registry;
  static GuiKeyState keys;
  static PrimaryScreenInfo screen;
  static SystemClock clock;
  static GuiCursorSource cursor;
  static LinuxWallpaper wallpaper;
  static CoreSession session;
  static GioTrash trash;
  return {&launcher, &opener, &associations, &screenSaver, &registry, &keys,
          &screen,   &clock,  &cursor,       &wallpaper,   &session,  &trash};
}

PlatformServices& current() {
  // Built on the first call; after that, every reader and every override shares this one object.
  static PlatformServices services = linuxServices();
  return services;
}

}  // namespace

const PlatformServices& platform() { return current(); }

PlatformOverride::PlatformOverride() : previous_(current()) {}
// Restores every member at once, including members changed by a later override, which is why
// nesting relies on reverse destruction.
PlatformOverride::~PlatformOverride() { current() = previous_; }

// The service is only referenced, so it must outlive this override.
PlatformOverride& PlatformOverride::use(ProcessLauncher& service) {
  current().launcher = &service;
  return *this;
}
PlatformOverride& PlatformOverride::use(DesktopOpener& service) {
  current().opener = &service;
  return *this;
}
PlatformOverride& PlatformOverride::use(AssociationLookup& service) {
  current().associations = &service;
  return *this;
}
PlatformOverride& PlatformOverride::use(ScreenSaverInhibitor& service) {
  current().screenSaver = &service;
  return *this;
}
PlatformOverride& PlatformOverride::use(RegistryStore& service) {
  current().registry = &service;
  return *this;
}
PlatformOverride& PlatformOverride::use(KeyState& service) {
  current().keys = &service;
  return *this;
}
PlatformOverride& PlatformOverride::use(ScreenInfo& service) {
  current().screen = &service;
  return *this;
}
PlatformOverride& PlatformOverride::use(Clock& service) {
  current().clock = &service;
  return *this;
}
PlatformOverride& PlatformOverride::use(CursorSource& service) {
  current().cursor = &service;
  return *this;
}
PlatformOverride& PlatformOverride::use(DesktopWallpaper& service) {
  current().wallpaper = &service;
  return *this;
}
PlatformOverride& PlatformOverride::use(DesktopSession& service) {
  current().session = &service;
  return *this;
}
PlatformOverride& PlatformOverride::use(TrashCan& service) {
  current().trash = &service;
  return *this;
}
