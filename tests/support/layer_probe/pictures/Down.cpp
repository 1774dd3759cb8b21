// Windows may use the layers below and each other.
#include "core/Down.h"
#include "platform/Service.h"
#include "browser/List.h"
