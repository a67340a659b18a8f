// The sample game's hidden-picture data holds together: nine games of 6 to
// 10 objects on their scene (two overlapping in game 1) with 32-bit
// pictures and icons, the three 1200x600 scenes, the 25-picture clock, both
// windows' layouts, the loops and effects, the texts, and the episode maps
// that name each game once after one level in about four.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/file/file.h"
#include "engine/ini/ini.h"

namespace fs = std::filesystem;

namespace {

// The macro has to be a string defined by the build, as nothing here gives it a value; each path
// in these tests starts from it.
const std::string kRoot = PARKGAME_SAMPLE_OUT;
const std::string kDir = kRoot + "/data/interface/hidden_picture/";

// Runs during static initialization, so the folder is already open to the ini reader when a test
// starts. It must stay below kRoot, because variables of one file are initialized in the order
// they are written.
const bool kSampleAllowed = [] {
    fileAllowFolder(kRoot.c_str());
    return true;
}();

// All zeros stand for a header that could not be read, which then fails the comparisons with 32
// bits.
struct sTga {
    int w = 0, h = 0, bits = 0;
};

// Takes width, height and depth from the fixed 18-byte TGA header. The sizes are little-endian:
// bytes 176 and 4 at offset 12 give 176 + 4 * 256 = 1200. An absent or shorter file gives zeros.
sTga ReadTgaHeader(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    unsigned char h[18] = {};
    if (!in.read((char*)h, sizeof h)) return {};
    return {h[12] | h[13] << 8, h[14] | h[15] << 8, h[16]};
}

// A JPEG's size from its first frame header.
std::pair<int, int> JpegSize(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Starts after the two-byte start marker and walks from segment to segment. The bound keeps
    // b[i + 8], the last byte read for a size, inside the file.
    for (size_t i = 2; i + 9 < b.size();) {
        // Each segment must begin with 0xFF; anything else means the walk has lost its place, and
        // 0 by 0 is returned.
        if ((unsigned char)b[i] != 0xFF) return {0, 0};
        const unsigned char m = (unsigned char)b[i + 1];
        const size_t len = (unsigned char)b[i + 2] << 8 | (unsigned char)b[i + 3];
        // C0 is a baseline frame and C2 a progressive one. Height is stored before width, so the
        // later bytes are returned first.
        if (m == 0xC0 || m == 0xC2)
            return {(unsigned char)b[i + 7] << 8 | (unsigned char)b[i + 8], (unsigned char)b[i + 5] << 8 | (unsigned char)b[i + 6]};
        // The length counts its own two bytes but not the two of the marker: a segment of length
        // 16 at offset 2 leads to offset 20.
        i += 2 + len;
    }
    return {0, 0};
}

// Each game's objects are measured by placing the picture's size at the position from config.ini,
// then compared in pairs. The defaults passed to the ini reader are values the checks reject, so
// an absent duration or score fails as well.
TEST(SampleHiddenPicture, NineGamesOfHiddenObjectsOnTheirScenes) {
    ASSERT_TRUE(kSampleAllowed);
    for (int b = 1; b <= 3; ++b)
        EXPECT_EQ(JpegSize(kDir + "background_" + std::to_string(b) + ".jpg"), std::make_pair(1200, 600)) << b;
    for (int g = 1; g <= 9; ++g) {
        SCOPED_TRACE(g);
        const std::string folder = kDir + "game_" + std::to_string(g) + "/";
        const std::string cfg = folder + "config.ini";
        EXPECT_EQ(iniGetInt(cfg.c_str(), "general", "duration", 0), 90000);
        EXPECT_EQ(iniGetInt(cfg.c_str(), "general", "penalty", 0), 10000);
        EXPECT_EQ(iniGetInt(cfg.c_str(), "general", "scores_per_object", 0), 100);
        EXPECT_EQ(iniGetInt(cfg.c_str(), "general", "scores_per_second", 0), 10);
        int count = 0;
        struct Box {
            int x0, y0, x1, y1;
        } boxes[16];
        // Objects are numbered from 01 without gaps, as the first section with no picture ends the
        // list. Stopping at 15 keeps count within the 16 boxes.
        for (int i = 1; i < 16; ++i) {
            char s[16];
            std::snprintf(s, sizeof s, "obj_%02d", i);
            const std::string obj = iniGetString(cfg.c_str(), s, "obj", "");
            if (obj.empty()) break;
            const sTga pic = ReadTgaHeader(folder + obj);
            const sTga icon = ReadTgaHeader(folder + iniGetString(cfg.c_str(), s, "icon", ""));
            EXPECT_EQ(pic.bits, 32) << obj;
            EXPECT_EQ(icon.bits, 32) << obj;
            const int x = iniGetInt(cfg.c_str(), s, "x", -1), y = iniGetInt(cfg.c_str(), s, "y", -1);
            // The far edges are exclusive: x 100 with a width of 50 gives 100 to 150, and column
            // 150 is no longer covered.
            boxes[count++] = {x, y, x + pic.w, y + pic.h};
            EXPECT_GE(x, 100);
            EXPECT_LE(x + pic.w, 800);
            EXPECT_LE(y + pic.h, 600);
            // Only objects that begin left of 360 have to end higher up, at 517 instead of 600.
            if (x < 360) {
                EXPECT_LE(y + pic.h, 517) << "above the bin and bar";
            }
        }
        EXPECT_GE(count, 6);
        EXPECT_LE(count, 10);
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j) {
                // Strict comparisons let boxes touch: 100 to 150 and 150 to 200 do not overlap,
                // since 150 < 150 is false.
                const bool overlap = boxes[i].x0 < boxes[j].x1 && boxes[j].x0 < boxes[i].x1 &&
                                     boxes[i].y0 < boxes[j].y1 && boxes[j].y0 < boxes[i].y1;
                // Works both ways: the first two objects of game 1 must overlap, and no other pair
                // in any game may.
                EXPECT_EQ(overlap, g == 1 && i == 0 && j == 1) << i << " " << j;
            }
    }
    // The clock: 25 pictures one above the other, its alpha beside it.
    const sTga alpha = ReadTgaHeader(kDir + "_clock.tga");
    const std::pair<int, int> clock = JpegSize(kDir + "clock.jpg");
    // The pictures are square, so a clock 40 wide has to be 1000 high.
    EXPECT_EQ(clock.second, 25 * clock.first);
    EXPECT_EQ(alpha.w, clock.first);
    for (const char* f : {"progress_e.tga", "progress_f.tga", "household_bin.tga", "timeback.tga"})
        EXPECT_EQ(ReadTgaHeader(kDir + f).bits, 32) << f;
}

TEST(SampleHiddenPicture, LayoutsSoundsAndTextsAreThere) {
    const std::string loading = kDir + "loading_wnd.ini", result = kDir + "result_wnd.ini";
    for (const char* s : {"back", "logo", "paw", "quil", "border", "day", "day_var", "goal", "goal_var", "bonuslevel",
                          "trash", "hint_img_var", "hint_text_var", "progress", "loading", "press_any_key"})
        EXPECT_STRNE(iniGetString(loading.c_str(), s, "type", ""), "") << s;
    EXPECT_STRNE(iniGetString(loading.c_str(), "table", "spr_center", ""), "");
    for (const char* s : {"trash_txt", "trash_txt_v", "time_txt", "time_txt_v", "scores_txt", "scores_txt_v",
                          "tscores_txt", "tscores_txt_v", "quil", "glow_1", "glow_2", "levelup_spr", "continue",
                          "separator_spr", "clock_spr", "trash_spr", "paw_spr"})
        EXPECT_NE(iniGetInt(result.c_str(), s, "xs", 0), 0) << s;
    EXPECT_STRNE(iniGetString(result.c_str(), "table_back", "spr_center", ""), "");
    const std::string sounds = kRoot + "/data/snd/sound.ini";
    for (const char* s : {"ho_back1", "ho_back2", "ho_back3", "ho_found", "ho_found_drop", "ho_penalty", "w_you_win",
                          "w_you_loose", "gp_cipher", "gp_butterfly"}) {
        // The name is relative to the sample's root. An empty one leaves the root folder itself,
        // which is no regular file, so an absent entry fails too.
        const std::string file = iniGetString(sounds.c_str(), s, "name", "");
        EXPECT_TRUE(fs::is_regular_file(kRoot + "/" + file)) << s;
    }
    for (const char* s : {"ho_back1", "ho_back2", "ho_back3", "gp_cipher"})
        EXPECT_EQ(iniGetInt(sounds.c_str(), s, "loop", 0), 1) << s;
    const std::string texts = kRoot + "/data/translation.ini";
    // A text counts as present when its first character is not the terminator.
    for (const char* k :
         {"#HIDDENPICTURE_WINSTRING", "#HIDDENPICTURE_FAILSTRING", "#HIDDENPICTURE_PENALTYSTRING_1",
          "#HIDDENPICTURE_PENALTYSTRING_2", "#HIDDENPICTURE_STARTSTRING_1", "#HIDDENPICTURE_STARTSTRING_2",
          "#HIDDENPICTURE_COMBOSTRING", "#HIDDENPICTURE_LWND_TARGET_EP1", "#HIDDENPICTURE_LWND_TARGET_EP2",
          "#HIDDENPICTURE_LWND_TARGET_EP3", "#HIDDENPICTURE_CONTINUE"})
        EXPECT_NE(iniGetWText(texts.c_str(), k)[0], 0) << k;
    for (const char* f : {"font/menu.tga", "font/bigfont.jpg", "font/font_exellent.tga"})
        EXPECT_TRUE(fs::is_regular_file(kRoot + "/data/" + f)) << f;
}

TEST(SampleHiddenPicture, TheEpisodeMapsNameEachGameOnceAfterOneLevelInAboutFour) {
    // Shared by the three episodes, so a game named in two different maps is caught like one named
    // twice in the same map.
    std::set<int> games;
    int levels = 0;
    for (int e = 1; e <= 3; ++e) {
        const std::string map = kRoot + "/data/Episodes/e" + std::to_string(e) + "/map-mode0.ini";
        // Every map is asked for all 39 levels, not just its own episode's; 0 means the level has
        // no game.
        for (int l = 1; l <= 39; ++l) {
            char key[16];
            std::snprintf(key, sizeof key, "level%02d", l);
            const int g = iniGetInt(map.c_str(), "HiddenPictureGame", key, 0);
            if (g == 0) continue;
            EXPECT_NE(l, 1);
            EXPECT_TRUE(games.insert(g).second) << "game " << g << " twice";
            ++levels;
        }
    }
    // Nine entries in 39 levels make about one in four. Together with the set below, this proves
    // that each game is used exactly once.
    EXPECT_EQ(levels, 9);
    EXPECT_EQ(games, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
