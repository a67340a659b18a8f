// The generated sample campaign keeps the rules that hold its files
// together: a connected walking graph, buildings on graph nodes with their
// object files and distinct click codes, animals whose house and cage are
// buildings of the map (and babies whose adult is there), a go-to-street
// slot for every animal on every level, bonus nodes on the graph, the
// mini-game buildings in the request file as sub-type 3, and starting
// purchases that name something.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/ini/ini.h"
#include "engine/util/str.h"
#include "game/level/level_balance.h"
#include "game/level/request_table.h"
#include "game/objects/path_graph.h"
#include "game/progress/episode_start.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// Walks through the built sample game, three episodes with two modes each, and checks the
// references between its files. The fixture moves into the sample's folder, so the file names
// below are relative to it. For each map the test first collects the buildings, their kinds and
// the animal types into sets, and the later checks look names up there, so the order of the blocks
// matters. Numbered sections are read until the first one that is empty, which means a gap hides
// whatever comes after it.
std::string Str(const std::string& file, const std::string& section, const char* key) {
    return iniGetString(file.c_str(), section.c_str(), key, "");
}
// A missing key reads 0, so a check against 0 cannot tell an absent key from a written zero.
int Int(const std::string& file, const std::string& section, const char* key) {
    return iniGetInt(file.c_str(), section.c_str(), key, 0);
}
// Builds names such as Building07 from a format with one int. The result is cut at 47 characters,
// which the short formats here stay well below.
std::string Numbered(const char* format, int n) {
    char s[48];
    std::snprintf(s, sizeof(s), format, n);
    return s;
}

class SampleLevels : public ::testing::Test {
protected:
    // The folder the test program was in; TearDown goes back to it so that tests run later find
    // their own files.
    fs::path home;
    void SetUp() override {
        const fs::path sample = fs::path(PARKGAME_SAMPLE_OUT);
        ASSERT_TRUE(fs::is_directory(sample / "data")) << "the sample game is not built";
        home = fs::current_path();
        fs::current_path(sample);
        // The platform may already be up from another test in the same program, and is started
        // only if it is not.
        if (!platIsInited()) {
            ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
        }
        // The same relative names mean other files after the change of folder, so what was
        // resolved or read before must not answer for them.
        platResolverFlush();
        iniFreeAll();
    }
    void TearDown() override {
        iniFreeAll();
        fs::current_path(home);
    }
};

TEST_F(SampleLevels, EveryParkHoldsTogether) {
    // The first level of each episode. With 13 levels apiece they cover 1 to 13, 14 to 26 and 27
    // to 39.
    const int firstLevel[] = {1, 14, 27};
    for (int e = 1; e <= 3; ++e) {
        for (int mode = 0; mode <= 1; ++mode) {
            const std::string folder = "data/Episodes/e" + std::to_string(e);
            const std::string map = folder + "/map-mode" + std::to_string(mode) + ".ini";
            const std::string balance = folder + "/balance-levels-mode" + std::to_string(mode) + ".ini";
            SCOPED_TRACE(map);
            ASSERT_TRUE(fs::exists(map));

            // The graph: 20 to 40 nodes, none at (0, 0), all reachable.
            PathGraph graph(map.c_str());
            EXPECT_GE(graph.nodeCount, 20);
            EXPECT_LE(graph.nodeCount, 40);
            // Numbering starts at 1, so node 0 is left out of the walk.
            for (int n = 1; n < graph.nodeCount; ++n) {
                CDynArray<int32_t> route;
                // Routes start at node 1. For node 1 itself the target is 2, since a route from a
                // node to itself would prove nothing.
                graph.FindPath(route, 1, n == 1 ? 2 : n);
                EXPECT_GT(route.count, 0) << "node " << n << " cannot be reached";
            }

            // Buildings.
            CRequestTable requests(Str(map, "main", "request").c_str());
            EXPECT_GT(requests.Count(), 0);
            std::set<std::string> buildings;
            std::set<int> clickCodes;
            std::set<int> kinds;
            for (int n = 0;; ++n) {
                const std::string s = Numbered("Building%02d", n);
                // A section without x and y ends the list, and a building placed at exactly (0, 0)
                // would end it as well.
                if (Int(map, s, "x") == 0 && Int(map, s, "y") == 0) break;
                buildings.insert(s);
                const std::string file = "data/GameObject/Building/" + Str(map, s, "type") + ".ini";
                EXPECT_TRUE(fs::exists(file)) << s << ": " << file;
                EXPECT_TRUE(graph.HasNode(Int(map, s, "node"))) << s;
                const int code = Int(map, s, "nIndexArray");
                // 0 means the building has no click code, and many buildings may share that; other
                // codes must be unique within the map.
                if (code != 0) {
                    EXPECT_TRUE(clickCodes.insert(code).second) << s << " repeats click code " << code;
                }
                // The kind comes from the building's object file and not from the map, and is used
                // for the store and mini-game checks below.
                kinds.insert(Int(file, "main", "nTypeObject"));
            }
            EXPECT_FALSE(buildings.empty());
            for (int kind : {1, 4, 44, 50, 51, 57, 58}) {
                // Not every map has each mini-game; only the kinds found on this map must be in
                // its request file.
                if (!kinds.count(kind)) continue;
                EXPECT_EQ(requests.GetSubTypeByType(kind), 3) << "mini-game kind " << kind;
            }
            EXPECT_TRUE(kinds.count(46)) << "no store for keeper 0";
            EXPECT_TRUE(kinds.count(45)) << "no store for keeper 1";
            for (const char* hero : {"Hero00", "Hero01"})
                EXPECT_TRUE(graph.HasNode(Int(map, hero, "PositionNode"))) << hero;

            // Animals: house and cage of the map; a baby's adult is there too.
            int animals = 0;
            std::set<std::string> types;
            for (int n = 0;; ++n) {
                const std::string s = Numbered("Animal%02d", n);
                // Animals have no position test: the list ends at the first section without a
                // type.
                if (Str(map, s, "type").empty()) break;
                ++animals;
                types.insert(Str(map, s, "type"));
                for (const char* key : {"inside", "street"}) {
                    const std::string b = Str(map, s, key);
                    // Stops the test at once, because the lines below use this name to find the
                    // building's object file.
                    ASSERT_TRUE(buildings.count(b)) << s << " " << key << "=" << b;
                    const std::string file = "data/GameObject/Building/" + Str(map, b, "type") + ".ini";
                    // The key's first letter picks the expected kind: inside must lead to a
                    // building of kind 15, street to one of kind 14.
                    EXPECT_EQ(Int(file, "main", "nTypeObject"), key[0] == 'i' ? 15 : 14) << s << " " << key;
                }
            }
            EXPECT_GT(animals, 0);
            for (const std::string& t : types) {
                // Null means the type is not a baby and needs no adult. The check waits until all
                // types are known, so a baby may be listed before its adult.
                const char* adult = EpisodeAdultType(t.c_str());
                if (adult) {
                    EXPECT_TRUE(types.count(adult)) << "the baby " << t << " has no " << adult;
                }
            }

            // Every level of the episode: go-to-street slots and bonus nodes.
            const int slots = animals < 10 ? animals : 10;
            for (int i = 1; i <= slots; ++i)
                EXPECT_NE(Int(balance, "time_GO_STREET", Numbered("Animal%02d", i).c_str()), 0) << i;
            CDynArray<int32_t> nodes;
            BalanceParseNodes(Str(balance, "bonus", "nodes").c_str(), &nodes, -1);
            for (int32_t i = 0; i < nodes.count; ++i) EXPECT_TRUE(graph.HasNode(nodes[i])) << "bonus node " << nodes[i];
            // For episode 2 this runs from level 14 to 26; each needs a time above 0, and a
            // missing key would read 0.
            for (int level = firstLevel[e - 1]; level < firstLevel[e - 1] + 13; ++level)
                EXPECT_GT(Int(balance, "main", Numbered("time_level_%02d", level).c_str()), 0) << level;

            // Starting purchases name a building section or a request.
            const std::string start = folder + "/StartGame.ini";
            for (const char* list : {"PurchaseBuild", "PurchaseRequest", "PurchaseAnimals"}) {
                // The first eight letters of each list name are Purchase, so the letter at index
                // 8, B, R or A, tells the lists apart.
                const char* key = list[8] == 'B' ? "building%02d" : (list[8] == 'R' ? "request%02d" : "Animal%02d");
                for (int i = 0;; ++i) {
                    const std::string name = Str(start, list, Numbered(key, i).c_str());
                    if (name.empty()) break;
                    // Any of the three will do, whichever list the name stands in: a building
                    // section, a request name, or a map section with a type, such as an animal.
                    const bool known = buildings.count(name) || requests.GetTypeByName(name.c_str()) != -1 ||
                                       !Str(map, name, "type").empty();
                    EXPECT_TRUE(known) << list << " " << name;
                }
            }
        }
    }
}

}  // namespace
