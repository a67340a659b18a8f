// The sample checks' boxes: where a picture of the written sample lands
// when its top-left corner is at (x, y), read from its TGA header.
#pragma once

#include <fstream>
#include <string>

#include "engine/util/helpers.h"

namespace sampletest {

// 0 x 0 at (x, y) without the file.
inline sRect TgaBox(const std::string& root, const std::string& rel, int x, int y) {
    unsigned char head[18] = {};
    std::ifstream in(root + "/" + rel, std::ios::binary);
    if (!in.read((char*)head, sizeof head)) return {x, y, x, y};
    return {x, y, x + (head[12] | head[13] << 8), y + (head[14] | head[15] << 8)};
}

inline bool Inside(const sRect& a, const sRect& b) { return a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1; }
inline bool Apart(const sRect& a, const sRect& b) { return a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0; }

}  // namespace sampletest
