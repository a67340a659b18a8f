// libFuzzer target for the player files: the input is profile.ini, then
// after a zero byte the per-user game.ini.  Counting, listing, selecting
// and deleting players, reading and writing their values and the current
// player must keep the files readable and every name in its buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = [] {
        platInit(PLAT_BACKEND_HEADLESS);
        fuzzWriteFile("game.ini", (const uint8_t*)"[main]\r\nname=Fuzz Park\r\n", 24);
        return true;
    }();
    (void)started;
    std::string profile, game;
    fuzzSplit(data, size, &profile, &game);
    iniFreeAll();
    g_currentPlayer[0] = 0;
    profileInit();
    char dir[2048];
    appGetProfileDir(dir, sizeof(dir));
    fuzzWriteFile(std::string(dir) + "/profile.ini", (const uint8_t*)profile.data(), profile.size());
    fuzzWriteFile(std::string(dir) + "/game.ini", (const uint8_t*)game.data(), game.size());
    iniFreeAll();
    platHeadlessClearMessageBoxes();

    char current[32];
    profileGameIniGetString("main", "cur_player", current, sizeof(current));
    const int players = profileCountPlayers();
    if (players > 0) profileSelectPlayer(current);
    for (int i = 0; i < players && i < 8; ++i) {
        char name[256];
        name[0] = 0;
        profileGetPlayerName(i, name, sizeof(name));
        if (!profileSelectPlayer(name)) continue;
        int32_t v = 0;
        float f = 0.0f;
        char text[256];
        profileGetInt("CUR", "LEVEL", &v, 0, 39, 0);
        profileGetFloat(name, "SoundVolume", &f, 0.0f, 1.0f, 1.0f);
        profileGetString("main", "name", text, sizeof(text));
        profileSetInt("CUR", "LEVEL", v + 1);
    }
    if (players > 1) {
        char first[256] = {};
        profileGetPlayerName(0, first, sizeof(first));
        profileDeletePlayer(first);
    }
    profileGameIniWriteString("main", "cur_player", current);
    profileCountPlayers();
    iniFreeAll();
    g_currentPlayer[0] = 0;
    platHeadlessClearMessageBoxes();
    return 0;
}
