// Pictures of the start of the game: the splash pictures, the preloading
// screen, the main menu's park with its heroine, sign board, buttons,
// speech bubble, clouds, water sparkle, glows, tree and butterfly, and the
// closing picture.  Everything is painted from soft-edged shapes; texts use
// FreeType when the tool has it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_image.h"

#ifdef SD_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace {

// ------------------------------------------------------------------ painter

struct Col {
    float r, g, b, a;
};

Col rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
Col mix(Col a, Col b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Col shade(Col c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

// A small repeatable hash noise, 0..1.
float hash2(int x, int y, int seed) {
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (float)((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise with a cell size.
float vnoise(float x, float y, float cell, int seed) {
    const float fx = x / cell, fy = y / cell;
    const int ix = (int)std::floor(fx), iy = (int)std::floor(fy);
    const float tx = smooth(fx - ix), ty = smooth(fy - iy);
    const float a = hash2(ix, iy, seed), b = hash2(ix + 1, iy, seed);
    const float c = hash2(ix, iy + 1, seed), d = hash2(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

struct Canvas {
    int w, h;
    std::vector<Col> px;
    Canvas(int width, int height, Col fill = {0, 0, 0, 0}) : w(width), h(height), px((size_t)width * height, fill) {}
    Col& at(int x, int y) { return px[(size_t)y * w + x]; }

    // Source-over with coverage.
    void blend(int x, int y, Col c, float cover) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const float a = std::clamp(c.a * cover, 0.0f, 1.0f);
        if (a <= 0.0f) return;
        Col& o = at(x, y);
        const float outA = a + o.a * (1.0f - a);
        if (outA <= 0.0f) return;
        o.r = (c.r * a + o.r * o.a * (1.0f - a)) / outA;
        o.g = (c.g * a + o.g * o.a * (1.0f - a)) / outA;
        o.b = (c.b * a + o.b * o.a * (1.0f - a)) / outA;
        o.a = outA;
    }

    // Paints every pixel of the box whose signed distance (negative inside)
    // is below half a pixel; colour may vary per pixel.
    void shape(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf,
               const std::function<Col(float, float)>& colour) {
        const int ix0 = std::max(0, (int)std::floor(x0) - 1), iy0 = std::max(0, (int)std::floor(y0) - 1);
        const int ix1 = std::min(w, (int)std::ceil(x1) + 1), iy1 = std::min(h, (int)std::ceil(y1) + 1);
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                const float px_ = x + 0.5f, py_ = y + 0.5f;
                const float d = sdf(px_, py_);
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover > 0.0f) blend(x, y, colour(px_, py_), cover);
            }
    }
    void shape(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf, Col c) {
        shape(x0, y0, x1, y1, sdf, [c](float, float) { return c; });
    }

    void ellipse(float cx, float cy, float rx, float ry, Col c) {
        shape(cx - rx, cy - ry, cx + rx, cy + ry, [=](float x, float y) {
            const float dx = (x - cx) / rx, dy = (y - cy) / ry;
            return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
        }, c);
    }
    void disc(float cx, float cy, float r, Col c) { ellipse(cx, cy, r, r, c); }

    void capsule(float ax, float ay, float bx, float by, float r, Col c) {
        shape(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
              [=](float x, float y) {
                  const float vx = bx - ax, vy = by - ay;
                  const float l2 = vx * vx + vy * vy;
                  float t = l2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / l2 : 0.0f;
                  t = std::clamp(t, 0.0f, 1.0f);
                  const float dx = x - (ax + vx * t), dy = y - (ay + vy * t);
                  return std::sqrt(dx * dx + dy * dy) - r;
              },
              c);
    }

    void roundRect(float x0, float y0, float x1, float y1, float r, const std::function<Col(float, float)>& c) {
        shape(x0, y0, x1, y1, [=](float x, float y) {
            const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
            const float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
            const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        }, c);
    }
    void roundRect(float x0, float y0, float x1, float y1, float r, Col c) {
        roundRect(x0, y0, x1, y1, r, [c](float, float) { return c; });
    }

    // A filled polygon (even-odd), edges anti-aliased by their distance.
    void polygon(const std::vector<std::pair<float, float>>& pts, const std::function<Col(float, float)>& c) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto& p : pts) {
            x0 = std::min(x0, p.first), y0 = std::min(y0, p.second);
            x1 = std::max(x1, p.first), y1 = std::max(y1, p.second);
        }
        shape(x0, y0, x1, y1, [&pts](float x, float y) {
            bool inside = false;
            float best = 1e9f;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const float ax = pts[j].first, ay = pts[j].second, bx = pts[i].first, by = pts[i].second;
                if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) inside = !inside;
                const float vx = bx - ax, vy = by - ay, l2 = vx * vx + vy * vy;
                float t = l2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / l2 : 0.0f;
                t = std::clamp(t, 0.0f, 1.0f);
                const float dx = x - (ax + vx * t), dy = y - (ay + vy * t);
                best = std::min(best, dx * dx + dy * dy);
            }
            const float d = std::sqrt(best);
            return inside ? -d : d;
        }, c);
    }
    void polygon(const std::vector<std::pair<float, float>>& pts, Col c) {
        polygon(pts, [c](float, float) { return c; });
    }

    void vgradient(int y0, int y1, Col top, Col bottom) {
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y) {
            const Col c = mix(top, bottom, y1 - y0 > 1 ? (float)(y - y0) / (float)(y1 - y0 - 1) : 0.0f);
            for (int x = 0; x < w; ++x) blend(x, y, c, 1.0f);
        }
    }

    void paste(const Canvas& src, int ox, int oy) {
        for (int y = 0; y < src.h; ++y)
            for (int x = 0; x < src.w; ++x) {
                const Col& c = src.px[(size_t)y * src.w + x];
                blend(ox + x, oy + y, {c.r, c.g, c.b, 1.0f}, c.a);
            }
    }

    SdPicture picture() const {
        SdPicture p(w, h);
        for (size_t i = 0; i < px.size(); ++i) {
            const Col& c = px[i];
            p.px[i] = {(uint8_t)std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f),
                       (uint8_t)std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f),
                       (uint8_t)std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f),
                       (uint8_t)std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f)};
        }
        return p;
    }
};

// ------------------------------------------------------------------ text

#ifdef SD_HAVE_FREETYPE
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

// Draws ASCII text centred on cx with its baseline at y; an outline of
// the given width goes under the fill when outline > 0.
void text(Canvas& c, const char* s, float cx, float baseline, int pixels, Col fill, Col outlineColour = {0, 0, 0, 0},
          int outline = 0, bool bold = true) {
#ifdef SD_HAVE_FREETYPE
    TextFace tf(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    if (!tf.face) return;
    FT_Set_Pixel_Sizes(tf.face, 0, (FT_UInt)pixels);
    int width = 0;
    for (const char* p = s; *p; ++p)
        if (!FT_Load_Char(tf.face, (FT_ULong)(unsigned char)*p, FT_LOAD_DEFAULT)) width += (int)(tf.face->glyph->advance.x >> 6);
    const int left = (int)std::lround(cx - width / 2.0f);
    auto pass = [&](int ox, int oy, Col col) {
        int pen = left;
        for (const char* p = s; *p; ++p) {
            if (FT_Load_Char(tf.face, (FT_ULong)(unsigned char)*p, FT_LOAD_RENDER)) continue;
            const FT_GlyphSlot g = tf.face->glyph;
            for (unsigned r = 0; r < g->bitmap.rows; ++r)
                for (unsigned q = 0; q < g->bitmap.width; ++q) {
                    const float cover = g->bitmap.buffer[r * g->bitmap.pitch + q] / 255.0f;
                    c.blend(pen + g->bitmap_left + (int)q + ox, (int)baseline - g->bitmap_top + (int)r + oy, col, cover);
                }
            pen += (int)(g->advance.x >> 6);
        }
    };
    if (outline > 0)
        for (int oy = -outline; oy <= outline; ++oy)
            for (int ox = -outline; ox <= outline; ++ox)
                if (ox * ox + oy * oy <= outline * outline + 1) pass(ox, oy, outlineColour);
    pass(0, 0, fill);
#else
    (void)c, (void)s, (void)cx, (void)baseline, (void)pixels, (void)fill, (void)outlineColour, (void)outline, (void)bold;
#endif
}

// ------------------------------------------------------------------ park pieces

const Col kLeaf = rgb(62, 138, 58), kLeafDark = rgb(38, 98, 44), kLeafLight = rgb(110, 180, 80);
const Col kBark = rgb(110, 72, 40), kBarkDark = rgb(78, 50, 28);
const Col kWood = rgb(168, 112, 58), kWoodDark = rgb(112, 70, 34), kWoodLight = rgb(206, 154, 92);

// A round leafy crown of a few overlapping blobs.
void crown(Canvas& c, float cx, float cy, float r, int seed) {
    for (int i = 0; i < 9; ++i) {
        const float a = hash2(i, seed, 3) * 6.283f, d = r * 0.45f * hash2(i, seed, 5);
        const float rr = r * (0.45f + 0.25f * hash2(i, seed, 7));
        c.disc(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8f + r * 0.08f, rr, kLeafDark);
    }
    for (int i = 0; i < 9; ++i) {
        const float a = hash2(i, seed, 11) * 6.283f, d = r * 0.4f * hash2(i, seed, 13);
        const float rr = r * (0.35f + 0.2f * hash2(i, seed, 17));
        c.disc(cx + std::cos(a) * d - r * 0.08f, cy + std::sin(a) * d * 0.8f - r * 0.1f, rr, kLeaf);
    }
    for (int i = 0; i < 5; ++i) {
        const float a = hash2(i, seed, 19) * 6.283f, d = r * 0.3f * hash2(i, seed, 23);
        c.disc(cx + std::cos(a) * d - r * 0.22f, cy + std::sin(a) * d * 0.7f - r * 0.3f, r * 0.18f, kLeafLight);
    }
}

void tree(Canvas& c, float x, float groundY, float height, int seed) {
    c.polygon({{x - height * 0.05f, groundY}, {x + height * 0.05f, groundY}, {x + height * 0.03f, groundY - height * 0.6f},
               {x - height * 0.03f, groundY - height * 0.6f}},
              kBark);
    c.ellipse(x, groundY, height * 0.12f, height * 0.025f, rgb(40, 90, 40, 0.35f));
    crown(c, x, groundY - height * 0.68f, height * 0.36f, seed);
}

// A bush dotted with flowers: the butterfly's resting places.
void flowerBush(Canvas& c, float cx, float cy, float r, Col flower, int seed) {
    c.ellipse(cx, cy + r * 0.55f, r * 1.2f, r * 0.3f, rgb(30, 80, 30, 0.35f));
    crown(c, cx, cy, r, seed);
    for (int i = 0; i < 12; ++i) {
        const float a = hash2(i, seed, 31) * 6.283f, d = r * 0.8f * std::sqrt(hash2(i, seed, 37));
        const float fx = cx + std::cos(a) * d, fy = cy + std::sin(a) * d * 0.75f;
        for (int k = 0; k < 5; ++k) {
            const float pa = k * 1.2566f;
            c.disc(fx + std::cos(pa) * 2.6f, fy + std::sin(pa) * 2.6f, 2.2f, flower);
        }
        c.disc(fx, fy, 1.6f, rgb(255, 220, 70));
    }
}

void fence(Canvas& c, float x0, float y0, float x1, float y1, int posts) {
    for (int i = 0; i <= posts; ++i) {
        const float t = (float)i / posts;
        const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        c.roundRect(x - 3, y - 26, x + 3, y + 2, 2, kWoodDark);
        c.roundRect(x - 2, y - 25, x + 1, y, 1.5f, kWood);
    }
    for (float off : {18.0f, 8.0f}) {
        c.capsule(x0, y0 - off, x1, y1 - off, 2.4f, kWoodDark);
        c.capsule(x0, y0 - off - 0.8f, x1, y1 - off - 0.8f, 1.4f, kWoodLight);
    }
}

// A keeper's barn with a red roof.
void barn(Canvas& c, float x, float y, float w, float h) {
    c.ellipse(x + w / 2, y + h, w * 0.65f, 6, rgb(40, 90, 40, 0.35f));
    c.polygon({{x, y + h * 0.35f}, {x + w, y + h * 0.35f}, {x + w, y + h}, {x, y + h}}, rgb(230, 214, 170));
    c.polygon({{x - 6, y + h * 0.4f}, {x + w / 2, y}, {x + w + 6, y + h * 0.4f}}, rgb(190, 60, 48));
    c.polygon({{x - 6, y + h * 0.4f}, {x + w / 2, y}, {x + w / 2, y + 5}, {x, y + h * 0.44f}}, rgb(150, 44, 36));
    c.roundRect(x + w * 0.38f, y + h * 0.58f, x + w * 0.62f, y + h, 2, kWoodDark);
    c.roundRect(x + w * 0.12f, y + h * 0.5f, x + w * 0.28f, y + h * 0.68f, 1, rgb(120, 170, 210));
    c.roundRect(x + w * 0.72f, y + h * 0.5f, x + w * 0.88f, y + h * 0.68f, 1, rgb(120, 170, 210));
}

// ------------------------------------------------------------------ the park picture

Canvas parkPicture() {
    Canvas c(800, 600, rgb(0, 0, 0));
    c.vgradient(0, 300, rgb(96, 164, 236), rgb(206, 232, 250));
    c.disc(120, 80, 46, rgb(255, 244, 200, 0.35f));
    c.disc(120, 80, 32, rgb(255, 236, 150));
    // Far hills, then the meadow.
    for (int i = 0; i < 7; ++i)
        c.ellipse(60.0f + i * 130.0f, 300.0f + 12.0f * hash2(i, 1, 2), 120.0f, 70.0f + 20.0f * hash2(i, 2, 3),
                  rgb(120, 176, 150));
    for (int i = 0; i < 6; ++i)
        c.ellipse(i * 170.0f, 320.0f + 10.0f * hash2(i, 3, 4), 150.0f, 60.0f, rgb(104, 170, 96));
    c.shape(0, 290, 800, 600, [](float, float y) { return 300.0f - y; }, [](float x, float y) {
        const float n = vnoise(x, y, 24, 5) * 0.6f + vnoise(x, y, 6, 9) * 0.4f;
        return mix(mix(rgb(120, 190, 82), rgb(84, 156, 62), (y - 300) / 300.0f), rgb(140, 204, 96), n * 0.35f);
    });
    // Distant woods and the barn on the hill.
    for (int i = 0; i < 10; ++i) tree(c, 520.0f + i * 30.0f + 10 * hash2(i, 4, 5), 316.0f, 70.0f + 20 * hash2(i, 5, 6), 40 + i);
    barn(c, 172, 226, 78, 66);
    // The stream from the hills down to the left edge, and the pond.
    auto water = [](float x, float y) {
        const float n = vnoise(x, y, 10, 21);
        return mix(rgb(70, 140, 210), rgb(140, 200, 240), n * 0.5f + 0.1f * std::sin(y * 0.7f));
    };
    auto streamX = [](float y) { return 132.0f - (y - 300.0f) * 0.42f + 12.0f * std::sin((y - 300.0f) * 0.035f); };
    c.shape(0, 300, 240, 600, [&](float x, float y) { return std::fabs(x - streamX(y)) - (14.0f + (y - 300.0f) * 0.06f); },
            water);
    c.shape(0, 300, 240, 600, [&](float x, float y) {
        return std::fabs(std::fabs(x - streamX(y)) - (14.0f + (y - 300.0f) * 0.06f)) - 1.5f;
    }, rgb(220, 240, 250, 0.7f));
    // The stream widens into a pool below the barn: the sparkles' first stretch.
    c.ellipse(115, 362, 33, 21, rgb(220, 240, 250, 0.8f));
    c.shape(80, 338, 150, 386, [](float x, float y) {
        const float dx = (x - 115) / 31.0f, dy = (y - 362) / 19.0f;
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * 19.0f;
    }, water);
    c.ellipse(381, 364, 70, 26, rgb(70, 120, 60));
    c.ellipse(381, 362, 64, 22, rgb(220, 240, 250));
    c.shape(317, 340, 445, 385, [](float x, float y) {
        const float dx = (x - 381) / 61.0f, dy = (y - 363) / 20.0f;
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * 20.0f;
    }, water);
    for (int i = 0; i < 8; ++i) {
        const float rx = 322.0f + i * 3.0f + (i > 3 ? 100.0f : 0.0f), ry = 360.0f - (i % 4) * 2.0f;
        c.capsule(rx, ry, rx + 2 * hash2(i, 7, 1) - 1, ry - 18 - 6 * hash2(i, 8, 1), 1.3f, rgb(70, 120, 50));
        c.ellipse(rx, ry - 18 - 6 * hash2(i, 8, 1), 2.2f, 5, rgb(120, 80, 40));
    }
    // A sandy path from the front of the picture to the barn.
    c.shape(150, 280, 520, 600, [](float x, float y) {
        const float cx = 300.0f + 60.0f * std::sin((y - 300.0f) * 0.012f) - (600.0f - y) * 0.05f;
        const float half = 10.0f + (y - 290.0f) * 0.11f;
        return std::fabs(x - cx) - half;
    }, [](float x, float y) { return mix(rgb(222, 196, 140), rgb(196, 166, 112), vnoise(x, y, 5, 33) * 0.6f); });
    // Enclosure with a fence and a pair of animals.
    fence(c, 440, 430, 560, 412, 6);
    fence(c, 200, 470, 245, 430, 2);
    c.ellipse(500, 396, 20, 12, rgb(240, 240, 240));
    for (int i = 0; i < 4; ++i) c.capsule(487 + i * 8.0f, 390, 488 + i * 8.0f, 410, 1.6f, rgb(40, 40, 40));
    c.disc(520, 386, 8, rgb(240, 240, 240));
    c.disc(523, 384, 1.3f, rgb(20, 20, 20));
    // Trees and the flowering bushes the butterfly rests on.
    tree(c, 250, 300, 120, 7);
    tree(c, 660, 340, 160, 8);
    tree(c, 40, 330, 110, 9);
    flowerBush(c, 14, 566, 34, rgb(255, 120, 170), 51);
    flowerBush(c, 134, 304, 18, rgb(250, 250, 255), 52);
    flowerBush(c, 295, 274, 18, rgb(255, 150, 60), 53);
    flowerBush(c, 478, 506, 26, rgb(190, 120, 255), 54);
    flowerBush(c, 275, 524, 26, rgb(255, 90, 90), 55);
    // Grass tufts in the foreground.
    for (int i = 0; i < 140; ++i) {
        const float gx = 800.0f * hash2(i, 61, 1), gy = 420.0f + 180.0f * hash2(i, 62, 1);
        if (std::fabs(gx - streamX(gy)) < 30.0f) continue;
        for (int k = -1; k <= 1; ++k) c.capsule(gx, gy, gx + k * 4.0f, gy - 9.0f, 0.9f, rgb(60, 130, 50));
    }
    return c;
}

// ------------------------------------------------------------------ menu pieces

Canvas signBoard() {
    // Three planks between two posts with a sprig of leaves on top.
    Canvas c(216, 400);
    c.roundRect(10, 20, 26, 400, 5, kBarkDark);
    c.roundRect(190, 20, 206, 400, 5, kBarkDark);
    for (int i = 0; i < 6; ++i) {
        const float y0 = 26.0f + i * 60.0f;
        c.roundRect(2, y0, 214, y0 + 56, 10, kWoodDark);
        c.roundRect(5, y0 + 3, 211, y0 + 53, 8, [y0](float x, float y) {
            const float grain = vnoise(x * 0.3f, y * 3.0f, 6, 71 + (int)y0);
            return mix(kWood, kWoodLight, grain * 0.45f + (y - y0 < 14 ? 0.25f : 0.0f));
        });
        c.disc(14, y0 + 28, 3, kWoodDark);
        c.disc(202, y0 + 28, 3, kWoodDark);
    }
    crown(c, 40, 26, 22, 81);
    crown(c, 176, 24, 20, 82);
    return c;
}

Canvas button(int stateIndex) {
    // 0 ignored (greyed), 1 normal, 2 active (lit), 3 pressed.
    Canvas c(176, 46);
    const Col face = stateIndex == 0 ? rgb(150, 140, 130) : stateIndex == 2 ? rgb(96, 176, 70)
                   : stateIndex == 3 ? rgb(70, 130, 50) : rgb(110, 150, 62);
    const Col rim = stateIndex == 2 ? rgb(255, 222, 100) : rgb(60, 44, 24);
    const float dy = stateIndex == 3 ? 2.0f : 0.0f;
    c.roundRect(1, 1 + dy, 175, 45, 20, rim);
    c.roundRect(4, 4 + dy, 172, 42, 17, [face](float, float y) { return mix(shade(face, 1.25f), shade(face, 0.8f), y / 46.0f); });
    c.roundRect(18, 7 + dy, 158, 15 + dy, 4, rgb(255, 255, 255, stateIndex == 3 ? 0.12f : 0.3f));
    return c;
}

Canvas logoPicture() {
    Canvas c(250, 120);
    c.roundRect(6, 14, 244, 112, 34, rgb(60, 40, 20, 0.5f));
    c.roundRect(2, 8, 240, 104, 34, rgb(255, 250, 230));
    c.roundRect(7, 13, 235, 99, 30, [](float, float y) { return mix(rgb(120, 200, 90), rgb(60, 140, 60), y / 110.0f); });
    // A paw print.
    c.ellipse(40, 64, 15, 12, rgb(255, 250, 230));
    for (int i = 0; i < 4; ++i) c.disc(24.0f + i * 10.7f, 46.0f - (i == 1 || i == 2 ? 5.0f : 0.0f), 5.2f, rgb(255, 250, 230));
    text(c, "Animal", 140, 52, 30, rgb(255, 236, 120), rgb(60, 40, 20), 2);
    text(c, "Park", 140, 88, 30, rgb(255, 255, 255), rgb(60, 40, 20), 2);
    return c;
}

// The heroine: a young keeper in a sun hat and green overalls.
Canvas heroine() {
    Canvas c(150, 282);
    const Col skin = rgb(250, 214, 180), skinDark = rgb(222, 176, 140), hair = rgb(150, 74, 30);
    const Col shirt = rgb(250, 246, 232), overall = rgb(70, 140, 80), overallDark = rgb(48, 108, 60);
    c.ellipse(75, 276, 50, 6, rgb(30, 60, 30, 0.35f));
    // Legs and boots.
    c.roundRect(52, 196, 70, 262, 6, overallDark);
    c.roundRect(80, 196, 98, 262, 6, overallDark);
    c.roundRect(44, 256, 72, 276, 7, rgb(90, 56, 30));
    c.roundRect(78, 256, 106, 276, 7, rgb(90, 56, 30));
    // Body: shirt and overalls with a pocket and straps.
    c.roundRect(42, 96, 108, 170, 18, shirt);
    c.polygon({{46, 128}, {104, 128}, {110, 210}, {40, 210}}, overall);
    c.roundRect(60, 140, 90, 164, 4, overallDark);
    c.capsule(54, 98, 56, 130, 3.5f, overall);
    c.capsule(96, 98, 94, 130, 3.5f, overall);
    c.disc(56, 130, 3, rgb(240, 210, 90));
    c.disc(94, 130, 3, rgb(240, 210, 90));
    // Arms: one waving, one on the hip.
    c.capsule(44, 106, 18, 70, 8, shirt);
    c.capsule(18, 70, 14, 44, 6.5f, skin);
    c.disc(14, 40, 8, skin);
    c.capsule(106, 106, 124, 140, 8, shirt);
    c.capsule(124, 140, 108, 160, 6.5f, skin);
    // Head, hair and hat.
    c.roundRect(68, 82, 82, 100, 5, skinDark);
    c.ellipse(60, 72, 14, 26, hair);
    c.ellipse(90, 72, 14, 26, hair);
    c.ellipse(75, 58, 24, 27, skin);
    c.ellipse(75, 40, 26, 14, hair);
    c.ellipse(75, 34, 46, 9, rgb(236, 200, 110));
    c.ellipse(75, 24, 26, 18, rgb(240, 210, 120));
    c.roundRect(50, 26, 100, 34, 3, rgb(200, 80, 70));
    // Face.
    c.ellipse(66, 58, 3, 4, rgb(60, 40, 30));
    c.ellipse(84, 58, 3, 4, rgb(60, 40, 30));
    c.disc(67, 56.5f, 1, rgb(255, 255, 255));
    c.disc(85, 56.5f, 1, rgb(255, 255, 255));
    c.ellipse(61, 68, 5, 3, rgb(240, 150, 140, 0.6f));
    c.ellipse(89, 68, 5, 3, rgb(240, 150, 140, 0.6f));
    c.shape(64, 68, 86, 78, [](float x, float y) {
        const float dx = (x - 75) / 8.0f, dy = (y - 70) / 6.0f;
        const float d = std::sqrt(dx * dx + dy * dy) - 1.0f;
        return y < 71 ? 1.0f : std::fabs(d) * 6.0f - 1.0f;
    }, rgb(170, 60, 50));
    return c;
}

// The speech bubble: a left cap, a middle strip and a right cap with the
// tail pointing down to the heroine.  The menu places the middle strip one
// pixel beyond the right cap's width, so the left cap is one pixel wider.
Canvas bubblePiece(int which) {
    const int w = which == 1 ? 8 : (which == 0 ? 45 : 44);
    Canvas c(w, 72);
    const Col rim = rgb(255, 250, 230), fill = rgb(40, 92, 60, 0.92f);
    auto body = [&](Canvas& k, float x0, float x1) {
        k.roundRect(x0, 4, x1, 60, 24, rim);
        k.roundRect(x0 + 3, 7, x1 - 3, 57, 21, fill);
    };
    if (which == 0) body(c, 0, 80);
    if (which == 1) {
        for (int y = 4; y < 60; ++y)
            for (int x = 0; x < w; ++x) c.blend(x, y, (y < 7 || y >= 57) ? rim : fill, 1.0f);
    }
    if (which == 2) {
        body(c, -60, (float)w - 2);
        c.polygon({{12, 54}, {26, 54}, {34, 71}}, rim);
        c.polygon({{15, 52}, {24, 52}, {31, 66}}, fill);
    }
    return c;
}

Canvas cloud(int w, int h, int seed) {
    Canvas c(w, h);
    for (int i = 0; i < 9; ++i) {
        const float t = (i + 0.5f) / 9.0f;
        const float r = h * (0.22f + 0.18f * std::sin(t * 3.1416f)) * (0.8f + 0.3f * hash2(i, seed, 1));
        c.disc(w * (0.12f + 0.76f * t), h * 0.62f - r * 0.35f, r, rgb(236, 242, 250, 0.96f));
    }
    for (int i = 0; i < 7; ++i) {
        const float t = (i + 0.5f) / 7.0f;
        const float r = h * (0.16f + 0.14f * std::sin(t * 3.1416f));
        c.disc(w * (0.16f + 0.66f * t), h * 0.55f - r * 0.5f, r, rgb(255, 255, 255, 0.96f));
    }
    return c;
}

// A four-point sparkle on black: the black is the colour key.
Canvas waterSparkle() {
    Canvas c(14, 14, rgb(0, 0, 0));
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            const float dx = std::fabs(x + 0.5f - 7.0f), dy = std::fabs(y + 0.5f - 7.0f);
            const float star = std::max(0.0f, 1.0f - (dx * dy * 0.9f + (dx + dy) * 0.16f));
            const float v = std::min(1.0f, star * 1.2f);
            if (v > 0.04f) c.at(x, y) = {0.75f * v + 0.1f, 0.88f * v + 0.1f, v, 1.0f};
        }
    return c;
}

// Full-width light pictures that pulse over the park.
Canvas glow(int kind) {
    Canvas c(800, 460, rgb(255, 250, 220, 0.0f));
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float a = 0.0f;
            Col col = rgb(255, 246, 200);
            if (kind == 0) {  // sun rays from the top left
                const float dx = x - 120.0f, dy = y - 80.0f, d = std::sqrt(dx * dx + dy * dy);
                const float ang = std::atan2(dy, dx);
                a = std::max(0.0f, 1.0f - d / 520.0f) * (0.35f + 0.35f * std::pow(std::fabs(std::sin(ang * 7.0f)), 6.0f));
            } else if (kind == 1) {  // a warm light over the pond
                const float dx = (x - 381.0f) / 150.0f, dy = (y - 362.0f) / 70.0f;
                a = 0.55f * std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
                col = rgb(255, 255, 230);
            } else if (kind == 2) {  // light on the meadow by the stream
                const float dx = (x - 140.0f) / 180.0f, dy = (y - 380.0f) / 90.0f;
                a = 0.5f * std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
                col = rgb(250, 255, 210);
            } else {  // a golden band along the far hills
                const float dy = (y - 300.0f) / 60.0f;
                a = 0.4f * std::max(0.0f, 1.0f - dy * dy) * (0.7f + 0.3f * std::sin(x * 0.01f));
                col = rgb(255, 226, 150);
            }
            c.at(x, y) = {col.r, col.g, col.b, std::clamp(a, 0.0f, 1.0f)};
        }
    return c;
}

// The tree leaning in from the top left, laid over everything else.
Canvas treeTile() {
    Canvas c(250, 320);
    c.polygon({{0, 320}, {0, 120}, {30, 110}, {52, 200}, {44, 320}}, kBark);
    c.polygon({{0, 320}, {0, 130}, {14, 128}, {22, 320}}, kBarkDark);
    c.capsule(36, 160, 150, 70, 8, kBark);
    c.capsule(20, 150, 90, 20, 7, kBark);
    crown(c, 60, 40, 70, 91);
    crown(c, 160, 50, 58, 92);
    crown(c, 205, 24, 40, 93);
    crown(c, 10, 110, 44, 94);
    return c;
}

// Six pictures of a small blue butterfly, wings from open to closed; the
// last is the resting pose.
Canvas butterfly() {
    const int w = 30, h = 26;
    Canvas c(w, h * 6);
    const float open[6] = {1.0f, 0.75f, 0.45f, 0.2f, 0.45f, 0.8f};
    for (int i = 0; i < 6; ++i) {
        const float oy = (float)(i * h), k = open[i];
        for (int side : {-1, 1}) {
            const float wx = 15.0f + side * 7.5f * k;
            c.ellipse(wx, oy + 9.0f, 7.0f * k + 1.0f, 7.5f, rgb(60, 110, 230));
            c.ellipse(wx, oy + 9.0f, 4.5f * k + 0.6f, 5.0f, rgb(120, 190, 255));
            c.ellipse(15.0f + side * 5.5f * k, oy + 17.0f, 5.0f * k + 1.0f, 5.0f, rgb(50, 90, 210));
            c.disc(wx + side * 2.0f * k, oy + 6.0f, 1.3f, rgb(255, 255, 255));
        }
        c.roundRect(13.6f, oy + 4, 16.4f, oy + 22, 1.4f, rgb(40, 30, 40));
        c.capsule(15, oy + 5, 12, oy + 1, 0.5f, rgb(40, 30, 40));
        c.capsule(15, oy + 5, 18, oy + 1, 0.5f, rgb(40, 30, 40));
    }
    return c;
}

// ------------------------------------------------------------------ splash and closing pictures

Canvas studioSplash() {
    Canvas c(800, 600, rgb(20, 40, 30));
    c.vgradient(0, 600, rgb(24, 60, 44), rgb(10, 24, 18));
    c.disc(400, 250, 110, rgb(255, 255, 255, 0.06f));
    c.ellipse(400, 276, 52, 44, rgb(250, 230, 170));
    for (int i = 0; i < 4; ++i)
        c.ellipse(344.0f + i * 37.0f, 206.0f - ((i == 1 || i == 2) ? 22.0f : 0.0f), 17, 21, rgb(250, 230, 170));
    text(c, "Green Meadow Games", 400, 410, 40, rgb(250, 230, 170));
    text(c, "presents", 400, 450, 20, rgb(170, 200, 170), {0, 0, 0, 0}, 0, false);
    return c;
}

Canvas titleSplash(const Canvas& park) {
    Canvas c = park;
    for (Col& p : c.px) p = mix(p, rgb(255, 250, 230), 0.15f);
    Canvas logo = logoPicture();
    Canvas big(500, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 500; ++x) big.at(x, y) = logo.at(x / 2, y / 2);
    c.paste(big, 150, 150);
    text(c, "A day in the life of a zoo keeper", 400, 440, 26, rgb(255, 255, 255), rgb(40, 60, 30), 2);
    return c;
}

Canvas preloadBack(const Canvas& park) {
    Canvas c = park;
    for (Col& p : c.px) p = mix(p, rgb(30, 50, 30), 0.35f);
    // The park gate.
    c.roundRect(180, 120, 214, 470, 6, kWoodDark);
    c.roundRect(586, 120, 620, 470, 6, kWoodDark);
    c.roundRect(160, 110, 640, 210, 24, kWoodDark);
    c.roundRect(166, 116, 634, 204, 20, [](float x, float y) { return mix(kWood, kWoodLight, vnoise(x * 0.3f, y * 2, 6, 7) * 0.4f); });
    crown(c, 176, 112, 40, 95);
    crown(c, 624, 112, 40, 96);
    text(c, "Welcome to Animal Park", 400, 174, 38, rgb(255, 244, 200), rgb(70, 40, 20), 2);
    return c;
}

Canvas progressBar(bool full) {
    Canvas c(400, 26);
    if (!full) {
        c.roundRect(0, 0, 400, 26, 13, rgb(60, 40, 20));
        c.roundRect(3, 3, 397, 23, 10, rgb(40, 70, 40));
    } else {
        c.roundRect(3, 3, 397, 23, 10, [](float, float y) { return mix(rgb(255, 230, 110), rgb(230, 150, 40), y / 26.0f); });
        c.roundRect(12, 6, 388, 10, 2, rgb(255, 255, 255, 0.4f));
    }
    return c;
}

Canvas endGamePicture(const Canvas& park) {
    Canvas c = park;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) c.at(x, y) = mix(c.at(x, y), mix(rgb(250, 140, 70), rgb(60, 30, 70), y / 600.0f), 0.55f);
    text(c, "Thank you for visiting", 400, 260, 44, rgb(255, 240, 200), rgb(60, 30, 40), 3);
    text(c, "Animal Park!", 400, 320, 44, rgb(255, 240, 200), rgb(60, 30, 40), 3);
    text(c, "The animals hope to see you again soon.", 400, 380, 22, rgb(255, 255, 255), rgb(60, 30, 40), 1, false);
    return c;
}

// 32 bits when the picture has soft edges; the sprite reader takes the
// alpha from the image itself.
bool tga32(const std::string& path, const Canvas& c) { return sdWriteTga32(path, c.picture(), true); }

}  // namespace

SD_GENERATOR(mainmenu) {
    const std::string menu = outDir + "/data/menu/", fx = outDir + "/data/fx/", logo = outDir + "/data/logo/";
    if (!sdMakeDirs(menu) || !sdMakeDirs(fx + "butterflies") || !sdMakeDirs(logo) || !sdMakeDirs(menu + "preload"))
        return false;
    const Canvas park = parkPicture();
    bool ok = sdWriteJpeg(menu + "mm_main.jpg", park.picture(), 90);
    ok = ok && tga32(menu + "mm_tile_back.tga", signBoard());
    ok = ok && tga32(menu + "mm_logo.tga", logoPicture());
    ok = ok && tga32(menu + "quil.tga", heroine());
    static const char* const kStates[4] = {"ignore", "normal", "active", "press"};
    for (int s = 0; s < 4; ++s) ok = ok && tga32(menu + "mm_button_" + kStates[s] + ".tga", button(s));
    ok = ok && tga32(menu + "welcome_tile_left.tga", bubblePiece(0));
    ok = ok && tga32(menu + "welcome_tile_middle.tga", bubblePiece(1));
    ok = ok && tga32(menu + "welcome_tile_right.tga", bubblePiece(2));
    ok = ok && tga32(menu + "cloud1.tga", cloud(190, 70, 1));
    ok = ok && tga32(menu + "cloud2.tga", cloud(140, 54, 2));
    ok = ok && tga32(menu + "cloud3.tga", cloud(240, 84, 3));
    // The tree is a JPEG: its shape comes from "_tree_tile.tga" beside it.
    {
        const SdPicture t = treeTile().picture();
        SdPicture flat = t;
        for (SdRgba& p : flat.px)
            if (p.a == 0) p = {90, 150, 70, 0};
        ok = ok && sdWriteJpegWithAlpha(menu + "tree_tile.jpg", flat, 92);
    }
    ok = ok && sdWriteTga24(fx + "water_tile.tga", waterSparkle().picture(), true);
    for (int g = 0; g < 4; ++g)
        ok = ok && sdWriteTga24WithAlpha(fx + "tileglow" + std::to_string(g + 1) + ".tga", glow(g).picture());
    ok = ok && tga32(fx + "butterflies/blue_small.tga", butterfly());
    ok = ok && sdWriteJpeg(logo + "studio.jpg", studioSplash().picture(), 90);
    ok = ok && sdWriteJpeg(logo + "title.jpg", titleSplash(park).picture(), 90);
    ok = ok && sdWriteJpeg(logo + "endgame.jpg", endGamePicture(park).picture(), 90);
    ok = ok && sdWriteJpeg(menu + "preload/back.jpg", preloadBack(park).picture(), 90);
    ok = ok && tga32(menu + "preload/bar_empty.tga", progressBar(false));
    ok = ok && tga32(menu + "preload/bar_full.tga", progressBar(true));
    return ok;
}
