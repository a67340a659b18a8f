// Materials, the pixel operations and the rectangle blitters' geometry.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/app/log.h"
#include "engine/gr/blit.h"
#include "engine/gr/material.h"
#include "engine/gr/raster.h"
#include "engine/gr/sprite.h"
#include "draw_test_util.h"
#include "platform/platform.h"

namespace {

// The four source words are white, black, a middle grey and red; 0x0000 is the word a key of 1
// makes transparent. kAlpha gives them, in the same order, a full, a half, a high and a very low
// alpha. The 8 is too low to draw, so the last pixel keeps the background in the rows that use the
// map.
const std::vector<uint16_t> kSrc = {0xFFFF, 0x0000, 0x8410, 0xF800};
const std::vector<uint8_t> kAlpha = {255, 128, 200, 8};
// Red 8, green 16, blue 8 in 5-6-5 bits, so darkened, lightened and skipped pixels can be told
// apart.
constexpr uint16_t kDst = 0x4208;
constexpr uint32_t kColour = 0x80FF8040;  // A 128, R 255, G 128, B 64

struct PixelCase {
    const char* name;
    // As the rows use it, the first number picks where alpha comes from: 1 none, 2 the map, 3 the
    // colour, 4 the map times the colour. The second picks the source colour: 2 as it is, 3 the
    // flat colour, 4 multiplied by it, 7 added to it. The last is 30 to blend and 31 to add to the
    // target.
    sMaterial mat;
    bool withAlpha;
    int key;
    uint32_t colour;
    bool mirror;  // drawn right to left (w = -2): expected words are still source order
    uint16_t expect[4];
};

// In "standard" the grey with alpha 200 moves red from 8 towards 16: 8 + 8 * 200 / 256 gives 14,
// green likewise 28, which is 0x738E. In "additive" the grey sums to 24, 48, 24, or 0xC618. With
// {3, 4} and key 0, black is skipped when drawn straight but drawn when mirrored; the rows hold
// both.
const PixelCase kPixelCases[] = {
    {"copy with key", {1, 2, 1, 30}, false, 1, 0xFFFFFFFF, false, {0xFFFF, 0x4208, 0x8410, 0xF800}},
    {"copy without key", {1, 2, 1, 30}, false, 0, 0xFFFFFFFF, false, {0xFFFF, 0x0000, 0x8410, 0xF800}},
    {"standard", {2, 2, 1, 30}, true, 0, 0xFFFFFFFF, false, {0xFFFF, 0x2104, 0x738E, 0x4208}},
    {"standard without map is copy", {2, 2, 1, 30}, false, 1, 0xFFFFFFFF, false, {0xFFFF, 0x4208, 0x8410, 0xF800}},
    {"key mul", {1, 4, 1, 30}, false, 1, kColour | 0xFF000000, false, {0xF3E7, 0x4208, 0x7A04, 0xF000}},
    {"key addK", {1, 7, 1, 30}, false, 1, kColour, false, {0xFFFF, 0x4208, 0xFFF8, 0xFC08}},
    {"map flat", {2, 3, 1, 30}, true, 0, kColour, false, {0xFC08, 0x9B08, 0xCB88, 0x4208}},
    {"flat without map", {2, 3, 1, 30}, false, 1, kColour, false, {0xFC08, 0x4208, 0xFC08, 0xFC08}},
    {"map mul", {2, 4, 1, 30}, true, 0, kColour, false, {0xF3E7, 0x2104, 0x6A04, 0x4208}},
    {"map addK", {2, 7, 1, 30}, true, 0, kColour, false, {0xFFFF, 0x9B08, 0xCE94, 0x4208}},
    {"map x alpha", {4, 2, 1, 30}, true, 0, kColour, false, {0x9CF3, 0x3186, 0x5ACB, 0x4208}},
    {"tinted", {4, 4, 1, 30}, true, 0, kColour, false, {0x92E7, 0x3186, 0x5206, 0x4208}},
    {"constant alpha with key", {3, 2, 1, 30}, false, 1, kColour, false, {0x9CF3, 0x4208, 0x630C, 0x9904}},
    {"tinted constant skips 0", {3, 4, 1, 30}, false, 0, kColour, false, {0x9AE7, 0x4208, 0x5A06, 0x9904}},
    {"tinted constant mirrored keys", {3, 4, 1, 30}, false, 0, kColour, true, {0x9AE7, 0x2104, 0x5A06, 0x9904}},
    {"tinted constant mirrored with key", {3, 4, 1, 30}, false, 1, kColour, true, {0x9AE7, 0x4208, 0x5A06, 0x9904}},
    {"additive", {1, 2, 1, 31}, false, 0, 0xFFFFFFFF, false, {0xFFFF, 0x4208, 0xC618, 0xFA08}},
    {"additive map", {2, 2, 1, 31}, true, 0, 0xFFFFFFFF, false, {0xFFFF, 0x4208, 0xA514, 0x4208}},
    {"additive map mul", {2, 4, 1, 31}, true, 0, kColour, false, {0xFDCF, 0x4208, 0xA38B, 0x4208}},
    {"additive add colour", {1, 7, 1, 31}, false, 0, kColour, false, {0xFFFF, 0x4208, 0xFFFF, 0xFE10}},
    {"additive mul clamp", {1, 4, 1, 31}, false, 0, kColour, false, {0xFDEF, 0x4208, 0xBC0C, 0xFA08}},
    {"alpha 250 is opaque with key", {3, 2, 1, 30}, false, 1, 0xFAFFFFFF, false, {0xFFFF, 0x4208, 0x8410, 0xF800}},
    {"alpha 10 draws nothing", {3, 2, 1, 30}, false, 1, 0x0AFFFFFF, false, {0x4208, 0x4208, 0x4208, 0x4208}},
};

TEST(DrawPixelOps, EveryRowOfTheTable) {
    for (const PixelCase& c : kPixelCases) {
        SCOPED_TRACE(c.name);
        SpritePtr src = makePic(2, 2, kSrc, c.withAlpha ? kAlpha : std::vector<uint8_t>{}, c.key);
        SpritePtr dst = makeTarget(2, 2, kDst);
        if (c.mirror) {
            // x stays the left edge when the width is -2, so source column 0 lands in target
            // column 1. The reads below swap the columns back to source order; the rows are not
            // turned.
            SpriteBltMirror(c.mat, dst.get(), 0, 0, -2, 2, src.get(), 0, 0, 2, 2, 0, sColor(c.colour));
            const uint16_t got[4] = {pixelAt(dst.get(), 1, 0), pixelAt(dst.get(), 0, 0), pixelAt(dst.get(), 1, 1),
                                     pixelAt(dst.get(), 0, 1)};
            for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], c.expect[i]) << "pixel " << i;
        } else {
            SpriteBltRect(c.mat, dst.get(), 0, 0, 2, 2, src.get(), 0, 0, 2, 2, 0, sColor(c.colour));
            const std::vector<uint16_t> got = pixelsOf(dst.get());
            for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], c.expect[i]) << "pixel " << i;
        }
    }
}

// One source pixel on one target pixel, so that each sum can be done by hand. A channel that
// overflows must not spill into its neighbour: red 31 + 8 is held at 31 while green 16 and blue 8
// come through, giving 0xFA08.
TEST(DrawPixelOps, BlendAndAddByHand) {
    struct Case {
        const char* name;
        sMaterial mat;
        uint32_t colour;
        uint16_t s, d, expect;
    } cases[] = {
        // white over black at 128: red 15, green 31, blue 15
        {"white over black", {3, 2, 1, 30}, 0x80FFFFFF, 0xFFFF, 0x0000, 0x7BEF},
        // darkening red only; green and blue of white stay full
        {"darkening keeps other channels", {3, 2, 1, 30}, 0x80FFFFFF, 0x07FF, 0xFFFF, 0x7FFF},
        {"grey plus grey is lighter", {1, 2, 1, 31}, 0xFFFFFFFF, 0x4208, 0x4208, 0x8410},
        {"overflowing red becomes full", {1, 2, 1, 31}, 0xFFFFFFFF, 0xF800, 0x4208, 0xFA08},
        // T = 0x10820 carries out of all three channels; T | (Q - (Q >> 5)) is 0x1FFFF.
        {"half plus half saturates every channel", {1, 2, 1, 31}, 0xFFFFFFFF, 0x8410, 0x8410, 0xFFFF},
        // Green's lowest bit is dropped before the add, so a saturated green reads 62.
        {"red and green saturate, blue stays", {1, 2, 1, 31}, 0xFFFFFFFF, 0x8400, 0x8400, 0xFFC0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpritePtr src = makePic(1, 1, {c.s}, {}, 0);
        SpritePtr dst = makeTarget(1, 1, c.d);
        SpriteBltRect(c.mat, dst.get(), 0, 0, 1, 1, src.get(), 0, 0, 1, 1, 0, sColor(c.colour));
        EXPECT_EQ(pixelAt(dst.get(), 0, 0), c.expect);
    }
}

TEST(DrawMaterial, Simplify) {
    // The rows stand on both sides of the limits. A colour alpha of 0xF0 or more counts as opaque,
    // turning 3 into 1 and 4 into 2; 0x0F draws nothing, 0x10 still draws. A multiply falls away
    // when red, green and blue are all at least 0xF0, an add when all are at most 0x0F. Without a
    // map 2 becomes 1 and 4 becomes 3, and the other rules then apply: {4, 4} with full white ends
    // as a copy.
    struct Case {
        sMaterial in;
        bool alphaMap;
        uint32_t colour;
        int nothing;
        sMaterial out;
    } cases[] = {
        {{3, 2, 1, 30}, false, 0xF0000000, 0, {1, 2, 1, 30}},
        {{3, 2, 1, 30}, false, 0xEF000000, 0, {3, 2, 1, 30}},
        {{3, 2, 1, 30}, false, 0x0F000000, 1, {3, 2, 1, 30}},
        {{3, 2, 1, 30}, false, 0x10000000, 0, {3, 2, 1, 30}},
        {{4, 2, 1, 30}, true, 0xF0000000, 0, {2, 2, 1, 30}},
        {{4, 2, 1, 30}, true, 0x0F000000, 1, {4, 2, 1, 30}},
        {{4, 4, 1, 30}, true, 0xFFF0F0F0, 0, {2, 2, 1, 30}},
        {{4, 4, 1, 30}, true, 0xFFF0EFF0, 0, {2, 4, 1, 30}},
        {{1, 7, 1, 30}, false, 0xFF0F0F0F, 0, {1, 2, 1, 30}},
        {{1, 7, 1, 30}, false, 0xFF0F100F, 0, {1, 7, 1, 30}},
        {{4, 4, 1, 30}, false, 0x80FF0000, 0, {3, 4, 1, 30}},
        {{2, 2, 1, 30}, false, 0xFFFFFFFF, 0, {1, 2, 1, 30}},
        {{4, 4, 1, 30}, false, 0xFFFFFFFF, 0, {1, 2, 1, 30}},
        {{2, 4, 1, 31}, true, 0xFFF8F8F8, 0, {2, 2, 1, 31}},
    };
    for (const Case& c : cases) {
        SpritePtr s = makePic(1, 1, {1}, c.alphaMap ? std::vector<uint8_t>{255} : std::vector<uint8_t>{}, 0);
        sMaterial m = c.in;
        sColor col(c.colour);
        const int nothing = grSimplifyMaterial(&m, s.get(), &col);
        SCOPED_TRACE(testing::Message() << "in " << std::hex << c.in.Value() << " colour " << c.colour);
        EXPECT_EQ(nothing, c.nothing);
        if (!nothing) {
            EXPECT_EQ(m.Value(), c.out.Value());
        }
    }
}

TEST(DrawMaterial, TintedWithWhiteDrawsLikeStandard) {
    std::vector<uint16_t> px;
    std::vector<uint8_t> al;
    for (int i = 0; i < 64; ++i) {
        // Spreads the words over all three channels; the largest, 63 * 1031 + 7 = 64960, still
        // fits in 16 bits. The alphas run from 1 to 253.
        px.push_back((uint16_t)(i * 1031 + 7));
        al.push_back((uint8_t)(i * 4 + 1));
    }
    for (bool withMap : {true, false}) {
        SpritePtr s = makePic(8, 8, px, withMap ? al : std::vector<uint8_t>{});
        SpritePtr a = makeTarget(12, 12, 0x1234), b = makeTarget(12, 12, 0x1234);
        SpriteBltRect(MAT_STANDARD, a.get(), 1, 2, 11, 9, s.get(), 0, 0, 8, 8, 0, sColor(0xFFFFFFFF));
        SpriteBltRect(MAT_TINTED, b.get(), 1, 2, 11, 9, s.get(), 0, 0, 8, 8, 0, sColor(0xFFFFFFFF));
        EXPECT_EQ(pixelsOf(a.get()), pixelsOf(b.get()));
    }
}

TEST(DrawMaterial, UnknownMaterialShowsBoxOnlyWhenNothingDrawsIt) {
    if (!platIsInited()) {
        ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    }
    SpritePtr noMap = makePic(2, 2, kSrc, {}, 1);
    SpritePtr dst = makeTarget(2, 2, kDst);
    platHeadlessClearMessageBoxes();
    // The flat colour with no alpha source has no loop that draws it, so the box appears and the
    // target keeps its background.
    SpriteBltRect(sMaterial(1, 3, 1, 30), dst.get(), 0, 0, 2, 2, noMap.get(), 0, 0, 2, 2, 0, sColor(kColour));
    ASSERT_EQ(platHeadlessMessageBoxCount(), 1);
    const char *text = nullptr, *caption = nullptr;
    ASSERT_TRUE(platHeadlessMessageBox(0, &text, &caption));
    // The text gives the first two numbers in the other order: 1, 3 is shown as 3, 1.
    EXPECT_STREQ(text, "sMaterial(3,1,1,30)");
    EXPECT_STREQ(caption, "SpriteBlt Unknown material");
    EXPECT_EQ(pixelsOf(dst.get()), std::vector<uint16_t>(4, kDst));
    // What the game really draws simplifies into loops: no box.
    platHeadlessClearMessageBoxes();
    SpriteBltRect(sMaterial(2, 3, 1, 30), dst.get(), 0, 0, 2, 2, noMap.get(), 0, 0, 2, 2, 0, sColor(kColour));
    SpriteBltRect(sMaterial(4, 4, 1, 30), dst.get(), 0, 0, 2, 2, noMap.get(), 0, 0, 2, 2, 0, sColor(0xFF808080));
    SpriteBltMirror(sMaterial(2, 4, 1, 31), dst.get(), 0, 0, -2, 2, noMap.get(), 0, 0, 2, 2, 0, sColor(0xFFF8F8F8));
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
}

// ---------------------------------------------------------------- geometry

std::vector<uint16_t> ramp(int w, int h) {
    // Each word tells where it came from: column 5 of row 2 holds 206. Counting from 1 keeps 0
    // free for the empty target. Past 100 columns the rows share words: column 100 of row 0 and
    // column 0 of row 1 are both 101.
    std::vector<uint16_t> v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v.push_back((uint16_t)(1 + x + 100 * y));
    return v;
}

TEST(DrawGeometry, HundredColumnsIntoFiftyTakesEverySecond) {
    SpritePtr s = makePic(100, 1, ramp(100, 1));
    SpritePtr t = makeTarget(60, 1, 0);
    TargetScope scope(t.get());
    grDrawStretch(0, 0, 50, 1, s.get(), 0, 0, 100, 1, 0);
    for (int x = 0; x < 50; ++x) EXPECT_EQ(pixelAt(t.get(), x, 0), 1 + 2 * x) << x;
    EXPECT_EQ(pixelAt(t.get(), 50, 0), 0);
}

TEST(DrawGeometry, NegativeWidthRegionRunsRightToLeft) {
    SpritePtr s = makePic(128, 2, ramp(128, 2));
    SpritePtr t = makeTarget(70, 2, 0);
    TargetScope scope(t.get());
    // x is the left edge even for a negative width: columns 3 to 66 are filled, and column 3 takes
    // the last source column, 10 + 63 = 73, whose word is 74.
    grDrawRegion(3, 0, -64, 2, s.get(), 10, 0, 0);
    for (int c = 0; c < 64; ++c) {
        EXPECT_EQ(pixelAt(t.get(), 3 + c, 0), 1 + 10 + (63 - c)) << c;
        EXPECT_EQ(pixelAt(t.get(), 3 + c, 1), 101 + 10 + (63 - c)) << c;
    }
    EXPECT_EQ(pixelAt(t.get(), 2, 0), 0);
    EXPECT_EQ(pixelAt(t.get(), 67, 0), 0);
}

// An 8x8 ramp drawn over a target whose clip rectangle is (2, 2, 6, 6), at
// positions that cross each side, straight and mirrored, 1:1 and halved.
TEST(DrawGeometry, ClippingOnEverySide) {
    struct Case {
        int x, y, w, h, sw, sh;
    } cases[] = {
        {-1, 3, 8, 8, 8, 8},  {4, 3, 8, 8, 8, 8},   {3, -2, 8, 8, 8, 8},  {3, 5, 8, 8, 8, 8},
        {-1, 3, -8, 8, 8, 8}, {4, 3, -8, 8, 8, 8},  {3, -2, 8, -8, 8, 8}, {3, 5, 8, -8, 8, 8},
        {-3, -3, 4, 4, 8, 8}, {5, 5, -4, -4, 8, 8}, {1, 1, -8, -8, 8, 8}, {0, 0, 8, 8, 8, 8},
    };
    const std::vector<uint16_t> src = ramp(8, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.w << "," << c.h);
        SpritePtr s = makePic(8, 8, src);
        SpritePtr t = makeTarget(10, 10, 0);
        t->clipX0 = 2;
        t->clipY0 = 2;
        t->clipX1 = 6;
        t->clipY1 = 6;
        TargetScope scope(t.get());
        grDrawStretch(c.x, c.y, c.w, c.h, s.get(), 0, 0, c.sw, c.sh, 0);
        // The expected picture is worked out here pixel by pixel, apart from the blitter. The
        // sizes divide evenly (step 1 or 2), so whole numbers are enough. For {5, 5, -4, -4} the
        // clip leaves only (5, 5): kx = 5 + 4 - 1 - 5 = 3, doubled to source column 6, and the
        // same for the row, so the word is 607.
        const int bw = std::abs(c.w), bh = std::abs(c.h), stepX = c.sw / bw, stepY = c.sh / bh;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                uint16_t want = 0;
                if (x >= 2 && x < 6 && y >= 2 && y < 6 && x >= c.x && x < c.x + bw && y >= c.y && y < c.y + bh) {
                    const int kx = c.w < 0 ? c.x + bw - 1 - x : x - c.x;
                    const int ky = c.h < 0 ? c.y + bh - 1 - y : y - c.y;
                    want = src[(size_t)(ky * stepY) * 8 + kx * stepX];
                }
                EXPECT_EQ(pixelAt(t.get(), x, y), want) << x << "," << y;
            }
    }
}

TEST(DrawGeometry, ClippedStartDropsTheSourceFraction) {
    // Six source columns into four (step 1.5), one column cut on the left:
    // the start is source column 1 exactly, then 2.5 -> 2 and 4.
    SpritePtr s = makePic(6, 1, ramp(6, 1));
    SpritePtr t = makeTarget(4, 1, 0);
    TargetScope scope(t.get());
    grDrawStretch(-1, 0, 4, 1, s.get(), 0, 0, 6, 1, 0);
    EXPECT_EQ(pixelsOf(t.get()), (std::vector<uint16_t>{2, 3, 5, 0}));
}

TEST(DrawGeometry, LargeStepClipsWithoutWrapping) {
    // 30000 source columns into 2; far off the left edge the cut times
    // the step exceeds 32 bits.
    SpritePtr s = makePic(30000, 1, std::vector<uint16_t>(30000, 7));
    s->pixels[29999] = 9;
    s->pixels[15000] = 8;
    SpritePtr t = makeTarget(4, 1, 0);
    TargetScope scope(t.get());
    // The step is 15000. Column 0 is the second of the two drawn, so it takes source column 15000,
    // marked 8; the 9 at the far end must not show.
    grDrawStretch(-1, 0, 2, 1, s.get(), 0, 0, 30000, 1, 0);
    EXPECT_EQ(pixelAt(t.get(), 0, 0), 8);
    // Wholly outside, first on the left and then, mirrored, on the right. A cut of 100000 columns
    // times 15000 is 1.5 billion source columns before any fraction bits; a wrapped product could
    // give a start that looks visible.
    grDrawStretch(-100000, 0, 2, 1, s.get(), 0, 0, 30000, 1, 0);
    grDrawStretch(100000, 0, -2, 1, s.get(), 0, 0, 30000, 1, 0);
    EXPECT_EQ(pixelsOf(t.get()), (std::vector<uint16_t>{8, 0, 0, 0}));
}

TEST(DrawChecks, RegionMustLieInsideTheImage) {
    SpritePtr s = makePic(4, 4, ramp(4, 4));
    SpritePtr t = makeTarget(8, 8, 0);
    TargetScope scope(t.get());
    std::snprintf(s->file, sizeof s->file, "%s", "pic.tga");
    grDrawRegion(0, 0, 4, 4, s.get(), 1, 0, 0);   // one column too far
    grDrawRegion(0, 0, 2, 2, s.get(), -1, 0, 0);  // negative start
    grDrawRegion(0, 0, 2, -5, s.get(), 0, 0, 0);  // mirrored, too tall
    grDrawStretch(0, 0, 4, 4, s.get(), 2, 2, 3, 1, 0);
    grDrawMatStretch(MAT_STANDARD, 0, 0, 4, 4, s.get(), 0, 0, 4, 5, sColor(0xFFFFFFFF), 0);
    // The region itself would fit, but unlike grDrawRegion this call draws nothing for a negative
    // width.
    grDrawMatRegion(MAT_STANDARD, 0, 0, -2, 2, s.get(), 0, 0, sColor(0xFFFFFFFF), 0);
    EXPECT_EQ(pixelsOf(t.get()), std::vector<uint16_t>(64, 0));
    grDrawRegion(0, 0, 3, 4, s.get(), 1, 0, 0);  // exactly inside
    // Target (2, 3) shows source column 1 + 2 = 3 of row 3: 1 + 3 + 300 = 304.
    EXPECT_EQ(pixelAt(t.get(), 2, 3), 1 + 3 + 300);
    // The log is closed before reading so that the lines are in the file. Only its first 4096
    // bytes are read, so both warnings have to lie within them; with no file the string stays
    // empty and the checks fail.
    logClose();
    std::string log;
    if (FILE* f = std::fopen("gerr.log", "rb")) {
        char buf[4096];
        size_t n = std::fread(buf, 1, sizeof buf, f);
        log.assign(buf, n);
        std::fclose(f);
    }
    EXPECT_NE(log.find("WARNING: grDraw() have problem with region (1,0) from Sprite(pic.tga, 4, 4)."),
              std::string::npos);
    EXPECT_NE(log.find("WARNING: grDraw() have problem with region (2,2,3,1) from Sprite(pic.tga, 4, 4)."),
              std::string::npos);
}

TEST(DrawChecks, NoRenderTargetDrawsNothing) {
    SpritePtr s = makePic(4, 4, ramp(4, 4));
    // With a null target the calls below have to return without drawing; the test passes by
    // getting to its end.
    TargetScope scope(nullptr);
    grDraw(0, 0, s.get(), 0);
    grDrawRegion(0, 0, 2, 2, s.get(), 0, 0, 0);
    grDrawStretch(0, 0, 2, 2, s.get(), 0, 0, 4, 4, 0);
    grDrawMat(MAT_TINTED, 0, 0, s.get(), sColor(0x80FFFFFF), 0);
    grDrawMatRegion(MAT_TINTED, 0, 0, 2, 2, s.get(), 0, 0, sColor(0x80FFFFFF), 0);
    grDrawMatStretch(MAT_TINTED, 0, 0, -2, 2, s.get(), 0, 0, 4, 4, sColor(0x80FFFFFF), 0);
    SpriteBlt(MAT_STANDARD, 0, 0, 4, 0, 4, 4, s.get(), 0, 0, 1, 0, 1, 1, sColor(0xFFFFFFFF), 0);
    SUCCEED();
}

TEST(DrawChecks, ColourAlphaBelow15AndZeroSizesDrawNothing) {
    SpritePtr s = makePic(2, 2, kSrc, {}, 0);
    SpritePtr t = makeTarget(2, 2, kDst);
    TargetScope scope(t.get());
    grDrawMat(MAT_TINTED, 0, 0, s.get(), sColor(0x0EFFFFFF), 0);
    // A target width of 0 would make the step 2 / 0, so such a call has to end before a step is
    // worked out.
    grDrawMatStretch(MAT_STANDARD, 0, 0, 0, 2, s.get(), 0, 0, 2, 2, sColor(0xFFFFFFFF), 0);
    grDrawStretch(0, 0, 2, 2, s.get(), 0, 0, 0, 2, 0);
    EXPECT_EQ(pixelsOf(t.get()), std::vector<uint16_t>(4, kDst));
    // A plain draw into the same target shows that it was the calls above that drew nothing, not a
    // target that can't be drawn to. With key 0 the black pixel is drawn too.
    grDraw(0, 0, s.get(), 0);
    EXPECT_EQ(pixelsOf(t.get()), kSrc);
}

// The sample game's effect sprites, loaded by their game names and drawn
// with the materials they are made for: each has an alpha map, each draws
// something, and none raises the unknown-material box.
TEST(DrawSample, EffectSpritesDrawWithTheirMaterials) {
    namespace fs = std::filesystem;
    const fs::path sample = PARKGAME_SAMPLE_OUT;
    if (!fs::exists(sample / "data/fx/glow.tga")) GTEST_SKIP() << "sample game not built";
    if (!platIsInited()) {
        ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    }
    fs::create_directories("data/fx");
    for (const char* f : {"glow.tga", "spark.tga", "tint.tga", "highlight.tga", "leaf.tga"})
        fs::copy_file(sample / "data/fx" / f, fs::path("data/fx") / f, fs::copy_options::overwrite_existing);
    // The files have only just been copied in, so the resolver is flushed before they are looked
    // up by name.
    platResolverFlush();
    platHeadlessClearMessageBoxes();
    struct Case {
        const char* name;
        sMaterial mat;
        // The alpha here counts only for materials starting with 3 or 4: highlight.tga has 0x0F
        // and still draws, because {2, 3} takes its alpha from the map.
        uint32_t colour;
    } cases[] = {
        {"data/fx/glow.tga", {4, 2, 1, 30}, 0x80FFFFFF},    {"data/fx/spark.tga", {1, 4, 1, 31}, 0xFFC0C0C0},
        {"data/fx/spark.tga", {2, 4, 1, 31}, 0xFFFFE080},   {"data/fx/tint.tga", {4, 4, 1, 30}, 0xC040A0FF},
        {"data/fx/tint.tga", {2, 4, 1, 30}, 0xFFFF8040},    {"data/fx/highlight.tga", {2, 3, 1, 30}, 0x0FFFFFFF},
        {"data/fx/leaf.tga", {2, 2, 1, 30}, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSprite* s = grLoadSprite(c.name, nullptr, 0);
        ASSERT_NE(s, nullptr);
        ASSERT_GT(s->width, 0);
        EXPECT_NE(s->alpha, nullptr);
        SpritePtr t = makeTarget(160, 160, 0x2104);
        TargetScope scope(t.get());
        grDrawMat(c.mat, 8, 8, s, sColor(c.colour), 0);
        int changed = 0;
        for (uint16_t p : pixelsOf(t.get())) changed += p != 0x2104;
        EXPECT_GT(changed, 0);
        EXPECT_EQ(pixelAt(t.get(), 8, 8), 0x2104);  // the corners are clear
        grReleaseSprite(s);
    }
    // The power-of-two picture, rotated a quarter turn through two triangles.
    CSprite* leaf = grLoadSprite("data/fx/leaf.tga", nullptr, 0);
    ASSERT_NE(leaf, nullptr);
    SpritePtr t = makeTarget(80, 80, 0);
    TargetScope scope(t.get());
    // Corners and texture points go in pairs, the points as fractions of the picture. Its top left
    // lands at (72, 8) and its top edge runs down the right side, a clockwise turn. The two
    // triangles share the diagonal from (72, 8) to (8, 72).
    SpriteBlt(MAT_TINTED, 72, 8, 72, 72, 8, 72, leaf, 0, 0, 1, 0, 1, 1, sColor(0xFFFFFFFF), 0);
    SpriteBlt(MAT_TINTED, 72, 8, 8, 72, 8, 8, leaf, 0, 0, 1, 1, 0, 1, sColor(0xFFFFFFFF), 0);
    // (40, 40) lies on the shared diagonal, so this also shows that the seam leaves no gap there.
    EXPECT_NE(pixelAt(t.get(), 40, 40), 0);
    grReleaseSprite(leaf);
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
}

}  // namespace
