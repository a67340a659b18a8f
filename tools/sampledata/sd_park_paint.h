// Small painters shared by the park-life pictures (crow, pick-ups, trash,
// weather, tips).
#pragma once
#include "tools/sampledata/sd_canvas.h"

// The silhouette of src grown by width pixels, in one colour, on a canvas
// pad pixels larger on every side.
SdCanvas sdSilhouette(const SdCanvas& src, SdCol col, float width, int pad);
// src with a rim of the given colour and width around everything drawn
// (same size as src).
SdCanvas sdWithRim(const SdCanvas& src, SdCol col, float width);
// An ellipse turned by angle (radians) about its centre.
void sdTurnedOval(SdCanvas& c, float x, float y, float rx, float ry, float angle, SdCol col);
