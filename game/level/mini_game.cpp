#include "game/level/mini_game.h"

#include "engine/util/str.h"
#include "game/level/game.h"

namespace {
constinit MiniGameFactory s_factory = nullptr;
}

CMiniGame::CMiniGame(CGame* owner, const char* folder) : game(owner) {
    strCopyN(episodeFolder, folder ? folder : "", sizeof(episodeFolder));
}

// No game to run yet: the level hears at once that the window closed, so
// a dropped animal's building starts its timed service.
void CMiniGame::Start(int, CAnimal*, const char* folder) {
    if (folder && folder != episodeFolder) strCopyN(episodeFolder, folder, sizeof(episodeFolder));
    type = MINIGAME_NONE;
    if (game) game->Notify((int)GameEvent::MiniGameClosed, nullptr, 0);
}

void CMiniGame::Finish() {
    closing = 1;
    type = MINIGAME_NONE;
    if (game) game->Notify((int)GameEvent::MiniGameClosed, nullptr, 0);
}

void CMiniGame::LoadCommon() {}

void MiniGameSetFactory(MiniGameFactory factory) { s_factory = factory; }

CMiniGame* MiniGameCreate(CGame* owner, const char* folder) {
    if (s_factory) return s_factory(owner, folder);
    return new CMiniGame(owner, folder);
}
