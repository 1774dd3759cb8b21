// Runs up a layer: the check must name this file.
#include "core/Down.h"
