// TimedFraction: a start time and a length on the owner's millisecond clock,
// read as a 0..1 progress.  Bars, panel buttons, park objects and the
// mini-games time every fade, blink and progress display with one.
#pragma once

#include <cstdint>

struct TimedFraction {
    int32_t start = 0;
    int32_t duration = 0;

    // 0 before start, 1 from start + duration on (so a length of 0 or less
    // is 1 from start on), the part in between otherwise.  The difference
    // is taken in 32-bit arithmetic, as the clocks wrap.
    float Fraction(int32_t now) const;
};
