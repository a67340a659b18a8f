// Whole frames against golden pictures in tests/frontend/golden/.
//
// To write new golden pictures after an intended change of a screen or its
// data, point PARKGAME_UPDATE_GOLDEN at the folder to write them to:
//   PARKGAME_UPDATE_GOLDEN=$PWD/tests/frontend/golden ctest -R <test>
// A mismatch leaves the frame as <name>_actual.png in the test's folder.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gr/display.h"
#include "engine/gr/sprite.h"

namespace goldentest {

constexpr int kW = 800, kH = 600;

inline std::vector<uint8_t> ToRgb(const std::vector<uint16_t>& px) {
    std::vector<uint8_t> rgb(px.size() * 3);
    for (size_t i = 0; i < px.size(); ++i) {
        const uint16_t v = px[i];
        const int r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        rgb[i * 3] = (uint8_t)((r << 3) | (r >> 2));
        rgb[i * 3 + 1] = (uint8_t)((g << 2) | (g >> 4));
        rgb[i * 3 + 2] = (uint8_t)((b << 3) | (b >> 2));
    }
    return rgb;
}

inline bool WritePng(const std::string& path, const std::vector<uint16_t>& px) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = kW;
    img.height = kH;
    img.format = PNG_FORMAT_RGB;
    const std::vector<uint8_t> rgb = ToRgb(px);
    return png_image_write_to_file(&img, path.c_str(), 0, rgb.data(), kW * 3, nullptr) != 0;
}

// The golden picture back in RGB565 (its 8-bit channels are widened
// 5- and 6-bit values, so this is exact).
inline bool ReadPng(const std::string& path, std::vector<uint16_t>* px) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_RGB;
    if (img.width != (png_uint_32)kW || img.height != (png_uint_32)kH) {
        png_image_free(&img);
        return false;
    }
    std::vector<uint8_t> rgb((size_t)kW * kH * 3);
    if (!png_image_finish_read(&img, nullptr, rgb.data(), kW * 3, nullptr)) return false;
    px->resize((size_t)kW * kH);
    for (size_t i = 0; i < px->size(); ++i)
        (*px)[i] = (uint16_t)(((rgb[i * 3] >> 3) << 11) | ((rgb[i * 3 + 1] >> 2) << 5) | (rgb[i * 3 + 2] >> 3));
    return true;
}

// The back buffer as it stands.
inline std::vector<uint16_t> BackBuffer() {
    std::vector<uint16_t> frame((size_t)kW * kH);
    const int pitch = g_backBuffer->pitch / 2;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) frame[(size_t)y * kW + x] = g_backBuffer->pixels[y * pitch + x];
    return frame;
}

// frame against <goldenDir>/<name>.png; with PARKGAME_UPDATE_GOLDEN set
// the frame is written there instead (*updated is then set).
inline ::testing::AssertionResult MatchesGolden(const std::string& goldenDir, const std::string& name,
                                                const std::vector<uint16_t>& frame, bool* updated) {
    *updated = false;
    if (const char* dir = std::getenv("PARKGAME_UPDATE_GOLDEN"); dir && dir[0]) {
        if (!WritePng(std::string(dir) + "/" + name + ".png", frame))
            return ::testing::AssertionFailure() << "cannot write " << dir << "/" << name << ".png";
        *updated = true;
        return ::testing::AssertionSuccess();
    }
    std::vector<uint16_t> golden;
    const std::string goldenPath = goldenDir + "/" + name + ".png";
    const bool haveGolden = ReadPng(goldenPath, &golden);
    int differing = 0, firstX = -1, firstY = -1;
    if (haveGolden)
        for (size_t i = 0; i < frame.size(); ++i)
            if (frame[i] != golden[i] && differing++ == 0) firstX = (int)(i % kW), firstY = (int)(i / kW);
    if (!haveGolden || differing) WritePng(name + "_actual.png", frame);
    if (!haveGolden)
        return ::testing::AssertionFailure() << "no golden frame at " << goldenPath << "; see golden_png.h";
    if (differing)
        return ::testing::AssertionFailure()
               << differing << " pixels differ, the first at (" << firstX << ", " << firstY << "); the frame is in "
               << (std::filesystem::current_path() / (name + "_actual.png")).string();
    return ::testing::AssertionSuccess();
}

}  // namespace goldentest
