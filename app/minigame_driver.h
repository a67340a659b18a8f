// minigame_driver.h - parkgame --minigame TYPE,KIND,LEVEL: one care
// mini-game seen on its own.  Level LEVEL loads at once for a throw-away
// player (normal mode, tips off) with no between-level screens, loading
// wait or banners; on the day's first step the game of building kind TYPE
// opens for an animal of kind KIND, as a drop on the building opens it, and
// input goes through the level as in a played day.  When the game ends it
// prints "minigame TYPE result R value V" on standard output (V the value
// stored in the animal), and the program quits after the closing zoom.
#pragma once

class UIWnd;

struct sMiniGameRun {
    int type = 0;
    int kind = 0;
    int level = 0;
};

// "TYPE,KIND,LEVEL", three whole numbers: TYPE one of the seven service
// kinds, KIND an animal kind, LEVEL 1 to 39.  False for anything else.
bool appParseMiniGameRun(const char* text, sMiniGameRun* out);
// The run the controller plays; call before appMain.
void appSetMiniGameRun(const sMiniGameRun& run);
// The controller factory of such a run.
UIWnd* appCreateMiniGameController();
