/*
 * Checks the log writer, the message boxes that fall back on it, and the crash reports, by the
 * return values and files they leave. The log is one global file, gerr.log in the working
 * directory, so tests that read it call logClose first: the next entry then starts a new file,
 * which is read back while still open. The crash tests write game.ini and drop the cached settings
 * before appInitCrashDump, which takes the report's name and detail from them.
 */
#include "engine/app/log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "engine/ini/ini.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// The log text after its two header lines.
std::string Entries() {
    // A text with fewer than two line ends gives an empty string, so a missing or headerless log
    // compares as having no entries.
    const std::string text = ReadBytes("gerr.log");
    const size_t first = text.find('\n');
    const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    return second == std::string::npos ? std::string() : text.substr(second + 1);
}

TEST(Log, StartsWithTwoHeaderLinesAndTruncatesAnOldLog) {
    logClose();
    WriteBytes("gerr.log", "an old run\n");
    // The result is the number of characters written: "first 1" and the line end make 8.
    EXPECT_EQ(logPrintf("first %d\n", 1), 8);
    logPrintf("%s", "second\n");
    const std::string text = ReadBytes("gerr.log");
    // The whole text has to match, so one byte left of the old run fails the test. The compile
    // date pads its day with a space, while the run date has no leading zeros.
    const std::regex shape(
        "------------------- Compilation data: [A-Z][a-z]{2} [ 0-9]\\d \\d{4} time: \\d\\d:\\d\\d:\\d\\d "
        "-------------------\n"
        "------------------- Run data: [1-9]\\d?:[1-9]\\d?:\\d{4} time: \\d{1,2}:\\d{1,2}:\\d{1,2} "
        "-------------------\n"
        "first 1\nsecond\n");
    EXPECT_TRUE(std::regex_match(text, shape)) << text;
    logClose();
}

TEST(Log, ALinkInTheLogsPlaceIsRefusedNotFollowed) {
    logClose();
    std::remove("gerr.log");
    WriteBytes("precious.txt", "keep me\n");
    fs::create_symlink("precious.txt", "gerr.log");
    testing::internal::CaptureStderr();
    // A refused log reports 0 characters. The second entry below has to fail silently, since
    // stderr is compared as a whole.
    EXPECT_EQ(logPrintf("entry %d\n", 1), 0);
    logPrintf("another\n");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadBytes("precious.txt"), "keep me\n");
    EXPECT_EQ(err, "parkgame: gerr.log is a symbolic link; no log is written\n") << "said once";
    logClose();
    // This removes the link itself, not its target; left in place, it would make the next test's
    // log refuse to open.
    std::remove("gerr.log");
}

TEST(Log, LongEntriesAreCutToTheBuffer) {
    logClose();
    const std::string big(9000, 'z');
    // The limit is 4095 characters: "<" and 4094 of the z's fit, and the rest is lost along with
    // ">" and the line end.
    EXPECT_EQ(logPrintf("<%s>\n", big.c_str()), 4095);
    EXPECT_EQ(logPrintf("%s", ""), 0);
    EXPECT_EQ(logPrintf("%s\n", std::string(4094, 'y').c_str()), 4095);  // the longest whole entry
    // The cut entry lost its line end, so the y's follow on the same line.
    EXPECT_EQ(Entries(), "<" + big.substr(0, 4094) + std::string(4094, 'y') + "\n");
    logClose();
}

TEST(Log, RepeatedBoxesGoToTheLog) {
    // Without a backend the box goes to stderr once; the repeat is logged.
    if (platIsInited()) platShutdown();
    logClose();
    std::remove("gerr.log");
    appMessageBox("same text", "same caption", 0);
    appMessageBox("same text", "same caption", 0);
    EXPECT_EQ(Entries(), "MessageBox again: same text | same caption\n");
    // Data with printf directives is text, not a format.
    appMessageBox("100%s %n", "cap", 0);
    appMessageBox("100%s %n", "cap", 0);
    EXPECT_NE(Entries().find("100%s %n | cap"), std::string::npos);
    logClose();
}

TEST(Log, BoxesPassTextFirstAndAreCut) {
    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    platHeadlessClearMessageBoxes();
    const std::string longText(2000, 't');
    appMessageBox(longText.c_str(), "caption \xe9", 0);
    // Null text and caption are shown as empty strings, and the box still counts.
    appMessageBox(nullptr, nullptr, 0);
    ASSERT_EQ(platHeadlessMessageBoxCount(), 2);
    const char* text = nullptr;
    const char* caption = nullptr;
    ASSERT_TRUE(platHeadlessMessageBox(0, &text, &caption));
    EXPECT_EQ(std::string(text), std::string(1023, 't'));
    EXPECT_STREQ(caption, "caption \xe9");
    ASSERT_TRUE(platHeadlessMessageBox(1, &text, &caption));
    EXPECT_STREQ(text, "");
    EXPECT_STREQ(caption, "");
    platShutdown();
}

TEST(Crash, DumpNameAndDetailFollowTheSettings) {
    struct {
        const char* gameIni;
        const char* dumpFolder;
        const char* version;
        const char* path;
        int detail;
    } cases[] = {
        {"[main]\r\ncrash=0\r\n", "", "0.0", "dump0.0.0.dmp", APP_DUMP_DATA_SEGMENTS},
        {"[main]\r\n", "", "0.0", "dump0.0.0.dmp", APP_DUMP_DATA_SEGMENTS},
        {"[main]\r\ncrash=1\r\n", "", "0.0", "dump0.0.0.dmp", APP_DUMP_NORMAL},
        {"[main]\r\ncrash=5\r\n", "", "0.0", "dump0.0.0.dmp", APP_DUMP_NORMAL},
        {"[main]\r\ncrash=2\r\n", "reports", "1.2", "reports/dump1.2.0.dmp", APP_DUMP_FULL},
    };
    // A missing crash key acts like 0, and the unknown value 5 like 1. The 0 before ".dmp" is the
    // report number, not part of the version.
    for (auto& c : cases) {
        iniFreeAll();
        WriteBytes("game.ini", c.gameIni);
        appInitCrashDump("dump", c.dumpFolder, c.version);
        EXPECT_STREQ(appCrashDumpPath(), c.path) << c.gameIni;
        EXPECT_EQ(appCrashDumpDetail(), c.detail) << c.gameIni;
    }
    // A name that would not fit is no name: nothing gets written.
    const std::string longFolder(300, 'f');
    appInitCrashDump("dump", longFolder.c_str(), "0.0");
    EXPECT_STREQ(appCrashDumpPath(), "");
    EXPECT_EQ(appWriteCrashDump(nullptr), 0);
    iniFreeAll();
}

TEST(CrashDeathTest, TwoFaultsGiveTwoNumberedReports) {
    for (const char* f : {"dump0.0.0.dmp", "dump0.0.1.dmp", "dump0.0.2.dmp"}) std::remove(f);
    WriteBytes("game.ini", "[main]\r\ncrash=1\r\n");
    // Runs in the child process of EXPECT_EXIT, so the parent outlives the fault and nothing in
    // memory passes from one fault to the next. The second number can come only from the files
    // already on disk.
    auto fault = [] {
        iniFreeAll();
        appInitCrashDump("dump", "", "0.0");
        std::raise(SIGSEGV);
    };
    // An exit code of 128 plus the signal number means the handler ended the process itself; death
    // by the raw signal would not match.
    EXPECT_EXIT(fault(), ::testing::ExitedWithCode(128 + SIGSEGV), "");
    EXPECT_TRUE(fs::exists("dump0.0.0.dmp"));
    EXPECT_FALSE(fs::exists("dump0.0.1.dmp"));
    EXPECT_EXIT(fault(), ::testing::ExitedWithCode(128 + SIGSEGV), "");
    EXPECT_TRUE(fs::exists("dump0.0.1.dmp"));
    // The typed test word writes a report without ending the program.
    iniFreeAll();
    appInitCrashDump("dump", "", "0.0");
    EXPECT_EQ(appWriteCrashDump(nullptr), 1);
    EXPECT_TRUE(fs::exists("dump0.0.2.dmp"));
    EXPECT_EQ(appCrashFilter(nullptr), 1);
    EXPECT_TRUE(fs::exists("dump0.0.3.dmp"));
}

}  // namespace
