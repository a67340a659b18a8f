// Pictures of the dialogs over the main menu: the nine pieces of the wooden
// dialog frame, push buttons in their four states, the volume slider, the
// switch plates, the name field, the player rows, the difficulty choices,
// the help screen's backdrop, arrows and page pictures.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_image.h"

namespace {

const SdRgba kClear{0, 0, 0, 0};
const SdRgba kWoodDark{92, 58, 30, 255};
const SdRgba kWood{132, 88, 46, 255};
const SdRgba kWoodLight{186, 136, 78, 255};
const SdRgba kLeaf{46, 96, 52, 255};
const SdRgba kLeafDeep{34, 74, 42, 255};

bool tga(const std::string& path, const SdPicture& p) { return sdWriteTga32(path, p, true); }

// A rounded plate: border colour, then the face with a light top band.
SdPicture plate(int w, int h, SdRgba border, SdRgba face, SdRgba shine, int radius) {
    SdPicture p(w, h, kClear);
    auto roundRect = [&](float inset, SdRgba c) {
        sdRoundRect(p, inset, inset, w - inset, h - inset, std::max(1.0f, (float)radius - inset), c);
    };
    roundRect(0.0f, border);
    roundRect(3.0f, face);
    sdFillRect(p, radius, 5, w - radius, 5 + std::max(2, h / 6), shine);
    return p;
}

// The frame: a 72x72 wooden panel cut into 24-pixel pieces; the centre is a
// leafy green that white text reads well on.
bool writeFrame(const std::string& dir) {
    SdPicture whole(72, 72, kClear);
    sdRoundRect(whole, 0, 0, 72, 72, 24, kWoodDark);
    sdRoundRect(whole, 6, 6, 66, 66, 6, kWood);
    sdFillRect(whole, 12, 8, 60, 10, kWoodLight);
    sdFillRect(whole, 14, 14, 58, 58, kLeaf);
    sdFillRect(whole, 14, 14, 58, 16, kLeafDeep);
    sdDisc(whole, 12, 12, 3, kWoodLight);
    sdDisc(whole, 60, 12, 3, kWoodLight);
    sdDisc(whole, 12, 60, 3, kWoodLight);
    sdDisc(whole, 60, 60, 3, kWoodLight);
    return sdWriteFramePieces(dir, whole);
}

bool writeButtons(const std::string& dir) {
    struct Look {
        const char* name;
        SdRgba face, shine;
    };
    static const Look kLooks[] = {
        {"ignore", {120, 120, 120, 255}, {150, 150, 150, 255}},
        {"normal", {58, 128, 60, 255}, {104, 170, 96, 255}},
        {"active", {82, 160, 70, 255}, {150, 210, 120, 255}},
        {"press", {40, 96, 44, 255}, {64, 120, 60, 255}},
    };
    for (const Look& l : kLooks) {
        if (!tga(dir + "/btn_" + l.name + ".tga", plate(150, 44, kWoodDark, l.face, l.shine, 14))) return false;
        // Wide plates for the difficulty choices; "ignore" is the chosen one.
        SdRgba face = l.face, shine = l.shine;
        if (std::string(l.name) == "ignore") face = {196, 150, 40, 255}, shine = {236, 200, 90, 255};
        if (!tga(dir + "/choice_" + l.name + ".tga", plate(170, 44, kWoodDark, face, shine, 14))) return false;
    }
    return true;
}

bool writeSlider(const std::string& dir) {
    SdPicture empty = plate(300, 14, kWoodDark, {60, 44, 30, 255}, {80, 60, 40, 255}, 7);
    SdPicture full = plate(300, 14, kWoodDark, {240, 190, 60, 255}, {255, 230, 130, 255}, 7);
    SdPicture knob(24, 30, kClear), knobActive(24, 30, kClear);
    sdDisc(knob, 12, 15, 11, kWoodDark);
    sdDisc(knob, 12, 15, 8, kWoodLight);
    sdDisc(knobActive, 12, 15, 11, kWoodDark);
    sdDisc(knobActive, 12, 15, 8, {255, 226, 110, 255});
    return tga(dir + "/slider_empty.tga", empty) && tga(dir + "/slider_full.tga", full) &&
           tga(dir + "/slider_knob.tga", knob) && tga(dir + "/slider_knob_active.tga", knobActive);
}

bool writePlates(const std::string& dir) {
    // Switch options, the name field and the player rows.
    return tga(dir + "/switch_normal.tga", plate(220, 40, kWoodDark, {70, 110, 60, 255}, {96, 140, 84, 255}, 12)) &&
           tga(dir + "/switch_active.tga", plate(220, 40, kWoodDark, {92, 150, 76, 255}, {140, 196, 110, 255}, 12)) &&
           tga(dir + "/switch_press.tga", plate(220, 40, kWoodDark, {48, 86, 44, 255}, {70, 110, 62, 255}, 12)) &&
           tga(dir + "/edit.tga", plate(280, 40, kWoodDark, {36, 52, 34, 255}, {44, 64, 42, 255}, 8)) &&
           tga(dir + "/name_normal.tga", plate(260, 34, kWood, {70, 110, 60, 255}, {90, 130, 76, 255}, 10)) &&
           tga(dir + "/name_active.tga", plate(260, 34, kWoodLight, {96, 150, 76, 255}, {140, 196, 110, 255}, 10)) &&
           tga(dir + "/name_press.tga", plate(260, 34, kWoodDark, {48, 86, 44, 255}, {70, 110, 62, 255}, 10)) &&
           tga(dir + "/title.tga", plate(300, 50, kWoodDark, kWood, kWoodLight, 16));
}

bool writeArrows(const std::string& dir) {
    static const char* const kStates[] = {"normal", "active", "press"};
    static const SdRgba kFaces[] = {{58, 128, 60, 255}, {82, 160, 70, 255}, {40, 96, 44, 255}};
    for (int s = 0; s < 3; ++s)
        for (int side = 0; side < 2; ++side) {
            SdPicture p(56, 56, kClear);
            sdDisc(p, 28, 28, 27, kWoodDark);
            sdDisc(p, 28, 28, 23, kFaces[s]);
            // A chevron made of stacked discs.
            for (int i = 0; i < 12; ++i) {
                const float dx = side == 0 ? 34.0f - (float)i : 22.0f + (float)i;
                sdDisc(p, dx, 16.0f + (float)i, 3.0f, {255, 240, 200, 255});
                sdDisc(p, dx, 40.0f - (float)i, 3.0f, {255, 240, 200, 255});
            }
            const std::string n = std::string(side == 0 ? "/arrow_left_" : "/arrow_right_") + kStates[s] + ".tga";
            if (!tga(dir + n, p)) return false;
        }
    return true;
}

bool writeHelp(const std::string& dir) {
    // The backdrop: a soft meadow with a wooden notice board.
    SdPicture back(800, 600);
    sdVGradient(back, {150, 200, 240, 255}, {110, 180, 90, 255});
    sdDisc(back, 120, 690, 320, {86, 156, 70, 255});
    sdDisc(back, 700, 700, 340, {74, 144, 62, 255});
    sdFillRect(back, 60, 60, 740, 500, kWoodDark);
    sdFillRect(back, 72, 72, 728, 488, {46, 96, 52, 255});
    sdFillRect(back, 110, 500, 130, 600, kWoodDark);
    sdFillRect(back, 670, 500, 690, 600, kWoodDark);
    if (!sdWriteJpeg(dir + "/help_back.jpg", back, 90)) return false;
    // The pages' pictures: the keeper is the main menu's heroine (its
    // layout points there); a lion for the animals, a gold coin for the goals.
    const SdRgba mane{196, 110, 36, 255}, maneDark{160, 84, 28, 255}, fur{240, 186, 90, 255};
    const SdRgba dark{50, 30, 20, 255}, muzzle{252, 232, 190, 255};
    SdPicture animal(200, 200, kClear);
    for (int i = 0; i < 14; ++i) {  // the mane: a ring of tufts
        const float a = (float)i * 6.2832f / 14.0f;
        sdDisc(animal, 100 + 70 * std::cos(a), 100 + 70 * std::sin(a), 26, i % 2 ? mane : maneDark);
    }
    sdDisc(animal, 100, 100, 72, mane);
    sdDisc(animal, 58, 52, 16, fur);  // ears
    sdDisc(animal, 142, 52, 16, fur);
    sdDisc(animal, 58, 52, 8, maneDark);
    sdDisc(animal, 142, 52, 8, maneDark);
    sdDisc(animal, 100, 104, 54, fur);  // face
    sdDisc(animal, 78, 90, 8, {255, 255, 255, 255});  // eyes
    sdDisc(animal, 122, 90, 8, {255, 255, 255, 255});
    sdDisc(animal, 80, 91, 5, dark);
    sdDisc(animal, 124, 91, 5, dark);
    sdDisc(animal, 88, 126, 17, muzzle);  // muzzle, nose, mouth
    sdDisc(animal, 112, 126, 17, muzzle);
    sdRoundRect(animal, 90, 108, 110, 120, 6, dark);
    sdFillRect(animal, 98, 118, 102, 132, dark);
    sdCapsule(animal, 86, 130, 114, 135, dark);
    SdPicture coin(180, 180, kClear);
    sdDisc(coin, 90, 96, 78, {150, 104, 20, 255});  // the rim's shadow
    sdDisc(coin, 90, 90, 78, {214, 160, 34, 255});
    sdDisc(coin, 90, 90, 64, {250, 210, 70, 255});
    // A paw print stamped on it.
    const SdRgba stamp{214, 160, 34, 255};
    sdDisc(coin, 90, 104, 22, stamp);
    sdDisc(coin, 62, 78, 10, stamp);
    sdDisc(coin, 80, 62, 10, stamp);
    sdDisc(coin, 100, 62, 10, stamp);
    sdDisc(coin, 118, 78, 10, stamp);
    return tga(dir + "/page_animal.tga", animal) && tga(dir + "/page_coin.tga", coin);
}

}  // namespace

SD_GENERATOR(menus) {
    const std::string dlg = outDir + "/data/menu/dlg";
    const std::string help = outDir + "/data/help";
    if (!sdMakeDirs(dlg) || !sdMakeDirs(help)) return false;
    return writeFrame(dlg) && writeButtons(dlg) && writeSlider(dlg) && writePlates(dlg) && writeArrows(help) &&
           writeHelp(help);
}
