// The bonus pick-ups' cycle in a loaded park: a claim through the level's
// input, the re-ask every 500 ms while no keeper is free, the nearer
// keeper sent, the money's cash and coin pop-up, and a second placement of
// a standing bonus.
#include "engine/ui/uiwnd.h"
#include "game/game_progress.h"
#include "game/hud/flying_popup.h"
#include "game/level/level_balance.h"
#include "game/objects/hero.h"
#include "game/objects/level_bonus.h"
#include "tests/game/level_fixture.h"

namespace {

using namespace leveltest;

class BonusCycleTest : public LevelTest {
protected:
    // Nodes at (100, 100), (200, 100) and (300, 150); keeper 0 on node 1,
    // keeper 1 on node 2.  Every pick-up's outline is 20 x 20: a 30 x 30
    // hit box around its place.
    void LoadPark() {
        WriteSmallPark();
        WritePicture("pics/stroke.tga", 20, 20, SdRgba{200, 200, 0, 255});
        std::string ini;
        const char* sections[] = {"Freezing", "Heart", "Money"};
        for (int i = 0; i < 3; ++i)
            ini += std::string("[") + sections[i] + "]\r\nsprStroke=pics/stroke.tga\r\nsprBonus=pics/stroke.tga\r\ntype=" +
                   std::to_string(i == 0 ? 3 : i) + "\r\n";
        WriteText("data/fx/bonus/bonus.ini", ini);
        WriteText("data/Episodes/e1/balance-levels-mode0.ini",
                  "[main]\r\ntime_level_01=300\r\n"
                  "[bonus]\r\nnodes=0\r\nTimeLife=10000\r\nscore=250\r\nTimeFreezing=5000\r\n");
        SetLevel(1);
        NewGame();
        LoadLevel();
        StartDay();
        RunToDay();
        Step();
    }

    LevelBonus* Heart() { return game->bonusTemplates[BONUS_TEMPLATE_HEART]; }

    void Click(int button, int x, int y) {
        game->OnMouseMove(0, uiPackPos(x, y));
        game->OnKeyDown((uint32_t)button, uiPackPos(x, y));
        game->OnKeyUp((uint32_t)button, uiPackPos(x, y));
    }
};

TEST_F(BonusCycleTest, AClickOverAStandingBonusClaimsIt) {
    LoadPark();
    struct Case {
        const char* what;
        int button, x, y;
        int found, vanish;
        bool claims;
    };
    // The heart stands at node 0 + (30, 75) = (130, 175).
    const Case cases[] = {
        {"left over it", 1, 130, 175, 0, 0, true},
        {"left at the box's corner", 1, 145, 190, 0, 0, true},
        {"left just outside", 1, 146, 175, 0, 0, false},
        {"right over it", 2, 130, 175, 0, 0, false},
        {"found", 1, 130, 175, 1, 0, false},
        {"vanishing", 1, 130, 175, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->activeBonuses.Resize(0);
        game->keeperBonus[0] = game->keeperBonus[1] = nullptr;
        game->PlaceBonus(BONUS_HEART);
        ASSERT_EQ(game->activeBonuses.count, 1);
        Step();  // appearing: a click is taken already
        Heart()->found = c.found;
        Heart()->vanish = c.vanish;
        Click(c.button, c.x, c.y);
        EXPECT_EQ(Heart()->collect, c.claims ? 2 : 0);
        Step();  // the claim is handled: the nearer keeper walks
        // A keeper already standing on the node picks it up in the same step.
        const bool sent = game->keeperBonus[0] == Heart() || game->keeperBonus[1] == Heart();
        EXPECT_EQ(sent || (c.found == 0 && Heart()->found == 1), c.claims);
        for (CHero* h : game->heroes) h->RequestStop();
        Step(3);
        for (CHero* h : game->heroes) {
            h->busy = 0;
            h->stepsLeft = -1;
        }
        game->keeperBonus[0] = game->keeperBonus[1] = nullptr;
    }
}

TEST_F(BonusCycleTest, TheNearerFreeKeeperGoesAndWithNoneFreeTheBonusAsksEvery500Ms) {
    LoadPark();
    game->PlaceBonus(BONUS_HEART);
    for (CHero* h : game->heroes) h->busy = 1;
    game->Notify((int)GameEvent::CollectBonus, reinterpret_cast<CGameObject*>(Heart()), 0);
    Step();
    EXPECT_EQ(Heart()->collect, 1);
    // Keeper 1 (node 2, two nodes away) comes free; keeper 0 (node 1) stays busy.
    game->heroes[1]->busy = 0;
    int steps = 0;
    while (Heart()->collect != 2 && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_EQ(Heart()->collect, 2);
    EXPECT_LE(steps, 20);  // within 500 ms
    EXPECT_EQ(Heart()->clock % 500, 0);
    EXPECT_EQ(game->keeperBonus[1], Heart());
    // Both free: keeper 0 is one node nearer to node 0.
    LevelBonus* money = game->bonusTemplates[BONUS_TEMPLATE_MONEY];
    money->Place(0, 0, 0, 1000);
    game->activeBonuses.PushBack(money);
    game->heroes[0]->busy = 0;
    game->heroes[1]->busy = 0;
    game->heroes[1]->stepsLeft = -1;
    game->heroes[1]->node = 2;
    game->OnCollectBonus(money, 0);
    EXPECT_EQ(game->keeperBonus[0], money);
}

TEST_F(BonusCycleTest, MoneyPaysItsScoreAndSendsCoinsToTheMoneyBar) {
    LoadPark();
    LevelBonus* money = game->bonusTemplates[BONUS_TEMPLATE_MONEY];
    game->PlaceBonus(BONUS_MONEY);
    ASSERT_EQ(game->activeBonuses.count, 1);
    g_progress.cash = 0;
    FlyingPopup::ClearAll();
    game->keeperBonus[0] = money;
    EXPECT_TRUE(game->OnKeeperAtBonus(game->heroes[0]));
    EXPECT_FALSE(game->OnKeeperAtBonus(game->heroes[0]));  // one arrival, one effect
    EXPECT_EQ(money->found, 1);
    Step();
    EXPECT_EQ(g_progress.cash, 250);
    int coins = 0;
    for (const FlyingPopup& p : g_popups)
        if (p.active && p.type == 3) {
            ++coins;
            EXPECT_EQ(p.startX, (float)(money->x - 10));  // from the top-left of its 20 x 20 outline
            EXPECT_EQ(p.startY, (float)(money->y - 10));
        }
    EXPECT_EQ(coins, 1);
    // Found: it bursts and leaves the active list.
    Step(40);
    EXPECT_EQ(game->activeBonuses.count, 0);
}

TEST_F(BonusCycleTest, ASecondPlacementMovesTheStandingBonus) {
    LoadPark();
    game->balance->bonusNodes.Resize(0);
    game->balance->bonusNodes.PushBack(0);
    game->balance->bonusNodes.PushBack(2);
    game->PlaceBonus(BONUS_HEART);
    const int first = Heart()->node;
    game->PlaceBonus(BONUS_HEART);
    ASSERT_EQ(game->activeBonuses.count, 1);
    EXPECT_NE(Heart()->node, first);  // the free node
    EXPECT_EQ(Heart()->appear, 1);    // placed afresh
    // It updates once a step and leaves the list for good when it is gone.
    Step();
    Heart()->StartVanish();
    Step(15);
    EXPECT_EQ(game->activeBonuses.count, 0);
    game->PlaceBonus(0);  // kind 0 places nothing
    EXPECT_EQ(game->activeBonuses.count, 0);
}

}  // namespace
