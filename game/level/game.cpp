#include "game/level/game.h"

CGame* g_game = nullptr;

CGame::CGame() {
    g_game = this;
    SetPaused(true);
}

CGame::~CGame() {
    if (g_game == this) g_game = nullptr;
}

int CGame::Notify(int, CGameObject*, intptr_t) { return 0; }

int CGame::Update(int dtMs) { return UIBaseMenu::Update(dtMs); }

int CGame::Draw() { return 1; }
