// The rectangle blit loops on plain pixel views (no sprites): one loop per
// material, chosen once per call.  The sprite-level blitters (blit.h) clip
// and fill in a job; tests and benchmarks may call the core directly.
#pragma once

#include <cstddef>
#include <cstdint>

struct sGrRun;

// The extent of each buffer a blit touches, first element to one past
// the last: the destination's, the frame's pixels and its alpha map.  With
// them a run narrower than a vector is worked on inside a whole vector
// that fits the buffers, the pixels around it stored back unchanged.
struct sBlitBounds {
    const uint16_t* dstLo = nullptr;
    const uint16_t* dstHi = nullptr;
    const uint16_t* srcLo = nullptr;
    const uint16_t* srcHi = nullptr;
    const uint8_t* alphaLo = nullptr;
    const uint8_t* alphaHi = nullptr;
};

// One clipped blit.  dst points at the first destination pixel written;
// it moves by dstStepX pixels per column and dstStepY pixels per row
// (negative along a mirrored axis).  Source column = u >> 16 and source row
// = v >> 16, both growing by their step.
struct sBlitJob {
    uint16_t* dst;
    ptrdiff_t dstStepX;
    ptrdiff_t dstStepY;
    const uint16_t* src;      // the frame's first row
    ptrdiff_t srcPitch;       // in pixels
    const uint8_t* alpha;     // the frame's first alpha row, or null
    ptrdiff_t alphaPitch;     // in bytes
    uint32_t u0, v0, stepX, stepY;
    int cols, rows;
    uint32_t colour;          // 0xAARRGGBB
    bool key;                 // the source has pixels of value 0 to skip
    // Optional (the fast loops of unscaled rows use it): the source rows'
    // spans outside which this op leaves the destination as it is; row
    // sy's runs are spanRuns[spanFirst[sy]] .. spanRuns[spanFirst[sy + 1] - 1].
    const uint32_t* spanFirst;
    const sGrRun* spanRuns;
    // Optional: the buffers' extents (sBlitBounds); null where unknown.
    sBlitBounds bounds;
};

// Loop ids, one per pixel operation.
enum eBlitOp : int {
    BLITOP_NONE = 0,
    BLITOP_1230,   // key: S
    BLITOP_1430,   // key: mul(S)
    BLITOP_1730,   // key: addK(S)
    BLITOP_1330,   // key: K (the flat-colour material on a sprite without alpha map)
    BLITOP_2330,   // M: K
    BLITOP_2230,   // M: S
    BLITOP_2430,   // M: mul(S)
    BLITOP_2730,   // M: addK(S)
    BLITOP_4230,   // M x A: S
    BLITOP_4430,   // M x A: mul(S)
    BLITOP_3230,   // key: blend(S, D, A)
    BLITOP_3430,   // skip 0: blend(mul(S), D, A)
    BLITOP_3430K,  // key: blend(mul(S), D, A) (the mirror blitter's form)
    BLITOP_1231,   // skip 0: addSat(S, D)
    BLITOP_2231,   // skip 0, M: addSat(S x M, D)
    BLITOP_2431,   // skip 0, M: addSat(S x C x M, D)
    BLITOP_X731,   // skip 0: d + s + k clamped
    BLITOP_X431,   // skip 0: addClamp(mul(S), D)
    BLITOP_COUNT
};

// The ops that read the source's alpha map.
constexpr bool grBlitOpUsesAlpha(int op) {
    return op == BLITOP_2330 || op == BLITOP_2230 || op == BLITOP_2430 || op == BLITOP_2730 || op == BLITOP_4230 ||
           op == BLITOP_4430 || op == BLITOP_2231 || op == BLITOP_2431;
}

// The ops that leave the destination as it is where the source pixel is 0
// (key: whether the job's key is set).
constexpr bool grBlitOpSkipsBlack(int op, bool key) {
    return op == BLITOP_3430 || op == BLITOP_1231 || op == BLITOP_2231 || op == BLITOP_2431 || op == BLITOP_X731 ||
           op == BLITOP_X431 ||
           (key && (op == BLITOP_1230 || op == BLITOP_1430 || op == BLITOP_1730 || op == BLITOP_1330 ||
                    op == BLITOP_3230 || op == BLITOP_3430K));
}

// Code paths: the plain loop, and the fast loops (contiguous rows) for the
// baseline instruction set and for AVX2.  All give the same bytes.
enum eBlitPath : int { BLITPATH_PLAIN = 0, BLITPATH_FAST = 1, BLITPATH_AVX2 = 2, BLITPATH_AUTO = 3 };

// Runs one op on a job by the chosen path (AUTO: the best this CPU has).
void grBlitRun(int op, const sBlitJob& job, int path = BLITPATH_AUTO);
// True when the path can run on this CPU.
bool grBlitPathAvailable(int path);
// The path AUTO uses; tests and benchmarks may force one.
void grBlitSetPath(int path);
int grBlitGetPath();

// Per-path entry points (blit_core.cpp and blit_core_avx2.cpp).
void grBlitRunPlain(int op, const sBlitJob& job);
void grBlitRunFast(int op, const sBlitJob& job);
void grBlitRunAvx2(int op, const sBlitJob& job);
