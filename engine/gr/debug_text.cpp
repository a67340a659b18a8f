/*
 * Packs the glyph art into a constant table of 3-bit rows at compile time and draws text from it
 * straight into a pixel buffer, so no set-up call is needed. The art strings sit in character
 * order from space (32), and the lookup relies on that order. Drawing fetches each character's
 * rows through the lookup, then tests every bit against the clip rectangle before writing.
 */
#include "engine/gr/debug_text.h"

namespace {

// Three columns by five rows per glyph, '#' set, top row first.
constexpr const char* kGlyphArt[95] = {
    "...............",  // space
    ".#..#..#.....#.",  // !
    "#.##.#.........",  // "
    "#.####.####.#.#",  // #
    ".####.###.####.",  // $
    "#.#..#.#..#..#.",  // %  (approximation)
    ".#.#.#.#.#.##.#",  // &
    ".#..#..........",  // '
    "..#.#.#.#...#..",  // (
    "#....#.#.#.#...",  // )  (approximation)
    "#.#.#.#.#......",  // *
    "....#.###.#....",  // +
    "..........#.#..",  // ,
    "......###......",  // -
    ".............#.",  // .
    "..#..#.#..#.#..",  // /
    "####.##.##.####",  // 0
    ".#.##..#..#.###",  // 1
    "###..#####..###",  // 2
    "###..####..####",  // 3
    "#.##.####..#..#",  // 4
    "####..###..####",  // 5
    "####..####.####",  // 6
    "###..#..#..#..#",  // 7
    "####.#####.####",  // 8
    "####.####..####",  // 9
    "....#.....#....",  // :
    "....#.....#.#..",  // ;
    "..#.#.#...#...#",  // <
    "...###...###...",  // =
    "#...#...#.#.#..",  // >
    "###..#.#.....#.",  // ?
    "####.####..###.",  // @  (approximation)
    ".#.#.#####.##.#",  // A
    "##.#.###.#.###.",  // B
    ".###..#..#...##",  // C
    "##.#.##.##.###.",  // D
    "####..###..####",  // E
    "####..###..#...",  // F
    ".###..#.##.#.##",  // G
    "#.##.#####.##.#",  // H
    "###.#..#..#.###",  // I
    "..#..#..##.#.#.",  // J
    "#.##.###.#.##.#",  // K
    "#..#..#..#..###",  // L
    "#.#####.##.##.#",  // M
    "##.#.##.##.##.#",  // N
    ".#.#.##.##.#.#.",  // O
    "##.#.###.#..#..",  // P
    ".#.#.##.##.#.##",  // Q  (approximation)
    "##.#.###.#.##.#",  // R
    ".###...#...###.",  // S  (approximation)
    "###.#..#..#..#.",  // T
    "#.##.##.##.####",  // U
    "#.##.##.##.#.#.",  // V
    "#.##.##.######.",  // W  (approximation)
    "#.##.#.#.#.##.#",  // X
    "#.##.#.#..#..#.",  // Y
    "###..#.#.#..###",  // Z
    "##.#..#..#..##.",  // [
    "#..#...#...#..#",  // backslash
    ".##..#..#..#.##",  // ]
    ".#.#.#.........",  // ^
    "............###",  // _
    "#...#..........",  // `
};

// The left column lands in bit 2, so "#.#" gives 4 | 1 = 5. The row's first character must be
// inside the string or be its terminator, which artHasRow checks beforehand.
constexpr uint8_t rowBits(const char* art, int row) {
    uint8_t v = 0;
    for (int c = 0; c < 3; ++c) {
        const char ch = art[row * 3 + c];
        if (ch == '#') v = (uint8_t)(v | (4 >> c));
        if (ch == 0) return v;  // short art: the rest stays clear
    }
    return v;
}

// Looks only at the characters before the row: row 2 needs indexes 0 to 5 to be non-zero, so
// reading index 6 stays in bounds.
constexpr bool artHasRow(const char* art, int row) {
    for (int i = 0; i < row * 3; ++i)
        if (art[i] == 0) return false;
    return true;
}

struct sGlyphTable {
    uint8_t rows[95][DEBUG_TEXT_GLYPH_H];
};

constexpr sGlyphTable makeTable() {
    sGlyphTable t{};
    for (int g = 0; g < 95; ++g) {
        // Slots after the last string are null pointers, which the helpers must not be given.
        const char* art = kGlyphArt[g] ? kGlyphArt[g] : "";
        for (int r = 0; r < DEBUG_TEXT_GLYPH_H; ++r) t.rows[g][r] = artHasRow(art, r) ? rowBits(art, r) : 0;
    }
    return t;
}

constexpr sGlyphTable kGlyphs = makeTable();

}  // namespace

// Substitutions come before the range check because their codes lie above 96. For example 'a' (97)
// becomes 'A' (65) and returns entry 33.
const uint8_t* grDebugGlyph(unsigned char ch) {
    if (ch >= 'a' && ch <= 'z') ch = (unsigned char)(ch - 'a' + 'A');
    if (ch == '{') ch = '(';
    if (ch == '}') ch = ')';
    if (ch == '|') ch = '!';
    if (ch == '~') ch = '-';
    if (ch < 32 || ch > 96) return nullptr;
    return kGlyphs.rows[ch - 32];
}

void grDebugTextDraw(uint16_t* pixels, ptrdiff_t pitch, int cx0, int cy0, int cx1, int cy1, int x, int y,
                     const char* text, int maxChars, uint16_t colour) {
    if (!pixels || !text) return;
    // Wider than int, so advancing from an x near the int limit cannot overflow.
    long long pen = x;
    // The count is tested first, so text holding maxChars characters needs no terminator.
    for (int i = 0; i < maxChars && text[i]; ++i, pen += DEBUG_TEXT_CELL_W) {
        const uint8_t* g = grDebugGlyph((unsigned char)text[i]);
        // The loop header still advances the pen, so an unknown character, a newline included,
        // leaves a blank cell.
        if (!g) continue;
        for (int r = 0; r < DEBUG_TEXT_GLYPH_H; ++r) {
            const long long py = (long long)y + r;
            if (py < cy0 || py >= cy1) continue;
            for (int c = 0; c < DEBUG_TEXT_GLYPH_W; ++c) {
                const long long px = pen + c;
                // Clip bounds are the only guard on the write, so the rectangle must lie within
                // the buffer.
                if (px < cx0 || px >= cx1 || !(g[r] & (4 >> c))) continue;
                pixels[py * pitch + px] = colour;
            }
        }
    }
}
