// The sample's puzzle in each episode: seven pictures of nine pieces that
// tile a 3 x 3 grid, three candidate places apart from the picture and
// from OK, all inside the board; the face hidden behind the picture; the
// light bar; and the four sounds scripted with their files.  Read with the
// game's own ini reader from the written folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/file/file.h"
#include "engine/ini/ini.h"
#include "engine/util/helpers.h"
#include "tests/tools/sample_box.h"

namespace fs = std::filesystem;

namespace {

// Checks the written puzzle data of three episodes by reading their ini files under one root and
// turning picture names and positions into boxes. The first test works in stages: the board, then
// each animal's nine pieces, then the OK box, the candidate places and the faces, and each later
// stage is measured against boxes found earlier. The second test needs only the sound script and
// the files it names. The suite's setup hands the root to the file layer before either test reads
// through the ini reader.
const std::string kRoot = PARKGAME_SAMPLE_OUT;

using sampletest::Apart;
using sampletest::Inside;

sRect TgaBox(const std::string& rel, int x, int y) { return sampletest::TgaBox(kRoot, rel, x, y); }

const char* const kPuzzleAnimals[] = {"avatarLion", "avatarElephant", "avatarPanda", "avatarPinguin",
                                      "avatarSeal", "avatarPeacock",  "avatarOstrich"};
const char* const kOthers[] = {"avatarMonkey", "avatarSkunk", "avatarZebra", "avatarHippopotamus"};

class SamplePuzzle : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fileAllowFolder(kRoot.c_str()); }
};

TEST_F(SamplePuzzle, EachEpisodeHoldsSevenNinePiecePicturesAndThreePlacesBesideThem) {
    for (int e = 1; e <= 3; ++e) {
        SCOPED_TRACE(e);
        const std::string dir = kRoot + "/data/Episodes/e" + std::to_string(e) + "/MiniGame/";
        const std::string ini = dir + "puzzle.ini";
        ASSERT_TRUE(fs::exists(ini));
        const int wx = iniGetInt(ini.c_str(), "main", "x", 0), wy = iniGetInt(ini.c_str(), "main", "y", 0);
        const sRect board = TgaBox(iniGetString(ini.c_str(), "main", "sprBack", ""), wx, wy);
        EXPECT_GT(board.x1 - board.x0, 400);
        EXPECT_GT(TgaBox(iniGetString(ini.c_str(), "main", "sprGlow", ""), 0, 0).y1, 100);
        // Overwritten by every piece of every animal, so the checks after the loop compare with
        // the last animal's picture.
        sRect picture{};
        for (const char* animal : kPuzzleAnimals) {
            SCOPED_TRACE(animal);
            sRect first{};
            // Ten rounds for nine pieces: the tenth looks up puzzle09, which must be empty, so a
            // tenth piece would fail the test.
            for (int i = 0; i < 10; ++i) {
                char key[16], name[256] = {};
                std::snprintf(key, sizeof key, "puzzle%02d", i);
                int px = 0, py = 0;
                const char* v = iniGetString(ini.c_str(), animal, key, "");
                if (i == 9) {
                    EXPECT_STREQ(v, "");
                    break;
                }
                // The width 255 leaves room for the closing zero in name. %s stops at white space,
                // so a picture name holding a space would be cut.
                ASSERT_EQ(std::sscanf(v, "%d %d %255s", &px, &py, name), 3) << key;
                const sRect r = TgaBox(name, px, py);
                if (i == 0) first = r;
                const int w = first.x1 - first.x0, h = first.y1 - first.y0;
                ASSERT_GT(w, 40) << name;
                // Piece 0 sets the cell size and the others follow row by row: i = 5 is column 2,
                // row 1, so it starts at x0 + 2w and y0 + h.
                EXPECT_EQ(r.x0, first.x0 + w * (i % 3));
                EXPECT_EQ(r.y0, first.y0 + h * (i / 3));
                EXPECT_EQ(r.x1 - r.x0, w);
                EXPECT_EQ(r.y1 - r.y0, h);
                picture = {first.x0, first.y0, first.x0 + 3 * w, first.y0 + 3 * h};
            }
            EXPECT_TRUE(Inside(picture, board));
        }
        const sRect ok = {iniGetInt(ini.c_str(), "PUZZLE_OK", "x", 0), iniGetInt(ini.c_str(), "PUZZLE_OK", "y", 0),
                          iniGetInt(ini.c_str(), "PUZZLE_OK", "x", 0) + iniGetInt(ini.c_str(), "PUZZLE_OK", "xs", 0),
                          iniGetInt(ini.c_str(), "PUZZLE_OK", "y", 0) + iniGetInt(ini.c_str(), "PUZZLE_OK", "ys", 0)};
        EXPECT_STREQ(iniGetString(ini.c_str(), "PUZZLE_OK", "type", ""), "sprite");
        EXPECT_TRUE(Inside(ok, board) && Apart(ok, picture));
        const int pw = (picture.x1 - picture.x0) / 3, ph = (picture.y1 - picture.y0) / 3;
        sRect places[3];
        for (int i = 0; i < 3; ++i) {
            // A missing or malformed position leaves the centre at -1000, far off the board, so
            // the Inside check fails.
            int cx = -1000, cy = -1000;
            std::sscanf(iniGetString(ini.c_str(), "SelectPuzzle", ("pos0" + std::to_string(i)).c_str(), ""), "%d %d",
                        &cx, &cy);
            // The position is the centre. The right edge is left plus pw rather than cx + pw / 2,
            // which keeps an odd width whole: cx = 200, pw = 101 gives 150 to 251.
            places[i] = {cx - pw / 2, cy - ph / 2, cx - pw / 2 + pw, cy - ph / 2 + ph};
            EXPECT_TRUE(Inside(places[i], board)) << i;
            EXPECT_TRUE(Apart(places[i], picture) && Apart(places[i], ok)) << i;
            for (int j = 0; j < i; ++j) EXPECT_TRUE(Apart(places[i], places[j])) << i << " " << j;
        }
        // The face waits behind the picture until the line wipes it away.
        const std::string pub = dir + "public.ini";
        for (const char* animal : kPuzzleAnimals) {
            const sRect face = TgaBox(iniGetString(pub.c_str(), animal, "sprMedium", ""),
                                      iniGetInt(ini.c_str(), animal, "x", -1), iniGetInt(ini.c_str(), animal, "y", -1));
            EXPECT_GT(face.x1 - face.x0, 100) << animal;
            EXPECT_TRUE(Inside(face, picture)) << animal;
        }
        for (const char* animal : kOthers) EXPECT_GT(iniGetInt(ini.c_str(), animal, "x", 0), 0) << animal;
    }
}

TEST_F(SamplePuzzle, EverySoundThePuzzlePlaysIsScriptedWithItsFile) {
    const std::string script = kRoot + "/data/snd/sound.ini";
    for (const char* name : {"mg_03_1_toggle", "mg_03_1_click", "mg_03_1_set", "mg_03_1_scan"}) {
        SCOPED_TRACE(name);
        const std::string file = iniGetString(script.c_str(), name, "name", "");
        // Must stop here when empty, since the path below would then name the root folder itself.
        ASSERT_FALSE(file.empty());
        // file_size throws when the file is missing, which also fails the test.
        EXPECT_GT(fs::file_size(kRoot + "/" + file), 1000u);
        EXPECT_EQ(iniGetInt(script.c_str(), name, "loop", 0), 0);
    }
}

}  // namespace
