// The front end's side of game/level/game_screens.h: fills g_gameScreens
// with the screens the level controller makes.  Called once, when the
// screen controller starts.
#pragma once

void FrontRegisterGameScreens();
