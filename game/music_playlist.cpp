// The music playlist over the engine's music player.
#include "game/music_playlist.h"

#include <cstring>

#include "engine/snd/snd.h"
#include "engine/util/str.h"

constinit MusicPlaylist g_musicPlaylist;

namespace {

const char* const kRotation[] = {"music_level", "music_level1", "music_level2"};

// Timed fade-out of the playing track (1000 ms, then it stops).
constexpr int kFadeOut = 2;

}  // namespace

bool MusicPlaylist::EnsureEntries() {
    if (entries.count > 0) return true;
    for (const char* name : kRotation) {
        sPlaylistEntry e{};
        strCopyN(e.name, name, sizeof(e.name));
        if (!entries.PushBack(e)) return false;
    }
    return true;
}

void MusicPlaylist::Stop(int isActive) {
    active = isActive;
    sndStopMusic(kFadeOut);
    current[0] = 0;
}

void MusicPlaylist::Switch(const char* name, int loop) {
    if (!name) name = "";
    if (sndIsMusicPlaying()) {
        // The tick starts the wanted track once the fade has ended.
        active = 1;
        sndStopMusic(kFadeOut);
        current[0] = 0;
        return;
    }
    if (loop) sndPlayMusic(name, SND_FADE_IN, 1, nullptr);
    else sndPlayMusic(name, SND_FADE_IN_BY_POSITION, 0, nullptr);
    if (name != current) strCopyN(current, name, sizeof(current));
    active = 1;
}

void MusicPlaylist::PlaySingleTrack() {
    if (!(sndIsMusicPlaying() && std::strcmp(current, singleTrack) == 0)) Switch(singleTrack, 1);
    playlistMode = 0;
}

void MusicPlaylist::NextTrack(int reset) {
    countdown = 0;
    playlistMode = 1;
    if (!EnsureEntries() && entries.count == 0) return;  // no storage: nothing to choose from
    int32_t pick = 0;
    if (reset) {
        for (int32_t i = 0; i < entries.count; ++i) entries.data[i].playCount = 0;
        if (sndIsMusicPlaying()) {
            active = 1;
            sndStopMusic(kFadeOut);
            current[0] = 0;
            return;
        }
    } else {
        if (sndIsMusicPlaying()) {
            if (std::strcmp(current, singleTrack) == 0) {
                // The tick calls again on every step until the fade is over.
                active = 1;
                sndStopMusic(kFadeOut);
                current[0] = 0;
            }
            return;
        }
        // The first entry played less often than the first one: the tracks
        // take turns in list order.
        for (int32_t i = 0; i < entries.count; ++i)
            if (entries.data[i].playCount < entries.data[0].playCount) {
                pick = i;
                break;
            }
    }
    sPlaylistEntry& e = entries.data[pick];
    sndPlayMusic(e.name, SND_FADE_IN, 1, nullptr);
    strCopyN(current, e.name, sizeof(current));
    active = 1;
    ++e.playCount;
}

void MusicPlaylist::Tick(int) {
    if (!active) return;
    if (countdown != -1) {
        if (countdown > 1) {
            --countdown;
        } else {
            countdown = -1;
            if (playlistMode) NextTrack(0);
            else PlaySingleTrack();
        }
    }
    if (!sndIsMusicPlaying() && countdown == -1) countdown = 0;
}

void InitMusicPlaylist() {
    MusicPlaylist& p = g_musicPlaylist;
    p.entries.Free();
    p.countdown = -1;
    p.playlistMode = 0;
    p.active = 0;
    strCopyN(p.singleTrack, "music_menu", sizeof(p.singleTrack));
    p.current[0] = 0;
    p.EnsureEntries();
}

void FreeMusicPlaylist() { g_musicPlaylist.entries.Free(); }
