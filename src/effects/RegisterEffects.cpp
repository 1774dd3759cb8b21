#include "effects/RegisterEffects.h"

#include "effects/ProgressProtocol.h"

void registerEffectForms() { registerEffectProgress(); }
