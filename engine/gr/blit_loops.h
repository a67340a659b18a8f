// The loop bodies of the rectangle blitters, included by the loop files
// only (once per instruction set).  Include every standard header before
// a target pragma, then this file.
#pragma once

#include "engine/gr/blit_core.h"
#include "engine/gr/blit_pixel.h"

namespace {

// One pixel: S source, M alpha-map value, D destination -> new D.
template <int OP, bool KEY>
inline uint16_t blitPixel(uint32_t s, int m, uint32_t d, const sPixCtx& c) {
    if constexpr (OP == BLITOP_1230) {
        return (KEY && s == 0) ? (uint16_t)d : (uint16_t)s;
    } else if constexpr (OP == BLITOP_1430) {
        return (KEY && s == 0) ? (uint16_t)d : pxMul(s, c);
    } else if constexpr (OP == BLITOP_1730) {
        return (KEY && s == 0) ? (uint16_t)d : pxAddK(s, c);
    } else if constexpr (OP == BLITOP_1330) {
        return (KEY && s == 0) ? (uint16_t)d : c.k;
    } else if constexpr (OP == BLITOP_2330) {
        return pxBlend(c.k, d, pxEff(m));
    } else if constexpr (OP == BLITOP_2230) {
        return pxBlend(s, d, pxEff(m));
    } else if constexpr (OP == BLITOP_2430) {
        return pxBlend(pxMul(s, c), d, pxEff(m));
    } else if constexpr (OP == BLITOP_2730) {
        return pxBlend(pxAddK(s, c), d, pxEff(m));
    } else if constexpr (OP == BLITOP_4230) {
        return pxBlend(s, d, pxEff((m * c.a) >> 8));
    } else if constexpr (OP == BLITOP_4430) {
        return pxBlend(pxMul(s, c), d, pxEff((m * c.a) >> 8));
    } else if constexpr (OP == BLITOP_3230) {
        return (KEY && s == 0) ? (uint16_t)d : pxBlend(s, d, c.a);
    } else if constexpr (OP == BLITOP_3430) {
        return s == 0 ? (uint16_t)d : pxBlend(pxMul(s, c), d, c.a);
    } else if constexpr (OP == BLITOP_3430K) {
        return (KEY && s == 0) ? (uint16_t)d : pxBlend(pxMul(s, c), d, c.a);
    } else if constexpr (OP == BLITOP_1231) {
        return s == 0 ? (uint16_t)d : pxAddSat(s, d);
    } else if constexpr (OP == BLITOP_2231) {
        const uint16_t x = pxPack((pxR(s) * m) >> 8, (pxG(s) * m) >> 8, (pxB(s) * m) >> 8);
        return (s == 0 || m < 16) ? (uint16_t)d : pxAddSat(x, d);
    } else if constexpr (OP == BLITOP_2431) {
        const uint16_t x = pxPack((pxR(s) * c.cr * m) >> 16, (pxG(s) * c.cg * m) >> 16, (pxB(s) * c.cb * m) >> 16);
        return (s == 0 || m < 16) ? (uint16_t)d : pxAddSat(x, d);
    } else if constexpr (OP == BLITOP_X731) {
        return s == 0 ? (uint16_t)d
                      : pxPack(pxMin(pxR(d) + pxR(s) + c.kr, 31), pxMin(pxG(d) + pxG(s) + c.kg, 63),
                               pxMin(pxB(d) + pxB(s) + c.kb, 31));
    } else if constexpr (OP == BLITOP_X431) {
        return s == 0 ? (uint16_t)d : pxAddClamp(pxMul(s, c), d);
    } else {
        return (uint16_t)d;
    }
}

template <int OP>
constexpr bool blitUsesAlpha() {
    return OP == BLITOP_2330 || OP == BLITOP_2230 || OP == BLITOP_2430 || OP == BLITOP_2730 ||
           OP == BLITOP_4230 || OP == BLITOP_4430 || OP == BLITOP_2231 || OP == BLITOP_2431;
}

// The general loop: any step, any direction.
template <int OP, bool KEY>
void blitLoop(const sBlitJob& j) {
    const sPixCtx c = pxMakeCtx(j.colour);
    uint16_t* drow = j.dst;
    uint32_t v = j.v0;
    for (int y = 0; y < j.rows; ++y, v += j.stepY, drow += j.dstStepY) {
        const ptrdiff_t sy = (ptrdiff_t)(v >> 16);
        const uint16_t* srow = j.src + sy * j.srcPitch;
        const uint8_t* arow = blitUsesAlpha<OP>() ? j.alpha + sy * j.alphaPitch : nullptr;
        uint16_t* dp = drow;
        uint32_t u = j.u0;
        for (int x = 0; x < j.cols; ++x, u += j.stepX, dp += j.dstStepX) {
            const uint32_t sx = u >> 16;
            const int m = blitUsesAlpha<OP>() ? arow[sx] : 255;
            *dp = blitPixel<OP, KEY>(srow[sx], m, *dp, c);
        }
    }
}

// Rows read one source pixel per destination pixel, left to right: simple
// enough for the compiler to vectorise.
template <int OP, bool KEY>
void blitLoopContiguous(const sBlitJob& j) {
    const sPixCtx c = pxMakeCtx(j.colour);
    uint16_t* drow = j.dst;
    uint32_t v = j.v0;
    const uint32_t sx0 = j.u0 >> 16;
    const int n = j.cols;
    for (int y = 0; y < j.rows; ++y, v += j.stepY, drow += j.dstStepY) {
        const ptrdiff_t sy = (ptrdiff_t)(v >> 16);
        const uint16_t* __restrict srow = j.src + sy * j.srcPitch + sx0;
        uint16_t* __restrict dp = drow;
        if constexpr (OP == BLITOP_1230 && !KEY) {
            for (int x = 0; x < n; ++x) dp[x] = srow[x];
        } else if constexpr (blitUsesAlpha<OP>()) {
            const uint8_t* __restrict arow = j.alpha + sy * j.alphaPitch + sx0;
            for (int x = 0; x < n; ++x) dp[x] = blitPixel<OP, KEY>(srow[x], arow[x], dp[x], c);
        } else {
            for (int x = 0; x < n; ++x) dp[x] = blitPixel<OP, KEY>(srow[x], 255, dp[x], c);
        }
    }
}

template <int OP, bool KEY, bool FAST>
void blitRunOne(const sBlitJob& j) {
    if (FAST && j.stepX == 0x10000u && j.dstStepX == 1) blitLoopContiguous<OP, KEY>(j);
    else blitLoop<OP, KEY>(j);
}

template <bool FAST>
void blitDispatch(int op, const sBlitJob& j) {
#define PG_BLIT_CASE(id)                                   \
    case id:                                               \
        if (j.key) blitRunOne<id, true, FAST>(j);          \
        else blitRunOne<id, false, FAST>(j);               \
        break;
    switch (op) {
        PG_BLIT_CASE(BLITOP_1230)
        PG_BLIT_CASE(BLITOP_1430)
        PG_BLIT_CASE(BLITOP_1730)
        PG_BLIT_CASE(BLITOP_1330)
        PG_BLIT_CASE(BLITOP_3230)
        PG_BLIT_CASE(BLITOP_3430K)
        case BLITOP_2330: blitRunOne<BLITOP_2330, false, FAST>(j); break;
        case BLITOP_2230: blitRunOne<BLITOP_2230, false, FAST>(j); break;
        case BLITOP_2430: blitRunOne<BLITOP_2430, false, FAST>(j); break;
        case BLITOP_2730: blitRunOne<BLITOP_2730, false, FAST>(j); break;
        case BLITOP_4230: blitRunOne<BLITOP_4230, false, FAST>(j); break;
        case BLITOP_4430: blitRunOne<BLITOP_4430, false, FAST>(j); break;
        case BLITOP_3430: blitRunOne<BLITOP_3430, false, FAST>(j); break;
        case BLITOP_1231: blitRunOne<BLITOP_1231, false, FAST>(j); break;
        case BLITOP_2231: blitRunOne<BLITOP_2231, false, FAST>(j); break;
        case BLITOP_2431: blitRunOne<BLITOP_2431, false, FAST>(j); break;
        case BLITOP_X731: blitRunOne<BLITOP_X731, false, FAST>(j); break;
        case BLITOP_X431: blitRunOne<BLITOP_X431, false, FAST>(j); break;
        default: break;
    }
#undef PG_BLIT_CASE
}

}  // namespace
