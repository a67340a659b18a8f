/*
 * Moves, spins and fades one nail tip, then draws it as two textured triangles. Reset fixes the
 * path for a side and must come before Start, which reads its offsets and radius. Each Update then
 * advances position, corners and alpha, and Draw reads those results. The motion goes by calls,
 * not by dt, which feeds only elapsed.
 */
#include "minigames/nail_clipping.h"

#include <cmath>

#include "engine/gr/raster.h"
#include "engine/gr/sprite.h"

namespace {

// A flat or tiny picture would put acos past its domain.
float ClampUnit(float v) { return v < -1.0f ? -1.0f : v > 1.0f ? 1.0f : v; }

}  // namespace

void NailClipping::Reset(int side) {
    offsetX = side < 0 ? -100 : 100;
    offsetY = 50;
    orbitSpeed = side < 0 ? 0.05f : -0.05f;
    spinSpeed = 0.3f;
    alphaStep = 15;
    radius = sqrtf(100.0f * 100.0f + 50.0f * 50.0f);
    active = 0;
}

void NailClipping::Start(int px, int py, CSprite* tip) {
    sprite = tip;
    const int w = tip ? tip->width : 0, h = tip ? tip->height : 0;
    x = px + w / 2;
    y = py + h / 2;
    alpha = 256;
    active = 1;
    elapsed = 0;
    centreX = x + offsetX;
    centreY = y + offsetY;
    const float c = radius > 0.0f ? ClampUnit((float)(x - centreX) / radius) : 1.0f;
    orbitAngle = acosf(c);
    // acosf covers just the half circle above the centre, so a start point below it needs the
    // mirrored angle.
    if (centreY < y) orbitAngle = 6.28f - orbitAngle;
}

int NailClipping::CornerRadius() const {
    const int w = sprite ? sprite->width : 0, h = sprite ? sprite->height : 0;
    const int hw = w / 2, hh = h / 2;
    return (int)sqrtf((float)(hw * hw + hh * hh));
}

void NailClipping::Update(int dt) {
    if (!active) return;
    elapsed += dt;
    orbitAngle += orbitSpeed;
    x = (int)((float)centreX + cosf(orbitAngle) * radius);
    y = (int)((float)centreY - sinf(orbitAngle) * radius);
    spin += spinSpeed;
    if (spin > 6.28f) spin = 0.0f;
    const int w = sprite ? sprite->width : 0;
    const int hw = w / 2, r = CornerRadius();
    if (r > 0) {
        // For a 40x30 picture r is 25, so a1 = acos(-0.8) and a2 = acos(0.8); adding half a turn
        // gives the opposite corners.
        const float a1 = acosf(ClampUnit((float)-hw / (float)r)) + spin;
        const float a2 = acosf(ClampUnit((float)(w - hw) / (float)r)) + spin;
        const float angles[4] = {a1, a2, a2 + 3.14f, a1 + 3.14f};
        for (int i = 0; i < 4; ++i) {
            corners[i][0] = (int)((float)x + cosf(angles[i]) * (float)r);
            corners[i][1] = (int)((float)y - sinf(angles[i]) * (float)r);
        }
    }
    // From 256 in steps of 15, call 17 leaves 1 and call 18 ends the flight.
    alpha -= alphaStep;
    if (alpha < 0) {
        alpha = 0;
        active = 0;
    }
}

void NailClipping::Draw() const {
    // Alpha 256 means no Update has run since Start, so the corners are not yet set for this
    // flight.
    if (!active || alpha == 256 || !sprite || CornerRadius() == 0) return;
    const sMaterial m(4, 2, 1, 30);
    const sColor c(255, 255, 255, (uint8_t)(alpha & 0xFF));
    const int(*k)[2] = corners;
    SpriteBlt(m, (float)k[0][0], (float)k[0][1], (float)k[1][0], (float)k[1][1], (float)k[2][0], (float)k[2][1], sprite,
              0, 0, 1, 0, 0, 1, c, elapsed);
    SpriteBlt(m, (float)k[2][0], (float)k[2][1], (float)k[1][0], (float)k[1][1], (float)k[3][0], (float)k[3][1], sprite,
              0, 1, 1, 0, 1, 1, c, elapsed);
}
