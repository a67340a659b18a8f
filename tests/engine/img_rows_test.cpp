// The row-at-a-time conversions sprites use (RGB565 pixels, 8-bit alpha)
// give the bytes of the general channel-by-channel path, for every TGA
// depth and row order, and JPEGs decoded straight to RGB565 give the bytes
// of decoding to RGB and converting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/img/image.h"
#include "img_test_util.h"
#include "tools/sampledata/sd_image.h"

namespace {

using imgtest::loadInto;

// The general path, asked for through layouts the row forms do not take:
// RGB565 in the low half of 32-bit pixels, alpha in the low byte of 16.
std::vector<uint16_t> general565(cFileImage& r) {
    std::vector<uint32_t> wide((size_t)r.width * r.height, 0);
    r.ConvertRGB(0, 0, r.width, r.height, wide.data(), 0, 0, r.width, r.height, 0, 4, r.width * 4, 5, 6, 5, 0, 11, 5,
                 0, 0);
    return std::vector<uint16_t>(wide.begin(), wide.end());
}

std::vector<uint8_t> generalAlpha(cFileImage& r) {
    std::vector<uint16_t> wide((size_t)r.width * r.height, 0);
    r.ConvertAlpha(0, 0, r.width, r.height, wide.data(), 0, 0, r.width, r.height, 0, 2, r.width * 2, 8, 0);
    return std::vector<uint8_t>(wide.begin(), wide.end());
}

// Colours and alpha that reach every bit, on an odd-sized picture.
SdPicture noisePicture(int w, int h, uint32_t seed) {
    SdPicture p(w, h);
    uint32_t s = seed;
    for (SdRgba& c : p.px) {
        s = s * 1664525u + 1013904223u;
        c = SdRgba{(uint8_t)(s >> 24), (uint8_t)(s >> 16), (uint8_t)(s >> 8), (uint8_t)(s >> 3)};
    }
    return p;
}

// A 16-bit TGA (5 bits a channel) written by hand: the sample writers
// have none.
std::vector<uint8_t> tga16(int w, int h, bool topDown, uint32_t seed) {
    std::vector<uint8_t> f(18, 0);
    f[2] = 2;
    f[12] = (uint8_t)w, f[13] = (uint8_t)(w >> 8), f[14] = (uint8_t)h, f[15] = (uint8_t)(h >> 8);
    f[16] = 16;
    f[17] = topDown ? 0x20 : 0;
    uint32_t s = seed;
    for (int i = 0; i < w * h; ++i) {
        s = s * 1664525u + 1013904223u;
        f.push_back((uint8_t)(s >> 13));
        f.push_back((uint8_t)(s >> 21));
    }
    return f;
}

TEST(ImageRows, TgaRowsOfEveryDepthMatchTheGeneralPath) {
    const SdPicture pic = noisePicture(13, 7, 5);
    std::vector<SdRgba> palette;
    for (int i = 0; i < 256; ++i) palette.push_back(SdRgba{(uint8_t)(i * 7), (uint8_t)(i * 13), (uint8_t)(255 - i), 255});
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int bits;
    };
    const Case cases[] = {
        {"8-bit palette, bottom-up", sdEncodeTgaPalette(pic, palette), 8},
        {"8-bit palette, top-down", sdEncodeTgaPalette(pic, palette, true), 8},
        {"8-bit grey, bottom-up", sdEncodeTgaGrey(pic, &SdRgba::g), 8},
        {"8-bit grey, top-down", sdEncodeTgaGrey(pic, &SdRgba::b, true), 8},
        {"16-bit, bottom-up", tga16(13, 7, false, 9), 16},
        {"16-bit, top-down", tga16(13, 7, true, 11), 16},
        {"24-bit, bottom-up", sdEncodeTga24(pic), 24},
        {"24-bit, top-down", sdEncodeTga24(pic, true), 24},
        {"32-bit, bottom-up", sdEncodeTga32(pic), 32},
        {"32-bit, top-down", sdEncodeTga32(pic, true), 32},
    };
    for (const Case& c : cases) {
        cTGAImage r;
        ASSERT_EQ(loadInto(r, c.file), 0) << c.name;
        ASSERT_EQ(r.bitsPerPixel, c.bits) << c.name;
        ASSERT_EQ(r.width, 13) << c.name;
        const std::vector<uint16_t> rows = imgtest::rgb565(r);
        EXPECT_EQ(rows, general565(r)) << c.name;
        EXPECT_EQ(imgtest::alpha8(r), generalAlpha(r)) << c.name;
        // The picture's own pixels, not just agreement: the top-left one.
        if (c.bits == 24 || c.bits == 32) {
            const SdRgba& p = pic.at(0, 0);
            EXPECT_EQ(rows[0], (uint16_t)(((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3))) << c.name;
        }
    }
}

TEST(ImageRows, RowsLandInsideALargerBufferWithTheirPitch) {
    // A 5x3 picture converted to (2, 1) of a 9-pixel-wide buffer of odd
    // byte pitch: the row form keeps to the rectangle and the pitch.
    const SdPicture pic = noisePicture(5, 3, 21);
    cTGAImage r;
    ASSERT_EQ(loadInto(r, sdEncodeTga32(pic)), 0);
    for (int pitch : {18, 19}) {
        std::vector<uint8_t> fast((size_t)pitch * 5 + 2, 0xAB), wide((size_t)9 * 5 * 4, 0);
        r.ConvertRGB(0, 0, 5, 3, fast.data(), 2, 1, 5, 3, 0, 2, pitch, 5, 6, 5, 0, 11, 5, 0, 0);
        r.ConvertRGB(0, 0, 5, 3, wide.data(), 2, 1, 5, 3, 0, 4, 36, 5, 6, 5, 0, 11, 5, 0, 0);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x) {
                const uint8_t* f = &fast[(size_t)y * pitch + (size_t)x * 2];
                const uint8_t* g = &wide[(size_t)y * 36 + (size_t)x * 4];
                const bool inside = x >= 2 && x < 7 && y >= 1 && y < 4;
                EXPECT_EQ(f[0], inside ? g[0] : 0xAB) << pitch << " " << x << "," << y;
                EXPECT_EQ(f[1], inside ? g[1] : 0xAB) << pitch << " " << x << "," << y;
            }
    }
}

TEST(ImageRows, JpegStraightToRgb565MatchesDecodingToRgb) {
    struct Case {
        const char* name;
        SdPicture pic;
        SdJpegKind kind;
        bool direct;  // decoded straight to RGB565
    };
    const Case cases[] = {
        {"colour", noisePicture(48, 32, 3), SD_JPEG_BASELINE, true},
        {"colour, odd size", noisePicture(37, 19, 4), SD_JPEG_BASELINE, true},
        {"colour, one pixel", noisePicture(1, 1, 6), SD_JPEG_BASELINE, true},
        {"progressive colour", noisePicture(23, 17, 8), SD_JPEG_PROGRESSIVE, true},
        {"grey: the converting path", noisePicture(31, 9, 7), SD_JPEG_GREY, false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> file = sdEncodeJpeg(c.pic, 85, c.kind);
        cJPGImage plain, direct;
        direct.PreferRGB565();
        ASSERT_EQ(loadInto(plain, file), 0) << c.name;
        ASSERT_EQ(loadInto(direct, file), 0) << c.name;
        EXPECT_FALSE(plain.IsRGB565()) << c.name;
        EXPECT_EQ(direct.IsRGB565(), c.direct) << c.name;
        ASSERT_EQ(direct.width, plain.width) << c.name;
        ASSERT_EQ(direct.height, plain.height) << c.name;
        EXPECT_EQ(direct.bitsPerPixel, 24) << c.name;
        const std::vector<uint16_t> want = general565(plain);
        EXPECT_EQ(imgtest::rgb565(plain), want) << c.name;
        EXPECT_EQ(imgtest::rgb565(direct), want) << c.name;
        EXPECT_EQ(general565(direct), want) << c.name;
    }
}

}  // namespace
