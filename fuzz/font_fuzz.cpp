// libFuzzer target for the font glyph tables: two bytes give the atlas
// size, the rest is the glyph file.  Parsing, metrics, widths and drawing
// every listed glyph must stay inside the tables and the atlas.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gr/blit.h"
#include "engine/gr/font.h"
#include "engine/gr/sprite.h"
#include "fuzz_util.h"
#include "tests/engine/draw_test_util.h"

namespace {

std::vector<uint16_t> noise(int n) {
    std::vector<uint16_t> px((size_t)n);
    for (int i = 0; i < n; ++i) px[(size_t)i] = (uint16_t)(i * 2654435761u >> 16);
    return px;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int w = 1 + data[0] % 128, h = 1 + data[1] % 64;
    CGraphFont* font = new CGraphFont();
    fillPic(font, w, h, noise(w * h), {}, 0);
    font->ParseGlyphs((const char*)data + 2, (int)(size - 2));
    CSpriteExt* target = new CSpriteExt();
    fillPic(target, 64, 32, noise(64 * 32), {}, 0);
    CSprite* old = grGetTarget();
    grSetTarget(target);
    std::u16string all;
    std::string narrow;
    for (int c = 1; c < 300; ++c) {
        int x, y, gw, gh, pre, post;
        grGetGlyphMetrics(font, c, &x, &y, &gw, &gh, &pre, &post);
        if (c < 256) narrow.push_back((char)c);
        all.push_back((char16_t)c);
    }
    all.push_back(0xFFFF);
    grGetTextWidth(font, all.c_str(), -1);
    grGetTextWidthA(font, narrow.c_str(), -1);
    grGetLineHeight(font);
    for (int style = 0; style < 5; ++style) {
        grDrawText(font, 3, 2, all.c_str(), style, style % 3 - 1, style % 3 - 1);
        grDrawTextA(font, -5, 20, narrow.c_str(), style, 0, 0);
        grDrawTextScaled(MAT_STANDARD, font, 10, 10, 0.5f + style, 1.5f, all.c_str(), sColor(0xFFFFFFFF), style, 1,
                         -1);
    }
    grSetTarget(old);
    delete target;
    delete font;
    return 0;
}
