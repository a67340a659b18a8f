// The start of a level for the player's progress (CGame::StartEpisode's
// work): the progress is reset and reread from the profile, the first level
// of a new episode writes the episode's starting purchases, and the
// purchase list is rebuilt with grown-up animals and the market's
// positions of each item.
//
// The controller hands in its files, flags and three hooks; a null hook
// does nothing.
#pragma once

#include <cstdint>

class GameProgress;
struct PurchaseRecord;

struct sEpisodeStart {
    const char* episodeFolder = "";  // "data/Episodes/eN"
    const char* mapFile = "";
    int32_t* closeMarketAtOnce = nullptr;
    int32_t* defeat = nullptr;

    void* host = nullptr;
    // The campaign is over but the market must close at once: restart.
    void (*abortLevel)(void* host) = nullptr;
    // The day's cash into the HUD's "CashNumber".
    void (*showCash)(void* host, int32_t cash) = nullptr;
    // First level of an episode: the mini-games' shared files of folder.
    void (*loadMiniGameCommon)(void* host, const char* folder) = nullptr;
};

// First and last level of the level's episode; 0 and 0 outside 1 .. 39.
void EpisodeBounds(int level, int* first, int* last);

// The adult type of a baby type (case-insensitive); null for any other.
const char* EpisodeAdultType(const char* type);

void EpisodeStart(GameProgress* progress, const sEpisodeStart& in);

// "positions" and "pos_%i" of the item's section in the episode's
// market.ini: at most PURCHASE_MAX_POSITIONS positions.
void EpisodeLoadPositions(PurchaseRecord* record, const char* marketFile);
