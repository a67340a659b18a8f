// Bitmap fonts: the glyph file, styles, widths, alignment and drawing.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/gr/font.h"
#include "engine/gr/sprite.h"
#include "draw_test_util.h"
#include "platform/platform.h"

namespace {

// Builds small bitmap fonts in memory from glyph text and an atlas, then checks the parsed
// metrics, table size, style count, text widths and drawn pixels against values worked out by
// hand. Metric tests ask the font directly, while drawing tests make a target sprite current with
// a TargetScope, draw, and read the pixels back. The expected pictures follow from the metrics:
// glyph widths place the text, and the style picks a band of the atlas. The last test takes the
// other way in and loads real font files from disk by name.
struct FontDeleter {
    void operator()(CGraphFont* f) const { delete f; }
};
using FontPtr = std::unique_ptr<CGraphFont, FontDeleter>;

// The picture has to be filled before the glyph text is parsed, because glyph rectangles are
// checked against the atlas: in a 128 wide atlas a glyph at x 120 with width 12 would end at 132
// and is cleared. Leaving px and alpha empty suits tests that look only at metrics.
FontPtr makeFont(int w, int h, const std::string& glyphText, const std::vector<uint16_t>& px = {},
                 const std::vector<uint8_t>& alpha = {}) {
    FontPtr f(new CGraphFont());
    fillPic(f.get(), w, h, px, alpha, 0);
    f->ParseGlyphs(glyphText.data(), (int)glyphText.size());
    return f;
}

// A six-number line reads code, x, y, pre, width, post, so "65 10 0 -2 12 1" gives width 12 with
// -2 before and 1 after. With five numbers the fourth is the width, the fifth is ignored and both
// margins are 0. A negative code loses only its own line, but a code past the table stops the
// reading, so the 66 after 300 stays empty.
TEST(DrawFont, GlyphFileLines) {
    struct Case {
        const char* name;
        const char* text;
        int code, x, y, width, pre, post;
    } cases[] = {
        {"six numbers", "1 32 1\n65 10 0 -2 12 1\n", 65, 10, 0, 12, -2, 1},
        {"five numbers", "1 32 1\n65 10 0 12 20\n", 65, 10, 0, 12, 0, 0},
        {"five numbers and a trailing blank", "1 32 1\n65 10 0 12 20 \n", 65, 10, 0, 12, 0, 0},
        {"cut to 63 and 15", "1 32 1\n65 0 0 -20 70 30\n", 65, 0, 0, 63, -15, 15},
        {"beyond the atlas is cleared", "1 32 1\n65 120 0 0 12 0\n", 65, 0, 0, 0, 0, 0},
        {"windows line ends", "7,32,2\r\n65,1,0,0,4,0\r\n66,5,0,1,6,2\r\n", 66, 5, 0, 6, 1, 2},
        {"negative code refused", "1 32 2\n-5 0 0 0 4 0\n66 1 0 0 5 0\n", 66, 1, 0, 5, 0, 0},
        {"a code past the table ends reading", "1 32 2\n300 0 0 0 4 0\n66 1 0 0 5 0\n", 66, 0, 0, 0, 0, 0},
        {"never listed", "1 32 1\n65 10 0 -2 12 1\n", 67, 0, 0, 0, 0, 0},
        {"past the table", "1 32 1\n65 10 0 -2 12 1\n", 70000, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontPtr f = makeFont(128, 32, c.text);
        // Starting from -1 shows that each output is written, even for a code that has no glyph,
        // where the answer is 0.
        int x = -1, y = -1, w = -1, h = -1, pre = -1, post = -1;
        grGetGlyphMetrics(f.get(), c.code, &x, &y, &w, &h, &pre, &post);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(w, c.width);
        // The height is the font's line height from the first line of the file, so it is 32 even
        // for cleared, unlisted and out-of-table codes.
        EXPECT_EQ(h, 32);
        EXPECT_EQ(pre, c.pre);
        EXPECT_EQ(post, c.post);
    }
}

// Codes run upwards from 40, so 96 lines end at 135 and 300 lines end at 339, which no longer fits
// a table of 256.
std::string manyLines(int n) {
    std::string s = "0 20 " + std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) s += std::to_string(40 + i) + " 0 0 0 1 0\n";
    return s;
}

// The style count is the atlas height divided by the height of one block of glyph rows, rounded
// and never below 1. A glyph at y 32 with line height 32 makes the block 64 tall, so an atlas of
// 128 holds 2 styles. 100 / 40 is 2.5 and the tie goes down to 2, while 10 / 32 rounds to 0 and is
// raised to 1.
TEST(DrawFont, TableSizeAndStyles) {
    struct Case {
        const char* name;
        int atlasH;
        std::string text;
        int tableSize, styles, lineHeight;
    } cases[] = {
        {"96 lines", 20, manyLines(96), 256, 1, 20},
        {"300 lines", 20, manyLines(300), 65536, 1, 20},
        {"four styles", 128, "1 32 1\n65 0 0 0 4 0\n", 256, 4, 32},
        {"rows of glyphs count in the block", 128, "1 32 2\n65 0 0 0 4 0\n66 0 32 0 4 0\n", 256, 2, 32},
        {"nearest style count", 100, "1 40 1\n65 0 0 0 4 0\n", 256, 2, 40},
        {"zero line height keeps one style", 64, "1 0 1\n65 0 0 0 4 0\n", 256, 1, 0},
        {"an atlas under half a line keeps one style", 10, "1 32 1\n65 0 0 0 4 0\n", 256, 1, 32},
        {"a cleared glyph's row still counts", 64, "1 32 2\n65 0 0 0 4 0\n66 600 32 0 4 0\n", 256, 1, 32},
        {"no file", 64, "", 256, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The atlas is 512 wide so that the glyph at x 600 falls outside and is cleared, while its
        // y of 32 still makes the block two rows tall.
        FontPtr f = makeFont(512, c.atlasH, c.text);
        EXPECT_EQ(f->tableSize, c.tableSize);
        EXPECT_EQ(f->StyleCount(), c.styles);
        EXPECT_EQ(grGetLineHeight(f.get()), c.lineHeight);
        EXPECT_EQ(f->SpaceAdvance(), c.lineHeight / 2);
    }
}

// With four styles the style number is the row, clamped at both ends: -1 gives 0 and 4 gives 3.
// With fewer, style 1 shares row 0, style 2 takes row 1, and higher styles take the last row there
// is.
TEST(DrawFont, StyleRows) {
    struct Case {
        int styles, style, row;
    } cases[] = {
        {1, 0, 0}, {1, 3, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 1}, {2, 5, 1}, {3, 0, 0}, {3, 1, 0},
        {3, 2, 1}, {3, 3, 2}, {3, 9, 2}, {4, 2, 2}, {4, 3, 3}, {4, 4, 3}, {4, -1, 0},
    };
    for (const Case& c : cases) {
        FontPtr f = makeFont(64, 32 * c.styles, "1 32 1\n65 0 0 0 4 0\n");
        // The row mapping depends on the style count, so a wrong count stops the test before it
        // reports misleading rows.
        ASSERT_EQ(f->StyleCount(), c.styles);
        EXPECT_EQ(f->StyleRow(c.style), c.row) << c.styles << " styles, style " << c.style;
    }
}

// A advances -2 + 12 + 1 = 11, B advances 12, and a space takes half the line height, 15, although
// the file doesn't list it. "A B" is therefore 11 + 15 + 12 = 38. Code 1 also advances 15, whereas
// the unlisted e9 adds nothing. A maxChars of -1 means the whole string.
TEST(DrawFont, TextWidths) {
    FontPtr f = makeFont(128, 30, "1 30 2\n65 10 0 -2 12 1\n66 30 0 12 0\n");
    struct Case {
        const char16_t* text;
        int maxChars, width;
    } cases[] = {
        {u"", -1, 0}, {u"  ", -1, 30}, {u"A", -1, 11}, {u"AB", -1, 23}, {u"A B", -1, 38},
        {u"AB", 1, 11}, {u"\x00e9", -1, 0}, {u"\x0001" u"A", -1, 26},
    };
    for (const Case& c : cases) EXPECT_EQ(grGetTextWidth(f.get(), c.text, c.maxChars), c.width);
    EXPECT_EQ(grGetTextWidthA(f.get(), "A A", -1), 37);
    EXPECT_EQ(grGetTextWidth(nullptr, u"A", -1), 0);
}

// An 8x8 atlas of two styles (rows of 4): A is 3 wide at (0,0), B is 2
// wide at (3,0) with one pixel before it.
struct TwoGlyphs {
    FontPtr font;
    std::vector<uint16_t> atlas;
    TwoGlyphs() {
        // Values 0x100 to 0x13F differ for each cell and are never 0, so a drawn pixel names the
        // atlas cell it came from and 0 means untouched.
        for (int i = 0; i < 64; ++i) atlas.push_back((uint16_t)(0x100 + i));
        font = makeFont(8, 8, "1 4 2\n65 0 0 0 3 0\n66 3 0 1 2 0\n", atlas, std::vector<uint8_t>(64, 255));
    }
    uint16_t cell(int x, int y) const { return atlas[(size_t)y * 8 + x]; }
};

// "AB" is 3 + 1 + 2 = 6 wide and 4 tall, so the alignment cases shift the anchor to land on the
// same corner: 8 - 3 and 11 - 6 both give x 5, and 4 - 2 and 6 - 4 both give y 2. Styles 2 and 3
// share atlas row 1, but style 3 is drawn one pixel lower.
TEST(DrawFont, TwoGlyphPicture) {
    TwoGlyphs g;
    ASSERT_EQ(g.font->StyleCount(), 2);
    struct Case {
        const char* name;
        int x, y, style, xalign, yalign;
        int left, top, row;
    } cases[] = {
        {"left top", 5, 2, 0, -1, -1, 5, 2, 0},
        {"centred", 8, 2, 0, 0, -1, 5, 2, 0},
        {"right", 11, 2, 0, 1, -1, 5, 2, 0},
        {"middle line", 5, 4, 0, -1, 0, 5, 2, 0},
        {"bottom line", 5, 6, 0, -1, 1, 5, 2, 0},
        {"second style", 5, 2, 2, -1, -1, 5, 2, 1},
        {"pressed style moves down", 5, 2, 3, -1, -1, 5, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpritePtr t = makeTarget(16, 10, 0);
        TargetScope scope(t.get());
        grDrawText(g.font.get(), c.x, c.y, u"AB", c.style, c.xalign, c.yalign);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 16; ++x) {
                uint16_t want = 0;
                // Maps a target row to an atlas row: with top 2 and style row 1, target row 3
                // reads atlas row 5. Above the text the result can be negative, so it is used only
                // inside the check that follows.
                const int cy = y - c.top + 4 * c.row;
                if (y >= c.top && y < c.top + 4) {
                    if (x >= c.left && x < c.left + 3) want = g.cell(x - c.left, cy);
                    // B starts at left + 4 because A covers three columns and B keeps one pixel
                    // before it. Column left + 3 must therefore stay 0.
                    if (x >= c.left + 4 && x < c.left + 6) want = g.cell(3 + x - c.left - 4, cy);
                }
                EXPECT_EQ(pixelAt(t.get(), x, y), want) << x << "," << y;
            }
    }
}

// Half of an odd width is truncated: 11 / 2 is 5, so text centred on 10 covers columns 5 to 15.
// Columns 4 and 16 guard against a shift or an extra column.
TEST(DrawFont, CentredElevenPixelsStartsFiveLeft) {
    TwoGlyphs g;
    FontPtr f = makeFont(16, 4, "1 4 1\n65 0 0 0 11 0\n", std::vector<uint16_t>(64, 0x1234),
                         std::vector<uint8_t>(64, 255));
    SpritePtr t = makeTarget(30, 4, 0);
    TargetScope scope(t.get());
    grDrawTextA(f.get(), 10, 0, "A", 0, 0, -1);
    EXPECT_EQ(pixelAt(t.get(), 4, 0), 0);
    EXPECT_EQ(pixelAt(t.get(), 5, 0), 0x1234);
    EXPECT_EQ(pixelAt(t.get(), 15, 0), 0x1234);
    EXPECT_EQ(pixelAt(t.get(), 16, 0), 0);
}

TEST(DrawFont, ScaledAndMaterialText) {
    TwoGlyphs g;
    SpritePtr t = makeTarget(20, 12, 0);
    TargetScope scope(t.get());
    grDrawTextScaled(MAT_STANDARD, g.font.get(), 2, 1, 2.0f, 2.0f, u"A", sColor(0xFFFFFFFF), 0, -1, -1);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            // A is 3 x 4, so at scale 2 it covers 6 x 8 pixels from (2, 1), with each atlas cell
            // filling a 2 x 2 block. Pixel (7, 8) reads cell (2, 3).
            const bool in = x >= 2 && x < 8 && y >= 1 && y < 9;
            EXPECT_EQ(pixelAt(t.get(), x, y), in ? g.cell((x - 2) / 2, (y - 1) / 2) : 0) << x << "," << y;
        }
    SpritePtr u = makeTarget(20, 12, 0);
    TargetScope scope2(u.get());
    // A scale of 0 in one direction is enough to draw nothing.
    grDrawTextScaled(MAT_STANDARD, g.font.get(), 2, 1, 0.0f, 2.0f, u"A", sColor(0xFFFFFFFF), 0, -1, -1);
    grDrawTextMat(MAT_TINTED, g.font.get(), 0, 0, u"B", sColor(0x0AFFFFFF), 0, -1, -1);  // too faint
    EXPECT_EQ(pixelsOf(u.get()), std::vector<uint16_t>(240, 0));
    grDrawTextMat(MAT_TINTED, g.font.get(), 0, 0, u"B", sColor(0xFFFFFFFF), 0, -1, -1);
    EXPECT_EQ(pixelAt(u.get(), 1, 0), g.cell(3, 0));
}

TEST(DrawFont, PositionsAndScalesAtTheLimitsDrawNothingAndNeverOverflow) {
    // Text positions and scales come from data; far outside the target the
    // text is simply not seen (the sanitizer build checks the arithmetic).
    TwoGlyphs g;
    struct Case {
        const char* what;
        int x, y;
        float sx, sy;
        int xalign, yalign;
    } cases[] = {
        {"lowest y, centred line", 0, INT32_MIN, 1.0f, 1.0f, -1, 0},
        {"lowest y, bottom line", 0, INT32_MIN, 1.0f, 1.0f, -1, 1},
        {"highest y", 0, INT32_MAX, 1.0f, 1.0f, -1, -1},
        {"lowest x, right aligned", INT32_MIN, 0, 1.0f, 1.0f, 1, -1},
        {"highest x, centred", INT32_MAX, 0, 1.0f, 1.0f, 0, -1},
        {"huge scale", 0, 0, 1e30f, 1e30f, -1, -1},
        {"huge scale, centred", 0, 0, 1e30f, 1e30f, 0, 0},
        {"huge negative scale", 0, 0, -1e30f, -1e30f, 1, 1},
        {"infinite scale", 0, 0, INFINITY, INFINITY, 0, -1},
        {"not a number", 0, 0, NAN, NAN, 0, 0},
        {"huge scale at the lowest corner", INT32_MIN, INT32_MIN, 3e9f, 3e9f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpritePtr t = makeTarget(16, 10, 0);
        TargetScope scope(t.get());
        grDrawTextScaled(MAT_STANDARD, g.font.get(), c.x, c.y, c.sx, c.sy, u"AB A", sColor(0xFFFFFFFF), 3, c.xalign,
                         c.yalign);
        // Only unscaled cases must leave the target black, since hugely scaled text may cover it.
        // For the other cases it is enough that the call returns. Infinity and NaN compare unequal
        // to 1 and so skip these checks too.
        if (c.sx == 1.0f) {
            grDrawText(g.font.get(), c.x, c.y, u"AB A", 3, c.xalign, c.yalign);
            grDrawTextMat(MAT_TINTED, g.font.get(), c.x, c.y, u"AB", sColor(0xFFFFFFFF), 0, c.xalign, c.yalign);
            EXPECT_EQ(pixelsOf(t.get()), std::vector<uint16_t>(160, 0));
        }
    }
}

// The sample game's fonts, copied out of the built sample folder and loaded
// by their game names: Latin-1 throughout, six numbers per glyph line, and
// one row of glyphs per style.
TEST(DrawFont, SampleFonts) {
    namespace fs = std::filesystem;
    const fs::path sample = PARKGAME_SAMPLE_OUT;
    if (!fs::exists(sample / "data/fonts/menu.fh")) GTEST_SKIP() << "sample game not built";
    fs::create_directories("data/fonts");
    // Existing copies are overwritten, because copy_file would otherwise fail on a second run in
    // the same working directory.
    for (const fs::directory_entry& e : fs::directory_iterator(sample / "data/fonts"))
        fs::copy_file(e.path(), fs::path("data/fonts") / e.path().filename(), fs::copy_options::overwrite_existing);
    platResolverFlush();
    struct Case {
        const char* name;
        int styles;
    } cases[] = {{"small", 1}, {"large", 1}, {"menu", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string base = std::string("data/fonts/") + c.name;
        std::ifstream fh(base + ".fh");
        std::string line;
        ASSERT_TRUE(std::getline(fh, line));
        int lines = 0;
        while (std::getline(fh, line)) {
            std::istringstream in(line);
            // Extraction stops at the first thing that isn't a number, so a comma-separated line
            // would count as 1 and fail here, although the parser accepts commas.
            int n = 0, v;
            while (in >> v) ++n;
            EXPECT_EQ(n, 6) << line;
            ++lines;
        }
        // Codes 33 to 126 make 94 glyphs and 160 to 255 make 96, the same ranges the metrics loop
        // below walks.
        EXPECT_GE(lines, 94 + 96);

        CGraphFont* f = grLoadFont((base + ".tga").c_str(), nullptr);
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->alpha, nullptr);
        EXPECT_EQ(f->tableSize, 256);
        EXPECT_EQ(f->StyleCount(), c.styles);
        EXPECT_GT(grGetLineHeight(f), 8);
        if (c.styles > 1) {
            EXPECT_EQ(f->height, grGetLineHeight(f) * c.styles);
        }
        for (int code = 33; code < 256; ++code) {
            if (code >= 127 && code < 160) continue;
            int x, y, w, h, pre, post;
            grGetGlyphMetrics(f, code, &x, &y, &w, &h, &pre, &post);
            EXPECT_GT(pre + w + post, 0) << "code " << code;
            // Code 160 is the no-break space in Latin-1: it may have no picture, but must still
            // advance the text.
            if (code != 160) {
                EXPECT_GT(w, 0) << "code " << code;
            }
        }
        grReleaseFont(f);
    }
}

}  // namespace
