#include "frontend/front_game_screens.h"

#include "frontend/loading_screen.h"
#include "game/level/game_screens.h"

void FrontRegisterGameScreens() {
    g_gameScreens.newLoadingScreen = [](int level) -> CLevelLoadingScreen* { return new UIMenuLoadingScreen(level); };
}
