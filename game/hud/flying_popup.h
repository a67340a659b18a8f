// FlyingPopup: a pool of 100 small sprites that fly on a curve from a point
// of the park to the money bar's mark, trailing five fading copies.
#pragma once

#include <cstdint>

struct CSprite;

enum { POPUP_POOL_SIZE = 100, POPUP_TRAIL = 5 };
enum { POPUP_PLUS = 1, POPUP_MINUS = 2, POPUP_MONEY = 3 };

struct FlyingPopup {
    int32_t active;
    int32_t x, y;
    float startX, startY;
    float controlX, controlY;
    float endX, endY;
    float t;  // seconds since the start
    int32_t type;
    struct {
        int32_t x, y;
    } trail[POPUP_TRAIL];
    int32_t trailLength;
    int32_t clock;

    void Update(int dt);
    void Draw() const;

    static void LoadSprites();
    static void ReleaseSprites();
    static void ClearAll();
    // Silently nothing when every record flies.
    static void Spawn(int x0, int y0, int x1, int y1, int type);
    // Every record in pool order.
    static void UpdateAll(int dt);
    static void DrawAll();
};

// Constant-initialised: every record inactive, trail length 5, clock 0.
extern FlyingPopup (&g_popups)[POPUP_POOL_SIZE];
