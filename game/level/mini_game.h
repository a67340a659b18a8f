// CMiniGame: the care mini-game window of a level.  The level controller
// owns it (it is not part of the UI tree), drives its update, drawing and
// input while a game is open, and hears from it through Notify.
//
// The games themselves live above the gameplay: the mini-games subsystem
// derives its window from this class and installs its maker with
// MiniGameSetFactory.  Until then this stand-in runs no game: Start
// answers with MiniGameClosed at once and LoadCommon loads nothing.
#pragma once

#include <cstdint>

#include "engine/ui/base_menu.h"
#include "engine/util/dyn_array.h"

class CGame;
class CAnimal;
struct CSprite;

// One target spot of the wash, dryer and nail games.  The tutorial points
// at the first wash spot still chosen and not cleaned.
struct MiniGameSpot {
    int32_t x, y;  // top-left corner
    int32_t w, h;  // the picture's size, 0 without one
    int32_t cleaned;
    int32_t chosen;  // in play: drawn and hoverable
    int32_t hovered;
    int32_t group;  // at most one spot of a group is chosen
    int32_t wetness;
    CSprite* sprite;
};

enum { MINIGAME_FOLDER_SIZE = 256, MINIGAME_NONE = -1 };

class CMiniGame : public UIBaseMenu {
public:
    CAnimal* client = nullptr;     // the animal being cared for
    int32_t type = MINIGAME_NONE;  // the ObjectKind of the running game
    int32_t endCountdown = -1;     // 255 when a game is over or the day times out
    CGame* game = nullptr;
    char episodeFolder[MINIGAME_FOLDER_SIZE] = {};
    int32_t closing = 0;  // set once a game has finished and is shrinking away
    int32_t result = 0;
    int32_t valueHappy = 0;  // pay in percent for a good, medium and bad result
    int32_t valueMedium = 0;
    int32_t valueAngry = 0;
    CDynArray<MiniGameSpot> spots;  // the wash's, the dryer's and the nails'

    CMiniGame(CGame* owner, const char* folder);

    virtual void Start(int gameType, CAnimal* forAnimal, const char* folder);
    virtual void Finish();
    virtual void LoadCommon();
};

typedef CMiniGame* (*MiniGameFactory)(CGame* owner, const char* folder);
// Null restores the stand-in.
void MiniGameSetFactory(MiniGameFactory factory);
// A new window for a level: the installed maker's, else the stand-in.
CMiniGame* MiniGameCreate(CGame* owner, const char* folder);
