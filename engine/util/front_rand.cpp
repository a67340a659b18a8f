/*
 * Each draw advances one shared 32-bit state by a wrapping linear congruential step.
 */
#include "engine/util/front_rand.h"

uint32_t g_frontRandState = 1;

int FrontRand() {
    g_frontRandState = g_frontRandState * 214013u + 2531011u;
    return (int)((g_frontRandState >> 16) & 0x7FFF);
}

void FrontRandReset(uint32_t state) { g_frontRandState = state; }
