/*
 * Cuts a screen triangle into horizontal spans and fills each with a pixel loop whose material is
 * fixed at compile time. SpriteBlt turns away what it cannot draw, then converts the vertices into
 * texture steps kept in one sTriSetup that its spans share. triSpanFor picks the loop once per
 * triangle; triSpan walks a row and hands texels to triPixel. The buffer pointers come from
 * globals filled by grSetBlitFrame, so that call must come before they are read.
 */
#include "engine/gr/raster.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/gr/blit_pixel.h"
#include "engine/gr/sprite.h"

namespace {

// A new op needs a branch in triPixel and a case in both triSpanFor and grTriOpFor. If it reads
// the alpha map it must be listed in triUsesAlphaOp too, or triSpan passes it m = 255.
enum eTriOp : int {
    TRI_NONE = 0,
    TRI_1230,  // skip 0: T
    TRI_3230,  // all: blend(T, D, A)
    TRI_2230,  // M: T
    TRI_4230,  // M x A: T
    TRI_2430,  // M (240 still blends): mul(T)
    TRI_3430,  // all: blend(mul(T), D, A)
    TRI_4430,  // M x A, no solid threshold: mul(T)
    TRI_1231,  // skip 0: addSat(T, D)
    TRI_1431,  // all: addClamp(mul(T), D)
    TRI_2431,  // M: d + T x C x M clamped
    TRI_1430,  // key: mul(T) (the tinted material on a sprite without alpha map)
    TRI_2231,  // skip 0, M: addSat(T x M, D) (the additive material with a near-white colour)
};

// Because OP is a template argument, each instantiation keeps one branch and the pixel loop never
// tests the material. Branches that skip a pixel return d, so the caller can store the result
// unconditionally.
template <int OP>
inline uint16_t triPixel(uint32_t t, int m, uint32_t d, const sPixCtx& c, bool key) {
    if constexpr (OP == TRI_1230) return t == 0 ? (uint16_t)d : (uint16_t)t;
    else if constexpr (OP == TRI_3230) return pxBlend(t, d, c.a);
    else if constexpr (OP == TRI_2230) return pxBlend(t, d, pxEff(m));
    else if constexpr (OP == TRI_4230) return pxBlend(t, d, pxEff((m * c.a) >> 8));
    else if constexpr (OP == TRI_2430) return pxBlend(pxMul(t, c), d, m < 16 ? 0 : (m > 240 ? 256 : m));
    else if constexpr (OP == TRI_3430) return pxBlend(pxMul(t, c), d, c.a);
    else if constexpr (OP == TRI_4430) {
        // Map and colour alpha combine to one weight: m = 128 and c.a = 128 give 64. Weights under
        // 16 leave the destination as it was.
        const int a = (m * c.a) >> 8;
        return pxBlend(pxMul(t, c), d, a < 16 ? 0 : a);
    } else if constexpr (OP == TRI_1231) return t == 0 ? (uint16_t)d : pxAddSat(t, d);
    else if constexpr (OP == TRI_1431) return pxAddClamp(pxMul(t, c), d);
    else if constexpr (OP == TRI_2431) {
        if (m < 16) return (uint16_t)d;
        // Two 8-bit factors are multiplied in, hence the shift by 16. With red 20, c.cr 128 and m
        // 128 the term is 5; on a destination red of 28 that makes 33, clamped to 31 so it cannot
        // spill into the next field.
        return pxPack(pxMin(pxR(d) + ((pxR(t) * c.cr * m) >> 16), 31), pxMin(pxG(d) + ((pxG(t) * c.cg * m) >> 16), 63),
                      pxMin(pxB(d) + ((pxB(t) * c.cb * m) >> 16), 31));
    } else if constexpr (OP == TRI_1430) return (key && t == 0) ? (uint16_t)d : pxMul(t, c);
    else if constexpr (OP == TRI_2231) {
        if (t == 0 || m < 16) return (uint16_t)d;
        return pxAddSat(pxPack((pxR(t) * m) >> 8, (pxG(t) * m) >> 8, (pxB(t) * m) >> 8), d);
    } else return (uint16_t)d;
}

// Must agree with triPixel's use of m: SpriteBlt relies on it to refuse sprites without a map, and
// triSpan to decide whether s.alpha may be read.
constexpr bool triUsesAlphaOp(int op) {
    return op == TRI_2230 || op == TRI_4230 || op == TRI_2430 || op == TRI_4430 || op == TRI_2431 || op == TRI_2231;
}

struct sTriSetup {
    // u counts columns, but v counts rows times w. For w = 64, row 3.5 is held as 224 * 1024, and
    // shifting the integer part by log2(w) gives row 3.
    int64_t dudx, dudy, u0, dvdx, dvdy, v0;  // 10 fraction bits
    int w, h, shift;                          // shift: log2(w), or -1
    const uint16_t* src;
    // Counted in 16-bit pixels, like dstPitch, while the sprites store bytes.
    ptrdiff_t srcPitch;
    const uint8_t* alpha;
    uint16_t* dst;
    ptrdiff_t dstPitch;
    sPixCtx c;
    bool key;
};

// One span: x from xs by dir (+1 or -1), n pixels, on row y.
template <int OP>
void triSpan(const sTriSetup& s, int64_t xs, int dir, int64_t n, int64_t y) {
    // Evaluated afresh for each span, so rounding errors do not add up from row to row. The added
    // terms are half a column and half a row, which makes the later shifts round to nearest.
    int64_t U = s.dudx * xs + s.dudy * y + s.u0 + 512;
    int64_t V = s.dvdx * xs + s.dvdy * y + s.v0 + 512 * (int64_t)s.w;
    const int64_t du = dir > 0 ? s.dudx : -s.dudx, dv = dir > 0 ? s.dvdx : -s.dvdx;
    const int64_t rows = (int64_t)s.h * s.w;
    uint16_t* dp = s.dst + y * s.dstPitch + xs;
    for (int64_t i = 0; i < n; ++i, U += du, V += dv, dp += dir) {
        const int64_t u = U >> 10, r = V >> 10;
        // Rounded edges and steps can land just outside the image. Such pixels are skipped, since
        // a row past the end would belong to the next stacked image or lie beyond the buffer.
        if (u < 0 || u >= s.w || r < 0 || r >= rows) continue;
        const int64_t row = s.shift >= 0 ? (r >> s.shift) : r / s.w;
        const int m = triUsesAlphaOp(OP) ? s.alpha[row * s.w + u] : 255;
        *dp = triPixel<OP>(s.src[row * s.srcPitch + u], m, *dp, s.c, s.key);
    }
}

typedef void (*TriSpanFn)(const sTriSetup&, int64_t, int, int64_t, int64_t);

// SpriteBlt calls the result without a null test, so each op that grTriOpFor can return, other
// than TRI_NONE, needs a case here.
TriSpanFn triSpanFor(int op) {
    switch (op) {
        case TRI_1230: return triSpan<TRI_1230>;
        case TRI_3230: return triSpan<TRI_3230>;
        case TRI_2230: return triSpan<TRI_2230>;
        case TRI_4230: return triSpan<TRI_4230>;
        case TRI_2430: return triSpan<TRI_2430>;
        case TRI_3430: return triSpan<TRI_3430>;
        case TRI_4430: return triSpan<TRI_4430>;
        case TRI_1231: return triSpan<TRI_1231>;
        case TRI_1431: return triSpan<TRI_1431>;
        case TRI_2431: return triSpan<TRI_2431>;
        case TRI_1430: return triSpan<TRI_1430>;
        case TRI_2231: return triSpan<TRI_2231>;
        default: return nullptr;
    }
}

// Set-up values are computed in double and clamped before they become
// integers, so zoomed or near-degenerate triangles cannot overflow.
constexpr double kFixLimit = 17592186044416.0;  // 2^44: sums with x, y stay inside 64 bits

int64_t toFixed(double v) {
    // True for NaN alone, which has no integer value to convert to.
    if (!(v == v)) return 0;
    if (v > kFixLimit) v = kFixLimit;
    if (v < -kFixLimit) v = -kFixLimit;
    return (int64_t)std::nearbyint(v);
}

constexpr double kCoordLimit = 1048576.0;  // 2^20 pixels

// Only the edges are snapped to whole pixels; the texture planes in SpriteBlt use the unrounded
// positions.
int64_t toPixel(float v) {
    double d = v;
    if (!(d == d)) d = 0;
    if (d > kCoordLimit) d = kCoordLimit;
    if (d < -kCoordLimit) d = -kCoordLimit;
    return (int64_t)std::nearbyint(d);
}

}  // namespace

// Expects a material already reduced by grSimplifyMaterial. For a value not listed, SpriteBlt
// calls grUnknownMaterialBox and draws nothing.
int grTriOpFor(sMaterial m) {
    switch (m.Value()) {
        case grMatValue(1, 2, 1, 30): return TRI_1230;
        case grMatValue(3, 2, 1, 30): return TRI_3230;
        case grMatValue(2, 2, 1, 30): return TRI_2230;
        case grMatValue(4, 2, 1, 30): return TRI_4230;
        case grMatValue(2, 4, 1, 30): return TRI_2430;
        case grMatValue(3, 4, 1, 30): return TRI_3430;
        case grMatValue(4, 4, 1, 30): return TRI_4430;
        case grMatValue(1, 2, 1, 31): return TRI_1231;
        case grMatValue(1, 4, 1, 31): return TRI_1431;
        case grMatValue(2, 4, 1, 31): return TRI_2431;
        case grMatValue(1, 4, 1, 30): return TRI_1430;
        case grMatValue(2, 2, 1, 31): return TRI_2231;
        default: return TRI_NONE;
    }
}

void SpriteBlt(sMaterial material, float x0, float y0, float x1, float y1, float x2, float y2, CSprite* handle,
               float u0, float v0, float u1, float v1, float u2, float v2, sColor colour, int frame) {
    CSprite* target = g_renderTarget;
    if (!target || !handle) return;
    // Takes material and colour by pointer and may change them, so the op and the colour context
    // are derived afterwards.
    if (grSimplifyMaterial(&material, handle, &colour)) return;
    const int op = grTriOpFor(material);
    if (op == TRI_NONE) {
        grUnknownMaterialBox(material);
        return;
    }
    if (handle->width <= 0 || handle->height <= 0) return;
    grSetBlitFrame(target, handle, frame);
    if (!g_blitDst || !g_blitSrc) return;
    if (triUsesAlphaOp(op) && !g_blitAlpha) return;

    const double X0 = x0, Y0 = y0, X1 = x1, Y1 = y1, X2 = x2, Y2 = y2;
    // Twice the signed area, negative for clockwise vertices: (0,0), (10,0), (0,10) gives -100.
    double area = (X0 - X2) * (Y0 - Y1) - (X0 - X1) * (Y0 - Y2);
    if (area > 0.00001) return;
    // Keeps the divisions below away from zero; toFixed then limits the huge gradients that may
    // result.
    if (std::fabs(area) < 0.00001) area = 0.00001;

    sTriSetup s;
    s.w = handle->width;
    s.h = handle->height;
    s.shift = -1;
    if ((s.w & (s.w - 1)) == 0) {
        s.shift = 0;
        while ((1 << s.shift) < s.w) ++s.shift;
    }
    const double su = (double)s.w * 1024.0, sv = (double)s.h * s.w * 1024.0;
    const double U0 = u0, U1 = u1, U2 = u2, V0 = v0, V1 = v1, V2 = v2;
    // Gradients of the planes through the three vertices. In the triangle above, u = 0, 1, 0 gives
    // dudx = -10 / -100 = 0.1, a full image width over 10 pixels.
    const double dudx = ((U0 - U2) * (Y0 - Y1) - (U0 - U1) * (Y0 - Y2)) / area;
    const double dudy = ((U0 - U2) * (X0 - X1) - (U0 - U1) * (X0 - X2)) / (-area);
    const double dvdx = ((V0 - V2) * (Y0 - Y1) - (V0 - V1) * (Y0 - Y2)) / area;
    const double dvdy = ((V0 - V2) * (X0 - X1) - (V0 - V1) * (X0 - X2)) / (-area);
    s.dudx = toFixed(dudx * su);
    s.dudy = toFixed(dudy * su);
    // The value at screen position (0,0), so triSpan can insert absolute x and y.
    s.u0 = toFixed((U0 - dudx * X0 - dudy * Y0) * su);
    s.dvdx = toFixed(dvdx * sv);
    s.dvdy = toFixed(dvdy * sv);
    s.v0 = toFixed((V0 - dvdx * X0 - dvdy * Y0) * sv);
    s.src = g_blitSrc;
    s.srcPitch = handle->pitch / 2;
    s.alpha = g_blitAlpha;
    s.dst = g_blitDst;
    s.dstPitch = target->pitch / 2;
    s.c = pxMakeCtx(colour.Value());
    s.key = handle->hasKeyPixels != 0;

    // Sort by the unrounded y; the parity of the permutation says on which
    // side the long edge lies.
    const float ys[3] = {y0, y1, y2};
    const float xs[3] = {x0, x1, x2};
    int idx[3] = {0, 1, 2};
    int swaps = 0;
    // The strict comparison leaves equal heights in their given order and adds no swap, which
    // keeps the parity right for flat tops and bottoms.
    for (int i = 1; i < 3; ++i)
        for (int k = i; k > 0 && ys[idx[k - 1]] > ys[idx[k]]; --k) {
            const int t = idx[k];
            idx[k] = idx[k - 1];
            idx[k - 1] = t;
            ++swaps;
        }
    // With clockwise vertices an even permutation puts the long edge, top to bottom, on the left;
    // an odd one puts it on the right.
    const bool leftToRight = (swaps & 1) == 0;
    const int64_t xT = toPixel(xs[idx[0]]), yT = toPixel(ys[idx[0]]);
    const int64_t xM = toPixel(xs[idx[1]]), yM = toPixel(ys[idx[1]]);
    const int64_t xB = toPixel(xs[idx[2]]), yB = toPixel(ys[idx[2]]);

    const sGrClip clip = grTargetClip(target);
    const int64_t cx0 = clip.x0, cy0 = clip.y0, cx1 = clip.x1, cy1 = clip.y1;

    const TriSpanFn span = triSpanFor(op);
    const int64_t slopeL = yB != yT ? ((xB - xT) * 1024) / (yB - yT) : 0;
    // Fills rows ya up to but not including yb. Both edges are computed from the row number, so
    // rows clipped off the top need no stepping through.
    auto part = [&](int64_t ya, int64_t yb, int64_t sx0, int64_t sy0, int64_t slopeS) {
        const int64_t yStart = ya > cy0 ? ya : cy0;
        const int64_t yEnd = yb < cy1 ? yb : cy1;
        for (int64_t y = yStart; y < yEnd; ++y) {
            const int64_t xa = (xT * 1024 + (y - yT) * slopeL) >> 10;
            const int64_t xb = (sx0 * 1024 + (y - sy0) * slopeS) >> 10;
            if (leftToRight) {
                const int64_t a = xa > cx0 ? xa : cx0, b = xb < cx1 ? xb : cx1;
                if (b > a) span(s, a, 1, b - a, y);
            } else {
                // Both ends are drawn here, hence the + 1: a = 10 and b = 7 fill four pixels.
                const int64_t a = xa < cx1 - 1 ? xa : cx1 - 1, b = xb > cx0 ? xb : cx0;
                if (a >= b) span(s, a, -1, a - b + 1, y);
            }
        }
    };
    // The middle row belongs to the lower part alone. The two tests also keep the slope divisors
    // above zero.
    if (yM > yT) part(yT, yM, xT, yT, ((xM - xT) * 1024) / (yM - yT));
    if (yB > yM) part(yM, yB, xM, yM, ((xB - xM) * 1024) / (yB - yM));
}
