// Small picture files written by the sprite tests themselves.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "engine/gr/display.h"
#include "engine/gr/sprite.h"
#include "platform/platform.h"

namespace spritetest {

struct Px {
    uint8_t r, g, b, a;
};

inline std::vector<uint8_t> tgaFile(int w, int h, int bpp, const std::vector<Px>& px, bool palette = false) {
    std::vector<uint8_t> f(18, 0);
    f[1] = palette ? 1 : 0;
    f[2] = palette ? 1 : (bpp == 8 ? 3 : 2);
    f[12] = (uint8_t)w, f[13] = (uint8_t)(w >> 8), f[14] = (uint8_t)h, f[15] = (uint8_t)(h >> 8);
    f[16] = (uint8_t)bpp;
    f[17] = 0x20;  // top-down
    if (palette) {
        for (int i = 0; i < 256; ++i) f.insert(f.end(), {(uint8_t)i, (uint8_t)i, (uint8_t)i});
    }
    for (const Px& p : px) {
        if (bpp == 8) f.push_back(p.r);
        if (bpp >= 24) f.insert(f.end(), {p.b, p.g, p.r});
        if (bpp == 32) f.push_back(p.a);
    }
    return f;
}

// A baseline JPEG of one colour.
inline std::vector<uint8_t> jpegFile(int w, int h, Px c) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = (JDIMENSION)w;
    cinfo.image_height = (JDIMENSION)h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row((size_t)w * 3);
    for (int x = 0; x < w; ++x) row[(size_t)x * 3] = c.r, row[(size_t)x * 3 + 1] = c.g, row[(size_t)x * 3 + 2] = c.b;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&cinfo);
    free(mem);
    return out;
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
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
