// The packer tool: globbing, folder walking, and packs the engine reads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file/file.h"
#include "platform/platform.h"
#include "tools/packer/pack_writer.h"

namespace fs = std::filesystem;

namespace {

// A failed ASSERT in here leaves only this helper, and the calling test runs on. Binary mode keeps
// the \r\n of the texts byte for byte.
void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    FILE* f = std::fopen(p.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// The tool's name goes in first, as argv[0], because inserting it later could move the strings and
// leave the collected pointers dangling. The by-value vector keeps the characters writable and
// alive for the whole call.
int runPacker(std::vector<std::string> args) {
    args.insert(args.begin(), "packer");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return packerMain((int)argv.size(), argv.data());
}

// Zero and negative results both become an empty string, so a test cannot tell an empty file from
// a failed load through this helper.
std::string loadText(const char* name) {
    uint8_t* data = nullptr;
    int32_t n = fileLoad(name, &data);
    std::string s = n > 0 ? std::string(reinterpret_cast<char*>(data), (size_t)n) : std::string();
    memFree(data);
    return s;
}

TEST(Packer, GlobCases) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.ini", "data/menu/a.ini", true}, {"*.INI", "a.ini", true},     {"*.ini", "a.ini.bak", false},
        {"data/*", "data/x/y.tga", true},   {"?.tga", "a.tga", true},     {"?.tga", "ab.tga", false},
        {"[ab]*", "b.txt", true},           {"[!ab]*", "b.txt", false},   {"[a-c].x", "B.x", true},
        {"*", "", true},                    {"", "a", false},             {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},           {"[", "[", true},
    };
    // The table fixes these rules: case is ignored, also inside a bracket range; a star crosses
    // slashes and matches nothing as well; a question mark takes exactly one character; a lone
    // opening bracket stands for itself.
    for (const Case& c : cases) EXPECT_EQ(packGlobMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST(Packer, WritesPacksTheEngineReads) {
    fs::remove_all("src");
    writeText("src/game.ini", "[main]\r\nname=park\r\n");
    writeText("src/data/menu/menu.ini", "[menu]\r\n");
    writeText("src/data/pic/big.tga", std::string(4000, 'p'));
    writeText("src/empty.txt", "");

    std::vector<std::string> names;
    ASSERT_TRUE(packCollect("src", "", names, nullptr));
    // Names are relative to the source folder, joined with forward slashes and sorted. The index 1
    // used for the picture further down rests on this order.
    EXPECT_EQ(names, (std::vector<std::string>{"data/menu/menu.ini", "data/pic/big.tga", "empty.txt", "game.ini"}));

    struct Case {
        const char* version;
        int versionByte;
    } cases[] = {{"-v1", 1}, {"-v2", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Dropping the tables of the round before makes the count of 4 below speak for this
        // round's pack alone.
        fileFreeTables();
        ASSERT_EQ(runPacker({c.version, "-z", "*.tga", "src", "out.pak"}), 0);
        platResolverFlush();
        FILE* f = std::fopen("out.pak", "rb");
        ASSERT_NE(f, nullptr);
        // The first byte of a pack is its version number.
        EXPECT_EQ(std::fgetc(f), c.versionByte);
        std::fclose(f);
        fileOpenPack("out.pak");
        ASSERT_EQ(g_fileTable.count, 4);
        // The compressed entry is stored with .zz added, yet the load below asks for the plain
        // name, in capitals and with backslashes, and must get the inflated bytes.
        EXPECT_STREQ(g_fileTable.items[1].name, "data/pic/big.tga.zz");
        EXPECT_EQ(loadText("DATA\\PIC\\BIG.TGA"), std::string(4000, 'p'));
        EXPECT_EQ(loadText("data/menu/menu.ini"), "[menu]\r\n");
        EXPECT_EQ(loadText("game.ini"), "[main]\r\nname=park\r\n");
        // Even offsets are asked of version 2 packs only; for version 1 the loop condition fails
        // at once.
        for (int32_t i = 0; c.versionByte >= 2 && i < g_fileTable.count; ++i)
            EXPECT_EQ(g_fileTable.items[i].offset % 2, 0) << g_fileTable.items[i].name;
    }
    fileFreeTables();

    // A pack written into its own source folder does not swallow itself.
    ASSERT_EQ(runPacker({"src", "src/self.pak"}), 0);
    // Only this second run finds an older self.pak lying among its sources.
    ASSERT_EQ(runPacker({"src", "src/self.pak"}), 0);
    // The second argument names the file to leave out: the folder now holds five files and four
    // are listed.
    ASSERT_TRUE(packCollect("src", "src/self.pak", names, nullptr));
    EXPECT_EQ(names.size(), 4u);
    fs::remove("src/self.pak");
}

TEST(Packer, RefusesBadInput) {
    fs::remove_all("long");
    // One character over the limit of 61. The 59-letter name below fits alone, but 59 + 3 for .zz
    // makes 62.
    const std::string longName(62, 'l');
    writeText("long/" + longName, "x");
    writeText("long2/" + std::string(59, 'm'), "x");  // fits plain, but not with ".zz"
    struct Case {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"long", "long.pak"}, 1},
        {{"long2", "long2.pak"}, 0},
        {{"-z", "*", "long2", "long2.pak"}, 1},
        {{"no_such_dir", "x.pak"}, 1},
        {{"long2"}, 2},
        {{"-q", "long2", "x.pak"}, 2},
        {{"long2", "x.pak", "-z"}, 2},
    };
    // Status 1 is a pack that could not be made, 2 a wrong command line: no output name, an
    // unknown option, or -z without its pattern.
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(runPacker(c.args), c.status) << line;
    }
    // A name ending in z is read back inflated: plain bytes under it are refused,
    // the compressed form (made here or already on disk) is not.
    fs::remove_all("zname");
    writeText("zname/quiz", "plain");
    EXPECT_EQ(runPacker({"zname", "zname.pak"}), 1);
    EXPECT_EQ(runPacker({"-z", "quiz", "zname", "zname.pak"}), 0);
    std::vector<uint8_t> form;
    ASSERT_TRUE(packCompress(reinterpret_cast<const uint8_t*>("plain"), 5, form, nullptr));
    fs::remove("zname/quiz");
    writeText("zname/ready.zz", std::string(form.begin(), form.end()));
    EXPECT_EQ(runPacker({"zname", "zname.pak"}), 0);
    EXPECT_TRUE(packIsCompressedForm(form));
    // 17 bytes are the 16-byte header and a single byte of the compressed stream, so a header
    // alone does not pass for the compressed form.
    EXPECT_FALSE(packIsCompressedForm(std::vector<uint8_t>(form.begin(), form.begin() + 17)));
    std::vector<uint8_t> noSize = form;
    // Bytes 8 to 15 hold the plain size as text; blanks there give no size.
    std::fill(noSize.begin() + 8, noSize.begin() + 16, ' ');
    EXPECT_FALSE(packIsCompressedForm(noSize));

    std::vector<uint8_t> out;
    std::string error;
    // Straight calls to the builder meet the same name limit, and the message must state it. An
    // empty name fails too, and so does version 300, which one version byte cannot hold.
    EXPECT_FALSE(packBuild(2, {{longName, {}}}, out, &error));
    EXPECT_NE(error.find("61"), std::string::npos);
    EXPECT_FALSE(packBuild(2, {{"", {}}}, out, &error));
    EXPECT_FALSE(packBuild(300, {}, out, &error));
}

TEST(Packer, CompressedFormHeader) {
    std::vector<uint8_t> out;
    const std::string text = "abcabcabc";
    ASSERT_TRUE(packCompress(reinterpret_cast<const uint8_t*>(text.data()), text.size(), out, nullptr));
    ASSERT_GT(out.size(), 16u);
    // The plain size is written in decimal, right-aligned with spaces in eight characters.
    EXPECT_EQ(std::string(out.begin() + 8, out.begin() + 16), "       9");
    uint8_t* plain = nullptr;
    ASSERT_EQ(fileInflate(out.data(), (int32_t)out.size(), &plain), 9);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), 9), text);
    memFree(plain);
}

}  // namespace
