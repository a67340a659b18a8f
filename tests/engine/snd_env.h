// The sound library on the headless platform: virtual clock, virtual audio
// device that mixes only when a test pulls, fresh library state per test.
#pragma once

#include "engine/app/timer.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd_sound.h"
#include "platform/mixer.h"
#include "platform/platform.h"
#include "snd_fixtures.h"
#include "snd_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

class SndEnv : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
        timerInit();
        g_sndLastTick = 0;
        g_sndVariantSeed = SND_VARIANT_SEED_INITIAL;
        for (float& v : g_soundTypeVolume) v = 1.0f;
        sndResetPanFactor();
        mixHeadlessFollowClock(false);
        sndInit(0);
        ASSERT_EQ(sndIsInited(), 1);
        ASSERT_TRUE(platMakeDir("data/snd"));
    }
    void TearDown() override {
        sndDone();
        EXPECT_EQ(mixBufferCount(), 0) << "a buffer outlived sndDone";
        iniFreeAll();
        mixHeadlessFollowClock(true);
        platShutdown();
    }

    // What the device plays next, captured.
    static std::vector<int16_t> pull(int frames) {
        std::vector<int16_t> out(2 * (size_t)frames);
        platHeadlessAudioPull(out.data(), frames);
        return out;
    }
    // ms of audio played (appended to capture when given), then the clock
    // moves on and the main loop's tick runs.
    static void run(uint32_t ms, std::vector<int16_t>* capture = nullptr) {
        std::vector<int16_t> out = pull((int)(ms * MIX_RATE / 1000));
        if (capture) capture->insert(capture->end(), out.begin(), out.end());
        platHeadlessAdvance(ms);
        sndTick(0);
    }

    static int tableCount() {
        SndGuard g(sndLock());
        int n = 0;
        for (int32_t i = 0; i < g_soundTable.count; ++i) n += g_soundTable.Get(i) != nullptr;
        return n;
    }
    static int countNamed(const char* name) { return sndtest::countNamed(name); }
    static MixBuffer* buf(CSound* s) { return s ? s->Current().buffer : nullptr; }
    // The mixer's amplitude for a volume in hundredths of a decibel.
    static double amp(int32_t hdb) { return hdb <= -10000 ? 0.0 : std::pow(10.0, hdb / 2000.0); }
};

// A mono WAV whose every sample is v.
inline std::vector<uint8_t> constantWav(int frames, int16_t v) {
    return sndtest::wav(std::vector<int16_t>((size_t)frames, v), 44100, 1);
}
