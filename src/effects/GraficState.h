#pragma once

#include <cstdint>

// The inputs and results of the resize and colorise dialogs, shared by the dialogs, the
// Visual Effects menu and the batch effects; every effect run of the menu ends by setting
// all eight back to zero or false.
inline std::int32_t lngResizeOldWidth = 0;
inline std::int32_t lngResizeOldHeight = 0;
inline std::int32_t lngResizeNewWidth = 0;
inline std::int32_t lngResizeNewHeight = 0;
inline bool bitResizeOK = false;
inline bool bitResizeGoodQuality = false;
inline float sngColoriseHue = 0.0f;
inline bool bitColoriseOK = false;

inline void subResetEffectDialogVariables() {
  lngResizeOldWidth = lngResizeOldHeight = lngResizeNewWidth = lngResizeNewHeight = 0;
  bitResizeOK = bitResizeGoodQuality = bitColoriseOK = false;
  sngColoriseHue = 0.0f;
}
