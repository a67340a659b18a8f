// Spans of a sprite's rows that can change a destination: what is found,
// when a table is kept or dropped, and that the fast loops running over
// the spans give the bytes of the plain loop.
#include <gtest/gtest.h>

#include <string>

#include "engine/gr/blit.h"
#include "engine/gr/blit_core.h"
#include "engine/gr/blit_spans.h"
#include "engine/gr/sprite.h"
#include "draw_test_util.h"

namespace {

std::string runsOf(const sGrSpanList& l, int row) {
    std::string out;
    for (uint32_t r = l.first[(size_t)row]; r < l.first[(size_t)row + 1]; ++r)
        out += "[" + std::to_string(l.runs[r].x0) + "," + std::to_string(l.runs[r].x1) + ")";
    return out;
}

// One row of alpha written as text: '.' clear (0), 'e' just under the
// threshold (15), 't' at it (16), '#' opaque.
SpritePtr rowSprite(const std::string& row) {
    std::vector<uint8_t> a;
    for (char ch : row) a.push_back(ch == '.' ? 0 : ch == 'e' ? 15 : ch == 't' ? 16 : 255);
    return makePic((int)row.size(), 1, std::vector<uint16_t>(row.size(), 0x1234), a, 0);
}

TEST(DrawSpans, RunsOfVisiblePixelsJoinAcrossShortGaps) {
    const std::string clear20(20, '.'), clear15(15, '.');
    struct Case {
        std::string row;
        const char* runs;
    };
    const Case cases[] = {
        {clear20 + "##" + clear20, "[20,22)"},
        {"#" + clear20 + clear20 + "#", "[0,1)[41,42)"},
        {clear20 + "#" + clear15 + "#" + clear20, "[20,37)"},  // a gap of 15 is kept inside
        {clear20 + "t" + clear20 + "e" + clear20, "[20,21)"},  // 15 is below the threshold, 16 is not
        {clear20 + clear20 + clear20, ""},
    };
    for (const Case& c : cases) {
        SpritePtr s = rowSprite(c.row);
        grBuildSpans(s.get());
        ASSERT_NE(s->spans, nullptr) << c.row;
        ASSERT_FALSE(s->spans->visible.first.empty()) << c.row;
        EXPECT_EQ(runsOf(s->spans->visible, 0), c.runs) << c.row;
    }
}

TEST(DrawSpans, TablesThatSkipTooLittleAreNotKept) {
    // Three quarters or more drawn: no table.
    SpritePtr mostly = rowSprite(std::string(31, '#') + std::string(9, '.'));
    grBuildSpans(mostly.get());
    EXPECT_EQ(mostly->spans, nullptr);
    // Half clear, but no black pixel: only the alpha table.
    SpritePtr half = rowSprite(std::string(20, '#') + std::string(20, '.'));
    grBuildSpans(half.get());
    ASSERT_NE(half->spans, nullptr);
    EXPECT_FALSE(half->spans->visible.first.empty());
    EXPECT_TRUE(half->spans->nonBlack.first.empty());
    // Black pixels of a sprite without alpha map.
    std::vector<uint16_t> px(40, 0);
    px[3] = px[35] = 7;
    SpritePtr black = makePic(40, 1, px);
    grBuildSpans(black.get());
    ASSERT_NE(black->spans, nullptr);
    EXPECT_TRUE(black->spans->visible.first.empty());
    EXPECT_EQ(runsOf(black->spans->nonBlack, 0), "[3,4)[35,36)");
}

TEST(DrawSpans, DrawingIntoASpriteDropsItsSpans) {
    SpritePtr a = rowSprite(std::string(40, '.') + "#");
    SpritePtr b = rowSprite(std::string(40, '.') + "#");
    SpritePtr src = makePic(4, 1, {1, 2, 3, 4});
    grBuildSpans(a.get());
    grBuildSpans(b.get());
    ASSERT_NE(a->spans, nullptr);
    SpriteBltRect(MAT_STANDARD, a.get(), 0, 0, 4, 1, src.get(), 0, 0, 4, 1, 0, sColor(COLOR_WHITE));
    EXPECT_EQ(a->spans, nullptr);
    {
        TargetScope scope(b.get());
        EXPECT_EQ(b->spans, nullptr);
    }
}

// Every op a span table can serve: alpha-map ops and ops that skip black.
const sMaterial kMaterials[] = {
    {1, 2, 1, 30}, {1, 4, 1, 30}, {1, 7, 1, 30}, {2, 3, 1, 30}, {2, 2, 1, 30}, {2, 4, 1, 30},
    {2, 7, 1, 30}, {4, 2, 1, 30}, {4, 4, 1, 30}, {3, 2, 1, 30}, {3, 4, 1, 30}, {1, 2, 1, 31},
    {2, 2, 1, 31}, {2, 4, 1, 31}, {1, 7, 1, 31}, {1, 4, 1, 31},
};

// Rows of 1 to 33 pixels with clear (and black) stretches at the start,
// in the middle and at the end, drawn whole, clipped, mirrored, stretched
// vertically, in many colours; the same scene through one path, hashed.
uint64_t runSpanScene(int path, uint32_t seed, int* withSpans) {
    grBlitSetPath(path);
    Lcg r{seed};
    uint64_t h = 1469598103934665603ull;
    for (int round = 0; round < 60; ++round) {
        const int sw = 1 + round % 33, sh = r.range(1, 9);
        std::vector<uint16_t> px((size_t)sw * sh);
        std::vector<uint8_t> al((size_t)sw * sh);
        for (int y = 0; y < sh; ++y) {
            // A visible stretch [v0, v1) with noise around it; sometimes two.
            const int v0 = r.range(0, sw), v1 = r.range(v0, sw);
            const int w0 = r.range(0, sw), w1 = r.range(w0, w0 + 3 < sw ? w0 + 3 : sw);
            for (int x = 0; x < sw; ++x) {
                const bool in = (x >= v0 && x < v1) || (x >= w0 && x < w1);
                const size_t i = (size_t)y * sw + x;
                al[i] = in ? (r.range(0, 2) ? 255 : (uint8_t)r.next()) : (uint8_t)r.range(0, 15);
                px[i] = in ? (uint16_t)(r.next() | 1) : (r.range(0, 3) ? 0 : (uint16_t)r.next());
            }
        }
        SpritePtr src = makePic(sw, sh, px, r.range(0, 3) ? al : std::vector<uint8_t>{});
        grBuildSpans(src.get());
        *withSpans += src->spans != nullptr;
        SpritePtr dst = makeTarget(48, 24, 0);
        for (int i = 0; i < 48 * 24; ++i) dst->pixels[i] = (uint16_t)r.next();
        dst->clipX0 = (int16_t)r.range(0, 4);
        dst->clipX1 = (int16_t)r.range(40, 48);
        for (const sMaterial& m : kMaterials) {
            const int x = r.range(-6, 40), y = r.range(-3, 20);
            const int hh = r.range(0, 2) ? sh : r.range(1, 20);
            const sColor c(r.next() | (r.range(0, 2) ? 0xFF000000u : 0));
            if (r.range(0, 2) == 0) SpriteBltMirror(m, dst.get(), x, y, -sw, hh, src.get(), 0, 0, sw, sh, 0, c);
            else SpriteBltRect(m, dst.get(), x, y, sw, hh, src.get(), 0, 0, sw, sh, 0, c);
        }
        h = fnvPixels(h, dst.get());
    }
    grBlitSetPath(BLITPATH_AUTO);
    return h;
}

TEST(DrawSpans, FastLoopsOverSpansMatchThePlainLoop) {
    for (uint32_t seed : {3u, 99u, 424242u}) {
        int withSpans = 0;
        const uint64_t plain = runSpanScene(BLITPATH_PLAIN, seed, &withSpans);
        EXPECT_GE(withSpans, 20) << "too few sprites kept a table: the scene tests little";
        EXPECT_EQ(runSpanScene(BLITPATH_FAST, seed, &withSpans), plain) << "seed " << seed;
        if (grBlitPathAvailable(BLITPATH_AVX2)) {
            EXPECT_EQ(runSpanScene(BLITPATH_AVX2, seed, &withSpans), plain) << "seed " << seed;
        }
    }
}

}  // namespace
