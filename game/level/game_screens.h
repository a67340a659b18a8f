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

// The pause menu: added to the screen controller once the pause darkening
// is complete.  It slides in by itself and, after "resume", calls
// CGame::OnPauseMenuClosed and asks the controller to remove it.
class CPauseMenuScreen : public UIBaseMenu {};

// The level result screen, built at load step 9 and kept outside the UI
// tree until the day's end.  It may be deleted there (the level left during
// the day); once added to the controller it removes itself.
class CLevelResultScreen : public UIWndSprite {
public:
    // The day's figures; result is the StageWin (1 goal, 2 expert, other
    // values a lost day).  The caller then adds the screen to its parent.
    virtual void Setup(int earned, int total, int gold, int silver, int goal, int expertGoal, int result) = 0;
};

// The main menu, as the road opens it after the ending comic.
class CMainMenuScreen : public UIBaseMenu {
public:
    virtual void SlideIn() = 0;
};

// The road between levels.  Each screen is added to the screen controller
// and polled once per step until it reports done; the road then removes
// it (which deletes it).
class CComicsScreen : public UIBaseMenu {
public:
    virtual int IsDone() = 0;  // the comic, or its skip, has ended and faded
};

class CMapScreen : public UIBaseMenu {
public:
    // Its resume button has faded out; the replay keys it may have written
    // are in the profile by then.
    virtual int IsDone() = 0;
};

class CHiddenPictureScreen : public UIWnd {
public:
    virtual void Start(int gameNumber, int level) = 0;
    virtual int State() = 0;  // 10 once the game, its result and fade are over
};

class CPowerUpScreen : public UIBaseMenu {
public:
    virtual int IsFinished() = 0;
};

class CMarketScreen : public UIBaseMenu {
public:
    // Set by construction when asked to close at once with nothing
    // affordable (the road then deletes it unseen), else after "play".
    virtual int IsDone() = 0;
};

struct sGameScreens {
    CLevelLoadingScreen* (*newLoadingScreen)(int level);
    CPauseMenuScreen* (*newPauseMenu)();
    CLevelResultScreen* (*newResultScreen)();
    CMainMenuScreen* (*newMainMenu)();
    // comic: the level map's [comics] number, 4 for the ending comic.
    CComicsScreen* (*newComicsScreen)(int comic);
    CMapScreen* (*newMapScreen)();
    CHiddenPictureScreen* (*newHiddenPictureGame)();
    CPowerUpScreen* (*newPowerUpScreen)();
    CMarketScreen* (*newMarketScreen)(int closeAtOnce);
};

extern sGameScreens g_gameScreens;
