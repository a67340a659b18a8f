// crash.cpp - a readable crash report written from the fatal-signal
// handler.  Everything the handler touches is static storage and raw
// system calls: after a fault the heap and stdio may be broken.
#include "platform/backend.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

constexpr int kPathMax = 1024;
constexpr int kFrames = 64;

// Empty means reports are off; openDump checks this first.
char s_template[kPathMax] = {0};
// Name of the dump last opened, or empty after a failed try. platWriteCrashReportNow hands out
// this buffer itself.
char s_written[kPathMax] = {0};
// 1 leaves out registers and backtrace, 2 adds the stack dump to them, other values give registers
// and backtrace alone.
int s_detail = 0;
bool s_installed = false;
// Set by the first thread to enter the handler and not cleared, since that thread ends the
// process.
std::atomic<int> s_inHandler{0};

// The handler runs here because a stack overflow leaves no room on the normal stack.
alignas(16) unsigned char s_altStack[256 * 1024];

const int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// ---- formatting into a fixed buffer, no libc formatting

struct Out {
    int fd;
    char buf[512];
    int n;
};

// Writes out the buffer, going on after partial writes and interrupted calls. On another error the
// rest is dropped; n still returns to 0, so put has room again.
void flush(Out& o) {
    int off = 0;
    while (off < o.n) {
        const ssize_t w = write(o.fd, o.buf + off, (size_t)(o.n - off));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        off += (int)w;
    }
    o.n = 0;
}

void put(Out& o, const char* s) {
    for (; *s; ++s) {
        if (o.n == (int)sizeof(o.buf)) flush(o);
        o.buf[o.n++] = *s;
    }
}

// Takes at most 16 digits, which with "0x" and the terminator fill t exactly. Leading zeros stay:
// 0x2a with 4 digits gives 0x002a.
void putHex(Out& o, uint64_t v, int digits) {
    char t[19];
    t[0] = '0';
    t[1] = 'x';
    for (int i = 0; i < digits; ++i) t[2 + i] = "0123456789abcdef"[(v >> (4 * (digits - 1 - i))) & 15];
    t[2 + digits] = 0;
    put(o, t);
}

// Fills t from the end backwards: for -42 it stores '2', '4', then '-'. The do loop runs once even
// for 0, so that prints "0".
void putDec(Out& o, long long v) {
    char t[24];
    int i = 23;
    t[i] = 0;
    const bool neg = v < 0;
    // Negated as unsigned, because the smallest long long has no positive counterpart.
    unsigned long long u = neg ? 0ull - (unsigned long long)v : (unsigned long long)v;
    do {
        t[--i] = (char)('0' + u % 10);
        u /= 10;
    } while (u);
    if (neg) t[--i] = '-';
    put(o, t + i);
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        case SIGABRT: return "SIGABRT";
        default: return "none";
    }
}

// Creates the first free dump name; -1 when all ten are taken.
int openDump() {
    if (!s_template[0]) return -1;
    const size_t len = std::strlen(s_template);
    std::memcpy(s_written, s_template, len + 1);
    char* digit = nullptr;
    // Points at the character before ".dmp". With "crash0.dmp" the tries are crash0.dmp, then
    // crash1.dmp to crash9.dmp. A template without that ending gets a single try.
    if (len > 4 && std::strcmp(s_template + len - 4, ".dmp") == 0) digit = s_written + len - 5;
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            if (!digit) break;
            *digit = (char)('0' + i);
        }
        // O_EXCL makes an existing name fail with EEXIST, so earlier reports are kept.
        const int fd = open(s_written, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        // Another digit would not cure a missing folder or a refused permission.
        if (errno != EEXIST) break;
    }
    s_written[0] = 0;
    return -1;
}

void putRegisters(Out& o, const ucontext_t* uc) {
    if (!uc) return;
    put(o, "registers:\n");
#if defined(__x86_64__)
    static const struct {
        const char* name;
        int reg;
    } regs[] = {{"rax", REG_RAX}, {"rbx", REG_RBX}, {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI},
                {"rdi", REG_RDI}, {"rbp", REG_RBP}, {"rsp", REG_RSP}, {"r8", REG_R8},   {"r9", REG_R9},
                {"r10", REG_R10}, {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13}, {"r14", REG_R14},
                {"r15", REG_R15}, {"rip", REG_RIP}, {"eflags", REG_EFL}};
    for (const auto& r : regs) {
        put(o, "  ");
        put(o, r.name);
        put(o, " = ");
        putHex(o, (uint64_t)uc->uc_mcontext.gregs[r.reg], 16);
        put(o, "\n");
    }
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i) {
        put(o, "  x");
        putDec(o, i);
        put(o, " = ");
        putHex(o, (uint64_t)uc->uc_mcontext.regs[i], 16);
        put(o, "\n");
    }
    put(o, "  sp = ");
    putHex(o, (uint64_t)uc->uc_mcontext.sp, 16);
    put(o, "\n  pc = ");
    putHex(o, (uint64_t)uc->uc_mcontext.pc, 16);
    put(o, "\n");
#else
    put(o, "  (not available on this machine)\n");
#endif
}

// Without a context, or on another processor, this falls back to its own frame, so the dump starts
// in the reporting code.
uintptr_t stackPointer(const ucontext_t* uc) {
#if defined(__x86_64__)
    if (uc) return (uintptr_t)uc->uc_mcontext.gregs[REG_RSP];
#elif defined(__aarch64__)
    if (uc) return (uintptr_t)uc->uc_mcontext.sp;
#endif
    return (uintptr_t)__builtin_frame_address(0);
}

// Hex dump of the stack from sp.  Bytes go through a pipe first: write()
// reports EFAULT for unmapped memory where reading it ourselves would
// fault again inside the handler.
void putStack(Out& o, uintptr_t sp) {
    int p[2];
    if (pipe2(p, O_CLOEXEC) != 0) return;
    put(o, "stack:\n");
    // At most 128 lines of 16 bytes, 2048 in all, stopping early where the stack's mapping ends.
    for (int line = 0; line < 128; ++line) {
        const uintptr_t at = sp + (uintptr_t)line * 16;
        unsigned char bytes[16];
        // The raw call: a sanitizer's write() would object to the stack's red zones.
        if (syscall(SYS_write, p[1], (const void*)at, (size_t)16) != 16) break;
        // Emptying the pipe every round keeps the next 16-byte write from blocking.
        if (read(p[0], bytes, 16) != 16) break;
        put(o, "  ");
        putHex(o, at, 16);
        put(o, ":");
        for (int i = 0; i < 16; ++i) {
            char h[4] = {' ', "0123456789abcdef"[bytes[i] >> 4], "0123456789abcdef"[bytes[i] & 15], 0};
            put(o, h);
        }
        put(o, "\n");
    }
    close(p[0]);
    close(p[1]);
}

// Shared by the signal handler and platWriteCrashReportNow, which passes no info: the address is
// then 0 and the code line is absent. False means no dump file could be opened; later write errors
// are not reported.
bool writeReport(int sig, const siginfo_t* info, const ucontext_t* uc) {
    const int fd = openDump();
    if (fd < 0) return false;
    Out o;
    o.fd = fd;
    o.n = 0;
    put(o, "parkgame crash report\n");
    put(o, "signal: ");
    putDec(o, sig);
    put(o, " ");
    put(o, signalName(sig));
    put(o, "\n");
    put(o, "address: ");
    putHex(o, info ? (uint64_t)(uintptr_t)info->si_addr : 0, 16);
    put(o, "\n");
    if (info) {
        put(o, "code: ");
        putDec(o, info->si_code);
        put(o, "\n");
    }
    if (s_detail != 1) {
        putRegisters(o, uc);
        put(o, "backtrace:\n");
        // backtrace_symbols_fd writes straight to fd, so the buffered text must go out first or it
        // would land after the frames.
        flush(o);
        void* frames[kFrames];
        const int n = backtrace(frames, kFrames);
        backtrace_symbols_fd(frames, n, fd);
    }
    if (s_detail == 2) putStack(o, stackPointer(uc));
    put(o, "end of report\n");
    flush(o);
    fsync(fd);
    close(fd);
    return true;
}

void onFatalSignal(int sig, siginfo_t* info, void* ctx) {
    // exchange lets exactly one thread through, so two faulting threads cannot mix their reports.
    if (s_inHandler.exchange(1) != 0) {
        // Another thread is writing the report; it ends the process.
        for (;;) pause();
    }
    writeReport(sig, info, (const ucontext_t*)ctx);
    // Returning would run the faulting instruction again. _exit skips exit handlers and stdio
    // flushing, which may depend on broken state. The status follows the shell's habit: SIGSEGV,
    // 11, gives 139.
    _exit(128 + sig);
}

}  // namespace

// May be called again to change the name or detail; the signal setup below happens once. After a
// call with an unusable name, handlers already installed stay and still end the process, but
// without a report.
void platInstallCrashHandler(const char* pathTemplate, int detail) {
    const size_t len = pathTemplate ? std::strlen(pathTemplate) : 0;
    // A length equal to the buffer size is refused too, since the terminator needs a place.
    if (len == 0 || len >= sizeof(s_template)) {
        s_template[0] = 0;  // no usable name: no reports
        return;
    }
    std::memcpy(s_template, pathTemplate, len + 1);
    s_detail = detail;
    if (s_installed) return;

    // backtrace() loads its unwinder on first use; do that now, not in the handler.
    void* prime[4];
    (void)backtrace(prime, 4);

    stack_t ss;
    std::memset(&ss, 0, sizeof(ss));
    ss.ss_sp = s_altStack;
    ss.ss_size = sizeof(s_altStack);
    sigaltstack(&ss, nullptr);

    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_sigaction = onFatalSignal;
    // SA_ONSTACK selects the alternate stack set above; SA_SIGINFO supplies the fault address and
    // the register context.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    // Blocks all the handled signals while the handler runs. On Linux a memory fault in the
    // handler itself then kills the process instead of entering it again.
    for (int s : kSignals) sigaddset(&sa.sa_mask, s);
    for (int s : kSignals) sigaction(s, &sa, nullptr);
    s_installed = true;
}

// Writes a report without a crash, as signal 0, "none". The result points to static storage that
// the next report overwrites; null means no file was made.
const char* platWriteCrashReportNow() {
    ucontext_t uc;
    const bool haveContext = getcontext(&uc) == 0;
    if (!writeReport(0, nullptr, haveContext ? &uc : nullptr)) return nullptr;
    return s_written;
}
