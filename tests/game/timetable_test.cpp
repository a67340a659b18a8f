// The crow's and the bonus pick-ups' timetables on a small loaded park:
// flights start one at a time, each once the crow is idle again; a raid
// waits for an animal in its cage; the bonus node draw keeps to the free
// listed nodes.
#include "game/level/level_balance.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/crow.h"
#include "game/objects/level_bonus.h"
#include "tests/game/level_fixture.h"

namespace {

using namespace leveltest;

class TimetableTest : public LevelTest {
protected:
    CAnimal* animal = nullptr;

    void LoadPark() {
        WriteSmallPark();
        WriteText("data/Episodes/e1/balance-levels-mode0.ini",
                  "[main]\r\ntime_level_01=300\r\n[bonus]\r\nnodes=0,1,2\r\nTimeLife=10000\r\n");
        SetLevel(1);
        NewGame();
        LoadLevel();
        StartDay();
        RunToDay();
        Step();  // the day's first step has started the timetables
    }

    // One animal whose house is the park's cage building, sitting at home.
    void AddAnimal() {
        animal = new CAnimal("data/none.ini", game->objects, game, "Animal00", 0, 0, 0);
        game->objects = animal;
        game->animals[0] = animal;
        game->animalCount = 1;
        animal->SetPlaceNames("Building00", "Building00");
        animal->placeKind = (int)ObjectKind::House;
    }

    void DueNow(CDynArray<TimetableEntry>& entries, int n) {
        entries.Resize(0);
        for (int i = 0; i < n; ++i) entries.PushBack(TimetableEntry{(int32_t)game->clock, 0});
    }
};

TEST_F(TimetableTest, TwoFlightsDueTogetherStartOneAfterTheOther) {
    LoadPark();
    CCrow* crow = game->crow;
    ASSERT_NE(crow, nullptr);
    game->balance->flightHeight = {100, 100};
    DueNow(game->balance->crowFlights, 2);
    ASSERT_TRUE(crow->IsIdle());
    game->UpdateCrowTimetable();
    EXPECT_EQ(game->balance->crowFlights.count, 1);
    EXPECT_FALSE(crow->IsIdle());
    EXPECT_EQ(crow->attackStarted, 0);
    EXPECT_EQ(crow->y, 100);
    EXPECT_TRUE(crow->x == -50 || crow->x == 850);
    EXPECT_EQ(crow->cawMoments.count, 3);
    for (int i = 0; i < 5; ++i) game->UpdateCrowTimetable();
    EXPECT_EQ(game->balance->crowFlights.count, 1);  // waits while the crow flies
    // The flight lands off screen: the crow rests and the second one starts.
    int steps = 0;
    while (!crow->IsIdle() && steps < 2000) {
        Step();
        ++steps;
    }
    ASSERT_TRUE(crow->IsIdle());
    EXPECT_EQ(game->balance->crowFlights.count, 1);
    game->UpdateCrowTimetable();
    EXPECT_EQ(game->balance->crowFlights.count, 0);
}

TEST_F(TimetableTest, ARaidWaitsForAnAnimalInItsCage) {
    LoadPark();
    AddAnimal();
    CCrow* crow = game->crow;
    game->balance->raidHeight = {50, 60};
    DueNow(game->balance->crowRaids, 1);
    struct Case {
        int place;
        bool raids;
    };
    const Case cases[] = {
        {(int)ObjectKind::House, false},
        {0, false},  // away (dragged or in a service building)
        {(int)ObjectKind::Cage, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        animal->placeKind = c.place;
        game->UpdateCrowTimetable();
        EXPECT_EQ(game->balance->crowRaids.count, c.raids ? 0 : 1);
        EXPECT_EQ(crow->target, c.raids ? animal : nullptr);
        EXPECT_EQ(crow->attackStarted, c.raids ? 1 : 0);
    }
    // The animal under attack is no candidate for the next raid.
    crow->Deactivate();
    crow->stepsLeft = -1;
    DueNow(game->balance->crowRaids, 1);
    game->UpdateCrowTimetable();
    EXPECT_EQ(game->balance->crowRaids.count, 1);
}

TEST_F(TimetableTest, TheBonusNodeIsDrawnAmongTheFreeListedNodes) {
    LoadPark();
    LevelBonus* heart = game->bonusTemplates[BONUS_TEMPLATE_HEART];
    LevelBonus* money = game->bonusTemplates[BONUS_TEMPLATE_MONEY];
    struct Case {
        std::vector<int32_t> listed;
        std::vector<int32_t> taken;  // nodes with an active bonus on them
        int expect;                  // -1: none free
    };
    const Case cases[] = {
        {{}, {}, -1},
        {{1, 2}, {1, 2}, -1},
        {{0, 1, 2}, {0, 2}, 1},
        {{2, 2, 7}, {}, 2},  // a node the graph lacks is never drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed.size());
        game->balance->bonusNodes.Resize(0);
        for (int32_t n : c.listed) game->balance->bonusNodes.PushBack(n);
        game->activeBonuses.Resize(0);
        LevelBonus* standing[] = {heart, money};
        for (size_t i = 0; i < c.taken.size(); ++i) {
            standing[i]->node = c.taken[i];
            game->activeBonuses.PushBack(standing[i]);
        }
        for (int k = 0; k < 8; ++k) EXPECT_EQ(game->DrawBonusNode(), c.expect);
        // An entry with no free node is used up and places nothing.
        const int before = game->activeBonuses.count;
        DueNow(game->balance->bonusTimetable, 1);
        game->UpdateBonusTimetable();
        EXPECT_EQ(game->balance->bonusTimetable.count, 0);
        if (c.expect < 0) {
            EXPECT_EQ(game->activeBonuses.count, before);
        }
    }
}

}  // namespace
