// The care mini-games in the real program on the sample game, headless:
// the wash half-way through its opening zoom against a golden picture, and
// a day of level 1 with the service buildings bought, played from the drag onto the
// shower through the wash to the pay.
//
// To write a new golden picture after an intended change of the window or
// its data:
//   PARKGAME_UPDATE_GOLDEN=$PWD/tests/e2e/golden ctest -R MiniGameRun
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "game/level/game.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "tests/e2e/level_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace levelrun;

class MiniGameRun : public LevelRun {};

// The lion's wash in level 1 opens on the day's first step; 20 turns in,
// the window is growing over the dimmed park and the park still shows
// through it.
TEST_F(MiniGameRun, TheWashMidOpeningLooksAsItDid) {
    const fs::path dir = fs::current_path();
    std::error_code ec;
    fs::remove_all(user, ec);
    ASSERT_EQ(RunHeadlessGame({"--dir", game.string(), "--frames", "20", "--minigame", "1,8,1", "--screenshot",
                               (dir / "opening.png").string()}),
              0);
    const std::vector<uint8_t> shown = ReadPng(dir / "opening.png");
    ASSERT_FALSE(shown.empty());
    const fs::path golden = fs::path(PARKGAME_SOURCE_DIR) / "tests/e2e/golden/wash_opening.png";
    if (const char* to = std::getenv("PARKGAME_UPDATE_GOLDEN")) {
        fs::copy_file(dir / "opening.png", fs::path(to) / "wash_opening.png", fs::copy_options::overwrite_existing);
        return;
    }
    const std::vector<uint8_t> want = ReadPng(golden);
    ASSERT_FALSE(want.empty()) << "no golden picture at " << golden;
    EXPECT_TRUE(shown == want) << "the opening wash differs from " << golden << "; see " << dir / "opening.png";
}

// Level 1's purchases as the episode's start writes them (stores, water,
// foods, animals), and every service building where the market puts it.
std::vector<std::string> LevelOneWithServices() {
    const char* start = "data/Episodes/e1/StartGame.ini";
    struct List {
        const char* section;
        const char* key;
        int kind;
    };
    std::vector<std::string> lines;
    for (const List& l : {List{"PurchaseBuild", "building", 0}, List{"PurchaseRequest", "request", 5},
                          List{"PurchaseAnimals", "Animal", 6}})
        for (int i = 0;; ++i) {
            char key[24];
            std::snprintf(key, sizeof key, "%s%02d", l.key, i);
            const std::string name = iniGetString(start, l.section, key, "");
            if (name.empty()) break;
            lines.push_back(name + " " + std::to_string(l.kind) + " 0 0 0 0 0");
        }
    // The market places a building on a map section or at "x,y".
    const char* map = "data/Episodes/e1/map-mode0.ini";
    for (const char* type : {"shower", "hospital", "house_run", "dryer", "cutnail", "puzzle", "music"}) {
        const std::string at = iniGetString("data/Episodes/e1/market.ini", type, "pos_1", "");
        int x = iniGetInt(map, at.c_str(), "x", 0), y = iniGetInt(map, at.c_str(), "y", 0);
        std::sscanf(at.c_str(), "%d,%d", &x, &y);
        lines.push_back(std::string(type) + " 0 " + std::to_string(x) + " " + std::to_string(y) + " 0 0 0");
    }
    return lines;
}

std::string UpgradeKey(int i) {
    char sub[24];
    std::snprintf(sub, sizeof sub, "UPGRADE%02d", i);
    return sub;
}

struct WashAim {
    sPoint house, cage, shower, ok;
    std::vector<sPoint> spots;     // the lion's, in the order of the file
    std::vector<int> groups;
    std::string animal;
};

class WashDay : public EveryLevel {
protected:
    std::vector<std::string> purchases;

    void SetUp() override {
        EveryLevel::SetUp();
        purchases = LevelOneWithServices();
        returningPlayerWithoutTips = true;
        returningPlayerKeys = "bInitEpisode_01=1\r\n";
        for (size_t i = 0; i < purchases.size(); ++i)
            returningPlayerKeys += "LEVEL01_" + UpgradeKey((int)i) + "=" + purchases[i] + "\r\n";
    }

    // Level 1 with the services, loaded here: where the lion lives, where the
    // shower stands, and where the lion's mud and the OK are in the wash.
    WashAim Learn() {
        profileSetInt("bInitEpisode", "01", 1);
        for (size_t i = 0; i < purchases.size(); ++i)
            profileSetString("LEVEL01", UpgradeKey((int)i).c_str(), purchases[i].c_str());
        WashAim aim{};
        CGame* g = LoadInProcess(1, 0);
        EXPECT_EQ(g->levelRunning, 1);
        CAnimal* lion = nullptr;
        for (int i = 0; i < g->animalCount; ++i)
            if (g->animals[i]->kind == (int)ObjectKind::Lion) lion = g->animals[i];
        CGameObject* shower = g->objects ? g->objects->FindByKind((int)ObjectKind::Shower) : nullptr;
        EXPECT_TRUE(lion && shower);
        if (lion && shower) {
            aim.house = BoxCentre(g->objects->FindByName(lion->houseName));
            aim.cage = BoxCentre(g->objects->FindByName(lion->cageName));
            aim.shower = BoxCentre(shower);
            aim.animal = std::string("animal ") + lion->name;
        }
        controller->RemoveChild(g);
        const char* wash = "data/Episodes/e1/MiniGame/shower.ini";
        for (int i = 0;; ++i) {
            char key[24];
            std::snprintf(key, sizeof key, "ArrayWash%02d", i);
            int group, x, y;
            if (std::sscanf(iniGetString(wash, "avatarLion", key, ""), "%d %d %d", &group, &x, &y) != 3) break;
            aim.spots.push_back(sPoint(x + 8, y + 8));
            aim.groups.push_back(group);
        }
        aim.ok = sPoint(iniGetInt(wash, "WASH_OK", "x", 0) + iniGetInt(wash, "WASH_OK", "xs", 0) / 2,
                        iniGetInt(wash, "WASH_OK", "y", 0) + iniGetInt(wash, "WASH_OK", "ys", 0) / 2);
        return aim;
    }
};

// Out of its house at 71 s into its cage, the lion asks for a shower: at
// 77 s it is carried onto the shower and the wash opens.  Every mud spot
// scrubbed ends the game good; the two spots that are always in play and
// then OK end it medium (one left).  The level pays its percentage of the
// shower for each, and the cash shows it.
TEST_F(WashDay, TheLionIsCarriedOntoTheShowerWashedAndPays) {
    const WashAim aim = Learn();
    ASSERT_FALSE(aim.animal.empty());
    ASSERT_GE(aim.groups.size(), 3u);
    const std::string toShower = std::string(kIntoLevelOne) + Click(71000, aim.house) + Click(72000, aim.cage) +
                                 Click(77000, aim.cage) + Click(77500, aim.shower);
    std::string good = toShower, medium = toShower;
    int at = 79000;
    for (size_t i = 0; i < aim.spots.size(); ++i, at += 400) {
        good += Click(at, aim.spots[i]);
        // One spot of each group is in play: the lone spots of their group
        // are always among them.
        int same = 0;
        for (int g : aim.groups) same += g == aim.groups[i];
        if (same == 1) medium += Click(at, aim.spots[i]);
    }
    medium += Click(at, aim.ok);
    const fs::path dir = fs::current_path();
    ASSERT_EQ(Run(toShower, 78500 / 25, dir / "washing.png", dir / "washing.txt"), 0);
    ASSERT_EQ(Run(good, 92000 / 25, dir / "good.png", dir / "good.txt"), 0);
    ASSERT_EQ(Run(medium, 92000 / 25, dir / "medium.png", dir / "medium.txt"), 0);
    std::map<std::string, std::string> washing = ReadState(dir / "washing.txt"), washedGood = ReadState(dir / "good.txt"),
                                        washedMedium = ReadState(dir / "medium.txt");
    // In the shower, the wash open, nothing paid yet.
    EXPECT_EQ(washing[aim.animal].rfind("place 1 ", 0), 0u) << washing[aim.animal];
    EXPECT_EQ(washing["cash"], "0");
    // Served: the request done, the pay in the cash and shown.
    const int cashGood = std::atoi(washedGood["cash"].c_str()), cashMedium = std::atoi(washedMedium["cash"].c_str());
    EXPECT_NE(washedGood[aim.animal].find("left 0"), std::string::npos) << washedGood[aim.animal];
    EXPECT_NE(washedMedium[aim.animal].find("left 0"), std::string::npos) << washedMedium[aim.animal];
    EXPECT_GT(cashMedium, 0);
    EXPECT_GT(cashGood, cashMedium);
    EXPECT_EQ(washedGood["shown_cash"], washedGood["cash"]);
    EXPECT_EQ(washedMedium["shown_cash"], washedMedium["cash"]);
}

}  // namespace
