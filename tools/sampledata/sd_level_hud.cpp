// Pictures of the level's heads-up display and of the level loading
// screen: the menu button, the money and day plates with their empty
// arches, the arched fills, glow, coin and sun marks and burst stars of
// the two bars; the loading screen's paw prints, grass border and hint
// pictures.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_image.h"

namespace {

// Paints small pictures pixel by pixel in memory and writes them as TGA files into two menu
// folders. The generator at the end makes the folders, then runs the display writer and the
// loading screen writer. Each writer gets pictures by value from painters that start from a fresh
// canvas, so no state passes between them. What ties them together is the arch geometry: the
// fills, the empty bar, the plate's window and the glow compute it from the same constants and so
// line up. Later shapes cover earlier ones, so paint order matters.
const SdRgba kClear{0, 0, 0, 0};
const SdRgba kWoodDark{92, 58, 30, 255};
const SdRgba kWood{132, 88, 46, 255};
const SdRgba kWoodLight{186, 136, 78, 255};
const SdRgba kInk{40, 30, 24, 255};
const SdRgba kWhite{255, 255, 255, 255};

bool tga(const std::string& path, const SdPicture& p) { return sdWriteTga32(path, p, true); }

// The arch both bars share (menu_game.ini): in the 220 x 56 fill picture a
// circle of radius 218 around (110, 229.2), the band 20 pixels wide.
constexpr int kFillW = 220, kFillH = 56;
// The circle's top lies at 229.2 - 218 = 11.2, so in the middle the band covers y 1.2 to 21.2. At
// the left and right borders it has sunk to about y 29.5 to 52.7, still inside the 56 rows.
// Changing one number moves the fills, window and glow together, but can push the band out of the
// picture.
constexpr float kArchCx = 110.0f, kArchCy = 229.2f, kArchR = 218.0f, kHalfBand = 10.0f;

SdRgba Lerp(SdRgba a, SdRgba b, float t) {
    return {sdMix(a.r, b.r, t), sdMix(a.g, b.g, t), sdMix(a.b, b.b, t), sdMix(a.a, b.a, t)};
}

// Paints the band of the arch between the radii r - half and r + half
// with a soft edge; colour(t) across the band, t 0 at the outer edge.
void Arch(SdPicture& p, float half, const std::function<SdRgba(float)>& colour) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const float dx = (float)x + 0.5f - kArchCx, dy = (float)y + 0.5f - kArchCy;
            // Signed distance from the band's middle line: positive outside the circle, negative
            // towards its centre.
            const float d = std::sqrt(dx * dx + dy * dy) - kArchR;
            // Full cover up to half a pixel inside the edge, none half a pixel beyond it. With
            // half = 10, a pixel at d = 10.2 gets cover 0.3, so alpha 255 becomes 76.
            const float cover = std::clamp(half + 0.5f - std::fabs(d), 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            SdRgba c = colour((half - d) / (2.0f * half));
            c.a = (uint8_t)((float)c.a * cover);
            // The pixel is replaced, not blended with what was there, so the soft edge only works
            // on a clear canvas.
            p.at(x, y) = c;
        }
}

// A fill: a bright top, a deeper bottom and a light streak.
SdPicture Fill(SdRgba top, SdRgba bottom) {
    SdPicture p(kFillW, kFillH, kClear);
    // In the soft edge t runs slightly outside 0 to 1 (d = 10.5 gives -0.025), hence the clamp
    // before mixing. The streak, t 0.18 to 0.32, lies 3.6 to 6.4 pixels outside the middle line.
    Arch(p, kHalfBand, [&](float t) {
        SdRgba c = Lerp(top, bottom, std::clamp(t, 0.0f, 1.0f));
        if (t > 0.18f && t < 0.32f) c = Lerp(c, kWhite, 0.45f);
        return c;
    });
    return p;
}

// A plate drawn over its bar: a window where the arch runs (the fill shows
// through it) with a dark rim around, and a picture in the bottom row.
SdPicture Plate(const std::function<void(SdPicture&)>& icon) {
    SdPicture p(300, 100, kClear);
    // Rectangles are given by two corners, not by a size: 4, 4 to 296, 96 leaves a 4-pixel dark
    // frame. The body must be painted before the window is cut, or the wood would cover the hole.
    sdRoundRect(p, 0, 0, 300, 100, 18, kWoodDark);
    sdRoundRect(p, 4, 4, 296, 96, 14, kWood);
    sdFillRect(p, 18, 6, 282, 9, kWoodLight);
    sdRoundRect(p, 10, 70, 290, 96, 10, {70, 44, 22, 255});
    // Where the fill picture's top left corner belongs on the plate. A bar drawn elsewhere than at
    // 30, 12 would not sit behind the window.
    const float ox = 30.0f, oy = 12.0f, rim = 3.0f;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const float bx = (float)x + 0.5f - ox;
            if (bx < -rim || bx > (float)kFillW + rim) continue;
            const float dx = bx - kArchCx, dy = (float)y + 0.5f - oy - kArchCy;
            // The same distance as in Arch, but without a sign and without soft edges. The fill
            // fades out at 10.5 pixels while the window ends at 10, so the rim hides the outer
            // half of that fade.
            const float d = std::fabs(std::sqrt(dx * dx + dy * dy) - kArchR);
            if (d > kHalfBand + rim) continue;
            SdRgba& o = p.at(x, y);
            // Columns up to 3 pixels beyond the fill's sides become rim too, which closes the
            // window at both ends.
            const bool end = bx < 0.0f || bx > (float)kFillW;
            if (d <= kHalfBand && !end)
                o = kClear;
            else
                o = {50, 30, 16, 255};
        }
    // The icon comes last so that it lies on top of the dark row, whose middle is at y 83.
    icon(p);
    return p;
}

void CoinAt(SdPicture& p, float cx, float cy, float r) {
    sdDisc(p, cx, cy, r, {176, 120, 20, 255});
    sdDisc(p, cx, cy, r * 0.8f, {250, 204, 60, 255});
    sdDisc(p, cx - r * 0.25f, cy - r * 0.25f, r * 0.3f, {255, 240, 170, 255});
}

void SunAt(SdPicture& p, float cx, float cy, float r) {
    for (int i = 0; i < 8; ++i) {
        // 0.785398 is an eighth of a full turn in radians, so the eight rays are evenly spaced.
        // They reach 1.37 r from the centre; at r = 8 that is about 11 pixels, which fits the
        // plate's 26-pixel bottom row.
        const float a = (float)i * 0.785398f;
        sdDisc(p, cx + std::cos(a) * r * 1.15f, cy + std::sin(a) * r * 1.15f, r * 0.22f, {255, 170, 40, 255});
    }
    sdDisc(p, cx, cy, r * 0.85f, {255, 170, 40, 255});
    sdDisc(p, cx, cy, r * 0.7f, {255, 220, 80, 255});
}

// An additive picture on black: the bar's glow and the burst's stars.
SdPicture Glow() {
    // Eight pixels larger on each side than a fill, to leave room for the halo. The arch centre
    // moves by the same 8, so the glow must be placed 8 pixels left of and above the fill.
    SdPicture p(kFillW + 16, kFillH + 16, {0, 0, 0, 255});
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const float dx = (float)x + 0.5f - (kArchCx + 8), dy = (float)y + 0.5f - (kArchCy + 8);
            const float d = std::fabs(std::sqrt(dx * dx + dy * dy) - kArchR);
            // Full strength within 6 pixels of the middle line, fading to black at 18; d = 12
            // gives half. Black adds nothing in additive drawing, so no alpha channel is needed.
            const float k = std::clamp(1.0f - (d - 6.0f) / 12.0f, 0.0f, 1.0f);
            p.at(x, y) = {(uint8_t)(190 * k), (uint8_t)(170 * k), (uint8_t)(80 * k), 255};
        }
    return p;
}

SdPicture Star(SdRgba c, bool round) {
    SdPicture p(16, 16, {0, 0, 0, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float dx = std::fabs((float)x - 7.5f), dy = std::fabs((float)y - 7.5f);
            // Four points (or a round sparkle), bright in the middle.
            const float shape = round ? std::sqrt(dx * dx + dy * dy) / 7.5f : std::sqrt(dx * dy) / 2.2f + (dx + dy) / 16.0f;
            const float k = std::clamp(1.0f - shape, 0.0f, 1.0f);
            p.at(x, y) = {(uint8_t)(c.r * k), (uint8_t)(c.g * k), (uint8_t)(c.b * k), 255};
        }
    return p;
}

bool WriteHud(const std::string& dir) {
    const SdPicture money = Plate([](SdPicture& p) { CoinAt(p, 24, 83, 9); });
    const SdPicture time = Plate([](SdPicture& p) { SunAt(p, 24, 83, 8); });
    SdPicture mark(28, 28, kClear);
    CoinAt(mark, 14, 14, 13);
    SdPicture sun(32, 32, kClear);
    SunAt(sun, 16, 16, 12);
    SdPicture empty(kFillW, kFillH, kClear);
    Arch(empty, kHalfBand, [](float) { return SdRgba{34, 48, 36, 255}; });
    // The chain stops at the first failed write: later files are neither painted nor written, and
    // those already written stay.
    bool ok = tga(dir + "/plate_money.tga", money) && tga(dir + "/plate_time.tga", time) &&
              tga(dir + "/mark_coin.tga", mark) && tga(dir + "/mark_sun.tga", sun) &&
              tga(dir + "/bar_empty.tga", empty) &&
              tga(dir + "/bar_money_min.tga", Fill({250, 150, 70, 255}, {200, 70, 40, 255})) &&
              tga(dir + "/bar_money_medium.tga", Fill({255, 230, 90, 255}, {220, 160, 30, 255})) &&
              tga(dir + "/bar_money_max.tga", Fill({170, 240, 110, 255}, {60, 170, 60, 255})) &&
              tga(dir + "/bar_time.tga", Fill({150, 210, 255, 255}, {60, 130, 220, 255})) &&
              sdWriteTga24(dir + "/bar_glow.tga", Glow(), true);
    const SdRgba starColours[4] = {{255, 230, 120, 255}, {255, 255, 255, 255}, {255, 200, 80, 255}, {200, 255, 160, 255}};
    // The file numbers start at 1, and only the last, star4, is the round sparkle.
    for (int i = 0; i < 4; ++i)
        ok = ok && sdWriteTga24(dir + "/star" + std::to_string(i + 1) + ".tga", Star(starColours[i], i == 3), true);
    // The menu button in its four states.
    static const char* const kStates[4] = {"ignore", "normal", "active", "press"};
    static const SdRgba kFaces[4] = {{120, 120, 120, 255}, {58, 128, 60, 255}, {82, 160, 70, 255}, {40, 96, 44, 255}};
    // The four states share one shape and differ only in face colour; the light strip is mixed
    // from that colour, so a new face needs no second colour.
    for (int s = 0; s < 4; ++s) {
        SdPicture b(64, 40, kClear);
        sdRoundRect(b, 0, 0, 64, 40, 14, kWoodDark);
        sdRoundRect(b, 3, 3, 61, 37, 11, kFaces[s]);
        sdFillRect(b, 12, 6, 52, 10, Lerp(kFaces[s], kWhite, 0.35f));
        ok = ok && tga(dir + "/escape_" + kStates[s] + ".tga", b);
    }
    return ok;
}

// ---------------------------------------------------------------- loading screen

SdPicture Paws() {
    SdPicture p(120, 120, kClear);
    const SdRgba c{110, 70, 40, 200};
    auto paw = [&](float x, float y) {
        sdDisc(p, x, y, 9, c);
        sdDisc(p, x - 10, y - 11, 4, c);
        sdDisc(p, x - 3, y - 15, 4, c);
        sdDisc(p, x + 5, y - 15, 4, c);
        sdDisc(p, x + 11, y - 10, 4, c);
    };
    paw(30, 100);
    paw(58, 72);
    paw(82, 96);
    paw(100, 34);
    return p;
}

SdPicture Border() {
    SdPicture p(800, 60, kClear);
    sdFillRect(p, 0, 30, 800, 60, {60, 120, 50, 255});
    for (int x = 0; x < 800; x += 6) {
        // Height comes from a sine wave plus a remainder, not from random numbers, so the grass is
        // repeatable. It ranges from 14 to 28, which keeps the tips inside the picture. At x = 0
        // it is 19, a blade of 19 discs leaning 2.7 pixels to the right.
        const float h = 14.0f + 10.0f * (0.5f + 0.5f * std::sin((float)x * 0.37f)) + (float)(x % 5);
        for (int k = 0; k < (int)h; ++k) sdDisc(p, (float)x + (float)k * 0.15f, 31.0f - (float)k, 2.0f, {74, 150, 60, 255});
    }
    // Six flowers, at x 40 to 690, painted after the grass so the blades don't cover them.
    for (int x = 40; x < 800; x += 130) {
        sdDisc(p, (float)x, 22, 5, {255, 240, 120, 255});
        sdDisc(p, (float)x, 22, 2.5f, {240, 150, 40, 255});
    }
    return p;
}

// Hint pictures: 120 x 120 on a light round card.
SdPicture Card() {
    SdPicture p(120, 120, kClear);
    sdDisc(p, 60, 60, 58, kWoodDark);
    sdDisc(p, 60, 60, 54, {250, 244, 220, 255});
    return p;
}

SdPicture HintKeeper() {
    SdPicture p = Card();
    sdDisc(p, 60, 46, 18, {240, 200, 160, 255});
    // The cap goes over the top of the head, so it has to follow the head disc; the eyes at y 44
    // lie below it.
    sdFillRect(p, 40, 24, 80, 34, {60, 110, 50, 255});
    sdRoundRect(p, 34, 66, 86, 104, 14, {60, 110, 50, 255});
    sdDisc(p, 54, 44, 2.5f, kInk);
    sdDisc(p, 66, 44, 2.5f, kInk);
    return p;
}

SdPicture HintBubble() {
    SdPicture p = Card();
    sdRoundRect(p, 26, 22, 94, 74, 16, kWhite);
    sdRoundRect(p, 28, 24, 92, 72, 14, {230, 244, 255, 255});
    sdDisc(p, 44, 84, 7, kWhite);
    sdDisc(p, 36, 96, 4, kWhite);
    // A bone in the bubble.
    sdFillRect(p, 46, 44, 74, 52, {200, 170, 120, 255});
    // Four knobs at the bar's corners turn the plain rectangle into a bone.
    for (float x : {44.0f, 76.0f})
        for (float y : {43.0f, 53.0f}) sdDisc(p, x, y, 5, {200, 170, 120, 255});
    return p;
}

SdPicture HintQueue() {
    SdPicture p = Card();
    const SdRgba dot{60, 140, 220, 255};
    const float pts[3][2] = {{36, 80}, {60, 44}, {86, 76}};
    for (int i = 0; i < 3; ++i) {
        sdDisc(p, pts[i][0], pts[i][1], 12, dot);
        sdDisc(p, pts[i][0], pts[i][1], 8, kWhite);
        sdDisc(p, pts[i][0], pts[i][1], 4, dot);
    }
    // Two inked trails join the rings. The first climbs from (40, 70) to about (58, 45), the
    // second falls from (64, 52) to about (82, 68).
    for (int k = 0; k < 10; ++k) {
        sdDisc(p, 40.0f + (float)k * 2.0f, 70.0f - (float)k * 2.8f, 1.5f, kInk);
        sdDisc(p, 64.0f + (float)k * 2.0f, 52.0f + (float)k * 1.8f, 1.5f, kInk);
    }
    return p;
}

SdPicture HintCoin() {
    SdPicture p = Card();
    CoinAt(p, 48, 66, 26);
    CoinAt(p, 76, 50, 20);
    return p;
}

SdPicture HintClock() {
    SdPicture p = Card();
    SunAt(p, 60, 60, 30);
    return p;
}

SdPicture HintShower() {
    SdPicture p = Card();
    sdRoundRect(p, 36, 24, 84, 40, 8, {150, 150, 160, 255});
    // Odd columns hang 6 pixels lower, so the drops are staggered rather than in a grid.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) sdDisc(p, 40.0f + (float)i * 10.0f, 54.0f + (float)j * 16.0f + (float)(i % 2) * 6.0f, 4, {60, 150, 230, 255});
    return p;
}

SdPicture HintHeart() {
    SdPicture p = Card();
    const SdRgba red{220, 60, 70, 255};
    sdDisc(p, 46, 50, 17, red);
    sdDisc(p, 74, 50, 17, red);
    for (int y = 52; y < 96; ++y) {
        // Whole-number arithmetic: multiplying first matters, since 32 / 44 alone would be 0. The
        // half width is 32 at y 52, about as wide as the two lobes, 16 at y 74 and 0 at y 95, the
        // tip.
        const int half = (96 - y) * 32 / 44;
        sdFillRect(p, 60 - half, y, 60 + half, y + 1, red);
    }
    return p;
}

SdPicture HintCloud() {
    SdPicture p = Card();
    const SdRgba grey{170, 180, 196, 255};
    sdDisc(p, 44, 52, 16, grey);
    sdDisc(p, 64, 44, 20, grey);
    sdDisc(p, 82, 54, 14, grey);
    // Fills the gaps between the puffs and gives a flat base at y 68, where both outer discs end.
    sdFillRect(p, 44, 52, 82, 68, grey);
    for (int i = 0; i < 4; ++i) sdDisc(p, 46.0f + (float)i * 10.0f, 84.0f + (float)(i % 2) * 8.0f, 3.5f, {60, 150, 230, 255});
    return p;
}

bool WriteLoading(const std::string& dir) {
    // As in WriteHud, the first failure ends the chain and is reported as false.
    return tga(dir + "/paw.tga", Paws()) && tga(dir + "/border.tga", Border()) &&
           tga(dir + "/hint_keeper.tga", HintKeeper()) && tga(dir + "/hint_bubble.tga", HintBubble()) &&
           tga(dir + "/hint_queue.tga", HintQueue()) && tga(dir + "/hint_coin.tga", HintCoin()) &&
           tga(dir + "/hint_clock.tga", HintClock()) && tga(dir + "/hint_shower.tga", HintShower()) &&
           tga(dir + "/hint_heart.tga", HintHeart()) && tga(dir + "/hint_cloud.tga", HintCloud());
}

}  // namespace

SD_GENERATOR(level_hud) {
    const std::string hud = outDir + "/data/menu/hud";
    const std::string loading = outDir + "/data/menu/loading";
    // The folders have to exist before the writers run. If either can't be made, nothing is
    // painted, and a failure in the display pictures skips the loading screen.
    if (!sdMakeDirs(hud) || !sdMakeDirs(loading)) return false;
    return WriteHud(hud) && WriteLoading(loading);
}
