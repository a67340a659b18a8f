// The hidden-picture tests' game folder, written by each test into a
// folder of its own: a game's config with the objects the test chooses
// (solid TGA pictures), the two windows' layouts with just the children
// the game and the tests use, the texts, and a player with a current
// level.  Helpers step the game through its phases.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gr/display.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/snd/snd.h"
#include "engine/util/front_rand.h"
#include "game/game_progress.h"
#include "minigames/hidden_picture_game.h"
#include "minigames/hidden_picture_loading.h"
#include "minigames/hidden_picture_result.h"
#include "tests/frontend/headless_world.h"
#include "tests/game/object_fixture.h"
#include "tools/sampledata/sd_audio.h"

namespace hptest {

using namespace objtest;

constexpr const char* kDir = "data/interface/hidden_picture/";

struct sObj {
    int x, y, w, h;  // w 0: no picture file
};

inline std::string Config(int duration, int penalty, const std::vector<sObj>& objs) {
    std::string t = "[general]\r\nduration=" + std::to_string(duration) + "\r\npenalty=" + std::to_string(penalty) +
                    "\r\nscores_per_object=100\r\nscores_per_second=10\r\n";
    for (size_t i = 0; i < objs.size(); ++i) {
        char head[96];
        std::snprintf(head, sizeof head, "[obj_%02d]\r\nx=%d\r\ny=%d\r\nobj=o%zu.tga\r\nicon=i%zu.tga\r\n", (int)i + 1,
                      objs[i].x, objs[i].y, i, i);
        t += head;
    }
    return t;
}

constexpr const char* kLoadingIni =
    "[day_var]\r\ntype=text\r\nx=10\r\ny=10\r\nxs=100\r\nys=20\r\n"
    "[goal_var]\r\ntype=text\r\nx=10\r\ny=40\r\nxs=100\r\nys=20\r\n"
    "[hint_text_var]\r\ntype=text\r\nx=10\r\ny=70\r\nxs=300\r\nys=60\r\n"
    "[progress]\r\ntype=progress\r\nx=100\r\ny=400\r\nxs=400\r\nys=20\r\n"
    "[loading]\r\ntype=text\r\nx=100\r\ny=430\r\nxs=400\r\nys=20\r\n"
    "[press_any_key]\r\ntype=text\r\nx=100\r\ny=430\r\nxs=400\r\nys=20\r\n";

constexpr const char* kResultIni =
    "[trash_txt_v]\r\nx=440\r\ny=176\r\nxs=120\r\nys=30\r\n"
    "[time_txt_v]\r\nx=440\r\ny=216\r\nxs=120\r\nys=30\r\n"
    "[scores_txt_v]\r\nx=440\r\ny=276\r\nxs=120\r\nys=30\r\n"
    "[tscores_txt_v]\r\nx=440\r\ny=336\r\nxs=120\r\nys=30\r\n"
    "[glow_1]\r\nx=410\r\ny=324\r\nxs=180\r\nys=56\r\n"
    "[continue]\r\nx=325\r\ny=430\r\nxs=150\r\nys=44\r\n"
    "[clock_spr]\r\nx=156\r\ny=212\r\nxs=36\r\nys=36\r\n"
    "[trash_spr]\r\nx=156\r\ny=172\r\nxs=36\r\nys=36\r\n";

constexpr const char* kTexts =
    "#HIDDENPICTURE_COMBOSTRING=Combo %d! 100%\r\n"
    "#HIDDENPICTURE_LWND_TARGET_EP1=meadow\r\n#HIDDENPICTURE_LWND_TARGET_EP2=pond\r\n"
    "#HIDDENPICTURE_LWND_TARGET_EP3=garden\r\n#HIDDENPICTURE_WINSTRING=Won\r\n";

constexpr int kBefore = 5000;  // the running total before the game
constexpr int kLevel = 8;

class HiddenPictureTest : public ::testing::Test {
protected:
    fs::path home;
    cHiddenPictureGame* game = nullptr;

    void SetUp() override {
        home = EnterOwnFolder();
        ASSERT_TRUE(fronttest::OpenHeadlessWorld(u"hidden picture"));
        WriteText(std::string(kDir) + "loading_wnd.ini", kLoadingIni);
        WriteText(std::string(kDir) + "result_wnd.ini", kResultIni);
        WriteText("data/translation.ini", kTexts);
        profileSelectPlayer("Kim");
        profileGameIniWriteString("main", "cur_player", "Kim");
        InitGameProgress();
        profileSetInt("CUR", "LEVEL", kLevel);
        g_progress.level = kLevel;
        g_progress.totalScores = kBefore;
        FrontRandReset();
        iniFreeAll();
    }
    void TearDown() override {
        delete game;
        game = nullptr;
        FreeGameProgress();
        fronttest::CloseHeadlessWorld();
        fs::current_path(home);
    }

    // Game n's config and its object pictures (each its own colour).
    void WriteGame(int n, int duration, int penalty, const std::vector<sObj>& objs) {
        const std::string dir = std::string(kDir) + "game_" + std::to_string(n) + "/";
        WriteText(dir + "config.ini", Config(duration, penalty, objs));
        for (size_t i = 0; i < objs.size(); ++i) {
            if (objs[i].w == 0) continue;
            WritePicture(dir + "o" + std::to_string(i) + ".tga", objs[i].w, objs[i].h, Colour((int)i));
            WritePicture(dir + "i" + std::to_string(i) + ".tga", objs[i].w, objs[i].h, Colour((int)i));
        }
        iniFreeAll();
    }
    static SdRgba Colour(int i) { return SdRgba{(uint8_t)(40 + 20 * i), 200, (uint8_t)(200 - 15 * i), 255}; }

    // Logic steps; frames only where a test looks at them.
    void Step(int n = 1) {
        for (int i = 0; i < n && game; ++i) game->Update(25);
    }
    void Frame() {
        game->Update(25);
        game->Draw();
    }
    // Steps until the game is in the state (at most limit steps); the
    // steps taken.
    int StepUntil(int wanted, int limit = 2000) {
        int n = 0;
        while (game->state != wanted && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
    // A started game past its loading, fade-in and start texts: playing.
    cHiddenPictureGame* Playing(int n = 1) {
        game = new cHiddenPictureGame();
        game->Start(n, kLevel);
        while (game->state == HP_STATE_LOADING && !game->loaded) Step();
        game->OnKeyDown('A', 0);
        for (int i = 0; i < 400 && game->state < HP_STATE_PLAY; ++i) Step();
        return game;
    }
    // A sound script of one short WAV under that name, on the virtual
    // device; StopSound undoes it.
    void StartSound(const char* name, const std::string& extra) {
        std::vector<int16_t> pcm(4000, 800);
        const std::vector<uint8_t> wav = sdEncodeWav(pcm, 22050, 1);
        ASSERT_TRUE(sdWriteFile("data/snd/s.wav", wav.data(), wav.size()));
        WriteText("data/snd/sound.ini", std::string("[") + name + "]\r\nname=data/snd/s.wav\r\n" + extra);
        sndInit(0);
        sndSetTypeVolume(1.0f, SND_TYPE_SOUND);
        sndLoadScript("data/snd/sound.ini");
    }
    void StopSound() {
        sndUnloadScript("data/snd/sound.ini");
        sndDone();
    }
    void Click(int x, int y) { game->OnKeyDown(UIKEY_LBUTTON, uiPackPos(x, y)); }
    // Every found object into the bin and the bar full.
    void Settle() {
        for (int i = 0; i < 1000 && game->state == HP_STATE_PLAY; ++i) Step();
    }
};

}  // namespace hptest
