// The current player's progress through the campaign, mirrored in the
// player's section of profile.ini.  Most operations reread a key before
// they use it and write a key as soon as the value changes.
//
// g_progress is constant-initialised (all zero); InitGameProgress() runs
// the constructor's work (Reset, then level 0 and an empty name) once the
// profile folder is known, so nothing depends on static-constructor order.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"

struct CSprite;

enum { PROGRESS_LAST_LEVEL = 39, PROGRESS_TUTORIAL_FLAGS = 12, PURCHASE_MAX_POSITIONS = 10 };

// Level result codes (profile "LEVEL%02d_stageWin").
enum StageWin : int32_t { STAGE_NONE = 0, STAGE_GOAL = 1, STAGE_EXPERT = 2, STAGE_LOST = 4 };

struct sPurchasePos {
    int32_t x;
    int32_t y;
};

// One owned item.  Saved as "%s %d %d %d %d %d %d": name, add_draw, x, y,
// flip, new, NoDrawStaticSpr (positions are rebuilt from the market file).
struct PurchaseRecord {
    char name[256];
    int32_t x;
    int32_t y;
    int32_t flip;
    int32_t add_draw;
    int32_t posCount;
    CSprite* posSprite[PURCHASE_MAX_POSITIONS];
    int32_t posFlip[PURCHASE_MAX_POSITIONS];
    sPurchasePos pos[PURCHASE_MAX_POSITIONS];
    int32_t isNew;  // "new" in the saved line
    int32_t NoDrawStaticSpr;

    constexpr PurchaseRecord()
        : name{}, x(0), y(0), flip(0), add_draw(0), posCount(0), posSprite{}, posFlip{}, pos{}, isNew(0),
          NoDrawStaticSpr(0) {}
    void Clear() { *this = PurchaseRecord(); }
};

class GameProgress {
public:
    int32_t mode = 0;
    int32_t episodeInit[3] = {};
    int32_t comicsSeen = 0;
    int32_t cash = 0;
    int32_t stageWin = 0;
    int32_t scores = 0;
    int32_t totalScores = 0;
    int32_t totalGold = 0;
    int32_t totalSilver = 0;
    int32_t level = 0;
    char playerName[256] = {};
    int32_t tutorialShown[PROGRESS_TUTORIAL_FLAGS] = {};
    int32_t paymentGold = 0;
    int32_t paymentSilver = 0;
    CDynArray<PurchaseRecord> purchases;

    constexpr GameProgress() = default;

    void Reset();
    void Save(int savePurchases);
    bool AdvanceLevel();
    int HasMoreLevels();
    int IsStageWon(int reload);
    int EpisodeOfLevel() const;
    int TipsEnabled();
    void SetTipsEnabled(int value);
    int IsPurchased(const char* name) const;
    bool AddPurchase(PurchaseRecord record);
    int IsHiddenPicturePassed();
    void MarkHiddenPicturePassed();
    int IsPowerUpPassed();
    void MarkPowerUpPassed();

    // Reads game.ini [main] "cur_player" (bounded) into playerName and makes
    // it the profile's current player.
    void SelectPlayer();
    void ReloadLevel();  // CUR_LEVEL into level

    // The running scores carried from the level before (level 2 on): the
    // coins too, except on an episode's first level, where they start at 0.
    void ReadPreviousTotals();
    // SCORES, TOTAL_SCORES, TOTAL_GOLD and TOTAL_SILVER of the current level.
    void WriteTotals();
    // Back from a replay chosen on the map: a lost replay gets its earlier
    // result back, the current level is restored, a first expert result of a
    // level in the restored level's episode pays its gold into the restored
    // level and the one before; the replay keys are cleared.  Nothing when
    // no replay is pending.
    void SettleReplay();
};

extern GameProgress g_progress;

// The replay chosen on the map, in the four profile keys the road between
// levels reads: StageToPlayAgain_Lvl, ToPlayAgain_Lvl, FromToPlayAgain_lvl
// and HPGamePlayAgain_number.  All 0: no replay.
struct sReplayChoice {
    int32_t stageBefore;  // the chosen level's stored StageWin
    int32_t level;        // the chosen level
    int32_t from;         // the level current when it was chosen
    int32_t hiddenGame;   // the chosen hidden-picture game, 0 for a level
};
sReplayChoice ProgressReadReplay();
void ProgressWriteReplay(const sReplayChoice& choice);

// The constructor's work, run explicitly at start-up; FreeGameProgress
// frees the purchases' storage at exit.
void InitGameProgress();
void FreeGameProgress();
void LoadProgressFromProfile();

// Formats the per-level key prefix "LEVEL%02d" into a buffer of 24 bytes.
void ProgressLevelKey(char* out, int level);
// 1 for levels 1 to 13, 2 for 14 to 26, 3 for every other level.
int ProgressEpisodeOf(int level);
// A level's profile number ("LEVEL%02d" and sub), within +-1048575.
int32_t ProgressReadLevelInt(int level, const char* sub, int32_t def);
void ProgressWriteLevelInt(int level, const char* sub, int32_t value);

// A profile purchase value "%s %d %d %d %d %d %d" into a fresh record:
// name, add_draw, x, y, flip, new, NoDrawStaticSpr.  The name is cut to the
// field, numbers are decimal; fields not read stay 0.  Returns the fields
// read.
int ProgressParsePurchase(const char* text, PurchaseRecord* out);

// The shared reader of such lines: a word (cut to nameSize - 1 bytes, the
// rest of it skipped) then up to count decimal integers, each saturating at
// the int32 limits.  Stops at the first field that does not read; returns
// the fields read (the word counts as one).
int ProgressScanLine(const char* text, char* name, int nameSize, int32_t* values, int count);
