/*
 * Drifts clouds to the right across the sky and carries a sun along an arc, both set up from text
 * in a map's ini file. Load only fills the cloud list; nothing moves or shows until RespawnAll
 * places the clouds and sets active. The sun likewise waits for Set, and stops by itself once past
 * its end angle. Movement is a fixed amount per Update call, while dt only advances the clock
 * handed to the sprite drawing.
 */
#include "game/fx/clouds.h"

#include <cmath>
#include <cstdio>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/util/helpers.h"
#include "engine/util/str.h"

namespace {

int Nearest(float v) { return (int)std::nearbyintf(v); }

// Reads up to n whitespace-separated numbers; the ones missing keep their value.
void ReadInts(const char* text, int32_t* out, int n) {
    const char* p = text ? text : "";
    for (int i = 0; i < n; ++i) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p) return;
        out[i] = (int32_t)(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
        p = end;
    }
}

}  // namespace

void CClouds::Load(const char* mapFile, const char* section) {
    active = 0;
    Free();
    int32_t y[2] = {0, 0}, s[2] = {0, 0};
    ReadInts(iniGetString(mapFile, section, "rangeY", ""), y, 2);
    ReadInts(iniGetString(mapFile, section, "rangeSpeedFly", ""), s, 2);
    yMin = y[0];
    yMax = y[1];
    speedMin = s[0];
    speedMax = s[1];
    for (int i = 0; i < 100; ++i) {
        char key[16];
        std::snprintf(key, sizeof(key), "sprCloud%02d", i);
        const char* name = iniGetString(mapFile, section, key, "");
        // The numbering must have no gap: with sprCloud00, sprCloud01 and sprCloud03, only the
        // first two are loaded.
        if (!name || !*name) break;
        Cloud c{};
        c.sprite = LoadSprite(name);
        if (!clouds.PushBack(c)) {
            // The list takes over a sprite only once PushBack has succeeded; otherwise it must be
            // released here.
            if (c.sprite) grReleaseSprite(c.sprite);
            break;
        }
    }
}

void CClouds::Respawn(Cloud& cloud) {
    // x is zeroed first so that this cloud's old place does not count in the search for the
    // leftmost one.
    cloud.x = cloud.y = cloud.speed = 0.0f;
    float m = 0.0f;
    for (int i = 0; i < clouds.count; ++i)
        if (clouds.data[i].x < m) m = clouds.data[i].x;
    cloud.speed = (float)RandomRangeInclusive(speedMin, speedMax) / 100.0f;
    // Queues the cloud behind the leftmost one, or behind 0 when none is further left: with m at
    // -250 and a draw of 220, x becomes -470.
    cloud.x = m - (float)RandomRange(200, 300);
    cloud.y = (float)RandomRangeInclusive(yMin, yMax);
    const float half = cloud.sprite ? (float)(cloud.sprite->height / 2) : 0.0f;
    if (cloud.y < half) cloud.y = half;
}

void CClouds::RespawnAll() {
    for (int i = 0; i < clouds.count; ++i) Respawn(clouds.data[i]);
    active = 1;
}

void CClouds::Update(int dt) {
    clock += dt;
    if (!active) return;
    for (int i = 0; i < clouds.count; ++i) {
        Cloud& c = clouds.data[i];
        c.x += c.speed;
        const int halfW = c.sprite ? c.sprite->width / 2 : 0;
        if (c.x - (float)halfW > 800.0f) Respawn(c);
    }
}

void CClouds::Draw() {
    if (!active) return;
    for (int i = 0; i < clouds.count; ++i) {
        const Cloud& c = clouds.data[i];
        if (c.sprite) DrawSpriteScaled(Nearest(c.x), Nearest(c.y), c.sprite, 1.0f, clock, 0, 0, 0, 0);
    }
}

void CClouds::Free() {
    for (int i = 0; i < clouds.count; ++i)
        if (clouds.data[i].sprite) grReleaseSprite(clouds.data[i].sprite);
    clouds.Resize(0);
}

// ---------------------------------------------------------------- the sun

SunArc::SunArc(const char* mapFileName) {
    strCopyN(mapFile, mapFileName ? mapFileName : "", sizeof(mapFile));
    sprite = LoadSprite(iniGetString(mapFile, "Sunny", "spr", ""));
}

SunArc::~SunArc() {
    if (sprite) grReleaseSprite(sprite);
}

void SunArc::Set(const char* key) {
    centreX = centreY = radius = 0;
    startAngle = endAngle = angle = step = 0.0f;
    moving = 0;
    const char* text = iniGetString(mapFile, "Sunny", key ? key : "", "");
    int32_t ints[3] = {0, 0, 0};
    ReadInts(text, ints, 3);
    radius = ints[0];
    centreX = ints[1];
    centreY = ints[2];
    // Skip the three whole numbers, then read the three angles.
    const char* p = text ? text : "";
    for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        std::strtol(p, &end, 10);
        if (end == p) break;
        p = end;
    }
    float f[3] = {0.0f, 0.0f, 0.0f};
    for (float& v : f) {
        char* end = nullptr;
        const float x = std::strtof(p, &end);
        if (end == p) break;
        v = x;
        p = end;
    }
    startAngle = f[0];
    endAngle = f[1];
    step = f[2];
    angle = startAngle;
    moving = 1;
    // The text gives the step without a sign; an arc towards a smaller angle makes it negative
    // here.
    if (endAngle < startAngle) step = -step;
}

void SunArc::Update(int dt) {
    clock += dt;
    if (!moving) return;
    // Tested before the step, so the sun still shows once past the end: from 0 to 1 by 0.4 it is
    // drawn at 0.4, 0.8 and 1.2, then stops.
    if (endAngle > startAngle && angle > endAngle) moving = 0;
    if (endAngle < startAngle && angle < endAngle) moving = 0;
    angle += step;
}

void SunArc::Draw() {
    if (!moving || !sprite) return;
    const int px = centreX + (int)((float)radius * std::cos(angle));
    // Screen y grows downwards, so the sine is subtracted and an angle of pi/2 puts the sun above
    // the centre.
    const int py = centreY - (int)((float)radius * std::sin(angle));
    DrawSpriteScaled(px, py, sprite, 1.0f, clock, 0, 0, 0, 0);
}
