// Per-pixel arithmetic on RGB565 words, shared by the blit loops, the
// triangle rasteriser and the fills.  Everything is integer and exact:
// the loops of every path must give the same bytes.
//
// The helpers sit in an unnamed namespace on purpose: the loop files are
// compiled for different instruction sets, and each must get its own copy
// instead of sharing one inline definition through the linker.
#pragma once

#include <cstdint>

// Forced: with a loop per material and instruction set, the compiler's
// own limits leave these as calls inside the hottest loops.
#ifndef PG_BLIT_INLINE
#define PG_BLIT_INLINE inline __attribute__((always_inline))
#endif
// The same for a lambda handed to a row loop: left out of line, every
// vector of a row became a call through its captures.
#ifndef PG_BLIT_INLINE_LAMBDA
#define PG_BLIT_INLINE_LAMBDA __attribute__((always_inline))
#endif

namespace {

// Draw colour and the derived values every loop needs.
struct sPixCtx {
    int cr, cg, cb;   // colour channels, 8 bits
    int a;            // colour alpha, 8 bits
    int kr, kg, kb;   // colour as RGB565 channels
    uint16_t k;       // colour as RGB565
};

PG_BLIT_INLINE sPixCtx pxMakeCtx(uint32_t argb) {
    sPixCtx c;
    c.cr = (int)((argb >> 16) & 0xFF);
    c.cg = (int)((argb >> 8) & 0xFF);
    c.cb = (int)(argb & 0xFF);
    c.a = (int)(argb >> 24);
    c.kr = c.cr >> 3;
    c.kg = c.cg >> 2;
    c.kb = c.cb >> 3;
    c.k = (uint16_t)((c.kr << 11) | (c.kg << 5) | c.kb);
    return c;
}

PG_BLIT_INLINE int pxR(uint32_t p) { return (int)(p >> 11) & 31; }
PG_BLIT_INLINE int pxG(uint32_t p) { return (int)(p >> 5) & 63; }
PG_BLIT_INLINE int pxB(uint32_t p) { return (int)p & 31; }
PG_BLIT_INLINE uint16_t pxPack(int r, int g, int b) { return (uint16_t)((r << 11) | (g << 5) | b); }
PG_BLIT_INLINE int pxMin(int a, int b) { return a < b ? a : b; }

// d + floor((x - d) * a / 256) per channel; a = 256 gives x, a = 0 gives d.
PG_BLIT_INLINE uint16_t pxBlend(uint32_t x, uint32_t d, int a) {
    const int dr = pxR(d), dg = pxG(d), db = pxB(d);
    const int r = dr + (((pxR(x) - dr) * a) >> 8);
    const int g = dg + (((pxG(x) - dg) * a) >> 8);
    const int b = db + (((pxB(x) - db) * a) >> 8);
    return pxPack(r, g, b);
}

// Opacity with the two thresholds: below 16 nothing, 240 and above solid.
PG_BLIT_INLINE int pxEff(int m) { return m < 16 ? 0 : (m >= 240 ? 256 : m); }

PG_BLIT_INLINE uint16_t pxMul(uint32_t s, const sPixCtx& c) {
    return pxPack((pxR(s) * c.cr) >> 8, (pxG(s) * c.cg) >> 8, (pxB(s) * c.cb) >> 8);
}

PG_BLIT_INLINE uint16_t pxAddK(uint32_t s, const sPixCtx& c) {
    return pxPack(pxMin(pxR(s) + c.kr, 31), pxMin(pxG(s) + c.kg, 63), pxMin(pxB(s) + c.kb, 31));
}

// Saturating add on the packed word (the lowest bits of red and green are
// dropped so each channel's carry lands in a free bit).
PG_BLIT_INLINE uint16_t pxAddSat(uint32_t x, uint32_t d) {
    const uint32_t t = (d & 0xF7DFu) + (x & 0xF7DFu);
    const uint32_t q = t & 0x10820u;
    return (uint16_t)(t | (q - (q >> 5)));
}

PG_BLIT_INLINE uint16_t pxAddClamp(uint32_t x, uint32_t d) {
    return pxPack(pxMin(pxR(x) + pxR(d), 31), pxMin(pxG(x) + pxG(d), 63), pxMin(pxB(x) + pxB(d), 31));
}

}  // namespace
