// Animal requests: the pay, the choice, penalty ticks, the statuses after
// an angry animation and a whole day of an animal.
#include <gtest/gtest.h>

#include <string>

#include "engine/util/str.h"
#include "tests/game/animal_fixture.h"

using namespace animaltest;

namespace {

// scoreText is 16-bit text; as a std::string it can be compared with a literal and is readable
// when a check fails.
std::string Narrow(const char16_t* w) {
    char out[128];
    strToNarrow(w, out, sizeof out);
    return out;
}

}  // namespace

// Both limits belong to the better side: up to and including 0.25 the bonus of 20 is added, up to
// and including 0.75 the base pay of 100 is paid in full, and beyond that three quarters of it,
// 75. For the mini-game, request kind 1, the miniGameValue of 57 stands in for the base pay and
// yields 50, to which the quick bonus is added as usual.
TEST_F(AnimalTest, PayByImpatience) {
    struct Case {
        const char* what;
        int kind;
        float impatience;
        int miniGameValue;
        int pay;
        const char* text;
        bool quick;
    } cases[] = {
        {"at once", 6, 0.0f, 0, 120, "100+20", true},
        {"a quarter", 6, 0.25f, 0, 120, "100+20", true},
        {"just after a quarter", 6, 0.26f, 0, 100, "100", false},
        {"three quarters", 6, 0.75f, 0, 100, "100", false},
        {"late", 6, 0.76f, 0, 75, "75", false},
        {"a mini-game, quick", 1, 0.1f, 57, 70, "50+20", true},
        {"a mini-game, slow", 1, 0.5f, 57, 50, "50", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (head) delete head;
        head = nullptr;
        // Kind 1 needs its record enabled, which the fixture does not do.
        table.EnableByName("shower");
        MakePark();
        MoveInto(cage);
        RunRequest(c.kind, c.impatience);
        animal->miniGameValue = c.miniGameValue;
        // Read after the request has started, so the difference below is due to serving it alone.
        const int left = animal->requestsLeft;
        // Drops what the start of the request posted, so the counts below belong to RequestServed.
        ClearEvents();
        animal->RequestServed(1);
        const auto cash = Events(GameEvent::AddCash);
        ASSERT_EQ(cash.size(), 1u);
        EXPECT_EQ(cash[0].value, c.pay);
        EXPECT_EQ(Narrow(animal->scoreText), c.text);
        // The plus popup goes with the quick bonus only, while GoodWork is posted each time and
        // carries the difference in its value.
        EXPECT_EQ(Events(GameEvent::PopupPlus).size(), c.quick ? 1u : 0u);
        const auto good = Events(GameEvent::GoodWork);
        ASSERT_EQ(good.size(), 1u);
        EXPECT_EQ(good[0].value, c.quick ? 1 : 0);
        EXPECT_EQ(animal->requestsLeft, left - 1);
        EXPECT_EQ(animal->quickBonusPending, 0);
        // Served in the cage: nothing more to do until the next request.
        EXPECT_EQ(animal->inService, 0);
        // A duration of -1 is a timer that is not running.
        EXPECT_EQ(animal->requestTimer.duration, -1);
    }
}

// Kinds here are 2 for food, 6 for water and 1 for the shower; 0 means nothing was chosen. Each
// case leaves at most one candidate. With {14, 6}, for example, the place request 14 is passed
// over, the water behind it counts as the last request, and food is left.
TEST_F(AnimalTest, ChoiceOfTheNextRequest) {
    struct Case {
        const char* what;
        int place;               // 14 cage, 15 house
        std::vector<int> queue;  // front first
        bool water, shower;      // records enabled beside the food
        int useHungry;
        bool reserveShower;
        int expected;
    } cases[] = {
        {"at home nothing", 15, {}, true, false, 0, false, 0},
        {"food never follows food", 14, {2}, true, false, 0, false, 6},
        {"the front is not repeated", 14, {6}, true, false, 0, false, 2},
        {"nor the entry behind a place request", 14, {14, 6}, true, false, 0, false, 2},
        {"the lowest use count", 14, {}, true, false, 1, false, 6},
        {"a reserved building", 14, {2}, true, true, 0, true, 6},
        {"a free building", 14, {2}, false, true, 0, false, 1},
        {"nothing left", 14, {2}, false, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (head) delete head;
        head = nullptr;
        // Loading again starts the case without the records that an earlier one enabled.
        table.Load("req.ini");
        table.EnableByName("hay");
        if (c.water) table.EnableByName("water");
        if (c.shower) table.EnableByName("shower");
        MakePark();
        CBuilding* shower = nullptr;
        if (c.shower) {
            // Type 1 matches the request kind 1, which needs a building of that type that is not
            // reserved.
            WriteText("shower.ini", "[main]\r\nnTypeObject=1\r\n[status00]\r\nnormal=pics/building.tga\r\n");
            shower = AddBuilding("shower.ini", "Shower00", 500, 100);
            shower->reserved = c.reserveShower ? 1 : 0;
        }
        if (c.place == 14) MoveInto(cage);
        // PushRequest adds at the front, so the list is pushed from its end: {14, 6} pushes 6 and
        // then 14, which leaves 14 in front.
        for (auto it = c.queue.rbegin(); it != c.queue.rend(); ++it) animal->PushRequest(*it);
        // Water's count stays 0, so a count of 1 for food is enough to rule food out.
        animal->useCounts[2] = c.useHungry;
        // Preset to 1 so that a failed choice shows: it resets the flag to 0. At home the choice
        // ends before that and the 1 stays.
        animal->reserved = 1;
        RandomSeed = RANDOM_SEED_INITIAL;
        const int k = animal->ChooseNextRequest();
        EXPECT_EQ(k, c.expected);
        // One candidate is taken without a draw.
        EXPECT_EQ(RandomSeed, RANDOM_SEED_INITIAL);
        EXPECT_EQ(animal->reserved, (c.expected != 0 || c.place == 15) ? 1 : 0);
        if (shower) {
            // Choosing the shower reserves the building too, so that another animal cannot pick it
            // in the meantime.
            EXPECT_EQ(shower->reserved, (c.reserveShower || c.expected == 1) ? 1 : 0);
        }
    }
}

// With priorities 5 and 3, one draw of each gives 5 against 3 and food wins; two draws of water
// give 0 against 6 and water wins. So the lighter kind wins only if both draws fall on it.
TEST_F(AnimalTest, WeightedDrawWithReplacement) {
    // Hungry against Water in the cage: two draws, each adding the drawn
    // kind's priority; equal weights leave the lower kind.
    struct Case {
        const char* what;
        int hungry, water;
    } cases[] = {{"equal priorities", 3, 3}, {"food heavier", 5, 3}, {"water heavier", 2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (head) delete head;
        head = nullptr;
        WriteText("balance.ini", "[zebra]\r\ntime_request=4000,4000\r\nHungry_Priority=" + std::to_string(c.hungry) +
                                     "\r\nWater_Priority=" + std::to_string(c.water) + "\r\n");
        MakePark();
        MoveInto(cage);
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            RandomSeed = seed;
            // The test repeats the animal's two draws from the same seed. The upper end is
            // exclusive, so the results are the indices 0 and 1.
            const int d1 = RandomRange(0, 2), d2 = RandomRange(0, 2);
            const int priority[2] = {c.hungry, c.water};
            int w[2] = {0, 0};
            w[d1] += priority[d1];
            w[d2] += priority[d2];
            // Water must be strictly heavier; at 3 against 3 the lower kind, 2, is kept.
            const int expected = w[1] > w[0] ? 6 : 2;
            // The draws above moved the seed on, so it is set back before the animal draws.
            RandomSeed = seed;
            // A successful choice leaves the flag at 1, so it is cleared for the next seed.
            animal->reserved = 0;
            EXPECT_EQ(animal->ChooseNextRequest(), expected) << "seed " << seed;
        }
    }
}

// A request for a place cannot time out. Past its deadline it costs 5 for each full pulse, so 3500
// ms with a pulse of 1000 make three ticks, and the request goes on.
TEST_F(AnimalTest, OverduePlaceRequestChargesTicksAndIsNeverLost) {
    struct Case {
        const char* what;
        int pulse;
        int ticks;
        float threshold;
    } cases[] = {
        {"a tick each second", 1000, 3, 0.8f},
        {"no pulse part: no ticks", 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (head) delete head;
        head = nullptr;
        // Made before the park, so it catches what loading the animal writes to the log.
        LogWatch log;
        MakePark(12, c.pulse);
        // A pulse of 0 has to be reported by the key's name, and a valid one must not be.
        EXPECT_EQ(log.Since().find("time_pulse_request") != std::string::npos, c.pulse == 0);
        // Out of the house after 100 ms: the animal asks for its cage.
        Steps(10);
        ASSERT_EQ(animal->currentRequest, 14);
        // The share of the time before the pulse part: 1 - 1000 / 5000 = 0.8, and 1 - 0 / 4000 = 1
        // without a pulse.
        EXPECT_FLOAT_EQ(animal->pulseThreshold, c.threshold);
        ClearEvents();
        // Kept before the loop, so the loop ends at a fixed time even if the timer changes.
        const int deadline = animal->requestTimer.start + animal->requestTimer.duration;
        while (animal->clock < deadline + 3500) Steps(1);
        EXPECT_EQ((int)Events(GameEvent::AddCash).size(), c.ticks);
        for (const auto& e : Events(GameEvent::AddCash)) EXPECT_EQ(e.value, -5);
        EXPECT_EQ(animal->currentRequest, 14);
        EXPECT_EQ(Events(GameEvent::RequestEnded).size(), 0u);
        // Each tick also raises the use count of the request, so the two numbers agree.
        EXPECT_EQ(animal->useCounts[14], c.ticks);
    }
}

// The file has no time_request and the pulse is 0, so the threshold would be 0 / 0. The result
// must be 0 here, while the heart bonus gives 1 for the same lengths.
TEST_F(AnimalTest, AWaitOfNoTimeHasNoNaN) {
    WriteText("balance.ini", "[zebra]\r\nNumber_request=1\r\nHungry_Priority=5\r\n");
    LogWatch log;
    MakePark(12, 0);
    EXPECT_NE(log.Since().find("time_request"), std::string::npos);
    Steps(10);
    ASSERT_EQ(animal->currentRequest, 14);
    // An exact comparison is enough: NaN equals nothing and would fail it.
    EXPECT_EQ(animal->pulseThreshold, 0.0f);
}

// 6 is the start of the anger, 12 the rage and 7 the calming down. With a request and an
// impatience of at least 0.75 the animal goes to 12 with 7 pending; otherwise it goes to 7, and
// then to 1, or to 8 for request kind 4. The result 0 says that a new status was set, 1 that the
// ended one stays.
TEST_F(AnimalTest, StatusAfterAnAngryAnimation) {
    struct Case {
        const char* what;
        int ended;
        int request;
        float impatience;
        int result;
        int status, pending;
    } cases[] = {
        {"still raging", 6, 6, 0.75f, 0, 12, 7},
        {"calming down", 6, 6, 0.74f, 0, 7, 1},
        {"calming down to sick", 6, 4, 0.5f, 0, 7, 8},
        {"raging on", 12, 6, 0.9f, 0, 12, 7},
        {"rage without a request", 12, 0, 0.9f, 0, 7, 1},
        {"start without a request", 6, 0, 0.9f, 0, 7, 1},
        {"any other status", 9, 6, 0.9f, 1, 9, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (head) delete head;
        head = nullptr;
        MakePark();
        MoveInto(cage);
        animal->SetStatus(c.ended);
        // Entering the cage left status 1 pending; it is cleared so that the last case can show
        // that nothing was added.
        animal->pendingStatus = -1;
        animal->currentRequest = c.request;
        animal->impatience = c.impatience;
        EXPECT_EQ(animal->OnStatusAnimEnd(c.ended), c.result);
        EXPECT_EQ(animal->status, c.status);
        EXPECT_EQ(animal->pendingStatus, c.pending);
        // Armed again at the next draw, unless a new status has just started.
        EXPECT_EQ(animal->idleTimer.duration, c.result ? -1 : 0);
    }
}

// A pending status takes over only when the running strip has come round. The strip lasts 200 ms:
// after 7 steps, 175 ms, the old status still shows, and after 9 steps, 225 ms, the new one does.
TEST_F(AnimalTest, PendingStatusWaitsForTheCycle) {
    MakePark();
    MoveInto(cage);  // Drop (9), then Idle1
    EXPECT_EQ(animal->status, 9);
    EXPECT_EQ(animal->pendingStatus, 1);
    Steps(7);  // 175 ms: the 200 ms strip has not come round
    EXPECT_EQ(animal->status, 9);
    Steps(2);
    EXPECT_EQ(animal->status, 1);
    EXPECT_EQ(animal->pendingStatus, -1);
}

// Goes through the chain the game relies on: out of the house, into the cage, two requests served,
// a stay, and home again. The test takes the parts of the scheduler and of the player.
TEST_F(AnimalTest, ADayFromHomeToHome) {
    MakePark();
    ASSERT_EQ(animal->requestsLeft, 2);
    EXPECT_EQ(animal->status, 0);
    // Leaving the house: the animal asks for its cage.
    Steps(10);
    ASSERT_EQ(animal->currentRequest, 14);
    EXPECT_EQ(animal->requestRunning, 1);
    EXPECT_TRUE(animal->CanBeDragged());
    Drop(cage);
    EXPECT_EQ(animal->status, 9);
    EXPECT_EQ(animal->inService, 0);

    int served = 0;
    // The bound of 4000 steps, 100 seconds, ends the loop if the animal gets stuck; the checks
    // behind it then fail.
    for (int step = 0; step < 4000 && animal->requestsLeft > 0; ++step) {
        Steps(1);
        // What the scheduler does with a ready animal.
        if (animal->IsReadyForRequest(0) && animal->IsInCage() && animal->currentRequest == 0) {
            const int k = animal->ChooseNextRequest();
            // A 0 means there is no candidate at present, and the next step tries again.
            if (k) {
                animal->PushRequest(k);
                animal->StartNextRequest();
            }
        }
        // Waits until a tenth of the 5000 ms is over, so the request has really been running when
        // it is served.
        if (animal->requestRunning && animal->currentRequest != 14 && animal->impatience > 0.1f) {
            animal->RequestServed(animal->currentRequest == 2 ? 2 : 1);
            ++served;
        }
    }
    // Both of the animal's requests were served here, so the trip to the cage did not use one up.
    EXPECT_EQ(served, 2);
    EXPECT_EQ(animal->requestsLeft, 0);
    // The stay in the cage, then home.
    Steps(3000 / 25 + 40);
    ASSERT_EQ(animal->currentRequest, 15);
    EXPECT_TRUE(animal->CanBeDragged());
    Drop(house);
    EXPECT_EQ(animal->status, 0);
    // Five seconds at home, far longer than the 100 ms after which it left in the morning: with no
    // requests left it stays.
    Steps(200);
    EXPECT_EQ(animal->currentRequest, 0);
    EXPECT_EQ(animal->placeKind, 15);
}

// A baby whose requests are used up asks for its adult by an event. The count is set by hand,
// because the balance file has a section for the zebra only.
TEST_F(AnimalTest, ABabyGrowsUpAfterItsLastRequest) {
    MakePark(32, 1000, 1);
    animal->requestsLeft = 1;
    Steps(10);
    ASSERT_EQ(animal->currentRequest, 14);
    Drop(cage);
    animal->requestsLeft = 0;  // as if its one request had been served
    ClearEvents();
    Steps(2);
    EXPECT_EQ(Events(GameEvent::BabyGrownUp).size(), 1u);
    // Ten more seconds in the same state must not post the event again.
    Steps(400);
    EXPECT_EQ(Events(GameEvent::BabyGrownUp).size(), 1u);  // once, until the adult comes
}

// The timer is 5000 ms long and the steps cover 5050, so it runs out just before the checks. A
// lost request counts as used, which takes requestsLeft from 2 to 1.
TEST_F(AnimalTest, ALostRequestCostsItsPenalty) {
    MakePark();
    MoveInto(cage);
    RunRequest(6, 0.0f);
    ClearEvents();
    Steps((5000 + 50) / 25);
    EXPECT_EQ(animal->currentRequest, 0);
    const auto cash = Events(GameEvent::AddCash);
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0].value, -30);
    EXPECT_EQ(Events(GameEvent::PopupMinus).size(), 1u);
    EXPECT_EQ(Events(GameEvent::RequestEnded).size(), 1u);
    EXPECT_EQ(animal->requestsLeft, 1);
    EXPECT_TRUE(animal->smiles.AnyAlive());
}

// The request kind decides which place is worked on: 18 the cage, 40 the house, 6 neither. In
// statuses 6 and 12 the animal turns to 7; in status 1 it stays as it is.
TEST_F(AnimalTest, TheKeeperAtWork) {
    struct Case {
        const char* what;
        int kind;
        int status;
        bool cageCleans, houseCleans;
        int statusAfter;
    } cases[] = {
        {"cleaning the cage", 18, 6, true, false, 7},
        {"mending the house", 40, 12, false, true, 7},
        {"bringing water", 6, 1, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (head) delete head;
        head = nullptr;
        MakePark();
        Drop(cage);
        RunRequest(c.kind, 0.3f);
        // Starting the request must not begin the cleaning; only StartHeroCleaning does.
        EXPECT_EQ(cage->cleaning, 0);
        animal->SetStatus(c.status);
        animal->StartHeroCleaning();
        EXPECT_EQ(animal->keeperWorking, 1);
        EXPECT_EQ(cage->cleaning != 0, c.cageCleans);
        EXPECT_EQ(house->cleaning != 0, c.houseCleans);
        EXPECT_EQ(animal->status, c.statusAfter);  // an angry animal calms down
        // The wait stands while the keeper works.
        const float f = animal->impatience;
        Steps(40);
        // One second passes without changing the impatience at all, so the keeper's working time
        // is not charged to the player.
        EXPECT_EQ(animal->impatience, f);
        // A new request starts with clean places.
        cage->cleaning = house->cleaning = 0;
        animal->RequestServed(1);
        // Losing the same kind of request marks both places, although the keeper's work marked
        // only the cage.
        if (c.kind == 18) {
            animal->PushRequest(18);
            animal->StartNextRequest();
            animal->EndRequest(1, 0);  // lost: its trash fades from the cage and the house
            EXPECT_NE(cage->cleaning, 0);
            EXPECT_NE(house->cleaning, 0);
        }
    }
}
