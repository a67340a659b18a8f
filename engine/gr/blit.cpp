/*
 * Turns a draw request for a sprite into one clipped pixel job and hands it to the loop that suits
 * its material. The grDraw calls check the handle, the region and in some cases the colour's
 * alpha, then go through SpriteBltRect or SpriteBltMirror, which both end in spriteBlt. There the
 * material is simplified and matched to a loop, the box is clipped, and an sBlitJob is filled in
 * for grBlitRun. The buffer pointers come from the shared g_blitDst, g_blitSrc and g_blitAlpha, so
 * grSetBlitFrame has to run before the job is built.
 */
#include "engine/gr/blit.h"

#include <cstdint>
#include <cstdlib>

#include "engine/app/log.h"
#include "engine/gr/blit_core.h"
#include "engine/gr/blit_spans.h"
#include "engine/gr/sprite.h"

int grRectOpFor(sMaterial m, int originalAlphaMode, bool mirror) {
    switch (m.Value()) {
        case grMatValue(1, 2, 1, 30): return BLITOP_1230;
        case grMatValue(1, 4, 1, 30): return BLITOP_1430;
        case grMatValue(1, 7, 1, 30): return BLITOP_1730;
        // The flat-colour material on a sprite without alpha map lands
        // here; drawn as its alpha-map form with every pixel opaque.
        case grMatValue(1, 3, 1, 30): return originalAlphaMode == MAT_ALPHA_MAP ? BLITOP_1330 : BLITOP_NONE;
        case grMatValue(2, 3, 1, 30): return BLITOP_2330;
        case grMatValue(2, 2, 1, 30): return BLITOP_2230;
        case grMatValue(2, 4, 1, 30): return BLITOP_2430;
        case grMatValue(2, 7, 1, 30): return BLITOP_2730;
        case grMatValue(4, 2, 1, 30): return BLITOP_4230;
        case grMatValue(4, 4, 1, 30): return BLITOP_4430;
        case grMatValue(3, 2, 1, 30): return BLITOP_3230;
        // The two forms differ on source pixels of value 0: BLITOP_3430 skips them in every case,
        // BLITOP_3430K only when the job's key is set.
        case grMatValue(3, 4, 1, 30): return mirror ? BLITOP_3430K : BLITOP_3430;
        case grMatValue(1, 2, 1, 31): return BLITOP_1231;
        case grMatValue(2, 2, 1, 31): return BLITOP_2231;
        case grMatValue(2, 4, 1, 31): return BLITOP_2431;
        default: break;
    }
    // Reached only when no exact value matched, so the listed additive materials keep their own
    // loops and these two take the remaining ones by blend and colour mode alone.
    if (m.blendOp == MAT_OP_ADD && m.colorMode == MAT_COLOR_ADD) return BLITOP_X731;
    if (m.blendOp == MAT_OP_ADD && m.colorMode == MAT_COLOR_MUL) return BLITOP_X431;
    return BLITOP_NONE;
}

// One clipped axis: box start and size, the source start, the step, and
// whether the first source pixel lands at the far end.
static bool clipAxis(int64_t pos, int64_t size, int64_t c0, int64_t c1, int64_t step, bool mirror, int64_t* start,
                     int64_t* count, int64_t* srcStart) {
    int64_t p0 = pos, p1 = pos + size;
    if (!mirror) {
        // Cutting the near end skips source pixels: pos -10, size 100, c0 0 and a step of 0x8000
        // move the source start by 5 and leave 90 columns. The fraction is dropped, which can only
        // make later columns read earlier pixels, never ones past the rectangle.
        if (p0 < c0) {
            *srcStart += ((c0 - p0) * step) >> 16;  // 64 bits: large steps must not wrap
            p0 = c0;
        }
        if (p1 > c1) p1 = c1;
    } else {
        // A mirrored axis starts reading at the far end, so it is a cut there that advances the
        // source. A cut at the near end merely drops the last pixels read.
        if (p1 > c1) {
            *srcStart += ((p1 - c1) * step) >> 16;
            p1 = c1;
        }
        if (p0 < c0) p0 = c0;
    }
    *start = p0;
    *count = p1 - p0;
    return *count > 0;
}

static GrBlitTraceHook s_traceHook = nullptr;  // constant-initialised

void grSetBlitTraceHook(GrBlitTraceHook hook) { s_traceHook = hook; }

// The signs of w and h decide the mirroring; the mirror flag only selects the loop table and is
// passed to the trace hook.
static void spriteBlt(sMaterial mat, CSprite* target, int x, int y, int w, int h, CSprite* source, int sx, int sy,
                      int sw, int sh, int frame, sColor colour, bool mirror) {
    if (s_traceHook) s_traceHook(sBlitCall{mat, target, x, y, w, h, source, sx, sy, sw, sh, frame, colour, mirror});
    if (!target || !source) return;
    // Saved first, because grSimplifyMaterial gets a pointer to mat and grRectOpFor needs the mode
    // as the caller gave it.
    const int original = mat.alphaMode;
    if (grSimplifyMaterial(&mat, source, &colour)) return;
    // The steps below divide by these sizes.
    if (w == 0 || h == 0) return;
    const int op = grRectOpFor(mat, original, mirror);
    if (op == BLITOP_NONE) {
        grUnknownMaterialBox(mat);
        return;
    }
    // The source rectangle must lie in the image: the loops do not check.
    if (sx < 0 || sy < 0 || sw < 0 || sh < 0) return;
    // An empty source size counts as one pixel: its step is 0, yet the loop still reads column sx
    // or row sy.
    if ((int64_t)sx + (sw > 0 ? sw : 1) > source->width || (int64_t)sy + (sh > 0 ? sh : 1) > source->height) return;

    const bool mx = w < 0, my = h < 0;
    const int64_t bw = std::llabs((int64_t)w), bh = std::llabs((int64_t)h);
    // Source pixels per destination pixel in 16.16 fixed point, rounded down so that the last
    // column stays inside the rectangle. With sw 10 and bw 3 the step is 218453, which reads
    // columns 0, 3 and 6.
    const int64_t stepX = ((int64_t)sw << 16) / bw;
    const int64_t stepY = ((int64_t)sh << 16) / bh;

    const sGrClip clip = grTargetClip(target);
    const int64_t cx0 = clip.x0, cy0 = clip.y0, cx1 = clip.x1, cy1 = clip.y1;

    int64_t x0, cols, y0, rows, su = sx, sv = sy;
    if (!clipAxis(x, bw, cx0, cx1, stepX, mx, &x0, &cols, &su)) return;
    if (!clipAxis(y, bh, cy0, cy1, stepY, my, &y0, &rows, &sv)) return;

    grFreeSpans(target);  // drawn into: its spans no longer hold
    grSetBlitFrame(target, source, frame);
    if (!g_blitDst || !g_blitSrc) return;
    // Pitches are in bytes and pixels are 16 bits wide, so half the pitch is the row distance in
    // pixels.
    const ptrdiff_t tp = target->pitch / 2;
    sBlitJob j;
    // A mirrored axis is written from its far end backwards: x 10 and w -4 cover pixels 10 to 13,
    // starting at 13 with a step of -1.
    const int64_t firstX = mx ? x0 + cols - 1 : x0, firstY = my ? y0 + rows - 1 : y0;
    j.dst = g_blitDst + firstY * tp + firstX;
    j.dstStepX = mx ? -1 : 1;
    j.dstStepY = my ? -tp : tp;
    j.src = g_blitSrc;
    j.srcPitch = source->pitch / 2;
    j.alpha = g_blitAlpha;
    j.alphaPitch = source->width;
    j.u0 = (uint32_t)su << 16;
    j.v0 = (uint32_t)sv << 16;
    j.stepX = (uint32_t)stepX;
    j.stepY = (uint32_t)stepY;
    j.cols = (int)cols;
    j.rows = (int)rows;
    j.colour = colour.Value();
    j.key = source->hasKeyPixels != 0;
    // These loops read the alpha map without testing the pointer, so without a map nothing is
    // drawn.
    if (!j.alpha && grBlitOpUsesAlpha(op)) return;
    j.spanFirst = nullptr;
    j.spanRuns = nullptr;
    // The target's clip covers all its images; a source rectangle may
    // cover the frame's whole image.  Both are at least a pixel here.
    const int64_t th = (int64_t)target->height * (target->imageCount ? target->imageCount : 1);
    j.bounds.dstLo = g_blitDst;
    // The end is one past the last row's last pixel, without that row's padding: two rows of width
    // 100 at a pitch of 128 pixels end at offset 228.
    j.bounds.dstHi = g_blitDst + (th - 1) * tp + target->width;
    j.bounds.srcLo = g_blitSrc;
    j.bounds.srcHi = g_blitSrc + (ptrdiff_t)(source->height - 1) * j.srcPitch + source->width;
    if (j.alpha) {
        j.bounds.alphaLo = j.alpha;
        j.bounds.alphaHi = j.alpha + (size_t)source->height * source->width;
    }
    // The spans pay where the sprite is drawn across its width, 1:1 along
    // the row; a glyph cut from a font's atlas does not.
    if (source->spans && sx == 0 && sw == source->width && stepX == 0x10000) {
        // An alpha op prefers the visible spans. One that also skips black pixels can fall back on
        // the nonBlack spans when the visible list is empty; with no list the loops process full
        // rows.
        const sGrSpanList* list = nullptr;
        if (grBlitOpUsesAlpha(op) && !source->spans->visible.first.empty()) list = &source->spans->visible;
        else if (grBlitOpSkipsBlack(op, j.key) && !source->spans->nonBlack.first.empty())
            list = &source->spans->nonBlack;
        if (list) {
            // Each image has source->height entries in first, so image 2 of a sprite 16 rows high
            // starts at entry 32. The entries index the whole runs array, which is why spanRuns is
            // not offset.
            j.spanFirst = list->first.data() + (size_t)grImageIndex(source, frame) * source->height;
            j.spanRuns = list->runs.data();
        }
    }
    grBlitRun(op, j);
}

void SpriteBltRect(sMaterial material, CSprite* target, int x, int y, int w, int h, CSprite* source, int sx, int sy,
                   int sw, int sh, int frame, sColor colour) {
    // Negative sizes would mirror in spriteBlt, so they are refused here; zero sizes are dropped
    // there.
    if (w < 0 || h < 0) return;
    spriteBlt(material, target, x, y, w, h, source, sx, sy, sw, sh, frame, colour, false);
}

void SpriteBltMirror(sMaterial material, CSprite* target, int x, int y, int w, int h, CSprite* source, int sx,
                     int sy, int sw, int sh, int frame, sColor colour) {
    spriteBlt(material, target, x, y, w, h, source, sx, sy, sw, sh, frame, colour, true);
}

static void blitAny(sMaterial m, int x, int y, int w, int h, CSprite* s, int sx, int sy, int sw, int sh, sColor c,
                    int frame) {
    // A single negative size is enough to need the mirror blitter. Zero sizes also take that
    // branch and end in spriteBlt without drawing.
    if (w > 0 && h > 0) SpriteBltRect(m, g_renderTarget, x, y, w, h, s, sx, sy, sw, sh, frame, c);
    else SpriteBltMirror(m, g_renderTarget, x, y, w, h, s, sx, sy, sw, sh, frame, c);
}

static bool regionInside(const CSprite* s, int sx, int sy, int sw, int sh) {
    // The sums are 64 bits wide so that a large offset plus size cannot wrap and pass. An empty
    // region on the far edge passes here, but spriteBlt still rejects it.
    return sx >= 0 && sy >= 0 && sw >= 0 && sh >= 0 && (int64_t)sx + sw <= s->width && (int64_t)sy + sh <= s->height;
}

static void warnRegion4(const CSprite* s, int sx, int sy, int sw, int sh) {
    logPrintf("WARNING: grDraw() have problem with region (%d,%d,%d,%d) from Sprite(%s, %d, %d).\n", sx, sy, sw, sh,
              s->file, s->width, s->height);
}

void grDraw(int x, int y, CSprite* handle, int frame) {
    if (!handle || !g_renderTarget) return;
    SpriteBltRect(MAT_STANDARD, g_renderTarget, x, y, handle->width, handle->height, handle, 0, 0, handle->width,
                  handle->height, frame, sColor(COLOR_WHITE));
}

void grDrawRegion(int x, int y, int w, int h, CSprite* handle, int sx, int sy, int frame) {
    if (!handle || !g_renderTarget) return;
    // The region is drawn 1:1 and the signs only flip it: w -16 with sx 32 reads columns 32 to 47
    // and puts column 47 at x.
    const int sw = w < 0 ? -w : w, sh = h < 0 ? -h : h;
    // Every glyph comes through here: the whole region must lie in the image.
    if (!regionInside(handle, sx, sy, sw, sh)) {
        logPrintf("WARNING: grDraw() have problem with region (%d,%d) from Sprite(%s, %d, %d).\n", sx, sy,
                  handle->file, handle->width, handle->height);
        return;
    }
    blitAny(MAT_STANDARD, x, y, w, h, handle, sx, sy, sw, sh, sColor(COLOR_WHITE), frame);
}

void grDrawStretch(int x, int y, int w, int h, CSprite* handle, int sx, int sy, int sw, int sh, int frame) {
    if (!handle || !g_renderTarget) return;
    // Empty sizes return before the region test, so they log no warning.
    if (w == 0 || h == 0 || sw == 0 || sh == 0) return;
    if (!regionInside(handle, sx, sy, sw, sh)) {
        warnRegion4(handle, sx, sy, sw, sh);
        return;
    }
    blitAny(MAT_STANDARD, x, y, w, h, handle, sx, sy, sw, sh, sColor(COLOR_WHITE), frame);
}

void grDrawMat(sMaterial material, int x, int y, CSprite* handle, sColor colour, int frame) {
    // An alpha of 14 or less draws nothing; 15 is the lowest value that goes on to the blitter.
    if (!handle || !g_renderTarget || colour.a < 15) return;
    SpriteBltRect(material, g_renderTarget, x, y, handle->width, handle->height, handle, 0, 0, handle->width,
                  handle->height, frame, colour);
}

void grDrawMatRegion(sMaterial material, int x, int y, int w, int h, CSprite* handle, int sx, int sy,
                     sColor colour, int frame) {
    if (!handle || !g_renderTarget) return;
    if (w == 0 || h == 0 || colour.a < 15) return;
    // The destination size doubles as the source size, so a negative w or h fails this test and is
    // logged instead of mirrored.
    if (!regionInside(handle, sx, sy, w, h)) {
        warnRegion4(handle, sx, sy, w, h);
        return;
    }
    SpriteBltRect(material, g_renderTarget, x, y, w, h, handle, sx, sy, w, h, frame, colour);
}

void grDrawMatStretch(sMaterial material, int x, int y, int w, int h, CSprite* handle, int sx, int sy, int sw,
                      int sh, sColor colour, int frame) {
    if (!handle || !g_renderTarget) return;
    if (w == 0 || h == 0 || sw == 0 || sh == 0 || colour.a < 15) return;
    if (!regionInside(handle, sx, sy, sw, sh)) {
        warnRegion4(handle, sx, sy, sw, sh);
        return;
    }
    // Only w and h may be negative here, to mirror the draw; negative sw or sh has already failed
    // the region test.
    blitAny(material, x, y, w, h, handle, sx, sy, sw, sh, colour, frame);
}
