// The nine-slice dialog frame.
#include "engine/ui/frame.h"

#include <cstdio>

#include "engine/gr/blit.h"
#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"

cFrameDrawer::~cFrameDrawer() { ReleaseSprites(); }

void cFrameDrawer::ReleaseSprites() {
    CSprite** all[9] = {&sprTop,      &sprBottom,     &sprLeft,        &sprRight,  &sprTopLeft,
                        &sprBottomLeft, &sprTopRight, &sprBottomRight, &sprCenter};
    for (CSprite** s : all) {
        grReleaseSprite(*s);
        *s = nullptr;
    }
    loaded = 0;
}

void cFrameDrawer::LoadFrame(const char* ini, const char* section) {
    SetName(section);
    if (!ini || !section) return;
    isTiling = iniGetInt(ini, section, "is_tiling", 0) != 0;
    int a = 0, b = 0, c = 0, d = 0;
    if (std::sscanf(iniGetString(ini, section, "pos", ""), "%i,%i", &a, &b) == 2) {
        x = (int16_t)a;
        y = (int16_t)b;
    }
    if (std::sscanf(iniGetString(ini, section, "size", ""), "%i,%i", &a, &b) == 2) {
        xs = (int16_t)a;
        ys = (int16_t)b;
        // The mouse routing must never focus the frame.
        state = 0;
        xalign = 0;
    }
    if (std::sscanf(iniGetString(ini, section, "color", ""), "%i,%i,%i,%i", &a, &b, &c, &d) == 4)
        frameColour = sColor(a, b, c, d);
    struct {
        const char* key;
        CSprite** slot;
    } const keys[9] = {{"spr_top", &sprTop},           {"spr_bottom", &sprBottom},
                       {"spr_left", &sprLeft},         {"spr_right", &sprRight},
                       {"spr_top_left", &sprTopLeft},  {"spr_top_right", &sprTopRight},
                       {"spr_bottom_left", &sprBottomLeft}, {"spr_bottom_right", &sprBottomRight},
                       {"spr_center", &sprCenter}};
    for (const auto& k : keys) {
        grReleaseSprite(*k.slot);
        *k.slot = LoadSprite(iniGetString(ini, section, k.key, ""));
    }
    loaded = 1;
}

int cFrameDrawer::Update(int) {
    frameColour = colour;
    return 0;
}

namespace {

void Piece(CSprite* s, int px, int py, int w, int h, sColor c) {
    if (w <= 0 || h <= 0 || s->width <= 0 || s->height <= 0) return;  // would mirror or divide by nothing
    grDrawMatStretch(MAT_TINTED, px, py, w, h, s, 0, 0, s->width, s->height, c, 0);
}

// A 1:1 piece of the sprite's top-left w x h.
void Cut(CSprite* s, int px, int py, int w, int h, sColor c) {
    if (w <= 0 || h <= 0) return;  // unequal corners can leave nothing to draw
    grDrawMatStretch(MAT_TINTED, px, py, w, h, s, 0, 0, w, h, c, 0);
}

}  // namespace

int cFrameDrawer::Draw() {
    if (IsHidden() || !loaded) return 0;
    if (!sprTop || !sprBottom || !sprLeft || !sprRight || !sprTopLeft || !sprBottomLeft || !sprTopRight ||
        !sprBottomRight || !sprCenter)
        return 0;
    if (frameColour.a == 0) return 0;
    const sColor c = frameColour;
    CSprite *TL = sprTopLeft, *TR = sprTopRight, *BL = sprBottomLeft, *BR = sprBottomRight;
    if (!isTiling) {
        Piece(sprTop, x + TL->width, y, xs - TL->width - TR->width, sprTop->height, c);
        Piece(sprBottom, x + BL->width, y + ys - sprBottom->height, xs - TL->width - TR->width, sprBottom->height, c);
        Piece(sprLeft, x, y + TL->height, sprLeft->width, ys - TL->height - BL->height, c);
        Piece(sprRight, x + xs - sprRight->width, y + TR->height, sprRight->width, ys - TR->height - BR->height, c);
    } else {
        // An edge of size 0 (a missing picture) would never advance.
        if (sprTop->width > 0)
            for (int p = TL->width; p < xs - TL->width; p += sprTop->width) {
                const int w = p + sprTop->width > xs - TR->width ? xs - TR->width - p : sprTop->width;
                Cut(sprTop, x + p, y, w, sprTop->height, c);
            }
        if (sprBottom->width > 0)
            for (int p = BL->width; p < xs - BL->width; p += sprBottom->width) {
                const int w = p + sprBottom->width > xs - BR->width ? xs - BR->width - p : sprBottom->width;
                Cut(sprBottom, x + p, y + ys - sprBottom->height, w, sprBottom->height, c);
            }
        if (sprLeft->height > 0)
            for (int p = TL->height; p < ys - BL->height; p += sprLeft->height) {
                const int h = p + sprLeft->height > ys - BR->height ? ys - BR->height - p : sprLeft->height;
                Cut(sprLeft, x, y + p, sprLeft->width, h, c);
            }
        if (sprRight->height > 0)
            for (int p = TR->height; p < ys - BR->height; p += sprRight->height) {
                const int h = p + sprRight->height > ys - BR->height ? ys - BR->height - p : sprRight->height;
                Cut(sprRight, x + xs - sprRight->width, y + p, sprRight->width, h, c);
            }
    }
    Piece(sprCenter, x + TL->width, y + TL->height, xs - TL->width - TR->width, ys - TL->height - BL->height, c);
    Piece(TL, x, y, TL->width, TL->height, c);
    Piece(TR, x + xs - TR->width, y, TR->width, TR->height, c);
    Piece(BL, x, y + ys - BL->height, BL->width, BL->height, c);
    Piece(BR, x + xs - BR->width, y + ys - BR->height, BR->width, BR->height, c);
    return 0;
}
