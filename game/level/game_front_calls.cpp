// CGame: what the front-end's screens call on the level controller (the
// pause menu, the result screen, the restart), and the result screen it
// keeps for the day's end.
#include "engine/profile/profile.h"
#include "engine/ui/child_helpers.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"

namespace {

constexpr int32_t kTotalMin = -1048575;
constexpr int32_t kTotalMax = 1048575;

int32_t LevelInt(int level, const char* sub) {
    char key[24];
    ProgressLevelKey(key, level);
    int32_t v = 0;
    profileGetInt(key, sub, &v, kTotalMin, kTotalMax, 0);
    return v;
}

void SetLevelInt(int level, const char* sub, int32_t value) {
    char key[24];
    ProgressLevelKey(key, level);
    profileSetInt(key, sub, value);
}

}  // namespace

void CGame::OnPauseMenuClosed() {
    SetPaused(false);
    pauseFadeState = 3;
    pauseFadeAlpha = 255;
    pauseMenuOpen = 0;
    // The options may have changed the player's tips: the player is read
    // afresh from game.ini; tips off abandons an open tip.
    g_progress.SelectPlayer();
    int32_t tips = 0;
    profileGetInt(g_progress.playerName, "Tips", &tips, kTotalMin, kTotalMax, 0);
    if (!tips) CloseTip();
}

void CGame::ResetForRestart() {
    resultScreen = nullptr;  // the screen controller deletes it
    EnableChild(this, "escape", 1);
    SetTipsOverlay(0);
    resultShown = 0;
    dayPhase = DAY_BEFORE;
}

void CGame::AbortLevel() {
    if (resultShown) ResetForRestart();
    GameProgress& p = g_progress;
    p.stageWin = STAGE_LOST;
    SetLevelInt(p.level, "stageWin", STAGE_LOST);
    const int prev = p.level - 1;
    if (prev < 1) {
        p.scores = p.totalScores = p.totalGold = p.totalSilver = 0;
    } else {
        p.scores = LevelInt(prev, "SCORES");
        p.totalScores = LevelInt(prev, "TOTAL_SCORES");
        // An episode's first level starts its coins afresh.
        const bool firstOfEpisode = p.level == 14 || p.level == 27;
        p.totalGold = firstOfEpisode ? 0 : LevelInt(prev, "TOTAL_GOLD");
        p.totalSilver = firstOfEpisode ? 0 : LevelInt(prev, "TOTAL_SILVER");
    }
    SetLevelInt(p.level, "SCORES", p.scores);
    SetLevelInt(p.level, "TOTAL_SCORES", p.totalScores);
    SetLevelInt(p.level, "TOTAL_GOLD", p.totalGold);
    SetLevelInt(p.level, "TOTAL_SILVER", p.totalSilver);
    p.cash = 0;
    levelRunning = 0;
    resultShown = 0;
    betweenState = BETWEEN_LOADING;
}

void CGame::DeleteHeldResultScreen() {
    // Shown, it belongs to the screen controller; only one still outside
    // the tree is ours to delete.
    if (resultScreen && !resultScreen->parent) delete resultScreen;
    resultScreen = nullptr;
}

void CGame::CreateResultScreen() {
    DeleteHeldResultScreen();  // the previous day's, never shown
    if (g_gameScreens.newResultScreen) resultScreen = g_gameScreens.newResultScreen();
}
