// The map between levels and the market on the sample game's data, frames
// at chosen steps against golden pictures (golden_png.h says how to write
// new ones): the map presenting the panda cub before day 3, and the market
// before day 5 with the first episode's park in miniature, flower beds
// bought before and the sign that must be bought selected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/front_rand.h"
#include "engine/util/helpers.h"
#include "engine/util/str.h"
#include "frontend/map_between_level.h"
#include "frontend/market_screen.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/level/static_images.h"
#include "game/progress/episode_start.h"
#include "tests/frontend/front_fixture.h"
#include "tests/frontend/golden_png.h"

using namespace fronttest;
using namespace goldentest;

namespace {

class BetweenGolden : public PlayerTest {
protected:
    bool updated = false;

    void SetUp() override {
        PlayerTest::SetUp();
        StartPlayer("Kim");
        RandomSeed = RANDOM_SEED_INITIAL;
    }
    void TearDown() override {
        g_staticImages.count = 0;
        for (int i = 0; i < platHeadlessMessageBoxCount(); ++i) {
            const char* text = nullptr;
            const char* caption = nullptr;
            platHeadlessMessageBox(i, &text, &caption);
            ADD_FAILURE() << "message box: " << (caption ? caption : "") << ": " << (text ? text : "");
        }
        PlayerTest::TearDown();
    }
    // The player has played the days before level with these results.
    static void Before(int level) {
        for (int l = 1; l < level; ++l) ProgressWriteLevelInt(l, "stageWin", l == 1 ? 2 : 1);
        profileSetInt("CUR", "LEVEL", level);
        g_progress.level = level;
        g_progress.stageWin = 0;
    }
};

TEST_F(BetweenGolden, TheMapPresentsTheNewAnimal) {
    Before(3);
    auto* map = new CMapBetweenLevel();
    ctl->AddChild(map);
    for (int i = 0; i < 2000 && map->revealState != 7; ++i) Step();
    ASSERT_EQ(map->revealState, 7);
    Step(10);
    EXPECT_TRUE(MatchesGolden(PARKGAME_GOLDEN_DIR, "map_new_animal", BackBuffer(), &updated));
    if (updated) GTEST_SKIP() << "golden frame written";
}

TEST_F(BetweenGolden, TheMarketBeforeDayFive) {
    Before(5);
    ProgressWriteLevelInt(4, "PassHiddenPictureGames", 1);
    profileSetString("LEVEL05", "UPGRADE00", "flowers 1 0 0 0 0 0");
    CGame* game = new CGame();
    strCopyN(game->episodeFolder, "data/Episodes/e1", sizeof(game->episodeFolder));
    strCopyN(game->mapPath, "data/Episodes/e1/map-mode0.ini", sizeof(game->mapPath));
    // The owned flower beds as the level's loading rebuilds them.
    PurchaseRecord flowers;
    strCopyN(flowers.name, "flowers", sizeof(flowers.name));
    flowers.add_draw = 1;
    EpisodeLoadPositions(&flowers, "data/Episodes/e1/market.ini");
    g_progress.AddPurchase(flowers);
    StaticImagesLoad(game->mapPath, g_progress);
    g_progress.totalGold = 3;
    g_progress.totalSilver = 12;
    auto* market = new UIMenuMarket(0);
    ctl->AddChild(market);
    Step(45);  // faded in, the selection's corners moving
    ASSERT_EQ(market->state, UIMenuMarket::STATE_ACTIVE);
    ASSERT_NE(market->selected, nullptr);
    EXPECT_STREQ(market->selected->section, "sign");
    EXPECT_TRUE(MatchesGolden(PARKGAME_GOLDEN_DIR, "market_day5", BackBuffer(), &updated));
    ctl->RemoveChild(market);
    delete game;
    if (updated) GTEST_SKIP() << "golden frame written";
}

}  // namespace
