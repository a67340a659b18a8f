// The level pictures: each episode's park (a meadow, an autumn wood, the
// sea shore) with its paths along the walking graph and the enclosures'
// grounds, its static pictures, the buildings, the request icons, the sun,
// the puddles and the market's decorations.
#include "tools/sampledata/sd_level_art.h"

#include <cmath>
#include <cstdio>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_campaign.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_emblems.h"
#include "tools/sampledata/sd_image.h"
#include "tools/sampledata/sd_ini_text.h"
#include "tools/sampledata/sd_scenery.h"

namespace {

// The colours and flags that set one episode's park apart; autumn adds coloured foliage, and sea
// swaps the bottom hedge for water and the trees for palms.
struct Theme {
    SdCol grass, grassDark, path, pathEdge, border;
    bool autumn, sea;
};

// Any episode other than 2 or 3 gets the meadow.
Theme themeOf(int episode) {
    switch (episode) {
        case 2: return {sdRgb(104, 160, 70), sdRgb(78, 130, 56), sdRgb(184, 142, 96), sdRgb(140, 100, 64), sdRgb(70, 110, 50), true, false};
        case 3: return {sdRgb(140, 198, 110), sdRgb(112, 172, 92), sdRgb(206, 206, 200), sdRgb(150, 150, 146), sdRgb(226, 206, 150), false, true};
        default: return {sdRgb(122, 190, 82), sdRgb(96, 166, 66), sdRgb(226, 200, 146), sdRgb(186, 154, 104), sdRgb(76, 140, 60), false, false};
    }
}

// The ground of a species' enclosure.
enum Habitat { SAND, BAMBOO, POOL_MUD, POOL_ICE, JUNGLE, DUST, WOODLAND, LAWN };

// Names are matched exactly as the game data spells them, "pinguin" included. A species not
// listed, such as lion or zebra, falls through to sand.
Habitat habitatOf(const std::string& sp) {
    if (sp == "panda") return BAMBOO;
    if (sp == "hippopotamus") return POOL_MUD;
    if (sp == "pinguin" || sp == "seal") return POOL_ICE;
    if (sp == "monkey") return JUNGLE;
    if (sp == "elephant") return DUST;
    if (sp == "skunk") return WOODLAND;
    if (sp == "peacock") return LAWN;
    return SAND;
}

// SAND has no case of its own and takes the default colour.
SdCol habitatColour(Habitat h) {
    switch (h) {
        case BAMBOO: return sdRgb(128, 176, 86);
        case POOL_MUD: return sdRgb(150, 132, 86);
        case POOL_ICE: return sdRgb(228, 238, 246);
        case JUNGLE: return sdRgb(76, 130, 60);
        case DUST: return sdRgb(204, 172, 128);
        case WOODLAND: return sdRgb(112, 134, 70);
        case LAWN: return sdRgb(140, 200, 96);
        default: return sdRgb(228, 204, 146);
    }
}

// The species' colour: house walls, signs.
SdCol speciesColour(const std::string& sp) {
    if (sp == "lion") return sdRgb(230, 170, 70);
    if (sp == "zebra") return sdRgb(120, 120, 130);
    if (sp == "panda") return sdRgb(90, 150, 80);
    if (sp == "pinguin") return sdRgb(70, 110, 170);
    if (sp == "hippopotamus") return sdRgb(160, 110, 150);
    if (sp == "monkey") return sdRgb(170, 110, 60);
    if (sp == "elephant") return sdRgb(130, 140, 160);
    if (sp == "skunk") return sdRgb(80, 80, 90);
    if (sp == "seal") return sdRgb(90, 140, 180);
    if (sp == "peacock") return sdRgb(40, 140, 150);
    return sdRgb(200, 140, 80);  // ostrich
}

// Changes ASCII a to z only and leaves every other byte alone, whatever the locale.
std::string upper(const std::string& s) {
    std::string o = s;
    for (char& ch : o)
        if (ch >= 'a' && ch <= 'z') ch = (char)(ch - 'a' + 'A');
    return o;
}

// For pictures with soft or clear parts: JPEG has no alpha, so that goes into the grey TGA beside
// it. The recolouring below works on a copy, not on the canvas.
bool writeJpegAlpha(const std::string& outDir, const std::string& rel, const SdCanvas& c) {
    SdPicture p = c.picture();
    // Keep the colour of clear pixels near their neighbours' so the JPEG's
    // blocks do not bleed dark fringes into the edges.
    for (SdRgba& px : p.px)
        if (px.a == 0) px = {128, 128, 128, 0};
    return sdWriteJpegWithAlpha(outDir + "/" + rel, p, 92);
}

bool writeTga(const std::string& outDir, const std::string& rel, const SdCanvas& c) {
    // Rows are stored top first here, unlike the bottom-up default of the TGA writers.
    return sdWriteTga32(outDir + "/" + rel, c.picture(), true);
}

// ------------------------------------------------------------------ park

void enclosureGround(SdCanvas& c, const SdParkBuilding& b) {
    // The ground belongs to the background picture; the front fence and name board come separately
    // from cagePicture. Everything is placed relative to the building's box, so it moves along
    // with the building.
    const Habitat h = habitatOf(b.species);
    const SdCol g = habitatColour(h);
    const float x0 = (float)b.x, y0 = (float)b.y, x1 = x0 + b.w, y1 = y0 + b.h;
    c.roundRect(x0 - 2, y0 + 18, x1 + 2, y1 + 3, 10, sdRgb(60, 80, 40, 0.35f));
    // The ground begins 16 pixels below the top of the box. The slot seeds the noise, so two
    // enclosures of the same habitat do not show the same mottling.
    c.roundRect(x0, y0 + 16, x1, y1, 9, [&](float x, float y) { return sdMixCol(g, sdShade(g, 0.86f), sdNoise(x, y, 7, b.slot) * 0.6f); });
    // cy is the middle of the ground, which lies 8 pixels below the middle of the box.
    const float cx = (x0 + x1) / 2, cy = (y0 + 16 + y1) / 2;
    switch (h) {
        case POOL_MUD:
        case POOL_ICE: {
            const SdCol water = h == POOL_MUD ? sdRgb(96, 150, 150) : sdRgb(90, 170, 230);
            // A darker, larger ellipse under the water makes the rim, and the pale one on top is a
            // reflection.
            c.ellipse(cx + 26, cy + 4, 34, 19, sdShade(water, 0.8f));
            c.ellipse(cx + 26, cy + 3, 31, 16, water);
            c.ellipse(cx + 18, cy - 2, 10, 3, sdRgb(255, 255, 255, 0.5f));
            if (h == POOL_ICE)
                for (int i = 0; i < 3; ++i) c.ellipse(x0 + 22 + i * 14, y1 - 16 - (i % 2) * 8, 9, 6, sdRgb(250, 252, 255));
            break;
        }
        case BAMBOO:
            for (int i = 0; i < 9; ++i) {
                // The extra 70 splits the canes into two clumps and leaves the middle open: five
                // at offsets 10 to 32 and four at 107.5 to 124.
                const float bx = x0 + 10 + i * 5.5f + (i > 4 ? 70 : 0);
                c.capsule(bx, y0 + 22, bx + 1, y1 - 28 + (i % 3) * 6, 1.8f, sdRgb(80, 140, 50));
                c.ellipse(bx + 4, y0 + 30 + (i % 3) * 8, 5, 2, sdRgb(110, 180, 70));
            }
            break;
        case JUNGLE:
            sdTree(c, x0 + 26, y1 - 24, 56, 300 + b.slot);
            c.capsule(x0 + 30, y0 + 40, x1 - 20, y0 + 34, 1.5f, sdRgb(150, 110, 60));
            break;
        case DUST:
            c.capsule(x0 + 30, y1 - 22, x0 + 80, y1 - 28, 6, sdRgb(130, 90, 50));
            c.ellipse(x1 - 34, cy, 18, 9, sdRgb(140, 120, 90));
            break;
        case WOODLAND:
            // The leaves are scattered by hash instead of a random generator, so each run gives
            // the same picture. The slot is part of the key, which makes the pattern differ
            // between enclosures.
            for (int i = 0; i < 14; ++i)
                c.ellipse(x0 + 12 + sdHash(i, 1, b.slot) * (b.w - 24), y0 + 26 + sdHash(i, 2, b.slot) * (b.h - 36), 3, 2,
                          sdRgb(190, 120 + (i % 3) * 30, 40));
            c.capsule(x1 - 40, y1 - 20, x1 - 12, y1 - 24, 5, sdRgb(110, 80, 50));
            break;
        case LAWN:
            sdFlowerBush(c, x0 + 24, y0 + 36, 12, sdRgb(250, 120, 170), 400 + b.slot);
            sdFlowerBush(c, x1 - 24, y0 + 40, 11, sdRgb(250, 220, 90), 410 + b.slot);
            break;
        default:
            for (int i = 0; i < 20; ++i)
                c.disc(x0 + 8 + sdHash(i, 3, b.slot) * (b.w - 16), y0 + 22 + sdHash(i, 4, b.slot) * (b.h - 28), 1.2f,
                       sdRgb(190, 160, 110));
            c.ellipse(x1 - 30, y0 + 36, 16, 8, sdRgb(170, 150, 120));
            break;
    }
    // The back fence.
    sdFence(c, x0 + 4, y0 + 24, x1 - 4, y0 + 24, 7);
}

// Paints strictly from back to front, with later layers covering earlier ones: grass, shore or
// hedge, tree line, paths, gate, pond, enclosures and shadows, flower beds. The pebble step also
// reads back what has been painted, so it depends on this order.
SdCanvas parkBackground(const SdPark& park) {
    const Theme t = themeOf(park.episode);
    SdCanvas c(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            // The weights add up to 1, which keeps n in the range of the noise itself. The broad
            // patches vary with the episode, while the fine grain has a fixed seed.
            const float n = sdNoise((float)x, (float)y, 28, park.episode) * 0.6f + sdNoise((float)x, (float)y, 7, 9) * 0.4f;
            c.at(x, y) = sdMixCol(t.grassDark, t.grass, n);
        }
    // The sea along the foot of the shore park, or a border hedge.
    if (t.sea) {
        // A shape is given by a distance function that is negative inside: at y = 560 this yields
        // -20, which is water, and above 540 it is positive and paints nothing.
        c.shape(0, 536, 800, 600, [](float, float y) { return 540.0f - y; },
                [](float x, float y) { return sdMixCol(sdRgb(70, 150, 210), sdRgb(120, 200, 240), sdNoise(x, y, 12, 4) * 0.6f); });
        // The sand line is 8 pixels thick and sways by 3 around y = 541, so it spans 534 to 548
        // and hides the straight upper edge of the water. It must come after the sea for that.
        c.shape(0, 528, 800, 548, [](float x, float y) { return std::fabs(y - 538.0f - 3 * std::sin(x * 0.05f)) - 4; },
                sdRgb(236, 220, 170));
    } else {
        // The crowns stand 29 apart from x = 14 to 797, closer than their size, so they merge into
        // a hedge.
        for (int i = 0; i < 28; ++i) sdCrown(c, 14.0f + i * 29.0f, 566.0f + 6 * sdHash(i, 7, 1), 22, 500 + i);
    }
    // A tree line along the top.
    for (int i = 0; i < 22; ++i) {
        const float x = 10.0f + i * 37.0f, y = 18.0f + 8 * sdHash(i, 5, park.episode);
        sdCrown(c, x, y, 26 + 6 * sdHash(i, 6, 2), 600 + i + park.episode * 40);
        // Of every three crowns one gets an orange patch, the next a red one and the third stays
        // green.
        if (t.autumn && i % 3 == 0) c.disc(x - 6, y - 4, 12, sdRgb(220, 120, 40, 0.85f));
        if (t.autumn && i % 3 == 1) c.disc(x + 4, y - 2, 10, sdRgb(200, 70, 40, 0.8f));
    }
    // Paths: one soft edge and the surface over it, along every link.
    for (size_t i = 0; i < park.nodes.size(); ++i)
        for (int l : park.nodes[i].links) {
            // Draws a link from its lower-numbered end, so one listed at both ends is painted
            // once. A link listed only at its higher-numbered node would be skipped.
            if ((size_t)l < i) continue;
            const SdParkNode &a = park.nodes[i], &b = park.nodes[(size_t)l];
            c.capsule((float)a.fx, (float)a.fy, (float)b.fx, (float)b.fy, 15, t.pathEdge);
        }
    // A second pass, after all the edges are down; drawing edge and surface link by link would lay
    // the edge of one path across the surface of another at each crossing.
    for (size_t i = 0; i < park.nodes.size(); ++i)
        for (int l : park.nodes[i].links) {
            if ((size_t)l < i) continue;
            const SdParkNode &a = park.nodes[i], &b = park.nodes[(size_t)l];
            c.capsule((float)a.fx, (float)a.fy, (float)b.fx, (float)b.fy, 12, t.path);
        }
    // Flagstones on the shore park, pebbles elsewhere.
    for (int i = 0; i < 900; ++i) {
        // The hash has to stay below 1, as a value of 1 would index column 800 or row 600, outside
        // the canvas.
        const int x = (int)(800 * sdHash(i, 11, park.episode)), y = (int)(600 * sdHash(i, 12, park.episode));
        // The red channel decides whether the point is on a path, which works because the grass of
        // each theme is less red than its path: 122 against 226 on the meadow, 104 against 184 in
        // autumn, 140 against 206 at the shore. A new theme needs the same gap.
        if (c.at(x, y).r < t.path.r - 0.01f) continue;
        c.disc((float)x, (float)y, t.sea ? 2.5f : 1.2f, sdShade(t.path, t.sea ? 0.9f : 0.8f));
    }
    // The gate posts at the end of the spur below the bottom path.
    const SdParkNode& gate = park.nodes[0];
    for (float side : {-1.0f, 1.0f}) {
        c.roundRect(gate.fx + side * 20 - 4, gate.fy - 30.0f, gate.fx + side * 20 + 4, gate.fy + 12.0f, 2, kSdWoodDark);
        c.disc(gate.fx + side * 20, gate.fy - 30.0f, 5, kSdWood);
    }
    // A pond in the south lawn.
    c.ellipse(500, 496, 62, 26, sdRgb(70, 120, 60));
    c.ellipse(500, 494, 58, 22, sdRgb(80, 150, 210));
    c.ellipse(486, 488, 20, 4, sdRgb(220, 240, 250, 0.6f));
    for (const SdParkBuilding& b : park.buildings) {
        // Kind 14 is an enclosure and gets its ground painted here; sdWriteBuildingPictures tells
        // the kinds apart by the same numbers.
        if (b.kind == 14) enclosureGround(c, b);
        // A soft shadow under every other building.
        else c.ellipse(b.x + b.w / 2.0f, b.y + b.h - 2.0f, b.w * 0.55f, 7, sdRgb(30, 60, 30, 0.35f));
    }
    // Flower beds along the lawns between the rows.
    for (int i = 0; i < 6; ++i)
        sdFlowerBush(c, 90.0f + i * 128.0f + (i > 2 ? 30 : 0), 332.0f, 9, i % 2 ? sdRgb(250, 240, 120) : sdRgb(240, 110, 150), 700 + i);
    return c;
}

// ------------------------------------------------------------------ static pictures

SdCanvas reeds() {
    SdCanvas c(60, 40);
    for (int i = 0; i < 9; ++i) {
        const float x = 6.0f + i * 6.0f;
        // The top leans by -1, 0 or 1 pixel in turn, and the heights step through four values, so
        // the stalks do not look alike.
        c.capsule(x, 38, x + (i % 3) - 1.0f, 10.0f + (i % 4) * 4, 1.2f, sdRgb(70, 120, 50));
        // Every second stalk carries a head. It repeats the lean and height terms of the stalk, so
        // the two expressions have to change together.
        if (i % 2) c.ellipse(x + (i % 3) - 1.0f, 12.0f + (i % 4) * 4, 2.2f, 5, sdRgb(120, 80, 40));
    }
    return c;
}

SdCanvas bush(int seed, bool autumn) {
    SdCanvas c(56, 40);
    c.ellipse(28, 34, 24, 5, sdRgb(30, 60, 30, 0.35f));
    sdCrown(c, 28, 22, 18, seed);
    if (autumn) c.disc(22, 18, 8, sdRgb(220, 130, 50, 0.8f));
    return c;
}

SdCanvas lamp() {
    SdCanvas c(18, 64);
    c.roundRect(7, 14, 11, 62, 1.5f, sdRgb(60, 60, 70));
    c.roundRect(4, 58, 14, 64, 2, sdRgb(60, 60, 70));
    c.roundRect(3, 2, 15, 16, 3, sdRgb(60, 60, 70));
    c.roundRect(5, 4, 13, 14, 2, sdRgb(255, 236, 150));
    return c;
}

// palm takes precedence: it returns before the autumn patches are considered, and does not use the
// seed.
SdCanvas bigTree(int seed, bool autumn, bool palm) {
    SdCanvas c(100, 96);
    c.ellipse(50, 90, 30, 5, sdRgb(30, 60, 30, 0.35f));
    if (palm) {
        c.capsule(50, 92, 58, 30, 4, sdRgb(150, 110, 70));
        for (int i = 0; i < 6; ++i) {
            // The angles run from -2.8 to -0.05, left to right over the top, since y grows
            // downwards. The third frond ends near y = 24, above the trunk's top at 30, while the
            // outermost end near 39 and 45 and so hang down.
            const float a = -2.8f + i * 0.55f;
            c.capsule(58, 30, 58 + 36 * std::cos(a), 34 + 22 * std::sin(a) + 12, 4, sdRgb(70, 150, 60));
        }
        return c;
    }
    sdTree(c, 50, 92, 96, seed);
    if (autumn) {
        c.disc(40, 28, 12, sdRgb(220, 120, 40, 0.8f));
        c.disc(62, 38, 10, sdRgb(200, 80, 40, 0.8f));
    }
    return c;
}

// Sizes grow with i: 56 x 22, 68 x 26 and 80 x 30 for the three puddles written below. The main
// ellipse stays one pixel inside the canvas to leave room for its edge.
SdCanvas puddle(int i) {
    const int w = 56 + i * 12, h = 22 + i * 4;
    SdCanvas c(w, h);
    c.ellipse(w / 2.0f, h / 2.0f, w / 2.0f - 1, h / 2.0f - 1, sdRgb(90, 140, 200, 0.75f));
    c.ellipse(w / 2.0f - 6, h / 2.0f - 2, w / 5.0f, h / 7.0f, sdRgb(220, 240, 255, 0.8f));
    return c;
}

// ------------------------------------------------------------------ buildings

void label(SdCanvas& c, const std::string& s, float cx, float baseline, int px, SdCol fill) {
    sdText(c, s.c_str(), cx, baseline, px, fill, sdRgb(50, 30, 20), 1);
}

// An empty enclosure: the front fence with a closed gate and the board
// that names its animal; it fades away once the animal is in.
SdCanvas cagePicture(const SdParkBuilding& b, bool active) {
    SdCanvas c(b.w, b.h);
    const float w = (float)b.w, h = (float)b.h;
    // The glow goes in first so that it lies behind the fence and the board; the bright outline is
    // added last, on top of them.
    if (active) c.roundRect(0, 14, w, h, 10, sdRgb(255, 230, 90, 0.35f));
    // The front fence is drawn in two runs that leave a 28-pixel gap in the middle, which the gate
    // fills.
    sdFence(c, 4, h - 4, w / 2 - 14, h - 4, 3);
    sdFence(c, w / 2 + 14, h - 4, w - 4, h - 4, 3);
    sdFence(c, 4, 26, 4, h - 4, 2);
    sdFence(c, w - 4, 26, w - 4, h - 4, 2);
    c.roundRect(w / 2 - 14, h - 28, w / 2 + 14, h - 2, 2, kSdWoodDark);
    c.roundRect(w / 2 - 12, h - 26, w / 2 + 12, h - 4, 2, kSdWood);
    c.capsule(w / 2 - 12, h - 26, w / 2 + 12, h - 4, 1.2f, kSdWoodDark);
    // The board on two posts.
    const SdCol sign = speciesColour(b.species);
    c.roundRect(w / 2 - 40, 30, w / 2 + 40, 50, 5, sdRgb(60, 40, 20));
    c.roundRect(w / 2 - 38, 32, w / 2 + 38, 48, 4, sign);
    // The face of the board is 76 pixels wide, so the twelve letters of the longest name are cut
    // to HIPPO.
    label(c, upper(b.species == "hippopotamus" ? "hippo" : b.species), w / 2, 45, 11, sdRgb(255, 250, 235));
    if (active)
        for (float d : {1.0f, 2.0f})
            c.roundRect(d, 14 + d, w - d, h - d, 10, [&](float x, float y) {
                // ex and ey are the distances to the nearest upright and level edge. A pixel
                // within 2 of either gets the outline colour and the rest alpha 0, so only a frame
                // appears; the second pass, one pixel further in, thickens it.
                const float ex = std::min(x - d, w - d - x), ey = std::min(y - 14 - d, h - d - y);
                return sdRgb(255, 236, 110, std::min(ex, ey) < 2.0f ? 0.9f : 0.0f);
            });
    return c;
}

SdCanvas housePicture(const SdParkBuilding& b, bool active) {
    SdCanvas c(b.w, b.h);
    const float w = (float)b.w, h = (float)b.h;
    const SdCol col = speciesColour(b.species);
    // Wall and roof both derive from the species colour, one lightened and one darkened, so a new
    // species needs only its entry in speciesColour.
    const SdCol wall = sdMixCol(col, sdRgb(255, 250, 235), 0.6f), roof = sdShade(col, 0.75f);
    c.roundRect(6, h * 0.42f, w - 6, h - 2, 4, sdShade(wall, 0.8f));
    c.roundRect(8, h * 0.44f, w - 8, h - 4, 3, wall);
    // The larger, darker triangle beneath the roof shows around it as an outline; the walls use
    // the same trick.
    c.polygon({{1, h * 0.48f}, {w / 2, 3}, {w - 1, h * 0.48f}}, sdShade(roof, 0.8f));
    c.polygon({{5, h * 0.46f}, {w / 2, 7}, {w - 5, h * 0.46f}}, roof);
    c.shape(w / 2 - 11, h * 0.55f, w / 2 + 11, h - 4, [=](float x, float y) {
        // An arched door: above top the distance is to a circle of radius 11, below it to two
        // upright sides 11 from the middle. At y = top both formulas give |x - w/2| - 11, so they
        // join without a step.
        const float top = h * 0.55f + 11;
        if (y < top) return std::sqrt((x - w / 2) * (x - w / 2) + (y - top) * (y - top)) - 11;
        return std::fabs(x - w / 2) - 11;
    }, sdRgb(70, 44, 26));
    // A paw print over the door.
    c.ellipse(w / 2, 24, 4, 3.4f, sdRgb(255, 250, 235));
    // Three toes 4 pixels apart, the middle one raised by 1.5.
    for (int i = 0; i < 3; ++i) c.disc(w / 2 - 4 + i * 4.0f, 18.5f - (i == 1 ? 1.5f : 0), 1.6f, sdRgb(255, 250, 235));
    if (active)
        for (SdCol& p : c.px) p = {std::min(1.0f, p.r * 1.15f + 0.08f), std::min(1.0f, p.g * 1.15f + 0.08f),
                                   std::min(1.0f, p.b * 1.05f), p.a};
    return c;
}

// A service building or a store: walls, a roof in the building's colour,
// the sign with its name and the emblem of what it does.
SdCanvas smallPicture(const SdParkBuilding& b, bool active) {
    struct Look {
        const char* type;
        const char* title;
        SdCol roof;
    };
    static const Look kLooks[] = {
        {"shower", "SHOWER", sdRgb(70, 150, 220)},   {"hospital", "HOSPITAL", sdRgb(220, 60, 60)},
        {"house_run", "GYM", sdRgb(80, 170, 90)},    {"dryer", "DRYER", sdRgb(240, 180, 50)},
        {"cutnail", "NAILS", sdRgb(220, 110, 170)},  {"puzzle", "PUZZLE", sdRgb(150, 90, 200)},
        {"music", "MUSIC", sdRgb(60, 90, 170)},      {"store_food", "FOOD", sdRgb(200, 70, 50)},
        {"store_tools", "TOOLS", sdRgb(120, 90, 60)},
    };
    // A type missing from the table keeps the first entry and is shown as a shower.
    Look look = kLooks[0];
    for (const Look& l : kLooks)
        if (b.type == l.type) look = l;
    SdCanvas c(b.w, b.h);
    const float w = (float)b.w, h = (float)b.h;
    const SdCol wall = b.type == "store_tools" ? kSdWood : sdRgb(248, 242, 226);
    c.roundRect(6, 26, w - 6, h - 2, 4, sdShade(wall, 0.8f));
    c.roundRect(8, 28, w - 8, h - 4, 3, wall);
    if (b.type == "store_food") {
        // A striped awning.
        for (int i = 0; i < 8; ++i)
            c.roundRect(4 + i * (w - 8) / 8, 18, 4 + (i + 1) * (w - 8) / 8, 32, 2, i % 2 ? sdRgb(250, 250, 250) : look.roof);
    } else {
        c.polygon({{0, 30}, {10, 8}, {w - 10, 8}, {w, 30}}, sdShade(look.roof, 0.8f));
        c.polygon({{4, 28}, {12, 11}, {w - 12, 11}, {w - 4, 28}}, look.roof);
    }
    c.roundRect(w / 2 - 12, h - 30, w / 2 + 12, h - 4, 3, sdRgb(90, 60, 36));
    c.roundRect(12, 40, 32, 56, 2, sdRgb(150, 200, 230));
    c.roundRect(w - 32, 40, w - 12, 56, 2, sdRgb(150, 200, 230));
    // The sign hangs from the roof.
    c.roundRect(w / 2 - 36, 0, w / 2 + 36, 16, 4, sdRgb(60, 40, 20));
    c.roundRect(w / 2 - 34, 2, w / 2 + 34, 14, 3, sdRgb(255, 246, 220));
    sdText(c, look.title, w / 2, 12, 10, sdRgb(60, 40, 20));
    // Except for the two stores, the building's type doubles as the emblem's name, so a new
    // service building needs an emblem of that name as well as a row in kLooks.
    const std::string emblem = b.type == "store_food" ? "meat" : b.type == "store_tools" ? "hammer" : b.type;
    c.disc(w / 2, 44, 11, sdRgb(255, 255, 255));
    sdEmblem(c, emblem, w / 2, 44, 0.5f);
    // The same highlight as on the houses but milder: 0.5 in red or green becomes 0.62.
    if (active)
        for (SdCol& p : c.px) p = {std::min(1.0f, p.r * 1.12f + 0.06f), std::min(1.0f, p.g * 1.12f + 0.06f),
                                   std::min(1.0f, p.b * 1.04f), p.a};
    return c;
}

// ------------------------------------------------------------------ icons

// The round badge every icon sits on.
SdCanvas badge() {
    // The dark disc leaves a rim of 1.5 pixels around the pale face.
    SdCanvas c(40, 40);
    c.disc(20, 20, 19, sdRgb(90, 70, 50));
    c.disc(20, 20, 17.5f, sdRgb(255, 252, 240));
    return c;
}

// The emblem is centred on the 40 x 40 badge and scaled to 0.8; the name must be one that sdEmblem
// knows.
SdCanvas icon(const std::string& name) {
    SdCanvas c = badge();
    sdEmblem(c, name, 20, 20, 0.8f);
    return c;
}

// Each decoration has a canvas of its own size, and callers must read it from the result. Any name
// other than bench or flowers gives the fountain.
SdCanvas decoration(const std::string& name) {
    if (name == "bench") {
        SdCanvas c(60, 32);
        c.roundRect(4, 4, 56, 12, 2, kSdWoodDark);
        c.roundRect(2, 14, 58, 22, 2, kSdWood);
        c.roundRect(8, 20, 12, 32, 1, sdRgb(60, 60, 70));
        c.roundRect(48, 20, 52, 32, 1, sdRgb(60, 60, 70));
        return c;
    }
    if (name == "flowers") {
        SdCanvas c(50, 30);
        c.ellipse(25, 22, 24, 7, sdRgb(120, 80, 50));
        sdFlowerBush(c, 25, 15, 11, sdRgb(250, 90, 120), 801);
        return c;
    }
    SdCanvas c(60, 70);  // fountain
    c.ellipse(30, 58, 28, 10, sdRgb(150, 150, 160));
    c.ellipse(30, 56, 24, 7, sdRgb(90, 160, 220));
    c.roundRect(26, 24, 34, 56, 2, sdRgb(170, 170, 180));
    c.ellipse(30, 24, 12, 4, sdRgb(170, 170, 180));
    // Five jets fan out from the top and end at x = 14, 22, 30, 38 and 46.
    for (int i = -2; i <= 2; ++i) c.capsule(30, 18, 30 + i * 8.0f, 40, 1.2f, sdRgb(150, 210, 250, 0.8f));
    c.disc(30, 14, 4, sdRgb(200, 235, 255));
    return c;
}

SdCanvas sun() {
    SdCanvas c(72, 72);
    // The translucent halo has radius 34 in a canvas of 72, which leaves two pixels free all
    // round.
    c.disc(36, 36, 34, sdRgb(255, 240, 180, 0.35f));
    c.disc(36, 36, 24, sdRgb(255, 220, 90));
    c.disc(32, 32, 10, sdRgb(255, 244, 190));
    return c;
}

}  // namespace

// The file names must match those that sdWriteParkPictures writes into the same folder. Bush, lamp
// and tree are each placed twice from one file. The order counts, since entries are known by their
// position.
std::vector<SdStaticPicture> sdParkStatics(const SdPark& park) {
    const std::string dir = sdEpisodeDir(park.episode) + "/static/";
    // 01 is the reeds that a bought fountain replaces.
    return {{dir + "reeds.tga", 450, 470, 1},  {dir + "bush.tga", 330, 314, 1},   {dir + "bush.tga", 612, 314, 1},
            {dir + "lamp.tga", 369, 232, 2},   {dir + "lamp.tga", 413, 232, 2},   {dir + "tree.tga", 690, 440, 3},
            {dir + "tree.tga", 170, 444, 3}};
}

bool sdWriteParkPictures(const std::string& outDir, const SdPark& park) {
    const Theme t = themeOf(park.episode);
    const std::string dir = sdEpisodeDir(park.episode);
    // Each step runs only while ok holds, so the first failure skips the remaining files and
    // becomes the result.
    bool ok = sdWriteJpeg(outDir + "/" + dir + "/park.jpg", parkBackground(park).picture(), 88);
    ok = ok && writeTga(outDir, dir + "/static/reeds.tga", reeds());
    ok = ok && writeTga(outDir, dir + "/static/bush.tga", bush(900 + park.episode, t.autumn));
    ok = ok && writeTga(outDir, dir + "/static/lamp.tga", lamp());
    // The sea flag goes in as palm, so the same file name holds a palm at the shore and a leafy
    // tree elsewhere.
    ok = ok && writeTga(outDir, dir + "/static/tree.tga", bigTree(910 + park.episode, t.autumn, t.sea));
    return ok;
}

bool sdWriteBuildingPictures(const std::string& outDir, const SdParkBuilding& b) {
    for (int active = 0; active < 2; ++active) {
        // Kind 14 is an empty enclosure and 15 an animal house; every other kind is treated as a
        // service building or store. Each is drawn twice, normal and then highlighted, under two
        // names.
        const SdCanvas c = b.kind == 14 ? cagePicture(b, active) : b.kind == 15 ? housePicture(b, active) : smallPicture(b, active);
        if (!writeJpegAlpha(outDir, active ? sdBuildingActivePicture(b.type) : sdBuildingPicture(b.type), c)) return false;
    }
    return true;
}

bool sdWriteRequestPictures(const std::string& outDir) {
    for (const SdRequest& r : kSdRequests) {
        const std::string name = r.name;
        if (r.type == 14 || r.type == 15) {
            // Arrow 1 goes with house_in and 2 with house_out; any other name of these types gets
            // 0.
            const int arrowKind = name == "house_in" ? 1 : name == "house_out" ? 2 : 0;
            // Each of these requests has ten numbered icons, so house_in with v = 3 is filed under
            // "house_in03". They have no carried item, and the loop moves on without a strip.
            for (int v = 0; v < 10; ++v) {
                SdCanvas c = badge();
                sdEmblemHouse(c, arrowKind, v, 20, 20, 0.8f);
                if (!writeTga(outDir, sdRequestIcon(sdNumbered(r.name, v)), c)) return false;
            }
            continue;
        }
        if (!writeTga(outDir, sdRequestIcon(name), icon(name))) return false;
        // Requests of sub-type 3 get an icon only, with no strip of a carried item.
        if (r.subType == 3) continue;
        // The carried item bobbing: four pictures stacked.
        SdCanvas strip(40, 160);
        // The middle two frames are lifted by 2 pixels, putting the centres at y = 20, 58, 98 and
        // 140.
        for (int f = 0; f < 4; ++f) sdEmblem(strip, name, 20, 20 + f * 40 - (f == 1 || f == 2 ? 2.0f : 0.0f), 0.8f);
        if (!writeTga(outDir, sdRequestAnimFile(name), strip)) return false;
    }
    return true;
}

bool sdWriteSkyAndWeatherPictures(const std::string& outDir) {
    bool ok = writeTga(outDir, kSdSunPicture, sun());
    for (int i = 0; i < 3; ++i) ok = ok && writeTga(outDir, sdPuddlePicture(i), puddle(i));
    for (const char* d : {"bench", "flowers", "fountain"}) {
        ok = ok && writeTga(outDir, sdDecoPicture(d), decoration(d));
        SdCanvas ic = badge();
        const SdCanvas deco = decoration(d);
        SdCanvas small(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // Shrinks the decoration by nearest pixel and takes its middle five sixths. For a
                // width of 60 the offset is (60 - 50) / 2 = 5, so x = 0..39 reads columns 5 to 53.
                // Each axis is scaled separately, so a picture that is not square is stretched to
                // fill the icon.
                const int sx = x * deco.w / 48 + (deco.w - deco.w * 40 / 48) / 2, sy = y * deco.h / 48 + (deco.h - deco.h * 40 / 48) / 2;
                if (sx < deco.w && sy < deco.h) small.at(x, y) = deco.px[(size_t)sy * deco.w + sx];
            }
        ic.paste(small, 0, 0);
        ok = ok && writeTga(outDir, sdDecoPicture(std::string(d) + "_icon"), ic);
    }
    return ok;
}
