// A day of level 1 played end to end on the sample game: the real program,
// headless, driven by an input script.  The player picks the first animal
// up at its house, drops it into its cage, orders its food in the panel and
// clicks the cage; the keeper fetches the food, works, and the animal pays.
// A run that only waits earns nothing.  The clicks are aimed with the
// positions the game itself gives level 1 in the test's own process.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/util/helpers.h"
#include "game/game_progress.h"
#include "game/hud/btn_menu.h"
#include "game/hud/interface_panel.h"
#include "game/level/game.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "tests/e2e/level_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using levelrun::BoxCentre;
using levelrun::Click;
using levelrun::EveryLevel;
using levelrun::kIntoLevelOne;
using levelrun::MeanDiff;
using levelrun::ReadPng;
using levelrun::ReadState;

// 90 s: the day has run for about 35 s.
constexpr long kFrames = 101000 / 25;

struct Aim {
    sPoint house, cage, food;
    std::string animal, foodName;
};

class LevelDay : public EveryLevel {
protected:
    // Level 1 loaded here: where its first animal's house and cage are and
    // where the panel shows that animal's food.
    Aim LearnLevelOne() {
        Aim aim{};
        CGame* g = LoadInProcess(1, 0);
        EXPECT_EQ(g->levelRunning, 1);
        CAnimal* a = g->animalCount > 0 ? g->animals[0] : nullptr;
        EXPECT_NE(a, nullptr);
        if (a && g->panel) {
            CGameObject* house = g->objects->FindByName(a->houseName);
            CGameObject* cage = g->objects->FindByName(a->cageName);
            CBtnMenu* food = g->panel->FindButton(a->name_food);
            EXPECT_TRUE(house && cage && food);
            if (house && cage && food) {
                aim.house = BoxCentre(house);
                aim.cage = BoxCentre(cage);
                aim.food = sPoint(food->x, food->y);
                aim.foodName = a->name_food;
                aim.animal = std::string("animal ") + a->name;
            }
            // The food is on the first tab, the one the panel opens with.
            EXPECT_EQ(g->panel->currentTab, 0);
        }
        controller->RemoveChild(g);
        return aim;
    }
};

TEST_F(LevelDay, TheFirstAnimalIsCarriedFedAndPaysWhileWaitingEarnsNothing) {
    returningPlayerWithoutTips = true;
    const Aim aim = LearnLevelOne();
    ASSERT_FALSE(aim.foodName.empty());
    // The day runs from about 64 s, after its two banners.  At 71 s the
    // first animal asks to go to its cage: picked up at its house, carried,
    // dropped in the cage.  It asks for its food about 2 s later; the food
    // is ordered and the cage clicked at 77 s.
    const std::string play = std::string(kIntoLevelOne) + Click(71000, aim.house) + Click(72000, aim.cage) +
                             Click(77000, aim.food) + Click(77500, aim.cage);
    const fs::path dir = fs::current_path();
    ASSERT_EQ(Run(play, kFrames, dir / "played.png", dir / "played.txt"), 0);
    ASSERT_EQ(Run(kIntoLevelOne, kFrames, dir / "waited.png", dir / "waited.txt"), 0);
    ASSERT_EQ(Run(kIntoLevelOne, 67000 / 25, dir / "start.png"), 0);

    std::map<std::string, std::string> played = ReadState(dir / "played.txt");
    std::map<std::string, std::string> waited = ReadState(dir / "waited.txt");
    EXPECT_EQ(played["day_phase"], "2");
    // Served quickly: base pay and bonus; shown as it is, the bar has moved.
    const int cash = std::atoi(played["cash"].c_str());
    EXPECT_GT(cash, 0);
    EXPECT_EQ(played["shown_cash"], played["cash"]);
    EXPECT_GT(std::atof(played["money_bar"].c_str()), 0.0);
    // The animal sits in its cage with its one request of the day done;
    // keeper 0 has handed the food over.
    EXPECT_EQ(played[aim.animal].rfind("place 14 ", 0), 0u) << played[aim.animal];
    EXPECT_NE(played[aim.animal].find("left 0"), std::string::npos) << played[aim.animal];
    EXPECT_EQ(played["keeper 0"].find(aim.foodName), std::string::npos) << played["keeper 0"];

    // Waiting: still at home asking for the cage, nothing earned.
    EXPECT_EQ(waited["cash"], "0");
    EXPECT_EQ(waited["shown_cash"], "0");
    EXPECT_EQ(waited["money_bar"], "0.0000");
    EXPECT_EQ(waited[aim.animal].rfind("place 15 request 14", 0), 0u) << waited[aim.animal];

    // What the player sees: the money plate's number (top left) changed in
    // the played run only (clouds pass behind the plate's bar).
    const std::vector<uint8_t> p = ReadPng(dir / "played.png"), w = ReadPng(dir / "waited.png"),
                               s = ReadPng(dir / "start.png");
    ASSERT_FALSE(p.empty());
    ASSERT_FALSE(w.empty());
    ASSERT_FALSE(s.empty());
    const int x0 = 40, y0 = 76, x1 = 150, y1 = 100;
    EXPECT_GT(MeanDiff(p, w, x0, y0, x1, y1, true), 2.0);
    EXPECT_LT(MeanDiff(w, s, x0, y0, x1, y1, true), 0.5);
}

}  // namespace
