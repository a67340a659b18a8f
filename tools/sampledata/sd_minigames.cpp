// The care mini-games' files in every episode: the eleven faces with their
// glows and the burst's pictures (public.ini), and the wash, dryer and
// nail games with their plates, buttons, spots, paws and sounds.  The
// pictures are shared by the episodes; only the dryer's start timing
// differs between them.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_audio.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_image.h"
#include "tools/sampledata/sd_mg_care_scenes.h"
#include "tools/sampledata/sd_mg_hospital.h"
#include "tools/sampledata/sd_mg_house_run.h"
#include "tools/sampledata/sd_mg_music.h"
#include "tools/sampledata/sd_mg_puzzle.h"

namespace {

// Relative to outDir when files are written, and quoted unchanged inside the ini texts, so the
// path a game reads is the path the generator wrote. Change it here and both sides move together.
constexpr const char* kPics = "data/MiniGame";
constexpr int kRate = 22050;
constexpr float kTau = 6.28318530718f;

// Ties a face's ini section to its pictures: PublicIni, CutNail and the generator each build file
// names from the stem, so the names in the inis match the files on disk.
struct Face {
    const char* section;
    const char* name;  // the picture files' stem
    SdCol fur;
};
// Shower and Dryer walk this table with a literal 11, the number of rows here. Adding a row means
// raising both loops, and removing one without lowering them would read past the end.
const Face kFaces[] = {
    {"avatarLion", "lion", sdRgb(222, 170, 70)},       {"avatarElephant", "elephant", sdRgb(150, 150, 165)},
    {"avatarMonkey", "monkey", sdRgb(150, 100, 60)},   {"avatarSkunk", "skunk", sdRgb(60, 60, 70)},
    {"avatarZebra", "zebra", sdRgb(235, 235, 235)},    {"avatarPanda", "panda", sdRgb(245, 245, 245)},
    {"avatarHippopotamus", "hippopotamus", sdRgb(160, 130, 170)}, {"avatarPinguin", "pinguin", sdRgb(40, 45, 60)},
    {"avatarSeal", "seal", sdRgb(120, 130, 140)},      {"avatarPeacock", "peacock", sdRgb(40, 120, 170)},
    {"avatarOstrich", "ostrich", sdRgb(190, 160, 140)},
};

// The faces' layout point in every game but the nails (the paw's place).
constexpr int kFaceX = 300, kFaceY = 120, kFaceSize = 200;

// Reports the relative path on failure and returns false, so the && chains that call it stop at
// the first picture that cannot be written.
bool tga(const std::string& outDir, const std::string& rel, const SdCanvas& c) {
    if (sdWriteTga32(outDir + "/" + rel, c.picture(), true)) return true;
    std::fprintf(stderr, "sampledata: cannot write %s\n", rel.c_str());
    return false;
}

// A round face with eyes and a mouth: 1 smiling, 2 straight, 3 frowning.
SdCanvas FacePicture(const Face& f, int mood) {
    SdCanvas c(kFaceSize, kFaceSize);
    const SdCol ink = sdRgb(30, 25, 20);
    c.disc(100, 104, 90, sdShade(f.fur, 0.75f));
    c.disc(100, 100, 86, f.fur);
    c.disc(70, 80, 11, sdRgb(255, 255, 255));
    c.disc(130, 80, 11, sdRgb(255, 255, 255));
    c.disc(72, 82, 6, ink);
    c.disc(132, 82, 6, ink);
    c.ellipse(100, 112, 12, 8, ink);
    // The mouth is a parabola pinned at y 145 at both ends, and bend moves its middle. With y
    // growing downwards, mood 1 puts the middle at 163, a smile, and mood 3 at 127, a frown.
    const float bend = mood == 1 ? 18.0f : mood == 2 ? 0.0f : -18.0f;
    // Twenty-five discs of radius 4 stand less than 3 pixels apart across the 68 pixels, so they
    // overlap into one unbroken stroke.
    for (int i = 0; i <= 24; ++i) {
        const float t = (float)i / 24.0f, x = 66 + 68 * t;
        const float y = 145 + bend * (1.0f - 4.0f * (t - 0.5f) * (t - 0.5f));
        c.disc(x, y, 4, ink);
    }
    return c;
}

// A white glow whose alpha falls off softly from the centre.
SdCanvas GlowPicture() {
    SdCanvas c(260, 260);
    for (int y = 0; y < 260; ++y)
        for (int x = 0; x < 260; ++x) {
            // Distance from the centre in units of the 130 pixel radius: 0 in the middle, 1 at the
            // middle of an edge, about 1.41 in a corner.
            const float d = std::sqrt((x - 130.0f) * (x - 130.0f) + (y - 130.0f) * (y - 130.0f)) / 130.0f;
            // Squaring makes the fall-off soft: halfway out the alpha is 0.25. The test for d >= 1
            // is needed because the square turns positive again outside the circle; a corner would
            // otherwise get about 0.17 and the glow would show a square frame.
            const float a = d >= 1.0f ? 0.0f : (1.0f - d) * (1.0f - d);
            c.at(x, y) = {1, 1, 1, a};
        }
    return c;
}

// A soft-edged blob: mud, water or a cloud.
SdCanvas Blob(int w, int h, SdCol col, int seed) {
    SdCanvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x - w * 0.5f) / (w * 0.5f), dy = (y - h * 0.5f) / (h * 0.5f);
            // Distances are scaled by the half width and half height, so the shape is an ellipse
            // that fits any canvas size. The noise pushes the edge in and out, and the seed gives
            // each picture its own outline.
            const float d = std::sqrt(dx * dx + dy * dy) + 0.25f * (sdNoise((float)x, (float)y, 8, seed) - 0.5f);
            // Solid up to two thirds of the way out, then a straight fade to nothing at the edge:
            // d = 0.8 gives 0.6.
            const float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
            SdCol p = col;
            // The colour's own alpha scales the fade, so a translucent colour such as the wet
            // patch's 0.8 stays translucent in its middle too.
            p.a = a * col.a;
            c.at(x, y) = p;
        }
    return c;
}

// The canvas is 120 x 44, the same size that Common writes as xs and ys for the OK button, so the
// two must change together. The face is inset by 3 pixels and leaves the darker shade showing as a
// rim.
SdCanvas Button(SdCol face, const char* label) {
    SdCanvas c(120, 44);
    c.roundRect(0, 0, 120, 44, 12, sdShade(face, 0.6f));
    c.roundRect(3, 3, 117, 41, 10, face);
    sdText(c, label, 60, 30, 24, sdRgb(255, 255, 255), sdRgb(40, 40, 40), 2);
    return c;
}

SdCanvas Heart() {
    SdCanvas c(32, 32);
    c.disc(10, 11, 8, sdRgb(230, 40, 70));
    c.disc(22, 11, 8, sdRgb(230, 40, 70));
    // The triangle's top edge lies inside the two discs' height, so the three shapes merge into
    // one outline without a gap.
    c.polygon({{3, 14}, {29, 14}, {16, 30}}, sdRgb(230, 40, 70));
    return c;
}
SdCanvas Note() {
    SdCanvas c(32, 32);
    c.ellipse(11, 25, 7, 5, sdRgb(250, 200, 30));
    c.roundRect(16, 3, 19, 25, 1, sdRgb(250, 200, 30));
    c.polygon({{16, 3}, {28, 8}, {28, 13}, {16, 8}}, sdRgb(250, 200, 30));
    return c;
}
SdCanvas Drop() {
    SdCanvas c(24, 32);
    c.disc(12, 21, 9, sdRgb(70, 130, 230));
    c.polygon({{12, 1}, {4, 17}, {20, 17}}, sdRgb(70, 130, 230));
    return c;
}

// A paw seen from above, 200 x 150: four toes under the nails' roots
// (x 32 + 45 i), the sole, fur shading and the pads.
SdCanvas Paw(SdCol fur) {
    // The dark edge shapes of sole and toes all go down before any fur. Drawing each part complete
    // in turn would leave dark lines where the toes meet the sole.
    SdCanvas c(200, 150);
    const SdCol edge = sdShade(fur, 0.7f), pad = sdRgb(120, 70, 80);
    c.ellipse(100, 95, 94, 52, edge);
    for (int i = 0; i < 4; ++i) c.disc(32.0f + 45.0f * (float)i, 50, 25, edge);
    // Fur colour for one pixel: noise gives the mottling, and the last term darkens only beyond y
    // 100. At y 140 it takes off 0.12 * 0.8, or 0.096; the max keeps the upper part from being
    // brightened instead.
    const auto furAt = [fur](float x, float y) {
        return sdShade(fur, 0.95f + 0.08f * sdNoise(x, y, 9, 21) - 0.12f * std::max(0.0f, (y - 100) / 50));
    };
    // Smaller than the edge ellipse and 3 pixels higher, so the rim is 1 pixel at the top and 7 at
    // the bottom, which gives the paw some thickness.
    c.ellipse(100, 92, 90, 48, furAt);
    for (int i = 0; i < 4; ++i) c.disc(32.0f + 45.0f * (float)i, 50, 21, furAt);
    c.ellipse(100, 104, 34, 26, sdShade(pad, 0.85f));
    c.ellipse(100, 101, 31, 23, pad);
    for (int i = 0; i < 4; ++i) {
        c.disc(32.0f + 45.0f * (float)i, 52, 12, pad);
        c.disc(28.0f + 45.0f * (float)i, 48, 3.5f, sdRgb(170, 120, 130));
    }
    c.ellipse(92, 94, 9, 6, sdRgb(170, 120, 130));
    return c;
}
SdCanvas Nail() {
    SdCanvas c(24, 30);
    // The root is the flat side at the bottom of the picture and the tip points up, so CutNail
    // places the picture with its lower end over a toe.
    c.polygon({{2, 30}, {22, 30}, {12, 0}}, sdRgb(245, 240, 225));
    c.polygon({{6, 30}, {18, 30}, {12, 8}}, sdRgb(215, 205, 185));
    return c;
}
SdCanvas Tail() {
    SdCanvas c(32, 16);
    c.polygon({{0, 16}, {32, 16}, {16, 0}}, sdRgb(245, 240, 225));
    return c;
}
SdCanvas Plume() {
    SdCanvas c(120, 90);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            // The half width grows from 10 pixels at the top to just under 60 at the bottom, so
            // the cone opens downwards and still ends inside the 120 pixel canvas.
            const float spread = 10.0f + 50.0f * (float)y / 90.0f, dx = std::fabs(x - 60.0f) / spread;
            // Fades from the axis to the cone's side and never passes 0.55 by that fade alone.
            // Sampling the noise at half the y rate stretches it into upright streaks.
            const float a = dx >= 1.0f ? 0.0f : 0.55f * (1.0f - dx) * (0.4f + 0.6f * sdNoise((float)x, (float)y * 0.5f, 6, 3));
            c.at(x, y) = {0.85f, 0.93f, 1.0f, a};
        }
    return c;
}

// ---------------------------------------------------------------- sounds

std::vector<uint8_t> Tone(float seconds, float f0, float f1, float noise, float decay) {
    // Sample count for one channel: 0.5 seconds gives 11025 samples.
    const size_t n = (size_t)(seconds * kRate);
    std::vector<int16_t> pcm(n);
    // The phase is summed sample by sample rather than computed as frequency times time. With a
    // gliding pitch the product would sweep too far, while the sum follows the wanted frequency at
    // each moment.
    float phase = 0.0f;
    // A fixed seed makes the noise, and so the written file, the same on every run.
    uint32_t seed = 77;
    for (size_t i = 0; i < n; ++i) {
        const float t = (float)i / kRate, u = (float)i / (float)n;
        // The pitch moves in a straight line from f0 to f1 over the sound: 500 to 900 is at 700
        // halfway through.
        phase += kTau * (f0 + (f1 - f0) * u) / kRate;
        seed = seed * 1664525u + 1013904223u;
        // Takes bits 8 to 23, because the low bits of such a generator repeat after short periods,
        // and maps them to the range from -1 to just under 1.
        const float r = (float)((seed >> 8) & 0xFFFF) / 32768.0f - 1.0f;
        // Three factors: a 10 ms rise that avoids a click at the start, the exponential decay, and
        // a curve that brings the end down close to zero. A decay of 0 turns the middle factor
        // into 1, leaving only the rise and the closing curve.
        const float env = std::min(1.0f, t / 0.01f) * std::exp(-decay * t) * (1.0f - u * u);
        // noise is the share of hiss against the sine: 0 is a pure tone, 0.7 is mostly hiss. The
        // 0.6 leaves headroom below full scale.
        pcm[i] = sdToPcm(0.6f * env * ((1.0f - noise) * std::sin(phase) + noise * r));
    }
    return sdEncodeWav(pcm, kRate, 1);
}

// One sound's recipe: all the numbers go to Tone, while loop does not alter the samples and only
// adds a key to the sound script.
struct Sound {
    const char* name;
    float seconds, f0, f1, noise, decay;
    bool loop = false;
};
// The name serves twice, as the wav file's stem and as the section in the sound script.
const Sound kSounds[] = {
    {"gp_mgame", 0.5f, 500, 900, 0.0f, 3},          {"mg_01_1_brush", 0.3f, 300, 200, 0.8f, 6},
    {"mg_02_1_dry_start", 0.3f, 200, 400, 0.7f, 0},  {"mg_02_1_dry_loop", 0.5f, 400, 400, 0.7f, 0, true},
    {"mg_02_1_dry_stop", 0.3f, 400, 150, 0.7f, 4},   {"mg_02_2_toggle", 0.06f, 1800, 1800, 0.1f, 30},
    {"mg_02_2_click", 0.12f, 900, 300, 0.5f, 20},
};

// ---------------------------------------------------------------- the inis

std::string Common(const char* plate, const char* back, const char* ok) {
    // [main] must come first and [title] directly after it, since WithMainKeys inserts a game's
    // own keys at that border.
    std::ostringstream s;
    s << "[main]\r\nx=100\r\ny=70\r\nsprBack=" << kPics << "/" << back << ".tga\r\nfont=data/fonts/menu.tga\r\n";
    // [title] and [Title] are one section: the plate and its place.
    s << "[title]\r\nspr=" << kPics << "/" << plate << ".tga\r\nx=240\r\ny=76\r\n";
    // Each game names its own OK section, but the four button pictures are shared. Their suffixes
    // must match the ok_ files the generator writes.
    s << "[" << ok << "]\r\ntype=sprite\r\nx=560\r\ny=460\r\nxs=120\r\nys=44\r\nsndActivePress=sh_button\r\n"
      << "ignore=" << kPics << "/ok_ignore.tga\r\nnormal=" << kPics << "/ok_normal.tga\r\nactive=" << kPics
      << "/ok_active.tga\r\npress=" << kPics << "/ok_press.tga\r\n";
    // Only the movement of the burst stands here; its pictures are in the section of the same name
    // in PublicIni.
    s << "[EffectEmotion]\r\nposCenter=400 220\r\nRadiusMax=140\r\nNumber=12\r\nSpeed=4\r\n";
    return s.str();
}

std::string Spots(const char* key, const char* pic, int count, int groups) {
    std::ostringstream s;
    for (int i = 0; i < count; ++i) {
        // Steps of 1.3 radians scatter the spots round a circle instead of lining them up side by
        // side.
        const float a = (float)i * 1.3f;
        // Top left corner of a spot on a circle of radius 55 round the face's middle (400, 220).
        // The 20 and 15 are half of the 40 x 30 mud picture, so another picture size needs other
        // numbers. Spot 0 lands at 435, 205.
        const int x = kFaceX + 100 - 20 + (int)(55.0f * std::cos(a)), y = kFaceY + 100 - 15 + (int)(55.0f * std::sin(a));
        char line[128];
        // The number after the equals sign runs through 0 to groups - 1 and starts again, so
        // groups must not be 0.
        std::snprintf(line, sizeof line, "%s%02d=%d %d %d %s/%s.tga\r\n", key, i, i % groups, x, y, kPics, pic);
        s << line;
    }
    return s.str();
}

// The [main] keys of a game go in before its [title].
std::string WithMainKeys(const std::string& common, const std::string& keys) {
    // The text must hold a lower case [title]: the search minds case, and without a match the
    // second substr throws std::out_of_range.
    const size_t at = common.find("[title]");
    return common.substr(0, at) + keys + common.substr(at);
}

std::string Shower() {
    std::string t = WithMainKeys(Common("plate_wash", "back_wash", "WASH_OK"),
                                 std::string("timeWash=800\r\nsprCloud=") + kPics + "/cloud.tga\r\nsprBrushes=" + kPics +
                                     "/brushes.tga\r\n");
    for (int i = 0; i < 11; ++i) {
        t += std::string("[") + kFaces[i].section + "]\r\nx=" + std::to_string(kFaceX) + "\r\ny=" +
             std::to_string(kFaceY) + "\r\n";
        // Faces get 4, 5 or 6 spots in turn, shared out over three groups: the lion has 4, the
        // elephant 5, the monkey 6, the skunk 4 again.
        t += Spots("ArrayWash", "mud", 4 + i % 3, 3);
    }
    return t;
}

std::string Dryer(int startMs) {
    // startMs goes into timePlaySndStart, the one value that makes this text differ between
    // episodes.
    std::string t = WithMainKeys(Common("plate_dryer", "back_dryer", "DRYER_OK"),
                                 std::string("sprExhalation=") + kPics + "/plume.tga\r\ntimePlaySndStart=" +
                                     std::to_string(startMs) + "\r\n");
    for (int i = 0; i < 11; ++i) {
        t += std::string("[") + kFaces[i].section + "]\r\nx=" + std::to_string(kFaceX) + "\r\ny=" +
             std::to_string(kFaceY) + "\r\n";
        // The patches lie about the middle of the face: any of them is
        // under a pointer held there.
        for (int k = 0; k < 2 + i % 2; ++k) {
            char line[128];
            // Half of the 60 x 44 wet picture is taken off, so patch 1 is centred exactly on 400,
            // 220 and its neighbours sit 12 and 8 pixels to either side. Patch 0 starts at 358,
            // 190 and still covers that middle.
            std::snprintf(line, sizeof line, "ArrayDryer%02d=%d %d %d %s/wet.tga\r\n", k, k % 2,
                          kFaceX + 100 - 30 + 12 * (k - 1), kFaceY + 100 - 22 + 8 * (k - 1), kPics);
            t += line;
        }
    }
    return t;
}

std::string CutNail() {
    // Needs no extra [main] keys, so the common text is used as it is. The faces' sections carry
    // the paw's place instead of the x and y the other two games write.
    std::string t = Common("plate_nails", "back_nails", "CUT_NAIL_OK");
    for (const Face& f : kFaces) {
        t += std::string("[") + f.section + "]\r\npaw=300 220 " + kPics + "/paw_" + f.name + ".tga\r\nsprTail=" +
             kPics + "/tail.tga\r\n";
        // Two nails on each side of x 400, well away from the OK button.
        const int nx[4] = {20, 65, 110, 155};
        // The nail picture is 24 wide, so adding 12 to these offsets gives 32, 77, 122 and 167,
        // the toe centres drawn by Paw. Move the toes and these must follow.
        for (int i = 0; i < 4; ++i)
            t += "nail0" + std::to_string(i) + "=" + std::to_string(nx[i]) + " 8 " + kPics + "/nail.tga\r\n";
    }
    return t;
}

std::string PublicIni() {
    std::string t;
    for (const Face& f : kFaces) {
        // The suffixes _1, _2 and _3 are the moods passed to FacePicture: smiling, straight,
        // frowning. All three looks share one glow and differ only in its offset.
        const std::string p = std::string(kPics) + "/face_" + f.name;
        t += std::string("[") + f.section + "]\r\nsprSmile=" + p + "_1.tga\r\nsprMedium=" + p + "_2.tga\r\nsprAngry=" +
             p + "_3.tga\r\nsprGlowSmile=" + kPics + "/glow.tga\r\nsprGlowMedium=" + kPics +
             "/glow.tga\r\nsprGlowAngry=" + kPics + "/glow.tga\r\noffsetGlowSmile=0 0\r\noffsetGlowMedium=0 4\r\n"
             "offsetGlowAngry=0 8\r\n";
    }
    return t + "[EffectEmotion]\r\nsprGood=" + kPics + "/heart.tga\r\nsprMedium=" + kPics + "/note.tga\r\nsprBad=" +
           kPics + "/drop.tga\r\n";
}

}  // namespace

// Runs in the order pictures, sounds, sound script, then each episode's files, and returns false
// at the first failure. What was written before that stays on disk.
SD_GENERATOR(minigames) {
    const std::string dir = std::string(kPics) + "/";
    sdMakeDirs(outDir + "/" + kPics);
    bool ok = true;
    for (const Face& f : kFaces) {
        // Once ok is false the && skips both the drawing and the writing, so the rest of the loop
        // costs nothing and one error is printed, not many.
        for (int mood = 1; mood <= 3; ++mood)
            ok = ok && tga(outDir, dir + "face_" + f.name + "_" + std::to_string(mood) + ".tga", FacePicture(f, mood));
        ok = ok && tga(outDir, dir + "paw_" + f.name + ".tga", Paw(f.fur));
    }
    // The file names here are repeated as plain text in the ini builders above; renaming a picture
    // means changing both places.
    ok = ok && tga(outDir, dir + "glow.tga", GlowPicture()) && tga(outDir, dir + "heart.tga", Heart()) &&
         tga(outDir, dir + "note.tga", Note()) && tga(outDir, dir + "drop.tga", Drop()) &&
         tga(outDir, dir + "mud.tga", Blob(40, 30, sdRgb(110, 75, 35), 5)) &&
         tga(outDir, dir + "wet.tga", Blob(60, 44, sdRgb(60, 120, 230, 0.8f), 9)) &&
         tga(outDir, dir + "cloud.tga", Blob(70, 56, sdRgb(255, 255, 255, 0.9f), 11)) &&
         tga(outDir, dir + "brushes.tga", Blob(36, 20, sdRgb(230, 90, 160), 13)) &&
         tga(outDir, dir + "plume.tga", Plume()) && tga(outDir, dir + "nail.tga", Nail()) &&
         tga(outDir, dir + "tail.tga", Tail()) && tga(outDir, dir + "plate_wash.tga", sdMgCarePlate(0)) &&
         tga(outDir, dir + "plate_dryer.tga", sdMgCarePlate(1)) &&
         tga(outDir, dir + "plate_nails.tga", sdMgCarePlate(2)) &&
         tga(outDir, dir + "back_wash.tga", sdMgWashScene()) && tga(outDir, dir + "back_dryer.tga", sdMgDryerScene()) &&
         tga(outDir, dir + "back_nails.tga", sdMgNailsScene()) &&
         tga(outDir, dir + "ok_normal.tga", Button(sdRgb(60, 160, 60), "OK")) &&
         tga(outDir, dir + "ok_active.tga", Button(sdRgb(90, 200, 90), "OK")) &&
         tga(outDir, dir + "ok_press.tga", Button(sdRgb(40, 120, 40), "OK")) &&
         tga(outDir, dir + "ok_ignore.tga", Button(sdRgb(140, 140, 140), "OK"));
    if (!ok) return false;

    std::string script = "\n; The care mini-games.\n";
    for (const Sound& s : kSounds) {
        const std::string file = "data/snd/minigame/" + std::string(s.name) + ".wav";
        const std::vector<uint8_t> bytes = Tone(s.seconds, s.f0, s.f1, s.noise, s.decay);
        if (!sdWriteFile(outDir + "/" + file, bytes.data(), bytes.size())) return false;
        script += "\n[" + std::string(s.name) + "]\nname=" + file + "\nmaxvolume=0.8\n";
        if (s.loop) script += "loop=1\n";
    }
    // Appended only after every wav has been written, so a failed sound leaves no script entries
    // behind.
    if (!sdAppendSoundScript(outDir, script)) return false;

    // The dryer's start sound lasts 300 ms: episode 1 starts the loop after
    // it, episode 2 cuts in at 200 ms.
    const int dryerStart[3] = {400, 200, 400};
    // Episodes count from 1, hence the e - 1 into dryerStart. Going upwards matters for the
    // puzzle, whose shared pictures and sounds are written with episode 1.
    for (int e = 1; e <= 3; ++e) {
        // Ends in a slash because file names are joined straight onto it, and the same string is
        // handed to the other games' writers.
        const std::string ep = outDir + "/data/Episodes/e" + std::to_string(e) + "/MiniGame/";
        sdMakeDirs(ep);
        if (!sdWriteText(ep + "public.ini", PublicIni()) || !sdWriteText(ep + "shower.ini", Shower()) ||
            !sdWriteText(ep + "dryer.ini", Dryer(dryerStart[e - 1])) || !sdWriteText(ep + "cut_nail.ini", CutNail()))
            return false;
        if (!sdMgHouseRun(outDir, ep, e)) return false;
        if (!sdWritePuzzleGame(outDir, e)) return false;
        if (!sdMgHospital(outDir, ep, e)) return false;
        if (!sdWriteMusicGame(outDir, ep, e)) return false;
    }
    return true;
}
