// PathGraph: the level's walking graph and click map, built from the level
// map file.
//
// Nodes are the map's [node00], [node01], ... up to the first one at (0, 0);
// each node's `connect` lists the nodes joined to it (both ways).  An empty
// item joins node 0, as the data has always relied on; a node number
// outside the graph is refused (no edge, a log line).
//
// The route search is breadth first and scans the highest-numbered
// neighbour first, so among routes of equal length the one through higher
// numbers wins.  A route is rebuilt from the target back until a node whose
// parent is node 0: when the path runs through node 0 the route starts at
// the node after it.
//
// The click map holds one byte per scene pixel, column by column (pixel
// (x, y) at x * 600 + y); bytes a short file leaves out stay "0".
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"

enum {
    PATH_SCENE_W = 800,
    PATH_SCENE_H = 600,
    PATH_CLICK_MAP_SIZE = PATH_SCENE_W * PATH_SCENE_H,
    PATH_MAX_NODES = 1000,  // keeps the node x node matrix small
    PATH_CONNECT_SIZE = 256,
};

class PathGraph {
public:
    int32_t nodeCount = 0;
    CDynArray<sPoint> nodes;       // scene positions of node 0, 1, ...
    CDynArray<int32_t> adjacency;  // nodeCount x nodeCount, 1 where joined
    CDynArray<int32_t> queue;      // search work arrays, sized on the first search
    CDynArray<int32_t> parent;
    CDynArray<int32_t> visited;
    CDynArray<uint8_t> clickMap;   // PATH_CLICK_MAP_SIZE bytes

    // Reads the nodes, their connections and the click map named by
    // [main] map_select.
    explicit PathGraph(const char* mapFile);
    ~PathGraph() = default;
    PathGraph(const PathGraph&) = delete;
    PathGraph& operator=(const PathGraph&) = delete;

    bool HasNode(int n) const { return n >= 0 && n < nodeCount; }
    // n when it is a node of the graph, else -1 (for node numbers from data).
    int CheckedNode(int n) const { return HasNode(n) ? n : -1; }
    bool IsJoined(int a, int b) const;

    // Clears route and, when from differs from to, fills it with the route
    // in walking order, without the start node.  A node outside the graph
    // or an unreachable target leaves it empty.  Always 1.
    int FindPath(CDynArray<int32_t>& route, int from, int to);
    // Appends the route to route; false (route unchanged) when to cannot
    // be reached.
    bool Bfs(CDynArray<int32_t>& route, int from, int to);
    // Whether the click-map byte of (px, py) is id; false off the scene.
    bool IsPixel(int px, int py, int id) const;

private:
    void Join(int a, int b);
    void LoadClickMap(const char* fileName);
};
