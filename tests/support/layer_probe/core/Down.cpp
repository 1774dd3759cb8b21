// Runs down: allowed.
#include "platform/Service.h"
