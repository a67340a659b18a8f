// Blit throughput per material on an 800x600 RGB565 target, each against
// the peer that does the same work at its best, on the same buffers in the
// same run: pixman with a premultiplied a8r8g8b8 source for the alpha-map
// draws (converted once, outside the timing), SDL's colour and alpha
// modulation for the tinted ones, SDL's surface alpha for constant alpha.
// Then real frames: the draw calls of the sample game's main menu and of
// episode 3's busiest park, recorded once and replayed through ours,
// pixman and SDL; and the draw time of a busy synthetic frame.  At the end one table gives the ratios
// (ours over the peer's speed; above 1 ours is faster).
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

#include <SDL.h>

#include "bench/bench_game.h"
#include "bench/bench_park.h"
#include "engine/app/app.h"
#include "engine/gr/blit.h"
#include "engine/gr/blit_core.h"
#include "engine/gr/blit_spans.h"
#include "engine/gr/display.h"
#include "engine/gr/fill.h"
#include "engine/gr/font.h"
#include "engine/gr/material.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "frontend/front_game_screens.h"
#include "frontend/front_rand.h"
#include "frontend/main_menu.h"
#include "game/game_progress.h"
#include "game/level/game_screens.h"
#include "platform/platform.h"
#include "tests/engine/draw_test_util.h"

#ifdef BENCH_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

// The "full", "scaled0.5" and "mirrored" entries of kShapes repeat these numbers as literals, so a
// change here has to be made there as well.
constexpr int kScreenW = 800, kScreenH = 600;

// ---------------------------------------------------------------- pictures

enum AlphaKind { ALPHA_NONE, ALPHA_REAL, ALPHA_NOISE };

// A memory sprite: noisy colours (never 0, so the key never hides work)
// and an alpha map that looks like a real sprite (a soft-edged blob: mostly
// clear or opaque, partial at the rim) or like noise.
SpritePtr makeSprite(int w, int h, AlphaKind kind, uint32_t seed) {
    // The colours are drawn from the generator before the map, so one seed gives the same colours
    // whatever the alpha kind; only ALPHA_NONE leaves the map empty.
    std::vector<uint16_t> px((size_t)w * h);
    std::vector<uint8_t> alpha;
    Lcg r{seed};
    // Setting the lowest bit is what keeps a pixel from being 0, at the cost of making blue odd
    // everywhere.
    for (uint16_t& p : px) p = (uint16_t)(r.next() | 1);
    if (kind != ALPHA_NONE) {
        alpha.resize((size_t)w * h);
        // Radii of 45% leave a clear margin: for a width of 64, rx is 28.8 and the blob ends 3.2
        // pixels from each side.
        const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.45, ry = h * 0.45;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t a;
                if (kind == ALPHA_NOISE) {
                    a = (uint8_t)r.next();
                } else {
                    // Distance to the rim in pixels, roughly: a 3-pixel soft edge.
                    const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                    // The normalised distance is turned back into pixels with the smaller radius.
                    // With a radius of 28.8, a point at 0.95 of the way to the rim has d = 1.44
                    // and gets alpha 1.44 / 3 * 255 = 122.
                    const double d = (1.0 - std::sqrt(dx * dx + dy * dy)) * (rx < ry ? rx : ry);
                    a = d <= 0 ? 0 : d >= 3 ? 255 : (uint8_t)(d / 3 * 255);
                }
                alpha[(size_t)y * w + x] = a;
            }
    }
    SpritePtr s = makePic(w, h, px, alpha, 0);
    grBuildSpans(s.get());  // as a loaded picture has them
    return s;
}

// The target holds noise from a fixed seed, so each run that blends starts from the same
// destination pixels.
SpritePtr makeTarget() { return makeSprite(kScreenW, kScreenH, ALPHA_NONE, 99); }

// ---------------------------------------------------------------- peers' pixels

uint32_t widen5(uint32_t v) { return (v << 3) | (v >> 2); }
// The top bits are repeated at the bottom so that full intensity stays full: 63 gives 252 | 3 =
// 255, where a plain shift would stop at 252. In widen5, 31 likewise gives 248 | 7 = 255.
uint32_t widen6(uint32_t v) { return (v << 2) | (v >> 4); }

// One stored image of a sprite as 32-bit ARGB; alpha from the map, or
// from the key (0 clear) when there is none.  Premultiplied for pixman,
// straight for SDL.
std::vector<uint32_t> toArgb(const CSprite* s, int firstRow, int rows, bool premultiply) {
    // The result is packed without row padding, so whoever wraps it in an image must give a pitch
    // of width * 4 bytes, not the sprite's own pitch.
    std::vector<uint32_t> out((size_t)s->width * rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < s->width; ++x) {
            // The sprite's pitch is in bytes and may include padding, hence the division by 2 for
            // 16-bit pixels; the alpha map has one byte per pixel and rows of exactly width bytes.
            const uint16_t p = s->pixels[(size_t)(firstRow + y) * (s->pitch / 2) + x];
            uint32_t a = s->alpha ? s->alpha[(size_t)(firstRow + y) * s->width + x] : (p == 0 ? 0u : 255u);
            uint32_t r = widen5(p >> 11), g = widen6((p >> 5) & 63), b = widen5(p & 31);
            // Division by 255 rounds down, so no channel can exceed its alpha, as premultiplied
            // pixels require: 200 at alpha 128 becomes 25600 / 255 = 100.
            if (premultiply) r = r * a / 255, g = g * a / 255, b = b * a / 255;
            out[(size_t)y * s->width + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return out;
}

// The surface borrows the sprite's pixels: the sprite must outlive it, and SDL_FreeSurface leaves
// them alone. The height takes in all the images stacked in the sprite, so a sprite with several
// is one tall surface.
SDL_Surface* sdlTargetOf(CSprite* t) {
    return SDL_CreateRGBSurfaceWithFormatFrom(t->pixels, t->width, t->height * t->imageCount, 16, t->pitch,
                                              SDL_PIXELFORMAT_RGB565);
}

// ---------------------------------------------------------------- the fair twins

// How a peer does a material's work; `less` says where it does less.
enum TwinKind {
    TWIN_PIX_SRC565,      // pixman SRC, r5g6b5 to r5g6b5
    TWIN_PIX_OVER8888,    // pixman OVER, premultiplied a8r8g8b8
    TWIN_PIX_OVER8888_K,  // the same with a solid mask of the colour's alpha
    TWIN_PIX_SOLID_A8,    // pixman OVER, solid colour through the a8 alpha map
    TWIN_PIX_ADD565,      // pixman ADD, r5g6b5 source
    TWIN_PIX_ADD8888,     // pixman ADD, premultiplied a8r8g8b8
    TWIN_SDL_MOD,         // SDL blend of ARGB8888 with colour (and alpha) modulation
    TWIN_SDL_ALPHA565,    // SDL blend of an RGB565 surface with surface alpha
    TWIN_SDL_MOD_ADD,     // SDL additive blend with colour modulation
};

// One material under test with the colour it is drawn in and the peer it is measured against. The
// two names become parts of benchmark names; twin decides which runner does the peer's work and
// how.
struct MatInfo {
    const char* name;
    sMaterial mat;
    uint32_t colour;
    TwinKind twin;
    const char* twinName;
    const char* less;  // what the twin leaves out, or ""
};

// The digits in a name are the material's first, second and fourth values: {2, 4, 1, 30} is 2430.
// Colours carry an alpha below FF just in the rows whose first value is 3 or 4, where the constant
// alpha counts.
const MatInfo kMats[] = {
    {"copy_1230", {1, 2, 1, 30}, 0xFFFFFFFF, TWIN_PIX_SRC565, "pixman/src_565", ""},
    {"standard_2230", {2, 2, 1, 30}, 0xFFFFFFFF, TWIN_PIX_OVER8888, "pixman/over_8888", ""},
    {"tinted_4430", {4, 4, 1, 30}, 0xC0E08040, TWIN_SDL_MOD, "sdl/colour_alpha_mod", ""},
    {"mapmul_2430", {2, 4, 1, 30}, 0xFFE08040, TWIN_SDL_MOD, "sdl/colour_mod", ""},
    {"mapconst_4230", {4, 2, 1, 30}, 0xC0FFFFFF, TWIN_PIX_OVER8888_K, "pixman/over_8888_const", ""},
    {"flat_2330", {2, 3, 1, 30}, 0xFF40C080, TWIN_PIX_SOLID_A8, "pixman/over_solid_a8", ""},
    {"const_3230", {3, 2, 1, 30}, 0x80FFFFFF, TWIN_SDL_ALPHA565, "sdl/surface_alpha", ""},
    {"add_1231", {1, 2, 1, 31}, 0xFFFFFFFF, TWIN_PIX_ADD565, "pixman/add_565", ""},
    {"addmap_2231", {2, 2, 1, 31}, 0xFFFFFFFF, TWIN_PIX_ADD8888, "pixman/add_8888", ""},
    {"addmapmul_2431", {2, 4, 1, 31}, 0xFFE08040, TWIN_SDL_MOD_ADD, "sdl/add_colour_mod", ""},
    {"addmul_1431", {1, 4, 1, 31}, 0xFFE08040, TWIN_SDL_MOD_ADD, "sdl/add_colour_mod_565", ""},
};

// Decides three things together: whether the runners give the sprite an alpha map, whether
// registerAll adds the noise variant, and whether the alpha kind appears in the name.
bool matUsesMap(const sMaterial& m) { return m.alphaMode == 2 || m.alphaMode == 4; }
// This splits the twins between runSdl and runPixman. A new SDL kind has to be listed here, or it
// would go to runPixman and land in its default case.
bool twinIsSdl(TwinKind k) { return k == TWIN_SDL_MOD || k == TWIN_SDL_ALPHA565 || k == TWIN_SDL_MOD_ADD; }

// A source size and the box it is drawn into. x and y are the box's top-left corner even when a
// negative size mirrors it. registerAll compares the name with "full" to choose the code paths to
// run.
struct Shape {
    const char* name;
    int srcW, srcH;  // source size
    int dstW, dstH;  // box size; negative mirrors
    int x, y;
};

// Each box lies wholly inside the 800x600 target (the 384 pixel one ends at 534, 484), so the
// whole box can be counted as drawn pixels without clipping. A new shape should keep to that, or
// its rate comes out too high.
const Shape kShapes[] = {
    {"full", 800, 600, 800, 600, 0, 0},
    {"sprite64", 64, 64, 64, 64, 301, 203},
    {"sprite128", 128, 128, 128, 128, 301, 203},
    {"scaled1.5", 256, 256, 384, 384, 150, 100},
    {"scaled0.5", 800, 600, 400, 300, 150, 100},
    {"mirrored", 800, 600, -800, 600, 0, 0},
};

bool shapeMirrored(const Shape& sh) { return sh.dstW < 0 || sh.dstH < 0; }
// The mirror test is needed besides the sizes: -800 x 600 from 800 x 600 has equal absolute sizes
// but still cannot go through a plain blit.
bool shapeTransformed(const Shape& sh) {
    return std::abs(sh.dstW) != sh.srcW || std::abs(sh.dstH) != sh.srcH || shapeMirrored(sh);
}

// Call this after the timing loop, when the iteration count is final. kIsRate makes the library
// divide by the elapsed time, and RatioReporter looks the counter up by this exact name. Pixels of
// the box count even where the sprite is clear.
void setRate(benchmark::State& st, double pixelsPerIteration) {
    st.counters["Mpix/s"] =
        benchmark::Counter(pixelsPerIteration * (double)st.iterations() / 1e6, benchmark::Counter::kIsRate);
}

void runOurs(benchmark::State& st, const MatInfo& mi, const Shape& sh, AlphaKind ak, int path) {
    SpritePtr target = makeTarget();
    // runSdl and runPixman build their source with the same seed and the same rule for the map,
    // which is what makes the buffers equal on both sides of a ratio. Change the three together.
    SpritePtr src = makeSprite(sh.srcW, sh.srcH, matUsesMap(mi.mat) ? ak : ALPHA_NONE, 7);
    grSetTarget(target.get());
    // The path is global state of the blitter, so it is put back to BLITPATH_AUTO after the loop;
    // otherwise the next benchmarks would run on the forced path.
    grBlitSetPath(path);
    const sColor c(mi.colour);
    for (auto _ : st) {
        // Each iteration draws over the result of the one before, not over a fresh target; the
        // peers' loops do the same.
        grDrawMatStretch(mi.mat, sh.x, sh.y, sh.dstW, sh.dstH, src.get(), 0, 0, sh.srcW, sh.srcH, c, 0);
        // Together with ClobberMemory this makes the compiler treat the target's memory as read
        // and changed, so it cannot drop or move the drawing.
        benchmark::DoNotOptimize(target->pixels);
        benchmark::ClobberMemory();
    }
    grBlitSetPath(BLITPATH_AUTO);
    // The target sprite is destroyed on return, so the blitter must not keep pointing at it.
    grSetTarget(nullptr);
    setRate(st, (double)std::abs(sh.dstW) * std::abs(sh.dstH));
}

// SDL: the source as ARGB8888 (straight alpha) or RGB565, modulated.
void runSdl(benchmark::State& st, const MatInfo& mi, const Shape& sh, AlphaKind ak) {
    SpritePtr target = makeTarget();
    SpritePtr src = makeSprite(sh.srcW, sh.srcH, matUsesMap(mi.mat) ? ak : ALPHA_NONE, 7);
    SDL_Surface* dst = sdlTargetOf(target.get());
    // Declared outside the branch because the surface only borrows these pixels and reads them
    // throughout the timing loop.
    std::vector<uint32_t> argb;
    SDL_Surface* s = nullptr;
    if (src->alpha) {
        argb = toArgb(src.get(), 0, sh.srcH, false);
        s = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), sh.srcW, sh.srcH, 32, sh.srcW * 4,
                                               SDL_PIXELFORMAT_ARGB8888);
    } else {
        s = SDL_CreateRGBSurfaceWithFormatFrom(src->pixels, sh.srcW, sh.srcH, 16, src->pitch, SDL_PIXELFORMAT_RGB565);
        // The generated pixels are never 0, so the key hides nothing here; the blit still has to
        // test for it.
        SDL_SetColorKey(s, SDL_TRUE, 0);
    }
    const sColor c(mi.colour);
    // A surface made from RGB565 defaults to no blending, so the mode has to be set for surface
    // alpha to have an effect.
    SDL_SetSurfaceBlendMode(s, mi.twin == TWIN_SDL_MOD_ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    if (mi.twin != TWIN_SDL_ALPHA565) SDL_SetSurfaceColorMod(s, c.r, c.g, c.b);
    // The colour's alpha is applied just for the materials that take a constant alpha; for the
    // others the surface stays at full alpha.
    if (mi.mat.alphaMode == MAT_ALPHA_CONST || mi.mat.alphaMode == MAT_ALPHA_MAP_CONST) SDL_SetSurfaceAlphaMod(s, c.a);
    SDL_Rect sr{0, 0, sh.srcW, sh.srcH};
    const bool scaled = shapeTransformed(sh);
    for (auto _ : st) {
        // SDL writes the clipped box back into the destination rectangle, so it is built afresh in
        // each iteration. The absolute sizes mean a mirrored shape would be drawn unmirrored;
        // registerAll keeps those away from SDL.
        SDL_Rect dr{sh.x, sh.y, std::abs(sh.dstW), std::abs(sh.dstH)};
        if (scaled) SDL_BlitScaled(s, &sr, dst, &dr);
        else SDL_BlitSurface(s, &sr, dst, &dr);
        benchmark::DoNotOptimize(target->pixels);
        benchmark::ClobberMemory();
    }
    // The surfaces go before the sprites and the converted pixels they borrow, which are released
    // when the function returns.
    SDL_FreeSurface(s);
    SDL_FreeSurface(dst);
    setRate(st, (double)std::abs(sh.dstW) * std::abs(sh.dstH));
}

#ifdef BENCH_HAVE_PIXMAN

// Wraps the first image of the sprite without copying it. pixman takes the stride in bytes and
// requires a multiple of 4, so a 16-bit image needs rows of an even number of pixels, padding
// included.
pixman_image_t* pixImage(CSprite* s) {
    return pixman_image_create_bits(PIXMAN_r5g6b5, s->width, s->height, reinterpret_cast<uint32_t*>(s->pixels),
                                    s->pitch);
}

// Maps the box's pixels (from its top-left corner) onto the source
// rectangle, nearest sampling; a negative box size runs it backwards.
void pixSetBoxTransform(pixman_image_t* img, int sx, int sy, int sw, int sh, int bw, int bh) {
    // Lets callers pass an image that could not be created without checking it first.
    if (!img) return;
    pixman_transform_t t;
    // Source pixels per box pixel: 800 into 400 gives 2, 256 into 384 gives about 0.667. The box
    // size must not be 0.
    const double kx = (double)sw / std::abs(bw), ky = (double)sh / std::abs(bh);
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = pixman_double_to_fixed(bw < 0 ? -kx : kx);
    t.matrix[1][1] = pixman_double_to_fixed(bh < 0 ? -ky : ky);
    // A mirrored axis starts at the far edge and steps back. pixman maps pixel centres, so for 800
    // pixels the box's centre 0.5 goes to 799.5, source pixel 799, and 799.5 goes to 0.5, source
    // pixel 0.
    t.matrix[0][2] = pixman_int_to_fixed(bw < 0 ? sx + sw : sx);
    t.matrix[1][2] = pixman_int_to_fixed(bh < 0 ? sy + sh : sy);
    pixman_image_set_transform(img, &t);
    pixman_image_set_filter(img, PIXMAN_FILTER_NEAREST, nullptr, 0);
}

// pixman colours have 16 bits per channel; multiplying by 257 repeats the byte, so 255 becomes
// 65535 exactly and 128 becomes 0x8080. Without withAlpha the result is opaque whatever c.a holds.
pixman_color_t pixColour(sColor c, bool withAlpha) {
    const uint16_t a = withAlpha ? (uint16_t)(c.a * 257) : 0xFFFF;
    return pixman_color_t{(uint16_t)(c.r * 257), (uint16_t)(c.g * 257), (uint16_t)(c.b * 257), a};
}

void runPixman(benchmark::State& st, const MatInfo& mi, const Shape& sh, AlphaKind ak) {
    SpritePtr target = makeTarget();
    SpritePtr src = makeSprite(sh.srcW, sh.srcH, matUsesMap(mi.mat) ? ak : ALPHA_NONE, 7);
    pixman_image_t* dst = pixImage(target.get());
    // Holds the converted pixels that the source image borrows, so it has to live until that image
    // is released.
    std::vector<uint32_t> argb;
    pixman_image_t* s = nullptr;
    pixman_image_t* m = nullptr;
    pixman_op_t pop = PIXMAN_OP_OVER;
    const sColor c(mi.colour);
    switch (mi.twin) {
        case TWIN_PIX_SRC565: pop = PIXMAN_OP_SRC; s = pixImage(src.get()); break;
        case TWIN_PIX_ADD565: pop = PIXMAN_OP_ADD; s = pixImage(src.get()); break;
        case TWIN_PIX_SOLID_A8: {
            // The alpha map shapes the draw as a mask, so the colour itself is opaque here.
            const pixman_color_t col = pixColour(c, false);
            s = pixman_image_create_solid_fill(&col);
            // The stride is the source width, since map rows have no padding. It must be a
            // multiple of 4, which holds for the source widths in kShapes.
            m = pixman_image_create_bits(PIXMAN_a8, sh.srcW, sh.srcH, reinterpret_cast<uint32_t*>(src->alpha),
                                         sh.srcW);
            break;
        }
        // The twins that read premultiplied ARGB share this case: plain over, over with a constant
        // alpha, and add.
        default: {
            argb = toArgb(src.get(), 0, sh.srcH, true);
            s = pixman_image_create_bits(PIXMAN_a8r8g8b8, sh.srcW, sh.srcH, argb.data(), sh.srcW * 4);
            if (mi.twin == TWIN_PIX_ADD8888) pop = PIXMAN_OP_ADD;
            if (mi.twin == TWIN_PIX_OVER8888_K) {
                // With an ordinary mask only its alpha is used, so the colour channels can stay 0.
                // An alpha of 0xC0 gives 192 * 257 = 49344, about three quarters.
                const pixman_color_t k = {0, 0, 0, (uint16_t)(c.a * 257)};
                m = pixman_image_create_solid_fill(&k);
            }
            break;
        }
    }
    // The transform belongs on the image that is sampled. A solid fill has no pixels to place, so
    // for that twin it goes on the mask.
    if (shapeTransformed(sh)) {
        if (mi.twin != TWIN_PIX_SOLID_A8) pixSetBoxTransform(s, 0, 0, sh.srcW, sh.srcH, sh.dstW, sh.dstH);
        if (mi.twin == TWIN_PIX_SOLID_A8) pixSetBoxTransform(m, 0, 0, sh.srcW, sh.srcH, sh.dstW, sh.dstH);
    }
    const int bw = std::abs(sh.dstW), bh = std::abs(sh.dstH);
    for (auto _ : st) {
        // A null mask means no mask. The source offset is 0, 0 in both cases: without a transform
        // it is the sprite's corner, with one it is the box's corner, which the transform then
        // maps.
        pixman_image_composite32(pop, s, m, dst, 0, 0, 0, 0, sh.x, sh.y, bw, bh);
        benchmark::DoNotOptimize(target->pixels);
        benchmark::ClobberMemory();
    }
    if (m) pixman_image_unref(m);
    pixman_image_unref(s);
    pixman_image_unref(dst);
    setRate(st, (double)bw * bh);
}

#endif

// ---------------------------------------------------------------- real frames

// Frames of the sample game drawn headless, their draw calls recorded
// once: the main menu faded in, and episode 3's busiest park.  The screens
// stay alive while the replays run, so the calls' sprites are the ones the
// game loaded.
struct PeerFrame;
// A frame to replay. ok is set by openFrames once calls were recorded; peers is built and freed by
// main. The calls hold plain pointers to sprites and target, so they are usable only while the
// screen lives.
struct RecordedFrame {
    const char* name;
    UIWnd* screen = nullptr;  // draws the whole frame
    std::vector<sBlitCall> calls;
    PeerFrame* peers = nullptr;
    bool ok = false;
};
// The order is fixed: openMenuFrame fills entry 0, openParkFrame entry 1, and the reporter's last
// lines read entry 1 as the park.
RecordedFrame g_frames[] = {{"main_menu", nullptr, {}, nullptr, false}, {"busy_park", nullptr, {}, nullptr, false}};

// The menu and park pointers are only for access: the menu is deleted through root and the park
// through controller.
struct GameWorld {
    std::string folder;
    UIWnd root;  // the menu's parent
    UIMenuMain* menu = nullptr;
    UIWnd* controller = nullptr;  // the park's parent
    CGame* park = nullptr;
};
GameWorld* g_world = nullptr;

// The trace hook receives nothing but the call, so the list to append to is passed through this
// global. It is null outside recordFrame.
std::vector<sBlitCall>* g_recording = nullptr;

void recordCall(const sBlitCall& c) {
    if (g_recording) g_recording->push_back(c);
}

// The hook is on for exactly one Draw, so the list is one frame. It comes off again before any
// timing, as recording would slow the draws and lengthen the list.
void recordFrame(RecordedFrame& f, UIWnd* screen) {
    f.screen = screen;
    g_recording = &f.calls;
    grSetBlitTraceHook(recordCall);
    screen->Draw();
    grSetBlitTraceHook(nullptr);
    g_recording = nullptr;
}

bool openMenuFrame(GameWorld& w) {
    w.menu = new UIMenuMain();
    w.root.AddChild(w.menu);
    w.menu->state = UIMenuMain::STATE_FADE_IN;
    w.menu->timerMs = 0;
    // At most 80 steps of 25 ms, two seconds of menu time, so a menu that never finishes its fade
    // ends in failure and not in an endless loop. These draws are not recorded.
    for (int i = 0; i < 80 && w.menu->state != UIMenuMain::STATE_SHOWN; ++i) {
        w.root.Update(25);
        w.root.Draw();
    }
    // The menu stays in the world on failure; closeFrames removes it.
    if (w.menu->state != UIMenuMain::STATE_SHOWN) return false;
    recordFrame(g_frames[0], &w.root);
    return !g_frames[0].calls.empty();
}

bool openParkFrame(GameWorld& w) {
    FrontRegisterGameScreens();
    w.controller = new UIWnd();
    w.park = benchpark::LoadBusiestPark(w.controller);
    // A park whose day is not running, or one without animals, would not be a busy frame, so it
    // counts as not available.
    if (w.park->dayPhase != DAY_RUNS || w.park->animalCount == 0) return false;
    recordFrame(g_frames[1], w.park);
    return !g_frames[1].calls.empty();
}

// Both frames on one headless world; each is ok when it could be recorded.
void openFrames() {
    static GameWorld world;
    // Set before anything can fail, so closeFrames also cleans up after a partial start.
    g_world = &world;
    world.folder = benchgame::enterGameFolder();
    // An early return leaves both ok flags false: main then reports the frames as not available,
    // and their benchmarks are skipped with an error while the others still run.
    if (world.folder.empty()) return;
    if (!platInit(PLAT_BACKEND_HEADLESS) || !platCreateWindow(u"blit bench", 0, 0, kScreenW, kScreenH, false))
        return;
    g_appWindow = 1;
    grInit(kScreenW, kScreenH, 16, 0, 0);
    iniFreeAll();
    profileInit();
    profileSelectPlayer("Anna");
    profileGameIniWriteString("main", "cur_player", "Anna");
    iniFreeAll();
    InitGameProgress();
    FrontRandReset(1);
    g_frames[0].ok = openMenuFrame(world);
    // The two frames are independent: a menu that failed does not keep the park from being
    // recorded.
    g_frames[1].ok = openParkFrame(world);
}

// Run this after the last replay and after freePeers. It deletes the screens the recorded calls
// came from, so the calls and the frames' screen pointers must not be used afterwards. A second
// call does nothing, as g_world is null by then.
void closeFrames() {
    if (!g_world) return;
    if (g_world->menu) {
        g_world->root.RemoveChild(g_world->menu);  // deletes it
        g_world->menu = nullptr;
    }
    if (g_world->controller) {
        delete g_world->controller;  // and the park with it
        g_world->controller = nullptr;
        g_world->park = nullptr;
    }
    g_gameScreens = sGameScreens{};
    FreeGameProgress();
    // openFrames may have stopped before the graphics or the window existed, hence the checks. The
    // screens are deleted above while the graphics are still up.
    if (grIsInited()) grDone();
    if (platWindowExists()) platDestroyWindow();
    g_appWindow = 0;
    iniFreeAll();
    platShutdown();
    benchgame::leaveGameFolder(g_world->folder);
    g_world = nullptr;
}

// One recorded call made ready for a peer: the effective loop, the box
// clipped to the target, the source as the peer wants it.
struct PeerCall {
    // pixman works with the clipped box and its offset; SDL gets the whole box and a clip
    // rectangle. Copies of this struct share the surface and images, and freePeers releases them
    // once, through the frame's list.
    int op = BLITOP_NONE;
    sColor colour;
    int cx = 0, cy = 0, cw = 0, ch = 0;  // the clipped box
    int offX = 0, offY = 0;              // clipped box's corner inside the box
    bool transformed = false;
    SDL_Surface* surface = nullptr;
    SDL_Rect srcRect{}, dstRect{}, clip{};
#ifdef BENCH_HAVE_PIXMAN
    pixman_image_t* src = nullptr;
    pixman_image_t* mask = nullptr;
    pixman_op_t pop = PIXMAN_OP_OVER;
#endif
};

// Everything the peers need for one frame. The pixel maps are keyed by sprite and image number, so
// a picture drawn many times is converted once. Surfaces and images point into these vectors: map
// entries do not move when others are added, and a filled vector must not be resized.
struct PeerFrame {
    std::vector<PeerCall> calls;
    std::map<std::pair<const CSprite*, int>, std::vector<uint32_t>> premul, straight, rgb565;
    SDL_Surface* sdlTarget = nullptr;
#ifdef BENCH_HAVE_PIXMAN
    pixman_image_t* pixTarget = nullptr;
#endif
    int skippedMirrors = 0;  // SDL cannot mirror: those draw unmirrored
};

// These three lists turn a blit op into blend mode and modulation for the peers, and an op may be
// in more than one, as BLITOP_4430 is. An op missing from a list silently loses that part of its
// work in the peers' replays.
bool opAdds(int op) {
    return op == BLITOP_1231 || op == BLITOP_2231 || op == BLITOP_2431 || op == BLITOP_X731 || op == BLITOP_X431;
}
bool opMultipliesColour(int op) {
    return op == BLITOP_1430 || op == BLITOP_2430 || op == BLITOP_4430 || op == BLITOP_3430 ||
           op == BLITOP_3430K || op == BLITOP_2431 || op == BLITOP_X431 || op == BLITOP_1730 || op == BLITOP_2730;
}
bool opConstAlpha(int op) {
    return op == BLITOP_4230 || op == BLITOP_4430 || op == BLITOP_3230 || op == BLITOP_3430 || op == BLITOP_3430K;
}

// Does the work that can be done before timing: simplifying materials, clipping, converting pixels
// and creating images. Calls that draw nothing, or draw to another target, are dropped, so the
// peers' list can be shorter than the recorded one.
PeerFrame* preparePeers(const std::vector<sBlitCall>& calls, CSprite* target) {
    PeerFrame* f = new PeerFrame;
    f->sdlTarget = sdlTargetOf(target);
#ifdef BENCH_HAVE_PIXMAN
    f->pixTarget = pixImage(target);
#endif
    for (const sBlitCall& c : calls) {
        if (!c.target || !c.source || c.target != target) continue;
        // Material and colour are copied because grSimplifyMaterial gets pointers to them and may
        // change them; the recorded call must stay as it was for replayOurs.
        sMaterial m = c.material;
        sColor colour = c.colour;
        // Taken before the simplification, since choosing the op needs the alpha mode from both
        // before and after.
        const int original = m.alphaMode;
        if (grSimplifyMaterial(&m, c.source, &colour)) continue;
        PeerCall p;
        p.op = grRectOpFor(m, original, c.mirror);
        // The zero sizes also have to be dropped because pixSetBoxTransform divides by the box
        // size.
        if (p.op == BLITOP_NONE || c.w == 0 || c.h == 0 || c.sw <= 0 || c.sh <= 0) continue;
        CSprite* s = c.source;
        const int bw = std::abs(c.w), bh = std::abs(c.h);
        const sGrClip clip = grTargetClip(target);
        // x and y are the top-left corner for mirrored boxes too, so the absolute size is used. A
        // box 64 wide at x = -10 on a clip starting at 0 gives x0 = 0, x1 = 54, so cw is 54 and
        // offX is 10.
        const int x0 = std::max<int>(c.x, (int)clip.x0), y0 = std::max<int>(c.y, (int)clip.y0);
        const int x1 = std::min<int>(c.x + bw, (int)clip.x1), y1 = std::min<int>(c.y + bh, (int)clip.y1);
        if (x1 <= x0 || y1 <= y0) continue;
        p.colour = colour;
        p.cx = x0, p.cy = y0, p.cw = x1 - x0, p.ch = y1 - y0;
        p.offX = x0 - c.x, p.offY = y0 - c.y;
        p.transformed = bw != c.sw || bh != c.sh || c.w < 0 || c.h < 0;
        // Images are stacked one below another: image 2 of a sprite 32 rows high starts at row 64.
        const int image = grImageIndex(s, c.frame), firstRow = image * s->height;
        const std::pair<const CSprite*, int> key{s, image};
        const bool mapped = grBlitOpUsesAlpha(p.op);
        // Key pixels matter only where no alpha map decides what is clear; the two ops named here
        // are left out and draw through the plain RGB565 source.
        const bool keyed = !mapped && s->hasKeyPixels && p.op != BLITOP_1231 && p.op != BLITOP_X731;
        // SDL: ARGB8888 for alpha maps, RGB565 (keyed) otherwise.
        if (mapped) {
            auto& px = f->straight[key];
            // An empty vector means not converted yet, so later calls with the same picture reuse
            // the pixels.
            if (px.empty()) px = toArgb(s, firstRow, s->height, false);
            p.surface = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), s->width, s->height, 32, s->width * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
        } else {
            // Here the surface points straight into the sprite's own rows, so the sprite must
            // outlive it.
            p.surface = SDL_CreateRGBSurfaceWithFormatFrom(
                reinterpret_cast<uint8_t*>(s->pixels) + (size_t)firstRow * s->pitch, s->width, s->height, 16,
                s->pitch, SDL_PIXELFORMAT_RGB565);
        }
        // Nothing else has been created for this call yet, so leaving here needs no clean-up. The
        // call is then missing from pixman's replay as well, which keeps the two peers on the same
        // list.
        if (!p.surface) continue;
        // In an additive draw a 0 pixel adds nothing, so keying it out does not change the
        // picture.
        if (keyed || opAdds(p.op)) SDL_SetColorKey(p.surface, SDL_TRUE, 0);
        SDL_SetSurfaceBlendMode(p.surface, opAdds(p.op) ? SDL_BLENDMODE_ADD
                                           : (mapped || opConstAlpha(p.op)) ? SDL_BLENDMODE_BLEND
                                                                            : SDL_BLENDMODE_NONE);
        // Modulation is a property of the surface, which is why each call has its own surface even
        // when the pixels are shared.
        if (opMultipliesColour(p.op)) SDL_SetSurfaceColorMod(p.surface, colour.r, colour.g, colour.b);
        if (opConstAlpha(p.op)) SDL_SetSurfaceAlphaMod(p.surface, colour.a);
        if (c.w < 0 || c.h < 0) ++f->skippedMirrors;
        // SDL gets the whole box and does the clipping itself through the clip rectangle; cutting
        // the rectangles here would round the scale of a stretched draw.
        p.srcRect = SDL_Rect{c.sx, c.sy, c.sw, c.sh};
        p.dstRect = SDL_Rect{c.x, c.y, bw, bh};
        p.clip = SDL_Rect{(int)clip.x0, (int)clip.y0, (int)(clip.x1 - clip.x0), (int)(clip.y1 - clip.y0)};
#ifdef BENCH_HAVE_PIXMAN
        // pixman at its best per material: premultiplied a8r8g8b8 for
        // alpha maps and keys, r5g6b5 for opaque copies and adds, the
        // colour as a solid component-alpha mask where it multiplies.
        const bool opaqueCopy = p.op == BLITOP_1230 && !s->hasKeyPixels;
        // These ops paint one colour in the shape of the sprite. The mask's alpha comes from
        // toArgb, so it follows the alpha map if there is one and the 0 key otherwise; the mask's
        // colours are not used.
        if (p.op == BLITOP_2330 || p.op == BLITOP_1330) {
            const pixman_color_t col = pixColour(colour, false);
            p.src = pixman_image_create_solid_fill(&col);
            auto& px = f->premul[key];
            if (px.empty()) px = toArgb(s, firstRow, s->height, true);
            p.mask = pixman_image_create_bits(PIXMAN_a8r8g8b8, s->width, s->height, px.data(), s->width * 4);
        } else if (opaqueCopy || p.op == BLITOP_1231 || p.op == BLITOP_X731 ||
                   (!mapped && !s->hasKeyPixels)) {
            // pixman wants rows of whole 32-bit words: a copy of the image.
            const int words = (s->width + 1) / 2;
            // The words are rounded up: a width of 9 takes 5 words, 20 bytes for 18 bytes of
            // pixels, and the spare half word stays 0.
            auto& px = f->rgb565[key];
            if (px.empty()) {
                px.resize((size_t)words * s->height);
                for (int y = 0; y < s->height; ++y)
                    std::memcpy(&px[(size_t)y * words],
                                reinterpret_cast<uint8_t*>(s->pixels) + (size_t)(firstRow + y) * s->pitch,
                                (size_t)s->width * 2);
            }
            p.src = pixman_image_create_bits(PIXMAN_r5g6b5, s->width, s->height, px.data(), words * 4);
        } else {
            auto& px = f->premul[key];
            if (px.empty()) px = toArgb(s, firstRow, s->height, true);
            p.src = pixman_image_create_bits(PIXMAN_a8r8g8b8, s->width, s->height, px.data(), s->width * 4);
        }
        // An opaque copy does not need the target's pixels, so SRC replaces OVER there.
        p.pop = opaqueCopy ? PIXMAN_OP_SRC : opAdds(p.op) ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
        // An op that already has its shape as a mask keeps it, since pixman takes one mask.
        // Component alpha makes the mask's red, green and blue each scale their own channel;
        // without it only the mask's alpha counts.
        if (!p.mask && (opMultipliesColour(p.op) || opConstAlpha(p.op))) {
            const bool ca = opMultipliesColour(p.op);
            const pixman_color_t k = ca ? pixColour(colour, opConstAlpha(p.op))
                                        : pixman_color_t{0, 0, 0, (uint16_t)(colour.a * 257)};
            p.mask = pixman_image_create_solid_fill(&k);
            if (ca) pixman_image_set_component_alpha(p.mask, 1);
        }
        // The transform is built from the unclipped box, so clipping does not change the scale;
        // replayPixman adds the clipped offset later.
        if (p.transformed) {
            pixman_image_t* sampled = p.op == BLITOP_2330 || p.op == BLITOP_1330 ? p.mask : p.src;
            pixSetBoxTransform(sampled, c.sx, c.sy, c.sw, c.sh, c.w, c.h);
        }
#endif
        f->calls.push_back(p);
    }
    return f;
}

// Surfaces and images are released before the frame is deleted, because its maps own pixels they
// point to. The back buffer and the sprites must still exist at this point.
void freePeers(PeerFrame* f) {
    for (PeerCall& p : f->calls) {
        SDL_FreeSurface(p.surface);
#ifdef BENCH_HAVE_PIXMAN
        if (p.src) pixman_image_unref(p.src);
        if (p.mask) pixman_image_unref(p.mask);
#endif
    }
    SDL_FreeSurface(f->sdlTarget);
#ifdef BENCH_HAVE_PIXMAN
    if (f->pixTarget) pixman_image_unref(f->pixTarget);
#endif
    delete f;
}

// The calls go in as recorded, with their own material and unclipped box, so simplifying and
// clipping are part of our time, while preparePeers has done both for the peers beforehand. The
// mirror flag picks the entry point.
void replayOurs(const std::vector<sBlitCall>& calls) {
    for (const sBlitCall& c : calls) {
        if (c.mirror) SpriteBltMirror(c.material, c.target, c.x, c.y, c.w, c.h, c.source, c.sx, c.sy, c.sw, c.sh,
                                      c.frame, c.colour);
        else SpriteBltRect(c.material, c.target, c.x, c.y, c.w, c.h, c.source, c.sx, c.sy, c.sw, c.sh, c.frame,
                           c.colour);
    }
}

void replaySdl(PeerFrame* f) {
    for (PeerCall& p : f->calls) {
        SDL_SetClipRect(f->sdlTarget, &p.clip);
        // SDL changes the rectangle it is given to the clipped one, so a copy is passed; otherwise
        // the next replay would start from a cut box.
        SDL_Rect dr = p.dstRect;
        if (p.transformed) SDL_BlitScaled(p.surface, &p.srcRect, f->sdlTarget, &dr);
        else SDL_BlitSurface(p.surface, &p.srcRect, f->sdlTarget, &dr);
    }
}

#ifdef BENCH_HAVE_PIXMAN
void replayPixman(PeerFrame* f) {
    for (PeerCall& p : f->calls) {
        // Without a transform the source corner is the call's; with one
        // the box's own coordinates go through it.
        const int sx = p.transformed ? p.offX : p.srcRect.x + p.offX;
        // Take a source row of 40 with 10 rows clipped off the top. Without a transform the start
        // is 40 + 10 = 50. With one, 10 is passed and the matrix does the rest: at scale 2 it maps
        // to 40 + 20 = 60.
        const int sy = p.transformed ? p.offY : p.srcRect.y + p.offY;
        pixman_image_composite32(p.pop, p.src, p.mask, f->pixTarget, sx, sy, sx, sy, p.cx, p.cy, p.cw, p.ch);
    }
}
#endif

// who: 0 the screen's own Draw, 1 our replay, 2 pixman's, 3 SDL's.
void runFrame(benchmark::State& st, RecordedFrame& f, int who) {
    // The peers are required even for our own draw and replay, so that all the figures for a frame
    // are there or none.
    if (!f.ok || !f.peers) {
        st.SkipWithError("no such frame (build the sample game)");
        return;
    }
    // This has to be the buffer preparePeers was given, as the peers' target images are bound to
    // its pixels.
    CSprite* target = g_backBuffer;
    grSetTarget(target);
    for (auto _ : st) {
        switch (who) {
            case 0: f.screen->Draw(); break;
            case 1: replayOurs(f.calls); break;
            case 2:
#ifdef BENCH_HAVE_PIXMAN
                replayPixman(f.peers);
#endif
                break;
            default: replaySdl(f.peers); break;
        }
        benchmark::DoNotOptimize(target->pixels);
        benchmark::ClobberMemory();
    }
    // The draws actually made: all recorded calls for us, only the prepared ones for the peers.
    // Compare the two before trusting a frame's ratio.
    st.counters["draws"] = (double)(who <= 1 ? f.calls.size() : f.peers->calls.size());
}

// ---------------------------------------------------------------- a busy frame

// A font made in memory: 96 glyphs of 9 x 16 pixels, coverage in alpha.
struct BenchFont {
    std::unique_ptr<CGraphFont> font;
    BenchFont() {
        font.reset(new CGraphFont());
        // Each glyph has a cell 10 pixels wide but uses 9, which leaves a gap column; the sheet is
        // 960 x 16.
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
            // The range includes both ends, so about half the pixels are clear, three tenths
            // opaque and a fifth get a random alpha. The colour is white throughout, and the shape
            // is in the alpha alone.
            const int k = r.range(0, 9);
            font->alpha[i] = k < 5 ? 0 : k < 8 ? 255 : (uint8_t)r.next();
        }
        std::string fh = "1 16 96\n";
        // One line per character with its code and its x in the sheet: 'A', code 65, is entry 33
        // and gives "65 330 0 0 9 1".
        for (int i = 0; i < 96; ++i) fh += std::to_string(32 + i) + " " + std::to_string(i * 10) + " 0 0 9 1\n";
        font->ParseGlyphs(fh.data(), (int)fh.size());
    }
};

void runBusyFrame(benchmark::State& st) {
    SpritePtr target = makeTarget();
    SpritePtr background = makeSprite(kScreenW, kScreenH, ALPHA_NONE, 3);
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < 12; ++i) {
        // Widths run from 48 to 144 in steps of 16, and heights are the same or 8 or 16 more:
        // sprite 11 is 112 x 128.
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
    // The first material is listed three times to weight the random choice: about three draws in
    // eight use it.
    const sMaterial mats[] = {{2, 2, 1, 30}, {2, 2, 1, 30}, {2, 2, 1, 30}, {4, 4, 1, 30},
                              {2, 4, 1, 30}, {4, 2, 1, 30}, {1, 4, 1, 31}, {2, 4, 1, 31}};
    std::vector<Item> items;
    // The fixed seed makes the scene the same in every run, so times can be compared between
    // builds.
    Lcg r{42};
    for (int i = 0; i < 60; ++i) {
        Item it;
        it.sprite = r.range(0, 11);
        it.mat = mats[r.range(0, 7)];
        it.colour = 0xFF000000u | r.next();
        // Alpha mode 4 uses the colour's alpha, so these items get 160 of 255; the others stay at
        // full alpha.
        if (it.mat.alphaMode == 4) it.colour = (it.colour & 0x00FFFFFF) | 0xA0000000u;
        const CSprite* s = sprites[(size_t)it.sprite].get();
        const int kind = r.range(0, 5);  // a third scaled, one in six mirrored
        it.w = kind < 2 ? s->width * 3 / 2 : s->width;
        it.h = kind < 2 ? s->height * 3 / 2 : s->height;
        if (kind == 5) it.w = -it.w;
        // Boxes may hang over each edge, so clipping is part of the load. The smallest sprite is
        // 48 x 48, so even at -40 at least 8 columns and 8 rows stay visible.
        it.x = r.range(-40, kScreenW - 40);
        it.y = r.range(-40, kScreenH - 40);
        items.push_back(it);
    }
    const char16_t* lines[10] = {u"Day 12  Goal 4500  Expert 6000", u"Cash 1234", u"The lion wants a shower!",
                                 u"Feed the penguins", u"Time 03:25", u"Bonus x2", u"Hospital",
                                 u"Music room", u"Press any key", u"Level complete"};
    // Lines of text, the last one cut, so that exactly 200 glyphs are drawn.
    std::vector<std::u16string> text;
    // Only characters above 32 count, so spaces are free. The ten lines hold 123 glyphs; the
    // second round uses up the other 77 and stops at "Bo" from "Bonus x2", which makes 16 lines,
    // the last at y = 350.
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
        // The background covers the whole target, so each iteration starts from the same picture
        // and nothing builds up.
        grDraw(0, 0, background.get(), 0);
        for (const Item& it : items) {
            CSprite* s = sprites[(size_t)it.sprite].get();
            grDrawMatStretch(it.mat, it.x, it.y, it.w, it.h, s, 0, 0, s->width, s->height, sColor(it.colour), 0);
        }
        for (size_t i = 0; i < text.size(); ++i) {
            const int y = 20 + 22 * (int)i;
            // The lines alternate between two text routines: even ones are tinted at x = 400, odd
            // ones are plain and start at one of five x positions on the left.
            if (i % 2) grDrawText(font.font.get(), 20 + 30 * (int)(i % 5), y, text[i].c_str(), 0, -1, -1);
            else grDrawTextMat(MAT_TINTED, font.font.get(), 400, y, text[i].c_str(), sColor(0xFFFFD040), 0, 0, -1);
        }
        for (int i = 0; i < 10; ++i) {
            // Odd boxes are half-transparent black and even ones opaque, so both kinds of fill are
            // timed.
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
    // Full benchmark names of the two sides. They must match the registered names letter for
    // letter, since the table looks the speeds up by them.
    std::string ours, theirs, less;
};
std::vector<Pair> g_pairs;
// ReportRuns fills these two maps as benchmarks finish, and Finalize reads them once all have run.
std::map<std::string, double> g_speed;  // Mpix/s
std::map<std::string, double> g_time;   // microseconds per iteration

// Indexed by the who number of runFrame, so the order must be the same in both.
const char* kFrameWho[4] = {"draw", "replay/ours", "replay/pixman", "replay/sdl"};

// Both registration and the final table take the name from here, so the lookup cannot drift from
// it.
std::string frameBenchName(const RecordedFrame& f, int who) {
    return std::string("frame/") + f.name + "/" + kFrameWho[who];
}

// Prints the usual console output and keeps the figures on the side for the closing tables.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Aggregates and failed or skipped runs are left out. With repetitions under one name,
            // the last one replaces those before it.
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0 || r.error_occurred) continue;
            auto it = r.counters.find("Mpix/s");
            if (it != r.counters.end()) g_speed[r.benchmark_name()] = it->second;
            // The accumulated time is in seconds over all iterations: 0.5 s for 1000 iterations is
            // 500 microseconds. The display unit chosen at registration has no effect on it.
            g_time[r.benchmark_name()] = r.real_accumulated_time * 1e6 / (double)r.iterations;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!g_pairs.empty()) {
            std::printf("\n%-44s %-36s %9s %9s %7s\n", "ours", "fair twin", "ours", "twin", "ratio");
            for (const Pair& p : g_pairs) {
                auto a = g_speed.find(p.ours), b = g_speed.find(p.theirs);
                // A pair with one side filtered out on the command line gets no row.
                if (a == g_speed.end() || b == g_speed.end() || b->second <= 0) continue;
                std::printf("%-44s %-36s %9.1f %9.1f %7.2f%s%s\n", p.ours.c_str(), p.theirs.c_str(), a->second,
                            b->second, a->second / b->second, p.less.empty() ? "" : "  twin does less: ",
                            p.less.c_str());
            }
            std::printf("(Mpix/s; ratio = ours / twin, above 1 ours is faster)\n");
        }
        auto t = [](const std::string& n) {
            auto it = g_time.find(n);
            // -1 stands for not measured, which keeps it apart from a real time in the tests
            // below.
            return it == g_time.end() ? -1.0 : it->second;
        };
        bool header = false;
        for (const RecordedFrame& f : g_frames) {
            const double own = t(frameBenchName(f, 0)), ours = t(frameBenchName(f, 1));
            const double pix = t(frameBenchName(f, 2)), sdl = t(frameBenchName(f, 3));
            // Our replay is the base of both ratios, so a frame without it gets no row. Any other
            // missing figure prints as -1.0, with a ratio of 0.
            if (ours <= 0) continue;
            if (!header) {
                std::printf("\n%-10s %6s %10s %10s %10s %7s %10s %7s\n", "frame", "calls", "own draw", "ours",
                            "pixman", "ratio", "SDL", "ratio");
                header = true;
            }
            // These are times, so the division is the other way round from the speed table: a peer
            // at 900 us against our 300 gives 3.00, and above 1 still means ours is faster.
            std::printf("%-10s %6zu %10.1f %10.1f %10.1f %7.2f %10.1f %7.2f\n", f.name, f.calls.size(), own, ours,
                        pix, pix > 0 ? pix / ours : 0.0, sdl, sdl > 0 ? sdl / ours : 0.0);
        }
        if (header) {
            std::printf("(us per frame, the frame's recorded draw calls replayed; ratio = peer's time / ours, above 1 "
                        "ours is faster)\n");
            for (const RecordedFrame& f : g_frames) {
                if (f.peers && f.peers->skippedMirrors)
                    std::printf("(%s: SDL draws the %d mirrored calls unmirrored: it cannot mirror)\n", f.name,
                                f.peers->skippedMirrors);
            }
            // Printed in milliseconds: the stored times are microseconds, hence the division by
            // 1000.
            const RecordedFrame& park = g_frames[1];
            const double own = t(frameBenchName(park, 0)), ours = t(frameBenchName(park, 1));
            if (ours > 0)
                std::printf("busy park frame: %.3f ms its own draw, %.3f ms our replay of its %zu blits\n",
                            own / 1000, ours / 1000, park.calls.size());
        }
        const double busy = t("frame/busy_scene");
        if (busy > 0) std::printf("\nbusy frame (background, 60 sprites, 200 glyphs, 10 fills): %.3f ms\n", busy / 1000);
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
                // Without a map the two alpha kinds would give the same sprite, so one run is
                // enough.
                if (!matUsesMap(mi.mat) && ak == ALPHA_NOISE) continue;
                std::string suffix = std::string("/") + sh.name;
                if (matUsesMap(mi.mat)) suffix += std::string("/") + alphaName(ak);
                std::vector<int> paths = {BLITPATH_AUTO};
                // The forced paths run only at full size; the other shapes use just the automatic
                // choice.
                if (std::strcmp(sh.name, "full") == 0) paths = {BLITPATH_AUTO, BLITPATH_FAST, BLITPATH_PLAIN};
                for (int path : paths) {
                    std::string name = std::string("ours/") + mi.name + suffix;
                    // The automatic run gets no path suffix, and that bare name is the one g_pairs
                    // refers to.
                    if (path != BLITPATH_AUTO) name += std::string("/") + pathName(path);
                    // The values are captured by copy because the benchmark runs long after these
                    // loops have ended.
                    benchmark::RegisterBenchmark(name.c_str(), [mi, sh, ak, path](benchmark::State& st) {
                        runOurs(st, mi, sh, ak, path);
                    });
                }
                // SDL cannot mirror; pixman can.
                if (twinIsSdl(mi.twin) && shapeMirrored(sh)) continue;
                const std::string theirs = std::string(mi.twinName) + "/" + mi.name + suffix;
#ifndef BENCH_HAVE_PIXMAN
                if (!twinIsSdl(mi.twin)) continue;
#endif
                // A pair is added only once it is certain that the peer's benchmark gets
                // registered too.
                g_pairs.push_back({std::string("ours/") + mi.name + suffix, theirs, mi.less});
                if (twinIsSdl(mi.twin)) {
                    benchmark::RegisterBenchmark(theirs.c_str(),
                                                 [mi, sh, ak](benchmark::State& st) { runSdl(st, mi, sh, ak); });
                }
#ifdef BENCH_HAVE_PIXMAN
                else {
                    benchmark::RegisterBenchmark(theirs.c_str(),
                                                 [mi, sh, ak](benchmark::State& st) { runPixman(st, mi, sh, ak); });
                }
#endif
            }
        }
    }
    for (RecordedFrame& f : g_frames) {
        for (int who = 0; who < 4; ++who) {
#ifndef BENCH_HAVE_PIXMAN
            if (who == 2) continue;
#endif
            // The frames are still empty at this point; openFrames fills them later, so the
            // benchmark keeps a pointer to the global entry and not a copy.
            RecordedFrame* fp = &f;
            benchmark::RegisterBenchmark(frameBenchName(f, who).c_str(),
                                         [fp, who](benchmark::State& st) { runFrame(st, *fp, who); })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RegisterBenchmark("frame/busy_scene", runBusyFrame)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    // An unknown option ends the program here, before a window, game folder or frame has been
    // opened, so there is nothing to clean up.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("dispatched path: %s\n", grBlitPathAvailable(BLITPATH_AVX2) ? "avx2" : "baseline");
    openFrames();
    for (RecordedFrame& f : g_frames) {
        // The peers are built after both frames have been recorded and before the first benchmark,
        // so their conversions stay out of the timings.
        if (f.ok) f.peers = preparePeers(f.calls, g_backBuffer);
        else std::printf("%s frame: not available (build the sample game first)\n", f.name);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (RecordedFrame& f : g_frames) {
        // The peers go after the reporter has printed, because its notes read skippedMirrors, and
        // before closeFrames, because their surfaces point into sprites and the back buffer.
        if (f.peers) freePeers(f.peers);
        f.peers = nullptr;
    }
    closeFrames();
    return 0;
}
