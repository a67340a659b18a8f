// NailClipping: the tip of a cut nail, flying off on a circle while it
// spins and fades.  The nail game keeps one for each side of the paw.
#pragma once

#include <cstdint>

struct CSprite;

struct NailClipping {
    CSprite* sprite = nullptr;  // borrowed: the game's tip picture
    int32_t x = 0, y = 0;       // current centre
    int32_t active = 0;
    int32_t elapsed = 0;
    int32_t offsetX = 0, offsetY = 0;  // path centre from the start point
    int32_t centreX = 0, centreY = 0;  // path centre
    int32_t corners[4][2] = {};        // top-left, top-right, bottom-left, bottom-right
    int32_t alphaStep = 15;
    int32_t alpha = 0;
    float orbitSpeed = 0.0f;
    float spinSpeed = 0.3f;
    float radius = 0.0f;
    float spin = 0.0f;
    float orbitAngle = 0.0f;

    // Side -1 flies to the left, 1 to the right; not active.
    void Reset(int side);
    void Start(int px, int py, CSprite* tip);
    void Update(int dt);
    void Draw() const;
    // Half the picture's diagonal, whole pixels: 0 draws nothing.
    int CornerRadius() const;
};
