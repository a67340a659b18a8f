// Picture writers shared by the sample-game generators.
#include "tools/sampledata/sd_image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "tools/sampledata/sd.h"

namespace {

// Emits the low byte first, the order TGA uses for its 16-bit fields: 300 is 0x012C and goes out
// as 2C 01. Bits above the sixteenth are dropped, so a value has to lie in 0..65535 to survive.
void put16(std::vector<uint8_t>& out, int v) {
    out.push_back((uint8_t)(v & 0xFF));
    out.push_back((uint8_t)((v >> 8) & 0xFF));
}

// type: 1 palette, 2 true colour, 3 grey.
std::vector<uint8_t> tgaHeader(int w, int h, int bpp, int type, int mapLength, bool topDown) {
    // The pushes below build the fixed 18-byte TGA header field by field, so neither their order
    // nor their widths may change. The palette, when there is one, must follow directly after
    // these bytes, and the pixels after that.
    std::vector<uint8_t> out;
    out.push_back(0);                        // no ID field
    out.push_back(type == 1 ? 1 : 0);        // colour map type
    out.push_back((uint8_t)type);
    put16(out, 0);                           // first map entry
    // The map length and entry size stay zero unless the type is 1, because a reader would
    // otherwise skip palette bytes that the true colour and grey encoders never write.
    put16(out, type == 1 ? mapLength : 0);   // map length
    out.push_back(type == 1 ? 24 : 0);       // map entry size
    put16(out, 0);
    put16(out, 0);                           // origin
    put16(out, w);
    put16(out, h);
    out.push_back((uint8_t)bpp);
    // Bit 0x20 says that the first stored row is the top one, and the low four bits count the
    // alpha bits per pixel. A top-first 32-bit picture gets 0x28, a bottom-up 24-bit one gets 0.
    out.push_back((uint8_t)((topDown ? 0x20 : 0) | (bpp == 32 ? 8 : 0)));
    return out;
}

// Appends the pixels in file order and leaves the bytes of each one to the pixel callback. It must
// get the same topDown as tgaHeader, or the picture shows upside down. With h = 3 and topDown
// false the rows are read as 2, 1, 0.
template <typename F>
void tgaRows(std::vector<uint8_t>& out, const SdPicture& p, bool topDown, F pixel) {
    // Four bytes per pixel is the upper bound over the formats here; narrower ones merely leave
    // capacity unused.
    out.reserve(out.size() + (size_t)p.w * p.h * 4);
    for (int r = 0; r < p.h; ++r) {
        const int y = topDown ? r : p.h - 1 - r;
        for (int x = 0; x < p.w; ++x) pixel(out, p.px[(size_t)y * p.w + x]);
    }
}

// An empty vector is how the encoders report a refusal: a JPEG without area, or a palette of the
// wrong size. A TGA result otherwise holds at least its header, so it never looks empty here.
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        std::fprintf(stderr, "sampledata: cannot encode %s\n", path.c_str());
        return false;
    }
    if (!sdWriteFile(path, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "sampledata: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> sdEncodeTga24(const SdPicture& p, bool topDown) {
    std::vector<uint8_t> out = tgaHeader(p.w, p.h, 24, 2, 0, topDown);
    tgaRows(out, p, topDown, [](std::vector<uint8_t>& o, const SdRgba& c) {
        // TGA stores colour as blue, green, red, the reverse of the field order in SdRgba.
        o.push_back(c.b);
        o.push_back(c.g);
        o.push_back(c.r);
    });
    return out;
}

std::vector<uint8_t> sdEncodeTga32(const SdPicture& p, bool topDown) {
    std::vector<uint8_t> out = tgaHeader(p.w, p.h, 32, 2, 0, topDown);
    tgaRows(out, p, topDown, [](std::vector<uint8_t>& o, const SdRgba& c) {
        o.push_back(c.b);
        o.push_back(c.g);
        o.push_back(c.r);
        o.push_back(c.a);
    });
    return out;
}

std::vector<uint8_t> sdEncodeTgaGrey(const SdPicture& p, uint8_t SdRgba::*channel, bool topDown) {
    std::vector<uint8_t> out = tgaHeader(p.w, p.h, 8, 3, 0, topDown);
    // The member pointer picks the channel at run time, so one encoder serves red, green, blue and
    // alpha alike.
    tgaRows(out, p, topDown, [channel](std::vector<uint8_t>& o, const SdRgba& c) { o.push_back(c.*channel); });
    return out;
}

std::vector<uint8_t> sdEncodeTgaAlpha(const SdPicture& p, bool topDown) {
    return sdEncodeTgaGrey(p, &SdRgba::a, topDown);
}

std::vector<uint8_t> sdEncodeTgaPalette(const SdPicture& p, const std::vector<SdRgba>& palette, bool topDown) {
    // Pixels are stored as one-byte indices, so entry 256 and beyond could not be addressed, and
    // an empty palette would leave the search below without a candidate.
    if (palette.empty() || palette.size() > 256) return {};
    // The game reads a palette as exactly 256 entries: pad with black.
    std::vector<uint8_t> out = tgaHeader(p.w, p.h, 8, 1, 256, topDown);
    for (size_t i = 0; i < 256; ++i) {
        const SdRgba c = i < palette.size() ? palette[i] : SdRgba{0, 0, 0, 255};
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
    }
    // The search runs over the caller's entries only, so a dark pixel cannot land on the black
    // padding. Alpha plays no part in the distance.
    tgaRows(out, p, topDown, [&](std::vector<uint8_t>& o, const SdRgba& c) {
        size_t best = 0;
        // -1 marks that nothing has been compared yet, which works because a squared distance is
        // never negative. The largest one possible is 3 * 255 * 255 = 195075.
        long bestD = -1;
        for (size_t i = 0; i < palette.size(); ++i) {
            const long dr = (long)palette[i].r - c.r, dg = (long)palette[i].g - c.g, db = (long)palette[i].b - c.b;
            const long d = dr * dr + dg * dg + db * db;
            if (bestD < 0 || d < bestD) bestD = d, best = i;
        }
        o.push_back((uint8_t)best);
    });
    return out;
}

// Feeds the picture to libjpeg one row at a time and returns the finished file. Width and height
// must be positive; anything else gives an empty result, which writeBytes turns into an error
// message.
std::vector<uint8_t> sdEncodeJpeg(const SdPicture& p, int quality, SdJpegKind kind) {
    if (p.w <= 0 || p.h <= 0) return {};
    const bool cmyk = kind == SD_JPEG_CMYK;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error manager has to be in place before jpeg_create_compress, since creating the object
    // can already report an error through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // With a null buffer and zero size libjpeg allocates the output itself and enlarges it as
    // needed. Ownership passes to this function, hence the free at the end.
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = (JDIMENSION)p.w;
    cinfo.image_height = (JDIMENSION)p.h;
    const int comps = cmyk ? 4 : 3;
    cinfo.input_components = comps;
    cinfo.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults are derived from in_color_space, so that must be set first. They also reset
    // quality, colour space and scan layout, so the calls that adjust those have to come
    // afterwards.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    // Only the stored colour space changes: the rows are still handed over as three RGB
    // components, and libjpeg reduces them to luminance.
    if (kind == SD_JPEG_GREY) jpeg_set_colorspace(&cinfo, JCS_GRAYSCALE);
    if (kind == SD_JPEG_PROGRESSIVE) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row((size_t)p.w * comps);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = (int)cinfo.next_scanline;
        for (int x = 0; x < p.w; ++x) {
            const SdRgba& c = p.px[(size_t)y * p.w + x];
            uint8_t* o = &row[(size_t)x * comps];
            if (cmyk) {
                // Pure red (255, 0, 0) becomes C 0, M 255, Y 255, K 0.
                o[0] = (uint8_t)(255 - c.r), o[1] = (uint8_t)(255 - c.g), o[2] = (uint8_t)(255 - c.b), o[3] = 0;
            } else {
                o[0] = c.r, o[1] = c.g, o[2] = c.b;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer pointer and size are final only after jpeg_finish_compress, and the bytes must be
    // copied before the free. Destroying the compressor does not release this buffer.
    std::vector<uint8_t> out(mem, mem + memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

bool sdWriteTga24(const std::string& path, const SdPicture& p, bool topDown) {
    return writeBytes(path, sdEncodeTga24(p, topDown));
}
bool sdWriteTga32(const std::string& path, const SdPicture& p, bool topDown) {
    return writeBytes(path, sdEncodeTga32(p, topDown));
}
bool sdWriteTgaAlpha(const std::string& path, const SdPicture& p, bool topDown) {
    return writeBytes(path, sdEncodeTgaAlpha(p, topDown));
}
bool sdWriteTgaPalette(const std::string& path, const SdPicture& p, const std::vector<SdRgba>& palette,
                       bool topDown) {
    return writeBytes(path, sdEncodeTgaPalette(p, palette, topDown));
}
bool sdWriteJpeg(const std::string& path, const SdPicture& p, int quality) {
    return writeBytes(path, sdEncodeJpeg(p, quality));
}

// The dot is searched in the file name alone, so one in a folder name does no harm:
// "art/v1.2/hero.jpg" splits at 9 and gives "art/v1.2/_hero.tga". Only the last extension goes, so
// "a.b.jpg" becomes "_a.b.tga".
std::string sdAlphaPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string name = path.substr(start);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    return path.substr(0, start) + "_" + name + ".tga";
}

bool sdWriteTga24WithAlpha(const std::string& path, const SdPicture& p) {
    // The alpha image is attempted only once the colour image is on disk; if it then fails, the
    // colour file stays behind.
    return sdWriteTga24(path, p) && sdWriteTgaAlpha(sdAlphaPath(path), p);
}

bool sdWriteJpegWithAlpha(const std::string& path, const SdPicture& p, int quality) {
    return sdWriteJpeg(path, p, quality) && sdWriteTgaAlpha(sdAlphaPath(path), p);
}

// Rounds to the nearest step: 100 and 200 at t = 0.25 give 125. The difference is taken as int, so
// b may be below a. t must stay within 0..1, because the cast to a byte does not clamp.
uint8_t sdMix(uint8_t a, uint8_t b, float t) { return (uint8_t)std::lround(a + (b - a) * t); }

// Replaces all four channels, alpha included, where sdDisc blends the colour and keeps the larger
// alpha. A rectangle with x1 <= x0 or y1 <= y0 paints nothing.
void sdFillRect(SdPicture& p, int x0, int y0, int x1, int y1, SdRgba c) {
    for (int y = std::max(0, y0); y < std::min(p.h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.w, x1); ++x) p.at(x, y) = c;
}

void sdDisc(SdPicture& p, float cx, float cy, float radius, SdRgba c) {
    // The box reaches one pixel beyond the radius so that the soft edge is not cut off, and is
    // clipped to the picture.
    const int y0 = std::max(0, (int)std::floor(cy - radius - 1)), y1 = std::min(p.h, (int)std::ceil(cy + radius + 1));
    const int x0 = std::max(0, (int)std::floor(cx - radius - 1)), x1 = std::min(p.w, (int)std::ceil(cx + radius + 1));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Coverage is measured at the pixel's centre and falls from 1 to 0 across one pixel:
            // with radius 10, a distance of 9.5 gives 1, 10 gives 0.5 and 10.5 gives 0.
            const float cover = std::fmin(1.0f, std::fmax(0.0f, radius - d + 0.5f));
            if (cover <= 0.0f) continue;
            SdRgba& o = p.at(x, y);
            o.r = sdMix(o.r, c.r, cover);
            o.g = sdMix(o.g, c.g, cover);
            o.b = sdMix(o.b, c.b, cover);
            // Taking the larger alpha keeps a soft edge from making an already opaque pixel
            // translucent.
            o.a = (uint8_t)std::max<int>(o.a, (int)std::lround(c.a * cover));
        }
}

void sdVGradient(SdPicture& p, SdRgba top, SdRgba bottom) {
    for (int y = 0; y < p.h; ++y) {
        // The last row reaches bottom exactly, as t is y / (h - 1). A picture of one row would
        // divide by zero, so it takes the top colour.
        const float t = p.h > 1 ? (float)y / (float)(p.h - 1) : 0.0f;
        const SdRgba c{sdMix(top.r, bottom.r, t), sdMix(top.g, bottom.g, t), sdMix(top.b, bottom.b, t),
                       sdMix(top.a, bottom.a, t)};
        for (int x = 0; x < p.w; ++x) p.at(x, y) = c;
    }
}

// Pixels are copied outright, alpha included, with no blending. Negative x or y is allowed and
// cuts off the left or top of src.
void sdBlit(SdPicture& dst, const SdPicture& src, int x, int y) {
    for (int sy = 0; sy < src.h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst.h) continue;
        for (int sx = 0; sx < src.w; ++sx) {
            const int dx = x + sx;
            if (dx >= 0 && dx < dst.w) dst.at(dx, dy) = src.at(sx, sy);
        }
    }
}

// The bands come after the discs and cover their inner halves, leaving soft edges only at the
// corners. The radius should not exceed half the shorter side. For 0..20 by 0..10 with radius 3
// the bands are 3..17 by 0..10 and 0..20 by 3..7.
void sdRoundRect(SdPicture& p, float x0, float y0, float x1, float y1, float radius, SdRgba c) {
    sdDisc(p, x0 + radius, y0 + radius, radius, c);
    sdDisc(p, x1 - radius, y0 + radius, radius, c);
    sdDisc(p, x0 + radius, y1 - radius, radius, c);
    sdDisc(p, x1 - radius, y1 - radius, radius, c);
    sdFillRect(p, (int)(x0 + radius), (int)y0, (int)(x1 - radius), (int)y1, c);
    sdFillRect(p, (int)x0, (int)(y0 + radius), (int)x1, (int)(y1 - radius), c);
}

// The radius is half the height, so x1 - x0 should be at least the height for the ends to fit.
// Height 20 gives discs of radius 10 centred 10 pixels in from each end.
void sdCapsule(SdPicture& p, int x0, int y0, int x1, int y1, SdRgba c) {
    const int r = (y1 - y0) / 2, cy = y0 + r;
    sdDisc(p, (float)(x0 + r), (float)cy, (float)r, c);
    sdDisc(p, (float)(x1 - r), (float)cy, (float)r, c);
    sdFillRect(p, x0 + r, y0, x1 - r, y1, c);
}

SdPicture sdCrop(const SdPicture& src, int x, int y, int w, int h) {
    SdPicture out(w, h, SdRgba{0, 0, 0, 0});
    // The negative offset brings source pixel (x, y) to (0, 0); what src does not reach keeps the
    // clear fill.
    sdBlit(out, src, -x, -y);
    return out;
}

bool sdWriteFramePieces(const std::string& dir, const SdPicture& whole) {
    static const char* const kNames[3][3] = {{"tl", "t", "tr"}, {"l", "c", "r"}, {"bl", "b", "br"}};
    // The division is whole, so sides divisible by three use the entire picture: 96 pixels give
    // pieces of 32. Any remainder at the right and bottom is left out.
    const int pw = whole.w / 3, ph = whole.h / 3;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (!sdWriteTga32(dir + "/frame_" + kNames[row][col] + ".tga", sdCrop(whole, col * pw, row * ph, pw, ph),
                              true))
                return false;
    return true;
}
