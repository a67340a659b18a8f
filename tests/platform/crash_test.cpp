// The crash report, written by a child process that really faults.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform.h"
#include "test_util.h"

using plattest::readFile;
using plattest::writeFile;

namespace {

// Makes forked child processes crash and checks, from the parent, how they ended and what report
// they left on disk. The child installs the handler with a file name and a detail level and then
// faults, raises a signal or asks for a report; the parent waits for it before reading the file,
// so the report is complete by then. Faults stay in the child, and the test runner survives them.
// A Crash carries the raw wait status together with the address that the report must name.
struct Crash {
    int status;
    std::string address;  // the faulting address as the report prints it
};

// Runs `body` in a child with the handler installed; returns its exit status.
template <class F>
int inChild(const std::string& tmpl, int detail, F body) {
    const pid_t pid = fork();
    if (pid == 0) {
        platInstallCrashHandler(tmpl.c_str(), detail);
        body();
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // runner. The code 70 cannot be mistaken for 128 plus a signal number.
        _exit(70);  // the fault did not happen
    }
    int status = 0;
    // The status is still encoded; callers take it apart with WIFEXITED and WEXITSTATUS.
    waitpid(pid, &status, 0);
    return status;
}

std::string hex16(uintptr_t v) {
    char buf[32];
    // Pads to 16 digits to match the report's text: 0x7f0000001000 becomes 0x00007f0000001000.
    std::snprintf(buf, sizeof(buf), "0x%016llx", (unsigned long long)v);
    return buf;
}

Crash segfault(const std::string& tmpl, int detail) {
    // A page we may not read: the fault address is known, and no sanitizer
    // objects to touching it before the kernel does.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // The volatile read keeps the compiler from dropping the access. The child has the same
    // mapping at the same address after fork, so the parent knows where the fault will be.
    const int status = inChild(tmpl, detail, [page] { (void)*(volatile int*)page; });
    munmap(page, 4096);
    return Crash{status, hex16((uintptr_t)page)};
}

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

TEST(CrashHandler, WritesTheReportAndExits) {
    const std::string dir = plattest::makeScratch("crash");
    ASSERT_FALSE(dir.empty());
    const Crash c = segfault(dir + "/dump0.0.0.dmp", 0);
    // A child killed by the signal itself would fail here; the handler has to turn SIGSEGV into
    // the exit code 139.
    ASSERT_TRUE(WIFEXITED(c.status)) << "handler did not end the process itself";
    EXPECT_EQ(WEXITSTATUS(c.status), 128 + SIGSEGV);
    std::string text;
    ASSERT_TRUE(readFile(dir + "/dump0.0.0.dmp", &text));
    EXPECT_TRUE(has(text, "signal: 11 SIGSEGV")) << text;
    EXPECT_TRUE(has(text, ("address: " + c.address).c_str())) << text;
#if defined(__x86_64__)
    EXPECT_TRUE(has(text, "rip = 0x")) << text;
    EXPECT_TRUE(has(text, "rsp = 0x")) << text;
#endif
    EXPECT_TRUE(has(text, "backtrace:")) << text;
    EXPECT_TRUE(has(text, "end of report")) << text;
    // Level 0 gives registers and a backtrace but no stack dump.
    EXPECT_FALSE(has(text, "stack:"));
}

TEST(CrashHandler, DetailLevels) {
    const std::string dir = plattest::makeScratch("crashdetail");
    struct Case {
        int detail;
        // The levels do not grow in order: 1 leaves out registers, backtrace and stack, while 2
        // has all three and so more than level 0.
        bool registers, stack;
    } cases[] = {{1, false, false}, {2, true, true}};
    for (const Case& k : cases) {
        const std::string path = dir + "/d" + std::to_string(k.detail) + "0.dmp";
        segfault(path, k.detail);
        std::string text;
        ASSERT_TRUE(readFile(path, &text)) << k.detail;
        EXPECT_TRUE(has(text, "signal: 11 SIGSEGV"));
        EXPECT_EQ(has(text, "registers:"), k.registers) << k.detail;
        EXPECT_EQ(has(text, "backtrace:"), k.registers) << k.detail;
        // Asks for an address line right after the heading, so an empty stack section would not
        // pass.
        EXPECT_EQ(has(text, "stack:\n  0x"), k.stack) << k.detail;
        EXPECT_TRUE(has(text, "end of report")) << k.detail;
    }
}

TEST(CrashHandler, NamesNeverOverwriteAndStopAfterTen) {
    struct Case {
        int existing;        // dump files 0..existing-1 present before the crash
        // The last digit counts up to the first free name: with 0 to 8 present the new file is
        // number 9, and with 0 to 9 present nothing is written.
        const char* wanted;  // the new file, or null when none may be written
    } cases[] = {{0, "dump0.0.0.dmp"}, {1, "dump0.0.1.dmp"}, {9, "dump0.0.9.dmp"}, {10, nullptr}};
    for (const Case& k : cases) {
        const std::string dir = plattest::makeScratch("crashname");
        for (int i = 0; i < k.existing; ++i) writeFile(dir + "/dump0.0." + std::to_string(i) + ".dmp", "old");
        const Crash c = segfault(dir + "/dump0.0.0.dmp", 1);
        // The process must still exit with a failure code when no name is left for the report.
        EXPECT_TRUE(WIFEXITED(c.status) && WEXITSTATUS(c.status) != 0) << k.existing;
        for (int i = 0; i < k.existing; ++i) {
            std::string text;
            ASSERT_TRUE(readFile(dir + "/dump0.0." + std::to_string(i) + ".dmp", &text));
            EXPECT_EQ(text, "old") << "overwrote dump " << i;
        }
        // Counting the files also catches a report written under an unexpected name: nine old
        // files must become ten, and ten must stay ten.
        EXPECT_EQ(plattest::listDir(dir).size(), (size_t)k.existing + (k.wanted ? 1 : 0)) << k.existing;
        if (k.wanted) {
            std::string text;
            ASSERT_TRUE(readFile(dir + "/" + k.wanted, &text)) << k.wanted;
            EXPECT_TRUE(has(text, "SIGSEGV"));
        }
    }
}

TEST(CrashHandler, AbortAndRaisedSignals) {
    const std::string dir = plattest::makeScratch("crashsig");
    struct Case {
        int sig;
        const char* line;
    } cases[] = {{SIGABRT, "signal: 6 SIGABRT"}, {SIGFPE, "signal: 8 SIGFPE"}, {SIGBUS, "signal: 7 SIGBUS"},
                 {SIGILL, "signal: 4 SIGILL"}};
    for (const Case& k : cases) {
        const std::string path = dir + "/s" + std::to_string(k.sig) + "-0.dmp";
        // raise sends the signal without a real fault. If the handler returned, the child would go
        // on to exit with 70 instead of, say, 134 for SIGABRT.
        const int status = inChild(path, 0, [&] { raise(k.sig); });
        EXPECT_TRUE(WIFEXITED(status)) << k.sig;
        EXPECT_EQ(WEXITSTATUS(status), 128 + k.sig);
        std::string text;
        ASSERT_TRUE(readFile(path, &text)) << k.sig;
        EXPECT_TRUE(has(text, k.line)) << text;
    }
}

// The child checks the returned paths itself and passes the verdict on in its exit code: 2 for a
// wrong first name, 3 for a wrong second one, 0 when both are right. Reaching that exit also shows
// that the calls returned.
TEST(CrashHandler, ReportOnRequestDoesNotExit) {
    const std::string dir = plattest::makeScratch("crashnow");
    writeFile(dir + "/dump0.0.0.dmp", "old");
    const pid_t pid = fork();
    if (pid == 0) {
        platInstallCrashHandler((dir + "/dump0.0.0.dmp").c_str(), 0);
        const char* a = platWriteCrashReportNow();
        const char* want = "/dump0.0.1.dmp";
        // Compares the last 14 characters, the length of the wanted ending. The size test comes
        // first because a shorter string would make the subtraction wrap round and compare throw.
        if (!a || std::string(a).size() < 14 || std::string(a).compare(std::string(a).size() - 14, 14, want) != 0)
            _exit(2);
        // A second request must move on to the next number and not reuse the file just written.
        const char* b = platWriteCrashReportNow();
        _exit(b && has(b, "dump0.0.2.dmp") ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string text;
    ASSERT_TRUE(readFile(dir + "/dump0.0.1.dmp", &text));
    // No signal is involved here, so the report carries number 0 and the name none, yet still has
    // a backtrace.
    EXPECT_TRUE(has(text, "signal: 0 none")) << text;
    EXPECT_TRUE(has(text, "backtrace:"));
}

}  // namespace
