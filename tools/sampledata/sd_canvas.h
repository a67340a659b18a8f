// The soft-edged painter of the sample-game pictures: float colours with
// coverage, shapes given by a signed distance, value noise, and text drawn
// with FreeType when the tool has it.  SdCanvas::picture() hands the result
// to the picture writers of sd_image.h.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "tools/sampledata/sd_image.h"

// Straight, not premultiplied, colour: r, g and b keep their full value however small a is. The
// nominal range is 0..1, and picture() clamps what falls outside it.
struct SdCol {
    float r, g, b, a;
};

inline SdCol sdRgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
// Mixes alpha as well as colour. t is not clamped, so callers keep it within 0..1.
inline SdCol sdMixCol(SdCol a, SdCol b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Brightens for k above 1 and darkens below it; only the upper end is limited, and alpha is left
// alone.
inline SdCol sdShade(SdCol c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

// A small repeatable hash noise, 0..1.
inline float sdHash(int x, int y, int seed) {
    // The arithmetic is unsigned, so overflow wraps in a defined way and a given x, y and seed
    // give the same value on each run, which keeps generated pictures repeatable.
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (float)((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

inline float sdSmooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise with a cell size.
inline float sdNoise(float x, float y, float cell, int seed) {
    const float fx = x / cell, fy = y / cell;
    // floor, not a plain cast, so that cells left of or above zero keep their full size; a cast
    // would fold -0.5 into cell 0. The smoothed fractions then blend the four corner hashes
    // without visible creases at the cell borders.
    const int ix = (int)std::floor(fx), iy = (int)std::floor(fy);
    const float tx = sdSmooth(fx - ix), ty = sdSmooth(fy - iy);
    const float a = sdHash(ix, iy, seed), b = sdHash(ix + 1, iy, seed);
    const float c = sdHash(ix, iy + 1, seed), d = sdHash(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// A row-major grid of SdCol, fully transparent unless a fill is given. The shape calls go through
// blend(), so later calls lie over earlier ones and the order of painting is the order of depth.
struct SdCanvas {
    int w, h;
    std::vector<SdCol> px;
    SdCanvas(int width, int height, SdCol fill = {0, 0, 0, 0}) : w(width), h(height), px((size_t)width * height, fill) {}
    // Does no bounds check; blend() tests the coordinates before it comes here.
    SdCol& at(int x, int y) { return px[(size_t)y * w + x]; }

    // Source-over with coverage.
    void blend(int x, int y, SdCol c, float cover) {
        // Clips here, so shapes and pasted canvases may hang over the edge.
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const float a = std::clamp(c.a * cover, 0.0f, 1.0f);
        if (a <= 0.0f) return;
        SdCol& o = at(x, y);
        const float outA = a + o.a * (1.0f - a);
        if (outA <= 0.0f) return;
        // Dividing by the new alpha keeps the colour straight. Half-covered red on an empty pixel
        // gives outA 0.5 and r = 1 * 0.5 / 0.5 = 1, so the transparent black underneath does not
        // darken soft edges.
        o.r = (c.r * a + o.r * o.a * (1.0f - a)) / outA;
        o.g = (c.g * a + o.g * o.a * (1.0f - a)) / outA;
        o.b = (c.b * a + o.b * o.a * (1.0f - a)) / outA;
        o.a = outA;
    }

    // Paints every pixel of the box whose signed distance (negative inside)
    // is below half a pixel; colour may vary per pixel.
    void shape(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf,
               const std::function<SdCol(float, float)>& colour) {
        // The box is widened by a pixel to catch the soft edge and cut to the canvas. Anything the
        // distance function puts outside the box is not painted, so the caller's box must hold the
        // whole shape.
        const int ix0 = std::max(0, (int)std::floor(x0) - 1), iy0 = std::max(0, (int)std::floor(y0) - 1);
        const int ix1 = std::min(w, (int)std::ceil(x1) + 1), iy1 = std::min(h, (int)std::ceil(y1) + 1);
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                const float px_ = x + 0.5f, py_ = y + 0.5f;
                const float d = sdf(px_, py_);
                // Turns distance into coverage at the pixel's centre: -0.5 or less is full, 0 is
                // half, and 0.5 or more is nothing.
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover > 0.0f) blend(x, y, colour(px_, py_), cover);
            }
    }
    void shape(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf, SdCol c) {
        shape(x0, y0, x1, y1, sdf, [c](float, float) { return c; });
    }

    void ellipse(float cx, float cy, float rx, float ry, const std::function<SdCol(float, float)>& c) {
        shape(cx - rx, cy - ry, cx + rx, cy + ry, [=](float x, float y) {
            const float dx = (x - cx) / rx, dy = (y - cy) / ry;
            // True distance for a circle, an estimate otherwise. With radii 200 and 70, a point
            // one pixel past the long end gives 0.005 * 70 = 0.35 instead of 1, so that end looks
            // a little softer. Both radii must be above zero.
            return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
        }, c);
    }
    void ellipse(float cx, float cy, float rx, float ry, SdCol c) {
        ellipse(cx, cy, rx, ry, [c](float, float) { return c; });
    }
    void disc(float cx, float cy, float r, const std::function<SdCol(float, float)>& c) { ellipse(cx, cy, r, r, c); }
    void disc(float cx, float cy, float r, SdCol c) { ellipse(cx, cy, r, r, c); }

    void capsule(float ax, float ay, float bx, float by, float r, SdCol c) {
        shape(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
              [=](float x, float y) {
                  const float vx = bx - ax, vy = by - ay;
                  const float l2 = vx * vx + vy * vy;
                  // t is the nearest point along the segment, clamped to its ends, which makes the
                  // round caps. When both ends coincide, l2 is 0 and the shape becomes a disc
                  // instead of dividing by zero.
                  float t = l2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / l2 : 0.0f;
                  t = std::clamp(t, 0.0f, 1.0f);
                  const float dx = x - (ax + vx * t), dy = y - (ay + vy * t);
                  return std::sqrt(dx * dx + dy * dy) - r;
              },
              c);
    }

    void roundRect(float x0, float y0, float x1, float y1, float r, const std::function<SdCol(float, float)>& c) {
        shape(x0, y0, x1, y1, [=](float x, float y) {
            const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
            // Measures to an inner box shrunk by r, then takes r off again to round the corners.
            // For x from 260 to 300 with r = 4, hx is 16; at x = 300 and mid-height qx is 4, so
            // the distance is 0, on the edge. r should not exceed half the shorter side.
            const float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
            const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        }, c);
    }
    void roundRect(float x0, float y0, float x1, float y1, float r, SdCol c) {
        roundRect(x0, y0, x1, y1, r, [c](float, float) { return c; });
    }

    // A filled polygon (even-odd), edges anti-aliased by their distance.
    void polygon(const std::vector<std::pair<float, float>>& pts, const std::function<SdCol(float, float)>& c) {
        // With no points the box stays inside out, the pixel loop never runs, and the size() - 1
        // below is not reached.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto& p : pts) {
            x0 = std::min(x0, p.first), y0 = std::min(y0, p.second);
            x1 = std::max(x1, p.first), y1 = std::max(y1, p.second);
        }
        shape(x0, y0, x1, y1, [&pts](float x, float y) {
            bool inside = false;
            float best = 1e9f;
            // j starts at the last point, so the outline closes itself and the first point need
            // not be repeated.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const float ax = pts[j].first, ay = pts[j].second, bx = pts[i].first, by = pts[i].second;
                // The two y tests count a corner shared by two edges consistently, and they skip
                // level edges, which would divide by zero. Each crossing to the right flips
                // inside, giving the even-odd rule.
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
    void polygon(const std::vector<std::pair<float, float>>& pts, SdCol c) {
        polygon(pts, [c](float, float) { return c; });
    }

    void vgradient(int y0, int y1, SdCol top, SdCol bottom) {
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y) {
            // Uses y0 and y1 before clipping, so a gradient that runs off the canvas keeps its
            // slope. The last row gets exactly the bottom colour: for rows 0 to 299, t is 299 /
            // 299 = 1. A single row takes the top colour.
            const SdCol c = sdMixCol(top, bottom, y1 - y0 > 1 ? (float)(y - y0) / (float)(y1 - y0 - 1) : 0.0f);
            for (int x = 0; x < w; ++x) blend(x, y, c, 1.0f);
        }
    }

    void paste(const SdCanvas& src, int ox, int oy) {
        for (int y = 0; y < src.h; ++y)
            for (int x = 0; x < src.w; ++x) {
                const SdCol& c = src.px[(size_t)y * src.w + x];
                // Source alpha is passed as the cover with the colour made opaque, so it counts
                // once; passing it in both places would square it.
                blend(ox + x, oy + y, {c.r, c.g, c.b, 1.0f}, c.a);
            }
    }

    SdPicture picture() const {
        SdPicture p(w, h);
        for (size_t i = 0; i < px.size(); ++i) {
            const SdCol& c = px[i];
            // Clamped before rounding, because a value above 255 would wrap in a uint8_t.
            p.px[i] = {(uint8_t)std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f),
                       (uint8_t)std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f),
                       (uint8_t)std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f),
                       (uint8_t)std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f)};
        }
        return p;
    }
};

// Draws ASCII text centred on cx with its baseline at y; an outline of
// the given width goes under the fill when outline > 0.
void sdText(SdCanvas& c, const char* s, float cx, float baseline, int pixels, SdCol fill,
            SdCol outlineColour = {0, 0, 0, 0}, int outline = 0, bool bold = true);
