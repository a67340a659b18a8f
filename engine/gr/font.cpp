/*
 * Loads bitmap fonts, measures text and lays it out glyph by glyph. A font is found in the sprite
 * table by atlas name or created there, and its glyph text is parsed after the atlas is set up,
 * because parsing needs the atlas size. Measuring and drawing read the same packed glyph words, so
 * widths and pen movement agree. walkText serves the 1:1 draw calls, while scaled text has its own
 * loop with a floating-point pen. Codes below 33 draw nothing and advance by the space width.
 */
#include "engine/gr/font.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "engine/app/log.h"
#include "engine/file/file.h"
#include "engine/gr/blit.h"
#include "engine/util/str.h"
#include "platform/platform.h"

// Sign and magnitude are stored apart, so the limits are the same both ways: -20 becomes -15.
// Width 10, pre -2, post 1 packs to 0x0A + 0x40 + 0x100 + 0x1000 = 0x114A.
uint16_t grPackGlyph(int width, int pre, int post) {
    if (width < 0) width = 0;
    if (width > 63) width = 63;
    const int preMag = std::abs(pre) > 15 ? 15 : std::abs(pre);
    const int postMag = std::abs(post) > 15 ? 15 : std::abs(post);
    return (uint16_t)(width | (pre < 0 ? 0x40 : 0) | (preMag << 7) | (post < 0 ? 0x800 : 0) | (postMag << 12));
}

CGraphFont::~CGraphFont() {
    std::free(positions);
    std::free(glyphs);
}

// Maps a style to a row by how many the atlas has. With two rows, styles 0 and 1 share the first;
// with three, styles 0 and 1 share the first, 2 takes the second and 3 the third; with four or
// more, the style is the row.
int CGraphFont::StyleRow(int style) const {
    const int styles = frameCount < 1 ? 1 : frameCount;
    int row;
    if (styles == 1) row = 0;
    else if (styles == 2) row = style >= 2 ? 1 : 0;
    else if (styles == 3) row = style >= 1 ? style - 1 : style;
    else row = style;
    // A style beyond the atlas would read below it.
    if (row < 0) row = 0;
    if (row > styles - 1) row = styles - 1;
    return row;
}

static bool hasNumberAfter(const char* s, int pos, int len) {
    for (int i = pos; i < len; ++i)
        if ((s[i] >= '0' && s[i] <= '9') || s[i] == '-') return true;
    return false;
}

// Rebuilds the tables from scratch, so it can run again on the same font. Null or empty text still
// yields 256 zeroed entries, line height 0 and one style. If an allocation fails, tableSize
// becomes 0 and Glyph returns 0 for any code.
void CGraphFont::ParseGlyphs(const char* text, int length) {
    std::free(positions);
    std::free(glyphs);
    positions = nullptr;
    glyphs = nullptr;
    tableSize = 256;
    clipX1 = clipY1 = 0;
    frameCount = 1;
    if (!text || length < 0) length = 0;

    int pos = 0;
    int lineHeight = 0, count = 0;
    if (length > 0) {
        // The first header number is read past and dropped; the next two are the line height and
        // the glyph count.
        strReadNumber(text, length, &pos);
        lineHeight = strReadNumber(text, length, &pos);
        count = strReadNumber(text, length, &pos);
    }
    // The line height ends up in the 16-bit signed clipY1, hence the upper limit.
    if (lineHeight < 0) lineHeight = 0;
    if (lineHeight > 32767) lineHeight = 32767;
    if (count < 0) count = 0;
    // The larger table has an entry for every char16_t value. The glyph count decides the size,
    // not the highest code used.
    tableSize = count > 256 ? 65536 : 256;
    positions = (sGlyphPos*)std::calloc((size_t)tableSize, sizeof(sGlyphPos));
    glyphs = (uint16_t*)std::calloc((size_t)tableSize, sizeof(uint16_t));
    if (!positions || !glyphs) {
        std::free(positions);
        std::free(glyphs);
        positions = nullptr;
        glyphs = nullptr;
        tableSize = 0;
        return;
    }
    if (pos < length && text[pos] == '\n') ++pos;

    int maxY = 0;
    char line[257];
    for (int n = 0; n < count && pos < length; ++n) {
        const int got = strReadLine(text, length, &pos, line, 256);
        if (got < 0) break;
        const int ll = (int)std::strlen(line);
        int lp = 0;
        const int code = strReadNumber(line, ll, &lp);
        const int x = strReadNumber(line, ll, &lp);
        const int y = strReadNumber(line, ll, &lp);
        const int n4 = strReadNumber(line, ll, &lp);
        const int n5 = strReadNumber(line, ll, &lp);
        // A five-number line is code, x, y, width and a value that is ignored; a six-number line
        // is code, x, y, pre, width, post. So "65 10 0 8 0" has width 8, and "65 10 0 1 8 1" has
        // width 8 with 1 on either side.
        int pre = 0, width = n4, post = 0;
        // Six numbers only when a sixth one is really there.
        if (hasNumberAfter(line, lp, ll)) {
            pre = n4;
            width = n5;
            post = strReadNumber(line, ll, &lp);
        }
        // A code past the table ends the parse, so later lines are not read; a negative code loses
        // just its own line.
        if (code >= tableSize) break;
        if (code < 0) continue;  // would land before the table
        // Limited here as well as in grPackGlyph, because the atlas bounds test below uses the
        // width.
        if (width < 0) width = 0;
        if (width > 63) width = 63;
        // Every line counts for the style count, also one cleared below.
        if (y > maxY) maxY = y;
        // Positions are stored in 16 bits and the cell must end inside the atlas width. A rejected
        // glyph becomes all zero: it draws nothing and does not move the pen.
        if (x < 0 || y < 0 || x > 65535 || y > 65535 || x + width > this->width) {
            positions[code] = sGlyphPos{0, 0};
            glyphs[code] = 0;
            continue;
        }
        positions[code] = sGlyphPos{(uint16_t)x, (uint16_t)y};
        glyphs[code] = grPackGlyph(width, pre, post);
    }
    clipY1 = (int16_t)lineHeight;
    clipX1 = (int16_t)(lineHeight / 2);
    // The style count is the atlas height over line height plus the largest glyph y, rounded to
    // nearest. With line height 20, largest y 0 and an atlas 62 high, 3.1 gives 3 styles. The cap
    // keeps it within the 16-bit frameCount.
    const int64_t block = (int64_t)lineHeight + maxY;
    int styles = 1;
    if (block > 0) {
        const double s = std::nearbyint((double)height / (double)block);
        styles = s < 1 ? 1 : (s > 65535 ? 65535 : (int)s);
    }
    frameCount = (uint16_t)styles;
}

// A missing or empty glyph file still goes through ParseGlyphs, so the font gets blank tables
// instead of stale ones. The file data can be freed afterwards because the parser keeps no pointer
// into it.
void CGraphFont::LoadGlyphs() {
    char name[260];
    strChangeExt(file, "fh", name, sizeof name);
    uint8_t* data = nullptr;
    const int32_t size = fileLoad(name, &data);
    if (data && size > 0) ParseGlyphs((const char*)data, size);
    else ParseGlyphs(nullptr, 0);
    if (data) memFree(data);
}

CGraphFont* grLoadFont(const char* atlasFile, const char* alphaFile) {
    if (!atlasFile || !atlasFile[0]) return nullptr;
    if (CSpriteExt* found = grFindSprite(atlasFile)) {
        CGraphFont* f = dynamic_cast<CGraphFont*>(found);
        if (!f) return nullptr;  // that name is a plain sprite
        // Each successful load takes a reference, so each one needs its own grReleaseFont.
        f->refCount = f->refCount + 1;
        return f;
    }
    CGraphFont* f = new CGraphFont();
    // This has to come before LoadGlyphs, which builds the glyph file's name from the sprite's
    // file and checks cells against its width. If the atlas fails to load, the caller still gets a
    // font after the message, but one whose glyphs are all blank.
    grInitSprite(f, alphaFile, atlasFile, atlasFile);
    if (f->width <= 0) appMessageBox("Font not found!", atlasFile, PLATMB_OK);
    f->LoadGlyphs();
    return f;
}

void grReleaseFont(CGraphFont* font) {
    if (font) grReleaseSprite(font);
}

int grGetLineHeight(const CGraphFont* font) { return font ? font->LineHeight() : 0; }

template <typename Ch>
static int textWidth(const CGraphFont* font, const Ch* text, int maxChars) {
    if (!font || !text) return 0;
    int w = 0;
    // The limit is tested before the character is read, so text cut by maxChars needs no
    // terminator.
    for (int i = 0; (maxChars < 0 || i < maxChars) && text[i]; ++i) {
        // Without the unsigned step a signed char above 127 would turn negative and count as a
        // space: byte 0xE9 must give 233, not -23.
        const int code = (int)(std::make_unsigned_t<Ch>)text[i];
        if (code < 33) {
            w += font->SpaceAdvance();
        } else {
            const uint16_t g = font->Glyph(code);
            w += grGlyphPre(g) + grGlyphWidth(g) + grGlyphPost(g);
        }
    }
    return w;
}

int grGetTextWidth(const CGraphFont* font, const char16_t* text, int maxChars) {
    return textWidth(font, text, maxChars);
}
int grGetTextWidthA(const CGraphFont* font, const char* text, int maxChars) { return textWidth(font, text, maxChars); }

// Any output pointer may be null. An unknown code reports zeros but keeps the line height, and y
// is the position in the first style row, without a style offset.
void grGetGlyphMetrics(const CGraphFont* font, int code, int* x, int* y, int* width, int* height, int* pre,
                       int* post) {
    int gx = 0, gy = 0, gw = 0, gh = 0, gp = 0, gq = 0;
    if (font) {
        gh = font->LineHeight();
        if (code >= 0 && code < font->tableSize && font->glyphs) {
            const uint16_t g = font->glyphs[code];
            gx = font->positions[code].x;
            gy = font->positions[code].y;
            gw = grGlyphWidth(g);
            gp = grGlyphPre(g);
            gq = grGlyphPost(g);
        }
    }
    if (x) *x = gx;
    if (y) *y = gy;
    if (width) *width = gw;
    if (height) *height = gh;
    if (pre) *pre = gp;
    if (post) *post = gq;
}

namespace {

// Text positions and scales come from data.  Far outside any target the
// text is clipped away anyway, so they are held to a range in which the
// layout sums cannot overflow.
constexpr int kTextCoordLimit = 1 << 24;

int clampCoord(int v) { return v < -kTextCoordLimit ? -kTextCoordLimit : (v > kTextCoordLimit ? kTextCoordLimit : v); }

int roundClamped(float v) {
    // NaN fails both range tests below, and converting it to int would be undefined.
    if (std::isnan(v)) return 0;
    if (v < (float)-kTextCoordLimit) return -kTextCoordLimit;
    if (v > (float)kTextCoordLimit) return kTextCoordLimit;
    return (int)std::nearbyintf(v);
}

// Returns the top edge of the line: y 100 with height 20 gives 90 centred, 80 for bottom and 100
// for top alignment. Style 3 sits one pixel lower. For scaled text the height passed in is already
// scaled.
int alignTop(int y, int lineHeight, int yalign, int style) {
    y = clampCoord(y);
    lineHeight = clampCoord(lineHeight);
    int top = yalign == 0 ? y - lineHeight / 2 : (yalign > 0 ? y - lineHeight : y);
    if (style == 3) ++top;
    return top;
}

// Walks the text at 1:1 and hands every glyph cell to draw(x, y, cellX, cellY, w, h).
template <typename Ch, typename Draw>
void walkText(CGraphFont* font, int x, int y, const Ch* text, int style, int xalign, int yalign, Draw draw) {
    if (!font || !text || !font->glyphs) return;
    const int lh = font->LineHeight();
    const int rowY = lh * font->StyleRow(style);
    // Left-aligned text needs no width.
    const int tw = xalign < 0 ? 0 : textWidth(font, text, -1);
    x = clampCoord(x);
    int pen = xalign == 0 ? x - tw / 2 : (xalign > 0 ? x - tw : x);
    const int top = alignTop(y, lh, yalign, style);
    for (int i = 0; text[i]; ++i) {
        const int code = (int)(std::make_unsigned_t<Ch>)text[i];
        if (code < 33) {
            pen += font->SpaceAdvance();
            continue;
        }
        const uint16_t g = font->Glyph(code);
        const int pre = grGlyphPre(g), w = grGlyphWidth(g);
        // Glyph returns 0 for codes outside the table, so the width test also keeps positions from
        // being indexed out of range.
        if (w > 0) draw(pen + pre, top, (int)font->positions[code].x, (int)font->positions[code].y + rowY, w, lh);
        pen += pre + w + grGlyphPost(g);
    }
}

}  // namespace

void grDrawText(CGraphFont* font, int x, int y, const char16_t* text, int style, int xalign, int yalign) {
    walkText(font, x, y, text, style, xalign, yalign, [&](int dx, int dy, int cx, int cy, int w, int h) {
        grDrawRegion(dx, dy, w, h, font, cx, cy, 0);
    });
}

void grDrawTextA(CGraphFont* font, int x, int y, const char* text, int style, int xalign, int yalign) {
    walkText(font, x, y, text, style, xalign, yalign, [&](int dx, int dy, int cx, int cy, int w, int h) {
        grDrawRegion(dx, dy, w, h, font, cx, cy, 0);
    });
}

void grDrawTextMat(sMaterial material, CGraphFont* font, int x, int y, const char16_t* text, sColor colour, int style,
                   int xalign, int yalign) {
    walkText(font, x, y, text, style, xalign, yalign, [&](int dx, int dy, int cx, int cy, int w, int h) {
        grDrawMatStretch(material, dx, dy, w, h, font, cx, cy, w, h, colour, 0);
    });
}

void grDrawTextScaled(sMaterial material, CGraphFont* font, int x, int y, float scaleX, float scaleY,
                      const char16_t* text, sColor colour, int style, int xalign, int yalign) {
    if (!font || !text || !font->glyphs || scaleX == 0.0f || scaleY == 0.0f) return;
    const int lh = font->LineHeight();
    const int rowY = lh * font->StyleRow(style);
    // The height is rounded once for the whole line, so all its glyphs share the same top and
    // height.
    const int H = roundClamped((float)lh * scaleY);
    const float tw = xalign < 0 ? 0.0f : (float)textWidth(font, text, -1);
    x = clampCoord(x);
    float pen = (float)x;
    if (xalign == 0) pen = (float)x - scaleX * tw * 0.5f;
    else if (xalign > 0) pen = (float)x - scaleX * tw;
    const int top = alignTop(y, H, yalign, style);
    for (int i = 0; text[i]; ++i) {
        const int code = (int)text[i];
        if (code < 33) {
            pen += (float)font->SpaceAdvance() * scaleX;
            continue;
        }
        const uint16_t g = font->Glyph(code);
        const int pre = grGlyphPre(g), w = grGlyphWidth(g), post = grGlyphPost(g);
        if (w > 0) {
            // Rounding applies to the glyph's position, not to the pen, so errors do not add up
            // along the text. An advance of 9 at scale 0.5 moves the pen 4.5, and two glyphs take
            // exactly 9 pixels.
            const int dx = roundClamped((float)pre * scaleX + pen);
            const int dw = roundClamped((float)w * scaleX);
            grDrawMatStretch(material, dx, top, dw, H, font, font->positions[code].x, font->positions[code].y + rowY, w,
                             lh, colour, 0);
        }
        pen += (float)(pre + w + post) * scaleX;
    }
}
