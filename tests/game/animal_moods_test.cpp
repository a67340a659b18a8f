// The park's messages to an animal on its request timer: bad weather
// sends it home and back with a stagger, the freeze bonus stops its wait,
// the heart restarts it.
#include <gtest/gtest.h>

#include "tests/game/animal_fixture.h"

using namespace animaltest;

namespace {

// A test brings the animal to a known point of its request, hands it a message directly and
// compares the fields, or steps on to see when the next request comes. No level sends the message,
// so the test plays that part, including the stagger that is passed from one animal to the next.
class MoodTest : public AnimalTest {
protected:
    // A water request running in the cage, elapsed ms of its 5000 gone.
    void WaterInTheCage(int elapsed) {
        // Written before MakePark, which reads it. With the fixture's pulse of 1000 ms the wait of
        // 4000 makes the 5000 checked below.
        WriteText("balance.ini", "[zebra]\r\nNumber_request=3\r\ntime_request=4000,4000\r\nWater_Priority=1\r\n");
        MakePark();
        StartInCage((int)ObjectKind::Water);
        // A failed ASSERT leaves only this helper; the calling test would go on.
        ASSERT_EQ(animal->requestTimer.duration, 5000);
        // Moves the start back instead of stepping forward, so exactly the given time is gone and
        // nothing else has happened: 1000 of 5000 is a fraction of 0.2.
        animal->requestTimer.start = animal->clock - elapsed;
        ClearEvents();
    }

    // What param means depends on the message: the address of the shared stagger for the weather,
    // milliseconds for the freeze, 0 for the heart.
    int Send(ObjectMessage m, intptr_t param) { return animal->OnMessage(nullptr, (int)m, param); }

    // Steps until the animal's current request is k; the ms that took.
    int MsUntilRequest(int k, int limit = 400) {
        // The limit of 400 steps is 10 seconds. The result is a multiple of 25, 0 if the request
        // is already k, and -1 if it never came.
        const int start = animal->clock;
        for (int i = 0; i < limit && animal->currentRequest != k; ++i) Steps(1);
        return animal->currentRequest == k ? animal->clock - start : -1;
    }
};

}  // namespace

// The first case worked out: f is 1000 / 5000 = 0.2, a is 800, the remaining 4200 are halved to
// 2100, and with the 1000 the timer is 3900 long. The fraction gone stays as it was, so the bubble
// does not jump.
TEST_F(MoodTest, BadWeatherStretchesOrLosesTheRunningRequest) {
    struct Case {
        const char* what;
        float factor;
        int elapsed;
        int length;  // 0: lost
    } cases[] = {
        // a = trunc(f * 4000); length = 1000 + a + trunc((5000 - a) * factor)
        {"a fifth gone, half as long", 0.5f, 1000, 1000 + 800 + 2100},
        {"just started, twice as long", 2.0f, 0, 1000 + 0 + 10000},
        {"a factor of 0 loses it", 0.0f, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old park goes before the next is built, and head is nulled because MakePark would
        // otherwise chain on to freed memory.
        if (head) delete head;
        head = nullptr;
        WaterInTheCage(c.elapsed);
        animal->weatherFactor = c.factor;
        const float f = animal->requestTimer.Fraction(animal->clock);
        // Goes in as 0 and comes back as 750: the animal adds its share and keeps the sum as its
        // own delay.
        int stagger = 0;
        Send(ObjectMessage::WeatherStart, reinterpret_cast<intptr_t>(&stagger));
        EXPECT_EQ(animal->badWeather, 1);
        EXPECT_EQ(stagger, 750);
        EXPECT_EQ(animal->stagger, 750);
        EXPECT_EQ(animal->weatherHomePending, 1);
        EXPECT_EQ(animal->weatherPhase, 1);
        // A factor of 0 leaves no time, so the request is lost at once at the usual penalty of 30.
        // There is no timer left to compare.
        if (c.length == 0) {
            EXPECT_EQ(animal->currentRequest, 0);
            ASSERT_EQ(Events(GameEvent::AddCash).size(), 1u);
            EXPECT_EQ(Events(GameEvent::AddCash)[0].value, -30);
            continue;
        }
        EXPECT_EQ(animal->requestTimer.duration, c.length);
        // The timer counts whole milliseconds, so the fraction may be off by one of them.
        EXPECT_NEAR(animal->requestTimer.Fraction(animal->clock), f, 1.0f / (float)c.length);
        EXPECT_FLOAT_EQ(animal->impatience, animal->requestTimer.Fraction(animal->clock));
        // The pulse part stays 1000 ms whatever the length: with 3900 it begins at 1 - 1000 /
        // 3900, about 0.74.
        EXPECT_FLOAT_EQ(animal->pulseThreshold, 1.0f - 1000.0f / (float)c.length);
        EXPECT_TRUE(Events(GameEvent::AddCash).empty());
    }
}

TEST_F(MoodTest, AWayOutNotTakenIsCalledOffWithoutPenalty) {
    MakePark();
    Steps(10);  // out of the house after 100 ms
    ASSERT_EQ(animal->currentRequest, 14);
    ClearEvents();
    int stagger = 0;
    Send(ObjectMessage::WeatherStart, reinterpret_cast<intptr_t>(&stagger));
    EXPECT_EQ(animal->currentRequest, 0);
    EXPECT_TRUE(Events(GameEvent::AddCash).empty());
    EXPECT_EQ(animal->reserved, 0);
    // At home in bad weather it stays in.
    Steps(200);
    // In good weather it would ask for its cage after 100 ms; here 5 seconds pass without a
    // request.
    EXPECT_EQ(animal->currentRequest, 0);
    EXPECT_TRUE(animal->IsAtHome());
}

// Each animal adds 750 ms to the shared value on the way home and 1500 on the way back, so animals
// that get the message in turn set off one after another. A returns of 0 skips the way back.
TEST_F(MoodTest, AnimalsGoHomeAndComeBackOnTheSharedStagger) {
    struct Case {
        int sharedBefore;  // the stagger the animals before it in the list left
        int leaves, returns;
    } cases[] = {{0, 750, 1500}, {750, 1500, 0}, {1500, 2250, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sharedBefore);
        if (head) delete head;
        head = nullptr;
        MakePark();
        MoveInto(cage);
        animal->Update(25);
        int stagger = c.sharedBefore;
        Send(ObjectMessage::WeatherStart, reinterpret_cast<intptr_t>(&stagger));
        // One step to start the timer, then the stagger.
        EXPECT_EQ(MsUntilRequest(15), c.leaves + 25);
        Drop(house);
        ASSERT_TRUE(animal->IsAtHome());
        Steps(4);
        if (!c.returns) continue;
        // The value to send is what the animals before this one would have left: 3000 - 1500 =
        // 1500 in the last case.
        stagger = c.sharedBefore == 0 ? 0 : c.returns - 1500;
        Send(ObjectMessage::WeatherEnd, reinterpret_cast<intptr_t>(&stagger));
        EXPECT_EQ(animal->badWeather, 0);
        EXPECT_EQ(stagger, c.returns);
        EXPECT_EQ(MsUntilRequest(14), c.returns + 25);
    }
}

// The parameter is the length of the freeze, 1000 ms. 39 steps are 975 ms, just inside it; two
// more make 1025 and end it.
TEST_F(MoodTest, TheFreezeStopsTheWaitForItsDuration) {
    WaterInTheCage(1000);
    Send(ObjectMessage::FreezeBonus, 1000);
    EXPECT_EQ(animal->frozen, 1);
    // Taken after the message, so the comparisons below measure only what the steps change.
    const float f = animal->requestTimer.Fraction(animal->clock);
    Steps(39);
    EXPECT_FLOAT_EQ(animal->requestTimer.Fraction(animal->clock), f);
    EXPECT_EQ(animal->frozen, 1);
    Steps(2);
    EXPECT_EQ(animal->frozen, 0);
    // The fraction must grow again once the freeze is over, so the wait is held up and not stopped
    // for good.
    Steps(4);
    EXPECT_GT(animal->requestTimer.Fraction(animal->clock), f);
}

// The timer starts anew at wait + pulse. The threshold is 1 - 1000 / 5000 = 0.8 in the first case;
// with both lengths 0 the division has no value and 1 is expected.
TEST_F(MoodTest, TheHeartRestartsTheWait) {
    struct Case {
        const char* what;
        int pulse, wait;
        bool request;
        float threshold;
    } cases[] = {
        {"a running request", 1000, 4000, true, 0.8f},
        {"no wait and no pulse part", 0, 0, true, 1.0f},
        {"no request", 1000, 4000, false, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (head) delete head;
        head = nullptr;
        MakePark(12, c.pulse);
        MoveInto(cage);
        Steps(40);
        // The fields are set by hand to a request that is 3000 of 5000 ms old, hence 0.6. The
        // scale of 1.3 and the threshold of -1 are there to be replaced.
        animal->currentRequest = c.request ? (int)ObjectKind::Water : 0;
        animal->wait = c.wait;
        animal->requestTimer = {animal->clock - 3000, 5000};
        animal->impatience = 0.6f;
        animal->bubbleScale = 1.3f;
        animal->pulseThreshold = -1.0f;
        Send(ObjectMessage::HeartBonus, 0);
        // Without a request the heart must leave the timer and the impatience alone.
        if (!c.request) {
            EXPECT_EQ(animal->requestTimer.duration, 5000);
            EXPECT_FLOAT_EQ(animal->impatience, 0.6f);
            continue;
        }
        EXPECT_EQ(animal->requestTimer.start, animal->clock);
        EXPECT_EQ(animal->requestTimer.duration, c.wait + c.pulse);
        EXPECT_FLOAT_EQ(animal->pulseThreshold, c.threshold);
        EXPECT_EQ(animal->impatience, 0.0f);
        EXPECT_EQ(animal->requestRunning, 1);
        EXPECT_EQ(animal->bubbleScale, 1.0f);
        EXPECT_EQ(animal->pulseDirection, -1);
        EXPECT_TRUE(animal->smiles.AnyAlive());
    }
}
