// Pictures of the sample game: simple clean shapes in every image kind the
// reader knows (24-bit TGA with a separate "_name.tga" alpha image, 32-bit
// TGA, 8-bit palette TGA, JPEG with an alpha image, an animated strip).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "tools/sampledata/sd.h"

namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Picture(int width, int height, Rgba fill) : w(width), h(height), px((size_t)width * height, fill) {}
    Rgba& at(int x, int y) { return px[(size_t)y * w + x]; }
};

void put16(std::vector<uint8_t>& out, int v) {
    out.push_back((uint8_t)(v & 0xFF));
    out.push_back((uint8_t)((v >> 8) & 0xFF));
}

std::vector<uint8_t> tgaHeader(int w, int h, int bpp, bool palette, bool topDown) {
    std::vector<uint8_t> out;
    out.push_back(0);                         // no ID field
    out.push_back(palette ? 1 : 0);           // colour map type
    out.push_back(palette ? 1 : (bpp == 8 ? 3 : 2));
    put16(out, 0);                            // first map entry
    put16(out, palette ? 256 : 0);            // map length
    out.push_back(palette ? 24 : 0);          // map entry size
    put16(out, 0);
    put16(out, 0);                            // origin
    put16(out, w);
    put16(out, h);
    out.push_back((uint8_t)bpp);
    out.push_back((uint8_t)((topDown ? 0x20 : 0) | (bpp == 32 ? 8 : 0)));
    return out;
}

// Rows bottom-up unless topDown.
template <typename F>
void tgaRows(std::vector<uint8_t>& out, const Picture& p, bool topDown, F pixel) {
    for (int r = 0; r < p.h; ++r) {
        const int y = topDown ? r : p.h - 1 - r;
        for (int x = 0; x < p.w; ++x) pixel(out, p.px[(size_t)y * p.w + x]);
    }
}

bool writeTga24(const std::string& path, const Picture& p, bool topDown = false) {
    std::vector<uint8_t> out = tgaHeader(p.w, p.h, 24, false, topDown);
    tgaRows(out, p, topDown, [](std::vector<uint8_t>& o, const Rgba& c) {
        o.push_back(c.b);
        o.push_back(c.g);
        o.push_back(c.r);
    });
    return sdWriteFile(path, out.data(), out.size());
}

bool writeTga32(const std::string& path, const Picture& p) {
    std::vector<uint8_t> out = tgaHeader(p.w, p.h, 32, false, false);
    tgaRows(out, p, false, [](std::vector<uint8_t>& o, const Rgba& c) {
        o.push_back(c.b);
        o.push_back(c.g);
        o.push_back(c.r);
        o.push_back(c.a);
    });
    return sdWriteFile(path, out.data(), out.size());
}

// The grey alpha image of a picture: 8 bits, no palette.
bool writeTgaAlpha(const std::string& path, const Picture& p) {
    std::vector<uint8_t> out = tgaHeader(p.w, p.h, 8, false, false);
    tgaRows(out, p, false, [](std::vector<uint8_t>& o, const Rgba& c) { o.push_back(c.a); });
    return sdWriteFile(path, out.data(), out.size());
}

// 8-bit with a palette: the picture's colours must be palette entries.
bool writeTgaPalette(const std::string& path, const Picture& p, const std::vector<Rgba>& palette) {
    std::vector<uint8_t> out = tgaHeader(p.w, p.h, 8, true, true);
    for (int i = 0; i < 256; ++i) {
        const Rgba c = i < (int)palette.size() ? palette[(size_t)i] : Rgba{0, 0, 0, 255};
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
    }
    tgaRows(out, p, true, [&](std::vector<uint8_t>& o, const Rgba& c) {
        uint8_t idx = 0;
        for (size_t i = 0; i < palette.size(); ++i)
            if (palette[i].r == c.r && palette[i].g == c.g && palette[i].b == c.b) idx = (uint8_t)i;
        o.push_back(idx);
    });
    return sdWriteFile(path, out.data(), out.size());
}

bool writeJpeg(const std::string& path, const Picture& p, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = (JDIMENSION)p.w;
    cinfo.image_height = (JDIMENSION)p.h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row((size_t)p.w * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = (int)cinfo.next_scanline;
        for (int x = 0; x < p.w; ++x) {
            const Rgba& c = p.px[(size_t)y * p.w + x];
            row[(size_t)x * 3] = c.r, row[(size_t)x * 3 + 1] = c.g, row[(size_t)x * 3 + 2] = c.b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    const bool ok = sdWriteFile(path, mem, memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return ok;
}

// ---------------------------------------------------------------- shapes

uint8_t mix(uint8_t a, uint8_t b, float t) { return (uint8_t)std::lround(a + (b - a) * t); }

// A filled disc with a soft one-pixel edge in the alpha channel.
void disc(Picture& p, float cx, float cy, float radius, Rgba c) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const float d = std::sqrt((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy));
            const float cover = std::fmin(1.0f, std::fmax(0.0f, radius - d + 0.5f));
            if (cover <= 0.0f) continue;
            Rgba& o = p.at(x, y);
            o.r = mix(o.r, c.r, cover);
            o.g = mix(o.g, c.g, cover);
            o.b = mix(o.b, c.b, cover);
            o.a = (uint8_t)std::max<int>(o.a, (int)std::lround(c.a * cover));
        }
}

void rect(Picture& p, int x0, int y0, int x1, int y1, Rgba c) {
    for (int y = std::max(0, y0); y < std::min(p.h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.w, x1); ++x) p.at(x, y) = c;
}

// ---------------------------------------------------------------- the pictures

bool writeBackground(const std::string& dir) {
    // A sky-to-meadow gradient with a sun and two hills: the menu back.
    Picture p(800, 600, {0, 0, 0, 255});
    for (int y = 0; y < p.h; ++y) {
        const float t = (float)y / (float)(p.h - 1);
        for (int x = 0; x < p.w; ++x)
            p.at(x, y) = y < 380 ? Rgba{mix(120, 200, t), mix(180, 230, t), 250, 255} : Rgba{90, 170, 70, 255};
    }
    disc(p, 650, 120, 60, {255, 220, 80, 255});
    disc(p, 200, 620, 260, {70, 150, 60, 255});
    disc(p, 620, 680, 300, {60, 140, 55, 255});
    return writeJpeg(dir + "/data/menu/back.jpg", p, 90);
}

bool writeLogo(const std::string& dir) {
    // 24-bit colours with the shape in a separate grey alpha image.
    Picture p(256, 128, {0, 0, 0, 0});
    rect(p, 0, 0, 256, 128, {250, 250, 240, 0});
    disc(p, 64, 64, 56, {240, 140, 40, 255});
    disc(p, 192, 64, 56, {60, 160, 220, 255});
    rect(p, 64, 40, 192, 88, {250, 250, 240, 255});
    disc(p, 64, 64, 20, {255, 255, 255, 255});
    disc(p, 192, 64, 20, {255, 255, 255, 255});
    return writeTga24(dir + "/data/logo/logo.tga", p) && writeTgaAlpha(dir + "/data/logo/_logo.tga", p);
}

bool writeButton(const std::string& dir) {
    // 32 bits: the alpha map travels inside the image.
    Picture p(160, 48, {0, 0, 0, 0});
    disc(p, 24, 24, 23, {70, 130, 200, 255});
    disc(p, 136, 24, 23, {70, 130, 200, 255});
    rect(p, 24, 1, 136, 47, {70, 130, 200, 255});
    rect(p, 24, 6, 136, 14, {130, 180, 240, 255});
    return writeTga32(dir + "/data/menu/button.tga", p);
}

bool writeStar(const std::string& dir) {
    // 8 bits through a palette of a few colours; black is the colour key.
    const std::vector<Rgba> palette = {{0, 0, 0, 255}, {255, 210, 40, 255}, {255, 255, 255, 255}, {200, 120, 20, 255}};
    Picture p(64, 64, palette[0]);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const float dx = x + 0.5f - 32.0f, dy = y + 0.5f - 32.0f;
            const float a = std::atan2(dy, dx), r = std::sqrt(dx * dx + dy * dy);
            const float edge = 18.0f + 10.0f * std::cos(5.0f * a);
            if (r < edge - 2.0f) p.at(x, y) = palette[1];
            else if (r < edge) p.at(x, y) = palette[3];
            if (r < 5.0f) p.at(x, y) = palette[2];
        }
    return writeTgaPalette(dir + "/data/menu/star.tga", p, palette);
}

bool writeBadge(const std::string& dir) {
    // A JPEG cannot carry alpha: its round shape comes from "_badge.tga".
    Picture p(128, 128, {230, 90, 90, 0});
    disc(p, 64, 64, 60, {230, 90, 90, 255});
    disc(p, 64, 64, 40, {250, 240, 220, 255});
    disc(p, 64, 64, 16, {230, 90, 90, 255});
    for (Rgba& c : p.px)
        if (!c.a) c = Rgba{230, 90, 90, 0};
    return writeJpeg(dir + "/data/menu/badge.jpg", p, 92) && writeTgaAlpha(dir + "/data/menu/_badge.tga", p);
}

bool writeSparkle(const std::string& dir) {
    // Six pictures stacked vertically: load as "data/menu/sparkle.tga|600|6".
    const int size = 48, count = 6;
    Picture p(size, size * count, {0, 0, 0, 0});
    for (int i = 0; i < count; ++i) {
        Picture f(size, size, {0, 0, 0, 0});
        const float r = 6.0f + 3.0f * (float)i;
        disc(f, 24, 24, r, {255, 250, 200, 255});
        disc(f, 24, 24, r * 0.5f, {255, 255, 255, 255});
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) p.at(x, i * size + y) = f.at(x, y);
    }
    return writeTga24(dir + "/data/menu/sparkle.tga", p, true) &&
           writeTgaAlpha(dir + "/data/menu/_sparkle.tga", p);
}

}  // namespace

SD_GENERATOR(pictures) {
    if (!sdMakeDirs(outDir + "/data/menu") || !sdMakeDirs(outDir + "/data/logo")) return false;
    return writeBackground(outDir) && writeLogo(outDir) && writeButton(outDir) && writeStar(outDir) &&
           writeBadge(outDir) && writeSparkle(outDir);
}
