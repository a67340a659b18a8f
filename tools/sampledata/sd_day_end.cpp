// Pictures of the day's end: the level result screen's title ribbons,
// heroine (glad and sad), coins, paw stamps, glow, star and separator;
// the green and blue butterflies that rise on a won day (six-picture
// strips); the flying pop-ups of the level.
#include <cmath>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_image.h"

namespace {

const SdCol kInk = sdRgb(60, 40, 30);

bool tga32(const std::string& path, const SdCanvas& c) { return sdWriteTga32(path, c.picture(), true); }

// A ribbon banner with folded ends; the screen writes the title on it.
SdCanvas ribbon(SdCol face, SdCol fold) {
    // Painted back to front: the tails reach 14 pixels under the face (x 30 to 44), and the fold
    // triangles start at y 74, two pixels above its lower edge at 76, so no gap shows where the
    // pieces meet.
    SdCanvas c(320, 96);
    c.polygon({{0, 30}, {44, 30}, {44, 84}, {0, 84}, {16, 57}}, fold);
    c.polygon({{320, 30}, {276, 30}, {276, 84}, {320, 84}, {304, 57}}, fold);
    c.polygon({{36, 74}, {52, 74}, {52, 90}}, sdShade(fold, 0.7f));
    c.polygon({{284, 74}, {268, 74}, {268, 90}}, sdShade(fold, 0.7f));
    c.roundRect(30, 10, 290, 76, 10, [&](float, float y) { return sdMixCol(sdShade(face, 1.2f), face, (y - 10) / 66.0f); });
    c.roundRect(40, 16, 280, 22, 3, sdRgb(255, 255, 255, 0.35f));
    return c;
}

// The heroine from the waist up: cheering with both arms up, or sad with
// her hands together and a tear.
SdCanvas heroineMood(bool glad) {
    // Body, arms and face are mirrored about x = 90, half the width: 46 on one side pairs with 134
    // on the other. Later shapes cover earlier ones, so the order of the calls is the order of the
    // layers.
    SdCanvas c(180, 300);
    const SdCol skin = sdRgb(250, 214, 180), hair = sdRgb(150, 74, 30), shirt = sdRgb(250, 246, 232);
    const SdCol overall = sdRgb(70, 140, 80), overallDark = sdRgb(48, 108, 60);
    c.roundRect(40, 150, 140, 300, 26, shirt);
    c.polygon({{46, 200}, {134, 200}, {140, 300}, {40, 300}}, overall);
    c.roundRect(70, 220, 110, 252, 5, overallDark);
    c.capsule(56, 156, 58, 204, 4.5f, overall);
    c.capsule(124, 156, 122, 204, 4.5f, overall);
    if (glad) {
        c.capsule(46, 168, 18, 100, 10, shirt);
        c.capsule(18, 100, 22, 64, 8, skin);
        c.disc(22, 58, 10, skin);
        c.capsule(134, 168, 162, 100, 10, shirt);
        c.capsule(162, 100, 158, 64, 8, skin);
        c.disc(158, 58, 10, skin);
    } else {
        c.capsule(46, 168, 64, 236, 10, shirt);
        c.capsule(134, 168, 116, 236, 10, shirt);
        c.ellipse(90, 240, 24, 12, skin);
    }
    c.roundRect(82, 128, 98, 156, 6, sdShade(skin, 0.9f));
    // The side locks come before the face, which covers their inner parts; then the fringe, the
    // hat's brim, its crown and last the band that hides the seam between those two.
    c.ellipse(62, 112, 18, 34, hair);
    c.ellipse(118, 112, 18, 34, hair);
    c.ellipse(90, 96, 32, 36, skin);
    c.ellipse(90, 72, 34, 18, hair);
    c.ellipse(90, 64, 60, 11, sdRgb(236, 200, 110));
    c.ellipse(90, 52, 34, 22, sdRgb(240, 210, 120));
    c.roundRect(58, 56, 122, 66, 4, sdRgb(200, 80, 70));
    c.ellipse(78, 96, 4, glad ? 5.0f : 3.0f, kInk);
    c.ellipse(102, 96, 4, glad ? 5.0f : 3.0f, kInk);
    c.ellipse(70, 110, 6, 4, sdRgb(240, 150, 140, 0.6f));
    c.ellipse(110, 110, 6, 4, sdRgb(240, 150, 140, 0.6f));
    // The mouth: a smile opens downwards, a frown upwards.
    const float my = glad ? 110.0f : 122.0f;
    // The function gives a signed distance, with ink where it is below zero. d is 0 on an ellipse
    // of 11 by 8; times 8 it is roughly pixels, and 1.2 is the stroke's half width. The constant 1
    // cuts one half away: glad keeps y 111 to about 119, sad about 113 to 121, both inside the box
    // of 104 to 128.
    c.shape(76, 104, 104, 128, [=](float x, float y) {
        const float dx = (x - 90) / 11.0f, dy = (y - my) / 8.0f;
        const float d = std::sqrt(dx * dx + dy * dy) - 1.0f;
        const bool side = glad ? y < my + 1 : y > my - 1;
        return side ? 1.0f : std::fabs(d) * 8.0f - 1.2f;
    }, sdRgb(170, 60, 50));
    if (!glad) c.ellipse(106, 106, 2.5f, 5, sdRgb(120, 190, 255));
    return c;
}

// Radii and offsets follow from size, so one painter serves the 36-pixel result coins and the
// 20-pixel pop-up. At 36 the rim's radius is 17, one pixel short of the edge, the face's is 13.6,
// and the shine is centred up and to the left at 13.75.
SdCanvas coin(SdCol rim, SdCol face, SdCol shine, int size) {
    SdCanvas c(size, size);
    const float r = size * 0.5f - 1.0f, m = size * 0.5f;
    c.disc(m, m, r, rim);
    c.disc(m, m, r * 0.8f, face);
    c.disc(m - r * 0.25f, m - r * 0.25f, r * 0.28f, shine);
    return c;
}

SdCanvas coinPile() {
    SdCanvas c(64, 48);
    const SdCol gold = sdRgb(250, 204, 60), goldRim = sdRgb(176, 120, 20);
    // Stacked from the bottom, six pixels apart, so a higher coin covers part of the one below;
    // the face lies one pixel above its rim, which leaves a thicker edge in front. The silver pile
    // comes second and overlaps the gold by ten pixels.
    for (int i = 0; i < 4; ++i) {
        c.ellipse(20, 40.0f - i * 6.0f, 17, 6, goldRim);
        c.ellipse(20, 39.0f - i * 6.0f, 15, 4.5f, gold);
    }
    for (int i = 0; i < 3; ++i) {
        c.ellipse(44, 40.0f - i * 6.0f, 17, 6, sdRgb(140, 146, 160));
        c.ellipse(44, 39.0f - i * 6.0f, 15, 4.5f, sdRgb(216, 222, 232));
    }
    return c;
}

SdCanvas paw(SdCol ink) {
    SdCanvas c(40, 44);
    c.ellipse(20, 30, 11, 10, ink);
    c.ellipse(7, 16, 4.5f, 6, ink);
    c.ellipse(15, 8, 4.5f, 6, ink);
    c.ellipse(25, 8, 4.5f, 6, ink);
    c.ellipse(33, 16, 4.5f, 6, ink);
    return c;
}

SdCanvas star(int size) {
    SdCanvas c(size, size);
    std::vector<std::pair<float, float>> pts;
    const float m = size * 0.5f;
    // Starts at -pi/2, which is straight up because y grows downwards, and steps by pi/5. Even
    // points lie on the outer radius, odd ones on the inner; for size 72 that is 34 and 15.12.
    for (int i = 0; i < 10; ++i) {
        const float a = -1.5707963f + (float)i * 0.6283185f, r = (i % 2) ? m * 0.42f : m - 2.0f;
        pts.push_back({m + std::cos(a) * r, m + std::sin(a) * r});
    }
    c.polygon(pts, sdRgb(200, 130, 20));
    for (auto& p : pts) p = {m + (p.first - m) * 0.82f, m + (p.second - m) * 0.82f};
    c.polygon(pts, [=](float, float y) { return sdMixCol(sdRgb(255, 240, 140), sdRgb(255, 190, 40), y / (float)size); });
    return c;
}

SdCanvas glow(int w, int h) {
    SdCanvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f - w * 0.5f) / (w * 0.5f), dy = (y + 0.5f - h * 0.5f) / (h * 0.5f);
            // k is 1 at the centre and 0 on the ellipse that touches the canvas edges; the clamp
            // keeps the corners clear. Squaring softens the fade: halfway out, k = 0.5 gives an
            // alpha of 0.2.
            const float k = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            c.at(x, y) = sdRgb(255, 236, 150, k * k * 0.8f);
        }
    return c;
}

SdCanvas separator() {
    SdCanvas c(348, 6);
    c.capsule(3, 3, 345, 3, 2, sdRgb(150, 110, 70, 0.8f));
    return c;
}

// Six pictures of a wing beat, stacked: wide open to folded and back.
SdCanvas butterflyStrip(SdCol wing, SdCol inner) {
    const int w = 36, h = 30;
    SdCanvas c(w, h * 6);
    // How far the wings are open in each frame. The sixth value leads back to the first, so the
    // strip can loop without a jump.
    const float open[6] = {1.0f, 0.8f, 0.5f, 0.2f, 0.5f, 0.8f};
    for (int i = 0; i < 6; ++i) {
        const float oy = (float)(i * h), k = open[i];
        for (int side : {-1, 1}) {
            // k squeezes the wings only sideways. At 1 the upper wing's centre is 9 from the
            // middle with half width 9, just filling the 36 pixels; at 0.2 it is 1.8 away with
            // half width 2.6. The added 1 keeps a folded wing visible. Nothing may leave a frame's
            // 30 rows, or it would show in the neighbouring picture.
            const float wx = 18.0f + side * 9.0f * k;
            c.ellipse(wx, oy + 11.0f, 8.0f * k + 1.0f, 9.0f, wing);
            c.ellipse(wx, oy + 11.0f, 5.0f * k + 0.6f, 6.0f, inner);
            c.ellipse(18.0f + side * 6.5f * k, oy + 21.0f, 6.0f * k + 1.0f, 6.0f, sdShade(wing, 0.8f));
            c.disc(wx + side * 2.5f * k, oy + 7.0f, 1.5f, sdRgb(255, 255, 255));
        }
        c.roundRect(16.4f, oy + 5, 19.6f, oy + 26, 1.6f, sdRgb(40, 30, 40));
        c.capsule(18, oy + 6, 14, oy + 1, 0.6f, sdRgb(40, 30, 40));
        c.capsule(18, oy + 6, 22, oy + 1, 0.6f, sdRgb(40, 30, 40));
    }
    return c;
}

// The pop-ups: small trail pictures and the bright heads they follow.
SdCanvas popSign(bool plus, SdCol colour, int size) {
    SdCanvas c(size, size);
    const float m = size * 0.5f, arm = size * 0.36f, t = size * 0.11f;
    c.disc(m, m, m - 1.0f, sdRgb(255, 255, 255, 0.85f));
    c.capsule(m - arm, m, m + arm, m, t, colour);
    if (plus) c.capsule(m, m - arm, m, m + arm, t, colour);
    return c;
}

SdCanvas popHead(SdCol colour) {
    SdCanvas c(24, 24);
    c.disc(12, 12, 11, sdMixCol(colour, sdRgb(255, 255, 255), 0.5f));
    c.disc(12, 12, 8, colour);
    c.disc(9, 9, 3, sdRgb(255, 255, 255, 0.8f));
    return c;
}

}  // namespace

SD_GENERATOR(day_end) {
    const std::string lvl = outDir + "/data/menu/levelup/", fly = outDir + "/data/fx/butterflies/",
                      pop = outDir + "/data/fx/popups/";
    if (!sdMakeDirs(lvl) || !sdMakeDirs(fly) || !sdMakeDirs(pop)) return false;
    const SdCol gold = sdRgb(250, 204, 60), goldRim = sdRgb(176, 120, 20);
    // Evaluation stops at the first failed write: the pictures after it are neither painted nor
    // written, while those already on disk stay.
    bool ok = tga32(lvl + "title_won.tga", ribbon(sdRgb(70, 160, 80), sdRgb(40, 110, 50))) &&
              tga32(lvl + "title_lost.tga", ribbon(sdRgb(120, 120, 170), sdRgb(80, 80, 120))) &&
              tga32(lvl + "hero_glad.tga", heroineMood(true)) && tga32(lvl + "hero_sad.tga", heroineMood(false)) &&
              tga32(lvl + "coins.tga", coinPile()) &&
              tga32(lvl + "coin_gold.tga", coin(goldRim, gold, sdRgb(255, 240, 170), 36)) &&
              tga32(lvl + "coin_silver.tga", coin(sdRgb(120, 126, 140), sdRgb(210, 216, 228), sdRgb(250, 250, 255), 36)) &&
              tga32(lvl + "paw_goal.tga", paw(sdRgb(150, 70, 40))) &&
              tga32(lvl + "paw_expert.tga", paw(sdRgb(200, 60, 90))) && tga32(lvl + "star.tga", star(72)) &&
              tga32(lvl + "glow.tga", glow(64, 56)) && tga32(lvl + "separator.tga", separator());
    ok = ok && tga32(fly + "green.tga", butterflyStrip(sdRgb(70, 180, 70), sdRgb(200, 240, 120))) &&
         tga32(fly + "blue.tga", butterflyStrip(sdRgb(60, 110, 230), sdRgb(130, 200, 255)));
    ok = ok && tga32(pop + "plus.tga", popSign(true, sdRgb(60, 170, 60), 14)) &&
         tga32(pop + "green.tga", popHead(sdRgb(60, 190, 70))) &&
         tga32(pop + "minus.tga", popSign(false, sdRgb(210, 60, 60), 14)) &&
         tga32(pop + "red.tga", popHead(sdRgb(220, 60, 60))) && tga32(pop + "money.tga", coin(goldRim, gold, sdRgb(255, 240, 170), 20));
    return ok;
}
