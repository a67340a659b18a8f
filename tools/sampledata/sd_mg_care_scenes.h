// The painted windows of the wash, the dryer and the nail trim: a scene
// of 600 x 460 behind each game and its title plate (see
// sd_mg_care_scenes.cpp).
#pragma once

#include "tools/sampledata/sd_canvas.h"

// The scenes leave the face (200..400 x 50..250 of the window), the paw
// and the OK button's corner free of clutter.
SdCanvas sdMgWashScene();
SdCanvas sdMgDryerScene();
SdCanvas sdMgNailsScene();

// The plates, 320 x 48: 0 the wash, 1 the dryer, 2 the nails.
SdCanvas sdMgCarePlate(int game);
