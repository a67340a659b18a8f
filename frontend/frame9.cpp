/*
 * Loads nine pictures and a rectangle from one ini section and draws them as a panel. Draw places
 * the corners at their own size from the outer rectangle, then fits the edges and middle into the
 * space between, so changing x, y, xs or ys takes effect at the next draw. A missing picture is
 * skipped.
 */
#include "frontend/frame9.h"

#include "engine/gr/blit.h"
#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"

namespace {

const sMaterial kMatFrame(4, 4, 1, 30);

// A missing corner counts as size 0, so the neighbouring edges extend into its place.
int W(const CSprite* s) { return s ? s->width : 0; }
int H(const CSprite* s) { return s ? s->height : 0; }

void Piece(int x, int y, CSprite* s, sColor c, int t) {
    if (s) grDrawMat(kMatFrame, x, y, s, c, t);
}

// A frame smaller than its corners leaves the stretched pieces out rather
// than drawing them mirrored.
void Stretched(int x, int y, int w, int h, CSprite* s, sColor c, int t) {
    if (s && w > 0 && h > 0) grDrawMatStretch(kMatFrame, x, y, w, h, s, 0, 0, s->width, s->height, c, t);
}

}  // namespace

CFrame9::CFrame9(const char* ini, const char* section) {
    sprLeftDown = LoadSpriteKey(ini, section, "sprLeftDown");
    sprLeftUp = LoadSpriteKey(ini, section, "sprLeftUp");
    sprMiddleUp = LoadSpriteKey(ini, section, "sprMiddleUp");
    sprMiddleDown = LoadSpriteKey(ini, section, "sprMiddleDown");
    sprMiddleLeft = LoadSpriteKey(ini, section, "sprMiddleLeft");
    sprMiddleRight = LoadSpriteKey(ini, section, "sprMiddleRight");
    sprRightDown = LoadSpriteKey(ini, section, "sprRightDown");
    sprRightUp = LoadSpriteKey(ini, section, "sprRightUp");
    sprMiddle = LoadSpriteKey(ini, section, "sprMiddle");
    ys = iniGetCoord(ini, section, "ys", 0);
    xs = iniGetCoord(ini, section, "xs", 0);
    y = iniGetCoord(ini, section, "y", 0);
    x = iniGetCoord(ini, section, "x", 0);
}

void CFrame9::Draw(int t, int alpha) {
    const sColor c(255, 255, 255, alpha > 255 ? 255 : alpha);
    CSprite *lu = sprLeftUp, *ld = sprLeftDown, *ru = sprRightUp, *rd = sprRightDown;
    // With xs 200 and upper corners 20 and 30 wide, innerW is 150. The lower edge and the middle
    // use this same width, so the lower corners should be as wide as the upper ones. With xs 40 it
    // is -10, and Stretched draws nothing.
    const int innerW = xs - W(ru) - W(lu), innerH = ys - H(rd) - H(lu);
    Piece(x, y, lu, c, t);
    Stretched(x + W(lu), y, innerW, H(lu), sprMiddleUp, c, t);
    Piece(x, y + ys - H(ld), ld, c, t);
    Stretched(x, y + H(lu), W(lu), innerH, sprMiddleLeft, c, t);
    Stretched(x + xs - W(ru), y + H(lu), W(ru), innerH, sprMiddleRight, c, t);
    Piece(x + xs - W(ru), y, ru, c, t);
    // The lower edge takes the upper-left corner's height.
    Stretched(x + W(lu), y + ys - H(rd), innerW, H(lu), sprMiddleDown, c, t);
    Piece(x + xs - W(rd), y + ys - H(rd), rd, c, t);
    Stretched(x + W(lu), y + H(lu), innerW, innerH, sprMiddle, c, t);
}
