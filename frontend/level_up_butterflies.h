// The butterflies that rise over the level result screen on a won day:
// 25 start below the scene and fly two waypoints straight up, each with a
// random wing-beat phase and a speed drawn anew every step.  All their
// random numbers come from the front end's generator (FrontRand).
#pragma once

#include <cstdint>

#include "engine/gr/sprite.h"
#include "engine/util/dyn_array.h"

struct sLevelUpPoint {
    float x, y;
};

class LevelUpButterfly {
public:
    float x = 0.0f, y = 0.0f;  // the centre on the scene
    CDynArray<sLevelUpPoint> waypoints;  // the next one first
    int32_t frameMs = 0;
    CSprite* sprite = nullptr;  // a green or a blue six-picture strip

    LevelUpButterfly(float startX, float startY);
    ~LevelUpButterfly();
    LevelUpButterfly(const LevelUpButterfly&) = delete;
    LevelUpButterfly& operator=(const LevelUpButterfly&) = delete;

    void Update(int dtMs);
    void Draw();
};

enum { LEVELUP_BUTTERFLIES = 25 };

class LevelUpButterflyFlock {
public:
    CDynArray<LevelUpButterfly*> items;  // owned

    LevelUpButterflyFlock() { Init(); }
    ~LevelUpButterflyFlock() { Clear(); }
    LevelUpButterflyFlock(const LevelUpButterflyFlock&) = delete;
    LevelUpButterflyFlock& operator=(const LevelUpButterflyFlock&) = delete;

    // Any butterflies held go; 25 new ones below the scene.
    void Init();
    void Clear();
    void Update(int dtMs);
    void Draw();
};
