// Single instance through the abstract socket.
#include <gtest/gtest.h>

#include <string>

#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/platform.h"
#include "test_util.h"

namespace {

// A window name no other test run shares.
std::u16string uniqueName(const char* tag) {
    std::string s = std::string("plat-test-") + tag + "-" + std::to_string(getpid());
    return std::u16string(s.begin(), s.end());
}

TEST(SingleInstance, SecondCopyIsToldAndFirstServesTheRaise) {
    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    ASSERT_TRUE(platCreateWindow(u"w", 0, 0, 8, 8, false));
    platMinimizeWindow();
    PlatEvent ev;
    while (platPollEvent(&ev)) {
    }
    const std::u16string name = uniqueName("raise");
    const std::string folder = plattest::makeScratch("instance");
    ASSERT_EQ(platClaimSingleInstance(name.c_str()), 0);
    const int before = platRaiseRequestCount();

    // The second copy is a real second process.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(90);
        _exit(platClaimSingleInstance(name.c_str()) == 1 ? 0 : 91);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "second copy did not see the first";
    EXPECT_TRUE(plattest::listDir(folder).empty()) << "the second copy touched a file";

    EXPECT_EQ(platRaiseRequestCount(), before) << "served only inside a poll";
    EXPECT_FALSE(platIsWindowActive());
    std::vector<uint32_t> msgs;
    while (platPollEvent(&ev)) msgs.push_back(ev.message);
    EXPECT_EQ(platRaiseRequestCount(), before + 1);
    EXPECT_TRUE(platIsWindowActive()) << "the window was brought back";
    EXPECT_EQ(msgs, (std::vector<uint32_t>{PLATMSG_SIZE, PLATMSG_ACTIVATEAPP}));

    // A second claim from this very process is a second copy as well, and
    // leaves the first claim in place.
    EXPECT_EQ(platClaimSingleInstance(name.c_str()), 1);
    while (platPollEvent(&ev)) {
    }
    EXPECT_EQ(platRaiseRequestCount(), before + 2);
    platReleaseSingleInstance();
    EXPECT_EQ(platClaimSingleInstance(name.c_str()), 0) << "released names can be claimed again";
    platReleaseSingleInstance();
    platShutdown();
}

TEST(SingleInstance, AFirstCopyThatDoesNotServeNeverBlocksLaterOnes) {
    const std::u16string name = uniqueName("stuck");
    ASSERT_EQ(platClaimSingleInstance(name.c_str()), 0);
    // Far more copies than the listen queue holds; a blocking connect would
    // hang at the first one past it.
    alarm(20);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(platClaimSingleInstance(name.c_str()), 1) << i;
    alarm(0);
    platReleaseSingleInstance();
}

TEST(SingleInstance, ANameHeldByAnotherUserIsNoFirstCopy) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to hold the name as another user";
    const std::u16string name = uniqueName("squat");
    const std::string token = platSingleInstanceName(name.c_str());
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Another user takes our name first.
        close(ready[0]);
        close(done[1]);
        alarm(20);
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path + 1, token.data(), token.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        const socklen_t len = (socklen_t)(offsetof(sockaddr_un, sun_path) + 1 + token.size());
        if (fd < 0 || bind(fd, (const sockaddr*)&addr, len) != 0 || listen(fd, 8) != 0) _exit(91);
        char c = 1;
        if (write(ready[1], &c, 1) != 1) _exit(92);
        (void)!read(done[0], &c, 1);  // until the parent is finished
        _exit(0);
    }
    close(ready[1]);
    close(done[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(platClaimSingleInstance(name.c_str()), 0) << "another user's socket kept the game from starting";
    platReleaseSingleInstance();
    close(done[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(ready[0]);
}

TEST(SingleInstance, NamesDependOnTheWholeWindowName) {
    EXPECT_EQ(platSingleInstanceName(u"Park"), platSingleInstanceName(u"Park"));
    EXPECT_NE(platSingleInstanceName(u"Park"), platSingleInstanceName(u"park"));
    EXPECT_NE(platSingleInstanceName(u"Park"), platSingleInstanceName(u"Park2"));
    const std::u16string longName(5000, u'x');
    EXPECT_LT(platSingleInstanceName(longName.c_str()).size(), 100u);
    const std::u16string a = uniqueName("a"), b = uniqueName("b");
    EXPECT_EQ(platClaimSingleInstance(a.c_str()), 0);
    platReleaseSingleInstance();
    EXPECT_EQ(platClaimSingleInstance(b.c_str()), 0);
    platReleaseSingleInstance();
}

}  // namespace
