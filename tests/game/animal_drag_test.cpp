// Animal drag and places: when an animal may be picked up, how it follows
// the pointer, where it may be put down, and what it does on arriving.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/game/animal_fixture.h"

using namespace animaltest;

namespace {

// Fills the click-map bytes of columns x0..x1 and rows y0..y1 (inclusive).
void Paint(PathGraph& g, int x0, int x1, int y0, int y1, uint8_t id) {
    // The map is stored column by column with one byte per pixel, hence x * PATH_SCENE_H + y. Both
    // ends are included, so columns 200..219 and rows 200..209 set 20 x 10 = 200 bytes. The
    // coordinates must lie inside the map, which must already have its size.
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) g.clickMap[x * PATH_SCENE_H + y] = id;
}

// n bytes of the box's columns, column by column from (x0, y0), rows y0..y1.
void PaintCount(PathGraph& g, int x0, int y0, int y1, int n, uint8_t id) {
    // One column is filled before the next starts. With rows 200..210 a column takes 11 bytes, so
    // n = 70 fills six columns (66) and four rows of the seventh; i = 13 lands in column x0 + 1,
    // row 202.
    for (int i = 0; i < n; ++i) {
        const int rows = y1 - y0 + 1;
        g.clickMap[(x0 + i / rows) * PATH_SCENE_H + y0 + i % rows] = id;
    }
}

}  // namespace

// A cage is found by the click-map bytes under the drop box that carry its id, the shower by how
// far its own rectangle overlaps the box. In both cases 35 % is enough. The request decides which
// kind of building is looked for.
TEST_F(AnimalTest, DropTargetOnAClickMap) {
    enum { NONE, CAGE, SHOWER };
    struct Case {
        const char* what;
        int request;
        int x, y, w, h;  // the drop box at the animal
        std::function<void(PathGraph&)> paint;
        int expected;
    } cases[] = {
        // 20 x 10 boxes: 70 pixels are 35 %.
        {"35 % of the box", 14, 200, 200, 20, 10, [](PathGraph& g) { PaintCount(g, 200, 200, 210, 70, '5'); }, CAGE},
        {"34 % of the box", 14, 200, 200, 20, 10, [](PathGraph& g) { PaintCount(g, 200, 200, 210, 68, '5'); }, NONE},
        {"another building's id", 14, 200, 200, 20, 10, [](PathGraph& g) { Paint(g, 200, 219, 200, 209, '6'); },
         NONE},
        // Cut at 800: 3 x 50, 52 pixels needed; column 799 gives 51 and
        // column 800 counts without a read.
        {"past the right edge", 14, 797, 300, 4, 50, [](PathGraph& g) { Paint(g, 799, 799, 300, 350, '5'); }, CAGE},
        {"past the right edge, nothing inside", 14, 797, 300, 4, 50, [](PathGraph&) {}, NONE},
        // Cut at 600: 20 x 5, 35 needed; 30 inside and row 600 of each column.
        {"past the bottom", 14, 300, 595, 20, 10, [](PathGraph& g) { Paint(g, 300, 305, 595, 599, '5'); }, CAGE},
        {"the top row starts nothing", 14, 300, 0, 20, 10, [](PathGraph& g) { Paint(g, 300, 319, 0, 0, '5'); },
         NONE},
        {"two cages under the box", 14, 200, 200, 20, 10,
         [](PathGraph& g) {
             // Half of the box's 20 columns carry the cage's id and the other half the second
             // building's, so both pass 35 %. The expected answer is still null: an ambiguous drop
             // picks neither.
             Paint(g, 200, 209, 200, 210, '5');
             Paint(g, 210, 220, 200, 210, '7');
         },
         NONE},
        // The shower's box is (500, 100) 60 x 60: 7 of 20 columns overlap.
        {"35 % overlap", 1, 487, 120, 20, 10, [](PathGraph&) {}, SHOWER},
        {"34 % overlap", 1, 486, 120, 20, 10, [](PathGraph&) {}, NONE},
        {"a cage request ignores the shower", 14, 500, 120, 20, 10, [](PathGraph&) {}, NONE},
    };
    // nTypeObject has to agree with the request numbers in the table: 1 for the shower, 14 for a
    // cage.
    WriteText("shower.ini", "[main]\r\nnTypeObject=1\r\n[status00]\r\nnormal=pics/building.tga\r\nxs=60\r\nys=60\r\n"
                            "x=0\r\ny=0\r\n");
    WriteText("cage.ini", "[main]\r\nnTypeObject=14\r\n[status00]\r\nnormal=pics/building.tga\r\nxs=60\r\nys=60\r\n");
    WriteText("map.ini", "[main]\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new park per row keeps the flags, ids and positions set by one row out of the next.
        if (head) delete head;
        head = nullptr;
        MakePark();
        CBuilding* shower = AddBuilding("shower.ini", "Shower00", 500, 100);
        CBuilding* other = AddBuilding("cage.ini", "Cage01", 600, 300);
        // This graph lives for one pass of the loop, while the buildings stay until the next park
        // is made.
        PathGraph graph("map.ini");
        graph.clickMap.Resize(PATH_CLICK_MAP_SIZE);
        // The background id '0' belongs to neither building, so just the painted pixels can count.
        // The fill has to come before c.paint, which it would otherwise wipe out.
        std::memset(graph.clickMap.data, '0', PATH_CLICK_MAP_SIZE);
        c.paint(graph);
        cage->SetClickId('5', &graph);
        other->SetClickId('7', &graph);
        animal->currentRequest = c.request;
        animal->dragged = 1;
        animal->x = c.x;
        animal->y = c.y;
        // Both rectangles get offset 0 and the row's size, so the drop box starts exactly at (x,
        // y) whichever of the two is read.
        animal->streetX = animal->ArraySelect_x = 0;
        animal->streetY = animal->ArraySelect_y = 0;
        animal->streetXs = animal->ArraySelect_xs = c.w;
        animal->streetYs = animal->ArraySelect_ys = c.h;
        // Set beforehand so that the zeros expected after the call prove that the search itself
        // cleared them.
        shower->active = cage->active = 1;
        // The table is built before the buildings exist, so it holds constants that become
        // pointers here.
        CBuilding* expected = c.expected == CAGE ? cage : c.expected == SHOWER ? shower : nullptr;
        EXPECT_EQ(animal->FindDropTarget(0, 0, 0), expected);
        // Every building but the animal's own is looked at afresh.
        EXPECT_EQ(shower->active, 0);
        EXPECT_EQ(cage->active, 0);
        animal->dragged = 0;
        EXPECT_EQ(animal->FindDropTarget(0, 0, 0), nullptr);  // only a carried animal has one
        // The buildings outlive the graph, so their pointers to it are dropped before it goes out
        // of scope.
        cage->SetClickId('5', nullptr);
        other->SetClickId('7', nullptr);
    }
}

// The showers' boxes start at x = 500 and x = 510 and are 60 wide, so the point (520, 120) lies in
// both. Unlike two cages on the click map, two fitting service buildings are not a tie: the later
// one is taken as long as it has no animal.
TEST_F(AnimalTest, TheNewerOfTwoServiceBuildingsWins) {
    WriteText("shower.ini", "[main]\r\nnTypeObject=1\r\n[status00]\r\nnormal=pics/building.tga\r\nxs=60\r\nys=60\r\n");
    MakePark();
    CBuilding* older = AddBuilding("shower.ini", "Shower00", 500, 100);
    CBuilding* newer = AddBuilding("shower.ini", "Shower01", 510, 100);
    animal->currentRequest = 1;
    animal->dragged = 1;
    animal->x = 520;
    animal->y = 120;
    EXPECT_EQ(animal->FindDropTarget(0, 0, 0), newer);
    CAnimal other("animal.ini", nullptr, game.get(), "Other", 0, 0, 0);
    newer->animal = &other;  // taken: the older one is left
    EXPECT_EQ(animal->FindDropTarget(0, 0, 0), older);
    // The other animal is a local object and the building is not, so the pointer must be reset
    // before the test returns.
    newer->animal = nullptr;
}

// Going to the cage or home (14, 15) is allowed before the request runs, but the shower (1) needs
// a running request. An animal already at the place asked for stays put, and a pause, an assigned
// keeper or another carried object blocks the pick-up.
TEST_F(AnimalTest, WhenAnAnimalMayBePickedUp) {
    struct Case {
        const char* what;
        int request;
        int running;
        int place;
        int pausing;
        bool keeper;
        bool otherDragged;
        bool can;
    } cases[] = {
        {"to its cage from home", 14, 1, 15, 0, false, false, true},
        {"to its cage before the request runs", 14, 0, 15, 0, false, false, true},
        {"home from the cage", 15, 1, 14, 0, false, false, true},
        {"already at home", 15, 1, 15, 0, false, false, false},
        {"to the shower", 1, 1, 14, 0, false, false, true},
        {"already in the shower", 1, 1, 1, 0, false, false, false},
        {"a shower not running yet", 1, 0, 14, 0, false, false, false},
        {"water is brought", 6, 1, 14, 0, false, false, false},
        {"while pausing", 1, 1, 14, 1, false, false, false},
        {"a keeper is on the way", 14, 1, 15, 0, true, false, false},
        {"another animal is carried", 14, 1, 15, 0, false, true, false},
        {"no request", 0, 1, 14, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (head) delete head;
        head = nullptr;
        MakePark();
        animal->currentRequest = c.request;
        animal->requestRunning = c.running;
        animal->placeKind = c.place;
        animal->pausing = c.pausing;
        // Any non-null object marks a keeper as assigned; the cage is simply at hand.
        animal->assignedKeeper = c.keeper ? cage : nullptr;
        // The flag is set on the house, so the row shows that another object of the park being
        // dragged is enough to refuse the animal.
        house->dragged = c.otherDragged ? 1 : 0;
        EXPECT_EQ(animal->CanBeDragged(), c.can);
    }
}

TEST_F(AnimalTest, CarriedWithThePointerAndPutDown) {
    MakePark();
    Steps(10);
    ASSERT_EQ(animal->currentRequest, 14);
    // A wanted, bouncing arrow is set up first, so that the drag can be seen to stop it and the
    // drop to bring it back.
    animal->arrowState = 2;
    animal->arrowBounce = 1;
    ClearEvents();
    animal->BeginDrag(1, uiPackPos(400, 300));
    EXPECT_EQ(animal->dragged, 1);
    EXPECT_EQ(animal->mouseState, OBJ_MOUSE_DRAGGED);
    // The 24 x 24 drag picture hangs under the pointer, [move] offset 2.
    EXPECT_EQ(animal->x, 400 - 12 - 2);
    // For a press at (400, 300) the picture's corner is at (386, 303), and the head point 10 right
    // and 5 up from it, at (396, 298).
    EXPECT_EQ(animal->y, 300 - 12 + 15);
    EXPECT_EQ(animal->headX, animal->x + 10);
    EXPECT_EQ(animal->headY, animal->y - 5);
    EXPECT_EQ(Events(GameEvent::AnimalPickedUp).size(), 1u);
    EXPECT_EQ(animal->arrowBounce, -1);  // its own arrow goes off

    const int x0 = animal->x, y0 = animal->y;
    // The pointer moves by (+30, -10), and the animal and its head point must shift by the same
    // amount, keeping the grip: the corner goes from (386, 303) to (416, 293).
    head->OnMouseMove(1, uiPackPos(430, 290), 0);
    EXPECT_EQ(animal->x, x0 + 30);
    EXPECT_EQ(animal->y, y0 - 10);
    EXPECT_EQ(animal->headX, x0 + 40);
    EXPECT_EQ(animal->overTarget, 0);

    animal->EndDrag();
    EXPECT_EQ(animal->dragged, 0);
    EXPECT_EQ(animal->mouseState, OBJ_MOUSE_NORMAL);
    // A wanted arrow comes back over the animal's building.
    EXPECT_EQ(animal->arrowState, 2);
    EXPECT_EQ(animal->arrowBounce, 1);
    EXPECT_EQ(animal->arrowX, 100 + 30);

    // Without a drag picture the press only makes it normal.
    WriteText("still.ini", "[main]\r\nnTypeObject=12\r\n[status00]\r\nnormal=pics/body.tga\r\n");
    // The list so far is passed in as the rest of the chain and head moves to the new object;
    // without the second step it would not be part of the list.
    auto* still = new CAnimal("still.ini", head, game.get(), "Animal01", 0, 0, 0);
    head = still;
    still->currentRequest = 14;
    still->BeginDrag(1, uiPackPos(400, 300));
    EXPECT_EQ(still->dragged, 0);
    EXPECT_EQ(still->mouseState, OBJ_MOUSE_NORMAL);
}

// Arriving sets the status that belongs to the place and stops the pulse. The cage (14) is the one
// row that also queues a follow-up: status 9 now, 1 pending. With request 4 the status, pending
// value and pulse all stay as they were.
TEST_F(AnimalTest, ArrivingAtAPlace) {
    struct Case {
        int place;
        int request;
        int status, pending;
    } cases[] = {
        {15, 0, 0, -1},  {14, 0, 9, 1},  {1, 0, 3, -1},  {4, 0, 4, -1},  {44, 0, 11, -1}, {50, 0, 13, -1},
        {51, 0, 14, -1}, {57, 0, 15, -1}, {58, 0, 16, -1}, {46, 0, 1, -1},
        {14, 4, 5, -1},  // a Hospital request keeps what it shows
    };
    for (const Case& c : cases) {
        // Place and request are joined into one number, so the two rows for place 14 read 1400 and
        // 1404 in a failure message.
        SCOPED_TRACE(c.place * 100 + c.request);
        if (head) delete head;
        head = nullptr;
        MakePark();
        // Status 5 is expected in no row but the last, and the pulse starts at 1, so a call that
        // did nothing would fail the other rows.
        animal->SetStatus(5);
        animal->pendingStatus = -1;
        animal->pulseDirection = 1;
        animal->currentRequest = c.request;
        animal->placeKind = c.place;
        animal->OnPlaceChanged();
        EXPECT_EQ(animal->status, c.status);
        EXPECT_EQ(animal->pendingStatus, c.pending);
        EXPECT_EQ(animal->pulseDirection, c.request == 4 ? 1 : -1);
    }
}

TEST_F(AnimalTest, SpotsNamesAndPlaceFlags) {
    MakePark();
    house->x_animal = 30;
    house->y_animal = 40;
    house->x_head = 111;
    house->y_head = 222;
    // The animal's spot is relative to the building, 100 + 30 - 10 = 120 across and 130 down,
    // whereas the head point is copied as a scene position without adding the building's origin.
    CAnimal::PlaceAtBuilding(animal, house);
    EXPECT_EQ(animal->x, 100 + 30 - 10);
    EXPECT_EQ(animal->y, 100 + 40 - 10);
    EXPECT_EQ(animal->headX, 111);
    EXPECT_EQ(animal->headY, 222);

    // Names from the map are cut to the field.
    const std::string longName(80, 'h');
    animal->SetPlaceNames(longName.c_str(), "Cage00");
    EXPECT_EQ(std::strlen(animal->houseName), (size_t)ANIMAL_PLACE_NAME_SIZE - 1);
    // The real names go back in before the flag calls, which are expected to reach both buildings.
    animal->SetPlaceNames("House00", "Cage00");

    animal->FlagPlacesOrdered();
    EXPECT_EQ(house->ordered, 1);
    EXPECT_EQ(cage->ordered, 1);
    // A repair request leaves the house broken when the flags are cleared.
    animal->PushRequest(40);
    animal->currentRequest = 40;
    animal->ClearPlaceFlags();
    EXPECT_EQ(house->ordered, 0);
    EXPECT_EQ(cage->ordered, 0);
    EXPECT_EQ(house->brokenHouse, 1);
    // The request is still 40, so the pause alone makes the same call clear brokenHouse this time.
    animal->pausing = 1;
    animal->ClearPlaceFlags();
    EXPECT_EQ(house->brokenHouse, 0);
}

TEST_F(AnimalTest, TheArrowBouncesAndStaysOnScreen) {
    MakePark();
    house->y = -40;  // a box near the top: the arrow is moved down
    animal->ShowArrow();
    EXPECT_EQ(animal->arrowState, 2);
    EXPECT_EQ(animal->arrowX, 100 + 30);
    EXPECT_EQ(animal->arrowY, 75 + 2);
    EXPECT_FLOAT_EQ(animal->arrowOffset, -70.0f);
    animal->ShowArrow();  // already bouncing: nothing changes
    EXPECT_FLOAT_EQ(animal->arrowOffset, -70.0f);
    // arrowBounce holds the direction, so a change in it marks a turn. In 100 steps there is room
    // for four runs of 24 (96 steps); a fifth turn would need 120.
    int turns = 0, bounce = animal->arrowBounce;
    for (int i = 0; i < 100; ++i) {
        animal->StepArrow();
        if (animal->arrowBounce != bounce) ++turns;
        bounce = animal->arrowBounce;
    }
    EXPECT_EQ(turns, 4);  // 24 steps up, 24 down
    EXPECT_FLOAT_EQ(animal->arrowAlpha, 150.0f);
}
