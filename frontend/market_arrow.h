// CMarketArrow: the selection marker of the market, four copies of one
// corner sprite that sit in the corners of the selected cell and bounce
// inwards by up to 10 pixels.
#pragma once

#include <cstdint>

struct CSprite;

class CMarketArrow {
public:
    int32_t clock = 0;  // ms; the sprite's animation frame
    int32_t shown = 0;
    int32_t direction = 0;  // 0 the inset grows, 1 it shrinks
    float inset = 0.0f;
    CSprite* sprite = nullptr;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    CMarketArrow();
    ~CMarketArrow();
    CMarketArrow(const CMarketArrow&) = delete;
    CMarketArrow& operator=(const CMarketArrow&) = delete;

    // (x1, y1) is the cell's far corner less the sprite's size.
    void Show(int ax0, int ay0, int ax1, int ay1);
    void Hide() { shown = 0; }
    void Update(int dtMs);
    void Draw();
};
