// The market's sample data.  Prices fit the payments of a day (2 gold and
// 5 silver on normal): about one item a visit.
#include "tools/sampledata/sd_market.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_campaign.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_image.h"
#include "tools/sampledata/sd_ini_text.h"
#include "tools/sampledata/sd_level_art.h"
#include "tools/sampledata/sd_scenery.h"

namespace {

// Relative to the output folder and ending in a slash, so file names are appended to it directly.
const std::string kDir = "data/interface/market/";

// One row of the decoration table: a name that serves as section, type and picture name, its price
// and levels, and each place where it may stand. The spots become the numbered pos_ keys of the
// item's section.
struct Deco {
    const char* name;
    int layer, gold, silver, noDraw, levelNeed, levelEnable;  // levelEnable -1: the episode's second level
    std::vector<std::pair<int, int>> spots;
};

// The table is built per episode because the lamp and the sign take their levels from it. The lamp
// has a price of zero and opens with the episode's last level. The sign has 0 as its enabling
// level and carries a needed level instead, the episode's fourth: with a first level of 14 that is
// 17.
std::vector<Deco> decorations(const SdEpisode& ep) {
    return {
        {"bench", 2, 0, 3, 0, 0, -1, {{300, 470}, {600, 470}}},
        {"flowers", 1, 0, 2, 0, 0, -1, {{150, 316}, {470, 316}, {690, 316}}},
        {"fountain", 3, 0, 6, 1, 0, -1, {{470, 440}}},
        {"lamp", 3, 0, 0, 0, 0, ep.last, {{100, 250}, {380, 250}, {700, 250}}},
        {"sign", 2, 0, 2, 0, ep.first + 3, 0, {{360, 515}}},
    };
}

// Only "lamp" is tested for; any other name gets the sign's picture, so a further decoration needs
// its own branch here.
SdCanvas decoPicture(const std::string& name) {
    if (name == "lamp") {
        SdCanvas c(18, 52);
        c.roundRect(7, 12, 11, 52, 1, sdRgb(50, 52, 60));
        c.disc(9, 8, 7, sdRgb(255, 236, 150));
        return c;
    }
    SdCanvas c(46, 44);  // sign
    c.roundRect(20, 20, 26, 44, 1, kSdWoodDark);
    c.roundRect(2, 2, 44, 24, 3, kSdWood);
    sdText(c, "ZOO", 23, 19, 13, sdRgb(255, 250, 235));
    return c;
}

// Shrinks or enlarges a decoration's picture into a 30 pixel box, centred on a round 40 pixel
// badge.
SdCanvas iconOf(const SdCanvas& deco) {
    SdCanvas c(40, 40);
    c.disc(20, 20, 19, sdRgb(120, 84, 44));
    c.disc(20, 20, 17.5f, sdRgb(255, 252, 240));
    // The smaller ratio wins, so the longer side fits and the proportions stay. For the 18 by 52
    // lamp the ratios are about 1.67 and 0.58; 0.58 is taken, the width becomes 10 and the left
    // margin (40 - 10) / 2 = 15.
    const float k = std::min(30.0f / deco.w, 30.0f / deco.h);
    SdCanvas small(40, 40);
    const int w = (int)(deco.w * k), h = (int)(deco.h * k);
    // Walks the target pixels and looks back for the nearest source pixel, which leaves no holes
    // when enlarging. Since w and h are rounded down, dividing by k stays inside the source
    // picture.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) small.at(x + (40 - w) / 2, y + (40 - h) / 2) = deco.px[(size_t)(y / k) * deco.w + (size_t)(x / k)];
    c.paste(small, 0, 0);
    return c;
}

bool tga(const std::string& outDir, const std::string& rel, const SdCanvas& c) {
    return sdWriteTga32(outDir + "/" + rel, c.picture(), true);
}

SdCanvas board(int w, int h, SdCol wood) {
    SdCanvas c(w, h);
    // The constant negative distance puts every point inside the shape, so the whole rectangle is
    // filled. Sampling the noise four times faster down than across stretches it into a horizontal
    // grain.
    c.shape(0, 0, (float)w, (float)h, [](float, float) { return -1.0f; }, [&](float x, float y) {
        return sdShade(wood, 0.85f + 0.3f * sdNoise(x, y * 4, 9, 3));
    });
    return c;
}

SdCanvas coin(int r, SdCol face) {
    SdCanvas c(2 * r, 2 * r);
    c.disc((float)r, (float)r, r - 0.5f, sdShade(face, 0.7f));
    c.disc((float)r, (float)r, r * 0.78f, face);
    return c;
}

// The sign s mirrors the triangle about the centre column 24: the right arrow has its tip at x 34
// and its base at 16, the left one at 14 and 32. Pressing lowers the disc by one pixel while the
// triangle stays; the disc's edge then reaches 47 and still fits the 48 pixel canvas.
SdCanvas arrowButton(bool right, float shade, bool pressed) {
    SdCanvas c(48, 48);
    c.disc(24, 24 + (pressed ? 1.0f : 0.0f), 22, sdShade(kSdWood, shade));
    const float s = right ? 1.0f : -1.0f;
    c.polygon({{24 - 8 * s, 12}, {24 + 10 * s, 24}, {24 - 8 * s, 36}}, sdRgb(255, 250, 235));
    return c;
}

SdCanvas button(float shade) {
    SdCanvas c(170, 44);
    c.roundRect(0, 0, 170, 44, 10, sdShade(sdRgb(96, 160, 70), shade));
    c.roundRect(4, 4, 166, 40, 8, sdShade(sdRgb(120, 190, 86), shade));
    return c;
}

// The screen's backdrop: the board, a dark bed under the miniature and a
// lighter shelf under the cells.
SdCanvas backdrop() {
    SdCanvas c = board(800, 600, kSdWood);
    c.roundRect(18, 21, 562, 430, 4, sdRgb(40, 60, 36));
    c.roundRect(70, 480, 500, 590, 8, kSdWoodLight);
    c.roundRect(576, 150, 790, 270, 10, kSdWoodDark);
    return c;
}

// The description's frame: a dark green board with a thin wooden rim, cut
// into the nine pieces of a stretched frame.
bool writeDescFrame(const std::string& outDir) {
    // The piece size must cover the rounded corners: the outer radius is 7 and the inner one ends
    // at 3 + 5 = 8. The curves thus stay in the corner pieces, and the side pieces are straight
    // and can be stretched.
    constexpr int kPiece = 8;
    SdCanvas whole(3 * kPiece, 3 * kPiece);
    whole.roundRect(0, 0, 3 * kPiece, 3 * kPiece, 7, sdRgb(96, 64, 32));
    whole.roundRect(3, 3, 3 * kPiece - 3, 3 * kPiece - 3, 5, sdRgb(36, 70, 44, 0.92f));
    static const char* const kNames[3][3] = {{"tl", "t", "tr"}, {"l", "c", "r"}, {"bl", "b", "br"}};
    bool ok = true;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SdCanvas piece(kPiece, kPiece);
            for (int y = 0; y < kPiece; ++y)
                for (int x = 0; x < kPiece; ++x) piece.at(x, y) = whole.at(col * kPiece + x, row * kPiece + y);
            // Once a write fails, the short circuit skips the remaining ones and the failure is
            // kept for the caller.
            ok = ok && tga(outDir, kDir + "desc_" + kNames[row][col] + ".tga", piece);
        }
    return ok;
}

}  // namespace

std::string sdMarketItemsText(const SdPark& park) {
    // Episodes are numbered from 1, the table from 0.
    const SdEpisode& ep = kSdEpisodes[park.episode - 1];
    SdIniText ini;
    static const int kEnable[7] = {2, 5, 3, 7, 9, 11, 12};  // by kSdServiceTypes
    for (int i = 0; i < 7; ++i) {
        const SdParkBuilding* b = park.find(kSdServiceTypes[i]);
        // The first episode takes its levels straight from the table. Later ones add half of the
        // entry, rounded down, to their first level, which packs the items closer: with a first
        // level of 14, entry 5 gives 14 + 2 = 16 and entry 12 gives 20.
        int enable = park.episode == 1 ? kEnable[i] : ep.first + kEnable[i] / 2;
        // The puzzle has pieces only from level 27: earlier markets never offer it.
        if (std::string(kSdServiceTypes[i]) == "puzzle" && enable < kSdPuzzleFirstLevel) enable = kSdPuzzleFirstLevel;
        // The house run names its place by coordinates, the others by the
        // map's building section.
        const std::string pos = i == 2 ? std::to_string(b->x) + "," + std::to_string(b->y) : b->section;
        // Prices rise along the list: the first two services cost 4 and 5 silver, the third 1 gold
        // and 6 silver, the seventh 1 gold and 10 silver.
        ini.section(kSdServiceTypes[i])
            .key("type", kSdServiceTypes[i])
            .key("cost_gold", i < 2 ? 0 : 1)
            .key("cost_silver", 4 + i)
            .key("LevelEnable", enable)
            .key("LevelNeed", 0)
            .key("add_draw", 0)
            .key("desc", std::string("#MARKET_DESC_") + kSdServiceTypes[i])
            .key("spr_icon", sdRequestIcon(kSdServiceTypes[i]))
            .key("positions", 1)
            .key("pos_1", pos)
            .key("flipX_1", 0);
    }
    // Decorations: benches on the south lawn, flower beds by the paths, a
    // fountain in the pond that takes the place of its reeds,
    // lamps along the top path and a sign by the gate.
    for (const Deco& d : decorations(ep)) {
        // A negative enabling level is resolved here to the episode's second level, while 0 is
        // written as it is.
        ini.section(d.name)
            .key("type", d.name)
            .key("cost_gold", d.gold)
            .key("cost_silver", d.silver)
            .key("LevelEnable", d.levelEnable < 0 ? ep.first + 1 : d.levelEnable)
            .key("LevelNeed", d.levelNeed)
            .key("add_draw", d.layer)
            .key("NoDrawStaticSpr", d.noDraw)
            .key("desc", std::string("#MARKET_DESC_") + d.name)
            .key("spr_icon", sdDecoPicture(std::string(d.name) + "_icon"))
            .key("positions", (int)d.spots.size());
        // Keys count from 1 up to the number given in "positions". Each value holds the picture,
        // x, y and a closing 0, so the first bench ends in "300 470 0".
        for (size_t i = 0; i < d.spots.size(); ++i)
            ini.key("pos_" + std::to_string(i + 1), sdDecoPicture(d.name) + " " + std::to_string(d.spots[i].first) + " " +
                                                        std::to_string(d.spots[i].second) + " 0");
    }
    return ini.str();
}

SD_GENERATOR(market) {
    bool ok = sdWriteJpeg(outDir + "/" + kDir + "back.jpg", backdrop().picture(), 90);
    // A crate of dark wood: the white prices and the icons stand out on it.
    SdCanvas cell(96, 96);
    cell.roundRect(0, 0, 96, 96, 10, sdRgb(96, 64, 32));
    cell.roundRect(4, 4, 92, 92, 8, [](float, float y) { return sdMixCol(sdRgb(176, 124, 72), sdRgb(136, 92, 52), y / 96.0f); });
    ok = ok && tga(outDir, kDir + "cell.tga", cell);
    ok = ok && writeDescFrame(outDir);
    // The selection: a bright rim round a faint glow, so the icon shows through.
    SdCanvas sel(92, 80);
    sel.roundRect(0, 0, 92, 80, 8, sdRgb(255, 220, 90, 0.9f));
    // Assigning the pixels replaces the nearly opaque fill; drawing a faint shape over it would
    // leave the middle solid. A four pixel rim remains.
    for (int y = 4; y < 76; ++y)
        for (int x = 4; x < 88; ++x) sel.at(x, y) = sdRgb(255, 240, 160, 0.15f);
    ok = ok && tga(outDir, kDir + "cell_a.tga", sel);
    SdCanvas lock(30, 36);
    lock.roundRect(3, 14, 27, 36, 4, sdRgb(200, 160, 40));
    // The shackle is drawn after the body, so the round ends of its legs overlap the body's top
    // edge.
    lock.capsule(9, 14, 9, 8, 3, sdRgb(150, 150, 150));
    lock.capsule(21, 14, 21, 8, 3, sdRgb(150, 150, 150));
    lock.capsule(9, 8, 21, 8, 3, sdRgb(150, 150, 150));
    ok = ok && tga(outDir, kDir + "lock.tga", lock);
    ok = ok && tga(outDir, kDir + "coin_gold_small.tga", coin(10, sdRgb(240, 196, 40)));
    ok = ok && tga(outDir, kDir + "coin_silver_small.tga", coin(10, sdRgb(200, 204, 214)));
    ok = ok && tga(outDir, kDir + "coin_gold.tga", coin(18, sdRgb(240, 196, 40)));
    ok = ok && tga(outDir, kDir + "coin_silver.tga", coin(18, sdRgb(200, 204, 214)));
    // The bars are eight pixels longer than the sides of the backdrop's dark bed, which is 544 by
    // 409.
    ok = ok && tga(outDir, kDir + "ramka_h.tga", board(552, 6, kSdWoodDark));
    ok = ok && tga(outDir, kDir + "ramka_v.tga", board(6, 417, kSdWoodDark));
    SdCanvas logo(170, 60);
    logo.roundRect(0, 0, 170, 60, 12, sdRgb(96, 160, 70));
    sdText(logo, "MARKET", 85, 42, 28, sdRgb(255, 250, 235), sdRgb(40, 70, 30), 2);
    ok = ok && tga(outDir, kDir + "logo.tga", logo);
    static const char* const kStates[4] = {"ignore", "normal", "active", "press"};
    static const float kShade[4] = {0.55f, 1.0f, 1.2f, 0.9f};
    // State names and shades are paired by index, and index 3, "press", is the one that shifts the
    // arrow's disc.
    for (int s = 0; s < 4; ++s) {
        const std::string st = kStates[s];
        ok = ok && tga(outDir, kDir + "btn_" + st + ".tga", button(kShade[s])) &&
             tga(outDir, kDir + "arrow_left_" + st + ".tga", arrowButton(false, kShade[s], s == 3)) &&
             tga(outDir, kDir + "arrow_right_" + st + ".tga", arrowButton(true, kShade[s], s == 3));
    }
    // The selection's corner: an L of two bars, mirrored into the other corners.
    SdCanvas corner(18, 18);
    corner.roundRect(0, 0, 18, 5, 2, sdRgb(255, 200, 40));
    corner.roundRect(0, 0, 5, 18, 2, sdRgb(255, 200, 40));
    ok = ok && tga(outDir, "data/interface/arrow_allocation.tga", corner);
    // These are the two decorations decoPicture can draw. The icon's "_icon" suffix must match the
    // one sdMarketItemsText writes into spr_icon.
    for (const char* d : {"lamp", "sign"}) {
        const SdCanvas pic = decoPicture(d);
        ok = ok && tga(outDir, sdDecoPicture(d), pic) && tga(outDir, sdDecoPicture(std::string(d) + "_icon"), iconOf(pic));
    }
    return ok;
}
