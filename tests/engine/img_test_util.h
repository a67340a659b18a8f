// Reading pictures in tests: load bytes into a reader, convert the whole
// picture to plain pixel lists.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/file/file.h"
#include "engine/img/image.h"

namespace imgtest {

// The reader owns what it is given: hand it a copy from memAlloc.
inline int loadInto(cFileImage& r, const std::vector<uint8_t>& bytes) {
    uint8_t* b = static_cast<uint8_t*>(memAlloc(bytes.size() ? bytes.size() : 1));
    if (!bytes.empty()) std::memcpy(b, bytes.data(), bytes.size());
    return r.Load(b, (int32_t)bytes.size());
}

inline std::vector<uint16_t> rgb565(cFileImage& r) {
    std::vector<uint16_t> px((size_t)r.width * r.height, 0);
    r.ConvertRGB(0, 0, r.width, r.height, px.data(), 0, 0, r.width, r.height, 0, 2, r.width * 2, 5, 6, 5, 0, 11, 5,
                 0, 0);
    return px;
}

// 0xRRGGBB per pixel, top row first.
inline std::vector<uint32_t> rgb888(cFileImage& r) {
    std::vector<uint32_t> px((size_t)r.width * r.height, 0);
    r.ConvertRGB(0, 0, r.width, r.height, px.data(), 0, 0, r.width, r.height, 0, 4, r.width * 4, 8, 8, 8, 0, 16, 8,
                 0, 0);
    return px;
}

inline std::vector<uint8_t> alpha8(cFileImage& r) {
    std::vector<uint8_t> a((size_t)r.width * r.height, 0);
    r.ConvertAlpha(0, 0, r.width, r.height, a.data(), 0, 0, r.width, r.height, 0, 1, r.width, 8, 0);
    return a;
}

}  // namespace imgtest
