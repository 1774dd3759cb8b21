#pragma once

#include <QString>
#include <cstdint>

class cDIBSection;

// Effects that colour each pixel from the difference of its neighbours to the right or
// below. Those neighbours are read before the scan overwrites them, so the results depend
// only on the picture as it was; a neighbour off the picture reads as the invalid colour.

// Direction "H" (exact case): neighbours (x + 1, y) and (x + 2, y); any other text: the
// two pixels below. The parts become |first - second| x factor.
void subEffectEdges(cDIBSection& picture, double pdblFactor, const QString& pstrDirection);
// Black where the greys of the two neighbours differ by at least the threshold, else white.
void subEffectEdgesBW(cDIBSection& picture, double pdblThreshold, const QString& pstrDirection);
// 128 plus the difference to the lower-right neighbour, made positive.
void subEffectEngrave(cDIBSection& picture);
