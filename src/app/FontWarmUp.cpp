/*
 * Runs FcInit on a thread from construction; join may be called repeatedly, since the destructor
 * calls it again.
 */
#include "app/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() { join(); }

void FontWarmUp::join() {
  if (thread_.joinable()) thread_.join();
}
