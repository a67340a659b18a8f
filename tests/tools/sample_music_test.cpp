// The sample's music game in each episode: eight keys side by side on the
// piano, each with three looks of one size at one place, the piano, the
// face and OK apart inside the window, and every note and the dull sound
// scripted with their files.  Read with the game's own ini reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/file/file.h"
#include "engine/ini/ini.h"
#include "tests/tools/sample_box.h"

namespace fs = std::filesystem;

namespace {

using sampletest::Apart;
using sampletest::Inside;

// Ini files, the sound script and the sound files are all found under this root. The test reads
// positions and picture names from an episode's ini, has Box or Look turn them into screen boxes,
// then compares those boxes by edges and with Inside and Apart.
const std::string kRoot = PARKGAME_SAMPLE_OUT;

sRect Box(const std::string& rel, int x, int y) { return sampletest::TgaBox(kRoot, rel, x, y); }

// A "x y picture" look as its box on the screen.
sRect Look(const char* ini, const std::string& key) {
    // A missing key makes sscanf return EOF and a short line gives fewer than three fields; both
    // yield a default box. The 255 limit leaves room in name for the terminator.
    int x = 0, y = 0;
    char name[256] = {};
    if (std::sscanf(iniGetString(ini, "piano", key.c_str(), ""), "%d %d %255s", &x, &y, name) != 3) return {};
    return Box(name, x, y);
}

class SampleMusic : public ::testing::Test {
protected:
    // Runs once, ahead of the suite's first test, so it comes before any ini is read.
    static void SetUpTestSuite() { fileAllowFolder(kRoot.c_str()); }
};

TEST_F(SampleMusic, EachEpisodeHasAPianoOfEightKeysBelowTheFace) {
    const std::string script = kRoot + "/data/snd/sound.ini";
    for (int e = 1; e <= 3; ++e) {
        SCOPED_TRACE(e);
        const std::string dir = kRoot + "/data/Episodes/e" + std::to_string(e) + "/MiniGame/";
        const std::string path = dir + "music.ini", pub = dir + "public.ini";
        const char* ini = path.c_str();
        // An ASSERT ends the whole test, so a missing ini also leaves the later episodes
        // unchecked.
        ASSERT_TRUE(fs::exists(path));
        const sRect board =
            Box(iniGetString(ini, "main", "sprBack", ""), iniGetInt(ini, "main", "x", 0), iniGetInt(ini, "main", "y", 0));
        // Halving whole numbers forgives an odd size: edges 80 and 720 give 400, and so do 80 and
        // 721.
        EXPECT_EQ((board.x0 + board.x1) / 2, 400);
        EXPECT_EQ((board.y0 + board.y1) / 2, 300);
        int px = 0, py = 0;
        ASSERT_EQ(std::sscanf(iniGetString(ini, "piano", "pos", ""), "%d %d", &px, &py), 2);
        const sRect piano = Box(iniGetString(ini, "piano", "spr", ""), px, py);
        EXPECT_GT(piano.x1 - piano.x0, 300);
        EXPECT_TRUE(Inside(piano, board));
        const int ox = iniGetInt(ini, "MUSIC_OK", "x", 0), oy = iniGetInt(ini, "MUSIC_OK", "y", 0);
        // This box comes from the ini's own xs and ys, not from a picture's size.
        const sRect ok = {ox, oy, ox + iniGetInt(ini, "MUSIC_OK", "xs", 0), oy + iniGetInt(ini, "MUSIC_OK", "ys", 0)};
        EXPECT_STREQ(iniGetString(ini, "MUSIC_OK", "type", ""), "sprite");
        EXPECT_TRUE(Inside(ok, board) && Apart(ok, piano));
        for (const char* animal : {"avatarLion", "avatarElephant", "avatarMonkey", "avatarSkunk", "avatarZebra",
                                   "avatarPanda", "avatarHippopotamus", "avatarPinguin", "avatarSeal", "avatarPeacock",
                                   "avatarOstrich"}) {
            SCOPED_TRACE(animal);
            // The picture is named in public.ini, but its place on this screen is in music.ini.
            const sRect face = Box(iniGetString(pub.c_str(), animal, "sprMedium", ""), iniGetInt(ini, animal, "x", -1),
                                   iniGetInt(ini, animal, "y", -1));
            EXPECT_GT(face.x1 - face.x0, 100);
            EXPECT_TRUE(Inside(face, board) && Apart(face, piano));
        }
        // A set, so two keys sharing a note count once and the size check below fails.
        std::set<std::string> notes;
        sRect last{};
        for (int k = 0; k < 9; ++k) {
            SCOPED_TRACE(k);
            const std::string n = "0" + std::to_string(k);
            // The ninth pass only proves that btn_a08 is absent, so keys run from 00 to 07.
            if (k == 8) {
                EXPECT_STREQ(iniGetString(ini, "piano", ("btn_a" + n).c_str(), ""), "");
                break;
            }
            const sRect a = Look(ini, "btn_a" + n), p = Look(ini, "btn_p" + n), i = Look(ini, "btn_i" + n);
            EXPECT_GT(a.x1 - a.x0, 30);
            EXPECT_GT(a.y1 - a.y0, 80);
            // With all four edges equal, the later checks on a hold for the other two looks too.
            EXPECT_TRUE(a.x0 == p.x0 && a.y0 == p.y0 && a.x1 == p.x1 && a.y1 == p.y1);
            EXPECT_TRUE(a.x0 == i.x0 && a.y0 == i.y0 && a.x1 == i.x1 && a.y1 == i.y1);
            EXPECT_TRUE(Inside(a, piano));
            // The first key has no left neighbour. After it, equality rules out both gap and
            // overlap: a key ending at 140 needs the next to start at 140.
            if (k > 0) {
                EXPECT_EQ(a.x0, last.x1);  // side by side, left to right
            }
            last = a;
            notes.insert(iniGetString(ini, "piano", ("btn_snd" + n).c_str(), ""));
        }
        EXPECT_EQ(notes.size(), 8u);
        notes.insert(iniGetString(ini, "piano", "btn_snd_ignore", ""));
        // The ignore sound must differ from all eight notes; a repeat would leave the size at 8.
        EXPECT_EQ(notes.size(), 9u);
        for (const std::string& name : notes) {
            SCOPED_TRACE(name);
            const std::string file = iniGetString(script.c_str(), name.c_str(), "name", "");
            // An empty name would make the path below the root folder itself, so stop here.
            ASSERT_FALSE(file.empty());
            EXPECT_GT(fs::file_size(kRoot + "/" + file), 1000u);
            EXPECT_EQ(iniGetInt(script.c_str(), name.c_str(), "loop", 0), 0);
        }
    }
}

}  // namespace
