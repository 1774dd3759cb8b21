#pragma once

#include "core/VbRegExp.h"

// Restores the shared regular-expression object when a test ends.
struct RegExpFlagsGuard {
  VbRegExp saved = objRegExp();
  ~RegExpFlagsGuard() { objRegExp() = saved; }
};

inline void setRegExpFlags(bool on) {
  objRegExp().Global = on;
  objRegExp().IgnoreCase = on;
  objRegExp().Multiline = on;
}
