// The level's animals: made from the map only when bought, never more than
// the array holds, never without their house and cage; the go-to-street
// slots and pause positions of step 7; and a baby's day over many steps,
// which ends with its adult in its place and nothing left pointing at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/hud/interface_panel.h"
#include "tests/game/level_park_fixture.h"

namespace {

using parktest::AnimalSection;
using parktest::ParkTest;

class AnimalsTest : public ParkTest {
protected:
    std::vector<std::string> AnimalNames() const {
        std::vector<std::string> out;
        for (int i = 0; i < game->animalCount; ++i) out.push_back(game->animals[i]->name);
        return out;
    }
    // One purchase per section named (a section bought twice is one
    // purchase).
    static std::string Bought(std::initializer_list<int> sections) {
        std::string t;
        int n = 0;
        for (int s : sections) {
            char line[48];
            std::snprintf(line, sizeof line, "Animal%02d=Animal%02d\r\n", n++, s);
            t += line;
        }
        return t;
    }
    // n zebras sharing the first house and cage, all bought.
    static void Zebras(int n, std::string* map, std::string* bought) {
        for (int i = 0; i < n; ++i) {
            *map += AnimalSection(i, "zebra", 3, 2);
            char line[48];
            std::snprintf(line, sizeof line, "Animal%02d=Animal%02d\r\n", i, i);
            *bought += line;
        }
    }
};

TEST_F(AnimalsTest, OnlyBoughtAnimalsWithBothBuildingsAreMadeAndNoMoreThanNineteen) {
    struct Case {
        const char* what;
        std::string map;
        std::string bought;
        std::vector<std::string> animals;
        bool cage1Active;
    };
    const std::string two = AnimalSection(0, "zebra", 3, 2) + AnimalSection(1, "zebra", 5, 4);
    const std::vector<Case> cases = {
        {"one of two bought", two, Bought({1}), {"Animal01"}, true},
        {"the other one", two, Bought({0}), {"Animal00"}, false},
        {"a house that is not on the map",
         AnimalSection(0, "zebra", 9, 2) + AnimalSection(1, "zebra", 5, 4), Bought({0, 1}), {"Animal01"}, true},
        {"a cage that is not on the map", AnimalSection(0, "zebra", 3, 2) + AnimalSection(1, "zebra", 5, 7),
         Bought({0, 1}), {"Animal00"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        WritePark(c.map, c.bought);
        LoadPark();
        EXPECT_EQ(AnimalNames(), c.animals);
        EXPECT_EQ(game->animals[game->animalCount], nullptr);
        // The newest animal heads the list; the cage of an animal not made
        // stays out of play.
        if (game->animalCount > 0) {
            EXPECT_EQ(game->objects, game->animals[game->animalCount - 1]);
        }
        EXPECT_EQ(cage[1]->mouseState != OBJ_MOUSE_INACTIVE, c.cage1Active);
    }
    // 21 bought: the first 19 are made.
    TearDown();
    SetUp();
    std::string map, bought;
    Zebras(21, &map, &bought);
    WritePark(map, bought);
    LoadPark();
    ASSERT_EQ(game->animalCount, GAME_MAX_ANIMALS);
    EXPECT_STREQ(game->animals[18]->name, "Animal18");
    EXPECT_EQ(game->animals[19], nullptr);
}

TEST_F(AnimalsTest, GoToStreetSlotsAreDrawnOncePerAnimalAndRunOutToZero) {
    struct Case {
        const char* what;
        int animals;
        std::string slots;
        std::vector<int> expected;  // leave times, sorted
    };
    std::string ten;
    for (int i = 1; i <= 10; ++i) ten += "Animal" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=" + std::to_string(i * 100) + "\r\n";
    const std::vector<Case> cases = {
        {"two animals, two slots", 2, "Animal01=1000\r\nAnimal02=3000\r\n", {1000, 3000}},
        {"three animals, two non-zero slots", 3, "Animal01=1000\r\nAnimal02=0\r\nAnimal03=3000\r\n", {0, 1000, 3000}},
        {"a slot past the animals is never drawn", 2, "Animal01=1000\r\nAnimal02=0\r\nAnimal03=3000\r\n", {0, 1000}},
        {"twelve animals, ten slots", 12, ten, {0, 0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        std::string map, bought;
        Zebras(c.animals, &map, &bought);
        WritePark(map, bought, c.slots);
        LoadPark();
        ASSERT_EQ(game->animalCount, c.animals);
        std::vector<int> got;
        for (int i = 0; i < game->animalCount; ++i) {
            EXPECT_EQ(game->animals[i]->leaveHouseTime.min, game->animals[i]->leaveHouseTime.max);
            got.push_back(game->animals[i]->leaveHouseTime.min);
        }
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(AnimalsTest, AMonkeysPausesFallOnItsRequestsButNotOnNeighbours) {
    WritePark(AnimalSection(0, "monkey", 3, 2), Bought({0}), "Animal01=1000\r\n",
              "[monkey_number_quest]\r\nlevel01=03-03\r\n");
    LoadPark();
    ASSERT_EQ(game->animalCount, 1);
    CAnimal* m = game->animals[0];
    EXPECT_EQ(m->requestsLeft, 9);  // the map's 1 and the species' 8
    ASSERT_EQ(m->pausePositions.count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(m->pausePositions[i], 1);
        EXPECT_LT(m->pausePositions[i], 9);
        for (int j = 0; j < i; ++j) EXPECT_GT(std::abs(m->pausePositions[i] - m->pausePositions[j]), 1);
    }
    // The requests of the day make the goals: 100 x 9 x 50 % and 70 %.
    EXPECT_EQ(game->goal, 400);
    EXPECT_EQ(game->expertGoal, 600);
}

// The baby goes out, is put in its cage, has nothing left to ask and grows
// up: its adult takes its place in the list, the array, the cage and the
// queued events, and the day goes on with the adult until it heads home.
TEST_F(AnimalsTest, ABabysDayEndsWithItsAdultInItsPlace) {
    WritePark(AnimalSection(0, "zebra_baby", 3, 2, "AmendmentNumberRequest=0\r\n") + AnimalSection(1, "zebra", 3, 2),
              Bought({0}));
    LoadPark();
    ASSERT_EQ(game->animalCount, 1);
    CAnimal* baby = game->animals[0];
    ASSERT_TRUE(baby->IsBaby());
    ASSERT_NE(game->pendingAdult, nullptr);
    EXPECT_STREQ(game->pendingAdultType, "zebra");
    EXPECT_TRUE(game->requestTable->IsUsable((int)ObjectKind::Bottle));
    StartDay();
    RunToDay();
    bool carried = false;
    CAnimal* adult = nullptr;
    for (int i = 0; i < 40 * 120 && !adult; ++i) {
        Step();
        CAnimal* a = game->animals[0];
        if (!carried && a == baby && a->currentRequest == (int)ObjectKind::Cage && a->IsAtHome()) {
            MoveInto(a, cage[0]);  // the player's drop
            a->RequestServed(0);
            carried = true;
        }
        if (a != baby) adult = a;
        // A record about the baby waiting behind its growing up.
        if (!adult && game->events.count > 0 && game->events[0].id == (int)GameEvent::BabyGrownUp)
            game->Notify((int)GameEvent::RequestEnded, baby, 0);
    }
    ASSERT_TRUE(carried);
    ASSERT_NE(adult, nullptr);
    EXPECT_EQ(game->pendingAdult, nullptr);
    EXPECT_FALSE(adult->IsBaby());
    EXPECT_EQ(adult->kind, (int)ObjectKind::Zebra);
    EXPECT_STREQ(adult->name, "Animal00");
    EXPECT_EQ(cage[0]->animal, adult);
    EXPECT_EQ(adult->placeKind, (int)ObjectKind::Cage);
    EXPECT_EQ(adult->requestsLeft, 0);
    EXPECT_EQ(game->objects, adult);
    ASSERT_NE(game->panel, nullptr);
    EXPECT_EQ(game->panel->objects, adult);
    for (const GameEventRecord& r : game->events) EXPECT_NE(r.object, (CGameObject*)baby);
    int inList = 0;
    for (CGameObject* o = game->objects; o; o = o->next) inList += o == adult;
    EXPECT_EQ(inList, 1);
    // The adult stays a while and then asks to go home.
    bool home = false;
    for (int i = 0; i < 40 * 90 && !home; ++i) {
        Step();
        home = adult->currentRequest == (int)ObjectKind::House;
    }
    EXPECT_TRUE(home);
}

}  // namespace
