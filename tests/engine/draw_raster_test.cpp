// The triangle rasteriser.
#include <gtest/gtest.h>

#include "engine/gr/raster.h"
#include "platform/platform.h"
#include "engine/gr/sprite.h"
#include "draw_test_util.h"

namespace {

// Draws textured triangles through SpriteBlt onto small targets and compares each result with
// pixels worked out by hand. A TargetScope makes the target current, and quad joins two triangles
// along a diagonal where a test needs a full rectangle. Most source pictures are ramps whose
// values reveal which texel landed on which pixel. Coverage, winding, texture range and clipping
// come first, then material arithmetic, the message box for an unknown material, and extreme
// coordinates.
std::vector<uint16_t> texRamp(int w, int h) {
    std::vector<uint16_t> v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v.push_back((uint16_t)(1 + x + 32 * y));
    return v;
}

const sColor kWhite(0xFFFFFFFF);

// Both halves list their corners clockwise, since the other winding isn't drawn. They share the
// edge from top left to bottom right, where a gap or a double draw would show.
void quad(CSprite* tex, sMaterial m, float x, float y, float w, float h) {
    SpriteBlt(m, x, y, x + w, y, x + w, y + h, tex, 0, 0, 1, 0, 1, 1, kWhite, 0);
    SpriteBlt(m, x, y, x + w, y + h, x, y + h, tex, 0, 0, 1, 1, 0, 1, kWhite, 0);
}

TEST(DrawRaster, QuadCoversEveryPixelOnceWithTexelAtItsPixel) {
    // Counting pass: an additive texel of 1 shows any overlap as 2.
    SpritePtr ones = makePic(8, 8, std::vector<uint16_t>(64, 1), {}, 0);
    SpritePtr t = makeTarget(12, 12, 0);
    TargetScope scope(t.get());
    // Material 31 adds to the destination, so a pixel on the shared diagonal hit by both triangles
    // would read 1 + 1 = 2.
    quad(ones.get(), sMaterial(1, 2, 1, 31), 2, 3, 8, 8);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(pixelAt(t.get(), x, y), (x >= 2 && x < 10 && y >= 3 && y < 11) ? 1 : 0) << x << "," << y;

    SpritePtr tex = makePic(8, 8, texRamp(8, 8));
    SpritePtr u = makeTarget(8, 8, 0);
    TargetScope scope2(u.get());
    quad(tex.get(), sMaterial(1, 2, 1, 30), 0, 0, 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(pixelAt(u.get(), x, y), 1 + x + 32 * y) << x << "," << y;
}

// Clockwise is as seen on screen, with y growing downwards. The second case has the first one's
// corners with the last two swapped, and the third has no height at all.
TEST(DrawRaster, OnlyClockwiseAndNotFlat) {
    SpritePtr tex = makePic(8, 8, texRamp(8, 8));
    struct Case {
        const char* name;
        float x0, y0, x1, y1, x2, y2;
        bool draws;
    } cases[] = {
        {"clockwise", 0, 0, 8, 0, 8, 8, true},
        {"counter-clockwise", 0, 0, 8, 8, 8, 0, false},
        {"all on one row", 0, 4, 3, 4, 7, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpritePtr t = makeTarget(8, 8, 0);
        TargetScope scope(t.get());
        SpriteBlt(MAT_STANDARD, c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, tex.get(), 0, 0, 1, 0, 1, 1, kWhite, 0);
        bool any = false;
        for (uint16_t p : pixelsOf(t.get())) any |= p != 0;
        EXPECT_EQ(any, c.draws);
    }
}

TEST(DrawRaster, RightToLeftSpansIncludeBothEnds) {
    // The same clockwise triangle started at another vertex sorts oddly:
    // its long edge is on the right, and row y covers x = y .. 8.
    SpritePtr tex = makePic(16, 16, texRamp(16, 16));
    SpritePtr t = makeTarget(12, 12, 0);
    TargetScope scope(t.get());
    // Texture coordinates are position / 16, so pixel and texel agree. The 16 wide texture
    // matters: spans here include column 8, which an 8 wide one couldn't supply.
    SpriteBlt(MAT_STANDARD, 8, 0, 8, 8, 0, 0, tex.get(), 0.5f, 0, 0.5f, 0.5f, 0, 0, kWhite, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool in = y < 8 && x >= y && x <= 8;
            EXPECT_EQ(pixelAt(t.get(), x, y) != 0, in) << x << "," << y;
            if (in) {
                EXPECT_EQ(pixelAt(t.get(), x, y), 1 + x + 32 * y) << x << "," << y;
            }
        }
}

// Coordinates running to 2 over 8 pixels step two texels per pixel. Pixel 3 reads texel 6, but
// pixel 4 would need texel 8, which is neither wrapped nor clamped but left undrawn.
TEST(DrawRaster, TextureOutsideTheImageStaysUndrawn) {
    SpritePtr tex = makePic(8, 8, texRamp(8, 8));
    SpritePtr t = makeTarget(8, 8, 0);
    TargetScope scope(t.get());
    SpriteBlt(MAT_STANDARD, 0, 0, 8, 0, 8, 8, tex.get(), 0, 0, 2, 0, 2, 2, kWhite, 0);
    SpriteBlt(MAT_STANDARD, 0, 0, 8, 8, 0, 8, tex.get(), 0, 0, 2, 2, 0, 2, kWhite, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint16_t want = (x < 4 && y < 4) ? (uint16_t)(1 + 2 * x + 32 * 2 * y) : 0;
            EXPECT_EQ(pixelAt(t.get(), x, y), want) << x << "," << y;
        }
}

TEST(DrawRaster, ClipAtTheTopKeepsTheTextureInPlace) {
    SpritePtr tex = makePic(8, 8, texRamp(8, 8));
    SpritePtr t = makeTarget(8, 8, 0);
    t->clipY0 = 3;
    t->clipX1 = 6;
    TargetScope scope(t.get());
    quad(tex.get(), MAT_STANDARD, 0, -2, 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The quad starts at y -2, so target row 3 shows texture row 5, and it ends before row
            // 6. clipX1 is exclusive: column 5 is the last one drawn.
            const uint16_t want = (y >= 3 && y < 6 && x < 6) ? (uint16_t)(1 + x + 32 * (y + 2)) : 0;
            EXPECT_EQ(pixelAt(t.get(), x, y), want) << x << "," << y;
        }
}

// The additive clamp case shows the arithmetic: white times FF8040 gives 565 channels 30, 31, 7,
// and adding the destination's 8, 16, 8 gives 38, 47, 15, with red cut to 31, which is 0xFDEF.
// Constant alpha takes its 0x80 from the colour and ignores the map, so even black and the texel
// with alpha 8 are blended.
TEST(DrawRaster, BlackTexelsSkippedAndMaterialsByTheTable) {
    SpritePtr tex = makePic(2, 2, {0xFFFF, 0x0000, 0x8410, 0xF800}, {255, 128, 200, 8}, 0);
    struct Case {
        const char* name;
        sMaterial m;
        uint32_t colour;
        uint16_t expect[4];
    } cases[] = {
        {"skip 0", {1, 2, 1, 30}, 0xFFFFFFFF, {0xFFFF, 0x4208, 0x8410, 0xF800}},
        {"map mul, 240 still blends", {2, 4, 1, 30}, 0x80FF8040, {0xF3E7, 0x2104, 0x6A04, 0x4208}},
        {"tinted without solid threshold", {4, 4, 1, 30}, 0x80FF8040, {0x92E7, 0x3186, 0x5206, 0x4208}},
        {"additive map clamps", {2, 4, 1, 31}, 0x80FF8040, {0xFDEF, 0x4208, 0xA38B, 0x4208}},
        {"constant alpha draws all", {3, 2, 1, 30}, 0x80FFFFFF, {0x9CF3, 0x2104, 0x630C, 0x9904}},
        {"additive near white", {2, 4, 1, 31}, 0xFFF8F8F8, {0xFFFF, 0x4208, 0xA514, 0x4208}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A grey destination tells a skipped texel, which leaves 0x4208, from black that was
        // really drawn.
        SpritePtr t2 = makeTarget(2, 2, 0x4208);
        TargetScope scope(t2.get());
        SpriteBlt(c.m, 0, 0, 2, 0, 2, 2, tex.get(), 0, 0, 1, 0, 1, 1, sColor(c.colour), 0);
        SpriteBlt(c.m, 0, 0, 2, 2, 0, 2, tex.get(), 0, 0, 1, 1, 0, 1, sColor(c.colour), 0);
        const std::vector<uint16_t> got = pixelsOf(t2.get());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], c.expect[i]) << i;
    }
}

// The comics' tinted material on a sprite without alpha map simplifies
// into rows the triangle table lacks; they draw by the rectangle table's
// formulas instead of raising the box.  A material nothing draws still does.
TEST(DrawRaster, MaterialsTheGameDrawsHaveLoops) {
    if (!platIsInited()) {
        ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    }
    SpritePtr noMap = makePic(2, 2, {0xFFFF, 0x0000, 0x8410, 0xF800});
    // The opaque tint case relies on this flag, as its black texel has to be skipped.
    ASSERT_EQ(noMap->hasKeyPixels, 1u);
    struct Case {
        const char* name;
        uint32_t colour;
        uint16_t expect[4];
    } cases[] = {
        {"opaque tint: key, mul", 0xFF808080, {0x7BEF, 0x4208, 0x4208, 0x7800}},
        {"translucent tint: all, blend of mul", 0x80808080, {0x5AEB, 0x2104, 0x4208, 0x5904}},
    };
    // Boxes left by earlier tests would upset the counts and the index 0 used below.
    platHeadlessClearMessageBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpritePtr t = makeTarget(2, 2, 0x4208);
        TargetScope scope(t.get());
        SpriteBlt(MAT_TINTED, 0, 0, 2, 0, 2, 2, noMap.get(), 0, 0, 1, 0, 1, 1, sColor(c.colour), 0);
        SpriteBlt(MAT_TINTED, 0, 0, 2, 2, 0, 2, noMap.get(), 0, 0, 1, 1, 0, 1, sColor(c.colour), 0);
        const std::vector<uint16_t> got = pixelsOf(t.get());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], c.expect[i]) << i;
    }
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
    SpritePtr t = makeTarget(2, 2, 0x4208);
    TargetScope scope(t.get());
    // A single triangle, so exactly one box is expected. Its text names the simplified material
    // (3,1,1,30), not the (2,3,1,30) passed in.
    SpriteBlt(sMaterial(2, 3, 1, 30), 0, 0, 2, 0, 2, 2, noMap.get(), 0, 0, 1, 0, 1, 1, kWhite, 0);
    ASSERT_EQ(platHeadlessMessageBoxCount(), 1);
    const char *text = nullptr, *caption = nullptr;
    ASSERT_TRUE(platHeadlessMessageBox(0, &text, &caption));
    EXPECT_STREQ(text, "sMaterial(3,1,1,30)");
    EXPECT_STREQ(caption, "SpriteBlt Unknown material");
    EXPECT_EQ(pixelsOf(t.get()), std::vector<uint16_t>(4, 0x4208));
}

TEST(DrawRaster, HugeAndNearDegenerateTrianglesStayDefined) {
    SpritePtr tex = makePic(8, 8, texRamp(8, 8));
    SpritePtr t = makeTarget(16, 16, 0);
    TargetScope scope(t.get());
    // Zoomed far in: the target sees the texture's middle texel (4, 4) on
    // and above the diagonal of the huge triangle.
    SpriteBlt(MAT_STANDARD, -1e9f, -1e9f, 1e9f, -1e9f, 1e9f, 1e9f, tex.get(), 0, 0, 1, 0, 1, 1, kWhite, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(pixelAt(t.get(), x, y), x >= y ? 1 + 4 + 32 * 4 : 0) << x << "," << y;
    // These two calls only have to return. The first has a nearly flat edge and texture
    // coordinates up to a million. In the second, 16.0000001f rounds to 16, so two corners
    // coincide.
    SpriteBlt(MAT_STANDARD, 0, 0, 16, 0.000001f, 16, 16, tex.get(), 0, 0, 1e6f, 0, 1e6f, 1e6f, kWhite, 0);
    SpriteBlt(MAT_STANDARD, 0, 0, 16, 16, 16.0000001f, 16.0000001f, tex.get(), 0, 0, 1, 1, 1, 1, kWhite, 0);
}

}  // namespace
