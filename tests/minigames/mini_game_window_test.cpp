// The window's frame steps in single precision: the opening and closing
// zoom, the end countdown with its burst, Finish, and the time-out.
#include <gtest/gtest.h>

#include "engine/ui/child_helpers.h"
#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace mgtest;

// Drives the window by hand, 25 ms an Update, and pins the step on which each phase ends. A game
// passes from Start through the opening zoom to play, then the end countdown calls Finish, which
// stores the animal's value and starts the closing zoom, until type is MINIGAME_NONE again. The
// countdown lives apart from these phases, so tests set endCountdown to 255 at different moments
// to act out a time-out.
class WindowTest : public MiniGameTest {};

// The two axes run separately: phase 2 marks an axis past its peak and -1 one that has settled.
// Steps count from 1, so 0 can mean "not seen yet" and each step is latched once.
TEST_F(WindowTest, TheOpeningPeaksAndSettlesOnTheRightSteps) {
    window->Start(MG_WASH, lion.get(), kEpisode);
    EXPECT_EQ(window->opening, 1);
    EXPECT_EQ(window->type, MG_WASH);
    int peakX = 0, settleX = 0, peakY = 0, settleY = 0;
    float maxY = 0.0f;
    for (int step = 1; step <= 22; ++step) {
        window->Update(25);
        if (!peakX && window->zoomXPhase == 2) peakX = step;
        if (!settleX && window->zoomXPhase == -1) settleX = step;
        if (!peakY && window->zoomYPhase == 2) peakY = step;
        if (!settleY && window->zoomYPhase == -1) settleY = step;
        if (window->zoomY > maxY) maxY = window->zoomY;
        // The step before the last: alpha is still 210 and jumps to 255 on step 22, when the Y
        // zoom settles and the opening ends.
        if (step == 21) {
            EXPECT_EQ(window->alpha, 210);
            EXPECT_EQ(window->opening, 1);
        }
    }
    EXPECT_EQ(peakX, 12);
    EXPECT_EQ(settleX, 15);
    EXPECT_EQ(peakY, 18);
    EXPECT_EQ(settleY, 22);
    EXPECT_NEAR(maxY, 1.26f, 0.005f);
    EXPECT_EQ(window->alpha, 255);
    EXPECT_EQ(window->opening, 0);
    // Compared exactly, since a settled zoom must hold 1.0 itself and no remainder of the float
    // steps.
    EXPECT_EQ(window->zoomX, 1.0f);
    EXPECT_EQ(window->zoomY, 1.0f);
    EXPECT_EQ(window->introBlink, 1);
    EXPECT_EQ(window->blink.duration, 150);
}

TEST_F(WindowTest, TheCountdownBurstsOnTheThirteenthStepAndFinishesOnTheTwentySixth) {
    Open(MG_WASH);
    window->endCountdown = 255;
    int burstAt = 0, finishAt = 0;
    for (int step = 1; step <= 30 && !finishAt; ++step) {
        window->Update(25);
        if (!burstAt && !window->burst->IsIdle()) burstAt = step;
        if (window->closing) finishAt = step;
    }
    EXPECT_EQ(burstAt, 13);
    EXPECT_EQ(finishAt, 26);
    // -1 means that no countdown is running, so Finish is not reached again from it.
    EXPECT_EQ(window->endCountdown, -1);
}

TEST_F(WindowTest, FinishStoresTheValueOfTheResultAndHidesTheButton) {
    struct Case {
        int result, value;
    };
    // A result of 0, no grade yet, is stored like a bad one.
    for (const Case c : {Case{MG_GOOD, 100}, Case{MG_MEDIUM, 60}, Case{MG_BAD, 20}, Case{0, 20}}) {
        SCOPED_TRACE(c.result);
        Open(MG_WASH);
        window->result = c.result;
        // A value no case expects, so the check below proves that Finish wrote it.
        lion->miniGameValue = -1;
        window->Finish();
        EXPECT_EQ(lion->miniGameValue, c.value);
        EXPECT_EQ(window->closing, 1);
        EXPECT_EQ(window->alpha, 255);
        EXPECT_FALSE(IsChildEnabled(window.get(), "WASH_OK"));
        // The game stays drawn while it shrinks: 41 steps from 1.0.
        int steps = 0;
        // Each case must close fully before the next Open on the same window; the bound of 100
        // stops a zoom that never ends.
        while (window->type != MINIGAME_NONE && steps < 100) {
            EXPECT_EQ(window->Update(25), 0);
            // The last step has already cleared type, so alpha is compared with the zoom only
            // before it.
            if (window->type != MINIGAME_NONE) {
                EXPECT_EQ(window->alpha, (int)(window->zoomX * 255.0f));
            }
            ++steps;
        }
        EXPECT_EQ(steps, 41);
        EXPECT_EQ(window->zoomX, 0.0f);
    }
}

TEST_F(WindowTest, ATimeOutEndsTheGameWhileOpeningIdleOrClosing) {
    // While opening: the countdown runs during the zoom and the game ends
    // with its result so far.
    window->Start(MG_WASH, lion.get(), kEpisode);
    window->endCountdown = 255;
    // Zoom and countdown share these steps: the opening takes 22 of them, yet the game ends on 26,
    // not on 48.
    Step(26);
    EXPECT_EQ(window->closing, 1);
    EXPECT_EQ(lion->miniGameValue, 20);
    Step(60);
    EXPECT_EQ(window->type, MINIGAME_NONE);

    // Idle: the countdown waits, and a game started after it ends at once.
    window->endCountdown = 255;
    Step(30);
    EXPECT_EQ(window->endCountdown, 255);
    // Start keeps the waiting 255, so this game too is over after 26 steps, just past its opening.
    window->Start(MG_WASH, lion.get(), kEpisode);
    Step(26);
    EXPECT_EQ(window->closing, 1);
    Step(60);

    // While closing: a second Finish stores the value again.
    Open(MG_WASH);
    window->result = MG_MEDIUM;
    window->Finish();
    // Cleared so that the second store shows; 26 steps fit inside the 41 of the closing, so the
    // game is still there to finish.
    lion->miniGameValue = 0;
    window->endCountdown = 255;
    Step(26);
    EXPECT_EQ(lion->miniGameValue, 60);
}

TEST_F(WindowTest, StartWithoutAnAnimalOpensNothing) {
    window->Start(MG_WASH, nullptr, kEpisode);
    EXPECT_EQ(window->type, MINIGAME_NONE);
    EXPECT_EQ(window->opening, 0);
    // With no game open Update returns 1 and leaves the clock alone; during a closing it returns
    // 0.
    EXPECT_EQ(window->Update(25), 1);
    EXPECT_EQ(window->clock, 0u);
}

// A kind that is no game opens nothing and answers at once.
TEST_F(WindowTest, AGameNotPlayableHereOpensNothing) {
    window->Start(2, lion.get(), kEpisode);
    EXPECT_EQ(window->type, MINIGAME_NONE);
}

TEST_F(WindowTest, BlinkAlphaFallsToZeroAndClimbsBackToTwoFiftyFour) {
    struct Case {
        float f;
        int alpha;
        bool mid;
    };
    // The falling half fits 255 less the whole part of 510 f: 0.44 gives 255 - 224 = 31. The
    // rising half is no exact mirror: 0.46 gives 21 but 0.54 gives 19. The midpoint is a span
    // around 0.5, not a single value.
    for (const Case c : {Case{0.0f, 255, false}, Case{0.25f, 128, false}, Case{0.44f, 31, false},
                         Case{0.46f, 21, true}, Case{0.5f, 0, true}, Case{0.54f, 19, true}, Case{0.999f, 253, false},
                         Case{0.9999f, 253, false}}) {
        SCOPED_TRACE(c.f);
        EXPECT_EQ(CMiniGameWindow::BlinkGradeAlpha(c.f), c.alpha);
        EXPECT_EQ(CMiniGameWindow::BlinkMidpoint(c.f), c.mid);
    }
}

}  // namespace
