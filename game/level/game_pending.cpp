// CGame: the calls into parts of the level that are not built yet.  Each
// is the one place its work will go; until then it does nothing (or says
// "nothing there"), and the day runs on without it.
#include "game/fx/tornado.h"
#include "game/level/game.h"

// ---- the dimming overlay's picture and the weather's leftovers
void CGame::ReleaseDimSprite() {}
void CGame::ReleaseLevelParts() {
    ReleaseRain();
    delete tornado;
    tornado = nullptr;
}
