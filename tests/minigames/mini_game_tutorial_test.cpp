// The shower and house-run tutorials walked through the real games: the
// drop on the building opens the game; the end of its fade-in, every scrub
// and the carousel reaching the good object turn the page, a spot that
// vanishes and a turn to another object do not; the tutorial presses the
// house run's OK; the end of the closing zoom hands the park back.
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

// The house run's file: five objects on the carousel, its buttons and the
// zebra's place.
std::string HouseRunIni() {
    std::string t = "[main]\r\nx=100\r\ny=50\r\nsprBack=pics/back.tga\r\nCenter=400 150\r\nRadius=150\r\n"
                    "DeltaCorner=0.5\r\nScaleSmall=0.6\r\n[score]\r\nSelectFalse=1\r\nSelectMedium=2\r\nSelectTrue=3\r\n"
                    "[avatarZebra]\r\nx=300\r\ny=200\r\n";
    const struct {
        const char* name;
        int x, y, w, h;
    } buttons[] = {{"HOUSE_RUN_OK", 350, 500, 100, 40}, {"LEFT_LIST", 150, 380, 60, 60}, {"RIGHT_LIST", 590, 380, 60, 60}};
    for (const auto& b : buttons)
        t += std::string("[") + b.name + "]\r\ntype=sprite\r\nx=" + std::to_string(b.x) + "\r\ny=" + std::to_string(b.y) +
             "\r\nxs=" + std::to_string(b.w) + "\r\nys=" + std::to_string(b.h) + "\r\n";
    int n = 0;
    for (const char* name : {"tennis", "bar", "dumbbells", "espander", "ball"})
        t += "[NeedObject0" + std::to_string(n++) + "]\r\nspr=pics/dirt.tga\r\nname=" + name + "\r\nnameUser=#" + name + "\r\n";
    return t;
}

// A level with a shower and a house run, the zebra in its cage asking for
// the building of kind (the tutorial's), and the real window.
class TutorialTest : public TipsTest {
protected:
    CMiniGameWindow* window = nullptr;  // the level owns it
    CBuilding* building = nullptr;

    void Open(const char* tip, int pages, int kind) {
        WriteTipsIni(std::string("[") + tip + "]\r\ntype=action\r\n" + Pages(tip, pages));
        WriteTranslation(PageTexts(tip, pages, std::string(tip) + " page "));
        NewTips();
        mgtest::WriteEpisodePictures();
        // Three spots of three groups on the zebra's face: all three are chosen.
        WriteText(std::string(mgtest::kEpisode) + "/MiniGame/shower.ini",
                  mgtest::ShowerIni(mgtest::Spots(3, 3), 800, "avatarZebra"));
        WriteText(std::string(mgtest::kEpisode) + "/MiniGame/house_run.ini", HouseRunIni());
        WriteText("service.ini", "[main]\r\nnTypeObject=" + std::to_string(kind) +
                                     "\r\n[status00]\r\nnormal=pics/building.tga\r\nxs=60\r\nys=60\r\n");
        iniFreeAll();
        strCopyN(game->episodeFolder, mgtest::kEpisode, sizeof(game->episodeFolder));
        window = new CMiniGameWindow(game.get(), mgtest::kEpisode);
        window->valueHappy = 100;
        game->miniGame = window;
        game->SetPaused(false);
        Scene(800, 600);
        MakeLevelPark();
        building = AddBuilding("service.ini", "Service00", 500, 300);
        game->objects = head;
        MoveInto(cage);
        RunRequest(kind, 0.0f);
        animal->bubbleX = 340;
        animal->bubbleY = 60;
    }
    // A click through the level's input: the move, the press, the release.
    void ClickAt(int px, int py) {
        const intptr_t xy = uiPackPos(px, py);
        if (g_cursor) g_cursor->SetPos(0, xy);  // the wash hovers by the game cursor
        game->OnMouseMove(0, xy);
        game->OnKeyDown(1, xy);
        game->OnKeyUp(1, xy);
    }
    std::u16string Page(const char* tip, int n) const {
        const std::string s = std::string(tip) + " page " + std::to_string(n);
        return std::u16string(s.begin(), s.end());
    }
    std::vector<int> Target() const { return {TargetCentreX(), TargetCentreY(), tips->targetW}; }
    // The game ends, is stored and shrinks away: the closing's end turns
    // the page from a guided step.
    void FinishAndClose(int fromStep) {
        Step(26);
        EXPECT_EQ(window->closing, 1);
        EXPECT_EQ(animal->miniGameValue, 100);
        Step(39);  // the step of Finish shrank the window once already
        EXPECT_EQ(game->hintStep, fromStep);
        Step(1);
        EXPECT_EQ(window->type, MINIGAME_NONE);
        EXPECT_EQ(game->hintStep, fromStep + 1);
        EXPECT_EQ(std::vector<int>({tips->hideWindow, tips->hold, building->paused}), std::vector<int>({1, 1, 0}));
    }

    // The level's step and frame as they reach the window while a tutorial
    // page lets the game run (the house run shows its buttons as it draws).
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            window->Update(25);
            window->Draw();
        }
    }
    // A click on the first spot still to scrub.
    void ScrubNext() {
        for (const MiniGameSpot& s : window->spots)
            if (s.chosen && !s.cleaned) return ClickAt(s.x + 3, s.y + 3);
        ADD_FAILURE() << "no spot left to scrub";
    }
    // The centre of spot i, where the tip points.
    std::vector<int> SpotTarget(int i) const {
        const MiniGameSpot& s = window->spots[i];
        return {s.x + s.w / 2, s.y + s.h / 2, 120};
    }
};

TEST_F(TutorialTest, TheShowerTutorialPagesFollowTheWashFromTheDropToTheServiceAndHome) {
    Open("SHOWER", 8, (int)ObjectKind::Shower);
    game->ShowHint(2, animal);
    ASSERT_EQ(tips->shown, 1);
    game->ContinueTutorial();  // 1: at the shower, the animal picked up
    EXPECT_EQ(Line(0), Page("SHOWER", 1));
    EXPECT_EQ(animal->dragged, 1);
    game->ContinueTutorial();  // 2: the shower clicked for the player opens the wash
    ASSERT_EQ(window->type, MG_WASH);
    EXPECT_EQ(game->hintStep, 2);

    Step(22);  // the opening zoom turns no page
    EXPECT_EQ(game->hintStep, 2);
    Step(7);  // the end of the fade-in: page 2 at the first spot
    ASSERT_EQ(game->hintStep, 3);
    EXPECT_EQ(Line(0), Page("SHOWER", 2));
    EXPECT_EQ(Target(), SpotTarget(game->hintMiniGameItem));
    const int first = game->hintMiniGameItem;

    ScrubNext();  // 4: page 3 at the next spot
    EXPECT_EQ(game->hintStep, 4);
    EXPECT_EQ(Line(0), Page("SHOWER", 3));
    EXPECT_NE(game->hintMiniGameItem, first);
    EXPECT_EQ(Target(), SpotTarget(game->hintMiniGameItem));
    Step(40);  // the first spot vanishes: no page
    EXPECT_EQ(window->spots[first].chosen, 0);
    EXPECT_EQ(game->hintStep, 4);

    ScrubNext();  // 5: page 4
    EXPECT_EQ(game->hintStep, 5);
    EXPECT_EQ(Line(0), Page("SHOWER", 4));
    ScrubNext();  // 6: nothing new; the wash ends by itself
    EXPECT_EQ(game->hintStep, 6);
    EXPECT_EQ(Line(0), Page("SHOWER", 4));
    Step(1);
    EXPECT_EQ(window->endCountdown, 255);
    FinishAndClose(6);  // 7: the shower goes on under the dimming
    EXPECT_EQ(Line(0), Page("SHOWER", 0));

    // The balloon cannot move a blocking step on; the animal's next bubble does.
    game->Notify((int)GameEvent::ContinueTutorial, nullptr, 0);
    EXPECT_EQ(game->hintStep, 7);
    game->ShowHint(2, animal);  // 8
    EXPECT_EQ(Line(0), Page("SHOWER", 5));
    EXPECT_EQ(tips->hold, 0);
    game->Notify((int)GameEvent::ContinueTutorial, nullptr, 0);  // 9: home
    EXPECT_EQ(game->hintStep, 9);
    game->Notify((int)GameEvent::ContinueTutorial, nullptr, 0);  // 10: done
    EXPECT_EQ(tips->shown, 0);
    EXPECT_EQ(game->hintKind, 0);
}

// The carousel never opens on the good object: the player turns it there
// (the arrows take the real release), a turn to another object leaves the
// page alone, and the tutorial presses OK for the player.
TEST_F(TutorialTest, TheHouseRunTutorialWaitsForTheGoodObjectAndPressesOk) {
    Open("HOUSE_RUN", 7, (int)ObjectKind::HouseRun);
    game->ShowHint(7, animal);
    ASSERT_EQ(tips->shown, 1);
    game->ContinueTutorial();  // 1: at the house run, the animal picked up
    game->ContinueTutorial();  // 2: the building clicked for the player opens the game
    ASSERT_EQ(window->type, MG_HOUSE_RUN);
    Step(22);
    EXPECT_EQ(game->hintStep, 2);
    Step(7);  // 3: the fade-in's end; a page without a target the balloon cannot move on
    ASSERT_EQ(game->hintStep, 3);
    EXPECT_EQ(Line(0), Page("HOUSE_RUN", 2));
    EXPECT_EQ(tips->noContinue, 1);
    UIWnd* ok = window->FindChild("HOUSE_RUN_OK");
    UIWnd* right = window->FindChild("RIGHT_LIST");
    ASSERT_TRUE(ok && right);
    for (int turns = 0; turns < 4 && window->result != MG_GOOD; ++turns) {
        ClickAt(right->x + right->xs / 2, right->y + right->ys / 2);
        Step(20);
        if (window->result != MG_GOOD) {
            EXPECT_EQ(game->hintStep, 3) << turns;
        }
    }
    ASSERT_EQ(window->result, MG_GOOD);
    EXPECT_EQ(game->hintStep, 4);  // page 3 at the OK button
    EXPECT_EQ(Line(0), Page("HOUSE_RUN", 3));
    EXPECT_EQ(Target(), std::vector<int>({ok->x + ok->xs / 2, ok->y + ok->ys / 2, ok->xs / 2}));
    EXPECT_EQ(window->endCountdown, 0);
    game->Notify((int)GameEvent::ContinueTutorial, nullptr, 0);  // 5: the balloon; OK pressed for the player
    EXPECT_EQ(game->hintStep, 5);
    EXPECT_EQ(window->endCountdown, 255);
    FinishAndClose(5);  // 6: the run goes on under the dimming
    EXPECT_EQ(Line(0), Page("HOUSE_RUN", 0));
    game->ShowHint(7, animal);  // 7: the animal's next bubble
    EXPECT_EQ(Line(0), Page("HOUSE_RUN", 4));
    game->Notify((int)GameEvent::ContinueTutorial, nullptr, 0);  // 8: home
    EXPECT_EQ(game->hintStep, 8);
    game->Notify((int)GameEvent::ContinueTutorial, nullptr, 0);  // 9: done
    EXPECT_EQ(tips->shown, 0);
}

}  // namespace
