// Fills, lines, outlines and the debug text.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/gr/debug_text.h"
#include "engine/gr/fill.h"
#include "engine/gr/sprite.h"
#include "draw_test_util.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Compares against the background value alone, so a pixel drawn in the background colour goes
// unseen; the tests draw in colours that differ from it. Entries are {x, y}.
PixelSet changed(const CSprite* t, uint16_t background) {
    PixelSet s;
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x)
            if (pixelAt(t, x, y) != background) s.insert({x, y});
    return s;
}

// The far edges are excluded: x 1 to 3 and y 1 to 4 cover 2 * 3 = 6 pixels, in either corner
// order. 0xF0A050 packs to 5-6-5 as 30, 40, 10 (0xF50A); half of each over black is 15, 20, 5
// (0x7A85).
TEST(DrawFill, RectanglesByAlpha) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        uint32_t colour;
        uint16_t inside;
        PixelSet::size_type area;
    } cases[] = {
        {"half over black", 1, 1, 3, 4, 0x80F0A050, 0x7A85, 6},
        {"corners reversed", 3, 4, 1, 1, 0x80F0A050, 0x7A85, 6},
        {"alpha 0 is opaque", 1, 1, 3, 4, 0x00F0A050, 0xF50A, 6},
        {"alpha 240 is opaque", 1, 1, 3, 4, 0xF0F0A050, 0xF50A, 6},
        {"cut by the clip", -5, -5, 2, 2, 0xFFF0A050, 0xF50A, 4},
        {"outside the clip", 9, 0, 12, 3, 0xFFF0A050, 0, 0},
        {"empty", 2, 2, 2, 5, 0xFFF0A050, 0, 0},
    };
    for (const Case& c : cases) {
        // The target is declared before the scope, so it outlives it.
        SCOPED_TRACE(c.name);
        SpritePtr t = makeTarget(8, 8, 0);
        TargetScope scope(t.get());
        grFillRect(c.x0, c.y0, c.x1, c.y1, sColor(c.colour));
        const PixelSet s = changed(t.get(), 0);
        EXPECT_EQ(s.size(), c.area);
        // Checks nothing when no pixel changed, so the `inside` of the zero-area cases is unused.
        for (auto [x, y] : s) EXPECT_EQ(pixelAt(t.get(), x, y), c.inside);
        // An area of 6 marks the cases that share the rectangle 1,1 - 3,4.
        if (c.area == 6) {
            EXPECT_EQ(s, (PixelSet{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}));
        }
    }
}

// The end with the larger coordinate on the longer axis is left out, whichever end comes first; on
// a tie y counts as the longer, so 0,3 - 3,0 omits {0, 3}. The other coordinate rounds down: in
// 0,0 - 4,2, x = 3 gives y = 1.5, drawn at 1.
TEST(DrawFill, LinesByTheirPixels) {
    struct Case {
        int x0, y0, x1, y1;
        PixelSet pixels;
    } cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {10, 10, 10, 10, {}},
        {2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {0, 2}}},
        {0, 3, 3, 0, {{3, 0}, {2, 1}, {1, 2}}},
        {-2, 1, 3, 1, {{0, 1}, {1, 1}, {2, 1}}},
        {5, -3, 5, 20, {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}}},
        {20, 0, 30, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
        SpritePtr t = makeTarget(8, 8, 0);
        TargetScope scope(t.get());
        grLine(c.x0, c.y0, c.x1, c.y1, sColor(0xFFFFFFFF));
        EXPECT_EQ(changed(t.get(), 0), c.pixels);
    }
}

// Alpha 0 leaves a line invisible, whereas grFillRect takes it as opaque.
TEST(DrawFill, LineAlphaBlendsAndZeroChangesNothing) {
    SpritePtr t = makeTarget(4, 1, 0);
    TargetScope scope(t.get());
    grLine(0, 0, 4, 0, sColor(0x00FFFFFF));
    EXPECT_TRUE(changed(t.get(), 0).empty());
    grLine(0, 0, 4, 0, sColor(0x80FFFFFF));
    // White halves to 15, 31, 15, which packs to 0x7BEF; x = 3 is the last pixel before the
    // excluded end.
    EXPECT_EQ(pixelAt(t.get(), 3, 0), 0x7BEF);
}

TEST(DrawFill, OutlineLeavesTheFarCornerEmpty) {
    SpritePtr t = makeTarget(12, 12, 0);
    TargetScope scope(t.get());
    grRect(0, 0, 10, 10, sColor(0xFFFFFFFF), 0);
    PixelSet want;
    // Each side stops one short of its end, so no side reaches {10, 10}.
    for (int i = 0; i < 10; ++i) {
        want.insert({i, 0});
        want.insert({0, i});
        want.insert({i, 10});
        want.insert({10, i});
    }
    EXPECT_EQ(changed(t.get(), 0), want);
    EXPECT_EQ(want.count({10, 10}), 0u);
    // With a last argument of 1 the inside is filled too, again without the far edges.
    grRect(1, 1, 3, 3, sColor(0xFF00FF00), 1);
    EXPECT_EQ(pixelAt(t.get(), 2, 2), 0x07E0);
    EXPECT_EQ(pixelAt(t.get(), 3, 3), 0);
}

// Alpha 0 still gives full red here, and the lower-case i is expected in the shape of 'I'.
TEST(DrawFill, DebugTextDrawsGlyphsInItsCells) {
    SpritePtr t = makeTarget(20, 10, 0);
    TargetScope scope(t.get());
    grTextOut(1, 2, "Hi", sColor(0x00FF0000));
    const uint8_t* h = grDebugGlyph('H');
    ASSERT_NE(h, nullptr);
    PixelSet want;
    for (int r = 0; r < DEBUG_TEXT_GLYPH_H; ++r)
        for (int c = 0; c < DEBUG_TEXT_GLYPH_W; ++c) {
            // Bit 2 of a glyph row is its leftmost column.
            if (h[r] & (4 >> c)) want.insert({1 + c, 2 + r});
            if (grDebugGlyph('I')[r] & (4 >> c)) want.insert({1 + DEBUG_TEXT_CELL_W + c, 2 + r});
        }
    EXPECT_EQ(changed(t.get(), 0), want);
    for (auto [x, y] : want) EXPECT_EQ(pixelAt(t.get(), x, y), 0xF800);
}

// Passes if every call returns without a target to write to; the two fills cover opaque and
// blended colours.
TEST(DrawFill, NoRenderTargetDrawsNothing) {
    TargetScope scope(nullptr);
    grFillRect(0, 0, 4, 4, sColor(0xFFFFFFFF));
    grFillRect(0, 0, 4, 4, sColor(0x80FFFFFF));
    grLine(0, 0, 4, 4, sColor(0xFFFFFFFF));
    grRect(0, 0, 4, 4, sColor(0xFFFFFFFF), 0);
    grTextOut(0, 0, "x", sColor(0xFFFFFFFF));
    SUCCEED();
}

}  // namespace
