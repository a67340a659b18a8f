#include "tools/sampledata/sd_tips_art.h"

#include <algorithm>
#include <cmath>

#include "tools/sampledata/sd_day_art.h"

namespace {

constexpr float kPi = 3.14159265f;

const SdCol kPaper = sdRgb(253, 247, 228), kFrame = sdRgb(122, 80, 44), kFrameLight = sdRgb(214, 176, 120);

// The balloon as one imagined 200 x 200 card with round corners; each
// piece paints the part (vx, vy, vw, vh) of it stretched over w x h.
SdCanvas cardPart(int w, int h, float vx, float vy, float vw, float vh) {
    SdCanvas c(w, h);
    const float sx = vw / (float)w, sy = vh / (float)h, scale = std::min(sx, sy);
    auto card = [](float x, float y, float inset) {
        const float r = 16.0f - inset, lo = inset, hi = 200.0f - inset;
        const float qx = std::fabs(x - 100.0f) - (hi - lo) / 2.0f + r, qy = std::fabs(y - 100.0f) - (hi - lo) / 2.0f + r;
        return std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
               std::min(std::max(qx, qy), 0.0f) - r;
    };
    auto at = [=](float x, float y) { return std::pair<float, float>{vx + x * sx, vy + y * sy}; };
    c.shape(0, 0, (float)w, (float)h, [=](float x, float y) { auto p = at(x, y); return card(p.first, p.second, 1.0f) / scale; },
            kFrame);
    c.shape(0, 0, (float)w, (float)h, [=](float x, float y) { auto p = at(x, y); return card(p.first, p.second, 4.0f) / scale; },
            kFrameLight);
    c.shape(0, 0, (float)w, (float)h, [=](float x, float y) { auto p = at(x, y); return card(p.first, p.second, 5.5f) / scale; },
            kPaper);
    return c;
}

}  // namespace

std::vector<SdTipPiece> sdTipFrame() {
    // The window draws its top edge 7 rows shorter than its picture and
    // squeezes the top right corner by 2 columns; the lower right corner
    // sits one column further right.  The pictures are made to come out
    // even after that.
    const int k = kSdTipCorner;
    const float e = 200.0f - (float)k;
    std::vector<SdTipPiece> v;
    v.push_back({"LeftUp", "frame_left_up", cardPart(k, k, 0, 0, (float)k, (float)k)});
    v.push_back({"LeftDown", "frame_left_down", cardPart(k, k, 0, e, (float)k, (float)k)});
    v.push_back({"RightUp", "frame_right_up", cardPart(k + 2, k, e, 0, (float)k, (float)k)});
    SdCanvas rd(k + 3, k);
    rd.paste(cardPart(k, k, e, e, (float)k, (float)k), 0, 0);
    v.push_back({"RightDown", "frame_right_down", rd});
    v.push_back({"SideLeft", "frame_left", cardPart(k, 8, 0, 90, (float)k, 8)});
    v.push_back({"SideRight", "frame_right", cardPart(k, 8, e, 90, (float)k, 8)});
    v.push_back({"SideUp", "frame_up", cardPart(8, k + 7, 90, 0, 8, (float)k)});
    v.push_back({"SideDown", "frame_down", cardPart(8, k, 90, e, 8, (float)k)});
    v.push_back({"Center", "frame_center", SdCanvas(16, 16, kPaper)});
    return v;
}

SdCanvas sdTipCheckBox(bool ticked) {
    if (!ticked) {
        SdCanvas c(30, 30);
        c.roundRect(1, 1, 29, 29, 6, kFrame);
        c.roundRect(3.5f, 3.5f, 26.5f, 26.5f, 4, sdRgb(255, 255, 250));
        return c;
    }
    // A hand-drawn tick that leaps out of the top of the box.
    SdCanvas c(34, 42);
    const SdCol dark = sdRgb(30, 100, 40), green = sdRgb(70, 170, 70);
    for (int pass = 0; pass < 2; ++pass) {
        const float r = pass ? 2.6f : 4.0f;
        const SdCol col = pass ? green : dark;
        c.capsule(7, 26, 13, 34, r, col);
        c.capsule(13, 34, 29, 5, r, col);
    }
    return c;
}

SdCanvas sdTipArrow(int frames) {
    const int w = 64, h = 40;
    SdCanvas c(w, h * frames);
    for (int f = 0; f < frames; ++f) {
        const float dx = 6.0f * (0.5f - 0.5f * std::cos(2.0f * kPi * (float)f / (float)frames)), oy = (float)(h * f);
        // Pointing left: the tip reaches for the target.
        const std::vector<std::pair<float, float>> shape = {
            {4 + dx, oy + 20}, {26 + dx, oy + 3}, {26 + dx, oy + 13}, {60 + dx * 0.3f, oy + 13},
            {60 + dx * 0.3f, oy + 27}, {26 + dx, oy + 27}, {26 + dx, oy + 37}};
        c.polygon(shape, kFrame);
        std::vector<std::pair<float, float>> inner;
        for (const auto& p : shape) inner.push_back({p.first + (p.first < 20 ? 4.5f : p.first > 50 ? -3.0f : 0.5f),
                                                     oy + 20 + (p.second - oy - 20) * 0.78f});
        c.polygon(inner, [&](float, float y) { return sdMixCol(sdRgb(255, 214, 80), sdRgb(245, 150, 30), (y - oy) / (float)h); });
    }
    return c;
}

SdCanvas sdTipShadow(int w, int h, float rounding) {
    // Clear over the target, darkening softly to the full dimming at the
    // edges, so that it meets the dimming around it without a seam.
    SdCanvas c(w, h);
    const float soft = std::min(w, h) * 0.18f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float qx = std::fabs(x + 0.5f - w / 2.0f) - (w / 2.0f - soft - rounding);
            const float qy = std::fabs(y + 0.5f - h / 2.0f) - (h / 2.0f - soft - rounding);
            const float d = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
                            std::min(std::max(qx, qy), 0.0f) - rounding;
            const float a = std::clamp(d / soft, 0.0f, 1.0f);
            c.at(x, y) = {0.0f, 0.0f, 0.0f, sdSmooth(a)};
        }
    return c;
}

SdCanvas sdTipHeroine() {
    const int w = 92, h = 124;
    SdCanvas c(w, h);
    const SdCol skin = sdRgb(246, 206, 172), skinDark = sdRgb(214, 160, 124), hair = sdRgb(160, 74, 38);
    const SdCol shirt = sdRgb(206, 176, 112), shirtDark = sdRgb(160, 130, 74), hat = sdRgb(84, 130, 66);
    const SdCol hatDark = sdRgb(52, 90, 42), ink = sdRgb(60, 36, 26);
    // Shoulders and shirt, the collar open.
    c.roundRect(8, 88, 84, 140, 22, shirtDark);
    c.roundRect(10, 90, 82, 140, 20, shirt);
    c.polygon({{36, 88}, {46, 104}, {56, 88}}, skin);
    c.polygon({{30, 88}, {46, 104}, {38, 110}}, shirtDark);
    c.polygon({{62, 88}, {46, 104}, {54, 110}}, shirtDark);
    c.disc(46, 114, 2.0f, sdRgb(120, 90, 50));
    // A badge with a paw on the chest pocket.
    c.roundRect(58, 106, 74, 120, 3, shirtDark);
    c.disc(66, 114, 2.6f, sdRgb(250, 240, 210));
    for (int i = 0; i < 3; ++i) c.disc(62.5f + 3.5f * i, 109.5f, 1.1f, sdRgb(250, 240, 210));
    // The waving hand beside the head.
    c.capsule(80, 100, 84, 72, 6.5f, shirt);
    c.ellipse(84, 62, 7.5f, 9.0f, skin);
    for (int i = 0; i < 3; ++i) c.capsule(80.0f + 3.5f * i, 56, 80.5f + 4.0f * i, 50.0f - (i == 1 ? 1.5f : 0.0f), 1.8f, skin);
    c.capsule(77, 62, 73, 57, 2.2f, skin);
    // Neck, ponytail, face and hair.
    c.roundRect(39, 74, 53, 92, 5, skinDark);
    c.capsule(20, 46, 12, 80, 7.0f, hair);
    c.ellipse(46, 52, 22, 25, skin);
    c.polygon({{24, 44}, {30, 30}, {46, 26}, {62, 30}, {68, 44}, {60, 38}, {46, 36}, {32, 38}}, hair);
    c.ellipse(25, 54, 3.5f, 5.5f, skinDark);
    c.ellipse(67, 54, 3.5f, 5.5f, skinDark);
    // Eyes, cheeks and a smile.
    for (float ex : {37.0f, 55.0f}) {
        c.ellipse(ex, 52, 3.2f, 3.8f, sdRgb(255, 255, 255));
        c.disc(ex + 0.6f, 52.5f, 2.2f, sdRgb(70, 110, 60));
        c.disc(ex + 1.0f, 52.0f, 1.0f, ink);
        c.capsule(ex - 4, 45.5f, ex + 3, 44.5f, 1.0f, hair);
    }
    c.ellipse(31, 62, 4, 2.5f, sdRgb(240, 150, 140, 0.6f));
    c.ellipse(61, 62, 4, 2.5f, sdRgb(240, 150, 140, 0.6f));
    c.shape(36, 62, 56, 72, [](float x, float y) {
        const float d = std::hypot(x - 46.0f, y - 61.0f);
        return std::max(std::fabs(d - 7.5f) - 1.2f, 61.5f - y);
    }, ink);
    // The keeper's hat: brim and crown with a band.
    c.ellipse(46, 31, 31, 7, hatDark);
    c.ellipse(46, 30, 29, 5.5f, hat);
    c.roundRect(28, 8, 64, 31, 11, hat);
    c.capsule(29, 26, 63, 26, 2.8f, sdRgb(196, 150, 70));
    c.ellipse(40, 15, 7, 3, sdRgb(120, 170, 96));
    return c;
}
