#pragma once

// Up-down controls run one step wider than the allowed values at each end: reaching the
// wider end stands for going round, to the allowed value at the other end.
constexpr int fctWrapUpDown(int value, int designMin, int designMax, int increment) {
  if (value >= designMax) return designMin + increment;
  if (value <= designMin) return designMax - increment;
  return value;
}
