// Straight moves, route walks and the per-step advance of every object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/game_object.h"
#include "game/objects/path_graph.h"
#include "tests/game/object_fixture.h"

using namespace objtest;

namespace {

class Walker : public CGameObject {
public:
    std::vector<int> finished;

    Walker(int px, int py) : CGameObject("walker.ini", nullptr, nullptr, "w", px, py, 0) {}
    Walker(int nodeIndex, const CDynArray<sPoint>* table)
        : CGameObject("walker.ini", nullptr, nullptr, "w", 0, nodeIndex, table) {}
    void OnMoveFinished(int interrupted) override {
        finished.push_back(interrupted);
        CGameObject::OnMoveFinished(interrupted);
    }
};

class MovementTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        WriteText("walker.ini", "[status00]\r\nnormal=none.tga\r\n");
        // 0 (10, 10) - 1 (110, 10) - 2 (115, 10) - 3 (115, 110); 4 sits 3
        // pixels from 3.
        WriteText("map.ini",
                  "[node00]\r\nx=10\r\ny=10\r\nconnect=1\r\n[node01]\r\nx=110\r\ny=10\r\nconnect=2\r\n"
                  "[node02]\r\nx=115\r\ny=10\r\nconnect=3\r\n[node03]\r\nx=115\r\ny=110\r\nconnect=4\r\n"
                  "[node04]\r\nx=118\r\ny=110\r\nconnect=3\r\n");
    }

    static CDynArray<int32_t> RouteOf(std::initializer_list<int> nodes) {
        CDynArray<int32_t> r;
        for (int n : nodes) r.PushBack(n);
        return r;
    }
};

}  // namespace

TEST_F(MovementTest, WalkingDirections) {
    struct Case {
        int dx, dy, status;
    } cases[] = {
        {100, 19, 1},   {-100, 19, 0},  {-100, -19, 0}, {29, 20, 6},   {29, -20, 7},  {-29, 20, 6},
        {30, 20, 5},    {-30, 20, 4},   {30, -20, 3},   {-30, -20, 2}, {0, 50, 6},    {0, -50, 7},
        {0, 5, 1},      // closer than a step still turns
        {0, 0, 42},     // no move: the status stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        Walker w(100, 100);
        for (int d = 0; d < OBJ_DIRECTIONS; ++d) w.dirStatus[d] = d;
        w.status = 42;
        w.MoveTo(100 + c.dx, 100 + c.dy, 10);
        EXPECT_EQ(w.status, c.status);
    }
    // The directions are looked up, not fixed.
    Walker w(100, 100);
    w.dirStatus[5] = 12;
    w.MoveTo(140, 140, 10);
    EXPECT_EQ(w.status, 12);
}

TEST_F(MovementTest, StraightMovesStopOneStepShort) {
    struct Case {
        int tx, ty, speed;
        int steps;             // steps the move is cut into
        int endX, endY;        // where the object stays
    } cases[] = {
        {100, 0, 10, 10, 90, 0},
        {30, 40, 5, 10, 27, 36},  // 50 pixels in 10 steps of (3, 4)
        {7, 0, 10, 0, 0, 0},      // closer than a step: 0 steps, no move
        {100, 0, 0, 0, 0, 0},     // no speed: arrives at once without dividing by 0
        {100, 0, -3, 0, 0, 0},
        {0, 0, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tx << "," << c.ty << " speed " << c.speed);
        Walker w(0, 0);
        w.MoveTo(c.tx, c.ty, c.speed);
        EXPECT_EQ(w.stepsTotal, c.steps);
        EXPECT_EQ(w.stepsLeft, c.steps);
        EXPECT_TRUE(w.IsBusy());
        for (int i = 0; i < c.steps; ++i) {
            ASSERT_TRUE(w.finished.empty()) << i;
            w.StepMovement(25);
        }
        if (c.steps == 0) w.StepMovement(25);
        EXPECT_EQ(w.finished, std::vector<int>{0});
        EXPECT_EQ(w.x, c.endX);
        EXPECT_EQ(w.y, c.endY);
        EXPECT_FALSE(w.IsBusy());
        w.StepMovement(25);
        EXPECT_EQ(w.finished.size(), 1u);
        EXPECT_EQ(w.clock, 25 * (c.steps + (c.steps == 0 ? 2 : 1)));
    }
}

TEST_F(MovementTest, RouteWalks) {
    PathGraph g("map.ini");
    ASSERT_EQ(g.nodeCount, 5);
    struct Case {
        const char* what;
        int speed;
        int stopAfter;       // steps before a stop request; -1 none
        int steps;           // steps until the walk ends
        int endX, endY, node, interrupted;
    } cases[] = {
        // 10 steps to node 1, node 2 (5 pixels) snapped in the same step,
        // 10 steps to node 3; waypoints are reached exactly.
        {"whole route", 10, -1, 20, 115, 110, 3, 0},
        {"stop on the first segment", 10, 3, 10, 100, 10, 1, 1},
        {"stop on the last segment", 10, 12, 20, 115, 100, 3, 1},
        {"no speed", 0, -1, 1, 115, 110, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walker w(0, &g.nodes);
        EXPECT_EQ(w.x, 10);
        EXPECT_EQ(w.node, 0);
        CDynArray<int32_t> route;
        g.FindPath(route, 0, 3);
        w.WalkRoute(route, c.speed);
        EXPECT_EQ(w.node, 3);  // counts as standing on its destination
        EXPECT_TRUE(w.IsBusy());
        int steps = 0;
        while (w.finished.empty() && steps < 100) {
            if (steps == c.stopAfter) w.RequestStop();
            w.StepMovement(25);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(w.finished, std::vector<int>{c.interrupted});
        EXPECT_EQ(w.x, c.endX);
        EXPECT_EQ(w.y, c.endY);
        EXPECT_EQ(w.node, c.node);
        EXPECT_EQ(w.waypoints.count, 0);
        EXPECT_EQ(w.routeNodes.count, 0);
        EXPECT_FALSE(w.IsBusy());
    }
}

TEST_F(MovementTest, WalksThatEndAtOnce) {
    PathGraph g("map.ini");
    struct Case {
        const char* what;
        CDynArray<int32_t> route;
    };
    Case cases[] = {
        {"empty route", RouteOf({})},
        {"starts on the current node", RouteOf({2, 3})},
        {"a node outside the graph", RouteOf({3, 99})},
        {"a negative node", RouteOf({-1})},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walker w(2, &g.nodes);
        w.WalkRoute(c.route, 10);
        EXPECT_EQ(w.finished, std::vector<int>{0});
        EXPECT_FALSE(w.IsBusy());
        EXPECT_EQ(w.node, 2);
        EXPECT_EQ(w.x, 115);
        EXPECT_EQ(w.y, 10);
    }
    // A waypoint closer than one step is reached in the step it is taken.
    Walker w(3, &g.nodes);
    w.WalkRoute(RouteOf({4}), 8);
    EXPECT_EQ(w.stepsLeft, 0);
    w.StepMovement(25);
    EXPECT_EQ(w.finished, std::vector<int>{0});
    EXPECT_EQ(w.x, 118);

    // Only objects with a node table walk routes.
    Walker loose(0, 0);
    loose.WalkRoute(RouteOf({1}), 10);
    EXPECT_TRUE(loose.finished.empty());
    EXPECT_FALSE(loose.IsBusy());

    // A start node outside the table: at the origin on node -1, logged.
    LogWatch log;
    Walker lost(7, &g.nodes);
    EXPECT_EQ(lost.node, -1);
    EXPECT_EQ(lost.x, 0);
    EXPECT_NE(log.Since().find("node 7"), std::string::npos) << log.Since();
}

TEST_F(MovementTest, AStopOnAStraightMoveKeepsTheNode) {
    PathGraph g("map.ini");
    Walker w(1, &g.nodes);
    w.MoveTo(150, 10, 10);
    w.RequestStop();
    for (int i = 0; i < 4; ++i) w.StepMovement(25);
    EXPECT_EQ(w.finished, std::vector<int>{1});
    EXPECT_EQ(w.node, 1);
    EXPECT_EQ(w.x, 140);
}
