#include "game/hud/timed_fraction.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(TimedFraction, FractionOfTheClock) {
    struct Case {
        int32_t start, duration, now;
        float expected;
    } cases[] = {
        {100, 50, 100, 0.0f},    // the start of a positive length
        {100, 50, 125, 0.5f},
        {100, 50, 150, 1.0f},    // its end
        {100, 50, 9999, 1.0f},
        {100, 50, 99, 0.0f},     // before the start
        {100, 0, 100, 1.0f},     // no length: done from the start on
        {100, 0, 99, 0.0f},
        {100, -1, 100, 1.0f},    // the bars' "not running" marker
        {0x40000000, 0, 0, 0.0f},  // a bar's timer before its first glow
        // The difference wraps like the 32-bit clocks do.
        {INT32_MAX - 9, 100, INT32_MIN + 10, 0.2f},
        {INT32_MIN, 100, INT32_MAX, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.duration << " " << c.now);
        const TimedFraction t{c.start, c.duration};
        EXPECT_FLOAT_EQ(t.Fraction(c.now), c.expected);
    }
}

}  // namespace
