// Bitmap fonts of the sample game, rendered from DejaVu with FreeType:
// a 32-bit TGA atlas (white or tinted glyphs, coverage in alpha) and its
// glyph file of six numbers per line.  Multi-style fonts keep every style
// on one row of glyphs, stacked one line height apart.
//
// The engine spaces words by half the line height.  Only a face whose own
// space is that wide keeps words one space apart, so the fonts come from
// the monospaced faces, with the line height as tall as the ink of the
// glyph set (which makes half of it the face's space at these sizes).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_image.h"

#ifdef SD_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

struct FontStyle {
    uint8_t r, g, b;
};

struct FontSpec {
    const char* name;  // data/fonts/<name>.tga and .fh
    const char* face;
    int pixels;
    int wrapWidth;  // 0: one row of glyphs
    std::vector<FontStyle> styles;
    const char* dir = "fonts";  // under data/
    bool jpeg = false;          // a JPEG atlas with its "_name.tga" alpha beside it
};

struct Cell {
    int code, x, y, pre, width, post;
    std::vector<uint8_t> cover;  // width x rows, top at (bitmapTop)
    int rows, top;
};

bool renderFont(FT_Library lib, const std::string& outDir, const FontSpec& spec) {
    FT_Face face;
    const std::string facePath = std::string("/usr/share/fonts/truetype/dejavu/") + spec.face;
    if (FT_New_Face(lib, facePath.c_str(), 0, &face)) {
        std::fprintf(stderr, "sampledata: cannot open %s\n", facePath.c_str());
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)spec.pixels);
    int ascent = 0, descent = 0;
    for (int code = 33; code <= 255; ++code) {
        if ((code >= 127 && code <= 160) || FT_Load_Char(face, (FT_ULong)code, FT_LOAD_RENDER)) continue;
        ascent = std::max(ascent, (int)face->glyph->bitmap_top);
        descent = std::max(descent, (int)face->glyph->bitmap.rows - (int)face->glyph->bitmap_top);
    }
    const int lineHeight = ascent + descent + 1;
    FT_Load_Char(face, ' ', FT_LOAD_DEFAULT);
    const int spaceAdvance = (int)(face->glyph->advance.x >> 6);
    if (spaceAdvance != lineHeight / 2)
        std::fprintf(stderr, "sampledata: %s: the space (%d) is not half the line height (%d)\n", spec.name,
                     spaceAdvance, lineHeight);

    std::vector<Cell> cells;
    int penX = 0, penY = 0;
    for (int code = 33; code <= 255; ++code) {
        if (code >= 127 && code <= 160) continue;  // 160 (no-break space) is listed by hand
        if (FT_Load_Char(face, (FT_ULong)code, FT_LOAD_RENDER)) continue;
        const FT_GlyphSlot g = face->glyph;
        Cell c;
        c.code = code;
        c.width = std::min((int)g->bitmap.width, 63);
        c.rows = (int)g->bitmap.rows;
        c.top = g->bitmap_top;
        const int advance = (int)(g->advance.x >> 6);
        c.pre = std::clamp((int)g->bitmap_left, -15, 15);
        c.post = std::clamp(advance - c.pre - c.width, -15, 15);
        c.cover.assign((size_t)c.width * c.rows, 0);
        for (int y = 0; y < c.rows; ++y)
            for (int x = 0; x < c.width; ++x)
                c.cover[(size_t)y * c.width + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        if (spec.wrapWidth && penX + c.width > spec.wrapWidth) {
            penX = 0;
            penY += lineHeight;
        }
        c.x = penX;
        c.y = penY;
        penX += c.width + 1;
        cells.push_back(std::move(c));
    }
    const int styles = (int)spec.styles.size();
    const int atlasW = spec.wrapWidth ? spec.wrapWidth : std::max(penX, 1);
    const int block = penY + lineHeight;
    const int atlasH = block * styles;
    SdPicture atlas(atlasW, atlasH, {0, 0, 0, 0});
    for (int s = 0; s < styles; ++s) {
        const FontStyle col = spec.styles[s];
        // Colour under the clear pixels too, so blending at the edges never pulls in black.
        for (size_t i = (size_t)atlasW * block * s; i < (size_t)atlasW * block * (s + 1); ++i)
            atlas.px[i] = {col.r, col.g, col.b, 0};
        for (const Cell& c : cells)
            for (int y = 0; y < c.rows; ++y) {
                const int ay = s * block + c.y + ascent - c.top + y;
                if (ay < 0 || ay >= atlasH) continue;
                for (int x = 0; x < c.width; ++x) {
                    SdRgba& p = atlas.at(c.x + x, ay);
                    p = {col.r, col.g, col.b, std::max(p.a, c.cover[(size_t)y * c.width + x])};
                }
            }
    }
    FT_Done_Face(face);

    std::string fh = "1 " + std::to_string(lineHeight) + " " + std::to_string(cells.size() + 1) + "\n";
    // The no-break space: the face's own, split over pre and post (15 each at most).
    const int nbsp = std::min(spaceAdvance, 30);
    fh += "160 0 0 " + std::to_string(nbsp / 2) + " 0 " + std::to_string(nbsp - nbsp / 2) + "\n";
    for (const Cell& c : cells) {
        char line[80];
        std::snprintf(line, sizeof line, "%d %d %d %d %d %d\n", c.code, c.x, c.y, c.pre, c.width, c.post);
        fh += line;
    }
    const std::string base = outDir + "/data/" + spec.dir + "/" + spec.name;
    if (spec.jpeg) return sdMakeDirs(outDir + "/data/" + spec.dir) && sdWriteJpegWithAlpha(base + ".jpg", atlas, 92) &&
                          sdWriteText(base + ".fh", fh);
    return sdWriteTga32(base + ".tga", atlas) && sdWriteText(base + ".fh", fh);
}

}  // namespace

SD_GENERATOR(fonts) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) return false;
    const FontSpec specs[] = {
        {"small", "DejaVuSansMono.ttf", 13, 512, {{255, 255, 255}}},
        {"large", "DejaVuSansMono-Bold.ttf", 30, 1024, {{255, 255, 255}}},
        // One style per button state: normal, active, pressed, disabled.
        {"menu", "DejaVuSansMono-Bold.ttf", 20, 0, {{255, 255, 255}, {255, 226, 110}, {255, 190, 60}, {150, 150, 150}}},
        // The animals' floating score texts over the park.
        {"exellent", "DejaVuSansMono-Bold.ttf", 18, 512, {{255, 222, 80}}},
        // The day's banners: big friendly letters that drop onto the park.
        {"bigfont", "DejaVuSansMono-Bold.ttf", 58, 1024, {{255, 196, 60}}, "font", true},
        // The tips' pages, dark on the light balloon.
        {"tips", "DejaVuSansMono-Bold.ttf", 15, 512, {{78, 48, 26}}},
        // The comics: the press-any-key prompt, the skip caption (a JPEG
        // atlas with its alpha beside it) and the speech boxes' dark ink.
        {"menu", "DejaVuSansMono-Bold.ttf", 20, 0, {{255, 255, 255}}, "font"},
        {"textfont", "DejaVuSansMono-Bold.ttf", 18, 512, {{255, 255, 255}}, "font", true},
        {"speech", "DejaVuSansMono-Bold.ttf", 18, 512, {{40, 34, 30}}, "font"},
        // The hidden-picture game's combo banners.
        {"font_exellent", "DejaVuSansMono-Bold.ttf", 34, 1024, {{255, 222, 80}}, "font"},
    };
    bool ok = true;
    for (const FontSpec& s : specs) ok = ok && renderFont(lib, outDir, s);
    FT_Done_FreeType(lib);
    return ok;
}

#else

SD_GENERATOR(fonts) {
    (void)outDir;
    std::fprintf(stderr, "sampledata: built without FreeType, no fonts written\n");
    return true;
}

#endif
