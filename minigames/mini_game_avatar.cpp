/*
 * Maps animal kinds to ini sections and manages one face: three mood pictures, a glow for each and
 * the glow offsets. The mood number picks face, glow and offset together (1 smile, 2 medium, 3
 * angry), so the three selectors must keep the same mapping. Pictures are held as raw pointers:
 * Load fills them, Release gives them back, and a copy made by CopyFrom shares them with its
 * source.
 */
#include "minigames/mini_game_avatar.h"

#include <cstdio>
#include <initializer_list>

#include "engine/ini/ini.h"
#include "minigames/mini_game_sprite.h"

const MiniGameSpecies g_miniGameSpecies[MINIGAME_SPECIES] = {
    {8, "avatarLion"},   {33, "avatarElephant"},      {9, "avatarMonkey"},  {36, "avatarSkunk"},
    {12, "avatarZebra"}, {10, "avatarPanda"},         {7, "avatarHippopotamus"}, {11, "avatarPinguin"},
    {49, "avatarSeal"},  {54, "avatarPeacock"},       {56, "avatarOstrich"},
};

int MiniGameSpeciesIndex(int kind) {
    for (int i = 0; i < MINIGAME_SPECIES; ++i)
        if (g_miniGameSpecies[i].kind == kind) return i;
    return -1;
}

void MiniGameAvatar::CopyFrom(const MiniGameAvatar& face) {
    // The struct assignment below overwrites the mood too, so it is saved first. Only one of the
    // two copies may release the shared pictures.
    const int32_t keep = mood;
    *this = face;
    mood = keep;
}

void MiniGameAvatar::GetGlowOffset(int* ox, int* oy) const {
    int gx = 0, gy = 0;
    if (mood == 1) gx = offsetGlowSmileX, gy = offsetGlowSmileY;
    else if (mood == 2) gx = offsetGlowMediumX, gy = offsetGlowMediumY;
    else if (mood == 3) gx = offsetGlowAngryX, gy = offsetGlowAngryY;
    *ox = gx;
    *oy = gy;
}

CSprite* MiniGameAvatar::Face() const {
    return mood == 1 ? sprSmile : mood == 2 ? sprMedium : mood == 3 ? sprAngry : nullptr;
}

CSprite* MiniGameAvatar::Glow() const {
    return mood == 1 ? sprGlowSmile : mood == 2 ? sprGlowMedium : mood == 3 ? sprGlowAngry : nullptr;
}


void MiniGameAvatar::Load(const char* ini, const char* section) {
    Release();
    sprAngry = mgLoadSprite(iniGetString(ini, section, "sprAngry", ""));
    sprMedium = mgLoadSprite(iniGetString(ini, section, "sprMedium", ""));
    sprSmile = mgLoadSprite(iniGetString(ini, section, "sprSmile", ""));
    sprGlowAngry = mgLoadSprite(iniGetString(ini, section, "sprGlowAngry", ""));
    sprGlowMedium = mgLoadSprite(iniGetString(ini, section, "sprGlowMedium", ""));
    sprGlowSmile = mgLoadSprite(iniGetString(ini, section, "sprGlowSmile", ""));
    // Release clears only the pictures, so a missing or broken offset key leaves the earlier
    // offset in place.
    mgReadPair(ini, section, "offsetGlowAngry", &offsetGlowAngryX, &offsetGlowAngryY);
    mgReadPair(ini, section, "offsetGlowMedium", &offsetGlowMediumX, &offsetGlowMediumY);
    mgReadPair(ini, section, "offsetGlowSmile", &offsetGlowSmileX, &offsetGlowSmileY);
}

void MiniGameAvatar::Release() {
    // The list holds the addresses of the members, so each is nulled and a second Release does
    // nothing.
    for (CSprite** s : {&sprAngry, &sprMedium, &sprSmile, &sprGlowAngry, &sprGlowMedium, &sprGlowSmile})
        mgReleaseSprite(s);
}
