// What the window holds of the shared libraries: games started again and
// again, and a second LoadCommon, keep the pictures, the font and the
// sounds as one start does; a window gone leaves the library's own
// ("once") sound to the next window.
#include <gtest/gtest.h>

#include <string>

#include "engine/gr/font.h"
#include "engine/snd/snd.h"
#include "engine/snd/snd_sound.h"
#include "tests/engine/snd_fixtures.h"
#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace mgtest;

// The opening sound is the library's own; the dryer's are copied for
// whoever asks.
constexpr const char* kSounds =
    "[main]\r\nmaxvolume=1\r\n"
    "[gp_mgame]\r\nname=data/snd/open.wav\r\nonce=1\r\n"
    "[mg_02_1_dry_start]\r\nname=data/snd/dry.wav\r\n"
    "[mg_02_1_dry_loop]\r\nname=data/snd/dry.wav\r\nloop=1\r\n"
    "[mg_02_1_dry_stop]\r\nname=data/snd/dry.wav\r\n";

class ResourceTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        window.reset();  // made again once the sounds and the font are there
        sndInit(0);
        ASSERT_TRUE(sndtest::writeFile("data/snd/open.wav", sndtest::wav(sndtest::pattern(44100))));
        ASSERT_TRUE(sndtest::writeFile("data/snd/dry.wav", sndtest::wav(sndtest::pattern(4410))));
        ASSERT_TRUE(sndtest::writeText("data/snd/sound.ini", kSounds));
        sndLoadScript("data/snd/sound.ini");
        std::string glyphs = "8 96\n";
        for (int c = 32; c < 128; ++c) glyphs += std::to_string(c) + " " + std::to_string((c - 32) * 4) + " 0 4\n";
        WriteText("pics/font.fh", glyphs);
        WritePicture("pics/font.tga", 4 * 96, 8, SdRgba{255, 255, 255, 255});
        std::string shower = ShowerIni(Spots(6, 3));
        shower.replace(0, 8, "[main]\r\nfont=pics/font.tga\r\n");
        WriteText(std::string(kEpisode) + "/MiniGame/shower.ini", shower);
        iniFreeAll();
        window = std::make_unique<CMiniGameWindow>(nullptr, kEpisode);
    }
    void TearDown() override {
        window.reset();
        sndDone();
        MiniGameTest::TearDown();
    }

    // Released copies go at the library's next collection.
    static int SoundCount() {
        sndCollectGarbage();
        SndGuard g(sndLock());
        int n = 0;
        for (int32_t i = 0; i < g_soundTable.count; ++i) n += g_soundTable.Get(i) != nullptr;
        return n;
    }
    // A whole wash: opened, ended by the time-out, shrunk away.
    void PlayOnce() {
        Open(MG_WASH);
        window->endCountdown = 255;
        Step(80);
        ASSERT_EQ(window->type, MINIGAME_NONE);
    }
};

TEST_F(ResourceTest, RepeatedStartsAndASecondLoadCommonHoldWhatOneStartHolds) {
    PlayOnce();
    ASSERT_NE(window->gameFont, nullptr);
    ASSERT_NE(window->sprBack, nullptr);
    const uint32_t font = window->gameFont->refCount, back = window->sprBack->refCount,
                   face = window->avatars[0].sprSmile->refCount;
    const int sounds = SoundCount();
    for (int i = 0; i < 3; ++i) PlayOnce();
    window->LoadCommon();  // the next episode's first level
    PlayOnce();
    EXPECT_EQ(window->gameFont->refCount, font);
    EXPECT_EQ(window->sprBack->refCount, back);
    EXPECT_EQ(window->avatars[0].sprSmile->refCount, face);
    EXPECT_EQ(SoundCount(), sounds);
    // The window's own copies go with it; the library keeps its four.
    window.reset();
    EXPECT_EQ(SoundCount(), 4);
}

TEST_F(ResourceTest, TheLibrarysOwnSoundOutlivesTheWindowThatPlayedIt) {
    CSound* shared = sndFindByName("gp_mgame");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(window->sndOpen, shared);
    window->Start(MG_WASH, lion.get(), kEpisode);
    EXPECT_EQ(sndIsPlaying(shared), 1);
    window.reset();
    ASSERT_EQ(sndFindByName("gp_mgame"), shared);
    sndStop(shared);
    // The next level's window opens with the same sound.
    window = std::make_unique<CMiniGameWindow>(nullptr, kEpisode);
    EXPECT_EQ(window->sndOpen, shared);
    window->Start(MG_WASH, lion.get(), kEpisode);
    EXPECT_EQ(sndIsPlaying(shared), 1);
}

}  // namespace
