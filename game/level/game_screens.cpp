#include "game/level/game_screens.h"

// Empty until the front end registers its screens.
constinit sGameScreens g_gameScreens{};
