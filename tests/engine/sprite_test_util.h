// Small picture files written by the sprite tests themselves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gr/display.h"
#include "engine/gr/sprite.h"
#include "platform/platform.h"
#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_image.h"

namespace spritetest {

using Px = SdRgba;

// A top-down TGA of w x h pixels given row by row: 24 or 32 bits, or 8-bit
// grey taken from the red channel.
inline std::vector<uint8_t> tgaFile(int w, int h, int bpp, const std::vector<Px>& px) {
    SdPicture p(w, h);
    std::copy_n(px.begin(), std::min(px.size(), p.px.size()), p.px.begin());
    if (bpp == 8) return sdEncodeTgaGrey(p, &SdRgba::r, true);
    return bpp == 32 ? sdEncodeTga32(p, true) : sdEncodeTga24(p, true);
}

// A baseline JPEG of one colour.
inline std::vector<uint8_t> jpegFile(int w, int h, Px c) { return sdEncodeJpeg(SdPicture(w, h, c), 95); }

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(sdWriteFile(path, bytes.data(), bytes.size())) << path;
    platResolverFlush();
}

inline std::vector<Px> solid(int n, Px c) { return std::vector<Px>((size_t)n, c); }

inline int boxCount(const char* caption) {
    int n = 0;
    for (int i = 0; i < platHeadlessMessageBoxCount(); ++i) {
        const char* t = nullptr;
        const char* c = nullptr;
        platHeadlessMessageBox(i, &t, &c);
        if (c && std::string(c) == caption) ++n;
    }
    return n;
}

// Headless platform, empty sprite table before and after.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platIsInited()) { ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS)); }
        platHeadlessClearMessageBoxes();
    }
    void TearDown() override {
        grDone();
        platHeadlessClearMessageBoxes();
    }
};

}  // namespace spritetest
