// The object base: loading statuses, the list orders, the mouse, drawing
// and the status animation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/ui/uiwnd.h"
#include "game/objects/game_object.h"
#include "tests/game/object_fixture.h"

using namespace objtest;

namespace {

// The tests build objects from small ini texts, send them calls by hand and check their fields or
// the pixels they leave in the target. Pictures of one colour let Find tell which sprite was
// drawn, where, and whether it was mirrored. Probe stands in for an object where calls have to be
// counted or their order recorded. Calls on a list enter at its newest object and travel to the
// oldest, so several tests start at the head. Scene comes before a Draw whose pixels are checked.
const SdRgba kRed{248, 0, 0, 255};
// 248 and 252 are the top values of 5 and 6 bits moved up to 8 (31 * 8 and 63 * 4), so the colours
// pass through the 16-bit target without rounding.
const SdRgba kGreen{0, 252, 0, 255};
const SdRgba kBlue{0, 0, 248, 255};
const SdRgba kYellow{248, 252, 0, 255};
const SdRgba kCyan{0, 252, 248, 255};
const SdRgba kMagenta{248, 0, 248, 255};

// Records what reaches it; everything else is the base's.
class Probe : public CGameObject {
public:
    // Borrowed, may be null, and shared by all probes of a list. It has to outlive them, because
    // the destructor still writes to it.
    std::vector<std::string>* trail;
    int clicks = 0;
    // The status numbers handed to OnStatusAnimEnd, in the order of the calls.
    std::vector<int> animEnds;

    // The neighbour is any member of an existing list, or null to start a new one. Without a log
    // the probe still counts clicks and animation ends.
    Probe(const char* ini, CGameObject* neighbour, const char* objectName, int px, int py, int startStatus,
          std::vector<std::string>* log = nullptr)
        : CGameObject(ini, neighbour, nullptr, objectName, px, py, startStatus), trail(log) {}
    // Runs before the base destructor, so name can still be read here.
    ~Probe() override {
        if (trail) trail->push_back(std::string("delete ") + name);
    }
    // The name is written before the base call, because the base passes the call on to the next
    // object. Written afterwards, the trail would come out oldest first.
    void Draw(int direct) override {
        if (trail) trail->push_back(std::string("draw ") + name);
        CGameObject::Draw(direct);
    }
    void OnMouseMove(uint32_t flags, intptr_t xy, int direct) override {
        if (trail) trail->push_back(std::string("move ") + name);
        CGameObject::OnMouseMove(flags, xy, direct);
    }
    void Update(int dt) override {
        if (trail) trail->push_back(std::string("update ") + name);
        CGameObject::Update(dt);
    }
    // The answer tells who gave it: message 7 with parameter 2 makes 702 from an object named A
    // and 703 from one named B. The base is not called.
    int OnMessage(CGameObject* sender, int message, intptr_t param) override {
        if (trail) trail->push_back(std::string("message ") + name + " from " + sender->name);
        return message * 100 + (int)param + (int)(name[0] - 'A');
    }
    // Counts in place of the base's reaction, so a click has no other effect.
    void OnClick(int) override { ++clicks; }
    int OnStatusAnimEnd(int ended) override {
        animEnds.push_back(ended);
        return 1;
    }
};

// Puts the pictures in place that the ini texts of the tests refer to. Their sizes differ as well
// as their colours, and strip.tga holds two pictures for the animation test.
class GameObjectTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        WritePicture("pics/red.tga", 8, 6, kRed);
        WritePicture("pics/green.tga", 8, 6, kGreen);
        WritePicture("pics/blue.tga", 8, 6, kBlue);
        WritePicture("pics/yellow.tga", 4, 4, kYellow);
        WritePicture("pics/cyan.tga", 6, 4, kCyan);
        WritePicture("pics/magenta.tga", 4, 2, kMagenta);
        WritePicture("pics/strip.tga", 4, 4, kRed, 2);
    }
};

// Three statuses: 0 with every state sprite and a 10 x 10 box at (1, 1),
// 1 with a normal sprite only, 2 with a mask only.
constexpr const char* kThreeStatuses =
    "[main]\r\nnTypeObject=14\r\nxs=20\r\nys=12\r\n"
    "[status00]\r\nnormal=pics/red.tga\r\nactive=pics/green.tga\r\npress=pics/blue.tga\r\nmove=pics/cyan.tga\r\n"
    "x=1\r\ny=1\r\nxs=10\r\nys=10\r\n"
    "[status01]\r\nnormal=pics/yellow.tga\r\n"
    "[status02]\r\nmask=pics/magenta.tga\r\n";

}  // namespace

// Shows how a requested start status is fitted to the file: numbers past the end fall back to the
// last one, so 3 and 5 both give 2, while -1 is kept as it is.
TEST_F(GameObjectTest, StatusesAndTheStartStatus) {
    WriteText("three.ini", kThreeStatuses);
    struct Case {
        int requested, status;
    } cases[] = {{0, 0}, {2, 2}, {3, 2}, {5, 2}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        CGameObject o("three.ini", nullptr, nullptr, "o", 0, 0, c.requested);
        EXPECT_EQ(o.statusCount, 3);
        EXPECT_EQ(o.statuses.count, 3);
        // The file has no patch section, yet the array has an entry for every status.
        EXPECT_EQ(o.patches.count, 3);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.kind, 14);
        EXPECT_EQ(o.classCode, OBJ_CLASS_NONE);
        EXPECT_EQ(o.mouseState, OBJ_MOUSE_NORMAL);
        EXPECT_EQ(o.stepsLeft, -1);
    }
    // A status number outside the array (from data or a direct write) reads
    // as an empty status everywhere.
    CGameObject o("three.ini", nullptr, nullptr, "o", 40, 40, 0);
    // The values lie just below the array, just past its end, and far outside.
    for (int s : {-1, 3, 7, 1000}) {
        SCOPED_TRACE(s);
        // Written straight into the field, so whatever SetStatus may do with the number does not
        // come into play.
        o.status = s;
        EXPECT_EQ(o.GetStateSprite(-1), nullptr);
        EXPECT_EQ(o.StatusPtr(s), nullptr);
        // With status 0 this point would hit, as its box spans 41 to 51 both ways for an object at
        // (40, 40). The miss therefore comes from the status and not from the place.
        EXPECT_EQ(o.HitTest(45, 45), 0);
        EXPECT_EQ(o.GetSpriteSize().x, 0);
        o.SetStatus(s);
        o.Draw(0);
    }
}

TEST_F(GameObjectTest, AFileWithoutStatusesGetsOneEmptyStatus) {
    // Statuses are counted from 00 without gaps, so the lone status01 is not picked up and its red
    // picture must not appear.
    WriteText("bare.ini", "[main]\r\nnTypeObject=15\r\n[status01]\r\nnormal=pics/red.tga\r\n");
    // Created before the object, so that Since() covers what the constructor logs.
    LogWatch log;
    CGameObject o("bare.ini", nullptr, nullptr, "bare", 5, 5, 3);
    EXPECT_EQ(o.statusCount, 1);
    // The requested 3 drops to 0, the one status there is.
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.GetStateSprite(-1), nullptr);
    // The size has neither a key nor a sprite to come from, so it stays 0.
    EXPECT_EQ(o.xs, 0);
    EXPECT_NE(log.Since().find("bare.ini"), std::string::npos) << log.Since();
    Scene();
    o.Draw(0);
    EXPECT_FALSE(Find(target.get(), kRed).Shown());
}

TEST_F(GameObjectTest, SizesSelectionPointAndBoxes) {
    // Without x_sel and y_sel the selection point is half the size, and a single given key
    // replaces just its own half. In the last case 70000 - 65536 = 4464, with 2232 as its half,
    // and -2 gives -1.
    struct Case {
        const char* mainKeys;
        int xs, ys, xSel, ySel;
    } cases[] = {
        {"", 8, 6, 4, 3},                               // the size of the initial sprite
        {"xs=20\r\nys=12\r\n", 20, 12, 10, 6},
        {"xs=20\r\nys=12\r\nx_sel=3\r\n", 20, 12, 3, 6},
        {"xs=70000\r\nys=-2\r\n", 4464, -2, 2232, -1},  // read as 16-bit values
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainKeys);
        // Every case writes size.ini anew, so the text cached from the case before has to be
        // dropped.
        iniFreeAll();
        WriteText("size.ini", std::string("[main]\r\n") + c.mainKeys +
                                  "ArraySelect_x=1\r\nArraySelect_ys=4\r\n[SelectForStreet]\r\nx=7\r\nys=9\r\n"
                                  "[status00]\r\nnormal=pics/red.tga\r\n[patch00]\r\nspr=pics/blue.tga\r\n"
                                  "posNor=3\r\nposFlip=-4 5\r\n");
        CGameObject o("size.ini", nullptr, nullptr, "s", 0, 0, 0);
        EXPECT_EQ(o.xs, c.xs);
        EXPECT_EQ(o.ys, c.ys);
        EXPECT_EQ(o.x_sel, c.xSel);
        EXPECT_EQ(o.y_sel, c.ySel);
        EXPECT_EQ(o.ArraySelect_x, 1);
        EXPECT_EQ(o.ArraySelect_ys, 4);
        EXPECT_EQ(o.streetX, 7);
        EXPECT_EQ(o.streetYs, 9);
        ASSERT_EQ(o.patches.count, 1);
        EXPECT_NE(o.patches[0].spr, nullptr);
        EXPECT_EQ(o.patches[0].posNor.x, 3);
        // posNor lists one number, which fills x and leaves y at 0.
        EXPECT_EQ(o.patches[0].posNor.y, 0);
        EXPECT_EQ(o.patches[0].posFlip.x, -4);
        EXPECT_EQ(o.patches[0].posFlip.y, 5);
    }
}

TEST_F(GameObjectTest, ReadingNumberLists) {
    // read is the number of values taken; a, b and c are what the array holds afterwards.
    struct Case {
        const char* text;
        int read;
        int32_t a, b, c;
    } cases[] = {
        {"1 2 3", 3, 1, 2, 3},   {" -4  5", 2, -4, 5, 9}, {"7", 1, 7, 8, 9},
        {"", 0, 7, 8, 9},        {"x 1", 0, 7, 8, 9},     {"12abc 5", 1, 12, 8, 9},
        {"99999999999 1", 2, 2147483647, 1, 9},
    };
    // Reading ends at the first thing that is no number: "12abc 5" yields 12 and never gets to the
    // 5. A number too large is held at 2147483647 and does not stop the reading, so the 1 after it
    // is still taken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled beforehand, so that places not read can be seen to keep their old values.
        int32_t v[3] = {7, 8, 9};
        EXPECT_EQ(objReadInts(c.text, v, 3), c.read);
        EXPECT_EQ(v[0], c.a);
        EXPECT_EQ(v[1], c.b);
        EXPECT_EQ(v[2], c.c);
    }
    int32_t v[2] = {1, 2};
    // A null text counts as an empty one.
    EXPECT_EQ(objReadInts(nullptr, v, 2), 0);
}

// Builds a list of four and checks which way each search, setter and pass runs through it. The
// objects come from new because deleting the head deletes the rest.
TEST_F(GameObjectTest, ListOrders) {
    WriteText("o.ini", kThreeStatuses);
    std::vector<std::string> trail;
    // A is the oldest, D the newest; each is linked in front of the newest
    // whatever member it is given.
    auto* a = new Probe("o.ini", nullptr, "A", 0, 0, 0, &trail);
    auto* b = new Probe("o.ini", a, "B", 0, 0, 0, &trail);
    auto* c = new Probe("o.ini", a, "C", 0, 0, 0, &trail);
    auto* d = new Probe("o.ini", b, "D", 0, 0, 0, &trail);
    // Both d and c get kind 99, and the search below returns c, the older one.
    d->kind = c->kind = 99;
    // From here on c signs the trail as "B" too, so of two "B" entries in a row the first is c and
    // the second is b.
    std::strcpy(c->name, "B");  // two objects named "B": the older one wins
    EXPECT_EQ(a->Newest(), d);
    EXPECT_EQ(c->Oldest(), a);
    EXPECT_EQ(d->next, c);
    EXPECT_EQ(c->next, b);
    EXPECT_EQ(b->next, a);
    EXPECT_EQ(a->prev, b);

    EXPECT_EQ(d->FindByName("B"), b);
    // An empty name finds nothing.
    EXPECT_EQ(a->FindByName(""), nullptr);
    EXPECT_EQ(a->FindByName("none"), nullptr);
    EXPECT_EQ(d->FindByKind(99), c);
    // Selecting follows the same rule as finding: the older of the two objects named "B" is taken
    // and the newer left alone.
    d->SelectByName("B");
    EXPECT_EQ(b->selected, 1);
    EXPECT_EQ(c->selected, 0);
    EXPECT_EQ(b->orderNo, -1);
    a->DeselectByName("B");
    EXPECT_EQ(b->selected, 0);

    a->dragged = c->dragged = 1;
    // The reverse of the name search: with a and c both dragged, the newer c is returned, although
    // the call is made on the oldest object.
    EXPECT_EQ(a->FirstDragged(), c);
    EXPECT_EQ(b->AnyDragged(), 1);
    a->dragged = c->dragged = 0;
    EXPECT_EQ(b->AnyDragged(), 0);

    // Called on members from the middle of the list, so the setters have to reach both the newer
    // and the older neighbours.
    b->SetGreyedAll(1);
    b->SetDrawPassAll(4);
    c->PauseAll();
    for (CGameObject* o : {(CGameObject*)a, (CGameObject*)b, (CGameObject*)c, (CGameObject*)d}) {
        EXPECT_EQ(o->greyed, 1);
        EXPECT_EQ(o->drawPass, 4);
        EXPECT_EQ(o->paused, 1);
    }
    a->ResumeAll();
    EXPECT_EQ(d->paused, 0);
    // Objects left in pass 4 are not drawn by a plain Draw, so the list returns to pass 0 before
    // the calls below.
    b->SetDrawPassAll(0);

    // Drawing, input and broadcasts run newest first; the base update too
    // (each class decides its own order).  The broadcast's sender is its
    // receiver, and its result the last object's answer.
    trail.clear();
    // One call on the head is enough; the objects hand it on themselves.
    d->Draw(0);
    // The point lies outside the objects' boxes, which begin at (1, 1), and the move still travels
    // down the whole list.
    d->OnMouseMove(0, uiPackPos(0, 0), 0);
    d->Update(25);
    // The 0 at the end stands for the letter A: the oldest object is asked last, and its answer is
    // the one returned.
    EXPECT_EQ(a->Broadcast(7, 2), 700 + 2 + 0);
    const std::vector<std::string> want = {
        "draw D",   "draw B",   "draw B",   "draw A",   "move D",   "move B",
        "move B",   "move A",   "update D", "update B", "update B", "update A",
        "message D from A", "message B from A", "message B from A", "message A from A"};
    EXPECT_EQ(trail, want);

    // Deleting the head deletes the whole list, oldest first.
    trail.clear();
    // All four pointers are dead after this. ~Probe writes its name before the base destructor
    // runs, which is why D stands first in the trail and A last.
    delete d;
    EXPECT_EQ(trail, (std::vector<std::string>{"delete D", "delete B", "delete B", "delete A"}));
}

TEST_F(GameObjectTest, MouseStatesAndClicks) {
    WriteText("o.ini", kThreeStatuses);
    // The box of status 0 is (11..21, 11..21) for an object at (10, 10).
    const intptr_t in = uiPackPos(15, 15), out = uiPackPos(40, 40), edge = uiPackPos(21, 21);
    enum Ev { Move, Down, Up, RightDown, RightUp };
    // The events are sent in order to a fresh object, and the last three numbers are its state
    // afterwards. A pressed value of -1 means that no button is held.
    struct Case {
        const char* what;
        int status;
        std::vector<std::pair<Ev, intptr_t>> events;
        int mouseState, pressed, clicks;
    } cases[] = {
        {"hover", 0, {{Move, in}}, OBJ_MOUSE_ACTIVE, -1, 0},
        {"hover at the box's edge", 0, {{Move, edge}}, OBJ_MOUSE_ACTIVE, -1, 0},
        {"hover off", 0, {{Move, in}, {Move, out}}, OBJ_MOUSE_NORMAL, -1, 0},
        {"press", 0, {{Move, in}, {Down, in}}, OBJ_MOUSE_PRESSED, 1, 0},
        {"click", 0, {{Down, in}, {Up, in}}, OBJ_MOUSE_ACTIVE, -1, 1},
        {"release outside", 0, {{Down, in}, {Up, out}}, OBJ_MOUSE_NORMAL, -1, 0},
        {"release over it without a press", 0, {{Up, in}}, OBJ_MOUSE_ACTIVE, -1, 1},
        {"press outside", 0, {{Down, out}}, OBJ_MOUSE_NORMAL, -1, 0},
        {"right button", 0, {{RightDown, in}, {RightUp, in}}, OBJ_MOUSE_NORMAL, -1, 0},
        {"right release ends a press", 0, {{Down, in}, {RightUp, in}}, OBJ_MOUSE_PRESSED, -1, 0},
        // Status 1 has no active or press sprite and an empty box at (10, 10).
        {"no active sprite", 1, {{Move, uiPackPos(10, 10)}}, OBJ_MOUSE_NORMAL, -1, 0},
        {"no press sprite, still clicked", 1, {{Down, uiPackPos(10, 10)}, {Up, uiPackPos(10, 10)}},
         OBJ_MOUSE_NORMAL, -1, 1},
    };
    // Some results are easily taken for mistakes. A left release over the object clicks even
    // without a press before it. A right release clears the held button but leaves the pressed
    // look and makes no click. The empty box of status 1 is still hit at (10, 10), because its
    // edges count as inside.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe o("o.ini", nullptr, "o", 10, 10, c.status);
        for (const auto& [ev, xy] : c.events) {
            switch (ev) {
                case Move: o.OnMouseMove(0, xy, 0); break;
                // The flag is the button: 1 for the left, 2 for the right.
                case Down: o.OnMouseDown(1, xy, 0); break;
                case Up: o.OnMouseUp(1, xy, 0); break;
                case RightDown: o.OnMouseDown(2, xy, 0); break;
                case RightUp: o.OnMouseUp(2, xy, 0); break;
            }
        }
        EXPECT_EQ(o.mouseState, c.mouseState);
        EXPECT_EQ(o.pressedButton, c.pressed);
        EXPECT_EQ(o.clicks, c.clicks);
    }
}

TEST_F(GameObjectTest, NoObjectConsumesTheMouseAndPlacesAreDirect) {
    WriteText("o.ini", kThreeStatuses);
    // Three objects on top of each other: every one sees every event.
    auto* a = new Probe("o.ini", nullptr, "A", 10, 10, 0);
    auto* b = new Probe("o.ini", a, "B", 10, 10, 0);
    auto* c = new Probe("o.ini", b, "C", 10, 10, 0);
    // b sits in the middle, so a is reached only if the inactive object still passes the event on.
    b->Deactivate();
    // Sent to c, the newest, because events travel from there to the older objects.
    c->OnMouseDown(1, uiPackPos(15, 15), 0);
    c->OnMouseUp(1, uiPackPos(15, 15), 0);
    EXPECT_EQ(c->clicks, 1);
    EXPECT_EQ(b->clicks, 0);  // inactive: hidden and deaf, but passes the event on
    EXPECT_EQ(a->clicks, 1);

    // An object inside a building ignores the list's events; its building
    // hands them on with direct = 1, and those go no further.
    c->placeKind = 14;
    // A release alone makes a click, so no press is needed here. c ignores it, but a further down
    // the list still gets it and goes from 1 to 2.
    c->OnMouseUp(1, uiPackPos(15, 15), 0);
    EXPECT_EQ(c->clicks, 1);
    EXPECT_EQ(a->clicks, 2);
    // The same point with direct set: now c takes the click, and a stays at 2 because the event is
    // not handed on.
    c->OnMouseUp(1, uiPackPos(15, 15), 1);
    EXPECT_EQ(c->clicks, 2);
    EXPECT_EQ(a->clicks, 2);
    // c is the head, so this frees a and b as well.
    delete c;
}

TEST_F(GameObjectTest, DrawingTheStatusSprite) {
    // The selection point is put far from the 8 x 6 status sprite so that the two do not overlap.
    // The text ends with a line break, since the status section is appended to it.
    const std::string base = "[main]\r\nSprSelect=pics/magenta.tga\r\nxs=20\r\nys=20\r\nx_sel=30\r\ny_sel=20\r\n";
    // The mouse state is given as a number: 1 normal, 2 active, 3 pressed, 4 dragged.
    struct Case {
        const char* what;
        const char* statusKeys;
        int mouseState;
        int selected, greyed;
        // The place is the sprite's top left corner on the target. Offsets add up: the active case
        // has 10 + 1 + 5 = 16 across and 10 + 2 = 12 down, and the static picture lands at 50 + 2
        // and 40 + 1.
        struct Want {
            SdRgba colour;
            int x, y;
            bool mirroredX, mirroredY;
        };
        std::vector<Want> shown;
        // Colours that must not be found. In the two TypeSelect cases with an active object the
        // colour is hidden by being covered, as both sprites have the same size and place.
        std::vector<SdRgba> hidden;
    } cases[] = {
        {"normal at its offset", "offset_x=3\r\noffset_y=-2\r\n", 1, 0, 0,
         {{kRed, 13, 8, false, false}}, {kGreen, kMagenta}},
        {"mirrored both ways", "flip_x=1\r\nflip_y=1\r\n", 1, 0, 0, {{kRed, 10, 10, true, true}}, {}},
        {"mirrored across", "flip_x=1\r\n", 1, 0, 0, {{kRed, 10, 10, true, false}}, {}},
        {"active with its own offset", "offset_x=1\r\noffset_x_active=5\r\noffset_y_active=2\r\n", 2, 0, 0,
         {{kGreen, 16, 12, false, false}}, {kRed}},
        {"pressed", "", 3, 0, 0, {{kBlue, 10, 10, false, false}}, {kRed, kGreen}},
        {"dragged", "", 4, 0, 0, {{kCyan, 10, 10, false, false}}, {kRed}},
        // TypeSelect: the normal sprite under the active one, or over it.
        {"normal under the active", "TypeSelect=1\r\nTypeActive=0\r\n", 2, 0, 0,
         {{kGreen, 10, 10, false, false}}, {kRed}},
        {"normal over the active", "TypeSelect=1\r\nTypeActive=1\r\n", 2, 0, 0,
         {{kRed, 10, 10, false, false}}, {kGreen}},
        {"normal state ignores TypeSelect", "TypeSelect=1\r\nTypeActive=1\r\n", 1, 0, 0,
         {{kRed, 10, 10, false, false}}, {kGreen}},
        // sprStatic sits at its scene position, whatever the flips.
        {"static picture", "flip_x=1\r\nsprStatic=pics/yellow.tga\r\nx_sprStatic=50\r\ny_sprStatic=40\r\n"
                           "offset_x_static=2\r\noffset_y_static=1\r\n",
         1, 0, 0, {{kRed, 10, 10, true, false}, {kYellow, 52, 41, false, false}}, {}},
        {"static keys need the picture", "x_sprStatic=50\r\n", 1, 0, 0, {{kRed, 10, 10, false, false}}, {kYellow}},
        // The selection sprite (4 x 2) is centred on (x + x_sel, y + y_sel).
        {"selected", "", 1, 1, 0, {{kRed, 10, 10, false, false}, {kMagenta, 38, 29, false, false}}, {}},
        {"greyed", "", 1, 0, 1, {}, {kRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file name serves every case, so the cached text of the last one has to go
        // first.
        iniFreeAll();
        WriteText("d.ini", base + "[status00]\r\nnormal=pics/red.tga\r\nactive=pics/green.tga\r\npress=pics/blue.tga\r\n"
                                  "move=pics/cyan.tga\r\n" + c.statusKeys);
        CGameObject o("d.ini", nullptr, nullptr, "d", 10, 10, 0);
        // The fields are set directly, so that the drawing is checked apart from the mouse
        // handling.
        o.mouseState = c.mouseState;
        o.selected = c.selected;
        o.greyed = c.greyed;
        Scene();
        o.Draw(0);
        for (const auto& w : c.shown) {
            const Seen s = Find(target.get(), w.colour);
            // Asserted, because the place of a colour that was not found means nothing.
            ASSERT_TRUE(s.Shown()) << w.x << "," << w.y;
            EXPECT_EQ(s.x0, w.x);
            EXPECT_EQ(s.y0, w.y);
            EXPECT_EQ(s.mirroredX, w.mirroredX);
            EXPECT_EQ(s.mirroredY, w.mirroredY);
        }
        for (const SdRgba& h : c.hidden) EXPECT_FALSE(Find(target.get(), h).Shown());
        // A greyed sprite no longer has a colour that Find knows, so one pixel is looked at
        // instead. (12, 12) lies inside the sprite, which covers 10 to 17 across and 10 to 15
        // down.
        if (c.greyed) {
            // Modulated by 160: something darker than red lands on the box.
            const uint16_t px = pixelAt(target.get(), 12, 12);
            EXPECT_NE(px, 0);
            // The top five bits of a 16-bit pixel are its red part: 31 for the plain sprite, about
            // 19 once 248 is scaled by 160/255.
            EXPECT_LT(px >> 11, Rgb565(kRed) >> 11);
        }
    }
}

TEST_F(GameObjectTest, WhatIsDrawnFromTheList) {
    WriteText("o.ini", kThreeStatuses);
    // An object with a placeKind is left out when the list is drawn, unless it is being dragged or
    // the call comes with direct = 1.
    struct Case {
        const char* what;
        int mouseState, drawPass, placeKind, dragged, direct;
        bool drawn;
    } cases[] = {
        {"plain", 1, 0, 0, 0, 0, true},
        {"inactive", 0, 0, 0, 0, 0, false},
        {"another pass", 1, 4, 0, 0, 0, false},
        {"inside a building", 1, 0, 14, 0, 0, false},
        {"inside a building, dragged", 1, 0, 14, 1, 0, true},
        {"inside a building, drawn by it", 1, 0, 14, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGameObject o("o.ini", nullptr, nullptr, "o", 10, 10, 0);
        o.mouseState = c.mouseState;
        o.drawPass = c.drawPass;
        o.placeKind = c.placeKind;
        o.dragged = c.dragged;
        Scene();
        o.Draw(c.direct);
        // Red is the normal sprite of status 0, so finding it means that the object was drawn.
        EXPECT_EQ(Find(target.get(), kRed).Shown(), c.drawn);
    }
}

TEST_F(GameObjectTest, PlayStatusThenPlaysOneCycle) {
    // Status 0: a 2-picture strip over 100 ms; status 1: a still picture.
    WriteText("anim.ini",
              "[status00]\r\nnormal=pics/strip.tga|100|2\r\n[status01]\r\nnormal=pics/yellow.tga\r\n"
              "[status02]\r\nnormal=pics/green.tga\r\n");
    // Starts in status 2, so that the change to status 0 below can be seen.
    Probe o("anim.ini", nullptr, "o", 0, 0, 2);
    o.Update(60);  // the clock is in the strip's second picture
    // The first number is the status to end in, the second the one to play before it.
    o.PlayStatusThen(1, 0);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.pendingStatus, 1);
    // The phase is what is missing to a whole cycle: 100 - 60 = 40, so the strip starts from its
    // first picture although the clock is in the middle of one.
    EXPECT_EQ(o.animPhase, 40);  // frame 0 shows again at 100
    EXPECT_EQ(o.animStart, 60);
    Scene();
    int steps = 0;
    // The limit of 20 keeps the test from hanging if the status never changes.
    while (o.status == 0 && steps < 20) {
        // Draws come at clock 60, 85, 110, 135 and 160. The cycle is over at 160, which is why the
        // change happens in the fifth pass and not the fourth.
        o.Draw(0);
        o.Update(25);
        ++steps;
    }
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.pendingStatus, -1);
    // Told once, and with the status that ended, not the one that follows.
    EXPECT_EQ(o.animEnds, std::vector<int>{0});
    EXPECT_EQ(steps, 5);  // back at frame 0 at clock 160, a whole cycle after 60

    // Without a status to play first the then-status is taken at once.
    o.PlayStatusThen(2, -1);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.pendingStatus, -1);

    // Flipping is a toggle, so a second call brings back the first state.
    o.FlipStatuses();
    EXPECT_EQ(o.statuses[0].flip_x, 1);
    o.FlipStatuses();
    EXPECT_EQ(o.statuses[0].flip_x, 0);
}
