// What the animals leave about while they wait: litter and dirt in the
// enclosure, broken boards on the house, dung and heaps of snow for the
// shovel.  Every animal file gets the same [trash] lists, sized to the
// cells the maps give every cage and house; the pictures fit those cells.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_campaign.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_day.h"
#include "tools/sampledata/sd_day_paint.h"
#include "tools/sampledata/sd_ini_text.h"
#include "tools/sampledata/sd_park_life.h"
#include "tools/sampledata/sd_park_paint.h"

namespace {

// Relative to outDir when the pictures are written, and used unchanged as the sprite path in the
// [trash] keys, so both follow one edit. The closing slash is needed because file names are simply
// appended.
const std::string kDir = "data/GameObject/Animal/common/trash/";

SdCanvas paper() {
    SdCanvas c(26, 22);
    // The grey outline goes down first; the paler sheet, about a pixel smaller, leaves it showing
    // as a rim.
    c.polygon({{3, 9}, {9, 3}, {17, 4}, {23, 9}, {22, 17}, {13, 20}, {5, 17}}, sdRgb(150, 150, 140));
    c.polygon({{4, 9}, {9, 4}, {17, 5}, {22, 9}, {21, 16}, {13, 19}, {6, 16}}, sdRgb(240, 238, 226));
    for (auto l : {std::pair<float, float>{8, 8}, {15, 7}, {12, 14}}) c.capsule(l.first, l.second, l.first + 5, l.second + 3, 0.6f, sdRgb(170, 168, 156));
    return c;
}

SdCanvas wrapper() {
    SdCanvas c(28, 16);
    c.polygon({{1, 3}, {7, 6}, {7, 10}, {1, 13}}, sdRgb(240, 90, 70));
    c.polygon({{27, 3}, {21, 6}, {21, 10}, {27, 13}}, sdRgb(240, 90, 70));
    // Painted after the twisted ends, overlapping each by one pixel (6 to 7 and 21 to 22) so that
    // no gap shows at the joins.
    c.roundRect(6, 4, 22, 12, 3, sdRgb(250, 200, 60));
    c.capsule(9, 8, 19, 8, 1.0f, sdRgb(240, 90, 70));
    return c;
}

// The seed shifts and sizes the five splashes through sdHash, so a given seed repeats its picture.
// Seed 2 also scatters three leaves on top.
SdCanvas mud(int seed) {
    SdCanvas c(30, 22);
    const SdCol dark = sdRgb(92, 64, 38), wet = sdRgb(120, 86, 52);
    c.ellipse(15, 12, 12, 7, dark);
    for (int i = 0; i < 5; ++i) c.disc(4.0f + 5.5f * i, 6.0f + 9.0f * sdHash(i, seed, 3), 2.0f + 1.5f * sdHash(i, seed, 4), dark);
    c.ellipse(13, 11, 7, 3.5f, wet);
    if (seed == 2)
        for (int i = 0; i < 3; ++i)
            sdTurnedOval(c, 8.0f + 7.0f * i, 8.0f + 4.0f * (i % 2), 4.0f, 2.0f, 0.7f * i - 0.5f, sdRgb(200, 140, 40));
    return c;
}

// Planks split across the wall, nails showing.
SdCanvas boards(bool hole) {
    SdCanvas c(26, 26);
    const SdCol wood = sdRgb(168, 118, 70), edge = sdRgb(96, 62, 34);
    // Drawn before the planks so that they cross over the dark hole.
    if (hole) c.ellipse(13, 14, 9, 8, sdRgb(30, 22, 16));
    auto plank = [&](float ax, float ay, float bx, float by) {
        c.capsule(ax, ay, bx, by, 4.0f, edge);
        c.capsule(ax, ay, bx, by, 2.8f, wood);
        // A dark notch across the plank's midpoint makes the split. The first plank, (3, 6) to
        // (23, 12), has its middle at (13, 9), so the notch runs (11, 5), (14, 9), (12, 13).
        c.polygon({{(ax + bx) / 2 - 2, (ay + by) / 2 - 4}, {(ax + bx) / 2 + 1, (ay + by) / 2}, {(ax + bx) / 2 - 1, (ay + by) / 2 + 4}},
                  edge);
    };
    plank(3, 6, 23, 12);
    plank(4, 20, 22, 15);
    for (auto n : {std::pair<float, float>{5, 7}, {21, 11}, {6, 19}}) c.disc(n.first, n.second, 1.2f, sdRgb(200, 200, 210));
    return c;
}

// Dung with a fly circling it: four pictures.
SdCanvas dung(int frames) {
    const int w = 28, h = 24;
    SdCanvas c(w, h * frames);
    for (int f = 0; f < frames; ++f) {
        // Frames are stacked downwards, so every y is offset by oy. The drawing must stay within
        // its 24 rows or it would show in the neighbouring frame: the heap ends at 23.5 and the
        // wing rises no higher than 0.3.
        const float oy = (float)(h * f);
        const SdCol brown = sdRgb(106, 72, 40), light = sdRgb(140, 98, 56);
        c.ellipse(14, oy + 19, 11, 4.5f, brown);
        c.ellipse(14, oy + 15, 8, 4, brown);
        c.ellipse(14, oy + 11.5f, 5, 3, brown);
        c.ellipse(12, oy + 14, 4, 1.5f, light);
        // Dividing by frames, not frames - 1, keeps the last picture from repeating the first.
        // With four, the fly is at x 23, 14, 5, 14 and y 6, 9, 6, 3 within the frame.
        const float a = 6.2832f * (float)f / (float)frames;
        const float fx = 14 + 9 * std::cos(a), fy = oy + 6 + 3 * std::sin(a);
        c.ellipse(fx - 1.5f, fy - 1.5f, 2.0f, 1.2f, sdRgb(230, 240, 255, 0.8f));
        c.disc(fx, fy, 1.6f, sdRgb(20, 20, 24));
    }
    return c;
}

SdCanvas snowHeap() {
    SdCanvas c(30, 22);
    const SdCol shade = sdRgb(180, 200, 225), snow = sdRgb(248, 252, 255);
    // All the shade comes before any snow, or one mound's shade would cover its neighbour. Each
    // snow oval is a pixel smaller and a pixel higher, so shade shows two pixels deep below and
    // none at the top.
    c.ellipse(15, 16, 13, 5.5f, shade);
    c.ellipse(11, 12, 8, 6, shade);
    c.ellipse(19, 11, 7, 6, shade);
    c.ellipse(15, 15, 12, 4.5f, snow);
    c.ellipse(11, 11, 7, 5, snow);
    c.ellipse(19, 10, 6, 5, snow);
    c.disc(9, 9, 1.5f, sdRgb(255, 255, 255));
    return c;
}

struct Piece {
    const char* key;      // the [trash] key
    std::string sprite;   // as the key names it
    std::string item;     // the item word ("!" ends a not-owned one)
};

}  // namespace

SD_GENERATOR(trash) {
    // Shared by the drawn strip and sdStripName, so the picture and its name agree on the frame
    // count.
    const int dungFrames = 4;
    // Stops at the first picture that fails; ok then also keeps the animal files below from being
    // rewritten.
    bool ok = sdDayTga(outDir, kDir + "paper.tga", paper()) && sdDayTga(outDir, kDir + "wrapper.tga", wrapper()) &&
              sdDayTga(outDir, kDir + "mud.tga", mud(1)) && sdDayTga(outDir, kDir + "mud_leaves.tga", mud(2)) &&
              sdDayTga(outDir, kDir + "boards.tga", boards(false)) && sdDayTga(outDir, kDir + "boards_hole.tga", boards(true)) &&
              sdDayTga(outDir, kDir + "dung.tga", dung(dungFrames)) && sdDayTga(outDir, kDir + "snow.tga", snowHeap());
    // Wrappers blow in from the visitors while the park has no bench.
    const Piece pieces[] = {
        {"trastService00", kDir + "paper.tga", ""},
        {"trastService01", kDir + "wrapper.tga", "bench!"},
        {"trastClean00", kDir + "mud.tga", ""},
        {"trastClean01", kDir + "mud_leaves.tga", ""},
        {"trastHammer00", kDir + "boards.tga", ""},
        {"trastHammer01", kDir + "boards_hole.tga", ""},
        {"trastSpade00", sdStripName(kDir + "dung.tga", 600, dungFrames), ""},
        {"trastSpade01", kDir + "snow.tga", ""},
    };
    SdIniText ini;
    ini.section("trash");
    // An empty item leaves the sprite alone as the value; otherwise a space joins them, as in
    // "wrapper.tga bench!" after the folder.
    for (const Piece& p : pieces) ini.key(p.key, p.item.empty() ? p.sprite : p.sprite + " " + p.item);
    // The animal files must already be written, since the section is added to their existing text
    // and a missing file is skipped without counting as a failure.
    for (const SdSpecies& sp : kSdSpecies) {
        const std::string path = outDir + "/" + sdAnimalFile(sp.type);
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;  // a species no park brings
        std::stringstream old;
        old << in.rdbuf();
        // The old text was read in full first because this replaces the same file. The newline
        // keeps the [trash] header off an unfinished last line.
        ok = ok && sdWriteText(path, old.str() + "\n" + ini.str());
    }
    return ok;
}
