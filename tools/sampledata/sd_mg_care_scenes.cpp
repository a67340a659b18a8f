// The care games' windows, painted like the newer games': a bathroom with
// its tub for the wash, a salon with a mirror for the dryer, a cushion on
// a table for the nail trim.  In window coordinates the face covers
// 200..400 x 50..250, the paw 200..400 x 150..300 and OK 460..580 x
// 390..434, so the props keep to the sides.
#include "tools/sampledata/sd_mg_care_scenes.h"

#include <cmath>

namespace {

constexpr int kW = 600, kH = 460;

// The rounded frame; Inside paints its inside band by band.
SdCanvas Frame(SdCol rim) {
    SdCanvas c(kW, kH);
    c.roundRect(0, 0, kW, kH, 24, sdShade(rim, 0.7f));
    c.roundRect(2, 2, kW - 2, kH - 2, 22, rim);
    return c;
}

// The inside of the frame between rows y0 and y1, its colour by position.
void Inside(SdCanvas& c, float y0, float y1, const std::function<SdCol(float, float)>& colour) {
    c.shape(8, y0, kW - 8, y1,
            [=](float x, float y) {
                // The frame's rounded inside, cut to the band.
                const float hx = (kW - 16) * 0.5f - 18, hy = (kH - 16) * 0.5f - 18;
                const float qx = std::fabs(x - kW * 0.5f) - hx, qy = std::fabs(y - kH * 0.5f) - hy;
                const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                const float frame = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - 18;
                const float band = std::max(y0 - y, y - y1);
                return std::max(frame, band);
            },
            colour);
}

// Square tiles of size s with grout lines, gently shaded by row.
std::function<SdCol(float, float)> Tiles(SdCol tile, SdCol grout, float s, float y0, float y1) {
    return [=](float x, float y) {
        const float gx = std::fmod(x - 8, s), gy = std::fmod(y - y0, s);
        if (gx < 2 || gy < 2) return grout;
        const float shine = 1.0f - 0.06f * (gx + gy) / (2 * s);
        return sdMixCol(sdShade(tile, shine), sdShade(tile, 0.9f), (y - y0) / (y1 - y0));
    };
}

// Wooden boards across, each a little different.
std::function<SdCol(float, float)> Boards(SdCol wood, float y0, float h) {
    return [=](float x, float y) {
        const int row = (int)((y - y0) / h);
        const float in = std::fmod(y - y0, h);
        if (in < 2) return sdShade(wood, 0.65f);
        const float grain = 0.9f + 0.15f * sdNoise(x, y * 4.0f, 24, 30 + row);
        return sdShade(wood, grain * (row % 2 ? 0.95f : 1.0f));
    };
}

// A soft shadow under a prop.
void Shadow(SdCanvas& c, float cx, float cy, float rx, float ry) { c.ellipse(cx, cy, rx, ry, sdRgb(20, 20, 30, 0.22f)); }

void Bubble(SdCanvas& c, float x, float y, float r) {
    c.disc(x, y, r, sdRgb(170, 205, 235));
    c.disc(x, y - 1, r - 1.5f, sdRgb(250, 252, 255));
    c.disc(x - r * 0.35f, y - r * 0.4f, std::max(1.0f, r * 0.25f), sdRgb(255, 255, 255));
}

void Duck(SdCanvas& c, float x, float y) {
    const SdCol yellow = sdRgb(250, 205, 40);
    Shadow(c, x, y + 18, 30, 6);
    c.ellipse(x, y, 30, 18, sdShade(yellow, 0.85f));
    c.ellipse(x, y - 2, 28, 15, yellow);
    c.disc(x + 16, y - 20, 13, yellow);
    c.polygon({{x + 26, y - 22}, {x + 40, y - 18}, {x + 26, y - 14}}, sdRgb(240, 120, 30));
    c.disc(x + 19, y - 24, 2.5f, sdRgb(30, 30, 30));
    c.ellipse(x - 6, y - 4, 12, 6, sdShade(yellow, 0.9f));
}

SdCanvas Plate(SdCol rim, SdCol inner, SdCol ink, const char* title) {
    SdCanvas c(320, 48);
    c.roundRect(0, 0, 320, 48, 14, sdShade(rim, 0.75f));
    c.roundRect(2, 2, 318, 46, 12, rim);
    c.roundRect(6, 6, 314, 42, 9, [=](float, float y) { return sdMixCol(sdShade(inner, 1.05f), inner, y / 48.0f); });
    sdText(c, title, 160, 34, 26, ink);
    return c;
}

void PawPrint(SdCanvas& c, float x, float y, float s, SdCol col) {
    c.ellipse(x, y + 4 * s, 8 * s, 6.5f * s, col);
    for (int i = 0; i < 4; ++i) {
        const float a = -2.4f + 0.55f * (float)i;
        c.disc(x + 11 * s * std::cos(a), y + 4 * s + 11 * s * std::sin(a), 3.2f * s, col);
    }
}

}  // namespace

SdCanvas sdMgWashScene() {
    SdCanvas c = Frame(sdRgb(60, 110, 150));
    // Tiled wall, tiled floor.
    Inside(c, 8, 330, Tiles(sdRgb(205, 232, 248), sdRgb(170, 200, 220), 48, 8, 330));
    Inside(c, 330, kH - 8, Tiles(sdRgb(235, 238, 242), sdRgb(190, 196, 204), 40, 330, kH - 8));
    c.roundRect(8, 326, kW - 8, 334, 2, sdRgb(120, 160, 190));
    // A shower on the right: the pipe, the head and its water.
    c.roundRect(526, 8, 536, 70, 3, sdRgb(170, 175, 185));
    c.capsule(531, 70, 505, 92, 5, sdRgb(170, 175, 185));
    c.ellipse(498, 98, 24, 9, sdRgb(140, 145, 155));
    c.ellipse(498, 96, 22, 7, sdRgb(200, 205, 212));
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k < 4; ++k) {
            const float x = 480.0f + 6.0f * (float)i - 4.0f * (float)k, y = 118.0f + 26.0f * (float)k + 6.0f * (float)(i % 3);
            c.capsule(x, y, x - 1.5f, y + 8, 1.6f, sdRgb(110, 170, 230, 0.7f));
        }
    // A towel on its rail on the left.
    c.roundRect(24, 96, 150, 104, 4, sdRgb(170, 175, 185));
    c.roundRect(40, 100, 132, 214, 8, sdRgb(230, 110, 130));
    for (int s = 0; s < 2; ++s) c.roundRect(40, 180 + 14.0f * (float)s, 132, 186 + 14.0f * (float)s, 1, sdRgb(255, 235, 240));
    c.roundRect(40, 100, 132, 112, 4, sdShade(sdRgb(230, 110, 130), 0.85f));
    // The tub: its enamel body, its rim and feet, foam along the rim.
    Shadow(c, 300, 378, 200, 12);
    c.roundRect(108, 236, 492, 364, 48, sdRgb(120, 150, 180));
    c.roundRect(112, 236, 488, 358, 44, [](float x, float y) {
        const float t = std::fabs(x - 300) / 188, u = (y - 236) / 122;
        return sdShade(sdMixCol(sdRgb(252, 253, 255), sdRgb(200, 214, 232), t * t), 1.0f - 0.12f * u * u);
    });
    c.capsule(104, 238, 496, 238, 10, sdRgb(150, 175, 200));
    c.capsule(104, 236, 496, 236, 7, sdRgb(250, 252, 255));
    for (float x : {150.0f, 450.0f}) {
        c.disc(x, 368, 11, sdRgb(190, 150, 60));
        c.disc(x, 366, 8, sdRgb(235, 195, 90));
    }
    for (int i = 0; i < 26; ++i) {
        const float x = 120.0f + 14.0f * (float)i + 5.0f * sdHash(i, 1, 4), y = 230.0f - 10.0f * sdHash(i, 2, 4);
        Bubble(c, x, y, 6.0f + 6.0f * sdHash(i, 3, 4));
    }
    // Loose bubbles in the air and a duck on the floor.
    const float loose[][3] = {{80, 262, 9}, {60, 296, 6}, {530, 250, 8}, {552, 290, 5}, {170, 40, 6}, {430, 30, 7}};
    for (const auto& b : loose) Bubble(c, b[0], b[1], b[2]);
    Duck(c, 90, 404);
    return c;
}

SdCanvas sdMgDryerScene() {
    SdCanvas c = Frame(sdRgb(150, 80, 60));
    // Striped wallpaper and a wooden floor.
    Inside(c, 8, 340, [](float x, float y) {
        const bool stripe = std::fmod(x - 8, 40) < 20;
        const SdCol base = stripe ? sdRgb(252, 228, 200) : sdRgb(246, 216, 186);
        return sdShade(base, 1.0f - 0.12f * (y - 8) / 332);
    });
    Inside(c, 340, kH - 8, Boards(sdRgb(180, 120, 75), 340, 28));
    c.roundRect(8, 334, kW - 8, 344, 2, sdRgb(150, 95, 60));
    // The oval mirror behind the customer.
    c.ellipse(300, 158, 168, 140, sdRgb(150, 110, 40));
    c.ellipse(300, 158, 160, 132, sdRgb(225, 185, 80));
    c.ellipse(300, 158, 148, 120, [](float x, float y) {
        return sdMixCol(sdRgb(225, 240, 248), sdRgb(170, 200, 215), (y - 38) / 240 + 0.002f * (x - 300));
    });
    c.polygon({{190, 120}, {230, 70}, {252, 70}, {212, 120}}, sdRgb(255, 255, 255, 0.45f));
    c.polygon({{372, 250}, {410, 200}, {420, 206}, {384, 256}}, sdRgb(255, 255, 255, 0.35f));
    // A shelf with bottles and a comb on the left.
    c.roundRect(22, 150, 132, 160, 3, sdRgb(140, 90, 55));
    const SdCol bottles[3] = {sdRgb(90, 170, 200), sdRgb(230, 120, 150), sdRgb(140, 200, 110)};
    for (int i = 0; i < 3; ++i) {
        const float x = 42.0f + 34.0f * (float)i, h = 42.0f + 8.0f * (float)(i % 2);
        c.roundRect(x - 11, 150 - h, x + 11, 150, 6, bottles[i]);
        c.roundRect(x - 4, 150 - h - 10, x + 4, 150 - h + 2, 2, sdShade(bottles[i], 0.7f));
        c.roundRect(x - 7, 150 - h * 0.6f, x + 7, 150 - h * 0.3f, 2, sdRgb(255, 255, 255, 0.8f));
    }
    c.roundRect(30, 196, 120, 206, 3, sdRgb(60, 60, 70));
    for (int i = 0; i < 14; ++i) c.roundRect(34.0f + 6.0f * (float)i, 206, 37.0f + 6.0f * (float)i, 222, 1, sdRgb(60, 60, 70));
    // A dryer on its hook on the right, a towel beside it.
    c.disc(530, 70, 5, sdRgb(120, 120, 130));
    c.capsule(530, 74, 530, 110, 2, sdRgb(80, 80, 90));
    c.disc(530, 140, 30, sdRgb(200, 60, 70));
    c.disc(530, 140, 14, sdRgb(240, 200, 200));
    c.roundRect(556, 128, 582, 152, 5, sdRgb(170, 40, 50));
    c.roundRect(518, 164, 542, 224, 8, sdRgb(60, 60, 70));
    c.roundRect(466, 236, 570, 330, 10, sdRgb(250, 250, 245));
    c.roundRect(466, 300, 570, 310, 1, sdRgb(100, 170, 210));
    // A swirl of air drifting from the dryer.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 30; ++k) {
            const float t = (float)k / 29.0f, x = 470.0f - 60.0f * t, y = 110.0f + 30.0f * (float)i + 8.0f * std::sin(t * 6.0f);
            c.disc(x, y, 2.0f, sdRgb(255, 255, 255, 0.6f * (1.0f - t)));
        }
    return c;
}

SdCanvas sdMgNailsScene() {
    SdCanvas c = Frame(sdRgb(70, 120, 70));
    // A mint wall with a diamond pattern above a light wooden table.
    Inside(c, 8, 270, [](float x, float y) {
        const float u = std::fabs(std::fmod(x + y, 60.0f) - 30.0f), v = std::fabs(std::fmod(x - y + 600, 60.0f) - 30.0f);
        const SdCol base = sdRgb(214, 240, 220);
        return u < 1.2f || v < 1.2f ? sdRgb(190, 225, 200) : sdShade(base, 1.0f - 0.1f * (y - 8) / 262);
    });
    Inside(c, 270, kH - 8, Boards(sdRgb(222, 180, 125), 270, 36));
    c.roundRect(8, 262, kW - 8, 276, 3, sdRgb(170, 125, 80));
    // A framed paw print on the wall and a potted plant.
    c.roundRect(36, 40, 136, 140, 6, sdRgb(150, 100, 60));
    c.roundRect(44, 48, 128, 132, 3, sdRgb(252, 248, 236));
    PawPrint(c, 86, 88, 2.0f, sdRgb(120, 170, 130));
    Shadow(c, 520, 262, 40, 6);
    c.polygon({{494, 200}, {546, 200}, {538, 258}, {502, 258}}, sdRgb(200, 110, 70));
    c.roundRect(490, 194, 550, 206, 3, sdRgb(220, 130, 85));
    for (int i = 0; i < 7; ++i) {
        const float a = -2.6f + 0.35f * (float)i, len = 60.0f + 18.0f * sdHash(i, 5, 2);
        c.capsule(520, 196, 520 + len * std::cos(a), 196 + len * std::sin(a), 7, sdRgb(60, 140, 70));
    }
    // The velvet cushion the paw rests on, with gold tassels.
    Shadow(c, 300, 346, 150, 14);
    c.roundRect(160, 214, 440, 342, 36, sdRgb(120, 40, 70));
    c.roundRect(166, 218, 434, 334, 32, [](float x, float y) {
        const float dx = (x - 300) / 134, dy = (y - 276) / 58;
        return sdShade(sdRgb(170, 60, 100), 1.1f - 0.3f * std::min(1.0f, dx * dx + dy * dy));
    });
    for (float x : {168.0f, 432.0f})
        for (float y : {222.0f, 334.0f}) {
            c.disc(x, y, 7, sdRgb(230, 190, 70));
            c.capsule(x, y, x + (x < 300 ? -6 : 6), y + 14, 3, sdRgb(210, 165, 50));
        }
    // A nail file and a water bowl on the table.
    c.capsule(40, 420, 140, 392, 6, sdRgb(230, 150, 170));
    c.capsule(40, 420, 78, 409, 6, sdRgb(90, 90, 100));
    Shadow(c, 82, 330, 44, 8);
    c.ellipse(82, 314, 44, 18, sdRgb(150, 160, 175));
    c.ellipse(82, 310, 40, 13, sdRgb(120, 180, 230));
    c.ellipse(70, 307, 12, 4, sdRgb(220, 240, 255, 0.8f));
    return c;
}

SdCanvas sdMgCarePlate(int game) {
    if (game == 0) {
        SdCanvas c = Plate(sdRgb(50, 110, 180), sdRgb(232, 244, 255), sdRgb(30, 70, 130), "Bath time");
        for (float x : {26.0f, 294.0f}) {
            Bubble(c, x - 5, 28, 7);
            Bubble(c, x + 6, 20, 5);
            Bubble(c, x + 5, 33, 4);
        }
        return c;
    }
    if (game == 1) {
        SdCanvas c = Plate(sdRgb(200, 90, 60), sdRgb(255, 240, 222), sdRgb(130, 50, 30), "Blow dry");
        for (float x : {20.0f, 282.0f})
            for (int i = 0; i < 3; ++i) {
                const float y = 16.0f + 8.0f * (float)i;
                c.capsule(x, y, x + 16 - 4.0f * (float)(i % 2), y, 2, sdRgb(220, 120, 90));
            }
        return c;
    }
    SdCanvas c = Plate(sdRgb(60, 130, 70), sdRgb(236, 250, 236), sdRgb(40, 90, 45), "Nail trim");
    PawPrint(c, 30, 22, 0.9f, sdRgb(90, 160, 100));
    PawPrint(c, 290, 22, 0.9f, sdRgb(90, 160, 100));
    return c;
}
