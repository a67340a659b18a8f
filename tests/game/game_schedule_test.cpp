// Request pacing: the day's first request 1500 ms after its booking, the
// pause after each start from the level's tables and factors, and no
// animal asked twice in a row while another one could be.
#include <gtest/gtest.h>

#include "game/level/level_balance.h"
#include "tests/game/level_park_fixture.h"

namespace {

class ScheduleTest : public parktest::TwoZebrasTest {
protected:

    void At(uint32_t ms) {
        game->clock = ms;
        game->ScheduleRequests();
    }
};

TEST_F(ScheduleTest, TheFirstRequestStartsFifteenHundredMillisecondsAfterItsBooking) {
    MoveInto(zebra[0], cage[0]);
    At(10000);
    ASSERT_EQ(game->nextAnimal, 0);
    const int kind = game->nextKind;
    EXPECT_TRUE(kind == (int)ObjectKind::Hungry || kind == (int)ObjectKind::Water) << kind;
    EXPECT_EQ(zebra[0]->inService, 1);
    EXPECT_EQ(game->currentWait, 1500);
    At(11475);
    EXPECT_EQ(zebra[0]->QueueFront(), 0);
    At(11500);
    EXPECT_EQ(game->startedAnimal, 0);
    EXPECT_EQ(zebra[0]->QueueFront(), kind);
    EXPECT_EQ(zebra[0]->currentRequest, kind);
    // Nobody else is ready: no next animal, and the next kind is none.
    EXPECT_EQ(game->nextAnimal, -1);
    EXPECT_EQ(game->nextKind, -1);
}

TEST_F(ScheduleTest, ThePauseIsTheTablesRangeTimesTheFactorOfTheAnimalsAsking) {
    // factor by animals asking: 0, 1, 2, 3 and more
    const float factors[] = {0.5f, 0.25f, 0.75f, 2.0f};
    struct Case {
        bool otherAsks;
        int factorIndex;  // the one started always asks
    };
    for (const Case& c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.otherAsks ? "the other animal asks too" : "only the started one asks");
        Fresh();
        for (int i = 0; i < 4; ++i) game->balance->requestFactor[i] = factors[i];
        MoveInto(zebra[0], cage[0]);
        if (c.otherAsks) Ask(zebra[1], cage[1], (int)ObjectKind::Water);
        At(0);
        At(1500);
        ASSERT_EQ(game->startedAnimal, 0);
        // Same kind next: the identical table (4000), else 2000.
        const int base = game->startedKind == game->nextKind ? 4000 : 2000;
        EXPECT_EQ(game->currentWait, (int)(base * factors[c.factorIndex]));
        EXPECT_EQ(game->requestWaitStart, 1500);
    }
}

TEST_F(ScheduleTest, AFactorOfZeroStartsTheNextRequestAtTheNextStep) {
    for (float& f : game->balance->requestFactor) f = 0.0f;
    MoveInto(zebra[0], cage[0]);
    MoveInto(zebra[1], cage[1]);
    At(0);
    const int first = game->nextAnimal;
    ASSERT_NE(first, -1);
    At(1500);
    EXPECT_EQ(game->currentWait, 0);
    const int second = game->nextAnimal;
    ASSERT_EQ(second, 1 - first);  // the other one is booked
    At(1525);
    EXPECT_EQ(game->startedAnimal, second);
    EXPECT_NE(game->animals[second]->currentRequest, 0);
}

TEST_F(ScheduleTest, TheBookedAnimalIsNotPickedAgainUnlessItIsTheOnlyOneReady) {
    MoveInto(zebra[0], cage[0]);
    MoveInto(zebra[1], cage[1]);
    game->nextAnimal = 0;
    // Two draws for two animals: the other one, or none when both draws
    // hit the booked one.
    int others = 0;
    for (int i = 0; i < 50; ++i) {
        const int got = game->PickNextRequestAnimal();
        EXPECT_NE(got, 0);
        others += got == 1;
    }
    EXPECT_GT(others, 25);
    MoveInto(zebra[1], house[1]);  // at home: not eligible
    EXPECT_EQ(game->PickNextRequestAnimal(), 0);
    // Nobody ready: the pick gives none and the wait starts again.
    MoveInto(zebra[0], house[0]);
    EXPECT_EQ(game->PickNextRequestAnimal(), -1);
    game->nextKind = -1;
    game->nextAnimal = -1;
    At(20000);
    EXPECT_EQ(game->currentWait, 1500);
    EXPECT_EQ(game->requestWaitStart, 20000);
    EXPECT_EQ(game->nextAnimal, -1);
}

}  // namespace
