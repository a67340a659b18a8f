// The comics on the road between levels, in the program's own process on
// the sample game: a new game opens with comic 1, which waits at its keys
// (frames against the same golden pictures as the screen's own test) and
// goes on at each key until the road moves on with the comic seen; and
// once the campaign is complete the ending comic plays and the main menu
// slides in over the hidden level controller.
#include <gtest/gtest.h>

#include <string>

#include "frontend/anim_file.h"
#include "frontend/comics_screen.h"
#include "frontend/front_game_screens.h"
#include "frontend/main_menu.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"
#include "tests/frontend/front_fixture.h"
#include "tests/frontend/golden_png.h"

using namespace fronttest;
using namespace goldentest;

namespace {

class ComicsRoad : public FrontTest {
protected:
    CGame* game = nullptr;

    void SetUp() override {
        FrontTest::SetUp();
        MakePlayer("Kim");
        profileSetInt("Kim", "ModeGame", 0);
        InitGameProgress();
        FrontRegisterGameScreens();
        EmptyController();
    }
    void TearDown() override {
        delete ctl;  // the level controller and its screens
        ctl = nullptr;
        g_gameScreens = sGameScreens{};
        FreeGameProgress();
        FrontTest::TearDown();
    }
    // level: the current level the road decides on (0: as the profile has it).
    UIMenuComicsScreen* StartGame(int level = 0) {
        game = new CGame();
        ctl->AddChild(game);
        // Past the last level as continuing after level 39 leaves it; a game
        // made there would put the player back on level 39.
        if (level) profileSetInt("CUR", "LEVEL", level);
        Step();
        return dynamic_cast<UIMenuComicsScreen*>(Top());
    }
    // Steps until the comic has drawn time t.
    void PlayTo(UIMenuComicsScreen* c, float t) {
        for (int i = 0; i < 4000 && c->animation && c->animation->drawnTime < t; ++i) Step();
    }
    // The comic to its end, a key at every wait; false when it never ends.
    bool PlayThrough(int* waits) {
        for (int i = 0; i < 6000 && game->comicsWindow; ++i) {
            auto* c = dynamic_cast<UIMenuComicsScreen*>(game->comicsWindow);
            if (c && c->animation && c->animation->IsWaiting()) {
                ++*waits;
                Step(10);
                Key(13);
            }
            Step();
        }
        return game->comicsWindow == nullptr;
    }
};

TEST_F(ComicsRoad, ANewGameOpensWithTheFirstComicAndGoesOnAtEachKey) {
    UIMenuComicsScreen* c = StartGame();
    ASSERT_NE(c, nullptr) << "top: " << TopName();
    EXPECT_EQ(c->comicNumber, 1);
    EXPECT_EQ(game->betweenState, BETWEEN_COMIC);
    bool updated = false;
    PlayTo(c, 4.0f);
    EXPECT_TRUE(MatchesGolden(PARKGAME_GOLDEN_DIR, "comic1_arrival", BackBuffer(), &updated));
    PlayTo(c, 11.5f);
    Step(30);
    ASSERT_TRUE(c->animation->IsWaiting());
    EXPECT_TRUE(MatchesGolden(PARKGAME_GOLDEN_DIR, "comic1_wait", BackBuffer(), &updated));
    Key(13);
    PlayTo(c, 17.0f);
    EXPECT_TRUE(MatchesGolden(PARKGAME_GOLDEN_DIR, "comic1_old_park", BackBuffer(), &updated));
    int waits = 0;
    ASSERT_TRUE(PlayThrough(&waits));
    EXPECT_EQ(waits, 3);  // the three panels still to come
    EXPECT_NE(game->betweenState, BETWEEN_COMIC);
    EXPECT_NE(TopName(), "MENU_COMICS");
    EXPECT_EQ(g_progress.comicsSeen, 1);
    EXPECT_EQ(ProgressReadLevelInt(1, "ViewCommics", -1), 1);
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
}

TEST_F(ComicsRoad, EscapeSkipsTheFirstComic) {
    UIMenuComicsScreen* c = StartGame();
    ASSERT_NE(c, nullptr);
    Step(80);
    Key(27);
    EXPECT_EQ(c->animation, nullptr);
    Step(41);
    EXPECT_EQ(game->comicsWindow, nullptr);
    EXPECT_NE(TopName(), "MENU_COMICS");
    EXPECT_EQ(ProgressReadLevelInt(1, "ViewCommics", -1), 1);
}

TEST_F(ComicsRoad, TheEndingComicPlaysAndTheMainMenuSlidesIn) {
    // Level 39 won: the campaign is complete.
    UIMenuComicsScreen* c = StartGame(PROGRESS_LAST_LEVEL + 1);
    ASSERT_NE(c, nullptr) << "top: " << TopName();
    EXPECT_EQ(c->comicNumber, COMICS_ENDING);
    EXPECT_EQ(c->FindChild("skip"), nullptr);
    Step(80);
    Key(27);  // no skip in the ending
    EXPECT_NE(c->animation, nullptr);
    int waits = 0;
    ASSERT_TRUE(PlayThrough(&waits));
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(TopName(), "MENU_MAIN");
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(game->betweenState, BETWEEN_COMIC);
    auto* menu = dynamic_cast<UIMenuMain*>(Top());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->state, UIMenuMain::STATE_SLIDE_IN);
}

}  // namespace
