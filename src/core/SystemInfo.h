#pragma once

#include <QString>

// The running system, as the about box, the start-up and the update check show it: the
// name on the first line, the version on the second, a further line for service packs
// (always empty here).
QString fctGetOSVersionInfo();
// The first line of fctGetOSVersionInfo: the distribution's pretty name.
QString fctGetOSName();
// The first line of a version text, without a carriage return before its line feed.
QString fctFirstLineOf(const QString& text);
