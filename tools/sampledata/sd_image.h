// Picture writers for the sample-game generators: build an RGBA picture,
// draw a few shapes, and write it as TGA (24/32 bits, grey alpha, 8-bit
// palette) or baseline JPEG.  Rows are given top first; the writers take
// care of the file's row order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SdRgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct SdPicture {
    int w = 0, h = 0;
    std::vector<SdRgba> px;  // w*h, top row first
    SdPicture() = default;
    SdPicture(int width, int height, SdRgba fill = {}) : w(width), h(height), px((size_t)width * height, fill) {}
    SdRgba& at(int x, int y) { return px[(size_t)y * w + x]; }
    const SdRgba& at(int x, int y) const { return px[(size_t)y * w + x]; }
};

// Encoders: the whole file in memory.  topDown sets the TGA origin bit and
// stores rows top first; otherwise rows are stored bottom-up (the default
// TGA layout).
std::vector<uint8_t> sdEncodeTga24(const SdPicture& p, bool topDown = false);
std::vector<uint8_t> sdEncodeTga32(const SdPicture& p, bool topDown = false);
// 8-bit grey image of one channel of the picture (&SdRgba::r, ...).
std::vector<uint8_t> sdEncodeTgaGrey(const SdPicture& p, uint8_t SdRgba::*channel, bool topDown = false);
// 8-bit grey image of the picture's alpha channel (the "_name.tga" beside a
// 24-bit TGA or a JPEG).
std::vector<uint8_t> sdEncodeTgaAlpha(const SdPicture& p, bool topDown = false);
// 8 bits through a palette (at most 256 entries; the file always holds 256
// entries of 24-bit BGR, padded with black).  Each pixel takes the palette
// entry of nearest colour, the first one on a tie.
std::vector<uint8_t> sdEncodeTgaPalette(const SdPicture& p, const std::vector<SdRgba>& palette,
                                        bool topDown = false);
// JPEG; alpha is dropped.  quality 1..100.  Baseline RGB unless told:
// progressive RGB, one grey channel (converted by the encoder), or CMYK
// (C, M, Y the inverted R, G, B; no black), which the game cannot show.
enum SdJpegKind { SD_JPEG_BASELINE, SD_JPEG_PROGRESSIVE, SD_JPEG_GREY, SD_JPEG_CMYK };
std::vector<uint8_t> sdEncodeJpeg(const SdPicture& p, int quality = 90, SdJpegKind kind = SD_JPEG_BASELINE);

// Writers: encode and write (making the folders); false on any failure.
bool sdWriteTga24(const std::string& path, const SdPicture& p, bool topDown = false);
bool sdWriteTga32(const std::string& path, const SdPicture& p, bool topDown = false);
bool sdWriteTgaAlpha(const std::string& path, const SdPicture& p, bool topDown = false);
bool sdWriteTgaPalette(const std::string& path, const SdPicture& p, const std::vector<SdRgba>& palette,
                       bool topDown = false);
bool sdWriteJpeg(const std::string& path, const SdPicture& p, int quality = 90);
// A 24-bit TGA and its grey alpha image beside it: "dir/name.tga" and
// "dir/_name.tga" (path is "dir/name.tga").
bool sdWriteTga24WithAlpha(const std::string& path, const SdPicture& p);
// A JPEG and its alpha image: "dir/name.jpg" and "dir/_name.tga".
bool sdWriteJpegWithAlpha(const std::string& path, const SdPicture& p, int quality = 90);
// The "_name.tga" beside a picture path ("dir/name.ext" -> "dir/_name.tga").
std::string sdAlphaPath(const std::string& path);

// Shapes.  Colours are painted over; alpha takes the larger of old and new.
uint8_t sdMix(uint8_t a, uint8_t b, float t);
void sdFillRect(SdPicture& p, int x0, int y0, int x1, int y1, SdRgba c);  // [x0,x1) x [y0,y1), clipped
void sdDisc(SdPicture& p, float cx, float cy, float radius, SdRgba c);    // soft one-pixel edge
void sdVGradient(SdPicture& p, SdRgba top, SdRgba bottom);                 // whole picture
// A rectangle [x0,x1) x [y0,y1) with round corners of the given radius:
// four corner discs, then the two crossing bands.
void sdRoundRect(SdPicture& p, float x0, float y0, float x1, float y1, float radius, SdRgba c);
// A horizontal capsule in [x0,x1) x [y0,y1): half-height discs at both ends
// and the band between them.
void sdCapsule(SdPicture& p, int x0, int y0, int x1, int y1, SdRgba c);
// Copies src into dst at (x, y), clipped.
void sdBlit(SdPicture& dst, const SdPicture& src, int x, int y);
// The w x h part of src at (x, y); clear outside src.
SdPicture sdCrop(const SdPicture& src, int x, int y, int w, int h);
// A square frame picture cut into its nine pieces, written as 32-bit
// top-first TGAs "dir/frame_tl.tga" ... "dir/frame_br.tga".
bool sdWriteFramePieces(const std::string& dir, const SdPicture& whole);
