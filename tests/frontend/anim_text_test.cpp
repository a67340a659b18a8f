#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/anim_text.h"
#include "tests/engine/ui_test_util.h"

namespace {

std::vector<std::u16string> Lines(const CDynArray<char16_t*>& lines) {
    std::vector<std::u16string> v;
    for (const char16_t* l : lines) v.emplace_back(l);
    return v;
}

struct Wrap {
    CGraphFont* font = uitest::font10();  // every character 10 wide, lines of 20
    CDynArray<char16_t*> lines;
    float scale = -1.0f;
    ~Wrap() {
        AnimFreeLines(lines);
        delete font;
    }
    std::vector<std::u16string> Run(const char16_t* text, float bw, float bh) {
        AnimWrapText(text, lines, &scale, font, bw, bh, 1.0f);
        return Lines(lines);
    }
};

TEST(AnimText, FourEqualWordsSplitTwoAndTwoKeepingTheBlank) {
    Wrap w;
    EXPECT_EQ(w.Run(u"aaa bbb ccc ddd", 100, 60), (std::vector<std::u16string>{u"aaa bbb ", u"ccc ddd"}));
    EXPECT_FLOAT_EQ(w.scale, 1.0f);
}

TEST(AnimText, SeparatorGivesALineEachAndKeepsTheScale) {
    Wrap w;
    EXPECT_EQ(w.Run(u"Hello<>World", 20, 10), (std::vector<std::u16string>{u"Hello", u"World"}));
    EXPECT_FLOAT_EQ(w.scale, 1.0f);  // even though neither fits
    EXPECT_EQ(w.Run(u"<>A<><>B<>", 200, 100), (std::vector<std::u16string>{u"A", u"B"}));
}

TEST(AnimText, AWordWiderThanTheBoxShrinks) {
    Wrap w;
    EXPECT_EQ(w.Run(u"abcdefghij", 50, 100), (std::vector<std::u16string>{u"abcdefghij"}));
    EXPECT_LE(w.scale, 0.5f);
    EXPECT_GT(w.scale, 0.49f);
    // A low box asks for less than the width does.
    w.Run(u"abcdefghij", 50, 5);
    EXPECT_LE(w.scale, 0.25f);
}

TEST(AnimText, NothingToLayOut) {
    struct Case {
        const char16_t* text;
        float bw, bh;
    };
    for (const Case& c : {Case{u"", 100, 100}, Case{u"text", 0, 100}, Case{u"text", 100, 0}}) {
        Wrap w;
        w.Run(c.text, c.bw, c.bh);
        EXPECT_EQ(w.lines.count, 0);
        EXPECT_FLOAT_EQ(w.scale, 1.0f);
    }
    // A font without line height, and a text of no width: no lines, no
    // infinite line counts.
    Wrap flat;
    flat.font->clipY1 = 0;
    flat.Run(u"some words here", 100, 100);
    EXPECT_EQ(flat.lines.count, 0);
    EXPECT_FLOAT_EQ(flat.scale, 1.0f);
    Wrap blank;
    blank.Run(u"\u4E00\u4E01", 100, 100);  // characters the font has no glyphs for
    EXPECT_EQ(blank.lines.count, 0);
    EXPECT_FLOAT_EQ(blank.scale, 1.0f);
}

}  // namespace
