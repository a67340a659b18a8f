// The map between levels: the park's map with its three episode areas and
// the path of 39 level markers, the marker pictures, the nine bonus spots,
// the decorations that change once their level is reached, the animals in
// their later and reached looks with their popup pictures (from the
// campaign's arrival table), the sky (sun, corner tile, clouds), the
// popup's plate and the sparkle, the layout file, and the popup's sounds
// added to the copied data/snd/sound.ini.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_audio.h"
#include "tools/sampledata/sd_campaign.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_ini_text.h"
#include "tools/sampledata/sd_scenery.h"

namespace {

constexpr const char* kDir = "data/interface/mapbetweenlevel/";
constexpr int kMarker = 20;

struct Pos {
    int x, y;
};

// Each episode's thirteen levels run along one row of the map, rising and
// falling like a garden path; the middle row runs back from the right, so
// the path winds down the map without crossing itself.  The marker's
// top-left corner.
Pos markerPos(int level) {
    const int e = (level - 1) / 13, i = (level - 1) % 13;
    const int x = e == 1 ? 750 - i * 55 : 70 + i * 55;
    const int y = 150 + e * 150 + (int)std::lround(22.0 * std::sin(i * 0.9 + e));
    return {x - kMarker / 2, y - kMarker / 2};
}

// A bonus spot stands just above its level's marker.
Pos spotPos(int game) {
    for (int l = 1; l <= 39; ++l)
        if (sdHiddenPictureGame(l) == game) {
            const Pos p = markerPos(l);
            return {p.x, p.y - 34};
        }
    return {0, 0};
}

bool tga32(const std::string& path, const SdCanvas& c) { return sdWriteTga32(path, c.picture(), true); }

SdCanvas mapPicture() {
    SdCanvas c(800, 600, sdRgb(120, 180, 90));
    const SdCol areas[3] = {sdRgb(130, 190, 95), sdRgb(150, 185, 100), sdRgb(125, 170, 120)};
    for (int e = 0; e < 3; ++e) c.roundRect(20, 80 + e * 150, 780, 215 + e * 150, 24, areas[e]);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) c.at(x, y) = sdShade(c.at(x, y), 0.92f + 0.12f * sdNoise((float)x, (float)y, 40, 7));
    c.ellipse(700, 520, 70, 40, sdRgb(90, 150, 210));
    c.ellipse(120, 540, 50, 28, sdRgb(90, 150, 210));
    for (int l = 1; l < 39; ++l) {
        const Pos a = markerPos(l), b = markerPos(l + 1);
        c.capsule((float)a.x + 10, (float)a.y + 10, (float)b.x + 10, (float)b.y + 10, 5, sdRgb(215, 190, 140));
    }
    // The bonus spots: a light plate under each, so an unplayed one shows.
    for (int g = 1; g <= 9; ++g) {
        const Pos p = spotPos(g);
        c.disc((float)p.x + 10, (float)p.y + 10, 12, sdRgb(255, 250, 210, 0.8f));
        c.disc((float)p.x + 10, (float)p.y + 10, 8, sdRgb(220, 180, 90));
        sdText(c, "?", (float)p.x + 10, (float)p.y + 16, 14, sdRgb(255, 255, 255));
    }
    sdText(c, "Animal Park", 400, 585, 30, sdRgb(255, 250, 220), sdRgb(70, 50, 30), 2);
    return c;
}

// The marker looks: lost or not played, goal, expert, bonus, next, current.
SdCanvas marker(int kind) {
    SdCanvas c(kMarker, kMarker);
    const SdCol fills[6] = {sdRgb(150, 150, 150), sdRgb(80, 190, 80), sdRgb(250, 200, 40),
                            sdRgb(200, 120, 220), sdRgb(250, 140, 40), sdRgb(70, 130, 240)};
    c.disc(10, 10, 9.5f, sdRgb(60, 40, 20));
    c.disc(10, 10, 7.5f, fills[kind]);
    if (kind == 2) c.disc(10, 10, 3, sdRgb(255, 255, 200));
    if (kind == 5) c.disc(10, 10, 3, sdRgb(255, 255, 255));
    return c;
}

SdCanvas giftBox() {
    SdCanvas c(kMarker, kMarker);
    c.roundRect(2, 6, 18, 19, 2, sdRgb(220, 60, 80));
    c.roundRect(8, 6, 12, 19, 0, sdRgb(255, 230, 90));
    c.ellipse(7, 5, 4, 3, sdRgb(255, 230, 90));
    c.ellipse(13, 5, 4, 3, sdRgb(255, 230, 90));
    return c;
}

// Decorations: a sapling that becomes a tree, a dry hollow that becomes a
// pond, a bare pole that becomes a flag.
SdCanvas decoration(int kind, bool reached) {
    SdCanvas c(40, 40);
    if (kind == 0) {
        c.capsule(20, 38, 20, reached ? 20 : 28, 2.5f, sdRgb(110, 70, 40));
        if (reached) c.disc(20, 16, 13, sdRgb(50, 130, 50));
        else c.disc(20, 26, 5, sdRgb(120, 170, 80));
    } else if (kind == 1) {
        c.ellipse(20, 26, 18, 10, reached ? sdRgb(70, 140, 220) : sdRgb(160, 130, 90));
    } else {
        c.capsule(12, 38, 12, 4, 1.5f, sdRgb(90, 80, 70));
        if (reached) c.polygon({{13, 5}, {36, 11}, {13, 18}}, sdRgb(230, 60, 60));
    }
    return c;
}

struct Species {
    const char* type;
    SdCol body;
};
const Species kLooks[] = {
    {"panda", sdRgb(240, 240, 240)},  {"pinguin", sdRgb(40, 40, 60)},   {"elephant", sdRgb(150, 150, 165)},
    {"lion", sdRgb(220, 160, 60)},    {"zebra", sdRgb(235, 235, 235)},  {"skunk", sdRgb(50, 50, 50)},
    {"seal", sdRgb(120, 120, 140)},   {"ostrich", sdRgb(110, 90, 80)},  {"peacock", sdRgb(40, 110, 180)},
    {"monkey", sdRgb(140, 90, 50)},   {"hippopotamus", sdRgb(150, 120, 150)},
};

SdCol bodyOf(const std::string& type) {
    for (const Species& s : kLooks)
        if (type == s.type) return s.body;
    return sdRgb(200, 160, 120);
}

// A round animal face; grey before it joins the park.
SdCanvas animalFace(const std::string& type, int size, bool grey) {
    SdCanvas c(size, size);
    const float r = size * 0.5f;
    const SdCol body = grey ? sdRgb(110, 110, 110, 0.7f) : bodyOf(type);
    const SdCol edge = grey ? sdRgb(70, 70, 70, 0.7f) : sdShade(body, 0.6f);
    c.disc(r * 0.45f, r * 0.45f, r * 0.3f, edge);
    c.disc(r * 1.55f, r * 0.45f, r * 0.3f, edge);
    c.disc(r, r * 1.05f, r * 0.85f, edge);
    c.disc(r, r * 1.05f, r * 0.75f, body);
    if (!grey) {
        c.disc(r * 0.7f, r * 0.9f, r * 0.1f, sdRgb(20, 20, 20));
        c.disc(r * 1.3f, r * 0.9f, r * 0.1f, sdRgb(20, 20, 20));
        c.ellipse(r, r * 1.3f, r * 0.2f, r * 0.12f, sdRgb(60, 30, 30));
    }
    return c;
}

// A wooden frame round a deep green board: the popup's white texts and the
// animal's face stand out on it.
SdCanvas plate() {
    SdCanvas c(400, 300);
    c.roundRect(0, 0, 400, 300, 30, sdRgb(90, 60, 30));
    c.roundRect(5, 5, 395, 295, 26, sdRgb(196, 150, 90));
    c.roundRect(12, 12, 388, 288, 22, [](float, float y) { return sdMixCol(sdRgb(52, 112, 72), sdRgb(30, 76, 50), y / 300.0f); });
    c.ellipse(200, 112, 62, 56, sdRgb(255, 255, 230, 0.18f));  // a soft light behind the animal
    return c;
}

SdCanvas sparkle() {
    SdCanvas c(16, 16);
    c.disc(8, 8, 3, sdRgb(255, 255, 255));
    c.capsule(8, 1, 8, 15, 1, sdRgb(255, 255, 220, 0.8f));
    c.capsule(1, 8, 15, 8, 1, sdRgb(255, 255, 220, 0.8f));
    return c;
}

SdCanvas starPlate() {
    SdCanvas c(170, 60);
    c.roundRect(0, 8, 170, 52, 14, sdRgb(200, 70, 60));
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < 10; ++i) {
        const float a = -1.5708f + i * 0.6283f, r = i % 2 ? 11.0f : 26.0f;
        star.push_back({30 + r * std::cos(a), 30 + r * std::sin(a)});
    }
    c.polygon(star, sdRgb(255, 220, 60));
    sdText(c, "Park map", 105, 38, 20, sdRgb(255, 250, 230));
    return c;
}

// Tree tops in the map's corner; the sun rises from behind them.
SdCanvas backTile() {
    SdCanvas c(225, 60);
    const SdCol leaves[2] = {sdRgb(46, 110, 52), sdRgb(64, 140, 64)};
    for (int layer = 0; layer < 2; ++layer)
        for (int k = 0; k < 7; ++k) {
            const float cx = 12.0f + k * 34.0f + layer * 17.0f, cy = 34.0f + layer * 8.0f + (k % 2) * 6.0f;
            c.disc(cx, cy, 20.0f - layer * 3.0f, leaves[layer]);
        }
    c.roundRect(0, 50, 225, 60, 0, leaves[1]);
    return c;
}

SdCanvas sun() {
    SdCanvas c(70, 70);
    c.disc(35, 35, 34, sdRgb(255, 220, 80, 0.4f));
    c.disc(35, 35, 26, sdRgb(255, 210, 60));
    return c;
}

// ------------------------------------------------------------------ layout

struct MapAnimal {
    std::string type;
    int level;  // 0: in the park from the start
    Pos pos;
};

// Every episode's animals, each below a marker of its episode's row: an
// arriving one by its level, a starting one by the episode's second and
// seventh levels.  A starting animal is enabled at 0, like the first
// park's: it is shown as it stands and never presented, for no baby of it
// joins the park.
std::vector<MapAnimal> mapAnimals() {
    std::vector<MapAnimal> out;
    for (const SdEpisode& ep : kSdEpisodes) {
        int starter = 0;
        for (const SdArrival& a : ep.animals) {
            const Pos m = markerPos(a.level ? a.level : ep.first + 1 + 5 * starter++);
            out.push_back({a.species, a.level, {m.x - 6, m.y + 34}});
        }
    }
    return out;
}

void button(SdIniText& ini, const char* section, int x, int y, const char* text) {
    sdDialogButton(ini, section, x, y, text);
}

std::string layout() {
    const std::string d = kDir;
    SdIniText ini;
    ini.section("main").key("type", "sprite").key("x", 0).key("y", 0).key("font", "data/fonts/menu.tga")
        .key("ignore", d + "map.jpg");
    ini.section("plashka_star").key("type", "sprite").key("x", 10).key("y", 10).key("ignore", d + "plashka_star.tga");
    button(ini, "menu", 20, 545, "#MAP_MENU");
    button(ini, "resume", 630, 545, "#MAP_RESUME");
    ini.section("MAIN_PURCHASE").key("type", "sprite").key("x", 200).key("y", 150).key("ignore", d + "plate.tga");
    button(ini, "OK", 325, 392, "#MENU_OK");
    ini.section("CONGRANULATIONS").key("x", 400).key("y", 172).key("name", "#MAP_CONGRATULATIONS");
    ini.section("DESC_ANIMAL").key("x", 400).key("y", 325);
    ini.section("POS_SPR_ANIMAL").key("x", 400).key("y", 262);
    ini.section("sprites")
        .key("NotExecuted", d + "marker_not.tga")
        .key("GoalExecuted", d + "marker_goal.tga")
        .key("ExpertlExecuted", d + "marker_expert.tga")
        .key("BonusExecuted", d + "marker_bonus.tga")
        .key("NextLevel", d + "marker_next.tga")
        .key("CurLevel", d + "marker_cur.tga");
    ini.section("hiddenpicture");
    for (int g = 1; g <= 9; ++g) {
        const Pos p = spotPos(g);
        ini.key("hp_" + std::to_string(g) + "_x", p.x).key("hp_" + std::to_string(g) + "_y", p.y);
    }
    static const char* const kDecor[3] = {"tree", "pond", "flag"};
    for (int l = 1; l <= 39; ++l) {
        const Pos p = markerPos(l);
        ini.section(sdNumbered("level", l)).pair("posStage", p.x, p.y);
        // Every third level decorates the park, the fourth ones twice.
        if (l % 3 != 2) continue;
        const int count = l % 4 == 1 ? 2 : 1;
        for (int k = 0; k < count; ++k) {
            const std::string n = kDecor[(l + k) % 3];
            ini.key(sdNumbered("Object", k), d + n + "_later.tga " + d + n + ".tga " + std::to_string(p.x - 10 + 30 * k) +
                                                 " " + std::to_string(p.y - 50));
        }
    }
    const std::vector<MapAnimal> animals = mapAnimals();
    for (size_t i = 0; i < animals.size(); ++i) {
        const MapAnimal& a = animals[i];
        ini.section(sdNumbered("Animal", (int)i))
            .key("DataMap", std::to_string(a.pos.x) + " " + std::to_string(a.pos.y) + " " + d + "animal_" + a.type +
                                "_later.tga " + d + "animal_" + a.type + ".tga")
            .key("LevelEnabled", a.level)
            .key("type", a.type)
            .key("add_draw", 6)
            .key("desc", "#MAP_DESC_" + a.type)
            .key("spr_icon", d + "icon_" + a.type + ".tga");
    }
    return ini.str();
}

// ------------------------------------------------------------------ sounds

constexpr int kRate = 22050;

// Plucked notes with a falling envelope, summed into one clip.
std::vector<uint8_t> notes(const std::vector<float>& pitches, float step, float length) {
    std::vector<float> s((size_t)((pitches.size() * step + length) * kRate), 0.0f);
    for (size_t n = 0; n < pitches.size(); ++n)
        for (size_t i = 0; i < (size_t)(length * kRate); ++i) {
            const float t = (float)i / kRate;
            const size_t at = (size_t)(n * step * kRate) + i;
            if (at < s.size()) s[at] += 0.3f * std::exp(-6.0f * t) * std::sin(6.2831853f * pitches[n] * t);
        }
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i) pcm[i] = sdToPcm(s[i]);
    return sdEncodeWav(pcm, kRate, 1);
}

bool writeSounds(const std::string& outDir) {
    struct Clip {
        const char* name;
        std::vector<uint8_t> wav;
    };
    const Clip clips[] = {
        {"gp_new_animal", notes({523, 659, 784, 1047}, 0.12f, 0.5f)},
        {"gp_congratulations", notes({784, 988, 1175, 1568, 1175, 1568}, 0.1f, 0.4f)},
        {"gp_type", notes({1800, 1500, 1700, 1400}, 0.06f, 0.03f)},  // loops while a text types
    };
    std::string script;
    for (const Clip& c : clips) {
        const std::string file = std::string("data/snd/") + c.name + ".wav";
        if (!sdWriteFile(outDir + "/" + file, c.wav.data(), c.wav.size())) return false;
        script += "\n[" + std::string(c.name) + "]\nname=" + file + "\nmaxvolume=0.7\npan=0\n";
    }
    const std::string path = outDir + "/data/snd/sound.ini";
    std::ifstream in(path, std::ios::binary);
    std::stringstream old;
    old << in.rdbuf();
    return sdWriteText(path, old.str() + script);
}

}  // namespace

SD_GENERATOR(map_between_levels) {
    const std::string dir = outDir + "/" + kDir;
    if (!sdMakeDirs(dir) || !sdMakeDirs(outDir + "/data/fx")) return false;
    bool ok = sdWriteJpeg(dir + "map.jpg", mapPicture().picture(), 90);
    static const char* const kMarkers[6] = {"not", "goal", "expert", "bonus", "next", "cur"};
    for (int k = 0; k < 6; ++k) ok = ok && tga32(dir + "marker_" + kMarkers[k] + ".tga", marker(k));
    ok = ok && tga32(dir + "GoalBonuses.tga", giftBox());
    static const char* const kDecor[3] = {"tree", "pond", "flag"};
    for (int k = 0; k < 3; ++k) {
        ok = ok && tga32(dir + kDecor[k] + "_later.tga", decoration(k, false));
        ok = ok && tga32(dir + kDecor[k] + ".tga", decoration(k, true));
    }
    for (const MapAnimal& a : mapAnimals()) {
        ok = ok && tga32(dir + "animal_" + a.type + "_later.tga", animalFace(a.type, 30, true));
        ok = ok && tga32(dir + "animal_" + a.type + ".tga", animalFace(a.type, 30, false));
        ok = ok && tga32(dir + "icon_" + a.type + ".tga", animalFace(a.type, 100, false));
    }
    ok = ok && tga32(dir + "plate.tga", plate());
    ok = ok && tga32(dir + "plashka_star.tga", starPlate());
    ok = ok && tga32(dir + "back_tile.tga", backTile());
    ok = ok && tga32(dir + "sunny.tga", sun());
    for (int k = 0; k < 4; ++k) ok = ok && tga32(dir + "cloud" + std::to_string(k + 1) + ".tga", sdCloud(120 + 30 * k, 44 + 8 * k, 11 + k));
    ok = ok && tga32(outDir + "/data/fx/Particle_small.tga", sparkle());
    ok = ok && sdWriteText(dir + "mapbetweenlevel.ini", layout());
    return ok && writeSounds(outDir);
}
