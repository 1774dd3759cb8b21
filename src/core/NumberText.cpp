#include "core/NumberText.h"

#include <cmath>
#include <limits>

#include "core/VbMath.h"

std::optional<double> fctFiniteNumber(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int32_t> fctRoundedInt32(const QString& text) {
  const std::optional<double> value = fctFiniteNumber(text);
  if (!value) return std::nullopt;
  // The range is tested after rounding, so 2147483647.4 rounds down to the maximum and passes,
  // while 2147483647.6 rounds up past it and is refused.
  const double rounded = roundHalfEven(*value);
  if (rounded > double(std::numeric_limits<std::int32_t>::max()) ||
      rounded < double(std::numeric_limits<std::int32_t>::min()))
    return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}
