/*
 * Draws the pictures of a keeper at work and adds the ini keys that name them. The two jobs meet
 * only in the file names: dirOf gives the shared folder and the names are spelled out on both
 * sides, so a rename has to be made in both. The strips stack kWorkFrames pictures top to bottom,
 * and the same constant goes into the ini, which keeps the drawn and the announced frame counts
 * equal. The key functions only append text; sdWriteKeeperWork alone draws and writes files.
 */
#include "tools/sampledata/sd_keeper_work.h"

#include <cmath>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_day_art.h"
#include "tools/sampledata/sd_day_paint.h"

namespace {

constexpr float kPi = 3.14159265f;
// The work strip is centred on the work point (the animal's middle); the
// keeper crouches in its left part, beside the animal.
constexpr int kWorkW = 150, kWorkH = 84, kWorkFrames = 4, kSparkle = 40;

std::string dirOf(const std::string& folder) { return "data/GameObject/" + folder + "/"; }

// Paints one frame, shifted down by oy. Only the arms depend on phase: over four frames reach is
// 0, 1, 0, -1, so handX runs 50, 53, 50, 47 while the hand rises and sinks by 5. Later shapes
// cover earlier ones, so the darker far limbs come first.
void crouching(SdCanvas& c, float oy, const SdUniformColours& u, float phase) {
    const SdCol skin = sdRgb(244, 204, 168), boot = sdRgb(80, 52, 32);
    const float reach = std::sin(phase * 2.0f * kPi);
    // The body is built up from the foot line, 6 pixels above the frame's bottom, so moving it
    // moves the whole figure.
    const float foot = oy + kWorkH - 6.0f, hipX = 18, hipY = foot - 20;
    c.ellipse(26, foot + 2, 20, 3.5f, sdRgb(20, 40, 20, 0.35f));
    // Knees forward, one boot under the hip, one ahead.
    c.capsule(hipX, hipY, 32, foot - 12, 4.0f, sdShade(u.trousers, 0.85f));
    c.capsule(32, foot - 12, 30, foot - 2, 3.6f, sdShade(u.trousers, 0.85f));
    c.capsule(hipX, hipY, 26, foot - 16, 4.2f, u.trousers);
    c.capsule(26, foot - 16, 14, foot - 2, 3.8f, u.trousers);
    c.ellipse(33, foot, 5, 2.8f, boot);
    c.ellipse(16, foot, 5, 2.8f, boot);
    // The back bent over the work, the arms reaching out to the point.
    const float shX = 30, shY = hipY - 18;
    c.capsule(hipX, hipY - 2, shX, shY, 7.5f, u.shirt);
    c.disc(shX - 1, shY + 2, 2.2f, sdRgb(250, 210, 70));
    const float handX = 50 + reach * 3.0f, handY = shY + 10 - reach * 5.0f;
    c.capsule(shX, shY, handX - 4, handY + 2, 3.0f, sdShade(u.shirt, 0.85f));
    c.capsule(shX + 1, shY + 1, handX, handY, 3.2f, u.shirt);
    c.disc(handX + 1, handY, 3.0f, skin);
    // Head bowed, cap brim forward.
    const float hx = shX + 6, hy = shY - 9;
    c.disc(hx, hy, 8.0f, skin);
    if (u.ponytail) c.ellipse(hx - 8, hy + 3, 3.0f, 6.0f, u.hair);
    c.ellipse(hx - 1, hy - 5, 9.0f, 5.0f, u.cap);
    c.ellipse(hx + 7, hy - 3, 6.0f, 2.0f, sdShade(u.cap, 0.8f));
    c.disc(hx + 4, hy + 1, 1.1f, sdRgb(40, 30, 30));
}

SdCanvas workStrip(const SdUniformColours& u) {
    SdCanvas s(kWorkW, kWorkH * kWorkFrames);
    // Phase stops at 0.75 since 1 would equal 0; the loop therefore repeats without a doubled
    // frame.
    for (int f = 0; f < kWorkFrames; ++f) crouching(s, (float)(f * kWorkH), u, (float)f / kWorkFrames);
    return s;
}

SdCanvas sparkles() {
    SdCanvas s(kSparkle, kSparkle * kWorkFrames);
    for (int f = 0; f < kWorkFrames; ++f)
        for (int i = 0; i < 4; ++i) {
            // Each frame turns the ring by a quarter, exactly the spacing of its four stars. The
            // positions thus stay the same, and what changes is which stars are large (3) and
            // which small (2), so they twinkle.
            const float a = (f / (float)kWorkFrames + i / 4.0f) * 2.0f * kPi, r = 13.0f;
            const float x = 20 + std::cos(a) * r, y = f * kSparkle + 20 + std::sin(a) * r;
            s.disc(x, y, 3.0f - (i % 2), sdRgb(255, 250, 200, 0.9f));
            s.capsule(x - 4, y, x + 4, y, 0.6f, sdRgb(255, 240, 150, 0.8f));
            s.capsule(x, y - 4, x, y + 4, 0.6f, sdRgb(255, 240, 150, 0.8f));
        }
    return s;
}

SdCanvas itemPlate() {
    SdCanvas c(46, 46);
    c.disc(23, 24, 22, sdRgb(0, 0, 0, 0.3f));
    c.disc(23, 23, 21.5f, sdRgb(90, 70, 50));
    c.disc(23, 23, 19.5f, sdRgb(255, 250, 232));
    return c;
}

}  // namespace

// Opens no section of its own, so the caller must still be in [main] when it calls this.
void sdKeeperWorkMain(SdIniText& ini, const std::string& folder) {
    const std::string d = dirOf(folder);
    ini.key("time_DrawWarningRequest", 400)
        .key("sprTimeBar", d + "item_plate.tga")
        .key("scale_sprTimeBar", "1.0")
        .key("timeAppearance", 300)
        .key("sprBarFull", d + "bar_full.tga")
        .key("sprBarEmpty", d + "bar_empty.tga")
        .key("x_bar_action", 34)
        .key("y_bar_action", -24);
}

void sdKeeperWorkSections(SdIniText& ini, const std::string& folder) {
    const std::string d = dirOf(folder);
    // Starts a new section, so any key added afterwards lands in sprAction until another is
    // opened.
    ini.section("sprAction")
        .key("sprAction00", sdStripName(d + "work.jpg", 600, kWorkFrames))
        .key("sprAction01", sdStripName(d + "work_sparkle.tga", 400, kWorkFrames));
}

bool sdWriteKeeperWork(const std::string& outDir, const std::string& folder, const SdUniformColours& u) {
    const std::string d = dirOf(folder);
    // Writing stops at the first failure. The full bar takes the shirt colour, which ties it to
    // its keeper.
    return sdDayJpeg(outDir, d + "work.jpg", workStrip(u)) && sdDayTga(outDir, d + "work_sparkle.tga", sparkles()) &&
           sdDayTga(outDir, d + "item_plate.tga", itemPlate()) &&
           sdDayTga(outDir, d + "bar_empty.tga", sdProgressBar(10, 44, false, sdRgb(0, 0, 0))) &&
           sdDayTga(outDir, d + "bar_full.tga", sdProgressBar(10, 44, true, u.shirt));
}
