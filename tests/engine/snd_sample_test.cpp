// The sample game's sound scripts and files load, stream and play.
#include "snd_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Runs each test inside the built sample game's directory, because the scripts are named by
// relative paths. Without that build the tests are skipped, not failed.
class SndSample : public SndEnv {
protected:
    void SetUp() override {
        // Comes before the chdir, so the base creates its data/snd from the starting directory.
        SndEnv::SetUp();
        // An empty home_ makes the chdir in TearDown fail, which is then reported.
        if (!getcwd(home_, sizeof(home_))) home_[0] = 0;
        std::string game = PARKGAME_SAMPLE_OUT;
        if (access((game + "/data/snd/sound.ini").c_str(), R_OK) != 0 || chdir(game.c_str()) != 0)
            GTEST_SKIP() << "no sample game at " << game << " (build the sample_game target)";
        // Reached only after a successful chdir. The skip above returns early, and TearDown, which
        // still runs, then leaves the directory alone.
        moved_ = true;
    }
    void TearDown() override {
        if (moved_ && chdir(home_) != 0) ADD_FAILURE() << "cannot return to " << home_;
        SndEnv::TearDown();
    }
    char home_[4096] = {};
    bool moved_ = false;
};

}  // namespace

TEST_F(SndSample, ScriptsDeclareWhatTheGameNeeds) {
    for (const char* file : {"data/snd/sound.ini", "data/snd/music.ini"}) {
        // The defaults of 0 make a missing key fail the check; for name it is the reverse, null
        // says that [main] has none.
        EXPECT_FLOAT_EQ(iniGetFloat(file, "main", "maxvolume", 0.0f), 1.0f) << file;
        EXPECT_NE(iniGetFloat(file, "main", "pan_factor", 0.0f), 0.0f) << file;
        EXPECT_EQ(iniGetString(file, "main", "name", nullptr), nullptr) << file;
    }
    sndLoadScript("data/snd/sound.ini");
    sndLoadScript("data/snd/music.ini");
    // Collected over the whole table: one sound of each kind is enough.
    bool multi = false, looping = false, bigStream = false, shortMusicMode = false;
    {
        SndGuard g(sndLock());
        for (int32_t i = 0; i < g_soundTable.count; ++i) {
            CSound* s = g_soundTable.Get(i);
            if (!s) continue;
            for (int v = 0; v < s->VariantCount(); ++v) {
                const CSoundVariant& var = s->variants[v];
                EXPECT_NE(var.file[0], 0) << s->name << " variant " << v;
                EXPECT_NE(var.buffer, nullptr) << s->name << " " << var.file << " did not load";
                EXPECT_GT(var.maxVolume, 0.0f) << s->name;
            }
            multi |= s->VariantCount() > 1;
            looping |= s->Loops();
            const CSoundVariant& c = s->Current();
            // A plain sound that streams because of its size. The next condition wants the
            // opposite, data small enough to be static that streams as music, and leaves out the
            // music_ tracks. IsStreamed is tested before the decoder is used.
            if (c.IsStreamed() && s->Type() == SND_TYPE_SOUND && c.decoder->dataSize > (int32_t)SND_STATIC_MAX)
                bigStream = true;
            if (c.IsStreamed() && s->Type() == SND_TYPE_MUSIC && c.decoder->dataSize <= (int32_t)SND_STATIC_MAX &&
                std::string(s->name).rfind("music_", 0) != 0)
                shortMusicMode = true;
        }
    }
    EXPECT_TRUE(multi);
    EXPECT_TRUE(looping);
    EXPECT_TRUE(bigStream);
    EXPECT_TRUE(shortMusicMode);
    for (const char* track : {"music_menu", "music_level", "music_level1", "music_level2"}) {
        CSound* s = sndFindByName(track);
        ASSERT_NE(s, nullptr) << track;
        EXPECT_EQ(s->Type(), SND_TYPE_MUSIC) << track;
        EXPECT_TRUE(s->Current().IsStreamed()) << track;
        EXPECT_EQ(s->Current().decoder->format.samplesPerSec, 44100u) << track;
    }
    sndUnloadScript("data/snd/sound.ini");
    sndUnloadScript("data/snd/music.ini");
    // Nothing was played, so no copies exist and unloading both scripts must empty the table.
    EXPECT_EQ(tableCount(), 0);
}

TEST_F(SndSample, MenuMusicFadesInAndIsHeard) {
    sndLoadScript("data/snd/music.ini");
    sndPlayMusic("music_menu", SND_FADE_IN, 1, nullptr);
    ASSERT_EQ(sndIsMusicPlaying(), 1);
    std::vector<int16_t> got;
    // Each turn captures 2205 frames, 4410 samples, before its tick runs.
    for (int i = 0; i < 40; ++i) run(50, &got);  // 2 s
    auto peak = [&](size_t from, size_t to) {
        int p = 0;
        for (size_t i = from; i < to && i < got.size(); ++i) p = std::max(p, std::abs((int)got[i]));
        return p;
    };
    // Samples, not frames: two channels make 88200 a second.
    const size_t second = 2 * 44100;
    EXPECT_EQ(peak(0, 2 * 2205), 0);           // applied as 0 until the first tick
    // A timed fade lasts 1000 ms and loses 100 per processed tick, so ten turns, half a second,
    // finish it well before this window.
    EXPECT_GT(peak(second, 2 * second), 3000);  // faded in by now
    EXPECT_EQ(sndGetFade(g_music), 0u);
}
