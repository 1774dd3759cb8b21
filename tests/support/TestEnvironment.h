#pragma once

#include <QString>

// Every test process runs with its own home, XDG folders and program folder under one
// temporary folder, so no test touches the user's real files, settings or desktop.
namespace TestEnvironment {
// Points HOME, XDG_* and GLIMMERPANE_HOME into a fresh temporary folder and selects the
// offscreen platform. Call before the application object is created.
void isolate();
// The temporary root of this test process.
QString root();
// A fresh, empty program folder (GLIMMERPANE_HOME) for one test.
QString freshProgramFolder();
}  // namespace TestEnvironment
