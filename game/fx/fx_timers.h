// Small timers of the weather effects: a one-shot timer and a linear ramp.
#pragma once

#include <cstdint>

struct PeriodicTimer {
    int32_t time = 0;
    int32_t period = 0;
    int32_t fired = 0;
    int32_t done = 1;

    void Start(int length) { *this = {0, length, 0, 0}; }
    void Stop() { done = 1; }
    // True exactly once, in the step in which the period is reached.
    bool Step(int dt) {
        if (done) return false;
        if (fired) {
            done = 1;
            return false;
        }
        time += dt;
        if (time >= period) {
            fired = 1;
            return true;
        }
        return false;
    }
};

struct RampValue {
    float value = 0.0f;
    float start = 0.0f;
    float end = 0.0f;
    float rate = 0.0f;  // per ms
    PeriodicTimer timer;

    void Start(float from, float to, int length) {
        value = start = from;
        end = to;
        rate = (to == from || length == 0) ? 0.0f : (to - from) / (float)length;
        timer.Start(length);
    }
    void Step(int dt) {
        if (timer.done) return;
        const bool fired = timer.Step(dt);
        if (timer.done) return;  // it became done just now
        value += rate * (float)dt;
        if (fired) value = end;
    }
};
