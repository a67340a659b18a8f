// Whole-file loading from disk, the compressed-file form and the stdio wrappers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/log.h"
#include "engine/ini/ini.h"
#include "engine/util/str.h"
#include "file_test_fixture.h"

namespace {

using FileTest = FileTablesTest;

// Goes straight to stdio instead of through fileLoad, so a test can look at files the guarded
// calls refuse, such as ../secret.ini. A file that can't be opened gives the same empty string as
// an empty one.
std::string ReadText(const std::string& path) {
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

// Linux only, as it counts the entries of /proc/self/fd. The iterator holds a descriptor of its
// own while counting, which adds the same to both counts when two are compared.
int openDescriptors() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)e;
        ++n;
    }
    return n;
}

// Builds the 16-byte header by hand: eight zero bytes, then the size as eight characters. The copy
// takes exactly 8 bytes and no terminator, so size8 must be padded to that length, as in "23
// ".
std::vector<uint8_t> withHeader(const char* size8, const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> out(16, 0);
    std::memcpy(out.data() + 8, size8, 8);
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

// The expected count is the smaller of what the header claims and what the stream holds. The text
// is 23 bytes long, so a claim of 5 yields 5 and a claim of 1000 yields 23.
TEST_F(FileTest, InflateTrustsNothingInTheHeader) {
    const std::string plain = "hello hello hello hello";
    std::vector<uint8_t> good = compressed(plain);
    // Drops the real header, leaving the bare stream for withHeader to put under other sizes.
    std::vector<uint8_t> stream(good.begin() + 16, good.end());
    std::vector<uint8_t> corrupt = stream;
    corrupt[0] ^= 0xFF;  // not a zlib header at all

    struct Case {
        const char* what;
        std::vector<uint8_t> packed;
        int32_t expected;  // bytes really produced
    } cases[] = {
        {"intact", good, (int32_t)plain.size()},
        {"blank-padded size", withHeader("      23", stream), 23},
        {"size followed by junk", withHeader("23zzzzzz", stream), 23},
        {"header smaller than the data", withHeader("5       ", stream), 5},
        {"header larger than the data", withHeader("1000    ", stream), (int32_t)plain.size()},
        {"negative size", withHeader("-23     ", stream), 0},
        {"zero size", withHeader("0       ", stream), 0},
        {"no digits", withHeader("abcdefgh", stream), 0},
        {"not a zlib stream", withHeader("23      ", corrupt), 0},
        {"stream cut short", withHeader("23      ", std::vector<uint8_t>(stream.begin(), stream.begin() + 2)), 0},
        {"header only", withHeader("23      ", {}), 0},
        {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 15), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as a junk non-null pointer, so finding null after a failure proves that
        // fileInflate stored it. A pointer left as it was would also reach memFree below.
        uint8_t* out = reinterpret_cast<uint8_t*>(1);
        int32_t n = fileInflate(c.packed.data(), (int32_t)c.packed.size(), &out);
        EXPECT_EQ(n, c.expected);
        if (n > 0) {
            ASSERT_NE(out, nullptr);
            // Compares just the n bytes produced: for the claim of 5 that is the leading "hello".
            EXPECT_EQ(std::memcmp(out, plain.data(), (size_t)n), 0);
        } else {
            EXPECT_EQ(out, nullptr);
        }
        // Runs for failed cases too, where out is null and freeing it does nothing.
        memFree(out);
    }
    uint8_t* out = nullptr;
    // A null source with a positive length and a valid source with a negative length both count as
    // no data.
    EXPECT_EQ(fileInflate(nullptr, 100, &out), 0);
    EXPECT_EQ(fileInflate(good.data(), -1, &out), 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(FileTest, DiskFilesPlainCompressedAndEmpty) {
    std::filesystem::create_directories("disk/Data");
    const std::string plain(3000, 'w');
    writeBytes("disk/Data/Text.txt", bytesOf("plain text"));
    writeBytes("disk/Data/x.zz", compressed(plain));
    std::vector<uint8_t> zz = compressed(plain);
    // Ten bytes end inside the 16-byte header, so there is no stream to unpack and the load comes
    // back empty.
    writeBytes("disk/Data/cut.zz", std::vector<uint8_t>(zz.begin(), zz.begin() + 10));
    writeBytes("disk/Data/empty.txt", {});

    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"disk/Data/Text.txt", "plain text"},
        {"DISK\\DATA\\TEXT.TXT", "plain text"},  // the resolver folds case and slashes
        {"disk/data/x.zz", plain},
        {"disk/Data/cut.zz", ""},
        {"disk/Data/missing.txt", ""},
        {"", ""},
    };
    // loadText turns a failed load and an empty file into the same "", so this table can't tell
    // them apart. The direct fileLoad calls below look at the count and the pointer.
    for (const Case& c : cases) EXPECT_EQ(loadText(c.name), c.expected) << c.name;

    // An early return for a file of length zero could skip the close, which the text alone would
    // not reveal, hence the count before and after.
    const int before = openDescriptors();
    uint8_t* data = reinterpret_cast<uint8_t*>(1);
    EXPECT_EQ(fileLoad("disk/Data/empty.txt", &data), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(openDescriptors(), before);  // nothing left open
    // With nothing to hand back, a null result pointer is accepted as well.
    EXPECT_EQ(fileLoad("disk/Data/empty.txt", nullptr), 0);
}

TEST_F(FileTest, CompressedFileLoadsTheSameFromDiskAndPack) {
    const std::string plain = "same bytes either way, same bytes either way";
    std::vector<uint8_t> zz = compressed(plain);
    writeBytes("same.zz", zz);
    std::vector<uint8_t> pack;
    ASSERT_TRUE(packBuild(2, {{"packed/same.zz", zz}}, pack, nullptr));
    writeBytes("same.pak", pack);
    // The pack has to be on disk before it is opened. The fixture's TearDown clears the tables, so
    // its entries don't reach the next test.
    fileOpenPack("same.pak");
    EXPECT_EQ(loadText("same.zz"), plain);
    // Stored as packed/same.zz but asked for without the ending. No folder called packed is made
    // on disk, so the bytes can come only from the pack.
    EXPECT_EQ(loadText("packed/same"), plain);
}

TEST_F(FileTest, StdioWrappers) {
    // Null and empty names give a null handle, and the calls below accept one. Note that fileSeek
    // reports failure as 1 and success as 0, while the size of a null handle is 0.
    EXPECT_EQ(fileOpen(nullptr, FILE_MODE_READ), nullptr);
    EXPECT_EQ(fileOpen("", FILE_MODE_READ), nullptr);
    EXPECT_EQ(fileOpen("nowhere/none.bin", FILE_MODE_READ), nullptr);
    fileClose(nullptr);
    EXPECT_EQ(fileSeek(nullptr, 0), 1);
    EXPECT_EQ(fileGetSize(nullptr), 0);

    EXPECT_EQ(fileWriteAll("io.bin", "abcdef", 6), 6);
    // The same flush writeBytes does after creating a file, so the lookup in another letter case
    // starts from a fresh resolver.
    platResolverFlush();
    EXPECT_EQ(fileExists("IO.BIN"), 1);
    EXPECT_EQ(fileExists("io2.bin"), 0);

    FILE* f = fileOpen("io.bin", FILE_MODE_UPDATE);  // r+b: keeps the contents
    ASSERT_NE(f, nullptr);
    // Zero-filled and larger than the reads, so the two bytes read are already terminated for the
    // string comparison.
    char buf[8] = {};
    EXPECT_EQ(fileSeek(f, 2), 0);
    EXPECT_EQ(fileGetSize(f), 6);
    EXPECT_EQ(fileRead(f, buf, 2), 2);  // the size query left the position at 2
    EXPECT_STREQ(buf, "cd");
    EXPECT_EQ(fileRead(f, buf, 0), 0);
    EXPECT_EQ(fileRead(f, nullptr, 2), 0);
    EXPECT_EQ(fileRead(nullptr, buf, 2), 0);
    // C requires a positioning call between a read and a write on an update stream. This one also
    // puts "XY" over "ab", which gives "XYcdef".
    EXPECT_EQ(fileSeek(f, 0), 0);
    EXPECT_EQ(fileWrite(f, "XY", 2), 2);
    EXPECT_EQ(fileWrite(f, nullptr, 2), 0);
    EXPECT_EQ(fileWrite(f, "XY", 0), 0);
    fileClose(f);
    EXPECT_EQ(loadText("io.bin"), "XYcdef");

    f = fileOpen("io.bin", FILE_MODE_WRITE);  // wb truncates
    ASSERT_NE(f, nullptr);
    fileClose(f);
    EXPECT_EQ(loadText("io.bin"), "");

    EXPECT_EQ(fileWriteAllAtomic("atomic.ini", "k=v", 3), 3);
    // Replaces a file that already exists, with longer contents. The result is the byte count, and
    // 0 stands for failure.
    EXPECT_EQ(fileWriteAllAtomic("atomic.ini", "key=value", 9), 9);
    platResolverFlush();
    EXPECT_EQ(loadText("atomic.ini"), "key=value");
    // The folders of the path are not created on the way: the write fails instead.
    EXPECT_EQ(fileWriteAllAtomic("no/such/folder/atomic.ini", "x", 1), 0);
    EXPECT_EQ(fileWriteAllAtomic("atomic.ini", nullptr, 4), 0);
    EXPECT_EQ(loadText("atomic.ini"), "key=value");  // a failed write keeps the old file

    // A full disk is a failure, not a success hidden in the stream's buffer.
    // (Reached through a link in the game folder: absolute data names are refused.)
    if (platFileExists("/dev/full") && symlink("/dev/full", "full") == 0) {
        // Writes to /dev/full fail for lack of space, but three bytes fit in a stdio buffer and
        // fwrite alone would report success. A result of 0 needs the flush to be checked as well.
        EXPECT_EQ(fileWriteAll("full", "abc", 3), 0);
        f = fileOpen("full", FILE_MODE_WRITE);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(fileWrite(f, "abc", 3), 0);
        fileClose(f);
    }

    void* block = memAlloc(16);
    ASSERT_NE(block, nullptr);
    memFree(block);
    memFree(nullptr);
}

// Most of these names have no file behind them, so the verdict can't depend on the disk. Counting
// folder depth, "data/../game.ini" goes 1, 0 and stays inside, while "data/../../game.ini" goes 1,
// 0, -1 and leaves.
TEST(GameFolder, NamesThatLeaveItAreKnownByTheirText) {
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        std::string name;
        bool inside;
    } cases[] = {
        {"data/menu/main.ini", true},
        {"data\\menu\\..\\logo\\splash.ini", true},
        {"./data/./x.tga", true},
        {"data/../game.ini", true},
        {"..", false},
        {"../game.ini", false},
        {"data/../../game.ini", false},
        {"..\\..\\..\\..\\etc\\passwd", false},
        {"data/x/../../../etc/passwd", false},
        {"/etc/shadow", false},
        {"\\etc\\shadow", false},
        {cwd + "/data/menu/main.ini", true},
        {cwd + "/../elsewhere.ini", false},
        {cwd + "x/data.ini", false},  // a sibling whose name starts alike
        {"", true},
    };
    for (const Case& c : cases) EXPECT_EQ(fileIsInsideGame(c.name.c_str()), c.inside) << c.name;
    // Null is refused, although the empty name in the table counts as inside.
    EXPECT_FALSE(fileIsInsideGame(nullptr));
    // Permits one more folder outside the game folder. The match must end at a folder border, or
    // "Parking" would pass as "Park", and ".." is resolved before comparing.
    fileAllowFolder("/var/lib/some user/Park");
    EXPECT_TRUE(fileIsInsideGame("/var/lib/some user/Park/profile.ini"));
    EXPECT_FALSE(fileIsInsideGame("/var/lib/some user/Park/../other/profile.ini"));
    EXPECT_FALSE(fileIsInsideGame("/var/lib/some user/Parking/profile.ini"));
    // Null withdraws the permission, so it doesn't carry over into later tests.
    fileAllowFolder(nullptr);
    EXPECT_FALSE(fileIsInsideGame("/var/lib/some user/Park/profile.ini"));
}

TEST_F(FileTest, ADataNameOutsideTheGameFolderIsRefusedAndTheAskerNamed) {
    namespace fs = std::filesystem;
    // A real file beside the game folder: it exists, and still is not read.
    const fs::path game = fs::current_path() / "game";
    fs::create_directories(game / "data");
    // Kept before the folder change, both to build the absolute name of the secret file and to
    // return at the end.
    const fs::path home = fs::current_path();
    fs::current_path(game);
    writeBytes("../secret.ini", bytesOf("[s]\r\nk=secret\r\n"));
    writeBytes("data/layout.ini", bytesOf("[w]\r\nanimkey=../secret.ini\r\nabs=" + (home / "secret.ini").string() +
                                          "\r\ninside=data/../data/keys.ini\r\n"));
    writeBytes("data/keys.ini", bytesOf("[s]\r\nk=inside\r\n"));
    // Closing the log after the folder change lets the next message open it here, where ReadText
    // looks for gerr.log.
    logClose();
    for (const char* key : {"animkey", "abs"}) {
        SCOPED_TRACE(key);
        char named[512];
        // Copied, so that the name doesn't depend on the storage behind the returned pointer
        // during the ini calls that follow.
        strCopyN(named, iniGetString("data/layout.ini", "w", key, ""), sizeof(named));
        EXPECT_STREQ(iniGetString(named, "s", "k", "none"), "none");
        EXPECT_EQ(loadText(named), "");
        EXPECT_EQ(fileOpen(named, FILE_MODE_WRITE), nullptr) << "the layout editor writes in place";
        EXPECT_EQ(fileWriteAllAtomic(named, "x", 1), 0);
        // The log is not emptied between the two keys, but the text searched for holds the refused
        // name in quotes, so each key needs a message of its own.
        const std::string log = ReadText("gerr.log");
        EXPECT_NE(log.find(std::string("file: data/layout.ini names \"") + named +
                           "\", outside the game folder; not opened"),
                  std::string::npos)
            << log;
    }
    char inside[256];
    strCopyN(inside, iniGetString("data/layout.ini", "w", "inside", ""), sizeof(inside));
    // The counterpart: a name with ".." that stays inside the game folder is still read, so the
    // refusal isn't aimed at the dots themselves.
    EXPECT_STREQ(iniGetString(inside, "s", "k", "none"), "inside");
    // Shows that the refused writes left the outside file untouched.
    EXPECT_EQ(ReadText("../secret.ini"), "[s]\r\nk=secret\r\n");
    logClose();
    // Drops the ini files loaded under names relative to this folder before the working folder
    // changes back.
    iniFreeAll();
    fs::current_path(home);
}

}  // namespace
