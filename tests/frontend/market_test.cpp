// The market: the price sort, the order of the offer and its locks, the
// mandatory item, spot forms, buying, the profile round trip, the list that
// shrinks under the scroll offset, and the screen's fades, selection,
// scrolling, leaving and miniature mapping, on the sample's screen layout
// with item files of the tests' own.
#include <string>
#include <vector>

#include "engine/gr/display.h"
#include "engine/gr/sprite.h"
#include "frontend/market_screen.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/level/static_images.h"
#include "game/objects/building.h"
#include "tests/frontend/front_fixture.h"

using namespace fronttest;

namespace {

constexpr const char* kFolder = "data/Episodes/t";

// One item section; prices and conditions, the rest as given.
std::string Item(const std::string& name, int gold, int silver, const std::string& extra = "") {
    return "[" + name + "]\r\ntype=" + name + "\r\ncost_gold=" + std::to_string(gold) +
           "\r\ncost_silver=" + std::to_string(silver) + "\r\n" + extra;
}

std::vector<std::string> Order(const UIMenuMarket* m) {
    std::vector<std::string> v;
    for (const MarketItem* it : m->items) v.push_back(it->section);
    return v;
}

class Market : public FrontTest {
protected:
    CGame* game = nullptr;
    UIMenuMarket* market = nullptr;  // owned by the controller once added

    void SetUp() override {
        FrontTest::SetUp();
        MakePlayer("Ann");
        g_progress.Reset();
        OwnDataFolder("Episodes");
        EmptyController();
        game = new CGame();
        std::snprintf(game->episodeFolder, sizeof(game->episodeFolder), "%s", kFolder);
        std::snprintf(game->mapPath, sizeof(game->mapPath), "%s/map.ini", kFolder);
        WriteText(std::string(kFolder) + "/map.ini",
                  "[Building00]\r\ntype=hospital\r\n[Building01]\r\ntype=shower\r\nstatus=0\r\n"
                  "[Building03]\r\nx=40\r\ny=50\r\n[-5,10]\r\nx=7\r\ny=8\r\n");
    }
    void TearDown() override {
        delete ctl;  // the market with it
        ctl = nullptr;
        delete game;
        g_staticImages.count = 0;
        FrontTest::TearDown();
    }
    // A market on this item file before the given level with these coins.
    UIMenuMarket* Make(const std::string& items, int level, int gold, int silver, int closeAtOnce = 0) {
        WriteText(std::string(kFolder) + "/market.ini", items);
        iniFreeAll();
        g_progress.level = level;
        g_progress.totalGold = gold;
        g_progress.totalSilver = silver;
        return new UIMenuMarket(closeAtOnce);
    }
    // Shown on the controller and faded in.
    UIMenuMarket* Show(const std::string& items, int level, int gold, int silver) {
        market = Make(items, level, gold, silver);
        ctl->AddChild(market);
        Step(41);
        EXPECT_EQ(market->state, UIMenuMarket::STATE_ACTIVE);
        return market;
    }
    void Command(const char* name) {
        UIWnd* w = market->FindChild(name);
        ASSERT_NE(w, nullptr) << name;
        market->OnCommand(w);
    }
    // Disabled is state 0; an enabled PLAY may also hold the focus (state 2).
    static bool PlayOn(UIMenuMarket* m) { return m->FindChild("PLAY")->state != 0; }
    static std::string ProfileValue(const char* key, const char* sub) {
        char v[256] = {};
        profileGetString(key, sub, v, sizeof(v));
        return v;
    }
};

TEST(MarketSort, SelectionSortOnGoldTimesHundredPlusSilver) {
    struct Case {
        std::vector<std::pair<int, int>> prices;  // gold, silver
        std::vector<int> order;                   // original indices after the sort
    } cases[] = {
        {{{2, 10}, {1, 90}}, {1, 0}},                  // 190 before 210
        {{{5, 0}, {5, 0}, {1, 0}}, {2, 1, 0}},         // swaps: not stable
        {{{400, 0}, {1, 0}, {327, 67}}, {1, 0, 2}},    // 32767 and more never move forward
        {{{327, 67}, {0, 5}}, {1, 0}},
    };
    for (const Case& c : cases) {
        CDynArray<MarketItem*> list;
        std::vector<MarketItem*> made;
        for (auto [g, s] : c.prices) {
            auto* it = new MarketItem();
            it->cost_gold = g;
            it->cost_silver = s;
            list.PushBack(it);
            made.push_back(it);
        }
        UIMenuMarket::SortByPrice(list);
        for (size_t i = 0; i < c.order.size(); ++i) EXPECT_EQ(list[(int)i], made[(size_t)c.order[i]]) << i;
        for (MarketItem* it : made) delete it;
        list.Free();
    }
}

TEST_F(Market, OfferIsDealtIntoFourGroupsAndLocked) {
    const std::string items = Item("a", 0, 5) + Item("b", 1, 90) + Item("c", 2, 0) + Item("d", 0, 0) +
                              Item("e", 0, 0, "LevelEnable=9\r\n") + Item("f", 0, 50) +
                              Item("g", 1, 0, "LevelEnable=3\r\n");
    struct Case {
        int level, gold, silver;
        std::vector<std::string> order;
        std::vector<int> locked;
    } cases[] = {
        // Affordable silver, affordable gold, locked silver, locked gold-only.
        {2, 3, 10, {"a", "c", "f", "b", "e", "g"}, {0, 0, 1, 1, 1, 1}},
        {3, 3, 100, {"a", "f", "b", "g", "c", "e"}, {0, 0, 0, 0, 0, 1}},
        {9, 0, 0, {"a", "f", "b", "g", "c"}, {1, 1, 1, 1, 1}},  // e enabled and free: dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UIMenuMarket* m = Make(items, c.level, c.gold, c.silver);
        EXPECT_EQ(Order(m), c.order);
        for (int i = 0; i < m->items.count; ++i) EXPECT_EQ(m->IsLocked(m->items[i]), c.locked[(size_t)i]) << i;
        EXPECT_EQ(m->IsLocked(nullptr), 0);
        delete m;
    }
}

// Only a buyable item is mandatory; while it is unbought everything else is
// locked and PLAY is off.
TEST_F(Market, MandatoryItemGatesPlay) {
    struct Case {
        const char* name;
        std::string items;
        int level, silver;
        const char* mandatory;  // null: none
    } cases[] = {
        {"need 5 before level 4", Item("m", 0, 2, "LevelNeed=5\r\n") + Item("x", 0, 1), 4, 10, "m"},
        {"need 5 before level 3", Item("m", 0, 2, "LevelNeed=5\r\n") + Item("x", 0, 1), 3, 10, nullptr},
        {"too dear", Item("m", 0, 20, "LevelNeed=2\r\n") + Item("x", 0, 1), 4, 10, nullptr},
        {"not yet enabled", Item("m", 0, 2, "LevelNeed=2\r\nLevelEnable=6\r\n") + Item("x", 0, 1), 4, 10, nullptr},
        {"second of two", Item("m", 0, 20, "LevelNeed=2\r\n") + Item("n", 0, 3, "LevelNeed=1\r\n"), 4, 10, "n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIMenuMarket* m = Make(c.items, c.level, 0, c.silver);
        if (!c.mandatory) {
            EXPECT_EQ(m->mandatory, nullptr);
            EXPECT_TRUE(PlayOn(m));
        } else {
            ASSERT_NE(m->mandatory, nullptr);
            EXPECT_STREQ(m->mandatory->section, c.mandatory);
            EXPECT_FALSE(PlayOn(m));
            for (MarketItem* it : m->items) EXPECT_EQ(m->IsLocked(it), it == m->mandatory ? 0 : 1) << it->section;
            m->Buy(m->mandatory, 0, 0, 0);
            EXPECT_EQ(m->mandatory, nullptr);
            EXPECT_TRUE(PlayOn(m));
        }
        delete m;
    }
}

// A free mandatory item is dropped from the offer: it must not stay
// mandatory, or everything stays locked and PLAY off for good.
TEST_F(Market, FreeMandatoryItemIsDroppedAndFreesPlay) {
    UIMenuMarket* m = Make(Item("m", 0, 0, "LevelNeed=1\r\n") + Item("x", 0, 1) + Item("y", 0, 2), 4, 0, 10);
    EXPECT_EQ(m->mandatory, nullptr);
    EXPECT_TRUE(PlayOn(m));
    EXPECT_EQ(Order(m), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(m->IsLocked(m->items[0]), 0);
    ASSERT_NE(m->selected, nullptr);  // the first cell is selectable
    EXPECT_STREQ(m->selected->section, "x");
    delete m;
}

TEST_F(Market, SpotFormsOfBothKinds) {
    const std::string items =
        Item("shower", 0, 1,
             "positions=6\r\npos_1=12,34\r\nflipX_1=1\r\npos_2=Building03\r\npos_3=-5,10\r\npos_4=0x10,010\r\n"
             "pos_5=Nowhere\r\npos_6=7\r\n") +
        Item("deco", 0, 1,
             "add_draw=2\r\npositions=3\r\npos_1=data/interface/market/lock.tga 5 6 1\r\npos_2=data/interface/market/lock.tga 9\r\n"
             "pos_3=\r\nflipX_1=0\r\n") +
        Item("pet", 0, 1, "Animal=1\r\npositions=1\r\npos_1=data/interface/market/lock.tga 0x1F 3 0\r\n");
    UIMenuMarket* m = Make(items, 2, 0, 10);
    auto find = [&](const char* s) -> MarketItem* {
        for (MarketItem* it : m->items)
            if (std::strcmp(it->section, s) == 0) return it;
        return nullptr;
    };
    struct Spot {
        int x, y, flip;
        bool sprite;
    };
    struct Case {
        const char* item;
        std::vector<Spot> spots;
    } cases[] = {
        {"shower", {{12, 34, 1, false}, {40, 50, 0, false}, {7, 8, 0, false}, {16, 8, 0, false}, {0, 0, 0, false},
                    {7, 0, 0, false}}},
        {"deco", {{5, 6, 1, true}, {9, 0, 0, true}, {0, 0, 0, false}}},
        {"pet", {{31, 3, 0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        MarketItem* it = find(c.item);
        ASSERT_NE(it, nullptr);
        ASSERT_EQ(it->spots.count, (int)c.spots.size());
        for (int i = 0; i < it->spots.count; ++i) {
            EXPECT_EQ(it->spots[i].x, c.spots[(size_t)i].x) << i;
            EXPECT_EQ(it->spots[i].y, c.spots[(size_t)i].y) << i;
            EXPECT_EQ(it->spotFlips[i], c.spots[(size_t)i].flip) << i;
            const bool hasSprite = i < it->spotSprites.count && it->spotSprites[i];
            EXPECT_EQ(hasSprite, c.spots[(size_t)i].sprite) << i;
        }
    }
    // The building's look is the map's first building of its type.
    EXPECT_NE(find("shower")->objectSprite, nullptr);
    EXPECT_EQ(find("deco")->objectSprite, nullptr);
    delete m;
}

// A section or type name that does not fit the item's field is refused;
// every other section, however many, is read.
TEST_F(Market, EverySectionIsReadAndOverlongNamesRefused) {
    std::string items;
    for (int i = 0; i < 120; ++i) items += Item("item_with_a_rather_long_name_" + std::to_string(i), 0, 1);
    items += "[" + std::string(300, 'q') + "]\r\ncost_silver=1\r\n";
    items += "[longtype]\r\ntype=" + std::string(300, 't') + "\r\ncost_silver=1\r\n";
    items += Item("last", 0, 1);
    UIMenuMarket* m = Make(items, 2, 0, 1000);
    EXPECT_EQ(m->CountItemSections(), 123);
    EXPECT_EQ(m->items.count, 121);
    bool last = false;
    for (MarketItem* it : m->items) last = last || std::strcmp(it->section, "last") == 0;
    EXPECT_TRUE(last);
    delete m;
}

TEST_F(Market, BuyingMovesSpritesCoinsAndStaticPictures) {
    g_staticImages.count = 0;
    for (int i = 0; i < 3; ++i) g_staticImages.PushBack(StaticImage{nullptr, 0, 0, 1, 0, 0});
    const std::string items =
        Item("fountain", 0, 3,
             "add_draw=3\r\nNoDrawStaticSpr=2\r\npositions=3\r\npos_1=data/interface/market/lock.tga 1 2 0\r\n"
             "pos_2=data/interface/market/lock.tga 3 4 1\r\npos_3=data/interface/market/lock.tga 5 6 0\r\n") +
        Item("shower", 1, 2, "positions=2\r\npos_1=100,200\r\nflipX_1=1\r\npos_2=5,5\r\n");
    market = Make(items, 5, 1, 5);
    ctl->AddChild(market);
    ProgressWriteLevelInt(5, "TOTAL_SILVER", 5);
    MarketItem* fountain = market->items[0];
    ASSERT_STREQ(fountain->section, "fountain");
    CSprite* part = fountain->spotSprites[1];
    market->selected = fountain;
    market->BuySelected();
    ASSERT_EQ(market->purchases.count, 1);
    const PurchasedUpgrade& p = *market->purchases[0];
    EXPECT_EQ(p.partSprites.count, 3);
    EXPECT_EQ(p.partSprites[1], part);
    EXPECT_EQ(p.partFlips[1], 1);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(g_staticImages[2].layer, STATIC_LAYER_HIDDEN);
    EXPECT_EQ(g_staticImages[1].layer, 1);
    EXPECT_EQ(g_progress.totalSilver, 2);
    EXPECT_EQ(ProgressReadLevelInt(5, "TOTAL_SILVER", 0), 5);  // written when the screen leaves
    EXPECT_EQ(market->blinkIndex, 0);
    EXPECT_EQ(market->selected, nullptr);
    EXPECT_EQ(market->selectedCell, -1);
    // The building is the last affordable item: it takes its first spot.
    market->selected = market->items[0];
    market->BuySelected();
    const PurchasedUpgrade& b = *market->purchases[1];
    EXPECT_EQ(b.x, 100);
    EXPECT_EQ(b.y, 200);
    EXPECT_EQ(b.flip, 1);
    EXPECT_EQ(b.partSprites.count, 1);
    EXPECT_EQ(market->items.count, 0);
    EXPECT_EQ(market->FindChild("BUY")->state, 0);
    EXPECT_EQ(market->Focused(), market->FindChild("PLAY"));
    EXPECT_EQ(g_progress.totalGold, 0);
    market->SaveProgress();
    EXPECT_EQ(ProfileValue("LEVEL05", "UPGRADE00"), "fountain 3 0 0 0 1 2");
    EXPECT_EQ(ProfileValue("LEVEL05", "UPGRADE01"), "shower 0 100 200 1 1 0");
}

TEST_F(Market, ProfileRoundTrip) {
    profileSetString("LEVEL07", "UPGRADE00", "bench 2 0 0 0 1 0");
    profileSetString("LEVEL07", "UPGRADE01", "shower 0 0x10 010 1 1");  // "%i"; the rest missing
    ProgressWriteLevelInt(7, "SCORES", 1234);
    g_progress.totalScores = 99;
    UIMenuMarket* m = Make(Item("bench", 0, 1) + Item("shower", 0, 1) + Item("lamp", 0, 1), 7, 4, 6);
    EXPECT_EQ(g_progress.scores, 1234);
    EXPECT_EQ(Order(m), (std::vector<std::string>{"lamp"}));  // owned items are not offered
    ASSERT_EQ(m->purchases.count, 2);
    EXPECT_EQ(m->purchases[1]->x, 16);
    EXPECT_EQ(m->purchases[1]->y, 8);
    m->selected = m->items[0];
    m->BuySelected();
    m->SaveProgress();
    EXPECT_EQ(ProfileValue("LEVEL07", "UPGRADE00"), "bench 2 0 0 0 0 0");
    EXPECT_EQ(ProfileValue("LEVEL07", "UPGRADE01"), "shower 0 16 8 1 0 0");
    EXPECT_EQ(ProfileValue("LEVEL07", "UPGRADE02"), "lamp 0 0 0 0 1 0");
    for (int nn : {6, 7}) {
        EXPECT_EQ(ProgressReadLevelInt(nn, "SCORES", 0), 1234) << nn;
        EXPECT_EQ(ProgressReadLevelInt(nn, "TOTAL_SCORES", 0), 99) << nn;
        EXPECT_EQ(ProgressReadLevelInt(nn, "TOTAL_GOLD", 0), 4) << nn;
        EXPECT_EQ(ProgressReadLevelInt(nn, "TOTAL_SILVER", 0), 5) << nn;
    }
    int32_t cur = 0;
    profileGetInt("CUR", "LEVEL", &cur, -1048575, 1048575, 0);
    EXPECT_EQ(cur, 7);
    delete m;
}

TEST_F(Market, CloseAtOnceWithNothingAffordableIsNeverShownNorSaved) {
    struct Case {
        int closeAtOnce, silver, done;
    } cases[] = {{1, 0, 1}, {0, 0, 0}, {1, 5, 0}};
    for (const Case& c : cases) {
        profileSetInt("CUR", "LEVEL", 1);
        UIMenuMarket* m = Make(Item("x", 0, 5) + Item("y", 0, 9), 3, 0, c.silver, c.closeAtOnce);
        EXPECT_EQ(m->IsDone(), c.done);
        if (!c.done) {
            EXPECT_EQ(m->items.count, 2);  // shown, all locked without coins
            EXPECT_EQ(m->AnyAffordable(), c.silver > 0);
        }
        delete m;
        int32_t cur = 0;
        profileGetInt("CUR", "LEVEL", &cur, -1048575, 1048575, 0);
        EXPECT_EQ(cur, 1);
    }
}

// Buying the mandatory item frees the free items it locked; they drop out
// and the list shrinks below the scroll offset.
TEST_F(Market, ShrinkingListPullsTheScrollBack) {
    Show(Item("m", 0, 1, "LevelNeed=2\r\n") + Item("a", 0, 20) + Item("b", 0, 30) + Item("f1", 0, 0) +
             Item("f2", 0, 0) + Item("f3", 0, 0),
         4, 0, 10);
    ASSERT_EQ(Order(market), (std::vector<std::string>{"m", "a", "b", "f1", "f2", "f3"}));
    Command("RBUTTON");
    Command("RBUTTON");
    Command("RBUTTON");  // the last item already sits in cell 3
    EXPECT_EQ(market->scrollOffset, 2);
    EXPECT_EQ(market->selectedCell, -2);
    ASSERT_NE(market->selected, nullptr);
    EXPECT_STREQ(market->selected->section, "m");  // the selection leaves the cells, BUY still buys it
    Command("BUY");
    EXPECT_EQ(Order(market), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(market->scrollOffset, 0);
    EXPECT_EQ(market->ItemInCell(0), market->items[0]);
    EXPECT_EQ(market->ItemInCell(2), nullptr);
    Step(2);  // draws every cell
    Command("LBUTTON");
    EXPECT_EQ(market->selectedCell, -1);  // nothing to scroll back to
}

TEST_F(Market, SelectionScrollingAndLeaving) {
    const std::string items = Item("a", 0, 1) + Item("b", 0, 2) + Item("c", 0, 3) + Item("d", 0, 4) +
                              Item("e", 0, 5) + Item("f", 0, 6) + Item("g", 0, 7) + Item("h", 0, 99);
    market = Make(items, 3, 0, 10);
    ctl->AddChild(market);
    // Fading in: the screen selects but takes no input.
    Step(1);
    EXPECT_TRUE(market->arrow->shown);
    MoveTo(83 + 104 + 40, 520);
    ctl->OnKeyDown(UIKEY_LBUTTON, uiPackPos(83 + 104 + 40, 520));
    EXPECT_EQ(market->selectedCell, 0);
    Step(40);
    ASSERT_EQ(market->state, UIMenuMarket::STATE_ACTIVE);
    struct Click {
        int cell;
        const char* selected;
        int selectedCell;
    } clicks[] = {{1, "b", 1}, {3, "d", 3}, {-1, "d", 3}};
    for (const Click& c : clicks) {
        const int x = c.cell < 0 ? 700 : 83 + 104 * c.cell + 40, y = c.cell < 0 ? 420 : 520;
        MoveTo(x, y);
        ctl->OnKeyDown(UIKEY_LBUTTON, uiPackPos(x, y));
        ctl->OnKeyUp(UIKEY_LBUTTON, uiPackPos(x, y));
        Step(1);
        EXPECT_STREQ(market->selected->section, c.selected);
        EXPECT_EQ(market->selectedCell, c.selectedCell);
    }
    // Short scrolls right keep the item and stop with the last item in cell 3.
    for (int i = 0; i < 5; ++i) Command("RBUTTON");
    EXPECT_EQ(market->scrollOffset, 4);
    EXPECT_EQ(market->selectedCell, -1);
    EXPECT_STREQ(market->selected->section, "d");
    // A locked cell: nothing changes.
    MoveTo(83 + 3 * 104 + 40, 520);
    ctl->OnKeyDown(UIKEY_LBUTTON, uiPackPos(83 + 3 * 104 + 40, 520));
    EXPECT_STREQ(market->selected->section, "d");
    // Held left for two seconds: two steps while held, the arrow hidden throughout.
    UIWnd* left = market->FindChild("LBUTTON");
    MoveTo(left->x + 10, left->y + 10);
    ctl->OnKeyDown(UIKEY_LBUTTON, uiPackPos(left->x + 10, left->y + 10));
    ASSERT_EQ(left->state, UI_STATE_PRESS);
    for (int i = 0; i < 80; ++i) {
        Step(1);
        EXPECT_FALSE(market->arrow->shown) << i;
    }
    EXPECT_EQ(market->scrollOffset, 2);
    ctl->OnKeyUp(UIKEY_LBUTTON, uiPackPos(left->x + 10, left->y + 10));
    EXPECT_EQ(market->scrollOffset, 1);  // and one on the release
    EXPECT_EQ(market->selectedCell, 2);
    // Esc does not leave; PLAY fades out, and only then saves and is done.
    Key(27);
    Step(2);
    EXPECT_EQ(market->state, UIMenuMarket::STATE_ACTIVE);
    Command("PLAY");
    Step(20);
    MoveTo(83 + 40, 520);
    ctl->OnKeyDown(UIKEY_LBUTTON, uiPackPos(83 + 40, 520));
    EXPECT_EQ(market->selectedCell, 2);  // no input while fading out
    EXPECT_EQ(ProfileValue("CUR", "LEVEL"), "");
    Step(20);
    EXPECT_EQ(market->IsDone(), 1);
    EXPECT_EQ(ProfileValue("CUR", "LEVEL"), "3");
}

// The day's and the coins' texts are data: their one number goes into the
// first "%d", every other hole stays as it stands, and a purchase updates
// the coins at once.
TEST_F(Market, DayAndCoinTextsFillTheirNumberSafely) {
    const struct {
        const char* day;
        const char* coin;
        const char16_t *dayText, *gold, *silverAfter;
    } cases[] = {
        {"Day %d", "%d", u"Day 6", u"3", u"7"},
        {"%s day %d %n", "%s%d%% %x", u"%s day 6 %n", u"%s3%% %x", u"%s7%% %x"},
        {"No number", "", u"No number", u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        std::error_code ec;
        fs::remove("data/translation.ini", ec);
        WriteText("data/translation.ini",
                  std::string("#MARKET_DAY=") + c.day + "\r\n#MARKET_TXT_COIN=" + c.coin + "\r\n");
        iniFreeAll();
        UIMenuMarket* m = Show(Item("a", 0, 3), 6, 3, 10);
        EXPECT_EQ(std::u16string(m->FindChild("TXT_LEVEL")->text), c.dayText);
        EXPECT_EQ(std::u16string(m->FindChild("txt_gold")->text), c.gold);
        Command("BUY");
        EXPECT_EQ(std::u16string(m->FindChild("txt_silver")->text), c.silverAfter);
        ctl->RemoveChild(m);
        market = nullptr;
    }
}

// The miniature's buildings: the active ones but the cage, oldest first;
// each picture holds a reference of its own, so the park's buildings keep
// theirs when the market goes.
TEST_F(Market, BuildingImagesHoldTheirOwnReference) {
    const char* file = "data/GameObject/Building/store_food.ini";
    auto* older = new CBuilding(file, nullptr, game, "Building00", 100, 120, 0);
    auto* newer = new CBuilding(file, older, game, "Building01", 300, 140, 0);
    auto* idle = new CBuilding(file, newer, game, "Building02", 500, 160, 0);
    older->Activate();
    newer->Activate();
    idle->Deactivate();
    game->objects = idle;
    CSprite* pic = older->StatusAt(older->status).normal;
    ASSERT_NE(pic, nullptr);
    const uint32_t refs = pic->refCount;
    UIMenuMarket* m = Make(Item("a", 0, 1), 3, 0, 10);
    ASSERT_EQ(m->buildingImages.count, 2);
    EXPECT_EQ(m->buildingImages[0].x, 100 + older->StatusAt(0).offset_x);
    EXPECT_EQ(m->buildingImages[1].x, 300 + newer->StatusAt(0).offset_x);
    EXPECT_EQ(pic->refCount, refs + 2);
    delete m;
    EXPECT_EQ(pic->refCount, refs);
    game->objects = nullptr;
    delete idle;  // the newest: the whole list with it
}

// A scene picture at (100, 200) of 80 x 40 shows at (87, 158) as 54 x 27.
TEST_F(Market, MiniatureMapping) {
    CSprite* pic = grCreateSprite(80, 40, "market test picture");
    ASSERT_NE(pic, nullptr);
    for (int i = 0; i < 80 * 40; ++i) pic->pixels[(i / 80) * (pic->pitch / 2) + i % 80] = 0xF800;
    g_staticImages.count = 0;
    g_staticImages.PushBack(StaticImage{nullptr, 0, 0, 1, 0, 0});
    g_staticImages.PushBack(StaticImage{pic, 100, 200, 1, 0, 0});
    Show(Item("a", 0, 1), 3, 0, 10);
    market->Draw();
    const uint16_t* px = g_backBuffer->pixels;
    const int pitch = g_backBuffer->pitch / 2;
    struct Probe {
        int x, y;
        bool red;
    } probes[] = {{87, 158, true}, {140, 184, true}, {86, 158, false}, {141, 170, false}, {100, 185, false}};
    for (const Probe& p : probes) EXPECT_EQ(px[p.y * pitch + p.x] == 0xF800, p.red) << p.x << "," << p.y;
    g_staticImages.count = 0;
    grReleaseSprite(pic);
}

}  // namespace
