// The butterflies that rise over the result screen of a won day: a green
// one and a blue one, six pictures each of the wings beating, seen from
// above.
#include <cmath>
#include <string>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_day_paint.h"

namespace {

SdCanvas flutter(SdCol wing, SdCol light, SdCol edge) {
    const int w = 40, h = 34, frames = 6;
    SdCanvas c(w, h * frames);
    for (int f = 0; f < frames; ++f) {
        // The wings fold up and open again: their span narrows.
        const float k = 0.3f + 0.7f * std::fabs(std::cos(3.14159265f * (float)f / (float)frames));
        const float oy = (float)(h * f), m = w / 2.0f;
        for (int side : {-1, 1}) {
            auto px = [&](float x) { return m + side * x * k; };
            c.polygon({{px(1), oy + 9}, {px(17), oy + 2}, {px(19), oy + 11}, {px(2), oy + 17}}, edge);
            c.polygon({{px(2), oy + 10}, {px(15.5f), oy + 4.5f}, {px(16.5f), oy + 10.5f}, {px(3), oy + 15.5f}}, wing);
            c.polygon({{px(1), oy + 17}, {px(13), oy + 19}, {px(11), oy + 29}, {px(2), oy + 24}}, edge);
            c.polygon({{px(2), oy + 18}, {px(11.5f), oy + 20}, {px(10), oy + 27}, {px(3), oy + 23}}, wing);
            c.ellipse(px(10), oy + 9.5f, 3.0f * k + 0.5f, 2.2f, light);
            c.disc(px(7), oy + 22, 1.6f * k + 0.4f, light);
        }
        c.roundRect(m - 1.6f, oy + 7, m + 1.6f, oy + 27, 1.5f, sdRgb(44, 34, 30));
        c.capsule(m, oy + 8, m - 4, oy + 2, 0.6f, sdRgb(44, 34, 30));
        c.capsule(m, oy + 8, m + 4, oy + 2, 0.6f, sdRgb(44, 34, 30));
    }
    return c;
}

}  // namespace

SD_GENERATOR(level_up) {
    const std::string dir = "data/fx/butterflies/";
    return sdDayTga(outDir, dir + "green.tga", flutter(sdRgb(110, 200, 70), sdRgb(230, 250, 150), sdRgb(40, 90, 30))) &&
           sdDayTga(outDir, dir + "blue.tga", flutter(sdRgb(70, 140, 240), sdRgb(200, 230, 255), sdRgb(30, 50, 120)));
}
