// The hidden-picture bonus game: three 1200x600 park scenes (meadow, pond,
// garden), nine games that each show a third of one with 6 to 10 everyday
// objects painted into it, the bar, the bin, the time panel, the 25-picture
// clock, the result window's icons, the ambient loops and effects, and the
// texts.  The layouts of the two windows are in sample/.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_audio.h"
#include "tools/sampledata/sd_day_paint.h"
#include "tools/sampledata/sd_ini_text.h"

namespace {

// Relative to the output directory and ending in a slash, so file names and the game_N folders are
// appended directly. Callers put outDir in front or pass it separately.
const std::string kDir = "data/interface/hidden_picture/";
constexpr int kSceneW = 1200, kSceneH = 600;
constexpr float kTau = 6.28318530718f;

// ------------------------------------------------------------------ scenes

float hill(float x, float base, float amp, float len, float phase) {
    // The ridge stays between base - amp and base, and y grows downwards: with base 250 and amp 60
    // it runs from y = 190 at the crests to 250 in the dips.
    return base - amp * (0.5f + 0.5f * std::sin(x / len * kTau + phase));
}

// (x, y) is the foot of the trunk, and everything grows upwards from it: the crown tops out 78 * s
// above, about 94 pixels at scale 1.2. The leaves come after the trunk to cover its upper end.
void tree(SdCanvas& c, float x, float y, float s, SdCol leaf) {
    c.roundRect(x - 5 * s, y - 40 * s, x + 5 * s, y, 3 * s, sdRgb(120, 78, 44));
    c.disc(x, y - 52 * s, 26 * s, leaf);
    c.disc(x - 16 * s, y - 40 * s, 18 * s, sdShade(leaf, 0.9f));
    c.disc(x + 16 * s, y - 42 * s, 19 * s, sdShade(leaf, 1.1f));
}

// Places depend only on the index and the seed, with separate hash channels for x and y. The petal
// colours simply take turns.
void flowers(SdCanvas& c, int seed, int count, float y0, float y1) {
    const SdCol petals[] = {sdRgb(250, 250, 255), sdRgb(250, 210, 60), sdRgb(235, 110, 150), sdRgb(160, 120, 230)};
    for (int i = 0; i < count; ++i) {
        const float x = sdHash(i, 1, seed) * kSceneW, y = y0 + sdHash(i, 2, seed) * (y1 - y0);
        c.disc(x, y, 3.5f, petals[i % 4]);
        c.disc(x, y, 1.5f, sdRgb(250, 190, 40));
    }
}

// Grass with soft noise from a horizon down to the bottom.
void meadow(SdCanvas& c, float top, SdCol a, SdCol b, int seed) {
    // A shape is filled where its distance function is negative, so top - y selects everything
    // below the horizon. The depth part of the colour mix grows from 0 at the horizon to 0.4 at
    // the bottom edge; noise is added on top to break up the gradient.
    c.shape(0, top, kSceneW, kSceneH, [=](float, float y) { return top - y; }, [=](float x, float y) {
        return sdMixCol(a, b, 0.35f * sdNoise(x, y, 40.0f, seed) + 0.4f * (y - top) / (kSceneH - top));
    });
}

// Paints from back to front, since later shapes cover earlier ones: sky, clouds, far hills,
// ground, then the details. Scene 1 is the meadow and 2 the pond; any other number gives the
// garden.
SdCanvas background(int b) {
    SdCanvas c(kSceneW, kSceneH, sdRgb(150, 200, 240));
    c.vgradient(0, 260, sdRgb(120, 180, 235), sdRgb(205, 230, 245));
    for (int i = 0; i < 6; ++i) {
        const float cx = 100 + 200 * i + 60 * sdHash(i, b, 7), cy = 50 + 40 * sdHash(i, b, 8);
        // Three overlapping puffs make a cloud; k % 2 lifts only the middle one, by 8 pixels.
        for (int k = 0; k < 3; ++k) c.disc(cx + 28 * k, cy - 8 * (k % 2), 24, sdRgb(255, 255, 255, 0.85f));
    }
    // The ridge lies between y = 190 and 250 while each scene's ground starts at 240, so the
    // ground hides the lower part of the hills and no sky shows between them.
    c.shape(0, 150, kSceneW, 300, [](float x, float y) { return hill(x, 250, 60, 520, 1.0f) - y; },
            sdRgb(120, 170, 90));
    if (b == 1) {
        meadow(c, 240, sdRgb(120, 190, 80), sdRgb(80, 150, 60), 11);
        // A sandy path winds across the meadow.
        c.shape(0, 300, kSceneW, kSceneH, [](float x, float y) {
            // The distance is measured straight up and down from a sine centre line, so the path
            // is 52 pixels tall at every x. Its centre swings between y = 380 and 480.
            return std::fabs(y - (430 + 50 * std::sin(x / 260.0f))) - 26.0f;
        }, sdRgb(222, 196, 140));
        for (int i = 0; i < 9; ++i) tree(c, 60 + 135 * i, 280 + 30 * sdHash(i, 3, 5), 1.2f, sdRgb(70, 140, 60));
        // The posts are 50 pixels apart across the full width; the rail is drawn after them and so
        // passes in front.
        for (int i = 0; i < 24; ++i) c.roundRect(20 + 50 * i, 352, 26 + 50 * i, 392, 2, sdRgb(190, 150, 100));
        c.roundRect(0, 362, kSceneW, 368, 2, sdRgb(170, 130, 85));
        flowers(c, 3, 160, 300, 590);
    } else if (b == 2) {
        meadow(c, 240, sdRgb(110, 180, 90), sdRgb(70, 140, 70), 21);
        // The lighter ellipse is smaller and sits 10 pixels higher, which leaves a dark rim of 20
        // pixels at the top of the pond and 40 at the bottom.
        c.ellipse(600, 420, 470, 130, sdRgb(70, 140, 190));
        c.ellipse(600, 410, 430, 100, sdRgb(100, 170, 215));
        for (int i = 0; i < 12; ++i) {
            const float x = 220 + 65 * i, y = 390 + 60 * sdHash(i, 4, 9);
            c.ellipse(x, y, 16, 7, sdRgb(70, 150, 70));
            if (i % 3 == 0) c.disc(x + 4, y - 3, 4, sdRgb(245, 160, 200));
        }
        // Each reed starts near the pond's far edge: a 40 pixel stalk leaning 4 pixels right, then
        // an upright brown head 12 pixels long on its tip.
        for (int i = 0; i < 30; ++i) {
            const float x = 120 + 32 * i + 10 * sdHash(i, 5, 2);
            const float edge = 310 + 20 * sdHash(i, 6, 2);
            c.capsule(x, edge, x + 4, edge - 40, 2, sdRgb(90, 130, 50));
            c.capsule(x + 4, edge - 40, x + 4, edge - 52, 3, sdRgb(130, 90, 50));
        }
        for (int i = 0; i < 5; ++i) tree(c, 80 + 260 * i, 270, 1.0f, sdRgb(60, 130, 70));
        flowers(c, 5, 60, 520, 595);
    } else {
        meadow(c, 240, sdRgb(100, 170, 70), sdRgb(60, 120, 50), 31);
        for (int i = 0; i < 10; ++i) tree(c, 40 + 125 * i, 300 + 20 * sdHash(i, 7, 3), 1.5f, sdRgb(50, 115, 55));
        // Vegetable beds in rows.
        for (int r = 0; r < 3; ++r) {
            c.roundRect(120, 350 + 78 * r, 1080, 400 + 78 * r, 12, sdRgb(130, 90, 60));
            for (int i = 0; i < 22; ++i) c.disc(150 + 42 * i, 372 + 78 * r, 9, sdRgb(90, 160, 70));
        }
        flowers(c, 9, 80, 560, 598);
    }
    return c;
}

// ------------------------------------------------------------------ objects

enum { kObjectKinds = 10 };
// The order must match the cases of object(), because the same kind number picks both the drawing
// and the name. The names also become parts of the file names, so renaming one renames its
// pictures and its config entries together.
const char* const kObjectNames[kObjectKinds] = {"ball",  "apple", "carrot", "bone",     "fish",
                                                "key",   "bucket", "sock",  "mushroom", "star"};

// One object on a transparent canvas of its own size.
SdCanvas object(int kind, int s) {
    // All parts are placed relative to the centre m and the radius r, so an object scales with s.
    // With r at 0.42 * s, a 32 pixel canvas leaves about 2.5 pixels clear around it.
    SdCanvas c(s, s);
    const float m = s / 2.0f, r = s * 0.42f;
    switch (kind) {
        case 0:
            c.disc(m, m, r, sdRgb(225, 50, 50));
            // Taking the larger of two distances keeps only the overlap of both shapes: here the
            // white band is cut off at the ball's outline.
            c.shape(0, 0, s, s, [=](float x, float y) {
                return std::max(std::fabs(y - m) - r * 0.22f, std::hypot(x - m, y - m) - r);
            }, sdRgb(250, 250, 250));
            break;
        case 1:
            c.disc(m - r * 0.3f, m + 2, r * 0.8f, sdRgb(210, 40, 40));
            c.disc(m + r * 0.3f, m + 2, r * 0.8f, sdRgb(225, 50, 45));
            c.capsule(m, m - r * 0.6f, m + 2, m - r, 1.5f, sdRgb(110, 70, 30));
            c.ellipse(m + r * 0.35f, m - r * 0.8f, r * 0.3f, r * 0.14f, sdRgb(70, 160, 50));
            break;
        case 2:
            c.polygon({{m - r * 0.35f, m - r * 0.5f}, {m + r * 0.35f, m - r * 0.5f}, {m, m + r}}, sdRgb(240, 140, 30));
            for (int k = -1; k <= 1; ++k) c.capsule(m, m - r * 0.5f, m + k * r * 0.4f, m - r, 2, sdRgb(60, 150, 40));
            break;
        case 3:
            c.capsule(m - r * 0.6f, m + r * 0.3f, m + r * 0.6f, m - r * 0.3f, r * 0.2f, sdRgb(245, 240, 225));
            // The shaft rises to the right, so the left knobs sit below the centre and the right
            // ones above it. Each pair is spread along the other diagonal, across the shaft.
            for (float sx : {-1.0f, 1.0f})
                for (float d : {-0.22f, 0.22f})
                    c.disc(m + sx * r * 0.7f + d * r, m - sx * r * 0.35f + d * r, r * 0.22f, sdRgb(245, 240, 225));
            break;
        case 4:
            c.ellipse(m - r * 0.15f, m, r * 0.7f, r * 0.42f, sdRgb(90, 150, 210));
            c.polygon({{m + r * 0.45f, m}, {m + r, m - r * 0.45f}, {m + r, m + r * 0.45f}}, sdRgb(70, 120, 190));
            c.disc(m - r * 0.5f, m - r * 0.1f, r * 0.09f, sdRgb(20, 20, 30));
            break;
        case 5:
            c.disc(m - r * 0.5f, m, r * 0.38f, sdRgb(230, 190, 40));
            // The hole in the key's head is a darker disc painted over it, not a transparent gap.
            c.disc(m - r * 0.5f, m, r * 0.17f, sdRgb(150, 110, 20));
            c.roundRect(m - r * 0.15f, m - r * 0.1f, m + r, m + r * 0.1f, 1, sdRgb(230, 190, 40));
            c.roundRect(m + r * 0.55f, m, m + r * 0.7f, m + r * 0.35f, 1, sdRgb(230, 190, 40));
            c.roundRect(m + r * 0.8f, m, m + r * 0.95f, m + r * 0.3f, 1, sdRgb(230, 190, 40));
            break;
        case 6:
            c.polygon({{m - r * 0.8f, m - r * 0.4f}, {m + r * 0.8f, m - r * 0.4f}, {m + r * 0.55f, m + r},
                       {m - r * 0.55f, m + r}},
                      sdRgb(120, 160, 200));
            // The handle is a thin ring around the middle of the rim; the second term cuts away
            // all of it below the rim.
            c.shape(0, 0, s, s, [=](float x, float y) {
                return std::max(std::fabs(std::hypot(x - m, y - (m - r * 0.4f)) - r * 0.75f) - 1.2f, y - (m - r * 0.4f));
            }, sdRgb(80, 90, 100));
            break;
        case 7:
            c.capsule(m - r * 0.2f, m - r, m - r * 0.2f, m + r * 0.45f, r * 0.28f, sdRgb(120, 80, 200));
            c.capsule(m - r * 0.2f, m + r * 0.45f, m + r * 0.6f, m + r * 0.55f, r * 0.28f, sdRgb(120, 80, 200));
            c.roundRect(m - r * 0.5f, m - r, m + r * 0.1f, m - r * 0.7f, 2, sdRgb(250, 250, 250));
            break;
        case 8:
            c.roundRect(m - r * 0.25f, m - r * 0.1f, m + r * 0.25f, m + r, 4, sdRgb(245, 240, 225));
            // Stretching y by 1.6 before measuring flattens the circle to a cap 0.625 * r high,
            // and y - m drops its lower half so that the stem shows.
            c.shape(0, 0, s, s, [=](float x, float y) {
                return std::max(std::hypot((x - m) / 1.0f, (y - m) * 1.6f) - r, y - m);
            }, sdRgb(215, 45, 40));
            for (int k = -1; k <= 1; ++k) c.disc(m + k * r * 0.45f, m - r * 0.3f - (k == 0) * r * 0.2f, r * 0.12f,
                                                 sdRgb(255, 255, 255));
            break;
        default: {
            // Ten corners alternate between the full radius and 0.45 of it. The first angle is
            // minus a quarter turn, which points straight up because y grows downwards.
            std::vector<std::pair<float, float>> pts;
            for (int k = 0; k < 10; ++k) {
                const float a = -kTau / 4 + k * kTau / 10, rr = k % 2 ? r * 0.45f : r;
                pts.push_back({m + rr * std::cos(a), m + rr * std::sin(a)});
            }
            c.polygon(pts, sdRgb(250, 200, 40));
            break;
        }
    }
    return c;
}

// The icon: the object a little larger on a white halo, so it stands out
// as it flies.
SdCanvas icon(int kind, int s) {
    // The extra 12 pixels are split evenly, hence the paste at (6, 6): a 40 pixel object gets a 52
    // pixel icon with a halo of radius 25.
    const int big = s + 12;
    SdCanvas c(big, big);
    c.disc(big / 2.0f, big / 2.0f, big / 2.0f - 1, sdRgb(255, 255, 240, 0.75f));
    c.paste(object(kind, s), 6, 6);
    return c;
}

// The position goes unchanged into the game's config.ini, while size is the canvas side given to
// object() and icon(). The kind indexes kObjectNames.
struct SdHiddenObject {
    int kind, x, y, size;
};

// Places on the ground, clear of the bin and bar (bottom left), apart
// from each other; game 1 lays its second object
// over its first, so one click finds both.
std::vector<SdHiddenObject> objectsOf(int game) {
    // The result depends on the game number alone. That matters because the generator and configOf
    // each call this and number the objects in list order; differing lists would make the config
    // name pictures that were not written.
    std::vector<SdHiddenObject> out;
    // Game 4 gets 6 + 4 = 10 objects and game 5 gets 6. With no more than ten, the consecutive
    // kinds below never repeat within a game.
    const int count = 6 + game % 5;
    // Here i counts placed objects and tries counts attempts. A rejected place leaves i alone, so
    // the same object is tried again at a new spot. The cap of 4000 ends the search even when no
    // room is left, and the list is then shorter than count.
    for (int i = 0, tries = 0; (int)out.size() < count && tries < 4000; ++tries) {
        SdHiddenObject o{(game * 3 + i) % kObjectKinds, 0, 0, 32 + (int)(10 * sdHash(game, i, 41))};
        o.x = 110 + (int)(640 * sdHash(game, tries, 42));
        o.y = 190 + (int)(290 * sdHash(game, tries, 43));
        // The first object is already in the list once i is 1. This branch skips the spacing test,
        // which would reject an offset of only (14, 10).
        if (game == 1 && i == 1) {
            o.x = out[0].x + 14;
            o.y = out[0].y + 10;
        } else {
            if (o.x < 400 && o.y > 470) continue;
            bool apart = true;
            // More than 70 pixels along one axis is enough: (200, 300) and (260, 380) pass,
            // because they are 80 apart in y although only 60 in x.
            for (const SdHiddenObject& p : out) apart = apart && (std::abs(p.x - o.x) > 70 || std::abs(p.y - o.y) > 70);
            if (!apart) continue;
        }
        out.push_back(o);
        ++i;
    }
    return out;
}

std::string configOf(int game) {
    SdIniText ini;
    ini.section("general").key("duration", 90000).key("penalty", 10000);
    ini.key("scores_per_object", 100).key("scores_per_second", 10);
    int n = 1;
    for (const SdHiddenObject& o : objectsOf(game)) {
        // Must give the same name as the generator's loop, which also counts from 1. Game 1 starts
        // with kind 3, so its first entry names bone_1.tga and bone_1_icon.tga.
        const std::string name = std::string(kObjectNames[o.kind]) + "_" + std::to_string(n);
        ini.section(sdNumbered("obj_", n)).key("x", o.x).key("y", o.y);
        ini.key("obj", name + ".tga").key("icon", name + "_icon.tga");
        ++n;
    }
    return ini.str();
}

// ------------------------------------------------------------------ hud

SdCanvas bar(bool full) {
    // The full and empty bars share their outline and inner rectangle, so one can be laid over the
    // other without a shift. The fill's gradient covers exactly the inner 20 rows, from y = 4 to
    // 24.
    SdCanvas c(300, 28);
    c.roundRect(0, 0, 300, 28, 13, sdRgb(90, 60, 35));
    if (full)
        c.roundRect(4, 4, 296, 24, 10, [](float, float y) {
            return sdMixCol(sdRgb(170, 235, 90), sdRgb(70, 170, 40), (y - 4) / 20.0f);
        });
    else
        c.roundRect(4, 4, 296, 24, 10, sdRgb(60, 45, 30));
    return c;
}

SdCanvas bin(int w, int h) {
    SdCanvas c(w, h);
    // The bin is laid out in units of a 52 pixel width and scaled by k, but its bottom edge and
    // the ends of the slats follow h. This way the 52 x 76 bin and the squat 36 x 36 one both fill
    // their canvas.
    const float k = w / 52.0f;
    c.polygon({{6 * k, 16 * k}, {46 * k, 16 * k}, {41 * k, (float)h - 2}, {11 * k, (float)h - 2}},
              [=](float x, float) { return sdMixCol(sdRgb(70, 160, 90), sdRgb(40, 110, 60), x / w); });
    for (int i = 0; i < 3; ++i) c.roundRect((15 + 9 * i) * k, 24 * k, (18 + 9 * i) * k, h - 10.0f, 1.5f, sdRgb(35, 95, 55));
    c.roundRect(2 * k, 8 * k, 50 * k, 17 * k, 4 * k, sdRgb(60, 140, 80));
    c.roundRect(20 * k, 2 * k, 32 * k, 9 * k, 3 * k, sdRgb(60, 140, 80));
    return c;
}

SdCanvas timePanel() {
    SdCanvas c(96, 36);
    c.roundRect(0, 0, 96, 36, 12, sdRgb(90, 60, 35, 0.9f));
    c.roundRect(3, 3, 93, 33, 10, sdRgb(130, 90, 50, 0.9f));
    return c;
}

// Picture k of 25: the day's time gone as a red slice of the face.
SdCanvas clockFrame(int k, int s) {
    SdCanvas c(s, s);
    const float m = s / 2.0f, r = s / 2.0f - 3;
    c.disc(m, m, r + 2, sdRgb(90, 60, 35));
    c.disc(m, m, r - 2, sdRgb(250, 246, 230));
    // Dividing by 24 makes picture 0 an unused clock and picture 24 a full turn, which is why
    // there are 25. Picture 6 is a quarter turn.
    const float gone = kTau * k / 24.0f;
    c.shape(0, 0, s, s, [=](float x, float y) {
        // With the arguments in this order the angle starts at twelve o'clock and grows clockwise.
        // The left half comes out negative and gets a full turn added: nine o'clock goes from
        // minus a quarter to three quarters.
        float a = std::atan2(x - m, m - y);
        if (a < 0) a += kTau;
        // Inside the slice this is the distance to a disc of radius r - 6; the positive 1.0
        // elsewhere leaves the face unpainted.
        return a <= gone ? std::hypot(x - m, y - m) - (r - 6) : 1.0f;
    }, sdRgb(230, 90, 70, 0.8f));
    for (int h = 0; h < 12; ++h) {
        const float a = h * kTau / 12;
        c.disc(m + (r - 7) * std::sin(a), m - (r - 7) * std::cos(a), 1.8f, sdRgb(80, 60, 40));
    }
    // The hand uses the same angle as the slice, so it lies along the slice's moving edge.
    c.capsule(m, m, m + (r - 10) * std::sin(gone), m - (r - 10) * std::cos(gone), 2, sdRgb(40, 30, 20));
    c.disc(m, m, 3.5f, sdRgb(40, 30, 20));
    return c;
}

SdCanvas clockStrip() {
    const int s = 84;
    SdCanvas c(s, s * 25);
    // Pictures are stacked downwards in order, picture k starting at y = 84 * k.
    for (int k = 0; k < 25; ++k) c.paste(clockFrame(k, s), 0, s * k);
    return c;
}

SdCanvas ribbon() {
    SdCanvas c(320, 96);
    // The tails go first, so the main band covers their inner ends. The fifth corner of each, at x
    // = 16 and 304, cuts the notch.
    c.polygon({{0, 30}, {40, 30}, {40, 80}, {0, 80}, {16, 55}}, sdRgb(190, 60, 50));
    c.polygon({{320, 30}, {280, 30}, {280, 80}, {320, 80}, {304, 55}}, sdRgb(190, 60, 50));
    c.roundRect(24, 16, 296, 70, 10, sdRgb(230, 90, 70));
    sdText(c, "Well spotted!", 160, 54, 30, sdRgb(255, 250, 235), sdRgb(140, 40, 30), 2);
    return c;
}

SdCanvas hintStrip() {
    SdCanvas c(120, 40);
    // Shows kinds 0, 3 and 6 (ball, bone and bucket), each 36 pixels wide and centred in a 40
    // pixel cell.
    for (int i = 0; i < 3; ++i) c.paste(object(i * 3, 36), 2 + 40 * i, 2);
    return c;
}

// ------------------------------------------------------------------ sounds

constexpr int kRate = 22050;

std::vector<uint8_t> wav(const std::vector<float>& s) {
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i) pcm[i] = sdToPcm(s[i]);
    return sdEncodeWav(pcm, kRate, 1);
}

// A loop of three seconds: soft noise (wind or water) and, for the
// meadow, chirps; both ends meet.
std::vector<float> ambience(int b) {
    std::vector<float> s((size_t)(3 * kRate));
    uint32_t seed = 99u + (uint32_t)b;
    float y = 0.0f;
    const float cut = b == 2 ? 0.08f : 0.03f;
    for (size_t i = 0; i < s.size(); ++i) {
        // A linear congruential generator; unsigned overflow wraps by definition, and the fixed
        // seed per scene makes each run give the same noise. The sample is taken from bit 8
        // upwards because the lowest bits of such a generator repeat quickly.
        seed = seed * 1664525u + 1013904223u;
        // A one-pole low-pass filter: y moves only a fraction cut towards each new noise value.
        // The pond's larger 0.08 lets more high frequencies through than the 0.03 of the other
        // scenes.
        y += cut * ((float)((seed >> 8) & 0xFFFF) / 32768.0f - 1.0f - y);
        const float t = (float)i / kRate;
        s[i] = y * (0.5f + 0.2f * std::sin(kTau * t / 3.0f)) * (b == 2 ? 0.5f : 0.8f);
        // The garden chirps as well as the meadow; only the pond has none.
        if (b != 2)
            for (int c = 0; c < 4; ++c) {
                // Four chirps start 0.7 seconds apart. The latest, in scene 3, starts at 2.7
                // seconds and is over by 2.82, so the end of the loop never cuts one off.
                const float at = 0.3f + 0.7f * c + 0.1f * b, u = t - at;
                // The last sine is half a wave over the 0.12 seconds, fading each chirp in and out
                // from zero so it does not click. As the rising term is multiplied by u again, the
                // pitch climbs from 2600 to 6200 Hz, not to 4400.
                if (u > 0 && u < 0.12f)
                    s[i] += 0.15f * std::sin(kTau * (2600.0f + 1800.0f * u / 0.12f) * u) * std::sin(kTau * u / 0.24f);
            }
    }
    return s;
}

// Makes one tone sliding from f0 to f1, with a fading second harmonic. The harmonic can lift the
// peak to 1.3 * amp, which counts when choosing amp or mixing two glides.
std::vector<float> glide(float seconds, float f0, float f1, float amp, float decay) {
    std::vector<float> s((size_t)(seconds * kRate));
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = (float)i / kRate, u = (float)i / (float)s.size();
        // The phase is summed step by step, so the wave stays continuous while the frequency
        // changes.
        phase += kTau * (f0 + (f1 - f0) * u) / kRate;
        // The min() term fades the tone in over the first 5 milliseconds, which avoids a click at
        // the start.
        s[i] = amp * std::exp(-decay * t) * std::min(1.0f, t / 0.005f) * (std::sin(phase) + 0.3f * std::sin(2 * phase));
    }
    return s;
}

bool writeSounds(const std::string& outDir) {
    struct Clip {
        std::string name;
        std::vector<float> samples;
        bool loop, panned;
    };
    std::vector<Clip> clips;
    for (int b = 1; b <= 3; ++b) clips.push_back({"ho_back" + std::to_string(b), ambience(b), true, false});
    std::vector<float> found = glide(0.35f, 1200.0f, 1900.0f, 0.3f, 6.0f);
    const std::vector<float> up = glide(0.25f, 1900.0f, 2600.0f, 0.2f, 8.0f);
    // The second note enters 1837 samples in, about 83 milliseconds. It fits inside the first note
    // at these lengths; the bound check drops any tail if they are changed.
    for (size_t i = 0; i < up.size() && i + kRate / 12 < found.size(); ++i) found[i + kRate / 12] += up[i];
    clips.push_back({"ho_found", found, false, true});
    clips.push_back({"ho_found_drop", glide(0.25f, 220.0f, 90.0f, 0.5f, 14.0f), false, true});
    clips.push_back({"ho_penalty", glide(0.6f, 160.0f, 110.0f, 0.35f, 3.0f), false, false});
    std::string script = "\n; The hidden-picture game: the scenes' loops (kept by the game) and its effects.\n";
    for (const Clip& c : clips) {
        const std::string file = "data/snd/" + c.name + ".wav";
        const std::vector<uint8_t> bytes = wav(c.samples);
        // Returning here leaves sound.ini untouched, so the script never gains sections for clips
        // that failed to write.
        if (!sdWriteFile(outDir + "/" + file, bytes.data(), bytes.size())) return false;
        script += "\n[" + c.name + "]\nname=" + file + "\nmaxvolume=0.7\npan=" + (c.panned ? "1" : "0") + "\n";
        if (c.loop) script += "loop=1\nonce=0\n";
    }
    // Appends to what sound.ini holds at this moment, so anything that rewrites the whole file
    // must run before this.
    return sdAppendText(outDir + "/data/snd/sound.ini", script);
}

// Each entry ends in a newline, which keeps the section header that may follow the inserted block
// at the start of its own line. The EP texts are single lines split over two literals.
const char* const kTexts =
    "#HIDDENPICTURE_WINSTRING=Well done!\n"
    "#HIDDENPICTURE_FAILSTRING=Time is up!\n"
    "#HIDDENPICTURE_PENALTYSTRING_1=Too many misses!\n"
    "#HIDDENPICTURE_PENALTYSTRING_2=Less time\n"
    "#HIDDENPICTURE_STARTSTRING_1=Find them all\n"
    "#HIDDENPICTURE_STARTSTRING_2=Go!\n"
    "#HIDDENPICTURE_COMBOSTRING=Combo x%d!\n"
    "#HIDDENPICTURE_LWND_DAY=Day:\n"
    "#HIDDENPICTURE_LWND_GOAL=Goal:\n"
    "#HIDDENPICTURE_LWND_PRESS_KEY=Press any key or click to start\n"
    "#HIDDENPICTURE_LWND_BONUS=Bonus game!\n"
    "#HIDDENPICTURE_LWND_TARGET_EP1=Visitors have dropped their things all over the meadow. "
    "Click on each one to put it in the bin!\n"
    "#HIDDENPICTURE_LWND_TARGET_EP2=Someone has been careless by the pond. "
    "Find every lost thing and click on it!\n"
    "#HIDDENPICTURE_LWND_TARGET_EP3=The garden is full of lost things. "
    "Spot them all before the time runs out!\n"
    "#HIDDENPICTURE_RESULT_FOUND=Things found\n"
    "#HIDDENPICTURE_RESULT_TIME=Time left\n"
    "#HIDDENPICTURE_RESULT_SCORE=Bonus score\n"
    "#HIDDENPICTURE_RESULT_TOTAL=Total score\n"
    "#HIDDENPICTURE_CONTINUE=Continue\n";

}  // namespace

SD_GENERATOR(hidden_picture) {
    bool ok = true;
    // Once a write fails, ok stays false: the loops stop and the later && chains skip their calls,
    // so the first failure ends the work.
    for (int b = 1; b <= 3 && ok; ++b)
        ok = sdWriteJpeg(outDir + "/" + kDir + "background_" + std::to_string(b) + ".jpg", background(b).picture(), 88);
    for (int g = 1; g <= 9 && ok; ++g) {
        const std::string dir = kDir + "game_" + std::to_string(g) + "/";
        int n = 1;
        for (const SdHiddenObject& o : objectsOf(g)) {
            const std::string name = dir + kObjectNames[o.kind] + "_" + std::to_string(n++);
            ok = ok && sdDayTga(outDir, name + ".tga", object(o.kind, o.size)) &&
                 sdDayTga(outDir, name + "_icon.tga", icon(o.kind, o.size));
        }
        ok = ok && sdWriteText(outDir + "/" + dir + "config.ini", configOf(g));
    }
    ok = ok && sdDayTga(outDir, kDir + "progress_e.tga", bar(false)) &&
         sdDayTga(outDir, kDir + "progress_f.tga", bar(true)) &&
         sdDayTga(outDir, kDir + "household_bin.tga", bin(52, 76)) &&
         sdDayTga(outDir, kDir + "result_bin.tga", bin(36, 36)) &&
         sdDayTga(outDir, kDir + "timeback.tga", timePanel()) && sdDayJpeg(outDir, kDir + "clock.jpg", clockStrip()) &&
         sdDayTga(outDir, kDir + "result_clock.tga", clockFrame(6, 36)) &&
         sdDayTga(outDir, kDir + "result_title.tga", ribbon()) && sdDayTga(outDir, kDir + "hint.tga", hintStrip());
    // Sounds and texts come last because they change files shared with other parts of the game; if
    // a picture fails, neither file is touched.
    return ok && writeSounds(outDir) && sdAddTranslations(outDir, kTexts);
}
