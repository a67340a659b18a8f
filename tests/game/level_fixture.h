// The level-controller tests' world: every test runs in a folder of its
// own (the cases of one program run side by side), on the headless
// platform with an 800x600 display, with a small hand-made level written
// by the test, a player "Ann" and a loading screen that records its bar.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/gr/display.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/util/helpers.h"
#include "engine/util/str.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"
#include "game/objects/game_object.h"
#include "platform/platform.h"
#include "tests/engine/sprite_test_util.h"
#include "tests/game/object_fixture.h"

namespace leveltest {

namespace fs = std::filesystem;

using objtest::ReadText;
using objtest::Rgb565;
using objtest::WritePicture;

// The ini cache forgets the file too.
inline void WriteText(const std::string& path, const std::string& text) {
    objtest::WriteText(path, text);
    iniFreeAll();
}

// A loading screen that is ready at once and keeps every bar value.
class RecordingLoadingScreen : public CLevelLoadingScreen {
public:
    static inline std::vector<float>* s_progress = nullptr;
    static inline int s_ready = 1;
    static inline int s_done = 0;
    static inline int s_made = 0;
    static inline int s_alive = 0;

    RecordingLoadingScreen() {
        SetName("LOADING_TEST");
        ++s_made;
        ++s_alive;
    }
    ~RecordingLoadingScreen() override { --s_alive; }
    int IsReady() override { return s_ready; }
    void SetProgress(float f) override {
        if (s_progress) s_progress->push_back(f);
    }
    int IsDone() override { return s_done; }
};

// The HUD of data/menu/menu_game.ini: two number texts with "%d" in them.
constexpr const char* kMenuGame =
    "[escape]\r\ntype=sprite\r\nx=760\r\ny=0\r\nxs=40\r\nys=40\r\n"
    "[Cash]\r\ntype=sprite\r\nx=0\r\ny=0\r\nxs=10\r\nys=10\r\n"
    "[Goal]\r\ntype=sprite\r\nx=0\r\ny=20\r\nxs=10\r\nys=10\r\n"
    "[Expert]\r\ntype=sprite\r\nx=0\r\ny=40\r\nxs=10\r\nys=10\r\n"
    "[Day]\r\ntype=sprite\r\nx=0\r\ny=60\r\nxs=10\r\nys=10\r\n"
    "[DayCount]\r\ntype=text\r\nx=20\r\ny=60\r\nxs=40\r\nys=10\r\nname=%d\r\n"
    "[GoalNumber]\r\ntype=text\r\nx=20\r\ny=20\r\nxs=80\r\nys=10\r\nname=of %d %s%%\r\n"
    "[CashNumber]\r\ntype=text\r\nx=20\r\ny=0\r\nxs=80\r\nys=10\r\nname=$%d\r\n"
    "[bar_money]\r\n[bar_time]\r\n";

constexpr const char* kTranslation =
    "#DAY_NUMBER=Day %d\r\n#GAME_TIME_IS_OUT=Time!\r\n#GoodMessage0=Good\r\n#GoodMessage1=Great\r\n"
    "#GoodMessage2=Super\r\n#GoodMessage3=Wow\r\n";

// Glyphs 32 to 127 side by side, 8 pixels each, lines of 16.
inline std::string BigFontGlyphs() {
    std::string fh = "16 96\n";
    for (int c = 32; c < 128; ++c)
        fh += std::to_string(c) + " " + std::to_string((c - 32) * 8) + " 0 8\n";
    return fh;
}

// Characters as the window procedure hands them on: collected for the
// typed words first, then to the level.
inline void TypeWord(CGame* g, const char* word) {
    for (const char* c = word; *c; ++c) {
        appPushTypedChar(*c);
        g->OnChar((uint8_t)*c, 0);
    }
}

class LevelTest : public ::testing::Test {
protected:
    fs::path home;
    UIWnd* controller = nullptr;  // stands for the screen controller
    CGame* game = nullptr;
    std::vector<float> progress;

    void SetUp() override {
        home = objtest::EnterOwnFolder();
        if (!platIsInited()) {
            ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
        }
        platHeadlessClearMessageBoxes();
        platResolverFlush();
        WriteText("game.ini", "[main]\r\nname=Level Test\r\npath=\r\npack=\r\ncur_player=Ann\r\n");
        WriteText("data/menu/menu_game.ini", kMenuGame);
        WriteText("data/translation.ini", kTranslation);
        // The banners' font: a plain atlas whose every letter is 8 wide.
        objtest::WriteText("data/font/bigfont.fh", BigFontGlyphs());
        spritetest::writeFile("data/font/bigfont.jpg", spritetest::jpegFile(8 * 96, 16, spritetest::Px{255, 255, 255, 255}));
        // The tips window's two pictures of fixed name: every game has them.
        WritePicture("data/tips/quil.tga", 4, 4, SdRgba{120, 0, 120, 255});
        WritePicture("data/tips/fon.tga", 4, 4, SdRgba{40, 40, 40, 255});
        ASSERT_TRUE(platCreateWindow(u"level test", 0, 0, 800, 600, false));
        g_appWindow = 1;
        grInit(800, 600, 16, 0, 0);
        iniFreeAll();
        g_currentPlayer[0] = 0;
        profileInit();
        profileSelectPlayer("Ann");
        InitGameProgress();
        g_progress.SelectPlayer();
        RandomSeed = RANDOM_SEED_INITIAL;
        RecordingLoadingScreen::s_progress = &progress;
        RecordingLoadingScreen::s_ready = 1;
        RecordingLoadingScreen::s_done = 0;
        RecordingLoadingScreen::s_made = 0;
        g_gameScreens.newLoadingScreen = [](int) -> CLevelLoadingScreen* { return new RecordingLoadingScreen(); };
        controller = new UIWnd();
        controller->SetName("CONTROLLER");
    }

    void TearDown() override {
        delete controller;  // and the game and the screens with it
        controller = nullptr;
        game = nullptr;
        EXPECT_EQ(g_game, nullptr);
        g_gameScreens = sGameScreens{};
        RecordingLoadingScreen::s_progress = nullptr;
        FreeGameProgress();
        grDone();
        if (platWindowExists()) platDestroyWindow();
        g_appWindow = 0;
        iniFreeAll();
        g_currentPlayer[0] = 0;
        fs::current_path(home);
        platResolverFlush();
    }

    void SetLevel(int level, int mode = 0) {
        profileSetInt("CUR", "LEVEL", level);
        profileSetInt("Ann", "ModeGame", mode);
        g_progress.mode = mode;
    }

    CGame* NewGame() {
        game = new CGame();
        controller->AddChild(game);
        return game;
    }

    // The ten loading steps as the driver runs them, the clock standing
    // still; advanceBefore9 ms pass before the first run of step 9.
    void LoadLevel(uint32_t advanceBefore9 = GAME_MIN_LOADING_MS) {
        game->lastStep = FRAME_STEP_MS;
        game->betweenState = BETWEEN_LOADING;
        game->loadStep = 0;
        for (int guard = 0; guard < 10000 && !game->levelRunning; ++guard) {
            if (game->loadStep == 9 && game->minTimeCountdown == -1) platHeadlessAdvance(advanceBefore9);
            game->RunLoadingDriver();
        }
        ASSERT_EQ(game->levelRunning, 1);
    }

    // From the loaded level to the running day: the loading screen reports
    // done and the next step starts the day.
    void StartDay() {
        RecordingLoadingScreen::s_done = 1;
        Step();
        RecordingLoadingScreen::s_done = 0;
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) game->Update(FRAME_STEP_MS);
    }

    // Steps until the day runs (day phase 2).
    void RunToDay() {
        for (int i = 0; i < 400 && game->dayPhase != DAY_RUNS; ++i) Step();
        ASSERT_EQ(game->dayPhase, DAY_RUNS);
    }

    // A small park: a graph of three nodes, a cage on node 1, a store of
    // kind 46 and two keepers; the request file names two items.
    void WriteSmallPark(const std::string& episodeFolder = "data/Episodes/e1") {
        WriteText(episodeFolder + "/map-mode0.ini",
                  "[main]\r\nrequest=data/requests.ini\r\n"
                  "[node00]\r\nx=100\r\ny=100\r\nconnect=1\r\n"
                  "[node01]\r\nx=200\r\ny=100\r\nconnect=0,2\r\n"
                  "[node02]\r\nx=300\r\ny=150\r\nconnect=1\r\n"
                  "[Hero00]\r\nstatus=0\r\nPositionNode=1\r\n"
                  "[Hero01]\r\nstatus=0\r\nPositionNode=2\r\n"
                  "[Building00]\r\nx=100\r\ny=200\r\ntype=cage\r\nnode=1\r\nnIndexArray=1\r\n"
                  "x_head=10\r\ny_head=20\r\nradius_request=40\r\ncorner_request=90\r\n"
                  "CellHammer00=5 6\r\nCellHammer01=7 8\r\nCrowPos=3 4\r\nCrowIdle=1 2 3\r\n"
                  "[Building01]\r\nx=400\r\ny=300\r\ntype=store\r\nnode=99\r\n");
        WriteText("data/requests.ini",
                  "[request00]\r\nname=apple\r\ntype=20\r\nsub_type=1\r\n"
                  "[request01]\r\nname=store\r\ntype=46\r\nsub_type=1\r\n");
        WriteText("data/GameObject/Building/cage.ini", "[main]\r\nnTypeObject=14\r\n[status00]\r\nx=0\r\ny=0\r\nxs=50\r\nys=40\r\n");
        WriteText("data/GameObject/Building/store.ini", "[main]\r\nnTypeObject=46\r\n[status00]\r\nx=0\r\ny=0\r\nxs=30\r\nys=30\r\n");
        WriteText("data/GameObject/Hero/Hero.ini", "[main]\r\nnTypeObject=13\r\nspeed=3\r\n[status00]\r\n");
        WriteText("data/GameObject/Hero1/Hero1.ini", "[main]\r\nnTypeObject=13\r\nspeed=4\r\n[status00]\r\n");
    }

    // Level 1 on the small park with the given goals and day length, from
    // the loading to the running day.
    void RunSmallParkDay(int goal, int expertGoal, int dayLength) {
        WriteSmallPark();
        SetLevel(1);
        NewGame();
        LoadLevel();
        game->goal = goal;
        game->expertGoal = expertGoal;
        game->dayLength = dayLength;
        StartDay();
        RunToDay();
    }

    // The objects of the list, newest first.
    std::vector<std::string> ListNames() const {
        std::vector<std::string> names;
        for (CGameObject* o = game ? game->objects : nullptr; o; o = o->next) names.push_back(o->name);
        return names;
    }
};

}  // namespace leveltest
