// sdl_layout.cpp - scene placement, pointer mapping and the window corner.
#include "platform/sdl/sdl_layout.h"

#include <cstdint>

namespace {

// Division rounding toward minus infinity: a bar's pixels left of or above
// the picture map to -1 and below, not to 0.
int floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return (int)q;
}

}  // namespace

PlatSceneRect platSdlSceneRect(int outW, int outH, int sceneW, int sceneH, bool fit) {
    PlatSceneRect r{0, 0, sceneW, sceneH};
    if (sceneW <= 0 || sceneH <= 0 || outW <= 0 || outH <= 0) return r;
    if (fit) {
        // Width-bound when outW / sceneW <= outH / sceneH.
        if ((int64_t)outW * sceneH <= (int64_t)outH * sceneW) {
            r.w = outW;
            r.h = (int)((int64_t)sceneH * outW / sceneW);
        } else {
            r.h = outH;
            r.w = (int)((int64_t)sceneW * outH / sceneH);
        }
    }
    r.x = outW > r.w ? (outW - r.w) / 2 : 0;
    r.y = outH > r.h ? (outH - r.h) / 2 : 0;
    return r;
}

void platSdlWindowToScene(const PlatSceneRect& r, int sceneW, int sceneH, int wx, int wy, int* sx, int* sy) {
    if (r.w <= 0 || r.h <= 0 || sceneW <= 0 || sceneH <= 0) {
        *sx = wx;
        *sy = wy;
        return;
    }
    *sx = floorDiv((int64_t)(wx - r.x) * sceneW, r.w);
    *sy = floorDiv((int64_t)(wy - r.y) * sceneH, r.h);
}

void platSdlFrameCorner(int clientX, int clientY, bool bordersKnown, int borderTop, int borderLeft, int* x, int* y) {
    *x = bordersKnown ? clientX - borderLeft : clientX;
    *y = bordersKnown ? clientY - borderTop : clientY;
}
