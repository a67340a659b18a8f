// Drawing a whole sprite frame scaled about a point (centred unless told
// otherwise), optionally mirrored.
#pragma once

#include "engine/gr/material.h"
#include "engine/util/helpers.h"

struct CSprite;

// Standard material.
void DrawSpriteScaled(int x, int y, CSprite* sprite, float scale, int frame, int flipX, int flipY, int noCentreX,
                      int noCentreY);
// Material (2,4,1,30): alpha map and colour modulation.
void DrawSpriteScaledTinted(int x, int y, CSprite* sprite, float scale, sColor colour, int frame, int flipX,
                            int flipY, int noCentreX, int noCentreY);
void DrawSpriteScaledMat(sMaterial material, int x, int y, CSprite* sprite, float scale, sColor colour, int frame,
                         int flipX, int flipY, int noCentreX, int noCentreY);
void DrawSpriteScaledXY(sMaterial material, int x, int y, CSprite* sprite, float scaleX, float scaleY, sColor colour,
                        int frame, int flipX, int flipY, int noCentreX, int noCentreY);
