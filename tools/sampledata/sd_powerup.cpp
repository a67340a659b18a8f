// The power-up screen: a board of four wooden panels with three upgrades
// each (care games, charisma, boots, the keeper's kit), the button fills
// of the five item looks, every item's icon in its looks and a large
// picture for the description dialog, the glint ring and the twinkling
// stars as strips, the nine pieces of the dialogs' frame, the layouts of
// the screen, the dialog and the manual, their texts in
// data/translation.ini and the hover sound added to data/snd/sound.ini.
#include <cmath>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_audio.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_day_paint.h"
#include "tools/sampledata/sd_ini_text.h"

namespace {

// Relative to the output directory and ending in a slash. The layouts store paths with this prefix
// as they stand; the generator adds outDir to write the same files.
constexpr const char* kDir = "data/interface/powerup/";
constexpr int kFill = 72;   // an item's button
constexpr int kIcon = 56;   // its icon
constexpr int kDesc = 110;  // its picture in the dialog
// The image counts go into both the painted strips and the strip names in the layouts, so the two
// stay in step. Six images of 20 pixels make a strip 20 wide and 120 high.
constexpr int kShine = 20, kShineImages = 6;
constexpr int kStar = 34, kStarImages = 8;

struct Group {
    // Goes into file names, purchase names, title sections and, in capitals, translation keys, so
    // a changed stem changes them together.
    const char* line;   // the purchase names' stem
    const char* title;  // the title widget's text
    SdCol colour;
    const char* mini[3];
    const char* full[3];
};

// The position in this table is the group number g: it picks the panel, the symbol in drawSymbol
// and the section numbers 3g to 3g + 2. If the rows are reordered, drawSymbol's cases must follow.
const Group kGroups[4] = {
    {"minigame",
     "Care games",
     sdRgb(70, 150, 230),
     {"Care games I: animals wait 10% longer for a wash or a check-up.",
      "Care games II: animals wait 20% longer for their care games.",
      "Care games III: animals wait 30% longer for their care games."},
     {"Soap and sponges for everyone! Animals queue 10% longer for the shower, the hospital and the other care games.",
      "A warm towel after every wash: animals wait 20% longer for their care games.",
      "The park's care team is famous: animals wait 30% longer for every care game."}},
    {"harisma",
     "Charisma",
     sdRgb(230, 80, 110),
     {"Charisma I: animals stay calm 10% longer between their wishes.",
      "Charisma II: animals stay calm 20% longer between their wishes.",
      "Charisma III: animals stay calm 35% longer between their wishes."},
     {"A friendly smile goes a long way. Every animal waits 10% longer before it asks for the next thing.",
      "The animals know your voice: they wait 20% longer between their wishes.",
      "The whole park adores you: every animal waits 35% longer between its wishes."}},
    {"boots",
     "Boots",
     sdRgb(170, 110, 60),
     {"Boots I: the keeper walks 20% faster.", "Boots II: the keeper walks 35% faster.",
      "Boots III: the keeper walks 50% faster."},
     {"Light boots with soft soles: the keeper walks 20% faster along the park's paths.",
      "Running shoes with bright laces: the keeper walks 35% faster.",
      "Winged boots! The keeper walks 50% faster and is everywhere at once."}},
    {"stuff",
     "Keeper's kit",
     sdRgb(90, 170, 80),
     {"Keeper's kit I: animals wait 10% longer for food, water and toys.",
      "Keeper's kit II: animals wait 20% longer for food, water and toys.",
      "Keeper's kit III: animals wait 30% longer for food, water and toys."},
     {"A bigger basket for the keeper: animals wait 10% longer for food, water and toys.",
      "A handy cart with many shelves: animals wait 20% longer for food, water and toys.",
      "A whole kit of the best supplies: animals wait 30% longer for food, water and toys."}},
};

// Levels from which the second and third upgrade of a line may be bought.
constexpr int kTierLevel[3] = {0, 12, 25};

struct Box {
    int x, y;
};
// Groups fill the board row by row: group 3 sits in the second column of the second row, at 20 +
// 390 = 410 and 88 + 225 = 313. A panel is painted 370 by 215, which leaves gaps of 20 and 10
// pixels between neighbours.
Box panel(int g) { return {20 + (g % 2) * 390, 88 + (g / 2) * 225}; }
// Three 72 pixel buttons at steps of 114 reach from 35 to 335 in a panel 370 wide, so both margins
// are 35. The background painter and the screen layout both ask here, which keeps the arrows
// between the buttons.
Box button(int g, int t) {
    const Box p = panel(g);
    return {p.x + 35 + t * 114, p.y + 50};
}

std::string file(const std::string& name) { return std::string(kDir) + name; }
// Tiers count from 0 in the code and from 1 in names: g 0, t 0 and look "on" give
// minigame1_on.tga.
std::string itemFile(int g, int t, const char* look) {
    return file(std::string(kGroups[g].line) + std::to_string(t + 1) + "_" + look + ".tga");
}

// ------------------------------------------------------------------ pictures

std::vector<std::pair<float, float>> starPoints(float cx, float cy, float outer, float inner, int points) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < points * 2; ++i) {
        // The first corner points straight up, as y grows downwards, and outer and inner corners
        // alternate. Five points give ten corners 36 degrees apart.
        const float a = -1.5708f + i * 3.14159265f / points, r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

SdCanvas background() {
    SdCanvas c(800, 600, sdRgb(0, 0, 0));
    c.vgradient(0, 600, sdRgb(120, 190, 240), sdRgb(130, 200, 120));
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) c.at(x, y) = sdShade(c.at(x, y), 0.94f + 0.1f * sdNoise((float)x, (float)y, 50, 3));
    for (int g = 0; g < 4; ++g) {
        const Box p = panel(g);
        const float x0 = (float)p.x, y0 = (float)p.y;
        c.roundRect(x0 + 4, y0 + 6, x0 + 374, y0 + 221, 18, sdRgb(0, 0, 0, 0.25f));
        c.roundRect(x0, y0, x0 + 370, y0 + 215, 18, sdRgb(120, 78, 40));
        // The panel's own top is taken off y, so the blend is 0 at the card's upper edge, y0 + 40,
        // and 1 at the lower, y0 + 208.
        c.roundRect(x0 + 7, y0 + 40, x0 + 363, y0 + 208, 12, [y0](float, float y) {
            return sdMixCol(sdRgb(255, 248, 226), sdRgb(242, 222, 178), (y - y0 - 40) / 168.0f);
        });
        // The steps of a line: arrows from one upgrade to the next.
        for (int t = 0; t < 2; ++t) {
            const Box b = button(g, t);
            // The arrow starts 10 pixels past the button and its tip lies at b.x + 112, two short
            // of the next button at b.x + 114.
            const float ax = (float)b.x + kFill + 10, ay = (float)b.y + kFill / 2.0f;
            c.capsule(ax, ay, ax + 20, ay, 3, sdRgb(190, 150, 100));
            c.polygon({{ax + 18, ay - 8}, {ax + 30, ay}, {ax + 18, ay + 8}}, sdRgb(190, 150, 100));
        }
    }
    return c;
}

SdCanvas title() {
    SdCanvas c(360, 72);
    c.polygon({{0, 18}, {40, 18}, {40, 62}, {0, 62}, {14, 40}}, sdRgb(170, 40, 50));
    c.polygon({{360, 18}, {320, 18}, {320, 62}, {360, 62}, {346, 40}}, sdRgb(170, 40, 50));
    c.roundRect(24, 8, 336, 58, 10, sdRgb(215, 60, 70));
    c.roundRect(30, 13, 330, 53, 8, sdRgb(235, 85, 90));
    sdText(c, "Park upgrades", 180, 44, 28, sdRgb(255, 245, 210), sdRgb(120, 30, 40), 2);
    for (int s = 0; s < 2; ++s) c.polygon(starPoints(s ? 318.0f : 42.0f, 33, 11, 5, 5), sdRgb(255, 220, 80));
    return c;
}

// The button under an icon in one of the five looks.
SdCanvas fill(int look) {
    // Rows follow kFills in the generator, which uses one index for the look and the file name.
    // The numbers differ from icon's looks: owned is 4 here and 3 there.
    static const SdCol kFace[5][2] = {
        {sdRgb(190, 190, 190), sdRgb(150, 150, 150)},  // locked
        {sdRgb(255, 250, 235), sdRgb(235, 215, 170)},  // available
        {sdRgb(255, 245, 170), sdRgb(250, 210, 90)},   // hovered
        {sdRgb(240, 200, 90), sdRgb(220, 170, 60)},    // pressed
        {sdRgb(200, 240, 170), sdRgb(120, 200, 100)},  // owned
    };
    static const SdCol kRim[5] = {sdRgb(110, 110, 110), sdRgb(150, 100, 50), sdRgb(230, 150, 30), sdRgb(180, 110, 20),
                                  sdRgb(60, 140, 50)};
    SdCanvas c(kFill, kFill);
    c.roundRect(0, 0, kFill, kFill, 14, kRim[look]);
    const SdCol top = kFace[look][0], bottom = kFace[look][1];
    c.roundRect(4, 4, kFill - 4, kFill - 4, 11, [=](float, float y) { return sdMixCol(top, bottom, y / kFill); });
    return c;
}

void drawSymbol(SdCanvas& c, int g, float s, SdCol col) {
    // Sizes are fractions of s, so one drawing serves the 56 pixel icon and the 110 pixel dialog
    // picture. The caller's col carries the look's tint; fixed colours such as the sponge's yellow
    // stay the same when an item is locked.
    const float m = s * 0.5f;
    const SdCol dark = sdShade(col, 0.6f), white = sdRgb(255, 255, 255);
    switch (g) {
        case 0:  // a sponge with bubbles
            c.roundRect(s * 0.16f, s * 0.45f, s * 0.7f, s * 0.82f, s * 0.08f, sdRgb(250, 210, 70));
            c.roundRect(s * 0.16f, s * 0.45f, s * 0.7f, s * 0.55f, s * 0.05f, sdRgb(120, 200, 90));
            c.disc(s * 0.7f, s * 0.35f, s * 0.14f, col);
            c.disc(s * 0.5f, s * 0.25f, s * 0.09f, col);
            c.disc(s * 0.8f, s * 0.14f, s * 0.07f, col);
            c.disc(s * 0.66f, s * 0.31f, s * 0.04f, white);
            break;
        case 1: {  // a heart
            std::vector<std::pair<float, float>> heart;
            for (int i = 0; i < 64; ++i) {
                const float t = i * 6.2831853f / 64;
                // The sine goes negative in the second half of the turn. pow accepts that because
                // the exponent is whole; a fractional one would give NaN.
                const float hx = 16 * std::pow(std::sin(t), 3.0f);
                const float hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                // The curve is 32 units across, so dividing by 38 gives it 84 percent of the
                // icon's width. hy points up and is subtracted because canvas y grows down; at
                // half a turn it is -17, which puts the tip near 0.93 s.
                heart.push_back({m + hx * s / 38, s * 0.48f - hy * s / 38});
            }
            c.polygon(heart, col);
            c.disc(s * 0.36f, s * 0.34f, s * 0.07f, sdRgb(255, 255, 255, 0.7f));
            break;
        }
        case 2:  // a boot
            c.roundRect(s * 0.3f, s * 0.12f, s * 0.58f, s * 0.7f, s * 0.06f, col);
            c.roundRect(s * 0.3f, s * 0.56f, s * 0.88f, s * 0.8f, s * 0.1f, col);
            c.roundRect(s * 0.28f, s * 0.78f, s * 0.9f, s * 0.88f, s * 0.04f, dark);
            c.capsule(s * 0.36f, s * 0.28f, s * 0.52f, s * 0.28f, s * 0.025f, white);
            c.capsule(s * 0.36f, s * 0.4f, s * 0.52f, s * 0.4f, s * 0.025f, white);
            break;
        default:  // a basket of apples
            c.disc(s * 0.36f, s * 0.42f, s * 0.12f, sdRgb(220, 50, 50));
            c.disc(s * 0.6f, s * 0.4f, s * 0.12f, sdRgb(240, 80, 60));
            c.disc(s * 0.48f, s * 0.34f, s * 0.11f, sdRgb(140, 200, 60));
            c.polygon({{s * 0.14f, s * 0.48f}, {s * 0.86f, s * 0.48f}, {s * 0.76f, s * 0.86f}, {s * 0.24f, s * 0.86f}},
                      col);
            c.capsule(s * 0.22f, s * 0.6f, s * 0.78f, s * 0.6f, s * 0.02f, dark);
            c.capsule(s * 0.26f, s * 0.72f, s * 0.74f, s * 0.72f, s * 0.02f, dark);
            break;
    }
}

// look: 0 locked, 1 available, 2 hovered, 3 owned; the tier shows as stars.
SdCanvas icon(int g, int tier, int look, int size) {
    SdCanvas c(size, size);
    const float s = (float)size;
    SdCol col = kGroups[g].colour;
    if (look == 0) col = sdRgb(140, 140, 140, 0.9f);
    if (look == 2) col = sdShade(col, 1.2f);
    drawSymbol(c, g, s, col);
    for (int k = 0; k <= tier; ++k) {
        // Centres the row whatever its length: tier 0 gives one star at 0.5 s, tier 2 gives three
        // at 0.3, 0.5 and 0.7 s.
        const float cx = s * 0.5f + (k - tier * 0.5f) * s * 0.2f;
        c.polygon(starPoints(cx, s * 0.95f - s * 0.06f, s * 0.09f, s * 0.04f, 5),
                  look == 0 ? sdRgb(170, 170, 170) : sdRgb(255, 200, 40));
    }
    if (look == 0) {  // a padlock: the shackle's arch, then the body
        const SdCol metal = sdRgb(80, 80, 85);
        for (int k = 0; k < 12; ++k) {
            // Twelve short strokes step through half a turn, from the left foot over the top to
            // the right foot. The feet end at 0.17 s, just inside the body, which starts at 0.16 s
            // and is painted over them.
            const float a0 = 3.14159265f * k / 12, a1 = 3.14159265f * (k + 1) / 12;
            c.capsule(s * 0.78f - std::cos(a0) * s * 0.09f, s * 0.17f - std::sin(a0) * s * 0.1f,
                      s * 0.78f - std::cos(a1) * s * 0.09f, s * 0.17f - std::sin(a1) * s * 0.1f, s * 0.025f, metal);
        }
        c.roundRect(s * 0.62f, s * 0.16f, s * 0.94f, s * 0.38f, s * 0.04f, metal);
        c.disc(s * 0.78f, s * 0.26f, s * 0.035f, sdRgb(200, 200, 200));
    }
    if (look == 3) {  // a tick
        c.disc(s * 0.8f, s * 0.18f, s * 0.16f, sdRgb(60, 160, 60));
        c.capsule(s * 0.72f, s * 0.18f, s * 0.78f, s * 0.25f, s * 0.03f, sdRgb(255, 255, 255));
        c.capsule(s * 0.78f, s * 0.25f, s * 0.9f, s * 0.1f, s * 0.03f, sdRgb(255, 255, 255));
    }
    return c;
}

// A strip of images stacked top to bottom; the last one is empty, so the
// glint and the stars rest on it.
template <typename Paint>
SdCanvas strip(int size, int images, Paint paint) {
    SdCanvas c(size, size * images, sdRgb(0, 0, 0));
    for (int i = 0; i + 1 < images; ++i) {
        SdCanvas one(size, size, sdRgb(0, 0, 0));
        // The strength passed to the painter rises and falls over the strip: six images give about
        // 0.5, 0.87, 1, 0.87 and 0.5. The next step would be the sine of pi, which is zero, so the
        // unpainted last image fits the curve.
        paint(one, std::sin(3.14159265f * (i + 1) / images));
        c.paste(one, 0, i * size);
    }
    return c;
}

void glint(SdCanvas& c, float k) {
    const float m = c.w * 0.5f, r = m * k;
    c.disc(m, m, r * 0.35f + 0.5f, sdRgb(255, 255, 230));
    c.capsule(m, m - r, m, m + r, 0.6f + k * 0.8f, sdRgb(255, 240, 170));
    c.capsule(m - r, m, m + r, m, 0.6f + k * 0.8f, sdRgb(255, 240, 170));
}

void twinkle(SdCanvas& c, float k) {
    const float m = c.w * 0.5f;
    c.disc(m, m, m * 0.45f * k + 0.5f, sdRgb(120, 110, 60));
    c.polygon(starPoints(m, m, m * 0.95f * k + 1, m * 0.22f * k + 0.5f, 4), sdRgb(255, 250, 200));
}

SdCanvas decoStar(int size, SdCol col) {
    SdCanvas c(size, size);
    c.polygon(starPoints(size * 0.5f, size * 0.53f, size * 0.48f, size * 0.2f, 5), sdShade(col, 0.7f));
    c.polygon(starPoints(size * 0.5f, size * 0.5f, size * 0.42f, size * 0.17f, 5), col);
    return c;
}

SdCanvas glow(int size) {
    SdCanvas c(size, size);
    const float m = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the centre to the pixel's middle, as a share of the radius. The square
            // below makes the light fall off quickly: halfway out the alpha is 0.85 times 0.25,
            // about 0.21, and the corners beyond 1 stay untouched.
            const float d = std::sqrt((x + 0.5f - m) * (x + 0.5f - m) + (y + 0.5f - m) * (y + 0.5f - m)) / m;
            if (d < 1.0f) c.at(x, y) = sdRgb(255, 240, 150, 0.85f * (1.0f - d) * (1.0f - d));
        }
    return c;
}

// The dialogs' frame before it is cut into nine: a cream card with a
// golden rim.
SdPicture frameWhole() {
    SdCanvas c(96, 96);
    c.roundRect(0, 0, 96, 96, 22, sdRgb(160, 100, 40));
    c.roundRect(4, 4, 92, 92, 19, sdRgb(250, 200, 70));
    c.roundRect(9, 9, 87, 87, 15, sdRgb(255, 248, 228));
    return c.picture();
}

// ------------------------------------------------------------------ layouts

void widget(SdIniText& ini, const std::string& section, const char* type, int x, int y, int w, int h) {
    // Leaves the new section open: text and picture add their own keys straight after, and those
    // must land in the section begun here.
    ini.section(section).key("type", type).key("x", x).key("y", y).key("xs", w).key("ys", h);
}

void text(SdIniText& ini, const std::string& section, int x, int y, int w, int h, const std::string& name,
          const char* font) {
    widget(ini, section, "text", x, y, w, h);
    ini.key("name", name).key("font", font).key("xalign", 0).key("yalign", 0);
}

void button(SdIniText& ini, const char* section, int x, int y, const char* name) {
    sdDialogButton(ini, section, x, y, name).key("sndNormalActive", "sh_toggle").key("sndActivePress", "sh_button");
}

void picture(SdIniText& ini, const std::string& section, int cx, int cy, int size, const std::string& pic) {
    // The callers give centres and the section stores the upper left corner: the glow at 400, 200
    // with size 170 starts at 315, 115.
    widget(ini, section, "sprite", cx - size / 2, cy - size / 2, size, size);
    ini.key("ignore", pic);
}

// speed is passed as text, so the layout holds it exactly as the caller wrote it, with no float
// formatting in between.
void shine(SdIniText& ini, int radius, int count, int train, const char* speed) {
    ini.section("ShinePlay")
        .key("radius", radius)
        .key("sprShine", sdStripName(file("shine.tga"), 420, kShineImages))
        .key("startCorner", "0")
        .key("speedCorner", speed)
        .key("count", count)
        .key("CountTrain", train);
}

std::string upper(const char* s) {
    std::string u;
    for (; *s; ++s) u += (char)(*s >= 'a' && *s <= 'z' ? *s - 32 : *s);
    return u;
}
std::string itemKey(int g, int t, const char* part) {
    // The screen layout refers to a text by this key and translations() defines it with the same
    // call, so the two cannot drift apart. For g 0, t 0 and "MINI" it is #POWERUP_MINIGAME1_MINI.
    return "#POWERUP_" + upper(kGroups[g].line) + std::to_string(t + 1) + "_" + part;
}

std::string screenLayout() {
    SdIniText ini;
    ini.section("main")
        .key("ACCESS_DENIED", "#POWERUP_ACCESS_DENIED")
        .key("sprBack", file("back.jpg"))
        .key("sprBtnFillDisabled", file("fill_disabled.tga"))
        .key("sprBtnFillNormal", file("fill_normal.tga"))
        .key("sprBtnFillActive", file("fill_active.tga"))
        .key("sprBtnFillPress", file("fill_press.tga"))
        .key("sprBtnFillOn", file("fill_on.tga"))
        .key("sprPowerUp", file("title.tga"))
        .pair("posPowerUp", 220, 8);
    for (int g = 0; g < 4; ++g) {
        const Box p = panel(g);
        // The box starts 12 pixels below the buttons, which end at p.y + 122. Its section name
        // must match the nameControlDesc that the items of this panel get below.
        text(ini, "desc_mini" + std::to_string(g + 1), p.x + 18, p.y + 134, 334, 70, "", "data/fonts/tips.tga");
    }
    for (int g = 0; g < 4; ++g) {
        const Box p = panel(g);
        text(ini, std::string("title_") + kGroups[g].line, p.x + 10, p.y + 4, 350, 32, "#POWERUP_TITLE_" + upper(kGroups[g].line),
             "data/fonts/exellent.tga");
    }
    button(ini, "continue", 325, 546, "#POWERUP_CONTINUE");
    for (int g = 0; g < 4; ++g)
        for (int t = 0; t < 3; ++t) {
            const Box b = button(g, t);
            // Sections are numbered 0 to 11 in group order. IsEnabled holds the number of the
            // upgrade before it in the line, or -1 for a first one: the second boots are number 7
            // and point to 6. LevelEnabled comes from kTierLevel by tier, 12 in this case.
            ini.section(sdNumbered("powerup", g * 3 + t))
                .key("sprOn", itemFile(g, t, "on"))
                .key("sprDesc", itemFile(g, t, "desc"))
                .key("sprNormal", itemFile(g, t, "normal"))
                .key("sprActive", itemFile(g, t, "active"))
                .key("sprDisabled", itemFile(g, t, "disabled"))
                .pair("pos", b.x, b.y)
                .key("descMini", itemKey(g, t, "MINI"))
                .key("descFull", itemKey(g, t, "FULL"))
                .key("name", std::string("upgrade_") + kGroups[g].line + std::to_string(t + 1))
                .key("nameControlDesc", "desc_mini" + std::to_string(g + 1))
                .key("LevelEnabled", kTierLevel[t])
                .key("IsEnabled", t == 0 ? -1 : g * 3 + t - 1);
        }
    shine(ini, 44, 14, 10, "0.06");
    return ini.str();
}

void frameSection(SdIniText& ini, int x, int y, int w, int h) {
    const std::string f = file("frame/frame_");
    ini.section("back")
        .key("sprLeftUp", f + "tl.tga")
        .key("sprMiddleUp", f + "t.tga")
        .key("sprRightUp", f + "tr.tga")
        .key("sprMiddleLeft", f + "l.tga")
        .key("sprMiddle", f + "c.tga")
        .key("sprMiddleRight", f + "r.tga")
        .key("sprLeftDown", f + "bl.tga")
        .key("sprMiddleDown", f + "b.tga")
        .key("sprRightDown", f + "br.tga")
        .key("x", x)
        .key("y", y)
        .key("xs", w)
        .key("ys", h);
}

std::string descLayout() {
    SdIniText ini;
    ini.section("main").pair("posSprDesc", 400, 200);
    frameSection(ini, 190, 100, 420, 400);
    picture(ini, "glow_star", 400, 200, 170, file("glow.tga"));
    // Star centres mirror each other about x = 400, as in 232 + 568 = 800. The sizes 20 and 36
    // passed below equal those the generator paints the two star files in, so change them
    // together.
    const Box small[4] = {{232, 140}, {568, 140}, {250, 300}, {550, 300}};
    for (int i = 0; i < 4; ++i) picture(ini, "starsmall_" + std::to_string(i + 1), small[i].x, small[i].y, 20, file("star_small.tga"));
    const Box big[6] = {{300, 128}, {500, 128}, {276, 220}, {524, 220}, {330, 282}, {470, 282}};
    for (int i = 0; i < 6; ++i) picture(ini, "starbig_" + std::to_string(i + 1), big[i].x, big[i].y, 36, file("star_big.tga"));
    text(ini, "desc", 215, 318, 370, 104, "", "data/fonts/tips.tga");
    button(ini, "select", 222, 436, "#POWERUP_SELECT");
    button(ini, "cancel", 428, 436, "#POWERUP_CANCEL");
    shine(ini, 72, 20, 12, "0.04");
    return ini.str();
}

std::string manualLayout() {
    SdIniText ini;
    frameSection(ini, 140, 120, 520, 360);
    const Box small[3] = {{180, 160}, {620, 160}, {400, 140}};
    for (int i = 0; i < 3; ++i) picture(ini, "starsmall_" + std::to_string(i + 1), small[i].x, small[i].y, 20, file("star_small.tga"));
    const Box big[3] = {{176, 440}, {624, 440}, {400, 172}};
    for (int i = 0; i < 3; ++i) picture(ini, "starbig_" + std::to_string(i + 1), big[i].x, big[i].y, 36, file("star_big.tga"));
    button(ini, "OK", 325, 416, "#MENU_OK");
    text(ini, "manual", 175, 196, 450, 200, "#POWERUP_MANUAL", "data/fonts/tips.tga");
    return ini.str();
}

std::string starLayout(const std::vector<Box>& at) {
    SdIniText ini;
    ini.section("StarRotate");
    // An entry holds x, y and the strip name, parted by spaces, under a key numbered from 0. An
    // empty list leaves the bare section.
    for (size_t i = 0; i < at.size(); ++i)
        ini.key(sdNumbered("star", (int)i), std::to_string(at[i].x) + " " + std::to_string(at[i].y) + " " +
                                                sdStripName(file("star.tga"), 900, kStarImages));
    return ini.str();
}

std::string translations() {
    // The leading line break keeps the first key off the end of the text it is joined to. These
    // lines hold the texts that belong to no single group.
    std::string s = "\n#POWERUP_ACCESS_DENIED=Not yet! Buy the upgrade before it first, or come back on a later day.\n"
                    "#POWERUP_CONTINUE=Continue\n#POWERUP_SELECT=Take it\n#POWERUP_CANCEL=Not now\n"
                    "#POWERUP_MANUAL=Well done! The bonus game has earned you an upgrade.<>"
                    "Point at an item to read what it does and click a glittering one to choose it. "
                    "You may take one upgrade on each visit, so choose wisely!\n";
    // Adds seven lines a group, 28 in all: the title, then a short and a full text for three
    // tiers. The title key is spelled out here as it is in screenLayout, so change both together.
    for (int g = 0; g < 4; ++g) {
        s += "#POWERUP_TITLE_" + upper(kGroups[g].line) + "=" + kGroups[g].title + "\n";
        for (int t = 0; t < 3; ++t) {
            s += itemKey(g, t, "MINI") + "=" + kGroups[g].mini[t] + "\n";
            s += itemKey(g, t, "FULL") + "=" + kGroups[g].full[t] + "\n";
        }
    }
    return s;
}

// A soft rising two-note chime when the pointer finds an upgrade.
std::vector<uint8_t> toggleSound() {
    constexpr int rate = 22050;
    std::vector<int16_t> pcm((size_t)(rate * 0.22f));
    for (size_t i = 0; i < pcm.size(); ++i) {
        const float t = (float)i / rate;
        const float f = t < 0.08f ? 880.0f : 1320.0f;
        // The decay restarts with the second note, so that it sounds struck anew. The first has
        // fallen to about 0.24 by then, and the second ends near 0.08.
        const float env = std::exp(-18.0f * (t < 0.08f ? t : t - 0.08f));
        pcm[i] = sdToPcm(0.3f * env * std::sin(6.2831853f * f * t));
    }
    return sdEncodeWav(pcm, rate, 1);
}

}  // namespace

// Works from pictures to layouts to the sound and the translations. After a failed write the &&
// chains skip the later steps and the result is false; files already written stay on disk.
SD_GENERATOR(powerup) {
    const std::string d = kDir;
    if (!sdMakeDirs(outDir + "/" + d + "frame")) return false;
    bool ok = sdWriteJpeg(outDir + "/" + file("back.jpg"), background().picture(), 90) &&
              sdDayTga(outDir, file("title.tga"), title());
    static const char* const kFills[5] = {"disabled", "normal", "active", "press", "on"};
    for (int k = 0; k < 5; ++k) ok = ok && sdDayTga(outDir, file(std::string("fill_") + kFills[k] + ".tga"), fill(k));
    // The order is that of icon's look numbers. There is no pressed icon, unlike the fills, so the
    // two lists cannot be merged.
    static const char* const kLooks[4] = {"disabled", "normal", "active", "on"};
    for (int g = 0; g < 4; ++g)
        for (int t = 0; t < 3; ++t) {
            for (int l = 0; l < 4; ++l) ok = ok && sdDayTga(outDir, itemFile(g, t, kLooks[l]), icon(g, t, l, kIcon));
            // The dialog picture is painted anew at 110 pixels in the available look, not enlarged
            // from the icon. An item thus has five files, which makes 60 for the twelve.
            ok = ok && sdDayTga(outDir, itemFile(g, t, "desc"), icon(g, t, 1, kDesc));
        }
    ok = ok && sdDayTga(outDir, file("shine.tga"), strip(kShine, kShineImages, glint)) &&
         sdDayTga(outDir, file("star.tga"), strip(kStar, kStarImages, twinkle)) &&
         sdDayTga(outDir, file("star_small.tga"), decoStar(20, sdRgb(255, 210, 60))) &&
         sdDayTga(outDir, file("star_big.tga"), decoStar(36, sdRgb(255, 190, 40))) &&
         sdDayTga(outDir, file("glow.tga"), glow(170)) && sdWriteFramePieces(outDir + "/" + d + "frame", frameWhole());
    if (!ok) return false;
    // Stars twinkle on the dark wood of the panels' headers and on the
    // title's ribbon; more come out once a dialog has closed.
    std::vector<Box> stars = {{236, 24}, {564, 24}}, more;
    for (int g = 0; g < 4; ++g) {
        const Box p = panel(g);
        // Offsets 22 and 348 mirror each other in a panel 370 wide, as do 75 and 295 below, and 20
        // down is the middle of the 40 pixel header. With the two on the ribbon, the first list
        // gets ten stars and the second eight.
        stars.push_back({p.x + 22, p.y + 20});
        stars.push_back({p.x + 348, p.y + 20});
        more.push_back({p.x + 75, p.y + 20});
        more.push_back({p.x + 295, p.y + 20});
    }
    ok = sdWriteText(outDir + "/" + file("powerup.ini"), screenLayout()) &&
         sdWriteText(outDir + "/" + file("desc.ini"), descLayout()) &&
         sdWriteText(outDir + "/" + file("manual.ini"), manualLayout()) &&
         sdWriteText(outDir + "/" + file("star_rotate.ini"), starLayout(stars)) &&
         sdWriteText(outDir + "/" + file("star_rotate1.ini"), starLayout(more));
    const std::vector<uint8_t> wav = toggleSound();
    // The sound file goes first: if it cannot be written, the chain stops before the script gains
    // a section that names it.
    ok = ok && sdWriteFile(outDir + "/data/snd/gp_talent_toggle.wav", wav.data(), wav.size()) &&
         sdAppendSoundScript(outDir,
                      "\n; The power-up screen.\n[gp_talent_toggle]\nname=data/snd/gp_talent_toggle.wav\n"
                      "maxvolume=0.6\npan=0\n");
    return ok && sdAddTranslations(outDir, translations());
}
