// The level hooks start empty: every step that needs the level is skipped
// until the level code fills them in.  The menu music is there from the start.
#include "frontend/front_hooks.h"

#include "engine/app/app.h"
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

}  // namespace

constinit sFrontGameHooks g_frontGameHooks = DefaultHooks();
