#include "core/ColorIndex.h"

#include <array>

quint32 fctColorValueByIndex(int index) {
  static constexpr std::array<quint32, 9> kColors = {
      0x000000,  // black
      0xFFFFFF,  // white
      0xC0C0C0,  // grey
      0x0000FF,  // red
      0x00FF00,  // green
      0xFF0000,  // blue
      0xFFFF00,  // cyan
      0xFF00FF,  // magenta
      0x00FFFF,  // yellow
  };
  if (index < 0 || index >= static_cast<int>(kColors.size())) return 0x000000;
  return kColors[static_cast<size_t>(index)];
}
