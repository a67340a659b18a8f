// Text for the painter: FreeType glyphs blended as coverage.
#include "tools/sampledata/sd_canvas.h"

#include <string>

#ifdef SD_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace {

#ifdef SD_HAVE_FREETYPE
// Owns one FreeType library and one face for the length of a sdText() call. If either step fails,
// face stays null, which the caller tests. The face is closed before the library it came from.
struct TextFace {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    explicit TextFace(const char* file) {
        if (FT_Init_FreeType(&lib)) return;
        const std::string path = std::string("/usr/share/fonts/truetype/dejavu/") + file;
        if (FT_New_Face(lib, path.c_str(), 0, &face)) face = nullptr;
    }
    ~TextFace() {
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
};
#endif

}  // namespace

void sdText(SdCanvas& c, const char* s, float cx, float baseline, int pixels, SdCol fill, SdCol outlineColour,
            int outline, bool bold) {
#ifdef SD_HAVE_FREETYPE
    TextFace tf(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    if (!tf.face) return;
    FT_Set_Pixel_Sizes(tf.face, 0, (FT_UInt)pixels);
    int width = 0;
    // Advances are in 1/64 pixel, so the shift gives whole pixels, the same step the drawing pass
    // uses; otherwise the text would drift off centre. A character that fails to load adds no
    // width here and is skipped there.
    for (const char* p = s; *p; ++p)
        if (!FT_Load_Char(tf.face, (FT_ULong)(unsigned char)*p, FT_LOAD_DEFAULT)) width += (int)(tf.face->glyph->advance.x >> 6);
    const int left = (int)std::lround(cx - width / 2.0f);
    auto pass = [&](int ox, int oy, SdCol col) {
        int pen = left;
        for (const char* p = s; *p; ++p) {
            if (FT_Load_Char(tf.face, (FT_ULong)(unsigned char)*p, FT_LOAD_RENDER)) continue;
            const FT_GlyphSlot g = tf.face->glyph;
            for (unsigned r = 0; r < g->bitmap.rows; ++r)
                for (unsigned q = 0; q < g->bitmap.width; ++q) {
                    const float cover = g->bitmap.buffer[r * g->bitmap.pitch + q] / 255.0f;
                    // bitmap_top counts upwards from the baseline while canvas rows count
                    // downwards, hence the subtraction.
                    c.blend(pen + g->bitmap_left + (int)q + ox, (int)baseline - g->bitmap_top + (int)r + oy, col, cover);
                }
            pen += (int)(g->advance.x >> 6);
        }
    };
    // Stamps the text at each offset within a rough disc. Width 1 allows a squared distance up to
    // 2, so all nine offsets count; width 2 allows up to 5, which drops the corners at 8. The fill
    // comes last to cover the middle.
    if (outline > 0)
        for (int oy = -outline; oy <= outline; ++oy)
            for (int ox = -outline; ox <= outline; ++ox)
                if (ox * ox + oy * oy <= outline * outline + 1) pass(ox, oy, outlineColour);
    pass(0, 0, fill);
#else
    (void)c, (void)s, (void)cx, (void)baseline, (void)pixels, (void)fill, (void)outlineColour, (void)outline, (void)bold;
#endif
}
