/*
 * Checks the INI reader and writer on real files in the working directory, comparing both the
 * strings returned and the exact bytes left on disk. Most tests put bytes down with WriteBytes,
 * call the ini functions on that name, and look at the result through ReadBytes. The ini code
 * keeps loaded files in a process-wide cache, so a file rewritten behind its back goes unnoticed
 * until the cache is freed, the entry is evicted, or a narrow read runs with g_appDebug set. For
 * that reason the fixture empties the cache around each test, and loops that reuse one file name
 * empty it for each case. Returned strings live in a few shared buffers that later reads
 * overwrite, so they are compared soon after the call.
 */
#include "engine/ini/ini.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/app_flags.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" and a lone "\r" exactly as given, which the byte comparisons rely on.
// The stream is a temporary, so the file is flushed and closed before the function returns and the
// next ini call sees all of it.
void WriteBytes(const std::string& name, const std::string& bytes) {
    if (fs::path(name).has_parent_path()) fs::create_directories(fs::path(name).parent_path());
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller and not as an exception.
std::string ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A UTF-16LE file text with its BOM.
std::string Utf16(const std::u16string& s) {
    // Neither BOM byte is zero, so the literal arrives whole. The zero high bytes of plain
    // characters come in through push_back, which does not stop at a zero as a C string would.
    std::string out = "\xFF\xFE";
    for (char16_t c : s) {
        // Low byte first: U+20AC becomes the bytes AC 20.
        out.push_back((char)(c & 0xFF));
        out.push_back((char)(c >> 8));
    }
    return out;
}

// Copies the text out, so it outlives the shared result buffer, and turns null into a visible word
// because building a u16string from a null pointer is undefined.
std::u16string Wide(const char16_t* s) { return s ? std::u16string(s) : std::u16string(u"(null)"); }

// Cache and debug flag are globals that outlive a test, so both are reset before and after.
// Per-file atomic marks are not reset here; a test that sets one clears it itself.
class Ini : public ::testing::Test {
protected:
    void SetUp() override {
        iniFreeAll();
        g_appDebug = 0;
    }
    void TearDown() override {
        iniFreeAll();
        g_appDebug = 0;
    }
};

// Each row is a whole file plus one lookup. Names match without regard to case but must match in
// full, so "keyx" does not answer for "key". After the key, further '=' signs and blanks are
// skipped ("a===  \tx" gives "x"), one leading quote is dropped while a closing one stays, and
// trailing blanks belong to the value. A UTF-8 BOM is not skipped, so a header right behind it is
// not recognised and its keys are not found.
TEST_F(Ini, ReadsValuesByTheTextRules) {
    struct Case {
        const char* text;
        // Null and "" both mean the keys that stand before the first header.
        const char* section;
        const char* key;
        const char* expected;  // nullptr: the default comes back
    } cases[] = {
        {"[Main]\r\nKey = value\r\n", "main", "KEY", "value"},
        {"[main]\nkey=value\n", "MAIN", "key", "value"},
        {"[main]\r\nkeyx=1\r\n", "main", "key", nullptr},
        {"[main]\r\nkey=\"Bob\"\r\n", "main", "key", "Bob\""},
        {"[main]\r\na=1 \r\n", "main", "a", "1 "},
        {"[main]\r\na===  \tx\r\n", "main", "a", "x"},
        {"[main]\r\na=\r\nb=2\r\n", "main", "a", ""},
        {"\r\n  \t[main]\r\n\t  a=3\r\n", "main", "a", "3"},
        {"[main]\ra=cr only\rb=2", "main", "b", "2"},
        {"top=1\r\n[main]\r\nx=2\r\n", nullptr, "top", "1"},
        {"top=1\r\n[main]\r\nx=2\r\n", "", "top", "1"},
        {"top=1\r\n[main]\r\nx=2\r\n", "main", "top", nullptr},
        {"top=1\r\n[main]\r\nx=2\r\n", nullptr, "x", nullptr},
        {"[a]\r\nx=1\r\n[b]\r\ny=2\r\n", "a", "y", nullptr},
        {"[a]\r\nx=1\r\n[b]\r\ny=2\r\n", "b", "y", "2"},
        {"\xEF\xBB\xBF[main]\r\nk=1\r\n", "main", "k", nullptr},
        {"[main]\r\n; note=1\r\nnote=2\r\n", "main", "note", "2"},
        {"[main]\r\nk=last line without break", "main", "k", "last line without break"},
        {"[mainx]\r\nk=1\r\n", "main", "k", nullptr},
        {"", "main", "k", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case rewrites read.ini under the same name; without this the lookup would answer
        // from the previous case's cached text.
        iniFreeAll();
        WriteBytes("read.ini", c.text);
        // A null default separates the two outcomes that look alike: a key with nothing after '='
        // gives "", a missing key gives null.
        const char* got = iniGetString("read.ini", c.section, c.key, nullptr);
        if (c.expected) {
            ASSERT_NE(got, nullptr) << c.key;
            EXPECT_STREQ(got, c.expected);
        } else {
            // The message is streamed only when the check fails, and got is not null then.
            EXPECT_EQ(got, nullptr) << got;
        }
    }
}

TEST_F(Ini, NumbersAndDefaults) {
    WriteBytes("num.ini", "[n]\r\ni=42 apples\r\nneg=-17\r\nf=2.5 \r\nempty=\r\nbig=99999999999\r\n");
    EXPECT_EQ(iniGetInt("num.ini", "n", "i", 5), 42);
    EXPECT_EQ(iniGetInt("num.ini", "n", "neg", 5), -17);
    // The default stands in for a missing key only. A key that is present but empty is parsed as a
    // number and gives 0.
    EXPECT_EQ(iniGetInt("num.ini", "n", "empty", 5), 0);
    EXPECT_EQ(iniGetInt("num.ini", "n", "missing", 5), 5);
    // Values beyond the 32-bit range stop at its end instead of wrapping.
    EXPECT_EQ(iniGetInt("num.ini", "n", "big", 5), INT32_MAX);
    EXPECT_FLOAT_EQ(iniGetFloat("num.ini", "n", "f", 1.0f), 2.5f);
    EXPECT_FLOAT_EQ(iniGetFloat("num.ini", "n", "missing", 1.25f), 1.25f);
    EXPECT_FLOAT_EQ(iniGetFloat("num.ini", "n", "empty", 1.25f), 0.0f);
    const char16_t def[] = u"dflt";
    // For an empty value the wide read hands back the caller's own default pointer, which is why
    // addresses are compared here. The narrow read returns "" in the same situation.
    EXPECT_EQ(iniGetWString("num.ini", "n", "empty", def), def);
    EXPECT_STREQ(iniGetString("num.ini", "n", "missing", "d"), "d");
}

// Both parsers skip leading blanks, take at most one sign and stop at the first character that
// does not fit. So "12abc" is 12, "--5" is 0, and "1,5" is 1.0 because the comma does not count as
// a decimal point.
TEST_F(Ini, ParsesNumbersLikeTheCLibraryWithoutALocale) {
    struct {
        const char* text;
        int32_t value;
    } ints[] = {{"12abc", 12}, {"  -7", -7}, {"+3", 3}, {"", 0}, {"x1", 0}, {"\t\n9", 9},
                {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}, {"-99999999999", INT32_MIN}};
    for (auto& c : ints) EXPECT_EQ(iniAtol(c.text), c.value) << c.text;
    struct {
        const char* text;
        double value;
    } floats[] = {{"1.5", 1.5}, {" -2.25e1", -22.5}, {"3.", 3.0}, {".5", 0.5}, {"abc", 0.0},
                  {"+0.25x", 0.25}, {"1,5", 1.0}, {"1e-999", 0.0},
                  {"--5", 0.0}, {"-+5", 0.0}, {"+-5", 0.0}};
    for (auto& c : floats) EXPECT_DOUBLE_EQ(iniAtof(c.text), c.value) << c.text;
    // Too large an exponent gives infinity, while one too small ("1e-999" above) gives zero.
    EXPECT_TRUE(std::isinf(iniAtof("1e999")));
}

// One write on a given text; the whole file afterwards.
TEST_F(Ini, WritesGiveTheExpectedText) {
    // A new key goes directly below its section header, or to the very start of the file when the
    // section is null. A replacement keeps the text up to the value, so "X = 1" becomes "X = 2",
    // and swallows the blank lines and indentation that follow it. Missing line breaks are added
    // as needed, and a break inside the value cuts it there, so a value cannot bring in extra
    // lines.
    struct Case {
        const char* name;
        const char* before;  // nullptr: no file yet
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {"new key first in its section", "[a]\r\nx=1\r\n", "a", "y", "2", "[a]\r\ny=2\r\nx=1\r\n"},
        {"replacement eats the blank lines after it", "[a]\r\nx=1\r\n\r\n\r\n  y=2\r\n", "a", "x", "5",
         "[a]\r\nx=5\r\ny=2\r\n"},
        {"replacement keeps the key's own spelling", "[a]\r\nX = 1\r\n", "a", "x", "2", "[a]\r\nX = 2\r\n"},
        {"new section at the end", "[a]\r\nx=1\r\n", "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        {"header after a text without a final break", "[a]\r\nx=1", "b", "k", "v",
         "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        {"key after a last header without a break", "[a]", "a", "k", "v", "[a]\r\nk=v\r\n"},
        {"replacing a last line without a break", "[a]\r\nx=1", "a", "x", "2", "[a]\r\nx=2\r\n"},
        {"first write creates the file", nullptr, "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"second section, key also in the first", "[a]\r\nk=1\r\n[b]\r\nk=2\r\n", "b", "k", "3",
         "[a]\r\nk=1\r\n[b]\r\nk=3\r\n"},
        {"key before the first section", "[a]\r\nx=1\r\n", nullptr, "t", "0", "t=0\r\n[a]\r\nx=1\r\n"},
        {"a line break ends the value", "[a]\r\n", "a", "k", "v\r\n[evil]\r\nx=1", "[a]\r\nk=v\r\n"},
        {"empty value", "[a]\r\nk=9\r\n", "a", "k", "", "[a]\r\nk=\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        iniFreeAll();
        // The file is removed even when the case writes its own, so that a null "before" really
        // starts without a file and not with the previous case's output.
        std::remove("write.ini");
        if (c.before) WriteBytes("write.ini", c.before);
        const int32_t n = iniWriteString("write.ini", c.section, c.key, c.value);
        EXPECT_EQ(ReadBytes("write.ini"), c.after);
        // A successful write returns the size of the saved file in bytes: "[s]\r\nk=v\r\n" gives
        // 10.
        EXPECT_EQ(n, (int32_t)strlen(c.after));
    }
}

TEST_F(Ini, IntAndFloatWritesFormatWithoutALocale) {
    std::remove("fmt.ini");
    iniWriteInt("fmt.ini", "f", "i", -5);
    iniWriteFloat("fmt.ini", "f", "half", 0.5f);
    iniWriteFloat("fmt.ini", "f", "third", 1.0f / 3.0f);
    iniWriteFloat("fmt.ini", "f", "big", 123456.789f);
    // The keys come out in reverse order of writing, since each new one is put right below the
    // header. Floats are printed with six decimals: the float nearest to 123456.789 is
    // 123456.7890625, hence the last digits.
    EXPECT_EQ(ReadBytes("fmt.ini"), "[f]\r\nbig=123456.789062\r\nthird=0.333333\r\nhalf=0.500000\r\ni=-5\r\n");
}

TEST_F(Ini, AWriteInTheFirstSectionKeepsLaterSectionsFindable) {
    WriteBytes("two.ini", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n");
    EXPECT_STREQ(iniGetString("two.ini", "b", "y", ""), "2");  // b's position is cached now
    // This inserts a 37-byte line in front of [b], the next write takes 31 of those bytes away
    // again, and the deletion moves [b] to the start of the text. A remembered position that did
    // not move along would miss y after any of the three.
    iniWriteString("two.ini", "a", "new", "a much longer value than before");
    EXPECT_STREQ(iniGetString("two.ini", "b", "y", ""), "2");
    iniWriteString("two.ini", "a", "new", "");
    EXPECT_STREQ(iniGetString("two.ini", "b", "y", ""), "2");
    iniDeleteSection("two.ini", "a");
    EXPECT_STREQ(iniGetString("two.ini", "b", "y", ""), "2");
}

TEST_F(Ini, AWideWriteTurnsTheFileIntoUtf16) {
    WriteBytes("wide.ini", "[a]\r\nx=1\r\n");
    // One wide write converts the whole file, including the lines that were narrow before, and
    // puts a BOM in front.
    iniWriteWString("wide.ini", "a", "n", u"Zo\u00eb \u20ac");
    EXPECT_EQ(ReadBytes("wide.ini"), Utf16(u"[a]\r\nn=Zo\u00eb \u20ac\r\nx=1\r\n"));
    EXPECT_STREQ(iniGetString("wide.ini", "a", "x", ""), "1");
    EXPECT_EQ(Wide(iniGetWString("wide.ini", "a", "n", u"")), u"Zo\u00eb \u20ac");
    // Narrow reads give the low byte of each character.
    EXPECT_STREQ(iniGetString("wide.ini", "a", "n", ""), "Zo\xeb \xac");
    // A narrow write keeps the file UTF-16, bytes widened.
    iniWriteString("wide.ini", "b", "k", "\xe9");
    EXPECT_EQ(ReadBytes("wide.ini"), Utf16(u"[a]\r\nn=Zo\u00eb \u20ac\r\nx=1\r\n[b]\r\nk=\u00e9\r\n"));
    // And it survives a reload from disk.
    iniFreeAll();
    EXPECT_EQ(Wide(iniGetWString("wide.ini", "b", "k", u"")), u"\u00e9");
}

TEST_F(Ini, ReadsUtf16FilesWithABom) {
    WriteBytes("u16.ini", Utf16(u"#TOP=top\r\n[M]\r\n  K = \"\u00c4\u20ac\r\nn=7\r\n"));
    EXPECT_EQ(Wide(iniGetWString("u16.ini", "m", "k", u"")), u"\u00c4\u20ac");
    EXPECT_EQ(iniGetInt("u16.ini", "m", "n", 0), 7);
    // iniGetWText takes no section: it searches the keys before the first header, again ignoring
    // case. The '#' is part of the key.
    EXPECT_EQ(Wide(iniGetWText("u16.ini", "#top")), u"top");
    // An ANSI file reads wide by zero extension.
    WriteBytes("ansi.ini", "[m]\r\nk=\xc4!\r\n");
    EXPECT_EQ(Wide(iniGetWString("ansi.ini", "m", "k", u"")), u"\u00c4!");
}

// A section runs to the next header, so blank lines in between belong to it. Deleting b takes the
// empty line before [c] along, whereas deleting c leaves that line behind.
TEST_F(Ini, DeletesASectionUpToTheNextHeader) {
    struct Case {
        const char* section;
        const char* after;
    } cases[] = {
        {"b", "[a]\r\nx=1\r\n[c]\r\nz=3\r\n"},
        {"C", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n\r\n"},
        {"a", "[b]\r\ny=2\r\n\r\n[c]\r\nz=3\r\n"},
    };
    const char* text = "[a]\r\nx=1\r\n[b]\r\ny=2\r\n\r\n[c]\r\nz=3\r\n";
    // Both encodings go through the same cases, so the cut is checked with one-byte and with
    // two-byte characters.
    for (bool wide : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.section) + (wide ? " wide" : " ansi"));
            iniFreeAll();
            std::u16string w;
            // The text is plain ASCII, so a cast per character is a correct widening.
            for (const char* p = text; *p; ++p) w.push_back((char16_t)*p);
            WriteBytes("del.ini", wide ? Utf16(w) : std::string(text));
            iniDeleteSection("del.ini", c.section);
            std::u16string e;
            for (const char* p = c.after; *p; ++p) e.push_back((char16_t)*p);
            EXPECT_EQ(ReadBytes("del.ini"), wide ? Utf16(e) : std::string(c.after));
        }
    }
    iniFreeAll();
    WriteBytes("del.ini", text);
    // An unknown section returns 0 and leaves the file's bytes as they were.
    EXPECT_EQ(iniDeleteSection("del.ini", "missing"), 0);
    EXPECT_EQ(ReadBytes("del.ini"), text);
}

TEST_F(Ini, TheCacheHoldsTenFilesAndAgesByLoadOrder) {
    for (int i = 0; i <= 10; ++i) WriteBytes("c" + std::to_string(i) + ".ini", "[s]\r\nv=old\r\n");
    for (int i = 0; i < 10; ++i) iniGetString(("c" + std::to_string(i) + ".ini").c_str(), "s", "v", "");
    // Loaded files fill up towards the last slot: index 9 holds the newest, index 0 the oldest,
    // which is the next to go.
    EXPECT_STREQ(g_iniCache[9].name, "c9.ini");
    EXPECT_STREQ(g_iniCache[0].name, "c0.ini");
    for (int i = 0; i < 5; ++i) iniGetString("c0.ini", "s", "v", "");  // use does not refresh its age
    // From here the text tells where an answer came from: "old" is the cached copy, "new" was read
    // from the disk.
    WriteBytes("c0.ini", "[s]\r\nv=new\r\n");
    WriteBytes("c1.ini", "[s]\r\nv=new\r\n");
    EXPECT_STREQ(iniGetString("c0.ini", "s", "v", ""), "old");  // still cached
    iniGetString("c10.ini", "s", "v", "");                      // the eleventh drops c0
    EXPECT_STREQ(g_iniCache[9].name, "c10.ini");
    EXPECT_STREQ(iniGetString("C1.INI", "s", "v", ""), "old");  // names ignore case
    EXPECT_STREQ(iniGetString("c0.ini", "s", "v", ""), "new");  // loaded again; that drops c1
    EXPECT_STREQ(iniGetString("c1.ini", "s", "v", ""), "new");
}

TEST_F(Ini, FourRotatingResultBuffers) {
    WriteBytes("rot.ini", "[s]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\ne=5\r\n");
    const char* a = iniGetString("rot.ini", "s", "a", "");
    const char* b = iniGetString("rot.ini", "s", "b", "");
    const char* c = iniGetString("rot.ini", "s", "c", "");
    const char* d = iniGetString("rot.ini", "s", "d", "");
    // The four results are compared only after all four reads, which shows that a pointer survives
    // the next three calls.
    EXPECT_STREQ(a, "1");
    EXPECT_STREQ(b, "2");
    EXPECT_STREQ(c, "3");
    EXPECT_STREQ(d, "4");
    const char* e = iniGetString("rot.ini", "s", "e", "");
    // The fifth read comes round to the first buffer, so the string a points to changes under its
    // holder. Copy a result that must live longer.
    EXPECT_EQ((const void*)e, (const void*)a);
    EXPECT_STREQ(a, "5");
    // Wide reads share the same turn.
    const void* w = iniGetWString("rot.ini", "s", "a", u"");
    EXPECT_EQ(w, (const void*)b);
}

// A value starting with '#' is taken as a key into data/translation.ini, and other values pass
// through. An unknown key gives an empty string, and so does one that stands inside a section.
// Trailing blanks count as part of the value: "#HELLO " does not find "#HELLO", but "#BLANK " does
// find the line written with a blank before its '='.
TEST_F(Ini, TranslationsComeFromKeysBeforeTheFirstSection) {
    WriteBytes("data/translation.ini", "#HELLO=Hi there\r\n#BLANK =x\r\n[sec]\r\n#INSEC=no\r\n");
    WriteBytes("screen.ini",
               "[w]\r\nt1=#HELLO\r\nt2=plain\r\nt3=#MISSING\r\nt4=#INSEC\r\nt5=#HELLO \r\nt6=#BLANK \r\n");
    struct {
        const char* key;
        const char16_t* expected;
    } cases[] = {{"t1", u"Hi there"}, {"t2", u"plain"}, {"t3", u""}, {"t4", u""},
                 {"t5", u""},         {"t6", u"x"},     {"none", u""}};
    for (auto& c : cases) EXPECT_EQ(Wide(iniGetTranslated("screen.ini", "w", c.key)), c.expected) << c.key;
}

TEST_F(Ini, DebugReloadsNarrowReadsOnly) {
    WriteBytes("dbg.ini", "[s]\r\nv=1\r\n");
    EXPECT_EQ(Wide(iniGetWString("dbg.ini", "s", "v", u"")), u"1");
    EXPECT_STREQ(iniGetString("dbg.ini", "s", "v", ""), "1");
    WriteBytes("dbg.ini", "[s]\r\nv=2\r\n");
    EXPECT_STREQ(iniGetString("dbg.ini", "s", "v", ""), "1");
    g_appDebug = 1;
    EXPECT_STREQ(iniGetString("dbg.ini", "s", "v", ""), "2");
    EXPECT_EQ(iniGetInt("dbg.ini", "s", "v", 0), 2);
    g_appDebug = 0;
    WriteBytes("dbg.ini", "[s]\r\nv=3\r\n");
    // The debug read replaced the cached copy with the v=2 text. With the flag off again, that
    // copy answers and the 3 on disk is not seen.
    EXPECT_EQ(Wide(iniGetWString("dbg.ini", "s", "v", u"")), u"2");  // the cached copy
}

TEST_F(Ini, ListsSectionNamesInTextOrder) {
    WriteBytes("names.ini", "[alpha]\r\nk=1\r\n  [be\r\n[gamma]x\r\n[]\r\n[delta]\r\n");
    char buf[64];
    iniGetSectionNames("names.ini", buf, sizeof(buf));
    // A header without ']' ends with its line, and text after ']' is ignored. "[]" adds an empty
    // name, so two zeros in a row can occur inside the list as well as at its end. The explicit
    // length of 22 keeps the literal from stopping at its first zero.
    EXPECT_EQ(std::string(buf, 22), std::string("alpha\0be\0gamma\0\0delta\0", 22));
    // A name that does not fit whole ends the list; the list stays terminated.
    char small[12];
    // Filled with 'x' so that the zeros found afterwards must have been written by the call.
    memset(small, 'x', sizeof(small));
    iniGetSectionNames("names.ini", small, sizeof(small));
    // "alpha" and "be" take 9 of the 12 bytes with their zeros. "gamma" would need 6 more, so the
    // closing zero follows at index 9.
    EXPECT_EQ(std::string(small, 10), std::string("alpha\0be\0\0", 10));
}

TEST_F(Ini, LongLinesAreCutNeverOverflowed) {
    const std::string longValue(3000, 'v');
    WriteBytes("long.ini", "[s]\r\nk=" + longValue + "\r\nnext=1\r\n");
    EXPECT_EQ(strlen(iniGetString("long.ini", "s", "k", "")), 2047u);
    EXPECT_EQ(Wide(iniGetWString("long.ini", "s", "k", u"")).size(), 1023u);
    // A written line holds at most 2047 characters with its line break.
    iniWriteString("long.ini", "s", "k", longValue.c_str());
    const std::string text = ReadBytes("long.ini");
    // "k=" and the line break use 4 of the 2047 characters, which leaves 2043 for the value. The
    // old 3000-character value is replaced in full, so nothing of it spills into the next line.
    EXPECT_EQ(text, "[s]\r\nk=" + std::string(2047 - 4, 'v') + "\r\nnext=1\r\n");
    EXPECT_STREQ(iniGetString("long.ini", "s", "next", ""), "1");
    // An over-long file name is no file at all.
    const std::string longName(300, 'n');
    EXPECT_STREQ(iniGetString(longName.c_str(), "s", "k", "d"), "d");
    EXPECT_EQ(iniWriteString(longName.c_str(), "s", "k", "v"), 0);
}

TEST_F(Ini, AFailedSaveKeepsTheCachedValue) {
    std::error_code ec;
    // Without its directory the file cannot be created. The error_code form is used so that a
    // directory that is already gone does not throw.
    fs::remove_all("nowhere", ec);
    EXPECT_EQ(iniWriteString("nowhere/x.ini", "s", "k", "v"), 0);
    // The return value 0 reports the failed save only; the new value is still in the cache and
    // later reads return it.
    EXPECT_STREQ(iniGetString("nowhere/x.ini", "s", "k", ""), "v");
    EXPECT_NE(ReadBytes("gerr.log").find("ini: could not write nowhere/x.ini"), std::string::npos);
}

TEST_F(Ini, AtomicFilesAreReplacedNotRewritten) {
    // A second name for the old file sees whether the file was rewritten in
    // place or replaced by a new one.
    for (bool atomic : {false, true}) {
        SCOPED_TRACE(atomic);
        iniFreeAll();
        // Creating a hard link fails if the link's name is taken, so leftovers of the previous
        // round have to go first.
        std::remove("keep.ini");
        std::remove("keep_link.ini");
        WriteBytes("keep.ini", "[s]\r\nk=old\r\n");
        fs::create_hard_link("keep.ini", "keep_link.ini");
        iniSetAtomicSave("keep.ini", atomic);
        EXPECT_GT(iniWriteString("keep.ini", "s", "k", "new"), 0);
        EXPECT_EQ(ReadBytes("keep.ini"), "[s]\r\nk=new\r\n");
        EXPECT_EQ(ReadBytes("keep_link.ini"), atomic ? "[s]\r\nk=old\r\n" : "[s]\r\nk=new\r\n");
        iniSetAtomicSave("keep.ini", false);
    }
}

// Text is parsed with the 32-bit limits first and then clamped, so 99999999999999 ends at the
// upper bound like any other large number. The default is clamped as well: 99999 for a missing key
// gives 32767.
TEST_F(Ini, ClampedNumbersStayInTheirRangeAtTheExtremes) {
    WriteBytes("num.ini",
               "[n]\r\nbig=2147483647\r\nhuge=99999999999999\r\nsmall=-2147483648\r\ntiny=-99999999999\r\n"
               "mid=123\r\nneg=-40000\r\npos=40000\r\nf_big=1e39\r\nf_nan=nan\r\nf_inf=-inf\r\nf=2.5\r\n");
    struct Case {
        const char* key;
        int32_t def, min, max, want;
    } ints[] = {
        {"big", 0, INI_COORD_MIN, INI_COORD_MAX, 32767},
        {"huge", 0, INI_COORD_MIN, INI_COORD_MAX, 32767},
        {"small", 0, INI_COORD_MIN, INI_COORD_MAX, -32768},
        {"tiny", 0, INI_COORD_MIN, INI_COORD_MAX, -32768},
        {"mid", 0, INI_COORD_MIN, INI_COORD_MAX, 123},
        {"missing", 7, INI_COORD_MIN, INI_COORD_MAX, 7},
        {"missing", 99999, INI_COORD_MIN, INI_COORD_MAX, 32767},  // the default obeys the range too
        {"big", 0, 0, 65535, 65535},
        {"small", 0, 0, 65535, 0},
        {"neg", 0, -128, 127, -128},
        {"pos", 0, -128, 127, 127},
        {"mid", 0, 5, 1, 5},  // an empty range gives its lower end
    };
    for (const Case& c : ints) {
        SCOPED_TRACE(std::string(c.key) + " in " + std::to_string(c.min) + ".." + std::to_string(c.max));
        EXPECT_EQ(iniGetIntClamped("num.ini", "n", c.key, c.def, c.min, c.max), c.want);
    }
    for (const char* k : {"big", "huge", "small", "tiny", "neg", "pos", "mid"}) {
        const int32_t v = iniGetCoord("num.ini", "n", k, 0);
        EXPECT_GE(v, INI_COORD_MIN) << k;
        EXPECT_LE(v, INI_COORD_MAX) << k;
        // Sums and products of a few such numbers are what layout code makes.
        const int32_t sum = v * 9 + v + v;
        // The 64-bit product is the true result. With coordinates held to 16 bits the largest sum
        // is 32767 * 11 = 360437, far inside int32_t; an unclamped 2147483647 would overflow.
        EXPECT_EQ((int64_t)sum, (int64_t)v * 11) << k;
    }
    struct FloatCase {
        const char* key;
        float def, min, max, want;
    } floats[] = {
        {"f_big", 1.0f, 0.0f, 1024.0f, 1024.0f}, {"f_nan", 1.0f, 0.0f, 1024.0f, 1.0f},
        {"f_inf", 1.0f, 0.0f, 1024.0f, 0.0f},    {"f", 1.0f, 0.0f, 1024.0f, 2.5f},
        {"missing", 3.0f, 0.0f, 2.0f, 2.0f},
    };
    // 1e39 is too large for a float and ends at the upper bound, and minus infinity at the lower.
    // NaN compares with nothing, so it gives the default instead.
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(iniGetFloatClamped("num.ini", "n", c.key, c.def, c.min, c.max), c.want);
    }
    // When the value and the fallback are both NaN, the lower bound is the result.
    EXPECT_EQ(iniClampFloat(std::nanf(""), 0.0f, 1.0f, std::nanf("")), 0.0f);
}

TEST_F(Ini, ABatchSavesOnceAndKeepsItsChangesThroughEviction) {
    std::remove("batch.ini");
    iniSetAtomicSave("batch.ini", true);
    iniBeginBatch("batch.ini");
    // Inside a batch a write still returns a positive number, although nothing has been saved yet.
    for (int i = 0; i < 5; ++i) EXPECT_GT(iniWriteInt("batch.ini", "s", ("k" + std::to_string(i)).c_str(), i), 0);
    EXPECT_FALSE(fs::exists("batch.ini")) << "nothing on disk before the batch ends";
    EXPECT_STREQ(iniGetString("batch.ini", "s", "k4", ""), "4");
    EXPECT_GT(iniEndBatch(), 0);
    EXPECT_EQ(ReadBytes("batch.ini"), "[s]\r\nk4=4\r\nk3=3\r\nk2=2\r\nk1=1\r\nk0=0\r\n");
    EXPECT_EQ(iniEndBatch(), 0) << "no batch, nothing to save";

    // Other files pushing the batch's file out of the cache take its
    // changes to the disk first, and the rest still come at the end.
    iniBeginBatch("batch.ini");
    iniWriteString("batch.ini", "s", "k0", "zero");
    // These files do not exist, but looking them up still takes a cache slot each, enough to push
    // batch.ini out.
    for (int i = 0; i < INI_CACHE_SLOTS; ++i) iniGetString(("other" + std::to_string(i) + ".ini").c_str(), "s", "k", "");
    EXPECT_NE(ReadBytes("batch.ini").find("k0=zero"), std::string::npos);
    iniWriteString("batch.ini", "s", "k1", "one");
    iniFreeAll();  // so does freeing the cache
    EXPECT_NE(ReadBytes("batch.ini").find("k1=one"), std::string::npos);
    // iniFreeAll has already saved the pending change, so ending the batch finds nothing to write.
    EXPECT_EQ(iniEndBatch(), 0);
    iniSetAtomicSave("batch.ini", false);
}

// The visitor gets keys and values trimmed the way lookups trim them. Empty lines and lines
// without '=' are skipped and not counted, but a repeated key is reported each time, hence 4 for
// section a.
TEST_F(Ini, ForEachValueSeesWhatLookupsSee) {
    WriteBytes("each.ini",
               "top=1\r\n[a]\r\n  k1 = v1\r\nK1=second\r\n\r\nno equals here\r\nk2=\"quoted\r\nspr7\t=x\r\n"
               "[b]\r\nother=1\r\n");
    struct Seen {
        std::vector<std::string> lines;
    } seen;
    // The lambda captures nothing, so it can be passed as a plain callback, and the list travels
    // through the user pointer. It copies both strings during the call.
    auto visit = [](void* user, const char* key, const char* value) {
        static_cast<Seen*>(user)->lines.push_back(std::string(key) + "|" + value);
    };
    EXPECT_EQ(iniForEachValue("each.ini", "A", visit, &seen), 4);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"k1|v1", "K1|second", "k2|quoted", "spr7|x"}));
    for (const std::string& l : seen.lines) {
        const std::string key = l.substr(0, l.find('|'));
        if (key == "K1") continue;  // a lookup finds the first line of a key
        EXPECT_EQ(l.substr(l.find('|') + 1), iniGetString("each.ini", "a", key.c_str(), "?")) << key;
    }
    seen.lines.clear();
    EXPECT_EQ(iniForEachValue("each.ini", nullptr, visit, &seen), 1);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"top|1"}));
    EXPECT_EQ(iniForEachValue("each.ini", "none", visit, &seen), 0);
    EXPECT_EQ(iniForEachValue("missing.ini", "a", visit, &seen), 0);
    EXPECT_EQ(iniForEachValue("each.ini", "a", nullptr, nullptr), 0);
}

TEST_F(Ini, WritesWithoutAFileNameSayWhatTheyWereFor) {
    EXPECT_EQ(iniWriteString("", "main", "cur_player", "Ann"), 0);
    EXPECT_EQ(iniWriteWString(nullptr, "default", "name_1", u"x"), 0);
    const std::string log = ReadBytes("gerr.log");
    EXPECT_NE(log.find("ini: no file name for [main] cur_player"), std::string::npos) << log;
    EXPECT_NE(log.find("ini: no file name for [default] name_1"), std::string::npos) << log;
    // Guards against a message that leaves out the section and key the write was meant for.
    EXPECT_EQ(log.find("ini: no file for \n"), std::string::npos) << log;
}

}  // namespace
