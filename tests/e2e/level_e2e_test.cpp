// A level end to end on the sample game: the real program, headless, goes
// from Play through the loading screen into level 1's park, whose clock
// fills the time bar; and every level of the campaign loads in both modes
// without a message box.
#include <gtest/gtest.h>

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
#include "tests/e2e/level_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using levelrun::LevelRun;
using levelrun::MeanDiff;
using levelrun::ReadPng;
using levelrun::EveryLevel;

TEST_F(LevelRun, PlayLeadsThroughTheLoadingScreenIntoTheParkWhoseClockRuns) {
    // Kim comes back with tips off: Start, the difficulty dialog's OK; the
    // first comic opens at about 46 s and Escape skips it, the map between
    // levels follows and its resume leads to the loading at about 52 s; the
    // bar is full 4.4 s later and a key then starts the day.
    returningPlayerWithoutTips = true;
    std::ostringstream s;
    s << "at 43500 move 684 205\nat 43550 click 684 205\n"   // Start
         "at 45500 move 400 422\nat 45550 click 400 422\n"   // OK: normal
         "at 48000 key 27\nat 48050 keyup 27\n"              // skip the comic
         "at 51000 move 705 567\nat 51050 click 705 567\n"   // the map's resume
         "at 59000 key 32\nat 59050 keyup 32\n";
    const fs::path loading = fs::current_path() / "loading.png", park = fs::current_path() / "park.png",
                   later = fs::current_path() / "later.png";
    ASSERT_EQ(Run(s.str(), 54000 / 25, loading), 0);
    ASSERT_EQ(Run(s.str(), 66000 / 25, park), 0);
    ASSERT_EQ(Run(s.str(), 96000 / 25, later), 0);
    // The skipped comic counts as seen.
    std::string saved;
    for (const auto& e : fs::recursive_directory_iterator(user))
        if (e.path().filename() == "profile.ini") {
            std::ifstream profile(e.path());
            saved.assign(std::istreambuf_iterator<char>(profile), std::istreambuf_iterator<char>());
        }
    EXPECT_NE(saved.find("LEVEL01_ViewCommics=1"), std::string::npos) << saved;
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

TEST_F(EveryLevel, EveryLevelLoadsInBothModesWithoutAMessageBox) {
    for (int mode = 0; mode <= 1; ++mode) {
        for (int level = 1; level <= PROGRESS_LAST_LEVEL; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level << " mode " << mode);
            CGame* g = LoadInProcess(level, mode);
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
