// Image readers: every TGA kind, broken TGAs and JPEGs, conversion layout.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <cstring>
#include <vector>

#include "engine/file/file.h"
#include "engine/img/image.h"
#include "engine/img_test_util.h"
#include "tools/sampledata/sd_image.h"

using namespace imgtest;

namespace {

// Writes an 18-byte header, the ID bytes, then the body unchecked, so a body may be too short on
// purpose. Sizes are little-endian, and descriptor 0x20 means top row first. A palette is part of
// the body, ahead of the pixels; the header's palette length fields stay zero.
std::vector<uint8_t> tga(int w, int h, int bpp, int mapType, int descriptor, const std::vector<uint8_t>& body,
                         int idLength = 0) {
    std::vector<uint8_t> f(18, 0);
    f[0] = (uint8_t)idLength;
    f[1] = (uint8_t)mapType;
    f[2] = mapType ? 1 : 2;
    f[12] = (uint8_t)w, f[13] = (uint8_t)(w >> 8);
    f[14] = (uint8_t)h, f[15] = (uint8_t)(h >> 8);
    f[16] = (uint8_t)bpp;
    f[17] = (uint8_t)descriptor;
    for (int i = 0; i < idLength; ++i) f.push_back(0xEE);
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

// Cuts the low bits off instead of rounding. For (255, 128, 8) the fields are 31, 32 and 1, giving
// 0xF800 + 0x400 + 1 = 0xFC01, the literal used in the table below.
constexpr uint16_t c565(int r, int g, int b) { return (uint16_t)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

// Entries are given blue, green, red, as the file stores them. The result is the full 256 x 3 =
// 768 bytes, with unnamed entries left black, and takes at most 256 entries.
std::vector<uint8_t> palette(std::initializer_list<std::array<uint8_t, 3>> bgr) {
    std::vector<uint8_t> p(768, 0);
    size_t i = 0;
    for (auto e : bgr) {
        p[i * 3] = e[0], p[i * 3 + 1] = e[1], p[i * 3 + 2] = e[2];
        ++i;
    }
    return p;
}

// The first list is taken by value, so the caller's copy stays as it was and can be reused in
// other cases.
std::vector<uint8_t> cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Bottom-up files store the lower row first, while the expected lists start at the top. In the
// first case the leading bytes 8, 128, 255, 128 are blue, green, red and alpha of the lower left
// pixel, so they turn up at index 2 as 0xFC01 and 128.
TEST(TgaReader, EveryKindGivesTopDownRgb565AndAlpha) {
    const std::vector<uint8_t> pal = palette({{0, 0, 0}, {0x10, 0x80, 0xF0}});
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::vector<uint16_t> rgb;   // 2 x 2, top-down
        // Depths without an alpha channel take alpha from blue. The 16-bit word 0x7C10 has red 31
        // and blue 16, widened to 248 and 128, so its alpha is 128.
        std::vector<uint8_t> alpha;
        // The value IsGrey returns, which is 1 for the coloured 16, 24 and 32-bit cases too. Of
        // these cases just the palette one gives 0, so it can't be read as "has no colour".
        int grey;
    } cases[] = {
        {"32-bit bottom-up",
         tga(2, 2, 32, 0, 0, {8, 128, 255, 128, 0, 0, 0, 0, /* top row: */ 255, 255, 255, 255, 0, 0, 255, 10}),
         {0xFFFF, c565(255, 0, 0), 0xFC01, 0}, {255, 10, 128, 0}, 1},
        {"32-bit top-down",
         tga(2, 2, 32, 0, 0x20, {255, 255, 255, 255, 0, 0, 255, 10, 8, 128, 255, 128, 0, 0, 0, 0}),
         {0xFFFF, c565(255, 0, 0), 0xFC01, 0}, {255, 10, 128, 0}, 1},
        {"24-bit bottom-up, alpha from blue",
         tga(2, 2, 24, 0, 0, {8, 128, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0}),
         {c565(0, 0, 255), c565(0, 255, 0), 0xFC01, 0}, {255, 0, 8, 0}, 1},
        {"24-bit top-down",
         tga(2, 2, 24, 0, 0x20, {255, 0, 0, 0, 255, 0, 8, 128, 255, 0, 0, 0}),
         {c565(0, 0, 255), c565(0, 255, 0), 0xFC01, 0}, {255, 0, 8, 0}, 1},
        {"16-bit: 5-bit channels widened by 3",
         tga(2, 2, 16, 0, 0x20, {0x10, 0x7C, 0xFF, 0x7F, 0x00, 0x00, 0xE0, 0x03}),
         {c565(248, 0, 128), c565(248, 248, 248), 0, c565(0, 248, 0)}, {128, 248, 0, 0}, 1},
        {"8-bit grey",
         tga(2, 2, 8, 0, 0x20, {200, 0, 255, 64}),
         {(uint16_t)((25 << 11) | (50 << 5) | 25), 0, 0xFFFF, c565(64, 64, 64)}, {200, 0, 255, 64}, 1},
        {"8-bit palette, bottom-up",
         cat(tga(2, 2, 8, 1, 0, {}), cat(pal, {0, 1, 1, 0})),
         {c565(0xF0, 0x80, 0x10), 0, 0, c565(0xF0, 0x80, 0x10)}, {0x10, 0, 0, 0x10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cTGAImage r;
        ASSERT_EQ(loadInto(r, c.file), 0);
        ASSERT_EQ(r.width, 2);
        ASSERT_EQ(r.height, 2);
        EXPECT_EQ(rgb565(r), c.rgb);
        EXPECT_EQ(alpha8(r), c.alpha);
        EXPECT_EQ(r.IsGrey(), c.grey);
    }
}

// A damaged TGA still loads with result 0; the damage shows in the size. Height shrinks to the
// whole rows present, and with no whole row both sizes are 0.
TEST(TgaReader, BrokenFilesNeverReadPastTheBuffer) {
    // One row of two 24-bit pixels, 6 bytes. With three more bytes the file holds a row and a
    // half, and the half row is dropped.
    const std::vector<uint8_t> row2x24(6, 0x40);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        // A row 40000 pixels wide at 32 bits needs 160000 bytes, so 16 bytes hold none. The full
        // picture would be 6.4 billion bytes, more than 32-bit arithmetic can hold.
        int width, height;
    } cases[] = {
        {"empty", {}, 0, 0},
        {"17 header bytes", std::vector<uint8_t>(17, 0), 0, 0},
        {"header only", tga(2, 2, 24, 0, 0, {}), 0, 0},
        {"palette flagged, palette cut", tga(2, 2, 8, 1, 0, std::vector<uint8_t>(700, 1)), 0, 0},
        {"palette complete, no pixels", tga(2, 2, 8, 1, 0, std::vector<uint8_t>(768, 1)), 0, 0},
        {"unknown depth", tga(2, 2, 15, 0, 0, std::vector<uint8_t>(64, 1)), 0, 0},
        {"zero width", tga(0, 2, 24, 0, 0, std::vector<uint8_t>(64, 1)), 0, 0},
        {"one of two rows", tga(2, 2, 24, 0, 0, row2x24), 2, 1},
        {"a row and a half", tga(2, 2, 24, 0, 0, cat(row2x24, {1, 2, 3})), 2, 1},
        {"huge size, a few bytes", tga(40000, 40000, 32, 0, 0, std::vector<uint8_t>(16, 1)), 0, 0},
        {"ID field longer than the file", tga(2, 2, 24, 0, 0, {}, 200), 0, 0},
        {"ID field skipped", tga(2, 1, 24, 0, 0, row2x24, 5), 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cTGAImage r;
        EXPECT_EQ(loadInto(r, c.file), 0);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        // Pictures of size zero have no first pixel to look at.
        if (r.width > 0) {
            std::vector<uint16_t> px = rgb565(r);
            if (c.what[0] == 'g' && c.what[1] == 'r') {  // grey stays grey
                EXPECT_EQ(px[0] >> 11, px[0] & 31);
                EXPECT_NEAR((px[0] >> 11) * 8, 128, 8);
            }
            // Also proves that the ID field is skipped: read as pixels, its 0xEE filler would give
            // a much lighter colour.
            EXPECT_EQ(px[0], c565(0x40, 0x40, 0x40));
        }
    }
}

// The target has 32 bits but the channels cover the low 24. Red 0xFF shifted by 16 gives
// 0x00FF0000, and the 0xAA already in the top byte must survive, so the conversion has to merge
// with the old pixel instead of overwriting it.
TEST(TgaReader, ConversionKeepsBitsOutsideTheChannels) {
    cTGAImage r;
    ASSERT_EQ(loadInto(r, tga(1, 1, 24, 0, 0, {0x00, 0x00, 0xFF})), 0);
    uint32_t px = 0xAA000000u;
    r.ConvertRGB(0, 0, 1, 1, &px, 0, 0, 1, 1, 0, 4, 4, 8, 8, 8, 0, 16, 8, 0, 0);
    EXPECT_EQ(px, 0xAAFF0000u);
}

// Letter case doesn't matter, the four-letter "jpeg" is not recognised, and a dot in a folder name
// is no extension.
TEST(ImageReaders, ChosenByExtension) {
    struct Case {
        const char* name;
        int kind;  // 0 none, 1 TGA, 2 JPEG
    } cases[] = {{"a.tga", 1}, {"data/B.TGA", 1}, {"c.jpg", 2}, {"d.JpG", 2}, {"e.png", 0}, {"noext", 0},
                 {"f.jpeg", 0}, {"dir.tga/file", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cFileImage* r = imgCreateReader(c.name);
        // A dynamic_cast of null gives null, so the names without a reader pass through both
        // checks as well.
        EXPECT_EQ(dynamic_cast<cTGAImage*>(r) != nullptr, c.kind == 1);
        EXPECT_EQ(dynamic_cast<cJPGImage*>(r) != nullptr, c.kind == 2);
        if (c.kind == 0) { EXPECT_EQ(r, nullptr); }
        // The caller owns the reader. Deleting null does nothing, so the unknown names need no
        // branch.
        delete r;
    }
}

namespace {

// One colour all over, at the best quality.
std::vector<uint8_t> makeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b, SdJpegKind kind = SD_JPEG_BASELINE) {
    return sdEncodeJpeg(SdPicture(w, h, {r, g, b, 255}), 100, kind);
}

}  // namespace

// Unlike the TGA reader, this one reports a broken file by result 1, with both sizes 0. A stream
// cut inside the scan data is the exception: it keeps its full size and result 0.
TEST(JpegReader, GoodTruncatedAndBrokenStreams) {
    const std::vector<uint8_t> good = makeJpeg(16, 16, 250, 10, 10);
    // Cut halfway into the scan data: the tables before it stay whole.
    size_t sos = 0;
    // Looks for the start-of-scan marker and keeps the last match. Inside the coded data a 0xFF
    // byte is followed by a stuffed zero, so pixel data can't pass for this marker.
    for (size_t i = 0; i + 1 < good.size(); ++i)
        if (good[i] == 0xFF && good[i + 1] == 0xDA) sos = i;
    // Without a marker sos would stay 0, and the cut below would fall at an arbitrary place in the
    // file.
    ASSERT_GT(sos, 0u);
    // Keeps half of what follows the marker: with a marker at 600 in a file of 700 bytes, the cut
    // falls at 650.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + (long)(sos + (good.size() - sos) / 2));
    std::vector<uint8_t> headerCut(good.begin(), good.begin() + 20);
    std::vector<uint8_t> garbage(300, 0x5A);
    // A frame header that asks for 60000 x 60000 pixels over a few bytes.
    std::vector<uint8_t> huge = good;
    // In a baseline frame header the height sits 5 bytes after the marker's start and the width 7,
    // both big-endian. 0xEA60 is 60000. The bound i + 8 keeps the four writes inside the file.
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 0xEA, huge[i + 6] = 0x60, huge[i + 7] = 0xEA, huge[i + 8] = 0x60;
            break;
        }
    // The same over a progressive stream, whose decoder would hold every
    // coefficient of the picture: refused before anything is decoded.
    std::vector<uint8_t> hugeProgressive = makeJpeg(16, 16, 250, 10, 10, SD_JPEG_PROGRESSIVE);
    // Progressive frames use marker 0xC2 with the same layout, so the offsets are unchanged.
    for (size_t i = 0; i + 8 < hugeProgressive.size(); ++i)
        if (hugeProgressive[i] == 0xFF && hugeProgressive[i + 1] == 0xC2) {
            hugeProgressive[i + 5] = 0xEA, hugeProgressive[i + 6] = 0x60;
            hugeProgressive[i + 7] = 0xEA, hugeProgressive[i + 8] = 0x60;
            break;
        }
    // A valid start marker followed by filler, so the failure comes later than for garbage, which
    // fails at the first bytes.
    std::vector<uint8_t> flipped = {0xFF, 0xD8};
    flipped.insert(flipped.end(), 300, 0x5A);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int result, width, height;
    } cases[] = {
        {"good", good, 0, 16, 16},
        {"grey picture: grey RGB", makeJpeg(8, 8, 128, 128, 128, SD_JPEG_GREY), 0, 8, 8},
        {"progressive", makeJpeg(16, 8, 250, 10, 10, SD_JPEG_PROGRESSIVE), 0, 16, 8},
        {"CMYK: no RGB from it", makeJpeg(8, 8, 0, 0, 0, SD_JPEG_CMYK), 1, 0, 0},
        {"too many pixels for the data", huge, 1, 0, 0},
        {"too many pixels, progressive", hugeProgressive, 1, 0, 0},
        {"truncated: decodes what is there", truncated, 0, 16, 16},
        {"cut in the header", headerCut, 1, 0, 0},
        {"not a JPEG", garbage, 1, 0, 0},
        {"no frame after the start marker", flipped, 1, 0, 0},
        {"empty", {}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cJPGImage r;
        EXPECT_EQ(loadInto(r, c.file), c.result);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        if (c.result == 0) {
            // Holds for the grey JPEG too, whose pixels come out as three equal channels.
            EXPECT_EQ(r.bitsPerPixel, 24);
            std::vector<uint16_t> px = rgb565(r);
            // Picks the case by the first two letters of its name, which tells "grey" from "good".
            // Renaming the case would silently drop these checks.
            if (c.what[0] == 'g' && c.what[1] == 'r') {  // grey stays grey
                EXPECT_EQ(px[0] >> 11, px[0] & 31);
                // 128 becomes 16 in five bits, and 16 x 8 is 128 again. The tolerance of 8 allows
                // one step of coding loss either way.
                EXPECT_NEAR((px[0] >> 11) * 8, 128, 8);
            }
            // Also chosen by name. Red 250 is 31 in five bits and blue 10 is 1, so the limits 29
            // and 3 leave two steps for JPEG loss.
            if (std::string(c.what) == "good" || std::string(c.what) == "progressive") {
                EXPECT_GE(px[0] >> 11, 29);
                EXPECT_LE(px[0] & 31, 3);
            }
        } else {
            // Nothing is left to convert.
            uint16_t px = 0x1234;
            // After a failed load the conversion must return non-zero and leave the target alone,
            // which the preset 0x1234 shows.
            EXPECT_NE(r.ConvertRGB(0, 0, 1, 1, &px, 0, 0, 1, 1, 0, 2, 2, 5, 6, 5, 0, 11, 5, 0, 0), 0);
            EXPECT_EQ(px, 0x1234);
        }
    }
}
