// The tips window's pictures: the balloon's nine frame pieces, the check
// box, the bouncing arrow, the lit holes in the dimming and the keeper who
// gives the tips.
#pragma once
#include <string>
#include <vector>

#include "tools/sampledata/sd_canvas.h"

inline constexpr int kSdTipCorner = 24;

struct SdTipPiece {
    const char* key;   // the [main] key of tips.ini
    const char* file;  // file stem under data/tips/
    SdCanvas picture;
};
std::vector<SdTipPiece> sdTipFrame();
// The empty box, or the tick drawn 12 rows above it.
SdCanvas sdTipCheckBox(bool ticked);
// Frames of an arrow pointing left, bobbing towards its target.
SdCanvas sdTipArrow(int frames);
// A lit hole: clear in the middle, darkening to opaque at the edges.
SdCanvas sdTipShadow(int w, int h, float rounding);
SdCanvas sdTipHeroine();
