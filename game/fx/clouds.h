// CClouds: clouds drifting across the sky from the left, and SunArc: the
// sun travelling an arc at sunrise and in the evening.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"

struct CSprite;

struct Cloud {
    CSprite* sprite;
    int32_t unused;
    float x, y;
    float speed;  // pixels per step
};

class CClouds {
public:
    int32_t active = 0;
    int32_t clock = 0;
    int32_t yMin = 0, yMax = 0;
    int32_t speedMin = 0, speedMax = 0;  // hundredths of a pixel per step
    CDynArray<Cloud> clouds;

    CClouds() = default;
    ~CClouds() { Free(); }
    CClouds(const CClouds&) = delete;
    CClouds& operator=(const CClouds&) = delete;

    void Load(const char* mapFile, const char* section);
    void Respawn(Cloud& cloud);
    void RespawnAll();
    void Update(int dt);
    void Draw();
    void Free();
};

class SunArc {
public:
    int32_t centreX = 0, centreY = 0, radius = 0;
    float startAngle = 0.0f, endAngle = 0.0f, angle = 0.0f;
    float step = 0.0f;  // radians per step
    int32_t moving = 0;
    int32_t clock = 0;
    char mapFile[256] = {};
    CSprite* sprite = nullptr;

    explicit SunArc(const char* mapFileName);
    ~SunArc();
    SunArc(const SunArc&) = delete;
    SunArc& operator=(const SunArc&) = delete;

    // "sunrise" or "evening": "radius cx cy start end step" of [Sunny].
    void Set(const char* key);
    void Update(int dt);
    void Draw();
};
