// Narrow and wide string helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/util/str.h"

namespace {

// Checks the narrow and wide string helpers against short literals, mostly from tables that pair
// an input with its exact result, so a new edge case is usually one more row. The tests share no
// state. Some output buffers are too small for the text, which shows where it is cut and that the
// terminator still fits. The line and number readers keep their place in the caller's pos, so
// later expectations depend on the calls before them.
TEST(Str, CopyNIsBoundedAndTerminated) {
    char buf[6];
    std::memset(buf, 'x', sizeof(buf));
    strCopyN(buf, "abcdefgh", sizeof(buf));
    EXPECT_STREQ(buf, "abcde");
    strCopyN(buf, "ab", sizeof(buf));
    EXPECT_STREQ(buf, "ab");
    strCopyN(buf, nullptr, sizeof(buf));  // nothing happens
    EXPECT_STREQ(buf, "ab");
    strCopyN(buf, "zz", 0);
    EXPECT_STREQ(buf, "ab");
    strCopyN(buf, "zz", 1);
    EXPECT_STREQ(buf, "");
}

// strICmp gives an order, while strPathCmp tells equal (0) from different (1), so "abd" and "abc"
// give 1 for paths either way round. A null on one side gives 1 from both.
TEST(Str, CompareCases) {
    struct Case {
        const char* a;
        const char* b;
        int icmp, pathcmp;
    } cases[] = {
        {"DATA/X.TGA", "data\\x.tga", -1, 0},  // '/' equals '\\' only for paths; '/' sorts first
        {"abc", "ABC", 0, 0},
        {"abc", "abd", -1, 1},
        {"abd", "abc", 1, 1},
        {"ab", "abc", -1, 1},
        {"", "", 0, 0},
        {nullptr, "a", 1, 1},
        {"a", nullptr, 1, 1},
        {"\xC4", "a", -1, 1},  // bytes compare signed: 0xC4 sorts before 'A'
        {"[", "a", 1, 1},      // only a-z are folded, to upper case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "null") + " / " + (c.b ? c.b : "null"));
        EXPECT_EQ(strICmp(c.a, c.b), c.icmp);
        EXPECT_EQ(strPathCmp(c.a, c.b), c.pathcmp);
    }
}

// strMatchExt returns a pointer into name, so the file's own letters are kept: "a/b.TGA" with
// "tga" gives "TGA". The whole ending has to match, and the dot in "a.b/c" belongs to a directory.
// For "a." with "" the result is an empty string, which is a match, not null.
TEST(Str, PathPartCases) {
    struct ExtCase {
        const char* name;
        const char* ext;
        const char* result;  // null: no match
    } exts[] = {
        {"a/b.TGA", "tga", "TGA"}, {"a.b/c", "c", nullptr}, {"noext", "tga", nullptr},
        {"x.tga", "tgax", nullptr}, {"a.", "", ""}, {"t", "tga", nullptr}, {"a.jpg", "tga", nullptr},
    };
    for (const ExtCase& c : exts) {
        const char* got = strMatchExt(c.name, c.ext);
        if (c.result) {
            ASSERT_NE(got, nullptr) << c.name;
            EXPECT_STREQ(got, c.result) << c.name;
        } else {
            EXPECT_EQ(got, nullptr) << c.name;
        }
    }
    EXPECT_EQ(strMatchExt(nullptr, "a"), nullptr);

    struct PathCase {
        const char* path;
        const char* file;  // null: none
        const char* dir;   // null: none
    } paths[] = {
        {"data/menu/a.ini", "a.ini", "data/menu"}, {"data\\b.tga", "b.tga", "data"}, {"plain", "plain", ""},
        {"data/", nullptr, nullptr},             {"", nullptr, nullptr},           {"a\\b/c", "c", "a\\b"},
    };
    for (const PathCase& c : paths) {
        const char* f = strFileName(c.path);
        if (c.file) {
            ASSERT_NE(f, nullptr) << c.path;
            EXPECT_STREQ(f, c.file) << c.path;
        } else {
            EXPECT_EQ(f, nullptr) << c.path;
        }
        // Filled first to show that a failed call leaves the buffer alone. A path without a
        // directory is no failure: "plain" returns out holding an empty string.
        char out[32] = "untouched";
        char* d = strDirName(c.path, out, sizeof(out));
        if (c.dir) {
            EXPECT_EQ(d, out) << c.path;
            EXPECT_STREQ(out, c.dir) << c.path;
        } else {
            EXPECT_EQ(d, nullptr) << c.path;
            EXPECT_STREQ(out, "untouched") << c.path;
        }
    }
    char small[4];
    strDirName("abcdefgh/x", small, sizeof(small));
    EXPECT_STREQ(small, "abc");
}

// Only the last dot of the file name counts: "a.b.c" with "x" gives "a.b.x", and the dot in
// "data.d/font" is left alone. A null or empty ext keeps an ending that is there, but null on a
// name without one still adds the bare dot.
TEST(Str, ChangeExtCases) {
    struct Case {
        const char* src;
        const char* ext;
        const char* result;
    } cases[] = {
        {"data/font.tga", "fh", "data/font.fh"},
        {"data.d/font", "fh", "data.d/font.fh"},
        {"data/font.tga", nullptr, "data/font.tga"},
        {"data/font", nullptr, "data/font."},
        {"data/font.tga", "", "data/font.tga"},
        {"a.b.c", "x", "a.b.x"},
    };
    for (const Case& c : cases) {
        char out[64];
        strChangeExt(c.src, c.ext, out, sizeof(out));
        EXPECT_STREQ(out, c.result) << c.src;
    }
    char small[8];
    strChangeExt("abcd.tga", "jpeg", small, sizeof(small));  // cut, never overflowed
    EXPECT_STREQ(small, "abcd.jp");
    char same[32] = "x/y.tga";
    strChangeExt(same, "fh", same, sizeof(same));
    EXPECT_STREQ(same, "x/y.fh");
}

// A line ends at \r\n, \n or \r, and the empty line is skipped, not returned. Blanks before the
// very first line are dropped, yet those before "third" are kept. At the end of the text the
// result is an empty line and pos stays at len.
TEST(Str, ReadLineWalksLines) {
    const char text[] = "  first line\r\nsecond\n\n  third\rlast";
    const int len = (int)std::strlen(text);
    int pos = 0;
    char out[64];
    struct Step {
        const char* line;
    } steps[] = {{"first line"}, {"second"}, {"  third"}, {"last"}, {""}};
    for (const Step& s : steps) {
        int n = strReadLine(text, len, &pos, out, 63);
        EXPECT_STREQ(out, s.line);
        EXPECT_EQ(n, (int)std::strlen(s.line));
    }
    EXPECT_EQ(pos, len);

    char four[5];
    pos = 0;
    EXPECT_EQ(strReadLine("abcdefg", 7, &pos, four, 4), 4);  // out holds max + 1
    EXPECT_STREQ(four, "abcd");
    EXPECT_EQ(pos, 4);
}

TEST(Str, ReadNumberAndToInt) {
    const char text[] = "x=12.5, -7 abc 99";
    const int len = (int)std::strlen(text);
    int pos = 0;
    // Reading 12.5 gives 12 but also passes the fraction, so pos goes from 0 to 6, the comma, and
    // the 5 is not taken for the next number.
    EXPECT_EQ(strReadNumber(text, len, &pos), 12);
    EXPECT_EQ(text[pos], ',');
    EXPECT_EQ(strReadNumber(text, len, &pos), -7);
    EXPECT_EQ(strReadNumber(text, len, &pos), 99);
    EXPECT_EQ(pos, len);
    EXPECT_EQ(strReadNumber(text, len, &pos), 0);
    const char unterminated[3] = {'4', '2', '7'};
    pos = 0;
    EXPECT_EQ(strReadNumber(unterminated, 2, &pos), 42);  // stops at the length

    struct Case {
        const char* s;
        int32_t v;
    } cases[] = {{"  42xyz", 42}, {"-13", -13}, {"+5", 5}, {"", 0}, {"abc", 0}, {"\t\n 7", 7},
                 {"2147483648", INT32_MAX}, {"-2147483649", INT32_MIN}, {"- 5", 0}, {"1e3", 1}};
    // Values out of range stop at the int32 limits: 2147483648 is one above INT32_MAX and gives
    // INT32_MAX. A sign needs a digit right after it, so "- 5" is 0.
    for (const Case& c : cases) EXPECT_EQ(strToInt(c.s), c.v) << c.s;
    EXPECT_EQ(strToIntN("12345", 3), 123);
}

// Sizes count char16_t units with the terminator, and for strCatW they mean the whole buffer, not
// the room left: "ab" plus "cdefg" in 6 units becomes "abcde".
TEST(Str, WideHelpers) {
    char16_t buf[6];
    strCopyW(buf, u"abcdefgh", 6);
    EXPECT_EQ(std::u16string(buf), u"abcde");
    strCopyW(buf, u"ab", 6);
    strCatW(buf, u"cdefg", 6);
    EXPECT_EQ(std::u16string(buf), u"abcde");
    strCatW(buf, nullptr, 6);
    EXPECT_EQ(strLenW(buf), 5);
    EXPECT_EQ(strLenW(nullptr), 0);

    char16_t wide[8];
    strToWide("A\xE9z", wide, 8);  // zero extension, no code page
    EXPECT_EQ(wide[1], (char16_t)0x00E9);
    EXPECT_EQ(wide[3], 0);
    char narrow[8];
    strToNarrow(u"a\u0141b", narrow, 8);  // keeps the low byte
    EXPECT_EQ((unsigned char)narrow[1], 0x41);
    EXPECT_EQ(narrow[3], 0);

    struct CmpCase {
        const char16_t* a;
        const char16_t* b;
        int n, expected;
    } cmps[] = {
        {u"abc", u"abd", 2, 0}, {u"abc", u"abd", 3, -1}, {u"abd", u"abc", 0, 1}, {u"abc", u"abcdef", 0, 0},
        {u"abc", u"ab", 3, 1},  {nullptr, u"a", 1, 1},   {u"", u"", 0, 0},
    };
    // With n 0, "abc" equals the longer "abcdef"; with n 3, "abc" against "ab" runs into the
    // terminator and gives 1.
    for (const CmpCase& c : cmps) EXPECT_EQ(StrCmpNW(c.a, c.b, c.n), c.expected);

    const char16_t* hay = u"hello world";
    EXPECT_EQ(StrFindW(hay, u"world"), hay + 6);
    EXPECT_EQ(StrFindW(hay, u"hello"), hay);
    EXPECT_EQ(StrFindW(hay, u""), nullptr);
    EXPECT_EQ(StrFindW(hay, u"xyz"), nullptr);
    EXPECT_EQ(StrFindW(u"ab", u"abc"), nullptr);
}

}  // namespace
