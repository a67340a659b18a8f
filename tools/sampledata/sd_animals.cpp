// The animals' object files: for every species, adults and babies, the
// 17 statuses as animation strips with the picture held while dragged,
// the nine voices, the request timing, the food, the drop boxes and the
// head point; and the shared file of bubble, smile, freezing and arrow
// pictures that every animal names.
#include <cmath>
#include <string>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_animal_art.h"
#include "tools/sampledata/sd_campaign.h"
#include "tools/sampledata/sd_day.h"
#include "tools/sampledata/sd_day_paint.h"
#include "tools/sampledata/sd_emblems.h"
#include "tools/sampledata/sd_ini_text.h"

namespace {

// Writes the animals' text files and pictures into the output directory, the shared ones first,
// then one text and one set of strips for each species. The text and the pictures meet only
// through names and numbers: stripOf gives both writers the same file name, frame count and
// period, and kStatusStrip lets several statuses share one strip. A strip goes from StripId
// through poseOf, which turns a frame number into a pose, to the painter and then to a JPEG. The
// shared pictures are drawn here from simple shapes and distance functions and saved as TGA under
// the names that publicParamText and animalText write down.
constexpr float kPi = 3.14159265f;

// ------------------------------------------------------------------ strips

enum StripId { HOUSE, IDLE, IDLE2, SHOWER, JOY, ANGRY, CALM, SICK, DROP, EAT, RUN, DRYER, NAILS, PUZZLE, MUSIC, MOVE, STRIPS };

// The frame count sets the height of the painted picture and is also written, with the period,
// into the strip's name in the object file. Both must come from the same record, or the text
// describes frames the picture doesn't have.
struct Strip {
    const char* file;
    int images, period;
};
// Indexed by StripId, so the rows must keep the enum's order. A new id without a row here would
// still compile, but its file name would be null.
const Strip kStrips[STRIPS] = {
    {"house", 2, 1600}, {"idle", 4, 1200},  {"idle2", 6, 1500},  {"shower", 4, 800},  {"joy", 6, 900},
    {"angry", 4, 600},  {"calm", 4, 800},   {"sick", 4, 1200},   {"drop", 4, 480},    {"eat", 6, 1200},
    {"run", 4, 480},    {"dryer", 4, 600},  {"nails", 4, 800},   {"puzzle", 4, 1200}, {"music", 4, 1000},
    {"move", 4, 600},
};

// Status index to its strip: 0 House, 1 Idle1, 2 Idle2, 3 Shower,
// 4 Hospital, 5 Joy, 6 AngryStart, 7 AngryStop, 8 Sick, 9 Drop, 10 Eat,
// 11 HouseRun, 12 AngryLoop, 13 Dryer, 14 CutNail, 15 Puzzle, 16 Music.
const StripId kStatusStrip[17] = {HOUSE, IDLE, IDLE2, SHOWER, SICK, JOY, ANGRY, CALM, SICK,
                                  DROP,  EAT,  RUN,   ANGRY,  DRYER, NAILS, PUZZLE, MUSIC};

// Returns a copy, so the hippo's longer second idle doesn't touch the table. The flag matters for
// IDLE2 alone.
Strip stripOf(StripId id, bool hippo) {
    Strip s = kStrips[id];
    if (id == IDLE2 && hippo) s.images = kSdHippoIdle2Frames, s.period = 2400;
    return s;
}

// Frame f of n becomes a phase t that starts at 0 and stays below 1, so the strip loops without
// showing its first picture twice. s is one full wave over the strip: with four frames it runs 0,
// 1, 0, -1.
SdAnimalPose poseOf(StripId id, int f, int n, bool hippo) {
    SdAnimalPose q;
    const float t = (float)f / (float)n, s = std::sin(2.0f * kPi * t);
    // The props move with t. In a pose like DRYER, where nothing else depends on the frame, this
    // is the one value that tells the pictures apart.
    q.t = t;
    switch (id) {
        case IDLE:
            q.bob = s * 0.8f, q.tail = s * 0.5f;
            break;
        case IDLE2:
            if (hippo) {
                // A slow yawn: the mouth opens wide and shuts again.
                q.mouth = std::clamp(std::sin(kPi * t) * 1.3f, 0.0f, 1.0f);
                // The head rises with the jaw, up to 3 pixels. Because the sine is scaled by 1.3
                // and then clamped, the mouth stays fully open from about t = 0.28 to 0.72 instead
                // of touching its widest point for an instant.
                q.head = -3.0f * q.mouth;
                q.eyes = q.mouth > 0.6f ? 1 : 0;
            } else {
                // The head lifts once while the tail swings through two full waves. The blink
                // takes the single frame n / 2; with six frames that is frame 3, where the head is
                // highest.
                q.head = -2.0f * std::sin(kPi * t);
                q.tail = std::sin(4.0f * kPi * t);
                q.eyes = f == n / 2 ? 1 : 0;
            }
            break;
        case SHOWER:
            q.eyes = 1, q.bob = s * 0.5f, q.tail = s, q.prop = SD_PROP_DROPS;
            break;
        case JOY:
            // Half a sine wave never goes negative, so the animal hops once and doesn't sink below
            // its frame's bottom. Over six frames the lift is 0, 5, 8.7, 10, 8.7, 5.
            q.lift = 10.0f * std::sin(kPi * t), q.eyes = 3, q.mouth = 0.6f, q.tail = s, q.prop = SD_PROP_HEARTS;
            break;
        case ANGRY:
            // The absolute value opens the mouth twice per loop: over four frames it goes 0.5, 1,
            // 0.5, 1.
            q.eyes = 2, q.mouth = 0.5f + 0.5f * std::fabs(s), q.head = 2, q.legs = t * 0.5f, q.tail = s;
            q.prop = SD_PROP_STEAM;
            break;
        case CALM:
            q.eyes = 1, q.bob = s * 0.5f, q.head = 1, q.prop = SD_PROP_SIGH;
            break;
        case SICK:
            // The eyes alternate by frame number, so an even frame count keeps the alternation
            // going across the loop's seam.
            q.eyes = f % 2 ? 1 : 0, q.head = 4, q.bob = s * 0.3f, q.tail = -0.5f, q.prop = SD_PROP_FEVER;
            break;
        case DROP: {
            static const float kSquash[4] = {1.0f, 0.5f, 0.15f, 0.0f};
            // The body is flattest in the first frame and has recovered by the fourth. The index
            // is held at 3, so a longer strip would stay upright rather than read past the table.
            q.squash = kSquash[std::min(f, 3)], q.eyes = f < 2 ? 4 : 0, q.prop = SD_PROP_DUST;
            break;
        }
        case EAT:
            // The head stays low, 8 to 12 pixels down. The mouth is shut in frames 0 and 3 and
            // reaches about 0.52 in the others, since six frames miss the wave's peak.
            q.head = 10.0f + 2.0f * s, q.mouth = std::fabs(s) * 0.6f, q.eyes = 3, q.tail = s * 0.4f, q.prop = SD_PROP_BOWL;
            break;
        case RUN:
            // The body bounces twice for each cycle of the legs: the lift is 0, 2, 0, 2 over four
            // frames.
            q.run = true, q.legs = t, q.tail = s, q.lift = std::fabs(s) * 2.0f, q.prop = SD_PROP_SPEED;
            break;
        case DRYER:
            q.eyes = 1, q.tail = 0.8f, q.prop = SD_PROP_WIND;
            break;
        case NAILS:
            q.paw = 0.8f + 0.2f * std::fabs(s), q.prop = SD_PROP_SPARKLE;
            break;
        case PUZZLE:
            q.head = -1, q.tail = s * 0.3f, q.prop = SD_PROP_PIECE;
            break;
        case MUSIC:
            q.bob = s * 1.5f, q.head = s * 1.5f, q.eyes = 3, q.tail = s, q.prop = SD_PROP_NOTES;
            break;
        case MOVE:
            q.dangle = true, q.eyes = 4, q.tail = s, q.legs = t;
            break;
        // HOUSE ends up here if asked for, with a plain standing pose; writeStrip paints that
        // strip without calling poseOf.
        default:
            break;
    }
    return q;
}

// A record that names an adult is a baby: it is drawn as the adult's species with the baby flag
// set, but saved in the directory of its own type.
bool writeStrip(const std::string& outDir, const SdSpecies& sp, StripId id) {
    const bool baby = sp.adult != nullptr;
    const std::string adult = baby ? sp.adult : sp.type;
    const bool hippo = adult == "hippopotamus";
    const Strip s = stripOf(id, hippo);
    const int w = baby ? kSdBabyW : kSdAdultW, h = baby ? kSdBabyH : kSdAdultH;
    // Frames are stacked downwards, frame f starting at y = f * h. Four adult frames make a
    // picture of 96 x 288.
    SdCanvas strip(w, h * s.images);
    for (int f = 0; f < s.images; ++f) {
        if (id == HOUSE) sdPaintAnimalAtHome(strip, 0, (float)(f * h), adult, baby, f == 1);
        else sdPaintAnimal(strip, 0, (float)(f * h), adult, baby, poseOf(id, f, s.images, hippo), sp.food);
    }
    return sdDayJpeg(outDir, sdAnimalDir(sp.type) + s.file + ".jpg", strip);
}

// Builds the object file's text without writing it. Its strip paths must be put together exactly
// as in writeStrip, from the directory of the record's own type, the strip's file name and ".jpg".
std::string animalText(const SdSpecies& sp) {
    const bool baby = sp.adult != nullptr;
    const std::string adult = baby ? sp.adult : sp.type, dir = sdAnimalDir(sp.type);
    const int w = baby ? kSdBabyW : kSdAdultW, h = baby ? kSdBabyH : kSdAdultH;
    // The drop box: about 40 x 40 at the middle of the body.
    const int box = baby ? 32 : 40, bx = w / 2 - box / 2, by = h / 2 - box / 2;
    int headX = 0, headY = 0;
    sdAnimalHeadPoint(adult, baby, headX, headY);
    const std::string common = kSdAnimalCommon;
    SdIniText ini;
    ini.section("main")
        .key("nTypeObject", sp.kind)
        .key("xs", w)
        .key("ys", h)
        .key("ArraySelect_x", bx)
        .key("ArraySelect_y", by)
        .key("ArraySelect_xs", box)
        .key("ArraySelect_ys", box)
        .key("public_param", kSdPublicParam)
        .key("sprQuest", common + "quest.tga")
        .key("time_pulse_request", kSdTimePulseRequest)
        .key("time_draw_request", kSdTimeDrawRequest)
        .key("bBaby", baby ? 1 : 0)
        .key("name_food", sp.food)
        .key("range_Idle1", "6000,12000")
        .key("MaxNumberPlayAnimateEat", 2);
    ini.section("sound");
    // The voices are looked up by the adult's name, so a baby gets the same ones as its adult.
    for (int i = 0; i < 9; ++i) ini.key(kSdAnimalSoundKeys[i], sdAnimalSound(adult, i));
    ini.section("VIP")
        .key("spr", common + "vip_crown.tga")
        .key("sprWarning", common + "vip_warning.tga")
        .key("x", 0)
        .key("y", -34);
    // Held by the scruff: the picture hangs under the pointer and its head
    // leads the bubble.
    ini.section("move").key("x_head", headX).key("y_head", headY).key("offset_x", 0).key("offset_y", 0);
    // The same box as ArraySelect in the main section: 28, 16, 40, 40 for an adult and 16, 8, 32,
    // 32 for a baby.
    ini.section("SelectForStreet").key("x", bx).key("y", by).key("xs", box).key("ys", box);
    // One dragging strip serves every status. Passing false is right for the hippo too, since its
    // flag changes only IDLE2.
    const Strip move = stripOf(MOVE, false);
    // Margins that cut the empty edges off each status box. An adult's box starts at 12, 14 and
    // measures 72 x 56; a baby's starts at 8, 9 and measures 48 x 37. Both end 2 pixels above the
    // frame's bottom.
    const int hx = w / 8, hy = h / 5;
    for (int st = 0; st < 17; ++st) {
        const Strip s = stripOf(kStatusStrip[st], adult == "hippopotamus");
        ini.section(sdNumbered("status", st))
            .key("normal", sdStripName(dir + s.file + ".jpg", s.period, s.images))
            .key("move", sdStripName(dir + move.file + ".jpg", move.period, move.images))
            .key("x", hx)
            .key("y", hy)
            .key("xs", w - 2 * hx)
            .key("ys", h - hy - 2);
    }
    return ini.str();
}

// ------------------------------------------------------------------ shared pictures

// The ring of a time bar, filled clockwise from the top by fill; round
// or a rounded square, white so that the drawing's colour shows.
SdCanvas barRing(int size, bool round, float fill) {
    SdCanvas c(size, size);
    const float m = size / 2.0f, outer = m - 1.0f, band = 6.0f;
    // Distance to the ring's band, negative inside it. First d is measured from the outer edge,
    // then the edge is turned into a band.
    auto ringSdf = [=](float x, float y) {
        const float dx = x - m, dy = y - m;
        float d;
        if (round) {
            d = std::sqrt(dx * dx + dy * dy) - outer;
        } else {
            // A rounded square is a smaller square grown by the corner radius. At size 50 the
            // outer half-width is 24 and q is 14; at the middle of the right side qx is 10 and qy
            // is -14, so d is 10 + 0 - 10 = 0, exactly on the edge.
            const float r = 10.0f, q = outer - r;
            const float qx = std::fabs(dx) - q, qy = std::fabs(dy) - q;
            d = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
                std::min(std::max(qx, qy), 0.0f) - r;
        }
        // Shifting by half the band and folding with fabs makes d from -6 to 0 the inside, so the
        // band lies wholly within the outer edge.
        return std::fabs(d + band / 2.0f) - band / 2.0f;
    };
    c.shape(0, 0, (float)size, (float)size,
            [=](float x, float y) {
                // With x first and y turned over, the angle is 0 at the top and grows clockwise: a
                // quarter turn at the right. The left half comes out negative and is moved up by a
                // full turn, so the leftmost point is at three quarters.
                float a = std::atan2(x - m, m - y);
                if (a < 0) a += 2.0f * kPi;
                // Beyond the filled part the sweep ends up as +1, which the max below turns into
                // outside whatever the ring says. Within it the value is -1, and the ring's own
                // distance decides.
                const float sweep = a / (2.0f * kPi) <= fill ? 0.0f : 2.0f;
                return std::max(ringSdf(x, y), fill >= 1.0f ? 0.0f : sweep - 1.0f);
            },
            [=](float, float y) { return sdMixCol(sdRgb(255, 255, 255), sdRgb(210, 210, 210), y / size); });
    return c;
}

SdCanvas barStrip(bool round) {
    const int size = 50, n = kSdBubbleBarFrames;
    SdCanvas strip(size, size * n);
    for (int k = 0; k < n; ++k) {
        // Fill reaches 1 at frame n - 19, so the last nineteen frames all have the same fill. The
        // frame count must stay above 19, or the divisor is no longer positive.
        const float fill = std::min(1.0f, (float)k / (float)(n - 19));
        strip.paste(barRing(size, round, fill), 0, k * size);
    }
    return strip;
}

// The bubble itself, behind the bar: white with a grey track for the ring.
SdCanvas bubbleBack(bool round) {
    const int size = 54;
    SdCanvas c(size, size);
    const float m = size / 2.0f;
    if (round) {
        c.disc(m + 1, m + 2, m - 1, sdRgb(0, 0, 0, 0.25f));
        c.disc(m, m, m - 1, sdRgb(252, 252, 246));
        // Each disc covers the middle of the one before, so the order matters. Grey to radius 22
        // and then white to 17 leaves a track 5 pixels wide; the square below keeps the same
        // width.
        c.disc(m, m, m - 5, sdRgb(200, 200, 196));
        c.disc(m, m, m - 10, sdRgb(252, 252, 246));
    } else {
        c.roundRect(2, 3, size, size + 1, 12, sdRgb(0, 0, 0, 0.25f));
        c.roundRect(0, 0, size - 1, size - 1, 12, sdRgb(252, 252, 246));
        c.roundRect(4, 4, size - 5, size - 5, 9, sdRgb(200, 200, 196));
        c.roundRect(9, 9, size - 10, size - 10, 6, sdRgb(252, 252, 246));
    }
    return c;
}

SdCanvas hoverFrame(bool round) {
    const int size = 54;
    SdCanvas c(size, size);
    const float m = size / 2.0f;
    // Three overlapping outlines, each one pixel further in and more opaque than the last, from
    // 0.35 to 0.95, make a glow that fades outwards.
    for (int i = 0; i < 3; ++i) {
        const SdCol col = sdRgb(255, 224, 70, 0.35f + 0.3f * i);
        if (round) c.shape(0, 0, (float)size, (float)size, [=](float x, float y) {
            return std::fabs(std::sqrt((x - m) * (x - m) + (y - m) * (y - m)) - (m - 2 - i)) - 1.0f;
        }, col);
        else c.shape(0, 0, (float)size, (float)size, [=](float x, float y) {
            // The larger of the two axis distances is constant along a square, so this gives a
            // square outline where the round case uses the radius.
            return std::fabs(std::max(std::fabs(x - m), std::fabs(y - m)) - (m - 2 - i)) - 1.0f;
        }, col);
    }
    return c;
}

// The light disc is 1.3 pixels smaller in radius than the grey one at either size, so both dots
// have the same rim.
SdCanvas tailDot(int size) {
    SdCanvas c(size, size);
    const float m = size / 2.0f;
    c.disc(m, m, m - 0.5f, sdRgb(150, 150, 146));
    c.disc(m, m, m - 1.8f, sdRgb(252, 252, 246));
    return c;
}

// Mood 0 is happy and 1 is normal; any other value gives the sad face.
SdCanvas smile(int mood) {
    SdCanvas c(24, 24);
    const SdCol face = mood == 0 ? sdRgb(255, 214, 60) : mood == 1 ? sdRgb(250, 170, 70) : sdRgb(110, 160, 230);
    c.disc(12, 12, 11.5f, sdRgb(90, 60, 30));
    c.disc(12, 12, 10.3f, face);
    c.disc(8.5f, 9.5f, 1.6f, sdRgb(60, 40, 20));
    c.disc(15.5f, 9.5f, 1.6f, sdRgb(60, 40, 20));
    const SdCol ink = sdRgb(60, 40, 20);
    if (mood == 0) {
        // The mouth is a circle's outline of radius 6 around (12, 11). Adding 5 above y = 13
        // pushes that part outside the shape, leaving only the lower arc as a smile.
        c.shape(4, 11, 20, 20, [](float x, float y) {
            return std::fabs(std::sqrt((x - 12) * (x - 12) + (y - 11) * (y - 11)) - 6.0f) - 0.9f + (y < 13 ? 5.0f : 0.0f);
        }, ink);
    } else if (mood == 1) {
        c.capsule(8, 16, 16, 16, 0.9f, ink);
    } else {
        // The opposite cut: the circle is centred low, at y = 21, and everything below y = 18 is
        // pushed out, so the upper arc remains as a frown.
        c.shape(4, 14, 20, 22, [](float x, float y) {
            return std::fabs(std::sqrt((x - 12) * (x - 12) + (y - 21) * (y - 21)) - 5.0f) - 0.9f + (y > 18 ? 5.0f : 0.0f);
        }, ink);
        c.ellipse(17, 13, 1.3f, 2.0f, sdRgb(120, 200, 255));
    }
    return c;
}

SdCanvas snowflake() {
    SdCanvas c(22, 22);
    // Each bar runs through the centre to both sides, so three of them, 60 degrees apart, make six
    // arms.
    for (int i = 0; i < 3; ++i) {
        const float a = i * kPi / 3;
        c.capsule(11 - 9 * std::cos(a), 11 - 9 * std::sin(a), 11 + 9 * std::cos(a), 11 + 9 * std::sin(a), 1.2f,
                  sdRgb(235, 250, 255));
    }
    c.disc(11, 11, 2.5f, sdRgb(180, 230, 255));
    return c;
}

// Ice over the bubble: a frosted ring with icicles at the bottom.
SdCanvas iceFrame(bool round) {
    const int size = 56;
    SdCanvas c(size, size);
    const float m = size / 2.0f;
    const SdCol ice = sdRgb(190, 235, 255, 0.75f);
    if (round) c.shape(0, 0, (float)size, (float)size, [=](float x, float y) {
        // A band 6 pixels wide around radius 24, from 21 to 27, which just fits the half-size of
        // 28.
        return std::fabs(std::sqrt((x - m) * (x - m) + (y - m) * (y - m)) - (m - 4)) - 3.0f;
    }, ice);
    else c.shape(0, 0, (float)size, (float)size, [=](float x, float y) {
        return std::fabs(std::max(std::fabs(x - m), std::fabs(y - m)) - (m - 4)) - 3.0f;
    }, ice);
    for (int i = 0; i < 4; ++i) {
        // Icicles stand at x = 12, 22, 32 and 42, hanging from y = 48 to a tip at 55, inside the
        // 56-pixel frame.
        const float x = 12 + i * 10.0f;
        c.polygon({{x - 3, size - 8.0f}, {x + 3, size - 8.0f}, {x, size - 1.0f}}, sdRgb(220, 245, 255, 0.9f));
    }
    return c;
}

SdCanvas arrow() {
    SdCanvas c(32, 42);
    const std::vector<std::pair<float, float>> outer = {{9, 1}, {23, 1}, {23, 20}, {31, 20}, {16, 41}, {1, 20}, {9, 20}};
    const std::vector<std::pair<float, float>> inner = {{11, 3}, {21, 3}, {21, 22}, {27, 22}, {16, 37}, {5, 22}, {11, 22}};
    c.polygon(outer, sdRgb(40, 70, 20));
    // The shade follows y on the canvas, from light green at the top to darker green near the tip.
    c.polygon(inner, [](float, float y) { return sdMixCol(sdRgb(170, 240, 90), sdRgb(60, 170, 40), y / 40.0f); });
    return c;
}

SdCanvas badge(const char* text, SdCol fill) {
    SdCanvas c(40, 40);
    c.disc(20, 20, 19, sdRgb(90, 70, 50));
    c.disc(20, 20, 17.5f, fill);
    sdText(c, text, 20, 29, 24, sdRgb(70, 50, 30));
    return c;
}

SdCanvas warning() {
    SdCanvas c(40, 40);
    // The dark triangle goes first and the smaller red one over it, so what stays uncovered is the
    // outline. The crown is built the same way.
    c.polygon({{20, 2}, {39, 37}, {1, 37}}, sdRgb(120, 30, 20));
    c.polygon({{20, 6}, {35, 34}, {5, 34}}, sdRgb(240, 70, 50));
    sdText(c, "!", 20, 32, 22, sdRgb(255, 255, 240));
    return c;
}

SdCanvas crown() {
    SdCanvas c(34, 26);
    c.polygon({{2, 24}, {2, 8}, {10, 15}, {17, 3}, {24, 15}, {32, 8}, {32, 24}}, sdRgb(150, 100, 20));
    c.polygon({{4, 22}, {4, 12}, {10, 18}, {17, 7}, {24, 18}, {30, 12}, {30, 22}}, sdRgb(250, 200, 60));
    c.disc(17, 19, 2.4f, sdRgb(220, 40, 60));
    return c;
}

// Each path here must match a file that writeShared saves; the names are typed in both places, so
// a rename has to be made twice.
std::string publicParamText() {
    const std::string d = kSdAnimalCommon;
    const int n = kSdBubbleBarFrames;
    SdIniText ini;
    // The bar strips give their frame count as the period too, which makes one unit of period per
    // frame.
    ini.section("main")
        .key("sprBarTimeCircle", sdStripName(d + "bar_circle.tga", n, n))
        .key("sprBarTimeSquare", sdStripName(d + "bar_square.tga", n, n))
        .key("sprBarTimeCircle_N", d + "bar_circle_back.tga")
        .key("sprBarTimeCircle_A", d + "bar_circle_hover.tga")
        .key("sprBarTimeSquare_N", d + "bar_square_back.tga")
        .key("sprBarTimeSquare_A", d + "bar_square_hover.tga")
        .key("sprTimeBarSmall1", d + "tail_big.tga")
        .key("sprTimeBarSmall2", d + "tail_small.tga")
        .key("sprSmileHappy", d + "smile_happy.tga")
        .key("sprSmileNormal", d + "smile_normal.tga")
        .key("sprSmileSad", d + "smile_sad.tga")
        .key("sprEffectFreezing0", d + "freeze_flake.tga")
        .key("sprEffectFreezing1", d + "freeze_square.tga")
        .key("sprEffectFreezing2", d + "freeze_circle.tga")
        .key("sprArrow", d + "arrow.tga")
        .key("scale_sprTimeBar", "1.0");
    return ini.str();
}

bool writeShared(const std::string& out) {
    const std::string d = kSdAnimalCommon;
    // The chain stops at the first write that fails, and the remaining pictures are then neither
    // drawn nor saved.
    return sdWriteText(out + "/" + kSdPublicParam, publicParamText()) &&
           sdDayTga(out, d + "bar_circle.tga", barStrip(true)) && sdDayTga(out, d + "bar_square.tga", barStrip(false)) &&
           sdDayTga(out, d + "bar_circle_back.tga", bubbleBack(true)) &&
           sdDayTga(out, d + "bar_square_back.tga", bubbleBack(false)) &&
           sdDayTga(out, d + "bar_circle_hover.tga", hoverFrame(true)) &&
           sdDayTga(out, d + "bar_square_hover.tga", hoverFrame(false)) && sdDayTga(out, d + "tail_big.tga", tailDot(12)) &&
           sdDayTga(out, d + "tail_small.tga", tailDot(8)) && sdDayTga(out, d + "smile_happy.tga", smile(0)) &&
           sdDayTga(out, d + "smile_normal.tga", smile(1)) && sdDayTga(out, d + "smile_sad.tga", smile(2)) &&
           sdDayTga(out, d + "freeze_flake.tga", snowflake()) && sdDayTga(out, d + "freeze_square.tga", iceFrame(false)) &&
           sdDayTga(out, d + "freeze_circle.tga", iceFrame(true)) && sdDayTga(out, d + "arrow.tga", arrow()) &&
           sdDayTga(out, d + "quest.tga", badge("?", sdRgb(255, 240, 200))) &&
           sdDayTga(out, d + "vip_warning.tga", warning()) && sdDayTga(out, d + "vip_crown.tga", crown());
}

}  // namespace

// Once ok turns false, the short-circuits skip all further writing while the outer loop runs out.
// Files already written stay in place.
SD_GENERATOR(animals) {
    bool ok = writeShared(outDir);
    for (const SdSpecies& sp : kSdSpecies) {
        ok = ok && sdWriteText(outDir + "/" + sdAnimalFile(sp.type), animalText(sp));
        // Runs over strip ids, not statuses: sixteen pictures per species cover the seventeen
        // statuses plus the dragging strip, because SICK and ANGRY each serve two.
        for (int id = 0; ok && id < STRIPS; ++id) ok = writeStrip(outDir, sp, (StripId)id);
    }
    return ok;
}
