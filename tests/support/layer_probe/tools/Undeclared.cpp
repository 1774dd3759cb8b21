// Includes a header of a subsystem it does not declare: the check must name this file.
#include "pictures/View.h"
