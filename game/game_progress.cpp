// The player's progress and its profile keys.
#include "game/game_progress.h"

#include <cstdio>
#include <cstring>

#include "engine/profile/profile.h"
#include "engine/util/str.h"
#include "game/scan_text.h"

GameProgress g_progress;

namespace {

constexpr int32_t kIntMin = -1048575;
constexpr int32_t kIntMax = 1048575;

int32_t ReadInt(const char* key, const char* sub) {
    int32_t v = 0;
    profileGetInt(key, sub, &v, kIntMin, kIntMax, 0);
    return v;
}

}  // namespace

int ProgressEpisodeOf(int level) {
    if (level >= 1 && level <= 13) return 1;
    if (level >= 14 && level <= 26) return 2;
    return 3;
}

// The size is fixed at 24, so out must hold that many bytes. Level 7 gives LEVEL07; the longest
// int makes 16 characters.
void ProgressLevelKey(char* out, int level) { std::snprintf(out, 24, "LEVEL%02d", level); }

int32_t ProgressReadLevelInt(int level, const char* sub, int32_t def) {
    char key[24];
    ProgressLevelKey(key, level);
    int32_t v = def;
    profileGetInt(key, sub, &v, kIntMin, kIntMax, def);
    return v;
}

void ProgressWriteLevelInt(int level, const char* sub, int32_t value) {
    char key[24];
    ProgressLevelKey(key, level);
    profileSetInt(key, sub, value);
}

// Level 15 picks up what WriteTotals or Save stored under LEVEL14; on levels 14 and 27 only the
// scores carry over.
void GameProgress::ReadPreviousTotals() {
    const int prev = level - 1;
    scores = ProgressReadLevelInt(prev, "SCORES", 0);
    totalScores = ProgressReadLevelInt(prev, "TOTAL_SCORES", 0);
    if (level == 14 || level == 27) {
        totalGold = totalSilver = 0;
    } else {
        totalGold = ProgressReadLevelInt(prev, "TOTAL_GOLD", 0);
        totalSilver = ProgressReadLevelInt(prev, "TOTAL_SILVER", 0);
    }
}

void GameProgress::WriteTotals() {
    ProgressWriteLevelInt(level, "SCORES", scores);
    ProgressWriteLevelInt(level, "TOTAL_SCORES", totalScores);
    ProgressWriteLevelInt(level, "TOTAL_GOLD", totalGold);
    ProgressWriteLevelInt(level, "TOTAL_SILVER", totalSilver);
}

void GameProgress::SettleReplay() {
    const int32_t replayed = ReadInt("ToPlayAgain", "Lvl");
    if (replayed == 0) return;
    const int32_t result = ProgressReadLevelInt(replayed, "stageWin", 0);
    const int32_t before = ReadInt("StageToPlayAgain", "Lvl");
    if (result == STAGE_NONE || result == STAGE_LOST) ProgressWriteLevelInt(replayed, "stageWin", before);
    const int replayedEpisode = ProgressEpisodeOf(replayed);
    level = ReadInt("FromToPlayAgain", "lvl");
    profileSetInt("CUR", "LEVEL", level);
    // The gold goes where the replayed level's episode is the restored
    // level's: a won replay has already advanced the level it came from.
    if (ReadInt("HPGamePlayAgain", "number") == 0 && replayedEpisode == EpisodeOfLevel() && before != STAGE_EXPERT &&
        result == STAGE_EXPERT) {
        // Both levels are paid because LoadProgressFromProfile reads the current level's total and
        // ReadPreviousTotals the one before. With level 10 and a payment of 50, LEVEL10 and
        // LEVEL09 each gain 50, and totalGold ends as LEVEL09's sum. On level 1 only LEVEL01 is
        // paid.
        for (int nn = level; nn >= level - 1 && nn >= 1; --nn) {
            totalGold = ProgressReadLevelInt(nn, "TOTAL_GOLD", 0) + paymentGold;
            ProgressWriteLevelInt(nn, "TOTAL_GOLD", totalGold);
        }
    }
    ProgressWriteReplay(sReplayChoice{});
}

void GameProgress::SelectPlayer() {
    // game.ini is user-writable: the copy is bounded by the field.
    profileGameIniGetString("main", "cur_player", playerName, sizeof(playerName));
    profileSelectPlayer(playerName);
}

void GameProgress::ReloadLevel() { profileGetInt("CUR", "LEVEL", &level, kIntMin, kIntMax, 0); }

void GameProgress::Reset() {
    mode = 0;
    std::memset(episodeInit, 0, sizeof(episodeInit));
    comicsSeen = 0;
    cash = 0;
    stageWin = 0;
    scores = 0;
    totalScores = 0;
    totalGold = 0;
    totalSilver = 0;
    std::memset(tutorialShown, 0, sizeof(tutorialShown));
    paymentGold = 0;
    paymentSilver = 0;
    purchases.count = 0;  // the storage stays for the next level
    SelectPlayer();
}

void GameProgress::Save(int savePurchases) {
    profileSelectPlayer(playerName);
    // Stored first because HasMoreLevels rereads level from this key and would otherwise replace a
    // new value by the old one. Past the last level only this key is written: advancing from 39
    // stores 40 and returns.
    profileSetInt("CUR", "LEVEL", level);
    if (!HasMoreLevels()) return;
    const int nn = level;
    ProgressWriteLevelInt(nn, "ViewCommics", comicsSeen);
    if (savePurchases) {
        char key[24];
        ProgressLevelKey(key, nn);
        for (int32_t i = 0; i < purchases.count; ++i) {
            const PurchaseRecord& p = purchases[i];
            char sub[24];
            std::snprintf(sub, sizeof(sub), "UPGRADE%02d", (int)i);
            char line[320];
            // The name is read back as a single word, so it must not contain spaces; the field
            // order must match ProgressParsePurchase.
            std::snprintf(line, sizeof(line), "%s %d %d %d %d %d %d", p.name, (int)p.add_draw, (int)p.x, (int)p.y,
                          (int)p.flip, (int)p.isNew, (int)p.NoDrawStaticSpr);
            profileSetString(key, sub, line);
        }
    }
    ProgressWriteLevelInt(nn, "SCORES", scores);
    ProgressWriteLevelInt(nn, "TOTAL_SCORES", totalScores);
    ProgressWriteLevelInt(nn, "TOTAL_GOLD", totalGold);
    ProgressWriteLevelInt(nn, "TOTAL_SILVER", totalSilver);
    // Twelve flags of at most 11 characters fit in the 145 bytes. They are joined without
    // separators, so a flag keeps its place only while each one is a single digit.
    char flags[PROGRESS_TUTORIAL_FLAGS * 12 + 1];
    int n = 0;
    for (int i = 0; i < PROGRESS_TUTORIAL_FLAGS; ++i)
        n += std::snprintf(flags + n, sizeof(flags) - (size_t)n, "%d", (int)tutorialShown[i]);
    profileSetString("tutorial", "data", flags);
}

bool GameProgress::AdvanceLevel() {
    level += 1;
    // An old win must not survive here: arriving at 39 with STAGE_GOAL, HasMoreLevels would report
    // the campaign over and Save would skip the level's totals.
    stageWin = STAGE_LOST;
    int32_t replay = 0;
    profileGetInt("ToPlayAgain", "Lvl", &replay, kIntMin, kIntMax, 0);
    if (replay == 0) {
        comicsSeen = 0;
        Save(1);
    }
    // While a replay is pending nothing was saved above, so the reread in HasMoreLevels replaces
    // the raised level by the stored one.
    return HasMoreLevels() != 0;
}

// Rereads level but uses the stageWin in memory, so an unsaved level is lost here while an unsaved
// result still counts. Level 39 counts as left to play until it is won.
int GameProgress::HasMoreLevels() {
    ReloadLevel();
    if (level > PROGRESS_LAST_LEVEL) return 0;
    if (level == PROGRESS_LAST_LEVEL && (stageWin == STAGE_GOAL || stageWin == STAGE_EXPERT)) return 0;
    return 1;
}

int GameProgress::IsStageWon(int reload) {
    if (reload) {
        ReloadLevel();
        stageWin = ProgressReadLevelInt(level, "stageWin", 0);
    }
    return (stageWin == STAGE_GOAL || stageWin == STAGE_EXPERT) ? 1 : 0;
}

int GameProgress::EpisodeOfLevel() const { return ProgressEpisodeOf(level); }

int GameProgress::TipsEnabled() {
    SelectPlayer();
    int32_t tips = 0;
    profileGetInt(playerName, "Tips", &tips, kIntMin, kIntMax, 0);
    return tips;
}

void GameProgress::SetTipsEnabled(int value) {
    SelectPlayer();
    profileSetInt(playerName, "Tips", value);
}

int GameProgress::IsPurchased(const char* name) const {
    // A null or empty name counts as purchased.
    if (!name || !*name) return 1;
    for (const PurchaseRecord& p : purchases)
        if (std::strcmp(p.name, name) == 0) return 1;
    return 0;
}

// Names are unique, compared with case; false means either a duplicate or no room.
bool GameProgress::AddPurchase(PurchaseRecord record) {
    for (const PurchaseRecord& p : purchases)
        if (std::strcmp(p.name, record.name) == 0) return false;
    return purchases.PushBack(record);  // no room: nothing was added
}

// This and the three methods below reload level first, so the flag belongs to the profile's
// current level; an unsaved level in memory is overwritten.
int GameProgress::IsHiddenPicturePassed() {
    ReloadLevel();
    return ProgressReadLevelInt(level, "PassHiddenPictureGames", 0);
}

void GameProgress::MarkHiddenPicturePassed() {
    ReloadLevel();
    ProgressWriteLevelInt(level, "PassHiddenPictureGames", 1);
}

int GameProgress::IsPowerUpPassed() {
    ReloadLevel();
    return ProgressReadLevelInt(level, "PassPowerUp", 0);
}

void GameProgress::MarkPowerUpPassed() {
    ReloadLevel();
    ProgressWriteLevelInt(level, "PassPowerUp", 1);
}

void InitGameProgress() {
    g_progress.purchases.count = 0;
    g_progress.Reset();
    // Reset leaves level alone and fills the name through SelectPlayer, so both are cleared after
    // it.
    g_progress.level = 0;
    g_progress.playerName[0] = 0;
}

void FreeGameProgress() { g_progress.purchases.Free(); }

void LoadProgressFromProfile() {
    GameProgress& p = g_progress;
    char name[256];
    profileGameIniGetString("main", "cur_player", name, sizeof(name));
    profileSelectPlayer(name);
    // The level must be known before the reads below build their keys. playerName keeps its old
    // value, since the name is read into a local.
    p.ReloadLevel();
    p.stageWin = ProgressReadLevelInt(p.level, "stageWin", 0);
    p.scores = ProgressReadLevelInt(p.level, "SCORES", 0);
    p.totalScores = ProgressReadLevelInt(p.level, "TOTAL_SCORES", 0);
    p.totalGold = ProgressReadLevelInt(p.level, "TOTAL_GOLD", 0);
    p.totalSilver = ProgressReadLevelInt(p.level, "TOTAL_SILVER", 0);
}

int ProgressScanLine(const char* text, char* name, int nameSize, int32_t* values, int count) {
    const char* p = text ? text : "";
    if (!ScanWord(&p, name, nameSize)) return 0;
    int read = 1;
    // Values after the first unreadable one stay as the caller set them: "bench 1 40" with count 6
    // reads two numbers and returns 3.
    for (int i = 0; i < count && ScanInt(&p, &values[i]); ++i) ++read;
    return read;
}

int ProgressParsePurchase(const char* text, PurchaseRecord* out) {
    *out = PurchaseRecord();
    int32_t v[6] = {};
    const int read = ProgressScanLine(text, out->name, (int)sizeof(out->name), v, 6);
    // In the text add_draw comes before x and y, unlike in the record: "bench 1 40 60 0 1 0" gives
    // add_draw 1, x 40, y 60 and isNew 1, and returns 7.
    out->add_draw = v[0];
    out->x = v[1];
    out->y = v[2];
    out->flip = v[3];
    out->isNew = v[4];
    out->NoDrawStaticSpr = v[5];
    return read;
}

sReplayChoice ProgressReadReplay() {
    // The order follows the fields of sReplayChoice; swapping two fields there would exchange
    // their values without a compile error.
    return {ReadInt("StageToPlayAgain", "Lvl"), ReadInt("ToPlayAgain", "Lvl"), ReadInt("FromToPlayAgain", "lvl"),
            ReadInt("HPGamePlayAgain", "number")};
}

void ProgressWriteReplay(const sReplayChoice& c) {
    profileSetInt("StageToPlayAgain", "Lvl", c.stageBefore);
    profileSetInt("ToPlayAgain", "Lvl", c.level);
    profileSetInt("FromToPlayAgain", "lvl", c.from);
    profileSetInt("HPGamePlayAgain", "number", c.hiddenGame);
}
