// Message boxes, the error log "gerr.log" and the crash report.
#pragma once

#include <cstdarg>

// Shows a box; text first, caption second.  Narrow bytes are widened by
// zero extension; each string is cut at 1023 characters.
int appMessageBox(const char* text, const char* caption, int flags);

// printf-style entry into "gerr.log" (opened on first use).  Formats are
// always literals of our own; data goes in as arguments.
int logPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int logVPrintf(const char* format, va_list args);
void logOpen();
// Closes the log (tests; the game keeps it open until exit).
void logClose();

// Crash report: installs the handler that writes dump<version>.0.dmp.
void appInitCrashDump(const char* folder, const char* dumpFolder, const char* version);
// Writes a report as for a fault; returns 1 when a file was written.
int appWriteCrashDump(const void* faultInfo);
// The fault filter: writes the report; 1 means the fault was handled.
// The platform's signal handler does this for real faults on its own.
int appCrashFilter(const void* faultInfo);

// How much a report holds (the platform handler's detail argument), from
// [main] crash: 0 or missing, 1, 2.
enum { APP_DUMP_DATA_SEGMENTS = 0, APP_DUMP_NORMAL = 1, APP_DUMP_FULL = 2 };
// The first report name and the detail chosen by appInitCrashDump ("" and
// 0 before it).
const char* appCrashDumpPath();
int appCrashDumpDetail();
