/*
 * Loads and releases the pictures and sounds of the care games and reads number pairs from an ini.
 * The release functions take the address of a handle and null it, so a repeated release is
 * harmless.
 */
#include "minigames/mini_game_sprite.h"

#include <cstdio>

#include "engine/app/log.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"

CSprite* mgLoadSprite(const char* name) {
    if (!name || !*name) return nullptr;
    CSprite* s = LoadSprite(name);
    if (!s) logPrintf("mini-game: no picture %s\n", name);
    return s;
}

void mgReleaseSprite(CSprite** sprite) {
    if (!sprite || !*sprite) return;
    grReleaseSprite(*sprite);
    *sprite = nullptr;
}

CSound* mgFindSound(const char* name) { return sndFindOrCreate(name, SND_TYPE_SOUND); }

void mgReleaseSound(CSound** sound) {
    if (!sound || !*sound) return;
    const char* name = sndGetName(*sound);
    // A sound the library still finds under its name is the shared copy and is left alone; the
    // handle is cleared either way.
    if (!name || sndFindByName(name) != *sound) sndRelease(*sound);
    *sound = nullptr;
}

void mgReadPair(const char* ini, const char* section, const char* key, int* px, int* py) {
    const char* v = iniGetString(ini, section, key, "");
    int a, b;
    // Read into locals first, so a half pair such as "12" changes neither value.
    if (v && std::sscanf(v, "%d %d", &a, &b) == 2) {
        *px = a;
        *py = b;
    }
}
