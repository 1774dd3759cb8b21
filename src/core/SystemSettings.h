#pragma once

#include <QString>
#include <QVariant>

#include "platform/Registry.h"

// Registry writers. A text is written as text; anything else as a 32-bit number (rounded
// half to even; true is -1, nothing is 0). A key that cannot be written leaves nothing
// written and shows nothing; a value that is no number is reported.
void subWriteRegistryValue(RegistryRoot root, const QString& subKey, const QString& valueName, const QVariant& value);
void subWriteRegistryString(RegistryRoot root, const QString& subKey, const QString& valueName, const QString& text);
// The value subWriteRegistryValue writes for a variant; throws AppError 13 (no number) or
// 6 (outside 32 bits).
RegistryValue fctRegistryValueOf(const QVariant& value);

// On: the screen saver may start again; off: this program keeps it away (a slideshow).
void subEnableScreenSaver(bool on);
