// The dryer driven by scripted presses and releases: the patch dries under
// a held button, half-dry is medium and dry is good; releasing keeps what
// was reached; the OK button; a patch-less animal.
#include <gtest/gtest.h>

#include "engine/ui/child_helpers.h"
#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace mgtest;

class DryerTest : public MiniGameTest {
protected:
    void OpenDryer(const std::string& spots = "ArrayDryer00=0 300 220 pics/dirt.tga\r\n") {
        OpenPlaying(MG_DRYER, "dryer.ini", DryerIni(spots));
    }
    void Down(int px, int py) {
        window->OnMouseMove(0, uiPackPos(px, py));
        window->OnKeyDown(1, uiPackPos(px, py));
    }
    void Up(int px, int py) { window->OnKeyUp(1, uiPackPos(px, py)); }
    const MiniGameSpot& Patch() const { return window->spots[0]; }
};

// Held over the patch from the first step: below 128 at step 26 and its
// blink's midpoint 6 steps later; dry at 45, good 6 steps after that.
TEST_F(DryerTest, AHeldButtonDriesThePatchToMediumThenGood) {
    OpenDryer();
    Down(305, 225);
    ASSERT_EQ(window->blowing, 1);
    struct Mark {
        int step, wetness, result, blowing, countdown;
    };
    const Mark marks[] = {{25, 130, MG_BAD, 1, -1},  {26, 125, MG_BAD, 1, -1},    {31, 100, MG_BAD, 1, -1},
                          {32, 95, MG_MEDIUM, 1, -1}, {44, 35, MG_MEDIUM, 1, -1}, {45, 0, MG_MEDIUM, 0, -1},
                          {50, 0, MG_MEDIUM, 0, -1}, {51, 0, MG_GOOD, 0, 255}};
    int at = 0;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.step);
        Step(m.step - at);
        at = m.step;
        EXPECT_EQ(Patch().wetness, m.wetness);
        EXPECT_EQ(window->result, m.result);
        EXPECT_EQ(window->avatar.mood, m.result);
        EXPECT_EQ(window->blowing, m.blowing);
        EXPECT_EQ(window->endCountdown, m.countdown);
    }
    Step(26);
    EXPECT_EQ(lion->miniGameValue, 100);
}

TEST_F(DryerTest, ReleasingKeepsTheWetnessAndPressingAgainGoesOn) {
    OpenDryer();
    Down(305, 225);
    Step(20);
    Up(305, 225);
    EXPECT_EQ(window->blowing, 0);
    EXPECT_EQ(window->FindChild("DRYER_OK")->state, 1);  // the release shows OK clickable
    Step(10);
    EXPECT_EQ(Patch().wetness, 155);
    Down(305, 225);
    Step(6);
    EXPECT_EQ(Patch().wetness, 125);
    Step(6);
    EXPECT_EQ(window->result, MG_MEDIUM);
}

TEST_F(DryerTest, BlowingBesideThePatchDriesNothingAndAPressAfterGoodDoesNotBlow) {
    OpenDryer();
    Down(100, 100);
    Step(60);
    EXPECT_EQ(Patch().wetness, 255);
    EXPECT_EQ(window->result, MG_BAD);
    Up(100, 100);
    window->result = MG_GOOD;
    window->endCountdown = 0;  // keeps the countdown from starting in this check
    Down(305, 225);
    EXPECT_EQ(window->blowing, 0);
}

TEST_F(DryerTest, AReleaseOnOkEndsTheGameWhileTheDryerStillBlows) {
    OpenDryer();
    Down(305, 225);
    Step(30);
    UIWnd* ok = window->FindChild("DRYER_OK");
    ASSERT_NE(ok, nullptr);
    window->OnMouseMove(0, uiPackPos(650, 520));
    window->OnMouseMove(0, uiPackPos(305, 225));  // back over the patch
    Up(650, 520);
    EXPECT_EQ(window->endCountdown, 255);
    EXPECT_EQ(window->blowing, 1);
    Step(26);
    // Blowing went on during the countdown: dry at step 45 and good at 51,
    // before the finish at 56.
    EXPECT_EQ(window->result, MG_GOOD);
    EXPECT_EQ(lion->miniGameValue, 100);
}

TEST_F(DryerTest, AnAnimalWithoutAPatchMayLeaveAtOnce) {
    OpenDryer("");
    EXPECT_EQ(window->spotsToClean, 0);
    EXPECT_EQ(window->FindChild("DRYER_OK")->state, 1);
}

}  // namespace
