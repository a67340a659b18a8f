// CGame: the ten loading steps of a level, the minimum loading time and
// ClearLevel.
#include <cstdio>

#include "engine/gr/font.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/ui/child_helpers.h"
#include "engine/util/str.h"
#include "game/game_progress.h"
#include "game/hud/hud_bar.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"
#include "game/level/mini_game.h"
#include "game/level/request_table.h"
#include "game/objects/game_object.h"
#include "game/objects/path_graph.h"
#include "platform/platform.h"

namespace {

// Used with both signs as the range of the two profile reads in ChooseLevel; their last argument,
// 0, is the value for a missing entry.
constexpr int32_t kProfileLimit = 1048575;
constexpr const char* kTranslation = "data/translation.ini";

// base + "-mode0" with its digit replaced by the difficulty + ".ini".
void LevelFile(char* out, const char* folder, const char* base, int mode) {
    // Folder and base are joined without a separator, so base must bring its own slash:
    // "data/Episodes/e1", "/map" and mode 0 give "data/Episodes/e1/map-mode0.ini". The mode must
    // be a single digit, and out must hold GAME_PATH_SIZE bytes.
    std::snprintf(out, GAME_PATH_SIZE, "%s%s-mode%c.ini", folder, base, (char)('0' + mode));
}

}  // namespace

// Sets the bar and draws the screen in the same call, because a loading step runs to its end
// before it returns. Without a loading screen it does nothing, so the steps call it
// unconditionally.
void CGame::ShowProgress(float f) {
    if (!loadingScreen) return;
    loadingScreen->SetProgress(f);
    loadingScreen->Draw();
}

// Level, episode and difficulty; the file names of the level.
void CGame::ChooseLevel() {
    g_progress.SelectPlayer();
    int32_t level = 0;
    profileGetInt("CUR", "LEVEL", &level, -kProfileLimit, kProfileLimit, 0);
    // Level 0 stands for no stored level: play starts at level 1 and a replay request is not
    // looked at.
    if (level == 0) {
        level = 1;
    } else {
        int32_t replay = 0;
        profileGetInt("ToPlayAgain", "Lvl", &replay, -kProfileLimit, kProfileLimit, 0);
        // A replay request wins over the current level. Its stage result is reset both in memory
        // and in the profile, so the two agree while the level is played again.
        if (replay > 0) {
            level = replay;
            g_progress.stageWin = STAGE_LOST;
            char key[24];
            ProgressLevelKey(key, level);
            profileSetInt(key, "stageWin", STAGE_LOST);
        }
    }
    g_progress.level = level;
    episode = ProgressEpisodeOf(level);
    // A mode other than 1 counts as 0, so only the "-mode0" and "-mode1" files are asked for.
    const int mode = g_progress.mode == 1 ? 1 : 0;
    // The episode must also be a single digit. The later loading steps read the paths built here,
    // so this has to run before the request table, the graph and the objects are made.
    std::snprintf(episodeFolder, sizeof(episodeFolder), "data/Episodes/e%c", (char)('0' + episode));
    LevelFile(mapPath, episodeFolder, "/map", mode);
    LevelFile(levelsBalancePath, episodeFolder, "/balance-levels", mode);
    LevelFile(animalsBalancePath, episodeFolder, "/balance-animals", mode);
}

// Runs one step per call and does not advance loadStep itself. Step 9 relies on the number being
// raised by one between calls when it asks to be run again.
void CGame::LoadLevelStep() {
    switch (loadStep) {
        case 0: {
            ClearLevel();
            loadStartMs = platMilliseconds();
            // Must come after ClearLevel, which sets this to 0: step 9 does its one-time work and
            // starts the wait only while the value is -1.
            minTimeCountdown = -1;
            crowStarted = bonusStarted = 0;
            fadeState = FADE_NONE;
            fadeValue = 0;
            allHome = 0;
            defeat = 0;
            dayResultDone = 0;  // the new day has its own end
            char fontName[GAME_PATH_SIZE];
            profileGameIniGetString("main", "font_exellent", fontName, sizeof(fontName));
            CGraphFont* old = levelFont;
            levelFont = grLoadFont(fontName, nullptr);
            grReleaseFont(old);  // after the load: the same font is shared, not reloaded
            ChooseLevel();
            // Keepers and buildings hold a copy of this pointer. Those of the last level were
            // deleted with the object chain in ClearLevel, so the old table can go now.
            delete requestTable;
            char requestFile[GAME_PATH_SIZE];  // the getter's buffer does not outlive the load
            strCopyN(requestFile, iniGetString(mapPath, "main", "request", ""), sizeof(requestFile));
            requestTable = new CRequestTable(requestFile);
            StartEpisode();
            break;
        }
        case 1:
            if (g_gameScreens.newLoadingScreen && parent) {
                loadingScreen = g_gameScreens.newLoadingScreen(g_progress.level);
                if (loadingScreen) parent->AddChild(loadingScreen);
                screenOwner = parent;
            }
            RecreatePanel();
            moneyBar->SetFraction(0.0f, 1);
            timeBar->SetFraction(0.0f, 1);
            currentWait = 0;
            requestWaitStart = requestWaitLength = 0;
            startedKind = 0;
            nextKind = 0;
            startedAnimal = -1;
            nextAnimal = -1;
            miniGameBuilding = nullptr;
            EnableChild(this, "Goal", 0);
            DisableChild(this, "Expert", 0);
            delete miniGame;
            miniGame = MiniGameCreate(this, episodeFolder);
            LoadUpgrades("data/Episodes/powerup.ini");
            ShowProgress(0.1f);
            break;
        case 2:
            ShowNumber(FindChild("DayCount"), u"%d", g_progress.level);
            // Built before step 3, where each keeper is given the node list and each building has
            // its node checked against the graph.
            delete graph;
            graph = new PathGraph(mapPath);
            LoadBackground();
            ShowProgress(0.2f);
            break;
        case 3:
            LoadKeepersBuildingsCrow();
            ShowProgress(0.3f);
            break;
        case 4:
            LoadBalanceStep(4);
            LoadWeatherAndSky();
            if (requestTable) requestTable->ApplyLevelGate(levelsBalancePath, g_progress.level);
            ShowProgress(0.35f);
            break;
        case 5:
            LoadBalanceStep(5);
            LoadAnimals();
            ShowProgress(0.4f);
            break;
        case 6:
            LoadGrownUpForm();
            LoadBalanceStep(6);
            ShowProgress(0.5f);
            break;
        case 7:
            LoadBalanceStep(7);
            moneyBar->SetThresholds(goal, expertGoal);
            ShowProgress(0.6f);
            break;
        case 8:
            PlacePurchases();
            ShowNumber(goalNumber, goalFormat, goal);
            ShowProgress(0.7f);
            break;
        case 9:
            // Step 9 is entered again for every call of the wait. The countdown is -1 on the first
            // entry only, so the screens, tips and texts are made once.
            if (minTimeCountdown == -1) {
                CreateResultScreen();
                CreateTips();
                LoadBalanceStep(9);
                LoadPopupSprites();
                for (int i = 0; i < GAME_PRAISE_TEXTS; ++i) {
                    char key[24];
                    std::snprintf(key, sizeof(key), "#GoodMessage%d", i);
                    strCopyW(praise[i], iniGetWText(kTranslation, key), GAME_TEXT_SIZE);
                }
            }
            MinimumLoadingTime();
            break;
        default: break;
    }
}

// A level never loads in less than GAME_MIN_LOADING_MS: step 9 holds the
// load step back and fills the bar from 0.75 towards 0.95 meanwhile.  The
// platform's millisecond clock is monotonic (virtual when headless), so a
// clock set back cannot stretch the wait.
void CGame::MinimumLoadingTime() {
    // The first call turns the time still missing into a number of calls; the calls after it count
    // that number down. With 1000 ms missing and a step of 25 ms the wait lasts 40 calls.
    if (minTimeCountdown == -1) {
        const uint64_t now = platMilliseconds();
        const uint64_t elapsed = now >= loadStartMs ? now - loadStartMs : 0;
        if (elapsed >= (uint64_t)GAME_MIN_LOADING_MS) {
            ShowProgress(1.0f);
            return;
        }
        // The fallback of 25 also keeps the division below from dividing by zero when no step
        // length is known yet.
        const int dt = lastStep > 0 ? lastStep : 25;
        ShowProgress(0.75f);
        minTimeCountdown = minTimeTotal = (int32_t)((GAME_MIN_LOADING_MS - (int32_t)elapsed) / dt);
        loadStep -= 1;
        return;
    }
    // c is the count before this call. With a total of 40, c = 40 draws 0.75, c = 20 draws 0.85
    // and c = 2 draws 0.94; c = 1 ends the wait with a full bar.
    const int32_t c = minTimeCountdown;
    minTimeCountdown = c - 1;
    // This also catches a total of 0, which comes out when less than one step was missing.
    // Returning here keeps the division by minTimeTotal below from being reached.
    if (minTimeCountdown <= 0) {
        ShowProgress(1.0f);
        return;
    }
    loadStep = 8;
    ShowProgress(0.75f + 0.2f * (1.0f - (float)c / (float)minTimeTotal));
}

// Removes what a level built.  Safe to call again: every pointer is
// cleared as it goes.
void CGame::ClearLevel() {
    ReleaseRain();
    blinkValue = 255;
    blinkDirection = 0;
    blinkTick = 0;
    blinkPulses = 0;
    outroSoundDelay = -1;
    crowPenalty = 0;
    minTimeCountdown = 0;
    DeletePendingAdult();
    pendingAdultType[0] = 0;
    ResetTutorial();
    goodWorkCount = 0;
    lastPickedAnimal = -1;
    vipLion = nullptr;
    DeleteTips();
    tipShown = 0;
    outroPending = 0;
    ClearBonuses();
    ClearPuddles();
    shownCash = 0;
    cashStep = 0;
    loadStep = 0;
    weatherActive = 0;
    weatherTimetable.Resize(0);
    // The list head is detached and the shortcuts into the chain are cleared before the delete, so
    // code that runs during the destructors cannot reach a half-deleted object through the game.
    CGameObject* head = objects;
    objects = nullptr;
    heroes[0] = heroes[1] = nullptr;
    heroHome[0] = heroHome[1] = -1;
    releasePending = 0;
    vipActive = 0;
    nextAnimal = startedAnimal = -1;
    crow = nullptr;
    store45 = store46 = nullptr;
    animalCount = 0;
    for (CAnimal*& a : animals) a = nullptr;
    delete head;  // the head deletes the whole chain
    // Goes after the objects, because the keepers were given a pointer to the node list inside the
    // graph.
    delete graph;
    graph = nullptr;
    ClearEventQueue();
    // The queue holds plain pointers to buildings that are gone by now; it is emptied without
    // looking at them.
    heroOrders.Resize(0);
    ResetPanelButtons();
    inEvent = 0;
    ReleaseDimSprite();
    ClearPopups();
    SetPaused(true);
}
