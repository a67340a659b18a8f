// Scenery shared by the park pictures: leafy crowns and trees, flowering
// bushes, wooden fences, a barn and drifting clouds.
#pragma once
#include "tools/sampledata/sd_canvas.h"

inline const SdCol kSdLeaf = sdRgb(62, 138, 58), kSdLeafDark = sdRgb(38, 98, 44), kSdLeafLight = sdRgb(110, 180, 80);
inline const SdCol kSdBark = sdRgb(110, 72, 40), kSdBarkDark = sdRgb(78, 50, 28);
inline const SdCol kSdWood = sdRgb(168, 112, 58), kSdWoodDark = sdRgb(112, 70, 34), kSdWoodLight = sdRgb(206, 154, 92);

// A round leafy crown of a few overlapping blobs.
void sdCrown(SdCanvas& c, float cx, float cy, float r, int seed);
void sdTree(SdCanvas& c, float x, float groundY, float height, int seed);
// A bush dotted with flowers.
void sdFlowerBush(SdCanvas& c, float cx, float cy, float r, SdCol flower, int seed);
// A fence from (x0, y0) to (x1, y1), posts standing on the line.
void sdFence(SdCanvas& c, float x0, float y0, float x1, float y1, int posts);
// A keeper's barn with a red roof.
void sdBarn(SdCanvas& c, float x, float y, float w, float h);
// A white cloud of overlapping discs on a clear picture.
SdCanvas sdCloud(int w, int h, int seed);
