// The VIP lion: the show, the hover box tested at the previous pointer,
// the press that drains the gauge, the penalty ticks and the end.
#include <gtest/gtest.h>

#include "engine/ui/uiwnd.h"
#include "tests/game/animal_fixture.h"

using namespace animaltest;

namespace {

class VipTest : public AnimalTest {
protected:
    // The lion in its cage with a water request, its show running.
    void LionShow(int pulse = 1000) {
        WriteText("balance.ini", "[lion]\r\nNumber_request=3\r\ntime_request=4000,4000\r\nWater_Priority=1\r\n");
        MakePark((int)ObjectKind::Lion, pulse);
        StartInCage((int)ObjectKind::Water);
        animal->vipGaugeStart = 0.25f;
        animal->StartVipShow();
        EXPECT_EQ(animal->vipShowMode, 1);
        EXPECT_EQ(animal->vipState, 0);
        animal->ShowVipHint();
        ASSERT_EQ(animal->vipState, 1);
        ClearEvents();
    }

    void MoveTwice(int px, int py) {
        animal->OnMouseMove(0, uiPackPos(px, py), 1);
        animal->OnMouseMove(0, uiPackPos(px, py), 1);
    }
};

}  // namespace

TEST_F(VipTest, TheLionsBoxIsLopsidedAndTestedAtThePreviousPointer) {
    LionShow();
    // The lion stands at (320, 120), 20 x 20: its box is (265, 40) to (445, 220).
    struct Case {
        int px, py;
        int press;
    } cases[] = {
        {265, 40, 1}, {445, 220, 1}, {264, 40, 0}, {265, 39, 0}, {446, 100, 0}, {300, 221, 0}, {330, 130, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        animal->OnMouseMove(0, uiPackPos(0, 0), 1);
        animal->OnMouseMove(0, uiPackPos(c.px, c.py), 1);
        EXPECT_EQ(animal->vipPressState, 0);  // the pointer before this move was outside
        animal->OnMouseMove(0, uiPackPos(c.px, c.py), 1);
        EXPECT_EQ(animal->vipPressState, c.press);
    }
}

TEST_F(VipTest, TheGaugeFillsUntilPressedAndEmptiesWhilePressed) {
    LionShow();
    EXPECT_FALSE(animal->CanBeDragged());
    const float f = animal->requestTimer.Fraction(animal->clock);
    // The first show starts with an empty gauge that fills by a sixth of
    // the rate a step while the lion is not held.
    EXPECT_EQ(animal->vipGauge, 0.0f);
    Steps(60);
    EXPECT_NEAR(animal->vipGauge, 60 * 0.001f, 1e-5f);
    EXPECT_FLOAT_EQ(animal->requestTimer.Fraction(animal->clock), f);  // the wait stands still
    EXPECT_EQ(animal->impatience, 0.0f);
    // Hover, then press: the gauge drains by the rate a step.
    MoveTwice(330, 130);
    animal->OnMouseDown(1, uiPackPos(330, 130), 1);
    ASSERT_EQ(animal->vipPressState, 2);
    Steps(5);
    EXPECT_NEAR(animal->vipGauge, 0.06f - 5 * 0.006f, 1e-5f);
    EXPECT_EQ(animal->vipState, 1);
    Steps(5);
    EXPECT_EQ(animal->vipGauge, 0.0f);
    Steps(1);  // held at 0: the show ends, the gauge takes its start value
    EXPECT_EQ(animal->vipState, 2);
    EXPECT_EQ(animal->vipShowMode, 0);
    EXPECT_EQ(animal->requestRunning, 1);  // started again with a fresh wait
    EXPECT_FLOAT_EQ(animal->vipGauge, 0.25f - 0.006f);
    animal->ShowVipHint();
    EXPECT_EQ(animal->vipState, 2);  // once over, never again this request
}

TEST_F(VipTest, HeldAtAnEmptyGaugeTheShowEndsAtOnce) {
    LionShow();
    MoveTwice(330, 130);
    animal->OnMouseDown(1, uiPackPos(330, 130), 1);
    Steps(1);
    EXPECT_EQ(animal->vipState, 2);
    // A press outside the box does not hold the lion.
    if (head) delete head;
    head = nullptr;
    LionShow();
    MoveTwice(10, 10);
    animal->OnMouseDown(1, uiPackPos(10, 10), 1);
    EXPECT_EQ(animal->vipPressState, 0);
    Steps(1);
    EXPECT_EQ(animal->vipState, 1);
}

TEST_F(VipTest, AWaitingLionChargesEveryPulseAndGrowsAngry) {
    struct Case {
        int pulse;
        int ticks;  // in 3000 ms
    } cases[] = {{1000, 3}, {500, 6}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pulse);
        if (head) delete head;
        head = nullptr;
        LionShow(c.pulse);
        Steps(120);
        EXPECT_EQ((int)Events(GameEvent::AddCash).size(), c.ticks);
        for (const auto& e : Events(GameEvent::AddCash)) EXPECT_EQ(e.value, -5);
        EXPECT_EQ(Events(GameEvent::PopupMinus).size(), (size_t)c.ticks);
    }
    // Every 5000 ms of its clock the lion flares up.
    bool angry = false;
    for (int i = 0; i < 200 && !angry; ++i) {
        Steps(1);
        angry = animal->status == (int)AnimalStatus::AngryStart && animal->clock % 5000 == 0;
    }
    EXPECT_TRUE(angry);
}
