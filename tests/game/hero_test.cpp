// The keeper: its work timeline, walks and arrivals, the item it carries,
// the pop of the item icon and what it draws in each work state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/file/file.h"
#include "game/hud/building_menu.h"
#include "game/level/request_table.h"
#include "game/objects/building.h"
#include "game/objects/hero.h"
#include "game/objects/path_graph.h"
#include "tests/game/building_fixture.h"

using namespace parktest;

namespace {

// Tests one keeper alone, on a two-node map with small pictures and ini texts that SetUp writes.
// Time moves only through Step(), 25 ms each, and results are read from the keeper's fields, from
// the events waiting in the game and from coloured pixels. SetActionName gives the item,
// StartAction runs the work and WalkRoute the walk. Since taking an item posts events too, tests
// that check the event list drop those first.
class HeroTest : public ParkTest {
protected:
    PathGraph* graph = nullptr;
    CRequestTable* table = nullptr;
    CHero* hero = nullptr;

    // The files come first, because the constructors below read them. The graph has to exist
    // before the keeper, which is given the address of its nodes.
    void SetUp() override {
        ParkTest::SetUp();
        // Figure, work, bar, item and backing have different colours, so the drawing test can tell
        // from the hue alone which part was painted.
        Picture("pics/keeper.tga", 8, 6, kRed);
        Picture("pics/work.tga", 10, 10, kGreen);
        Picture("pics/empty.tga", 4, 10, kBlue);
        Picture("pics/full.tga", 4, 10, kYellow);
        Picture("pics/item.tga", 6, 6, kCyan);
        Picture("pics/back.tga", 10, 10, kMagenta);
        Picture("pics/anim.tga", 2, 2, kGreen);
        // The nodes lie 40 pixels apart on one line and are connected both ways, so a finished
        // walk to node 1 ends at x = 140.
        leveltest::WriteText("map.ini", "[node00]\r\nx=100\r\ny=100\r\nconnect=1\r\n"
                                        "[node01]\r\nx=140\r\ny=100\r\nconnect=0\r\n");
        leveltest::WriteText("req.ini",
                             "[request00]\r\nname=brush\r\ntype=16\r\nsub_type=1\r\nNumberUse=2\r\n"
                             "sprite00=pics/item.tga\r\nSpriteAnim=pics/anim.tga\r\n"
                             "[request01]\r\nname=meat\r\ntype=20\r\nsub_type=1\r\nsprite00=pics/item.tga\r\n");
        leveltest::WriteText("hero.ini",
                             "[main]\r\nnTypeObject=13\r\nspeed=2\r\ntimeAppearance=100\r\nx_request=4\r\n"
                             "y_request=-10\r\ntime_DrawWarningRequest=400\r\nsprTimeBar=pics/back.tga\r\n"
                             "sprBarFull=pics/full.tga\r\nsprBarEmpty=pics/empty.tga\r\nx_bar_action=8\r\n"
                             "y_bar_action=-5\r\nAssignedTypeBuild=46\r\n"
                             "[sprAction]\r\nsprAction00=pics/work.tga\r\n" +
                                 KeeperStatuses("pics/keeper.tga"));
        graph = new PathGraph("map.ini");
        table = new CRequestTable("req.ini");
        hero = new CHero("hero.ini", nullptr, game, "Hero00", 8, 0, &graph->nodes);
        // The constructor does not receive the table. It has to be set before an item is taken,
        // since the item's sprite, type and number of uses come from it.
        hero->requestTable = table;
    }
    void TearDown() override {
        // Starts from the newest object and not from the keeper itself, because one test hangs a
        // store on the keeper and does not delete it. The table and the graph go later, as the
        // keeper points to both.
        delete hero->Newest();
        DropEvents();
        delete table;
        delete graph;
        ParkTest::TearDown();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) hero->Update(25);
    }
    // There is one static list for all calls, and each call empties and refills it. The returned
    // pointer therefore shows the points of the latest call only.
    static CDynArray<sPoint>* Points(std::initializer_list<sPoint> list) {
        static CDynArray<sPoint> points;
        points.Free();
        for (const sPoint& p : list) points.PushBack(p);
        return &points;
    }
};

struct Phase {
    int clock, state, point;
    bool operator==(const Phase& o) const { return clock == o.clock && state == o.state && point == o.point; }
};

}  // namespace

TEST_F(HeroTest, WorkTimelineSplitsTheTimeOverThePoints) {
    hero->SetActionName("brush", 0);
    // Drops the report of the item just taken, so that the single event expected at the end is the
    // one from the work.
    DropEvents();
    hero->StartAction(3000, *Points({{108, 103}, {150, 60}, {20, 200}}), nullptr);
    EXPECT_EQ(hero->workState, HERO_START);

    std::vector<Phase> seen;
    sPoint workSpot = {0, 0};
    // Stops at the first idle step. The limit of 200 leaves room for the 129 steps that 3225 ms
    // take, and ends the test if the keeper never finishes.
    for (int i = 0; i < 200 && (seen.empty() || seen.back().state != HERO_IDLE); ++i) {
        Step();
        if (hero->workState == HERO_WORKING && hero->workPoint == 0) workSpot = sPoint(hero->x, hero->y);
        const Phase now{hero->clock, hero->workState, hero->workPoint};
        // A phase is noted only when the state or the point changes, so its clock is the time of
        // the first step in that phase.
        if (seen.empty() || seen.back().state != now.state || seen.back().point != now.point) seen.push_back(now);
        if (hero->workState == HERO_WORKING) {
            // Working again is ignored.
            hero->StartAction(50, *Points({{0, 0}}), "meat");
        }
    }
    // 3000 ms over three points gives 1000 ms each. The first step ends at 25, appearing takes 100
    // and leads to 125, the points change at 1125 and 2125, the return starts at 3125 and ends 100
    // later at 3225.
    const std::vector<Phase> want = {
        {25, HERO_APPEARING, 0}, {125, HERO_WORKING, 0}, {1125, HERO_WORKING, 1},
        {2125, HERO_WORKING, 2}, {3125, HERO_RETURNING, 2}, {3225, HERO_IDLE, 2},
    };
    EXPECT_EQ(seen, want);
    EXPECT_EQ(hero->workTime, 1000);
    EXPECT_STREQ(hero->itemName, "brush");
    // The figure went to the first point only, centred on it, and stayed
    // there while the work moved from point to point.
    EXPECT_EQ(hero->rememberedPos.x, workSpot.x);
    EXPECT_EQ(hero->rememberedPos.y, workSpot.y);
    // The figure is 8 by 6, so centring it on (108, 103) puts its corner at (104, 100). A walk may
    // end up to 2 pixels off.
    EXPECT_LE(std::abs(workSpot.x - (108 - 4)), 2);
    EXPECT_LE(std::abs(workSpot.y - (103 - 3)), 2);
    // One report at the end, with the carried item's type; a work walk
    // is no arrival.
    EXPECT_EQ(Events(), std::vector<int>{(int)GameEvent::HeroActionDone});
    // The value is the type of the brush in the request table, not its position there.
    EXPECT_EQ(game->events[0].value, 16);
    EXPECT_EQ(game->events[0].object, hero);
}

TEST_F(HeroTest, WorkWithoutTimeOrPointsEndsAtOnce) {
    struct Case {
        const char* what;
        int duration;
        bool withPoints;
    } cases[] = {{"no time", 0, true}, {"no points", 900, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DropEvents();
        hero->SetActionName("meat", 0);
        // Dropped again after the item is taken, since that posts events of its own and the check
        // below allows exactly one.
        DropEvents();
        hero->StartAction(c.duration, c.withPoints ? *Points({{120, 120}}) : *Points({}), nullptr);
        // One step is enough: appearing and returning are skipped, yet the end of the work is
        // still reported with the item's type.
        Step();
        EXPECT_EQ(hero->workState, HERO_IDLE);
        EXPECT_EQ(Events(), std::vector<int>{(int)GameEvent::HeroActionDone});
        EXPECT_EQ(game->events[0].value, 20);
        EXPECT_EQ(hero->stepsLeft, -1);  // no walk
    }
}

TEST_F(HeroTest, OnlyAFinishedRouteWalkIsAnArrival) {
    struct Case {
        const char* what;
        int stop;  // request a stop after this many steps (0: never)
        int arrivals;
    } cases[] = {{"walk to node 1", 0, 1}, {"stopped on the way", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new keeper for each case puts it back at node 0; after the first case the old one
        // stands at node 1. The member is reassigned so that TearDown deletes the right object.
        delete hero;
        DropEvents();
        hero = new CHero("hero.ini", nullptr, game, "Hero00", 8, 0, &graph->nodes);
        hero->requestTable = table;
        CDynArray<int32_t> route;
        route.PushBack(1);
        hero->WalkRoute(route, 2);
        for (int i = 0; i < 60; ++i) {
            // Asked for before the fourth step, while the keeper is still on its way. It ends up
            // standing and free like after a full walk, but without an arrival event.
            if (c.stop && i == c.stop) hero->RequestStop();
            Step();
        }
        EXPECT_EQ((int)Events((int)GameEvent::HeroArrived).size(), c.arrivals);
        EXPECT_EQ(hero->status, HERO_STATUS_STANDING);
        EXPECT_FALSE(hero->IsBusy());
        if (c.arrivals) {
            EXPECT_EQ(hero->x, 140);
        }
    }
}

TEST_F(HeroTest, AnIdleKeeperPutsDownAnItemNobodyNeeds) {
    struct Case {
        const char* what;
        bool needed;
        int steps;
        bool carries;
    } cases[] = {
        {"unneeded, 100 steps", false, 100, true},
        {"unneeded, 101 steps", false, 101, false},
        {"still needed", true, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table->ResetMarks();
        if (c.needed) table->AddPendingByType(16);
        // The marks are changed first and published afterwards, so the keeper sees the need of
        // this case and not that of the case before.
        table->PublishCounts();
        hero->SetActionName("brush", 0);
        // The loop keeps the same keeper, so the count is set back; the item has to survive step
        // 100 and go at step 101.
        hero->idleSteps = 0;
        Step(c.steps);
        EXPECT_EQ(hero->itemName[0] != 0, c.carries);
        EXPECT_EQ(hero->itemSprite != nullptr, c.carries);
    }
}

TEST_F(HeroTest, TakingAnItemReportsTheOldNameAndTellsTheStores) {
    leveltest::WriteText("menu.ini", "[button00]\r\nname=brush\r\n");
    leveltest::WriteText("store.ini", "[main]\r\nnTypeObject=46\r\nmenu_fname=menu.ini\r\n[status00]\r\nxs=10\r\nys=10\r\n");
    // The store is linked to the keeper, which is how the new item name reaches its menu. TearDown
    // removes it.
    auto* store = new CBuilding("store.ini", hero, game, "Building00", 0, 0, 0);
    ASSERT_NE(store->menu, nullptr);

    hero->SetActionName("brush", 0);
    EXPECT_EQ(hero->itemSprite, table->GetSpriteByName("brush", 0));
    EXPECT_EQ(hero->itemNumberUse, 2);
    EXPECT_STREQ(store->menu->carriedItem, "brush");
    // No FreeItemName here, because nothing was carried before. The second item below brings both
    // events, with the old name first.
    EXPECT_EQ(Events(), std::vector<int>{(int)GameEvent::HeroItemSet});
    DropEvents();

    const std::string longName(80, 'x');
    // Set to a value other than 1 so that the reset by the new item can be seen.
    hero->iconScale = 1.4f;
    hero->SetActionName(longName.c_str(), 1);
    ASSERT_EQ(Events(), (std::vector<int>{(int)GameEvent::FreeItemName, (int)GameEvent::HeroItemSet}));
    EXPECT_STREQ(reinterpret_cast<const char*>(game->events[0].value), "brush");
    EXPECT_NE(game->events[0].value, reinterpret_cast<intptr_t>(hero->itemName));  // a copy the receiver frees
    // The 80 characters are cut to 51, and the store's menu must show the same cut name.
    EXPECT_EQ(std::strlen(hero->itemName), 51u);
    // The long name is not in the table, so the old sprite has to go instead of staying with the
    // new name.
    EXPECT_EQ(hero->itemSprite, nullptr);
    EXPECT_EQ(hero->iconScale, 1.0f);
    EXPECT_EQ(std::string(store->menu->carriedItem), longName.substr(0, 51));

    // The store items this keeper is kept for.
    table->ResetMarks();
    table->AddPendingByType(16);
    table->PublishCounts();
    // Needed because three things meet: type 16 is pending, the brush has that type, and a store
    // of the keeper's kind 46 has the brush in its menu.
    EXPECT_TRUE(hero->AssignedItemNeeded());
    hero->BlockAssignedItems();
    EXPECT_EQ(table->records[0].blocked, 1);
    hero->UnblockAssignedItems();
    EXPECT_EQ(table->records[0].blocked, 0);
    hero->AssignedTypeBuild = 45;
    // Type 16 is still pending, but no store of kind 45 exists here, so the answer depends on the
    // keeper's kind as well.
    EXPECT_FALSE(hero->AssignedItemNeeded());
}

TEST_F(HeroTest, ReclickedItemPopsAndEndsAboveItsSize) {
    hero->OnMessage(hero, (int)ObjectMessage::ItemReclicked, 0);
    EXPECT_EQ(hero->popState, 1);
    Step();
    EXPECT_FLOAT_EQ(hero->iconScale, 0.95f);
    float top = 0.0f;
    int steps = 1;
    while (hero->popState != 0 && steps < 100) {
        Step();
        ++steps;
        top = std::max(top, hero->iconScale);
    }
    // The first step is at 233 ms and each further one adds 25: the seventh is at 383, and the
    // eighth would be at 408, past the 400 ms, and ends the pop.
    EXPECT_EQ(steps, 8);  // 233 ms were already behind at the start
    EXPECT_GT(top, 1.4f);
    EXPECT_LE(top, 1.5f);
    // The last running step is at 383 of 400 ms: the scale stays there.
    EXPECT_FLOAT_EQ(hero->iconScale, 1.5f - (383.0f / 400.0f - 0.8f) * 1.5f);
}

TEST_F(HeroTest, WhatEachWorkStateDraws) {
    hero->SetActionName("brush", 0);
    // Called only to give the keeper its work point at (40, 30). No step follows, so the state and
    // progress written by each case are what gets drawn.
    hero->StartAction(1000, *Points({{40, 30}}), nullptr);
    hero->x = 10;
    hero->y = 40;
    struct Case {
        const char* what;
        int state;
        float progress;
        int greyed;
        int pass;
        bool figure, work, barFull, item, back;
    } cases[] = {
        {"idle, pass 4", HERO_IDLE, 0.0f, 0, 4, true, false, false, false, false},
        {"idle, pass 1", HERO_IDLE, 0.0f, 0, 1, false, false, false, true, true},
        {"idle greyed, pass 1", HERO_IDLE, 0.0f, 1, 1, false, false, false, true, true},
        {"appearing at 0.1", HERO_APPEARING, 0.1f, 0, 4, true, true, false, false, false},
        {"appearing at 0.5", HERO_APPEARING, 0.5f, 0, 4, false, true, false, false, false},
        {"appearing greyed", HERO_APPEARING, 0.1f, 1, 4, false, true, false, false, false},
        {"working", HERO_WORKING, 0.5f, 0, 4, false, true, true, false, false},
        {"working, pass 1", HERO_WORKING, 0.5f, 0, 1, false, false, false, false, false},
        {"returning at 0.5", HERO_RETURNING, 0.5f, 0, 4, true, true, false, false, false},
        {"returning greyed", HERO_RETURNING, 0.5f, 1, 4, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so nothing painted by the one before can be found.
        CSprite* scene = Scene(96, 80);
        hero->workState = c.state;
        hero->workProgress = c.progress;
        hero->greyed = c.greyed;
        hero->drawPass = c.pass;
        hero->Draw(3);
        EXPECT_EQ(Hue(scene, kRed).Shown(), c.figure);
        EXPECT_EQ(Hue(scene, kGreen).Shown(), c.work);
        EXPECT_EQ(Hue(scene, kCyan).Shown(), c.item);
        EXPECT_EQ(Hue(scene, kMagenta).Shown(), c.back);
        if (c.item) {
            // Centred on the item point; greyed, darkened.
            const objtest::Seen item = Hue(scene, kCyan);
            // The item is 6 wide and centred on x = 10 + 4, so it starts at 11. Its centre row is
            // 40 - 10 = 30 and its last row 32.
            EXPECT_EQ(item.x0, 10 + 4 - 3);
            EXPECT_EQ(item.y1, 40 - 10 + 2);
            const uint16_t centre = pixelAt(scene, 14, 30);
            if (c.greyed) {
                // The lowest five bits of the pixel are its blue part. 31 * 200 / 255 is 24 in
                // whole numbers, so a greyed item must stay below that.
                EXPECT_LT(centre & 31, 31 * 200 / 255);
            } else {
                EXPECT_EQ(centre, objtest::Rgb565(kCyan));
            }
        }
        const objtest::Seen full = objtest::Find(scene, kYellow);
        EXPECT_EQ(full.Shown(), c.barFull);
        if (c.barFull) {
            // Half the bar, filled from the bottom, at the work point plus
            // the bar offset.
            EXPECT_EQ(full.H(), 5);
            // The whole bar is 10 high and starts at 30 - 5 = 25, so its last row is 34. At
            // progress 0.5 the full part covers 30 to 34.
            EXPECT_EQ(full.y1, 30 - 5 + 9);
            EXPECT_EQ(full.x0, 40 + 8);
        }
    }
    // The list pass only hands on.
    CSprite* scene = Scene(96, 80);
    // An idle keeper would show its figure in pass 4, so an empty scene here comes from the pass
    // and not from the state.
    hero->workState = HERO_IDLE;
    hero->drawPass = 0;
    hero->Draw(0);
    EXPECT_FALSE(objtest::Find(scene, kRed).Shown());
}
