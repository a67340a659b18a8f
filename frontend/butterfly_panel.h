// The main menu's butterfly: it rests on one of five spots of the park
// picture, then flies a built-in path to a spot drawn at random (the same
// one makes a loop), flapping its wings, and lands on the path's last
// point.  A click closer than 30 pixels to it while it rests makes it take
// off at once.  Its box covers the scene, so the menu hands it the clicks
// that hit no button; it never consumes them.
#pragma once

#include <cstdint>

#include "engine/ui/ui.h"
#include "engine/util/dyn_array.h"

enum { BUTTERFLY_SPOTS = 5, BUTTERFLY_POINTS = 717 };

// One flight, filled by appending (capacity 1, 2, 4, ...).
typedef CDynArray<sPointF> ButterflyPath;

// Points per path, [from][to], and all paths' points in that order.
extern const int g_butterflyPathCounts[BUTTERFLY_SPOTS][BUTTERFLY_SPOTS];
extern const int16_t g_butterflyPoints[BUTTERFLY_POINTS][2];

class UI_ButterflyPanel_MM : public UIWnd {
public:
    sPointF spots[BUTTERFLY_SPOTS] = {{14, 557}, {134, 298}, {295, 266}, {478, 497}, {275, 515}};
    ButterflyPath paths[BUTTERFLY_SPOTS][BUTTERFLY_SPOTS];  // [from][to]
    int32_t fromSpot = 0;
    int32_t toSpot = 0;
    int32_t nextPoint = 0;
    // The butterfly's centre.  These hide the window's box x and y, which
    // the panel keeps at 0, 0 (UIWnd::x, UIWnd::y).
    float x = 0.0f;
    float y = 0.0f;
    float speed = 200.0f;  // pixels per second
    uint8_t flying = 0;
    int32_t restTimerMs = 0;
    int32_t restMs = 0;  // rest after the current flight
    CSprite* sprite = nullptr;
    int32_t animMs = 0;    // wing clock, the sprite's frame number
    uint8_t mirrored = 0;  // the last step did not go to the left

    UI_ButterflyPanel_MM();
    ~UI_ButterflyPanel_MM() override;

    void BuildPaths();
    void TakeOff();

    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int Update(int dtMs) override;
    int Draw() override;
};
