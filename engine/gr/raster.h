// The triangle rasteriser: one screen triangle filled with an affinely
// mapped part of a sprite, with the materials of the blitters.  Used to
// draw sprites rotated (two triangles per rectangle).  Only triangles whose
// vertices run clockwise on the screen (y down), and degenerate ones, are
// drawn.  Meant for sprites whose width and height are powers of two.
#pragma once

#include "engine/gr/material.h"
#include "engine/util/helpers.h"

struct CSprite;

// Screen positions in pixels; texture coordinates in units of the frame's
// image (0 left/top, 1 right/bottom).  Draws onto g_renderTarget.
void SpriteBlt(sMaterial material, float x0, float y0, float x1, float y1, float x2, float y2, CSprite* handle,
               float u0, float v0, float u1, float v1, float u2, float v2, sColor colour, int frame);

// The loop a simplified material runs with in the rasteriser (0: none).
int grTriOpFor(sMaterial simplified);
