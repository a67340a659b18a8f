// Sprite drawing with materials: the two rectangle blitters and the grDraw
// family of draw calls.  Every draw call writes to g_renderTarget inside its
// clip rectangle; a null handle or no render target draws nothing.
#pragma once

#include <cstdint>

#include "engine/gr/material.h"
#include "engine/util/helpers.h"

struct CSprite;

// Source rectangle (sx, sy, sw, sh) of the frame's image scaled onto the
// box (x, y, w, h); w and h positive.
void SpriteBltRect(sMaterial material, CSprite* target, int x, int y, int w, int h, CSprite* source, int sx,
                   int sy, int sw, int sh, int frame, sColor colour);
// The same with w or h (or both) negative: the box is (x, y, |w|, |h|) and
// the source runs the other way along each mirrored axis.
void SpriteBltMirror(sMaterial material, CSprite* target, int x, int y, int w, int h, CSprite* source, int sx,
                     int sy, int sw, int sh, int frame, sColor colour);

void grDraw(int x, int y, CSprite* handle, int frame);
void grDrawRegion(int x, int y, int w, int h, CSprite* handle, int sx, int sy, int frame);
void grDrawStretch(int x, int y, int w, int h, CSprite* handle, int sx, int sy, int sw, int sh, int frame);
void grDrawMat(sMaterial material, int x, int y, CSprite* handle, sColor colour, int frame);
void grDrawMatRegion(sMaterial material, int x, int y, int w, int h, CSprite* handle, int sx, int sy,
                     sColor colour, int frame);
void grDrawMatStretch(sMaterial material, int x, int y, int w, int h, CSprite* handle, int sx, int sy, int sw,
                      int sh, sColor colour, int frame);

// One rectangle blit as it was asked for, before any check: the benchmarks
// record the draws of a real frame with it and replay them.
struct sBlitCall {
    sMaterial material;
    CSprite* target;
    int x, y, w, h;
    CSprite* source;
    int sx, sy, sw, sh, frame;
    sColor colour;
    bool mirror;  // through SpriteBltMirror
};
typedef void (*GrBlitTraceHook)(const sBlitCall& call);
// Called with every SpriteBltRect and SpriteBltMirror; null for none.
void grSetBlitTraceHook(GrBlitTraceHook hook);

// The loop a simplified material runs with (eBlitOp, BLITOP_NONE when no
// loop handles it).  originalAlphaMode is the alphaMode before
// simplification; mirror picks the mirror blitter's table.
int grRectOpFor(sMaterial simplified, int originalAlphaMode, bool mirror);
