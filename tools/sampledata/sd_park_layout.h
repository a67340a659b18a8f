// The ground plan of an episode's park: three paths across the park joined
// at both ends and in the middle, the animals' cages and houses in the top
// two rows, the service buildings and the two stores below, and a walking
// graph whose nodes sit on the paths at every door and crossing.  The map
// writer, the click map and the background painter all work from it.
#pragma once
#include <string>
#include <vector>

struct SdParkBuilding {
    std::string section;  // "Building%02d"
    std::string type;     // data/GameObject/Building/<type>.ini
    int kind = 0;
    int x = 0, y = 0, w = 0, h = 0;  // picture box in the scene
    int node = 0;
    int clickId = 0;       // nIndexArray; nonzero for houses and cages
    std::string species;   // the adult living in a cage or house
    int slot = 0;          // the species' place in the episode's list
};

struct SdParkNode {
    int fx = 0, fy = 0;  // the point on the path under a keeper's feet
    std::vector<int> links;
};

struct SdPark {
    int episode = 1;
    std::vector<SdParkBuilding> buildings;
    std::vector<SdParkNode> nodes;  // node 0 is the park gate, a dead end
    int heroNode[2] = {0, 0};
    const SdParkBuilding* find(const std::string& type) const;
};

// The hit box of a building's status, relative to the building.
struct SdBox {
    int x, y, w, h;
};
SdBox sdParkHitBox(const SdParkBuilding& b);

SdPark sdBuildPark(int episode);
// The path rows (feet lines) and the columns that join them.
inline constexpr int kSdPathRows[3] = {165, 300, 440};
inline constexpr int kSdPathCols[3] = {40, 400, 760};
// The gate's spot, below the bottom path.
inline constexpr int kSdGateY = 505;
