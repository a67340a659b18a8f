// The loop bodies of the rectangle blitters, included by the loop files
// only (once per instruction set).  Include every standard header before
// a target pragma, set BLIT_VEC_BYTES, then include this file.
#pragma once

#include "engine/gr/blit_core.h"
#include "engine/gr/blit_pixel.h"
#include "engine/gr/blit_rows.h"
#include "engine/gr/blit_spans.h"

namespace {

// One pixel: S source, M alpha-map value, D destination -> new D.
template <int OP, bool KEY>
PG_BLIT_INLINE uint16_t blitPixel(uint32_t s, int m, uint32_t d, const sPixCtx& c) {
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
    return grBlitOpUsesAlpha(OP);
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

// One vector of a run; where the alpha map is clear or solid throughout,
// without the blend.  (Ops without a solid form gain too little from the
// clear test alone: their clear stretches are the spans' business.)
template <int OP, bool KEY>
PG_BLIT_INLINE vU16 blitVec(const uint16_t* d, const uint16_t* s, const uint8_t* a, int x, const sVecCtx& vc) {
    vS16 m = {};
    if constexpr (vecHasSolidForm<OP>()) {
        const int cover = vecCover(a + x);
        if (cover == 0) return vecLoad(d + x);
        if (cover == 2) return vecSolid<OP>(vecLoad(s + x), vc);
    }
    if constexpr (blitUsesAlpha<OP>()) m = vecLoadAlpha(a + x);
    return vecPixel<OP, KEY>(vecLoad(s + x), m, vecLoad(d + x), vc);
}

// Whether the vector of `size`-byte elements starting k elements before p
// lies in [lo, hi); addresses compared as integers, so that nothing points
// outside a buffer.
PG_BLIT_INLINE bool blitVecFits(const void* p, int k, const void* lo, const void* hi, int size) {
    const uintptr_t at = (uintptr_t)p, from = (uintptr_t)lo, to = (uintptr_t)hi;
    const uintptr_t back = (uintptr_t)k * (uintptr_t)size, len = (uintptr_t)kVecLanes * (uintptr_t)size;
    return at >= from + back && at - back + len <= to;
}

constexpr int16_t kLaneIndex[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
static_assert(kVecLanes <= 32);

// A run narrower than a vector worked on inside one whole vector of the
// buffers: the run takes lanes [k, k + n), the other lanes store back the
// destination pixels they read.  The vector starts at the run (k = 0) or
// ends with it; false when neither fits.
template <int OP, bool KEY>
PG_BLIT_INLINE bool blitRowWindow(uint16_t* d, const uint16_t* s, const uint8_t* a, int n, const sVecCtx& vc,
                                  const sBlitBounds& b) {
    if (!b.dstLo) return false;
    for (const int k : {0, kVecLanes - n}) {
        if (!blitVecFits(d, k, b.dstLo, b.dstHi, 2) || !blitVecFits(s, k, b.srcLo, b.srcHi, 2)) continue;
        if (blitUsesAlpha<OP>() && !blitVecFits(a, k, b.alphaLo, b.alphaHi, 1)) continue;
        uint16_t* w = d - k;
        const vU16 before = vecLoad(w);
        const vU16 r = blitVec<OP, KEY>(w, s - k, blitUsesAlpha<OP>() ? a - k : a, 0, vc);
        vS16 lane;
        std::memcpy(&lane, kLaneIndex, sizeof lane);
        const vS16 inRun = (lane >= (int16_t)k) & (lane < (int16_t)(k + n));
        vecStore(w, inRun ? r : before);
        return true;
    }
    return false;
}

// Fewer pixels than a vector holds: inside a vector of the buffers where
// one fits, else copied into one, worked on together and copied back (the
// lanes beyond n are never stored).
template <int OP, bool KEY>
__attribute__((noinline)) void blitRowNarrow(uint16_t* __restrict d, const uint16_t* __restrict s, const uint8_t* __restrict a, int n,
                          const sPixCtx& c, const sVecCtx& vc, const sBlitBounds& b) {
    if (blitRowWindow<OP, KEY>(d, s, a, n, vc, b)) return;
    if (n < 4) {
        for (int x = 0; x < n; ++x) d[x] = blitPixel<OP, KEY>(s[x], blitUsesAlpha<OP>() ? a[x] : 255, d[x], c);
        return;
    }
    uint16_t sb[kVecLanes] = {}, db[kVecLanes] = {};
    uint8_t ab[kVecLanes] = {};
    std::memcpy(sb, s, (size_t)n * 2);
    std::memcpy(db, d, (size_t)n * 2);
    vS16 m = {};
    if constexpr (blitUsesAlpha<OP>()) {
        std::memcpy(ab, a, (size_t)n);
        m = vecLoadAlpha(ab);
    }
    vecStore(db, vecPixel<OP, KEY>(vecLoad(sb), m, vecLoad(db), vc));
    std::memcpy(d, db, (size_t)n * 2);
}

// A run of n >= kVecLanes destination pixels, vec(x) giving the vector at
// x.  The last vector ends at the run's end: it is worked out first, from
// the destination as it was, and stored last, so where it overlaps the
// vector before it both write the same values.
template <typename Vec>
PG_BLIT_INLINE void blitVectors(uint16_t* d, int n, Vec vec) {
    const int last = n - kVecLanes;
    const vU16 tail = vec(last);
    for (int x = 0; x < last; x += kVecLanes) vecStore(d + x, vec(x));
    vecStore(d + last, tail);
}

// One run of n destination pixels with their source pixels and alpha
// values laid out alongside, a vector at a time.
template <int OP, bool KEY>
PG_BLIT_INLINE void blitRow(uint16_t* __restrict d, const uint16_t* __restrict s, const uint8_t* __restrict a, int n,
                    const sPixCtx& c, const sVecCtx& vc, const sBlitBounds& b) {
    if constexpr (OP == BLITOP_1230 && !KEY) {
        std::memcpy(d, s, (size_t)n * 2);
        return;
    }
    if (n < kVecLanes) {
        blitRowNarrow<OP, KEY>(d, s, a, n, c, vc, b);
        return;
    }
    blitVectors(d, n, [&](int x) PG_BLIT_INLINE_LAMBDA { return blitVec<OP, KEY>(d, s, a, x, vc); });
}

// The same for a run drawn right to left at 1:1: d[0] takes the source
// pixel at s[0] and d[k] the one at s[-k].
template <int OP, bool KEY>
PG_BLIT_INLINE vU16 blitVecReversed(uint16_t* d, const uint16_t* s, const uint8_t* a, int x, const sVecCtx& vc) {
    vS16 m = {};
    if constexpr (vecHasSolidForm<OP>()) {
        const int cover = vecCover(a - x - (kVecLanes - 1));
        if (cover == 0) return vecLoad(d + x);
        if (cover == 2) return vecSolid<OP>(vecReverse(vecLoad(s - x - (kVecLanes - 1))), vc);
    }
    if constexpr (blitUsesAlpha<OP>()) m = vecReverse(vecLoadAlpha(a - x - (kVecLanes - 1)));
    const vU16 sv = vecReverse(vecLoad(s - x - (kVecLanes - 1)));
    return vecPixel<OP, KEY>(sv, m, vecLoad(d + x), vc);
}

template <int OP, bool KEY>
inline void blitRowReversed(uint16_t* __restrict d, const uint16_t* __restrict s, const uint8_t* __restrict a, int n,
                            const sPixCtx& c, const sVecCtx& vc) {
    if (n < kVecLanes) {
        for (int x = 0; x < n; ++x) d[x] = blitPixel<OP, KEY>(s[-x], blitUsesAlpha<OP>() ? a[-x] : 255, d[x], c);
        return;
    }
    blitVectors(d, n, [&](int x) PG_BLIT_INLINE_LAMBDA { return blitVecReversed<OP, KEY>(d, s, a, x, vc); });
}

// Calls run(y, sy, a, b) for each span [a, b) of source row sy that lies
// in the job's columns, for every destination row y.
template <typename Run>
PG_BLIT_INLINE void blitEachSpan(const sBlitJob& j, Run run) {
    const ptrdiff_t sx0 = (ptrdiff_t)(j.u0 >> 16), sx1 = sx0 + j.cols;
    uint32_t v = j.v0;
    for (int y = 0; y < j.rows; ++y, v += j.stepY) {
        const ptrdiff_t sy = (ptrdiff_t)(v >> 16);
        for (uint32_t r = j.spanFirst[sy], e = j.spanFirst[sy + 1]; r < e; ++r) {
            const ptrdiff_t a = j.spanRuns[r].x0 > sx0 ? j.spanRuns[r].x0 : sx0;
            const ptrdiff_t b = j.spanRuns[r].x1 < sx1 ? j.spanRuns[r].x1 : sx1;
            if (a < b) run(y, sy, a, b);
        }
    }
}

// Rows mirrored at 1:1: the source row runs backwards under the kernel.
template <int OP, bool KEY>
void blitLoopMirrored(const sBlitJob& j) {
    const sPixCtx c = pxMakeCtx(j.colour);
    const sVecCtx vc = vecMakeCtx(c);
    uint16_t* d = j.dst - (j.cols - 1);  // the lowest address written in a row
    uint32_t v = j.v0;
    // The lowest address takes the last source column.
    const ptrdiff_t sxLast = (ptrdiff_t)(j.u0 >> 16) + j.cols - 1;
    if (j.spanFirst) {
        // Source columns [a, b) land at d[sxLast - (b - 1)] onwards.
        blitEachSpan(j, [&](int y, ptrdiff_t sy, ptrdiff_t a, ptrdiff_t b) {
            const uint8_t* arow = blitUsesAlpha<OP>() ? j.alpha + sy * j.alphaPitch + (b - 1) : nullptr;
            blitRowReversed<OP, KEY>(d + y * j.dstStepY + (sxLast - (b - 1)), j.src + sy * j.srcPitch + (b - 1), arow,
                                     (int)(b - a), c, vc);
        });
        return;
    }
    for (int y = 0; y < j.rows; ++y, v += j.stepY, d += j.dstStepY) {
        const ptrdiff_t sy = (ptrdiff_t)(v >> 16);
        const uint8_t* arow = blitUsesAlpha<OP>() ? j.alpha + sy * j.alphaPitch + sxLast : nullptr;
        blitRowReversed<OP, KEY>(d, j.src + sy * j.srcPitch + sxLast, arow, j.cols, c, vc);
    }
}

// Rows that read one source pixel per destination pixel, left to right:
// the kernel runs straight on the source row.
template <int OP, bool KEY>
void blitLoopContiguous(const sBlitJob& j) {
    const sPixCtx c = pxMakeCtx(j.colour);
    const sVecCtx vc = vecMakeCtx(c);
    uint16_t* drow = j.dst;
    uint32_t v = j.v0;
    const uint32_t sx0 = j.u0 >> 16;
    if constexpr (OP == BLITOP_1230 && !KEY) {
        // Whole images of the same pitch copy in one go.
        if (j.stepY == 0x10000u && j.dstStepY == j.srcPitch && j.cols == j.srcPitch) {
            std::memcpy(drow, j.src + (ptrdiff_t)(v >> 16) * j.srcPitch + sx0, (size_t)j.cols * j.rows * 2);
            return;
        }
    }
    if (j.spanFirst) {
        blitEachSpan(j, [&](int y, ptrdiff_t sy, ptrdiff_t a, ptrdiff_t b) {
            const uint8_t* arow = blitUsesAlpha<OP>() ? j.alpha + sy * j.alphaPitch + a : nullptr;
            blitRow<OP, KEY>(drow + y * j.dstStepY + (a - sx0), j.src + sy * j.srcPitch + a, arow, (int)(b - a), c,
                             vc, j.bounds);
        });
        return;
    }
    for (int y = 0; y < j.rows; ++y, v += j.stepY, drow += j.dstStepY) {
        const ptrdiff_t sy = (ptrdiff_t)(v >> 16);
        const uint8_t* arow = blitUsesAlpha<OP>() ? j.alpha + sy * j.alphaPitch + sx0 : nullptr;
        blitRow<OP, KEY>(drow, j.src + sy * j.srcPitch + sx0, arow, j.cols, c, vc, j.bounds);
    }
}

// Scaled or mirrored rows: the source columns of a stretch of the row are
// worked out once, in destination address order; each row then gathers
// its pixels (again only when the source row changes) and runs the kernel.
template <int OP, bool KEY>
void blitLoopGather(const sBlitJob& j) {
    enum { kSpan = 2048 };
    const sPixCtx c = pxMakeCtx(j.colour);
    const sVecCtx vc = vecMakeCtx(c);
    uint16_t col[kSpan];
    uint16_t sbuf[kSpan];
    uint8_t abuf[kSpan];
    const bool back = j.dstStepX < 0;
    // The gathered rows start their buffers: a narrow run's vector may
    // only start at the run there.
    const sBlitBounds bounds{j.bounds.dstLo, j.bounds.dstHi, sbuf, sbuf + kSpan, abuf, abuf + kSpan};
    for (int x0 = 0; x0 < j.cols; x0 += kSpan) {
        const int n = j.cols - x0 < kSpan ? j.cols - x0 : (int)kSpan;
        // The same wrap-around sum as the plain loop's running u.
        uint32_t u = j.u0 + (uint32_t)x0 * j.stepX;
        for (int i = 0; i < n; ++i, u += j.stepX) col[back ? n - 1 - i : i] = (uint16_t)(u >> 16);
        if (n < kVecLanes) {
            // A narrow run's vector reads past it: defined values there.
            std::memset(sbuf + n, 0, sizeof(uint16_t) * (size_t)(kVecLanes - n));
            std::memset(abuf + n, 0, (size_t)(kVecLanes - n));
        }
        // The flat colour never gathers its pixels; the kernel still
        // loads (and ignores) them.
        if constexpr (OP == BLITOP_2330) std::memset(sbuf, 0, sizeof(uint16_t) * (size_t)n);
        uint16_t* d = back ? j.dst - x0 - (n - 1) : j.dst + x0;
        uint32_t v = j.v0;
        ptrdiff_t lastRow = -1;
        for (int y = 0; y < j.rows; ++y, v += j.stepY, d += j.dstStepY) {
            const ptrdiff_t sy = (ptrdiff_t)(v >> 16);
            if (sy != lastRow) {
                const uint16_t* srow = j.src + sy * j.srcPitch;
                if constexpr (OP == BLITOP_2330) {
                    // The flat colour reads only the alpha map.
                    const uint8_t* arow = j.alpha + sy * j.alphaPitch;
                    for (int k = 0; k < n; ++k) abuf[k] = arow[col[k]];
                } else if constexpr (blitUsesAlpha<OP>()) {
                    const uint8_t* arow = j.alpha + sy * j.alphaPitch;
                    for (int k = 0; k < n; ++k) {
                        const unsigned sx = col[k];
                        sbuf[k] = srow[sx];
                        abuf[k] = arow[sx];
                    }
                } else {
                    for (int k = 0; k < n; ++k) sbuf[k] = srow[col[k]];
                }
                lastRow = sy;
            }
            blitRow<OP, KEY>(d, sbuf, abuf, n, c, vc, bounds);
        }
    }
}

template <int OP, bool KEY, bool FAST>
void blitRunOne(const sBlitJob& j) {
    if constexpr (FAST) {
        if (j.stepX == 0x10000u && j.dstStepX == 1) blitLoopContiguous<OP, KEY>(j);
        else if (j.stepX == 0x10000u && j.dstStepX == -1) blitLoopMirrored<OP, KEY>(j);
        else blitLoopGather<OP, KEY>(j);
    } else {
        blitLoop<OP, KEY>(j);
    }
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
