#pragma once

// The effects' windows and procedures, made known to the program at start-up.
void registerEffectForms();
