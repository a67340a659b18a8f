// Pictures of the sample game: simple clean shapes in every image kind the
// reader knows (24-bit TGA with a separate "_name.tga" alpha image, 32-bit
// TGA, 8-bit palette TGA, JPEG with an alpha image, an animated strip).
#include <cmath>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_image.h"

namespace {

bool writeBackground(const std::string& dir) {
    // A sky-to-meadow gradient with a sun and two hills: the menu back.
    SdPicture p(800, 600);
    SdPicture sky(800, 380);
    sdVGradient(sky, {120, 180, 250, 255}, {200, 230, 250, 255});
    sdFillRect(p, 0, 0, 800, 600, {90, 170, 70, 255});
    sdBlit(p, sky, 0, 0);
    sdDisc(p, 650, 120, 60, {255, 220, 80, 255});
    sdDisc(p, 200, 620, 260, {70, 150, 60, 255});
    sdDisc(p, 620, 680, 300, {60, 140, 55, 255});
    return sdWriteJpeg(dir + "/data/menu/back.jpg", p, 90);
}

bool writeLogo(const std::string& dir) {
    // 24-bit colours with the shape in a separate grey alpha image.
    SdPicture p(256, 128, {250, 250, 240, 0});
    sdDisc(p, 64, 64, 56, {240, 140, 40, 255});
    sdDisc(p, 192, 64, 56, {60, 160, 220, 255});
    sdFillRect(p, 64, 40, 192, 88, {250, 250, 240, 255});
    sdDisc(p, 64, 64, 20, {255, 255, 255, 255});
    sdDisc(p, 192, 64, 20, {255, 255, 255, 255});
    return sdWriteTga24WithAlpha(dir + "/data/logo/logo.tga", p);
}

bool writeButton(const std::string& dir) {
    // 32 bits: the alpha map travels inside the image.
    SdPicture p(160, 48, {0, 0, 0, 0});
    sdCapsule(p, 1, 1, 159, 47, {70, 130, 200, 255});
    sdFillRect(p, 24, 6, 136, 14, {130, 180, 240, 255});
    return sdWriteTga32(dir + "/data/menu/button.tga", p);
}

bool writeStar(const std::string& dir) {
    // 8 bits through a palette of a few colours; black is the colour key.
    const std::vector<SdRgba> palette = {{0, 0, 0, 255}, {255, 210, 40, 255}, {255, 255, 255, 255}, {200, 120, 20, 255}};
    SdPicture p(64, 64, palette[0]);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const float dx = x + 0.5f - 32.0f, dy = y + 0.5f - 32.0f;
            const float a = std::atan2(dy, dx), r = std::sqrt(dx * dx + dy * dy);
            const float edge = 18.0f + 10.0f * std::cos(5.0f * a);
            if (r < edge - 2.0f) p.at(x, y) = palette[1];
            else if (r < edge) p.at(x, y) = palette[3];
            if (r < 5.0f) p.at(x, y) = palette[2];
        }
    return sdWriteTgaPalette(dir + "/data/menu/star.tga", p, palette, true);
}

bool writeBadge(const std::string& dir) {
    // A JPEG cannot carry alpha: its round shape comes from "_badge.tga".
    SdPicture p(128, 128, {230, 90, 90, 0});
    sdDisc(p, 64, 64, 60, {230, 90, 90, 255});
    sdDisc(p, 64, 64, 40, {250, 240, 220, 255});
    sdDisc(p, 64, 64, 16, {230, 90, 90, 255});
    for (SdRgba& c : p.px)
        if (!c.a) c = SdRgba{230, 90, 90, 0};
    return sdWriteJpegWithAlpha(dir + "/data/menu/badge.jpg", p, 92);
}

bool writeSparkle(const std::string& dir) {
    // Six pictures stacked vertically: load as "data/menu/sparkle.tga|600|6".
    const int size = 48, count = 6;
    SdPicture p(size, size * count, {0, 0, 0, 0});
    for (int i = 0; i < count; ++i) {
        SdPicture f(size, size, {0, 0, 0, 0});
        const float r = 6.0f + 3.0f * (float)i;
        sdDisc(f, 24, 24, r, {255, 250, 200, 255});
        sdDisc(f, 24, 24, r * 0.5f, {255, 255, 255, 255});
        sdBlit(p, f, 0, i * size);
    }
    return sdWriteTga24(dir + "/data/menu/sparkle.tga", p, true) &&
           sdWriteTgaAlpha(dir + "/data/menu/_sparkle.tga", p);
}

}  // namespace

SD_GENERATOR(pictures) {
    if (!sdMakeDirs(outDir + "/data/menu") || !sdMakeDirs(outDir + "/data/logo")) return false;
    return writeBackground(outDir) && writeLogo(outDir) && writeButton(outDir) && writeStar(outDir) &&
           writeBadge(outDir) && writeSparkle(outDir);
}
