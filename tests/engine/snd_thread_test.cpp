// The sound thread for real: it ticks on its own, a fade callback running
// on it calls back into the library, and sndDone stops it cleanly.
#include "snd_env.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <thread>

using namespace sndtest;

namespace {

std::atomic<int> g_done{0};
std::atomic<bool> g_onOtherThread{false};
std::thread::id g_mainThread;
CSound* g_replay = nullptr;

// Runs inside the tick with the library's lock held: every call here
// re-enters the lock.
void fadeDone(CSound* s) {
    g_onOtherThread = std::this_thread::get_id() != g_mainThread;
    sndStop(s);
    g_replay = sndPlay("blip.wav", SND_TYPE_SOUND);
    sndSetVolume(g_replay, 0.5f);
    sndFade(s, 0, nullptr);
    g_done.fetch_add(1);
}

}  // namespace

using SndThread = SndEnv;

TEST_F(SndThread, FadeCallbackOnTheThreadCallsBackWithoutDeadlock) {
    ASSERT_TRUE(writeFile("track.wav", wav(pattern(3 * 44100))));
    ASSERT_TRUE(writeFile("blip.wav", constantWav(441, 500)));
    mixHeadlessFollowClock(true);
    g_mainThread = std::this_thread::get_id();
    sndStartThread();
    ASSERT_TRUE(sndThreadRunning());
    CSound* track = sndFindOrCreate("track.wav", SND_TYPE_MUSIC);
    ASSERT_TRUE(track && track->Current().IsStreamed());
    sndPlayHandle(track, 1);
    sndFade(track, SND_FADE_OUT | SND_FADE_END_ON_TIME, fadeDone);
    const uint64_t ticksBefore = sndThreadTicks();
    // The main thread only moves the clock (under the library's lock, as
    // the tick reads it there) and plays short sounds alongside.
    for (int i = 0; i < 400 && g_done.load() == 0; ++i) {
        {
            SndGuard g(sndLock());
            platHeadlessAdvance(100);
        }
        sndPlay("blip.wav", SND_TYPE_SOUND);
        sndIsPlaying(track);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(g_done.load(), 1);
    EXPECT_TRUE(g_onOtherThread.load());
    EXPECT_GE(sndThreadTicks() - ticksBefore, 10u);
    EXPECT_EQ(sndIsPlaying(track), 0);
    EXPECT_NE(g_replay, nullptr);
    sndDone();
    EXPECT_FALSE(sndThreadRunning());
    EXPECT_EQ(tableCount(), 0);
    EXPECT_EQ(mixBufferCount(), 0);
}

TEST_F(SndThread, DoneWhileTheThreadStreams) {
    ASSERT_TRUE(writeFile("track.wav", wav(pattern(2 * 44100))));
    mixHeadlessFollowClock(true);
    sndStartThread();
    sndStartThread();  // once only
    sndPlayMusic("track.wav", SND_FADE_IN, 1, nullptr);
    for (int i = 0; i < 30; ++i) {
        {
            SndGuard g(sndLock());
            platHeadlessAdvance(100);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    sndDone();
    EXPECT_FALSE(sndThreadRunning());
    EXPECT_EQ(g_music, nullptr);
    EXPECT_EQ(mixBufferCount(), 0);
}

// With the SDL backend sndInit starts the thread itself and the device
// pulls on its own thread (SDL's file-writing driver stands in for a card).
TEST(SndThreadSdl, InitStartsTheThreadDoneStopsIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "sdl_audio.raw", 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    if (!platInit(PLAT_BACKEND_SDL)) GTEST_SKIP() << "no SDL dummy video";
    timerInit();
    g_sndLastTick = 0;
    sndInit(0);
    if (!sndIsInited()) {
        platShutdown();
        GTEST_SKIP() << "no SDL disk audio driver";
    }
    EXPECT_TRUE(sndThreadRunning());
    ASSERT_TRUE(writeFile("track.wav", wav(pattern(44100))));
    sndPlayMusic("track.wav", SND_FADE_IN, 1, nullptr);
    CSound* track = g_music;
    ASSERT_NE(track, nullptr);
    // The thread alone carries the fade through (no main-loop ticks here).
    for (int i = 0; i < 300 && sndGetFade(track) != 0; ++i) platSleep(10);
    EXPECT_EQ(sndGetFade(track), 0u);
    EXPECT_EQ(sndIsMusicPlaying(), 1);
    sndDone();
    EXPECT_FALSE(sndThreadRunning());
    EXPECT_EQ(sndIsInited(), 0);
    EXPECT_EQ(mixBufferCount(), 0);
    platShutdown();
}
