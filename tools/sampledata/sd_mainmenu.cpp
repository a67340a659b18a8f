// Pictures of the start of the game: the splash pictures, the preloading
// screen, the main menu's park with its heroine, sign board, buttons,
// speech bubble, clouds, water sparkle, glows, tree and butterfly, and the
// closing picture.  Everything is painted from soft-edged shapes; texts use
// FreeType when the tool has it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_image.h"
#include "tools/sampledata/sd_scenery.h"

namespace {

// ------------------------------------------------------------------ the park picture

SdCanvas parkPicture() {
    // Paints from back to front, so the order of the calls decides what covers what. The result is
    // the menu's background and also the base of the title, preloading and closing pictures, which
    // work on copies. Its sun at (120, 80) and pond at (381, 362) are repeated as plain numbers in
    // glow, so moving either here means moving its light there.
    SdCanvas c(800, 600, sdRgb(0, 0, 0));
    c.vgradient(0, 300, sdRgb(96, 164, 236), sdRgb(206, 232, 250));
    // The pale, wider disc goes first, leaving a halo around the solid sun painted over it.
    c.disc(120, 80, 46, sdRgb(255, 244, 200, 0.35f));
    c.disc(120, 80, 32, sdRgb(255, 236, 150));
    // Far hills, then the meadow.
    for (int i = 0; i < 7; ++i)
        c.ellipse(60.0f + i * 130.0f, 300.0f + 12.0f * sdHash(i, 1, 2), 120.0f, 70.0f + 20.0f * sdHash(i, 2, 3),
                  sdRgb(120, 176, 150));
    for (int i = 0; i < 6; ++i)
        c.ellipse(i * 170.0f, 320.0f + 10.0f * sdHash(i, 3, 4), 150.0f, 60.0f, sdRgb(104, 170, 96));
    // The first function is a distance that is negative inside the shape, here below y = 300; the
    // second gives the colour at each point. The box starts ten rows above the edge to leave room
    // for its softening.
    c.shape(0, 290, 800, 600, [](float, float y) { return 300.0f - y; }, [](float x, float y) {
        // Coarse noise gives broad patches and fine noise the detail; the weights add up to 1.
        const float n = sdNoise(x, y, 24, 5) * 0.6f + sdNoise(x, y, 6, 9) * 0.4f;
        return sdMixCol(sdMixCol(sdRgb(120, 190, 82), sdRgb(84, 156, 62), (y - 300) / 300.0f), sdRgb(140, 204, 96), n * 0.35f);
    });
    // Distant woods and the barn on the hill.
    for (int i = 0; i < 10; ++i) sdTree(c, 520.0f + i * 30.0f + 10 * sdHash(i, 4, 5), 316.0f, 70.0f + 20 * sdHash(i, 5, 6), 40 + i);
    sdBarn(c, 172, 226, 78, 66);
    // The stream from the hills down to the left edge, and the pond.
    auto water = [](float x, float y) {
        // The sine depends on y alone and so gives level ripples, about 9 pixels apart; the noise
        // breaks them up.
        const float n = sdNoise(x, y, 10, 21);
        return sdMixCol(sdRgb(70, 140, 210), sdRgb(140, 200, 240), n * 0.5f + 0.1f * std::sin(y * 0.7f));
    };
    // The stream's centre line, shared by the water, its banks and the test for grass tufts. It
    // runs from x = 132 at y = 300 to about -5 at y = 600, so the stream leaves the picture at the
    // lower left.
    auto streamX = [](float y) { return 132.0f - (y - 300.0f) * 0.42f + 12.0f * std::sin((y - 300.0f) * 0.035f); };
    // Half the width grows from 14 at the top to 32 at the bottom, which makes the stream seem to
    // come nearer.
    c.shape(0, 300, 240, 600, [&](float x, float y) { return std::fabs(x - streamX(y)) - (14.0f + (y - 300.0f) * 0.06f); },
            water);
    // Taking the absolute value of the water's own distance turns the filled shape into a line
    // along both banks, 1.5 pixels to each side of the edge. The width formula must stay the same
    // as the water's.
    c.shape(0, 300, 240, 600, [&](float x, float y) {
        return std::fabs(std::fabs(x - streamX(y)) - (14.0f + (y - 300.0f) * 0.06f)) - 1.5f;
    }, sdRgb(220, 240, 250, 0.7f));
    // The stream widens into a pool below the barn: the sparkles' first stretch.
    c.ellipse(115, 362, 33, 21, sdRgb(220, 240, 250, 0.8f));
    // The water's radii, 31 and 19, are two less than those of the light ellipse below it, which
    // leaves a thin bright rim.
    c.shape(80, 338, 150, 386, [](float x, float y) {
        const float dx = (x - 115) / 31.0f, dy = (y - 362) / 19.0f;
        // The ellipse is measured as a circle of radius 1, so the result is scaled by the smaller
        // radius to bring it back to about pixels; otherwise the soft edge would spread over many
        // of them.
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * 19.0f;
    }, water);
    // Three ellipses in turn, each smaller than the last: green bank, bright rim and water.
    c.ellipse(381, 364, 70, 26, sdRgb(70, 120, 60));
    c.ellipse(381, 362, 64, 22, sdRgb(220, 240, 250));
    c.shape(317, 340, 445, 385, [](float x, float y) {
        const float dx = (x - 381) / 61.0f, dy = (y - 363) / 20.0f;
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * 20.0f;
    }, water);
    for (int i = 0; i < 8; ++i) {
        // Reeds 0 to 3 stand at x = 322 to 331 on the left of the pond, reeds 4 to 7 at 434 to 443
        // on the right.
        const float rx = 322.0f + i * 3.0f + (i > 3 ? 100.0f : 0.0f), ry = 360.0f - (i % 4) * 2.0f;
        c.capsule(rx, ry, rx + 2 * sdHash(i, 7, 1) - 1, ry - 18 - 6 * sdHash(i, 8, 1), 1.3f, sdRgb(70, 120, 50));
        // Repeats the sdHash arguments of the stem's height so that the head sits at the stem's
        // upper end; change both together.
        c.ellipse(rx, ry - 18 - 6 * sdHash(i, 8, 1), 2.2f, 5, sdRgb(120, 80, 40));
    }
    // A sandy path from the front of the picture to the barn.
    c.shape(150, 280, 520, 600, [](float x, float y) {
        // The path's centre swings with a slow sine and drifts with the height.
        const float cx = 300.0f + 60.0f * std::sin((y - 300.0f) * 0.012f) - (600.0f - y) * 0.05f;
        // Half the width grows from about 11 at y = 300 to 44 at the lower edge, for depth.
        const float half = 10.0f + (y - 290.0f) * 0.11f;
        return std::fabs(x - cx) - half;
    }, [](float x, float y) { return sdMixCol(sdRgb(222, 196, 140), sdRgb(196, 166, 112), sdNoise(x, y, 5, 33) * 0.6f); });
    // Enclosure with a fence and a pair of animals.
    sdFence(c, 440, 430, 560, 412, 6);
    sdFence(c, 200, 470, 245, 430, 2);
    c.ellipse(500, 396, 20, 12, sdRgb(240, 240, 240));
    for (int i = 0; i < 4; ++i) c.capsule(487 + i * 8.0f, 390, 488 + i * 8.0f, 410, 1.6f, sdRgb(40, 40, 40));
    c.disc(520, 386, 8, sdRgb(240, 240, 240));
    c.disc(523, 384, 1.3f, sdRgb(20, 20, 20));
    // Trees and the flowering bushes the butterfly rests on.
    sdTree(c, 250, 300, 120, 7);
    sdTree(c, 660, 340, 160, 8);
    sdTree(c, 40, 330, 110, 9);
    sdFlowerBush(c, 14, 566, 34, sdRgb(255, 120, 170), 51);
    sdFlowerBush(c, 134, 304, 18, sdRgb(250, 250, 255), 52);
    sdFlowerBush(c, 295, 274, 18, sdRgb(255, 150, 60), 53);
    sdFlowerBush(c, 478, 506, 26, sdRgb(190, 120, 255), 54);
    sdFlowerBush(c, 275, 524, 26, sdRgb(255, 90, 90), 55);
    // Grass tufts in the foreground.
    for (int i = 0; i < 140; ++i) {
        const float gx = 800.0f * sdHash(i, 61, 1), gy = 420.0f + 180.0f * sdHash(i, 62, 1);
        // Keeps tufts at least 30 pixels from the middle of the stream, which was painted earlier
        // and would otherwise be covered.
        if (std::fabs(gx - streamX(gy)) < 30.0f) continue;
        // Three blades from one root, leaning left, upright and leaning right.
        for (int k = -1; k <= 1; ++k) c.capsule(gx, gy, gx + k * 4.0f, gy - 9.0f, 0.9f, sdRgb(60, 130, 50));
    }
    return c;
}

// ------------------------------------------------------------------ menu pieces

SdCanvas signBoard() {
    // Three planks between two posts with a sprig of leaves on top.
    SdCanvas c(216, 400);
    // The posts come before the planks and so show only in the gaps and below the last plank.
    c.roundRect(10, 20, 26, 400, 5, kSdBarkDark);
    c.roundRect(190, 20, 206, 400, 5, kSdBarkDark);
    // Planks 56 pixels high every 60 pixels, from y = 26 to 382, with gaps of 4 between them.
    for (int i = 0; i < 6; ++i) {
        const float y0 = 26.0f + i * 60.0f;
        c.roundRect(2, y0, 214, y0 + 56, 10, kSdWoodDark);
        // The colour function gets canvas coordinates, so it needs y0 to find the plank's upper 14
        // rows, which are lighter. Squeezing x and stretching y turns the noise into long level
        // grain, and y0 in the seed gives each plank its own.
        c.roundRect(5, y0 + 3, 211, y0 + 53, 8, [y0](float x, float y) {
            const float grain = sdNoise(x * 0.3f, y * 3.0f, 6, 71 + (int)y0);
            return sdMixCol(kSdWood, kSdWoodLight, grain * 0.45f + (y - y0 < 14 ? 0.25f : 0.0f));
        });
        c.disc(14, y0 + 28, 3, kSdWoodDark);
        c.disc(202, y0 + 28, 3, kSdWoodDark);
    }
    sdCrown(c, 40, 26, 22, 81);
    sdCrown(c, 176, 24, 20, 82);
    return c;
}

// Paints one state of the menu button. The numbers follow the order of kStates in the generator,
// which supplies the file names, and the pictures share one size so that changing state does not
// move the button.
SdCanvas button(int stateIndex) {
    // 0 ignored (greyed), 1 normal, 2 active (lit), 3 pressed.
    SdCanvas c(176, 46);
    const SdCol face = stateIndex == 0 ? sdRgb(150, 140, 130) : stateIndex == 2 ? sdRgb(96, 176, 70)
                   : stateIndex == 3 ? sdRgb(70, 130, 50) : sdRgb(110, 150, 62);
    const SdCol rim = stateIndex == 2 ? sdRgb(255, 222, 100) : sdRgb(60, 44, 24);
    // Pressing moves the upper edges down by 2 while the lower edges of rim and face stay, so the
    // button looks lower; only the highlight moves as a whole.
    const float dy = stateIndex == 3 ? 2.0f : 0.0f;
    c.roundRect(1, 1 + dy, 175, 45, 20, rim);
    c.roundRect(4, 4 + dy, 172, 42, 17, [face](float, float y) { return sdMixCol(sdShade(face, 1.25f), sdShade(face, 0.8f), y / 46.0f); });
    c.roundRect(18, 7 + dy, 158, 15 + dy, 4, sdRgb(255, 255, 255, stateIndex == 3 ? 0.12f : 0.3f));
    return c;
}

SdCanvas logoPicture() {
    SdCanvas c(250, 120);
    // The half-clear plate goes first, a little lower and to the right, and shows as a shadow
    // behind the cream one.
    c.roundRect(6, 14, 244, 112, 34, sdRgb(60, 40, 20, 0.5f));
    c.roundRect(2, 8, 240, 104, 34, sdRgb(255, 250, 230));
    c.roundRect(7, 13, 235, 99, 30, [](float, float y) { return sdMixCol(sdRgb(120, 200, 90), sdRgb(60, 140, 60), y / 110.0f); });
    // A paw print.
    c.ellipse(40, 64, 15, 12, sdRgb(255, 250, 230));
    // The two middle toes sit 5 pixels higher than the outer ones, which makes the arch of the
    // paw.
    for (int i = 0; i < 4; ++i) c.disc(24.0f + i * 10.7f, 46.0f - (i == 1 || i == 2 ? 5.0f : 0.0f), 5.2f, sdRgb(255, 250, 230));
    sdText(c, "Animal", 140, 52, 30, sdRgb(255, 236, 120), sdRgb(60, 40, 20), 2);
    sdText(c, "Park", 140, 88, 30, sdRgb(255, 255, 255), sdRgb(60, 40, 20), 2);
    return c;
}

// The heroine: a young keeper in a sun hat and green overalls.
SdCanvas heroine() {
    // Built up from the ground shadow to the face, each part over the one before. The neck and
    // side hair must come before the face, and the fringe before the hat, or they would cover it.
    SdCanvas c(150, 282);
    const SdCol skin = sdRgb(250, 214, 180), skinDark = sdRgb(222, 176, 140), hair = sdRgb(150, 74, 30);
    const SdCol shirt = sdRgb(250, 246, 232), overall = sdRgb(70, 140, 80), overallDark = sdRgb(48, 108, 60);
    c.ellipse(75, 276, 50, 6, sdRgb(30, 60, 30, 0.35f));
    // Legs and boots.
    c.roundRect(52, 196, 70, 262, 6, overallDark);
    c.roundRect(80, 196, 98, 262, 6, overallDark);
    c.roundRect(44, 256, 72, 276, 7, sdRgb(90, 56, 30));
    c.roundRect(78, 256, 106, 276, 7, sdRgb(90, 56, 30));
    // Body: shirt and overalls with a pocket and straps.
    c.roundRect(42, 96, 108, 170, 18, shirt);
    c.polygon({{46, 128}, {104, 128}, {110, 210}, {40, 210}}, overall);
    c.roundRect(60, 140, 90, 164, 4, overallDark);
    c.capsule(54, 98, 56, 130, 3.5f, overall);
    c.capsule(96, 98, 94, 130, 3.5f, overall);
    c.disc(56, 130, 3, sdRgb(240, 210, 90));
    c.disc(94, 130, 3, sdRgb(240, 210, 90));
    // Arms: one waving, one on the hip.
    c.capsule(44, 106, 18, 70, 8, shirt);
    c.capsule(18, 70, 14, 44, 6.5f, skin);
    c.disc(14, 40, 8, skin);
    c.capsule(106, 106, 124, 140, 8, shirt);
    c.capsule(124, 140, 108, 160, 6.5f, skin);
    // Head, hair and hat.
    c.roundRect(68, 82, 82, 100, 5, skinDark);
    c.ellipse(60, 72, 14, 26, hair);
    c.ellipse(90, 72, 14, 26, hair);
    c.ellipse(75, 58, 24, 27, skin);
    c.ellipse(75, 40, 26, 14, hair);
    c.ellipse(75, 34, 46, 9, sdRgb(236, 200, 110));
    c.ellipse(75, 24, 26, 18, sdRgb(240, 210, 120));
    c.roundRect(50, 26, 100, 34, 3, sdRgb(200, 80, 70));
    // Face.
    c.ellipse(66, 58, 3, 4, sdRgb(60, 40, 30));
    c.ellipse(84, 58, 3, 4, sdRgb(60, 40, 30));
    c.disc(67, 56.5f, 1, sdRgb(255, 255, 255));
    c.disc(85, 56.5f, 1, sdRgb(255, 255, 255));
    c.ellipse(61, 68, 5, 3, sdRgb(240, 150, 140, 0.6f));
    c.ellipse(89, 68, 5, 3, sdRgb(240, 150, 140, 0.6f));
    c.shape(64, 68, 86, 78, [](float x, float y) {
        // The smile is the lower part of an ellipse's outline around (75, 70).
        const float dx = (x - 75) / 8.0f, dy = (y - 70) / 6.0f;
        const float d = std::sqrt(dx * dx + dy * dy) - 1.0f;
        // Returning 1 above y = 71 puts the upper half outside the shape. Below it the distance,
        // scaled to about pixels, leaves a line one pixel to each side of the outline.
        return y < 71 ? 1.0f : std::fabs(d) * 6.0f - 1.0f;
    }, sdRgb(170, 60, 50));
    return c;
}

// The speech bubble: a left cap, a middle strip and a right cap with the
// tail pointing down to the heroine.  The menu places the middle strip one
// pixel beyond the right cap's width, so the left cap is one pixel wider.
SdCanvas bubblePiece(int which) {
    const int w = which == 1 ? 8 : (which == 0 ? 45 : 44);
    SdCanvas c(w, 72);
    const SdCol rim = sdRgb(255, 250, 230), fill = sdRgb(40, 92, 60, 0.92f);
    // Draws a full rounded body whose far end may lie outside the canvas. The caps use this to get
    // one rounded end and one straight cut.
    auto body = [&](SdCanvas& k, float x0, float x1) {
        k.roundRect(x0, 4, x1, 60, 24, rim);
        k.roundRect(x0 + 3, 7, x1 - 3, 57, 21, fill);
    };
    // The body reaches to x = 80 on a canvas 45 wide, so just its left corners remain.
    if (which == 0) body(c, 0, 80);
    if (which == 1) {
        // Rows 4 to 6 and 57 to 59 are rim and the rest fill, the same bands as in the caps, so
        // the pieces join without a step. The strip is alike in each column and can be repeated.
        for (int y = 4; y < 60; ++y)
            for (int x = 0; x < w; ++x) c.blend(x, y, (y < 7 || y >= 57) ? rim : fill, 1.0f);
    }
    if (which == 2) {
        body(c, -60, (float)w - 2);
        // The rim-coloured tail goes first; the smaller filled one then starts at y = 52, inside
        // the body, and opens the rim where tail and bubble meet.
        c.polygon({{12, 54}, {26, 54}, {34, 71}}, rim);
        c.polygon({{15, 52}, {24, 52}, {31, 66}}, fill);
    }
    return c;
}


// A four-point sparkle on black: the black is the colour key.
SdCanvas waterSparkle() {
    SdCanvas c(14, 14, sdRgb(0, 0, 0));
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            // The half pixel measures from the middle of each pixel, which keeps the sparkle
            // symmetric on a canvas of even size.
            const float dx = std::fabs(x + 0.5f - 7.0f), dy = std::fabs(y + 0.5f - 7.0f);
            const float star = std::max(0.0f, 1.0f - (dx * dy * 0.9f + (dx + dy) * 0.16f));
            const float v = std::min(1.0f, star * 1.2f);
            // Fainter pixels keep the canvas's exact black, so that the colour key still removes
            // them. The added 0.1 lifts the painted ones away from black.
            if (v > 0.04f) c.at(x, y) = {0.75f * v + 0.1f, 0.88f * v + 0.1f, v, 1.0f};
        }
    return c;
}

// Full-width light pictures that pulse over the park.
SdCanvas glow(int kind) {
    // Uses the park picture's coordinates from its top left corner, so the lights fall on the
    // right places when both are drawn at the same origin. Values of kind other than 0, 1 and 2
    // give the band along the hills.
    SdCanvas c(800, 460, sdRgb(255, 250, 220, 0.0f));
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float a = 0.0f;
            SdCol col = sdRgb(255, 246, 200);
            if (kind == 0) {  // sun rays from the top left
                // Measured from the sun's centre in parkPicture; the rays fade to nothing 520
                // pixels away.
                const float dx = x - 120.0f, dy = y - 80.0f, d = std::sqrt(dx * dx + dy * dy);
                const float ang = std::atan2(dy, dx);
                // The sine peaks 14 times in a full turn, and the sixth power narrows those peaks
                // into rays. An even light of 0.35 lies between them, and a ray adds up to 0.35
                // more.
                a = std::max(0.0f, 1.0f - d / 520.0f) * (0.35f + 0.35f * std::pow(std::fabs(std::sin(ang * 7.0f)), 6.0f));
            } else if (kind == 1) {  // a warm light over the pond
                const float dx = (x - 381.0f) / 150.0f, dy = (y - 362.0f) / 70.0f;
                // Strongest at the middle of the pond, 0.55, and zero from the edge of an ellipse
                // 150 by 70 outwards.
                a = 0.55f * std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
                col = sdRgb(255, 255, 230);
            } else if (kind == 2) {  // light on the meadow by the stream
                const float dx = (x - 140.0f) / 180.0f, dy = (y - 380.0f) / 90.0f;
                a = 0.5f * std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
                col = sdRgb(250, 255, 210);
            } else {  // a golden band along the far hills
                const float dy = (y - 300.0f) / 60.0f;
                // Full strength at the horizon, y = 300, and gone 60 rows above and below it. The
                // wave along x varies it between 0.4 and 1 of that: halfway out, at y = 330, the
                // most is 0.4 * 0.75 = 0.3.
                a = 0.4f * std::max(0.0f, 1.0f - dy * dy) * (0.7f + 0.3f * std::sin(x * 0.01f));
                col = sdRgb(255, 226, 150);
            }
            // Set directly instead of blended, so the colour stays at full strength and the fading
            // is carried by the alpha alone.
            c.at(x, y) = {col.r, col.g, col.b, std::clamp(a, 0.0f, 1.0f)};
        }
    return c;
}

// The tree leaning in from the top left, laid over everything else.
SdCanvas treeTile() {
    SdCanvas c(250, 320);
    // The trunk starts at x = 0 because the tree grows in from outside the picture. The crowns
    // come last and hide the ends of the branches.
    c.polygon({{0, 320}, {0, 120}, {30, 110}, {52, 200}, {44, 320}}, kSdBark);
    c.polygon({{0, 320}, {0, 130}, {14, 128}, {22, 320}}, kSdBarkDark);
    c.capsule(36, 160, 150, 70, 8, kSdBark);
    c.capsule(20, 150, 90, 20, 7, kSdBark);
    sdCrown(c, 60, 40, 70, 91);
    sdCrown(c, 160, 50, 58, 92);
    sdCrown(c, 205, 24, 40, 93);
    sdCrown(c, 10, 110, 44, 94);
    return c;
}

// Six pictures of a small blue butterfly, wings from open to closed; the
// last is the resting pose.
SdCanvas butterfly() {
    const int w = 30, h = 26;
    SdCanvas c(w, h * 6);
    // How far the wings are open in each picture, as a share of their full span.
    const float open[6] = {1.0f, 0.75f, 0.45f, 0.2f, 0.45f, 0.8f};
    for (int i = 0; i < 6; ++i) {
        const float oy = (float)(i * h), k = open[i];
        for (int side : {-1, 1}) {
            // Both the offset and the radius shrink with k, so the wings fold towards the body:
            // fully open they are centred 7.5 pixels out with radius 8, at 0.2 just 1.5 out with
            // radius 2.4. The constant in the radius keeps folded wings visible.
            const float wx = 15.0f + side * 7.5f * k;
            c.ellipse(wx, oy + 9.0f, 7.0f * k + 1.0f, 7.5f, sdRgb(60, 110, 230));
            c.ellipse(wx, oy + 9.0f, 4.5f * k + 0.6f, 5.0f, sdRgb(120, 190, 255));
            c.ellipse(15.0f + side * 5.5f * k, oy + 17.0f, 5.0f * k + 1.0f, 5.0f, sdRgb(50, 90, 210));
            c.disc(wx + side * 2.0f * k, oy + 6.0f, 1.3f, sdRgb(255, 255, 255));
        }
        // Painted after the wings, which meet over the middle when they fold.
        c.roundRect(13.6f, oy + 4, 16.4f, oy + 22, 1.4f, sdRgb(40, 30, 40));
        c.capsule(15, oy + 5, 12, oy + 1, 0.5f, sdRgb(40, 30, 40));
        c.capsule(15, oy + 5, 18, oy + 1, 0.5f, sdRgb(40, 30, 40));
    }
    return c;
}

// ------------------------------------------------------------------ splash and closing pictures

SdCanvas studioSplash() {
    SdCanvas c(800, 600, sdRgb(20, 40, 30));
    c.vgradient(0, 600, sdRgb(24, 60, 44), sdRgb(10, 24, 18));
    c.disc(400, 250, 110, sdRgb(255, 255, 255, 0.06f));
    c.ellipse(400, 276, 52, 44, sdRgb(250, 230, 170));
    for (int i = 0; i < 4; ++i)
        c.ellipse(344.0f + i * 37.0f, 206.0f - ((i == 1 || i == 2) ? 22.0f : 0.0f), 17, 21, sdRgb(250, 230, 170));
    sdText(c, "Green Meadow Games", 400, 410, 40, sdRgb(250, 230, 170));
    sdText(c, "presents", 400, 450, 20, sdRgb(170, 200, 170), {0, 0, 0, 0}, 0, false);
    return c;
}

SdCanvas titleSplash(const SdCanvas& park) {
    // A copy, since the same park picture is used again for the later pictures.
    SdCanvas c = park;
    for (SdCol& p : c.px) p = sdMixCol(p, sdRgb(255, 250, 230), 0.15f);
    SdCanvas logo = logoPicture();
    SdCanvas big(500, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 500; ++x) big.at(x, y) = logo.at(x / 2, y / 2);
    c.paste(big, 150, 150);
    sdText(c, "A day in the life of a zoo keeper", 400, 440, 26, sdRgb(255, 255, 255), sdRgb(40, 60, 30), 2);
    return c;
}

SdCanvas preloadBack(const SdCanvas& park) {
    SdCanvas c = park;
    // A dark green wash over the park makes the gate and its lettering stand out.
    for (SdCol& p : c.px) p = sdMixCol(p, sdRgb(30, 50, 30), 0.35f);
    // The park gate.
    c.roundRect(180, 120, 214, 470, 6, kSdWoodDark);
    c.roundRect(586, 120, 620, 470, 6, kSdWoodDark);
    // The beam comes after the posts and covers their upper ends.
    c.roundRect(160, 110, 640, 210, 24, kSdWoodDark);
    c.roundRect(166, 116, 634, 204, 20, [](float x, float y) { return sdMixCol(kSdWood, kSdWoodLight, sdNoise(x * 0.3f, y * 2, 6, 7) * 0.4f); });
    sdCrown(c, 176, 112, 40, 95);
    sdCrown(c, 624, 112, 40, 96);
    sdText(c, "Welcome to Animal Park", 400, 174, 38, sdRgb(255, 244, 200), sdRgb(70, 40, 20), 2);
    return c;
}

// Both pictures are 400 by 26 with the same inner bar from 3 to 397. The full one has no frame of
// its own, so laid over the empty one at the same place it fills the groove exactly.
SdCanvas progressBar(bool full) {
    SdCanvas c(400, 26);
    if (!full) {
        c.roundRect(0, 0, 400, 26, 13, sdRgb(60, 40, 20));
        c.roundRect(3, 3, 397, 23, 10, sdRgb(40, 70, 40));
    } else {
        c.roundRect(3, 3, 397, 23, 10, [](float, float y) { return sdMixCol(sdRgb(255, 230, 110), sdRgb(230, 150, 40), y / 26.0f); });
        c.roundRect(12, 6, 388, 10, 2, sdRgb(255, 255, 255, 0.4f));
    }
    return c;
}

SdCanvas endGamePicture(const SdCanvas& park) {
    SdCanvas c = park;
    // Lays an evening sky over the park at 55 percent, orange at the top turning to purple at the
    // bottom, with the park still showing through.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) c.at(x, y) = sdMixCol(c.at(x, y), sdMixCol(sdRgb(250, 140, 70), sdRgb(60, 30, 70), y / 600.0f), 0.55f);
    sdText(c, "Thank you for visiting", 400, 260, 44, sdRgb(255, 240, 200), sdRgb(60, 30, 40), 3);
    sdText(c, "Animal Park!", 400, 320, 44, sdRgb(255, 240, 200), sdRgb(60, 30, 40), 3);
    sdText(c, "The animals hope to see you again soon.", 400, 380, 22, sdRgb(255, 255, 255), sdRgb(60, 30, 40), 1, false);
    return c;
}

// 32 bits when the picture has soft edges; the sprite reader takes the
// alpha from the image itself.
bool tga32(const std::string& path, const SdCanvas& c) { return sdWriteTga32(path, c.picture(), true); }

}  // namespace

SD_GENERATOR(mainmenu) {
    const std::string menu = outDir + "/data/menu/", fx = outDir + "/data/fx/", logo = outDir + "/data/logo/";
    // The folders must exist before the first write. The one for fx needs no call of its own,
    // since butterflies lies inside it.
    if (!sdMakeDirs(menu) || !sdMakeDirs(fx + "butterflies") || !sdMakeDirs(logo) || !sdMakeDirs(menu + "preload"))
        return false;
    // Painted once and handed to the three later pictures, which saves repeating the slowest
    // drawing and keeps them alike.
    const SdCanvas park = parkPicture();
    bool ok = sdWriteJpeg(menu + "mm_main.jpg", park.picture(), 90);
    ok = ok && tga32(menu + "mm_tile_back.tga", signBoard());
    ok = ok && tga32(menu + "mm_logo.tga", logoPicture());
    ok = ok && tga32(menu + "quil.tga", heroine());
    static const char* const kStates[4] = {"ignore", "normal", "active", "press"};
    // The index s picks both the name and the look, so kStates must keep the order that button
    // expects. After a failure the && also skips the painting.
    for (int s = 0; s < 4; ++s) ok = ok && tga32(menu + "mm_button_" + kStates[s] + ".tga", button(s));
    ok = ok && tga32(menu + "welcome_tile_left.tga", bubblePiece(0));
    ok = ok && tga32(menu + "welcome_tile_middle.tga", bubblePiece(1));
    ok = ok && tga32(menu + "welcome_tile_right.tga", bubblePiece(2));
    ok = ok && tga32(menu + "cloud1.tga", sdCloud(190, 70, 1));
    ok = ok && tga32(menu + "cloud2.tga", sdCloud(140, 54, 2));
    ok = ok && tga32(menu + "cloud3.tga", sdCloud(240, 84, 3));
    // The tree is a JPEG: its shape comes from "_tree_tile.tga" beside it.
    {
        const SdPicture t = treeTile().picture();
        // Fully clear pixels get a leaf green while their alpha stays 0. JPEG compresses in
        // blocks, so the colour of hidden pixels bleeds into the visible edge, and a dark one
        // would leave a fringe around the leaves.
        SdPicture flat = t;
        for (SdRgba& p : flat.px)
            if (p.a == 0) p = {90, 150, 70, 0};
        ok = ok && sdWriteJpegWithAlpha(menu + "tree_tile.jpg", flat, 92);
    }
    ok = ok && sdWriteTga24(fx + "water_tile.tga", waterSparkle().picture(), true);
    // The file names count from 1 and the kinds from 0: the sun rays are tileglow1 and the band
    // along the hills tileglow4.
    for (int g = 0; g < 4; ++g)
        ok = ok && sdWriteTga24WithAlpha(fx + "tileglow" + std::to_string(g + 1) + ".tga", glow(g).picture());
    ok = ok && tga32(fx + "butterflies/blue_small.tga", butterfly());
    ok = ok && sdWriteJpeg(logo + "studio.jpg", studioSplash().picture(), 90);
    ok = ok && sdWriteJpeg(logo + "title.jpg", titleSplash(park).picture(), 90);
    ok = ok && sdWriteJpeg(logo + "endgame.jpg", endGamePicture(park).picture(), 90);
    ok = ok && sdWriteJpeg(menu + "preload/back.jpg", preloadBack(park).picture(), 90);
    ok = ok && tga32(menu + "preload/bar_empty.tga", progressBar(false));
    ok = ok && tga32(menu + "preload/bar_full.tga", progressBar(true));
    return ok;
}
