// Spans of a sprite's rows that can change what is under them, found once
// when the sprite is loaded: pixels whose alpha reaches the drawing
// threshold (16), and pixels that are not black (0).  A blit drawing the
// sprite across its whole width runs its row loop over these spans only;
// the pixels between them would leave the destination as it is.
//
// Short gaps are kept inside a span (jumping costs more than drawing
// them), and a table that would skip too little is not kept at all.
#pragma once

#include <cstdint>
#include <vector>

struct CSprite;

struct sGrRun {
    uint16_t x0, x1;  // columns [x0, x1)
};

// Row y's runs are runs[first[y]] .. runs[first[y + 1] - 1]; an empty
// table (first empty) is not used.
struct sGrSpanList {
    std::vector<uint32_t> first;
    std::vector<sGrRun> runs;
};

struct sGrSpans {
    sGrSpanList visible;   // alpha >= 16 (sprites with an alpha map)
    sGrSpanList nonBlack;  // pixel value != 0
};

// Finds the spans of every stored row of the sprite (replacing any it
// had); keeps none when neither table pays.
void grBuildSpans(CSprite* sprite);
void grFreeSpans(CSprite* sprite);

// Gaps narrower than this stay inside a span.
constexpr int GR_SPAN_MIN_GAP = 16;
