/*
 * Moves a group of sprites from below the scene to points above it. The flock creates, steps,
 * draws and deletes its butterflies; each picks its waypoints and sprite when built, and Update
 * then eats the waypoint list from the front until it is empty and the butterfly stays put.
 */
#include "frontend/level_up_butterflies.h"

#include <cmath>

#include "engine/gr/blit.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/material.h"
#include "frontend/front_rand.h"

namespace {

// 0.00 to 1.00 in hundredths.
float RandUnit() { return (float)(FrontRand() % 101) / 100.0f; }

}  // namespace

LevelUpButterfly::LevelUpButterfly(float startX, float startY) : x(startX), y(startY) {
    for (int k = 1; k <= 2; ++k) {
        // Each waypoint is up to 80 pixels off to either side and 700 higher per step, give or
        // take 80. Even the lowest start, 1150, ends between -330 and -170, above the top edge.
        const float wx = x + (float)(FrontRand() % 161) - 80.0f;
        const float wy = y - 700.0f * (float)k + (float)(FrontRand() % 161) - 80.0f;
        waypoints.PushBack(sLevelUpPoint{wx, wy});
    }
    sprite = LoadSprite((FrontRand() & 1) ? "data/fx/butterflies/green.tga" : "data/fx/butterflies/blue.tga");
    if (sprite) grSetFrames(sprite, 300, 6);
    frameMs = (int32_t)std::trunc(RandUnit() * (float)grGetFrameCount(sprite));
}

LevelUpButterfly::~LevelUpButterfly() {
    grReleaseSprite(sprite);
    sprite = nullptr;
}

void LevelUpButterfly::Update(int dtMs) {
    if (sprite) {
        const int frames = grGetFrameCount(sprite);
        if (frames > 0) frameMs = (int32_t)(((int64_t)frameMs + dtMs) % frames);
    }
    // 450 to 700 pixels per second; at 450 a 16 ms step gives 7.2, cut to 7 whole pixels. The
    // number is drawn even when no waypoint is left, so each call takes exactly one from
    // FrontRand.
    const int v = (int)std::trunc((double)(FrontRand() % 101) * 0.01 * 250.0 + 450.0);
    int budget = (int)std::trunc((double)v * (double)dtMs * 0.001);
    while (waypoints.count > 0 && budget > 0) {
        const sLevelUpPoint w = waypoints[0];
        const float dx = w.x - x, dy = w.y - y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        const int d = (int)std::trunc(dist);
        if (d <= budget) {
            x = w.x;
            y = w.y;
            budget -= d;
            waypoints.EraseAt(0, false);
        } else {
            // dist is at least 1 here, because d is larger than a budget above 0.
            x += dx * (float)budget / dist;
            y += dy * (float)budget / dist;
            budget = 0;
        }
    }
}

void LevelUpButterfly::Draw() {
    if (!sprite) return;
    const int left = (int)std::trunc(x - (float)sprite->width / 2.0f);
    const int top = (int)std::trunc(y - (float)sprite->height / 2.0f);
    grDrawMat(MAT_STANDARD, left, top, sprite, sColor(0xFFFFFFFFu), frameMs);
}

void LevelUpButterflyFlock::Init() {
    Clear();
    for (int i = 0; i < LEVELUP_BUTTERFLIES; ++i) {
        float bx, by;
        // The first 17 start at x 100 to 700 and y 660 to 860, the other 8 at x 140 to 604 and y
        // 650 to 1150, so some arrive late.
        if (i < 17) {
            const float a = RandUnit();
            const float b = RandUnit();
            bx = std::nearbyint(100.0f + 600.0f * a);
            by = std::nearbyint(660.0f + 200.0f * b);
        } else {
            bx = 140.0f + (float)(FrontRand() % 465);
            by = std::nearbyint(650.0f + 500.0f * RandUnit());
        }
        LevelUpButterfly* b = new LevelUpButterfly(bx, by);
        if (!items.PushBackDoubling(b)) delete b;
    }
}

void LevelUpButterflyFlock::Clear() {
    for (int32_t i = 0; i < items.count; ++i) delete items[i];
    items.Free();
}

void LevelUpButterflyFlock::Update(int dtMs) {
    for (int32_t i = 0; i < items.count; ++i) items[i]->Update(dtMs);
}

void LevelUpButterflyFlock::Draw() {
    for (int32_t i = 0; i < items.count; ++i) items[i]->Draw();
}
