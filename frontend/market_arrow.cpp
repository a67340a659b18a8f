/*
 * Draws one corner sprite four times around a cell and moves the copies inwards and back. Show
 * sets the corners and restarts the bounce, Update advances it, and Draw cuts the inset to whole
 * pixels.
 */
#include "frontend/market_arrow.h"

#include "engine/gr/blit.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"

CMarketArrow::CMarketArrow() { sprite = LoadSprite("data/interface/arrow_allocation.tga"); }

CMarketArrow::~CMarketArrow() {
    if (sprite) grReleaseSprite(sprite);
    sprite = nullptr;
}

void CMarketArrow::Show(int ax0, int ay0, int ax1, int ay1) {
    shown = 1;
    x0 = ax0, y0 = ay0, x1 = ax1, y1 = ay1;
    inset = 0.0f;
    direction = 0;
}

void CMarketArrow::Update(int dtMs) {
    clock += dtMs;
    if (!shown) return;
    if (direction == 0) {
        // The step is per call, whatever dtMs is: thirteen steps of 0.8 bring the inset to about
        // 10.4, drawn as 10.
        if (inset < 10.0f) {
            inset += 0.8f;
            return;
        }
        direction = 1;  // and shrinks in this very update
    }
    if (inset > 0.0f) inset -= 0.8f;
    else direction = 0;
}

void CMarketArrow::Draw() {
    if (!shown || !sprite) return;
    const int d = (int)inset;
    const int w = sprite->width, h = sprite->height;
    grDraw(x0 + d, y0 + d, sprite, clock);
    grDrawRegion(x1 - d, y0 + d, -w, h, sprite, 0, 0, clock);
    grDrawRegion(x0 + d, y1 - d, w, -h, sprite, 0, 0, clock);
    grDrawRegion(x1 - d, y1 - d, -w, -h, sprite, 0, 0, clock);
}
