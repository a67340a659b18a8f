// The generated sample game brings the park to life across its files: the
// crow's file has the statuses the houses' "CrowIdle" names and the
// pictures its flights take; the pick-ups have their five pictures; every
// animal has trash for each cell its cage and house hold; every rainy day
// has its drops, sounds and the requests its damage asks for; and every
// tip page has its text and fits its balloon on the screen.  Read with
// the game's own ini reader and fonts from the written folder.
#include <gtest/gtest.h>

#include "tests/tools/sample_sprite_name.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/file/file.h"
#include "engine/gr/font.h"
#include "engine/ini/ini.h"
#include "tools/sampledata/sd_campaign.h"
#include "tools/sampledata/sd_day.h"
#include "tools/sampledata/sd_park_life.h"

#include "tests/tools/sample_ini.h"

namespace fs = std::filesystem;

namespace {

using namespace sampletest;
std::vector<int> ints(const std::string& text) {
    int v[3] = {};
    const int n = std::sscanf(text.c_str(), "%d %d %d", &v[0], &v[1], &v[2]);
    return std::vector<int>(v, v + std::max(n, 0));
}
std::string mapFile(int e, int mode) { return "data/Episodes/e" + std::to_string(e) + "/map-mode" + std::to_string(mode) + ".ini"; }
std::string balanceFile(int e, int mode) {
    return "data/Episodes/e" + std::to_string(e) + "/balance-levels-mode" + std::to_string(mode) + ".ini";
}

using sampletest::parse;
using sampletest::Sprite;
// The size of one image of a TGA sprite, from the file's own header.
struct Size {
    int w = 0, h = 0;
};
Size imageSize(const std::string& name) {
    const Sprite s = parse(name);
    std::ifstream f(path(s.file), std::ios::binary);
    unsigned char h[18] = {};
    if (s.file.size() < 4 || s.file.compare(s.file.size() - 4, 4, ".tga") || !f.read(reinterpret_cast<char*>(h), 18))
        return {};
    const int w = h[12] | h[13] << 8, rows = h[14] | h[15] << 8;
    if (s.count < 1 || rows % s.count) return {};
    return {w, rows / s.count};
}
::testing::AssertionResult IsPicture(const std::string& name, int minFrames = 1) {
    const Size sz = imageSize(name);
    if (!sz.w || !sz.h) return ::testing::AssertionFailure() << "'" << name << "' is no picture of whole frames";
    if (parse(name).count < minFrames) return ::testing::AssertionFailure() << name << " has fewer than " << minFrames << " frames";
    return ::testing::AssertionSuccess();
}
// A sound the game plays by name: a section of the script whose file is
// a RIFF/WAVE (or whose variants' files are).
::testing::AssertionResult IsScriptedSound(const std::string& name) {
    const std::string script = "data/snd/sound.ini";
    std::vector<std::string> files;
    if (!str(script, name, "name").empty()) files.push_back(str(script, name, "name"));
    for (int i = 0; files.empty() && i < 8 && !str(script, name, "name" + std::to_string(i)).empty(); ++i)
        files.push_back(str(script, str(script, name, "name" + std::to_string(i)), "name"));
    if (files.empty()) return ::testing::AssertionFailure() << name << " is not in the sound script";
    for (const std::string& f : files) {
        std::ifstream in(path(f), std::ios::binary);
        char head[12] = {};
        in.read(head, 12);
        if (std::string(head, 4) != "RIFF" || std::string(head + 8, 4) != "WAVE")
            return ::testing::AssertionFailure() << name << ": " << f << " is no sound file";
    }
    return ::testing::AssertionSuccess();
}

struct Placed {
    std::string section, type, file;
    int kind;
};
std::vector<Placed> buildings(const std::string& map) {
    std::vector<Placed> out;
    for (int n = 0;; ++n) {
        const std::string sec = numbered("Building", n), type = str(map, sec, "type");
        if (type.empty()) break;
        const std::string file = "data/GameObject/Building/" + type + ".ini";
        out.push_back({sec, type, file, num(file, "main", "nTypeObject")});
    }
    return out;
}

class SampleParkLife : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fileAllowFolder(kRoot.c_str()); }
};

}  // namespace

TEST_F(SampleParkLife, TheCrowHasEveryStatusTheHousesNameAndItsSounds) {
    const std::string f = kSdCrowFile;
    ASSERT_TRUE(fs::is_regular_file(path(f)));
    const int w = num(f, "main", "xs"), h = num(f, "main", "ys");
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // Flights flap; the perched, cawing and kicked statuses play through.
    // Every status has its hovered picture, which the crow draws while
    // the pointer is on it.
    for (int s = 0; s <= kSdCrowKicked; ++s) {
        SCOPED_TRACE(s);
        const std::string sec = numbered("status", s);
        for (const char* key : {"normal", "active"}) {
            EXPECT_TRUE(IsPicture(str(f, sec, key), 2)) << key;
            EXPECT_EQ(imageSize(str(f, sec, key)).w, w) << key;
            EXPECT_EQ(imageSize(str(f, sec, key)).h, h) << key;
        }
        EXPECT_EQ(str(f, sec, "sprStatic").empty(), s != kSdCrowCaw);
    }
    EXPECT_TRUE(str(f, numbered("status", kSdCrowKicked + 1), "normal").empty());
    // The shout is centred on the perched crow and stands round it.
    const Size shout = imageSize(str(f, numbered("status", kSdCrowCaw), "sprStatic"));
    EXPECT_GT(shout.w, w);
    EXPECT_GT(shout.h, h);
    EXPECT_EQ(ints(str(f, "main", "OffsetGoPos")).size(), 2u);
    const std::vector<int> idle = ints(str(f, "main", "range_Idle1"));
    ASSERT_EQ(idle.size(), 2u);
    EXPECT_LT(idle[0], idle[1]);
    EXPECT_TRUE(IsPicture(str(f, "main", "sprFeathers"), 2));
    EXPECT_GT(parse(str(f, "main", "sprFeathers")).period, 0);
    // Every house and cage of every park lands the crow on these three.
    for (int e = 1; e <= 3; ++e)
        for (const Placed& b : buildings(mapFile(e, 0)))
            EXPECT_EQ(ints(str(mapFile(e, 0), b.section, "CrowIdle")),
                      (std::vector<int>{kSdCrowPerched, kSdCrowCaw, kSdCrowKicked}))
                << "e" << e << " " << b.section;
    for (const char* s : {"gp_crow_idle", "gp_crow_car", "gp_crow_kick"}) EXPECT_TRUE(IsScriptedSound(s));
}

TEST_F(SampleParkLife, EachPickUpHasItsFivePicturesItsTypeAndItsSound) {
    const std::string f = kSdBonusFile;
    for (const SdBonusKind& k : kSdBonusKinds) {
        SCOPED_TRACE(k.section);
        EXPECT_EQ(num(f, k.section, "type"), k.type);
        for (const char* key : kSdBonusKeys) EXPECT_TRUE(IsPicture(str(f, k.section, key))) << key;
        EXPECT_EQ(ints(str(f, k.section, "offset")).size(), 2u);
        // The outline shows round the pick-up, and its size is the hit box.
        const Size pick = imageSize(str(f, k.section, "sprBonus")), stroke = imageSize(str(f, k.section, "sprStroke"));
        EXPECT_GT(stroke.w, pick.w);
        EXPECT_GT(stroke.h, pick.h);
        // The glow and the burst are added to the park: black adds nothing,
        // so their corners must be black.
        for (const char* key : {"sprEffect", "sprEnd"}) {
            std::ifstream in(path(parse(str(f, k.section, key)).file), std::ios::binary);
            unsigned char head[18 + 4] = {};
            ASSERT_TRUE(in.read(reinterpret_cast<char*>(head), sizeof head)) << key;
            EXPECT_EQ(head[18] | head[19] | head[20], 0) << key;
        }
    }
    EXPECT_TRUE(IsScriptedSound("gp_found"));
}

TEST_F(SampleParkLife, EveryAnimalHasTrashForEachCellItsCageAndHouseHold) {
    // The most cells of each kind that one cage or house of any park has,
    // and the building sizes those cells must fit in.
    std::map<int, int> cells;
    struct Spot {
        int kind, x, y, w, h;
    };
    std::vector<Spot> spots;
    std::set<std::string> species;
    for (int e = 1; e <= 3; ++e) {
        const std::string map = mapFile(e, 0);
        for (const Placed& b : buildings(map)) {
            std::map<int, int> here;
            for (int n = 0; !str(map, b.section, numbered("CellTrashObject", n)).empty(); ++n) {
                const std::vector<int> c = ints(str(map, b.section, numbered("CellTrashObject", n)));
                ASSERT_EQ(c.size(), 3u);
                ++here[c[0]];
                spots.push_back({c[0], c[1], c[2], num(b.file, "main", "xs"), num(b.file, "main", "ys")});
            }
            for (auto [kind, count] : here) cells[kind] = std::max(cells[kind], count);
        }
        for (int n = 0; !str(map, numbered("Animal", n), "type").empty(); ++n) species.insert(str(map, numbered("Animal", n), "type"));
    }
    ASSERT_EQ(cells.size(), 4u) << "the maps hold cells of the four kinds";
    for (const std::string& type : species) {
        SCOPED_TRACE(type);
        const std::string f = sdAnimalFile(type);
        for (const SdTrashList& list : kSdTrashLists) {
            SCOPED_TRACE(list.prefix);
            // Read as the game does: NN from 00 to the first missing or
            // empty key; a sprite word and an item word ("!" at its end:
            // only while the player does not own the item).
            int count = 0, owned = 0;
            for (;; ++count) {
                const std::string value = str(f, "trash", numbered(list.prefix, count));
                if (value.empty()) break;
                const size_t blank = value.find(' ');
                const std::string sprite = value.substr(0, blank), item = blank == std::string::npos ? "" : value.substr(blank + 1);
                EXPECT_LE(sprite.size(), 255u);
                EXPECT_LE(item.size(), 127u);
                EXPECT_EQ(item.find(' '), std::string::npos) << value;
                EXPECT_TRUE(IsPicture(sprite)) << value;
                owned += item.empty();
                for (const Spot& s : spots)
                    if (s.kind == list.cellKind) {
                        EXPECT_LE(s.x + imageSize(sprite).w, s.w) << value << " overhangs its building";
                        EXPECT_LE(s.y + imageSize(sprite).h, s.h) << value << " overhangs its building";
                    }
            }
            EXPECT_EQ(count, list.count);
            EXPECT_GE(count, cells[list.cellKind]);
            EXPECT_GE(owned, 1) << "one piece that every park leaves";
        }
    }
}

TEST_F(SampleParkLife, EveryEpisodeHasRainSnowAndATornadoWithWhatTheyNeed) {
    for (int e = 1; e <= 3; ++e) {
        SCOPED_TRACE(e);
        const SdEpisode& ep = kSdEpisodes[e - 1];
        std::set<std::string> kinds;
        for (int mode = 0; mode < 2; ++mode) {
            SCOPED_TRACE(mode);
            const std::string bal = balanceFile(e, mode);
            const bool tornado = num(bal, "rain", "tornado") != 0, snow = num(bal, "rain", "snow") != 0;
            EXPECT_TRUE(IsPicture(str(bal, "Rain", "sprite")));
            EXPECT_EQ(str(bal, "Rain", "sprite").find('|'), std::string::npos) << "the rain adds its own strip";
            EXPECT_TRUE(IsScriptedSound(str(bal, "Rain", "snd")));
            EXPECT_TRUE(IsPicture(str(bal, "tornado", "sprite"), 2));
            EXPECT_GT(num(bal, "tornado", "SpeedMin"), 0);
            EXPECT_GE(num(bal, "tornado", "SpeedMax"), num(bal, "tornado", "SpeedMin"));
            EXPECT_TRUE(IsScriptedSound(str(bal, "tornado", "snd")));
            EXPECT_EQ(ints(str(bal, "tornado", "rangeNumberHammer")).size(), 2u);
            for (int l = ep.first; l <= ep.last; ++l) {
                const std::string line = str(bal, "rain", numbered("level", l));
                if (line.empty()) continue;
                SCOPED_TRACE(l);
                EXPECT_NE(line.find('|'), std::string::npos) << "a weather day has its times";
                kinds.insert(tornado ? "tornado" : "rain");
                if (!tornado && snow) kinds.insert("snow");
                // The damage asks for a keeper's tool the day has.
                const std::string gate = " " + str(bal, "EnabledRequest", numbered("level", l)) + " ";
                if (tornado) { EXPECT_NE(gate.find(" hammer "), std::string::npos) << gate; }
                if (snow) { EXPECT_NE(gate.find(" shovel "), std::string::npos) << gate; }
                EXPECT_EQ(str(bal, "rain", numbered("Puddle", l) + "_00").empty(), tornado) << "puddles come with rain";
            }
        }
        EXPECT_EQ(kinds, (std::set<std::string>{"rain", "snow", "tornado"}));
    }
}

TEST_F(SampleParkLife, TheFirstEpisodeBringsEachNewThingInTurn) {
    const std::string bal = balanceFile(1, 0), market = "data/Episodes/e1/market.ini";
    // Pick-ups from the third day, the crow's first raid the day after;
    // both then on every later day of every episode.
    for (int e = 1; e <= 3; ++e)
        for (int l = kSdEpisodes[e - 1].first; l <= kSdEpisodes[e - 1].last; ++l) {
            const std::string b = balanceFile(e, 0);
            SCOPED_TRACE(l);
            EXPECT_EQ(str(b, "bonus", numbered("level", l)).empty(), l < 3);
            EXPECT_EQ(str(b, "crow_s", numbered("level", l)).empty(), l < kSdEpisodes[e - 1].first + 3);
        }
    EXPECT_TRUE(str(bal, "bonus", "level03").rfind("1 ", 0) == 0) << "one pick-up on the first day with any";
    // The shower and the running house can be bought early; the dryer,
    // which keeps the shower's tip away, only later.
    const int shower = num(market, "shower", "LevelEnable"), run = num(market, "house_run", "LevelEnable");
    EXPECT_LE(shower, 3);
    EXPECT_LE(run, 3);
    EXPECT_GT(num(market, "dryer", "LevelEnable"), std::max(shower, run) + 1);
    // A lion for the show in every park.
    for (int e = 1; e <= 3; ++e) {
        bool lion = false;
        for (int n = 0; !str(mapFile(e, 0), numbered("Animal", n), "type").empty(); ++n)
            lion = lion || str(mapFile(e, 0), numbered("Animal", n), "type") == "lion";
        EXPECT_TRUE(lion) << "e" << e;
    }
}

TEST_F(SampleParkLife, EveryTipPageHasItsTextAndItsBalloonFitsTheScreen) {
    const std::string f = kSdTipsFile;
    for (const char* key : {"LeftUp", "LeftDown", "RightUp", "RightDown", "SideLeft", "SideRight", "SideUp", "SideDown",
                            "Center", "CheckBox", "CheckBoxEmpty", "ShadowTarget", "Arrow"})
        EXPECT_TRUE(IsPicture(str(f, "main", key))) << key;
    EXPECT_GE(parse(str(f, "main", "Arrow")).count, 2) << "the arrow is animated";
    EXPECT_TRUE(IsPicture("data/tips/quil.tga"));
    EXPECT_TRUE(IsPicture("data/tips/fon.tga"));
    // The fades run up from where they start.
    for (const char* ramp : {"Fon", "Mes"}) {
        SCOPED_TRACE(ramp);
        const int start = num(f, "main", std::string("StartAlpha") + ramp), end = num(f, "main", std::string("EndAlpha") + ramp);
        EXPECT_GT(num(f, "main", std::string("Alpha") + ramp + "Inc"), 0);
        EXPECT_GT(start, 0);
        EXPECT_GT(end, start);
        EXPECT_LE(end, 255);
    }
    const std::string font = str(f, "main", "TipFont");
    CGraphFont* tipFont = grLoadFont(path(font).c_str(), nullptr);
    ASSERT_NE(tipFont, nullptr) << font;
    const std::string translation = path("data/translation.ini");
    const char16_t* caption = iniGetWText(translation.c_str(), "#TIPS_DO_NOT_SHOW_TIPS");
    EXPECT_TRUE(caption && caption[0]);
    const char* const kTypes[3] = {"message", "action", "show"};
    for (const SdTip& tip : kSdTips) {
        SCOPED_TRACE(tip.section);
        EXPECT_NE(std::find(kTypes, kTypes + 3, str(f, tip.section, "type")), kTypes + 3);
        EXPECT_EQ(str(f, tip.section, "type"), tip.type);
        int x = num(f, tip.section, "WinX"), y = num(f, tip.section, "WinY");
        for (int p = 0; p < tip.pages; ++p) {
            SCOPED_TRACE(p);
            const std::string n = std::to_string(p);
            if (num(f, tip.section, "WinX" + n) || num(f, tip.section, "WinY" + n))
                x = num(f, tip.section, "WinX" + n), y = num(f, tip.section, "WinY" + n);
            const std::string shadow = str(f, tip.section, "ShadowTarget" + n);
            if (!shadow.empty()) { EXPECT_TRUE(IsPicture(shadow)); }
            const char16_t* text = iniGetWText(translation.c_str(), str(f, tip.section, "text" + n).c_str());
            ASSERT_TRUE(text && text[0]) << str(f, tip.section, "text" + n);
            // The window is the widest line plus 130 wide and the lines
            // plus 110 (at least 180) high; the keeper stands 30 past its
            // right edge and 20 below it.
            std::u16string all(text), line;
            int widest = 0, lines = 0;
            for (size_t s = 0;; ++lines) {
                const size_t brk = all.find(u"<>", s);
                line = all.substr(s, brk == std::u16string::npos ? std::u16string::npos : brk - s);
                widest = std::max(widest, grGetTextWidth(tipFont, line.c_str(), -1));
                if (brk == std::u16string::npos) break;
                s = brk + 2;
            }
            ++lines;
            const int wd = widest + 130, ht = std::max(tipFont->LineHeight() * lines + 110, 180);
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_LE(x + wd + 30, 800) << "the balloon runs off the right edge";
            EXPECT_LE(y + ht + 20, 600) << "the keeper stands below the screen";
        }
        EXPECT_TRUE(str(f, tip.section, "text" + std::to_string(tip.pages)).empty());
    }
    grReleaseFont(tipFont);
}
