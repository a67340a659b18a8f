// MiniGameAvatar: the face of one animal species in the care games, with
// its three moods and the glow behind each; the species table that maps an
// animal kind to its face and its ini section.
#pragma once

#include <cstdint>

struct CSprite;

enum { MINIGAME_SPECIES = 11 };

struct MiniGameAvatar {
    int32_t mood = 0;  // MiniGameResult shown; any other value shows nothing
    CSprite* sprAngry = nullptr;
    CSprite* sprMedium = nullptr;
    CSprite* sprSmile = nullptr;
    CSprite* sprGlowAngry = nullptr;
    CSprite* sprGlowMedium = nullptr;
    CSprite* sprGlowSmile = nullptr;
    int32_t offsetGlowAngryX = 0, offsetGlowAngryY = 0;
    int32_t offsetGlowMediumX = 0, offsetGlowMediumY = 0;
    int32_t offsetGlowSmileX = 0, offsetGlowSmileY = 0;
    int32_t x = 0, y = 0;

    // Every field but the mood.
    void CopyFrom(const MiniGameAvatar& face);
    void GetGlowOffset(int* ox, int* oy) const;
    CSprite* Face() const;
    CSprite* Glow() const;
    // Loads the sprites and offsets of the section; earlier ones released.
    void Load(const char* ini, const char* section);
    void Release();
};

struct MiniGameSpecies {
    int32_t kind;
    const char* section;
};

// The eleven species in the order of the window's faces.
extern const MiniGameSpecies g_miniGameSpecies[MINIGAME_SPECIES];
// The index of the kind in that table, -1 for a kind without a face.
int MiniGameSpeciesIndex(int kind);
