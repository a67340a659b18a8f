// Bitmap fonts: an atlas sprite plus a glyph file (extension "fh").
//
// A font is a sprite (shared by name, reference counted in the sprite
// table) with glyph tables.  The atlas may hold several copies of the glyph
// set stacked vertically, one per style; a draw call picks the style.
// The line height lives in clipY1, the space advance (line height / 2) in
// clipX1 and the style count in frameCount, fields a font never uses as a
// render target.
#pragma once

#include <cstdint>

#include "engine/gr/material.h"
#include "engine/gr/sprite.h"
#include "engine/util/helpers.h"

struct sGlyphPos {
    uint16_t x;
    uint16_t y;
};

// Glyph word: bits 0-5 width, bit 6 pre sign, 7-10 pre magnitude, bit 11
// post sign, 12-15 post magnitude.
inline int grGlyphWidth(uint16_t g) { return g & 63; }
inline int grGlyphPre(uint16_t g) { return (g & 0x40) ? -((g >> 7) & 15) : ((g >> 7) & 15); }
inline int grGlyphPost(uint16_t g) { return (g & 0x800) ? -((g >> 12) & 15) : ((g >> 12) & 15); }
uint16_t grPackGlyph(int width, int pre, int post);  // cuts to 63 and 15

class CGraphFont : public CSpriteExt {
public:
    CGraphFont() = default;
    ~CGraphFont() override;

    int tableSize = 256;
    sGlyphPos* positions = nullptr;  // [tableSize]
    uint16_t* glyphs = nullptr;      // [tableSize]

    // Reads the glyph file beside the atlas ("fh" extension).
    void LoadGlyphs();
    // Parses glyph-file text; the atlas size (width, height) must be set.
    void ParseGlyphs(const char* text, int length);

    int LineHeight() const { return clipY1; }
    int SpaceAdvance() const { return clipX1; }
    int StyleCount() const { return frameCount; }
    uint16_t Glyph(int code) const { return (code >= 0 && code < tableSize && glyphs) ? glyphs[code] : 0; }
    // The atlas row a style draws from.
    int StyleRow(int style) const;
};

CGraphFont* grLoadFont(const char* atlasFile, const char* alphaFile);
void grReleaseFont(CGraphFont* font);
int grGetLineHeight(const CGraphFont* font);
// Width of the text up to its end or maxChars characters (negative: all).
int grGetTextWidth(const CGraphFont* font, const char16_t* text, int maxChars);
int grGetTextWidthA(const CGraphFont* font, const char* text, int maxChars);
void grGetGlyphMetrics(const CGraphFont* font, int code, int* x, int* y, int* width, int* height, int* pre, int* post);

// xalign: 0 centre on x, positive end at x, negative start at x.
// yalign: 0 centre the line on y, positive bottom at y, negative top at y.
void grDrawText(CGraphFont* font, int x, int y, const char16_t* text, int style, int xalign, int yalign);
void grDrawTextA(CGraphFont* font, int x, int y, const char* text, int style, int xalign, int yalign);
void grDrawTextMat(sMaterial material, CGraphFont* font, int x, int y, const char16_t* text, sColor colour, int style,
                   int xalign, int yalign);
void grDrawTextScaled(sMaterial material, CGraphFont* font, int x, int y, float scaleX, float scaleY,
                      const char16_t* text, sColor colour, int style, int xalign, int yalign);
