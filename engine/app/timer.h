// The frame clock: whole milliseconds from the platform, scaled.
#pragma once

#include <cstdint>

extern float g_timerScale;  // 1.0

void timerInit();
void timerDone();
// Milliseconds since timerInit, times the scale.
float timerGetTime();
// Milliseconds since the previous call (or timerInit), times the scale.
// Whole-millisecond stamps are subtracted, so no time is lost between
// frames however short they are.
float timerGetDelta();
