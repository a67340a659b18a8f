// Plain and baseline-fast blit loops, and the choice between the paths.
#include "engine/gr/blit_core.h"

#include <cstring>

#define BLIT_VEC_BYTES 16
#include "engine/gr/blit_loops.h"

void grBlitRunPlain(int op, const sBlitJob& job) { blitDispatch<false>(op, job); }
void grBlitRunFast(int op, const sBlitJob& job) { blitDispatch<true>(op, job); }

static int s_blitPath = BLITPATH_AUTO;  // constant-initialised

// Whether the rows the job reads may share memory with the rows it writes.
static bool blitOverlaps(const sBlitJob& j) {
    const uintptr_t srcLo = (uintptr_t)j.src;
    const uint64_t lastRow = ((uint64_t)j.v0 + (uint64_t)j.stepY * (uint64_t)(j.rows - 1)) >> 16;
    const uintptr_t srcHi = srcLo + (uintptr_t)((lastRow + 1) * (uint64_t)(j.srcPitch > 0 ? j.srcPitch : 0) * 2);
    const ptrdiff_t dy = j.dstStepY * (j.rows - 1), dx = j.dstStepX * (j.cols - 1);
    const uintptr_t d0 = (uintptr_t)j.dst, d1 = (uintptr_t)(j.dst + dy + dx);
    const uintptr_t e0 = (uintptr_t)(j.dst + dy), e1 = (uintptr_t)(j.dst + dx);
    uintptr_t lo = d0, hi = d0;
    const uintptr_t corners[3] = {d1, e0, e1};
    for (uintptr_t p : corners) {
        if (p < lo) lo = p;
        if (p > hi) hi = p;
    }
    return lo < srcHi && srcLo < hi + 2;
}

bool grBlitPathAvailable(int path) {
    switch (path) {
        case BLITPATH_PLAIN:
        case BLITPATH_FAST:
        case BLITPATH_AUTO: return true;
#if defined(__x86_64__) || defined(__i386__)
        case BLITPATH_AVX2: return __builtin_cpu_supports("avx2");
#endif
        default: return false;
    }
}

void grBlitSetPath(int path) { s_blitPath = path; }
int grBlitGetPath() { return s_blitPath; }

void grBlitRun(int op, const sBlitJob& job, int path) {
    if (job.cols <= 0 || job.rows <= 0) return;
    if (path == BLITPATH_AUTO) path = s_blitPath;
    // The fast loops read a row before writing it; a sprite drawn onto
    // itself must see the pixel-by-pixel order of the plain loop.
    if (path != BLITPATH_PLAIN && blitOverlaps(job)) path = BLITPATH_PLAIN;
    if (path == BLITPATH_AUTO) {
        static const int best = grBlitPathAvailable(BLITPATH_AVX2) ? BLITPATH_AVX2 : BLITPATH_FAST;
        path = best;
    }
    switch (path) {
        case BLITPATH_PLAIN: grBlitRunPlain(op, job); break;
        case BLITPATH_AVX2:
            if (grBlitPathAvailable(BLITPATH_AVX2)) {
                grBlitRunAvx2(op, job);
                break;
            }
            [[fallthrough]];
        default: grBlitRunFast(op, job); break;
    }
}
