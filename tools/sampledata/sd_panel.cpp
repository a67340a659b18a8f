// The in-game panel along the bottom of the park: a wooden board with
// four tabs above it (foods, drinks, tools, care) and a row of round item
// buttons, each with its item's picture in four looks, the lock that fills
// unused places and the mark on the item last ordered.
#include <cmath>
#include <string>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_day.h"
#include "tools/sampledata/sd_day_art.h"
#include "tools/sampledata/sd_day_paint.h"
#include "tools/sampledata/sd_emblems.h"
#include "tools/sampledata/sd_ini_text.h"
#include "tools/sampledata/sd_scenery.h"

namespace {

// A std::string, not a char pointer, so that it can be joined with + to a literal. The ini texts
// and the picture writes both use it, which keeps their paths equal.
const std::string kDir = "data/interface/";

SdCanvas board(int w, int h) {
    SdCanvas c(w, h);
    // Both rectangles run 12 pixels past the canvas. That cuts off the lower rim and nearly all of
    // the lower rounding, so the board meets the bottom edge flat.
    c.roundRect(0, 0, (float)w, (float)h + 12, 14, kSdWoodDark);
    c.roundRect(3, 3, (float)w - 3, (float)h + 12, 12, [](float x, float y) {
        // Sampling the noise slowly along x and quickly along y stretches it sideways into wood
        // grain.
        return sdMixCol(kSdWood, kSdWoodLight, sdNoise(x * 0.2f, y * 2.0f, 6, 3) * 0.5f);
    });
    // Two grooves, at one third and two thirds of the height, divide the board into three planks.
    for (int i = 1; i < 3; ++i) c.capsule(8, h * i / 3.0f, w - 8.0f, h * i / 3.0f, 0.6f, sdShade(kSdWoodDark, 1.1f));
    return c;
}

SdCanvas inset(int w, int h) {
    SdCanvas c(w, h);
    c.roundRect(0, 0, (float)w, (float)h, 10, sdRgb(70, 44, 22));
    // The dark margin is 3 pixels at the top but 1 at the bottom, which reads as a shadow and
    // makes the strip look sunk into the board.
    c.roundRect(2, 3, (float)w - 2, (float)h - 1, 9, sdRgb(110, 74, 40));
    return c;
}

SdCanvas tab(bool active) {
    SdCanvas c(kSdTabW, kSdTabH);
    const SdCol face = active ? kSdWoodLight : sdShade(kSdWood, 0.85f);
    // Drawn 10 pixels taller than the canvas with corners of at most 8, so the lower corners
    // vanish entirely and the tab is open towards the board.
    c.roundRect(0, 0, (float)kSdTabW, (float)kSdTabH + 10, 8, kSdWoodDark);
    c.roundRect(2, 2, (float)kSdTabW - 2, (float)kSdTabH + 10, 7, face);
    if (active) c.capsule(10, 4, kSdTabW - 10.0f, 4, 1.0f, sdRgb(255, 240, 200, 0.7f));
    return c;
}

SdCanvas tabIcon(const char* emblem, bool active) {
    SdCanvas c(18, 18);
    c.disc(9, 9, 8.6f, active ? sdRgb(255, 248, 220) : sdRgb(220, 206, 180));
    sdEmblem(c, emblem, 9, 9, 0.36f);
    return c;
}

SdCanvas select() {
    SdCanvas c(22, 22);
    c.disc(11, 11, 10.5f, sdRgb(40, 90, 30));
    c.disc(11, 11, 9, sdRgb(110, 200, 70));
    // Two strokes that share the point 10, 15 form the tick.
    c.capsule(6, 11, 10, 15, 1.6f, sdRgb(255, 255, 255));
    c.capsule(10, 15, 16, 7, 1.6f, sdRgb(255, 255, 255));
    return c;
}

// The round plates behind the item pictures: normal, hovered, pressed
// and the grey one that shows while nobody needs the item.
SdCanvas plate(int look) {
    const int s = kSdButtonSize;
    const float m = s / 2.0f;
    SdCanvas c(s, s);
    const SdCol rim = look == 3 ? sdRgb(110, 110, 110) : kSdWoodDark;
    SdCol face = look == 3 ? sdRgb(186, 186, 180) : look == 2 ? sdRgb(214, 180, 120) : sdRgb(250, 236, 200);
    c.disc(m + 1, m + 2, m - 1.5f, sdRgb(0, 0, 0, 0.3f));
    c.disc(m, m, m - 1.5f, rim);
    // The pressed face sits 1 pixel lower inside an unmoved rim, so the button seems to give way.
    c.disc(m, m + (look == 2 ? 1.0f : 0.0f), m - 4, face);
    if (look == 1)
        c.shape(0, 0, (float)s, (float)s, [=](float x, float y) {
            // Distance to a circle of radius m - 3, less 1.6: it is negative within 1.6 pixels on
            // either side, which makes a ring 3.2 pixels wide for the hovered look.
            return std::fabs(std::sqrt((x - m) * (x - m) + (y - m) * (y - m)) - (m - 3)) - 1.6f;
        }, sdRgb(255, 220, 60));
    return c;
}

SdCanvas padlock() {
    const int s = kSdButtonSize;
    // The canvas follows kSdButtonSize but the drawing uses fixed numbers round x 25, so the lock
    // is centred only while that size is 50.
    SdCanvas c(s, s);
    c.shape(0, 0, (float)s, (float)s, [](float x, float y) {
        const float d = std::sqrt((x - 25) * (x - 25) + (y - 22) * (y - 22));
        // The shackle is a ring of radius 8. Returning a large distance below y 24 cuts off its
        // lower half, and the body, drawn afterwards from y 22, hides the cut ends.
        return y > 24 ? 100.0f : std::fabs(d - 8) - 2.2f;
    }, sdRgb(120, 120, 128));
    c.roundRect(14, 22, 36, 38, 3, sdRgb(200, 160, 60));
    c.roundRect(16, 24, 34, 36, 2, sdRgb(236, 196, 90));
    c.disc(25, 29, 2.2f, sdRgb(90, 60, 20));
    c.capsule(25, 29, 25, 34, 1.0f, sdRgb(90, 60, 20));
    return c;
}

// Adds keys to whichever section the caller opened last, so ini.section must be called first. The
// item's looks 0 to 3 follow the same order as the plates: normal, hovered, pressed, off.
void buttonKeys(SdIniText& ini, const std::string& name) {
    ini.key("name", name)
        .key("sprBg_normal", kDir + "plate_normal.tga")
        .key("sprBg_active", kDir + "plate_hover.tga")
        .key("sprBg_press", kDir + "plate_press.tga")
        .key("sprBg_off", kDir + "plate_off.tga")
        .key("sprNormal", sdItemPicture(name, 0))
        .key("sprActive", sdItemPicture(name, 1))
        .key("sprPress", sdItemPicture(name, 2))
        .key("sprOff", sdItemPicture(name, 3))
        .key("xs", kSdButtonSize)
        .key("ys", kSdButtonSize)
        .key("x", 0)
        .key("y", 0)
        .key("offset_x", 0)
        .key("offset_y", 0);
}

std::string buttonFile(const SdPanelTab& t, bool withBottle) {
    SdIniText ini;
    ini.section("main").key("time_DrawAccessDenied", 500);
    ini.section("button_lock").key("spr", kDir + "lock.tga").key("offset_x", 0).key("offset_y", 0);
    int n = 0;
    for (const char* item : t.items) {
        // A null entry ends the list, so a tab may hold fewer items than its array has places;
        // anything after the first null is ignored.
        if (!item) break;
        ini.section(sdNumbered("button", n++));
        buttonKeys(ini, item);
    }
    if (withBottle) {
        // The bottle has a section name of its own and does not use up a button number. The
        // generator asks for it on the first tab only.
        ini.section(kSdBottleSection);
        buttonKeys(ini, "bottle");
    }
    return ini.str();
}

std::string interfaceText() {
    SdIniText ini;
    ini.section("main")
        .key("sprInterfaceBack", kDir + "board.tga")
        .key("x", kSdPanelX)
        .key("y", kSdPanelY)
        .key("offset_x_btn", kSdButtonsBackPad + kSdButtonSize / 2)
        .key("offset_y_btn", kSdButtonsBackH / 2)
        .key("sprActiveInset", kDir + "tab_on.tga")
        .key("sprNoactiveInset", kDir + "tab.tga")
        .key("sprSelect", kDir + "chosen.tga")
        .key("fntNameInset", "data/fonts/small.tga");
    ini.section("ButtonsBack")
        .key("spr", kDir + "buttons_back.tga")
        .key("x", kSdButtonsBackX)
        .key("y", kSdButtonsBackY);
    for (int i = 0; i < 4; ++i) {
        const SdPanelTab& t = kSdPanelTabs[i];
        // Tabs step by width plus gap. Their y is negative, which lifts them above the board's
        // top, and the + 2 lets them overlap it so that no seam shows.
        ini.section(sdNumbered("inset", i))
            .key("x", kSdTabX0 + i * (kSdTabW + kSdTabGap))
            .key("y", -kSdTabH + 2)
            .key("xs", kSdTabW)
            .key("ys", kSdTabH)
            .key("name", t.key)
            .key("fname", t.file)
            .key("sprIconNormal", kDir + "tab_" + t.emblem + ".tga")
            .key("sprIconActive", kDir + "tab_" + t.emblem + "_on.tga");
    }
    return ini.str();
}

}  // namespace

SD_GENERATOR(panel) {
    // The names written here are the ones interfaceText and buttonKeys refer to. The chain stops
    // at the first failure.
    bool ok = sdWriteText(outDir + "/" + kDir + "interface.ini", interfaceText()) &&
              sdDayTga(outDir, kDir + "board.tga", board(kSdPanelW, kSdPanelH)) &&
              sdDayTga(outDir, kDir + "buttons_back.tga", inset(kSdButtonsBackW, kSdButtonsBackH)) &&
              sdDayTga(outDir, kDir + "tab.tga", tab(false)) && sdDayTga(outDir, kDir + "tab_on.tga", tab(true)) &&
              sdDayTga(outDir, kDir + "chosen.tga", select()) && sdDayTga(outDir, kDir + "lock.tga", padlock()) &&
              sdDayTga(outDir, kDir + "plate_normal.tga", plate(0)) && sdDayTga(outDir, kDir + "plate_hover.tga", plate(1)) &&
              sdDayTga(outDir, kDir + "plate_press.tga", plate(2)) && sdDayTga(outDir, kDir + "plate_off.tga", plate(3));
    // ok is part of the loop's condition, so a failure above or in an earlier tab skips the rest.
    // t.file is also the fname in interfaceText, which is how the panel finds each tab's buttons.
    for (int i = 0; ok && i < 4; ++i) {
        const SdPanelTab& t = kSdPanelTabs[i];
        ok = sdWriteText(outDir + "/" + t.file, buttonFile(t, i == 0)) &&
             sdDayTga(outDir, kDir + "tab_" + t.emblem + ".tga", tabIcon(t.emblem, false)) &&
             sdDayTga(outDir, kDir + "tab_" + t.emblem + "_on.tga", tabIcon(t.emblem, true));
    }
    // The item pictures come last; the button files already name them through sdItemPicture.
    return ok && sdWriteItemPictures(outDir);
}
