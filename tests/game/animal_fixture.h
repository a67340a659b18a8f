// The animal tests' park: a zebra with every status, its shared bubble
// pictures, a request file and a balance file, its house and cage, and a
// level controller that only collects the events the animal posts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/util/helpers.h"
#include "game/level/game.h"
#include "game/level/request_table.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/path_graph.h"
#include "tests/game/object_fixture.h"

namespace animaltest {

using namespace objtest;

constexpr SdRgba kBodyColour{248, 0, 0, 255};
constexpr SdRgba kMoveColour{0, 0, 248, 255};

// Every status shows a 20 x 20 strip of two pictures of 100 ms each.
inline std::string AnimalStatuses() {
    // Builds sections status00 to status16; "%02d" pads the number, so status 7 becomes
    // [status07]. The tests set statuses as high as 12, and each needs a section here.
    std::string t;
    for (int n = 0; n <= 16; ++n) {
        char head[64];
        std::snprintf(head, sizeof head, "[status%02d]\r\n", n);
        t += std::string(head) + "normal=pics/body.tga|200|2\r\nmove=pics/move.tga\r\nx=0\r\ny=0\r\nxs=20\r\nys=20\r\n";
    }
    return t;
}

// kind, pulse and baby vary per test; the rest is fixed. pulse becomes time_pulse_request, the
// last part of a request's time: 4000 ms of waiting plus 1000 ms of pulse gives a timer of 5000.
// range_Idle1 has equal ends, so a draw from it can only give 3000.
inline std::string AnimalIni(int kind, int pulse, int baby = 0) {
    return "[main]\r\nnTypeObject=" + std::to_string(kind) +
           "\r\npublic_param=param.ini\r\nsprQuest=pics/quest.tga\r\ntime_pulse_request=" + std::to_string(pulse) +
           "\r\ntime_draw_request=500\r\nbBaby=" + std::to_string(baby) +
           "\r\nname_food=hay\r\nrange_Idle1=3000,3000\r\n"
           "ArraySelect_x=0\r\nArraySelect_y=0\r\nArraySelect_xs=20\r\nArraySelect_ys=10\r\n"
           "[SelectForStreet]\r\nx=0\r\ny=0\r\nxs=20\r\nys=10\r\n"
           "[move]\r\nx_head=10\r\ny_head=-5\r\noffset_x=2\r\noffset_y=1\r\n" +
           AnimalStatuses();
}

// SetUp writes the files and enables the requests, a test may then rewrite a file, and MakePark
// reads them and builds the objects. After that a test moves the animal, steps the clock in units
// of 25 ms and looks at the animal's fields or at the events collected in game. The objects are
// raw pointers chained through head; house, cage and animal only point into that chain and dangle
// once head is deleted.
class AnimalTest : public ObjectTest {
protected:
    std::unique_ptr<CGame> game;
    // The animal keeps a pointer to this table, so a change made here reaches a park that is
    // already built.
    CRequestTable table;
    CBuilding* house = nullptr;
    CBuilding* cage = nullptr;
    CAnimal* animal = nullptr;
    CGameObject* head = nullptr;  // the newest object
    // It is appended behind the last status section, so it has to begin with a section header of
    // its own and be set before MakePark.
    std::string animalIniExtra;   // more sections for the animal file

    void SetUp() override {
        ObjectTest::SetUp();
        // The last argument is the number of pictures in the strip and has to agree with the ini
        // text: 2 here for "body.tga|200|2", 25 for the two time bars.
        WritePicture("pics/body.tga", 20, 20, kBodyColour, 2);
        WritePicture("pics/move.tga", 24, 24, kMoveColour);
        WritePicture("pics/quest.tga", 8, 8, SdRgba{0, 248, 248, 255});
        WritePicture("pics/icon.tga", 8, 8, SdRgba{248, 248, 0, 255});
        WritePicture("pics/water.tga", 8, 8, SdRgba{0, 0, 248, 255});
        WritePicture("pics/home.tga", 8, 8, SdRgba{248, 0, 248, 255});
        WritePicture("pics/bar.tga", 10, 4, SdRgba{255, 255, 255, 255}, 25);
        WritePicture("pics/round.tga", 10, 4, SdRgba{255, 255, 255, 255}, 25);
        WritePicture("pics/short.tga", 10, 4, SdRgba{255, 255, 255, 255}, 10);
        WritePicture("pics/dot.tga", 4, 4, SdRgba{120, 120, 120, 255});
        WritePicture("pics/building.tga", 60, 60, SdRgba{0, 120, 0, 255});
        WriteParam("pics/bar.tga|25|25", "pics/round.tga|25|25");
        WriteText("req.ini", RequestSection(0, "hay", 20, 1, "sprite00=pics/icon.tga\r\n") +
                                 RequestSection(1, "water", 6, 1, "sprite00=pics/water.tga\r\n") +
                                 RequestSection(2, "shower", 1, 3, "sprite00=pics/icon.tga\r\n") +
                                 RequestSection(3, "bottle", 38, 1, "sprite00=pics/quest.tga\r\n") +
                                 RequestSection(4, "home", 0, 1, "sprite00=pics/home.tga\r\n"));
        // The ranges have equal ends, which takes chance out of the timings: time_request is 4000
        // ms and time_to_Cageanimal 3000 ms. Number_request=2 is what requestsLeft starts from.
        WriteText("balance.ini",
                  "[main]\r\nHungry_time_action=1000,1000\r\nWater_time_action=2000,2000\r\n"
                  "Shower_time_action=1500,1500\r\n"
                  "[zebra]\r\nNumber_request=2\r\ntime_request=4000,4000\r\ntime_to_Cageanimal=3000,3000\r\n"
                  "Hungry_Priority=5\r\nWater_Priority=3\r\nShower_Priority=2\r\n");
        // Types 15 and 14 are also the numbers of the requests for a house and for a cage, which
        // the tests compare with currentRequest.
        WriteText("house.ini", "[main]\r\nnTypeObject=15\r\n[status00]\r\nnormal=pics/building.tga\r\nxs=60\r\nys=60\r\n");
        WriteText("cage.ini", "[main]\r\nnTypeObject=14\r\n[status00]\r\nnormal=pics/building.tga\r\nxs=60\r\nys=60\r\n");
        // Only hay and water are enabled. Shower, bottle and home are in the file, but a test that
        // wants one chosen must enable it.
        table.Load("req.ini");
        table.EnableByName("hay");
        table.EnableByName("water");
        game = std::make_unique<CGame>();
    }

    void TearDown() override {
        // The objects were built with game.get(), so they go before the game does.
        delete head;
        head = nullptr;
        game.reset();
        ObjectTest::TearDown();
    }

    void WriteParam(const std::string& square, const std::string& circle) {
        WriteText("param.ini", "[main]\r\nsprBarTimeSquare=" + square + "\r\nsprBarTimeCircle=" + circle +
                                   "\r\nsprTimeBarSmall1=pics/dot.tga\r\nsprTimeBarSmall2=pics/dot.tga\r\n"
                                   "sprSmileHappy=pics/dot.tga\r\nsprSmileNormal=pics/dot.tga\r\n"
                                   "sprSmileSad=pics/dot.tga\r\nsprArrow=pics/dot.tga\r\nscale_sprTimeBar=1.0\r\n");
    }

    // The new building takes the old head as its neighbour and becomes the head itself. The caller
    // gets a pointer to use, not to delete.
    CBuilding* AddBuilding(const char* ini, const char* name, int px, int py) {
        auto* b = new CBuilding(ini, head, game.get(), name, px, py, 0);
        b->Activate();
        head = b;
        return b;
    }

    // House at (100, 100), cage at (300, 100), and the animal in its house.
    void MakePark(int kind = 12, int pulse = 1000, int baby = 0) {
        // A second park in one test needs the old head deleted and set to null first; otherwise
        // the new objects chain on to the old ones, which bear the same names.
        iniFreeAll();  // the files may have been written again
        house = AddBuilding("house.ini", "House00", 100, 100);
        cage = AddBuilding("cage.ini", "Cage00", 300, 100);
        WriteText("animal.ini", AnimalIni(kind, pulse, baby) + animalIniExtra);
        animal = new CAnimal("animal.ini", head, game.get(), "Animal00", 0, 0, 0);
        head = animal;
        animal->requestTable = &table;
        // The amounts differ from each other, so the value of an AddCash event shows its cause:
        // 120 is quick pay, -30 a lost request, -5 an overdue tick.
        animal->basePay = 100;
        animal->quickBonus = 20;
        animal->lossPenalty = -30;
        animal->overduePenalty = -5;
        // A fixed 100 ms at home, so Steps(10), which is 250 ms, is enough for the animal to ask
        // for its cage.
        animal->leaveHouseTime = {100, 100};
        animal->SetPlaceNames("House00", "Cage00");
        animal->LoadBalance("balance.ini", 1);
        MoveInto(house);
    }

    // The animal leaves its building for b.
    void MoveInto(CBuilding* b) {
        // The old building is released first and then hands the animal over. On the first call
        // there is none, and b moves the animal to itself.
        CBuilding* from = animal->currentBuilding;
        if (from) from->ReleaseAnimal();
        (from ? from : b)->MoveAnimalTo(b, animal);
    }

    // A drop on a cage or a house: moved in and served at once.
    void Drop(CBuilding* b) {
        MoveInto(b);
        animal->RequestServed(0);
    }

    // The animal in its cage with a request of kind k, started by one step.
    void StartInCage(int k) {
        // Needs MakePark first. The single step is what starts the request's timer.
        MoveInto(cage);
        animal->PushRequest(k);
        animal->StartNextRequest();
        Steps(1);
    }

    // A running request of kind k in the cage, at impatience f.
    void RunRequest(int k, float f) {
        // Does not move the animal; the caller puts it in the cage. impatience is written after
        // the update, because an update works it out from the timer and would replace f.
        animal->PushRequest(k);
        animal->StartNextRequest();
        animal->Update(25);
        animal->impatience = f;
    }

    // Returns copies in the order they were posted, so they outlast a later ClearEvents.
    std::vector<GameEventRecord> Events(GameEvent id) const {
        std::vector<GameEventRecord> out;
        for (const GameEventRecord& r : game->events)
            if (r.id == (int)id) out.push_back(r);
        return out;
    }
    void ClearEvents() { game->events.Resize(0); }

    // 40 steps make one second. The call starts at head, which is the animal itself after
    // MakePark.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) head->Update(25);
    }
};

}  // namespace animaltest
