/*
 * Turns variants into registry values and writes them through the platform's registry service.
 * Each write runs in its own ErrorScope. The screen saver switch is passed on inverted, as the
 * inhibition flag of the platform's screen saver service.
 */
#include "core/SystemSettings.h"

#include <limits>

#include "core/AppError.h"
#include "core/RuntimeErrors.h"
#include "core/VbMath.h"
#include "platform/PlatformServices.h"

RegistryValue fctRegistryValueOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString: return RegistryValue::ofText(value.toString());
    case QMetaType::QByteArray: return RegistryValue::ofText(QString::fromUtf8(value.toByteArray()));
    // true becomes -1 and false becomes 0.
    case QMetaType::Bool: return RegistryValue::ofNumber(value.toBool() ? -1 : 0);
    // A variant holding no value writes 0.
    case QMetaType::UnknownType: return RegistryValue::ofNumber(0);
    default: break;
  }
  bool ok = false;
  const double number = value.toDouble(&ok);
  // A type that does not convert to a number raises error 13.
  if (!ok) throw runtimeError(13);
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const double rounded = roundHalfEven(number);
  // The test is written negated so that NaN, which fails both comparisons, also raises error 6.
  if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
    throw runtimeError(6);
  return RegistryValue::ofNumber(static_cast<qint32>(rounded));
}

void subWriteRegistryValue(RegistryRoot root, const QString& subKey, const QString& valueName, const QVariant& value) {
  ErrorScope scope;
  scope.run([&] { platform().registry->write(root, subKey, valueName, fctRegistryValueOf(value)); });
}

void subWriteRegistryString(RegistryRoot root, const QString& subKey, const QString& valueName, const QString& text) {
  ErrorScope scope;
  scope.run([&] { platform().registry->write(root, subKey, valueName, RegistryValue::ofText(text)); });
}

void subEnableScreenSaver(bool on) {
  ErrorScope scope;
  // on = true lifts the inhibition; on = false keeps the screen saver away.
  scope.run([&] { platform().screenSaver->setInhibited(!on); });
}
