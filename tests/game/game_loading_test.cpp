// Loading a level: the files a profile leads to, the minimum loading time
// on the virtual clock, step 0 run twice, clearing twice, and a level with
// no data at all.
#include <cmath>

#include "game/level/request_table.h"
#include "game/objects/building.h"
#include "game/objects/crow.h"
#include "game/objects/hero.h"
#include "game/objects/path_graph.h"
#include "tests/game/level_fixture.h"

namespace {

using namespace leveltest;

// The tests set up a level through profile keys and ini files, run the game's loading steps and
// then compare the game's fields, the object list and the stored profile. What a load reads from
// the profile must be written before it runs, so SetLevel and the profileSet calls come ahead of
// LoadLevel or a single LoadLevelStep. The values that the loading screen shows collect in
// progress, and g_progress keeps the level and stage across calls. Later tests go on from a
// finished load to linking, purchases, clearing and a day in an empty park.
TEST_F(LevelTest, TheProfileLeadsToTheLevelsFiles) {
    // The first three numbers are written to the profile, the rest is what step 0 must make of
    // them.
    struct Case {
        int curLevel, replay, mode;
        int level, episode;
        const char* map;
        const char* balance;
        const char* animals;
    };
    // Both edges of an episode are covered: 13 still belongs to episode 1 and 14 opens episode 2.
    // Level 0 is taken as level 1, and with level 12 current a replay of 5 loads level 5 from
    // episode 1.
    const Case cases[] = {
        {0, 0, 0, 1, 1, "data/Episodes/e1/map-mode0.ini", "data/Episodes/e1/balance-levels-mode0.ini",
         "data/Episodes/e1/balance-animals-mode0.ini"},
        {13, 0, 0, 13, 1, "data/Episodes/e1/map-mode0.ini", "data/Episodes/e1/balance-levels-mode0.ini",
         "data/Episodes/e1/balance-animals-mode0.ini"},
        {14, 0, 0, 14, 2, "data/Episodes/e2/map-mode0.ini", "data/Episodes/e2/balance-levels-mode0.ini",
         "data/Episodes/e2/balance-animals-mode0.ini"},
        {27, 0, 0, 27, 3, "data/Episodes/e3/map-mode0.ini", "data/Episodes/e3/balance-levels-mode0.ini",
         "data/Episodes/e3/balance-animals-mode0.ini"},
        {27, 0, 1, 27, 3, "data/Episodes/e3/map-mode1.ini", "data/Episodes/e3/balance-levels-mode1.ini",
         "data/Episodes/e3/balance-animals-mode1.ini"},
        {12, 5, 0, 5, 1, "data/Episodes/e1/map-mode0.ini", "data/Episodes/e1/balance-levels-mode0.ini",
         "data/Episodes/e1/balance-animals-mode0.ini"},
        // A replay only counts when the current level is set.
        {0, 5, 0, 1, 1, "data/Episodes/e1/map-mode0.ini", "data/Episodes/e1/balance-levels-mode0.ini",
         "data/Episodes/e1/balance-animals-mode0.ini"},
    };
    NewGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "CUR_LEVEL " << c.curLevel << " replay " << c.replay << " mode " << c.mode);
        SetLevel(c.curLevel, c.mode);
        profileSetInt("ToPlayAgain", "Lvl", c.replay);
        // The stored stage goes back to 1 for every case. The replay of level 5 leaves 4 here, and
        // without the reset the last case, which expects 1, would read that 4.
        profileSetInt("LEVEL05", "stageWin", 1);
        g_progress.stageWin = 0;
        // Setting the step back to 0 lets one game object run step 0 again for every case.
        game->loadStep = 0;
        game->LoadLevelStep();
        EXPECT_EQ(g_progress.level, c.level);
        EXPECT_EQ(game->episode, c.episode);
        EXPECT_STREQ(game->mapPath, c.map);
        EXPECT_STREQ(game->levelsBalancePath, c.balance);
        EXPECT_STREQ(game->animalsBalancePath, c.animals);
        // The default of -1 differs from both expected values, so a lost key cannot pass for a
        // right one.
        int32_t stage = -1;
        profileGetInt("LEVEL05", "stageWin", &stage, -100, 100, -1);
        const bool replayed = c.replay > 0 && c.curLevel != 0;
        // A replay raises the stage of level 5 from 1 to 4 in the profile and in g_progress alike;
        // in the other cases both keep what was set above.
        EXPECT_EQ(stage, replayed ? 4 : 1);
        EXPECT_EQ(g_progress.stageWin, replayed ? 4 : 0);
    }
}

TEST_F(LevelTest, ALoadOfOneSecondWaitsTheRestOfTheMinimumTime) {
    SetLevel(1);
    NewGame();
    // The load is made to take 1000 ms of the virtual clock, which leaves 3400 ms of the minimum
    // to wait out.
    LoadLevel(1000);
    // Steps 1 to 8 show 0.1 ... 0.7; the first run of step 9 shows 0.75.
    const std::vector<float> steps(progress.begin(), progress.begin() + 8);
    EXPECT_EQ(steps, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.35f, 0.4f, 0.5f, 0.6f, 0.7f}));
    const std::vector<float> wait(progress.begin() + 8, progress.end());
    // (4400 - 1000) / 25 = 136 runs below 0.95, then 1.0 once.
    ASSERT_EQ(wait.size(), 137u);
    // The bound i + 1 leaves out the closing 1.0. The other 136 values have to stay between 0.75
    // and 0.95 and may stand still but not fall.
    for (size_t i = 0; i + 1 < wait.size(); ++i) {
        EXPECT_GE(wait[i], 0.75f) << i;
        EXPECT_LT(wait[i], 0.95f) << i;
        if (i > 0) {
            EXPECT_GE(wait[i], wait[i - 1]) << i;
        }
    }
    EXPECT_EQ(wait.back(), 1.0f);
    EXPECT_EQ(game->loadStep, GAME_LOAD_STEPS);
}

TEST_F(LevelTest, ALoadThatTookTheMinimumTimeFillsTheBarAtOnce) {
    // 4400 is the minimum itself, where nothing is left to wait, and 9000 lies well past it.
    for (uint32_t ms : {4400u, 9000u}) {
        SCOPED_TRACE(ms);
        // The list grows with every load, so without this the second pass would count the nine
        // values of the first as well.
        progress.clear();
        SetLevel(1);
        // The second pass loads the same game object again, with levelRunning cleared by hand
        // first.
        if (!game) NewGame();
        game->levelRunning = 0;
        LoadLevel(ms);
        // Eight values come from the steps before the wait and one from the full bar: 8 + 1 = 9.
        ASSERT_EQ(progress.size(), 9u);
        EXPECT_EQ(progress.back(), 1.0f);
    }
}

TEST_F(LevelTest, StepZeroTwiceLeavesTheProfileAsItWas) {
    WriteSmallPark();
    SetLevel(12);
    // A replay is chosen because it makes step 0 write to the profile, which is where a second run
    // could do harm.
    profileSetInt("ToPlayAgain", "Lvl", 5);
    NewGame();
    game->loadStep = 0;
    game->LoadLevelStep();
    // The text is taken after the first run, not before it: the first run may change the profile,
    // the second has to leave the same bytes.
    const std::string once = ReadText(profileIniPath());
    game->loadStep = 0;
    game->LoadLevelStep();
    EXPECT_EQ(ReadText(profileIniPath()), once);
    EXPECT_NE(game->requestTable, nullptr);
}

TEST_F(LevelTest, KeepersBuildingsAndTheCrowAreLinkedInMapOrder) {
    WriteSmallPark();
    SetLevel(1);
    NewGame();
    // Set between NewGame and LoadLevel, because the load works out the keepers' speeds. At 50
    // percent a base speed of 3 gains 1.5, cut to 1, and a base speed of 4 gains 2.
    game->upgrades[UPGRADE_BOOTS] = 50;
    LoadLevel();
    // Newest first: the crow, the buildings (last first), keeper 1, keeper 0.
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Crow", "Building01", "Building00", "Hero01", "Hero00"}));
    ASSERT_NE(game->heroes[0], nullptr);
    ASSERT_NE(game->heroes[1], nullptr);
    EXPECT_EQ(game->heroes[0]->speed, 4);  // 3 + trunc(1.5)
    EXPECT_EQ(game->heroes[1]->speed, 6);  // 4 + trunc(2.0)
    EXPECT_EQ(game->heroes[0]->x, 200);   // node 1
    EXPECT_EQ(game->heroes[1]->y, 150);   // node 2
    // The keeper points to the game's own table, not to a copy.
    EXPECT_EQ(game->heroes[0]->requestTable, game->requestTable);
    ASSERT_NE(game->crow, nullptr);
    EXPECT_EQ(game->crow->mouseState, OBJ_MOUSE_INACTIVE);

    // The cast is unchecked and relies on the name belonging to a building; a null result stays
    // null through it, so the checks below still work.
    auto* cage = static_cast<CBuilding*>(game->objects->FindByName("Building00"));
    auto* store = static_cast<CBuilding*>(game->objects->FindByName("Building01"));
    ASSERT_NE(cage, nullptr);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(cage->node, 1);
    EXPECT_EQ(store->node, -1);  // 99 is not a node of the graph
    EXPECT_EQ(game->store46, store);
    EXPECT_EQ(game->store45, nullptr);
    // clickId holds the character '1', not the number 1.
    EXPECT_EQ(cage->clickId, '1');
    EXPECT_EQ(cage->x_head, 110);
    EXPECT_EQ(cage->y_head, 220);
    // 40 at 90 degrees from the head point: straight up.
    EXPECT_EQ(cage->x_request, 110);
    // Screen y grows downwards, so 40 upwards from the head point is 220 - 40 = 180, while x stays
    // at 110.
    EXPECT_EQ(cage->y_request, 180);
    // Without radius and corner the request point is the head point.
    EXPECT_EQ(store->x_request, store->x_head);
    EXPECT_EQ(store->y_request, store->y_head);
    // The count is asserted first, since element 1 is read next.
    ASSERT_EQ(cage->hammerCells.count, 2);
    EXPECT_EQ(cage->hammerCells[1].x, 7);
    EXPECT_EQ(cage->hammerCells[1].y, 8);
    EXPECT_EQ(cage->CrowPos.x, 3);
    EXPECT_EQ(cage->CrowIdle[2], 3);
    EXPECT_EQ(cage->requestTable, game->requestTable);
}

TEST_F(LevelTest, PurchasesMoveAndActivateTheirBuildings) {
    WriteSmallPark();
    SetLevel(1);
    profileSetInt("bInitEpisode", "01", 1);
    // name add_draw x y flip new NoDrawStaticSpr
    profileSetString("LEVEL01", "UPGRADE00", "store 0 500 50 0 1 0");
    // This line names the same building as UPGRADE00. Were it not skipped, the store could end up
    // at (1, 0) instead of the (500, 50) expected below.
    profileSetString("LEVEL01", "UPGRADE01", "store 5 1 0 0 0 0");  // add_draw 5: skipped
    profileSetString("LEVEL01", "UPGRADE02", "Building00 0 0 0 0 0 0");
    NewGame();
    LoadLevel();
    auto* cage = static_cast<CBuilding*>(game->objects->FindByName("Building00"));
    auto* bought = static_cast<CBuilding*>(game->objects->FindByName("Building01"));
    EXPECT_EQ(cage->mouseState, OBJ_MOUSE_NORMAL);
    EXPECT_EQ(bought->mouseState, OBJ_MOUSE_NORMAL);
    EXPECT_EQ(bought->x, 500);
    EXPECT_EQ(bought->y, 50);
    // The head point moved with the building.
    EXPECT_EQ(bought->x_head, 500);
    EXPECT_EQ(bought->y_head, 50);
    // The store has no radius or corner, so its request point follows the moved head point.
    EXPECT_EQ(bought->x_request, 500);
    const PurchaseRecord& p = g_progress.purchases[0];
    EXPECT_EQ(p.posCount, 1);
    EXPECT_EQ(p.pos[0].x, 500);
    EXPECT_EQ(p.pos[0].y, 50);
}

TEST_F(LevelTest, ClearingTwiceAndThenDeletingLeavesNothingBehind) {
    WriteSmallPark();
    SetLevel(1);
    NewGame();
    LoadLevel();
    ASSERT_NE(game->objects, nullptr);
    // This puts something before the clear to be removed, so that the event count of 0 below says
    // more than that nothing was ever sent.
    game->Notify((int)GameEvent::AddCash, nullptr, 10);
    game->ClearLevel();
    // The second call finds the list, the graph and the keepers already gone and has to cope with
    // the null pointers.
    game->ClearLevel();
    EXPECT_EQ(game->objects, nullptr);
    EXPECT_EQ(game->graph, nullptr);
    EXPECT_EQ(game->heroes[0], nullptr);
    EXPECT_EQ(game->crow, nullptr);
    EXPECT_EQ(game->events.count, 0);
    EXPECT_TRUE(game->IsPaused());
    // Clearing a level keeps the loading screen; it goes later, together with the game.
    EXPECT_EQ(RecordingLoadingScreen::s_alive, 1);
    controller->RemoveChild(game);
    // RemoveChild has deleted the game, so the fixture's pointer is cleared by hand to keep it
    // from being used again.
    game = nullptr;
    EXPECT_EQ(g_game, nullptr);
    // The loading screen went with the controller's game.
    EXPECT_EQ(RecordingLoadingScreen::s_alive, 0);
}

TEST_F(LevelTest, ALevelWithoutMapOrBalanceStillLoads) {
    SetLevel(3);
    NewGame();
    LoadLevel();
    // The crow and both keepers do not depend on the map; the buildings do, and are absent here.
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Crow", "Hero01", "Hero00"}));
    EXPECT_EQ(game->goal, 0);
    EXPECT_EQ(game->expertGoal, 0);
    // The table and the graph exist but are empty, so code that uses them needs no null check
    // after a load.
    ASSERT_NE(game->requestTable, nullptr);
    EXPECT_EQ(game->requestTable->Count(), 0);
    ASSERT_NE(game->graph, nullptr);
    EXPECT_EQ(game->graph->nodeCount, 0);
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
    // The day starts and runs; with no length it is out at once, and its
    // goals of 0 are reached by no cash at all.  Nothing breaks on the empty
    // park.
    StartDay();
    RunToDay();
    Step(200);
    EXPECT_EQ(game->dayPhase, DAY_RESULT);
    // With goals of 0, no cash already meets the expert goal, so the best stage is stored.
    EXPECT_EQ(g_progress.stageWin, STAGE_EXPERT);
}

}  // namespace
