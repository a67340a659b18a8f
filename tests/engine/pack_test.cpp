// The pack file: directory reading, name matching, shared entry data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/app/log.h"
#include "file_test_fixture.h"

namespace {

using PackTest = FileTablesTest;

// A refused build fails the test with the writer's own message, but the caller still goes on with
// whatever bytes came out.
std::vector<uint8_t> buildPack(int version, const std::vector<PackEntry>& entries) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(packBuild(version, entries, out, &error)) << error;
    return out;
}

// Goes through a real file, because the pack is opened by path; the entries then appear in
// g_fileTable.
void openPack(const std::string& path, const std::vector<uint8_t>& bytes) {
    writeBytes(path, bytes);
    fileOpenPack(path.c_str());
}

// The record starts after the version byte: four size bytes, "a" and its terminator bring the
// length to 7. From version 2 a zero byte is added when that length is odd, so the data moves from
// offset 7 to 8 and the total from 9 to 10.
TEST_F(PackTest, PadByteFromVersionTwo) {
    struct Case {
        int version;
        int32_t offset;
        size_t total;
    } cases[] = {{1, 7, 9}, {2, 8, 10}, {3, 8, 10}, {0, 7, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // A pack path already in the table is not read again, so the tables are emptied before the
        // same file name is used for the next case.
        fileFreeTables();
        std::vector<uint8_t> pack = buildPack(c.version, {{"a", bytesOf("XY")}});
        ASSERT_EQ(pack.size(), c.total);
        EXPECT_EQ(pack[6], 0);  // the name's terminator
        EXPECT_EQ(pack[(size_t)c.offset], 'X');
        openPack("pad.pak", pack);
        ASSERT_EQ(g_fileTable.count, 1);
        EXPECT_EQ(g_fileTable.items[0].offset, c.offset);
        EXPECT_EQ(g_fileTable.items[0].size, 2);
        EXPECT_EQ(loadText("a"), "XY");
    }
}

// The suffix is dropped from the entry's side only: a request that spells out ".zz" does not
// match, even against an entry of exactly that name. Otherwise the whole name has to agree, so a
// request one letter shorter or longer fails.
TEST_F(PackTest, NamesFoldCaseSlashesAndTheZzSuffix) {
    struct Case {
        const char* entry;
        const char* request;
        int match;  // 0 same file
    } cases[] = {
        {"data/x.tga", "DATA\\X.TGA", 0}, {"DATA/X.TGA.zz", "data/x.tga", 0}, {"data/x.tga.zz", "data/x.tga.zz", 1},
        {"data/x.tga", "data/x.tg", 1},   {"data/x.tg", "data/x.tga", 1},     {"", "", 0},
        {"", "a", 1},                     {"a", "", 1},                       {".zz", "", 0},
        {"a/b", "a\\b", 0},               {"\xE9", "\xC9", 1},                 // only a-z fold
    };
    for (const Case& c : cases) EXPECT_EQ(fileNameMatch(c.entry, c.request), c.match) << c.entry << " ~ " << c.request;
    EXPECT_EQ(fileNameMatch(nullptr, "a"), 1);
}

// The stored name keeps its case and its suffix; only the slashes are changed on reading. Case and
// suffix are dealt with when a request is compared.
TEST_F(PackTest, CompressedEntryFoundByPlainNameAndBackslashesStoredAsSlashes) {
    const std::string plain = "picture bytes picture bytes picture bytes";
    openPack("zz.pak", buildPack(2, {{"DATA\\X.TGA.zz", compressed(plain)}, {"data\\plain.txt", bytesOf("p")}}));
    ASSERT_EQ(g_fileTable.count, 2);
    EXPECT_STREQ(g_fileTable.items[0].name, "DATA/X.TGA.zz");
    EXPECT_STREQ(g_fileTable.items[1].name, "data/plain.txt");
    for (int round = 0; round < 2; ++round) {  // each load inflates a fresh copy
        EXPECT_EQ(loadText("data/x.tga"), plain);
        // The caller gets the inflated copy, so the entry keeps neither the packed bytes nor a
        // holder once the load is done.
        EXPECT_EQ(g_fileTable.items[0].data, nullptr);
        EXPECT_EQ(g_fileTable.items[0].references, 0u);
    }
    EXPECT_EQ(loadText("data/x.tga.zz"), "");
    EXPECT_EQ(loadText("Data/Plain.TXT"), "p");
}

// Uncompressed entries hand the same block to each caller and count the holders. memFree finds the
// entry from the address, lowers its count and lets the block go at zero, so each load needs
// exactly one memFree.
TEST_F(PackTest, SharedDataIsReleasedByItsLastHolder) {
    openPack("shared.pak", buildPack(2, {{"one.bin", bytesOf("0123456789")}, {"two.bin", bytesOf("ab")}}));
    uint8_t* a = nullptr;
    uint8_t* b = nullptr;
    ASSERT_EQ(fileLoad("one.bin", &a), 10);
    ASSERT_EQ(fileLoad("ONE.BIN", &b), 10);
    EXPECT_EQ(a, b);
    EXPECT_EQ(g_fileTable.items[0].references, 2u);
    memFree(a);
    EXPECT_EQ(g_fileTable.items[0].data, b);  // still held
    EXPECT_EQ(std::memcmp(b, "0123456789", 10), 0);
    memFree(b + 5);  // any address inside the entry's data counts
    EXPECT_EQ(g_fileTable.items[0].data, nullptr);
    EXPECT_EQ(g_fileTable.items[0].references, 0u);

    // More holders than a byte can count: none of them loses the data early.
    const int holders = 300;
    // A count kept in one byte would wrap from 300 to 44 and free the block while 256 holders
    // still used it.
    std::vector<uint8_t*> held(holders);
    for (auto& p : held) ASSERT_EQ(fileLoad("two.bin", &p), 2);
    EXPECT_EQ(g_fileTable.items[1].references, (uint32_t)holders);
    for (int i = 0; i < holders - 1; ++i) memFree(held[(size_t)i]);
    ASSERT_NE(g_fileTable.items[1].data, nullptr);
    EXPECT_EQ(std::memcmp(held.back(), "ab", 2), 0);
    memFree(held.back());
    EXPECT_EQ(g_fileTable.items[1].data, nullptr);
}

// Emptying the table must not free a block that callers still hold, nor forget how many they are.
// Ownership passes to the remaining holders, and the second memFree is the one that frees it.
TEST_F(PackTest, DataStillHeldAtShutdownIsFreedOnceByTheLastHolder) {
    openPack("late.pak", buildPack(2, {{"late.bin", bytesOf("late")}}));
    uint8_t* a = nullptr;
    uint8_t* b = nullptr;
    ASSERT_EQ(fileLoad("late.bin", &a), 4);
    ASSERT_EQ(fileLoad("late.bin", &b), 4);
    fileFreeTables();
    EXPECT_EQ(g_fileTable.count, 0);
    EXPECT_EQ(std::memcmp(b, "late", 4), 0);
    memFree(a);
    EXPECT_EQ(std::memcmp(b, "late", 4), 0);  // the sanitizers catch a use after free here
    memFree(b);                               // ...or a double free here
}

TEST_F(PackTest, TableRulesFirstNameWinsPackOpenedOnceAndLongNamesNeverMatch) {
    const std::string longName(70, 'n');
    const std::string prefix(61, 'n');
    std::vector<uint8_t> pack = {2};  // by hand: the writer refuses long names
    // Writes one version 2 record: the size with its low byte first, the name, a zero, a pad byte
    // if needed, then the data. Evenness counts from the start of the file, not of the record:
    // "dup.txt" ends at 1 + 4 + 7 + 1 = 13, so one pad byte puts "first" at 14.
    auto add = [&](const std::string& name, const std::string& data) {
        uint32_t n = (uint32_t)data.size();
        for (int i = 0; i < 4; ++i) pack.push_back((uint8_t)(n >> (8 * i)));
        pack.insert(pack.end(), name.begin(), name.end());
        pack.push_back(0);
        if (pack.size() & 1) pack.push_back(0);
        pack.insert(pack.end(), data.begin(), data.end());
    };
    add("dup.txt", "first");
    add("DUP.TXT", "second");
    add(longName, "long");
    add(prefix, "prefix");
    openPack("rules.pak", pack);
    fileOpenPack("rules.pak");
    fileOpenPack("RULES.PAK");  // the same file through the case-folding resolver
    EXPECT_EQ(g_packTable.count, 1);
    EXPECT_EQ(g_packTable.items[0].size, (int32_t)pack.size());
    // Four records give three entries, because DUP.TXT equals the earlier dup.txt once case is
    // folded and is dropped.
    ASSERT_EQ(g_fileTable.count, 3);
    EXPECT_EQ(loadText("dup.txt"), "first");
    EXPECT_EQ(std::string(g_fileTable.items[1].name), prefix);  // listed cut...
    // The 70-letter name is cut to 61 letters and is then spelled just like the next entry. This
    // mark keeps the cut one out of lookups, so the request for 61 letters reaches the entry that
    // really has that name.
    EXPECT_EQ(g_fileTable.items[1].nameCut, 1);
    EXPECT_EQ(loadText(longName.c_str()), "");  // ...never found
    EXPECT_EQ(loadText(prefix.c_str()), "prefix");  // and not shadowing the real one
}

TEST_F(PackTest, DamagedDirectoriesKeepTheRecordsBeforeTheDamage) {
    std::vector<uint8_t> good = buildPack(2, {{"ok.txt", bytesOf("fine")}});
    // Puts a damaged tail behind one intact record. The intact part is 16 bytes long, so the tail
    // starts at an even offset, which decides whether its own record needs a pad byte.
    auto with = [&](std::vector<uint8_t> tail) {
        std::vector<uint8_t> p = good;
        p.insert(p.end(), tail.begin(), tail.end());
        return p;
    };
    std::vector<uint8_t> endless(2000, 'q');  // a name with no terminator in 1024 bytes
    std::vector<uint8_t> endlessRecord = {1, 0, 0, 0};
    endlessRecord.insert(endlessRecord.end(), endless.begin(), endless.end());
    endlessRecord.push_back(0);
    endlessRecord.push_back('x');

    // Reading stops at the first record that does not fit in the file, and nothing after it is
    // tried. The size bytes 0, 0, 0, 0x80 make 2147483648, one more than an int32 holds. In the
    // last two cases an empty entry named "e" ends at an even offset and counts, while "ef" ends
    // at an odd one and lacks its pad.
    struct Case {
        const char* what;
        std::vector<uint8_t> pack;
        int records;
    } cases[] = {
        {"empty file", {}, 0},
        {"version only", {2}, 0},
        {"intact", good, 1},
        {"cut inside the data", std::vector<uint8_t>(good.begin(), good.end() - 1), 0},
        {"cut inside a size", with({5, 0}), 1},
        {"lying size", with({100, 0, 0, 0, 'b', 0, 'x', 'y'}), 1},
        {"huge size", with({0xFF, 0xFF, 0xFF, 0xFF, 'h', 0, 'x', 'y'}), 1},
        {"size past int32", with({0, 0, 0, 0x80, 'h', 0, 'x', 'y'}), 1},
        {"name without terminator", with({1, 0, 0, 0, 'n', 'a', 'm', 'e'}), 1},
        {"name over 1024 bytes", with(endlessRecord), 1},
        {"terminator is the last byte, pad missing", with({0, 0, 0, 0, 'e', 'f', 0}), 1},
        {"empty entry at the very end", with({0, 0, 0, 0, 'e', 0}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fileFreeTables();
        openPack("bad.pak", c.pack);
        EXPECT_EQ(g_fileTable.count, c.records);
        // Damage further on must not spoil the entry that was already listed.
        if (c.records > 0) {
            EXPECT_EQ(loadText("ok.txt"), "fine");
        }
    }
}

TEST_F(PackTest, DamagedCompressedEntries) {
    const std::string plain(5000, 'k');
    std::vector<uint8_t> good = compressed(plain);
    // Half of the packed stream still inflates to some leading part of the text; how much is up to
    // zlib, so the checks below ask only for a shorter, correct prefix.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + (long)good.size() / 2);
    std::vector<uint8_t> garbage = good;
    // The first 20 bytes stay as they were, so the header is still accepted and the damage is met
    // while inflating.
    for (size_t i = 20; i < garbage.size(); ++i) garbage[i] ^= 0x5A;
    std::vector<uint8_t> negative = good;
    // The plain size is stored as eight characters of decimal text at offset 8; a negative one has
    // to be refused before it is used as a length.
    std::memcpy(negative.data() + 8, "   -5000", 8);
    openPack("zbad.pak", buildPack(2, {{"good.zz", good},
                                       {"half.zz", truncated},
                                       {"garbage.zz", garbage},
                                       {"negative.zz", negative},
                                       {"short.zz", bytesOf("tiny")}}));
    EXPECT_EQ(loadText("good"), plain);
    std::string half = loadText("half");
    EXPECT_LT(half.size(), plain.size());
    EXPECT_EQ(half, plain.substr(0, half.size()));  // what was really inflated, nothing invented
    EXPECT_EQ(loadText("negative"), "");
    EXPECT_EQ(loadText("short"), "");
    // Damaged data may inflate to some bytes or to none, so only the upper bound is certain: never
    // more than the stated size.
    std::string bad = loadText("garbage");
    EXPECT_LE(bad.size(), plain.size());
    for (const auto& e : {"good", "half", "garbage", "negative", "short"}) {
        // The lookup uses the names without ".zz", like any request. A failed load has to release
        // the packed bytes just as a good one does.
        int32_t i = fileFindEntry(&g_fileTable, e);
        ASSERT_GE(i, 0);
        EXPECT_EQ(g_fileTable.items[i].data, nullptr) << e;  // the packed bytes were let go
    }
}

TEST_F(PackTest, ListsTheFileTableInTheLog) {
    // Closing first makes the listing start a new log, so entries from earlier tests cannot mix
    // with it.
    logClose();
    openPack("list.pak", buildPack(1, {{"a\\one.txt", bytesOf("1")}, {"b/two.tga.zz", compressed("2")}}));
    fileListEntries();
    logClose();
    FILE* f = std::fopen("gerr.log", "rb");
    ASSERT_NE(f, nullptr);
    std::string text;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) text.append(buf, n);
    std::fclose(f);
    // The listing shows the names as the table holds them: slashes already turned, ".zz" still
    // there.
    const size_t body = text.find('\n', text.find('\n') + 1) + 1;  // after the two header lines
    EXPECT_EQ(text.substr(body), "a/one.txt\nb/two.tga.zz\n");
}

}  // namespace
