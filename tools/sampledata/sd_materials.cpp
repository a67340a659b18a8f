// Sprites for every material the game draws with: 32-bit TGAs whose alpha
// maps look like real effect sprites (clear around the shape, opaque in
// it, soft at the rim), plus one power-of-two picture for rotated drawing.
//
//   data/fx/glow.tga       soft white glow: alpha map x colour alpha (4,2,1,30)
//   data/fx/spark.tga      star on black for the additive materials (1,4,1,31), (2,4,1,31)
//   data/fx/tint.tga       light shape to be tinted (4,4,1,30), (2,4,1,30)
//   data/fx/highlight.tga  plain shape for the flat-colour highlight (2,3,1,30)
//   data/fx/leaf.tga       64 x 64 picture for rotated (triangle) drawing
#include <cmath>
#include <string>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_image.h"

namespace {

// A radial falloff in alpha around (cx, cy): opaque inside r0, clear past r1.
void softGlow(SdPicture& p, float cx, float cy, float r0, float r1, SdRgba c) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            float t = d <= r0 ? 1.0f : d >= r1 ? 0.0f : 1.0f - (d - r0) / (r1 - r0);
            t = t * t;
            const uint8_t a = (uint8_t)std::lround(255.0f * t);
            SdRgba& o = p.at(x, y);
            if (a > o.a) o = {c.r, c.g, c.b, a};
        }
}

bool writeGlow(const std::string& dir) {
    SdPicture p(96, 96, {255, 255, 255, 0});
    softGlow(p, 48, 48, 10, 46, {255, 250, 230, 255});
    return sdWriteTga32(dir + "/data/fx/glow.tga", p);
}

bool writeSpark(const std::string& dir) {
    // A four-pointed star: two thin soft bars and a bright core.  The
    // colours are darkened by the alpha (black where clear), so the
    // additive material that ignores the alpha map adds nothing there.
    SdPicture p(64, 64, {255, 255, 255, 0});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = std::fabs(x + 0.5f - 32), dy = std::fabs(y + 0.5f - 32);
            const float bar = std::fmax(std::fmax(0.0f, 1.0f - dx / 3.0f) * std::fmax(0.0f, 1.0f - dy / 30.0f),
                                        std::fmax(0.0f, 1.0f - dy / 3.0f) * std::fmax(0.0f, 1.0f - dx / 30.0f));
            p.at(x, y).a = (uint8_t)std::lround(255.0f * std::fmin(1.0f, bar));
        }
    softGlow(p, 32, 32, 4, 12, {255, 255, 240, 255});
    for (SdRgba& c : p.px) {
        c.r = (uint8_t)(c.r * c.a / 255);
        c.g = (uint8_t)(c.g * c.a / 255);
        c.b = (uint8_t)(c.b * c.a / 255);
    }
    return sdWriteTga32(dir + "/data/fx/spark.tga", p);
}

bool writeTint(const std::string& dir) {
    // Light grey with a white highlight, so a tint shows its own colour.
    SdPicture p(80, 80, {220, 220, 220, 0});
    sdDisc(p, 40, 40, 36, {220, 220, 220, 255});
    sdDisc(p, 30, 28, 12, {255, 255, 255, 255});
    return sdWriteTga32(dir + "/data/fx/tint.tga", p);
}

bool writeHighlight(const std::string& dir) {
    // A rounded box; only its alpha map counts under the flat colour.
    SdPicture p(120, 48, {255, 255, 255, 0});
    sdCapsule(p, 2, 2, 118, 46, {255, 255, 255, 255});
    return sdWriteTga32(dir + "/data/fx/highlight.tga", p);
}

bool writeLeaf(const std::string& dir) {
    SdPicture p(64, 64, {60, 150, 50, 0});
    sdDisc(p, 32, 32, 26, {60, 150, 50, 255});
    sdDisc(p, 24, 24, 10, {120, 200, 90, 255});
    sdFillRect(p, 31, 6, 33, 58, {40, 100, 30, 255});
    return sdWriteTga32(dir + "/data/fx/leaf.tga", p);
}

}  // namespace

SD_GENERATOR(materials) {
    return writeGlow(outDir) && writeSpark(outDir) && writeTint(outDir) && writeHighlight(outDir) &&
           writeLeaf(outDir);
}
