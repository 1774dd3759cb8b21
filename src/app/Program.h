#pragma once

#include <QStringList>

// Makes every subsystem's windows and recovery steps known, before the main window fills
// the gaps with its placeholders.
void registerProgramParts();

// Runs Glimmerpane in this process with its arguments (without the program's name). The
// application object and the prompt service exist. Returns the exit status; a fatal
// failure ends the process at once with status 1.
int runGlimmerpane(const QStringList& arguments);
// The same with the parts already registered (a test may replace one of them first).
int runRegisteredGlimmerpane(const QStringList& arguments);
