// Trash and cleaning cells: the animal file's trash definitions, taking and
// freeing them, cells that fade in and out, the soiling of a cage while a
// request waits and the cleaning by request kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/gr/fill.h"
#include "game/game_progress.h"
#include "game/objects/trash_spec.h"
#include "tests/game/animal_fixture.h"

using namespace animaltest;

namespace {

// Builds on the animal fixture, whose MakePark gives the tests a cage, a house and an animal. This
// class adds two pictures, helpers that lay out cells and read them back, and purchases. The
// pictures must be on disk before a definition is parsed, because the tests tell trash by its
// loaded sprite.
class TrashTest : public AnimalTest {
protected:
    void SetUp() override {
        AnimalTest::SetUp();
        WritePicture("pics/dung.tga", 6, 4, SdRgba{120, 80, 0, 255});
        WritePicture("pics/snow.tga", 6, 4, SdRgba{248, 248, 248, 255});
    }
    void TearDown() override {
        // The purchases are global, so one left behind would decide ownership in the next test.
        g_progress.purchases.Resize(0);
        AnimalTest::TearDown();
    }

    // Cells of the given kinds in map order, 10 pixels apart.
    void AddCells(CBuilding* b, std::initializer_list<int> kinds) {
        // Counts from 0 on each call, so {1, 1, 2} lands at x offsets 0, 10 and 20. A second call
        // for the same building would lay its cells over the first ones.
        int i = 0;
        for (int k : kinds) {
            TrashCell c;
            c.cellKind = k;
            c.x = b->x + 10 * i++;
            c.y = b->y;
            b->trashCells.PushBack(c);
        }
    }

    // Which cells hold trash, as a string of 0 and 1 in map order.
    static std::string InUse(const CBuilding* b) {
        // Reads the flag and not the picture: a cell that is fading out already gives 0 while its
        // sprite is still set. Tests that wait for the end of a fade look at the sprite instead.
        std::string s;
        for (const TrashCell& c : b->trashCells) s += c.inUse ? '1' : '0';
        return s;
    }

    void Own(const char* item) {
        // The record starts zeroed and the copy stops one byte short of the field, so the name
        // stays terminated however long the item is.
        PurchaseRecord p{};
        std::strncpy(p.name, item, sizeof p.name - 1);
        g_progress.AddPurchase(p);
    }
};

}  // namespace

TEST_F(TrashTest, DefinitionsParseTwoWordsCutToTheirFields) {
    const std::string longSprite(300, 's');
    const std::string longItem(200, 'i');
    struct Case {
        std::string text;
        bool sprite;  // the picture loads
        std::string item;
        int notOwned;
    } cases[] = {
        {"pics/dung.tga food", true, "food", 0},
        {"pics/dung.tga food!", true, "food", 1},
        {"pics/dung.tga !", true, "", 1},
        {"pics/dung.tga", true, "", 0},
        {" \tpics/dung.tga   food  ", true, "food", 0},
        {"pics/none.tga food", false, "food", 0},
        // The rest of an overlong word never becomes the next one.
        {longSprite + " food", false, "food", 0},
        {"pics/dung.tga " + longItem, true, longItem.substr(0, 127), 0},
        {"pics/dung.tga " + longItem + "!", true, longItem.substr(0, 127), 1},
        {"pics/dung.tga food extra", true, "food", 0},
    };
    // The item keeps 127 of its 200 characters, yet the mark behind the 200th still counts: the
    // end of the whole word decides notOwned, not the end of what was stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const TrashSpec t(TRASH_SERVICE, c.text.c_str());
        // Only rows whose picture must load check the sprite. The others show that a bad first
        // word does not spoil the parsing of the second.
        if (c.sprite) {
            EXPECT_NE(t.sprite, nullptr);
        }
        EXPECT_EQ(std::string(t.itemName), c.item);
        EXPECT_EQ(t.notOwned, c.notOwned);
        EXPECT_EQ(t.cellKind, TRASH_SERVICE);
        EXPECT_EQ(t.inUse, 0);
    }
}

TEST_F(TrashTest, EachListEndsAtTheFirstMissingKey) {
    // Two kinds of gap are laid out. Service has no key 02, so "late" under 03 is not reached and
    // the count is 2. Clean has key 01 with an empty value, which ends the list just as a missing
    // key does, so the count is 1.
    animalIniExtra =
        "[trash]\r\ntrastService00=pics/dung.tga\r\ntrastService01=pics/dung.tga toy\r\n"
        "trastService03=pics/dung.tga late\r\n"
        "trastClean00=pics/dung.tga\r\ntrastClean01=\r\ntrastClean02=pics/dung.tga\r\n"
        "trastSpade00=pics/snow.tga\r\ntrastHammer00=pics/dung.tga\r\ntrastHammer01=pics/dung.tga\r\n";
    MakePark();
    ASSERT_EQ(animal->serviceTrash.count, 2);
    EXPECT_STREQ(animal->serviceTrash[1].itemName, "toy");
    EXPECT_EQ(animal->cleanTrash.count, 1);
    EXPECT_EQ(animal->spadeTrash.count, 1);
    EXPECT_EQ(animal->hammerTrash.count, 2);
    // The kinds are written as plain numbers, so renumbering them fails here even if the lists
    // still agree with their constants. Hammer is 3 and spade is 4.
    const struct {
        const CDynArray<TrashSpec>* list;
        int kind;
    } lists[] = {{&animal->serviceTrash, 1}, {&animal->cleanTrash, 2}, {&animal->hammerTrash, 3},
                 {&animal->spadeTrash, 4}};
    for (const auto& l : lists)
        for (const TrashSpec& t : *l.list) EXPECT_EQ(t.cellKind, l.kind);
}

TEST_F(TrashTest, ServiceTrashAppliesByThePurchase) {
    struct Case {
        const char* item;
        bool owned;
        int taken;
    } cases[] = {
        {"", false, 1},  // an empty name counts as owned
        {"toy", true, 1},
        {"toy", false, 0},
        {"toy!", false, 1},
        {"toy!", true, 0},
        {"!", false, 0},  // owned by its empty name, and marked: never
    };
    MakePark();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.owned ? " owned" : ""));
        g_progress.purchases.Resize(0);
        if (c.owned) Own("toy");
        // With a single definition in the list, the result depends on nothing but whether that one
        // applies. For "toy!" with the toy owned, the mark asks for an item not owned, so the call
        // returns 0.
        animal->serviceTrash.Resize(0);
        animal->serviceTrash.PushBack(TrashSpec(TRASH_SERVICE, (std::string("pics/dung.tga ") + c.item).c_str()));
        TrashSpec out;
        EXPECT_EQ(animal->TakeServiceTrash(&out), c.taken);
        if (c.taken) {
            EXPECT_EQ(out.sprite, animal->serviceTrash[0].sprite);
        }
        EXPECT_EQ(animal->serviceTrash[0].inUse, 0);  // service trash is never marked
    }
    animal->serviceTrash.Resize(0);
    // An empty list returns 0 even when there is no place to write the result.
    EXPECT_EQ(animal->TakeServiceTrash(nullptr), 0);
}

TEST_F(TrashTest, CleanSpadeAndHammerTrashIsTakenOnceUntilReset) {
    MakePark();
    for (int i = 0; i < 3; ++i) {
        animal->cleanTrash.PushBack(TrashSpec(TRASH_CLEAN, "pics/dung.tga"));
        animal->spadeTrash.PushBack(TrashSpec(TRASH_SPADE, "pics/snow.tga"));
        animal->hammerTrash.PushBack(TrashSpec(TRASH_HAMMER, "pics/dung.tga"));
    }
    // Hammer trash goes in list order.
    TrashSpec out;
    for (int i = 0; i < 3; ++i) {
        // The mark has to appear at index i after take i, which is what proves the list order.
        // After three takes nothing is free and the next call returns 0.
        ASSERT_EQ(animal->TakeFirstHammerTrash(&out), 1);
        EXPECT_EQ(animal->hammerTrash[i].inUse, 1);
    }
    EXPECT_EQ(animal->TakeFirstHammerTrash(&out), 0);
    // Random draws: at most one each time, never one in use; a full list
    // gives nothing.
    RandomSeed = 7;
    // The fixed seed makes the draws repeat from run to run. Every success uses up one of the
    // three definitions, so 40 calls can add up to 3 at most, while the lower bound shows that a
    // draw can succeed at all.
    int taken = 0;
    for (int i = 0; i < 40; ++i) taken += animal->TakeRandomCleanTrash(&out);
    EXPECT_GE(taken, 1);
    EXPECT_LE(taken, 3);
    // The marks are set by hand because random draws are not certain to use up the list.
    animal->spadeTrash[0].inUse = animal->spadeTrash[1].inUse = animal->spadeTrash[2].inUse = 1;
    EXPECT_EQ(animal->TakeRandomSpadeTrash(&out), 0);
    animal->ResetSpadeTrash();
    animal->ResetHammerTrash();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(animal->spadeTrash[i].inUse + animal->hammerTrash[i].inUse, 0);
    // A draw from an empty list has no index to choose and must return 0.
    animal->cleanTrash.Resize(0);
    EXPECT_EQ(animal->TakeRandomCleanTrash(&out), 0);
}

TEST_F(TrashTest, CellsFadeInAndOutOnTheirOwnClock) {
    MakePark();
    // Two cells of kind 1 and one of kind 2: the third piece of service trash finds no cell of its
    // kind and is dropped, not put into the cell of kind 2.
    AddCells(cage, {1, 1, 2});
    const TrashSpec dung(TRASH_SERVICE, "pics/dung.tga");
    cage->PutTrash(dung, 1000);
    cage->PutTrash(dung, 1000);
    cage->PutTrash(dung, 1000);  // no third cell of kind 1
    EXPECT_EQ(InUse(cage), "110");
    TrashCell& c = cage->trashCells[0];
    EXPECT_EQ(c.sprite, dung.sprite);
    struct Step {
        int dt;
        int alpha;
    } fadeIn[] = {{500, 127}, {250, 191}, {250, 255}, {25, 255}};
    // Alpha is 255 times the elapsed part of 1000 ms, cut to a whole number: 127.5 gives 127 at
    // 500 ms and 191.25 gives 191 at 750 ms. The step beyond 1000 ms must stay at 255.
    for (const Step& s : fadeIn) {
        c.Update(s.dt);
        EXPECT_EQ(c.alpha, s.alpha) << "at " << c.clock;
    }
    // The cells are given up at once, but their pictures stay until the 400 ms fade is over.
    cage->StartCleaning(400, (int)ObjectKind::Service);
    EXPECT_EQ(InUse(cage), "000");
    EXPECT_EQ(cage->cleaning, 1);
    cage->PutTrash(dung, 1000);  // a cage being cleaned takes nothing
    EXPECT_EQ(InUse(cage), "000");
    c.Update(100);
    // 255 * 100 / 400 is 63.75, cut to 63, so 192 is left.
    EXPECT_EQ(c.alpha, 255 - 63);
    c.Update(300);
    EXPECT_EQ(c.sprite, nullptr);
    EXPECT_EQ(c.fadingOut, 0);
}

TEST_F(TrashTest, CleaningTakesTheCellsOfTheRequestsKind) {
    struct Case {
        int request;
        const char* left;  // cells of kinds 1, 2, 3, 4 still showing trash
    } cases[] = {
        {16, "0111"}, {19, "0111"}, {18, "1011"}, {40, "1101"}, {5, "1110"}, {6, "1111"},
    };
    MakePark();
    const TrashSpec t[4] = {TrashSpec(1, "pics/dung.tga"), TrashSpec(2, "pics/dung.tga"),
                            TrashSpec(3, "pics/dung.tga"), TrashSpec(4, "pics/snow.tga")};
    // Requests 16 and 19 both clear kind 1, 18 clears kind 2, 40 kind 3 and 5 kind 4. Request 6
    // clears no cell but still sets the cleaning flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        cage->trashCells.Resize(0);
        // Must be cleared before the cells are filled again, since a cage being cleaned refuses
        // trash.
        cage->cleaning = 0;
        AddCells(cage, {1, 2, 3, 4});
        for (const TrashSpec& s : t) cage->PutTrash(s, 0);
        cage->StartCleaning(1000, c.request);
        EXPECT_EQ(cage->cleaning, 1);
        // One update of the whole cleaning time finishes the fades, so a picture that remains
        // belongs to a cell the request did not touch.
        for (TrashCell& cell : cage->trashCells) cell.Update(1000);
        std::string left;
        for (const TrashCell& cell : cage->trashCells) left += cell.sprite ? '1' : '0';
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(TrashTest, AWaitingServiceSoilsTheCageCellByCellInMapOrder) {
    animalIniExtra = "[trash]\r\ntrastService00=pics/dung.tga\r\n";
    // A wait of 3000 ms and a pulse part of 1000: 0.00625 a step.
    WriteText("balance.ini", "[zebra]\r\nNumber_request=2\r\ntime_request=3000,3000\r\nService_Priority=1\r\n");
    MakePark();
    // The cell of kind 2 is passed over, so the drops land in cells 0, 2 and 3. One definition
    // fills all three, because service trash is not marked as taken.
    AddCells(cage, {1, 2, 1, 1});
    MoveInto(cage);
    animal->PushRequest((int)ObjectKind::Service);
    animal->StartNextRequest();
    // Drops in the step the request starts, then every second step.
    const char* expected[] = {"1000", "1000", "1010", "1010", "1011", "1011", "1011", "1011"};
    for (const char* e : expected) {
        Steps(1);
        EXPECT_EQ(InUse(cage), e) << "impatience " << animal->impatience;
    }
    // The keeper at work: the service trash fades out over the action time,
    // and no new trash comes while the cage is being cleaned.
    animal->actionTime = 500;
    animal->StartHeroCleaning();
    EXPECT_EQ(InUse(cage), "0000");
    // 20 steps of 25 ms are exactly the action time of 500 ms.
    Steps(20);
    EXPECT_EQ(InUse(cage), "0000");
    for (const TrashCell& c : cage->trashCells) EXPECT_EQ(c.sprite, nullptr);
}

TEST_F(TrashTest, ALostCleanRequestFreesItsTrashAndBothPlacesFadeIt) {
    animalIniExtra = "[trash]\r\ntrastClean00=pics/dung.tga\r\ntrastClean01=pics/dung.tga\r\n";
    WriteText("balance.ini", "[zebra]\r\nNumber_request=2\r\ntime_request=3000,3000\r\nClean_Priority=1\r\n");
    MakePark();
    AddCells(cage, {2, 2, 2});
    AddCells(house, {3});
    house->PutTrash(TrashSpec(TRASH_HAMMER, "pics/dung.tga"), 0);
    MoveInto(cage);
    animal->PushRequest((int)ObjectKind::Clean);
    animal->StartNextRequest();
    Steps(8);
    // Two definitions: two cells, the third stays free.
    EXPECT_EQ(InUse(cage), "110");
    EXPECT_EQ(animal->cleanTrash[0].inUse + animal->cleanTrash[1].inUse, 2);
    // 200 steps are 5000 ms, more than the 3000 ms wait, and leave time for the fade that follows
    // the loss.
    Steps(200);  // past the deadline: lost
    EXPECT_EQ(animal->currentRequest, 0);
    EXPECT_EQ(animal->cleanTrash[0].inUse + animal->cleanTrash[1].inUse, 0);
    EXPECT_EQ(cage->cleaning, 1);
    // The house is put into cleaning too, although its only cell is of another kind.
    EXPECT_EQ(house->cleaning, 1);
    for (const TrashCell& c : cage->trashCells) EXPECT_EQ(c.sprite, nullptr);
    EXPECT_NE(house->trashCells[0].sprite, nullptr);  // the house's broken boards are not a clean's
}

TEST_F(TrashTest, SnowOrBrokenBoardsComeFirstInTheChoice) {
    struct Case {
        const char* what;
        bool spade, hammer;
        int expected;
    } cases[] = {
        {"snow in the cage", true, false, 5},
        {"broken boards", false, true, 40},
        {"both: the spade first", true, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh park, so the last one is freed first. Clearing head keeps the
        // freed park from being used or deleted again.
        if (head) delete head;
        head = nullptr;
        MakePark();
        MoveInto(cage);
        animal->spadeTrash.PushBack(TrashSpec(TRASH_SPADE, "pics/snow.tga"));
        animal->hammerTrash.PushBack(TrashSpec(TRASH_HAMMER, "pics/dung.tga"));
        animal->spadeTrash[0].inUse = c.spade;
        animal->hammerTrash[0].inUse = c.hammer;
        // Zeroed so that the 1 checked below can only come from the choice itself.
        animal->reserved = 0;
        // 5 and 40 are the requests that clear cells of kinds 4 and 3.
        EXPECT_EQ(animal->ChooseNextRequest(), c.expected);
        EXPECT_EQ(animal->reserved, 1);
    }
}

TEST_F(TrashTest, ServedRequestsFreeTheirList) {
    MakePark();
    animal->spadeTrash.PushBack(TrashSpec(TRASH_SPADE, "pics/snow.tga"));
    animal->cleanTrash.PushBack(TrashSpec(TRASH_CLEAN, "pics/dung.tga"));
    // Both lists are marked, so the test also shows that serving a spade request leaves the clean
    // trash taken.
    animal->spadeTrash[0].inUse = animal->cleanTrash[0].inUse = 1;
    StartInCage((int)ObjectKind::Spade);
    animal->RequestServed(1);
    EXPECT_EQ(animal->spadeTrash[0].inUse, 0);
    EXPECT_EQ(animal->cleanTrash[0].inUse, 1);
}

TEST_F(TrashTest, TrashLiesInItsDrawPass) {
    MakePark();
    Scene(200, 200);
    // At the origin the cells start at x 0, 10, 20 and 30, all inside the 200 by 200 target.
    cage->x = cage->y = 0;
    cage->trashCells.Resize(0);
    AddCells(cage, {1, 2, 3, 4});
    for (int k = 1; k <= 4; ++k) cage->PutTrash(TrashSpec(k, k == 4 ? "pics/snow.tga" : "pics/dung.tga"), 0);
    for (TrashCell& c : cage->trashCells) c.Update(25);
    struct Case {
        int pass;
        const char* drawn;  // cells whose picture shows
    } cases[] = {{5, "1100"}, {6, "0010"}, {7, "0001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        // Black reads back as 0, so any other value is a picture. Without the refill, pictures
        // from the pass before would be counted again.
        grFillRect(0, 0, 200, 200, sColor(0, 0, 0, 255));
        cage->drawPass = c.pass;
        cage->Draw(1);
        std::string drawn;
        for (const TrashCell& cell : cage->trashCells) {
            // The point lies inside a 6 by 4 picture, and with cells 10 apart it cannot fall on a
            // neighbour's.
            const uint16_t px = pixelAt(target.get(), cell.x + 3, cell.y + 2);
            drawn += px != 0 ? '1' : '0';
        }
        EXPECT_EQ(drawn, c.drawn);
    }
}
