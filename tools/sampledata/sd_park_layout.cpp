// The parks' ground plan.
#include "tools/sampledata/sd_park_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tools/sampledata/sd_campaign.h"

namespace {

constexpr int kCageW = 140, kCageH = 90, kHouseW = 64, kHouseH = 64, kSmallW = 96, kSmallH = 76;

struct Slot {
    int x, bottom, row;  // row: the path the door opens on (0..2)
    bool below;          // the building stands below its path (door at its top)
};

// Pairs of cage and house: three above the top path, two above the middle.
const Slot kPairSlots[5] = {{50, 150, 0, false},  {290, 150, 0, false}, {530, 150, 0, false},
                            {52, 288, 1, false},  {534, 288, 1, false}};
// Single buildings: beside the lower pairs, a row above the bottom path and
// one below it; the bottom strip of the screen stays free for the panel.
const Slot kSmallSlots[9] = {{272, 288, 1, false}, {432, 288, 1, false}, {52, 428, 2, false},
                             {156, 428, 2, false}, {260, 428, 2, false}, {444, 428, 2, false},
                             {548, 428, 2, false}, {652, 428, 2, false}, {52, 452, 2, true}};

int kindOfRequest(const char* name) {
    for (const SdRequest& r : kSdRequests)
        if (std::string(r.name) == name) return r.type;
    return 0;
}

// Finds or makes the node at (fx, fy) on a path; doors closer than 18
// pixels share a node.
int nodeAt(SdPark& p, int fx, int fy) {
    for (size_t i = 0; i < p.nodes.size(); ++i)
        if (p.nodes[i].fy == fy && std::abs(p.nodes[i].fx - fx) < 18) return (int)i;
    p.nodes.push_back({fx, fy, {}});
    return (int)p.nodes.size() - 1;
}

void link(SdPark& p, int a, int b) {
    if (a == b) return;
    auto& la = p.nodes[(size_t)a].links;
    if (std::find(la.begin(), la.end(), b) == la.end()) la.push_back(b);
    auto& lb = p.nodes[(size_t)b].links;
    if (std::find(lb.begin(), lb.end(), a) == lb.end()) lb.push_back(a);
}

void place(SdPark& p, SdParkBuilding b, const Slot& s, int dx) {
    b.x = s.x + dx;
    b.y = s.below ? s.bottom : s.bottom - b.h;
    b.node = nodeAt(p, b.x + b.w / 2, kSdPathRows[s.row]);
    char name[32];
    std::snprintf(name, sizeof name, "Building%02d", (int)p.buildings.size());
    b.section = name;
    p.buildings.push_back(b);
}

}  // namespace

const SdParkBuilding* SdPark::find(const std::string& type) const {
    for (const SdParkBuilding& b : buildings)
        if (b.type == type) return &b;
    return nullptr;
}

SdBox sdParkHitBox(const SdParkBuilding& b) { return {4, 4, b.w - 8, b.h - 8}; }

SdPark sdBuildPark(int episode) {
    SdPark p;
    p.episode = episode;
    // Node 0: the gate at the end of a spur south of the bottom path, a
    // dead end, so that no route ever runs through it.
    p.nodes.push_back({kSdPathCols[1], kSdGateY, {}});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) nodeAt(p, kSdPathCols[c], kSdPathRows[r]);

    const SdEpisode& ep = kSdEpisodes[episode - 1];
    int clickId = 1;
    for (int i = 0; i < 5; ++i) {
        const char* sp = ep.animals[i].species;
        SdParkBuilding cage;
        cage.type = std::string("cage_") + sp;
        cage.kind = 14, cage.w = kCageW, cage.h = kCageH, cage.species = sp, cage.slot = i, cage.clickId = clickId++;
        SdParkBuilding house = cage;
        house.type = std::string("house_") + sp;
        house.kind = 15, house.w = kHouseW, house.h = kHouseH, house.clickId = clickId++;
        place(p, cage, kPairSlots[i], 0);
        place(p, house, {kPairSlots[i].x + kCageW + 6, kPairSlots[i].bottom, kPairSlots[i].row, false}, 0);
    }
    // The smalls: the two stores by the middle column, the services around
    // them, shifted one place per episode so each park looks its own.
    std::vector<std::string> smalls(kSdServiceTypes, kSdServiceTypes + 7);
    std::rotate(smalls.begin(), smalls.begin() + (episode - 1) * 2, smalls.end());
    const int storeSlots[2] = {4, 5};
    int next = 0;
    for (int s = 0; s < 9; ++s) {
        SdParkBuilding b;
        b.w = kSmallW, b.h = kSmallH;
        if (s == storeSlots[0] || s == storeSlots[1]) {
            const bool food = (s == storeSlots[0]) == (episode != 2);
            b.type = food ? kSdFoodStore : kSdToolShed;
            b.kind = food ? 46 : 45;
        } else {
            b.type = smalls[(size_t)next++];
            b.kind = kindOfRequest(b.type.c_str());
        }
        place(p, b, kSmallSlots[s], 0);
    }
    // Paths: every row joins its nodes from west to east; the columns join
    // the rows; the gate hangs below the middle of the bottom row.
    for (int r = 0; r < 3; ++r) {
        std::vector<int> row;
        for (size_t i = 1; i < p.nodes.size(); ++i)
            if (p.nodes[i].fy == kSdPathRows[r]) row.push_back((int)i);
        std::sort(row.begin(), row.end(), [&](int a, int b) { return p.nodes[(size_t)a].fx < p.nodes[(size_t)b].fx; });
        for (size_t i = 1; i < row.size(); ++i) link(p, row[i - 1], row[i]);
    }
    for (int c = 0; c < 3; ++c)
        for (int r = 1; r < 3; ++r)
            link(p, nodeAt(p, kSdPathCols[c], kSdPathRows[r - 1]), nodeAt(p, kSdPathCols[c], kSdPathRows[r]));
    link(p, 0, nodeAt(p, kSdPathCols[1], kSdPathRows[2]));
    p.heroNode[0] = p.find(kSdFoodStore)->node;
    p.heroNode[1] = p.find(kSdToolShed)->node;
    return p;
}
