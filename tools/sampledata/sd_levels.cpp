// The campaign's level data: for each episode the park's map (both
// difficulties) and click map, the level and animal balance files, the
// starting purchases and the market's items; the shared request file and
// the power-up percentages; the building files of every park.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_building_day.h"
#include "tools/sampledata/sd_campaign.h"
#include "tools/sampledata/sd_ini_text.h"
#include "tools/sampledata/sd_level_art.h"
#include "tools/sampledata/sd_market.h"
#include "tools/sampledata/sd_park_layout.h"
#include "tools/sampledata/sd_park_life.h"

namespace {

// Builds the text files and click maps of episodes 1 to 3 and writes them below outDir. The
// generator at the end builds one SdPark per episode and passes it to the map, balance, purchase
// and building functions, so node numbers, section names and click ids agree between the files.
// The text functions fill an SdIniText and return its string, leaving the disk to the generator.
// The map and the starting purchases both number animals through animalSections, so a change of
// order there reaches both. The ok flag runs through the whole generator: after one failed write
// no later one is tried.
const char* const kRangeNames[7] = {"level_1_3",   "level_4_7",   "level_8_13", "level_14_20",
                                    "level_21_26", "level_27_33", "level_34_39"};

// The 17 request names of the balance files with the record each maps to.
struct BalanceRequest {
    // Used as the front half of two keys in animalBalanceText: "Hungry" gives Hungry_time_action
    // and Hungry_Priority.
    const char* key;
    int actionMin, actionMax;  // ms of service
    // The starting value only; animalBalanceText sets it to 0 or replaces it for some species.
    int priority;
};
// The bound is written out, so a row taken away without lowering the 17 would leave a null key at
// the end, and animalBalanceText builds a std::string from each key.
const BalanceRequest kBalanceRequests[17] = {
    {"Hungry", 3000, 4000, 6},   {"Water", 2500, 3500, 5},    {"Relax", 3000, 4000, 2},
    {"Bottle", 3000, 4000, 6},   {"Service", 3500, 4500, 2},  {"Net", 3500, 4500, 2},
    {"Clean", 3500, 4500, 3},    {"Diapers", 3000, 4000, 4},  {"Hammer", 4000, 5000, 2},
    {"Spade", 3000, 4000, 2},    {"Hospital", 5000, 7000, 1}, {"Shower", 5000, 7000, 3},
    {"House_Run", 5000, 7000, 2}, {"Dryer", 4000, 6000, 2},   {"CutNail", 4000, 6000, 2},
    {"Music", 5000, 7000, 1},    {"Puzzle", 5000, 7000, 1},
};

// The keepers' services a level allows; the animals' foods, bottles and
// diapers and the bought mini-game buildings are switched on by loading.
// The first day asks for food only: every order comes from the panel's
// first tab and keeper 0's store.
std::string enabledRequests(int level) {
    // The order is the order of unlocking, because a level takes the first count names.
    static const char* const kSteps[7] = {"water", "clean", "shovel", "service", "net", "hammer", "relax"};
    // Level 1 gets none, level 4 gets "water clean shovel", and from level 8 on the list is
    // complete.
    const int count = level <= 13 ? std::min(7, level - 1) : 7;
    std::string s;
    // The std::string around the name is needed: two plain character pointers cannot be added.
    for (int i = 0; i < count; ++i) s += (i ? " " : "") + std::string(kSteps[i]);
    return s;
}

// Turns a node's foot point into the top left corner of a keeper standing on it: half the keeper's
// width to the left, the full height up. The flag y picks the coordinate, and the result is text
// ready for an ini value.
std::string nodeTopLeft(const SdParkNode& n, bool y) {
    return std::to_string(y ? n.fy - kSdKeeperH : n.fx - kSdKeeperW / 2);
}

// ------------------------------------------------------------------ map

struct AnimalSection {
    // The fields house and cage hold section names of buildings, not their types; section stays
    // empty until animalSections has the full list.
    std::string section, type, house, cage;
};

// Lists the park's animals in the order in which they are numbered. A species with a nonzero level
// gives two entries, the baby before the adult, both with the same house and cage; the others give
// one. If only the second species has a baby, the order is first adult, second baby, second adult.
std::vector<AnimalSection> animalSections(const SdPark& park) {
    std::vector<AnimalSection> out;
    // Episodes count from 1 and the table from 0.
    const SdEpisode& ep = kSdEpisodes[park.episode - 1];
    for (int i = 0; i < 5; ++i) {
        const std::string sp = ep.animals[i].species;
        // The park has to hold a cage and a house for each of the five species, since both
        // pointers are used without a test.
        const SdParkBuilding* cage = park.find("cage_" + sp);
        const SdParkBuilding* house = park.find("house_" + sp);
        if (ep.animals[i].level) out.push_back({"", sp + "_baby", house->section, cage->section});
        out.push_back({"", sp, house->section, cage->section});
    }
    // Numbering waits until the list is complete, so an animal's number is its position. A new
    // entry near the front shifts the sections of those behind it.
    for (size_t i = 0; i < out.size(); ++i) out[i].section = sdNumbered("Animal", (int)i);
    return out;
}

// Writes one park map. The mode reaches just one key, AmendmentNumberRequest in the animal
// sections, so the maps of the two difficulties are otherwise the same.
std::string mapText(const SdPark& park, int mode) {
    const int e = park.episode;
    const std::string dir = sdEpisodeDir(e);
    SdIniText ini;
    ini.section("main")
        .key("request", kSdRequestFile)
        .key("background", dir + "/park.jpg")
        .key("map_select", dir + "/clickmap.bin");
    const std::vector<SdStaticPicture> statics = sdParkStatics(park);
    // Static pictures are numbered from 1, while nodes, heroes and animals start at 0.
    for (size_t i = 0; i < statics.size(); ++i)
        ini.section(sdNumbered("static_img", (int)i + 1))
            .key("spr", statics[i].name)
            .key("x", statics[i].x)
            .key("y", statics[i].y)
            .key("add_draw", statics[i].layer);
    // A node's section number is its index in park.nodes. The links below and the bonus nodes in
    // levelBalanceText use the same indexes, so reordering the nodes changes the meaning of all of
    // them.
    for (size_t i = 0; i < park.nodes.size(); ++i) {
        const SdParkNode& n = park.nodes[i];
        std::string links;
        for (int l : n.links) links += (links.empty() ? "" : ",") + std::to_string(l);
        ini.section(sdNumbered("node", (int)i)).key("x", nodeTopLeft(n, false)).key("y", nodeTopLeft(n, true)).key("connect", links);
    }
    for (int h = 0; h < 2; ++h)
        ini.section(sdNumbered("Hero", h)).key("status", 8).key("PositionNode", park.heroNode[h]);
    for (size_t i = 0; i < park.buildings.size(); ++i) {
        const SdParkBuilding& b = park.buildings[i];
        const bool cage = b.kind == 14, house = b.kind == 15;
        // The click id written as nIndexArray is the one clickMap paints over the building's hit
        // box, which ties the two files together.
        ini.section(b.section)
            .key("x", b.x)
            .key("y", b.y)
            .key("status", 0)
            .key("type", b.type)
            .key("node", b.node)
            .key("nIndexArray", b.clickId);
        // The head point is where the animal's head is when it stands at
        // its spot; the bubble floats above it.
        const int animalX = b.w / 2, animalY = cage ? b.h / 2 + 8 : b.h / 2;
        // A cage 160 pixels high puts the animal at 160 / 2 + 8 = 88 and its head at 58. In other
        // buildings the head height is fixed at 6, whatever their size.
        ini.key("x_head", animalX).key("y_head", cage ? animalY - 30 : 6);
        ini.key("radius_request", cage ? "40" : "30").key("corner_request", cage ? "70" : "90");
        ini.key("x_animal", animalX).key("y_animal", animalY);
        ini.key("x_active", animalX - 35).key("y_active", animalY + 10);
        ini.key("sprActiveSecond", cage ? sdBuildingActivePicture(b.type) : std::string());
        // These are park coordinates, with b.x and b.y added in, whereas the head, animal and
        // active points above are measured from the building's own corner.
        ini.key("x_sprActiveSecond", cage ? b.x : 0).key("y_sprActiveSecond", cage ? b.y : 0);
        // Each house slot owns two neighbouring picture numbers: slot 3 gives 6 for in and 7 for
        // out. The ten sprites that requestText writes for types 14 and 15 therefore cover slots 0
        // to 4.
        ini.key("VariantHouseIn", house ? b.slot * 2 : 0).key("VariantHouseOut", house ? b.slot * 2 + 1 : 0);
        if (cage) {
            // Litter and dirt on the floor, dung by the back fence.
            ini.triple("CellTrashObject00", 1, 20, b.h - 34).triple("CellTrashObject01", 2, b.w - 52, b.h - 30);
            ini.triple("CellTrashObject02", 4, b.w / 2 - 10, 24).triple("CellTrashObject03", 1, b.w / 2 + 10, b.h - 40);
            // The trash cells above are offsets inside the cage, but the cleaning places are park
            // coordinates and need b.x and b.y.
            ini.pair("CellCleanService00", b.x + 18, b.y + b.h - 20).pair("CellCleanService01", b.x + b.w - 36, b.y + b.h - 20);
        }
        if (house) {
            ini.triple("CellTrashObject00", 3, 8, b.h - 30).triple("CellTrashObject01", 3, b.w - 30, 20);
            // As with the cages, the trash is placed inside the building and the hammer place in
            // the park.
            ini.pair("CellHammer00", b.x + b.w / 2 - 10, b.y + b.h - 10);
        }
        // The crow perches on the roof: its perched, caw and kicked statuses.
        ini.triple("CrowIdle", kSdCrowPerched, kSdCrowCaw, kSdCrowKicked).pair("CrowPos", b.w / 2 - 20, -24);
        // Both request positions are written for every building, not just cages and houses, and
        // are park coordinates. The hammer's lies 8 pixels above the top edge, the cleaning one 12
        // below it.
        ini.pair("posRequestCleanService", b.x + b.w / 2, b.y + 12);
        ini.pair("posRequestHammer", b.x + b.w / 2, b.y - 8);
    }
    for (const AnimalSection& a : animalSections(park)) {
        ini.section(a.section)
            .key("type", a.type)
            .key("status", 0)
            .key("AmendmentNumberRequest", mode)
            .key("trastClean", "");
        for (const char* k : {"offset_puzzle", "offset_music", "offset_shower", "offset_hospital", "offset_house_run",
                              "offset_dryer", "offset_CutNail"})
            ini.pair(k, 0, -6);
        // These name the building sections written above, so they must stay section names; a
        // building type here would point at nothing in this file.
        ini.key("inside", a.house).key("street", a.cage).key("street_status", 0);
        ini.key("x_animal", 0).key("y_animal", 0).key("x_active", 0).key("y_active", 0);
    }
    const SdEpisode& ep = kSdEpisodes[e - 1];
    ini.section("comics");
    // The level with the comic gets the episode's number and the others 0, so each level of the
    // episode has a key.
    for (int l = ep.first; l <= ep.last; ++l) ini.key(sdNumbered("level", l), l == ep.comicLevel ? e : 0);
    ini.section("HiddenPictureGame");
    for (int l = ep.first; l <= ep.last; ++l) ini.key(sdNumbered("level", l), sdHiddenPictureGame(l));
    // Radius, centre, start and end angle, step: the sun climbs over the
    // left of the park in the morning and sinks on the right at night.
    ini.section("Sunny")
        .key("spr", kSdSunPicture)
        .key("sunrise", "640 400 700 2.35 1.95 0.0015")
        .key("evening", "640 400 700 1.15 0.75 0.0015");
    ini.section("sky").key("rangeY", "24 64").key("rangeSpeedFly", "15 35");
    for (int i = 0; i < 3; ++i) ini.key(sdNumbered("sprCloud", i), kSdCloudPictures[i]);
    return ini.str();
}

// Bytes by column: x * 600 + y.
std::vector<uint8_t> clickMap(const SdPark& park) {
    // Starts with everything outside and paints over it: first the park, then the buildings. Where
    // two hit boxes overlap, the building later in park.buildings wins.
    std::vector<uint8_t> m((size_t)kSdClickW * kSdClickH, kSdClickOutside);
    // The right and lower bounds are exclusive. Clipping to the map lets a hit box hang over the
    // edge without writing outside the vector.
    auto fill = [&](int x0, int y0, int x1, int y1, uint8_t v) {
        for (int x = std::max(0, x0); x < std::min(kSdClickW, x1); ++x)
            for (int y = std::max(0, y0); y < std::min(kSdClickH, y1); ++y) m[(size_t)x * kSdClickH + y] = v;
    };
    fill(16, 52, 784, 532, kSdClickPark);
    for (const SdParkBuilding& b : park.buildings) {
        // A click id of 0 marks a building that leaves no trace in the click map.
        if (!b.clickId) continue;
        const SdBox hb = sdParkHitBox(b);
        // The hit box test includes its far edges.
        fill(b.x + hb.x, b.y + hb.y, b.x + hb.x + hb.w + 1, b.y + hb.y + hb.h + 1, (uint8_t)('0' + b.clickId));
    }
    return m;
}

// ------------------------------------------------------------------ balance

std::string schedule(int count, const int (*ranges)[2], int yMin = -1, int yMax = -1) {
    // Holds a single range at a time, so its size sets no limit on count.
    char buf[128];
    // The count comes first, then that many ranges, then the optional pair of heights: two flights
    // with heights 60 and 140 give "2 15-25 55-65 60 140". The ranges array must have at least
    // count rows.
    std::string s = std::to_string(count);
    for (int i = 0; i < count; ++i) {
        std::snprintf(buf, sizeof buf, " %02d-%02d", ranges[i][0], ranges[i][1]);
        s += buf;
    }
    // A negative yMin, the default, leaves the heights out; yMax is not looked at by itself.
    if (yMin >= 0) s += " " + std::to_string(yMin) + " " + std::to_string(yMax);
    return s;
}

std::string levelBalanceText(const SdPark& park, int mode) {
    const SdEpisode& ep = kSdEpisodes[park.episode - 1];
    const bool expert = mode == 1;
    SdIniText ini;
    ini.section("PAYMENT").key("GOLD", expert ? 3 : 2).key("SILVER", expert ? 6 : 5);

    ini.section("rain");
    const bool tornado = sdIsTornadoFile(park.episode, mode), snow = sdIsSnowFile(park.episode, mode);
    // Levels without weather still get their key, with an empty value.
    for (int l = ep.first; l <= ep.last; ++l)
        ini.key(sdNumbered("level", l), sdIsWeatherLevel(park.episode, l) ? (expert ? "1.5 4 2|20-35|60-75" : "1.2 3 1|35-50")
                                                                       : "");
    ini.key("tornado", tornado ? 1 : 0).key("snow", snow ? 1 : 0);
    // The falling drops (flakes when it snows) and the rain's loop.
    ini.key("sprite", snow ? kSdSnowFlake : kSdRainDrop).key("snd", kSdRainSound);
    ini.pair("rangeCountSpade", 1, expert ? 3 : 2).pair("RangeTimeAppearance", 1500, 3000);
    // Puddles on the paths of the rainy days, and their pictures.
    if (!tornado)
        for (int l = ep.first; l <= ep.last; ++l) {
            if (!sdIsWeatherLevel(park.episode, l)) continue;
            // The count starts again for each level, so each rainy day has its own puddles from 0
            // up.
            int i = 0;
            // Takes every fourth node from node 1, at most six: 1, 5, 9, 13, 17 and 21 if the park
            // has that many. Even puddles are moved left of the node and odd ones right.
            for (size_t n = 1; n < park.nodes.size() && i < 6; n += 4)
            {
                // On the path beside the node, never past the park's edges.
                const int x = std::clamp(park.nodes[n].fx + (i % 2 ? 22 : -22), 60, 740);
                // The number i goes up only here, after x has used it to choose the side. The
                // inner name is a temporary that lives until the whole statement ends, so its
                // c_str() stays valid for the call.
                ini.pair(sdNumbered((sdNumbered("Puddle", l) + "_").c_str(), i++), x, park.nodes[n].fy + 4);
            }
        }
    for (int i = 0; i < 3; ++i) ini.key(sdNumbered("sprPuddle", i), sdPuddlePicture(i));
    ini.section("tornado").pair("rangeNumberHammer", 1, expert ? 3 : 2);
    ini.key("sprite", sdFunnelSprite()).key("SpeedMin", kSdTornadoSpeedMin).key("SpeedMax", kSdTornadoSpeedMax);
    ini.key("snd", kSdWindSound);

    ini.section("EnabledRequest");
    for (int l = ep.first; l <= ep.last; ++l) ini.key(sdNumbered("level", l), enabledRequests(l));

    ini.section("main").key("score", expert ? 60 : 50).key("bonus", 20);
    // All seven ranges go into each file, whichever episode it belongs to. The first range has
    // goals 50 and 70, the last 68 and 88; for experts these are 60 and 75, and 78 and 93.
    for (int r = 0; r < 7; ++r) {
        const int goal = 50 + r * 3 + (expert ? 10 : 0);
        ini.pair(kRangeNames[r], goal, goal + (expert ? 15 : 20));
        ini.pair(std::string("Penalty_") + kRangeNames[r], -20 - r * 5, -5 - r);
        ini.key(std::string("CrowPenalty_") + kRangeNames[r], -10 - r * 2);
    }
    for (int l = ep.first; l <= ep.last; ++l) {
        // Days grow longer through an episode; the expert's are shorter.
        const int step = l - ep.first;
        ini.key("time_level_" + sdNumbered("", l), expert ? 150 + step * 6 : 180 + step * 8);
    }
    // Waits between requests in ms by the sub-types of the request just
    // started (row) and the next one (column).
    for (const char* sec : {"timeAfterWait_Identical", "timeAfterWait_NoIdentical"}) {
        ini.section(sec);
        const bool same = sec[13] == 'I';
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b) {
                const int base = (expert ? 2500 : 4000) + (a + b) * 500 + (same ? 1000 : 0);
                ini.pair("type" + std::to_string(a) + "_" + std::to_string(b), base, base + 3000);
            }
    }
    ini.section("k_number_request")
        .key("ZeroRequest", "0.5")
        .key("OneRequest", "1.0")
        .key("TwoRequest", "1.5")
        .key("ThreeRequest", "2.5");
    // Integer division raises the count by one every four days: the fifth day of an episode gets 2
    // + 1 = 3, or 4 for experts. Level 1 has 0 in both modes.
    for (int l = ep.first; l <= ep.last; ++l)
        ini.key("level_" + sdNumbered("", l), l == 1 ? 0 : 2 + (l - ep.first) / 4 + (expert ? 1 : 0));
    // The first animals out of their houses leave after a few seconds.
    ini.section("time_GO_STREET");
    // The waits run from 2000 to 56000 in steps of 6000, and for experts from 1500 to 37500 in
    // steps of 4000.
    for (int i = 1; i <= 10; ++i) ini.key(sdNumbered("Animal", i), (expert ? 1500 : 2000) + (i - 1) * (expert ? 4000 : 6000));
    for (const char* sec : {"monkey_number_quest", "elephant_number_quest"}) {
        ini.section(sec);
        for (int l = ep.first; l <= ep.last; ++l) ini.key(sdNumbered("level", l), l - ep.first < 6 ? "1-1" : "1-2");
    }
    ini.section("bonus").key("score", expert ? 150 : 100).key("TimeFreezing", 8000).key("TimeLife", 12000);
    std::string nodes;
    // Every third node from node 1, joined with commas; node 0 is left out.
    for (size_t n = 1; n < park.nodes.size(); n += 3) nodes += (nodes.empty() ? "" : ",") + std::to_string(n);
    ini.key("nodes", nodes);
    // A count of 1 takes just the first row, so level 3 reads "1 10-20" and later levels "3 10-20
    // 40-55 70-85".
    static const int kBonus[3][2] = {{10, 20}, {40, 55}, {70, 85}};
    // The first park's pick-ups wait until its third day, one that day.
    for (int l = ep.first; l <= ep.last; ++l)
        ini.key(sdNumbered("level", l), l < 3 ? std::string() : schedule(l == 3 ? 1 : 3, kBonus));
    static const int kFlights[2][2] = {{15, 25}, {55, 65}};
    static const int kRaids[2][2] = {{30, 45}, {65, 80}};
    ini.section("crow");
    // The test is on the level number itself, so only levels 1 and 2 have a single flight; later
    // episodes start with two.
    for (int l = ep.first; l <= ep.last; ++l) ini.key(sdNumbered("level", l), schedule(l < 3 ? 1 : 2, kFlights, 60, 140));
    ini.section("crow_s").key("time01", 4000).key("time02", 3000).key("time03", 2500);
    // Here the first three days are counted within the episode, so each episode opens with three
    // empty values.
    for (int l = ep.first; l <= ep.last; ++l)
        ini.key(sdNumbered("level", l), l < ep.first + 3 ? std::string() : schedule(expert ? 2 : 1, kRaids, 90, 160));
    ini.section("MiniGame").key("Happy", 100).key("Medium", 60).key("Angry", 20);
    return ini.str();
}

// Writes a section for each species in the table, whether or not it lives in this episode's park.
std::string animalBalanceText(int episode, int mode) {
    const bool expert = mode == 1;
    SdIniText ini;
    ini.section("main").key("First_Request_time", "1500,3000");
    for (const BalanceRequest& r : kBalanceRequests)
        ini.key(std::string(r.key) + "_time_action", std::to_string(r.actionMin) + "," + std::to_string(r.actionMax));
    for (const SdSpecies& s : kSdSpecies) {
        ini.section(s.type);
        // A species that points to an adult is a baby. In the sum below a baby in the first normal
        // episode starts at 0, an adult in the third expert one at 1 + 1 + 2 = 4.
        const bool baby = s.adult != nullptr;
        // The levels' own counts ([k_number_request]) add two or more, but
        // none on the first day: an adult there eats once and goes home.
        ini.key("Number_request", (baby ? 0 : 1) + (expert ? 1 : 0) + (episode - 1));
        // Waits shrink with the episodes and in expert mode; the first
        // episode's stay at 40 s or more.
        const int wait = std::max(episode == 1 ? 40000 : 0, (expert ? 34000 : 46000) - (episode - 1) * 4000);
        // The first episode gives "46000,58000", and "40000,52000" for experts because the lower
        // limit lifts their 34000. The third expert episode gives "26000,38000".
        ini.key("time_request", std::to_string(wait) + "," + std::to_string(wait + 12000));
        ini.key("time_to_Cageanimal", "15000,25000");
        for (const BalanceRequest& r : kBalanceRequests) {
            // The rules below change this copy in order, so a later one overrides an earlier one.
            int p = r.priority;
            const std::string k = r.key;
            if (k == "Bottle" || k == "Diapers") p = baby ? p : 0;
            if (baby && (k == "Hungry" || k == "House_Run" || k == "Puzzle")) p = 0;
            if (k == "Net" && s.kind != 7 && s.kind != 11 && s.kind != 48 && s.kind != 49) p = 0;
            // Comes last on purpose of the order: for these two kinds the 4 replaces the table's 1
            // and also a 0 set by the baby rule.
            if (k == "Puzzle" && (s.kind == 9 || s.kind == 35)) p = 4;
            ini.key(k + "_Priority", p);
        }
    }
    return ini.str();
}

// ------------------------------------------------------------------ purchases

std::string startGameText(const SdPark& park) {
    const SdEpisode& ep = kSdEpisodes[park.episode - 1];
    SdIniText ini;
    ini.section("PurchaseBuild")
        .key("building00", park.find(kSdFoodStore)->section)
        .key("building01", park.find(kSdToolShed)->section);
    ini.section("PurchaseRequest");
    int r = 0;
    // Water always takes the first number; the foods follow it.
    ini.key(sdNumbered("request", r++), "water");
    std::vector<std::string> foods;
    for (const SdArrival& a : ep.animals)
        if (!a.level) {
            // The species must be in the species table, since the result is used directly.
            const std::string food = sdFindSpecies(a.species)->food;
            // Two animals that eat the same food give one request, and the foods keep the order in
            // which their animals are listed.
            if (std::find(foods.begin(), foods.end(), food) == foods.end()) foods.push_back(food);
        }
    for (const std::string& f : foods) ini.key(sdNumbered("request", r++), f);
    ini.section("PurchaseAnimals");
    int n = 0;
    // The outer loop follows the map's animal order, so the purchases do too. Babies drop out
    // because their type ends in "_baby" and matches no species name; adults of a species with a
    // nonzero level drop out by the first test.
    for (const AnimalSection& a : animalSections(park))
        for (const SdArrival& arr : ep.animals)
            if (!arr.level && a.type == arr.species) ini.key(sdNumbered("Animal", n++), a.section);
    return ini.str();
}

std::string requestText() {
    SdIniText ini;
    int n = 0;
    for (const SdRequest& r : kSdRequests) {
        ini.section(sdNumbered("request", n++)).key("name", r.name);
        // Requests of sub-type 3 and of types 14 and 15 get an empty SpriteAnim.
        const bool carried = r.subType != 3 && r.type != 14 && r.type != 15;
        ini.key("SpriteAnim", carried ? sdRequestAnim(r.name) : std::string());
        ini.key("type", r.type).key("sub_type", r.subType).key("NumberUse", r.numberUse);
        if (r.type == 14 || r.type == 15) {
            // One picture per house: VariantHouseIn/Out pick among them.
            for (int v = 0; v < 10; ++v) ini.key(sdNumbered("sprite", v), sdRequestIcon(sdNumbered(r.name, v)));
        } else {
            ini.key("sprite00", sdRequestIcon(r.name));
        }
    }
    return ini.str();
}

std::string powerupText() {
    SdIniText ini;
    ini.section("upgrade");
    static const char* const kLines[4] = {"minigame", "harisma", "boots", "stuff"};
    // The rows belong to the names above by position, and n supplies the digit: boots3 becomes 50.
    static const int kPercent[4][3] = {{10, 20, 30}, {10, 20, 35}, {20, 35, 50}, {10, 20, 30}};
    for (int l = 0; l < 4; ++l)
        for (int n = 1; n <= 3; ++n) ini.key(kLines[l] + std::to_string(n), kPercent[l][n - 1]);
    return ini.str();
}

// ------------------------------------------------------------------ building files

std::string buildingText(const SdParkBuilding& b) {
    // The same hit box that clickMap paints, so the building's file and the click map describe the
    // same area.
    const SdBox hb = sdParkHitBox(b);
    SdIniText ini;
    ini.section("main").key("nTypeObject", b.kind).key("xs", b.w).key("ys", b.h);
    // Called while [main] is the open section, as sdBuildingDayStatus is for [status00] below;
    // moving either call would put keys it adds without a section of its own elsewhere.
    sdBuildingDayMain(ini, b);
    ini.section("status00")
        .key("normal", sdBuildingPicture(b.type))
        .key("active", sdBuildingActivePicture(b.type))
        .key("x", hb.x)
        .key("y", hb.y)
        .key("xs", hb.w)
        .key("ys", hb.h);
    sdBuildingDayStatus(ini, b);
    sdBuildingDaySections(ini, b);
    return ini.str();
}

// Joins the path and reports a failure by the relative name, so callers can chain calls with &&
// and still learn which file failed.
bool writeText(const std::string& outDir, const std::string& rel, const std::string& text) {
    if (sdWriteText(outDir + "/" + rel, text)) return true;
    std::fprintf(stderr, "sampledata: cannot write %s\n", rel.c_str());
    return false;
}

}  // namespace

SD_GENERATOR(levels) {
    bool ok = writeText(outDir, kSdRequestFile, requestText()) &&
              writeText(outDir, "data/Episodes/powerup.ini", powerupText()) && sdWriteRequestPictures(outDir) &&
              sdWriteSkyAndWeatherPictures(outDir);
    // Lives outside the episode loop so that it remembers the building types of earlier parks.
    std::vector<std::string> written;
    for (int e = 1; ok && e <= 3; ++e) {
        // Built once and used for both modes and the pictures, so they all describe the same
        // layout.
        const SdPark park = sdBuildPark(e);
        const std::string dir = sdEpisodeDir(e);
        for (int mode = 0; ok && mode < 2; ++mode) {
            const std::string suffix = "-mode" + std::to_string(mode) + ".ini";
            ok = writeText(outDir, dir + "/map" + suffix, mapText(park, mode)) &&
                 writeText(outDir, dir + "/balance-levels" + suffix, levelBalanceText(park, mode)) &&
                 writeText(outDir, dir + "/balance-animals" + suffix, animalBalanceText(e, mode));
        }
        const std::vector<uint8_t> click = clickMap(park);
        ok = ok && sdWriteFile(outDir + "/" + dir + "/clickmap.bin", click.data(), click.size());
        ok = ok && writeText(outDir, dir + "/StartGame.ini", startGameText(park)) &&
             writeText(outDir, dir + "/market.ini", sdMarketItemsText(park)) && sdWriteParkPictures(outDir, park);
        // Parks share species and services: each building file once.
        for (const SdParkBuilding& b : park.buildings) {
            // The file comes from the first park that has the type, so a type needs the same size,
            // kind and hit box in each park that uses it.
            if (std::find(written.begin(), written.end(), b.type) != written.end()) continue;
            written.push_back(b.type);
            ok = ok && writeText(outDir, "data/GameObject/Building/" + b.type + ".ini", buildingText(b)) &&
                 sdWriteBuildingPictures(outDir, b) && sdWriteBuildingDayFiles(outDir, b);
        }
    }
    return ok;
}
