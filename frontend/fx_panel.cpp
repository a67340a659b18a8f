/*
 * Animates the main menu's background with drifting clouds, brief flashes on the water and two
 * slow glows. The constructor turns the seed tables into heap records, each holding the sprite it
 * loaded. Update advances positions, timers and flash levels and picks new glows; Draw turns that
 * state into pixels without changing it. Glow strength is not stored but worked out in Draw from
 * the glow timers. The layers go clouds, water, glows, then the tree tile on top.
 */
#include "frontend/fx_panel.h"

#include <cmath>

#include "engine/gr/blit.h"
#include "engine/gr/load_sprite.h"
#include "engine/util/front_rand.h"

namespace {

struct sCloudSeed {
    const char* sprite;
    float speed, x, y;
};

constexpr sCloudSeed kClouds[FX_CLOUDS] = {
    {"data/menu/cloud1.tga", 3, -200, 10}, {"data/menu/cloud2.tga", 10, -400, 20},
    {"data/menu/cloud3.tga", 15, -50, 40}, {"data/menu/cloud1.tga", 11, 200, 50},
    {"data/menu/cloud2.tga", 2, -600, 25}, {"data/menu/cloud3.tga", 5, 370, 28},
    {"data/menu/cloud1.tga", 3, 650, 41},  {"data/menu/cloud2.tga", 15, 80, 33},
};

struct sGlowSeed {
    const char* sprite;
    int32_t periodMs;
};

constexpr sGlowSeed kGlows[FX_GLOWS] = {
    {"data/fx/tileglow1.tga", 3000},
    {"data/fx/tileglow2.tga", 4000},
    {"data/fx/tileglow3.tga", 3000},
    {"data/fx/tileglow4.tga", 5000},
};

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// Placed over the park picture's two stretches of water: 51 on the pond
// (x 338..424) and 29 on the stream's pool (x 95..135).  Their delays,
// lengths and starting times differ, so the flashes never bunch up.
const sWaterTileSeed g_fxWaterTiles[FX_WATER_TILES] = {
    {341, 363, 9497, 1219, 5900},  {345, 363, 14723, 1222, 3275}, {347, 363, 12355, 1150, 4475},
    {353, 363, 7461, 995, 4650},   {349, 366, 11142, 991, 2325},  {358, 360, 8123, 1034, 7125},
    {362, 365, 13410, 1188, 950},  {367, 358, 10086, 1261, 12475}, {371, 368, 7790, 912, 6025},
    {376, 362, 12904, 1107, 3900}, {380, 355, 9315, 1295, 10250}, {384, 370, 14102, 957, 1675},
    {389, 359, 8644, 1043, 8800},  {393, 366, 11873, 1172, 5125}, {398, 361, 7018, 1226, 13350},
    {402, 371, 13025, 981, 2700},  {407, 356, 9948, 1119, 9575},  {411, 364, 12237, 1250, 4225},
    {416, 360, 8456, 903, 11600},  {420, 367, 14589, 1066, 700},  {424, 362, 10533, 1199, 7775},
    {339, 357, 11580, 1094, 12950}, {343, 369, 7224, 1281, 3550}, {351, 354, 13771, 938, 9100},
    {356, 372, 9066, 1140, 5500},  {360, 361, 12650, 1009, 14050}, {365, 352, 8010, 1233, 2050},
    {369, 366, 14367, 1077, 10800}, {374, 358, 10777, 1165, 6400}, {378, 370, 7555, 926, 1275},
    {382, 363, 13215, 1274, 8325}, {387, 353, 9632, 1021, 11925}, {391, 368, 12018, 1153, 4950},
    {396, 360, 8287, 964, 13700},  {400, 365, 14809, 1208, 2425}, {405, 357, 10312, 1087, 7450},
    {409, 371, 7662, 1131, 9875},  {414, 355, 13558, 949, 5750},  {418, 363, 9211, 1266, 12200},
    {422, 359, 11356, 1052, 3125}, {340, 366, 8902, 1190, 10475}, {348, 370, 12471, 918, 6775},
    {354, 356, 7931, 1245, 1425},  {363, 369, 14004, 1098, 8550}, {372, 354, 10190, 1016, 13100},
    {385, 372, 8555, 1177, 4025},  {394, 352, 12786, 973, 11250}, {403, 369, 9479, 1289, 2975},
    {412, 358, 13902, 1061, 7000}, {419, 366, 7349, 1124, 9325},  {423, 355, 11014, 940, 5275},
    {96, 348, 9730, 1212, 1850},   {99, 356, 13642, 999, 10125},  {101, 365, 7405, 1146, 6625},
    {104, 372, 11920, 1270, 12700}, {106, 351, 8760, 927, 3700},  {109, 360, 14460, 1083, 8075},
    {111, 368, 10405, 1196, 13875}, {114, 347, 7876, 1038, 2175}, {116, 357, 12543, 1255, 9700},
    {119, 366, 9154, 961, 5000},   {121, 374, 13333, 1112, 11425}, {124, 352, 8368, 1229, 625},
    {126, 361, 11687, 986, 7575},  {129, 369, 14251, 1160, 12075}, {131, 349, 9887, 1071, 4375},
    {134, 358, 7120, 1284, 10650}, {135, 367, 12159, 914, 3375},  {97, 362, 10866, 1137, 8975},
    {102, 350, 13117, 1049, 475},  {107, 373, 8199, 1218, 6200},  {112, 355, 11462, 969, 13525},
    {117, 364, 14676, 1105, 2600}, {122, 371, 9582, 1263, 9225},  {127, 353, 12398, 1027, 4800},
    {132, 362, 7733, 1185, 11075}, {100, 369, 10657, 946, 1525},  {110, 358, 13886, 1241, 7925},
    {120, 347, 8926, 1092, 12575}, {130, 374, 11245, 1008, 100},
};

UI_FxPanel_MM::UI_FxPanel_MM() {
    for (const sCloudSeed& c : kClouds) {
        DriftCloud* r = new DriftCloud{LoadSprite(c.sprite), c.speed, c.x, c.y};
        // A record that did not get into the list is unknown to the destructor, so its sprite and
        // memory are given back here. The two lists below follow the same rule.
        if (!clouds.PushBackDoubling(r)) {
            grReleaseSprite(r->sprite);
            delete r;
        }
    }
    for (const sWaterTileSeed& s : g_fxWaterTiles) {
        WaterTile* r = new WaterTile{LoadSprite("data/fx/water_tile.tga"), s.delayMs, s.durationMs, s.x, s.y,
                                     0.0f, s.startMs};
        if (!waterTiles.PushBackDoubling(r)) {
            grReleaseSprite(r->sprite);
            delete r;
        }
    }
    for (const sGlowSeed& g : kGlows) {
        TileGlow* r = new TileGlow{LoadSprite(g.sprite), g.periodMs};
        if (!glows.PushBackDoubling(r)) {
            grReleaseSprite(r->sprite);
            delete r;
        }
    }
    // The second glow starts at the peak of its pulse, half a pulse ahead
    // of the first; both may pick the same picture.
    const int n = glows.count > 0 ? glows.count : 1;
    // With no glows n is 1, which avoids a remainder by zero; index 0 then fails the range tests
    // in Update and Draw.
    glowA = FrontRand() % n;
    glowATimerMs = 0;
    glowB = FrontRand() % n;
    // A period of 4000 ms starts at 2000, where the sine is 1. The count test comes first because
    // glowB is no valid index in an empty list.
    glowBTimerMs = glows.count > 0 ? (int32_t)std::trunc((float)glows[glowB]->periodMs * 0.5f) : 0;
    treeTile = LoadSprite("data/menu/tree_tile.jpg");
}

UI_FxPanel_MM::~UI_FxPanel_MM() {
    // Each record made its own LoadSprite call, even where pictures repeat, so there is one
    // release per record. The lists are freed only after these loops have read them.
    for (DriftCloud* r : clouds) {
        grReleaseSprite(r->sprite);
        delete r;
    }
    for (WaterTile* r : waterTiles) {
        grReleaseSprite(r->sprite);
        delete r;
    }
    for (TileGlow* r : glows) {
        grReleaseSprite(r->sprite);
        delete r;
    }
    grReleaseSprite(treeTile);
    treeTile = nullptr;
    clouds.Free();
    waterTiles.Free();
    glows.Free();
}

int UI_FxPanel_MM::Update(int dtMs) {
    const float s = (float)dtMs * 0.001f;
    for (DriftCloud* c : clouds) {
        // The fraction must be kept: at 3 pixels a second a 20 ms step moves a cloud by 0.06
        // pixel.
        c->x += c->speed * s;
        if (c->x > 800.0f) c->x -= 1000.0f;  // re-enters beyond the left edge
    }
    for (WaterTile* w : waterTiles) {
        w->timerMs += dtMs;
        // With a delay of 9000 and a duration of 1000, the tile is dark up to 9000, reaches 0.71
        // at 9250, peaks at 9500 and is back near 0 at 10000. The first step past that restarts
        // the wait, and the following one normally sets the alpha to 0. The division is reached
        // only when durationMs is above 0.
        if (w->timerMs <= w->delayMs)
            w->alpha = 0.0f;
        else if (w->timerMs <= w->delayMs + w->durationMs)
            w->alpha = (float)std::sin(kPi * (double)(w->timerMs - w->delayMs) / (double)w->durationMs);
        else
            w->timerMs = 0;  // the alpha holds for this step
    }
    glowATimerMs += dtMs;
    glowBTimerMs += dtMs;
    // A pulse ends where its sine returns to 0, so the picture changes while the glow is
    // invisible. The next pick may be the same glow or the one the other timer is showing, and its
    // own period then applies. The range test also guarantees a count above 0 for the remainder.
    if (glowA >= 0 && glowA < glows.count && glowATimerMs >= glows[glowA]->periodMs) {
        glowATimerMs = 0;
        glowA = FrontRand() % glows.count;
    }
    if (glowB >= 0 && glowB < glows.count && glowBTimerMs >= glows[glowB]->periodMs) {
        glowBTimerMs = 0;
        glowB = FrontRand() % glows.count;
    }
    return 0;
}

int UI_FxPanel_MM::Draw() {
    for (DriftCloud* c : clouds)
        if (c->sprite) grDraw((int)std::nearbyint(c->x), (int)std::nearbyint(c->y), c->sprite, 0);
    const sMaterial sparkle(1, 4, 1, 31);
    for (WaterTile* w : waterTiles) {
        if (!w->sprite) continue;
        // The flash level goes into the three colour channels while alpha stays 255: 0.5 gives a
        // grey of 127. The limits keep the channels within a byte.
        int g = (int)std::trunc(255.0f * w->alpha);
        if (g > 255) g = 255;
        if (g < 0) g = 0;
        const int sw = w->sprite->width, sh = w->sprite->height;
        // Source and target have the same size, so the picture is not scaled.
        grDrawMatStretch(sparkle, w->x, w->y, sw, sh, w->sprite, 0, 0, sw, sh, sColor(g, g, g, 255), 0);
    }
    const sMaterial glowMat(4, 2, 1, 30);
    const int32_t which[2] = {glowA, glowB};
    const int32_t timers[2] = {glowATimerMs, glowBTimerMs};
    for (int i = 0; i < 2; ++i) {
        // Covers the empty list, where the index is 0 and the count is 0 too.
        if (which[i] < 0 || which[i] >= glows.count) continue;
        const TileGlow* g = glows[which[i]];
        if (!g->sprite || g->periodMs <= 0) continue;
        // Here the level goes into alpha and the colour stays white. At 750 of 3000 ms it is 180,
        // at 1500 it is 255. The periodMs test above keeps the division valid.
        int a = (int)std::trunc(255.0 * std::sin(kPi * (double)timers[i] / (double)g->periodMs));
        if (a > 255) a = 255;
        if (a < 0) a = 0;
        const int sw = g->sprite->width, sh = g->sprite->height;
        // Glows are drawn from the screen's origin at their own size, so where the light appears
        // depends on the picture itself.
        grDrawMatStretch(glowMat, 0, 0, sw, sh, g->sprite, 0, 0, sw, sh, sColor(255, 255, 255, a), 0);
    }
    // Drawn last so that it covers clouds, flashes and glows wherever they overlap it.
    if (treeTile) grDraw(0, 0, treeTile, 0);
    return 0;
}
