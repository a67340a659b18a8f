// Row kernels of the fast blit paths: one run of destination pixels with
// its source pixels and alpha values side by side, computed BLIT_VEC_BYTES
// at a time with GCC vector types and finished pixel by pixel.  Every lane
// does exactly the integer arithmetic of blitPixel (blit_loops.h), so the
// bytes are those of the plain loop.
//
// The including file sets BLIT_VEC_BYTES (16 for the baseline build, 32
// inside the AVX2 target region); everything here is internal to it.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/gr/blit_core.h"
#include "engine/gr/blit_pixel.h"

#ifndef BLIT_VEC_BYTES
#error "set BLIT_VEC_BYTES before including blit_rows.h"
#endif

namespace {

constexpr int kVecLanes = BLIT_VEC_BYTES / 2;

typedef uint16_t vU16 __attribute__((vector_size(BLIT_VEC_BYTES)));
typedef int16_t vS16 __attribute__((vector_size(BLIT_VEC_BYTES)));
typedef uint8_t vU8 __attribute__((vector_size(BLIT_VEC_BYTES / 2)));
typedef uint32_t vU32 __attribute__((vector_size(BLIT_VEC_BYTES * 2)));

// The draw colour broadcast into lanes.
struct sVecCtx {
    vS16 cr, cg, cb, a;
    vS16 kr, kg, kb;
    vU16 k;
};

PG_BLIT_INLINE sVecCtx vecMakeCtx(const sPixCtx& c) {
    sVecCtx v;
    const vS16 zero = {};
    v.cr = zero + (int16_t)c.cr;
    v.cg = zero + (int16_t)c.cg;
    v.cb = zero + (int16_t)c.cb;
    v.a = zero + (int16_t)c.a;
    v.kr = zero + (int16_t)c.kr;
    v.kg = zero + (int16_t)c.kg;
    v.kb = zero + (int16_t)c.kb;
    v.k = (vU16){} + c.k;
    return v;
}

PG_BLIT_INLINE vU16 vecLoad(const uint16_t* p) {
    vU16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
PG_BLIT_INLINE vS16 vecLoadAlpha(const uint8_t* p) {
    vU8 v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_convertvector(v, vS16);
}
PG_BLIT_INLINE void vecStore(uint16_t* p, vU16 v) { std::memcpy(p, &v, sizeof v); }

// Lanes in reverse order (clang spells GCC's shuffle differently).
#if defined(__clang__)
#if BLIT_VEC_BYTES == 32
#define BLIT_REVERSE(v) __builtin_shufflevector(v, v, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#else
#define BLIT_REVERSE(v) __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0)
#endif
PG_BLIT_INLINE vS16 vecReverse(vS16 v) { return BLIT_REVERSE(v); }
PG_BLIT_INLINE vU16 vecReverse(vU16 v) { return BLIT_REVERSE(v); }
#undef BLIT_REVERSE
#elif BLIT_VEC_BYTES == 32
PG_BLIT_INLINE vS16 vecReverse(vS16 v) {
    return __builtin_shuffle(v, (vS16){15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
}
PG_BLIT_INLINE vU16 vecReverse(vU16 v) {
    return __builtin_shuffle(v, (vU16){15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
}
#else
PG_BLIT_INLINE vS16 vecReverse(vS16 v) { return __builtin_shuffle(v, (vS16){7, 6, 5, 4, 3, 2, 1, 0}); }
PG_BLIT_INLINE vU16 vecReverse(vU16 v) { return __builtin_shuffle(v, (vU16){7, 6, 5, 4, 3, 2, 1, 0}); }
#endif

PG_BLIT_INLINE vS16 vecR(vU16 p) { return (vS16)(p >> 11); }
PG_BLIT_INLINE vS16 vecG(vU16 p) { return (vS16)((p >> 5) & 63); }
PG_BLIT_INLINE vS16 vecB(vU16 p) { return (vS16)(p & 31); }
PG_BLIT_INLINE vU16 vecPack(vS16 r, vS16 g, vS16 b) { return (vU16)((r << 11) | (g << 5) | b); }
PG_BLIT_INLINE vS16 vecMin(vS16 a, vS16 b) { return a < b ? a : b; }

// Products stay inside 16 bits: |x - d| <= 63 and a <= 256.
PG_BLIT_INLINE vU16 vecBlend(vU16 x, vU16 d, vS16 a) {
    const vS16 dr = vecR(d), dg = vecG(d), db = vecB(d);
    return vecPack(dr + (((vecR(x) - dr) * a) >> 8), dg + (((vecG(x) - dg) * a) >> 8),
                   db + (((vecB(x) - db) * a) >> 8));
}

PG_BLIT_INLINE vS16 vecEff(vS16 m) {
    const vS16 zero = {};
    return m < 16 ? zero : (m >= 240 ? zero + 256 : m);
}

PG_BLIT_INLINE vU16 vecMul(vU16 s, const sVecCtx& c) {
    // c x Cc <= 63 x 255 fits 16 bits.
    return vecPack((vS16)((vU16)(vecR(s) * c.cr) >> 8), (vS16)((vU16)(vecG(s) * c.cg) >> 8),
                   (vS16)((vU16)(vecB(s) * c.cb) >> 8));
}

PG_BLIT_INLINE vU16 vecAddK(vU16 s, const sVecCtx& c) {
    const vS16 zero = {};
    return vecPack(vecMin(vecR(s) + c.kr, zero + 31), vecMin(vecG(s) + c.kg, zero + 63),
                   vecMin(vecB(s) + c.kb, zero + 31));
}

// The saturating add in 16-bit lanes: red's carry (bit 16 of the sum) is
// found from the halves, which cannot carry into it from below because
// bit 5 is clear in both operands.
PG_BLIT_INLINE vU16 vecAddSat(vU16 x, vU16 d) {
    const vU16 dm = d & 0xF7DF, xm = x & 0xF7DF;
    const vU16 t = dm + xm;
    const vU16 q = t & 0x0820;
    const vU16 redCarry = ((dm >> 1) + (xm >> 1)) >> 15;
    return t | (q - (q >> 5)) | (vU16)(redCarry * 0xF800);
}

PG_BLIT_INLINE vU16 vecAddClamp(vU16 x, vU16 d) {
    const vS16 zero = {};
    return vecPack(vecMin(vecR(x) + vecR(d), zero + 31), vecMin(vecG(x) + vecG(d), zero + 63),
                   vecMin(vecB(x) + vecB(d), zero + 31));
}

// floor(a x b / 65536) per lane: one instruction where the CPU has it.
PG_BLIT_INLINE vU16 vecMulHi(vU16 a, vU16 b) {
#if BLIT_VEC_BYTES == 32 && (defined(__x86_64__) || defined(__i386__))
    return (vU16)__builtin_ia32_pmulhuw256((vS16)a, (vS16)b);
#elif BLIT_VEC_BYTES == 16 && defined(__SSE2__)
    return (vU16)__builtin_ia32_pmulhuw128((vS16)a, (vS16)b);
#else
    const vU32 p = __builtin_convertvector(a, vU32) * __builtin_convertvector(b, vU32);
    return __builtin_convertvector(p >> 16, vU16);
#endif
}

// A vector's alpha values at a glance: 0 when every one is below 16 (the
// destination stays), 2 when every one is 240 or more (solid), else 1.
// The thresholds are whole high nibbles, so eight bytes test at once.
PG_BLIT_INLINE int vecCover(const uint8_t* a) {
#if BLIT_VEC_BYTES == 32 && (defined(__x86_64__) || defined(__i386__))
    // One test gives both: no high nibble set, every high nibble full.
    typedef long long v2i64 __attribute__((vector_size(16)));
    v2i64 v;
    std::memcpy(&v, a, sizeof v);
    const v2i64 nibbles = (v2i64){} + (long long)0xF0F0F0F0F0F0F0F0ull;
    if (__builtin_ia32_ptestz128(v, nibbles)) return 0;
    return __builtin_ia32_ptestc128(v, nibbles) ? 2 : 1;
#else
    uint64_t w[kVecLanes / 8];
    std::memcpy(w, a, sizeof w);
    uint64_t any = 0, all = ~0ull;
    for (uint64_t x : w) {
        const uint64_t hi = x & 0xF0F0F0F0F0F0F0F0ull;
        any |= hi;
        all &= hi;
    }
    return any == 0 ? 0 : all == 0xF0F0F0F0F0F0F0F0ull ? 2 : 1;
#endif
}

// The ops whose solid pixels need no blend, and what they draw there.
template <int OP>
constexpr bool vecHasSolidForm() {
    return OP == BLITOP_2230 || OP == BLITOP_2330 || OP == BLITOP_2430 || OP == BLITOP_2730;
}
template <int OP>
PG_BLIT_INLINE vU16 vecSolid(vU16 s, const sVecCtx& c) {
    if constexpr (OP == BLITOP_2330) return c.k;
    else if constexpr (OP == BLITOP_2430) return vecMul(s, c);
    else if constexpr (OP == BLITOP_2730) return vecAddK(s, c);
    else return s;
}

template <int OP, bool KEY>
PG_BLIT_INLINE vU16 vecPixel(vU16 s, vS16 m, vU16 d, const sVecCtx& c) {
    const vS16 zero = {};
    if constexpr (OP == BLITOP_1230) {
        return KEY ? (s == 0 ? d : s) : s;
    } else if constexpr (OP == BLITOP_1430) {
        return KEY ? (s == 0 ? d : vecMul(s, c)) : vecMul(s, c);
    } else if constexpr (OP == BLITOP_1730) {
        return KEY ? (s == 0 ? d : vecAddK(s, c)) : vecAddK(s, c);
    } else if constexpr (OP == BLITOP_1330) {
        return KEY ? (s == 0 ? d : c.k) : c.k;
    } else if constexpr (OP == BLITOP_2330) {
        return vecBlend(c.k, d, vecEff(m));
    } else if constexpr (OP == BLITOP_2230) {
        return vecBlend(s, d, vecEff(m));
    } else if constexpr (OP == BLITOP_2430) {
        return vecBlend(vecMul(s, c), d, vecEff(m));
    } else if constexpr (OP == BLITOP_2730) {
        return vecBlend(vecAddK(s, c), d, vecEff(m));
    } else if constexpr (OP == BLITOP_4230) {
        return vecBlend(s, d, vecEff((vS16)(((vU16)m * (vU16)c.a) >> 8)));
    } else if constexpr (OP == BLITOP_4430) {
        return vecBlend(vecMul(s, c), d, vecEff((vS16)(((vU16)m * (vU16)c.a) >> 8)));
    } else if constexpr (OP == BLITOP_3230) {
        const vU16 r = vecBlend(s, d, c.a);
        return KEY ? (s == 0 ? d : r) : r;
    } else if constexpr (OP == BLITOP_3430) {
        return s == 0 ? d : vecBlend(vecMul(s, c), d, c.a);
    } else if constexpr (OP == BLITOP_3430K) {
        const vU16 r = vecBlend(vecMul(s, c), d, c.a);
        return KEY ? (s == 0 ? d : r) : r;
    } else if constexpr (OP == BLITOP_1231) {
        return s == 0 ? d : vecAddSat(s, d);
    } else if constexpr (OP == BLITOP_2231) {
        const vU16 x = vecPack((vecR(s) * m) >> 8, (vecG(s) * m) >> 8, (vecB(s) * m) >> 8);
        return ((s == 0) | (m < 16)) ? d : vecAddSat(x, d);
    } else if constexpr (OP == BLITOP_2431) {
        const vU16 um = (vU16)m;
        const vU16 x = vecPack((vS16)vecMulHi((vU16)(vecR(s) * c.cr), um), (vS16)vecMulHi((vU16)(vecG(s) * c.cg), um),
                               (vS16)vecMulHi((vU16)(vecB(s) * c.cb), um));
        return ((s == 0) | (m < 16)) ? d : vecAddSat(x, d);
    } else if constexpr (OP == BLITOP_X731) {
        const vU16 r = vecPack(vecMin(vecR(d) + vecR(s) + c.kr, zero + 31), vecMin(vecG(d) + vecG(s) + c.kg, zero + 63),
                               vecMin(vecB(d) + vecB(s) + c.kb, zero + 31));
        return s == 0 ? d : r;
    } else if constexpr (OP == BLITOP_X431) {
        return s == 0 ? d : vecAddClamp(vecMul(s, c), d);
    } else {
        return d;
    }
}

}  // namespace
