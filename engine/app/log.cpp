// Message boxes and the error log "gerr.log".
#include "engine/app/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/util/str.h"
#include "platform/platform.h"

namespace {

constexpr size_t kBoxText = 1023;
constexpr size_t kLogBuffer = 4096;

FILE* g_logFile;
bool g_logOpened;
bool g_boxHookSet;

// Boxes the platform does not show again still leave a trace.
void BoxRepeated(const char* text, const char* caption) {
    logPrintf("MessageBox again: %s | %s\n", text ? text : "", caption ? caption : "");
}

}  // namespace

int appMessageBox(const char* text, const char* caption, int flags) {
    if (!g_boxHookSet) {
        platSetMessageBoxRepeatHook(BoxRepeated);
        g_boxHookSet = true;
    }
    char t[kBoxText + 1];
    char c[kBoxText + 1];
    strCopyN(t, text ? text : "", sizeof(t));
    strCopyN(c, caption ? caption : "", sizeof(c));
    return platMessageBox(t, c, flags);
}

void logOpen() {
    if (g_logOpened) return;
    g_logOpened = true;
    // A link in the log's place would have us empty whatever it points at.
    g_logFile = platCreateFileNoFollow("gerr.log");
    if (!g_logFile) {
        if (errno == ELOOP) fputs("parkgame: gerr.log is a symbolic link; no log is written\n", stderr);
        return;
    }
    fputs("------------------- Compilation data: " __DATE__ " time: " __TIME__ " -------------------\n", g_logFile);
    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    fprintf(g_logFile, "------------------- Run data: %d:%d:%d time: %d:%d:%d -------------------\n", local.tm_mday,
            local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    fflush(g_logFile);
}

void logClose() {
    if (g_logFile) fclose(g_logFile);
    g_logFile = nullptr;
    g_logOpened = false;
}

int logVPrintf(const char* format, va_list args) {
    logOpen();
    if (!g_logFile || !format) return 0;
    // An entry is one line of a debug list or a warning; a longer one is cut
    // to the buffer rather than written past it.
    char buffer[kLogBuffer];
    const int needed = vsnprintf(buffer, sizeof(buffer), format, args);
    int written = 0;
    if (needed > 0) {
        const size_t n = (size_t)needed < sizeof(buffer) ? (size_t)needed : sizeof(buffer) - 1;
        written = (int)fwrite(buffer, 1, n, g_logFile);
    }
    fflush(g_logFile);
    return written;
}

int logPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = logVPrintf(format, args);
    va_end(args);
    return n;
}
