// The menu music is there from the start; the level's hooks are filled by
// FrontRegisterGameHooks when the program starts its screen controller
// (tests fill their own).
#include "frontend/front_hooks.h"

#include "engine/app/app.h"
#include "game/level/game.h"
#include "game/music_playlist.h"

namespace {

// The main menu's music is the playlist's single track, ticked by the menu.
void MenuMusicStart() { g_musicPlaylist.PlaySingleTrack(); }
void MenuMusicTick() { g_musicPlaylist.Tick(FRAME_STEP_MS); }

constexpr sFrontGameHooks DefaultHooks() {
    sFrontGameHooks h{};
    h.menuMusicStart = MenuMusicStart;
    h.menuMusicTick = MenuMusicTick;
    return h;
}

UIWnd* CreateGame() { return new CGame(); }
UIWnd* RunningGame() { return g_game; }
void ForgetGame() { g_game = nullptr; }
void SetFreshStart(UIWnd* game, int value) {
    if (CGame* g = dynamic_cast<CGame*>(game)) g->closeMarketAtOnce = value;
}
void AbortLevel() {
    if (g_game) g_game->AbortLevel();
}
int PauseMenuOpen() { return g_game ? g_game->pauseMenuOpen : 0; }

}  // namespace

constinit sFrontGameHooks g_frontGameHooks = DefaultHooks();

void FrontRegisterGameHooks() {
    g_frontGameHooks.createGame = CreateGame;
    g_frontGameHooks.runningGame = RunningGame;
    g_frontGameHooks.forgetGame = ForgetGame;
    g_frontGameHooks.setFreshStart = SetFreshStart;
    g_frontGameHooks.abortLevel = AbortLevel;
    g_frontGameHooks.pauseMenuOpen = PauseMenuOpen;
}
