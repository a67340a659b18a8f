// The shared picture and sound writers: what they write reads back through
// the game's own readers, and the settings callers pass reach the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/img/image.h"
#include "engine/img_test_util.h"
#include "engine/snd/snd_file.h"
#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_audio.h"
#include "tools/sampledata/sd_image.h"

using namespace imgtest;

namespace {

// Feeds small hand-made pictures and sound samples to the writers, then checks the result either
// byte by byte against the format's layout or by loading it through the game's readers. The TGA
// and Ogg tests make that round trip, while the JPEG and WAV tests look at header fields alone or
// exact bytes. Refused input is expected to come back as an empty vector. The helper here packs a
// colour as 0xRRGGBB without its alpha, the form the loaded pixels are compared in.
uint32_t rgbOf(const SdRgba& c) { return (uint32_t)c.r << 16 | (uint32_t)c.g << 8 | c.b; }

}  // namespace

TEST(SdTga, EveryKindReadsBackInBothRowOrders) {
    // 3 x 2, every pixel different, so a flipped or shifted row shows.
    SdPicture p(3, 2);
    const SdRgba colours[6] = {{250, 10, 20, 255}, {30, 240, 40, 128}, {50, 60, 230, 0},
                               {70, 80, 90, 64},   {200, 200, 0, 32},  {0, 100, 200, 200}};
    for (int i = 0; i < 6; ++i) p.px[(size_t)i] = colours[i];
    // The palette is the picture's own colours, so each pixel has an exact entry and must come
    // back unchanged.
    const std::vector<SdRgba> palette(colours, colours + 6);
    std::vector<uint32_t> rgb, red, alphaGrey;
    std::vector<uint8_t> alpha;
    for (const SdRgba& c : p.px) {
        rgb.push_back(rgbOf(c));
        // Multiplying by 0x010101 copies one byte into all three channels: 250 (0xFA) becomes
        // 0xFAFAFA, as a grey pixel reads back.
        red.push_back((uint32_t)c.r * 0x010101u);
        alphaGrey.push_back((uint32_t)c.a * 0x010101u);
        alpha.push_back(c.a);
    }
    for (bool topDown : {false, true}) {
        struct Case {
            const char* what;
            std::vector<uint8_t> file;
            int bpp;
            std::vector<uint32_t> rgb;
        } cases[] = {
            {"24 bits", sdEncodeTga24(p, topDown), 24, rgb},
            {"32 bits", sdEncodeTga32(p, topDown), 32, rgb},
            {"grey of red", sdEncodeTgaGrey(p, &SdRgba::r, topDown), 8, red},
            {"grey of alpha", sdEncodeTgaAlpha(p, topDown), 8, alphaGrey},
            {"palette", sdEncodeTgaPalette(p, palette, topDown), 8, rgb},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (topDown ? ", top-down" : ", bottom-up"));
            // 18 bytes is the TGA header; the descriptor at byte 17 is read next.
            ASSERT_GE(c.file.size(), 18u);
            EXPECT_EQ((c.file[17] & 0x20) != 0, topDown);
            EXPECT_EQ(c.file[17] & 0x0F, c.bpp == 32 ? 8 : 0);  // alpha bits
            cTGAImage r;
            ASSERT_EQ(loadInto(r, c.file), 0);
            ASSERT_EQ(r.width, 3);
            ASSERT_EQ(r.height, 2);
            // The same expected order serves both row orders, so the reader has to undo the flip
            // that the descriptor announces.
            EXPECT_EQ(rgb888(r), c.rgb);
            if (c.bpp == 32) { EXPECT_EQ(alpha8(r), alpha); }
        }
    }
}

TEST(SdTga, PaletteTakesTheNearestEntryAndRefusesTooMany) {
    SdPicture p(2, 1);
    // 100 is 20 away from 120 in each channel but 100 away from 0, so this pixel belongs to the
    // grey entries; the pixel of 10s belongs to black.
    p.px[0] = {100, 100, 100, 255};
    p.px[1] = {10, 10, 10, 255};
    const std::vector<SdRgba> pal = {{0, 0, 0, 255}, {120, 120, 120, 255}, {120, 120, 120, 255}};
    const std::vector<uint8_t> f = sdEncodeTgaPalette(p, pal, true);
    // Header, then 256 entries of 3 bytes, then one index byte for each of the two pixels.
    ASSERT_EQ(f.size(), 18u + 768u + 2u);
    EXPECT_EQ(f[5] | f[6] << 8, 256);  // always 256 entries
    EXPECT_EQ(f[7], 24);
    EXPECT_EQ(f[18 + 768], 1);  // the first of two equal entries
    EXPECT_EQ(f[18 + 769], 0);
    EXPECT_TRUE(sdEncodeTgaPalette(p, {}, true).empty());
    // A one-byte index reaches 256 entries at most, so 257 is refused.
    EXPECT_TRUE(sdEncodeTgaPalette(p, std::vector<SdRgba>(257), true).empty());
}

TEST(SdJpeg, EachKindWritesItsFrame) {
    const SdPicture p(16, 8, {200, 100, 50, 255});
    struct Case {
        SdJpegKind kind;
        uint8_t frame;      // start-of-frame marker
        uint8_t components;
    } cases[] = {{SD_JPEG_BASELINE, 0xC0, 3}, {SD_JPEG_PROGRESSIVE, 0xC2, 3}, {SD_JPEG_GREY, 0xC0, 1},
                 {SD_JPEG_CMYK, 0xC0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::vector<uint8_t> f = sdEncodeJpeg(p, 90, c.kind);
        size_t sof = 0;
        // A plain byte search from just past the two-byte start marker. The bound i + 9 keeps the
        // component count read below inside the file, and 0 can stand for "not found" because the
        // search never visits it.
        for (size_t i = 2; i + 9 < f.size() && !sof; ++i)
            if (f[i] == 0xFF && (f[i + 1] == 0xC0 || f[i + 1] == 0xC2)) sof = i;
        ASSERT_NE(sof, 0u);
        EXPECT_EQ(f[sof + 1], c.frame);
        // After the marker come two length bytes and one precision byte, then height and width,
        // high byte first.
        EXPECT_EQ((f[sof + 5] << 8 | f[sof + 6]), 8);   // height
        EXPECT_EQ((f[sof + 7] << 8 | f[sof + 8]), 16);  // width
        EXPECT_EQ(f[sof + 9], c.components);
    }
    EXPECT_TRUE(sdEncodeJpeg(SdPicture(0, 4), 90).empty());
}

TEST(SdWav, HeaderFieldsChunksAndClamping) {
    const std::vector<uint8_t> f = sdEncodeWav({1, -2, 0x1234}, 22050, 1);
    ASSERT_EQ(f.size(), 44u + 6u);
    auto u32 = [&](size_t at) { return (uint32_t)f[at] | f[at + 1] << 8 | f[at + 2] << 16 | (uint32_t)f[at + 3] << 24; };
    auto u16 = [&](size_t at) { return (uint32_t)(f[at] | f[at + 1] << 8); };
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 50 - 8 = 42.
    EXPECT_EQ(u32(4), 42u);
    EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u);       // PCM
    EXPECT_EQ(u16(22), 1u);       // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(28), 44100u);   // bytes a second
    EXPECT_EQ(u16(32), 2u);       // block
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(std::string(f.begin() + 36, f.begin() + 40), "data");
    EXPECT_EQ(u32(40), 6u);
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 44, f.end()), (std::vector<uint8_t>{1, 0, 0xFE, 0xFF, 0x34, 0x12}));

    std::vector<uint8_t> odd;
    // The size field takes the 1000 passed in (E8 03), not the 3 bytes given, and a zero pads the
    // odd data to an even length.
    sdWavChunk(odd, "odd ", {7, 8, 9}, 1000);
    EXPECT_EQ(odd, (std::vector<uint8_t>{'o', 'd', 'd', ' ', 0xE8, 0x03, 0, 0, 7, 8, 9, 0}));

    // Full scale is 32767, so 0.25 gives 8191.75 and rounds to 8192. Only values beyond -1 reach
    // -32768, through the clamp.
    const struct {
        float in;
        int16_t out;
    } pcm[] = {{0.0f, 0}, {1.0f, 32767}, {-1.0f, -32767}, {3.0f, 32767}, {-3.0f, -32768}, {0.25f, 8192}};
    for (const auto& c : pcm) EXPECT_EQ(sdToPcm(c.in), c.out) << c.in;
}

TEST(SdOgg, SettingsReachTheStreamAndItDecodes) {
    std::vector<float> st(2 * 4410);
    // Samples are interleaved: even indexes are the left channel, odd ones the right.
    for (size_t i = 0; i < st.size(); ++i) st[i] = (i & 1) ? 0.25f : -0.25f;
    SdOggSettings o;
    o.serial = 0x01020304;
    o.comment = "GENERATOR=test 7";
    const std::vector<uint8_t> f = sdEncodeOgg(st, 22050, 2, o);
    if (!sdHaveOggEncoder()) {
        EXPECT_TRUE(f.empty());
        GTEST_SKIP() << "built without a Vorbis encoder";
    }
    ASSERT_GT(f.size(), 28u);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "OggS");
    // The stream serial sits at byte 14 of an Ogg page, low byte first; four different bytes
    // expose a wrong order.
    EXPECT_EQ(f[14] | f[15] << 8 | f[16] << 16 | f[17] << 24, 0x01020304);
    EXPECT_NE(std::string(f.begin(), f.end()).find("GENERATOR=test 7"), std::string::npos);
    ASSERT_TRUE(sdWriteFile("t.ogg", f.data(), f.size()));
    CFileOGG ogg;
    ASSERT_EQ(ogg.Open("t.ogg"), 0);
    EXPECT_EQ(ogg.format.channels, 2);
    EXPECT_EQ(ogg.format.samplesPerSec, 22050u);
    // 4410 frames of 2 channels at 2 bytes a sample.
    EXPECT_EQ(ogg.dataSize, 4410 * 2 * 2);

    EXPECT_TRUE(sdEncodeOgg(st, 22050, 0, o).empty());
    EXPECT_TRUE(sdEncodeOgg(st, 0, 2, o).empty());
}
