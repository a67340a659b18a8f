// CGame: the road between two levels and the loading driver.
//
// Of the road only a new game's way is here: decide (the level is chosen
// by a first run of load step 0), then the ten loading steps behind the
// loading screen.  The comics, the map, the hidden-picture game, the
// power-up screen and the market join the road as their screens come.
#include "engine/app/app.h"
#include "engine/gr/display.h"
#include "engine/ui/game_cursor.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"

void CGame::RunBetweenLevels() {
    if (betweenState == BETWEEN_DECIDE) {
        loadStep = 0;
        LoadLevelStep();
        // No comics, map or market screens yet: straight to the loading.
        loadStep = 0;
        betweenState = BETWEEN_LOADING;
    }
    if (betweenState == BETWEEN_LOADING) RunLoadingDriver();
}

// One loading step per logic step, each shown at once: the frame is
// presented from inside the update so the bar moves while the level loads.
void CGame::RunLoadingDriver() {
    if (loadStep >= GAME_LOAD_STEPS) return;
    if (loadingScreen && !loadingScreen->IsReady()) return;
    LoadLevelStep();
    DrawGameCursor(FRAME_STEP_MS);
    grPresent();
    loadStep += 1;
    if (loadStep >= GAME_LOAD_STEPS) {
        levelRunning = 1;
        betweenState = BETWEEN_DECIDE;
        dimState = 0;
    }
}
