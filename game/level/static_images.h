// The park's background and static pictures: g_staticImages, filled from
// the level map.  Element 0 is always the background (layer 1, possibly
// without a sprite), element k >= 1 is the map's [static_imgKK], so a
// purchase's NoDrawStaticSpr k names element k.  Layers 1 to 3 are drawn
// in their passes; -1 hides a picture, any other value is never drawn.
//
// The list keeps its storage between levels; sprites belong to the sprite
// table and are not released here.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"

struct CSprite;
class GameProgress;

struct StaticImage {
    CSprite* sprite;
    int32_t x;  // top-left in the 800x600 scene
    int32_t y;
    int32_t layer;
    int32_t flip_x;  // the level's pictures leave both 0; the market's
    int32_t flip_y;  // building pictures use them
};

enum : int32_t { STATIC_LAYER_HIDDEN = -1, STATIC_LAYERS = 3 };

extern CDynArray<StaticImage> g_staticImages;

// Registers FreeStaticImages to run at exit (once).
void InitStaticImages();
void FreeStaticImages();

// CGame::LoadBackground's work: rebuilds the list from the map file, then
// hides the pictures that the progress's purchases replace.
void StaticImagesLoad(const char* mapFile, const GameProgress& progress);
// Hides picture k; only 1 <= k < count acts (the background stays).
void StaticImagesHide(int32_t k);

// Element 0 at its place, whatever its layer.
void StaticImagesDrawBackground(int frame);
// Every element from 1 on whose layer is layer (1 to 3), in index order.
void StaticImagesDrawLayer(int32_t layer, int frame);
