// single_instance.cpp - one running copy per window name and user.  The
// first copy listens on a Unix socket file in a folder only its user can
// write to (so nobody else can take the name first); a later copy
// connects, asks it to come to the front and exits.
#include "platform/backend.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

int s_listenFd = -1;
int s_raiseRequests = 0;
std::string s_socketPath;

const char kRaise[] = "raise\n";
// A flood of connections must not stall the game loop: the rest wait for
// the next poll.
constexpr int kMaxAcceptsPerPoll = 4;

// A folder for the socket: ours, and nobody else may add or remove names.
bool privateFolder(const std::string& dir) {
    struct stat st;
    if (dir.empty() || dir[0] != '/' || stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return st.st_uid == getuid() && (st.st_mode & 022) == 0;
}

std::string trimmed(const char* dir) {
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d == "/" ? std::string() : d;
}

std::string socketFolder(const char* folder) {
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (run && privateFolder(run)) return trimmed(run);
    if (folder && *folder) return privateFolder(folder) ? trimmed(folder) : std::string();
    char base[1024];
    if (platUserDataBase(base, sizeof(base)) && privateFolder(base)) return trimmed(base);
    return std::string();
}

// A socket address holds about a hundred bytes; a deeper folder is reached
// through a descriptor of its own (kept open while the address is in use).
struct SocketAddress {
    sockaddr_un addr;
    socklen_t len = 0;
    int dirFd = -1;
    SocketAddress() = default;
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;
    ~SocketAddress() {
        if (dirFd >= 0) close(dirFd);
    }
};

bool makeAddress(const std::string& dir, const std::string& file, SocketAddress* out) {
    sockaddr_un& addr = out->addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    std::string path = dir + "/" + file;
    if (path.size() + 1 > sizeof(addr.sun_path)) {
        out->dirFd = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (out->dirFd < 0) return false;
        path = "/proc/self/fd/" + std::to_string(out->dirFd) + "/" + file;
        if (path.size() + 1 > sizeof(addr.sun_path)) return false;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    out->len = (socklen_t)(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return true;
}

// 1: a copy of ours answered (and was asked to raise), 0: nobody listens,
// -1: something else holds the name.
int askFirstCopy(const sockaddr_un& addr, socklen_t len, const std::string& path) {
    // Never blocking: a first copy that is stuck (its queue full) must not
    // hang this one.
    const int c = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (c < 0) return -1;
    int result = 0;
    if (connect(c, (const sockaddr*)&addr, len) == 0) {
        result = platPeerIsSameUser(c) ? 1 : -1;
        if (result == 1) (void)!send(c, kRaise, sizeof(kRaise) - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    } else if (errno == EAGAIN) {
        // Its queue is full, so it listens; in our own folder only our
        // user can have made the socket.
        struct stat st;
        result = lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid() ? 1 : -1;
    } else if (errno != ECONNREFUSED && errno != ENOENT) {
        result = -1;
    }
    close(c);
    return result;
}

}  // namespace

std::string platSingleInstanceName(const char16_t* windowName) {
    // FNV-1a over the UTF-16 units: any name, any length, one short token.
    uint64_t h = 14695981039346656037ull;
    for (const char16_t* p = windowName; p && *p; ++p) {
        h ^= (uint64_t)*p;
        h *= 1099511628211ull;
    }
    char buf[64];
    std::snprintf(buf, sizeof(buf), "parkgame.%u.%016llx", (unsigned)getuid(), (unsigned long long)h);
    return buf;
}

std::string platSingleInstancePath() { return s_socketPath; }

bool platPeerIsSameUser(int fd) {
    struct ucred cred;
    socklen_t credLen = sizeof(cred);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &credLen) == 0 && credLen == sizeof(cred) &&
           cred.uid == getuid();
}

int platClaimSingleInstance(const char16_t* windowName, const char* folder) {
    const std::string dir = socketFolder(folder);
    if (dir.empty()) return 0;  // no safe place: cannot tell, let this copy run
    const std::string file = platSingleInstanceName(windowName) + ".sock";
    const std::string path = dir + "/" + file;
    SocketAddress address;
    if (!makeAddress(dir, file, &address)) return 0;
    const sockaddr_un& addr = address.addr;
    const socklen_t len = address.len;

    for (int attempt = 0; attempt < 2; ++attempt) {
        const int asked = askFirstCopy(addr, len, path);
        if (asked == 1) return 1;
        if (asked < 0) return 0;
        // Nobody listens: a socket left by a killed copy goes.
        struct stat st;
        if (lstat(path.c_str(), &st) == 0) {
            if (!S_ISSOCK(st.st_mode) || st.st_uid != getuid()) return 0;
            unlink(path.c_str());
        }
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return 0;
        if (bind(fd, (const sockaddr*)&addr, len) == 0 && listen(fd, 8) == 0) {
            platReleaseSingleInstance();
            s_listenFd = fd;
            s_socketPath = path;
            return 0;
        }
        const int bindErr = errno;
        close(fd);
        // Another copy bound it between our look and our bind: ask again.
        if (bindErr != EADDRINUSE) return 0;
    }
    return 0;
}

void platReleaseSingleInstance() {
    if (s_listenFd >= 0) {
        close(s_listenFd);
        unlink(s_socketPath.c_str());
    }
    s_listenFd = -1;
    s_socketPath.clear();
}

int platRaiseRequestCount() { return s_raiseRequests; }

void platServeSingleInstance() {
    if (s_listenFd < 0) return;
    bool raise = false;
    for (int i = 0; i < kMaxAcceptsPerPoll; ++i) {
        const int c = accept4(s_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) break;  // EAGAIN: nobody waiting
        // Another user's connection is closed unread.
        if (platPeerIsSameUser(c)) {
            ++s_raiseRequests;
            raise = true;
        }
        close(c);
    }
    if (raise) platRaiseWindow();
}
