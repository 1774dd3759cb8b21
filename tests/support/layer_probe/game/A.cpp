// One side of a two-way pair declared without a reason.
#include "output/B.h"
