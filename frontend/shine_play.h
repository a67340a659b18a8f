// ShinePlay: a ring of animated glints circling a point, a bright head
// followed by a fading tail.  The glint picture plays once, rests for one
// to two seconds and plays again.  Shines chain: each owns the one made
// before it, so one call updates, draws or deletes the whole chain.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"

struct CSprite;

class ShinePlay {
public:
    struct Particle {
        int32_t fadingIn;  // 1 rising, 0 falling
        int32_t x, y;      // placed by each update
        float alpha;       // 0 to a little over 255

        // One step of the tail's fade; 1 once a fall has reached 0.
        int Fade(float step);
    };

    int32_t clockMs = 0;
    CSprite* sprShine = nullptr;
    CDynArray<Particle> particles;  // head first
    int32_t xCenter = 0, yCenter = 0;
    int32_t radius = 0;
    float angle = 0.0f;        // of the head, radians
    float speedCorner = 0.0f;  // radians taken off the angle per update
    ShinePlay* prev = nullptr;  // owned
    int32_t pauseStartMs = 0;
    int32_t pauseMs = -1;  // -1 while the glints play

    ShinePlay(ShinePlay* previous, const char* ini, const char* section);
    ~ShinePlay();
    ShinePlay(const ShinePlay&) = delete;
    ShinePlay& operator=(const ShinePlay&) = delete;

    void Update(int dtMs);
    void Draw();
};
