// The generated sample game holds what a day needs across its files: every
// species the maps place has its object file with 17 status strips, its
// voices in the sound script and a food the stores sell; the shared bubble
// file and the buildings, keepers and panel name pictures that exist and
// have the frames the drawing takes; every sound the day plays is
// scripted; and the first day is a gentle one.  Read with the game's own
// ini reader from the written folder.
#include <gtest/gtest.h>

#include "tests/tools/sample_sprite_name.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/file/file.h"
#include "engine/ini/ini.h"
#include "tools/sampledata/sd_campaign.h"
#include "tools/sampledata/sd_day.h"

#include "tests/tools/sample_ini.h"

namespace fs = std::filesystem;

namespace {

using namespace sampletest;

using sampletest::parse;
using sampletest::Sprite;


// Width and height of a picture: a TGA's own header, or for a JPEG the
// header of the alpha picture beside it ("dir/_name.tga").  0 x 0 when
// there is none.
struct Size {
    int w = 0, h = 0;
};
Size pictureSize(const std::string& file) {
    std::string tga = file;
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0) {
        const size_t slash = file.rfind('/');
        // For "dir/name.jpg" the slash is at 3 and the size is 12, so 12 - 3 - 5 = 4 letters are
        // taken and the result is "dir/_name.tga". Without a slash, npos + 1 wraps to 0 and the
        // sums still come out right.
        tga = file.substr(0, slash + 1) + "_" + file.substr(slash + 1, file.size() - slash - 5) + ".tga";
        // The size comes from the alpha picture, so the JPEG itself has to be looked for
        // separately; otherwise a sprite with only its alpha part would pass.
        if (!fs::is_regular_file(path(file))) return {};
    }
    std::ifstream f(path(tga), std::ios::binary);
    unsigned char h[18] = {};
    if (!f.read(reinterpret_cast<char*>(h), 18)) return {};
    // A TGA header stores width at byte 12 and height at byte 14, low byte first: 64 and 1 give 64
    // + 256 = 320.
    return {h[12] | h[13] << 8, h[14] | h[15] << 8};
}

// A sprite whose file exists and whose picture holds count images of the
// given height (0: any).
::testing::AssertionResult IsSprite(const std::string& name, int imageHeight = 0) {
    if (name.empty()) return ::testing::AssertionFailure() << "no sprite named";
    const Sprite s = parse(name);
    const Size sz = pictureSize(s.file);
    if (!sz.w || !sz.h) return ::testing::AssertionFailure() << name << ": no picture";
    // The images of a strip are stacked downwards, so the rows must divide evenly: 340 rows in 17
    // images are 20 high each. Testing the count first keeps a zero out of the remainder.
    if (s.count < 1 || sz.h % s.count) return ::testing::AssertionFailure() << name << ": " << sz.h << " rows in " << s.count;
    if (imageHeight && sz.h / s.count != imageHeight)
        return ::testing::AssertionFailure() << name << ": images " << sz.h / s.count << " high, not " << imageHeight;
    return ::testing::AssertionSuccess();
}

struct Record {
    int type, subType;
};
// Maps an item's name to its numbers, so that foods, store goods and panel buttons, which refer to
// items by name, can be looked up. The first section without a name ends the list, and a repeated
// name keeps the last record.
std::map<std::string, Record> requestRecords() {
    std::map<std::string, Record> r;
    for (int n = 0;; ++n) {
        const std::string sec = numbered("request", n), name = str(kSdRequestFile, sec, "name");
        if (name.empty()) break;
        r[name] = {num(kSdRequestFile, sec, "type"), num(kSdRequestFile, sec, "sub_type")};
    }
    return r;
}

// These numbers are request types from the records above, while isService below takes a building's
// nTypeObject. The two numberings are separate, so a value must go to the right one.
bool isFood(int k) { return k == 20 || k == 21 || k == 22 || k == 23 || k == 26 || k == 27 || k == 41 || k == 42 || k == 43; }
bool isService(int k) { return k == 1 || k == 4 || k == 44 || k == 50 || k == 51 || k == 57 || k == 58; }

std::string mapFile(int e, int mode) { return "data/Episodes/e" + std::to_string(e) + "/map-mode" + std::to_string(mode) + ".ini"; }

struct Placed {
    std::string section, type, building;  // the building section a map names
    int x, y, w, h, kind, node;
};
// Joins two files: the map gives place, type and node, the building's own file gives size and
// kind. A section with x and y both 0 ends the list, so a map cannot place a building at the very
// corner.
std::vector<Placed> buildings(const std::string& map) {
    std::vector<Placed> out;
    for (int n = 0;; ++n) {
        Placed b;
        b.section = numbered("Building", n);
        b.x = num(map, b.section, "x"), b.y = num(map, b.section, "y");
        if (!b.x && !b.y) break;
        b.type = str(map, b.section, "type");
        b.building = "data/GameObject/Building/" + b.type + ".ini";
        b.w = num(b.building, "main", "xs"), b.h = num(b.building, "main", "ys");
        b.kind = num(b.building, "main", "nTypeObject");
        b.node = num(map, b.section, "node");
        out.push_back(b);
    }
    return out;
}
// The result points into the caller's vector and holds only while that vector lives unchanged. An
// unknown section gives null, which the tests assert against before use.
const Placed* bySection(const std::vector<Placed>& v, const std::string& s) {
    for (const Placed& p : v)
        if (p.section == s) return &p;
    return nullptr;
}

// Gathers over three episodes and both modes; the set folds together a species placed in several
// maps.
std::set<std::string> placedSpecies() {
    std::set<std::string> out;
    for (int e = 1; e <= 3; ++e)
        for (int mode = 0; mode < 2; ++mode)
            for (int n = 0;; ++n) {
                const std::string t = str(mapFile(e, mode), numbered("Animal", n), "type");
                if (t.empty()) break;
                out.insert(t);
            }
    return out;
}

// The [buttonNN] names of a button or menu file, read while the key the
// reader stops at is set.
std::vector<std::string> buttonNames(const std::string& file, const char* untilKey) {
    std::vector<std::string> out;
    for (int n = 0;; ++n) {
        // Store menus are read up to the first missing "name", panel tabs up to the first missing
        // "sprNormal". Numbering starts at 0 without gaps, so an entry's index in the result is
        // also its button number.
        if (str(file, numbered("button", n), untilKey).empty()) break;
        out.push_back(str(file, numbered("button", n), "name"));
    }
    return out;
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
    for (const std::string& x : v)
        if (x == s) return true;
    return false;
}

// A sound name the game plays: a section of the script whose file (or
// variants' files) exist as RIFF/WAVE or Ogg.
::testing::AssertionResult IsScriptedSound(const std::string& name) {
    const std::string script = "data/snd/sound.ini";
    std::vector<std::string> files;
    // A file named in the section itself wins. Only without one are name0 to name7 tried, and each
    // of these names another section of the script, whose own "name" is the file.
    const std::string own = str(script, name, "name");
    if (!own.empty()) files.push_back(own);
    for (int i = 0; own.empty() && i < 8; ++i) {
        const std::string v = str(script, name, "name" + std::to_string(i));
        if (v.empty()) break;
        files.push_back(str(script, v, "name"));
    }
    if (files.empty()) return ::testing::AssertionFailure() << name << " is not in the sound script";
    for (const std::string& f : files) {
        std::ifstream in(path(f), std::ios::binary);
        // Zero-filled, so a file that is missing or shorter than 12 bytes matches neither
        // signature.
        char head[12] = {};
        in.read(head, 12);
        // In a RIFF file bytes 4 to 7 are a length that varies, so only the words on both sides of
        // it are compared.
        const bool wav = std::string(head, 4) == "RIFF" && std::string(head + 8, 4) == "WAVE";
        const bool ogg = std::string(head, 4) == "OggS";
        if (!wav && !ogg) return ::testing::AssertionFailure() << name << ": " << f << " is no sound file";
    }
    // A sound without a volume of its own falls back on the script's [main] one; it counts as
    // silent only when neither is above zero.
    if (iniGetFloat(path(script).c_str(), name.c_str(), "maxvolume", 0.0f) <= 0.0f &&
        iniGetFloat(path(script).c_str(), "main", "maxvolume", 0.0f) <= 0.0f)
        return ::testing::AssertionFailure() << name << " is silent";
    return ::testing::AssertionSuccess();
}

// The game opens data only inside its own folder; these checks read the
// written folder by absolute names.
class SampleDay : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as the ini reads in the tests need the folder
    // allowed.
    static void SetUpTestSuite() { fileAllowFolder(kRoot.c_str()); }
};

}  // namespace

TEST_F(SampleDay, EverySpeciesTheMapsPlaceHasItsStatusesVoicesFoodAndDropBoxes) {
    const std::map<std::string, Record> records = requestRecords();
    const std::set<std::string> species = placedSpecies();
    // With no species found the loop below would check nothing and pass, so a least number is
    // asked for first.
    ASSERT_GE(species.size(), 10u);
    for (const std::string& type : species) {
        SCOPED_TRACE(type);
        const SdSpecies* sp = sdFindSpecies(type.c_str());
        // The record is dereferenced below, so a missing one has to end the test here rather than
        // be counted and passed over.
        ASSERT_NE(sp, nullptr);
        const std::string f = sdAnimalFile(type);
        ASSERT_TRUE(fs::is_regular_file(path(f)));
        EXPECT_LE(f.size(), 61u) << "a pack entry's name holds 61 characters";
        EXPECT_EQ(num(f, "main", "nTypeObject"), sp->kind);
        // A species with an adult form is a baby. The default of -1 makes a missing key fail for
        // adults as well, where a default of 0 would look right.
        EXPECT_EQ(num(f, "main", "bBaby", -1), sp->adult ? 1 : 0);
        const int pulse = num(f, "main", "time_pulse_request");
        EXPECT_GT(pulse, 0);
        EXPECT_EQ(pulse % 25, 0) << "penalty ticks land on 25 ms steps";
        EXPECT_GT(num(f, "main", "time_draw_request"), 0);
        // The animal names its food as an item; the record found under that name supplies the type
        // that must be a food.
        auto food = records.find(str(f, "main", "name_food"));
        ASSERT_NE(food, records.end());
        EXPECT_TRUE(isFood(food->second.type));
        EXPECT_TRUE(fs::is_regular_file(path(str(f, "main", "public_param"))));
        EXPECT_TRUE(IsSprite(str(f, "main", "sprQuest")));
        EXPECT_TRUE(IsSprite(str(f, "VIP", "spr")));
        EXPECT_TRUE(IsSprite(str(f, "VIP", "sprWarning")));
        for (const char* key : kSdAnimalSoundKeys) EXPECT_TRUE(IsScriptedSound(str(f, "sound", key))) << key;

        // 17 statuses, each an animated strip with the picture a drag
        // starts from; all of one size, which the drop box sits in.
        const int w = num(f, "main", "xs"), h = num(f, "main", "ys");
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        for (int s = 0; s < 17; ++s) {
            SCOPED_TRACE(s);
            const std::string sec = numbered("status", s);
            // Passing the animal's own height means a strip fails when its images are of another
            // size, even if its rows divide evenly.
            EXPECT_TRUE(IsSprite(str(f, sec, "normal"), h));
            EXPECT_GE(parse(str(f, sec, "normal")).count, 2);
            EXPECT_TRUE(IsSprite(str(f, sec, "move"), h));
            EXPECT_EQ(pictureSize(parse(str(f, sec, "move")).file).w, w);
            EXPECT_GT(num(f, sec, "xs"), 0);
            EXPECT_GT(num(f, sec, "ys"), 0);
        }
        // The statuses run from 00 to 16, so 17 is the first number past the end and must be
        // absent.
        EXPECT_TRUE(str(f, "status17", "normal").empty());
        // Frames count from 0, so reaching frame 20 takes 21 images.
        if (sp->kind == 7) { EXPECT_GE(parse(str(f, "status02", "normal")).count, 21) << "frame 20 plays Idle2"; }
        // Both drop boxes obey the same rules but sit under different keys: ArraySelect_x and its
        // kin in [main], plain x, y, xs and ys in [SelectForStreet].
        for (const char* sec : {"main", "SelectForStreet"}) {
            SCOPED_TRACE(sec);
            const bool street = std::string(sec) == "SelectForStreet";
            const int bx = num(f, sec, street ? "x" : "ArraySelect_x"), by = num(f, sec, street ? "y" : "ArraySelect_y");
            const int bw = num(f, sec, street ? "xs" : "ArraySelect_xs"), bh = num(f, sec, street ? "ys" : "ArraySelect_ys");
            EXPECT_GE(bw, 30);
            EXPECT_LE(bw, 44);
            EXPECT_EQ(bw, bh);
            // For a picture 100 wide and a box 40 wide the middle is 50, so x may run from 28 to
            // 32.
            EXPECT_LE(std::abs(bx + bw / 2 - w / 2), 2) << "the box sits at the body's middle";
            EXPECT_LE(std::abs(by + bh / 2 - h / 2), 2);
        }
        // The head point lies on the picture.
        EXPECT_GT(num(f, "move", "x_head"), 0);
        EXPECT_LT(num(f, "move", "x_head"), w);
        EXPECT_GE(num(f, "move", "y_head"), 0);
        EXPECT_LT(num(f, "move", "y_head"), h);
    }
}

TEST_F(SampleDay, TheSharedBubbleFileNamesItsBarsBacksSmilesAndArrow) {
    const std::string f = kSdPublicParam;
    for (const char* bar : {"sprBarTimeCircle", "sprBarTimeSquare"}) {
        SCOPED_TRACE(bar);
        const Sprite s = parse(str(f, "main", bar));
        // The frame drawn is trunc(f x (frames - 19)): one frame a step of
        // the fill and the count is the frame number the drawing reads.
        EXPECT_GE(s.count, 20);
        // The period is compared with the count because the drawing takes its frame number from
        // it, as told above.
        EXPECT_EQ(s.period, s.count);
        // Asking for an image height equal to the sheet's width makes each image square: a sheet
        // 64 wide with 20 images must have 1280 rows.
        EXPECT_TRUE(IsSprite(str(f, "main", bar), pictureSize(s.file).w));
    }
    for (const char* key : {"sprBarTimeCircle_N", "sprBarTimeCircle_A", "sprBarTimeSquare_N", "sprBarTimeSquare_A",
                            "sprTimeBarSmall1", "sprTimeBarSmall2", "sprSmileHappy", "sprSmileNormal", "sprSmileSad",
                            "sprEffectFreezing0", "sprEffectFreezing1", "sprEffectFreezing2", "sprArrow"})
        EXPECT_TRUE(IsSprite(str(f, "main", key))) << key;
    EXPECT_EQ(iniGetFloat(path(f).c_str(), "main", "scale_sprTimeBar", 0.0f), 1.0f);
}

TEST_F(SampleDay, BuildingsKeepersAndStoresNameTheirDayPicturesAndItems) {
    const std::map<std::string, Record> records = requestRecords();
    std::set<std::string> seen;
    for (int e = 1; e <= 3; ++e)
        for (const Placed& b : buildings(mapFile(e, 0))) {
            // Several maps use the same building types; insert reports false for one already seen,
            // so its files are checked just once.
            if (!seen.insert(b.type).second) continue;
            SCOPED_TRACE(b.type);
            const std::string& f = b.building;
            EXPECT_TRUE(IsSprite(str(f, "main", "sprArrow")));
            if (b.kind == 14 || b.kind == 15 || isService(b.kind)) {
                EXPECT_TRUE(IsSprite(str(f, "main", "sprActiveBig")));
                EXPECT_TRUE(IsSprite(str(f, "main", "sprActiveSmall")));
            }
            if (b.kind == 14) {
                EXPECT_GT(num(f, "main", "timeAvatar"), 0);
                // The mask must be as high as the building's ys, which b.h was read from.
                EXPECT_TRUE(IsSprite(str(f, "status00", "mask"), b.h));
            }
            if (isService(b.kind)) {
                EXPECT_TRUE(IsSprite(str(f, "main", "sprBarFull")));
                EXPECT_TRUE(IsSprite(str(f, "main", "sprBarEmpty")));
                EXPECT_TRUE(IsSprite(str(f, "sprAction", "sprAction00")));
                EXPECT_TRUE(IsSprite(str(f, "sprAction", "sprAdditional00")));
            }
            // Kinds 45 and 46 are the stores, each tied to one keeper by the table further down.
            // What their menus sell must exist as request records, or the item could not be
            // matched to a type.
            if (b.kind == 45 || b.kind == 46) {
                const std::string menu = str(f, "main", "menu_fname");
                ASSERT_TRUE(fs::is_regular_file(path(menu)));
                const std::vector<std::string> items = buttonNames(menu, "name");
                EXPECT_FALSE(items.empty());
                for (const std::string& i : items) EXPECT_TRUE(records.count(i)) << i;
                if (b.kind == 46) {
                    // Besides its numbered buttons, the menu of kind 46 carries the bottle in a
                    // section of its own, which the numbered reading above does not return.
                    EXPECT_EQ(str(menu, kSdBottleSection, "name"), "bottle");
                    // Every food an animal of the campaign eats is sold here.
                    for (const std::string& type : placedSpecies())
                        EXPECT_TRUE(contains(items, str(sdAnimalFile(type), "main", "name_food"))) << type;
                }
            }
        }
    // The two arrays go together by index: Hero is assigned to the store of kind 46, Hero1 to kind
    // 45.
    const int stores[2] = {46, 45};
    const char* const files[2] = {"data/GameObject/Hero/Hero.ini", "data/GameObject/Hero1/Hero1.ini"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(files[k]);
        EXPECT_EQ(num(files[k], "main", "AssignedTypeBuild"), stores[k]);
        EXPECT_GT(num(files[k], "main", "timeAppearance"), 0);
        EXPECT_NE(num(files[k], "main", "y_request"), 0);
        for (const char* key : {"sprTimeBar", "sprBarFull", "sprBarEmpty"}) EXPECT_TRUE(IsSprite(str(files[k], "main", key))) << key;
        EXPECT_TRUE(IsSprite(str(files[k], "sprAction", "sprAction00")));
        EXPECT_GE(parse(str(files[k], "sprAction", "sprAction00")).count, 2);
    }
}

TEST_F(SampleDay, ThePanelHasItsTabsInOrderAndCoversNoBuilding) {
    const std::map<std::string, Record> records = requestRecords();
    const std::string f = "data/interface/interface.ini";
    for (const char* key : {"sprInterfaceBack", "sprActiveInset", "sprNoactiveInset", "sprSelect"})
        EXPECT_TRUE(IsSprite(str(f, "main", key))) << key;
    EXPECT_TRUE(IsSprite(str(f, "ButtonsBack", "spr")));
    const std::string font = str(f, "main", "fntNameInset");
    // The font's header file shares its name except for the last three letters: "a.tga" leads to
    // "a.fh".
    EXPECT_TRUE(fs::is_regular_file(path(font.substr(0, font.size() - 3) + "fh")));
    // Foods, drinks, tools, care: the kinds of the items in each tab.
    const int panelX = num(f, "main", "x"), panelY = num(f, "main", "y");
    const Size back = pictureSize(str(f, "main", "sprInterfaceBack"));
    struct Box {
        int x0, y0, x1, y1;
    };
    // Collects the areas the panel covers, beginning with its back picture; each tab adds its own
    // box below, since tabs may stick out of the back. The buildings are compared with all of them
    // at the end.
    std::vector<Box> strip{{panelX, panelY, panelX + back.w, panelY + back.h}};
    int tabs = 0;
    for (;; ++tabs) {
        const std::string sec = numbered("inset", tabs), file = str(f, sec, "fname");
        if (file.empty()) break;
        SCOPED_TRACE(sec);
        // Tab positions are relative to the panel's corner, so that is added before comparing with
        // map coordinates.
        const int x = panelX + num(f, sec, "x"), y = panelY + num(f, sec, "y");
        strip.push_back({x, y, x + num(f, sec, "xs"), y + num(f, sec, "ys")});
        EXPECT_TRUE(IsSprite(str(f, sec, "sprIconNormal")));
        EXPECT_TRUE(IsSprite(str(f, sec, "sprIconActive")));
        const std::string key = str(f, sec, "name");
        const char16_t* caption = iniGetWText(path("data/translation.ini").c_str(), key.c_str());
        EXPECT_TRUE(caption && caption[0]) << key << " has no caption";
        EXPECT_TRUE(IsSprite(str(file, "button_lock", "spr")));
        const std::vector<std::string> items = buttonNames(file, "sprNormal");
        ASSERT_FALSE(items.empty());
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i]);
            auto r = records.find(items[i]);
            ASSERT_NE(r, records.end());
            const int k = r->second.type;
            // The tab expected for an item: foods in 0, type 6 in 1, types 39 and 25 in 3, and the
            // remaining types in 2. Comparing this with the running tab number also fixes the
            // order of the tabs.
            const int want = isFood(k) ? 0 : k == 6 ? 1 : (k == 39 || k == 25) ? 3 : 2;
            EXPECT_EQ(tabs, want);
            // The index serves as button number here, which holds because buttonNames counts from
            // 0 and stops at the first gap.
            const std::string sec2 = numbered("button", (int)i);
            for (const char* s : {"sprBg_normal", "sprBg_active", "sprBg_press", "sprBg_off", "sprNormal", "sprActive",
                                  "sprPress", "sprOff"})
                EXPECT_TRUE(IsSprite(str(file, sec2, s))) << s;
        }
        if (tabs == 0) {
            EXPECT_EQ(str(file, kSdBottleSection, "name"), "bottle");
            EXPECT_TRUE(IsSprite(str(file, kSdBottleSection, "sprNormal")));
        }
    }
    // The loop stops at the first inset without a file, so this fails on a missing tab and on an
    // extra one.
    EXPECT_EQ(tabs, 4);
    // The strip under the park's buildings leaves every building free.
    for (int e = 1; e <= 3; ++e)
        for (const Placed& b : buildings(mapFile(e, 0)))
            for (const Box& s : strip)
                EXPECT_FALSE(b.x < s.x1 && s.x0 < b.x + b.w && b.y < s.y1 && s.y0 < b.y + b.h) << "e" << e << " " << b.section;
}

TEST_F(SampleDay, EverySoundOfTheDayIsScripted) {
    for (const char* name : {"at_droop", "at_return", "at_housetoggle", "mg_01_1_shower", "mg_01_2_training", "query_found",
                             "query_lost", "smile_happy", "smile_normal", "smile_sad", "ig_click", "ig_click_empty",
                             "ig_laying", "ig_toggle_pan_el", "im_click", "ig_click_animalask", "t_shovel", "t_cleaning",
                             "t_pour", "t_water_clean", "t_diaper", "t_repair", "atd_lion", "atd_zebra", "atd_elephant",
                             "atd_monkey", "atd_skunk", "gp_star", "gp_metamorphosis"})
        EXPECT_TRUE(IsScriptedSound(name));
}

// Keeper 0's walks on the first day, at its speed, over the route the
// search takes: the fewest nodes, never through the gate.
static double walkSeconds(const std::string& map, int from, int to, int speed) {
    // Both lists are indexed by node number, so from and to must be nodes the map lists. As with
    // buildings, a node at (0, 0) ends the reading.
    std::vector<std::pair<int, int>> pos;
    std::vector<std::vector<int>> links;
    for (int n = 0;; ++n) {
        const std::string sec = numbered("node", n);
        const int x = num(map, sec, "x"), y = num(map, sec, "y");
        if (!x && !y) break;
        pos.push_back({x, y});
        std::vector<int> l;
        // The added comma closes the last number, so "3,7" yields both 3 and 7. Empty pieces are
        // skipped, which leaves a node without links with an empty list.
        const std::string c = str(map, sec, "connect") + ",";
        for (size_t s = 0, comma; (comma = c.find(',', s)) != std::string::npos; s = comma + 1)
            if (comma > s) l.push_back(std::atoi(c.substr(s, comma - s).c_str()));
        links.push_back(l);
    }
    // Here -2 marks a node not reached yet and -1 the start; other values are the node it was
    // reached from.
    std::vector<int> prev(pos.size(), -2);
    std::deque<int> q{from};
    prev[(size_t)from] = -1;
    while (!q.empty()) {
        const int u = q.front();
        q.pop_front();
        // Searching breadth first, the first visit to a node is over the fewest nodes, so its
        // predecessor is never changed. Node 0, the gate, is refused as a step.
        for (int v : links[(size_t)u])
            if (v > 0 && v < (int)pos.size() && prev[(size_t)v] == -2) prev[(size_t)v] = u, q.push_back(v);
    }
    // An unreachable goal returns a time so long that any limit in the test fails.
    if (prev[(size_t)to] == -2) return 1e9;
    double px = 0;
    // Follows the predecessors back from the goal, adding straight distances, until the start's -1
    // stops it. With start and goal the same the sum stays 0.
    for (int v = to; prev[(size_t)v] >= 0; v = prev[(size_t)v])
        px += std::hypot(pos[(size_t)v].first - pos[(size_t)prev[(size_t)v]].first,
                         pos[(size_t)v].second - pos[(size_t)prev[(size_t)v]].second);
    // Speed counts pixels in a step of 25 ms: 480 pixels at speed 4 are 120 steps, or 3 seconds.
    return px / speed * 0.025;
}

TEST_F(SampleDay, TheFirstDayIsGentle) {
    const std::map<std::string, Record> records = requestRecords();
    const std::string start = "data/Episodes/e1/StartGame.ini";
    const std::vector<std::string> firstTab = buttonNames(kSdPanelTabs[0].file, "sprNormal");
    std::vector<std::string> bought;
    // Stops at the first missing request number, so an item listed after a gap would not count as
    // bought.
    for (int i = 0; !str(start, "PurchaseRequest", numbered("request", i)).empty(); ++i)
        bought.push_back(str(start, "PurchaseRequest", numbered("request", i)));
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode);
        const std::string map = mapFile(1, mode), bal = "data/Episodes/e1/balance-levels-mode" + std::to_string(mode) + ".ini";
        const std::string animalsBal = "data/Episodes/e1/balance-animals-mode" + std::to_string(mode) + ".ini";
        const std::vector<Placed> bs = buildings(map);
        const Placed* store = nullptr;
        for (const Placed& b : bs)
            if (b.kind == 46) store = &b;
        ASSERT_NE(store, nullptr);
        const std::vector<std::string> storeItems = buttonNames(str(store->building, "main", "menu_fname"), "name");
        // Only requests a keeper serves, their items in the first tab, in
        // keeper 0's store and bought at the start.
        std::vector<std::string> items;
        // The names are parted by spaces, and the one added here closes the last of them, as the
        // comma does for node links. Doubled spaces give no empty items.
        const std::string gate = str(bal, "EnabledRequest", "level01") + " ";
        for (size_t s = 0, sp; (sp = gate.find(' ', s)) != std::string::npos; s = sp + 1)
            if (sp > s) items.push_back(gate.substr(s, sp - s));
        // The start file names a section of the map, not a species; the type is then read from
        // that section. This is why each animal below takes two lookups.
        const std::string first = str(start, "PurchaseAnimals", "Animal00");
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(sdFindSpecies(str(map, first, "type").c_str())->adult, nullptr) << "the first animal is an adult";
        const std::string hero = "data/GameObject/Hero/Hero.ini";
        const int home = num(map, "Hero00", "PositionNode"), speed = num(hero, "main", "speed");
        // Six seconds bounds the keeper's way from its starting node to the store, and the way
        // from there to each bought animal's cage is held to the same limit below.
        EXPECT_LE(walkSeconds(map, home, store->node, speed), 6.0);
        for (int i = 0; !str(start, "PurchaseAnimals", numbered("Animal", i)).empty(); ++i) {
            const std::string sec = str(start, "PurchaseAnimals", numbered("Animal", i)), type = str(map, sec, "type");
            SCOPED_TRACE(type);
            // Each animal's food joins the requests enabled for level 1, so the loop at the end
            // holds both to the same rules. It has to be added before that loop runs.
            items.push_back(str(sdAnimalFile(type), "main", "name_food"));
            const std::string range = str(animalsBal, type, "time_request");
            // atoi stops at the first character that is not part of a number, so only the leading
            // value of the range is tested.
            EXPECT_GE(std::atoi(range.c_str()), 40000) << range;
            const Placed* cage = bySection(bs, str(map, sec, "street"));
            ASSERT_NE(cage, nullptr);
            EXPECT_LE(walkSeconds(map, store->node, cage->node, speed), 6.0) << "keeper 0 from the store to the cage";
            // Its house, its cage and the bubble above stand clear of the
            // heads-up display's plates.
            for (const Placed* b : {cage, bySection(bs, str(map, sec, "inside"))}) {
                ASSERT_NE(b, nullptr);
                for (const char* w : {"escape", "Cash", "Day"}) {
                    const std::string hud = "data/menu/menu_game.ini";
                    const Size pic = pictureSize(str(hud, w, "normal"));
                    const int x = num(hud, w, "x"), y = num(hud, w, "y");
                    // A plate reaches as far as the larger of its picture and its stated size, so
                    // it still has an extent when one of them is 0.
                    const int x1 = x + std::max(pic.w, num(hud, w, "xs")), y1 = y + std::max(pic.h, num(hud, w, "ys"));
                    // Two boxes overlap when each starts before the other ends; merely touching is
                    // allowed. The building's top is raised by 60 to make room for the bubble, so
                    // one at y 100 is tested from y 40.
                    EXPECT_FALSE(b->x < x1 && x < b->x + b->w && b->y - 60 < y1 && y < b->y + b->h) << b->section << " under " << w;
                }
            }
            // These keys run one ahead of the purchase list: the animal bought as number 0 has its
            // time under Animal01.
            EXPECT_GT(num(bal, "time_GO_STREET", numbered("Animal", i + 1)), 0);
        }
        EXPECT_LE(num(bal, "time_GO_STREET", "Animal01"), 5000);
        EXPECT_LE(num(bal, "time_GO_STREET", "Animal02"), 10000);
        // A food may be listed here more than once when two animals share it, which only repeats
        // the checks. An item missing from any of the three lists could not be handed out on this
        // day.
        for (const std::string& item : items) {
            SCOPED_TRACE(item);
            auto r = records.find(item);
            ASSERT_NE(r, records.end());
            EXPECT_NE(r->second.subType, 3) << "no mini-game on the first day";
            EXPECT_TRUE(contains(firstTab, item));
            EXPECT_TRUE(contains(storeItems, item));
            EXPECT_TRUE(contains(bought, item));
        }
    }
}

TEST_F(SampleDay, AnAnimalDroppedWithThePointerAtItsCagesMiddleLandsInIt) {
    // The drag puts the picture at (pointer x - w/2, pointer y - h/2 + 15)
    // less [move] offset_x; the drop box of the way to the cage is the
    // street box there; the cage takes it when 35 % of the box's pixels
    // carry its click id.
    for (int e = 1; e <= 3; ++e) {
        SCOPED_TRACE(e);
        const std::string map = mapFile(e, 0);
        std::ifstream in(path(str(map, "main", "map_select")), std::ios::binary);
        const std::vector<unsigned char> click((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // One byte for each pixel of an 800 x 600 screen, stored column by column: the pixel at x
        // 2, y 5 is byte 2 * 600 + 5 = 1205. The exact size is asserted because the loops below
        // index without further checks.
        ASSERT_EQ(click.size(), 480000u);
        const std::vector<Placed> bs = buildings(map);
        for (int n = 0;; ++n) {
            const std::string sec = numbered("Animal", n), type = str(map, sec, "type");
            if (type.empty()) break;
            SCOPED_TRACE(type);
            const Placed* cage = bySection(bs, str(map, sec, "street"));
            ASSERT_NE(cage, nullptr);
            const std::string f = sdAnimalFile(type), b = cage->building;
            // The pointer is put at the middle of the cage's [status00] box, which is given
            // relative to the building's corner.
            const int px = cage->x + num(b, "status00", "x") + num(b, "status00", "xs") / 2;
            const int py = cage->y + num(b, "status00", "y") + num(b, "status00", "ys") / 2;
            const Size move = pictureSize(parse(str(f, "status00", "move")).file);
            // The file is a strip, so the height of one image is the whole height divided by the
            // count.
            const int h = move.h / parse(str(f, "status00", "move")).count;
            // With an image 100 x 80, no offset and the pointer at (400, 300), the picture lands
            // at (350, 275).
            const int x = px - move.w / 2 - num(f, "move", "offset_x"), y = py - h / 2 + 15;
            const int bx = x + num(f, "SelectForStreet", "x"), by = y + num(f, "SelectForStreet", "y");
            const int bw = num(f, "SelectForStreet", "xs"), bh = num(f, "SelectForStreet", "ys");
            // Click ids are character codes counted up from '0': index 3 is the character '3',
            // while index 10 runs past the digits to the code 58.
            const unsigned char id = (unsigned char)('0' + num(map, cage->section, "nIndexArray"));
            int hits = 0;
            // The box is clipped to the screen to stay inside the array. Pixels cut off cannot be
            // hits, yet they still count in the area below, so a box partly off the screen needs
            // more of its visible part on the cage.
            for (int cx = std::max(0, bx); cx < std::min(800, bx + bw); ++cx)
                for (int cy = std::max(0, by); cy < std::min(600, by + bh); ++cy) hits += click[(size_t)cx * 600 + cy] == id;
            // The cast drops the fraction: a 33 x 33 box has 1089 pixels, 35 % of which is 381.15,
            // so 381 hits are enough.
            EXPECT_GE(hits, (int)(bw * bh * 0.35));
        }
    }
}
