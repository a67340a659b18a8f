// The crash report: the platform's fatal-signal handler writes it under
// the name chosen here; [main] crash chooses how much it holds.
#include <cstring>

#include "engine/app/log.h"
#include "engine/ini/ini.h"
#include "platform/platform.h"

namespace {

constexpr size_t kMaxDumpPath = 255;

char g_dumpPath[kMaxDumpPath + 1];
int g_dumpDetail;

bool Append(char* dst, size_t* len, const char* s) {
    const size_t n = strlen(s);
    if (*len + n > kMaxDumpPath) return false;
    memcpy(dst + *len, s, n + 1);
    *len += n;
    return true;
}

}  // namespace

void appInitCrashDump(const char* folder, const char* dumpFolder, const char* version) {
    // The handler is built in: nothing is loaded from `folder` at run time.
    (void)folder;
    const int32_t crash = iniGetInt("game.ini", "main", "crash", 0);
    g_dumpDetail = crash == 0 ? APP_DUMP_DATA_SEGMENTS : crash == 2 ? APP_DUMP_FULL : APP_DUMP_NORMAL;

    char path[kMaxDumpPath + 1] = {};
    size_t len = 0;
    bool ok = true;
    if (dumpFolder && *dumpFolder) ok = Append(path, &len, dumpFolder) && Append(path, &len, "/");
    ok = ok && Append(path, &len, "dump") && Append(path, &len, version ? version : "") && Append(path, &len, ".0") &&
         Append(path, &len, ".dmp");
    if (!ok) {
        // A cut name would not end in ".dmp"; better no report than a wrong file.
        g_dumpPath[0] = 0;
        logPrintf("crash report path too long\n");
        return;
    }
    memcpy(g_dumpPath, path, len + 1);
    platInstallCrashHandler(g_dumpPath, g_dumpDetail);
}

int appWriteCrashDump(const void* faultInfo) {
    (void)faultInfo;  // faults themselves are reported by the platform's handler
    if (!g_dumpPath[0]) return 0;
    return platWriteCrashReportNow() ? 1 : 0;
}

int appCrashFilter(const void* faultInfo) { return appWriteCrashDump(faultInfo); }

const char* appCrashDumpPath() { return g_dumpPath; }
int appCrashDumpDetail() { return g_dumpDetail; }
