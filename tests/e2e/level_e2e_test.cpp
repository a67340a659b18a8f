// A level end to end on the sample game: the real program, headless, goes
// from Play through the loading screen into level 1's park, whose clock
// fills the time bar; and every level of the campaign loads in both modes
// without a message box.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/profile/profile.h"
#include "frontend/front_game_screens.h"
#include "frontend/headless_world.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"
#include "game/level/request_table.h"
#include "game/level/static_images.h"
#include "game/objects/game_object.h"
#include "game/objects/path_graph.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadPng(const fs::path& p) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, p.c_str())) return {};
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr) || img.width != 800 || img.height != 600)
        return {};
    return px;
}

// Mean channel distance of two 800x600 frames inside (or outside) a box.
double MeanDiff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1,
                bool inside) {
    double sum = 0;
    long n = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (in != inside) continue;
            for (int c = 0; c < 3; ++c) sum += std::abs((int)a[((size_t)y * 800 + x) * 3 + c] - (int)b[((size_t)y * 800 + x) * 3 + c]);
            n += 3;
        }
    return n ? sum / n : 0;
}

class LevelRun : public ::testing::Test {
protected:
    fs::path sample = fs::path(PARKGAME_SAMPLE_OUT);
    fs::path game = fs::current_path() / "game";
    fs::path user = fs::current_path() / "userdata";

    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(sample / "data")) << "the sample game is not built";
        std::error_code ec;
        fs::create_directories(game);
        fs::create_symlink(sample / "data", game / "data", ec);
        fs::copy_file(sample / "game.ini", game / "game.ini", fs::copy_options::overwrite_existing, ec);
        setenv(PLAT_USER_DIR_ENV, user.c_str(), 1);
    }

    int Run(const std::string& script, long frames, const fs::path& screenshot) {
        std::error_code ec;
        fs::remove_all(user, ec);  // every run is a first run
        const fs::path input = fs::current_path() / "input.txt";
        std::ofstream(input, std::ios::binary | std::ios::trunc) << script;
        const std::string exe = std::string(PARKGAME_BINARY_DIR) + "/app/parkgame";
        const std::string framesText = std::to_string(frames), dir = game.string(), in = input.string(),
                          shot = screenshot.string();
        std::vector<const char*> argv = {exe.c_str(), "--headless", "--dir",           dir.c_str(),  "--input",
                                         in.c_str(),  "--frames",   framesText.c_str(), "--screenshot", shot.c_str(),
                                         nullptr};
        const pid_t pid = fork();
        if (pid == 0) {
            execv(exe.c_str(), const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

TEST_F(LevelRun, PlayLeadsThroughTheLoadingScreenIntoTheParkWhoseClockRuns) {
    // A first run: a name, Start, the difficulty dialog's OK; the map
    // between levels opens at about 46 s, its resume leads to the loading
    // at about 49 s and the bar is full 4.4 s later; a key then starts the
    // day.
    std::ostringstream s;
    s << "at 40000 char Kim\n"
         "at 40500 move 400 372\nat 40550 click 400 372\n"   // create the player
         "at 43500 move 684 205\nat 43550 click 684 205\n"   // Start
         "at 45500 move 400 422\nat 45550 click 400 422\n"   // OK: normal
         "at 48000 move 705 567\nat 48050 click 705 567\n"   // the map's resume
         "at 56000 key 32\nat 56050 keyup 32\n";
    const fs::path loading = fs::current_path() / "loading.png", park = fs::current_path() / "park.png",
                   later = fs::current_path() / "later.png";
    ASSERT_EQ(Run(s.str(), 51000 / 25, loading), 0);
    ASSERT_EQ(Run(s.str(), 60000 / 25, park), 0);
    ASSERT_EQ(Run(s.str(), 90000 / 25, later), 0);
    const std::vector<uint8_t> a = ReadPng(loading), b = ReadPng(park), c = ReadPng(later);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    ASSERT_FALSE(c.empty());
    // The loading screen is not the park.
    EXPECT_GT(MeanDiff(a, b, 0, 0, 0, 0, false), 20.0);
    // Thirty seconds on the park stands where it stood, the time bar (top
    // right) has grown.
    const int bx0 = 500, by0 = 10, bx1 = 790, by1 = 80;
    EXPECT_LT(MeanDiff(b, c, bx0, by0, bx1, by1, false), 4.0);
    EXPECT_GT(MeanDiff(b, c, bx0, by0, bx1, by1, true), 4.0);
    // No message box: the headless backend logs none, the log holds none.
    std::ifstream log(game / "gerr.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("MessageBox"), std::string::npos) << text;
}

// In the program's own process: every level, both modes, the ten steps.
class EveryLevel : public LevelRun {
protected:
    UIWnd* controller = nullptr;

    void SetUp() override {
        LevelRun::SetUp();
        fs::current_path(game);
        ASSERT_TRUE(fronttest::OpenHeadlessWorld(u"every level"));
        profileSelectPlayer("Kim");
        profileGameIniWriteString("main", "cur_player", "Kim");
        InitGameProgress();
        FrontRegisterGameScreens();
        // Only the loading is driven here: the map between levels would
        // wait for its resume (its own tests drive it).
        g_gameScreens.newMapScreen = nullptr;
        controller = new UIWnd();
    }
    void TearDown() override {
        delete controller;
        g_gameScreens = sGameScreens{};
        FreeGameProgress();
        fronttest::CloseHeadlessWorld();
        fs::current_path(game.parent_path());
    }
};

TEST_F(EveryLevel, EveryLevelLoadsInBothModesWithoutAMessageBox) {
    for (int mode = 0; mode <= 1; ++mode) {
        for (int level = 1; level <= PROGRESS_LAST_LEVEL; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level << " mode " << mode);
            profileSetInt("CUR", "LEVEL", level);
            profileSetInt("Kim", "ModeGame", mode);
            g_progress.mode = mode;
            g_progress.stageWin = 0;
            CGame* g = new CGame();
            controller->AddChild(g);
            g->lastStep = FRAME_STEP_MS;
            for (int i = 0; i < 200 && !g->levelRunning; ++i) {
                // The ten steps without the minimum wait.
                if (g->loadStep == 9 && g->minTimeCountdown == -1) platHeadlessAdvance(GAME_MIN_LOADING_MS);
                g->Update(FRAME_STEP_MS);
            }
            ASSERT_EQ(g->levelRunning, 1);
            EXPECT_EQ(g_progress.level, level);
            EXPECT_NE(std::string(g->mapPath).find(mode ? "-mode1" : "-mode0"), std::string::npos);
            ASSERT_NE(g->graph, nullptr);
            EXPECT_GE(g->graph->nodeCount, 20);
            EXPECT_LE(g->graph->nodeCount, 40);
            ASSERT_NE(g->requestTable, nullptr);
            EXPECT_GT(g->requestTable->Count(), 0);
            EXPECT_GT(g_staticImages.count, 1);
            EXPECT_NE(g_staticImages[0].sprite, nullptr);  // the background
            int objects = 0, active = 0;
            for (CGameObject* o = g->objects; o; o = o->next, ++objects)
                if (o->mouseState != OBJ_MOUSE_INACTIVE) ++active;
            EXPECT_GT(objects, 3);  // two keepers, the crow and buildings
            // The keepers; an episode's first level also has its starting
            // purchases (later levels get theirs when a level is won).
            const bool first = level == 1 || level == 14 || level == 27;
            EXPECT_GE(active, first ? 3 : 2);
            EXPECT_GT(g->dayLength, 0);
            EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
            controller->RemoveChild(g);
            EXPECT_EQ(g_game, nullptr);
        }
    }
}

}  // namespace
