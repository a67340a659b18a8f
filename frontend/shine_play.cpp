#include "frontend/shine_play.h"

#include <cmath>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"
#include "engine/util/helpers.h"

namespace {

const sMaterial kMatGlint(1, 4, 1, 31);
constexpr float kTwoPi = 6.28318530718f;
// A ring of more glints than this is a broken file, not a look.
constexpr int32_t kMaxGlints = 1024;

}  // namespace

int ShinePlay::Particle::Fade(float step) {
    if (fadingIn) {
        alpha += step;
        if (alpha > 255.0f) fadingIn = 0;
        return 0;
    }
    alpha -= step;
    if (alpha > 0.0f) return 0;
    alpha = 0.0f;
    fadingIn = 1;
    return 1;
}

ShinePlay::ShinePlay(ShinePlay* previous, const char* ini, const char* section) {
    xCenter = iniGetCoord(ini, section, "xCenter", 0);
    yCenter = iniGetCoord(ini, section, "yCenter", 0);
    radius = iniGetCoord(ini, section, "radius", 0);
    sprShine = LoadSpriteKey(ini, section, "sprShine");
    angle = iniGetFloatClamped(ini, section, "startCorner", 0.0f, -1000.0f, 1000.0f);
    speedCorner = iniGetFloatClamped(ini, section, "speedCorner", 0.0f, -1000.0f, 1000.0f);
    const int32_t count = iniGetIntClamped(ini, section, "count", 0, 0, kMaxGlints);
    const int32_t train = iniGetInt(ini, section, "CountTrain", 0);
    // Without a train there is no tail to fade in: every glint stays dark
    // (the step would be a division by zero).
    const float step = train > 0 ? 255.0f / ((float)train * 0.5f) : 0.0f;
    Particle p{1, 0, 0, 0.0f};
    bool back = train <= 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!back) back = p.Fade(step) != 0;
        particles.PushBack(p);  // a glint that cannot be stored is dropped
    }
    prev = previous;
}

ShinePlay::~ShinePlay() {
    delete prev;
    prev = nullptr;
    particles.Free();
    ReleaseSpriteAndNull(sprShine);
}

void ShinePlay::Update(int dtMs) {
    if (prev) prev->Update(dtMs);
    clockMs += dtMs;
    angle -= speedCorner;
    const int32_t n = particles.count;
    for (int32_t k = 0; k < n; ++k) {
        const float a = angle + (float)k * kTwoPi / (float)n;
        particles[k].x = (int32_t)std::trunc(std::cos(a) * (float)radius + (float)xCenter);
        particles[k].y = (int32_t)std::trunc(std::sin(a) * (float)radius + (float)yCenter);
    }
    if (pauseMs == -1) {
        if (SpriteFrameAt(sprShine, clockMs) == grGetImageCount(sprShine) - 1) {
            pauseStartMs = clockMs;
            pauseMs = RandomRange(1000, 2000);
        }
    } else if (clockMs >= pauseStartMs + pauseMs) {
        clockMs = 0;
        pauseMs = -1;
    }
}

void ShinePlay::Draw() {
    if (prev) prev->Draw();
    if (pauseMs != -1) return;
    for (const Particle& p : particles) {
        long a = std::lrintf(p.alpha);
        a = a < 0 ? 0 : (a > 255 ? 255 : a);
        // A float scale: a whole-number a / 255 would leave every glint
        // but the brightest at size 0.
        DrawSpriteScaledMat(kMatGlint, p.x, p.y, sprShine, (float)a / 255.0f, sColor(255, 255, 255, (int)a), clockMs,
                            0, 0, 0, 0);
    }
}
