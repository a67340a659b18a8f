// Small hand-made sprites for the drawing tests (and the blit benchmark):
// memory sprites whose pixels the test writes itself.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/gr/sprite.h"

// Seeded numbers for random scenes: the same on every run and machine.
struct Lcg {
    uint32_t s;
    uint32_t next() {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    int range(int lo, int hi) { return lo + (int)(next() % (uint32_t)(hi - lo + 1)); }
};

struct SpriteDeleter {
    void operator()(CSpriteExt* s) const { delete s; }
};
using SpritePtr = std::unique_ptr<CSpriteExt, SpriteDeleter>;

// w x h pixels (row by row); alpha empty for none; key -1: set when a pixel is 0.
inline void fillPic(CSpriteExt* s, int w, int h, const std::vector<uint16_t>& px, const std::vector<uint8_t>& alpha,
                    int key) {
    s->width = (int16_t)w;
    s->height = (int16_t)h;
    s->loadedHeight = (int16_t)h;
    s->pitch = (uint16_t)(2 * w);
    s->clipX0 = s->clipY0 = 0;
    s->clipX1 = (int16_t)w;
    s->clipY1 = (int16_t)h;
    s->pixels = (uint16_t*)std::calloc((size_t)w * h + 1, 2);
    for (size_t i = 0; i < px.size() && i < (size_t)w * h; ++i) s->pixels[i] = px[i];
    if (!alpha.empty()) {
        s->alpha = (uint8_t*)std::calloc((size_t)w * h + 1, 1);
        std::memcpy(s->alpha, alpha.data(), alpha.size() < (size_t)w * h ? alpha.size() : (size_t)w * h);
    }
    bool anyZero = false;
    for (int i = 0; i < w * h; ++i) anyZero |= s->pixels[i] == 0;
    s->hasKeyPixels = key < 0 ? (anyZero ? 1 : 0) : (key ? 1 : 0);
}

inline SpritePtr makePic(int w, int h, const std::vector<uint16_t>& px, const std::vector<uint8_t>& alpha = {},
                         int key = -1) {
    SpritePtr s(new CSpriteExt());
    fillPic(s.get(), w, h, px, alpha, key);
    return s;
}

inline SpritePtr makeTarget(int w, int h, uint16_t fill) {
    return makePic(w, h, std::vector<uint16_t>((size_t)w * h, fill), {}, 0);
}

inline uint16_t pixelAt(const CSprite* s, int x, int y) { return s->pixels[(size_t)y * (s->pitch / 2) + x]; }

inline std::vector<uint16_t> pixelsOf(const CSprite* s) {
    std::vector<uint16_t> v;
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x) v.push_back(pixelAt(s, x, y));
    return v;
}

// FNV-1a over a target's pixels, on from h (start at 1469598103934665603).
inline uint64_t fnvPixels(uint64_t h, const CSprite* t) {
    for (uint16_t p : pixelsOf(t)) {
        h ^= p;
        h *= 1099511628211ull;
    }
    return h;
}

// Makes t the render target for the scope.
struct TargetScope {
    CSprite* old;
    explicit TargetScope(CSprite* t) : old(grGetTarget()) { grSetTarget(t); }
    ~TargetScope() { grSetTarget(old); }
};
