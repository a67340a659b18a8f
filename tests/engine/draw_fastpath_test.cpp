// The dispatched fast loops give the same bytes as the plain ones: seeded
// random sprites, clips, mirrors, scales, colours and alpha maps, hashed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/gr/blit.h"
#include "engine/gr/blit_core.h"
#include "engine/gr/sprite.h"
#include "draw_test_util.h"

namespace {

const sMaterial kMaterials[] = {
    {1, 2, 1, 30}, {1, 4, 1, 30}, {1, 7, 1, 30}, {2, 3, 1, 30}, {2, 2, 1, 30}, {2, 4, 1, 30},
    {2, 7, 1, 30}, {4, 2, 1, 30}, {4, 4, 1, 30}, {3, 2, 1, 30}, {3, 4, 1, 30}, {1, 2, 1, 31},
    {2, 2, 1, 31}, {2, 4, 1, 31}, {1, 7, 1, 31}, {2, 4, 1, 31}, {1, 4, 1, 31},
};

// Draws the same seeded scene through one path and hashes every result.
uint64_t runScene(int path, uint32_t seed) {
    grBlitSetPath(path);
    Lcg r{seed};
    uint64_t h = 1469598103934665603ull;
    for (int round = 0; round < 40; ++round) {
        const int sw = r.range(1, 70), sh = r.range(1, 20);
        std::vector<uint16_t> px;
        std::vector<uint8_t> al;
        for (int i = 0; i < sw * sh; ++i) {
            px.push_back(r.range(0, 5) == 0 ? 0 : (uint16_t)r.next());
            const int k = r.range(0, 3);
            al.push_back(k == 0 ? 0 : k == 1 ? 255 : (uint8_t)r.next());
        }
        SpritePtr src = makePic(sw, sh, px, r.range(0, 3) ? al : std::vector<uint8_t>{});
        SpritePtr dst = makeTarget(90, 40, 0);
        for (int i = 0; i < 90 * 40; ++i) dst->pixels[i] = (uint16_t)r.next();
        dst->clipX0 = (int16_t)r.range(0, 10);
        dst->clipY0 = (int16_t)r.range(0, 5);
        dst->clipX1 = (int16_t)r.range(60, 90);
        dst->clipY1 = (int16_t)r.range(30, 40);
        for (const sMaterial& m : kMaterials) {
            const int scaleKind = r.range(0, 2);
            int w = scaleKind == 0 ? sw : scaleKind == 1 ? sw * 3 / 2 + 1 : sw / 2 + 1;
            int hh = scaleKind == 0 ? sh : r.range(1, 30);
            if (r.range(0, 3) == 0) w = -w;
            if (r.range(0, 3) == 0) hh = -hh;
            const int x = r.range(-20, 80), y = r.range(-10, 35);
            const sColor c(r.next() | (r.range(0, 2) ? 0xFF000000u : 0));
            if (w > 0 && hh > 0) SpriteBltRect(m, dst.get(), x, y, w, hh, src.get(), 0, 0, sw, sh, 0, c);
            else SpriteBltMirror(m, dst.get(), x, y, w, hh, src.get(), 0, 0, sw, sh, 0, c);
        }
        h = fnvPixels(h, dst.get());
    }
    grBlitSetPath(BLITPATH_AUTO);
    return h;
}

// Runs a scene through every path this CPU has: each must hash as the
// plain loop's.
template <typename Scene>
void expectPathsMatchPlain(Scene scene) {
    auto through = [&](int path) {
        grBlitSetPath(path);
        const uint64_t h = scene();
        grBlitSetPath(BLITPATH_AUTO);
        return h;
    };
    const uint64_t plain = through(BLITPATH_PLAIN);
    EXPECT_EQ(through(BLITPATH_FAST), plain);
    if (grBlitPathAvailable(BLITPATH_AVX2)) {
        EXPECT_EQ(through(BLITPATH_AVX2), plain);
    }
}

TEST(DrawFastPath, SameBytesAsThePlainLoops) {
    for (uint32_t seed : {1u, 77u, 20240601u}) {
        const uint64_t plain = runScene(BLITPATH_PLAIN, seed);
        EXPECT_EQ(runScene(BLITPATH_FAST, seed), plain) << "seed " << seed;
        if (grBlitPathAvailable(BLITPATH_AVX2)) {
            EXPECT_EQ(runScene(BLITPATH_AVX2, seed), plain) << "seed " << seed;
        }
    }
}

// Rows wider than the fast loops' stretch of gathered columns, and a
// sprite drawn onto itself (read and written rows overlap).
TEST(DrawFastPath, WideRowsAndSelfDrawMatchThePlainLoops) {
    auto run = [] {
        Lcg r{4242};
        std::vector<uint16_t> px;
        std::vector<uint8_t> al;
        for (int i = 0; i < 1500 * 3; ++i) {
            px.push_back((uint16_t)r.next());
            al.push_back((uint8_t)r.next());
        }
        SpritePtr src = makePic(1500, 3, px, al);
        // Hashed after every draw: the additive materials would otherwise
        // saturate the evidence away.
        uint64_t h = 1469598103934665603ull;
        SpritePtr dst = makeTarget(5000, 4, 0x1234);
        for (const sMaterial& m : kMaterials) {
            const sColor c(r.next() | 0x80000000u);
            SpriteBltRect(m, dst.get(), -7, 0, 4801, 4, src.get(), 0, 0, 1500, 3, 0, c);
            SpriteBltMirror(m, dst.get(), 3, 0, -4990, 3, src.get(), 0, 0, 1500, 3, 0, c);
            h = fnvPixels(h, dst.get());
        }
        // Onto itself: the rows read are the rows being written.
        for (const sMaterial& m : kMaterials) {
            SpritePtr self = makePic(64, 8, std::vector<uint16_t>(px.begin(), px.begin() + 512),
                                     std::vector<uint8_t>(al.begin(), al.begin() + 512));
            const sColor c(r.next() | 0x80000000u);
            SpriteBltRect(m, self.get(), 3, 0, 61, 8, self.get(), 0, 0, 61, 8, 0, c);
            h = fnvPixels(h, self.get());
            SpriteBltMirror(m, self.get(), 0, 0, -64, 8, self.get(), 0, 0, 64, 8, 0, c);
            h = fnvPixels(h, self.get());
        }
        // A picture as wide as the target without key pixels: whole
        // images copy in one go, also from a row below the top.
        SpritePtr wide = makePic(64, 8, std::vector<uint16_t>(px.begin(), px.begin() + 512), {}, 0);
        SpritePtr screen = makeTarget(64, 12, 0x1234);
        SpriteBltRect(MAT_STANDARD, screen.get(), 0, 3, 64, 8, wide.get(), 0, 0, 64, 8, 0, sColor(0xFFFFFFFF));
        h = fnvPixels(h, screen.get());
        SpriteBltRect(MAT_STANDARD, screen.get(), 0, -2, 64, 8, wide.get(), 0, 0, 64, 8, 0, sColor(0xFFFFFFFF));
        h = fnvPixels(h, screen.get());
        return h;
    };
    expectPathsMatchPlain(run);
}

// A picture whose buffers hold exactly its pixels (no slack after the
// last one), so that the address checker sees any vector reaching past.
SpritePtr exactPic(int w, int h, Lcg& r, bool withAlpha) {
    std::vector<uint16_t> px;
    std::vector<uint8_t> al;
    for (int i = 0; i < w * h; ++i) {
        px.push_back(r.range(0, 4) == 0 ? 0 : (uint16_t)r.next());
        const int k = r.range(0, 3);
        al.push_back(k == 0 ? 0 : k == 1 ? 255 : (uint8_t)r.next());
    }
    SpritePtr s = makePic(w, h, px, withAlpha ? al : std::vector<uint8_t>{});
    std::free(s->pixels);
    s->pixels = (uint16_t*)std::malloc((size_t)w * h * 2);
    std::memcpy(s->pixels, px.data(), (size_t)w * h * 2);
    if (withAlpha) {
        std::free(s->alpha);
        s->alpha = (uint8_t*)std::malloc((size_t)w * h);
        std::memcpy(s->alpha, al.data(), (size_t)w * h);
    }
    return s;
}

// Runs narrower than a vector, cut from an atlas as glyphs are and drawn
// at the targets' corners: the vector around a run must stay inside both
// buffers, and where none fits the run still draws.
TEST(DrawFastPath, NarrowRunsAtTheBuffersEdgesMatchThePlainLoops) {
    struct Case {
        int targetW, targetH;  // tiny targets leave no room for a vector
        int atlasW, atlasH;
    };
    const Case cases[] = {{5, 3, 9, 2}, {17, 2, 40, 3}, {40, 6, 20, 4}, {33, 9, 70, 5}};
    auto run = [&] {
        Lcg r{9001};
        uint64_t h = 1469598103934665603ull;
        for (const Case& c : cases) {
            for (bool withAlpha : {true, false}) {
                SpritePtr atlas = exactPic(c.atlasW, c.atlasH, r, withAlpha);
                SpritePtr dst = exactPic(c.targetW, c.targetH, r, false);
                for (const sMaterial& m : kMaterials) {
                    for (int i = 0; i < 12; ++i) {
                        // A region at the atlas's start, end or anywhere,
                        // drawn at the target's corners or anywhere.
                        const int sw = r.range(1, c.atlasW < 15 ? c.atlasW : 15), sh = r.range(1, c.atlasH);
                        const int where = i % 3;
                        const int sx = where == 0 ? 0 : where == 1 ? c.atlasW - sw : r.range(0, c.atlasW - sw);
                        const int sy = where == 1 ? c.atlasH - sh : r.range(0, c.atlasH - sh);
                        const int x = i % 4 == 0 ? 0 : i % 4 == 1 ? c.targetW - sw : r.range(-3, c.targetW);
                        const int y = i % 2 ? c.targetH - sh : r.range(-1, c.targetH);
                        const sColor col(r.next() | 0x80000000u);
                        const int w = i % 5 == 4 ? sw + r.range(1, 6) : sw;  // some stretched a little
                        SpriteBltRect(m, dst.get(), x, y, w, sh, atlas.get(), sx, sy, sw, sh, 0, col);
                        h = fnvPixels(h, dst.get());
                    }
                }
            }
        }
        return h;
    };
    expectPathsMatchPlain(run);
}

// The alpha map scaled by the colour's alpha: whole vectors just under
// the drawing threshold leave the destination as it is, one value above
// it draws.  Maps of values around each alpha's threshold, in rows of 1
// to 40 pixels, drawn whole, mirrored and stretched.
TEST(DrawFastPath, AlphaMapsScaledByTheColourMatchThePlainLoops) {
    const int alphas[] = {16, 17, 100, 119, 128, 200, 239};
    const sMaterial scaled[] = {{4, 2, 1, 30}, {4, 4, 1, 30}};
    auto run = [&] {
        Lcg r{31337};
        uint64_t h = 1469598103934665603ull;
        for (int a : alphas) {
            // The highest map value that still stays below the threshold.
            int most = 0;
            while (most < 255 && ((most + 1) * a) >> 8 < 16) ++most;
            for (int round = 0; round < 8; ++round) {
                const int sw = r.range(1, 40), sh = r.range(1, 6);
                std::vector<uint16_t> px;
                std::vector<uint8_t> al;
                for (int i = 0; i < sw * sh; ++i) {
                    px.push_back((uint16_t)(r.next() | 1));
                    const int k = r.range(0, 9);
                    const int v = k < 6 ? r.range(most > 2 ? most - 2 : 0, most) : k < 8 ? most + 1 : (int)r.next();
                    al.push_back((uint8_t)(v > 255 ? 255 : v));
                }
                SpritePtr src = makePic(sw, sh, px, al, 0);
                SpritePtr dst = makeTarget(64, 12, 0);
                for (int i = 0; i < 64 * 12; ++i) dst->pixels[i] = (uint16_t)r.next();
                for (const sMaterial& m : scaled) {
                    const sColor c(((uint32_t)a << 24) | r.next());
                    const int x = r.range(-4, 40), y = r.range(-2, 8);
                    SpriteBltRect(m, dst.get(), x, y, sw, sh, src.get(), 0, 0, sw, sh, 0, c);
                    SpriteBltMirror(m, dst.get(), x, y, -sw, sh, src.get(), 0, 0, sw, sh, 0, c);
                    SpriteBltRect(m, dst.get(), x, y, sw * 2 + 1, sh, src.get(), 0, 0, sw, sh, 0, c);
                    h = fnvPixels(h, dst.get());
                }
            }
        }
        return h;
    };
    expectPathsMatchPlain(run);
}

}  // namespace
