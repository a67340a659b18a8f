// Pictures of the park's working day that are not animals: the items in
// the panel's four looks, and the painters of the buildings' service
// animations, their particles, bars, ground glows and cage fences.
#pragma once
#include <string>

#include "tools/sampledata/sd_canvas.h"

// An item's picture on a panel or menu button: look 0 normal, 1 hovered,
// 2 pressed, 3 off (nobody needs it).
std::string sdItemPicture(const std::string& name, int look);
// Every item of the panel's tabs and the bottle, in all four looks.
bool sdWriteItemPictures(const std::string& outDir);

// The animation over an animal in a service building, by the building's
// type ("shower", "hospital"...): frames of w x h stacked.
SdCanvas sdServiceStrip(const std::string& type, int w, int h, int frames);
// The particle a service building sends up.
SdCanvas sdServiceParticle(const std::string& type);
// A vertical progress bar: the empty frame, or its full fill.
SdCanvas sdProgressBar(int w, int h, bool full, SdCol fill);
// The glow on the ground under an animal.
SdCanvas sdGroundGlow(int w, int h);
// The front fence of an enclosure, drawn over the animal inside.
SdCanvas sdCageFrontFence(int w, int h);
