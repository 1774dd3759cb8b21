#pragma once

#include <cstdint>

class cDIBSection;

// Effects that repaint the picture with shapes in colours sampled from it. Samples are
// taken from the picture as it stands, including what the effect has already painted, so
// the blocks and rings are done strictly in their order.

// Square blocks of S + 1 pixels, each the average of 4 x S samples along its edges and
// diagonal and of the block before it. A block size below 1 changes nothing.
void subEffectPixelate(cDIBSection& picture, std::int16_t pintBlockSize);
// Rings of the given radius every `step` pixels in the colour of the sample picture at
// their centre (the target itself when both are the same object). A step below 1 changes
// nothing. A centre off the sample picture keeps the colour of the ring before it.
void subEffectCircelize(cDIBSection& target, const cDIBSection& sample, std::int16_t pintStep, std::int16_t pintRadius,
                        std::int16_t pintDrawWidth);
