// Plain and baseline-fast blit loops, and the choice between the paths.
#include "engine/gr/blit_core.h"

#include "engine/gr/blit_loops.h"

void grBlitRunPlain(int op, const sBlitJob& job) { blitDispatch<false>(op, job); }
void grBlitRunFast(int op, const sBlitJob& job) { blitDispatch<true>(op, job); }

static int s_blitPath = BLITPATH_AUTO;  // constant-initialised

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
