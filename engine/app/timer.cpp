// The frame clock over the platform's millisecond clock (virtual when
// headless, so frame deltas are exact in tests).
#include "engine/app/timer.h"

#include "platform/platform.h"

constinit float g_timerScale = 1.0f;

namespace {
constinit uint64_t s_start = 0;
constinit uint64_t s_previous = 0;
}  // namespace

void timerInit() { s_start = s_previous = platMilliseconds(); }

void timerDone() {}

float timerGetTime() { return (float)(platMilliseconds() - s_start) * g_timerScale; }

float timerGetDelta() {
    const uint64_t now = platMilliseconds();
    const uint64_t delta = now >= s_previous ? now - s_previous : 0;
    s_previous = now;
    return (float)delta * g_timerScale;
}
