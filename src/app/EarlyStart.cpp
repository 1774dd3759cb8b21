#include "app/EarlyStart.h"

#include <dlfcn.h>

#include "core/StartupTrace.h"

FontConfigurationWarmUp::FontConfigurationWarmUp() {
  // Looked up, not linked: the toolkit's own font library, when it has one, is already in
  // the process; the configuration it builds is shared with the toolkit's later reading.
  using Init = int (*)();
  const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
  if (!init) return;
  thread_ = std::thread([init] {
    init();
    StartupTrace::mark("font configuration read");
  });
}

FontConfigurationWarmUp::~FontConfigurationWarmUp() {
  if (thread_.joinable()) thread_.join();
}
