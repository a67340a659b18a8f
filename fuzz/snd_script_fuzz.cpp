// libFuzzer target for the sound and music scripts: the input is
// data/snd/sound.ini, then after a zero byte data/snd/music.ini.  Loading,
// playing what they name, ticking and unloading must stay inside the
// tables, with no sound device.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzOpenWorld();
    std::string sound, music;
    fuzzSplit(data, size, &sound, &music);
    fuzzWriteFile("data/snd/sound.ini", (const uint8_t*)sound.data(), sound.size());
    fuzzWriteFile("data/snd/music.ini", (const uint8_t*)music.data(), music.size());
    iniFreeAll();
    platHeadlessClearMessageBoxes();
    sndInit(0);
    sndLoadScript("data/snd/sound.ini");
    sndLoadScript("data/snd/music.ini");
    char names[1024];
    iniGetSectionNames("data/snd/sound.ini", names, sizeof(names));
    int played = 0;
    for (const char* p = names; *p && played < 8; p += std::char_traits<char>::length(p) + 1, ++played)
        sndPlay(p, SND_TYPE_SOUND);
    iniGetSectionNames("data/snd/music.ini", names, sizeof(names));
    if (names[0]) sndLoadMusic(names);
    for (int i = 0; i < 4; ++i) sndTick(0);
    sndFreeMusic();
    sndUnloadScript("data/snd/sound.ini");
    sndUnloadScript("data/snd/music.ini");
    sndDone();
    iniFreeAll();
    platHeadlessClearMessageBoxes();
    return 0;
}
