// Names a window of a declared subsystem: allowed.
#include "pictures/View.h"
const char* shown = "frmView";
