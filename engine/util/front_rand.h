// The second pseudo-random generator of the game, beside RandomSeed: the
// main-menu effects, the butterflies, the loading hints and the animals'
// praise jitter draw from it.  It lives below the game and the front-end
// because both use it.  It starts at 1 and is never reseeded, so every run
// repeats.
#pragma once

#include <cstdint>

extern uint32_t g_frontRandState;

// 0..32767: bits 16 to 30 of the advanced state.
int FrontRand();
// Tests start from a known state.
void FrontRandReset(uint32_t state = 1);
