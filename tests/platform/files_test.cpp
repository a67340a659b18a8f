// Disk names with Windows habits, atomic replacement, folders, user base.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/platform.h"
#include "test_util.h"

using plattest::listDir;
using plattest::makeScratch;
using plattest::readFile;
using plattest::writeFile;

namespace {

// Folds the success flag and the buffer into one string that EXPECT_EQ can compare. A refused name
// gives "<too small>", which matches no expected path, so a failed call shows up as a readable
// mismatch.
std::string resolved(const std::string& name) {
    char out[4096];
    if (!platResolvePath(name.c_str(), out, sizeof(out))) return "<too small>";
    return out;
}

class Resolver : public ::testing::Test {
protected:
    // Builds a tree whose names mix upper and lower case, so a lookup in the wrong case has
    // something to be corrected to. The flush comes last: a listing cached before the tree was
    // complete must not answer for it.
    void SetUp() override {
        root = makeScratch("resolver");
        ASSERT_FALSE(root.empty());
        mkdir((root + "/Data").c_str(), 0755);
        mkdir((root + "/Data/Menu").c_str(), 0755);
        mkdir((root + "/Data/snd").c_str(), 0755);
        writeFile(root + "/Data/Menu/Scores.INI", "s");
        writeFile(root + "/Data/snd/a.wav", "w");
        platResolverFlush();
    }
    std::string root;
};

TEST_F(Resolver, CaseAndSlashes) {
    // Each want follows three rules. Separators become single slashes, a part that exists takes
    // its spelling on disk, and ".." is kept, not folded away. From the first missing part on, the
    // given spelling stays: /data/NotThere/x.ini becomes /Data/NotThere/x.ini.
    struct Case {
        const char* name;
        const char* want;
    } cases[] = {
        {"/Data/Menu/Scores.INI", "/Data/Menu/Scores.INI"},     // as written
        {"\\data\\menu\\scores.ini", "/Data/Menu/Scores.INI"},  // backslashes, any case
        {"/DATA/menu\\SCORES.ini", "/Data/Menu/Scores.INI"},
        {"/data//snd/A.WAV", "/Data/snd/a.wav"},               // doubled separator
        {"/data/menu/../SND/a.wav", "/Data/Menu/../snd/a.wav"},
        {"/data/menu/missing.ini", "/Data/Menu/missing.ini"},  // a new file keeps its name
        {"/data/NotThere/x.ini", "/Data/NotThere/x.ini"},      // the rest stays as written
        {"/data/menu/", "/Data/Menu/"},
    };
    // The root goes in front of both sides as it is, so only the part after it is put to the test.
    for (const Case& c : cases) EXPECT_EQ(resolved(root + c.name), root + c.want) << c.name;
}

TEST_F(Resolver, RelativeNamesFromTheCurrentFolder) {
    // The current folder belongs to the whole process, so it is saved here and put back before the
    // results are checked.
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof(old)), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    // Results are only collected while inside the scratch folder. A failing ASSERT returns at once
    // and would leave later tests running in the wrong folder.
    const std::string a = resolved("data\\MENU\\scores.ini");
    const std::string b = resolved("DATA\\snd");
    FILE* f = platFopen("data\\menu\\SCORES.INI", "rb");
    ASSERT_EQ(chdir(old), 0);
    // A relative name stays relative: the answer has neither the root nor a leading "./" in front.
    EXPECT_EQ(a, "Data/Menu/Scores.INI");
    EXPECT_EQ(b, "Data/snd");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), 's');
    std::fclose(f);
}

TEST_F(Resolver, NewFilesInResolvedFoldersAreFoundAgain) {
    // Fill the listing cache first, then create files behind its back.
    EXPECT_FALSE(platFileExists((root + "/data/menu/new.txt").c_str()));
    // The two folders exist and resolve to Data/Menu, while New.txt has no match in any case and
    // so keeps the spelling given here.
    FILE* f = platFopen((root + "\\DATA\\MENU\\New.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const auto names = listDir(root + "/Data/Menu");
    EXPECT_NE(std::find(names.begin(), names.end(), "New.txt"), names.end()) << "created as written";
    // The same name was reported missing at the start of the test, so that earlier answer must not
    // stick once the file exists.
    EXPECT_TRUE(platFileExists((root + "/data/menu/NEW.TXT").c_str()));
    // This file is not made through platFopen, so the resolver has to find out by itself that its
    // listing of the folder is out of date.
    writeFile(root + "/Data/Menu/Other.ini", "o");
    EXPECT_EQ(resolved(root + "/data/menu/other.INI"), root + "/Data/Menu/Other.ini");
    // A file that exists in another case is written in place, not beside it.
    f = platFopen((root + "/data/menu/scores.ini").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    std::string text;
    ASSERT_TRUE(readFile(root + "/Data/Menu/Scores.INI", &text));
    EXPECT_EQ(text, "new");
    // The three are Scores.INI, New.txt and Other.ini. A fourth entry would mean that scores.ini
    // was created beside the existing file.
    EXPECT_EQ(listDir(root + "/Data/Menu").size(), 3u);
    // With the cache emptied, a fresh reading of the folder has to give the same answer as before.
    platResolverFlush();
    EXPECT_EQ(resolved(root + "/data/menu/other.ini"), root + "/Data/Menu/Other.ini");
}

TEST_F(Resolver, RenamedFilesAreFoundUnderTheirNewCase) {
    EXPECT_EQ(resolved(root + "/data/snd/A.WAV"), root + "/Data/snd/a.wav");  // listing cached
    // Only the case changes, so the folder still holds one entry. An answer from the old listing
    // would be a.wav, a name that is no longer on disk.
    ASSERT_EQ(std::rename((root + "/Data/snd/a.wav").c_str(), (root + "/Data/snd/A.Wav").c_str()), 0);
    EXPECT_EQ(resolved(root + "/data/snd/a.WAV"), root + "/Data/snd/A.Wav");
    FILE* f = platFopen((root + "/DATA/SND/a.wav").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // The 'w' written in SetUp shows that the open reached the renamed file.
    EXPECT_EQ(std::fgetc(f), 'w');
    std::fclose(f);
}

TEST_F(Resolver, ShortBufferIsRefused) {
    // The part after the root alone is 21 characters long, so eight bytes are too few whatever the
    // scratch folder is called.
    char out[8];
    EXPECT_FALSE(platResolvePath((root + "/data/menu/scores.ini").c_str(), out, sizeof(out)));
    // A refusal leaves an empty string, not the first seven characters of a path that could name
    // something else.
    EXPECT_EQ(out[0], 0);
    EXPECT_FALSE(platResolvePath(nullptr, out, sizeof(out)));
    EXPECT_EQ(platFopen(nullptr, "rb"), nullptr);
    // Resolving a missing name is no error in itself; it is the open for reading that finds no
    // file and gives null.
    EXPECT_EQ(platFopen((root + "/data/none.ini").c_str(), "rb"), nullptr);
}

class Atomic : public ::testing::Test {
protected:
    void SetUp() override {
        root = makeScratch("atomic");
        ASSERT_FALSE(root.empty());
        path = root + "/Profile.ini";
    }
    // Disarms the fault even when a test stops early, since an armed one would make the next
    // test's write fail.
    void TearDown() override { platTestFailAtomicWrite(0); }
    std::string root, path;
};

TEST_F(Atomic, WritesNewAndReplacesOld) {
    ASSERT_TRUE(platWriteFileAtomic(path.c_str(), "one", 3));
    std::string text;
    ASSERT_TRUE(readFile(path, &text));
    EXPECT_EQ(text, "one");
    ASSERT_TRUE(platWriteFileAtomic(path.c_str(), "second", 6));
    ASSERT_TRUE(readFile(path, &text));
    EXPECT_EQ(text, "second");
    // A null pointer is accepted when the length is zero, and the result is an empty file, not a
    // refusal.
    ASSERT_TRUE(platWriteFileAtomic(path.c_str(), nullptr, 0));
    ASSERT_TRUE(readFile(path, &text));
    EXPECT_EQ(text, "");
    // Data-style name: the existing file in another case is the one replaced.
    ASSERT_TRUE(platWriteFileAtomic((root + "\\PROFILE.INI").c_str(), "third", 5));
    ASSERT_TRUE(readFile(path, &text));
    EXPECT_EQ(text, "third");
    // The exact listing covers two things at once: no PROFILE.INI was made beside the old file,
    // and none of the four writes left a temporary behind.
    EXPECT_EQ(listDir(root), (std::vector<std::string>{"Profile.ini"}));
}

TEST_F(Atomic, FailureAtAnyStepKeepsTheOldFile) {
    writeFile(path, "old contents");
    for (int step = 1; step <= 5; ++step) {
        // Armed again on each pass, because one fault is used up by one write.
        platTestFailAtomicWrite(step);
        EXPECT_FALSE(platWriteFileAtomic(path.c_str(), "new", 3)) << "step " << step;
        std::string text;
        ASSERT_TRUE(readFile(path, &text));
        EXPECT_EQ(text, "old contents") << "step " << step;
        // A failed write has to clean up after itself too, so Profile.ini must be the only name in
        // the folder whichever step broke.
        EXPECT_EQ(listDir(root), (std::vector<std::string>{"Profile.ini"})) << "temporary left at step " << step;
    }
    // The fault fires once.
    EXPECT_TRUE(platWriteFileAtomic(path.c_str(), "new", 3));
}

TEST_F(Atomic, UnwritableOrMissingFolder) {
    // Folders that no one can write into, root included: a file stands
    // where the folder should be.
    writeFile(root + "/blocker", "old");
    mkdir((root + "/sub").c_str(), 0755);
    writeFile(root + "/sub/inner", "old");
    // The targets fail for different reasons: a missing parent, a folder as the target, an empty
    // name, and a plain file used as a folder. The last one must first resolve BLOCKER to blocker
    // and then fail in the same way.
    const std::string cases[] = {
        root + "/no/such/dir/x.ini",
        root,  // a folder is not replaced by a file
        "",
        root + "/blocker/x.ini",
        root + "/sub/inner/deeper/x.ini",
        root + "\\BLOCKER\\x.ini",  // the same with data habits
    };
    // Sorted because a folder's entries come in no fixed order. The listing of sub below needs no
    // sorting, as it holds a single name.
    auto sortedList = [](const std::string& dir) {
        std::vector<std::string> names = listDir(dir);
        std::sort(names.begin(), names.end());
        return names;
    };
    for (const std::string& target : cases) {
        EXPECT_FALSE(platWriteFileAtomic(target.c_str(), "new", 3)) << target;
        std::string text;
        // Both old files are read after every target, since a wrong write could land on the file
        // that stands in the way.
        ASSERT_TRUE(readFile(root + "/blocker", &text));
        EXPECT_EQ(text, "old") << target;
        ASSERT_TRUE(readFile(root + "/sub/inner", &text));
        EXPECT_EQ(text, "old") << target;
        EXPECT_EQ(sortedList(root), (std::vector<std::string>{"blocker", "sub"})) << "temporary left for " << target;
        EXPECT_EQ(listDir(root + "/sub"), (std::vector<std::string>{"inner"})) << target;
    }
    // Permissions stop everyone else as well (not root: they do not stop it).
    if (geteuid() != 0) {
        // Written before the chmod, since a new file could not be created in the folder
        // afterwards.
        writeFile(path, "old");
        chmod(root.c_str(), 0555);
        // Mode 0555 takes write permission from the folder, not from the file. Replacing needs a
        // new entry in the folder, so it has to fail even if the file itself could be written.
        EXPECT_FALSE(platWriteFileAtomic(path.c_str(), "new", 3));
        // Restored before the ASSERT below, so that a failure does not leave a read-only folder
        // behind.
        chmod(root.c_str(), 0755);
        std::string text;
        ASSERT_TRUE(readFile(path, &text));
        EXPECT_EQ(text, "old");
    }
}

TEST(Folders, MakeDirAndExists) {
    const std::string root = makeScratch("dirs");
    ASSERT_FALSE(root.empty());
    EXPECT_TRUE(platMakeDir((root + "/a/b/c").c_str()));
    EXPECT_TRUE(platMakeDir((root + "/a/b/c").c_str())) << "existing is fine";
    // The call must add d inside the existing a/b. The stat that follows uses the exact lower-case
    // path, so a new A/B/d would not pass.
    EXPECT_TRUE(platMakeDir((root + "\\A\\B\\d").c_str())) << "parents matched without regard to case";
    struct stat st;
    EXPECT_EQ(stat((root + "/a/b/d").c_str(), &st), 0);
    writeFile(root + "/file", "x");
    // A plain file can neither be the parent of a new folder nor count as the folder that already
    // exists.
    EXPECT_FALSE(platMakeDir((root + "/file/sub").c_str()));
    EXPECT_FALSE(platMakeDir((root + "/file").c_str()));
    EXPECT_TRUE(platFileExists((root + "/FILE").c_str()));
    // Folders count as existing too, and the first part is matched here in the other case.
    EXPECT_TRUE(platFileExists((root + "/A/b").c_str()));
    EXPECT_FALSE(platFileExists((root + "/nothing").c_str()));
    EXPECT_FALSE(platFileExists(nullptr));
}

TEST(UserData, BaseFolderChoiceAndCreation) {
    const std::string root = makeScratch("user");
    ASSERT_FALSE(root.empty());
    // The rows go down the order of choice: the override, then an absolute XDG_DATA_HOME, then
    // .local/share under HOME. An empty override counts as none, and the slash at the end of
    // /ud/x/ is dropped from the result.
    struct Case {
        const char* override_;
        const char* xdg;
        const char* home;
        std::string want;
    } cases[] = {
        {"/ud/x/", "/xdg", "/home", root + "/ud/x"},
        {nullptr, "/xdg", "/home", root + "/xdg"},
        {"", "relative/xdg", "/home", root + "/home/.local/share"},  // relative XDG values do not count
        {nullptr, nullptr, "/home", root + "/home/.local/share"},
    };
    for (const Case& c : cases) {
        // Null removes the variable, and an empty or relative value is set as it stands. An
        // absolute one gets the scratch root in front, so "/xdg" becomes root + "/xdg" and no
        // folder is made outside the root.
        auto set = [&](const char* var, const char* v) {
            if (!v) unsetenv(var);
            else if (!*v || v[0] != '/') setenv(var, v, 1);
            else setenv(var, (root + v).c_str(), 1);
        };
        set(PLAT_USER_DIR_ENV, c.override_);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        char out[4096];
        ASSERT_TRUE(platUserDataBase(out, sizeof(out))) << c.want;
        EXPECT_EQ(std::string(out), c.want);
        struct stat st;
        EXPECT_EQ(stat(out, &st), 0) << "created on demand";
        // Four bytes hold three characters and the terminator, too few for any of these paths, so
        // the call must refuse and not cut the path short.
        char small[4];
        EXPECT_FALSE(platUserDataBase(small, sizeof(small)));
    }
}

}  // namespace

namespace {

// Uses lstat, so a link would report its own mode and not its target's. The mask drops the file
// type bits, and the value for a failed call equals none of the modes expected below.
mode_t modeOf(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (mode_t)-1;
}

TEST(FileModes, NewFilesFollowTheUmaskFoldersArePrivateOldModesStay) {
    // A new file gets 0666 less the bits of the mask: 0666 without 022 is 0644, without 077 it is
    // 0600, and without 002 it is 0664.
    struct Case {
        mode_t mask, file;
    } cases[] = {{022, 0644}, {077, 0600}, {002, 0664}};
    // The umask belongs to the whole process. The old value is kept here and put back after the
    // loop for the tests that follow.
    const mode_t saved = umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const std::string root = makeScratch("modes");
        ASSERT_FALSE(root.empty());
        umask(c.mask);
        ASSERT_TRUE(platWriteFileAtomic((root + "/new.ini").c_str(), "x", 1));
        EXPECT_EQ(modeOf(root + "/new.ini"), c.file);
        ASSERT_TRUE(platMakeDir((root + "/user/folder").c_str()));
        // Folders are 0700 under all three masks, the parent made on the way included. An ordinary
        // 0777 request under 022 would have given 0755.
        EXPECT_EQ(modeOf(root + "/user"), 0700u);
        EXPECT_EQ(modeOf(root + "/user/folder"), 0700u);
        // A file the user has opened up (or closed) keeps that mode.
        writeFile(root + "/old.ini", "o");
        // 0640 is none of the three modes a new file gets in this test, so a replacement that took
        // a fresh mode would be noticed.
        chmod((root + "/old.ini").c_str(), 0640);
        ASSERT_TRUE(platWriteFileAtomic((root + "/old.ini").c_str(), "n", 1));
        EXPECT_EQ(modeOf(root + "/old.ini"), 0640u);
        mkdir((root + "/open").c_str(), 0755);
        // The mkdir above is cut by the umask, to 0700 under 077. The chmod ignores the mask and
        // makes the starting mode 0755 in each row.
        chmod((root + "/open").c_str(), 0755);
        EXPECT_TRUE(platMakeDir((root + "/open").c_str()));
        EXPECT_EQ(modeOf(root + "/open"), 0755u) << "an existing folder is not changed";
    }
    umask(saved);
}

TEST(StaleTemps, OnlyOurOwnLeftoversGo) {
    const std::string root = makeScratch("stale");
    ASSERT_FALSE(root.empty());
    // The form that is removed: a leading dot, a name, ".tmp" and then exactly six letters or
    // digits.
    const char* ours[] = {".profile.ini.tmpAb12Cd", ".scores.ini.tmpXXXXXX", ".game.ini.tmp000000"};
    // Near misses, each breaking one part of that form: no leading dot, no name before ".tmp", or
    // four, five or seven characters after it where six are needed.
    const char* others[] = {"profile.ini", ".profile.ini",    ".tmpAb12Cd",         ".x.tmp12345",
                            "a.ini.tmpAb12Cd", ".hidden.tmpfile", ".profile.ini.tmpAb12Cde"};
    for (const char* n : ours) writeFile(root + "/" + n, "partial");
    for (const char* n : others) writeFile(root + "/" + n, "keep");
    mkdir((root + "/.dir.ini.tmpAbCdEf").c_str(), 0700);  // not a file of ours
    // The name fits but the entry is a link, so it has to stay, just like the folder above.
    ASSERT_EQ(symlink("profile.ini", (root + "/.link.ini.tmpAbCdEf").c_str()), 0);
    // The result is the number of files removed, here the three in ours.
    EXPECT_EQ(platRemoveStaleTemps(root.c_str()), 3);
    std::vector<std::string> left = listDir(root);
    std::sort(left.begin(), left.end());
    std::vector<std::string> want(std::begin(others), std::end(others));
    want.push_back(".dir.ini.tmpAbCdEf");
    want.push_back(".link.ini.tmpAbCdEf");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want);
    EXPECT_EQ(platRemoveStaleTemps((root + "/none").c_str()), 0);
    EXPECT_EQ(platRemoveStaleTemps(nullptr), 0);
}

TEST(NoFollow, ALinkInTheFilesPlaceIsRefusedAndItsTargetKept) {
    const std::string root = makeScratch("nofollow");
    ASSERT_FALSE(root.empty());
    writeFile(root + "/target", "precious");
    ASSERT_EQ(symlink((root + "/target").c_str(), (root + "/gerr.log").c_str()), 0);
    // Cleared first, so that the ELOOP checked below can only come from this call.
    errno = 0;
    EXPECT_EQ(platCreateFileNoFollow((root + "/gerr.log").c_str()), nullptr);
    EXPECT_EQ(errno, ELOOP);
    std::string text;
    ASSERT_TRUE(readFile(root + "/target", &text));
    // An open that followed the link would have emptied the target even without writing a byte.
    EXPECT_EQ(text, "precious");
    // A plain file is emptied and written as fopen "wb" would.
    writeFile(root + "/plain.log", "old text");
    FILE* f = platCreateFileNoFollow((root + "/plain.log").c_str());
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    ASSERT_TRUE(readFile(root + "/plain.log", &text));
    // Without the emptying, the three new bytes would lie over the old ones and the file would
    // read "new text".
    EXPECT_EQ(text, "new");
}

}  // namespace
