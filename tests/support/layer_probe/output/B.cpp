// The other side of the pair without a reason.
#include "game/A.h"
