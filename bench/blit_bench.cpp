// Blit throughput per material on an 800x600 RGB565 target, against pixman
// doing the nearest equivalent on the same buffers, and the draw time of a
// busy frame.  At the end a table gives, for each pair, our speed over
// pixman's (above 1: ours is faster).
//
//   blit_bench [--benchmark_filter=...] [--benchmark_min_time=...]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gr/blit.h"
#include "engine/gr/blit_core.h"
#include "engine/gr/fill.h"
#include "engine/gr/font.h"
#include "engine/gr/material.h"
#include "engine/gr/sprite.h"
#include "tests/engine/draw_test_util.h"

#ifdef BENCH_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int kScreenW = 800, kScreenH = 600;

// ---------------------------------------------------------------- pictures

enum AlphaKind { ALPHA_NONE, ALPHA_REAL, ALPHA_NOISE };

// A memory sprite: noisy colours (never 0, so the key never hides work)
// and an alpha map that looks like a real sprite (a soft-edged blob: mostly
// clear or opaque, partial at the rim) or like noise.
SpritePtr makeSprite(int w, int h, AlphaKind kind, uint32_t seed) {
    std::vector<uint16_t> px((size_t)w * h);
    std::vector<uint8_t> alpha;
    Lcg r{seed};
    for (uint16_t& p : px) p = (uint16_t)(r.next() | 1);
    if (kind != ALPHA_NONE) {
        alpha.resize((size_t)w * h);
        const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.45, ry = h * 0.45;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t a;
                if (kind == ALPHA_NOISE) {
                    a = (uint8_t)r.next();
                } else {
                    // Distance to the rim in pixels, roughly: a 3-pixel soft edge.
                    const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                    const double d = (1.0 - std::sqrt(dx * dx + dy * dy)) * (rx < ry ? rx : ry);
                    a = d <= 0 ? 0 : d >= 3 ? 255 : (uint8_t)(d / 3 * 255);
                }
                alpha[(size_t)y * w + x] = a;
            }
    }
    return makePic(w, h, px, alpha, 0);
}

SpritePtr makeTarget() {
    SpritePtr t = makeSprite(kScreenW, kScreenH, ALPHA_NONE, 99);
    return t;
}

// ---------------------------------------------------------------- our blits

struct MatInfo {
    const char* name;
    sMaterial mat;
    uint32_t colour;
    const char* pixmanOp;  // the pixman pair for its full-screen blit
};

const MatInfo kMats[] = {
    {"copy_1230", {1, 2, 1, 30}, 0xFFFFFFFF, "src"},
    {"standard_2230", {2, 2, 1, 30}, 0xFFFFFFFF, "over_mask"},
    {"tinted_4430", {4, 4, 1, 30}, 0xC0E08040, "over_mask"},
    {"mapmul_2430", {2, 4, 1, 30}, 0xFFE08040, "over_mask"},
    {"mapconst_4230", {4, 2, 1, 30}, 0xC0FFFFFF, "over_mask"},
    {"flat_2330", {2, 3, 1, 30}, 0xFF40C080, "over_solid_mask"},
    {"const_3230", {3, 2, 1, 30}, 0x80FFFFFF, "over_const"},
    {"add_1231", {1, 2, 1, 31}, 0xFFFFFFFF, "add"},
    {"addmap_2231", {2, 2, 1, 31}, 0xFFFFFFFF, "add_mask"},
    {"addmapmul_2431", {2, 4, 1, 31}, 0xFFE08040, "add_mask"},
    {"addmul_1431", {1, 4, 1, 31}, 0xFFE08040, "add"},
};

bool matUsesMap(const sMaterial& m) { return m.alphaMode == 2 || m.alphaMode == 4; }

struct Shape {
    const char* name;
    int srcW, srcH;  // source size
    int dstW, dstH;  // box size; negative mirrors
    int x, y;
};

const Shape kShapes[] = {
    {"full", 800, 600, 800, 600, 0, 0},
    {"sprite64", 64, 64, 64, 64, 301, 203},
    {"sprite128", 128, 128, 128, 128, 301, 203},
    {"scaled1.5", 256, 256, 384, 384, 150, 100},
    {"scaled0.5", 800, 600, 400, 300, 150, 100},
    {"mirrored", 800, 600, -800, 600, 0, 0},
};

void runOurs(benchmark::State& st, const MatInfo& mi, const Shape& sh, AlphaKind ak, int path) {
    SpritePtr target = makeTarget();
    SpritePtr src = makeSprite(sh.srcW, sh.srcH, matUsesMap(mi.mat) ? ak : ALPHA_NONE, 7);
    grSetTarget(target.get());
    grBlitSetPath(path);
    const sColor c(mi.colour);
    for (auto _ : st) {
        grDrawMatStretch(mi.mat, sh.x, sh.y, sh.dstW, sh.dstH, src.get(), 0, 0, sh.srcW, sh.srcH, c, 0);
        benchmark::DoNotOptimize(target->pixels);
        benchmark::ClobberMemory();
    }
    grBlitSetPath(BLITPATH_AUTO);
    grSetTarget(nullptr);
    const double px = (double)std::abs(sh.dstW) * std::abs(sh.dstH);
    st.counters["Mpix/s"] = benchmark::Counter(px * (double)st.iterations() / 1e6, benchmark::Counter::kIsRate);
}

// ---------------------------------------------------------------- pixman

#ifdef BENCH_HAVE_PIXMAN

pixman_image_t* pixImage(CSprite* s) {
    return pixman_image_create_bits(PIXMAN_r5g6b5, s->width, s->height, reinterpret_cast<uint32_t*>(s->pixels),
                                    s->pitch);
}
pixman_image_t* pixMask(CSprite* s) {
    return pixman_image_create_bits(PIXMAN_a8, s->width, s->height, reinterpret_cast<uint32_t*>(s->alpha),
                                    s->width);
}

// Maps destination pixels of the box onto the source, nearest sampling.
void pixSetScale(pixman_image_t* img, const Shape& sh) {
    if (!img) return;
    pixman_transform_t t;
    const double sx = (double)sh.srcW / std::abs(sh.dstW), sy = (double)sh.srcH / std::abs(sh.dstH);
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = pixman_double_to_fixed(sh.dstW < 0 ? -sx : sx);
    t.matrix[1][1] = pixman_double_to_fixed(sh.dstH < 0 ? -sy : sy);
    if (sh.dstW < 0) t.matrix[0][2] = pixman_int_to_fixed(sh.srcW);
    if (sh.dstH < 0) t.matrix[1][2] = pixman_int_to_fixed(sh.srcH);
    pixman_image_set_transform(img, &t);
    pixman_image_set_filter(img, PIXMAN_FILTER_NEAREST, nullptr, 0);
}

void runPixman(benchmark::State& st, const std::string& op, const Shape& sh, AlphaKind ak) {
    SpritePtr target = makeTarget();
    const bool masked = op == "over_mask" || op == "add_mask" || op == "over_solid_mask";
    SpritePtr src = makeSprite(sh.srcW, sh.srcH, masked ? ak : ALPHA_NONE, 7);
    pixman_image_t* dst = pixImage(target.get());
    pixman_image_t* s = nullptr;
    pixman_image_t* m = nullptr;
    pixman_op_t pop = PIXMAN_OP_OVER;
    if (op == "over_solid_mask") {
        const pixman_color_t col = {0x4040, 0xC0C0, 0x8080, 0xFFFF};
        s = pixman_image_create_solid_fill(&col);
    } else {
        s = pixImage(src.get());
    }
    if (masked) m = pixMask(src.get());
    if (op == "over_const") {
        const pixman_color_t half = {0, 0, 0, 0x8000};
        m = pixman_image_create_solid_fill(&half);
    }
    if (op == "src") pop = PIXMAN_OP_SRC;
    if (op == "add" || op == "add_mask") pop = PIXMAN_OP_ADD;
    const bool transformed = std::abs(sh.dstW) != sh.srcW || std::abs(sh.dstH) != sh.srcH || sh.dstW < 0 || sh.dstH < 0;
    if (transformed) {
        if (op != "over_solid_mask") pixSetScale(s, sh);
        if (masked) pixSetScale(m, sh);
    }
    const int bw = std::abs(sh.dstW), bh = std::abs(sh.dstH);
    for (auto _ : st) {
        pixman_image_composite32(pop, s, m, dst, 0, 0, 0, 0, sh.x, sh.y, bw, bh);
        benchmark::DoNotOptimize(target->pixels);
        benchmark::ClobberMemory();
    }
    if (m) pixman_image_unref(m);
    pixman_image_unref(s);
    pixman_image_unref(dst);
    st.counters["Mpix/s"] = benchmark::Counter((double)bw * bh * (double)st.iterations() / 1e6,
                                               benchmark::Counter::kIsRate);
}

#endif

// ---------------------------------------------------------------- a busy frame

// A font made in memory: 96 glyphs of 9 x 16 pixels, coverage in alpha.
struct BenchFont {
    std::unique_ptr<CGraphFont> font;
    BenchFont() {
        font.reset(new CGraphFont());
        const int w = 96 * 10, h = 16;
        font->width = (int16_t)w;
        font->height = (int16_t)h;
        font->loadedHeight = (int16_t)h;
        font->pitch = (uint16_t)(2 * w);
        font->pixels = (uint16_t*)std::calloc((size_t)w * h, 2);
        font->alpha = (uint8_t*)std::calloc((size_t)w * h, 1);
        Lcg r{5};
        for (int i = 0; i < w * h; ++i) {
            font->pixels[i] = 0xFFFF;
            const int k = r.range(0, 9);
            font->alpha[i] = k < 5 ? 0 : k < 8 ? 255 : (uint8_t)r.next();
        }
        std::string fh = "1 16 96\n";
        for (int i = 0; i < 96; ++i) fh += std::to_string(32 + i) + " " + std::to_string(i * 10) + " 0 0 9 1\n";
        font->ParseGlyphs(fh.data(), (int)fh.size());
    }
};

void runBusyFrame(benchmark::State& st) {
    SpritePtr target = makeTarget();
    SpritePtr background = makeSprite(kScreenW, kScreenH, ALPHA_NONE, 3);
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < 12; ++i) {
        const int size = 48 + 16 * (i % 7);
        sprites.push_back(makeSprite(size, size + 8 * (i % 3), ALPHA_REAL, 100 + i));
    }
    BenchFont font;
    struct Item {
        int sprite;
        sMaterial mat;
        uint32_t colour;
        int x, y, w, h;
    };
    const sMaterial mats[] = {{2, 2, 1, 30}, {2, 2, 1, 30}, {2, 2, 1, 30}, {4, 4, 1, 30},
                              {2, 4, 1, 30}, {4, 2, 1, 30}, {1, 4, 1, 31}, {2, 4, 1, 31}};
    std::vector<Item> items;
    Lcg r{42};
    for (int i = 0; i < 60; ++i) {
        Item it;
        it.sprite = r.range(0, 11);
        it.mat = mats[r.range(0, 7)];
        it.colour = 0xFF000000u | r.next();
        if (it.mat.alphaMode == 4) it.colour = (it.colour & 0x00FFFFFF) | 0xA0000000u;
        const CSprite* s = sprites[(size_t)it.sprite].get();
        const int kind = r.range(0, 5);  // a third scaled, one in six mirrored
        it.w = kind < 2 ? s->width * 3 / 2 : s->width;
        it.h = kind < 2 ? s->height * 3 / 2 : s->height;
        if (kind == 5) it.w = -it.w;
        it.x = r.range(-40, kScreenW - 40);
        it.y = r.range(-40, kScreenH - 40);
        items.push_back(it);
    }
    const char16_t* lines[10] = {u"Day 12  Goal 4500  Expert 6000", u"Cash 1234", u"The lion wants a shower!",
                                 u"Feed the penguins", u"Time 03:25", u"Bonus x2", u"Hospital",
                                 u"Music room", u"Press any key", u"Level complete"};
    // Lines of text, the last one cut, so that exactly 200 glyphs are drawn.
    std::vector<std::u16string> text;
    for (int i = 0, left = 200; left > 0; ++i) {
        std::u16string l = lines[i % 10];
        size_t cut = 0;
        int n = 0;
        while (cut < l.size() && n < left) n += l[cut++] > 32;
        l.resize(cut);
        left -= n;
        text.push_back(l);
    }
    st.counters["sprites"] = (double)items.size();
    st.counters["fills"] = 10;
    grSetTarget(target.get());
    for (auto _ : st) {
        grDraw(0, 0, background.get(), 0);
        for (const Item& it : items) {
            CSprite* s = sprites[(size_t)it.sprite].get();
            grDrawMatStretch(it.mat, it.x, it.y, it.w, it.h, s, 0, 0, s->width, s->height, sColor(it.colour), 0);
        }
        for (size_t i = 0; i < text.size(); ++i) {
            const int y = 20 + 22 * (int)i;
            if (i % 2) grDrawText(font.font.get(), 20 + 30 * (int)(i % 5), y, text[i].c_str(), 0, -1, -1);
            else grDrawTextMat(MAT_TINTED, font.font.get(), 400, y, text[i].c_str(), sColor(0xFFFFD040), 0, 0, -1);
        }
        for (int i = 0; i < 10; ++i) {
            const sColor c(i % 2 ? 0x80000000u : 0xFF30A050u);
            grFillRect(50 + 70 * i, 500, 110 + 70 * i, 540, c);
        }
        benchmark::DoNotOptimize(target->pixels);
        benchmark::ClobberMemory();
    }
    grSetTarget(nullptr);
    st.counters["glyphs"] = 200;
}

// ---------------------------------------------------------------- the ratio table

struct Pair {
    std::string ours, theirs;
};
std::vector<Pair> g_pairs;
std::map<std::string, double> g_speed;
double g_frameMs = -1;

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto it = r.counters.find("Mpix/s");
            if (it != r.counters.end() && r.run_type == Run::RT_Iteration) g_speed[r.benchmark_name()] = it->second;
            if (r.run_type == Run::RT_Iteration && r.benchmark_name() == "frame/busy_scene" && r.iterations > 0)
                g_frameMs = r.real_accumulated_time * 1000.0 / (double)r.iterations;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (g_frameMs >= 0)
            std::printf("\nbusy frame (background, 60 sprites, 200 glyphs, 10 fills): %.3f ms\n", g_frameMs);
        if (g_pairs.empty()) return;
        std::printf("\n%-46s %10s %10s %8s\n", "ours vs pixman", "ours", "pixman", "ratio");
        for (const Pair& p : g_pairs) {
            auto a = g_speed.find(p.ours), b = g_speed.find(p.theirs);
            if (a == g_speed.end() || b == g_speed.end() || b->second <= 0) continue;
            std::printf("%-46s %10.1f %10.1f %8.2f\n", p.ours.c_str(), a->second, b->second, a->second / b->second);
        }
        std::printf("(Mpix/s; ratio = ours / pixman, above 1 ours is faster)\n");
    }
};

const char* alphaName(AlphaKind k) { return k == ALPHA_NOISE ? "noise" : "real"; }
const char* pathName(int p) {
    return p == BLITPATH_PLAIN ? "plain" : p == BLITPATH_FAST ? "baseline" : p == BLITPATH_AVX2 ? "avx2" : "auto";
}

void registerAll() {
    for (const MatInfo& mi : kMats) {
        for (const Shape& sh : kShapes) {
            for (AlphaKind ak : {ALPHA_REAL, ALPHA_NOISE}) {
                if (!matUsesMap(mi.mat) && ak == ALPHA_NOISE) continue;
                std::vector<int> paths = {BLITPATH_AUTO};
                if (std::strcmp(sh.name, "full") == 0) paths = {BLITPATH_AUTO, BLITPATH_FAST, BLITPATH_PLAIN};
                for (int path : paths) {
                    std::string name = std::string("ours/") + mi.name + "/" + sh.name;
                    if (matUsesMap(mi.mat)) name += std::string("/") + alphaName(ak);
                    if (path != BLITPATH_AUTO) name += std::string("/") + pathName(path);
                    benchmark::RegisterBenchmark(name.c_str(), [mi, sh, ak, path](benchmark::State& st) {
                        runOurs(st, mi, sh, ak, path);
                    });
                }
#ifdef BENCH_HAVE_PIXMAN
                const bool paired = std::strcmp(sh.name, "full") == 0 ||
                                    std::strcmp(mi.name, "standard_2230") == 0 ||
                                    std::strcmp(mi.name, "add_1231") == 0;
                if (paired) {
                    std::string suffix = std::string("/") + sh.name;
                    if (matUsesMap(mi.mat)) suffix += std::string("/") + alphaName(ak);
                    const std::string ours = std::string("ours/") + mi.name + suffix;
                    const std::string theirs = std::string("pixman/") + mi.pixmanOp + suffix;
                    g_pairs.push_back({ours, theirs});
                    if (std::strcmp(sh.name, "full") == 0) g_pairs.push_back({ours + "/baseline", theirs});
                }
#endif
            }
        }
    }
#ifdef BENCH_HAVE_PIXMAN
    // Each pixman op once per shape and alpha kind used above.
    std::map<std::string, bool> seen;
    for (const Pair& p : g_pairs) {
        if (seen[p.theirs]) continue;
        seen[p.theirs] = true;
        const std::string rest = p.theirs.substr(7);  // op/shape[/alpha]
        const size_t a = rest.find('/');
        const std::string op = rest.substr(0, a);
        const size_t b = rest.find('/', a + 1);
        const std::string shape = rest.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
        const AlphaKind ak = b != std::string::npos && rest.substr(b + 1) == "noise" ? ALPHA_NOISE : ALPHA_REAL;
        for (const Shape& sh : kShapes)
            if (shape == sh.name)
                benchmark::RegisterBenchmark(p.theirs.c_str(),
                                             [op, sh, ak](benchmark::State& st) { runPixman(st, op, sh, ak); });
    }
#endif
    benchmark::RegisterBenchmark("frame/busy_scene", runBusyFrame)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("dispatched path: %s\n",
                grBlitPathAvailable(BLITPATH_AVX2) ? "avx2" : "baseline");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
