#pragma once

// The program's one uniform random source for picture work: single-precision values from
// 0 up to, not including, 1. Effects draw from it without seeding it, so a test or a caller
// that wants a repeatable run seeds it first.
float fctRandomUnit();
void subSeedRandom(unsigned seed);
