// CFrame9: a resizable panel of nine pictures, four corners kept at their
// own size, four edges and the middle stretched between them.  The
// pictures stay in the sprite table when the frame goes.
#pragma once

#include <cstdint>

struct CSprite;

class CFrame9 {
public:
    CSprite* sprLeftDown = nullptr;
    CSprite* sprLeftUp = nullptr;
    CSprite* sprMiddle = nullptr;
    CSprite* sprMiddleDown = nullptr;
    CSprite* sprMiddleLeft = nullptr;
    CSprite* sprMiddleRight = nullptr;
    CSprite* sprRightDown = nullptr;
    CSprite* sprRightUp = nullptr;
    CSprite* sprMiddleUp = nullptr;
    int32_t x = 0, y = 0, xs = 0, ys = 0;

    CFrame9(const char* ini, const char* section);

    // Every piece at frame time t; alpha above 255 is opaque.
    void Draw(int t, int alpha);
};
