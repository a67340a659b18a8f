/*
 * Draws small interface and service pictures from plain shapes and emblems. Only the item pictures
 * are written to disk here: the writer walks the panel table, draws each item in its four looks
 * and saves each under the path built by the same name function callers can use. The other public
 * functions return a canvas and write nothing. The service strip and its particle choose their
 * motif by the same type strings, so the two must be kept in step.
 */
#include "tools/sampledata/sd_day_art.h"

#include <cmath>
#include <vector>

#include "tools/sampledata/sd_day.h"
#include "tools/sampledata/sd_day_paint.h"
#include "tools/sampledata/sd_emblems.h"
#include "tools/sampledata/sd_scenery.h"

namespace {

constexpr float kPi = 3.14159265f;
// Indexed by look: 0 plain, 1 on, 2 press, 3 off. item() tests the same numbers, so reordering
// these would file pictures under the wrong names.
const char* const kLookSuffix[4] = {"", "_on", "_press", "_off"};

SdCanvas item(const std::string& name, int look) {
    SdCanvas c(36, 36);
    const float s = look == 1 ? 0.84f : 0.76f, dy = look == 2 ? 1.0f : 0.0f;
    sdEmblem(c, name, 18, 18 + dy, s);
    // Blue gets no added 0.05, so the brightening is slightly warm: a grey of 0.5 becomes 0.6,
    // 0.6, 0.55. Alpha is kept, so the outline does not change.
    if (look == 1)
        for (SdCol& p : c.px) p = {std::min(1.0f, p.r * 1.1f + 0.05f), std::min(1.0f, p.g * 1.1f + 0.05f), std::min(1.0f, p.b * 1.1f), p.a};
    if (look == 2)
        for (SdCol& p : c.px) p = sdShade(p, 0.85f);
    if (look == 3)
        for (SdCol& p : c.px) {
            // The weights sum to 1, so g stays within 0..1 and the next line squeezes it into
            // 0.1..0.9, a flatter grey that is also more transparent.
            const float g = 0.3f * p.r + 0.55f * p.g + 0.15f * p.b;
            p = {g * 0.8f + 0.1f, g * 0.8f + 0.1f, g * 0.8f + 0.1f, p.a * 0.7f};
        }
    return c;
}

void heart(SdCanvas& c, float x, float y, float s, SdCol col) {
    c.disc(x - s * 0.5f, y, s * 0.55f, col);
    c.disc(x + s * 0.5f, y, s * 0.55f, col);
    c.polygon({{x - s * 1.02f, y + s * 0.15f}, {x + s * 1.02f, y + s * 0.15f}, {x, y + s * 1.3f}}, col);
}

void star(SdCanvas& c, float x, float y, float r, SdCol col) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between the outer and inner radius; starting at
        // -kPi / 2 puts the first tip at the top, since y grows downwards.
        const float a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.45f : r;
        pts.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
    }
    c.polygon(pts, col);
}

void drop(SdCanvas& c, float x, float y, float r, SdCol col) {
    c.polygon({{x, y - r * 2.2f}, {x + r * 0.9f, y - r * 0.3f}, {x - r * 0.9f, y - r * 0.3f}}, col);
    c.disc(x, y, r, col);
}

void note(SdCanvas& c, float x, float y, float s, SdCol col) {
    c.ellipse(x, y, 2.6f * s, 2.0f * s, col);
    c.capsule(x + 2.2f * s, y, x + 2.2f * s, y - 9 * s, 0.7f * s, col);
    c.capsule(x + 2.2f * s, y - 9 * s, x + 6 * s, y - 7 * s, 0.9f * s, col);
}

}  // namespace

std::string sdItemPicture(const std::string& name, int look) {
    // The mask keeps the index inside the four suffixes, so look 4 wraps round to the plain name.
    return "data/interface/item/" + name + kLookSuffix[look & 3] + ".tga";
}

bool sdWriteItemPictures(const std::string& outDir) {
    // The bottle is in no tab's item list, so it is added by hand; unused slots in the lists are
    // null and get skipped below.
    std::vector<std::string> names{"bottle"};
    for (const SdPanelTab& t : kSdPanelTabs)
        for (const char* i : t.items)
            if (i) names.push_back(i);
    for (const std::string& n : names)
        for (int look = 0; look < 4; ++look)
            if (!sdDayTga(outDir, sdItemPicture(n, look), item(n, look))) return false;
    return true;
}

// Frames are stacked downwards, frame f starting at f * h, and t runs from 0 up to but not
// including 1. A type that matches no branch gets the music notes.
SdCanvas sdServiceStrip(const std::string& type, int w, int h, int frames) {
    SdCanvas c(w, h * frames);
    const float cx = w / 2.0f;
    for (int f = 0; f < frames; ++f) {
        const float oy = (float)(f * h), t = (float)f / frames;
        if (type == "shower") {
            c.roundRect(cx - 14, oy + 2, cx + 14, oy + 9, 3, sdRgb(170, 180, 190));
            for (int i = 0; i < 9; ++i) {
                // Each streak falls 40 pixels over the strip and wraps, so the last frame leads
                // back into the first. With t 0.25 and i 3, 10 + 33 = 43 wraps to 3.
                const float x = cx - 16 + i * 4.0f, y = oy + 12 + std::fmod(t * 40 + i * 11, 40.0f);
                c.capsule(x, y, x - (i - 4) * 1.2f, y + 7, 1.0f, sdRgb(110, 180, 245, 0.85f));
            }
        } else if (type == "hospital") {
            // The cross pulses between 0.85 and 1.15 of its size while its top edge stays at oy +
            // 4, so it grows downwards and sideways.
            const float s = 1.0f + 0.15f * std::sin(t * 2 * kPi);
            c.roundRect(cx - 5 * s, oy + 4, cx + 5 * s, oy + 4 + 26 * s, 2, sdRgb(230, 40, 50));
            c.roundRect(cx - 13 * s, oy + 4 + 8 * s, cx + 13 * s, oy + 4 + 18 * s, 2, sdRgb(230, 40, 50));
            for (int i = 0; i < 6; ++i) {
                const float x0 = 8 + i * (w - 16) / 6.0f, x1 = x0 + (w - 16) / 6.0f;
                const float y = oy + h - 14, up = i == 3 ? -12.0f : i == 4 ? 8.0f : 0.0f;
                c.capsule(x0, y, x1, y + up, 1.2f, sdRgb(60, 200, 90, 0.9f));
            }
        } else if (type == "house_run") {
            for (int i = 0; i < 4; ++i) {
                const float y = oy + 20 + i * 12.0f, x = 6 + std::fmod(t * 30 + i * 7, 20.0f);
                c.capsule(x, y, x + 14, y, 1.3f, sdRgb(255, 255, 255, 0.85f));
            }
            c.roundRect(8, oy + h - 8, w - 8.0f, oy + h - 2, 3, sdRgb(70, 70, 80));
            for (int i = 0; i < 8; ++i) c.disc(12 + std::fmod(i * 12 + t * 12, (float)w - 24), oy + h - 5, 1.5f, sdRgb(150, 150, 160));
        } else if (type == "dryer") {
            for (int i = 0; i < 4; ++i) {
                const float y = oy + 14 + i * 14.0f;
                for (int k = 0; k < 5; ++k) {
                    const float x = 4 + k * 9.0f + std::fmod(t * 18, 9.0f);
                    // Each piece ends at the height where piece k + 1 begins, which makes the five
                    // read as one wavy line.
                    c.capsule(x, y + std::sin(k + t * 6) * 3, x + 8, y + std::sin(k + 1 + t * 6) * 3, 1.2f, sdRgb(255, 190, 90, 0.8f));
                }
            }
        } else if (type == "cutnail") {
            star(c, cx + 18, oy + h - 18 - 4 * std::sin(t * 2 * kPi), 6, sdRgb(255, 230, 90));
            star(c, cx - 20, oy + h - 26 + 4 * std::sin(t * 2 * kPi), 4, sdRgb(255, 250, 190));
            c.capsule(cx + 6, oy + h - 30, cx + 26, oy + h - 36, 2, sdRgb(190, 190, 200));
        } else if (type == "puzzle") {
            for (int i = 0; i < 3; ++i) {
                // 2.1 radians is about a third of a turn, spacing the three pieces evenly on their
                // oval path.
                const float a = t * 2 * kPi + i * 2.1f;
                sdEmblem(c, "puzzle", cx + std::cos(a) * 34, oy + h / 2.0f + std::sin(a) * 22, 0.32f);
            }
        } else {  // music
            for (int i = 0; i < 3; ++i) {
                // The notes are a third of a cycle apart: at t 0.5 the last has u 0.17, just
                // starting to rise, and alpha has halved by the top.
                const float u = std::fmod(t + i / 3.0f, 1.0f);
                note(c, cx - 30 + i * 28 + u * 6, oy + h - 16 - u * 40, 1.3f, sdRgb(60, 60, 170, 1.0f - u * 0.5f));
            }
        }
    }
    return c;
}

SdCanvas sdServiceParticle(const std::string& type) {
    SdCanvas c(16, 16);
    if (type == "shower") drop(c, 8, 10, 3.6f, sdRgb(110, 180, 245));
    else if (type == "hospital") heart(c, 8, 6, 4.5f, sdRgb(235, 70, 90));
    else if (type == "house_run") c.disc(8, 8, 6, sdRgb(220, 200, 160, 0.8f));
    else if (type == "dryer") c.disc(8, 8, 6, sdRgb(255, 200, 120, 0.75f));
    else if (type == "cutnail") star(c, 8, 8, 7, sdRgb(255, 230, 90));
    else if (type == "puzzle") sdEmblem(c, "puzzle", 8, 8, 0.36f);
    else note(c, 6, 12, 1.0f, sdRgb(60, 60, 170));
    return c;
}

SdCanvas sdProgressBar(int w, int h, bool full, SdCol fill) {
    SdCanvas c(w, h);
    if (full) {
        // The fill covers the same inset rectangle as the trough of the empty bar, so the two line
        // up when drawn at equal sizes.
        c.roundRect(2, 2, w - 2.0f, h - 2.0f, 3, [&](float x, float) {
            return sdMixCol(sdShade(fill, 1.2f), sdShade(fill, 0.8f), x / w);
        });
    } else {
        c.roundRect(0, 0, (float)w, (float)h, 4, sdRgb(60, 40, 20));
        c.roundRect(2, 2, w - 2.0f, h - 2.0f, 3, sdRgb(40, 40, 40, 0.6f));
    }
    return c;
}

SdCanvas sdGroundGlow(int w, int h) {
    SdCanvas c(w, h);
    for (int i = 0; i < 4; ++i)
        c.ellipse(w / 2.0f, h / 2.0f, w / 2.0f - 1 - i * 3, h / 2.0f - 1 - i * 1.5f, sdRgb(255, 236, 110, 0.22f));
    return c;
}

SdCanvas sdCageFrontFence(int w, int h) {
    SdCanvas c(w, h);
    sdFence(c, 4, h - 4.0f, w - 4.0f, h - 4.0f, 7);
    return c;
}
