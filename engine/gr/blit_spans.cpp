#include "engine/gr/blit_spans.h"

#include "engine/gr/sprite.h"

namespace {

// A table is kept when it skips at least a quarter of the pixels.
constexpr int kPayDivisor = 4;

// Runs of pixels for which draws(x) holds, row by row; false when the
// table would not pay.
template <typename Draws>
bool buildList(sGrSpanList* list, int width, int rows, Draws draws) {
    list->first.assign((size_t)rows + 1, 0);
    list->runs.clear();
    uint64_t drawn = 0;
    for (int y = 0; y < rows; ++y) {
        list->first[(size_t)y] = (uint32_t)list->runs.size();
        const size_t rowFirst = list->runs.size();
        int x = 0;
        while (x < width) {
            while (x < width && !draws(y, x)) ++x;
            if (x >= width) break;
            const int x0 = x;
            while (x < width && draws(y, x)) ++x;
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
    if (s->alpha) {
        const uint8_t* a = s->alpha;
        any |= buildList(&spans->visible, width, rows,
                         [a, width](int y, int x) { return a[(size_t)y * width + x] >= 16; });
    }
    const uint16_t* p = s->pixels;
    const size_t pitch = s->pitch / 2;
    any |= buildList(&spans->nonBlack, width, rows, [p, pitch](int y, int x) { return p[y * pitch + x] != 0; });
    if (any) s->spans = spans;
    else delete spans;
}

void grFreeSpans(CSprite* s) {
    if (!s || !s->spans) return;
    delete s->spans;
    s->spans = nullptr;
}
