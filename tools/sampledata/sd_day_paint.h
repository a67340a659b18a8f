// Writers for the park day's pictures: a canvas as a 32-bit TGA for small
// pictures with soft edges, or as a JPEG with its alpha image for the big
// animation strips, whose clear pixels are given a neutral colour so that
// the JPEG's blocks bleed no dark fringe into the edges.  Paths are
// relative to the game folder.
#pragma once
#include <string>

#include "tools/sampledata/sd_canvas.h"

bool sdDayTga(const std::string& outDir, const std::string& rel, const SdCanvas& c);
bool sdDayJpeg(const std::string& outDir, const std::string& rel, const SdCanvas& c);
// A picture's "|period|count" strip name.
std::string sdStripName(const std::string& file, int period, int count);
