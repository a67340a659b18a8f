// The hospital's sample: a clinic wall with its "Check-up" plate and a
// coloured scale beside a glass thermometer, the red fill of the same size,
// three zone lamps, three small faces naming the zones, and the chirps the
// bar makes when it turns.  The episodes share the pictures and the ini.
#include "tools/sampledata/sd_mg_hospital.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_audio.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_image.h"

namespace {

constexpr const char* kDir = "data/MiniGame/hospital";
// The window's origin on the 800-wide style of screen coordinates is not added by the canvas:
// Back() draws relative to its own corner, so each screen position it uses has kWinX or kWinY
// taken off first.
constexpr int kWinX = 100, kWinY = 70, kBackW = 600, kBackH = 460;
constexpr int kFaceX = 150, kFaceY = 150;
constexpr int kBarX = 500, kBarY = 130, kTubeW = 44, kTubeH = 300;
// kLampX is the centre of a lamp, while kThermX is the left edge of a face.
constexpr int kLampX = 580, kLampSize = 48, kThermX = 612, kThermSize = 44;
// The bands of the bar, as fractions of the tube's height from the bottom.
constexpr float kLowTop = 0.42f, kMiddleTop = 0.68f;

// These colours are shared: kRed also paints the cross on the plate and the fill of the tube, so
// changing it alters more than the top zone.
const SdCol kYellow = sdRgb(240, 200, 40), kGreen = sdRgb(60, 190, 70), kRed = sdRgb(225, 50, 40);

// The screen row of a height of the bar.
int BarRow(float b) { return kBarY + kTubeH - (int)(b * (float)kTubeH); }

// One band of the bar with the lamp and the face that belong to it. The therm name serves twice,
// as the ini section and as the stem of the face's picture file.
struct Zone {
    const char* lamp;     // picture stem
    const char* therm;    // the face widget's section
    SdCol colour;
    int mood;             // 1 smile, 2 straight, 3 frown
    float middle;         // band centre
};
// The order runs from the bottom of the bar to the top. Back() pairs entry i with edges i and i +
// 1, and Ini() numbers the lamps by it, so reordering would mix up the bands.
const Zone kZones[3] = {
    {"lamp_low", "therm_neutr", kYellow, 2, kLowTop / 2.0f},
    {"lamp_middle", "therm_joy", kGreen, 1, (kLowTop + kMiddleTop) / 2.0f},
    {"lamp_high", "therm_angree", kRed, 3, (kMiddleTop + 1.0f) / 2.0f},
};

// Reports the path relative to outDir on failure; the callers only pass the false on.
bool Write(const std::string& outDir, const std::string& name, const SdCanvas& c) {
    const std::string rel = std::string(kDir) + "/" + name + ".tga";
    if (sdWriteTga32(outDir + "/" + rel, c.picture(), true)) return true;
    std::fprintf(stderr, "sampledata: cannot write %s\n", rel.c_str());
    return false;
}

SdCanvas Back() {
    SdCanvas c(kBackW, kBackH);
    c.roundRect(0, 0, kBackW, kBackH, 24, sdRgb(70, 110, 120));
    c.roundRect(8, 8, kBackW - 8, kBackH - 8, 18,
                [](float, float y) { return sdMixCol(sdRgb(235, 250, 248), sdRgb(190, 225, 222), y / kBackH); });
    // A tiled floor.
    c.roundRect(8, 396, kBackW - 8, kBackH - 8, 18, sdRgb(205, 218, 226));
    // Seams every 56 pixels, from 56 to 560. They stop at row 450, just inside the panel's lower
    // edge at 452.
    for (int x = 56; x < kBackW - 8; x += 56)
        c.roundRect((float)x, 396, (float)x + 2, kBackH - 10, 1, sdRgb(180, 195, 205));
    c.roundRect(8, 394, kBackW - 8, 398, 2, sdRgb(160, 180, 190));
    // The plate, over the face.
    c.roundRect(24, 14, 324, 72, 14, sdRgb(190, 40, 40));
    c.roundRect(28, 18, 320, 68, 11, sdRgb(255, 255, 255));
    c.roundRect(50, 30, 58, 56, 1, kRed);
    c.roundRect(41, 39, 67, 47, 1, kRed);
    sdText(c, "Check-up", 184, 56, 30, sdRgb(150, 30, 30));
    // The chart behind the thermometer, with its three bands beside the tube.
    const int px = kBarX - kWinX - 24, py = kBarY - kWinY - 18;
    c.roundRect((float)px, (float)py, (float)(kThermX + kThermSize - kWinX + 12), (float)(py + kTubeH + 36), 14,
                sdRgb(160, 185, 195));
    c.roundRect((float)px + 3, (float)py + 3, (float)(kThermX + kThermSize - kWinX + 9), (float)(py + kTubeH + 33),
                12, sdRgb(252, 252, 250));
    // Band i spans edges[i] to edges[i + 1]. Rows grow downwards, so the higher fraction gives the
    // upper side of the strip, and the one-pixel inset at both ends leaves a two-pixel gap between
    // neighbours.
    const float edges[4] = {0.0f, kLowTop, kMiddleTop, 1.0f};
    const int sx = kBarX + kTubeW - kWinX + 4;
    for (int i = 0; i < 3; ++i) {
        c.roundRect((float)sx, (float)(BarRow(edges[i + 1]) - kWinY + 1), (float)sx + 8,
                    (float)(BarRow(edges[i]) - kWinY - 1), 3, kZones[i].colour);
        // The unlit lamp that its light shines over.
        const float ly = (float)(BarRow(kZones[i].middle) - kWinY), lx = (float)(kLampX - kWinX);
        // The centre is the same screen point that Ini() writes for the lit lamp, less the
        // window's origin, so the two stay aligned when a band moves.
        c.disc(lx, ly, 17, sdRgb(175, 185, 195));
        c.disc(lx, ly, 15, sdMixCol(kZones[i].colour, sdRgb(255, 255, 255), 0.8f));
    }
    return c;
}

// The glass tube, or its red fill: a channel down the middle into a bulb.
SdCanvas Tube(bool fill) {
    SdCanvas c(kTubeW, kTubeH);
    // The bulb's centre is at row 278, so the glass of radius 21 ends at 299, just within the
    // 300-pixel picture. The fill keeps the same centre and canvas size but is narrower, so it
    // lies inside the glass when both are drawn at one position.
    const float bulbY = kTubeH - 22.0f;
    if (!fill) {
        c.roundRect(6, 0, kTubeW - 6, bulbY, 16, sdRgb(150, 170, 190));
        c.disc(kTubeW / 2.0f, bulbY, 21, sdRgb(150, 170, 190));
        c.roundRect(9, 3, kTubeW - 9, bulbY, 13, sdRgb(238, 246, 250));
        c.disc(kTubeW / 2.0f, bulbY, 18, sdRgb(238, 246, 250));
        for (int y = 30; y < (int)bulbY - 24; y += 30)
            c.roundRect(kTubeW - 16, (float)y, kTubeW - 10, (float)y + 2, 1, sdRgb(120, 130, 140));
        return c;
    }
    c.roundRect(14, 8, kTubeW - 14, bulbY, 8, kRed);
    c.disc(kTubeW / 2.0f, bulbY, 15, kRed);
    c.roundRect(17, 12, 20, bulbY - 6, 1, sdRgb(255, 150, 140, 0.8f));
    c.disc(kTubeW / 2.0f - 5, bulbY - 5, 4, sdRgb(255, 170, 160, 0.8f));
    return c;
}

// A lamp: a glass bulb of its colour with a shine, in a soft halo.
SdCanvas Lamp(SdCol col) {
    SdCanvas c(kLampSize, kLampSize);
    const float r = kLampSize / 2.0f;
    for (int y = 0; y < kLampSize; ++y)
        for (int x = 0; x < kLampSize; ++x) {
            // Distance from the centre as a fraction of the radius. The halo holds alpha 0.6 out
            // to 0.65 and then falls evenly to 0 at 1, passing 0.3 at 0.825. The corners lie
            // beyond 1 and need the explicit zero, or their alpha would go negative.
            const float d = std::sqrt((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r)) / r;
            SdCol p = col;
            p.a = d >= 1.0f ? 0.0f : std::min(0.6f, 0.6f * (1.0f - d) / 0.35f);
            c.at(x, y) = p;
        }
    c.disc(r, r, 16, sdShade(col, 0.8f));
    c.disc(r, r, 14, col);
    c.disc(r - 5, r - 5, 4, sdRgb(255, 255, 255, 0.75f));
    return c;
}

// A small face: 1 smiling, 2 straight, 3 frowning.
SdCanvas Therm(SdCol col, int mood) {
    SdCanvas c(kThermSize, kThermSize);
    const float m = kThermSize / 2.0f;
    const SdCol ink = sdRgb(40, 30, 30);
    c.disc(m, m, m - 1, sdShade(col, 0.7f));
    c.disc(m, m, m - 3, col);
    c.disc(m - 7, m - 5, 3, ink);
    c.disc(m + 7, m - 5, 3, ink);
    // How far the middle of the mouth sits below its ends. The parabola is 0 at t = 0 and 1 and
    // full at t = 0.5, so a smile runs from row 31 down to 36 and back, and a frown rises to 26.
    const float bend = mood == 1 ? 5.0f : mood == 2 ? 0.0f : -5.0f;
    // Thirteen dots 1.5 pixels apart with radius 1.6 overlap into one line.
    for (int i = 0; i <= 12; ++i) {
        const float t = (float)i / 12.0f;
        c.disc(m - 9 + 18 * t, m + 9 + bend * (1.0f - 4.0f * (t - 0.5f) * (t - 0.5f)), 1.6f, ink);
    }
    return c;
}

bool Pictures(const std::string& outDir) {
    sdMakeDirs(outDir + "/" + kDir);
    bool ok = Write(outDir, "back", Back()) && Write(outDir, "tube", Tube(false)) && Write(outDir, "fill", Tube(true));
    // The && chain stops at the first failure, so later pictures are neither drawn nor written.
    for (const Zone& z : kZones)
        ok = ok && Write(outDir, z.lamp, Lamp(z.colour)) && Write(outDir, z.therm, Therm(z.colour, z.mood));
    return ok;
}

// A short chirp gliding from f0 to f1.
std::vector<uint8_t> Chirp(float f0, float f1) {
    constexpr int rate = 22050;
    // 0.15 seconds; integer division gives 3307 samples.
    const size_t n = rate * 15 / 100;
    std::vector<int16_t> pcm(n);
    float phase = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const float u = (float)i / (float)n;
        // The phase is summed sample by sample because the pitch changes. Multiplying the current
        // pitch by the elapsed time would overshoot the glide, ending a 520 to 980 chirp near
        // 1440.
        phase += 6.2831853f * (f0 + (f1 - f0) * u) / (float)rate;
        // Rises over the first twentieth and then fades to almost nothing at the last sample,
        // which avoids clicks at both ends.
        const float env = std::min(1.0f, u * 20.0f) * (1.0f - u);
        pcm[i] = sdToPcm(0.5f * env * std::sin(phase));
    }
    return sdEncodeWav(pcm, rate, 1);
}

bool Sounds(const std::string& outDir) {
    std::string script = "\n; The hospital's bar.\n";
    const struct {
        const char* name;
        float f0, f1;
    } sounds[] = {{"mg_01_3_up", 520, 980}, {"mg_01_3_down", 980, 520}};
    // The script is appended only after both chirps are written, so a failed write adds no
    // sections.
    for (const auto& s : sounds) {
        const std::string file = "data/snd/minigame/" + std::string(s.name) + ".wav";
        const std::vector<uint8_t> bytes = Chirp(s.f0, s.f1);
        if (!sdWriteFile(outDir + "/" + file, bytes.data(), bytes.size())) return false;
        script += "\n[" + std::string(s.name) + "]\nname=" + file + "\nmaxvolume=0.6\n";
    }
    return sdAppendSoundScript(outDir, script);
}

// The pictures text goes in as it stands, so each of its lines must already end in CR LF or the
// next section header would join the last line.
std::string Widget(const char* section, int x, int y, int w, int h, const std::string& pictures) {
    std::ostringstream s;
    s << "[" << section << "]\r\ntype=sprite\r\nx=" << x << "\r\ny=" << y << "\r\nxs=" << w << "\r\nys=" << h << "\r\n"
      << pictures;
    return s.str();
}

std::string Ini() {
    std::ostringstream s;
    const std::string pic = std::string(kDir) + "/";
    s << "[main]\r\nx=" << kWinX << "\r\ny=" << kWinY << "\r\nsprBack=" << pic << "back.tga\r\nFlySpeed=2\r\nxBar="
      << kBarX << "\r\nyBar=" << kBarY << "\r\n";
    s << "[bar]\r\nsprFull=" << pic << "fill.tga\r\nsprEmpty=" << pic << "tube.tga\r\n";
    s << "[rgThermometer]\r\n";
    // Gives the keys spr00 to spr02, bottom zone first, each with the lamp's centre and its
    // picture.
    for (int i = 0; i < 3; ++i)
        s << "spr0" << i << "=" << kLampX << " " << BarRow(kZones[i].middle) << " " << pic << kZones[i].lamp
          << ".tga\r\n";
    s << Widget("HOSPITAL_OK", 560, 460, 120, 44,
                "sndActivePress=sh_button\r\nignore=data/MiniGame/ok_ignore.tga\r\n"
                "normal=data/MiniGame/ok_normal.tga\r\n"
                "active=data/MiniGame/ok_active.tga\r\npress=data/MiniGame/ok_press.tga\r\n");
    for (const Zone& z : kZones) {
        const std::string face = pic + z.therm + ".tga";
        // A widget's y is its top edge, so half the face's height is taken off to centre it on the
        // band, level with the lamp.
        s << Widget(z.therm, kThermX, BarRow(z.middle) - kThermSize / 2, kThermSize, kThermSize,
                    "ignore=" + face + "\r\nnormal=" + face + "\r\n");
    }
    s << "[EffectEmotion]\r\nposCenter=" << kFaceX + 100 << " " << kFaceY + 100
      << "\r\nRadiusMax=140\r\nNumber=12\r\nSpeed=4\r\n";
    // Every animal gets the same corner, and the effect's centre above lies 100 pixels right of
    // and below it, at 250, 250.
    for (const char* sp : {"avatarLion", "avatarElephant", "avatarMonkey", "avatarSkunk", "avatarZebra", "avatarPanda",
                           "avatarHippopotamus", "avatarPinguin", "avatarSeal", "avatarPeacock", "avatarOstrich"})
        s << "[" << sp << "]\r\nx=" << kFaceX << "\r\ny=" << kFaceY << "\r\n";
    return s.str();
}

}  // namespace

// Only episode 1 writes the shared pictures and sounds, so a run without it produces just the ini.
// epDir must end with a slash because the file name is joined straight on, while outDir gets its
// slash added.
bool sdMgHospital(const std::string& outDir, const std::string& epDir, int episode) {
    if (episode == 1 && !(Pictures(outDir) && Sounds(outDir))) return false;
    return sdWriteText(epDir + "hospital.ini", Ini());
}
