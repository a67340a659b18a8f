// The front-end screens the level controller makes and drives.  The
// gameplay declares them here and never includes a front-end header; the
// front end derives its screens from these bases and fills g_gameScreens
// at start-up (FrontRegisterGameScreens).  A null factory means "no such
// screen yet": the caller takes the path the level has for a screen that
// is not shown.
#pragma once

#include "engine/ui/base_menu.h"

// The level loading screen: day, goal, difficulty, a hint and the bar.
class CLevelLoadingScreen : public UIBaseMenu {
public:
    virtual int IsReady() = 0;              // faded in: a loading step may run
    virtual void SetProgress(float f) = 0;  // the "progress" bar, at most 1.0
    virtual int IsDone() = 0;               // key pressed at full bar and darkened
};

struct sGameScreens {
    CLevelLoadingScreen* (*newLoadingScreen)(int level);
    // Later screens (pause menu, result screen, comics, map, market,
    // power-up, hidden-picture game) join here as they are built.
};

extern sGameScreens g_gameScreens;
