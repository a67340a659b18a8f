// Which music plays: the single menu track for the menus and the screens
// between levels, or a rotation of three level tracks while a day runs.
// It only steers the engine's music player (one track at a time); every
// track is started looping, so the music changes only after a fade-out,
// and the tick starts the next track once nothing plays any more.
//
// g_musicPlaylist is constant-initialised (no constructor runs at start-up);
// the rotation's entries are built on first use, so the playlist may be
// used before InitMusicPlaylist has run.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"

enum { PLAYLIST_NAME_SIZE = 256 };

struct sPlaylistEntry {
    char name[PLAYLIST_NAME_SIZE];
    int32_t playCount;
};

class MusicPlaylist {
public:
    int32_t countdown = -1;    // ticks until the next track starts; -1 nothing pending
    int32_t playlistMode = 0;  // 1 the level rotation, 0 the single track
    int32_t active = 0;        // 0: the tick does nothing
    char singleTrack[PLAYLIST_NAME_SIZE] = "music_menu";
    CDynArray<sPlaylistEntry> entries;  // "music_level", "music_level1", "music_level2"
    char current[PLAYLIST_NAME_SIZE] = {};  // the track started last; empty after a stop

    constexpr MusicPlaylist() = default;

    // Fades the music out (1000 ms); with active 0 the tick no longer
    // brings anything back.
    void Stop(int active);
    // Starts name at once when nothing plays (looping with a timed fade-in,
    // or once with a fade-in by position); otherwise fades the playing
    // track out and leaves the rest to the tick.
    void Switch(const char* name, int loop);
    // The menu track, unless it already plays.
    void PlaySingleTrack();
    // The next rotation track.  reset: start the rotation over at its first
    // track, fading out whatever plays.
    void NextTrack(int reset = 0);
    // Once per 25 ms step; dtMs is not read (the countdown counts steps).
    void Tick(int dtMs);

    // Builds the three rotation entries when there are none.
    bool EnsureEntries();
};

extern MusicPlaylist g_musicPlaylist;

// The constructor's work, explicitly (also resets a used playlist), and
// the release of the entries' storage at exit.
void InitMusicPlaylist();
void FreeMusicPlaylist();
