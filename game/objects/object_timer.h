// The park objects' timers are the HUD's TimedFraction {start, duration}.
// Until that header is in the tree the objects carry the same two fields
// under the same name; they only start and stop their timers for now.
#pragma once

#include <cstdint>

#if __has_include("game/hud/timed_fraction.h")
#include "game/hud/timed_fraction.h"
#else
struct TimedFraction {
    int32_t start = 0;
    int32_t duration = 0;
};
#endif

// A start that means "not running" for the timers that use one (2^30).
enum : int32_t { TIMER_IDLE_START = 1073741824 };
