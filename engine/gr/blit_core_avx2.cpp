// The blit loops compiled for AVX2; chosen at run time when the CPU has it.
// Standard headers first: nothing shared may be built for this target.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/gr/blit_core.h"

// clang builds (the fuzz targets) take the baseline loops.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC target("avx2")
#pragma GCC optimize("O3")
#define BLIT_VEC_BYTES 32
#include "engine/gr/blit_loops.h"
void grBlitRunAvx2(int op, const sBlitJob& job) { blitDispatch<true>(op, job); }
#pragma GCC pop_options
#else
void grBlitRunAvx2(int op, const sBlitJob& job) { grBlitRunFast(op, job); }
#endif
