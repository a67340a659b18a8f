// The sample campaign in tables: the species with their food, the request
// kinds and items, the buildings of a park, and which animals each episode
// brings at which level.  The level generators write the data files from
// these tables; the sample-data tests check the written files against them.
#pragma once
#include <cstddef>

struct SdSpecies {
    const char* type;   // object file data/GameObject/Animal/<type>/<type>.ini
    int kind;           // nTypeObject
    const char* food;   // name_food: a request record
    const char* adult;  // a baby's grown-up species, nullptr for an adult
};

inline constexpr SdSpecies kSdSpecies[] = {
    {"hippopotamus", 7, "watermelon", nullptr},   {"lion", 8, "meat", nullptr},
    {"monkey", 9, "bananas", nullptr},            {"panda", 10, "bamboo", nullptr},
    {"pinguin", 11, "fish", nullptr},             {"zebra", 12, "hay", nullptr},
    {"lion_baby", 28, "meat", "lion"},            {"hippopotamus_baby", 29, "watermelon", "hippopotamus"},
    {"panda_baby", 30, "bamboo", "panda"},        {"pinguin_baby", 31, "fish", "pinguin"},
    {"zebra_baby", 32, "hay", "zebra"},           {"elephant", 33, "carrots", nullptr},
    {"elephant_baby", 34, "carrots", "elephant"}, {"monkey_baby", 35, "bananas", "monkey"},
    {"skunk", 36, "berries", nullptr},            {"skunk_baby", 37, "berries", "skunk"},
    {"seal_baby", 48, "fish", "seal"},            {"seal", 49, "fish", nullptr},
    {"peacock", 54, "grain", nullptr},            {"peacock_baby", 55, "grain", "peacock"},
    {"ostrich", 56, "grain", nullptr},            {"ostrich_baby", 59, "grain", "ostrich"},
};

inline const SdSpecies* sdFindSpecies(const char* type) {
    for (const SdSpecies& s : kSdSpecies) {
        const char *a = s.type, *b = type;
        while (*a && *a == *b) ++a, ++b;
        if (!*a && !*b) return &s;
    }
    return nullptr;
}

// Sub-types: 1 items a keeper carries, 2 the keepers' services, 3 the
// mini-games served at a building.  numberUse -1 never runs out.
struct SdRequest {
    const char* name;
    int type;
    int subType;
    int numberUse;
};

inline constexpr SdRequest kSdRequests[] = {
    {"meat", 20, 1, 2},      {"hay", 21, 1, 2},        {"bamboo", 22, 1, 2},     {"fish", 23, 1, 2},
    {"watermelon", 26, 1, 2}, {"bananas", 27, 1, 2},   {"carrots", 41, 1, 2},    {"berries", 42, 1, 2},
    {"grain", 43, 1, 2},     {"water", 6, 1, 2},       {"bottle", 38, 1, 1},     {"diapers", 39, 2, 1},
    {"shovel", 5, 2, -1},    {"service", 16, 2, -1},   {"clean", 18, 2, -1},     {"net", 19, 2, -1},
    {"relax", 25, 2, -1},    {"hammer", 40, 2, -1},    {"shower", 1, 3, 0},      {"hospital", 4, 3, 0},
    {"house_run", 44, 3, 0}, {"dryer", 50, 3, 0},      {"cutnail", 51, 3, 0},    {"puzzle", 57, 3, 0},
    {"music", 58, 3, 0},     {"home", 14, 1, 0},       {"house_in", 15, 1, 0},   {"house_out", 14, 1, 0},
};

// The shared request file every map names.
inline constexpr const char* kSdRequestFile = "data/Episodes/request.ini";

// The service buildings: their type is the name of their request record,
// so a bought building finds its kind through the request table.
inline constexpr const char* kSdServiceTypes[] = {"shower", "hospital", "house_run", "dryer",
                                                  "cutnail", "puzzle", "music"};
// The puzzle plays from this level on.
inline constexpr int kSdPuzzleFirstLevel = 27;
// Keeper 0 fetches food at the store of kind 46, keeper 1 the tools at 45.
inline constexpr const char* kSdFoodStore = "store_food";
inline constexpr const char* kSdToolShed = "store_tools";

// One species of an episode: the adult's section and, when it arrives
// during the episode, the level it comes at (as a baby).  The list's
// order is the order of the parks' house and cage pairs; the last two
// stand in the middle row, clear of the heads-up display, and take the
// animals every episode starts with.  Each episode's last arrival comes
// on a level with a hidden-picture game, so the map presents it after the
// game and the power-up screen.  No park brings
// a hippopotamus baby: its object file's name is two characters too long
// for a pack entry.
struct SdArrival {
    const char* species;
    int level;  // 0: bought at the start of the episode
};

struct SdEpisode {
    int first, last;
    SdArrival animals[5];
    int comicLevel;
    int hiddenPictureLevels[3];  // games first..first+2 of the campaign's nine
};

inline constexpr SdEpisode kSdEpisodes[3] = {
    {1, 13, {{"panda", 3}, {"pinguin", 6}, {"elephant", 12}, {"lion", 0}, {"zebra", 0}}, 1, {4, 8, 12}},
    {14, 26, {{"skunk", 16}, {"seal", 21}, {"lion", 23}, {"monkey", 0}, {"elephant", 0}}, 14, {17, 21, 25}},
    {27, 39, {{"ostrich", 29}, {"peacock", 34}, {"lion", 36}, {"hippopotamus", 0}, {"pinguin", 0}}, 27, {30, 34, 38}},
};

// The campaign's hidden-picture game after a level (1..9), 0 none.
inline int sdHiddenPictureGame(int level) {
    for (int e = 0; e < 3; ++e)
        for (int i = 0; i < 3; ++i)
            if (kSdEpisodes[e].hiddenPictureLevels[i] == level) return e * 3 + i + 1;
    return 0;
}

// Click-map bytes: the open park, the ground around it, and a house or
// cage whose nIndexArray is n gets '0' + n.
inline constexpr unsigned char kSdClickPark = 48;
inline constexpr unsigned char kSdClickOutside = 32;
inline constexpr int kSdClickW = 800, kSdClickH = 600;

// A keeper's figure is 60 x 75 with its feet at the middle of the bottom
// edge; walking-graph nodes are the figure's top-left corner, so the path
// runs through node + (30, 75).
inline constexpr int kSdKeeperW = 60, kSdKeeperH = 75;
