// Keeper orders: which keeper a dispatch sends where, clicks on cages and
// stores, the arrival and the hand-over, and a whole order from the panel
// to the paid request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game_progress.h"
#include "game/hud/btn_menu.h"
#include "tests/game/level_park_fixture.h"

namespace {

// Drives keeper orders through the game object, by dispatch, by click events and by arrival. The
// shared state is the game's heroOrders queue, each store's orderedItems and each keeper's
// orderTarget; a click or a message fills the first two, and a dispatch turns an entry into a
// target. Table cases usually rebuild the park with Fresh() and only then run setUp, so setUp can
// override the defaults. The helpers write the queues directly, which lets a case start from a
// state that no click has shaped.
class OrdersTest : public parktest::TwoZebrasTest {
protected:

    // Appends in the order given and does not look for duplicates. The order matters, because
    // several cases depend on which entry stands first.
    void Queue(std::initializer_list<CGameObject*> entries) {
        for (CGameObject* e : entries) game->heroOrders.PushBack(e);
    }
    // Taking an item posts events, so they are drained here and do not mix with the event that the
    // test sends next.
    void Carry(int keeper, const char* item) {
        game->heroes[keeper]->SetActionName(item, 0);
        Drain();
    }
    // Only fills the store's own list. The store is not put into heroOrders, so a case that wants
    // it visited has to call Queue() as well.
    void Order(CBuilding* store, const char* item) {
        ItemOrder o{};
        strCopyN(o.name, item, sizeof(o.name));
        o.value = -1;
        store->orderedItems.PushBack(o);
    }
    // Counts by pointer, so an object queued twice gives 2. A check for 1 therefore proves both
    // that the order is there and that it was not doubled.
    int Orders(CGameObject* o) const {
        int n = 0;
        for (CGameObject* e : game->heroOrders) n += e == o;
        return n;
    }
};

TEST_F(OrdersTest, DispatchSendsTheKeeperOfTheKindOrTheOneCarryingTheItem) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool given;  // keeper 0 is given
        // Functions instead of plain pointers: the fixture's members are read when the check runs,
        // after Fresh(), and not while the table is being built.
        std::function<CGameObject*()> target0, target1;
    };
    auto none = [] { return (CGameObject*)nullptr; };
    const std::vector<Case> cases = {
        {"a kind-46 store is keeper 0's", [&] { Queue({store46}); }, false, [&] { return (CGameObject*)store46; },
         none},
        {"a kind-45 store is keeper 1's", [&] { Queue({store45}); }, false, none,
         [&] { return (CGameObject*)store45; }},
        {"keeper 1 wins a tie",
         [&] {
             // Both keepers now match a kind-46 store, since keeper 0 already has that kind, so
             // the choice between two equal candidates becomes visible.
             game->heroes[1]->AssignedTypeBuild = 46;
             Queue({store46});
         },
         false, none, [&] { return (CGameObject*)store46; }},
        {"a cage falls back to the keeper carrying its item",
         [&] {
             Ask(zebra[0], cage[0], (int)ObjectKind::Hungry);
             // A cage is matched through the carried item and not through a store kind. Without
             // this line the same queue sends nobody, as the next case shows.
             Carry(1, "hay");
             Queue({cage[0]});
         },
         false, none, [&] { return (CGameObject*)cage[0]; }},
        {"a cage nobody carries for waits",
         [&] {
             Ask(zebra[0], cage[0], (int)ObjectKind::Hungry);
             Queue({cage[0]});
         },
         false, none, none},
        {"the given keeper takes the cage that wants its item",
         [&] {
             Ask(zebra[0], cage[0], (int)ObjectKind::Hungry);
             Carry(0, "hay");
             game->heroes[1]->workState = HERO_WORKING;  // keeper 1 is not free
             // The store stands first but belongs to keeper 1, who is working. The dispatch has to
             // pass over it and reach the cage further back.
             Queue({store45, cage[0]});
         },
         true, [&] { return (CGameObject*)cage[0]; }, none},
        {"the given keeper walks only where it may: the other's store is chosen",
         [&] {
             Ask(zebra[0], cage[0], (int)ObjectKind::Hungry);
             Carry(0, "hay");
             // The same queue as in the case before, but with keeper 1 free. Now the store at the
             // front is chosen, keeper 0 may not walk there, and the cage behind it is not tried
             // instead, so both targets stay null.
             Queue({store45, cage[0]});
         },
         true, none, none},
        {"a busy given keeper gets nothing",
         [&] {
             game->heroes[0]->workState = HERO_WORKING;
             // This store is of keeper 0's own kind, so being busy is the one thing that holds the
             // keeper back.
             Queue({store46});
         },
         true, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.setUp();
        // The result is 0 even when nobody was sent. It says that the dispatch ran, while 1 means
        // that it was turned away because another one was running.
        EXPECT_EQ(game->DispatchHero(c.given ? game->heroes[0] : nullptr), 0);
        EXPECT_EQ(game->heroes[0]->orderTarget, c.target0());
        EXPECT_EQ(game->heroes[1]->orderTarget, c.target1());
        // The flag has to be down again on every path, also when no keeper was found, or each
        // later dispatch would return at once.
        EXPECT_EQ(game->dispatching, 0);
    }
}

TEST_F(OrdersTest, ADispatchInsideADispatchReturnsAtOnceAndTheRepeatsStopAt500) {
    Queue({store46});
    game->dispatching = 1;
    EXPECT_EQ(game->DispatchHero(nullptr), 1);
    game->DispatchHeroes(nullptr);  // would spin for ever without its cap
    EXPECT_EQ(game->heroes[0]->orderTarget, nullptr);
    // The queue is unchanged, so the target set by the next call shows that the flag alone had
    // blocked the earlier ones.
    game->dispatching = 0;
    game->DispatchHeroes(nullptr);
    EXPECT_EQ(game->heroes[0]->orderTarget, store46);
}

TEST_F(OrdersTest, ACageClickQueuesOnlyWhatAKeeperCanServe) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int queuedCage0;
        const char* keeper0Item;
    };
    const std::vector<Case> cases = {
        {"no keeper carries the item, no store has it", [] {}, 0, ""},
        {"keeper 0 carries it", [&] { Carry(0, "hay"); }, 1, "hay"},
        {"keeper 0 carries it with no use left: dropped, not queued",
         [&] {
             Carry(0, "hay");
             // Must come after Carry(), because taking an item sets its number of uses.
             game->heroes[0]->itemNumberUse = 0;
         },
         0, ""},
        {"a selected cage is ignored",
         [&] {
             Carry(0, "hay");
             cage[0]->selected = 1;
         },
         0, "hay"},
        {"the queued store's item has a use left",
         [&] {
             // One hay is on order and nobody else claims it, so the cage may be queued although
             // no keeper carries hay yet.
             Order(store46, "hay");
             Queue({store46});
         },
         1, ""},
        {"the queued store's one use is taken by a later order",
         [&] {
             Ask(zebra[1], cage[1], (int)ObjectKind::Hungry);
             Order(store46, "hay");
             // The position decides: cage 1 stands behind the store and uses up its single hay.
             // One use less one later order leaves none for cage 0.
             Queue({store46, cage[1]});
         },
         0, ""},
        {"the queued store deals in something else", [&] {
             Order(store46, "water");
             Queue({store46});
         },
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // Asked before setUp, so cage 0 wants hay in every case and the cases differ only in who
        // can supply it.
        Ask(zebra[0], cage[0], (int)ObjectKind::Hungry);
        game->heroes[1]->workState = HERO_WORKING;  // keeps keeper 1 out of the dispatch
        c.setUp();
        game->ProcessEvent(GameEventRecord{(int)GameEvent::ObjectClicked, cage[0], 1});
        EXPECT_EQ(Orders(cage[0]), c.queuedCage0);
        EXPECT_EQ(std::string(game->heroes[0]->itemName), c.keeper0Item);
    }
}

TEST_F(OrdersTest, ASecondClickOnTheLastStoreReplacesAnOrder) {
    struct Case {
        const char* first;
        const char* second;
        const char* left;
    };
    for (const Case& c : {Case{"hay", "water", "water"}, Case{"hay", "hay", "hay"}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // This loop does not call Fresh(), so both lists are emptied by hand; otherwise the second
        // pass would begin with the order left by the first.
        store46->orderedItems.Resize(0);
        game->heroOrders.Resize(0);
        Queue({store46});
        Order(store46, c.first);
        Order(store46, c.second);
        game->ProcessEvent(GameEventRecord{(int)GameEvent::ObjectClicked, store46, 1});
        // Both orders are in the list when the click arrives, and the older one goes. Two equal
        // orders also end as one: they neither add up nor cancel each other.
        ASSERT_EQ(store46->orderedItems.count, 1);
        EXPECT_STREQ(store46->orderedItems[0].name, c.left);
        EXPECT_EQ(Orders(store46), 1);
    }
}

TEST_F(OrdersTest, TheHandOverKeepsTheItemOnlyForAnotherQueuedAnimal) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"at a store the item stays", [&] { game->heroes[0]->orderTarget = store46; }, true},
        {"nobody else in the queue", [&] { Queue({cage[0]}); }, false},
        {"another queued animal wants it",
         [&] {
             Ask(zebra[1], cage[1], (int)ObjectKind::Hungry);
             // The cage being served is still in the queue here. It must not count as a reason to
             // keep the item, which is why the case with cage 0 alone expects the item gone.
             Queue({cage[0], cage[1]});
         },
         true},
        {"another queued animal wants something else",
         [&] {
             Ask(zebra[1], cage[1], (int)ObjectKind::Water);
             Queue({cage[0], cage[1]});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Carry(0, "hay");
        game->heroes[0]->itemNumberUse = 1;
        game->heroes[0]->orderTarget = cage[0];
        // Runs after the default target is set, so the store case can replace cage 0 with store46.
        c.setUp();
        game->DeliverHeroItem(game->heroes[0], nullptr);
        EXPECT_EQ(std::string(game->heroes[0]->itemName), c.kept ? "hay" : "");
    }
}

TEST_F(OrdersTest, ArrivingWithTheWrongFoodServesNothingAndGoesOn) {
    Ask(zebra[0], cage[0], (int)ObjectKind::Hungry);
    CHero* k = game->heroes[0];
    auto arrive = [&](const char* item) {
        Carry(0, item);
        Queue({cage[0]});
        // The target is set by hand and the arrival is sent directly, so neither a dispatch nor a
        // walk takes part in the result.
        k->orderTarget = cage[0];
        game->ProcessEvent(GameEventRecord{(int)GameEvent::HeroArrived, k, 0});
    };
    arrive("water");
    EXPECT_EQ(k->workState, HERO_IDLE);
    EXPECT_EQ(zebra[0]->keeperWorking, 0);
    // A wrong delivery removes the order as well as the target. That leaves the queue empty, so
    // the count of 1 further down comes from the second arrival alone.
    EXPECT_EQ(Orders(cage[0]), 0);
    EXPECT_EQ(k->orderTarget, nullptr);
    // The right food starts the work, and the order stays until it is done.
    arrive("hay");
    EXPECT_EQ(k->workState, HERO_START);
    EXPECT_EQ(zebra[0]->keeperWorking, 1);
    EXPECT_EQ(Orders(cage[0]), 1);
}

// The panel's order turns into a walk to the store, the food, a walk to
// the cage, the work and the pay; the one-use food is gone afterwards.
TEST_F(OrdersTest, AnOrderFromThePanelIsFetchedServedAndPaid) {
    Ask(zebra[0], cage[0], (int)ObjectKind::Hungry);
    game->PublishRequestCounts(1);
    const int32_t cashBefore = g_progress.cash;
    ItemOrder order{};
    strCopyN(order.name, "hay", sizeof(order.name));
    order.value = -1;
    // The order travels as an address inside an integer, so the local record has to stay alive
    // while the message is handled.
    game->objects->Broadcast((int)ObjectMessage::ItemChosen, reinterpret_cast<intptr_t>(&order));
    Drain();
    CHero* k = game->heroes[0];
    EXPECT_STREQ(k->itemName, "hay");  // the store is where the keeper stands
    game->ProcessEvent(GameEventRecord{(int)GameEvent::ObjectClicked, cage[0], 1});
    EXPECT_EQ(k->orderTarget, cage[0]);
    EXPECT_EQ(zebra[0]->assignedKeeper, k);
    bool worked = false;
    for (int i = 0; i < 400 && g_progress.cash == cashBefore; ++i) {
        Walk(1);
        // Collected on the way, because the keeper has left the working state by the time the pay
        // arrives. The loop stops at the first change of cash, or after 400 rounds if the order
        // gets stuck.
        worked |= k->workState == HERO_WORKING;
    }
    EXPECT_TRUE(worked);
    EXPECT_EQ(g_progress.cash, cashBefore + 120);  // served at once: pay and bonus
    EXPECT_EQ(zebra[0]->requestsLeft, 1);  // of its two
    EXPECT_STREQ(k->itemName, "");
    EXPECT_EQ(game->heroOrders.count, 0);
    EXPECT_EQ(zebra[0]->assignedKeeper, nullptr);
    EXPECT_EQ(cage[0]->selected, 0);
}

TEST_F(OrdersTest, AnIdleKeeperGoesHomeAndARightClickKeepsOnlyTheWorkInHand) {
    CHero* k = game->heroes[0];
    CDynArray<int32_t> route;
    route.PushBack(1);
    route.PushBack(2);
    k->WalkRoute(route, 100);
    // With 100 as the second argument of WalkRoute the route is over in three steps; the two
    // asserts make sure the keeper stands at node 2 before the walk home is tested.
    Walk(3);
    ASSERT_EQ(k->node, 2);
    ASSERT_FALSE(k->IsBusy());
    StartDay();
    game->dayPhase = DAY_RUNS;
    // Set close to the limit so that a single step starts the walk home.
    k->idleSteps = 31;
    Step();
    EXPECT_TRUE(k->IsBusy());  // on its way to node 0
    Walk(60);
    EXPECT_FALSE(k->IsBusy());
    EXPECT_EQ(k->node, 0);

    // A right click: the order being worked on stays, the rest goes.
    Ask(zebra[0], cage[0], (int)ObjectKind::Hungry);
    zebra[0]->keeperWorking = 1;
    Ask(zebra[1], cage[1], (int)ObjectKind::Hungry);
    Carry(1, "water");
    // The order in hand stands in the middle, so entries before and after it have to go without
    // disturbing it.
    Queue({cage[1], cage[0], store46});
    game->deselectPending = 1;
    Step();
    ASSERT_EQ(game->heroOrders.count, 1);
    EXPECT_EQ(game->heroOrders[0], cage[0]);
    // The right click also takes away what a keeper carries when it is not at work.
    EXPECT_STREQ(game->heroes[1]->itemName, "");
    EXPECT_EQ(game->deselectPending, 0);
}

}  // namespace
