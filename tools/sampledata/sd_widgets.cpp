// Pictures of the widget set and the game cursor: push buttons and capped
// buttons in their four states (ignore, normal, active, press), switch
// options and selector arrows, the slider's empty and filled bars and knob,
// the edit field, the nine pieces of a plain dialog frame, and the eight
// cursor kinds of data/cursor/cursor.ini, the care games' among them.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_image.h"

namespace {

const SdRgba kClear{0, 0, 0, 0};
const SdRgba kInk{30, 30, 40, 255};
const SdRgba kWhite{255, 255, 255, 255};

bool tga(const std::string& path, const SdPicture& p) { return sdWriteTga32(path, p, true); }

// The four state tints: ignore greyed, normal, active lighter, press darker.
const char* const kStates[4] = {"ignore", "normal", "active", "press"};
SdRgba stateColour(SdRgba base, int s) {
    switch (s) {
        case 0: {
            const uint8_t g = (uint8_t)((base.r + base.g + base.b) / 3);
            return {g, g, g, 255};
        }
        case 2: return {sdMix(base.r, 255, 0.3f), sdMix(base.g, 255, 0.3f), sdMix(base.b, 255, 0.3f), 255};
        case 3: return {sdMix(base.r, 0, 0.3f), sdMix(base.g, 0, 0.3f), sdMix(base.b, 0, 0.3f), 255};
        default: return base;
    }
}

SdPicture pill(int w, int h, SdRgba face) {
    SdPicture p(w, h, kClear);
    const float r = (float)h / 2.0f;
    sdDisc(p, r, r, r - 0.5f, kInk);
    sdDisc(p, (float)w - r, r, r - 0.5f, kInk);
    sdFillRect(p, (int)r, 0, w - (int)r, h, kInk);
    sdDisc(p, r, r, r - 2.5f, face);
    sdDisc(p, (float)w - r, r, r - 2.5f, face);
    sdFillRect(p, (int)r, 2, w - (int)r, h - 2, face);
    sdFillRect(p, (int)r, 5, w - (int)r, 5 + h / 6, {sdMix(face.r, 255, 0.4f), sdMix(face.g, 255, 0.4f),
                                                     sdMix(face.b, 255, 0.4f), 255});
    return p;
}

// Columns [x0, x1) of a picture.
SdPicture columns(const SdPicture& src, int x0, int x1) { return sdCrop(src, x0, 0, x1 - x0, src.h); }

bool writeButtons(const std::string& ui) {
    const SdRgba base{70, 140, 80, 255};
    for (int s = 0; s < 4; ++s) {
        const SdRgba face = stateColour(base, s);
        const SdPicture whole = pill(160, 40, face);
        const std::string st = kStates[s];
        // A whole sprite button, and the same cut into caps and a middle
        // for the capped button (the middle stretches).
        if (!tga(ui + "/button_" + st + ".tga", whole) || !tga(ui + "/iebutton_left_" + st + ".tga", columns(whole, 0, 20)) ||
            !tga(ui + "/iebutton_mid_" + st + ".tga", columns(whole, 20, 28)) ||
            !tga(ui + "/iebutton_right_" + st + ".tga", columns(whole, 140, 160)))
            return false;
    }
    return true;
}

bool writeSwitch(const std::string& ui) {
    // Option pictures of an on/off switch, and round arrows of a selector.
    for (int s = 0; s < 4; ++s) {
        const std::string st = kStates[s];
        SdPicture on(64, 32, kClear), off(64, 32, kClear);
        const SdPicture trackOn = pill(64, 32, stateColour({80, 170, 90, 255}, s));
        const SdPicture trackOff = pill(64, 32, stateColour({150, 150, 150, 255}, s));
        sdBlit(on, trackOn, 0, 0);
        sdBlit(off, trackOff, 0, 0);
        sdDisc(on, 48, 16, 11, kWhite);
        sdDisc(off, 16, 16, 11, kWhite);
        SdPicture left(32, 32, kClear), right(32, 32, kClear);
        const SdRgba face = stateColour({220, 150, 40, 255}, s);
        sdDisc(left, 16, 16, 15, kInk);
        sdDisc(left, 16, 16, 13, face);
        sdDisc(right, 16, 16, 15, kInk);
        sdDisc(right, 16, 16, 13, face);
        for (int y = 8; y < 24; ++y) {
            const int half = 8 - std::abs(y - 16);
            sdFillRect(left, 11, y, 11 + half, y + 1, kWhite);
            sdFillRect(right, 21 - half, y, 21, y + 1, kWhite);
        }
        if (!tga(ui + "/switch_on_" + st + ".tga", on) || !tga(ui + "/switch_off_" + st + ".tga", off) ||
            !tga(ui + "/arrow_left_" + st + ".tga", left) || !tga(ui + "/arrow_right_" + st + ".tga", right))
            return false;
    }
    return true;
}

bool writeProgress(const std::string& ui) {
    // 200 x 16 bars: the empty one, the filled one, and a 16 x 28 knob.
    for (int s = 0; s < 4; ++s) {
        const std::string st = kStates[s];
        const SdPicture empty = pill(200, 16, stateColour({200, 200, 190, 255}, s));
        const SdPicture full = pill(200, 16, stateColour({240, 180, 40, 255}, s));
        SdPicture knob(16, 28, kClear);
        sdFillRect(knob, 0, 0, 16, 28, kInk);
        sdFillRect(knob, 2, 2, 14, 26, stateColour({240, 240, 230, 255}, s));
        sdFillRect(knob, 6, 6, 10, 22, stateColour({180, 120, 40, 255}, s));
        if (!tga(ui + "/progress_empty_" + st + ".tga", empty) || !tga(ui + "/progress_full_" + st + ".tga", full) ||
            !tga(ui + "/progress_knob_" + st + ".tga", knob))
            return false;
    }
    return true;
}

bool writeEdit(const std::string& ui) {
    // A light field with caps; the middle stretches under the text.
    for (int s = 0; s < 4; ++s) {
        const std::string st = kStates[s];
        SdPicture whole(64, 36, kClear);
        sdFillRect(whole, 0, 0, 64, 36, kInk);
        sdFillRect(whole, 2, 2, 62, 34, stateColour({250, 245, 225, 255}, s));
        sdFillRect(whole, 2, 2, 62, 5, stateColour({210, 205, 185, 255}, s));
        if (!tga(ui + "/edit_left_" + st + ".tga", columns(whole, 0, 8)) ||
            !tga(ui + "/edit_mid_" + st + ".tga", columns(whole, 8, 56)) ||
            !tga(ui + "/edit_right_" + st + ".tga", columns(whole, 56, 64)))
            return false;
    }
    return true;
}

bool writeFrame(const std::string& ui) {
    // A 48 x 48 cream panel with a dark rim, cut into 16-pixel pieces.
    SdPicture whole(48, 48, kClear);
    sdRoundRect(whole, 0, 0, 48, 48, 16, kInk);
    sdRoundRect(whole, 3, 3, 45, 45, 13, {245, 235, 205, 240});
    return sdWriteFramePieces(ui, whole);
}

// ---------------------------------------------------------------- cursors

// The classic arrow: a white polygon with a dark one-pixel rim, tip at (0, 0).
bool inArrow(float x, float y) {
    static const float poly[][2] = {{0, 0}, {0, 17}, {4, 13}, {7, 20}, {9.5f, 19}, {6.5f, 12}, {12, 12}};
    const int n = (int)(sizeof(poly) / sizeof(poly[0]));
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float xi = poly[i][0], yi = poly[i][1], xj = poly[j][0], yj = poly[j][1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

SdPicture arrow() {
    SdPicture p(16, 24, kClear);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const float fx = (float)x + 0.5f, fy = (float)y + 0.5f;
            if (inArrow(fx - 1.0f, fy - 1.0f)) {
                p.at(x, y) = kWhite;
                continue;
            }
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (inArrow(fx - 1.0f + (float)dx, fy - 1.0f + (float)dy)) p.at(x, y) = kInk;
        }
    return p;
}

SdPicture hand(bool open) {
    SdPicture p(24, 24, kClear);
    const SdRgba skin{250, 220, 180, 255};
    sdDisc(p, 12, 15, 8, kInk);
    sdDisc(p, 12, 15, 6.5f, skin);
    if (open) {
        for (int f = 0; f < 4; ++f) {
            sdFillRect(p, 5 + f * 4, 2, 8 + f * 4, 12, kInk);
            sdFillRect(p, 6 + f * 4, 3, 7 + f * 4, 12, skin);
        }
    } else {
        sdFillRect(p, 5, 8, 19, 12, kInk);
        sdFillRect(p, 6, 9, 18, 12, skin);
    }
    return p;
}

// A thick line of discs from (x0, y0) to (x1, y1).
void stroke(SdPicture& p, float x0, float y0, float x1, float y1, float r, SdRgba c) {
    const int n = 1 + (int)(std::hypot(x1 - x0, y1 - y0) / 0.75f);
    for (int i = 0; i <= n; ++i) {
        const float t = (float)i / (float)n;
        sdDisc(p, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, c);
    }
}

// The wash: a yellow sponge with its pores, centred on the pointer.
SdPicture sponge() {
    SdPicture p(32, 24, kClear);
    sdRoundRect(p, 1, 3, 31, 22, 6, kInk);
    sdRoundRect(p, 2.5f, 4.5f, 29.5f, 20.5f, 5, {250, 215, 70, 255});
    const float pores[][3] = {{8, 9, 1.6f}, {15, 14, 2.0f}, {23, 9, 1.4f}, {11, 17, 1.2f}, {24, 16, 1.8f}, {18, 8, 1.1f}};
    for (const auto& q : pores) sdDisc(p, q[0], q[1], q[2], {200, 150, 30, 255});
    return p;
}

// A hair dryer whose nozzle points left at (12, 12); air streams to its
// left when it blows, a puff shows in flash.
SdPicture dryer(bool blowing, float puff) {
    SdPicture p(40, 32, kClear);
    const SdRgba body{70, 140, 220, 255}, light{150, 200, 245, 255};
    stroke(p, 30, 18, 33, 27, 3.5f, kInk);  // the handle
    stroke(p, 30, 18, 33, 27, 2.2f, body);
    sdFillRect(p, 11, 7, 26, 18, kInk);  // the nozzle
    sdFillRect(p, 12, 8, 26, 17, light);
    sdDisc(p, 29, 12, 9, kInk);
    sdDisc(p, 29, 12, 7.5f, body);
    sdDisc(p, 29, 12, 3, light);
    if (blowing)
        for (int k = 0; k < 3; ++k) stroke(p, 1, 7.0f + (float)k * 5, 10, 8.5f + (float)k * 3.5f, 1.0f, {240, 250, 255, 230});
    if (puff > 0) sdDisc(p, 7, 12, puff, {235, 245, 255, 200});
    return p;
}

SdPicture dryerStrip() {
    // Five pictures: a puff at the nozzle after a click, fading.
    SdPicture p(40, 32 * 5, kClear);
    const float puffs[5] = {0, 6, 4.5f, 3, 1.5f};
    for (int i = 0; i < 5; ++i) sdBlit(p, dryer(false, puffs[i]), 0, i * 32);
    return p;
}

// Nail clippers: two blades from the pivot at (18, 18) to the tips near
// (4, 4), the handles to the lower right; open is the gap in radians.
SdPicture clippers(float open, bool glint) {
    SdPicture p(32, 32, kClear);
    const SdRgba steel{200, 205, 215, 255}, grip{210, 80, 90, 255};
    const float a = 3.9269908f;  // towards the upper left
    for (int side = -1; side <= 1; side += 2) {
        const float b = a + (float)side * open * 0.5f;
        const float tx = 18.0f + 15.0f * std::cos(b), ty = 18.0f + 15.0f * std::sin(b);
        stroke(p, 18, 18, tx, ty, 2.6f, kInk);
        stroke(p, 18, 18, tx, ty, 1.5f, steel);
        const float h = b + 3.1415927f + (float)side * 0.25f;
        stroke(p, 18, 18, 18.0f + 12.0f * std::cos(h), 18.0f + 12.0f * std::sin(h), 3.2f, kInk);
        stroke(p, 18, 18, 18.0f + 12.0f * std::cos(h), 18.0f + 12.0f * std::sin(h), 2.0f, grip);
    }
    sdDisc(p, 18, 18, 2.5f, kInk);
    sdDisc(p, 18, 18, 1.3f, steel);
    if (glint) sdDisc(p, 9, 9, 1.5f, kWhite);
    return p;
}

SdPicture clippersStrip(bool open) {
    // Open: a snip after a click (open, half, shut, half).  Shut: a glint
    // that comes and goes while the button is held.
    SdPicture p(32, 32 * 4, kClear);
    const float gaps[4] = {0.7f, 0.35f, 0.0f, 0.35f};
    for (int i = 0; i < 4; ++i) sdBlit(p, open ? clippers(gaps[i], false) : clippers(0.0f, i % 2 == 1), 0, i * 32);
    return p;
}

bool writeCursors(const std::string& dir) {
    return tga(dir + "/arrow.tga", arrow()) && tga(dir + "/sponge.tga", sponge()) &&
           tga(dir + "/grab_open.tga", hand(true)) && tga(dir + "/grab_closed.tga", hand(false)) &&
           tga(dir + "/dryer.tga", dryerStrip()) && tga(dir + "/dryer_blowing.tga", dryer(true, 0)) &&
           tga(dir + "/clippers_open.tga", clippersStrip(true)) && tga(dir + "/clippers_shut.tga", clippersStrip(false));
}

}  // namespace

SD_GENERATOR(widgets) {
    const std::string ui = outDir + "/data/ui";
    const std::string cursor = outDir + "/data/cursor";
    if (!sdMakeDirs(ui) || !sdMakeDirs(cursor)) return false;
    return writeButtons(ui) && writeSwitch(ui) && writeProgress(ui) && writeEdit(ui) && writeFrame(ui) &&
           writeCursors(cursor);
}
