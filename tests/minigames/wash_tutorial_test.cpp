// The shower tutorial walked through a real wash: the drop on the shower
// opens the game, the end of its fade-in and every scrub turn the page, a
// spot that vanishes does not, and the end of the closing zoom hands the
// park back to the tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/input.h"
#include "engine/ui/game_cursor.h"
#include "game/level/game_event.h"
#include "minigames/mini_game_window.h"
#include "tests/game/tips_fixture.h"
#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace tipstest;

class ShowerTutorial : public TipsTest {
protected:
    CMiniGameWindow* window = nullptr;  // the level owns it
    CBuilding* shower = nullptr;

    void SetUp() override {
        TipsTest::SetUp();
        WriteTipsIni("[SHOWER]\r\ntype=action\r\n" + Pages("SHOWER", 8));
        WriteTranslation(PageTexts("SHOWER", 8, "SHOWER page "));
        NewTips();
        mgtest::WriteEpisodePictures();
        // Three spots of three groups on the zebra's face: all three are chosen.
        WriteText(std::string(mgtest::kEpisode) + "/MiniGame/shower.ini",
                  mgtest::ShowerIni(mgtest::Spots(3, 3), 800, "avatarZebra"));
        WriteText("shower.ini", "[main]\r\nnTypeObject=1\r\n[status00]\r\nnormal=pics/building.tga\r\nxs=60\r\nys=60\r\n");
        iniFreeAll();
        strCopyN(game->episodeFolder, mgtest::kEpisode, sizeof(game->episodeFolder));
        window = new CMiniGameWindow(game.get(), mgtest::kEpisode);
        window->valueHappy = 100;
        game->miniGame = window;
        game->SetPaused(false);
        MakeLevelPark();
        shower = AddBuilding("shower.ini", "Shower00", 500, 300);
        game->objects = head;
        MoveInto(cage);
        RunRequest(1, 0.0f);
        animal->bubbleX = 340;
        animal->bubbleY = 60;
    }

    // The level's step as it reaches the window while a tutorial page
    // lets the game run.
    void Step(int n) {
        for (int i = 0; i < n; ++i) window->Update(25);
    }
    // A click through the level's input on the first spot still to scrub.
    void ScrubNext() {
        for (const MiniGameSpot& s : window->spots) {
            if (!s.chosen || s.cleaned) continue;
            const intptr_t xy = uiPackPos(s.x + 3, s.y + 3);
            if (g_cursor) g_cursor->SetPos(0, xy);  // the wash hovers by the game cursor
            game->OnMouseMove(0, xy);
            game->OnKeyDown(1, xy);
            game->OnKeyUp(1, xy);
            return;
        }
        ADD_FAILURE() << "no spot left to scrub";
    }
    std::u16string Page(int n) const {
        const std::string s = "SHOWER page " + std::to_string(n);
        return std::u16string(s.begin(), s.end());
    }
    std::vector<int> Target() const { return {TargetCentreX(), TargetCentreY(), tips->targetW}; }
    // The centre of spot i, where the tip points.
    std::vector<int> SpotTarget(int i) const {
        const MiniGameSpot& s = window->spots[i];
        return {s.x + s.w / 2, s.y + s.h / 2, 120};
    }
};

TEST_F(ShowerTutorial, PagesFollowTheWashFromTheDropToTheServiceAndHome) {
    game->ShowHint(2, animal);
    ASSERT_EQ(tips->shown, 1);
    game->ContinueTutorial();  // 1: at the shower, the animal picked up
    EXPECT_EQ(Line(0), Page(1));
    EXPECT_EQ(animal->dragged, 1);
    game->ContinueTutorial();  // 2: the shower clicked for the player opens the wash
    ASSERT_EQ(window->type, MG_WASH);
    EXPECT_EQ(game->hintStep, 2);

    Step(22);  // the opening zoom turns no page
    EXPECT_EQ(game->hintStep, 2);
    Step(7);  // the end of the fade-in: page 2 at the first spot
    ASSERT_EQ(game->hintStep, 3);
    EXPECT_EQ(Line(0), Page(2));
    EXPECT_EQ(Target(), SpotTarget(game->hintMiniGameItem));
    const int first = game->hintMiniGameItem;

    ScrubNext();  // 4: page 3 at the next spot
    EXPECT_EQ(game->hintStep, 4);
    EXPECT_EQ(Line(0), Page(3));
    EXPECT_NE(game->hintMiniGameItem, first);
    EXPECT_EQ(Target(), SpotTarget(game->hintMiniGameItem));
    Step(40);  // the first spot vanishes: no page
    EXPECT_EQ(window->spots[first].chosen, 0);
    EXPECT_EQ(game->hintStep, 4);

    ScrubNext();  // 5: page 4
    EXPECT_EQ(game->hintStep, 5);
    EXPECT_EQ(Line(0), Page(4));
    ScrubNext();  // 6: nothing new; the wash ends by itself
    EXPECT_EQ(game->hintStep, 6);
    EXPECT_EQ(Line(0), Page(4));
    Step(1);
    EXPECT_EQ(window->endCountdown, 255);
    Step(26);  // the countdown ends: the result is stored and the shower serves
    EXPECT_EQ(window->closing, 1);
    EXPECT_EQ(animal->miniGameValue, 100);
    EXPECT_EQ(game->hintStep, 6);
    Step(39);  // the step of Finish shrank the window once already
    EXPECT_EQ(game->hintStep, 6);
    Step(1);  // the closing ends: 7, the shower goes on under the dimming
    EXPECT_EQ(window->type, MINIGAME_NONE);
    ASSERT_EQ(game->hintStep, 7);
    EXPECT_EQ(std::vector<int>({tips->hideWindow, tips->hold, shower->paused}), std::vector<int>({1, 1, 0}));
    EXPECT_EQ(Line(0), Page(0));

    // The balloon cannot move a blocking step on; the animal's next bubble does.
    game->Notify((int)GameEvent::ContinueTutorial, nullptr, 0);
    EXPECT_EQ(game->hintStep, 7);
    game->ShowHint(2, animal);  // 8
    EXPECT_EQ(Line(0), Page(5));
    EXPECT_EQ(tips->hold, 0);
    game->Notify((int)GameEvent::ContinueTutorial, nullptr, 0);  // 9: home
    EXPECT_EQ(game->hintStep, 9);
    game->Notify((int)GameEvent::ContinueTutorial, nullptr, 0);  // 10: done
    EXPECT_EQ(tips->shown, 0);
    EXPECT_EQ(game->hintKind, 0);
}

}  // namespace
