/*
 * Moves a fixed set of clouds by elapsed time, slides the sun along a straight line, and draws
 * both with the corner tile between them. The constructor turns each table row into a heap record
 * held in the clouds list, and the destructor deletes those records. Update changes the positions
 * and Draw only reads them, so drawing twice moves nothing.
 */
#include "frontend/clouds_panel.h"

#include <cmath>

#include "engine/gr/blit.h"
#include "engine/gr/load_sprite.h"

namespace {

struct sCloudRow {
    const char* picture;
    float speed, x, y;
};

constexpr sCloudRow kClouds[] = {
    {"data/interface/mapbetweenlevel/cloud1.tga", 7.0f, -200.0f, 10.0f},
    {"data/interface/mapbetweenlevel/cloud2.tga", 20.0f, -400.0f, 20.0f},
    {"data/interface/mapbetweenlevel/cloud3.tga", 33.0f, -50.0f, 15.0f},
    {"data/interface/mapbetweenlevel/cloud4.tga", 23.0f, 200.0f, 20.0f},
    {"data/interface/mapbetweenlevel/cloud1.tga", 5.0f, -600.0f, 25.0f},
    {"data/interface/mapbetweenlevel/cloud2.tga", 10.0f, 370.0f, 24.0f},
    {"data/interface/mapbetweenlevel/cloud3.tga", 7.0f, 650.0f, 17.0f},
    {"data/interface/mapbetweenlevel/cloud4.tga", 30.0f, 80.0f, 21.0f},
};

int Nearest(float v) { return (int)std::nearbyint(v); }

}  // namespace

UI_CloudsPanel::UI_CloudsPanel() {
    for (const sCloudRow& r : kClouds) {
        MapCloud* c = new MapCloud{LoadSprite(r.picture), r.speed, r.x, r.y};
        if (!clouds.PushBack(c)) delete c;
    }
    backTile = LoadSprite("data/interface/mapbetweenlevel/back_tile.tga");
    sun = LoadSprite("data/interface/mapbetweenlevel/sunny.tga");
}

UI_CloudsPanel::~UI_CloudsPanel() {
    for (int32_t i = 0; i < clouds.count; ++i) delete clouds.data[i];
    clouds.Free();
    grReleaseSprite(backTile);
    grReleaseSprite(sun);
    backTile = sun = nullptr;
}

int UI_CloudsPanel::Update(int dtMs) {
    for (int32_t i = 0; i < clouds.count; ++i) {
        MapCloud* c = clouds.data[i];
        // Positions stay fractional, since 7 pixels a second over a 20 ms step is only 0.14 pixel;
        // rounding waits until Draw.
        c->x += c->speed * (float)dtMs * 0.001f;
        // Subtracting keeps the overshoot, so 803 becomes -197.
        if (c->x > 800.0f) c->x -= 1000.0f;
    }
    elapsedMs += dtMs;
    // The fraction stops at 1: the sun leaves (580, 40), passes (635, 15) at 1500 ms and rests at
    // (690, -10).
    float t = (float)elapsedMs / 3000.0f;
    if (t > 1.0f) t = 1.0f;
    sunX = Nearest(580.0f + 110.0f * t);
    sunY = Nearest(40.0f - 50.0f * t);
    return 0;
}

int UI_CloudsPanel::Draw() {
    if (sun) grDraw(sunX, sunY, sun, 0);
    if (backTile) grDraw(575, 21, backTile, 0);
    for (int32_t i = 0; i < clouds.count; ++i) {
        const MapCloud* c = clouds.data[i];
        if (c->sprite) grDraw(Nearest(c->x), Nearest(c->y), c->sprite, 0);
    }
    return 0;
}
