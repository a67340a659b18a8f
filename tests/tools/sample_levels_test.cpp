// The generated sample campaign holds together across its files: maps name
// buildings whose files exist, animals live in houses and cages of their
// own map, foods and items are request records, the walking graph is
// connected and lies on the screen, the click map marks each house and
// cage over its hit box, the balance gives every level what loading
// needs, and the map between levels shows every episode's animals.  Read
// with the game's own ini reader from the written folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <strings.h>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/file/file.h"
#include "engine/ini/ini.h"
#include "tools/sampledata/sd_campaign.h"

namespace fs = std::filesystem;

#include "tests/tools/sample_ini.h"

namespace {

using namespace sampletest;

// The game opens data only inside its own folder: these checks read the
// written folder by absolute names, so that folder is let in.
const bool kSampleAllowed = [] {
    // Done while statics are initialized, before a test body can ask the ini reader for a file.
    fileAllowFolder(kRoot.c_str());
    return true;
}();

// A sprite name may carry "|period|frames"; the file is the part before.
bool spriteExists(const std::string& name) {
    // Without a bar, find gives npos and substr keeps the whole name; "a.tga|100|4" becomes
    // "a.tga". The empty name is refused separately, since its path would be the root folder.
    const std::string file = name.substr(0, name.find('|'));
    return !file.empty() && fs::is_regular_file(path(file));
}

// Gives as many numbers as could be read, three at most: "3 8" gives two and an empty text none.
// Callers that expect a pair check the size, which also catches a third number.
std::vector<int> ints(const std::string& text) {
    std::vector<int> out;
    int a = 0, b = 0, c = 0;
    const int n = std::sscanf(text.c_str(), "%d %d %d", &a, &b, &c);
    if (n >= 1) out.push_back(a);
    if (n >= 2) out.push_back(b);
    if (n >= 3) out.push_back(c);
    return out;
}

// What a request section says of its item; the name is the key of the map that holds it.
struct Record {
    int type, subType;
};

// Reads the sections from number 0 until one has no name, so a gap in the numbering would hide all
// that follow.
std::map<std::string, Record> requestRecords() {
    std::map<std::string, Record> r;
    for (int n = 0;; ++n) {
        const std::string sec = numbered("request", n), name = str(kSdRequestFile, sec, "name");
        if (name.empty()) break;
        r[name] = {num(kSdRequestFile, sec, "type"), num(kSdRequestFile, sec, "sub_type")};
    }
    return r;
}

// Joined from two files: section, position, node and click id come from the episode map, while
// kind and hit box come from the ini of the building's type. The hit box is relative to x and y.
struct Building {
    std::string section, type;
    int x, y, kind, node, click;
    int hx, hy, hw, hh;  // hit box, relative
};

// pos and links run in parallel, indexed by node number. Links are kept one way, as written; a
// test that needs both directions adds the reverse itself. bySection holds indexes instead of
// pointers, so it stays right when the vector grows or the Map is copied.
struct Map {
    std::string file;
    int nodes = 0;
    std::vector<std::pair<int, int>> pos;
    std::vector<std::vector<int>> links;
    std::vector<Building> buildings;
    std::map<std::string, size_t> bySection;
};

// Loads one episode map in one mode. Nodes and buildings are each numbered from 0, and a section
// with both x and y zero ends the list. An absent section reads the same way, so nothing may be
// placed at 0,0.
Map readMap(int episode, int mode) {
    Map m;
    m.file = "data/Episodes/e" + std::to_string(episode) + "/map-mode" + std::to_string(mode) + ".ini";
    for (int n = 0;; ++n) {
        const std::string sec = numbered("node", n);
        const int x = num(m.file, sec, "x"), y = num(m.file, sec, "y");
        if (!x && !y) break;
        m.pos.push_back({x, y});
        std::vector<int> l;
        // The added comma lets the loop close the last item like the others: "3,7" becomes "3,7,"
        // and gives 3 and 7. An empty list gives one empty item, stored as -1, which the graph
        // test rejects.
        const std::string c = str(m.file, sec, "connect") + ",";
        size_t start = 0;
        for (size_t comma; (comma = c.find(',', start)) != std::string::npos; start = comma + 1) {
            const std::string item = c.substr(start, comma - start);
            // Loading reads only leading digits; anything else joins node 0.
            l.push_back(!item.empty() && item.find_first_not_of("0123456789") == std::string::npos ? std::atoi(item.c_str())
                                                                                                   : -1);
        }
        m.links.push_back(l);
    }
    m.nodes = (int)m.pos.size();
    for (int n = 0;; ++n) {
        Building b;
        b.section = numbered("Building", n);
        b.x = num(m.file, b.section, "x"), b.y = num(m.file, b.section, "y");
        if (!b.x && !b.y) break;
        b.type = str(m.file, b.section, "type");
        const std::string bf = "data/GameObject/Building/" + b.type + ".ini";
        b.kind = num(bf, "main", "nTypeObject");
        b.node = num(m.file, b.section, "node");
        b.click = num(m.file, b.section, "nIndexArray");
        b.hx = num(bf, "status00", "x"), b.hy = num(bf, "status00", "y");
        b.hw = num(bf, "status00", "xs"), b.hh = num(bf, "status00", "ys");
        // Taken before the push, so the size is the index this building is about to get.
        m.bySection[b.section] = m.buildings.size();
        m.buildings.push_back(b);
    }
    return m;
}

// Looks a building up by its section name and gives null for an unknown one. The pointer leads
// into the Map's own vector, so the Map must outlive it.
const Building* section(const Map& m, const std::string& name) {
    auto it = m.bySection.find(name);
    return it == m.bySection.end() ? nullptr : &m.buildings[it->second];
}

// inside and street are names of building sections in the same map, to be resolved with section().
struct Animal {
    std::string section, type, inside, street;
};

// The first section without a type ends the list.
std::vector<Animal> readAnimals(const Map& m) {
    std::vector<Animal> out;
    for (int n = 0;; ++n) {
        Animal a{numbered("Animal", n), "", "", ""};
        a.type = str(m.file, a.section, "type");
        if (a.type.empty()) break;
        a.inside = str(m.file, a.section, "inside");
        a.street = str(m.file, a.section, "street");
        out.push_back(a);
    }
    return out;
}

struct Case {
    int episode, mode;
};
// Mode 0 comes before mode 1 for each episode. The balance test relies on this order when it
// compares the two.
const Case kCases[] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}};

std::string where(const Case& c) { return "e" + std::to_string(c.episode) + " mode" + std::to_string(c.mode); }

// Applied to the type of the request record that an animal's food names.
bool isFoodKind(int k) { return k == 20 || k == 21 || k == 22 || k == 23 || k == 26 || k == 27 || k == 41 || k == 42 || k == 43; }

}  // namespace

TEST(SampleLevels, WalkingGraphsAreConnectedAndOnScreen) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(where(c));
        const Map m = readMap(c.episode, c.mode);
        // Asserted, not just expected, because the search below starts at node 1 and needs it to
        // exist.
        ASSERT_GE(m.nodes, 20);
        ASSERT_LE(m.nodes, 40);
        for (int i = 0; i < m.nodes; ++i) {
            // A keeper stands with his figure's top-left on the node.
            EXPECT_GE(m.pos[i].first, 0) << i;
            // The figure's width is taken off the 800 pixels, so that its right side stays on the
            // screen too.
            EXPECT_LE(m.pos[i].first, 800 - kSdKeeperW) << i;
            EXPECT_GE(m.pos[i].second, 0) << i;
            EXPECT_LE(m.pos[i].second, 600 - kSdKeeperH) << i;
            EXPECT_FALSE(m.links[i].empty()) << i;
            for (int j : m.links[i]) {
                // These two must stop the test, as j is used as an index further down.
                ASSERT_GE(j, 0) << "node " << i << " has an item that is no node number";
                ASSERT_LT(j, m.nodes) << i;
                EXPECT_NE(j, i);
            }
        }
        // The search cuts every route at node 0: it must be a dead end.
        std::set<int> zeroNeighbours;
        // A link may be written at either end or at both, so both directions are looked at. The
        // set counts 0 to 5 and 5 to 0 as one neighbour.
        for (int i = 0; i < m.nodes; ++i)
            for (int j : m.links[i]) {
                if (i == 0) zeroNeighbours.insert(j);
                if (j == 0) zeroNeighbours.insert(i);
            }
        EXPECT_EQ(zeroNeighbours.size(), 1u);
        // Every link is entered both ways here, so the search treats a one-way entry as walkable
        // in both directions.
        std::vector<std::set<int>> adj((size_t)m.nodes);
        for (int i = 0; i < m.nodes; ++i)
            for (int j : m.links[i]) adj[(size_t)i].insert(j), adj[(size_t)j].insert(i);
        // A breadth-first search from node 1. Node 0 would also reach everything, but the game's
        // routes do not pass through it.
        std::vector<int> seen((size_t)m.nodes, 0), queue{1};
        seen[1] = 1;
        // The queue grows while it is walked, hence the index instead of an iterator. A node is
        // marked when it is pushed and so enters once, which makes the final queue size the number
        // of nodes reached.
        for (size_t q = 0; q < queue.size(); ++q)
            for (int j : adj[(size_t)queue[q]])
                if (!seen[(size_t)j]) seen[(size_t)j] = 1, queue.push_back(j);
        EXPECT_EQ((int)queue.size(), m.nodes) << "some nodes cannot be reached";
        for (int h = 0; h < 2; ++h) {
            // Both keepers need a start node other than 0, which is also what an absent entry
            // gives.
            const int node = num(m.file, numbered("Hero", h), "PositionNode");
            EXPECT_GT(node, 0);
            EXPECT_LT(node, m.nodes);
        }
    }
}

TEST(SampleLevels, BuildingsHaveTheirFilesNodesAndUniqueClickIds) {
    const std::map<std::string, Record> records = requestRecords();
    for (const Case& c : kCases) {
        SCOPED_TRACE(where(c));
        const Map m = readMap(c.episode, c.mode);
        // Fresh for each map: a click id has to be unique within its map but may return in
        // another.
        std::set<int> ids, kinds;
        for (const Building& b : m.buildings) {
            SCOPED_TRACE(b.section + " " + b.type);
            const std::string bf = "data/GameObject/Building/" + b.type + ".ini";
            ASSERT_TRUE(fs::is_regular_file(path(bf)));
            EXPECT_TRUE(spriteExists(str(bf, "status00", "normal")));
            EXPECT_TRUE(spriteExists(str(bf, "status00", "active")));
            EXPECT_GT(b.hw, 0);
            EXPECT_GT(b.hh, 0);
            // Node 0 is excluded as the dead end, and an absent node entry reads as 0 as well.
            EXPECT_GE(b.node, 1);
            EXPECT_LT(b.node, m.nodes);
            kinds.insert(b.kind);
            // 14 is a cage and 15 a house, the two kinds that the click map marks.
            if (b.kind == 14 || b.kind == 15) {
                EXPECT_GT(b.click, 0);
                EXPECT_TRUE(ids.insert(b.click).second) << "click id used twice";
                // The click map stores '0' plus the id in one byte. As '0' is 48, the highest id
                // that fits is 207.
                EXPECT_LE('0' + b.click, 255);
            }
            // A bought service finds its building by the request of its name.
            auto r = records.find(b.type);
            // Kinds 45 and 46 are let off along with houses and cages. Any other building needs a
            // record under its type's name, with the same kind and sub type 3.
            if (b.kind != 14 && b.kind != 15 && b.kind != 45 && b.kind != 46) {
                ASSERT_NE(r, records.end());
                EXPECT_EQ(r->second.type, b.kind);
                EXPECT_EQ(r->second.subType, 3);
            }
            // This second sprite is optional; it is checked only where a map gives one.
            const std::string cage = str(m.file, b.section, "sprActiveSecond");
            if (!cage.empty()) { EXPECT_TRUE(spriteExists(cage)); }
        }
        // Every map, in both modes, must have at least one building of each of these kinds.
        for (int k : {1, 4, 44, 50, 51, 57, 58, 45, 46}) EXPECT_TRUE(kinds.count(k)) << "no building of kind " << k;
    }
}

TEST(SampleLevels, AnimalsLiveInTheirOwnHousesAndCagesAndEatRequestItems) {
    const std::map<std::string, Record> records = requestRecords();
    for (const Case& c : kCases) {
        SCOPED_TRACE(where(c));
        const Map m = readMap(c.episode, c.mode);
        const std::vector<Animal> animals = readAnimals(m);
        ASSERT_FALSE(animals.empty());
        // Points into animals, which is not changed afterwards, so the pointers hold for the whole
        // round.
        std::map<std::string, const Animal*> byType;
        for (const Animal& a : animals) byType[a.type] = &a;
        for (const Animal& a : animals) {
            SCOPED_TRACE(a.section + " " + a.type);
            const SdSpecies* sp = sdFindSpecies(a.type.c_str());
            ASSERT_NE(sp, nullptr);
            // Both names are resolved in the animal's own map, so a house known only to another
            // episode gives null here.
            const Building* house = section(m, a.inside);
            const Building* cage = section(m, a.street);
            ASSERT_NE(house, nullptr);
            ASSERT_NE(cage, nullptr);
            EXPECT_EQ(house->kind, 15);
            EXPECT_EQ(cage->kind, 14);
            // The species file, once written, must agree on the food.
            const std::string af = "data/GameObject/Animal/" + a.type + "/" + a.type + ".ini";
            // Until the species file exists, the food from the species table stands in, so the
            // test works at either stage of the generation.
            const std::string food = fs::is_regular_file(path(af)) ? str(af, "main", "name_food") : sp->food;
            auto r = records.find(food);
            ASSERT_NE(r, records.end()) << food;
            EXPECT_TRUE(isFoodKind(r->second.type)) << food;
            // Only a baby's species entry names an adult. That adult must have its own section in
            // this map, with the same house and cage.
            if (sp->adult) {
                // A baby grows into the adult of its own map section.
                auto adult = byType.find(sp->adult);
                ASSERT_NE(adult, byType.end());
                EXPECT_EQ(adult->second->inside, a.inside);
                EXPECT_EQ(adult->second->street, a.street);
            }
        }
        // No two species share a house or a cage.
        std::map<std::string, std::string> owner;
        for (const Animal& a : animals) {
            const SdSpecies* sp = sdFindSpecies(a.type.c_str());
            // A baby counts under its adult's name, so the two may share a place while a different
            // species may not.
            const std::string adult = sp && sp->adult ? sp->adult : a.type;
            for (const std::string& place : {a.inside, a.street}) {
                // emplace keeps the first owner and reports a later one as not fresh; that one
                // passes only if it belongs to the same adult.
                auto [it, fresh] = owner.emplace(place, adult);
                EXPECT_TRUE(fresh || it->second == adult) << place;
            }
        }
    }
}

TEST(SampleLevels, ClickMapsMarkEveryHouseAndCageOverItsHitBox) {
    for (int e = 1; e <= 3; ++e) {
        SCOPED_TRACE(e);
        const Map m = readMap(e, 0);
        const std::string file = str(m.file, "main", "map_select");
        std::ifstream f(path(file), std::ios::binary);
        const std::vector<unsigned char> map((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // One byte for each of 800 by 600 pixels. It has to stop the test, since at() indexes
        // without a check.
        ASSERT_EQ(map.size(), 480000u);
        // Columns follow one another, 600 bytes each: the pixel at 2,5 is byte 2 * 600 + 5 = 1205.
        auto at = [&](int x, int y) { return map[(size_t)x * 600 + y]; };  // by column
        std::vector<int> countOf(256, 0);
        for (unsigned char v : map) ++countOf[v];
        // More than a fifth of the 480000 pixels must be open park.
        EXPECT_GT(countOf[kSdClickPark], 100000);
        EXPECT_GT(countOf[kSdClickOutside], 0);
        for (const Building& b : m.buildings) {
            // Click id 0 means the building has no mark on the map.
            if (!b.click) continue;
            SCOPED_TRACE(b.section);
            const int id = '0' + b.click;
            int inside = 0;
            // Both ends are included, so a box 40 by 30 covers 41 * 31 = 1271 pixels.
            for (int x = b.x + b.hx; x <= b.x + b.hx + b.hw; ++x)
                for (int y = b.y + b.hy; y <= b.y + b.hy + b.hh; ++y) {
                    ASSERT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 600);
                    inside += at(x, y) == id;
                }
            // The whole box, edges included, and nothing of it elsewhere.
            EXPECT_EQ(inside, (b.hw + 1) * (b.hh + 1));
            // The count over the whole map equals the count inside the box, so no pixel with this
            // id lies elsewhere.
            EXPECT_EQ(countOf[(size_t)id], inside);
        }
    }
}

TEST(SampleLevels, BalanceGivesEveryLevelItsDaySlotsBonusesAndPuddles) {
    const std::map<std::string, Record> records = requestRecords();
    for (const Case& c : kCases) {
        SCOPED_TRACE(where(c));
        const Map m = readMap(c.episode, c.mode);
        const std::string bal = "data/Episodes/e" + std::to_string(c.episode) + "/balance-levels-mode" +
                                std::to_string(c.mode) + ".ini";
        // Mode 0 is the measure for mode 1. In a mode 0 round both names lead to the same file.
        const std::string easy = "data/Episodes/e" + std::to_string(c.episode) + "/balance-levels-mode0.ini";
        // The table starts at index 0, the episodes at 1.
        const SdEpisode& ep = kSdEpisodes[c.episode - 1];
        // The go-to-street draw needs a nonzero slot for every animal.
        for (int i = 1; i <= 10; ++i) EXPECT_GT(num(bal, "time_GO_STREET", numbered("Animal", i)), 0) << i;
        // The slots checked above end at ten, so a map may not hold more animals than that.
        EXPECT_LE(readAnimals(m).size(), 10u);
        // As with the node links, the added comma closes the last item. An empty list gives one
        // empty item, which atoi turns into 0 and the check below refuses.
        const std::string nodes = str(bal, "bonus", "nodes") + ",";
        size_t start = 0;
        for (size_t comma; (comma = nodes.find(',', start)) != std::string::npos; start = comma + 1) {
            const int n = std::atoi(nodes.substr(start, comma - start).c_str());
            EXPECT_GT(n, 0);
            EXPECT_LT(n, m.nodes);
        }
        // The seven ranges cover levels 1 to 39 without a gap or an overlap.
        static const char* const kRanges[7] = {"level_1_3",   "level_4_7",   "level_8_13", "level_14_20",
                                               "level_21_26", "level_27_33", "level_34_39"};
        for (const char* r : kRanges) {
            // g0[0] can be read in mode 1 without its own size check: the mode 0 round came first
            // and would have ended the test if the easy pair were not complete.
            const std::vector<int> g = ints(str(bal, "main", r)), g0 = ints(str(easy, "main", r));
            ASSERT_EQ(g.size(), 2u) << r;
            EXPECT_LT(g[0], g[1]) << r;
            if (c.mode == 1) { EXPECT_GT(g[0], g0[0]) << r; }
            EXPECT_EQ(ints(str(bal, "main", std::string("Penalty_") + r)).size(), 2u) << r;
        }
        for (int l = ep.first; l <= ep.last; ++l) {
            SCOPED_TRACE(l);
            // Mode 1 may keep the day of mode 0 or shorten it, but not lengthen it, and both stay
            // between 120 and 300.
            const int day = num(bal, "main", "time_level_" + numbered("", l));
            EXPECT_GE(day, 120);
            EXPECT_LE(day, 300);
            if (c.mode == 1) { EXPECT_LE(day, num(easy, "main", "time_level_" + numbered("", l))); }
            // Every gated name is a record.
            const std::string gate = str(bal, "EnabledRequest", numbered("level", l)) + " ";
            size_t s = 0;
            for (size_t sp; (sp = gate.find(' ', s)) != std::string::npos; s = sp + 1)
                if (sp > s) { EXPECT_TRUE(records.count(gate.substr(s, sp - s))) << gate; }
            // The first puddle stands for the level's whole set. Where it exists, there must also
            // be a puddle sprite and a rain entry for the level.
            const std::string first = numbered("Puddle", l) + "_00";
            if (!str(bal, "rain", first).empty()) {
                EXPECT_TRUE(spriteExists(str(bal, "rain", "sprPuddle00")));
                EXPECT_FALSE(str(bal, "rain", numbered("level", l)).empty()) << "puddles on a dry day";
            }
        }
    }
}

TEST(SampleLevels, PurchasesRequestsKeepersAndFontNameWhatExists) {
    const std::map<std::string, Record> records = requestRecords();
    for (const auto& [name, r] : records) {
        SCOPED_TRACE(name);
        EXPECT_NE(r.type, 0);
        EXPECT_GE(r.subType, 1);
        EXPECT_LE(r.subType, 3);
        // Sub type 3 and these kinds must go together in both directions: neither may occur
        // without the other.
        const bool miniGame = r.type == 1 || r.type == 4 || r.type == 44 || r.type == 50 || r.type == 51 ||
                              r.type == 57 || r.type == 58;
        EXPECT_EQ(r.subType == 3, miniGame);
    }
    // Goes over the sections again by number, because the map of records keeps neither their
    // numbers nor their sprites.
    for (int n = 0; n < (int)records.size(); ++n) {
        const std::string sec = numbered("request", n), name = str(kSdRequestFile, sec, "name");
        SCOPED_TRACE(name);
        // The three house records need ten sprites, numbered 0 to 9; any other record needs only
        // sprite 0.
        const bool house = name == "home" || name == "house_in" || name == "house_out";
        for (int s = 0; s < (house ? 10 : 1); ++s) EXPECT_TRUE(spriteExists(str(kSdRequestFile, sec, numbered("sprite", s)))) << s;
        const std::string anim = str(kSdRequestFile, sec, "SpriteAnim");
        if (!anim.empty()) { EXPECT_TRUE(spriteExists(anim)); }
    }
    EXPECT_TRUE(records.count("home") && records.count("house_in") && records.count("house_out"));
    for (int e = 1; e <= 3; ++e) {
        SCOPED_TRACE(e);
        const Map m = readMap(e, 0);
        const std::string start = "data/Episodes/e" + std::to_string(e) + "/StartGame.ini";
        std::set<int> kinds;
        // Each list in StartGame.ini ends at its first empty entry. The values are section names
        // of the map, not building types.
        for (int i = 0; !str(start, "PurchaseBuild", numbered("building", i)).empty(); ++i) {
            const Building* b = section(m, str(start, "PurchaseBuild", numbered("building", i)));
            ASSERT_NE(b, nullptr);
            kinds.insert(b->kind);
        }
        // 46 is the food store's kind; it must be among the buildings owned at the start.
        EXPECT_TRUE(kinds.count(46)) << "keeper 0 has no food store";
        for (int i = 0; !str(start, "PurchaseRequest", numbered("request", i)).empty(); ++i)
            EXPECT_TRUE(records.count(str(start, "PurchaseRequest", numbered("request", i))));
        // Counted so that an empty list, which the loop would pass without a check, still fails
        // below.
        int animals = 0;
        for (int i = 0; !str(start, "PurchaseAnimals", numbered("Animal", i)).empty(); ++i, ++animals) {
            const std::string sec = str(start, "PurchaseAnimals", numbered("Animal", i));
            EXPECT_FALSE(str(m.file, sec, "type").empty()) << sec;
        }
        EXPECT_GE(animals, 1);
        // The market's buildings stand where a map section says, or at
        // the coordinates of a map building of their type.
        const std::string market = "data/Episodes/e" + std::to_string(e) + "/market.ini";
        int literal = 0;
        for (const char* type : kSdServiceTypes) {
            const std::string pos = str(market, type, "pos_1");
            // Gives null when pos is a pair of coordinates; the loop below then looks for the
            // building by place.
            const Building* b = section(m, pos);
            if (!pos.empty() && pos[0] >= '0' && pos[0] <= '9') {
                // "120,340" matches a building of this type whose x is 120 and y is 340. The text
                // must match exactly, so a space after the comma would find nothing.
                ++literal;
                for (const Building& c : m.buildings)
                    if (c.type == type && std::to_string(c.x) + "," + std::to_string(c.y) == pos) b = &c;
            }
            ASSERT_NE(b, nullptr) << type;
            // Matters for a spot given by section name, where the type has not been compared yet.
            EXPECT_EQ(b->type, type);
        }
        EXPECT_GE(literal, 1) << "no spot given by coordinates";
    }
    for (const char* hero : {"data/GameObject/Hero/Hero.ini", "data/GameObject/Hero1/Hero1.ini"}) {
        SCOPED_TRACE(hero);
        EXPECT_GT(num(hero, "main", "speed"), 0);
        // A keeper needs a picture for each of the nine statuses, 0 to 8.
        for (int s = 0; s <= 8; ++s) EXPECT_TRUE(spriteExists(str(hero, numbered("status", s), "normal"))) << s;
    }
    const std::string font = str("game.ini", "main", "font_exellent");
    EXPECT_TRUE(spriteExists(font));
    // Drops the three letters of the extension and keeps the dot, so "a.tga" leads to "a.fh"
    // beside it.
    EXPECT_TRUE(fs::is_regular_file(path(font.substr(0, font.size() - 3) + "fh")));
}

// The map between levels shows every episode's animals: each arriving one
// is bought under its episode map's baby section (as the map resolves it),
// one of them on a level with a hidden-picture game, and every picture it
// names exists under a name a pack entry holds.
TEST(SampleLevels, TheMapBetweenLevelsShowsEveryEpisodesAnimalsWithTheirBabies) {
    const std::string ini = "data/interface/mapbetweenlevel/mapbetweenlevel.ini";
    const std::string translation = "data/translation.ini";
    // Checks one picture name as written in the ini; the limit of 61 counts the full text, with
    // any period and frame suffix.
    auto picture = [](const std::string& name) {
        EXPECT_TRUE(spriteExists(name)) << name;
        EXPECT_LE(name.size(), 61u) << name;
    };
    for (int l = 1; l <= 39; ++l) EXPECT_EQ(ints(str(ini, numbered("level", l), "posStage")).size(), 2u) << l;
    std::vector<std::vector<std::string>> records;  // x, y, later, reached, type, level
    for (int n = 0;; ++n) {
        const std::string sec = numbered("Animal", n), data = str(ini, sec, "DataMap");
        if (data.empty()) break;
        char later[256] = {}, reached[256] = {};
        int x = 0, y = 0;
        // Two numbers and two picture names, separated by spaces, so a name cannot contain one.
        // The 255 in the format leaves room for the terminator in the 256-byte buffers.
        ASSERT_EQ(std::sscanf(data.c_str(), "%d %d %255s %255s", &x, &y, later, reached), 4) << sec;
        picture(later);
        picture(reached);
        picture(str(ini, sec, "spr_icon"));
        EXPECT_EQ(num(ini, sec, "add_draw"), 6) << sec;
        const std::string desc = str(ini, sec, "desc");
        // desc is a key into the translation file, and its text must not be empty.
        EXPECT_NE(iniGetWText(path(translation).c_str(), desc.c_str())[0], u'\0') << desc;
        // Index 0 is the species and index 1 its level as text, the two values compared with the
        // campaign table below.
        records.push_back({str(ini, sec, "type"), std::to_string(num(ini, sec, "LevelEnabled"))});
    }
    // Runs on across the episodes, so the ini must list the animals in the same order as the
    // campaign table does.
    size_t at = 0;
    for (int e = 1; e <= 3; ++e) {
        SCOPED_TRACE(e);
        const SdEpisode& ep = kSdEpisodes[e - 1];
        int onBonus = 0;
        for (const SdArrival& a : ep.animals) {
            ASSERT_LT(at, records.size());
            EXPECT_EQ(records[at][0], a.species);
            const int level = std::atoi(records[at][1].c_str());
            EXPECT_EQ(level, a.level);
            ++at;
            if (!a.level) continue;  // in the park from the episode's start, never presented
            EXPECT_GT(level, ep.first) << "the first level's purchases start the episode afresh";
            EXPECT_LE(level, ep.last);
            for (int mode = 0; mode < 2; ++mode) {
                const Map m = readMap(e, mode);
                // Both modes are visited, but only mode 0 adds to the count, so one arrival is
                // counted once at most.
                if (num(m.file, "HiddenPictureGame", numbered("level", level)) != 0) onBonus += mode == 0;
                std::string bought;
                // Takes the first section whose type is the species name plus "_baby", ignoring
                // case: "Lion" would match "lion_baby".
                for (const Animal& an : readAnimals(m))
                    if (bought.empty() && strcasecmp(an.type.c_str(), (std::string(a.species) + "_baby").c_str()) == 0)
                        bought = an.section;
                EXPECT_FALSE(bought.empty()) << a.species << " has no baby section in " << m.file;
            }
        }
        EXPECT_EQ(onBonus, 1) << "one arrival after a hidden-picture game";
    }
    // Every record has been matched with an arrival, so the ini holds none beyond the campaign's.
    EXPECT_EQ(at, records.size());
}
