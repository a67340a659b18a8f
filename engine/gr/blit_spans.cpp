#include "engine/gr/blit_spans.h"

#include <cstring>

#include "engine/gr/sprite.h"

namespace {

// A table is kept when it skips at least a quarter of the pixels.
constexpr int kPayDivisor = 4;

// The rows are scanned a word at a time where a whole word is alike:
// alpha bytes eight at a time (clear: every high nibble 0; drawn: none 0),
// pixels four at a time (black: all 0; drawn: no 0).
struct sAlphaRows {
    const uint8_t* a;
    int width;
    bool Draws(int y, int x) const { return a[(size_t)y * width + x] >= 16; }
    int Word() const { return 8; }
    // 0: the word at x is all skipped, 1: all drawn, 2: mixed.
    int Kind(int y, int x) const {
        uint64_t w;
        std::memcpy(&w, a + (size_t)y * width + x, 8);
        const uint64_t hi = (w >> 4) & 0x0F0F0F0F0F0F0F0Full;
        if (hi == 0) return 0;
        const uint64_t zeroNibble = (hi - 0x0101010101010101ull) & ~hi & 0x8080808080808080ull;
        return zeroNibble == 0 ? 1 : 2;
    }
};

struct sPixelRows {
    const uint16_t* p;
    size_t pitch;
    bool Draws(int y, int x) const { return p[y * pitch + x] != 0; }
    int Word() const { return 4; }
    int Kind(int y, int x) const {
        uint64_t w;
        std::memcpy(&w, p + y * pitch + x, 8);
        if (w == 0) return 0;
        const uint64_t zeroLane = (w - 0x0001000100010001ull) & ~w & 0x8000800080008000ull;
        return zeroLane == 0 ? 1 : 2;
    }
};

// The end of the stretch from x whose pixels all draw (or all skip).
template <typename Rows>
int stretchEnd(const Rows& rows, int y, int x, int width, bool drawn) {
    const int word = rows.Word(), want = drawn ? 1 : 0;
    while (x < width) {
        if (x + word <= width && rows.Kind(y, x) == want) {
            x += word;
            continue;
        }
        if (rows.Draws(y, x) != drawn) break;
        ++x;
    }
    return x;
}

// Runs of pixels that draw, row by row; false when the table would not
// pay.
template <typename Rows>
bool buildList(sGrSpanList* list, int width, int rows, const Rows& src) {
    list->first.assign((size_t)rows + 1, 0);
    list->runs.clear();
    uint64_t drawn = 0;
    for (int y = 0; y < rows; ++y) {
        list->first[(size_t)y] = (uint32_t)list->runs.size();
        const size_t rowFirst = list->runs.size();
        int x = 0;
        while (x < width) {
            x = stretchEnd(src, y, x, width, false);
            if (x >= width) break;
            const int x0 = x;
            x = stretchEnd(src, y, x, width, true);
            // Joins the previous run across a short gap.
            if (list->runs.size() > rowFirst && x0 - list->runs.back().x1 < GR_SPAN_MIN_GAP) {
                drawn += (uint64_t)(x0 - list->runs.back().x1);
                list->runs.back().x1 = (uint16_t)x;
            } else {
                list->runs.push_back(sGrRun{(uint16_t)x0, (uint16_t)x});
            }
            drawn += (uint64_t)(x - x0);
        }
    }
    list->first[(size_t)rows] = (uint32_t)list->runs.size();
    const uint64_t total = (uint64_t)width * (uint64_t)rows;
    if (total == 0 || drawn > total - total / kPayDivisor) {
        list->first.clear();
        list->first.shrink_to_fit();
        list->runs.clear();
        list->runs.shrink_to_fit();
        return false;
    }
    list->runs.shrink_to_fit();
    return true;
}

}  // namespace

void grBuildSpans(CSprite* s) {
    if (!s) return;
    grFreeSpans(s);
    const int width = s->width, rows = s->loadedHeight;
    if (!s->pixels || width <= 0 || rows <= 0) return;
    sGrSpans* spans = new sGrSpans;
    bool any = false;
    if (s->alpha) any |= buildList(&spans->visible, width, rows, sAlphaRows{s->alpha, width});
    any |= buildList(&spans->nonBlack, width, rows, sPixelRows{s->pixels, (size_t)(s->pitch / 2)});
    if (any) s->spans = spans;
    else delete spans;
}

void grFreeSpans(CSprite* s) {
    if (!s || !s->spans) return;
    delete s->spans;
    s->spans = nullptr;
}
