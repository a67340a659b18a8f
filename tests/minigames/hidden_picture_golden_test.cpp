// A hidden-picture scene of the sample game, compared pixel for pixel with
// tests/minigames/golden/hidden_picture.png: game 1 in play with one find
// popping, one flying to the bin, two in it, the bar part full and a
// combo banner
// (see tests/frontend/golden_png.h for writing a new golden frame).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gr/display.h"
#include "engine/ini/ini.h"
#include "engine/util/front_rand.h"
#include "engine/util/helpers.h"
#include "game/game_progress.h"
#include "minigames/hidden_picture_game.h"
#include "tests/frontend/golden_png.h"
#include "tests/frontend/headless_world.h"

namespace {

using namespace goldentest;

class HiddenPictureGolden : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fronttest::LinkSampleData()) GTEST_SKIP() << "the sample game is not built";
        ASSERT_TRUE(fronttest::OpenHeadlessWorld(u"hidden picture golden"));
        InitGameProgress();
        g_progress.level = 4;
        FrontRandReset();
        RandomSeed = RANDOM_SEED_INITIAL;
    }
    void TearDown() override {
        FreeGameProgress();
        fronttest::CloseHeadlessWorld();
    }
};

TEST_F(HiddenPictureGolden, AGameInPlayMatchesTheGoldenFrame) {
    cHiddenPictureGame game;
    game.Start(1, 4);
    for (int i = 0; i < 60 && !game.loaded; ++i) game.Update(25);
    ASSERT_TRUE(game.loaded);
    ASSERT_GE(game.ObjectCount(), 6);
    game.OnKeyDown(' ', 0);
    for (int i = 0; i < 400 && game.state != HP_STATE_PLAY; ++i) game.Update(25);
    ASSERT_EQ(game.state, HP_STATE_PLAY);
    // Game 1's first two objects overlap: one click finds both, and they
    // are in the bin when the next two are found a second apart (a combo):
    // one flies, the other still pops.
    auto click = [&game](int i) {
        const HiddenObject& o = *game.objects[i];
        game.OnKeyDown(UIKEY_LBUTTON, uiPackPos(o.x + 18, o.y + 14));  // inside both of the pair
    };
    click(0);
    for (int i = 0; i < 200; ++i) game.Update(25);
    click(2);
    for (int i = 0; i < 40; ++i) game.Update(25);
    click(3);
    for (int i = 0; i < 8; ++i) game.Update(25);
    ASSERT_EQ(game.inBin, 2);
    ASSERT_EQ(game.objects[2]->state, HP_OBJECT_FLYING);
    ASSERT_EQ(game.objects[3]->state, HP_OBJECT_POPPING);
    ASSERT_EQ(game.comboTexts.count, 2);
    game.Draw();
    const std::vector<uint16_t> frame = BackBuffer();
    bool updated = false;
    EXPECT_TRUE(MatchesGolden(PARKGAME_GOLDEN_DIR, "hidden_picture", frame, &updated));
    if (updated) GTEST_SKIP() << "golden frame written";
}

}  // namespace
