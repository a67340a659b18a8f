// The game's own pack (named in game.ini) and the debug listing of the
// file table; kept apart from file.cpp so the loader needs neither the ini
// engine nor the log.
#include "engine/app/log.h"
#include "engine/file/file.h"
#include "engine/ini/ini.h"

void fileOpenGamePack() {
    const char* pack = iniGetString("game.ini", "main", "pack", "");
    if (pack && *pack) fileOpenPack(pack);
}

void fileListEntries() {
    for (int32_t i = 0; g_fileTable.items && i < g_fileTable.count; ++i) logPrintf("%s\n", g_fileTable.items[i].name);
}
