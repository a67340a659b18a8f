// The wash driven by scripted input: spots of three groups, the grade by
// spots scrubbed, the automatic end, the wash timer and the hover margin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "engine/ui/child_helpers.h"
#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace mgtest;

// Drives a wash mini-game window directly and checks its fields after clicks and time steps. A
// test opens the game, takes copies of the chosen spots from Chosen, clicks them through Scrub and
// moves the clock on with Step. A scrub takes effect at once, while the automatic end and the
// vanishing of scrubbed spots wait for a step, so many checks stand in pairs around one. Loops
// that reuse the window must bring its type back to MINIGAME_NONE before the next opening.
class WashTest : public MiniGameTest {
protected:
    // A click on the middle of the spot, as the level passes it on.
    void Click(int px, int py) {
        const intptr_t pos = uiPackPos(px, py);
        window->OnMouseMove(0, pos);
        window->OnKeyDown(1, pos);
        window->OnKeyUp(1, pos);
    }
    void Scrub(const MiniGameSpot& s) { Click(s.x + s.w / 2, s.y + s.h / 2); }
    // Returns copies in the order of window->spots. Their positions stay usable after a scrub, but
    // their flags are then out of date, so a caller that wants the next spot must ask again.
    std::vector<MiniGameSpot> Chosen() const {
        std::vector<MiniGameSpot> v;
        for (const MiniGameSpot& s : window->spots)
            if (s.chosen && !s.cleaned) v.push_back(s);
        return v;
    }
};

TEST_F(WashTest, ThreeSpotsOfThreeDifferentGroupsAreChosenForEverySeed) {
    WriteShower(Spots(9, 3));
    for (uint32_t seed = 1; seed < 40; ++seed) {
        RandomSeed = seed * 7919u;
        window->Start(MG_WASH, lion.get(), kEpisode);
        // Three chosen spots in a set of three groups prove that no group was taken twice.
        std::set<int> groups;
        int chosen = 0;
        for (const MiniGameSpot& s : window->spots)
            if (s.chosen) {
                ++chosen;
                groups.insert(s.group);
            }
        ASSERT_EQ(chosen, 3) << seed;
        ASSERT_EQ(groups.size(), 3u) << seed;
        // Makes the window idle by hand, without playing the closing, so that the next seed starts
        // a new game.
        window->type = MINIGAME_NONE;
    }
}

TEST_F(WashTest, EachScrubRaisesTheGradeAndTheThirdEndsTheGame) {
    Open(MG_WASH);
    Step(7);  // the fade-in blink after the opening
    EXPECT_EQ(window->introBlink, 0);
    EXPECT_EQ(window->blinkColor.a, 255);
    // The grade expected after one, two and three scrubs.
    const int want[] = {MG_BAD, MG_MEDIUM, MG_GOOD};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::vector<MiniGameSpot> left = Chosen();
        ASSERT_EQ((int)left.size(), 3 - i);
        Scrub(left[0]);
        EXPECT_EQ(window->spotsCleaned, i + 1);
        EXPECT_EQ(window->result, want[i]);
        EXPECT_EQ(window->avatar.mood, want[i]);
        // The first scrub leaves the grade at MG_BAD, so no blink starts; the second and third
        // raise it.
        EXPECT_EQ(window->blink.duration, i == 0 ? -1 : 300);  // a blink when the grade changed
        EXPECT_TRUE(IsChildEnabled(window.get(), "WASH_OK"));
        EXPECT_EQ(window->FindChild("WASH_OK")->state, 1);
        // Scrubbing it again changes nothing.
        Scrub(left[0]);
        EXPECT_EQ(window->spotsCleaned, i + 1);
        // Even after the third scrub the countdown is still unset here; the step below starts it
        // at 255.
        EXPECT_EQ(window->endCountdown, -1);
        Step(1);
    }
    EXPECT_EQ(window->endCountdown, 255);
    // The countdown loses 10 a step: 25 steps bring 255 down to 5, and the 26th ends it and stores
    // the value.
    Step(26);
    EXPECT_EQ(window->closing, 1);
    EXPECT_EQ(lion->miniGameValue, 100);
}

TEST_F(WashTest, OkAfterOneOrTwoScrubsEndsWithThatGrade) {
    struct Case {
        int scrubs, value;
    };
    for (const Case c : {Case{1, 20}, Case{2, 60}}) {
        SCOPED_TRACE(c.scrubs);
        Open(MG_WASH);
        for (int i = 0; i < c.scrubs; ++i) Scrub(Chosen()[0]);
        UIWnd* ok = window->FindChild("WASH_OK");
        ASSERT_NE(ok, nullptr);
        window->OnCommand(ok);
        EXPECT_EQ(window->endCountdown, 255);
        EXPECT_EQ(ok->state, 3);
        Step(5);
        window->OnCommand(ok);  // a second press is ignored
        // Five steps took 255 to 205; a second press that counted would have set it back to 255.
        EXPECT_EQ(window->endCountdown, 205);
        // With the five steps above this makes 26, the full length of the countdown.
        Step(21);
        EXPECT_EQ(lion->miniGameValue, c.value);
        // Lets the closing run out, which leaves the window idle for the next case.
        Step(45);
        EXPECT_EQ(window->type, MINIGAME_NONE);
    }
}

TEST_F(WashTest, AScrubbedSpotVanishesWhenItsWashTimeIsOver) {
    for (const int timeWash : {0, 100}) {
        SCOPED_TRACE(timeWash);
        WriteShower(Spots(6, 3), timeWash);
        Open(MG_WASH);
        const MiniGameSpot s = Chosen()[0];
        Scrub(s);
        ASSERT_EQ(window->washTimers.count, 1);
        // With 100 the four steps see the times 0, 25, 50 and 75, so the timer is still there; the
        // fifth sees 100 and removes it. With 0 no step runs here, and the timer lasts until the
        // first one.
        Step(timeWash / 25);  // the step sees the clock before it advances
        EXPECT_EQ(window->washTimers.count, 1);
        Step(1);
        EXPECT_EQ(window->washTimers.count, 0);
        int stillChosen = 0;
        // A spot vanishes by losing its chosen flag while cleaned stays out of the count, so the
        // two spots not yet scrubbed do not disturb the sum.
        for (const MiniGameSpot& t : window->spots) stillChosen += t.chosen && t.cleaned;
        EXPECT_EQ(stillChosen, 0);
        window->type = MINIGAME_NONE;
    }
}

TEST_F(WashTest, ASpotIsHoveredWithinFivePixelsOfItsPicture) {
    struct Case {
        int dx;
        bool hit;
    };
    for (const Case c : {Case{4, true}, Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.dx);
        Open(MG_WASH);
        const MiniGameSpot s = Chosen()[0];
        // Clicks dx pixels left of the picture's edge but inside its height, so the horizontal
        // margin alone decides; 5 still hits and 6 misses.
        Click(s.x - c.dx, s.y + 2);
        EXPECT_EQ(window->spotsCleaned, c.hit ? 1 : 0);
        window->type = MINIGAME_NONE;
    }
}

// Too few groups or no spots at all: the game still starts and grades by
// the spots it could choose; with none the player may leave at once.
TEST_F(WashTest, FewerGroupsOrNoSpotsStillMakeAGame) {
    struct Case {
        int spots, groups, chosen;
    };
    // One spot is chosen per group: four spots in two groups give two, three spots in one group
    // give one.
    for (const Case c : {Case{4, 2, 2}, Case{3, 1, 1}, Case{0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.spots << " " << c.groups);
        WriteShower(Spots(c.spots, c.groups));
        Open(MG_WASH);
        EXPECT_EQ(window->spotsToClean, c.chosen);
        EXPECT_EQ((int)Chosen().size(), c.chosen);
        if (c.chosen == 0) {
            EXPECT_EQ(window->FindChild("WASH_OK")->state, 1);
            EXPECT_FALSE(window->FindChild("WASH_OK")->IsHidden());
        }
        for (int i = 0; i < c.chosen; ++i) Scrub(Chosen()[0]);
        // The grade is relative to the spots chosen, so one scrub out of one is already MG_GOOD.
        EXPECT_EQ(window->result, c.chosen ? MG_GOOD : MG_BAD);
        Step(1);
        EXPECT_EQ(window->endCountdown, c.chosen ? 255 : -1);
        window->type = MINIGAME_NONE;
        // Clears the countdown left at 255, so that it does not carry over into the next case.
        window->endCountdown = -1;
    }
}

}  // namespace
