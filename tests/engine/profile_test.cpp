/*
 * Checks how player profiles, scores and per-user settings are kept in ini files under a folder
 * named after the game. Before each fixture test a new game.ini is written, the cached ini files
 * and the current player are dropped, and profileInit works the paths out again; a test that
 * changes a file behind the cache has to call iniFreeAll itself. Writes go to the cache and to
 * disk, so tests compare the file's bytes as well as the values read back. The later tests make
 * the disk fail and check that the old file stays whole and the game carries on.
 */
#include "engine/profile/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/app/log.h"
#include "engine/ini/ini.h"
#include "platform/backend.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the \r\n pairs as given. The stream is a temporary that closes at the end of
// the statement, so the bytes are in the file before the next call reads it.
void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// A missing file reads as an empty string, so tests that care about the difference ask fs::exists.
std::string ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Base() {
    char base[1024];
    EXPECT_TRUE(platUserDataBase(base, sizeof(base)));
    return base;
}

// Gives each test the same starting point: a known game.ini, no current player and no files from
// an earlier test in the per-user folder.
class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest points the per-user base into the test's folder; a direct
        // run gets the same.
        if (!getenv(PLAT_USER_DIR_ENV)) setenv(PLAT_USER_DIR_ENV, (fs::current_path() / "userdata").c_str(), 1);
        StartWith("[main]\r\nname=Test Park!\r\npath=\r\nx=11\r\ncur_player=Ann\r\n");
    }
    void TearDown() override {
        g_currentPlayer[0] = 0;
        iniFreeAll();
    }
    // A fresh program game.ini and an empty per-user folder.
    void StartWith(const std::string& gameIni) {
        // The order matters: the cache goes first, or the old game.ini would still answer, and
        // profileInit comes after the new file because the folder name is read from it.
        iniFreeAll();
        g_currentPlayer[0] = 0;
        WriteBytes("game.ini", gameIni);
        profileInit();
        // The "!" of the game's name becomes a space, hence the one at the end. Tests that start
        // with another name must not rely on this path.
        dir = Base() + "/Test Park ";
        std::error_code ec;
        for (const char* f : {"profile.ini", "scores.ini", "game.ini"}) fs::remove(dir + "/" + f, ec);
    }
    std::string dir;
};

// Each byte that is not an ASCII letter or digit turns into one space, so "/../" becomes four
// spaces and the name cannot lead out of the base folder. A path value that is not empty wins over
// the name.
TEST_F(Profile, FolderNameKeepsOnlyLettersAndDigits) {
    struct {
        const char* gameIni;
        const char* folder;
    } cases[] = {
        {"[main]\r\nname=My Game 2!\r\n", "My Game 2 "},
        {"[main]\r\nname=Shown\r\npath=Stored-Here\r\n", "Stored Here"},
        {"[main]\r\nname=Caf\xe9_1\r\n", "Caf  1"},
        {"[main]\r\npath=\r\nname=a/../b\r\n", "a    b"},
    };
    for (auto& c : cases) {
        iniFreeAll();
        WriteBytes("game.ini", c.gameIni);
        char out[1024];
        // Works from game.ini alone, without profileInit, so each case needs only the cache
        // dropped and the file rewritten.
        appGetProfileDir(out, sizeof(out));
        EXPECT_EQ(std::string(out), Base() + "/" + c.folder) << c.gameIni;
    }
    StartWith("[main]\r\nname=Test Park!\r\n");
    // profileInit, called by StartWith, is what creates the folder.
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(std::string(profileIniPath()), dir + "/profile.ini");
    EXPECT_EQ(std::string(profileScoresPath()), dir + "/scores.ini");
    char gi[256];
    profileGameIniPath(gi, sizeof(gi));
    EXPECT_EQ(std::string(gi), dir + "/game.ini");
}

// A player is a section of profile.ini, numbered from 0 in file order, and selecting an unknown
// name adds one at the end. Names compare without regard to case, but main_name takes the spelling
// last selected.
TEST_F(Profile, PlayersAreSections) {
    EXPECT_EQ(profileCountPlayers(), 0);
    EXPECT_EQ(profileSelectPlayer("Ann"), 1);
    EXPECT_EQ(profileCountPlayers(), 1);
    EXPECT_EQ(profileSelectPlayer("Bob Two"), 1);
    EXPECT_EQ(profileCountPlayers(), 2);
    EXPECT_STREQ(g_currentPlayer, "Bob Two");
    EXPECT_EQ(ReadBytes(dir + "/profile.ini"), "[Ann]\r\nmain_name=Ann\r\n[Bob Two]\r\nmain_name=Bob Two\r\n");
    char name[32] = "unchanged";
    profileGetPlayerName(1, name, sizeof(name));
    EXPECT_STREQ(name, "Bob Two");
    // An index past the last player leaves the caller's buffer alone, so the earlier name is still
    // there.
    profileGetPlayerName(2, name, sizeof(name));
    EXPECT_STREQ(name, "Bob Two");
    char tiny[3];
    // A short buffer gets what fits and its terminator: two letters in three bytes.
    profileGetPlayerName(0, tiny, sizeof(tiny));
    EXPECT_STREQ(tiny, "An");
    EXPECT_EQ(profilePlayerExists("ANN"), 1);
    EXPECT_EQ(profilePlayerExists("Carl"), 0);
    EXPECT_EQ(profilePlayerExists(""), 0);
    EXPECT_EQ(profilePlayerExists(nullptr), 0);
    // Selecting an existing player again adds no section.
    EXPECT_EQ(profileSelectPlayer("ann"), 1);
    EXPECT_EQ(profileCountPlayers(), 2);

    profileSelectPlayer("Bob Two");
    // This value belongs to Bob's section and goes with it when the player is deleted.
    profileSetInt("LEVEL05", "SCORES", 42);
    profileDeletePlayer("bob two");
    // Deleting the current player leaves nobody selected, rather than moving on to another one.
    EXPECT_STREQ(g_currentPlayer, "");
    EXPECT_EQ(profileCountPlayers(), 1);
    int32_t v = -3;
    profileGetInt("LEVEL05", "SCORES", &v, 0, 100, 7);
    // The default of 7 is not used either; it applies only when a player is selected.
    EXPECT_EQ(v, -3);  // no current player: the caller's value stands
    profileSetInt("LEVEL05", "SCORES", 1);
    // The write without a player changed nothing. The section keeps its first spelling, [Ann],
    // while main_name shows the later "ann".
    EXPECT_EQ(ReadBytes(dir + "/profile.ini"), "[Ann]\r\nmain_name=ann\r\n");
}

// The name becomes both a section header and a value, so brackets, "=", control characters and
// spaces at the ends are refused, and "%" as well. A refused name selects nobody and creates no
// file.
TEST_F(Profile, RefusesNamesThatWouldBreakTheFile) {
    const char* bad[] = {"", "[x", "a]", "a=b", "100%", "tab\there", "line\nbreak", " lead", "trail ", "\x7f"};
    for (const char* n : bad) {
        EXPECT_FALSE(profileIsValidName(n)) << n;
        EXPECT_EQ(profileSelectPlayer(n), 0) << n;
    }
    EXPECT_EQ(profileSelectPlayer(nullptr), 0);
    EXPECT_STREQ(g_currentPlayer, "");
    EXPECT_FALSE(fs::exists(dir + "/profile.ini"));
    const char* good[] = {"A", "Zo\xeb", "two words", "x_y-1.2"};
    for (const char* n : good) EXPECT_TRUE(profileIsValidName(n)) << n;
    // An over-long name is no name: cut, it would make a player of its own.
    const std::string longName(300, 'L');
    EXPECT_EQ(profileSelectPlayer(longName.c_str()), 0);
    EXPECT_STREQ(g_currentPlayer, "");
    // 255 characters and a terminator make 256 bytes.
    EXPECT_EQ(profileSelectPlayer(std::string(255, 'L').c_str()), 1) << "the longest name that fits";
}

// The two key parts are joined by an underscore, and a null second part still leaves it, as in
// "flag_". The range includes both ends. A value outside it is replaced by the default and not
// clamped: 150 gives 7, not 100.
TEST_F(Profile, GettersApplyRangeAndDefault) {
    WriteBytes(dir + "/profile.ini",
               "[Ann]\r\nmain_name=Ann\r\nLEVEL05_SCORES=150\r\nLEVEL06_SCORES=100\r\nLEVEL07_SCORES=\r\n"
               "Ann_SoundVolume=0.25\r\nAnn_MusicVolume=1.5\r\nflag_=1\r\nname_x=Zed\r\n");
    ASSERT_EQ(profileSelectPlayer("Ann"), 1);
    struct {
        const char* key;
        int32_t expected;
    } ints[] = {{"LEVEL05", 7}, {"LEVEL06", 100}, {"LEVEL07", 7}, {"LEVEL08", 7}};
    for (auto& c : ints) {
        int32_t v = -1;
        profileGetInt(c.key, "SCORES", &v, 0, 100, 7);
        EXPECT_EQ(v, c.expected) << c.key;
    }
    int32_t flag = 0;
    profileGetInt("flag", nullptr, &flag, 0, 1, 0);
    EXPECT_EQ(flag, 1);
    float s = 0.9f, m = 0.9f;
    profileGetFloat("Ann", "SoundVolume", &s, 0.0f, 1.0f, s);
    // Passing the variable's own value as the default keeps the setting when the stored one is
    // unusable: 1.5 is above 1.0, so 0.9 stays.
    profileGetFloat("Ann", "MusicVolume", &m, 0.0f, 1.0f, m);
    EXPECT_FLOAT_EQ(s, 0.25f);
    EXPECT_FLOAT_EQ(m, 0.9f);
    // Four bytes hold "Zed" and its terminator exactly.
    char text[4] = "old";
    profileGetString("name", "x", text, sizeof(text));
    EXPECT_STREQ(text, "Zed");
    profileGetString("name", "missing", text, sizeof(text));
    // Unlike the number getters, this one has no default: a missing key empties the buffer.
    EXPECT_STREQ(text, "");

    profileSetFloat("Ann", "SoundVolume", 0.5f);
    profileSetString("name", "x", "Ivy");
    profileGetFloat("Ann", "SoundVolume", &s, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_NE(ReadBytes(dir + "/profile.ini").find("Ann_SoundVolume=0.500000\r\n"), std::string::npos);
    // An over-long key is cut below 248 characters, never overflowed.
    const std::string longKey(400, 'k');
    // The cut falls within the first part, so the second part of the key is lost and "sub" and
    // "other" name the same value.
    profileSetInt(longKey.c_str(), "sub", 3);
    int32_t back = 0;
    profileGetInt(longKey.c_str(), "other", &back, 0, 9, 0);
    EXPECT_EQ(back, 3);  // the cut keys are equal
}

// Reads ask the per-user file first and then the program's game.ini; writes go to the per-user
// file alone, which holds just the keys that were written. A key found in neither gives 0 or an
// empty string, and that is stored in the caller's variable too.
TEST_F(Profile, PerUserGameIniOverridesTheProgramsFile) {
    int32_t out = -1;
    EXPECT_EQ(profileGameIniGetInt("main", "x", &out), 11);
    EXPECT_EQ(out, 11);
    EXPECT_EQ(profileGameIniGetInt("main", "y", &out), 0);
    EXPECT_EQ(out, 0);
    profileGameIniWriteInt("main", "x", -1);
    // -1 has to count as a stored value, not as a sign that the key is missing. A null pointer is
    // allowed when only the result is wanted.
    EXPECT_EQ(profileGameIniGetInt("main", "x", nullptr), -1);
    EXPECT_EQ(ReadBytes(dir + "/game.ini"), "[main]\r\nx=-1\r\n");
    EXPECT_EQ(ReadBytes("game.ini").find("x=-1"), std::string::npos);  // never written
    char name[8];
    profileGameIniGetString("main", "cur_player", name, sizeof(name));
    EXPECT_STREQ(name, "Ann");
    profileGameIniWriteString("main", "cur_player", "Bob");
    profileGameIniGetString("main", "cur_player", name, sizeof(name));
    EXPECT_STREQ(name, "Bob");
    profileGameIniGetString("main", "nothing", name, sizeof(name));
    EXPECT_STREQ(name, "");
    float f = 1.0f;
    EXPECT_FLOAT_EQ(profileGameIniGetFloat("main", "nothing", &f), 0.0f);
    EXPECT_FLOAT_EQ(f, 0.0f);
}

// The wide name goes into a file that already has a plain number, and the number must still read
// back. The two bytes checked at the start are the UTF-16 little-endian mark.
TEST_F(Profile, ScoresFileHoldsWideNames) {
    int32_t out = 5;
    EXPECT_EQ(profileScoresGetInt("default", "scores_1", &out), 0);
    EXPECT_EQ(out, 0);
    profileScoresWriteInt("default", "scores_1", 1200);
    profileScoresWriteWString("default", "name_1", u"Zo\u00eb");
    const std::string text = ReadBytes(dir + "/scores.ini");
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(0, 2), "\xFF\xFE");
    char16_t wide[8];
    // The size is counted in characters here, not in bytes as for the narrow getter.
    profileScoresGetWString("default", "name_1", wide, 8);
    EXPECT_EQ(std::u16string(wide), u"Zo\u00eb");
    EXPECT_EQ(profileScoresGetInt("default", "scores_1", nullptr), 1200);
    char narrow[8];
    profileScoresGetString("default", "name_2", narrow, sizeof(narrow));
    EXPECT_STREQ(narrow, "");
    iniFreeAll();  // and the same from disk
    profileScoresGetWString("default", "name_1", wide, 8);
    EXPECT_EQ(std::u16string(wide), u"Zo\u00eb");
}

TEST_F(Profile, PlayerFilesAreReplacedAtomically) {
    // The old file under a second name stays whole: the new text went to a
    // new file that was renamed over the old name.
    for (const char* f : {"profile.ini", "scores.ini", "game.ini"}) {
        SCOPED_TRACE(f);
        const std::string path = dir + "/" + f;
        WriteBytes(path, "[old]\r\nk=1\r\n");
        std::error_code ec;
        // A link left by an earlier run would make create_hard_link fail.
        fs::remove(path + ".link", ec);
        fs::create_hard_link(path, path + ".link");
        // The file was written behind the cache's back; without this the next write could start
        // from older contents.
        iniFreeAll();
        if (!strcmp(f, "profile.ini")) profileSelectPlayer("Ann");
        if (!strcmp(f, "scores.ini")) profileScoresWriteInt("default", "scores_1", 5);
        if (!strcmp(f, "game.ini")) profileGameIniWriteInt("main", "x", 5);
        // Writing in place would change the text under both names, since a hard link is the same
        // file.
        EXPECT_EQ(ReadBytes(path + ".link"), "[old]\r\nk=1\r\n");
        EXPECT_NE(ReadBytes(path), ReadBytes(path + ".link"));
        // The existing section is exactly 12 bytes and has to stay in front of what was added.
        EXPECT_EQ(ReadBytes(path).substr(0, 12), "[old]\r\nk=1\r\n");
    }
}

TEST_F(Profile, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    const std::string path = dir + "/profile.ini";
    const std::string old = "[Ann]\r\nmain_name=Ann\r\nLEVEL01_SCORES=10\r\n";
    for (int step = 1; step <= 5; ++step) {  // create, write, flush, fsync, rename
        SCOPED_TRACE(step);
        // A new log for each step, so the message looked for at the end cannot come from the step
        // before.
        logClose();
        std::remove("gerr.log");
        WriteBytes(path, old);
        iniFreeAll();
        ASSERT_EQ(profileSelectPlayer("Ann"), 1);  // rewrites main_name: same text
        // Armed only after the player is selected, since selecting writes the file as well; set
        // back to 0 right after the one write that should fail.
        platTestFailAtomicWrite(step);
        profileSetInt("LEVEL01", "SCORES", 99);
        platTestFailAtomicWrite(0);
        EXPECT_EQ(ReadBytes(path), old);
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "a temporary was left";
        // The run goes on with the new value, and the log says what was lost.
        int32_t v = 0;
        profileGetInt("LEVEL01", "SCORES", &v, 0, 1000, -1);
        // The next step starts by writing the old text and dropping the cache, so this 99 does not
        // carry over.
        EXPECT_EQ(v, 99);
        EXPECT_NE(ReadBytes("gerr.log").find("ini: could not write " + path), std::string::npos);
    }
    logClose();
}

// With no usable base the paths stay empty, and each write has to stop there: an empty folder
// joined with "/profile.ini" would point at the root of the disk.
TEST_F(Profile, NoPerUserFolderMeansNoWrites) {
    // A base folder that cannot exist (below a plain file).
    const std::string saved = getenv(PLAT_USER_DIR_ENV);
    WriteBytes("plain-file", "x");
    // A folder below a plain file cannot be created by any user, root included, so the test does
    // not depend on permissions.
    setenv(PLAT_USER_DIR_ENV, (fs::current_path() / "plain-file" / "base").c_str(), 1);
    iniFreeAll();
    profileInit();
    EXPECT_STREQ(profileIniPath(), "");
    EXPECT_STREQ(profileScoresPath(), "");
    // Starts filled, to show that the call clears it.
    char gi[256] = "x";
    profileGameIniPath(gi, sizeof(gi));
    EXPECT_STREQ(gi, "");
    const auto before = std::distance(fs::directory_iterator("."), fs::directory_iterator());
    profileSelectPlayer("Ann");
    profileSetInt("LEVEL01", "SCORES", 5);
    profileScoresWriteInt("default", "scores_1", 5);
    profileGameIniWriteInt("main", "x", 5);
    int32_t x = -1;
    // The 5 written above was dropped altogether; it is not kept in memory either, or it would be
    // read here.
    EXPECT_EQ(profileGameIniGetInt("main", "x", &x), 11);  // the program's file still reads
    // Nothing went to a path made from an empty folder.
    for (const char* f : {"profile.ini", "scores.ini", "/profile.ini", "/scores.ini", "/game.ini"})
        EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_EQ(ReadBytes("game.ini").find("x=5"), std::string::npos);
    // Only gerr.log may have appeared beside the test's own files.
    const auto after = std::distance(fs::directory_iterator("."), fs::directory_iterator());
    EXPECT_LE(after, before + 1);
    // Put back for the tests that run after this one in the same process. The checks above are
    // EXPECTs, so a failure among them still reaches this line.
    setenv(PLAT_USER_DIR_ENV, saved.c_str(), 1);
    logClose();
}

// Here the paths are known but writing to them fails, so unlike the case with no base folder the
// values are kept in memory and the loss is reported.
TEST_F(Profile, AnUnwritableFolderSaysSoOnceAndTheGameGoesOn) {
    // A plain file where the folder should be stops root as well.
    fs::remove_all(dir);
    WriteBytes(dir, "not a folder");
    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    testing::internal::CaptureStderr();
    profileInit();
    // Selecting succeeds although its write failed, and being the first write it is the one the
    // box names. The three that follow go to the log without another box.
    EXPECT_EQ(profileSelectPlayer("Ann"), 1);
    profileSetInt("LEVEL01", "SCORES", 5);
    profileScoresWriteInt("default", "scores_1", 5);
    profileGameIniWriteInt("main", "x", 5);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(platHeadlessMessageBoxCount(), 1) << "one box for the whole session";
    const char *text = nullptr, *caption = nullptr;
    platHeadlessMessageBox(0, &text, &caption);
    EXPECT_STREQ(caption, "Save failed");
    EXPECT_NE(std::string(text).find(dir + "/profile.ini"), std::string::npos) << text;
    EXPECT_NE(err.find("Save failed: Could not save " + dir + "/profile.ini"), std::string::npos) << err;
    // Each failure is in the log with its path; the values live on in memory.
    const std::string log = ReadBytes("gerr.log");
    for (const char* f : {"/profile.ini", "/scores.ini", "/game.ini"})
        EXPECT_NE(log.find("ini: could not write " + dir + f), std::string::npos) << f;
    int32_t v = 0;
    profileGetInt("LEVEL01", "SCORES", &v, 0, 100, -1);
    EXPECT_EQ(v, 5);
    platShutdown();
    // Removes the plain file, so a later profileInit can create the folder again.
    fs::remove(dir);
    logClose();
}

// Static initialisers read the profile before the shell calls profileInit:
// the paths are worked out on demand.  A fresh process, so nothing earlier
// in this program has worked them out already.
TEST(ProfileDeathTest, ReadsBeforeInitFindThePerUserFolder) {
    // This style runs the program again for the child instead of only forking, which gives
    // untouched static variables. It is a plain TEST because the fixture's SetUp would already
    // call profileInit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto early = [] {
        WriteBytes("game.ini", "[main]\r\nname=Early Park\r\n");
        char base[1024];
        // Checks in the child cannot report to the parent, so each step has its own exit code and
        // the failed one can be told from it. _exit also skips the static destructors.
        if (!platUserDataBase(base, sizeof(base))) _exit(2);
        const std::string dir = std::string(base) + "/Early Park";
        // profileInit has not run yet, so the test has to create the folder.
        fs::create_directories(dir);
        WriteBytes(dir + "/profile.ini", "[Zed]\r\nmain_name=Zed\r\n");
        if (profileCountPlayers() != 1) _exit(3);
        // Writing early has to work on the same file: the new player is added behind Zed, not put
        // into a file of its own.
        if (profileSelectPlayer("Amy") != 1) _exit(4);
        if (ReadBytes(dir + "/profile.ini") != "[Zed]\r\nmain_name=Zed\r\n[Amy]\r\nmain_name=Amy\r\n") _exit(5);
        profileInit();  // the same paths afterwards
        if (std::string(profileIniPath()) != dir + "/profile.ini") _exit(6);
        _exit(0);
    };
    EXPECT_EXIT(early(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
