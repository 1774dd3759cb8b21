#pragma once

#include <array>
#include <cstdint>

// The 1042 words every Blowfish schedule starts from.
inline constexpr int kBlowfishPiWords = 18 + 4 * 256;
extern const std::array<uint32_t, kBlowfishPiWords> kBlowfishPi;
