// CGame: the level controller.  (Skeleton: the level core fills it in.)
#pragma once

#include <cstdint>

#include "engine/ui/base_menu.h"
#include "game/level/game_event.h"

class CGameObject;

class CGame : public UIBaseMenu {
public:
    // Objects and windows report here; see game_event.h for the ids.
    // value may carry a pointer (pointer-sized).
    int Notify(int event, CGameObject* sender, intptr_t value);
    // The window tree's Notify stays reachable beside it.
    using UIBaseMenu::Notify;
};

extern CGame* g_game;
