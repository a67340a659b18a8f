// CGame: the loading steps' calls into the level balance, the background
// and static pictures, and the episode start.
#include "engine/util/str.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/level/level_balance.h"
#include "game/level/mini_game.h"
#include "game/level/request_table.h"
#include "game/level/static_images.h"
#include "game/objects/crow.h"
#include "game/objects/game_object.h"
#include "game/objects/path_graph.h"
#include "game/progress/episode_start.h"

namespace {

// The three hooks are free functions, so the host pointer carries the level. StartEpisode puts
// `this` there, and the cast back holds only for a CGame pointer.
void ShowCashHook(void* host, int32_t cash) {
    CGame* g = static_cast<CGame*>(host);
    CGame::ShowNumber(g->cashNumber, g->cashFormat, cash);
}

// A level without a mini-game loads nothing. A null folder is stored as an empty string, and the
// copy is bounded by the size of the episodeFolder array.
void LoadMiniGameCommonHook(void* host, const char* folder) {
    CGame* g = static_cast<CGame*>(host);
    if (!g->miniGame) return;
    strCopyN(g->miniGame->episodeFolder, folder ? folder : "", sizeof(g->miniGame->episodeFolder));
    g->miniGame->LoadCommon();
}

void AbortLevelHook(void* host) { static_cast<CGame*>(host)->AbortLevel(); }

}  // namespace

// The addresses of closeMarketAtOnce and defeat are handed over, so EpisodeStart can write into
// the level's own fields; the hooks let it call back without knowing CGame.
void CGame::StartEpisode() {
    sEpisodeStart in;
    in.episodeFolder = episodeFolder;
    in.mapFile = mapPath;
    in.closeMarketAtOnce = &closeMarketAtOnce;
    in.defeat = &defeat;
    in.host = this;
    in.abortLevel = AbortLevelHook;
    in.showCash = ShowCashHook;
    in.loadMiniGameCommon = LoadMiniGameCommonHook;
    EpisodeStart(&g_progress, in);
}

void CGame::LoadBackground() { StaticImagesLoad(mapPath, g_progress); }

void CGame::LoadUpgrades(const char* powerupFile) { BalanceLoadUpgrades(upgrades, powerupFile, g_progress); }

// Each step reads its part of the balance file into the shared balance object, then copies out the
// values that the level, the crow or the mini-game keep themselves. Step numbers not listed do
// nothing.
void CGame::LoadBalanceStep(int step) {
    sLevelBalance* b = balance;
    const char* file = levelsBalancePath;
    const int level = g_progress.level;
    switch (step) {
        case 4: BalanceLoadWeather(b, file, level, &g_progress, &weatherTimetable); break;
        case 5: BalanceLoadPay(b, file); break;
        case 6:
            BalanceLoadPacing(b, file, level);
            crowPenalty = b->crowPenalty;
            break;
        case 7:
            BalanceLoadDay(b, file, level, graph ? graph->nodeCount : 0);
            // The animals' requests of the day come with the animals.
            BalanceComputeDay(b, RequestsOfTheDay());
            // Copied only after BalanceComputeDay, so the level keeps the values as they stand
            // once the day's requests are counted in.
            dayLength = b->dayLength;
            elapsedSeconds = 0;
            goal = b->goal;
            expertGoal = b->expertGoal;
            break;
        case 9:
            if (crow) crow->mouseState = OBJ_MOUSE_INACTIVE;
            BalanceLoadCrow(b, file, level);
            // The mini-game and the crow may each be absent; the balance is loaded either way and
            // copied only to those that exist.
            if (miniGame) {
                miniGame->valueHappy = b->miniGameHappy;
                miniGame->valueMedium = b->miniGameMedium;
                miniGame->valueAngry = b->miniGameAngry;
            }
            if (crow) {
                crow->time01 = b->crowTime[0];
                crow->time02 = b->crowTime[1];
                crow->time03 = b->crowTime[2];
            }
            break;
        default: break;
    }
}

int32_t CGame::BoostedSpeed(int32_t speed) const { return BalanceBoostSpeed(speed, upgrades[UPGRADE_BOOTS]); }

void CGame::DrawBackground() { StaticImagesDrawBackground((int)clock); }

void CGame::DrawStaticLayer(int layer) { StaticImagesDrawLayer(layer, (int)clock); }

// The blink is over: nothing is new any more, and a bought building that
// stands in the park replaces the static picture the purchase names.
void CGame::EndPurchaseBlink() {
    for (int32_t i = 0; i < g_progress.purchases.count; ++i) {
        PurchaseRecord& p = g_progress.purchases[i];
        p.isNew = 0;
        // Skips the record instead of leaving the loop, because the isNew marks of the remaining
        // purchases must still be cleared when there are no objects.
        if (!objects) continue;
        const int kind = requestTable ? requestTable->GetTypeByName(p.name) : -1;
        // The name is tried first, then the kind. The -1 test keeps a name unknown to the request
        // table, or a missing table, from starting a search by kind.
        const bool stands = objects->FindByName(p.name) || (kind != -1 && objects->FindByKind(kind));
        if (stands) StaticImagesHide(p.NoDrawStaticSpr);
    }
}
