/*
 * Draws rectangles, lines and debug text straight into the 16-bit pixels of g_renderTarget.
 * Rectangles and lines are clipped in 64-bit arithmetic first, so extreme coordinates cannot
 * overflow, and the target is locked once something may be left to draw. The colour is converted
 * to RGB565 once, before the pixel loops.
 */
#include "engine/gr/fill.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/gr/blit_pixel.h"
#include "engine/gr/debug_text.h"
#include "engine/gr/material.h"
#include "engine/gr/sprite.h"

namespace {

// The pixel pointer is read after Lock, and callers must test it for null.
uint16_t* lockedPixels(CSpriteExt* t) {
    t->Lock();
    return t->pixels;
}

}  // namespace

void grFillRect(int x0, int y0, int x1, int y1, sColor colour) {
    CSpriteExt* t = g_renderTarget;
    if (!t) return;
    int64_t ax = x0, ay = y0, bx = x1, by = y1;
    if (bx <= ax) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    const sGrClip c = grTargetClip(t);
    if (ax < c.x0) ax = c.x0;
    if (ay < c.y0) ay = c.y0;
    if (bx > c.x1) bx = c.x1;
    if (by > c.y1) by = c.y1;
    // A box wholly outside the clip ends up empty or reversed here, so it returns before the lock.
    if (bx <= ax || by <= ay) return;
    uint16_t* px = lockedPixels(t);
    if (!px) return;
    // The sprite's pitch counts bytes; halving it gives the step in 16-bit pixels.
    const ptrdiff_t pitch = t->pitch / 2;
    const uint16_t k = grColor565(colour);
    const int a = colour.a;
    for (int64_t y = ay; y < by; ++y) {
        uint16_t* row = px + y * pitch;
        if (a >= 1 && a <= 239) {
            for (int64_t x = ax; x < bx; ++x) row[x] = pxBlend(k, row[x], a);
        } else {
            for (int64_t x = ax; x < bx; ++x) row[x] = k;
        }
    }
}

void grLine(int x0, int y0, int x1, int y1, sColor colour) {
    CSpriteExt* t = g_renderTarget;
    if (!t) return;
    // The line advances one pixel at a time along its longer axis, so it has no gaps. An exact
    // diagonal counts as y-major.
    const bool majorX = std::llabs((int64_t)y1 - y0) < std::llabs((int64_t)x1 - x0);
    // Major and minor coordinates of both ends, running towards the larger major.
    int64_t ma = majorX ? x0 : y0, na = majorX ? y0 : x0;
    int64_t mb = majorX ? x1 : y1, nb = majorX ? y1 : x1;
    if (mb < ma) {
        std::swap(ma, mb);
        std::swap(na, nb);
    }
    const int64_t dMajor = mb - ma, dMinor = nb - na;
    // Both ends are the same point here. Returning also keeps the division by dMajor below from
    // dividing by zero.
    if (dMajor <= 0) return;
    const sGrClip c = grTargetClip(t);
    const int64_t cm0 = majorX ? c.x0 : c.y0, cm1 = majorX ? c.x1 : c.y1;
    const int64_t cn0 = majorX ? c.y0 : c.x0, cn1 = majorX ? c.y1 : c.x1;
    // Steps before the clip are skipped, but i still counts from the true start, so clipping keeps
    // the slope. From (-10, 0) to (10, 10) with the clip at x = 0, i starts at 10 and y at 10 * 10
    // / 20 = 5.
    int64_t iStart = cm0 - ma > 0 ? cm0 - ma : 0;
    int64_t iEnd = (mb < cm1 ? mb : cm1) - ma;  // exclusive
    if (iEnd <= iStart) return;
    uint16_t* px = lockedPixels(t);
    if (!px) return;
    const ptrdiff_t pitch = t->pitch / 2;
    const uint16_t k = grColor565(colour);
    const int a = colour.a;
    for (int64_t i = iStart; i < iEnd; ++i) {
        const int64_t m = ma + i, n = na + (i * dMinor) / dMajor;
        if (n < cn0 || n >= cn1) continue;
        uint16_t* p = majorX ? px + n * pitch + m : px + m * pitch + n;
        *p = a == 255 ? k : pxBlend(k, *p, a);
    }
}

void grRect(int x0, int y0, int x1, int y1, sColor colour, int filled) {
    if (filled) {
        grFillRect(x0, y0, x1, y1, colour);
        return;
    }
    // With ordered corners each side omits its far end: the right side supplies (x1, y0) and the
    // bottom one (x0, y1).
    grLine(x0, y0, x1, y0, colour);
    grLine(x0, y0, x0, y1, colour);
    grLine(x0, y1, x1, y1, colour);
    grLine(x1, y0, x1, y1, colour);
}

void grTextOut(int x, int y, const char* text, sColor colour) {
    CSpriteExt* t = g_renderTarget;
    if (!t || !text) return;
    uint16_t* px = lockedPixels(t);
    if (px) {
        const sGrClip c = grTargetClip(t);
        grDebugTextDraw(px, t->pitch / 2, (int)c.x0, (int)c.y0, (int)c.x1, (int)c.y1, x, y, text, 1024,
                        grColor565(sColor(colour.r, colour.g, colour.b, 255)));
    }
    grEndTextOut(t);
}

void grEndTextOut(CSprite* target) {
    if (!target) return;
    grSpriteExt(target)->Lock();
}
