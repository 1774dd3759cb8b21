// Any bytes in: the enhanced metafile player must not crash, hang or exhaust memory.
#include <QGuiApplication>
#include <cstdlib>

#include "LsanQtFonts.h"
#include "MetafileFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Text records need the font database, which needs an application object.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never torn down: Qt's teardown of its font caches at exit drops blocks it never frees,
  // which LeakSanitizer, checking after the static destructors, would report as leaks.
  static auto* app = new QGuiApplication(*argc, *argv);
  (void)app;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::playMetafile(data, size, true);
}
