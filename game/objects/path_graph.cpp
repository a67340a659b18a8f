/*
 * Builds the walking graph and click map once, in the constructor, and then answers route and
 * pixel queries from them. Nodes are read before connections, because the matrix size and the
 * check of each connection need the final nodeCount. FindPath clears the route and lets Bfs append
 * to it. The searches share the work arrays in the object, so two must not run on one graph at the
 * same time.
 */
#include "game/objects/path_graph.h"

#include <cstdio>
#include <cstring>

#include "engine/app/log.h"
#include "engine/file/file.h"
#include "engine/ini/ini.h"
#include "engine/util/str.h"

PathGraph::PathGraph(const char* mapFile) {
    for (int n = 0;; ++n) {
        char section[32];
        std::snprintf(section, sizeof section, "node%02d", n);
        const int nx = iniGetInt(mapFile, section, "x", 0);
        const int ny = iniGetInt(mapFile, section, "y", 0);
        // A missing section reads as (0, 0) through the defaults, so a gap in the numbering ends
        // the list and later nodes are not read.
        if (nx == 0 && ny == 0) break;
        // Tested only after another node was found, so a map of exactly 1000 nodes loads without
        // the warning.
        if (n >= PATH_MAX_NODES) {
            logPrintf("WARNING: %s: walking graph cut at %d nodes.\n", mapFile ? mapFile : "", PATH_MAX_NODES);
            break;
        }
        nodes.PushBack(sPoint(nx, ny));
    }
    nodeCount = nodes.count;
    if (nodeCount > 0) adjacency.Resize(nodeCount * nodeCount);

    for (int i = 0; i < nodeCount; ++i) {
        char section[32];
        std::snprintf(section, sizeof section, "node%02d", i);
        char text[PATH_CONNECT_SIZE];
        strCopyN(text, iniGetString(mapFile, section, "connect", ""), sizeof text);
        // Every item counts, the one after the last comma too: an empty
        // item reads as node 0.
        const char* item = text;
        for (;;) {
            const char* comma = std::strchr(item, ',');
            const size_t len = comma ? (size_t)(comma - item) : std::strlen(item);
            // "3,,7" joins nodes 3, 0 and 7. A node without a connect key has one empty item and
            // is joined to node 0 as well.
            const int j = strToIntN(item, len);
            if (HasNode(j)) Join(i, j);
            else logPrintf("WARNING: %s: [%s] connects to node %d, which the graph does not have.\n", mapFile, section, j);
            if (!comma) break;
            item = comma + 1;
        }
    }

    LoadClickMap(iniGetString(mapFile, "main", "map_select", ""));
}

// Sets both halves of the matrix, so a search needs to scan only the current node's row. Both
// numbers must already be checked with HasNode.
void PathGraph::Join(int a, int b) {
    adjacency[a * nodeCount + b] = 1;
    adjacency[b * nodeCount + a] = 1;
}

bool PathGraph::IsJoined(int a, int b) const {
    return HasNode(a) && HasNode(b) && adjacency[a * nodeCount + b] == 1;
}

void PathGraph::LoadClickMap(const char* fileName) {
    clickMap.Resize(PATH_CLICK_MAP_SIZE);
    // The filler is the character '0', value 48, and IsPixel compares raw bytes: a pixel the file
    // leaves out matches id 48, not id 0.
    std::memset(clickMap.data, '0', PATH_CLICK_MAP_SIZE);
    clickMap.count = PATH_CLICK_MAP_SIZE;
    if (!fileName || !fileName[0]) return;
    uint8_t* bytes = nullptr;
    const int32_t size = fileLoad(fileName, &bytes);
    if (bytes && size > 0) std::memcpy(clickMap.data, bytes, (size_t)(size < PATH_CLICK_MAP_SIZE ? size : PATH_CLICK_MAP_SIZE));
    memFree(bytes);
}

bool PathGraph::IsPixel(int px, int py, int id) const {
    if (px < 0 || px >= PATH_SCENE_W || py < 0 || py >= PATH_SCENE_H || clickMap.count < PATH_CLICK_MAP_SIZE)
        return false;
    // Pixel (2, 5) is byte 2 * 600 + 5 = 1205.
    return clickMap[px * PATH_SCENE_H + py] == id;
}

int PathGraph::FindPath(CDynArray<int32_t>& route, int from, int to) {
    route.Free();
    if (from != to && HasNode(from) && HasNode(to)) Bfs(route, from, to);
    return 1;
}

// Finds a target only on first reaching it, so equal from and to give false; FindPath sorts that
// case out beforehand.
bool PathGraph::Bfs(CDynArray<int32_t>& route, int from, int to) {
    if (!HasNode(from) || !HasNode(to)) return false;
    if (queue.count != nodeCount) {
        queue.Free();
        parent.Free();
        visited.Free();
        queue.Resize(nodeCount);
        parent.Resize(nodeCount);
        visited.Resize(nodeCount);
        queue.count = parent.count = visited.count = nodeCount;
    }
    std::memset(queue.data, 0, sizeof(int32_t) * (size_t)nodeCount);
    std::memset(parent.data, 0, sizeof(int32_t) * (size_t)nodeCount);
    std::memset(visited.data, 0, sizeof(int32_t) * (size_t)nodeCount);

    queue[0] = from;
    visited[from] = 1;
    // head is the next entry to read and tail the last one written. Nodes are marked visited when
    // queued, so none enters twice and nodeCount entries are enough.
    int head = 0, tail = 0;
    bool found = false;
    while (!found) {
        const int cur = queue[head++];
        const int32_t* row = &adjacency[cur * nodeCount];
        for (int j = nodeCount - 1; j >= 0; --j) {
            if (row[j] != 1 || visited[j]) continue;
            queue[++tail] = j;
            visited[j] = 1;
            parent[j] = cur;
            if (j == to) {
                found = true;
                break;
            }
        }
        if (head > tail && !found) return false;
    }

    // Back from the target until a node whose parent is 0: the start (its
    // parent stays 0), or the node after node 0 when the path crosses it.
    CDynArray<int32_t> back;
    back.PushBack(to);
    for (int guard = 0; guard < nodeCount && parent[back[back.count - 1]] != 0; ++guard)
        back.PushBack(parent[back[back.count - 1]]);
    // back runs from the target to the start, so it is read in reverse. For the path 3, 5, 8 it
    // holds 8, 5, 3 and the route gets 5, 8.
    for (int k = back.count - 1; k >= 0; --k)
        if (back[k] != from) route.PushBack(back[k]);
    return true;
}
