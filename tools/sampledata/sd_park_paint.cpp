/*
 * Grows a picture's alpha into a one-colour silhouette, lays the picture back over it to make a
 * rim, and gives the canvas a distance function for a turned oval. The rim painter uses the
 * silhouette without padding, so a rim that would pass the picture's edge is cut off there.
 */
#include "tools/sampledata/sd_park_paint.h"

#include <algorithm>
#include <cmath>

SdCanvas sdSilhouette(const SdCanvas& src, SdCol col, float width, int pad) {
    SdCanvas out(src.w + 2 * pad, src.h + 2 * pad);
    const int r = (int)std::ceil(width) + 1;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float best = 0.0f;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int sx = x - pad + dx, sy = y - pad + dy;
                    if (sx < 0 || sy < 0 || sx >= src.w || sy >= src.h) continue;
                    const float d = std::sqrt((float)(dx * dx + dy * dy));
                    // Coverage fades over one pixel: with width 2 an opaque source pixel counts
                    // fully up to 1.5 away, half at 2 and nothing from 2.5.
                    best = std::max(best, src.px[(size_t)sy * src.w + sx].a * std::clamp(width + 0.5f - d, 0.0f, 1.0f));
                }
            out.blend(x, y, col, best);
        }
    return out;
}

SdCanvas sdWithRim(const SdCanvas& src, SdCol col, float width) {
    SdCanvas out = sdSilhouette(src, col, width, 0);
    out.paste(src, 0, 0);
    return out;
}

void sdTurnedOval(SdCanvas& c, float x, float y, float rx, float ry, float angle, SdCol col) {
    const float cs = std::cos(angle), sn = std::sin(angle), r = std::max(rx, ry);
    c.shape(x - r, y - r, x + r, y + r,
            [=](float px, float py) {
                const float dx = px - x, dy = py - y;
                const float u = (dx * cs + dy * sn) / rx, v = (-dx * sn + dy * cs) / ry;
                return (std::sqrt(u * u + v * v) - 1.0f) * std::min(rx, ry);
            },
            col);
}
