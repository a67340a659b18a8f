// The DrawSpriteScaled family: box size, centring, mirroring, materials.
#include <gtest/gtest.h>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/sprite.h"
#include "draw_test_util.h"

namespace {

std::vector<uint16_t> ramp(int w, int h) {
    std::vector<uint16_t> v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v.push_back((uint16_t)(1 + x + 32 * y));
    return v;
}

struct Box {
    int x, y, w, h;
};

// The box the drawn pixels cover (-1 sizes when nothing was drawn).
Box drawnBox(const CSprite* t) {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x)
            if (pixelAt(t, x, y) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, -1, -1};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST(DrawScaled, BoxByScaleCentreAndFlip) {
    struct Case {
        const char* name;
        float sx, sy;
        int flipX, flipY, noCentreX, noCentreY;
        Box box;
        int firstX, firstY;  // source column and row at the box's top-left pixel
    } cases[] = {
        {"1:1 centred", 1, 1, 0, 0, 0, 0, {16, 17, 8, 6}, 0, 0},
        // 12 x 9: halves truncated, 6 and 4
        {"1.5 centred", 1.5f, 1.5f, 0, 0, 0, 0, {14, 16, 12, 9}, 0, 0},
        {"not centred", 1.5f, 1.5f, 0, 0, 1, 1, {20, 20, 12, 9}, 0, 0},
        {"only x not centred", 1, 1, 0, 0, 1, 0, {20, 17, 8, 6}, 0, 0},
        // 2.4 x 1.8 truncate to 2 x 1
        {"0.3 truncates", 0.3f, 0.3f, 0, 0, 0, 0, {19, 20, 2, 1}, 0, 0},
        {"mirrored across", 1, 1, 1, 0, 0, 0, {16, 17, 8, 6}, 7, 0},
        {"mirrored down", 1, 1, 0, 1, 0, 0, {16, 17, 8, 6}, 0, 5},
        {"both, not centred", 1, 1, 1, 1, 1, 1, {20, 20, 8, 6}, 7, 5},
        {"separate scales", 2, 0.5f, 0, 0, 0, 0, {12, 19, 16, 3}, 0, 0},
        {"zero scale draws nothing", 0, 1, 0, 0, 0, 0, {0, 0, -1, -1}, 0, 0},
    };
    const std::vector<uint16_t> px = ramp(8, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpritePtr s = makePic(8, 6, px, std::vector<uint8_t>(48, 255));
        for (int kind = 0; kind < 2; ++kind) {
            SpritePtr t = makeTarget(40, 40, 0);
            TargetScope scope(t.get());
            if (kind == 0 && c.sx == c.sy)
                DrawSpriteScaled(20, 20, s.get(), c.sx, 0, c.flipX, c.flipY, c.noCentreX, c.noCentreY);
            else
                DrawSpriteScaledXY(MAT_STANDARD, 20, 20, s.get(), c.sx, c.sy, sColor(0xFFFFFFFF), 0, c.flipX, c.flipY,
                                   c.noCentreX, c.noCentreY);
            const Box b = drawnBox(t.get());
            EXPECT_EQ(b.x, c.box.x);
            EXPECT_EQ(b.y, c.box.y);
            EXPECT_EQ(b.w, c.box.w);
            EXPECT_EQ(b.h, c.box.h);
            if (b.w > 0) {
                EXPECT_EQ(pixelAt(t.get(), b.x, b.y), px[(size_t)c.firstY * 8 + c.firstX]);
            }
        }
    }
}

TEST(DrawScaled, TintedModulatesAndKeepsTheMapOpacity) {
    // (2,4,1,30): the alpha map decides, the colour only multiplies; its
    // alpha counts only for the draw call's threshold of 15.
    SpritePtr s = makePic(2, 1, {0xFFFF, 0xFFFF}, {255, 0});
    SpritePtr t = makeTarget(4, 2, 0x0841);
    TargetScope scope(t.get());
    DrawSpriteScaledTinted(0, 0, s.get(), 1, sColor(0x40808080), 0, 0, 0, 1, 1);
    EXPECT_EQ(pixelAt(t.get(), 0, 0), 0x7BEF);  // white times half grey
    EXPECT_EQ(pixelAt(t.get(), 1, 0), 0x0841);  // clear in the map
    DrawSpriteScaledTinted(0, 1, s.get(), 1, sColor(0x0E808080), 0, 0, 0, 1, 1);
    EXPECT_EQ(pixelAt(t.get(), 0, 1), 0x0841);  // too faint to draw at all
    DrawSpriteScaledMat(sMaterial(4, 2, 1, 30), 2, 1, s.get(), 1, sColor(0x80FFFFFF), 0, 0, 0, 1, 1);
    EXPECT_EQ(pixelAt(t.get(), 2, 1), 0x7C0F);  // a = 255 x 128 >> 8 over the destination
}

TEST(DrawScaled, FramePicksTheImageAndNullDrawsNothing) {
    // Two images of 2 x 1 stacked; frame 1 of 2 shows the second.
    SpritePtr s = makePic(2, 2, {1, 2, 3, 4});
    s->height = 1;
    s->frameCount = 2;
    s->imageCount = 2;
    SpritePtr t = makeTarget(2, 1, 0);
    TargetScope scope(t.get());
    DrawSpriteScaled(0, 0, s.get(), 1, 1, 0, 0, 1, 1);
    EXPECT_EQ(pixelsOf(t.get()), (std::vector<uint16_t>{3, 4}));
    DrawSpriteScaled(0, 0, nullptr, 1, 0, 0, 0, 1, 1);
    DrawSpriteScaledXY(MAT_STANDARD, 0, 0, nullptr, 1, 1, sColor(0xFFFFFFFF), 0, 0, 0, 1, 1);
    EXPECT_EQ(pixelsOf(t.get()), (std::vector<uint16_t>{3, 4}));
}

}  // namespace
