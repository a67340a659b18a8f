// A tiny built-in bitmap font for debug overlays: printable ASCII in cells
// of DEBUG_TEXT_CELL_W x DEBUG_TEXT_CELL_H pixels (lower case is drawn as
// upper case).  Draws straight into an RGB565 buffer, no blending.
#pragma once

#include <cstddef>
#include <cstdint>

enum { DEBUG_TEXT_GLYPH_W = 3, DEBUG_TEXT_GLYPH_H = 5, DEBUG_TEXT_CELL_W = 4, DEBUG_TEXT_CELL_H = 6 };

// The glyph's rows, 3 bits each (bit 2 the left column), top row first.
// Null for characters the font does not have.
const uint8_t* grDebugGlyph(unsigned char ch);

// Draws text at (x, y) into pixels (pitch in pixels) clipped to
// (cx0, cy0, cx1, cy1); at most maxChars characters.
void grDebugTextDraw(uint16_t* pixels, ptrdiff_t pitch, int cx0, int cy0, int cx1, int cy1, int x, int y,
                     const char* text, int maxChars, uint16_t colour);
