// CGame: the road between two levels and the loading driver.
//
// With no level running the road decides (settles a replay, runs load step
// 0 so the level and its map are known), then shows the level's comic, the
// map between levels, the hidden-picture game and the power-up screen or
// the market, and finally runs the ten loading steps behind the loading
// screen.  Each screen is made through g_gameScreens; a screen that does
// not exist is not shown and the road takes its way for a screen not
// shown, without marking it seen or passed.
#include <cstdio>
#include <cstring>

#include "engine/app/app.h"
#include "engine/gr/display.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/ui/game_cursor.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"
#include "game/level/request_table.h"
#include "game/music_playlist.h"
#include "game/objects/building.h"

namespace {

constexpr int32_t kLimit = 1048575;
constexpr int kHiddenPictureOver = 10;

int32_t ProfileInt(const char* key, const char* sub) {
    int32_t v = 0;
    profileGetInt(key, sub, &v, -kLimit, kLimit, 0);
    return v;
}

// [section] "level%02d" of the level's map: the comic before it, the
// hidden-picture game after it.
int MapLevelValue(const char* mapFile, const char* section, int level) {
    char key[24];
    std::snprintf(key, sizeof(key), "level%02d", level);
    return iniGetInt(mapFile, section, key, 0);
}

}  // namespace

bool CGame::HoldsScreen(const UIWnd* w) const {
    const UIWnd* owner = ScreenOwner();
    if (!w || !owner) return false;
    for (int i = 0; i < UIWND_MAX_CHILDREN && owner->children[i]; ++i)
        if (owner->children[i] == w) return true;
    return false;
}

void CGame::AddScreen(UIWnd* w) {
    UIWnd* owner = ScreenOwner();
    if (!w) return;
    if (!owner || !owner->AddChild(w)) delete w;  // refused: nobody else owns it
}

void CGame::RemoveScreen(UIWnd* w) {
    if (HoldsScreen(w)) ScreenOwner()->RemoveChild(w);
}

void CGame::RunBetweenLevels() {
    // A screen may have gone by itself (or never got in): forget it, so no
    // poll ever reaches a deleted window.
    if (!HoldsScreen(comicsWindow)) comicsWindow = nullptr;
    if (!HoldsScreen(mapWindow)) mapWindow = nullptr;
    if (!HoldsScreen(hiddenPictureWindow)) hiddenPictureWindow = nullptr;
    if (!HoldsScreen(powerUpWindow)) powerUpWindow = nullptr;
    if (!HoldsScreen(marketWindow)) marketWindow = nullptr;
    decidedThisStep = 0;
    switch (betweenState) {
        case BETWEEN_DECIDE: DecideRoad(); break;
        case BETWEEN_COMIC:
            // After the ending comic the road stays here with no window.
            if (comicsWindow && comicsWindow->IsDone()) {
                RemoveScreen(comicsWindow);
                comicsWindow = nullptr;
                if (g_progress.HasMoreLevels()) {
                    g_progress.comicsSeen = 1;
                    g_progress.Save(0);
                    OpenMap();
                } else {
                    OpenEndingMainMenu();
                }
            }
            break;
        case BETWEEN_MAP:
            if (mapWindow && mapWindow->IsDone()) MapDone();
            break;
        case BETWEEN_HIDDEN_PICTURE:
            if (hiddenPictureWindow && hiddenPictureWindow->State() == kHiddenPictureOver) HiddenPictureDone();
            break;
        case BETWEEN_POWER_UP:
            if (powerUpWindow && powerUpWindow->IsFinished()) {
                g_progress.MarkPowerUpPassed();
                CMapScreen* map = g_gameScreens.newMapScreen ? g_gameScreens.newMapScreen() : nullptr;
                AddScreen(map);
                mapWindow = HoldsScreen(map) ? map : nullptr;
                RemoveScreen(powerUpWindow);
                powerUpWindow = nullptr;
                betweenState = BETWEEN_MAP_AGAIN;
                if (!mapWindow) MarketCheck();  // no map to show again: it is done
            }
            break;
        case BETWEEN_MAP_AGAIN:
            if (mapWindow && mapWindow->IsDone()) MarketCheck();
            break;
        case BETWEEN_MARKET:
            if (!marketWindow || marketWindow->IsDone()) {
                RemoveScreen(marketWindow);
                marketWindow = nullptr;
                loadStep = 0;
                betweenState = BETWEEN_LOADING;
            }
            break;
        default: break;
    }
    if (betweenState == BETWEEN_LOADING) RunLoadingDriver();
}

// State 0, run at once whenever the road is back at its start.
void CGame::DecideRoad() {
    betweenState = BETWEEN_DECIDE;
    // A hidden-picture replay key without its level would lead straight
    // back here: decide at most once per step.
    if (decidedThisStep) return;
    decidedThisStep = 1;
    g_progress.SettleReplay();
    loadStep = 0;
    LoadLevelStep();  // the level, its episode and its map are known now
    const bool campaignDone = !g_progress.HasMoreLevels();
    const int comic = campaignDone ? 4 : MapLevelValue(mapPath, "comics", g_progress.level);
    if (campaignDone || (comic != 0 && g_progress.comicsSeen == 0)) {
        CComicsScreen* w = g_gameScreens.newComicsScreen ? g_gameScreens.newComicsScreen(comic) : nullptr;
        if (w) {
            g_musicPlaylist.Stop(0);
            AddScreen(w);
            comicsWindow = HoldsScreen(w) ? w : nullptr;
            betweenState = BETWEEN_COMIC;
            return;
        }
        if (campaignDone) {
            betweenState = BETWEEN_COMIC;
            OpenEndingMainMenu();
            return;
        }
    }
    OpenMap();
}

// The campaign is over: the main menu slides in over the hidden controller,
// which stays in state 1 with no window until the menu replaces it.
void CGame::OpenEndingMainMenu() {
    CMainMenuScreen* menu = g_gameScreens.newMainMenu ? g_gameScreens.newMainMenu() : nullptr;
    AddScreen(menu);
    if (HoldsScreen(menu)) menu->SlideIn();
    SetPaused(true);
}

void CGame::OpenMap() {
    g_musicPlaylist.PlaySingleTrack();
    CMapScreen* map = g_gameScreens.newMapScreen ? g_gameScreens.newMapScreen() : nullptr;
    AddScreen(map);
    mapWindow = HoldsScreen(map) ? map : nullptr;
    betweenState = BETWEEN_MAP;
    if (!mapWindow) MapDone();  // no map: done, and no replay was chosen on it
}

// State 2: the map is done.
void CGame::MapDone() {
    GameProgress& p = g_progress;
    int hidden = MapLevelValue(mapPath, "HiddenPictureGame", p.level);
    const int32_t replay = ProfileInt("ToPlayAgain", "Lvl");
    const int32_t hiddenReplay = ProfileInt("HPGamePlayAgain", "number");
    if (hiddenReplay != 0) {
        p.level = replay;
        ProgressWriteLevelInt(replay, "PassHiddenPictureGames", 0);
        hidden = hiddenReplay;
        profileSetInt("CUR", "LEVEL", replay);
    }
    if (replay != 0 && hiddenReplay == 0) {
        RemoveScreen(mapWindow);
        mapWindow = nullptr;
        loadStep = 0;
        betweenState = BETWEEN_LOADING;  // the chosen level loads at once
        return;
    }
    if (hidden == 0) {
        MarketCheck();
        return;
    }
    if (p.IsHiddenPicturePassed()) {
        RemoveScreen(mapWindow);
        mapWindow = nullptr;
        PowerUpCheck();
        return;
    }
    CHiddenPictureScreen* w = g_gameScreens.newHiddenPictureGame ? g_gameScreens.newHiddenPictureGame() : nullptr;
    RemoveScreen(mapWindow);
    mapWindow = nullptr;
    if (!w) {
        MarketCheck();  // no such game: passed on, not marked passed
        return;
    }
    w->Start(hidden, p.level);
    AddScreen(w);
    hiddenPictureWindow = HoldsScreen(w) ? w : nullptr;
    betweenState = BETWEEN_HIDDEN_PICTURE;
}

// State 3: the hidden-picture game is over.
void CGame::HiddenPictureDone() {
    g_progress.MarkHiddenPicturePassed();
    if (ProfileInt("HPGamePlayAgain", "number") != 0) {
        // A replayed game: back to the start, whose settlement restores
        // the current level.
        RemoveScreen(hiddenPictureWindow);
        hiddenPictureWindow = nullptr;
        DecideRoad();
        return;
    }
    PowerUpCheck();
}

void CGame::PowerUpCheck() {
    CPowerUpScreen* w = nullptr;
    if (!g_progress.IsPowerUpPassed() && g_gameScreens.newPowerUpScreen) w = g_gameScreens.newPowerUpScreen();
    AddScreen(w);
    RemoveScreen(hiddenPictureWindow);
    hiddenPictureWindow = nullptr;
    if (HoldsScreen(w)) {
        powerUpWindow = w;
        betweenState = BETWEEN_POWER_UP;
        return;
    }
    MarketCheck();  // passed, or no such screen
}

void CGame::MarketCheck() {
    if (ProfileInt("HPGamePlayAgain", "number") != 0) {
        RemoveScreen(mapWindow);
        mapWindow = nullptr;
        DecideRoad();
        return;
    }
    if (MapLevelValue(mapPath, "HiddenPictureGame", g_progress.level) != 0) {
        // No market on a level with a hidden-picture game.
        RemoveScreen(mapWindow);
        mapWindow = nullptr;
        closeMarketAtOnce = 0;
        loadStep = 0;
        betweenState = BETWEEN_LOADING;
        return;
    }
    LoadBackground();
    PlaceMarketBuildings();
    CMarketScreen* w = g_gameScreens.newMarketScreen ? g_gameScreens.newMarketScreen(closeMarketAtOnce) : nullptr;
    if (w && w->IsDone()) {
        delete w;  // nothing to buy and asked to close at once: never shown
        w = nullptr;
    }
    AddScreen(w);
    marketWindow = HoldsScreen(w) ? w : nullptr;
    RemoveScreen(mapWindow);
    mapWindow = nullptr;
    closeMarketAtOnce = 0;
    betweenState = BETWEEN_MARKET;
}

// The bought buildings stand in the park for the market's miniature until
// the first loading step clears the level.
void CGame::PlaceMarketBuildings() {
    for (int32_t i = 0; i < g_progress.purchases.count; ++i) {
        const PurchaseRecord& p = g_progress.purchases[i];
        if (p.add_draw != 0) continue;
        char section[GAME_PATH_SIZE] = {};
        int x = 0, y = 0, flip = 0;
        if (requestTable && requestTable->GetTypeByName(p.name) != -1) {
            for (int n = 0; n < 100 && !section[0]; ++n) {
                char s[16];
                std::snprintf(s, sizeof(s), "Building%02d", n);
                const char* type = iniGetString(mapPath, s, "type", "");
                if (!type[0]) break;
                if (strcmp(type, p.name) == 0) std::snprintf(section, sizeof(section), "%s", s);
            }
            x = p.x;
            y = p.y;
            flip = p.flip;
        } else if (iniGetString(mapPath, p.name, "type", "")[0]) {
            std::snprintf(section, sizeof(section), "%s", p.name);
            x = iniGetInt(mapPath, section, "x", 0);
            y = iniGetInt(mapPath, section, "y", 0);
        }
        if (!section[0]) continue;  // no section: not placed
        char file[GAME_PATH_SIZE];
        std::snprintf(file, sizeof(file), "data/GameObject/Building/%s.ini", iniGetString(mapPath, section, "type", ""));
        CBuilding* b = new CBuilding(file, objects, this, section, x, y, iniGetInt(mapPath, section, "status", 0));
        b->Activate();
        if (flip) b->FlipStatuses();
        objects = b;
    }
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
