// Single instance through the abstract socket.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

// A child process running as "nobody": setUp runs once it has dropped to
// that user (nonzero: its exit code), then it holds until finish().  start
// returns when the child is ready; finish says whether it ended cleanly.
class OtherUser {
public:
    template <typename F>
    bool start(F setUp) {
        if (pipe(ready_) != 0 || pipe(done_) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            close(ready_[0]);
            close(done_[1]);
            alarm(20);
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
            const int rc = setUp();
            if (rc != 0) _exit(rc);
            char c = 1;
            if (write(ready_[1], &c, 1) != 1) _exit(92);
            (void)!read(done_[0], &c, 1);  // until the parent is finished
            _exit(0);
        }
        close(ready_[1]);
        close(done_[0]);
        char c = 0;
        return read(ready_[0], &c, 1) == 1;
    }
    bool finish() {
        close(done_[1]);
        close(ready_[0]);
        int status = 0;
        return waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t pid_ = -1;
    int ready_[2] = {-1, -1}, done_[2] = {-1, -1};
};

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
    OtherUser other;
    // Another user takes our name first.
    ASSERT_TRUE(other.start([&] {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path + 1, token.data(), token.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        const socklen_t len = (socklen_t)(offsetof(sockaddr_un, sun_path) + 1 + token.size());
        return fd < 0 || bind(fd, (const sockaddr*)&addr, len) != 0 || listen(fd, 8) != 0 ? 91 : 0;
    }));
    EXPECT_EQ(platClaimSingleInstance(name.c_str()), 0) << "another user's socket kept the game from starting";
    platReleaseSingleInstance();
    EXPECT_TRUE(other.finish());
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

// The socket's folder for these tests: private, inside the work folder,
// and no runtime folder of the machine in the way.
std::string privateFolder(const char* tag) {
    unsetenv("XDG_RUNTIME_DIR");
    const std::string folder = plattest::makeScratch(tag);
    chmod(folder.c_str(), 0700);
    return folder;
}

// The address of a socket file; a path too long for it goes through a
// descriptor of its folder (kept in *dirFd, closed by the caller).
sockaddr_un addressOf(const std::string& path, int* dirFd) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string p = path;
    *dirFd = -1;
    if (p.size() + 1 > sizeof(addr.sun_path)) {
        const size_t slash = path.rfind('/');
        *dirFd = open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        p = "/proc/self/fd/" + std::to_string(*dirFd) + path.substr(slash);
    }
    std::memcpy(addr.sun_path, p.c_str(), std::min(p.size() + 1, sizeof(addr.sun_path) - 1));
    return addr;
}

int connectTo(const std::string& path) {
    int dirFd = -1;
    const sockaddr_un addr = addressOf(path, &dirFd);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, (const sockaddr*)&addr, sizeof(addr)) != 0) {
        close(fd);
        fd = -1;
    }
    if (dirFd >= 0) close(dirFd);
    return fd;
}

TEST(SingleInstance, PeerCredentialsOfASocketPair) {
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    EXPECT_TRUE(platPeerIsSameUser(sv[0]));
    EXPECT_TRUE(platPeerIsSameUser(sv[1]));
    close(sv[0]);
    close(sv[1]);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    EXPECT_FALSE(platPeerIsSameUser(pipeFds[0])) << "no socket, no credentials";
    close(pipeFds[0]);
    close(pipeFds[1]);
    EXPECT_FALSE(platPeerIsSameUser(-1));
}

TEST(SingleInstance, TheSocketIsAFileInAPrivateFolderAndGoesWithTheClaim) {
    const std::string folder = privateFolder("sockfile");
    const std::u16string name = uniqueName("file");
    ASSERT_EQ(platClaimSingleInstance(name.c_str(), folder.c_str()), 0);
    const std::string path = platSingleInstancePath();
    ASSERT_EQ(path.rfind(folder + "/", 0), 0u) << path;
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(platClaimSingleInstance(name.c_str(), folder.c_str()), 1);
    platReleaseSingleInstance();
    EXPECT_NE(lstat(path.c_str(), &st), 0) << "released: the file is gone";

    // A copy killed without releasing leaves its file: the next one takes over.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    int dirFd = -1;
    const sockaddr_un addr = addressOf(path, &dirFd);
    ASSERT_EQ(bind(fd, (const sockaddr*)&addr, sizeof(addr)), 0);
    close(fd);  // bound, never listened, now dead
    if (dirFd >= 0) close(dirFd);
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_EQ(platClaimSingleInstance(name.c_str(), folder.c_str()), 0);
    EXPECT_EQ(platClaimSingleInstance(name.c_str(), folder.c_str()), 1);
    platReleaseSingleInstance();

    // A folder others may write to could hold anybody's socket: not used.
    const std::string open = plattest::makeScratch("sockopen");
    chmod(open.c_str(), 0777);
    EXPECT_EQ(platClaimSingleInstance(name.c_str(), open.c_str()), 0);
    EXPECT_EQ(platSingleInstancePath(), "");
    EXPECT_TRUE(plattest::listDir(open).empty());
}

TEST(SingleInstance, AFloodOfConnectionsIsServedAFewAtATime) {
    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    ASSERT_TRUE(platCreateWindow(u"w", 0, 0, 8, 8, false));
    const std::string folder = privateFolder("flood");
    const std::u16string name = uniqueName("flood");
    ASSERT_EQ(platClaimSingleInstance(name.c_str(), folder.c_str()), 0);
    const std::string path = platSingleInstancePath();
    std::vector<int> fds;
    for (int i = 0; i < 8; ++i) {
        const int fd = connectTo(path);
        ASSERT_GE(fd, 0) << i;
        fds.push_back(fd);
    }
    const int before = platRaiseRequestCount();
    PlatEvent ev;
    platPollEvent(&ev);
    const int first = platRaiseRequestCount() - before;
    EXPECT_GT(first, 0);
    EXPECT_LE(first, 4) << "one poll must not drain the whole queue";
    while (platPollEvent(&ev)) {
    }
    platPollEvent(&ev);
    platPollEvent(&ev);
    EXPECT_EQ(platRaiseRequestCount() - before, 8) << "the rest come in later polls";
    for (int fd : fds) close(fd);
    platReleaseSingleInstance();
    platShutdown();
}

TEST(SingleInstance, AnotherUsersConnectionsRaiseNothing) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    ASSERT_TRUE(platCreateWindow(u"w", 0, 0, 8, 8, false));
    platMinimizeWindow();
    PlatEvent ev;
    while (platPollEvent(&ev)) {
    }
    const std::string folder = privateFolder("otheruser");
    const std::u16string name = uniqueName("other");
    ASSERT_EQ(platClaimSingleInstance(name.c_str(), folder.c_str()), 0);
    const std::string file = platSingleInstancePath().substr(folder.size() + 1);
    // Let the other user reach the socket at all (the folder keeps them out
    // in real life): through a descriptor of the folder, opened for it.
    chmod(folder.c_str(), 0711);
    chmod(platSingleInstancePath().c_str(), 0777);
    const int dirFd = open(folder.c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(dirFd, 0);
    const int before = platRaiseRequestCount();
    OtherUser other;
    ASSERT_TRUE(other.start([&] {
        prctl(PR_SET_DUMPABLE, 1);  // so /proc/self/fd is ours to use
        const std::string via = "/proc/self/fd/" + std::to_string(dirFd) + "/" + file;
        for (int i = 0; i < 6; ++i) {
            const int fd = connectTo(via);  // kept open until the end
            if (fd < 0) return 91;
            (void)!write(fd, "raise\n", 6);
        }
        return 0;
    }));
    for (int i = 0; i < 4; ++i)
        while (platPollEvent(&ev)) {
        }
    EXPECT_EQ(platRaiseRequestCount(), before) << "another user's connection counted";
    EXPECT_FALSE(platIsWindowActive()) << "another user raised the window";
    EXPECT_TRUE(other.finish()) << "the other user could not connect";
    close(dirFd);
    platReleaseSingleInstance();
    platShutdown();
}

}  // namespace
