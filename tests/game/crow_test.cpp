// The crow: where a raid starts and lands, the caw moments of a flight,
// caws and scares on their timers, the kick and its feathers, and the
// pressure its raid puts on the caged animal's wait.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/uiwnd.h"
#include "game/objects/crow.h"
#include "tests/game/animal_fixture.h"

using namespace animaltest;

namespace {

// The first three values are the numbers of the ini sections that CrowIni writes, so kCaw reads
// [status09]; they must move together with its loop. kPenalty is negative because a scare takes
// cash, and the timer test expects it unchanged as the value of each AddCash event.
enum { kPerched = 8, kCaw = 9, kKicked = 10, kPenalty = -7 };

// Eight flight directions, then perched, caw (with its still picture) and
// kicked, each a 20 x 20 strip of two pictures of 100 ms.
std::string CrowIni() {
    std::string t = "[main]\r\nxs=20\r\nys=20\r\nOffsetGoPos=5 -10\r\nrange_Idle1=100 200\r\n"
                    "sprFeathers=pics/feathers.tga|200|2\r\n";
    for (int n = 0; n <= kKicked; ++n) {
        char head[32];
        std::snprintf(head, sizeof head, "[status%02d]\r\n", n);
        t += std::string(head) + "normal=pics/crow.tga|200|2\r\nactive=pics/crow.tga|200|2\r\nxs=20\r\nys=20\r\n";
        if (n == kCaw) t += "sprStatic=pics/caw.tga\r\n";
    }
    return t;
}

class CrowTest : public AnimalTest {
protected:
    // Points into the object list, where MakeCrowPark puts the crow at the head. Deleting head
    // therefore deletes the crow too, and the pointer must not be used until MakeCrowPark has set
    // it again.
    CCrow* crow = nullptr;

    void SetUp() override {
        AnimalTest::SetUp();
        WritePicture("pics/crow.tga", 20, 20, SdRgba{0, 0, 0, 255}, 2);
        WritePicture("pics/caw.tga", 8, 6, SdRgba{248, 248, 248, 255});
        WritePicture("pics/feathers.tga", 10, 10, SdRgba{120, 120, 120, 255}, 2);
        WriteText("crow.ini", CrowIni());
    }

    // The park of the animal tests with the crow as its newest object; the
    // house takes the crow's landing values.
    void MakeCrowPark(int houseX = 100) {
        MakePark();
        house->x = houseX;
        SetLanding(house);
        crow = new CCrow("crow.ini", head, game.get(), "Crow", 0, 0);
        head = crow;
        crow->Deactivate();
        // Three different waits, so that a measured gap shows which one was used: 1000 ms from
        // landing to the first caw, 2000 to the second, 1500 before each later one.
        crow->time01 = 1000;
        crow->time02 = 2000;
        crow->time03 = 1500;
        animal->crowPenalty = kPenalty;
    }

    // The slots of CrowIdle hold, in order, the crow's perched, caw and kicked status numbers.
    // CrowPos is counted from the building's corner, so a house at x 400 has its crow land at x
    // 430.
    static void SetLanding(CBuilding* b) {
        b->CrowIdle[0] = kPerched;
        b->CrowIdle[1] = kCaw;
        b->CrowIdle[2] = kKicked;
        b->CrowPos = sPoint(30, -20);
    }

    void Land() {
        // stepsLeft reaches -1 when the flight is over. The bound of 1000 steps turns a crow that
        // never lands into a failed assertion instead of an endless loop.
        for (int i = 0; i < 1000 && crow->stepsLeft != -1; ++i) Steps(1);
        ASSERT_EQ(crow->stepsLeft, -1);
    }

    // The centre of the 20 x 20 picture at the moment of the call; take it afresh after the crow
    // has moved.
    intptr_t AtCrow() const { return uiPackPos(crow->x + 10, crow->y + 10); }

    // Counts from the last ClearEvents, so clear the events before a stretch whose scares are to
    // be counted.
    int Scares() const { return (int)Events(GameEvent::AddCash).size(); }
};

}  // namespace

// The raid starts off screen on the side away from the house. The switch lies at x 400: a house at
// 399 is approached from 850, one at 400 from -50.
TEST_F(CrowTest, ARaidComesFromTheFarSideAndLandsAtTheHouse) {
    struct Case {
        int houseX;
        int startX;
    } cases[] = {{399, 850}, {400, -50}, {0, 850}, {700, -50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.houseX);
        if (head) delete head;
        head = nullptr;
        MakeCrowPark(c.houseX);
        MoveInto(cage);
        crow->Attack(house, animal, 40, 40);
        EXPECT_EQ(crow->x, c.startX);
        EXPECT_EQ(crow->y, 40);
        EXPECT_EQ(crow->mouseState, OBJ_MOUSE_NORMAL);
        EXPECT_EQ(crow->attacking, 1);
        EXPECT_EQ(crow->attackStarted, 1);
        EXPECT_EQ(crow->target, animal);
        EXPECT_EQ(crow->cawMoments.count, 3);
        EXPECT_FALSE(crow->IsIdle());
        // The caw's still picture is centred on the perched crow.
        const ObjectStatus& caw = crow->StatusAt(kCaw);
        // House x plus CrowPos gives the perched crow, half its width of 20 leads to its centre,
        // and half the caw picture's width of 8 leads back to that picture's edge: for a house at
        // 399, 399 + 30 + 10 - 4 = 435.
        EXPECT_EQ(caw.x_sprStatic, c.houseX + 30 + 10 - 4);
        EXPECT_EQ(caw.y_sprStatic, 100 - 20 + 10 - 3);
        // A straight move stops on its last step, one step short.
        const int lastStep = crow->stepsTotal - 1;
        const int flownX = crow->segStartX + (int)(crow->stepDx * (float)lastStep);
        const int flownY = crow->segStartY + (int)(crow->stepDy * (float)lastStep);
        // The flight aims at the landing place plus OffsetGoPos, 5 to the right, so a house at 400
        // gives a goal of 435. The stop short of it and the rounding are allowed two steps'
        // length.
        EXPECT_LE(std::abs(flownX - (c.houseX + 30 + 5)), 2 * CROW_SPEED);
        ClearEvents();
        Land();
        // Landing takes OffsetGoPos (5, -10) off again, which moves the crow 5 left and 10 down
        // from where its flight stopped.
        EXPECT_EQ(crow->x, flownX - 5);
        EXPECT_EQ(crow->y, flownY + 10);
        EXPECT_EQ(crow->status, kPerched);
        ASSERT_EQ(Events(GameEvent::CrowLanded).size(), 1u);
        EXPECT_EQ(Events(GameEvent::CrowLanded)[0].object, crow);
        EXPECT_EQ(crow->cawTimer.duration, 1000);
    }
}

// Caw moments are values of stepsLeft, drawn one per third of the flight and at least 10 steps
// apart. With 135 steps a third is 45, so the first lies below 45, the second below 90 and the
// third below 135.
TEST_F(CrowTest, AFlightCawsAtItsMomentsAndAShortOneLess) {
    MakeCrowPark(400);
    struct Case {
        int fromX;
        bool allThree;
    } cases[] = {{-50, true}, {400, false}};  // 135 steps; a few steps
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 2u, 3u, 99u}) {
            SCOPED_TRACE(testing::Message() << "from " << c.fromX << " seed " << seed);
            RandomSeed = seed;
            crow->Attack(house, animal, 90, 90);
            crow->x = c.fromX;  // a fly-over's start, in place of the far side
            // MoveTo must follow the change of x, since the flight is laid out from where the crow
            // stands, and PickStops must follow MoveTo, since it spreads the moments over the new
            // number of steps. The count stays at 3 because the moments picked by Attack are
            // replaced, not added to.
            crow->MoveTo(435, 90, CROW_SPEED);
            crow->PickStops();
            const int n = crow->stepsLeft;
            ASSERT_EQ(crow->cawMoments.count, 3);
            const int t1 = crow->cawMoments[0], t2 = crow->cawMoments[1], t3 = crow->cawMoments[2];
            if (c.allThree) {
                EXPECT_GE(t1, 0);
                EXPECT_LT(t1, n / 3);
                EXPECT_GE(t2, t1 + 10);
                EXPECT_LT(t2, 2 * (n / 3));
                EXPECT_GE(t3, t2 + 10);
                EXPECT_LT(t3, n);
            }
            std::vector<int> cawsAt;
            while (crow->stepsLeft != -1) {
                const int before = crow->cawMoments.count;
                Steps(1);
                // A used moment is removed, so a falling count marks a caw.
                if (crow->cawMoments.count < before) cawsAt.push_back(crow->stepsLeft);
            }
            if (c.allThree) {
                // stepsLeft counts down, so the largest moment comes first and the order is
                // reversed.
                EXPECT_EQ(cawsAt, (std::vector<int>{t3, t2, t1}));
            } else {
                // This flight covers 35 pixels instead of 485, too few steps for three moments 10
                // steps apart.
                EXPECT_LT(cawsAt.size(), 3u);
            }
        }
    }
}

TEST_F(CrowTest, CawsComeOnTheirTimersAndEachScaresASecondLater) {
    MakeCrowPark();
    MoveInto(cage);
    crow->Attack(house, animal, 40, 40);
    Land();
    ClearEvents();
    const int landed = crow->clock;
    std::vector<int> caws, scares;
    // A step is 25 ms, so this runs for 8 seconds. The fourth caw comes at 1000 + 2200 + 1700 +
    // 1700 = 6600 ms at the latest and its scare at 7600, both inside the run.
    for (int i = 0; i < 320; ++i) {
        const int before = Scares();
        const int status = crow->status;
        Steps(1);
        // Only the change into the caw status counts, because the status lasts for several steps.
        if (crow->status == kCaw && status != kCaw) caws.push_back(crow->clock - landed);
        if (Scares() > before) scares.push_back(crow->clock - landed);
    }
    // 1000, then the caw's cycle (up to 200 ms) and 2000, then the cycle
    // and 1500 each time; every caw scares 1000 ms after it.
    ASSERT_EQ(caws.size(), 4u);
    ASSERT_EQ(scares.size(), 4u);
    EXPECT_EQ(caws[0], 1000);
    const int gaps[] = {2000, 1500, 1500};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(caws[i + 1] - caws[i] - gaps[i], 0) << i;
        EXPECT_LE(caws[i + 1] - caws[i] - gaps[i], 200) << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(scares[i], caws[i] + 1000);
    for (const auto& e : Events(GameEvent::AddCash)) EXPECT_EQ(e.value, kPenalty);
    EXPECT_EQ(Events(GameEvent::PopupMinus).size(), scares.size());
}

TEST_F(CrowTest, OnlyAPerchedCrowIsKickedAndTheKickCancelsTheScare) {
    MakeCrowPark();
    MoveInto(cage);
    crow->Attack(house, animal, 40, 40);
    Steps(5);
    // In flight: no hover, no kick.
    crow->OnMouseMove(0, AtCrow(), 1);
    crow->OnMouseDown(1, AtCrow(), 1);
    EXPECT_EQ(crow->kicked, 0);
    EXPECT_EQ(crow->mouseState, OBJ_MOUSE_NORMAL);
    Land();
    // One pixel past the right edge of a box 20 wide; the next move, at exactly 20, is still
    // inside.
    crow->OnMouseMove(0, uiPackPos(crow->x + 21, crow->y + 10), 1);
    EXPECT_EQ(crow->mouseState, OBJ_MOUSE_NORMAL);
    crow->OnMouseMove(0, uiPackPos(crow->x + 20, crow->y + 20), 1);  // the box's edges count
    EXPECT_EQ(crow->mouseState, OBJ_MOUSE_ACTIVE);
    // The crow is perched and hovered here, so the button alone is the reason that nothing
    // happens.
    crow->OnMouseDown(2, AtCrow(), 1);  // only the left button
    EXPECT_EQ(crow->kicked, 0);
    // A caw, then the kick half a second later: no scare follows.
    while (crow->status != kCaw) Steps(1);
    // 20 steps are 500 ms, half of the 1000 ms between a caw and its scare, so the scare is still
    // pending at the kick.
    Steps(20);
    ClearEvents();
    crow->OnMouseMove(0, AtCrow(), 1);
    crow->OnMouseDown(1, AtCrow(), 1);
    EXPECT_EQ(crow->kicked, 1);
    EXPECT_EQ(crow->status, kKicked);
    EXPECT_EQ(crow->mouseState, OBJ_MOUSE_NORMAL);
    EXPECT_EQ(crow->kickPos.x, crow->x);
    // Further clicks do nothing.
    crow->OnMouseMove(0, AtCrow(), 1);
    EXPECT_EQ(crow->mouseState, OBJ_MOUSE_NORMAL);
    crow->OnMouseDown(1, AtCrow(), 1);
    Steps(1);
    EXPECT_GE(crow->feathersPhase, 0);
    bool cawed = false;  // a kicked crow caws no more
    // 120 steps are 3 seconds, long enough for the pending scare, due 500 ms after the kick, and
    // for the next caw, due within 1700 ms, to show up if the kick had not cancelled them.
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        cawed |= crow->status == kCaw;
    }
    EXPECT_FALSE(cawed);
    EXPECT_EQ(Scares(), 0);
    EXPECT_EQ(crow->attacking, 0);
    ASSERT_EQ(Events(GameEvent::CrowLeaves).size(), 1u);
    EXPECT_EQ(crow->status, kPerched);
}

TEST_F(CrowTest, TheFeathersFlyOneCycleInTheCrowsPass) {
    MakeCrowPark();
    MoveInto(cage);
    crow->Attack(house, animal, 40, 40);
    Land();
    crow->OnMouseMove(0, AtCrow(), 1);
    crow->OnMouseDown(1, AtCrow(), 1);
    Steps(1);
    ASSERT_GE(crow->feathersPhase, 0);
    Scene(800, 600);
    // Drawn in a pass other than its own, the crow must leave the feathers running.
    crow->drawPass = 7;
    crow->Draw(1);
    EXPECT_GE(crow->feathersPhase, 0);
    crow->drawPass = CROW_DRAW_PASS;
    // Four steps are 100 ms, half of the feathers' 200 ms cycle; the ten that follow go well past
    // its end.
    for (int i = 0; i < 4; ++i) {
        crow->Draw(1);
        Steps(1);
    }
    EXPECT_GE(crow->feathersPhase, 0);
    for (int i = 0; i < 10; ++i) {
        crow->Draw(1);
        Steps(1);
    }
    EXPECT_EQ(crow->feathersPhase, CROW_FEATHERS_DONE);
}

TEST_F(CrowTest, ANewRaidCalmsThePreviousTarget) {
    MakeCrowPark();
    crow->Attack(house, animal, 40, 40);
    // Puts the animal by hand into the state of one under pressure, so that the second Attack has
    // something to undo.
    animal->pulseDirection = 0;
    animal->bubbleScale = 1.3f;
    animal->crowContact = 1;
    crow->Attack(cage, nullptr, 40, 40);
    EXPECT_EQ(animal->pulseDirection, -1);
    EXPECT_EQ(animal->bubbleScale, 1.0f);
    EXPECT_EQ(animal->crowContact, 0);
    EXPECT_EQ(crow->target, nullptr);
}

// Pressure shortens the request timer but keeps the share already gone. Halfway, f is 0.5 and a is
// 2000, so the length is 1000 + 1500 = 2500 and 1250 ms of it count as gone.
TEST_F(CrowTest, ThePerchedRaiderShortensTheWait) {
    struct Case {
        const char* what;
        int elapsed;     // ms of the 5000 ms request timer gone
        bool flying;
        bool other;      // the crow raids another animal
        int length;      // the request timer's new length, 0: lost
    } cases[] = {
        // a = trunc(f * 4000); length = 1000 + trunc((5000 - a) * 0.5)
        {"at the start", 0, false, false, 1000 + 2500},
        {"halfway", 2500, false, false, 1000 + 1500},
        {"in flight", 2500, true, false, 5000},
        {"another animal's crow", 2500, false, true, 5000},
        {"nothing left", 5000, false, false, 0},
    };
    // Equal bounds leave no chance in the request time; the timer then runs 1000 ms longer than
    // the 4000 given here.
    WriteText("balance.ini", "[zebra]\r\nNumber_request=3\r\ntime_request=4000,4000\r\nWater_Priority=1\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (head) delete head;
        head = nullptr;
        MakeCrowPark();
        StartInCage((int)ObjectKind::Water);
        ASSERT_EQ(animal->requestTimer.duration, 5000);
        crow->Attack(house, c.other ? nullptr : animal, 40, 40);
        if (!c.flying) {
            crow->MoveTo(crow->x, crow->y, CROW_SPEED);  // already there
            // Marks the flight as over without stepping the clock, which would change the elapsed
            // time under test.
            crow->stepsLeft = -1;
        }
        // Moving the start back makes the timer look as if the case's time had passed: 2500 of
        // 5000 ms gives a fraction of 0.5.
        animal->requestTimer.start = animal->clock - c.elapsed;
        animal->pulseDirection = -1;
        animal->crowContact = 0;
        ClearEvents();
        animal->Update(0);
        const float f = (float)c.elapsed / 5000.0f;
        if (c.length == 0) {
            EXPECT_EQ(animal->currentRequest, 0);
            EXPECT_EQ(Events(GameEvent::RequestEnded).size(), 1u);
            EXPECT_EQ(animal->crowContact, 0);
            continue;
        }
        EXPECT_EQ(animal->requestTimer.duration, c.length);
        // The timer works in whole milliseconds, so the fraction may be off by one of them in the
        // new length.
        EXPECT_NEAR(animal->requestTimer.Fraction(animal->clock), f, 1.0f / (float)c.length);
        const bool pressed = c.length != 5000;
        EXPECT_EQ(animal->crowContact, pressed ? 1 : 0);
        if (pressed) {
            // The threshold is the point where 1000 ms remain: 0.6 for a length of 2500.
            EXPECT_FLOAT_EQ(animal->pulseThreshold, 1.0f - 1000.0f / (float)c.length);
            EXPECT_EQ(animal->pulseDirection, 0);
            // Once is enough: the contact holds until the crow leaves.
            animal->Update(0);
            // Without the contact flag each update would shorten the timer again.
            EXPECT_EQ(animal->requestTimer.duration, c.length);
            animal->CrowLeft();
            EXPECT_EQ(animal->crowContact, 0);
            EXPECT_EQ(animal->pulseDirection, -1);
        }
    }
}

TEST_F(CrowTest, ScaresAndPressureOnlyReachTheCage) {
    MakeCrowPark();
    ClearEvents();
    animal->ScaredByCrow();  // at home
    animal->ApplyCrowPressure();
    EXPECT_TRUE(game->events.count == 0);
    EXPECT_EQ(animal->shakeCounter, 0);
    EXPECT_EQ(animal->crowContact, 0);
    MoveInto(cage);
    // Drops whatever the move to the cage may have queued, so that the counts below belong to the
    // scare alone.
    ClearEvents();
    animal->ScaredByCrow();
    EXPECT_EQ(Events(GameEvent::AddCash).size(), 1u);
    EXPECT_EQ(Events(GameEvent::PopupMinus).size(), 1u);
    EXPECT_EQ(animal->shakeCounter, 1);
    EXPECT_EQ(animal->status, (int)AnimalStatus::AngryStart);
}
