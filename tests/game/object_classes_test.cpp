// What buildings, keepers and the crow read when they are built.
#include <gtest/gtest.h>

#include <string>

#include "game/objects/building.h"
#include "game/objects/crow.h"
#include "game/objects/hero.h"
#include "game/objects/path_graph.h"
#include "tests/game/object_fixture.h"

using namespace objtest;

namespace {

// Builds buildings, keepers and crows straight from small ini texts, without loading a level, and
// compares the fields their constructors leave behind. SetUp writes two pictures that the ini
// texts name, so it has to run before an object is built. The table tests rewrite one ini file per
// row and construct a new object from it. The remaining tests use the built objects further:
// clicks on a building, a short walk by the keeper, and deletion of a linked list.
class ObjectClassesTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The 40 x 30 size matters: BuildingFiles expects it as the building's width and, halved,
        // as the default spots (20, 15).
        WritePicture("pics/house.tga", 40, 30, SdRgba{248, 0, 0, 255});
        WritePicture("pics/small.tga", 4, 4, SdRgba{0, 252, 0, 255});
    }
};

// The two pictures differ in size, so a width of 40 in BuildingFiles shows that the normal picture
// sets it. The text opens a new section, so it has to follow the keys meant for [main].
constexpr const char* kBuildingStatus = "[status00]\r\nnormal=pics/house.tga\r\nactive=pics/small.tga\r\n";

}  // namespace

// The house row gives its request point as -5, 7, which becomes 100 - 5 = 95 and 50 + 7 = 57. The
// store row shows that a written 0 counts as a value and does not bring back the default 20. Its
// request point still defaults to 100 + 20, 50 + 15, so it does not follow the animal spot.
TEST_F(ObjectClassesTest, BuildingFiles) {
    struct Case {
        const char* what;
        int kind;
        std::string mainKeys;
        int xAnimal, yAnimal, xRequest, yRequest, avatarState;
    } cases[] = {
        // Spots default to half the picture (40 x 30); the request point is
        // made absolute with the building's position (100, 50).
        {"a cage with defaults", 14, "", 20, 15, 120, 65, AVATAR_NOT_STARTED},
        {"a house with its spots", 15, "x_animal=3\r\ny_animal=0\r\nx_request=-5\r\ny_request=7\r\n", 3, 0, 95,
         57, 0},
        {"a store", 46, "x_animal=0\r\ny_animal=4\r\n", 0, 4, 120, 65, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows reuse the name b.ini, so ini data held from the previous row is dropped before
        // the new text is read.
        iniFreeAll();
        // The row's own keys go in directly after the kind, while [main] is still the open
        // section. sprBarEmpty and sprAction02 are left out on purpose: the checks below expect
        // null for both.
        WriteText("b.ini", "[main]\r\nnTypeObject=" + std::to_string(c.kind) + "\r\n" + c.mainKeys +
                               "sprBarFull=pics/small.tga\r\nsprArrow=pics/small.tga\r\ntime_action=1500,2500\r\n"
                               "scale_sprTimeBar=0.5\r\ntimeAvatar=400\r\nx_bar_action=-3\r\n"
                               "time_DrawWarningRequest=700\r\n"
                               "[sprAction]\r\nsprAction00=pics/small.tga\r\nsprAction01=pics/small.tga\r\n"
                               "sprAction03=pics/small.tga\r\nsprAdditional00=pics/house.tga\r\n" +
                               kBuildingStatus);
        CBuilding b("b.ini", nullptr, nullptr, "Building00", 100, 50, 0);
        EXPECT_EQ(b.classCode, OBJ_CLASS_BUILDING);
        EXPECT_EQ(b.kind, c.kind);
        EXPECT_EQ(b.mouseState, OBJ_MOUSE_INACTIVE);  // level loading activates it
        EXPECT_EQ(b.serviceState, SERVICE_IDLE);
        EXPECT_EQ(b.arrowState, ARROW_OFF);
        EXPECT_EQ(b.avatarState, c.avatarState);
        EXPECT_EQ(b.x_animal, c.xAnimal);
        EXPECT_EQ(b.y_animal, c.yAnimal);
        EXPECT_EQ(b.x_request, c.xRequest);
        EXPECT_EQ(b.y_request, c.yRequest);
        EXPECT_EQ(b.xs, 40);
        EXPECT_FLOAT_EQ(b.pulseScale, 1.0f);
        EXPECT_FLOAT_EQ(b.cageScale, 1.0f);
        EXPECT_FLOAT_EQ(b.scale_sprTimeBar, 0.5f);
        EXPECT_EQ(b.time_action.min, 1500);
        EXPECT_EQ(b.time_action.max, 2500);
        EXPECT_EQ(b.timeAvatar, 400);
        EXPECT_EQ(b.barX, -3);
        EXPECT_EQ(b.time_DrawWarningRequest, 700);
        EXPECT_NE(b.sprBarFull, nullptr);
        EXPECT_EQ(b.sprBarEmpty, nullptr);
        EXPECT_NE(b.sprArrow, nullptr);
        // The action list ends at its first empty name.
        EXPECT_NE(b.sprAction[1], nullptr);
        EXPECT_EQ(b.sprAction[2], nullptr);
        // sprAction03 is named in the file, yet it stays null because the gap at 02 has already
        // ended the list.
        EXPECT_EQ(b.sprAction[3], nullptr);
        EXPECT_NE(b.sprAdditional[0], nullptr);
        EXPECT_EQ(b.serviceTimer.start, TIMER_IDLE_START);
    }
}

// A hit can come from the building's box, here 10 x 10 pixels from (100, 50), or, when the caller
// asks for it, from the click map. (305, 200) lies far outside the box, so it hits only with the
// map.
TEST_F(ObjectClassesTest, BuildingHitTests) {
    WriteText("b.ini", std::string("[main]\r\nnTypeObject=14\r\n[status00]\r\nnormal=pics/house.tga\r\n"
                                   "x=0\r\ny=0\r\nxs=10\r\nys=10\r\n"));
    std::string bytes(PATH_CLICK_MAP_SIZE, '0');
    // The map stores one byte per pixel, column by column: (305, 200) is byte 305 * 600 + 200 =
    // 183200. Only row 200 of these ten columns is marked, so (305, 201) misses. Swapping x and y
    // in the index would mark other pixels.
    for (int px = 300; px < 310; ++px) bytes[(size_t)px * 600 + 200] = '3';
    // This is the last pixel of the 800 x 600 map, byte 479999. The rows (800, 600) and (-1, 200)
    // would index 480600 and -400, so HitTest has to refuse them before it reads.
    bytes[(size_t)799 * 600 + 599] = '3';
    WriteText("click.raw", bytes);
    WriteText("map.ini", "[main]\r\nmap_select=click.raw\r\n[node00]\r\nx=1\r\ny=1\r\n");
    PathGraph g("map.ini");
    // The building keeps a pointer to the graph after SetClickId, so the graph is declared first
    // and is destroyed last.
    CBuilding b("b.ini", nullptr, nullptr, "cage", 100, 50, 0);
    b.Activate();
    struct Case {
        int x, y;
        bool useMap, hit;
    } cases[] = {
        {105, 55, false, true}, {105, 55, true, true},   {305, 200, false, false},
        {305, 200, true, true}, {305, 201, true, false}, {799, 599, true, true},
        {800, 600, true, false}, {-1, 200, true, false},
    };
    EXPECT_FALSE(b.HitTest(305, 200, true));  // no click id yet: byte 0 matches nothing
    b.SetClickId('3', &g);
    EXPECT_EQ(b.graph, &g);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << (c.useMap ? " with the map" : ""));
        EXPECT_EQ(b.HitTest(c.x, c.y, c.useMap), c.hit);
    }
}

// A bad speed or start node is logged, but the keeper is still built. The speed stays as read,
// even -2, while a node outside the graph becomes -1 with x at 0.
TEST_F(ObjectClassesTest, KeeperFiles) {
    WriteText("map.ini", "[node00]\r\nx=10\r\ny=20\r\nconnect=1\r\n[node01]\r\nx=200\r\ny=20\r\nconnect=0\r\n");
    PathGraph g("map.ini");
    struct Case {
        const char* what;
        const char* speedKey;
        int node;
        int speed, atNode, x;
        bool logged;
    } cases[] = {
        {"on node 1", "speed=4\r\n", 1, 4, 1, 200, false},
        {"no speed", "", 0, 0, 0, 10, true},
        {"negative speed", "speed=-2\r\n", 0, -2, 0, 10, true},
        {"a node the graph lacks", "speed=4\r\n", 5, 4, -1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        iniFreeAll();
        WriteText("hero.ini", std::string("[main]\r\nnTypeObject=1\r\n") + c.speedKey +
                                  "AssignedTypeBuild=45\r\nx_request=-6\r\ny_request=-40\r\ntimeAppearance=300\r\n"
                                  "sprTimeBar=pics/small.tga\r\nx_bar_action=12\r\n"
                                  "[sprAction]\r\nsprAction00=pics/small.tga\r\nsprAdditional00=pics/small.tga\r\n"
                                  "[status00]\r\nnormal=pics/small.tga\r\n");
        // The watch notes the log's length when it is made, so it has to exist before the
        // constructor writes its messages.
        LogWatch log;
        CHero h("hero.ini", nullptr, nullptr, "Hero00", 8, c.node, &g.nodes);
        EXPECT_EQ(h.kind, (int)ObjectKind::Keeper);
        EXPECT_EQ(h.classCode, OBJ_CLASS_KEEPER);
        EXPECT_EQ(h.startStatus, 8);
        // The requested status 8 is kept in startStatus, but the file holds only status00, so the
        // current status is 0.
        EXPECT_EQ(h.status, 0);  // one status in the file
        EXPECT_EQ(h.speed, c.speed);
        EXPECT_EQ(h.node, c.atNode);
        EXPECT_EQ(h.x, c.x);
        EXPECT_EQ(h.nodeTable, &g.nodes);
        EXPECT_EQ(h.AssignedTypeBuild, 45);
        // Unlike a building's request point, the keeper's stays an offset: on node 1, at x = 200,
        // it is still -6.
        EXPECT_EQ(h.x_request, -6);
        EXPECT_EQ(h.y_request, -40);
        EXPECT_EQ(h.timeAppearance, 300);
        EXPECT_EQ(h.x_bar_action, 12);
        EXPECT_NE(h.sprTimeBar, nullptr);
        EXPECT_NE(h.sprAction[0], nullptr);
        EXPECT_EQ(h.sprAction[1], nullptr);
        EXPECT_NE(h.sprAdditional[0], nullptr);
        EXPECT_EQ(h.workState, HERO_IDLE);
        EXPECT_FLOAT_EQ(h.iconScale, 1.0f);
        // Either name in the new text counts as a report. The comparison works both ways, so the
        // valid first row fails if it logs one of them.
        EXPECT_EQ(log.Since().find("hero.ini") != std::string::npos ||
                      log.Since().find("Hero00") != std::string::npos,
                  c.logged)
            << log.Since();

        // Whatever the file says, a walk ends instead of dividing by the speed.
        CDynArray<int32_t> route;
        g.FindPath(route, h.node, h.node == 1 ? 0 : 1);
        h.WalkRoute(route, h.speed);
        // The nodes are 190 pixels apart, so speed 4 needs 190 / 4 = 47 steps, within the limit of
        // 60. The limit turns a walk that never ends into a failed check instead of a hang.
        for (int i = 0; i < 60 && h.IsBusy(); ++i) h.StepMovement(25);
        EXPECT_FALSE(h.IsBusy());
    }
}

// Both keys hold a pair, and a missing number reads as 0. With only 500 given, idleMin is 500 and
// idleMax is 0, so code using the range can't assume that the minimum is the smaller one.
TEST_F(ObjectClassesTest, CrowFile) {
    struct Case {
        const char* keys;
        int idleMin, idleMax, offX, offY;
    } cases[] = {
        {"range_Idle1=1000 3000\r\nOffsetGoPos=-12 8\r\n", 1000, 3000, -12, 8},
        {"range_Idle1=500\r\nOffsetGoPos=4\r\n", 500, 0, 4, 0},
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        iniFreeAll();
        WriteText("crow.ini", std::string("[main]\r\n") + c.keys + "sprFeathers=pics/small.tga\r\n" +
                                  "[status00]\r\nnormal=pics/small.tga\r\n[status01]\r\nnormal=pics/house.tga\r\n");
        CCrow crow("crow.ini", nullptr, nullptr, "Crow", 0, 0);
        EXPECT_EQ(crow.classCode, OBJ_CLASS_CROW);
        EXPECT_EQ(crow.status, 0);
        EXPECT_EQ(crow.idleMin, c.idleMin);
        EXPECT_EQ(crow.idleMax, c.idleMax);
        EXPECT_EQ(crow.OffsetGoPos.x, c.offX);
        EXPECT_EQ(crow.OffsetGoPos.y, c.offY);
        EXPECT_NE(crow.sprFeathers, nullptr);
        EXPECT_EQ(crow.cawTimer.duration, -1);
        EXPECT_EQ(crow.scareTimer.duration, -1);
        EXPECT_EQ(crow.feathersPhase, CROW_FEATHERS_NOT_STARTED);
        EXPECT_EQ(crow.attacking, 0);
    }
}

// The second constructor argument is the next object, so the list is built from its tail: crow,
// then cage, then keeper.
TEST_F(ObjectClassesTest, TheLevelsListDeletesEveryKind) {
    WriteText("b.ini", std::string("[main]\r\nnTypeObject=14\r\n") + kBuildingStatus);
    WriteText("hero.ini", "[main]\r\nspeed=3\r\n[status00]\r\nnormal=pics/small.tga\r\n");
    WriteText("crow.ini", "[status00]\r\nnormal=pics/small.tga\r\n");
    WriteText("map.ini", "[node00]\r\nx=10\r\ny=20\r\n");
    PathGraph g("map.ini");
    auto* keeper = new CHero("hero.ini", nullptr, nullptr, "Hero00", 0, 0, &g.nodes);
    auto* cage = new CBuilding("b.ini", keeper, nullptr, "Building00", 10, 10, 0);
    // The order gives the cage a filled array, so its destructor has contents to release as well.
    cage->orderedItems.PushBack(ItemOrder{"meat", -1});
    auto* crow = new CCrow("crow.ini", cage, nullptr, "Crow", 0, 0);
    EXPECT_EQ(crow->next, cage);
    EXPECT_EQ(crow->FindByName("Hero00"), keeper);
    // The keeper is the tail and the cage stands before it, so a search can't merely run forward
    // from the object it is called on.
    EXPECT_EQ(keeper->FindByKind((int)ObjectKind::Cage), cage);
    // Deleting the head also deletes the cage and the keeper, so neither may be deleted
    // separately. The graph is a local and outlives them, which keeps the keeper's node table
    // valid until then.
    delete crow;  // under the sanitizers: nothing leaks, nothing is freed twice
}
