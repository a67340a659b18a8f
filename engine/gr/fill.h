// Untextured drawing on the render target: filled rectangles, lines,
// rectangle outlines and the debug text overlay.  Colours are 0xAARRGGBB.
#pragma once

#include "engine/util/helpers.h"

struct CSprite;

// Fills from (x0, y0) up to, not including, (x1, y1); corners in any order.
// Alpha 1..239 blends; 0 and 240 and above fill opaquely.
void grFillRect(int x0, int y0, int x1, int y1, sColor colour);
// From (x0, y0) towards (x1, y1); the end point is not drawn.  Alpha 255
// writes the colour, anything else blends (alpha 0 changes nothing).
void grLine(int x0, int y0, int x1, int y1, sColor colour);
// filled: grFillRect; else four lines, leaving the corner (x1, y1) empty.
void grRect(int x0, int y0, int x1, int y1, sColor colour, int filled);
// Debug text (at most 1024 characters) in the built-in bitmap font, top-left
// at (x, y), transparent background.
void grTextOut(int x, int y, const char* text, sColor colour);
// Finishes a text output on the target (locks it again).
void grEndTextOut(CSprite* target);
