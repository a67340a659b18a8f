// The exercise game: five training objects drawn as clean shapes, a plate
// for the chosen object's name, two arrow buttons, the gym background and
// a sound per object; house_run.ini lays them out around one arc below the
// face.
#include "tools/sampledata/sd_mg_house_run.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_audio.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_image.h"

namespace {

// Makes the exercise game's sample data in two stages: pictures and sounds, written for episode 1
// alone, and then the ini text of the episode asked for. One table of objects drives both stages,
// so a row's name ends up in the picture's file name and in the ini entry that points to it. The
// drawing functions return a finished canvas, Tga saves it, and a failed write ends the run before
// the ini is written. Sounds are computed sample by sample and enter the sound script only after
// all their files are written.
constexpr const char* kPics = "data/MiniGame";
constexpr int kObject = 90;  // the objects' picture size
constexpr int kRate = 22050;
constexpr float kTau = 6.28318530718f;

// Names the failing file on stderr itself, so callers only have to pass the false result on.
bool Tga(const std::string& outDir, const std::string& name, const SdCanvas& c) {
    if (sdWriteTga32(outDir + "/" + kPics + "/" + name, c.picture(), true)) return true;
    std::fprintf(stderr, "sampledata: cannot write %s\n", name.c_str());
    return false;
}

SdCanvas Tennis() {
    SdCanvas c(kObject, kObject);
    c.disc(45, 47, 36, sdRgb(120, 140, 30));
    c.disc(45, 45, 35, sdRgb(205, 230, 60));
    // The two white seams.
    for (int i = 0; i <= 40; ++i) {
        // t runs from 0 to pi while y goes from 18 to 72, so sin(t) bends the left seam from x 18
        // to x 30 at half height and back; the right seam mirrors it from 72 to 60. The dots lie
        // less than 2 pixels apart with a radius of 2.2, so they merge into a line.
        const float t = (float)i / 40.0f * 3.1416f;
        c.disc(18.0f + 12.0f * std::sin(t), 18.0f + 54.0f * t / 3.1416f, 2.2f, sdRgb(250, 250, 240));
        c.disc(72.0f - 12.0f * std::sin(t), 18.0f + 54.0f * t / 3.1416f, 2.2f, sdRgb(250, 250, 240));
    }
    return c;
}

SdCanvas Barbell() {
    SdCanvas c(kObject, kObject);
    c.roundRect(4, 42, 86, 48, 3, sdRgb(170, 170, 180));
    for (int side : {0, 1}) {
        const float x = side ? 66.0f : 12.0f;
        c.roundRect(x, 22, x + 12, 68, 4, sdRgb(50, 50, 60));
        // The red plates sit on the inner side of the dark ones, so the offset depends on the
        // side: x 24 to 31 on the left, 59 to 66 on the right, mirrored about 45.
        c.roundRect(x + (side ? -7.0f : 12.0f), 30, x + (side ? 0.0f : 19.0f), 60, 3, sdRgb(200, 40, 40));
    }
    return c;
}

SdCanvas Dumbbells() {
    SdCanvas c(kObject, kObject);
    for (int k = 0; k < 2; ++k) {
        const float y = 30.0f + 30.0f * (float)k;
        c.roundRect(20, y - 3, 70, y + 3, 2, sdRgb(190, 190, 200));
        c.roundRect(10, y - 11, 24, y + 11, 4, sdRgb(40, 110, 200));
        c.roundRect(66, y - 11, 80, y + 11, 4, sdRgb(40, 110, 200));
    }
    return c;
}

SdCanvas Expander() {
    SdCanvas c(kObject, kObject);
    for (int side : {0, 1}) {
        const float x = side ? 78.0f : 12.0f;
        c.roundRect(x - 6, 18, x + 6, 72, 5, sdRgb(230, 120, 20));
    }
    // Three springs between the handles.
    for (int s = 0; s < 3; ++s) {
        const float y = 30.0f + 15.0f * (float)s;
        for (int i = 0; i <= 60; ++i) {
            const float t = (float)i / 60.0f;
            // t * 14 * pi makes seven full waves between x 18 and 72, the inner edges of the
            // handles. Each wave gets about 8.6 dots; with far fewer, the steep parts of the wire
            // would fall apart into beads.
            c.disc(18.0f + 54.0f * t, y + 3.5f * std::sin(t * 14.0f * 3.1416f), 1.6f, sdRgb(120, 120, 130));
        }
    }
    return c;
}

SdCanvas Ball() {
    SdCanvas c(kObject, kObject);
    const SdCol stripes[3] = {sdRgb(230, 50, 50), sdRgb(250, 250, 250), sdRgb(40, 120, 220)};
    c.shape(5, 5, 85, 85, [](float x, float y) { return std::hypot(x - 45.0f, y - 45.0f) - 40.0f; },
            [&](float x, float y) {
                // atan2 gives -pi to pi, and the added value is slightly above pi, so the index
                // cannot become negative. Six sectors of 60 degrees cycle through three colours,
                // which makes opposite sectors match: 1 and 4 are both white. The % 3 also folds a
                // rounded-up 6 back to colour 0.
                const float a = std::atan2(y - 45.0f, x - 45.0f) + 3.1416f;
                return stripes[(int)(a / (kTau / 6.0f)) % 3];
            });
    c.disc(45, 45, 7, sdRgb(250, 220, 60));
    c.disc(33, 30, 6, sdRgb(255, 255, 255, 0.6f));
    return c;
}

// The name plate: the game's title on top, a dark band on the plate's
// middle for the light name text.
SdCanvas Plate() {
    SdCanvas c(360, 100);
    c.roundRect(0, 0, 360, 100, 16, sdRgb(120, 70, 30));
    c.roundRect(4, 4, 356, 96, 13, sdRgb(250, 220, 150));
    c.roundRect(30, 33, 330, 67, 12, sdRgb(110, 65, 30));
    sdText(c, "Exercise time", 180, 28, 22, sdRgb(90, 50, 20));
    return c;
}

// An arrow button of one state: 0 ignored, 1 normal, 2 active, 3 pressed.
SdCanvas Arrow(bool right, int state) {
    // Indexed by state in the same order as the names in WriteShared; reordering one list alone
    // would save a face under the wrong name.
    const SdCol faces[4] = {sdRgb(150, 150, 150), sdRgb(230, 140, 30), sdRgb(250, 175, 60), sdRgb(190, 105, 20)};
    SdCanvas c(64, 64);
    c.disc(32, 33, 30, sdShade(faces[state], 0.6f));
    c.disc(32, 32, 28, faces[state]);
    const float s = right ? 1.0f : -1.0f;
    // s mirrors the triangle about x 32, putting the tip at 48 for right and at 16 for left.
    c.polygon({{32 - 12 * s, 16}, {32 + 16 * s, 32}, {32 - 12 * s, 48}}, sdRgb(255, 255, 255));
    return c;
}

SdCanvas Gym() {
    SdCanvas c(600, 460);
    c.roundRect(0, 0, 600, 460, 24, sdRgb(90, 60, 30));
    SdCanvas in(584, 444);
    in.vgradient(0, 300, sdRgb(250, 235, 205), sdRgb(235, 210, 170));
    in.vgradient(300, 444, sdRgb(200, 150, 100), sdRgb(170, 120, 80));
    // Wooden floor boards under the carousel.
    for (int x = 0; x < 584; x += 48) in.roundRect((float)x, 300, (float)x + 2, 444, 0, sdRgb(150, 105, 70));
    c.paste(in, 8, 8);
    // A mat under the middle place, where the chosen object stands.
    c.ellipse(300, 414, 70, 16, sdRgb(60, 40, 25, 0.35f));
    // With the window at 100, 70 the mat's centre lands at 400, 482 on the screen. The lowest
    // point of a circle with the ini's Center and Radius is 400, 440, and a 90 pixel picture
    // centred there ends at 485, so moving either one means moving the mat.
    c.ellipse(300, 412, 64, 13, sdRgb(90, 140, 70));
    return c;
}

// ---------------------------------------------------------------- sounds

// A short knock of pitch f0 sliding to f1 with some noise and a ring.
std::vector<uint8_t> Knock(float seconds, float f0, float f1, float noise, float decay, float wobble) {
    const size_t n = (size_t)(seconds * kRate);
    std::vector<int16_t> pcm(n);
    float phase = 0.0f;
    uint32_t seed = 91;
    for (size_t i = 0; i < n; ++i) {
        const float t = (float)i / kRate, u = (float)i / (float)n;
        const float f = f0 + (f1 - f0) * u + wobble * std::sin(kTau * 9.0f * t) * f0 * 0.1f;
        // The phase is summed step by step because f changes over time; sin(kTau * f * t) with a
        // moving f would bend the pitch away from f.
        phase += kTau * f / kRate;
        // The fixed start seed repeats the same noise on every run.
        seed = seed * 1664525u + 1013904223u;
        const float r = (float)((seed >> 8) & 0xFFFF) / 32768.0f - 1.0f;
        const float env = std::min(1.0f, t / 0.004f) * std::exp(-decay * t);
        // The weights of tone and noise add up to 1, so with noise between 0 and 1 the peak stays
        // within 0.6. The 4 ms rise in env avoids a click at the start.
        pcm[i] = sdToPcm(0.6f * env * ((1.0f - noise) * std::sin(phase) + noise * r));
    }
    return sdEncodeWav(pcm, kRate, 1);
}

// One row holds all that differs between objects. draw is a function pointer, so building the ini
// from the table paints nothing.
struct Object {
    const char* name;  // the game's internal name
    const char* key;   // translation key of the shown name
    const char* sound;
    SdCanvas (*draw)();
    float seconds, f0, f1, noise, decay, wobble;
};
// The row order sets the ini's section numbers: tennis becomes NeedObject00 and ball NeedObject04.
const Object kObjects[] = {
    {"tennis", "#MG_HOUSE_RUN_TENNIS", "mg_01_2_tennis", Tennis, 0.15f, 900, 700, 0.3f, 30, 0},
    {"bar", "#MG_HOUSE_RUN_BAR", "mg_01_2_weight2", Barbell, 0.5f, 300, 290, 0.2f, 7, 0},
    {"dumbbells", "#MG_HOUSE_RUN_DUMBBELLS", "mg_01_2_weight1", Dumbbells, 0.35f, 520, 500, 0.2f, 10, 0},
    {"espander", "#MG_HOUSE_RUN_ESPANDER", "mg_01_2_spring", Expander, 0.5f, 400, 250, 0.0f, 5, 1},
    {"ball", "#MG_HOUSE_RUN_BALL", "mg_01_2_ball", Ball, 0.3f, 180, 120, 0.1f, 12, 0},
};

bool WriteShared(const std::string& outDir) {
    bool ok = Tga(outDir, "back_house_run.tga", Gym()) && Tga(outDir, "plate_house_run.tga", Plate());
    const char* states[4] = {"ignore", "normal", "active", "press"};
    for (int s = 0; s < 4 && ok; ++s)
        ok = Tga(outDir, std::string("arrow_left_") + states[s] + ".tga", Arrow(false, s)) &&
             Tga(outDir, std::string("arrow_right_") + states[s] + ".tga", Arrow(true, s));
    // Once ok is false the && skips both drawing and writing of the remaining objects.
    for (const Object& o : kObjects) ok = ok && Tga(outDir, std::string("kit_") + o.name + ".tga", o.draw());
    if (!ok) return false;

    std::string script = "\n; The exercise game.\n";
    for (const Object& o : kObjects) {
        const std::string file = "data/snd/minigame/" + std::string(o.sound) + ".wav";
        const std::vector<uint8_t> bytes = Knock(o.seconds, o.f0, o.f1, o.noise, o.decay, o.wobble);
        if (!sdWriteFile(outDir + "/" + file, bytes.data(), bytes.size())) return false;
        script += "\n[" + std::string(o.sound) + "]\nname=" + file + "\nmaxvolume=0.8\n";
    }
    // Reached only when all sounds are written, so a failure above adds no script entries for
    // files that do not exist.
    return sdAppendSoundScript(outDir, script);
}

// Each state word serves as ini key and as file suffix: stem "ok" gives
// ignore=data/MiniGame/ok_ignore.tga.
std::string Button(const char* section, const char* stem, int x, int y, int w, int h) {
    std::ostringstream s;
    s << "[" << section << "]\r\ntype=sprite\r\nx=" << x << "\r\ny=" << y << "\r\nxs=" << w << "\r\nys=" << h
      << "\r\nsndActivePress=sh_button\r\n";
    for (const char* state : {"ignore", "normal", "active", "press"})
        s << state << "=" << kPics << "/" << stem << "_" << state << ".tga\r\n";
    return s.str();
}

std::string HouseRunIni() {
    std::ostringstream s;
    s << "[main]\r\nx=100\r\ny=70\r\nsprBack=" << kPics << "/back_house_run.tga\r\nfont=data/fonts/menu.tga\r\n"
      << "Center=400 290\r\nRadius=150\r\nDeltaCorner=0.5\r\nScaleSmall=0.6\r\n";
    // Positions are on the screen, not in the window: 220 plus half the plate's 360 pixels is 400,
    // the middle of a 600 pixel window at x 100.
    s << "[title]\r\nspr=" << kPics << "/plate_house_run.tga\r\nx=220\r\ny=78\r\n";
    s << Button("HOUSE_RUN_OK", "ok", 560, 476, 120, 44) << Button("LEFT_LIST", "arrow_left", 200, 400, 64, 64)
      << Button("RIGHT_LIST", "arrow_right", 536, 400, 64, 64);
    s << "[score]\r\nSelectFalse=1\r\nSelectMedium=2\r\nSelectTrue=3\r\n";
    s << "[EffectEmotion]\r\nposCenter=400 282\r\nRadiusMax=140\r\nNumber=12\r\nSpeed=4\r\n";
    for (const char* face : {"avatarLion", "avatarElephant", "avatarMonkey", "avatarSkunk", "avatarZebra",
                             "avatarPanda", "avatarHippopotamus", "avatarPinguin", "avatarSeal", "avatarPeacock",
                             "avatarOstrich"})
        s << "[" << face << "]\r\nx=300\r\ny=182\r\n";
    int n = 0;
    for (const Object& o : kObjects) {
        char section[32];
        std::snprintf(section, sizeof section, "NeedObject%02d", n++);
        s << "[" << section << "]\r\nspr=" << kPics << "/kit_" << o.name << ".tga\r\nname=" << o.name
          << "\r\nnameUser=" << o.key << "\r\n";
    }
    return s.str();
}

}  // namespace

// episodeDir is joined to the file name as it is, so it must end in a slash. The ini is the same
// for all episodes and names pictures that the episode 1 call puts under outDir.
bool sdMgHouseRun(const std::string& outDir, const std::string& episodeDir, int episode) {
    if (episode == 1 && !WriteShared(outDir)) return false;
    return sdWriteText(episodeDir + "house_run.ini", HouseRunIni());
}
