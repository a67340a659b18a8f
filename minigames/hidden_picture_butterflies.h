// The butterflies of the hidden-picture result: 25 start below the scene
// and fly two waypoints up and out of it in whole pixels, each with a
// random wing-beat phase and a speed drawn anew every step.  Their random
// numbers come from the front door's generator (FrontRand).
#pragma once

#include <cstdint>

#include "engine/gr/sprite.h"
#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"

class HPButterfly {
public:
    int32_t x = 0, y = 0;          // centre on the scene
    CDynArray<sPoint> waypoints;   // the next one first
    int32_t frameMs = 0;
    CSprite* sprite = nullptr;
    uint8_t finished = 0;

    HPButterfly(int startX, int startY);
    ~HPButterfly();
    HPButterfly(const HPButterfly&) = delete;
    HPButterfly& operator=(const HPButterfly&) = delete;

    void Update(int dtMs);
    void Draw();
};

enum { HP_BUTTERFLIES = 25 };

class HPButterflyFlock {
public:
    CDynArray<HPButterfly*> items;  // owned
    uint8_t allFinished = 0;

    HPButterflyFlock() { Create(); }
    ~HPButterflyFlock() { Clear(); }
    HPButterflyFlock(const HPButterflyFlock&) = delete;
    HPButterflyFlock& operator=(const HPButterflyFlock&) = delete;

    // Any butterflies held go; 25 new ones below the scene.
    void Create();
    void Clear();
    void Update(int dtMs);
    void Draw();
};
