/*
 * Stores in g_gameScreens one maker function for each kind of screen. Registering creates no
 * screen; a later call through a slot allocates a new one and returns it as its base type, so the
 * caller needs no front-end class. The level, comic number and closeAtOnce values go straight to
 * the constructors. Registering again just stores equivalent makers.
 */
#include "frontend/front_game_screens.h"

#include "frontend/comics_screen.h"
#include "frontend/level_up_screen.h"
#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "frontend/market_screen.h"
#include "frontend/map_between_level.h"
#include "frontend/pause_menu.h"
#include "frontend/power_up_screen.h"
#include "game/level/game_screens.h"

void FrontRegisterGameScreens() {
    g_gameScreens.newLoadingScreen = [](int level) -> CLevelLoadingScreen* { return new UIMenuLoadingScreen(level); };
    g_gameScreens.newPauseMenu = []() -> CPauseMenuScreen* { return new UIMenuGame(); };
    g_gameScreens.newResultScreen = []() -> CLevelResultScreen* { return new UIMenuLevelUp(); };
    g_gameScreens.newMainMenu = []() -> CMainMenuScreen* { return new UIMenuMain(); };
    g_gameScreens.newComicsScreen = [](int comic) -> CComicsScreen* { return new UIMenuComicsScreen(comic); };
    g_gameScreens.newMarketScreen = [](int closeAtOnce) -> CMarketScreen* { return new UIMenuMarket(closeAtOnce); };
    g_gameScreens.newMapScreen = []() -> CMapScreen* { return new CMapBetweenLevel(); };
    g_gameScreens.newPowerUpScreen = []() -> CPowerUpScreen* { return new CPowerUp(); };
}
