// Runs up a layer: the check must name this file.
#include "pictures/View.h"
