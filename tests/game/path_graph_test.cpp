// The walking graph: nodes and connections from the map, the route search
// and the click map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/path_graph.h"
#include "tests/game/object_fixture.h"

using namespace objtest;

namespace {

// Map text with nodes at (10 + 20 i, 10) and the given connect texts.
std::string MapText(const std::vector<std::string>& connects, const std::string& extra = "") {
    std::string t = "[main]\r\n" + extra;
    for (size_t i = 0; i < connects.size(); ++i) {
        char head[64];
        std::snprintf(head, sizeof head, "[node%02d]\r\nx=%d\r\ny=10\r\n", (int)i, 10 + 20 * (int)i);
        t += head;
        t += "connect=" + connects[i] + "\r\n";
    }
    return t;
}

std::vector<int> Route(PathGraph& g, int from, int to) {
    CDynArray<int32_t> route;
    route.PushBack(77);  // FindPath starts from an empty route
    EXPECT_EQ(g.FindPath(route, from, to), 1);
    return std::vector<int>(route.begin(), route.end());
}

using PathGraphTest = ObjectTest;

}  // namespace

TEST_F(PathGraphTest, ConnectTexts) {
    // Node 2's text is the case; the others only join themselves, so that
    // every edge of node 2 comes from its own text.
    struct Case {
        const char* connect;
        std::vector<int> joined;
        bool logged;
    } cases[] = {
        {"1,4", {1, 4}, false},
        {"", {0}, false},        // an empty list joins node 0
        {"3,", {0, 3}, false},   // so does the item after a trailing comma
        {"1,,3", {0, 1, 3}, false},
        {"x", {0}, false},       // no leading digits: 0
        {"4x", {4}, false},
        {"99", {}, true},        // outside the graph: refused
        {"-1,3", {3}, true},
        {"2", {2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connect);
        iniFreeAll();
        WriteText("map.ini", MapText({"0", "1", c.connect, "3", "4"}));
        LogWatch log;
        PathGraph g("map.ini");
        ASSERT_EQ(g.nodeCount, 5);
        std::vector<int> joined;
        for (int j = 0; j < 5; ++j) {
            if (g.IsJoined(2, j)) joined.push_back(j);
            EXPECT_EQ(g.IsJoined(2, j), g.IsJoined(j, 2)) << j;
        }
        EXPECT_EQ(joined, c.joined);
        EXPECT_EQ(log.Since().find("connects to node") != std::string::npos, c.logged) << log.Since();
        EXPECT_FALSE(g.IsJoined(2, 5));
        EXPECT_FALSE(g.IsJoined(-1, 2));
    }
}

TEST_F(PathGraphTest, TheNodeListEndsAtTheFirstNodeAtTheOrigin) {
    WriteText("map.ini",
              "[node00]\r\nx=5\r\ny=6\r\n[node01]\r\nx=0\r\ny=9\r\n[node02]\r\ny=0\r\nx=7\r\n"
              "[node03]\r\nx=0\r\ny=0\r\n[node04]\r\nx=50\r\ny=50\r\n");
    PathGraph g("map.ini");
    ASSERT_EQ(g.nodeCount, 3);
    EXPECT_EQ(g.nodes[0].x, 5);
    EXPECT_EQ(g.nodes[1].y, 9);
    EXPECT_EQ(g.nodes[2].x, 7);
    EXPECT_EQ(g.CheckedNode(2), 2);
    EXPECT_EQ(g.CheckedNode(3), -1);
    EXPECT_EQ(g.CheckedNode(-1), -1);

    iniFreeAll();
    WriteText("empty.ini", "[main]\r\n");
    PathGraph none("empty.ini");
    EXPECT_EQ(none.nodeCount, 0);
    EXPECT_EQ(Route(none, 0, 1), std::vector<int>{});
}

TEST_F(PathGraphTest, RouteSearch) {
    // 1 reaches 6 through 3 or 5; 2 - 0 - 4 - 7 crosses node 0; 8 stands
    // alone.
    WriteText("map.ini", MapText({"2,4", "3,5", "0", "6", "7", "6", "", "4", "8"}));
    PathGraph g("map.ini");
    ASSERT_EQ(g.nodeCount, 9);
    // Node 6's empty text also joins it to node 0.
    struct Case {
        int from, to;
        std::vector<int> route;
    } cases[] = {
        {1, 6, {5, 6}},     // a tie goes through the higher neighbour
        {6, 1, {5, 1}},
        {1, 3, {3}},
        {2, 4, {4}},        // the path crosses node 0: the route starts after it
        {2, 7, {4, 7}},
        {0, 7, {4, 7}},     // from node 0 itself
        {7, 2, {2}},        // node 0 is the target's parent: straight to the target
        {7, 0, {4, 0}},     // node 0 as the target stays in the route
        {1, 8, {}},         // unreachable
        {8, 8, {}},
        {3, 3, {}},
        {-1, 3, {}},        // outside the graph
        {3, 9, {}},
        {3, 99, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        EXPECT_EQ(Route(g, c.from, c.to), c.route);
    }
    // Bfs appends and leaves the route as it was when there is no way.
    CDynArray<int32_t> route;
    route.PushBack(5);
    EXPECT_FALSE(g.Bfs(route, 1, 8));
    EXPECT_EQ(route.count, 1);
    EXPECT_TRUE(g.Bfs(route, 1, 3));
    EXPECT_EQ(route.count, 2);
    EXPECT_EQ(route[1], 3);
}

TEST_F(PathGraphTest, ClickMapByColumn) {
    struct Case {
        const char* what;
        size_t size;
    } cases[] = {{"short file", 1200}, {"long file", PATH_CLICK_MAP_SIZE + 1}, {"no file", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        iniFreeAll();
        std::string bytes(c.size, 'a');
        if (c.size > 605) bytes[1 * 600 + 5] = '7';  // pixel (1, 5)
        if (c.size > PATH_CLICK_MAP_SIZE) {
            bytes[PATH_CLICK_MAP_SIZE - 1] = 'Y';  // pixel (799, 599)
            bytes[PATH_CLICK_MAP_SIZE] = 'Z';      // past the map
        }
        if (c.size) WriteText("click.raw", bytes);
        WriteText("map.ini", MapText({"1", "0"}, c.size ? "map_select=click.raw\r\n" : ""));
        PathGraph g("map.ini");
        EXPECT_EQ(g.IsPixel(1, 5, '7'), c.size > 605);
        EXPECT_FALSE(g.IsPixel(5, 1, '7'));
        EXPECT_EQ(g.IsPixel(0, 0, 'a'), c.size > 0);
        EXPECT_EQ(g.IsPixel(799, 599, 'Y'), c.size > PATH_CLICK_MAP_SIZE);
        EXPECT_EQ(g.IsPixel(799, 599, '0'), c.size == 1200 || c.size == 0);  // what a short file leaves
        EXPECT_FALSE(g.IsPixel(800, 0, '0'));
        EXPECT_FALSE(g.IsPixel(0, 600, '0'));
        EXPECT_FALSE(g.IsPixel(-1, 0, 'a'));
        EXPECT_FALSE(g.IsPixel(0, -1, 'a'));
    }
}
