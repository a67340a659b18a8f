// A small park with animals for the level controller's day: a row of four
// graph nodes; keeper 0 on node 0 beside its store (kind 46, hay), keeper 1
// on node 3 beside its store (kind 45, water); two cages on nodes 1 and 2,
// each with a house; zebras bought from the episode's starting purchases.
// The tests load it with the real ten steps and then drive the day's parts
// directly.
#pragma once

#include <string>

#include "game/level/game.h"
#include "game/level/request_table.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/hero.h"
#include "tests/game/level_fixture.h"

namespace parktest {

using leveltest::WriteText;

inline std::string Section(const std::string& name, const std::string& keys) { return "[" + name + "]\r\n" + keys; }

// One zebra section of the map: its house and cage, plus extra keys.
inline std::string AnimalSection(int n, const std::string& type, int house, int cage, const std::string& extra = "") {
    char name[16], in[16], out[16];
    std::snprintf(name, sizeof name, "Animal%02d", n);
    std::snprintf(in, sizeof in, "Building%02d", house);
    std::snprintf(out, sizeof out, "Building%02d", cage);
    return Section(name, "type=" + type + "\r\nstatus=0\r\nAmendmentNumberRequest=1\r\ninside=" + in +
                             "\r\nstreet=" + out + "\r\nstreet_status=0\r\n" + extra);
}

class ParkTest : public leveltest::LevelTest {
protected:
    CBuilding* store46 = nullptr;
    CBuilding* store45 = nullptr;
    CBuilding* cage[2] = {};
    CBuilding* house[2] = {};

    // The map's animal sections and the purchased ones; the balance's
    // go-to-street slots.
    void WritePark(const std::string& animalSections, const std::string& bought,
                   const std::string& goStreet = "Animal01=1000\r\nAnimal02=3000\r\n",
                   const std::string& levelExtra = "") {
        WriteText("data/Episodes/e1/map-mode0.ini",
                  "[main]\r\nrequest=data/requests.ini\r\n"
                  "[node00]\r\nx=100\r\ny=100\r\nconnect=1\r\n"
                  "[node01]\r\nx=200\r\ny=100\r\nconnect=0,2\r\n"
                  "[node02]\r\nx=300\r\ny=100\r\nconnect=1,3\r\n"
                  "[node03]\r\nx=400\r\ny=100\r\nconnect=2\r\n"
                  "[Hero00]\r\nstatus=8\r\nPositionNode=0\r\n"
                  "[Hero01]\r\nstatus=8\r\nPositionNode=3\r\n"
                  "[Building00]\r\nx=100\r\ny=300\r\ntype=store46\r\nnode=0\r\n"
                  "[Building01]\r\nx=400\r\ny=300\r\ntype=store45\r\nnode=3\r\n"
                  "[Building02]\r\nx=200\r\ny=200\r\ntype=cage\r\nnode=1\r\n"
                  "[Building03]\r\nx=200\r\ny=400\r\ntype=house\r\nnode=1\r\n"
                  "[Building04]\r\nx=300\r\ny=200\r\ntype=cage\r\nnode=2\r\n"
                  "[Building05]\r\nx=300\r\ny=400\r\ntype=house\r\nnode=2\r\n" +
                      animalSections);
        WriteText("data/Episodes/e1/StartGame.ini",
                  "[PurchaseBuild]\r\nbuilding00=Building00\r\nbuilding01=Building01\r\n[PurchaseAnimals]\r\n" + bought);
        WriteText("data/Episodes/e1/balance-levels-mode0.ini",
                  "[main]\r\nscore=100\r\nbonus=20\r\nlevel_1_3=50 70\r\nPenalty_level_1_3=-20 -5\r\n"
                  "time_level_01=180\r\n"
                  "[k_number_request]\r\nZeroRequest=1.0\r\nOneRequest=1.0\r\nTwoRequest=1.0\r\nThreeRequest=1.0\r\n"
                  "[timeAfterWait_Identical]\r\ntype1_1=4000 4000\r\n"
                  "[timeAfterWait_NoIdentical]\r\ntype1_1=2000 2000\r\n"
                  "[time_GO_STREET]\r\n" + goStreet +
                  "[EnabledRequest]\r\nlevel01=hay water\r\n" + levelExtra);
        WriteText("data/Episodes/e1/balance-animals-mode0.ini",
                  "[main]\r\nHungry_time_action=1000,1000\r\nWater_time_action=1000,1000\r\n"
                  "[zebra]\r\nNumber_request=1\r\ntime_request=40000,40000\r\ntime_to_Cageanimal=2000,2000\r\n"
                  "Hungry_Priority=5\r\nWater_Priority=3\r\n"
                  "[zebra_baby]\r\nNumber_request=0\r\ntime_request=40000,40000\r\ntime_to_Cageanimal=2000,2000\r\n"
                  "Bottle_Priority=5\r\n"
                  "[monkey]\r\nNumber_request=8\r\ntime_request=40000,40000\r\n");
        WriteText("data/requests.ini",
                  "[request00]\r\nname=hay\r\ntype=20\r\nsub_type=1\r\nNumberUse=1\r\n"
                  "[request01]\r\nname=water\r\ntype=6\r\nsub_type=1\r\nNumberUse=-1\r\n"
                  "[request02]\r\nname=bottle\r\ntype=38\r\nsub_type=1\r\nNumberUse=1\r\n"
                  "[request03]\r\nname=diapers\r\ntype=39\r\nsub_type=1\r\nNumberUse=1\r\n");
        const std::string box = "[status00]\r\nx=0\r\ny=0\r\nxs=60\r\nys=60\r\n";
        WriteText("data/GameObject/Building/cage.ini", "[main]\r\nnTypeObject=14\r\n" + box);
        WriteText("data/GameObject/Building/house.ini", "[main]\r\nnTypeObject=15\r\n" + box);
        WriteText("data/GameObject/Building/store46.ini", "[main]\r\nnTypeObject=46\r\nmenu_fname=data/menu46.ini\r\n" + box);
        WriteText("data/GameObject/Building/store45.ini", "[main]\r\nnTypeObject=45\r\nmenu_fname=data/menu45.ini\r\n" + box);
        WriteText("data/menu46.ini", "[button00]\r\nsprNormal=none.tga\r\nname=hay\r\n");
        WriteText("data/menu45.ini", "[button00]\r\nsprNormal=none.tga\r\nname=water\r\n");
        auto hero = [](int store) {
            return "[main]\r\nnTypeObject=13\r\nspeed=5\r\nAssignedTypeBuild=" + std::to_string(store) +
                   "\r\n[status08]\r\nxs=10\r\nys=10\r\n";
        };
        WriteText("data/GameObject/Hero/Hero.ini", hero(46));
        WriteText("data/GameObject/Hero1/Hero1.ini", hero(45));
        const std::string statuses = [] {
            std::string t;
            for (int n = 0; n <= 16; ++n) {
                char head[24];
                std::snprintf(head, sizeof head, "[status%02d]\r\n", n);
                t += std::string(head) + "x=0\r\ny=0\r\nxs=20\r\nys=20\r\n";
            }
            return t;
        }();
        auto animal = [&](int kind, int baby, const char* food) {
            return "[main]\r\nnTypeObject=" + std::to_string(kind) + "\r\ntime_pulse_request=1000\r\n" +
                   "time_draw_request=100\r\nbBaby=" + std::to_string(baby) + "\r\nname_food=" + food + "\r\n" +
                   statuses;
        };
        WriteText("data/GameObject/Animal/zebra/zebra.ini", animal(12, 0, "hay"));
        WriteText("data/GameObject/Animal/zebra_baby/zebra_baby.ini", animal(32, 1, "hay"));
        WriteText("data/GameObject/Animal/monkey/monkey.ini", animal(9, 0, "hay"));
    }

    // Level 1 loaded; the stores, cages and houses found.
    void LoadPark() {
        SetLevel(1);
        NewGame();
        LoadLevel();
        for (int i = 0; i < 2; ++i) {
            cage[i] = Building(i == 0 ? "Building02" : "Building04");
            house[i] = Building(i == 0 ? "Building03" : "Building05");
        }
        store46 = Building("Building00");
        store45 = Building("Building01");
    }

    CBuilding* Building(const char* name) {
        CGameObject* o = game->objects ? game->objects->FindByName(name) : nullptr;
        return o && o->classCode == OBJ_CLASS_BUILDING ? static_cast<CBuilding*>(o) : nullptr;
    }

    // The animal moves into a building as the building moves it.
    void MoveInto(CAnimal* a, CBuilding* b) {
        for (CGameObject* o = game->objects; o; o = o->next)
            if (o->classCode == OBJ_CLASS_BUILDING && static_cast<CBuilding*>(o)->animal == a)
                static_cast<CBuilding*>(o)->ReleaseAnimal();
        b->MoveAnimalTo(b, a);
    }

    // The animal in its cage asking for kind k, its request running.
    void Ask(CAnimal* a, CBuilding* in, int k) {
        MoveInto(a, in);
        a->PushRequest(k);
        a->StartNextRequest();
        a->Update(FRAME_STEP_MS);
    }

    // The events posted so far, handled as the day's drain does.
    void Drain() {
        while (game->events.count > 0) {
            const GameEventRecord r = game->events[0];
            game->events.RemoveAt(0);
            game->ProcessEvent(r);
        }
    }

    // Lets the keepers walk and work, draining the events each step.
    void Walk(int steps) {
        for (int i = 0; i < steps; ++i) {
            game->objects->Update(FRAME_STEP_MS);
            Drain();
        }
    }
};

// Two zebras, each with its own house and cage, both bought.
class TwoZebrasTest : public ParkTest {
protected:
    CAnimal* zebra[2] = {};

    void SetUp() override {
        ParkTest::SetUp();
        WritePark(AnimalSection(0, "zebra", 3, 2) + AnimalSection(1, "zebra", 5, 4),
                  "Animal00=Animal00\r\nAnimal01=Animal01\r\n");
        LoadPark();
        ASSERT_EQ(game->animalCount, 2);
        zebra[0] = game->animals[0];
        zebra[1] = game->animals[1];
        ASSERT_TRUE(store46 && store45 && cage[0] && cage[1]);
    }

    // A fresh park for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }
};

}  // namespace parktest
