/*
 * Flies a flock of butterflies upwards along random waypoints until each has used up its own. The
 * flock owns them: Create replaces the old set, Update moves each one and gathers their finished
 * flags into allFinished, and Clear deletes them. Positions are whole pixels, and a butterfly
 * carries unused movement on to its next waypoint within one update.
 */
#include "minigames/hidden_picture_butterflies.h"

#include <cmath>

#include "engine/gr/blit.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/material.h"
#include "engine/util/front_rand.h"

namespace {

// 0.00 to 1.00 in hundredths, as a float: an integer division would give
// 0 for every draw but the last.
float RandUnit() { return (float)(FrontRand() % 101) / 100.0f; }

}  // namespace

HPButterfly::HPButterfly(int startX, int startY) : x(startX), y(startY) {
    for (int k = 1; k <= 2; ++k) {
        const int wx = x + FrontRand() % 161 - 80;
        // Both heights count from the start: from y 800 the waypoints lie near 100 and -600, each
        // up to 80 off.
        const int wy = y - 700 * k + FrontRand() % 161 - 80;
        waypoints.PushBack(sPoint(wx, wy));
    }
    sprite = LoadSprite((FrontRand() & 1) ? "data/fx/butterflies/green.tga" : "data/fx/butterflies/blue.tga");
    if (sprite) grSetFrames(sprite, 300, 6);
    // A random point in the animation keeps the flock from flapping in step.
    frameMs = (int32_t)std::trunc(RandUnit() * (float)grGetFrameCount(sprite));
}

HPButterfly::~HPButterfly() {
    grReleaseSprite(sprite);
    sprite = nullptr;
    waypoints.Free();
}

void HPButterfly::Update(int dtMs) {
    if (sprite) {
        const int frames = grGetFrameCount(sprite);
        if (frames > 0) frameMs = (int32_t)(((int64_t)frameMs + dtMs) % frames);
    }
    // Drawn anew each update, 450 to 700 pixels a second; 500 over 16 ms gives a budget of 8.
    const int v = (int)std::trunc(450.0f + 250.0f * RandUnit());
    int budget = (int)std::trunc((float)v * (float)dtMs * 0.001f);
    while (waypoints.count > 0 && budget > 0) {
        const sPoint w = waypoints[0];
        const float dx = (float)(w.x - x), dy = (float)(w.y - y);
        const int d = (int)std::trunc(std::sqrt(dx * dx + dy * dy));
        // Also catches a distance of 0, so the division below is never by zero.
        if (d <= budget) {
            x = w.x;
            y = w.y;
            budget -= d;
            waypoints.EraseAt(0, false);
        } else {
            x = (int)std::trunc((float)x + dx * (float)budget / (float)d);
            y = (int)std::trunc((float)y + dy * (float)budget / (float)d);
            budget = 0;
        }
    }
    if (waypoints.count == 0) finished = 1;
}

void HPButterfly::Draw() {
    if (!sprite) return;
    grDrawMat(MAT_STANDARD, x - sprite->width / 2, y - sprite->height / 2, sprite, sColor(0xFFFFFFFFu), frameMs);
}

void HPButterflyFlock::Create() {
    Clear();
    for (int i = 0; i < HP_BUTTERFLIES; ++i) {
        int bx, by;
        if (i < 17) {
            const float a = RandUnit();
            const float b = RandUnit();
            bx = (int)std::nearbyint(100.0f + 600.0f * a);
            by = (int)std::nearbyint(660.0f + 200.0f * b);
        } else {
            bx = 140 + FrontRand() % 465;
            by = (int)std::trunc(650.0f + 500.0f * RandUnit());
        }
        HPButterfly* b = new HPButterfly(bx, by);
        // The list did not take it, so nothing else would delete it.
        if (!items.PushBackDoubling(b)) delete b;
    }
    allFinished = 0;
}

void HPButterflyFlock::Clear() {
    for (int32_t i = 0; i < items.count; ++i) delete items[i];
    items.Free();
}

void HPButterflyFlock::Update(int dtMs) {
    bool all = true;
    for (int32_t i = 0; i < items.count; ++i) {
        // Called before the flag is combined, so an unfinished butterfly does not stop the others
        // from moving.
        items[i]->Update(dtMs);
        all = all && items[i]->finished;
    }
    allFinished = all ? 1 : 0;
}

void HPButterflyFlock::Draw() {
    for (int32_t i = 0; i < items.count; ++i) items[i]->Draw();
}
