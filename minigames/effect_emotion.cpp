/*
 * Scatters particles around a centre, moves them a step at a time and fades them in and out. Start
 * drops the old burst and spawns the new one, Update steps each particle, and Draw derives its
 * picture and alpha from kind, status and Progress. Progress ties these together: it shapes the
 * motion, drives the fade out and tells Update when the whole burst can be dropped. LoadSprites
 * and LoadParams have to run before Start for a burst to have pictures and a size.
 */
#include "minigames/effect_emotion.h"

#include <cmath>
#include <cstdio>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/material.h"
#include "engine/ini/ini.h"
#include "engine/util/helpers.h"
#include "minigames/mini_game_sprite.h"

namespace {

// Start tests the range from first to last, so the values must stay contiguous.
enum { KIND_GOOD = 1, KIND_MEDIUM = 2, KIND_BAD = 3 };

float Distance(int ax, int ay, int bx, int by) {
    const float dx = (float)(bx - ax), dy = (float)(by - ay);
    return sqrtf(dx * dx + dy * dy);
}

// A float that no longer fits an int becomes the nearest end of the range.
int TruncToInt(float v) {
    // Only NaN differs from itself. The limits below are the largest floats that fit an int;
    // casting anything beyond them is undefined.
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483520.0f) return INT32_MIN;
    return (int)v;
}

}  // namespace

// A medium particle is timed by its steps and may pass 1; the others are measured by their
// distance from the spawn point, which works for rising and sinking alike.
float EmotionParticle::Progress() const {
    if (kind == KIND_MEDIUM) return (float)counter / 50.0f;
    if (kind != KIND_GOOD && kind != KIND_BAD) return 0.0f;
    if (vy == 0.0f) return 1.0f;
    const float way = Distance(x0, y0, x1, y1);
    if (!(way > 0.0f)) return 1.0f;
    const float p = Distance(x0, y0, x, y) / way;
    return p < 1.0f ? p : 1.0f;
}

void EmotionParticle::Step() {
    // The delay counts steps, not milliseconds.
    if (delay > 0) {
        --delay;
        status = -1;
        return;
    }
    const float p = Progress();
    // From 1, the thirteenth step reaches 255 and ends the fade in.
    alpha += 20;
    if (alpha > 255) alpha = 255;
    t += 0.1f;
    ++counter;
    if (kind == KIND_GOOD || kind == KIND_BAD) {
        // Speed and sway grow over the first tenth of the way: progress 0.05 gives half of each.
        const float f = p < 0.1f ? p / 0.1f : 1.0f;
        x = x0 + TruncToInt(15.0f * sinf(phase + t) * f);
        int d = TruncToInt(f * vy);
        // At progress 0 the factor is 0 too; without this one pixel the particle would never leave
        // its spawn point.
        if (d == 0) d = vy < 0.0f ? -1 : 1;
        // vy is negative, as the way leads up: with -4 a good particle rises by 4 and a bad one
        // sinks by 4.
        y += kind == KIND_GOOD ? d : -d;
    } else if (kind == KIND_MEDIUM) {
        x = x0 + TruncToInt(15.0f * cosf(phase + t));
        y = y0 + TruncToInt(5.0f * sinf(phase - t));
    }
    status = alpha >= 255 ? 1 : -1;
}

CEffectEmotion::~CEffectEmotion() { ReleaseSprites(); }

void CEffectEmotion::ReleaseSprites() {
    mgReleaseSprite(&sprGood);
    mgReleaseSprite(&sprMedium);
    mgReleaseSprite(&sprBad);
}

void CEffectEmotion::LoadSprites(const char* publicIni) {
    ReleaseSprites();
    sprGood = mgLoadSprite(iniGetString(publicIni, "EffectEmotion", "sprGood", ""));
    sprMedium = mgLoadSprite(iniGetString(publicIni, "EffectEmotion", "sprMedium", ""));
    sprBad = mgLoadSprite(iniGetString(publicIni, "EffectEmotion", "sprBad", ""));
}

void CEffectEmotion::LoadParams(const char* ini) {
    mgReadPair(ini, "EffectEmotion", "posCenter", &posCenterX, &posCenterY);
    RadiusMax = iniGetFloat(ini, "EffectEmotion", "RadiusMax", 0.0f);
    Number = iniGetInt(ini, "EffectEmotion", "Number", 0);
    Speed = iniGetFloat(ini, "EffectEmotion", "Speed", 0.0f);
}

void CEffectEmotion::Spawn(int result) {
    EmotionParticle e = {};
    const int r1 = RandomRange(0, 100);
    const float a = (float)RandomRange(0, 628) / 100.0f;
    e.scale = (float)RandomRange(60, 100) / 100.0f;
    // A random angle and a radius of up to 100 around the centre; y grows downwards, hence the
    // minus.
    e.x0 = TruncToInt((float)posCenterX + (float)r1 * cosf(a));
    e.y0 = TruncToInt((float)posCenterY - (float)r1 * sinf(a));
    const int r4 = RandomRange(r1 + 20, TruncToInt(RadiusMax));
    e.x1 = e.x0;
    e.y1 = TruncToInt((float)posCenterY - (float)r4 * sinf(1.57f));
    // Without a way or a speed the particle has nowhere to go: it is done
    // after its first step instead of dividing by zero.
    const float dist = Distance(e.x0, e.y0, e.x1, e.y1);
    if (Speed > 0.0f && dist > 0.0f) {
        // The way divided by Speed is the number of steps: 120 at speed 3 takes 40 steps, so vy is
        // -3.
        const float n = dist / Speed;
        e.vy = (float)(e.y1 - e.y0) / n;
    }
    e.kind = result;
    e.alpha = 1;
    e.x = e.x0;
    e.y = e.y0;
    const int d = RandomRange(0, 4);
    e.delay = RandomRange(d, d + 4);
    e.phase = (float)RandomRange(0, 628) / 100.0f;
    particles.PushBack(e);
}

void CEffectEmotion::Start(int result) {
    particles.count = 0;
    if (result >= KIND_GOOD && result <= KIND_BAD)
        for (int i = 0; i < Number; ++i) Spawn(result);
    kind = result;
}

// Takes one step per call whatever dt is; dt only advances the time handed to the drawing. An
// empty list never counts as done.
void CEffectEmotion::Update(int dt) {
    time += dt;
    bool done = particles.count > 0;
    for (EmotionParticle& e : particles) {
        e.Step();
        if (e.Progress() < 1.0f) done = false;
    }
    if (done) {
        particles.count = 0;
        kind = 0;
    }
}

void CEffectEmotion::Draw() {
    if (kind == 0) return;
    for (const EmotionParticle& e : particles) {
        CSprite* spr = e.kind == KIND_GOOD ? sprGood : e.kind == KIND_MEDIUM ? sprMedium : e.kind == KIND_BAD ? sprBad : nullptr;
        if (!spr) continue;
        const float p = e.Progress();
        int a;
        if (e.kind == KIND_MEDIUM) {
            // Fades in over the first fifth and out over the rest: progress 0.6 gives 128.
            a = p < 0.2f ? TruncToInt(p / 0.2f * 255.0f) : 255 - TruncToInt((p - 0.2f) / 0.8f * 255.0f);
        } else {
            if (e.status == 0) continue;
            // Once opaque it stays so up to progress 0.7, then fades: 0.85 gives about 127.
            if (e.status == -1) a = e.alpha;
            else a = p < 0.7f ? 255 : TruncToInt((1.0f - p) * 255.0f / 0.3f);
        }
        if (a < 0) a = 0;
        if (a > 255) a = 255;
        DrawSpriteScaledMat(sMaterial(4, 2, 1, 30), e.x, e.y, spr, e.scale, sColor(255, 255, 255, a), time, 0, 0, 0, 0);
    }
}
