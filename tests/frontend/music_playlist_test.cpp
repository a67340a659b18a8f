// The music playlist over the sound library on the virtual audio device:
// the level rotation, the menu track, stops, and the hand-over from one to
// the other, checked by the track the player holds and by the mixed bytes.
#include "engine/snd_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "frontend/front_hooks.h"
#include "game/music_playlist.h"

using namespace sndtest;

namespace {

// Each track is one constant sample value, so the mix tells them apart.
struct Track {
    const char* section;
    const char* file;
    int16_t value;
};
const Track kTracks[] = {
    {"music_menu", "menu.wav", 1000},
    {"music_level", "l0.wav", 2000},
    {"music_level1", "l1.wav", 3000},
    {"music_level2", "l2.wav", 4000},
};

class MusicPlaylistTest : public SndEnv {
protected:
    void SetUp() override {
        SndEnv::SetUp();
        std::string script = "[main]\nmode=1\nmaxvolume=1\n";
        for (const Track& t : kTracks) {
            ASSERT_TRUE(writeFile(t.file, constantWav(22050, t.value)));
            script += std::string("[") + t.section + "]\nname=" + t.file + "\n";
        }
        ASSERT_TRUE(writeText("data/snd/music.ini", script));
        sndLoadScript("data/snd/music.ini");
        InitMusicPlaylist();
    }
    void TearDown() override {
        FreeMusicPlaylist();
        sndFreeMusic();
        sndUnloadScript("data/snd/music.ini");
        SndEnv::TearDown();
    }

    // One loop turn of the game: the sound tick, then one 25 ms step.
    static void step(std::vector<int16_t>* capture = nullptr) {
        run(FRAME_STEP_MS, capture);
        g_musicPlaylist.Tick(FRAME_STEP_MS);
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // The section name of the track that plays; "" when none.
    static std::string playing() { return sndIsMusicPlaying() ? sndGetName(g_music) : ""; }
    // Turns until the music has stopped (a 1000 ms fade is 20 turns here).
    static int stepsUntilSilent(int limit = 100) {
        int n = 0;
        while (sndIsMusicPlaying() && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    static int16_t nextSample() { return pull(1)[0]; }
};

}  // namespace

TEST(MusicPlaylistInit, ConstructionAndLazyEntries) {
    MusicPlaylist p;  // never initialised: the entries come on first use
    EXPECT_EQ(p.countdown, -1);
    EXPECT_EQ(p.playlistMode, 0);
    EXPECT_EQ(p.active, 0);
    EXPECT_STREQ(p.singleTrack, "music_menu");
    EXPECT_STREQ(p.current, "");
    EXPECT_EQ(p.entries.count, 0);
    ASSERT_TRUE(p.EnsureEntries());
    ASSERT_EQ(p.entries.count, 3);
    const char* names[] = {"music_level", "music_level1", "music_level2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(p.entries.data[i].name, names[i]);
        EXPECT_EQ(p.entries.data[i].playCount, 0);
    }
    ASSERT_TRUE(p.EnsureEntries());
    EXPECT_EQ(p.entries.count, 3);  // built once
}

TEST_F(MusicPlaylistTest, RotationTakesTurnsAcrossStops) {
    MusicPlaylist& p = g_musicPlaylist;
    const char* expected[] = {"music_level", "music_level1", "music_level2", "music_level", "music_level1"};
    const int16_t value[] = {2000, 3000, 4000, 2000, 3000};
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(playing(), "") << i;
        p.NextTrack();
        EXPECT_EQ(playing(), expected[i]) << i;
        EXPECT_STREQ(p.current, expected[i]) << i;
        EXPECT_EQ(p.playlistMode, 1);
        EXPECT_EQ(p.active, 1);
        EXPECT_EQ(sndGetFade(g_music), (uint32_t)SND_FADE_IN) << i;
        EXPECT_TRUE(g_music->Loops()) << i;
        steps(24);  // past the fade-in
        EXPECT_EQ(nextSample(), value[i]) << i;
        p.Stop(0);
        EXPECT_STREQ(p.current, "");
        EXPECT_LE(stepsUntilSilent(), 24) << i;
    }
    EXPECT_EQ(p.entries.data[0].playCount, 2);
    EXPECT_EQ(p.entries.data[1].playCount, 2);
    EXPECT_EQ(p.entries.data[2].playCount, 1);

    // A reset starts over at the first track.
    p.NextTrack(1);
    EXPECT_EQ(playing(), "music_level");
    EXPECT_EQ(p.entries.data[0].playCount, 1);
    EXPECT_EQ(p.entries.data[1].playCount, 0);
    EXPECT_EQ(p.entries.data[2].playCount, 0);
}

TEST_F(MusicPlaylistTest, SingleTrackStartsOnceAndIsNotRestarted) {
    MusicPlaylist& p = g_musicPlaylist;
    p.PlaySingleTrack();
    ASSERT_EQ(playing(), "music_menu");
    CSound* menu = g_music;
    EXPECT_STREQ(p.current, "music_menu");
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.playlistMode, 0);
    EXPECT_EQ(sndGetFade(menu), (uint32_t)SND_FADE_IN);
    steps(24);
    EXPECT_EQ(sndGetFade(menu), 0u);
    EXPECT_EQ(nextSample(), 1000);
    const uint64_t played = mixGetPlayedBytes(buf(menu));

    // A second menu (or the map between levels) asks again.
    p.PlaySingleTrack();
    EXPECT_EQ(g_music, menu);
    EXPECT_EQ(sndGetFade(menu), 0u);  // no new fade-in
    EXPECT_EQ(mixGetPlayedBytes(buf(menu)), played);
    std::vector<int16_t> out;
    for (int i = 0; i < 40; ++i) step(&out);
    EXPECT_EQ(g_music, menu);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 1000) << "sample " << i;
}

TEST_F(MusicPlaylistTest, StopWithZeroSilencesForGood) {
    MusicPlaylist& p = g_musicPlaylist;
    p.PlaySingleTrack();
    steps(24);
    p.Stop(0);
    EXPECT_EQ(p.active, 0);
    stepsUntilSilent();
    std::vector<int16_t> out;
    for (int i = 0; i < 200; ++i) step(&out);
    EXPECT_EQ(playing(), "");
    EXPECT_EQ(p.countdown, -1);  // the tick does not even arm
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "sample " << i;

    // A play operation wakes it again.
    p.PlaySingleTrack();
    EXPECT_EQ(playing(), "music_menu");
    EXPECT_EQ(p.active, 1);
}

TEST_F(MusicPlaylistTest, StopWithOneLetsTheTickBringTheMusicBack) {
    MusicPlaylist& p = g_musicPlaylist;
    p.NextTrack();
    steps(24);
    p.Stop(1);
    const int fade = stepsUntilSilent();
    EXPECT_GT(fade, 0);
    // The turn that ended the fade arms the countdown; the next one starts
    // the next rotation track.
    EXPECT_EQ(p.countdown, 0);
    step();
    EXPECT_EQ(playing(), "music_level1");
}

TEST_F(MusicPlaylistTest, DayStartFadesTheMenuTrackOutThenTheRotationStarts) {
    MusicPlaylist& p = g_musicPlaylist;
    p.PlaySingleTrack();
    steps(24);
    CSound* menu = g_music;
    p.NextTrack();
    EXPECT_EQ(p.playlistMode, 1);
    EXPECT_STREQ(p.current, "");
    EXPECT_TRUE(sndGetFade(menu) & SND_FADE_OUT);
    EXPECT_EQ(p.entries.data[0].playCount, 0);  // nothing chosen yet
    int turns = 0;
    while (turns < 100) {
        ++turns;
        run(FRAME_STEP_MS);
        const bool menuEnded = g_music != menu || !sndIsPlaying(menu);
        EXPECT_EQ(playing() == "music_menu", !menuEnded) << turns;
        g_musicPlaylist.Tick(FRAME_STEP_MS);
        if (menuEnded) {
            // The first tick after the fade has ended starts the first track.
            EXPECT_EQ(playing(), "music_level") << turns;
            break;
        }
        EXPECT_EQ(playing(), "music_menu") << turns;  // the fade goes on, nothing else starts
    }
    EXPECT_GE(turns, 10);
    EXPECT_LT(turns, 100);
    EXPECT_EQ(p.entries.data[0].playCount, 1);
    steps(24);
    EXPECT_EQ(nextSample(), 2000);
}

TEST_F(MusicPlaylistTest, BackToTheMenuFadesTheLevelTrackOutFirst) {
    MusicPlaylist& p = g_musicPlaylist;
    p.NextTrack();
    steps(24);
    p.PlaySingleTrack();
    EXPECT_EQ(p.playlistMode, 0);
    EXPECT_STREQ(p.current, "");
    EXPECT_EQ(playing(), "music_level");  // still fading out
    stepsUntilSilent();
    // Single-track mode: the first turn without music arms the countdown,
    // the next starts the menu track.
    EXPECT_EQ(playing(), "");
    EXPECT_EQ(p.countdown, 0);
    step();
    EXPECT_EQ(playing(), "music_menu");
    EXPECT_STREQ(p.current, "music_menu");
    EXPECT_EQ(p.entries.data[0].playCount, 1);  // the rotation keeps its place
}

TEST_F(MusicPlaylistTest, SwitchWithoutLoopFadesInByPositionAndPlaysOnce) {
    MusicPlaylist& p = g_musicPlaylist;
    p.Switch("music_level2", 0);
    ASSERT_EQ(playing(), "music_level2");
    EXPECT_EQ(sndGetFade(g_music), (uint32_t)SND_FADE_IN_BY_POSITION);
    EXPECT_FALSE(g_music->Loops());
    EXPECT_STREQ(p.current, "music_level2");
    EXPECT_EQ(p.active, 1);
}

TEST_F(MusicPlaylistTest, MissingTracksLeaveSilenceAndNoHarm) {
    MusicPlaylist& p = g_musicPlaylist;
    std::strcpy(p.singleTrack, "music_nowhere");
    p.PlaySingleTrack();
    EXPECT_EQ(playing(), "");
    std::vector<int16_t> out;
    for (int i = 0; i < 20; ++i) step(&out);  // the tick keeps asking, nothing plays
    EXPECT_EQ(playing(), "");
    EXPECT_EQ(p.active, 1);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
}

// The main menu reaches the playlist through its hooks, set from the start.
TEST_F(MusicPlaylistTest, MainMenuHooksDriveThePlaylist) {
    ASSERT_NE(g_frontGameHooks.menuMusicStart, nullptr);
    ASSERT_NE(g_frontGameHooks.menuMusicTick, nullptr);
    g_frontGameHooks.menuMusicStart();
    EXPECT_EQ(playing(), "music_menu");
    g_musicPlaylist.Stop(1);
    int turns = 0;
    while (playing() != "music_menu" || (sndGetFade(g_music) & SND_FADE_OUT) != 0) {
        ASSERT_LT(++turns, 100) << "the menu's tick never brought the track back";
        run(FRAME_STEP_MS);
        g_frontGameHooks.menuMusicTick();
    }
    EXPECT_GT(turns, 10);  // faded out first
}
