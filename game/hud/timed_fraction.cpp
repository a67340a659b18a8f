/*
 * Turns elapsed clock time into progress, with range checks ahead of the division so that a zero
 * duration doesn't reach it.
 */
#include "game/hud/timed_fraction.h"

float TimedFraction::Fraction(int32_t now) const {
    const int32_t d = (int32_t)((uint32_t)now - (uint32_t)start);
    if (d < 0) return 0.0f;
    if (d >= duration) return 1.0f;
    return (float)d / (float)duration;
}
