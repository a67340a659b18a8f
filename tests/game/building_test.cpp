// Buildings: the pointer scripts that pick an animal up and drop it, drops
// by the target's kind, the timed service, pulse and arrow, the item
// orders and the drawing passes of a cage with its animal.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/ui/uiwnd.h"
#include "game/hud/btn_menu.h"
#include "game/level/request_table.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/crow.h"
#include "game/objects/path_graph.h"
#include "tests/game/building_fixture.h"

using namespace parktest;

namespace {

using objtest::SceneHash;

intptr_t XY(int x, int y) { return (intptr_t)(((uint32_t)(uint16_t)y << 16) | (uint16_t)x); }

std::string Building(int kind, int w, int h, const std::string& picture, const std::string& extra = "") {
    return "[main]\r\nnTypeObject=" + std::to_string(kind) + "\r\n" + extra + "[status00]\r\nnormal=" + picture +
           "\r\nactive=" + picture + "\r\nx=0\r\ny=0\r\nxs=" + std::to_string(w) + "\r\nys=" + std::to_string(h) +
           "\r\n";
}

// Every animal status has its body and its drag picture.
std::string AnimalFile() {
    std::string s = "[main]\r\nnTypeObject=12\r\npublic_param=public.ini\r\nArraySelect_x=0\r\nArraySelect_y=0\r\n"
                    "ArraySelect_xs=16\r\nArraySelect_ys=16\r\n"
                    "[SelectForStreet]\r\nx=0\r\ny=0\r\nxs=16\r\nys=16\r\n";
    for (int i = 0; i <= 16; ++i) {
        char head[32];
        std::snprintf(head, sizeof head, "[status%02d]\r\n", i);
        s += std::string(head) + "normal=pics/animal.tga\r\nmove=pics/animal.tga\r\n";
    }
    return s;
}

// The cage scene below: house over shower, the cage faded out, the animal
// on its spot and the green bar of its bubble over it.
constexpr uint32_t kCageGolden = 0x9fab616au;

class BuildingTest : public ParkTest {
protected:
    PathGraph* graph = nullptr;
    CRequestTable* table = nullptr;
    CBuilding* house = nullptr;
    CBuilding* cage = nullptr;
    CBuilding* shower = nullptr;
    CAnimal* animal = nullptr;
    CGameObject* head = nullptr;  // the newest object

    void SetUp() override {
        ParkTest::SetUp();
        Picture("pics/house.tga", 40, 40, kBlue);
        Picture("pics/cage.tga", 60, 60, kMagenta);
        Picture("pics/shower.tga", 40, 40, kCyan);
        Picture("pics/animal.tga", 16, 16, kRed);
        Picture("pics/bar.tga", 12, 8, SdRgba{248, 252, 248, 255}, 20);
        Picture("pics/drop.tga", 4, 4, kCyan);
        Picture("pics/arrow.tga", 6, 10, kOrange);
        leveltest::WriteText("public.ini", "[main]\r\nsprBarTimeSquare=pics/bar.tga|1000|20\r\n"
                                           "sprBarTimeCircle=pics/bar.tga|1000|20\r\nscale_sprTimeBar=1.0\r\n");
        leveltest::WriteText("animal.ini", AnimalFile());
        leveltest::WriteText("req.ini", "[request00]\r\nname=meat\r\ntype=20\r\nsub_type=1\r\n"
                                        "[request01]\r\nname=shower\r\ntype=1\r\nsub_type=3\r\n"
                                        "[request02]\r\nname=brush\r\ntype=16\r\nsub_type=1\r\n");
        leveltest::WriteText("house.ini", Building(15, 40, 40, "pics/house.tga"));
        leveltest::WriteText("cage.ini", Building(14, 60, 60, "pics/cage.tga", "timeAvatar=100\r\n"));
        leveltest::WriteText("shower.ini",
                             Building(1, 40, 40, "pics/shower.tga",
                                      "sprArrow=pics/arrow.tga\r\n[sprAction]\r\nsprAdditional00=pics/drop.tga\r\n"));
        leveltest::WriteText("map.ini", "[node00]\r\nx=0\r\ny=0\r\n");
        graph = new PathGraph("map.ini");
        table = new CRequestTable("req.ini");
        house = new CBuilding("house.ini", nullptr, game, "House00", 20, 20, 0);
        cage = new CBuilding("cage.ini", house, game, "Cage00", 200, 20, 0);
        shower = new CBuilding("shower.ini", cage, game, "Shower00", 45, 40, 0);
        animal = new CAnimal("animal.ini", shower, game, "Animal00", 0, 0, 0);
        head = animal;
        for (CBuilding* b : {house, cage, shower}) {
            b->Activate();
            b->requestTable = table;
        }
        // The cage's click-map region covers its box.
        cage->SetClickId('1', graph);
        for (int px = 200; px < 260; ++px)
            for (int py = 20; py < 80; ++py) graph->clickMap[px * PATH_SCENE_H + py] = '1';
        animal->requestTable = table;
        animal->SetPlaceNames("House00", "Cage00");
        Seat(house);
        g_dragPressPoint = sPoint(0, 0);
    }
    void TearDown() override {
        delete head;
        DropEvents();
        delete table;
        delete graph;
        ParkTest::TearDown();
    }

    void Seat(CBuilding* b) {
        if (CBuilding* holder = Holder()) holder->ReleaseAnimal();
        b->animal = animal;
        b->serviceState = SERVICE_PLACED;
        animal->placeKind = b->kind;
        animal->currentBuilding = b;
        CAnimal::PlaceAtBuilding(animal, b);
    }
    // The animal asks for kind now, its wait running.
    void Ask(int kind) {
        animal->PushRequest(kind);
        animal->SetRequest(kind);
        animal->requestRunning = 1;
        animal->requestTimer = TimedFraction{animal->clock, 100000};
    }
    void Down(int x, int y) { head->OnMouseDown(1, XY(x, y), 0); }
    void Up(int x, int y) { head->OnMouseUp(1, XY(x, y), 0); }
    void Move(int x, int y) { head->OnMouseMove(0, XY(x, y), 0); }
    CBuilding* Holder() {
        for (CBuilding* b : {house, cage, shower})
            if (b->animal == animal) return b;
        return nullptr;
    }
    void StepAll(int n = 1) {
        for (int i = 0; i < n; ++i) head->Update(25);
    }
};

}  // namespace

// The house's bubble box is (34, 34) to (46, 42); the shower's box is
// (45, 40) to (85, 80), which the animal's drop box (16 x 16 from 8 left
// of and 7 below the pointer) reaches from (38, 26) on.
TEST_F(BuildingTest, PointerScriptsPickUpPutBackAndDrop) {
    enum Op { DOWN, UP, MOVE };
    struct Event {
        Op op;
        int x, y;
    };
    enum Where { IN_HOUSE, AT_POINTER, IN_SHOWER };
    struct Case {
        const char* what;
        std::vector<Event> script;
        Where where;
    } cases[] = {
        {"a click on the bubble picks it up", {{DOWN, 40, 38}, {MOVE, 43, 40}, {UP, 43, 40}}, AT_POINTER},
        {"a second press within 10 px puts it back",
         {{DOWN, 40, 38}, {UP, 40, 38}, {MOVE, 48, 44}, {DOWN, 50, 48}},
         IN_HOUSE},
        {"a second press 11 px away drops it on the shower",
         {{DOWN, 40, 38}, {UP, 40, 38}, {MOVE, 51, 38}, {DOWN, 51, 38}},
         IN_SHOWER},
        {"a second press far away with nothing there puts it back",
         {{DOWN, 40, 38}, {UP, 40, 38}, {MOVE, 400, 300}, {DOWN, 400, 300}},
         IN_HOUSE},
        {"a release 10 px away keeps it at the pointer", {{DOWN, 40, 38}, {MOVE, 50, 38}, {UP, 50, 38}}, AT_POINTER},
        {"a release 11 px away drops it on the shower", {{DOWN, 40, 38}, {MOVE, 51, 38}, {UP, 51, 38}}, IN_SHOWER},
        {"a release 11 px away with nothing there keeps it at the pointer",
         {{DOWN, 40, 38}, {MOVE, 29, 38}, {UP, 29, 38}},
         AT_POINTER},
        {"a press beside everything picks up nothing", {{DOWN, 300, 300}, {UP, 300, 300}}, IN_HOUSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh start: the animal in its house, asking for the shower.
        animal->EndDrag();
        animal->requestQueue.Resize(0);
        Seat(house);
        Ask((int)ObjectKind::Shower);
        game->miniGameBuilding = nullptr;
        for (const Event& e : c.script) {
            if (e.op == DOWN) Down(e.x, e.y);
            if (e.op == UP) Up(e.x, e.y);
            if (e.op == MOVE) Move(e.x, e.y);
        }
        const Event& last = c.script.back();
        switch (c.where) {
            case IN_HOUSE:
                EXPECT_EQ(animal->dragged, 0);
                EXPECT_EQ(Holder(), house);
                EXPECT_EQ(animal->x, 20 + 20 - 8);
                EXPECT_EQ(animal->y, 20 + 20 - 8);
                break;
            case AT_POINTER:
                EXPECT_EQ(animal->dragged, 1);
                EXPECT_EQ(Holder(), house);
                EXPECT_EQ(animal->x, last.x - 8);
                EXPECT_EQ(animal->y, last.y - 8 + 15);
                break;
            case IN_SHOWER:
                EXPECT_EQ(animal->dragged, 0);
                EXPECT_EQ(Holder(), shower);
                EXPECT_EQ(house->serviceState, SERVICE_IDLE);
                EXPECT_EQ(shower->serviceState, SERVICE_PLACED);
                EXPECT_EQ(animal->placeKind, (int)ObjectKind::Shower);
                EXPECT_EQ(animal->currentBuilding, shower);
                EXPECT_EQ(game->miniGameBuilding, shower);  // the mini-game opened for it
                break;
        }
    }
}

TEST_F(BuildingTest, DropByTheTargetsKind) {
    struct Case {
        int kind;
        bool miniGame;
    } cases[] = {{1, true},  {4, true},  {44, true}, {50, true}, {51, true},
                 {57, true}, {58, true}, {15, false}, {14, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        animal->EndDrag();
        animal->requestQueue.Resize(0);
        DropEvents();
        game->miniGameBuilding = nullptr;
        // The target: the shower re-kinded, or the cage; the animal starts
        // in its cage for a way home, else in its house.
        CBuilding* target = c.kind == 14 ? cage : (c.kind == 15 ? house : shower);
        if (target == shower) shower->kind = c.kind;
        Seat(c.kind == 15 ? cage : house);
        Ask(c.kind);
        CBuilding* from = Holder();
        // Picked up at the source's middle, released over the target's.
        const int fx = from->x + 20, fy = from->y + 20;
        Down(fx, fy);
        ASSERT_EQ(animal->dragged, 1);
        const int tx = target->x + 20, ty = target->y + 10;
        Move(tx, ty);
        Up(tx, ty);
        EXPECT_EQ(Holder(), target);
        EXPECT_EQ(animal->dragged, 0);
        EXPECT_EQ(animal->placeKind, c.kind);
        EXPECT_EQ(from->animal, nullptr);
        EXPECT_EQ(target->serviceState, SERVICE_PLACED);
        EXPECT_EQ(game->miniGameBuilding, c.miniGame ? target : nullptr);
        // Served at once: the animal reported it.
        const GameEventRecord* changed = LastEvent(GameEvent::RequestChanged);
        EXPECT_EQ(changed != nullptr && changed->object == animal, !c.miniGame);
        if (!c.miniGame) {
            EXPECT_EQ(animal->inService, 0);
        }
        if (c.kind == 14) {
            EXPECT_EQ(cage->avatarState, AVATAR_FADING_OUT);
        }
    }
}

TEST_F(BuildingTest, TheTimedServiceServesOnce) {
    Seat(shower);
    animal->PushRequest((int)ObjectKind::Shower);
    animal->SetRequest((int)ObjectKind::Shower);
    animal->balance[0] = RequestBalance{5, (int)ObjectKind::Shower, 3, 400, 400};
    animal->quickBonus = 20;  // with the stand-in window the quick bonus is the pay
    shower->serviceState = SERVICE_START;  // the mini-game window closed
    DropEvents();
    std::vector<int> states;
    bool particlesSeen = false;
    float lastProgress = 0.0f;
    bool progressGrew = true;
    for (int i = 0; i < 40; ++i) {
        StepAll();
        if (states.empty() || states.back() != shower->serviceState) states.push_back(shower->serviceState);
        particlesSeen |= shower->particles.AnyAlive() != 0;
        if (shower->serviceState == SERVICE_RUNNING) {
            progressGrew &= shower->serviceProgress >= lastProgress;
            lastProgress = shower->serviceProgress;
        }
    }
    EXPECT_EQ(states, (std::vector<int>{SERVICE_RUNNING, SERVICE_FINISHED}));
    EXPECT_EQ(shower->serviceTimer.duration, 400);
    EXPECT_EQ(shower->serviceTimer.start, TIMER_IDLE_START);
    EXPECT_TRUE(progressGrew);
    EXPECT_GT(lastProgress, 0.9f);
    EXPECT_TRUE(particlesSeen);
    EXPECT_EQ(animal->inService, 0);
    // One served request: one verdict on the work, one payment.
    EXPECT_EQ(Events((int)GameEvent::GoodWork).size(), 1u);
    ASSERT_EQ(Events((int)GameEvent::AddCash).size(), 1u);
    EXPECT_EQ(LastEvent(GameEvent::AddCash)->value, 20);
    // The service's own report when it started.
    ASSERT_FALSE(game->events.count == 0);
    EXPECT_EQ(game->events[0].id, (int)GameEvent::RequestChanged);
    EXPECT_EQ(game->events[0].object, shower);
}

TEST_F(BuildingTest, AServiceOfNoTimeEndsInOneStepWithParticlesOfOneStep) {
    Seat(shower);
    animal->PushRequest((int)ObjectKind::Shower);
    animal->SetRequest((int)ObjectKind::Shower);
    animal->balance[0] = RequestBalance{5, (int)ObjectKind::Shower, 3, 0, 0};
    shower->serviceState = SERVICE_START;
    StepAll();
    EXPECT_EQ(shower->serviceState, SERVICE_FINISHED);
    StepAll(2);
    EXPECT_FALSE(shower->particles.AnyAlive());
}

TEST_F(BuildingTest, PulseFollowsTheDragAndArrowBounces) {
    // Only the dragged animal's own house pulses for a way home.
    Seat(cage);
    Ask((int)ObjectKind::House);
    Down(210, 30);
    ASSERT_EQ(animal->dragged, 1);
    EXPECT_EQ(house->pulseState, 1);
    EXPECT_EQ(shower->pulseState, 0);
    std::vector<float> scales;
    for (int i = 0; i < 20; ++i) {
        StepAll();
        scales.push_back(house->pulseScale);
    }
    EXPECT_EQ(house->pulseStage, 4);
    EXPECT_FLOAT_EQ(scales[0], 1.0f);
    EXPECT_FLOAT_EQ(scales[1], 0.995f);
    // Down to below 0.97, then up again.
    const auto low = std::min_element(scales.begin(), scales.end());
    EXPECT_LT(*low, 0.97f);
    EXPECT_GT(scales.back(), *low);
    // Nothing dragged: the pulse stops, its scale stays.
    animal->EndDrag();
    const float kept = house->pulseScale;
    StepAll(3);
    EXPECT_EQ(house->pulseState, 0);
    EXPECT_EQ(house->pulseStage, 0);
    EXPECT_FLOAT_EQ(house->pulseScale, kept);

    // The arrow, over the top of the hit box, rising from -70.
    head->Broadcast((int)ObjectMessage::ArrowOn, (intptr_t) "Shower00");
    EXPECT_EQ(shower->arrowState, ARROW_RISING);
    EXPECT_EQ(house->arrowState, ARROW_OFF);
    EXPECT_EQ(shower->arrowX, 45 + 20);
    EXPECT_EQ(shower->arrowY, 40 - 20);
    StepAll(24);
    EXPECT_FLOAT_EQ(shower->arrowOffset, 2.0f);
    EXPECT_EQ(shower->arrowState, ARROW_FALLING);
    // Drawn in any pass, centred at the offset, translucent.
    CSprite* scene = Scene(120, 100);
    shower->drawPass = 7;
    shower->Draw(1);
    const objtest::Seen arrow = Hue(scene, kOrange);
    ASSERT_TRUE(arrow.Shown());
    EXPECT_EQ(arrow.x0, 65 - 3);
    EXPECT_EQ(arrow.y0, 20 + 2 - 5);
    EXPECT_NE(pixelAt(scene, 64, 20), objtest::Rgb565(kOrange));
    StepAll(24);
    EXPECT_FLOAT_EQ(shower->arrowOffset, -70.0f);
    EXPECT_EQ(shower->arrowState, ARROW_RISING);
    EXPECT_FLOAT_EQ(shower->arrowAlpha, 48 * 1.5f);
    head->Broadcast((int)ObjectMessage::ArrowOff, (intptr_t) "Shower00");
    EXPECT_EQ(shower->arrowState, ARROW_OFF);
    EXPECT_EQ(shower->arrowAlpha, 0.0f);
}

TEST_F(BuildingTest, ItemOrdersAreKeptByValue) {
    leveltest::WriteText("menu.ini", "[button00]\r\nname=brush\r\n[button01]\r\nname=BRUSH\r\n[button02]\r\nname=meat\r\n");
    leveltest::WriteText("store.ini", Building(46, 20, 20, "pics/drop.tga", "menu_fname=menu.ini\r\n"));
    auto* store = new CBuilding("store.ini", head, game, "Store00", 300, 300, 0);
    head = store;
    Ask(16);
    DropEvents();
    {
        ItemOrder order{};
        std::strcpy(order.name, "Brush");
        order.value = -1;
        head->Broadcast((int)ObjectMessage::ItemChosen, reinterpret_cast<intptr_t>(&order));
        std::memset(order.name, 'x', sizeof order.name - 1);  // the sender's record goes away
    }
    // Two buttons of that name: two orders, each a click and a change.
    ASSERT_EQ(store->orderedItems.count, 2);
    EXPECT_STREQ(store->orderedItems[0].name, "Brush");
    EXPECT_EQ(store->orderedItems[1].value, -1);
    EXPECT_EQ(Events(), (std::vector<int>{(int)GameEvent::ObjectClicked, (int)GameEvent::RequestChanged,
                                          (int)GameEvent::ObjectClicked, (int)GameEvent::RequestChanged}));
    EXPECT_EQ(game->events[0].object, store);
    // The animal that wants the item gets the order mark; a wrong item
    // takes it away.
    EXPECT_EQ(animal->orderFlag, 2);
    ItemOrder wrong{"meat", -1};
    animal->bubbleScale = 0.8f;
    head->Broadcast((int)ObjectMessage::ItemChosen, reinterpret_cast<intptr_t>(&wrong));
    EXPECT_EQ(animal->orderFlag, 0);
    EXPECT_EQ(animal->bubbleScale, 1.0f);
    EXPECT_EQ(store->orderedItems.count, 3);
    // Deselecting everything forgets the orders.
    head->Broadcast((int)ObjectMessage::DeselectAll, 0);
    EXPECT_EQ(store->orderedItems.count, 0);
    // Selection: an empty building is ordered, an animal's places are.
    store->Select(-1);
    EXPECT_EQ(store->ordered, 1);
    house->Select(3);
    EXPECT_EQ(house->orderNo, 3);
    EXPECT_EQ(house->ordered, 1);
    EXPECT_EQ(cage->ordered, 1);
    EXPECT_EQ(shower->ordered, 0);
}

TEST_F(BuildingTest, ACageWithItsAnimalAndBubble) {
    // The cage holds the animal asking for meat; its picture has faded out.
    Seat(cage);
    Ask(20);
    cage->avatarState = AVATAR_FADING_OUT;
    cage->avatarTimer = TimedFraction{cage->clock, 100};
    StepAll(5);
    CSprite* scene = Scene(300, 120);
    for (int pass : {5, 0, 7, 6, 4, 1, 9, 8, 2}) {
        head->SetDrawPassAll(pass);
        head->Draw(0);
    }
    // The cage picture is gone; the house and the shower show.
    EXPECT_FALSE(objtest::Find(scene, kMagenta).Shown());
    EXPECT_TRUE(objtest::Find(scene, kBlue).Shown());
    EXPECT_TRUE(objtest::Find(scene, kCyan).Shown());
    // The animal on the cage's spot, drawn once by its cage.
    const objtest::Seen body = objtest::Find(scene, kRed);
    ASSERT_TRUE(body.Shown());
    EXPECT_EQ(body.x0, 200 + 30 - 8);
    EXPECT_EQ(body.y0, 20 + 30 - 8);
    EXPECT_EQ(body.W(), 16);
    // Its bubble at the request point (the cage's middle), its bar green
    // at the start of the wait.
    const objtest::Seen bubble = Hue(scene, kGreen);
    ASSERT_TRUE(bubble.Shown());
    EXPECT_LE(std::abs((bubble.x0 + bubble.x1) / 2 - 230), 3);
    EXPECT_LE(std::abs((bubble.y0 + bubble.y1) / 2 - 50), 3);
    // And the whole picture, as it was first seen right.
    EXPECT_EQ(SceneHash(scene), kCageGolden) << std::hex << SceneHash(scene);
}

TEST_F(BuildingTest, AnEmptyCageShowsOnlyThroughItsFade) {
    cage->ReleaseAnimal();
    struct Case {
        const char* what;
        int state;
        int elapsed;  // ms since the fade started
        bool shown, full;
    } cases[] = {
        {"fading in, half way", AVATAR_FADING_IN, 50, true, false},
        {"faded in", AVATAR_FADING_IN, 100, true, true},
        {"fading out, half way", AVATAR_FADING_OUT, 50, true, false},
        {"faded out", AVATAR_FADING_OUT, 150, false, false},
        {"no fade", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSprite* scene = Scene(300, 100);
        cage->avatarState = c.state;
        cage->avatarTimer = TimedFraction{cage->clock - c.elapsed, 100};
        cage->drawPass = 0;
        cage->Draw(1);
        EXPECT_EQ(Hue(scene, kMagenta).Shown(), c.shown);
        EXPECT_EQ(objtest::Find(scene, kMagenta).Shown(), c.full);
    }
}

TEST_F(BuildingTest, TheToggleCounterCountsHighlightedDraws) {
    struct Case {
        int mouse;
        int before;
        int after;
    } cases[] = {
        {OBJ_MOUSE_ACTIVE, 0, 1},     // the highlight begins: the sound plays
        {OBJ_MOUSE_ACTIVE, 1, 2},     // still highlighted
        {OBJ_MOUSE_ACTIVE, 1000, 1},  // wraps without a sound
        {OBJ_MOUSE_NORMAL, 7, 0},     // the highlight ended
    };
    Scene(120, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        shower->mouseState = c.mouse;
        shower->toggleCount = c.before;
        shower->drawPass = 0;
        shower->Draw(1);
        EXPECT_EQ(shower->toggleCount, c.after);
    }
    // A highlighted building takes the size it is drawn at.
    shower->mouseState = OBJ_MOUSE_ACTIVE;
    shower->pulseScale = 0.5f;
    shower->Draw(1);
    EXPECT_EQ(shower->xs, 20);
    EXPECT_EQ(shower->ys, 20);
}

TEST_F(BuildingTest, ThePointerOverTheRaidingCrowIsNotTheBuildings) {
    leveltest::WriteText("crow.ini", "[status00]\r\nnormal=pics/drop.tga\r\n");
    auto* crow = new CCrow("crow.ini", head, game, "Crow", 30, 30);
    head = crow;
    Ask((int)ObjectKind::Shower);
    animal->crowObject = crow;
    crow->target = animal;
    crow->attacking = 1;
    struct Case {
        const char* what;
        int crowMouse;
        bool picked;
    } cases[] = {{"the crow hovered", OBJ_MOUSE_ACTIVE, false}, {"the crow not hovered", OBJ_MOUSE_NORMAL, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        animal->EndDrag();
        Seat(house);
        Move(40, 38);
        crow->mouseState = c.crowMouse;  // the crow's own hover
        house->active = 1;
        animal->bubbleHover = 2;
        Down(40, 38);
        EXPECT_EQ(animal->dragged != 0, c.picked);
        if (!c.picked) {
            EXPECT_EQ(house->active, 0);
            EXPECT_EQ(house->mouseState, OBJ_MOUSE_NORMAL);
            EXPECT_EQ(animal->bubbleHover, 0);
        }
    }
}
