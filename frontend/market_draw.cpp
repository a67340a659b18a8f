// The market's frame: the background, a miniature of the next level's park
// in three layers with the buildings between the first two, the row of
// cells with icons, prices and locks, the widgets, the arrow, the selected
// item's description and the fades.  Drawing only reads the screen, apart
// from the hover cell.
#include <cstdio>

#include "engine/gr/blit.h"
#include "engine/gr/draw_scaled.h"
#include "engine/gr/fill.h"
#include "engine/gr/font.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/ui/frame.h"
#include "engine/ui/widgets.h"
#include "engine/util/str.h"
#include "frontend/market_screen.h"
#include "game/game_progress.h"

namespace {

constexpr const char* kTranslation = "data/translation.ini";
// Scale of the miniature: MiniX and MiniY use it for positions and DrawSpotGlow for sizes, so both
// must change together or the pictures drift apart.
constexpr float kMiniScale = 0.675f;
constexpr int kCellsY = 484;
constexpr sMaterial kMatSelectedCell{4, 4, 1, 31};
constexpr sMaterial kMatSilhouette{2, 7, 1, 30};
const sColor kWhite(0xFFFFFFFFu);

// The cast drops the fraction. A park point (100, 100) gives 67.5 on both axes, so it lands at (20
// + 67, 23 + 67) = (87, 90).
int MiniX(int x) { return 20 + (int)(kMiniScale * (float)x); }
int MiniY(int y) { return 23 + (int)(kMiniScale * (float)y); }
// Left edges are 83, 187, 291 and 395. CellAt and Update in market_screen.cpp repeat 83, 104 and
// 484 as plain numbers, so moving the row here alone would part the clicks and the arrow from the
// picture.
int CellX(int k) { return 83 + 104 * k; }

// A miniature picture: scaled, its top-left corner at the mapped point.
// A sprite that did not load is left out.
void DrawMini(CSprite* s, int x, int y, int flipX, int flipY, int frame) {
    if (!s) return;
    DrawSpriteScaled(MiniX(x), MiniY(y), s, kMiniScale, frame, flipX ? 1 : 0, flipY ? 1 : 0, 1, 1);
}

// White silhouette, then the picture over it at the given alpha.
void DrawMiniGlow(CSprite* s, int x, int y, int flipX, int alpha, int frame) {
    if (!s) return;
    // The alpha is held to 0..255 in two steps, the top here and the bottom at the cast. A
    // negative value cast straight to uint8_t would wrap, -10 becoming 246.
    const int a = alpha < 255 ? alpha : 255;
    DrawSpriteScaledMat(kMatSilhouette, MiniX(x), MiniY(y), s, kMiniScale, kWhite, frame, flipX ? 1 : 0, 0, 1, 1);
    DrawSpriteScaledMat(MAT_TINTED, MiniX(x), MiniY(y), s, kMiniScale, sColor(255, 255, 255, (uint8_t)(a < 0 ? 0 : a)),
                        frame, flipX ? 1 : 0, 0, 1, 1);
}

// The same by stretching: the spot highlights of the selected item.
void DrawSpotGlow(CSprite* s, int x, int y, int flip, int alpha) {
    if (!s) return;
    const int w = (int)(kMiniScale * (float)s->width), h = (int)(kMiniScale * (float)s->height);
    const int a = alpha < 255 ? alpha : 255;
    // Mirroring is asked for by a negative destination width; the source rectangle stays the same.
    const int dw = flip ? -w : w;
    grDrawMatStretch(kMatSilhouette, MiniX(x), MiniY(y), dw, h, s, 0, 0, s->width, s->height, kWhite, 0);
    grDrawMatStretch(MAT_TINTED, MiniX(x), MiniY(y), dw, h, s, 0, 0, s->width, s->height,
                     sColor(255, 255, 255, (uint8_t)(a < 0 ? 0 : a)), 0);
}

}  // namespace

void UIMenuMarket::DrawPurchase(const PurchasedUpgrade& p, int index) {
    // The loop stops at the shorter of the sprite and spot lists; a part without an entry in
    // partFlips is drawn unflipped.
    for (int32_t i = 0; i < p.partSprites.count && i < p.partSpots.count; ++i) {
        CSprite* s = p.partSprites[i];
        const int flip = i < p.partFlips.count ? p.partFlips[i] : 0;
        // index is the place in purchases, which is what blinkIndex holds. Update sets blinkIndex
        // to -1 when the blink ends, and the purchase is then drawn plainly.
        if (index == blinkIndex) DrawMiniGlow(s, p.partSpots[i].x, p.partSpots[i].y, flip, blinkAlpha, (int)clock);
        else DrawMini(s, p.partSpots[i].x, p.partSpots[i].y, flip, 0, (int)clock);
    }
}

void UIMenuMarket::DrawLayer(int layer) {
    // Within a layer the order is static images, then the recorded purchases, then the purchases
    // held by this screen, so later ones cover earlier ones.
    for (const StaticImage& img : g_staticImages)
        if (img.layer == layer) DrawMini(img.sprite, img.x, img.y, 0, 0, (int)clock);
    for (const PurchaseRecord& r : g_progress.purchases) {
        // Draw asks for layers 1, 2 and 3, so a record with add_draw 0 matches no layer and is not
        // drawn from here.
        if (r.add_draw != layer) continue;
        const int n = r.posCount < PURCHASE_MAX_POSITIONS ? r.posCount : PURCHASE_MAX_POSITIONS;
        for (int i = 0; i < n; ++i) DrawMini(r.posSprite[i], r.pos[i].x, r.pos[i].y, r.posFlip[i], 0, (int)clock);
    }
    for (int32_t i = 0; i < purchases.count; ++i) {
        const int a = purchases[i]->add_draw;
        if (a == layer || (layer == 2 && a == 0)) DrawPurchase(*purchases[i], i);  // a bought building: layer 2
    }
}

// The box is x, y, width, height. One text tool serves every string of the screen, so each call
// sets all the fields it depends on again.
void UIMenuMarket::DrawText(const char16_t* text, const int32_t box[4], int align) {
    if (!textTool) return;
    textTool->x = (int16_t)box[0], textTool->y = (int16_t)box[1];
    textTool->xs = (int16_t)box[2], textTool->ys = (int16_t)box[3];
    textTool->xalign = (int8_t)align;
    textTool->font = fontCell;  // lent for the draw: the tool never owns it
    textTool->xFont = textTool->yFont = 1.0f;
    textTool->SetText(text);
    textTool->Draw();
    // The destructor releases fontCell before it deletes textTool, so the tool must not still
    // point at the font by then.
    textTool->font = nullptr;
}

void UIMenuMarket::DrawPrices(const MarketItem& item, int x, int y) {
    const int g = item.cost_gold, s = item.cost_silver;
    // With both prices the gold moves 15 pixels left and the silver 30 right to make room; a
    // single price stays at its base place.
    const int dg = (g != 0 && s != 0) ? -15 : 0, ds = (g != 0 && s != 0) ? 30 : 0;
    const int cw = sprCell ? sprCell->width : 0, ch = sprCell ? sprCell->height : 0;
    const struct {
        int value;
        CSprite* coin;
        int d, textDx;
    } rows[2] = {{g, coinGold, dg, -60}, {s, coinSilver, ds, -57}};
    for (const auto& r : rows) {
        if (r.value <= 0) continue;
        const int coinW = r.coin ? r.coin->width : 0, coinH = r.coin ? r.coin->height : 0;
        // The coin's right edge sits 55 pixels inside the cell's, shifted by d, and its bottom on
        // the cell's bottom. With a cell 100 wide, a coin 20 wide and both prices, gold starts at
        // x + 100 - 20 - 15 - 55 = x + 10.
        grDrawMat(MAT_STANDARD, x + cw - coinW + r.d - 55, y + ch - coinH, r.coin, kWhite, 0);
        if (!fontCell) continue;
        char digits[16];
        std::snprintf(digits, sizeof(digits), "%d", r.value);
        char16_t text[16];
        strToWide(digits, text, 16);
        const int32_t box[4] = {x + cw + r.d + r.textDx, y + ch - coinH, 60, 30};
        DrawText(text, box, -1);
    }
}

// Draw calls this once per pass for every cell, so a cell is painted three times a frame. Only the
// highlight depends on the pass: it makes the item's glow fall at the right depth among the
// miniature's layers.
void UIMenuMarket::DrawCell(int k, int highlighted, int pass) {
    const int x = CellX(k);
    const int cw = sprCell ? sprCell->width : 0, ch = sprCell ? sprCell->height : 0;
    grDrawMat(MAT_STANDARD, x, kCellsY, sprCell, kWhite, 0);
    MarketItem* item = ItemInCell(k);
    if (!item) return;
    if (CSprite* icon = item->icon) {
        const int iw = icon->width, ih = icon->height;
        grDrawMatStretch(MAT_TINTED, x + cw / 2 - iw / 2, kCellsY + ch / 2 - ih / 2, item->flipX_icon ? -iw : iw, ih,
                         icon, 0, 0, iw, ih, kWhite, (int)clock);
    }
    const bool locked = IsLocked(item) != 0;
    if (highlighted) {
        grDrawMat(kMatSelectedCell, x + 2, 492, sprCell_a, kWhite, 0);
        // Update only ever counts pulseSpot up, so it is wrapped here, before it serves as an
        // index. An item without spots leaves it at 0 and is kept from indexing by the next test.
        if (pulseSpot >= item->spots.count) pulseSpot = 0;
        if (item->spots.count > 0) {
            // In the pass of its own layer a decoration glows at all its spots at once. In other
            // passes, and always for add_draw 0, objectSprite glows at the one spot pulseSpot
            // names.
            if (item->add_draw == pass) {
                for (int32_t i = 0; i < item->spots.count && !locked; ++i) {
                    // A missing spot sprite becomes null and DrawSpotGlow skips it, but spotFlips
                    // is read unchecked and must have an entry for each spot.
                    CSprite* s = i < item->spotSprites.count ? item->spotSprites[i] : nullptr;
                    DrawSpotGlow(s, item->spots[i].x, item->spots[i].y, item->spotFlips[i], pulseAlpha);
                }
            } else if (item->objectSprite && !locked) {
                const int i = pulseSpot;
                DrawSpotGlow(item->objectSprite, item->spots[i].x, item->spots[i].y, item->spotFlips[i], pulseAlpha);
            }
        }
    }
    DrawPrices(*item, x, kCellsY);
    // Order matters: the fill covers the icon and the prices, and the lock comes last so that it
    // is not covered itself.
    if (locked) {
        grFillRect(x, kCellsY, x + cw, kCellsY + ch, sColor(0x80000000u));
        if (sprLock) DrawSpriteScaled(x + cw / 2, kCellsY + ch / 2, sprLock, 1.0f, (int)clock, 0, 0, 0, 0);
    }
}

// The cells are drawn between the layers so that a highlighted item's glow can be covered by the
// layers above it. Nothing here tests done: after the fade-out the timer stays at its end, so the
// frame remains fully covered until the screen is removed.
int UIMenuMarket::Draw() {
    if (constructing) return 1;
    grDraw(0, 0, sprBack, 0);
    DrawLayer(1);
    for (int k = 0; k < MARKET_CELLS; ++k) DrawCell(k, k == selectedCell, 1);
    for (const StaticImage& b : buildingImages) DrawMini(b.sprite, b.x, b.y, b.flip_x, b.flip_y, (int)clock);
    DrawLayer(2);
    for (int k = 0; k < MARKET_CELLS; ++k) DrawCell(k, k == hoverCell, 2);
    DrawLayer(3);
    for (int k = 0; k < MARKET_CELLS; ++k) DrawCell(k, k == hoverCell, 3);
    for (int i = 0; i < GetChildCount(); ++i) children[i]->Draw();
    // From here on the hover follows the selection again, so a -1 set by a click lasts only until
    // the next frame has been drawn.
    hoverCell = selectedCell;
    if (arrow) arrow->Draw();
    if (selected && selectedCell >= 0 && selectedCell < MARKET_CELLS) {
        static const int32_t kNoBox[4] = {0, 0, 0, 0};
        const int32_t* box = kNoBox;
        if (descFrame) descFrame->Draw();
        if (descFrame && descFrame->loaded) box = descBox;
        if (MarketItem* item = ItemInCell(selectedCell)) {
            // Two lookups: the item's "desc" entry is itself a key, and the translation file gives
            // the text for it.
            const char* key = iniGetString(iniPath, item->section, "desc", "");
            char16_t text[UIWND_TEXT_SIZE];
            strCopyW(text, iniGetWText(kTranslation, key), UIWND_TEXT_SIZE);
            DrawText(text, box, 0);
            DrawText(priceLabel, priceBox, 1);
            // The same routine as for a cell, with (270, 380) in place of the cell's corner.
            DrawPrices(*item, 270, 380);
        }
    }
    // The timer also runs while the screen is active, hence the test of state.
    if (fadeTimer > 0 && state != STATE_ACTIVE) {
        // The divisor is a fixed 1000 and does not follow fadeInMs and fadeOutMs, which must stay
        // at 1000 for the cover to match the fade. At 250 ms a is 63, so the black has alpha 192
        // fading in and 63 fading out.
        float f = (float)fadeTimer / 1000.0f;
        if (f > 1.0f) f = 1.0f;
        const int a = (int)(255.0f * f);
        const int alpha = state == STATE_FADE_IN ? 255 - a : a;
        grFillRect(0, 0, 800, 600, sColor(0, 0, 0, (uint8_t)alpha));
    }
    return 0;
}
