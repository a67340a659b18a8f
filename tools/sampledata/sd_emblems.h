// Little pictures of the request kinds and items (a drumstick for meat, a
// drop for water, a red cross for the hospital...), drawn at any size: the
// request icons, the keepers' carried items and the signs of the service
// buildings all use them.
#pragma once
#include <string>

#include "tools/sampledata/sd_canvas.h"

// Draws the emblem of a request record's name centred on (cx, cy); s is
// the scale (1.0 fills a 40 x 40 icon).  An unknown name draws a star.
void sdEmblem(SdCanvas& c, const std::string& name, float cx, float cy, float s);
// A little house in one of ten roof colours; arrowKind 1 adds an arrow
// going in, 2 one coming out.
void sdEmblemHouse(SdCanvas& c, int arrowKind, int variant, float cx, float cy, float s);
