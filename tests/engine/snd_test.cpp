// The sound library over the virtual device: playing, copies, volumes,
// ticks, fades, streaming, music and the scripts.
#include "snd_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace sndtest;

namespace {

int g_callbacks = 0;
CSound* g_callbackSound = nullptr;
void countCallback(CSound* s) {
    ++g_callbacks;
    g_callbackSound = s;
}

}  // namespace

// ---------------------------------------------------------------- laws

TEST(SndLaws, VolumeAndPanToDecibels) {
    struct Case {
        float x;
        int32_t db;
    } vol[] = {{1.0f, 0}, {0.0f, -10000}, {0.5f, -512}, {0.25f, -1093}, {0.1f, -1973}, {2.0f, 0}, {-1.0f, -10000}};
    for (const Case& c : vol) EXPECT_EQ(sndVolumeToDb(c.x), c.db) << c.x;
    Case pan[] = {{0.0f, 0}, {0.5f, 512}, {-0.5f, -512}, {1.0f, 10000}, {-1.0f, -10000}};
    for (const Case& c : pan) EXPECT_EQ(sndPanToDb(c.x), c.db) << c.x;
}

TEST(SndLaws, VariantGeneratorSequence) {
    g_sndVariantSeed = SND_VARIANT_SEED_INITIAL;
    // seed' = seed * 214013 + 2531011; r = (seed' >> 16) & 0x7FFF; (r * n) >> 15.
    uint32_t seed = 125423u;
    for (int i = 0; i < 20; ++i) {
        seed = seed * 214013u + 2531011u;
        int want = (int)((((seed >> 16) & 0x7FFF) * 5u) >> 15);
        EXPECT_EQ(sndRandomVariant(5), want) << i;
    }
}

// ---------------------------------------------------------------- playing and copies

using SndPlay = SndEnv;

TEST_F(SndPlay, OneShotPlaysItsBytesAndIsCollected) {
    ASSERT_TRUE(writeFile("beep.wav", constantWav(100, 1000)));
    CSound* h = sndPlay("beep.wav", SND_TYPE_SOUND);
    ASSERT_NE(h, nullptr);
    // The table sound of the file itself plays: a file has no script entry.
    EXPECT_EQ(tableCount(), 1);
    std::vector<int16_t> out = pull(150);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(out[2 * i], 1000) << i;
    for (int i = 100; i < 150; ++i) ASSERT_EQ(out[2 * i + 1], 0) << i;
    EXPECT_EQ(sndIsPlaying(h), 0);
    EXPECT_EQ(sndPlay("", SND_TYPE_SOUND), nullptr);  // collects on the way
    EXPECT_EQ(tableCount(), 0);
}

TEST_F(SndPlay, ScriptCopiesOverlapAndAreCollected) {
    ASSERT_TRUE(writeFile("beep.wav", constantWav(100, 1000)));
    ASSERT_TRUE(writeText("data/snd/sound.ini", "[main]\nmaxvolume=1\n[beep]\nname=beep.wav\n"));
    sndLoadScript("data/snd/sound.ini");
    ASSERT_EQ(tableCount(), 1);
    CSound* a = sndPlay("beep", SND_TYPE_SOUND);
    pull(40);
    CSound* b = sndPlay("beep", SND_TYPE_SOUND);
    ASSERT_TRUE(a && b && a != b);
    EXPECT_EQ(tableCount(), 3);
    // Copies share the table sound's data, each with its own position.
    EXPECT_EQ(mixShareCount(buf(a)), 3);
    std::vector<int16_t> out = pull(100);
    EXPECT_EQ(out[0], 2000);
    EXPECT_EQ(out[2 * 59], 2000);
    EXPECT_EQ(out[2 * 60], 1000);
    EXPECT_EQ(sndIsPlaying(a), 0);
    EXPECT_EQ(sndIsPlaying(b), 0);
    sndPlay("nothing-by-this-name", SND_TYPE_SOUND);
    EXPECT_EQ(tableCount(), 1);
    EXPECT_EQ(countNamed("beep"), 1);
}

TEST_F(SndPlay, PlayWhilePlayingKeepsThePosition) {
    std::vector<int16_t> ramp(200);
    for (int i = 0; i < 200; ++i) ramp[i] = (int16_t)(i + 1);
    ASSERT_TRUE(writeFile("ramp.wav", wav(ramp, 44100, 1)));
    CSound* h = sndFindOrCreate("ramp.wav", SND_TYPE_SOUND);
    sndPlayHandle(h, 0);
    pull(50);
    sndPlayHandle(h, 0);
    EXPECT_EQ(pull(1)[0], 51);
    sndPause(h);
    pull(10);
    sndPlayHandle(h, -1);
    EXPECT_EQ(pull(1)[0], 52);  // a pause keeps the place
    sndStop(h);
    sndPlayHandle(h, -1);
    EXPECT_EQ(pull(1)[0], 1);  // a stop rewinds
}

TEST_F(SndPlay, CopiesSurviveTheOriginalsDeletion) {
    ASSERT_TRUE(writeFile("beep.wav", constantWav(1000, 300)));
    ASSERT_TRUE(writeText("data/snd/sound.ini", "[main]\nmaxvolume=1\n[beep]\nname=beep.wav\n"));
    sndLoadScript("data/snd/sound.ini");
    CSound* copy = sndPlay("beep", SND_TYPE_SOUND);
    ASSERT_NE(copy, nullptr);
    pull(10);
    sndUnloadScript("data/snd/sound.ini");
    EXPECT_EQ(sndFindByName("beep"), copy);  // only the copy is left
    EXPECT_EQ(mixShareCount(buf(copy)), 1);
    std::vector<int16_t> out = pull(20);
    EXPECT_EQ(out[0], 300);
    EXPECT_EQ(out[39], 300);
}

TEST_F(SndPlay, OnceSoundIsRefusedWhilePlaying) {
    ASSERT_TRUE(writeFile("beep.wav", constantWav(100, 1000)));
    ASSERT_TRUE(writeText("data/snd/sound.ini", "[main]\nmaxvolume=1\n[solo]\nname=beep.wav\nonce=1\n"));
    sndLoadScript("data/snd/sound.ini");
    CSound* table = sndFindByName("solo");
    EXPECT_EQ(sndPlay("solo", SND_TYPE_SOUND), table);
    EXPECT_EQ(sndPlay("solo", SND_TYPE_SOUND), nullptr);
    pull(200);
    EXPECT_EQ(sndPlay("solo", SND_TYPE_SOUND), table);
    EXPECT_EQ(tableCount(), 1);  // never copied, never auto-deleted
    EXPECT_FALSE(table->flags & SNDF_AUTODELETE);
}

TEST_F(SndPlay, TypeVolumeThresholdAndRange) {
    ASSERT_TRUE(writeFile("beep.wav", constantWav(100, 1000)));
    sndSetTypeVolume(0.0f, SND_TYPE_SOUND);
    EXPECT_EQ(sndPlay("beep.wav", SND_TYPE_SOUND), nullptr);
    EXPECT_EQ(tableCount(), 0);
    sndSetTypeVolume(0.01f, SND_TYPE_SOUND);
    EXPECT_NE(sndPlay("beep.wav", SND_TYPE_SOUND), nullptr);
    sndSetTypeVolume(7.0f, SND_TYPE_MUSIC);
    EXPECT_EQ(sndGetTypeVolume(SND_TYPE_MUSIC), 1.0f);
    // Types outside the volume table are refused, not read past its end.
    sndSetTypeVolume(0.5f, 9);
    EXPECT_EQ(sndGetTypeVolume(9), 0.0f);
    EXPECT_EQ(sndGetTypeVolume(-1), 0.0f);
    EXPECT_EQ(sndPlay("beep.wav", 9), nullptr);
    EXPECT_EQ(sndPlay("beep.wav", -3), nullptr);
}

TEST_F(SndPlay, NullHandlesAndNoDevice) {
    sndPlayHandle(nullptr, 1);
    sndStop(nullptr);
    sndPause(nullptr);
    sndSetVolume(nullptr, 1);
    sndSetPan(nullptr, 1);
    sndSetFreq(nullptr, 1);
    sndFade(nullptr, 4, nullptr);
    sndDelete(nullptr);
    sndRelease(nullptr);
    EXPECT_EQ(sndIsPlaying(nullptr), 0);
    EXPECT_STREQ(sndGetName(nullptr), "");
    EXPECT_EQ(sndGetFade(nullptr), 0u);
    sndPlayMusic(nullptr, 4, 1, nullptr);  // nothing current, nothing named
    sndPlayMusic("", 0, 0, nullptr);
    EXPECT_EQ(g_music, nullptr);
    sndStopMusic(1);
    sndFreeMusic();

    // A refused device: a silent game that still loads and "plays".
    sndDone();
    platHeadlessRefuseAudio(true);
    sndInit(0);
    platHeadlessRefuseAudio(false);
    EXPECT_EQ(sndIsInited(), 0);
    ASSERT_TRUE(writeFile("beep.wav", constantWav(100, 1000)));
    CSound* h = sndPlay("beep.wav", SND_TYPE_SOUND);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(buf(h), nullptr);
    EXPECT_EQ(sndIsPlaying(h), 0);
    EXPECT_EQ(mixBufferCount(), 0);
}

// ---------------------------------------------------------------- volume, pan, frequency

TEST_F(SndPlay, VolumePanAndFrequencyShapeTheMix) {
    ASSERT_TRUE(writeFile("tone.wav", constantWav(400, 20000)));
    ASSERT_TRUE(writeText("data/snd/sound.ini",
                          "[main]\nmaxvolume=1\n[centre]\nname=tone.wav\n[follow]\nname=tone.wav\npan=1\n"
                          "[quiet]\nname=tone.wav\nmaxvolume=0.5\nminvolume=0.1\n"));
    sndLoadScript("data/snd/sound.ini");
    struct Case {
        const char* name;
        float volume, pan;
        int32_t wantDb, wantPan;
    } cases[] = {
        {"centre", -1.0f, 0.5f, 0, 0},          // a variant pan of 0 stays centred
        {"follow", -1.0f, 0.5f, 0, 512},        // -sndVolumeToDb(0.5)
        {"follow", 0.5f, -1.0f, -512, -10000},  // full left
        {"quiet", 1.0f, 0.0f, -512, 0},         // maxvolume 0.5 at volume 1
        {"quiet", 0.0f, 0.0f, -1973, 0},        // minvolume 0.1 at volume 0
    };
    for (const Case& c : cases) {
        CSound* h = sndPlayEx(c.name, SND_TYPE_SOUND, c.volume, c.pan, -1.0f);
        ASSERT_NE(h, nullptr) << c.name;
        EXPECT_EQ(mixGetVolume(buf(h)), c.wantDb) << c.name;
        EXPECT_EQ(mixGetPan(buf(h)), c.wantPan) << c.name;
        std::vector<int16_t> out = pull(1);
        double l = 20000 * amp(c.wantDb) * (c.wantPan > 0 ? amp(-c.wantPan) : 1.0);
        double r = 20000 * amp(c.wantDb) * (c.wantPan < 0 ? amp(c.wantPan) : 1.0);
        EXPECT_NEAR(out[0], l, 1.5) << c.name;
        EXPECT_NEAR(out[1], r, 1.5) << c.name;
        sndStopAndRelease(h);
    }
    // The type volume scales every sound of its type at once.
    CSound* h = sndPlayEx("centre", SND_TYPE_SOUND, 1.0f, 0.0f, -1.0f);
    sndSetTypeVolume(0.5f, SND_TYPE_SOUND);
    EXPECT_EQ(mixGetVolume(buf(h)), -512);
    EXPECT_NEAR(pull(1)[0], 20000 * amp(-512), 1.5);
}

TEST_F(SndPlay, FrequencyIsRatioTimes44100Clamped) {
    std::vector<int16_t> ramp(400);
    for (int i = 0; i < 400; ++i) ramp[i] = (int16_t)(10 * (i + 1));
    ASSERT_TRUE(writeFile("ramp.wav", wav(ramp, 44100, 1)));
    struct Case {
        float ratio;
        uint32_t hz;
    } cases[] = {{0.001f, 100}, {10.0f, 200000}, {0.5f, 22050}, {2.0f, 88200}, {1.0f, 44100}, {-1.0f, 100}};
    CSound* h = sndFindOrCreate("ramp.wav", SND_TYPE_SOUND);
    for (const Case& c : cases) {
        sndSetFreq(h, c.ratio);
        EXPECT_EQ(mixGetFrequency(buf(h)), c.hz) << c.ratio;
    }
    // Twice the rate: every other frame of the data.
    sndSetFreq(h, 2.0f);
    sndPlayHandle(h, 0);
    std::vector<int16_t> out = pull(4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[2 * i], ramp[2 * i]) << i;
    // sndPlayEx leaves the frequency alone below 0.
    CSound* e = sndPlayEx("ramp.wav", SND_TYPE_SOUND, -1.0f, 0.0f, 0.5f);
    EXPECT_EQ(mixGetFrequency(buf(e)), 22050u);
}

TEST_F(SndPlay, PauseAllResumesExactlyThePlayingSounds) {
    ASSERT_TRUE(writeFile("beep.wav", constantWav(4000, 100)));
    CSound* a = sndNewSound("a", 0);
    CSound* b = sndNewSound("b", 0);
    CSound* c = sndNewSound("c", 0);
    for (CSound* s : {a, b, c}) {
        std::strcpy(s->variants[0].file, "beep.wav");
        ASSERT_EQ(s->variants[0].Load(0, 0), 0);
    }
    sndPlayHandle(a, 1);
    sndPlayHandle(b, 0);
    pull(10);
    sndPauseAll(0);
    EXPECT_EQ(sndIsPlaying(a) + sndIsPlaying(b) + sndIsPlaying(c), 0);
    EXPECT_EQ(pull(5)[0], 0);
    sndPauseAll(1);
    EXPECT_EQ(sndIsPlaying(a), 1);
    EXPECT_EQ(sndIsPlaying(b), 1);
    EXPECT_EQ(sndIsPlaying(c), 0);
    EXPECT_TRUE(mixIsLooping(buf(a)));
    EXPECT_FALSE(mixIsLooping(buf(b)));
    EXPECT_EQ(pull(1)[0], 200);
    EXPECT_FALSE((a->flags | b->flags | c->flags) & SNDF_PAUSED);
}

// ---------------------------------------------------------------- ticks and fades

using SndStream = SndEnv;

namespace {

// A streamed sound of `seconds` of mono 16-bit data at 44.1 kHz.
CSound* streamedTone(float seconds, int16_t value = 8000) {
    writeFile("long.wav", constantWav((int)(seconds * 44100), value));
    CSound* h = sndFindOrCreate("long.wav", SND_TYPE_MUSIC);
    return h && h->Current().IsStreamed() ? h : nullptr;
}

}  // namespace

TEST_F(SndStream, TickGating) {
    mixHeadlessFollowClock(true);  // the clock plays what its time spans
    CSound* h = streamedTone(3.0f);
    ASSERT_NE(h, nullptr);
    sndPlayHandle(h, 1);
    sndFade(h, SND_FADE_IN, nullptr);
    struct Step {
        uint32_t advance;
        int fromThread;
        int32_t fadeTime;  // after the tick
    } steps[] = {
        {49, 0, 1000},  // 49 ms: nothing
        {1, 0, 900},    // 50 ms: runs, 100 ms of fade whatever the time
        {60, 1, 900},   // the thread needs 100 ms
        {39, 1, 900},
        {1, 1, 800},
        {400, 0, 700},  // one step per processed tick, however late
    };
    for (const Step& s : steps) {
        platHeadlessAdvance(s.advance);
        sndTick(s.fromThread);
        EXPECT_EQ(h->fadeTime, s.fadeTime) << "after +" << s.advance << " thread " << s.fromThread;
    }
}

TEST_F(SndStream, FadeModes) {
    // The sound's volume is 1 and its maxvolume 1, so the applied volume is
    // the fade's factor.  Positions are seconds of data played.
    struct Case {
        uint32_t mode;
        float playedSeconds;  // before the steps
        int steps;
        int32_t wantDb;         // applied volume after the steps
        uint32_t wantMode;      // fade bits after
        int wantCallbacks;
        bool wantPlaying;
    } cases[] = {
        {SND_FADE_IN, 0.0f, 0, -10000, 4, 0, true},
        {SND_FADE_IN, 0.0f, 1, sndVolumeToDb(0.1f), 4, 0, true},
        {SND_FADE_IN, 0.0f, 5, -512, 4, 0, true},
        {SND_FADE_IN, 0.0f, 10, 0, 0, 1, true},
        {SND_FADE_OUT, 0.0f, 0, 0, 8, 0, true},
        {SND_FADE_OUT, 0.0f, 5, -512, 8, 0, true},
        {SND_FADE_OUT, 0.0f, 10, 0, 0, 1, false},  // stopped, volume restored
        {SND_FADE_END_ON_TIME, 0.0f, 10, 0, 16, 0, true},
        {SND_FADE_END_ON_TIME, 0.0f, 11, 0, 0, 1, true},
        {SND_FADE_OUT | SND_FADE_END_ON_TIME, 0.0f, 10, 0, 0, 1, false},
        {SND_FADE_IN_BY_POSITION, 0.0f, 0, -10000, 1, 0, true},
        {SND_FADE_IN_BY_POSITION, 0.5f, 1, -512, 1, 0, true},
        {SND_FADE_IN_BY_POSITION, 1.5f, 1, -10000, 1, 0, true},  // past the first second: left as it was
        {SND_FADE_OUT_BY_POSITION, 1.0f, 1, 0, 2, 0, true},
        {SND_FADE_OUT_BY_POSITION, 2.5f, 1, -512, 2, 0, true},
        {SND_FADE_END_ON_DATA, 2.0f, 1, 0, 32, 0, true},
        {SND_FADE_END_ON_DATA, 3.1f, 1, 0, 0, 1, false},  // played through: stopped and ended
        {SND_FADE_IN | SND_FADE_IN_BY_POSITION, 0.2f, 10, 0, 1, 1, true},  // the timed part ends, 1 stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.playedSeconds << " s, " << c.steps
                                        << " steps");
        CSound* h = streamedTone(3.0f);
        ASSERT_NE(h, nullptr);
        sndPlayHandle(h, 0);
        g_callbacks = 0;
        sndFade(h, c.mode, countCallback);
        // Play the data without ticks: only the position matters here.
        for (int n = (int)(c.playedSeconds * 44100); n > 0; n -= 44100) pull(n < 44100 ? n : 44100);
        {
            SndGuard g(sndLock());
            for (int i = 0; i < c.steps; ++i) h->Stream(100, 0, 0);
        }
        EXPECT_EQ(mixGetVolume(buf(h)), c.wantDb);
        EXPECT_EQ(sndGetFade(h), c.wantMode);
        EXPECT_EQ(g_callbacks, c.wantCallbacks);
        if (c.wantCallbacks) {
            EXPECT_EQ(g_callbackSound, h);
        }
        EXPECT_EQ(sndIsPlaying(h), c.wantPlaying ? 1 : 0);
        sndDelete(h);
    }
}

TEST_F(SndStream, PositionFadeInRepeatsOnEveryPassOfALoop) {
    CSound* h = streamedTone(1.5f);
    ASSERT_NE(h, nullptr);
    sndPlayHandle(h, 1);
    sndFade(h, SND_FADE_IN_BY_POSITION, nullptr);
    const struct {
        int frames;     // pulled before the step
        int32_t wantDb;
    } steps[] = {
        {22050, -512},    // 0.5 s into the first pass
        {33075, -512},    // 1.25 s: past the first second, left alone
        {22050, -1093},   // 1.75 s: 0.25 s into the second pass
        {55125, -10000},  // 3.0 s: the start of the third
    };
    for (const auto& st : steps) {
        for (int n = st.frames; n > 0; n -= 22050) pull(n < 22050 ? n : 22050);
        {
            SndGuard g(sndLock());
            h->Stream(100, 0, 0);
        }
        EXPECT_EQ(mixGetVolume(buf(h)), st.wantDb);
    }
    EXPECT_EQ(sndGetFade(h), (uint32_t)SND_FADE_IN_BY_POSITION);
    EXPECT_EQ(sndIsPlaying(h), 1);
}

// Every byte of a non-looping stream reaches the device, then it stops
// by itself (and not a ring ahead of the ear).
TEST_F(SndStream, NonLoopingStreamDeliversEveryByteThenStops) {
    const int frames = 60000;  // 240,000 bytes: about two rings, not a whole number of them
    std::vector<int16_t> data = pattern(frames);
    ASSERT_TRUE(writeFile("long.wav", wav(data)));
    CSound* h = sndFindOrCreate("long.wav", SND_TYPE_MUSIC);
    ASSERT_TRUE(h && h->Current().IsStreamed());
    sndPlayHandle(h, 0);
    std::vector<int16_t> got;
    int stoppedAt = -1;
    for (int turn = 0; turn < 40 && stoppedAt < 0; ++turn) {
        run(50, &got);
        if (!sndIsPlaying(h)) stoppedAt = turn;
        // Still playing while data is left to play.
        if (got.size() / 2 < (size_t)frames) {
            ASSERT_EQ(sndIsPlaying(h), 1) << "stopped early at turn " << turn;
        }
    }
    ASSERT_GE(got.size(), data.size());
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(got[i], data[i]) << "sample " << i;
    for (size_t i = data.size(); i < got.size(); ++i) ASSERT_EQ(got[i], 0) << "after the end, sample " << i;
    // Stopped within the tick after the data ran out.
    EXPECT_EQ(stoppedAt, frames / 2205);
    EXPECT_EQ(sndIsPlaying(h), 0);
}

TEST_F(SndStream, LoopingStreamRepeatsWithoutAGap) {
    const int frames = 30000;  // shorter than the ring
    std::vector<int16_t> data = pattern(frames, 3);
    ASSERT_TRUE(writeFile("loop.wav", wav(data)));
    CSound* h = sndFindOrCreate("loop.wav", SND_TYPE_MUSIC);
    ASSERT_TRUE(h && h->Current().IsStreamed());
    sndPlayHandle(h, 1);
    std::vector<int16_t> got;
    for (int turn = 0; turn < 40; ++turn) run(50, &got);  // 2 s: about three passes
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], data[i % data.size()]) << "sample " << i;
    EXPECT_EQ(sndIsPlaying(h), 1);
}

TEST_F(SndStream, LoopingMultiVariantSwitchesAtTheEndOfAPass) {
    const int frames = 22050;  // half a second each
    ASSERT_TRUE(writeFile("v0.wav", constantWav(frames, 1000)));
    ASSERT_TRUE(writeFile("v1.wav", constantWav(frames, 2000)));
    ASSERT_TRUE(writeText("data/snd/music.ini",
                          "[main]\nmaxvolume=1\nmode=1\n[both]\nname0=a\nname1=b\n[a]\nname=v0.wav\n"
                          "[b]\nname=v1.wav\n"));
    sndLoadScript("data/snd/music.ini");
    CSound* h = sndFindOrCreate("both", SND_TYPE_MUSIC);
    ASSERT_NE(h, nullptr);
    sndPlayHandle(h, 1);
    std::vector<int16_t> got;
    for (int turn = 0; turn < 60; ++turn) run(50, &got);
    // Passes follow each other without silence, each a whole variant (the
    // same variant twice in a row makes one run of two passes).
    bool seen[2] = {false, false};
    size_t i = 0;
    while (i < got.size()) {
        int16_t v = got[i];
        ASSERT_TRUE(v == 1000 || v == 2000) << "frame " << i / 2 << " holds " << v;
        seen[v / 1000 - 1] = true;
        size_t j = i;
        while (j < got.size() && got[j] == v) ++j;
        if (j < got.size()) {
            EXPECT_EQ((j - i) / 2 % frames, 0u) << "pass at frame " << i / 2;
        }
        i = j;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

namespace {
void deleteCallback(CSound* s) {
    ++g_callbacks;
    sndDelete(s);
}
}  // namespace

// Playing a stream whose data has already played through (no tick since)
// ends its fade in the prime; a callback that deletes the sound there must
// not leave the play working on a freed sound.
TEST_F(SndStream, PrimeWhoseFadeCallbackDeletesTheSound) {
    CSound* h = streamedTone(0.1f);
    ASSERT_NE(h, nullptr);
    sndPlayHandle(h, 0);
    g_callbacks = 0;
    sndFade(h, SND_FADE_END_ON_DATA, deleteCallback);
    pull(8820);  // 0.2 s: past the end, before any tick
    sndPlayHandle(h, -1);
    EXPECT_EQ(g_callbacks, 1);
    EXPECT_EQ(tableCount(), 0);
    EXPECT_EQ(mixBufferCount(), 0);
}

// A non-looping multi-variant stream also takes a new variant when its data
// has played through: a "once" sound (never copied) varies from play to play.
TEST_F(SndStream, OnceMultiVariantStreamTakesANewVariantAfterEachPlay) {
    ASSERT_TRUE(writeFile("v0.wav", constantWav(4410, 1000)));
    ASSERT_TRUE(writeFile("v1.wav", constantWav(4410, 2000)));
    ASSERT_TRUE(writeFile("v2.wav", constantWav(4410, 3000)));
    ASSERT_TRUE(writeText("data/snd/sound.ini",
                          "[main]\nmaxvolume=1\nmode=1\n[solo]\nonce=1\nname0=a\nname1=b\nname2=c\n"
                          "[a]\nname=v0.wav\n[b]\nname=v1.wav\n[c]\nname=v2.wav\n"));
    sndLoadScript("data/snd/sound.ini");
    uint32_t seed = SND_VARIANT_SEED_INITIAL;
    auto next = [&seed] {
        seed = seed * 214013u + 2531011u;
        return (int)((((seed >> 16) & 0x7FFF) * 3u) >> 15);
    };
    CSound* solo = sndFindByName("solo");
    ASSERT_NE(solo, nullptr);
    ASSERT_EQ(solo->VariantIndex(), next());
    for (int play = 0; play < 6; ++play) {
        const int variant = solo->VariantIndex();
        ASSERT_EQ(sndPlay("solo", SND_TYPE_SOUND), solo) << play;
        std::vector<int16_t> got;
        for (int turn = 0; turn < 10 && sndIsPlaying(solo); ++turn) run(50, &got);
        EXPECT_EQ(sndIsPlaying(solo), 0) << play;
        EXPECT_EQ(got[0], 1000 * (variant + 1)) << play;
        EXPECT_EQ(solo->VariantIndex(), next()) << play;
    }
}

// ---------------------------------------------------------------- music

using SndMusic = SndEnv;

namespace {

void writeMusicScript() {
    writeFile("a.wav", constantWav(88200, 1000));
    writeFile("b.wav", constantWav(88200, 2000));
    writeText("data/snd/music.ini",
              "[main]\nmode=1\nmaxvolume=1\n[track_a]\nname=a.wav\n[track_b]\nname=b.wav\nmaxvolume=0.5\n");
}

}  // namespace

TEST_F(SndMusic, SameNameIsLeftAloneStoppedTrackRestarts) {
    writeMusicScript();
    sndLoadScript("data/snd/music.ini");
    sndPlayMusic("track_a", 0, 1, nullptr);
    CSound* a = g_music;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(sndIsMusicPlaying(), 1);
    pull(13230);
    uint64_t played = mixGetPlayedBytes(buf(a));
    EXPECT_GT(played, 0u);
    sndPlayMusic("track_a", SND_FADE_IN, 1, nullptr);
    EXPECT_EQ(g_music, a);
    EXPECT_EQ(mixGetPlayedBytes(buf(a)), played);
    EXPECT_EQ(sndGetFade(a), 0u);
    sndPlayMusic(nullptr, 0, 1, nullptr);  // no name: the current track
    EXPECT_EQ(g_music, a);
    sndStop(a);
    sndPlayMusic("track_a", SND_FADE_IN, 0, countCallback);
    EXPECT_EQ(g_music, a);
    EXPECT_EQ(sndIsPlaying(a), 1);
    EXPECT_EQ(sndGetFade(a), (uint32_t)SND_FADE_IN);
    EXPECT_FALSE(a->Loops());
    EXPECT_EQ(mixGetPlayedBytes(buf(a)), 0u);
}

TEST_F(SndMusic, CrossFadeOutThenTheNextFadesIn) {
    writeMusicScript();
    sndLoadScript("data/snd/music.ini");
    sndPlayMusic("track_a", 0, 1, nullptr);
    CSound* a = g_music;
    run(100);
    g_callbacks = 0;
    sndPlayMusic("track_b", SND_FADE_OUT, 1, countCallback);
    EXPECT_EQ(g_music, a);
    ASSERT_NE(g_nextMusic, nullptr);
    EXPECT_EQ(sndGetFade(a), (uint32_t)(SND_FADE_OUT | SND_FADE_END_ON_TIME));
    for (int tick = 1; tick <= 9; ++tick) {
        run(100);
        EXPECT_EQ(g_music, a) << tick;
        EXPECT_EQ(mixGetVolume(buf(a)), sndVolumeToDb(1.0f * (float)(1000 - 100 * tick) / 1000.0f)) << tick;
    }
    CSound* b = g_nextMusic;
    run(100);  // the tenth tick ends the fade-out
    EXPECT_EQ(g_music, b);
    EXPECT_EQ(g_nextMusic, nullptr);
    EXPECT_EQ(sndIsPlaying(a), 0);
    EXPECT_TRUE(a->flags & SNDF_AUTODELETE);
    EXPECT_EQ(sndGetFade(b), (uint32_t)SND_FADE_IN);  // never the caller's fade-out
    EXPECT_EQ(sndIsPlaying(b), 1);
    EXPECT_TRUE(b->Loops());
    EXPECT_EQ(mixGetVolume(buf(b)), -10000);
    for (int tick = 1; tick <= 10; ++tick) run(100);
    EXPECT_EQ(sndGetFade(b), 0u);
    EXPECT_EQ(g_callbacks, 1);  // the caller's callback ends the fade-in
    EXPECT_EQ(mixGetVolume(buf(b)), -512);  // track_b's maxvolume 0.5
    sndCollectGarbage();
    EXPECT_EQ(countNamed("track_a"), 1);  // the script's, not the old copy
    std::vector<int16_t> out = pull(1);
    EXPECT_NEAR(out[0], 2000 * amp(-512), 1.5);
}

TEST_F(SndMusic, WithoutAFadeTheTrackIsReplacedAtOnce) {
    writeMusicScript();
    sndLoadScript("data/snd/music.ini");
    sndPlayMusic("track_a", 0, 1, nullptr);
    CSound* a = g_music;
    sndPlayMusic("track_b", SND_FADE_IN, 1, nullptr);
    EXPECT_NE(g_music, a);
    EXPECT_STREQ(sndGetName(g_music), "track_b");
    EXPECT_EQ(sndGetFade(g_music), (uint32_t)SND_FADE_IN);
    EXPECT_EQ(sndIsPlaying(a), 0);
    sndCollectGarbage();
    EXPECT_EQ(countNamed("track_a"), 1);
    // Replacing a track during a cross-fade drops the track that waited for it.
    sndPlayMusic("track_a", SND_FADE_OUT, 1, nullptr);
    ASSERT_NE(g_nextMusic, nullptr);
    sndPlayMusic("track_a", 0, 1, nullptr);
    EXPECT_STREQ(sndGetName(g_music), "track_a");
    EXPECT_EQ(g_nextMusic, nullptr);
    sndCollectGarbage();
    EXPECT_EQ(countNamed("track_a"), 2);  // the script's and the current one
    EXPECT_EQ(countNamed("track_b"), 1);
}

TEST_F(SndMusic, StopMusicFadesOnceThenStops) {
    writeMusicScript();
    sndLoadScript("data/snd/music.ini");
    sndPlayMusic("track_a", 0, 1, nullptr);
    CSound* a = g_music;
    sndStopMusic(1);
    run(100);
    EXPECT_EQ(a->fadeTime, 900);
    sndStopMusic(1);
    EXPECT_EQ(a->fadeTime, 900);  // the running fade-out goes on
    for (int i = 0; i < 9; ++i) run(100);
    EXPECT_EQ(sndIsMusicPlaying(), 0);
    EXPECT_EQ(g_music, a);  // stopped, kept for a restart
    sndPlayMusic("track_a", 0, 1, nullptr);
    EXPECT_EQ(sndIsMusicPlaying(), 1);
    sndStopMusic(0);
    EXPECT_EQ(sndIsMusicPlaying(), 0);
    sndFreeMusic();
    EXPECT_EQ(g_music, nullptr);
}

TEST_F(SndMusic, LoadMusicByFileScriptOrSection) {
    writeMusicScript();
    // Not loaded as a script: the section is read from the file.
    CSound* s = sndLoadMusic("track_b");
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(sndGetName(s), "b.wav");
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_TRUE(s->Current().IsStreamed());  // music below 1 MB still streams
    EXPECT_EQ(sndLoadMusic("no_such_track"), nullptr);
    EXPECT_EQ(sndLoadMusic(""), nullptr);
    writeFile("c.ogg", {});
    CSound* c = sndLoadMusic("c.ogg");  // by file name; undecodable, so silent
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(buf(c), nullptr);
}

// ---------------------------------------------------------------- scripts

using SndScript = SndEnv;

TEST_F(SndScript, SectionsVariantsAndFallbacks) {
    ASSERT_TRUE(writeFile("a.wav", constantWav(100, 100)));
    ASSERT_TRUE(writeFile("b.wav", constantWav(100, 200)));
    ASSERT_TRUE(writeText("data/snd/sound.ini",
                          "[main]\nmaxvolume=0.8\nname=a.wav\nname0=va\npan_factor=2\n"
                          "[one]\nname=a.wav\nname0=vb\n"
                          "[multi]\nname0=va\nname1=vb\nname2=\nname3=va\n"
                          "[va]\nname=a.wav\nmaxvolume=0.5\nmaxfrq=0\nminfrq=3\n"
                          "[vb]\nname=b.wav\nmaxfrq=1.5\nminfrq=0.5\nr=3\npan=2\n"
                          "[loud]\nname=a.wav\nmaxvolume=3\nloop=1\n"
                          "[streamy]\nname=a.wav\nmode=1\n"
                          "[bare]\nloop=1\n"));
    platHeadlessClearMessageBoxes();
    sndLoadScript("data/snd/sound.ini");
    EXPECT_EQ(sndFindByName("main"), nullptr);
    EXPECT_EQ(tableCount(), 7);  // variant sections are sounds too

    CSound* one = sndFindByName("one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->VariantCount(), 1);
    EXPECT_STREQ(one->variants[0].file, "a.wav");
    EXPECT_FLOAT_EQ(one->variants[0].maxVolume, 0.8f);  // from [main]
    EXPECT_EQ(one->Type(), SND_TYPE_SOUND);

    CSound* multi = sndFindByName("MULTI");  // names compare without case
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->VariantCount(), 2);  // stops at the empty name2
    EXPECT_STREQ(multi->variants[0].file, "a.wav");
    EXPECT_STREQ(multi->variants[1].file, "b.wav");
    EXPECT_FLOAT_EQ(multi->variants[0].maxVolume, 0.5f);
    EXPECT_FLOAT_EQ(multi->variants[0].maxFreq, 1.0f);  // maxfrq 0: both 1
    EXPECT_FLOAT_EQ(multi->variants[0].minFreq, 1.0f);
    EXPECT_FLOAT_EQ(multi->variants[1].maxFreq, 1.5f);
    EXPECT_FLOAT_EQ(multi->variants[1].minFreq, 0.5f);
    EXPECT_EQ(multi->variants[1].r, 9);
    EXPECT_FLOAT_EQ(multi->variants[1].pan, 1.0f);
    EXPECT_NE(multi->variants[0].buffer, nullptr);
    EXPECT_NE(multi->variants[1].buffer, nullptr);
    EXPECT_LT(multi->VariantIndex(), 2);

    CSound* loud = sndFindByName("loud");
    EXPECT_FLOAT_EQ(loud->variants[0].maxVolume, 1.0f);
    EXPECT_TRUE(loud->Loops());

    CSound* streamy = sndFindByName("streamy");
    EXPECT_EQ(streamy->Type(), SND_TYPE_MUSIC);
    EXPECT_TRUE(streamy->variants[0].IsStreamed());  // a short mode=1 sound streams
    // and its copies stream as well, whatever type they are played as.
    CSound* copy = sndPlay("streamy", SND_TYPE_SOUND);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->variants[0].IsStreamed());

    // [main]'s name and name0 are no fallback: "bare" has no file.
    CSound* bare = sndFindByName("bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->VariantCount(), 1);
    EXPECT_STREQ(bare->variants[0].file, "");
    EXPECT_EQ(bare->variants[0].buffer, nullptr);

    // vb is read twice: as multi's variant and as a sound of its own.
    const char* want[] = {"Sounds script: pan>1", "Sounds script: pan>1", "Sounds script: maxVolume>1"};
    ASSERT_EQ(platHeadlessMessageBoxCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const char *text, *caption;
        platHeadlessMessageBox(i, &text, &caption);
        EXPECT_STREQ(text, want[i]);
        EXPECT_STREQ(caption, "Warning");
    }

    sndUnloadScript("data/snd/sound.ini");
    EXPECT_EQ(tableCount(), 1);  // the copy played above
    sndLoadScript("data/snd/missing.ini");
    EXPECT_EQ(tableCount(), 1);
}

TEST_F(SndScript, VariantsArePickedByTheGenerator) {
    ASSERT_TRUE(writeFile("a.wav", constantWav(10, 100)));
    ASSERT_TRUE(writeFile("b.wav", constantWav(10, 200)));
    ASSERT_TRUE(writeFile("c.wav", constantWav(10, 300)));
    ASSERT_TRUE(writeText("data/snd/sound.ini",
                          "[main]\nmaxvolume=1\n[three]\nname0=a\nname1=b\nname2=c\n[a]\nname=a.wav\n"
                          "[b]\nname=b.wav\n[c]\nname=c.wav\n"));
    sndLoadScript("data/snd/sound.ini");
    uint32_t seed = SND_VARIANT_SEED_INITIAL;
    auto next = [&seed] {
        seed = seed * 214013u + 2531011u;
        return (int)((((seed >> 16) & 0x7FFF) * 3u) >> 15);
    };
    EXPECT_EQ(sndFindByName("three")->VariantIndex(), next());
    int seen[3] = {};
    for (int i = 0; i < 30; ++i) {
        CSound* h = sndPlay("three", SND_TYPE_SOUND);
        int want = next();
        ASSERT_EQ(h->VariantIndex(), want);
        int16_t v = pull(1)[0];
        EXPECT_EQ(v, 100 * (want + 1));
        ++seen[want];
        pull(20);
    }
    EXPECT_GT(seen[0] * seen[1] * seen[2], 0);
}

TEST_F(SndScript, SoundPan) {
    struct Case {
        const char* factor;  // null: no key
        int x;
        float want;
    } cases[] = {
        {"1", 400, 0.0f},  {"1", 600, 0.25f}, {"1", 0, -1.0f},  {"1", 800, 1.0f},
        {"0.5", 600, 1.0f}, {"2", 200, -0.0625f}, {"0", 700, 0.0f}, {nullptr, 100, 0.0f},
    };
    for (const Case& c : cases) {
        std::string ini = "[main]\n";
        if (c.factor) ini += std::string("pan_factor=") + c.factor + "\n";
        ASSERT_TRUE(writeText("data/snd/sound.ini", ini));
        iniFreeAll();
        sndResetPanFactor();
        EXPECT_FLOAT_EQ(SoundPan(c.x), c.want) << (c.factor ? c.factor : "none") << " x " << c.x;
    }
    // Only the first value counts for the run.
    ASSERT_TRUE(writeText("data/snd/sound.ini", "[main]\npan_factor=1\n"));
    iniFreeAll();
    sndResetPanFactor();
    EXPECT_FLOAT_EQ(SoundPan(600), 0.25f);
    ASSERT_TRUE(writeText("data/snd/sound.ini", "[main]\npan_factor=0.5\n"));
    iniFreeAll();
    EXPECT_FLOAT_EQ(SoundPan(600), 0.25f);
}

TEST_F(SndScript, LogListsTheTable) {
    ASSERT_TRUE(writeFile("a.wav", constantWav(10, 100)));
    sndNewSound("plain", SND_TYPE_SOUND);
    sndPlay("a.wav", SND_TYPE_MUSIC);
    sndLogSounds();  // must not crash on any slot; the text goes to the log
    SUCCEED();
}
