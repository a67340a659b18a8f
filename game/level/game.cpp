#include "game/level/game.h"

CGame* g_game = nullptr;

int CGame::Notify(int, CGameObject*, intptr_t) { return 0; }
