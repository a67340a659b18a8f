// CGame: the level balance, the background and the episode start, as the
// loading steps call them.
#include "game/game_progress.h"
#include "game/level/game.h"

void CGame::StartEpisode() {}
void CGame::LoadBackground() {}
void CGame::LoadUpgrades(const char*) {}
void CGame::LoadBalanceStep(int) {}
void CGame::DrawBackground() {}
void CGame::DrawStaticLayer(int) {}
void CGame::EndPurchaseBlink() {
    for (int32_t i = 0; i < g_progress.purchases.count; ++i) g_progress.purchases[i].isNew = 0;
}
