// single_instance.cpp - one running copy per window name and user.  The
// first copy listens on an abstract-namespace socket (no file anywhere);
// a later copy connects, asks it to come to the front and exits.
#include "platform/backend.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

int s_listenFd = -1;
int s_raiseRequests = 0;

const char kRaise[] = "raise\n";

bool makeAddress(const char16_t* windowName, sockaddr_un* addr, socklen_t* len) {
    const std::string name = platSingleInstanceName(windowName);
    std::memset(addr, 0, sizeof(*addr));
    addr->sun_family = AF_UNIX;
    if (name.size() + 1 > sizeof(addr->sun_path)) return false;
    // Leading zero byte: the abstract namespace.
    std::memcpy(addr->sun_path + 1, name.data(), name.size());
    *len = (socklen_t)(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return true;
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

int platClaimSingleInstance(const char16_t* windowName) {
    sockaddr_un addr;
    socklen_t len;
    if (!makeAddress(windowName, &addr, &len)) return 0;

    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;  // cannot tell: let this copy run
    if (bind(fd, (const sockaddr*)&addr, len) == 0 && listen(fd, 8) == 0) {
        if (s_listenFd >= 0) close(s_listenFd);
        s_listenFd = fd;
        return 0;
    }
    const int bindErr = errno;
    close(fd);
    if (bindErr != EADDRINUSE) return 0;

    // Someone holds the name: ask it to come forward.  Never blocking: a
    // first copy that is stuck (its queue full) must not hang this one.
    const int c = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (c < 0) return 1;
    int result = 1;
    if (connect(c, (const sockaddr*)&addr, len) == 0) {
        // Abstract names have no owner: a holder of another user is not
        // our first copy, and must not keep the game from starting.
        struct ucred cred;
        socklen_t credLen = sizeof(cred);
        if (getsockopt(c, SOL_SOCKET, SO_PEERCRED, &cred, &credLen) == 0 && cred.uid != getuid())
            result = 0;
        else
            (void)!send(c, kRaise, sizeof(kRaise) - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    close(c);
    return result;
}

void platReleaseSingleInstance() {
    if (s_listenFd >= 0) close(s_listenFd);
    s_listenFd = -1;
}

int platRaiseRequestCount() { return s_raiseRequests; }

void platServeSingleInstance() {
    if (s_listenFd < 0) return;
    for (;;) {
        const int c = accept4(s_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) return;  // EAGAIN: nobody waiting
        ++s_raiseRequests;
        close(c);
        platRaiseWindow();
    }
}
