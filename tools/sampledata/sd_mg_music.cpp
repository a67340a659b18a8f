// The sample music game: a small upright piano under the animal's face.
// Eight white keys play C to C; the black keys are painted on the piano
// only, so every look leaves them showing through its notches.
#include "tools/sampledata/sd_mg_music.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_audio.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_image.h"

namespace {

// Paints a piano and a set of overlay pictures for its white keys, computes the notes, and writes
// an ini that places the overlays on the piano. The key and rim sizes below are shared by the
// painting code and the ini, which keeps an overlay exactly on its painted key. InNotch is the
// common rule for where black keys cover a white one, so the overlays leave those areas free.
// Episode 1 writes the shared pictures first, then the sounds and their script; the ini comes last
// and only if these succeed.
constexpr const char* kDir = "data/MiniGame";
constexpr int kKeys = 8, kKeyW = 46, kKeyH = 132, kRim = 12;
constexpr int kPianoX = 146, kPianoY = 358;
// This gives 392 by 156 pixels. Placed at 146, 358 the piano ends at 538, 514: inside the window,
// which ends at 700, 530, and left of the OK button at x 574. Wider keys use up that gap first.
constexpr int kPianoW = 2 * kRim + kKeys * kKeyW, kPianoH = kKeyH + 2 * kRim;
constexpr int kBlackW = 28, kBlackH = 80;
constexpr int kFaceX = 300, kFaceY = 148;
constexpr int kRate = 22050;

// C D E F G A B C: a black key follows C, D, F, G and A.
bool BlackAfter(int key) { return key == 0 || key == 1 || key == 3 || key == 4 || key == 5; }
// Tells whether a point in a key's own coordinates lies under a black key or its margin of 1 pixel
// at the sides and 2 below. A black key reaches 14 pixels into both neighbours, so key 1 loses x
// below 15 and x from 31 on, while y is below 82. Key 2 has only the left notch, key 3 only the
// right, and the last key has none. The key > 0 test keeps the first key from asking about a key
// before it.
bool InNotch(int key, float x, float y) {
    if (y >= kBlackH + 2) return false;
    return (key > 0 && BlackAfter(key - 1) && x < kBlackW / 2 + 1) ||
           (BlackAfter(key) && x >= kKeyW - kBlackW / 2 - 1);
}

// A key's face with its notches left out, in the colour the callback gives.
SdCanvas KeyShape(int key, const std::function<SdCol(float, float)>& colour) {
    SdCanvas c(kKeyW, kKeyH);
    // Starts and ends 1 pixel inside the key's width, like the white keys in Piano, so an overlay
    // covers the painted face without touching the next key.
    c.roundRect(1, 0, kKeyW - 1, kKeyH, 5, [&](float x, float y) {
        if (InNotch(key, x, y)) return SdCol{0, 0, 0, 0};
        return colour(x, y);
    });
    return c;
}

// x, y is the centre of the note's head. Offsets grow with s, and the glyph reaches from 7 * s
// left to 16 * s right and up to 27 * s above that point, which matters when placing it near an
// edge.
void NoteGlyph(SdCanvas& c, float x, float y, float s, SdCol col) {
    c.ellipse(x, y, 7 * s, 5 * s, col);
    c.capsule(x + 6 * s, y - 1 * s, x + 6 * s, y - 26 * s, 1.6f * s, col);
    c.polygon({{x + 6 * s, y - 27 * s}, {x + 16 * s, y - 20 * s}, {x + 16 * s, y - 15 * s}, {x + 6 * s, y - 21 * s}},
              col);
}

SdCanvas Piano() {
    SdCanvas c(kPianoW, kPianoH);
    c.roundRect(0, 0, kPianoW, kPianoH, 14, sdRgb(70, 36, 24));
    c.roundRect(3, 3, kPianoW - 3, kPianoH - 3, 12, [](float, float y) {
        return sdMixCol(sdRgb(130, 72, 44), sdRgb(96, 52, 32), y / kPianoH);
    });
    for (int k = 0; k < kKeys; ++k) {
        const float x0 = (float)(kRim + k * kKeyW);
        c.roundRect(x0 + 1, kRim, x0 + kKeyW - 1, kRim + kKeyH, 5, [](float, float y) {
            return sdMixCol(sdRgb(246, 240, 222), sdRgb(222, 212, 186), (y - kRim) / kKeyH);
        });
    }
    // Black keys come after all the white ones because each straddles the border of two: for k = 0
    // the centre is 12 + 46 = 58, covering x 44 to 72. Drawn in the loop above, the next white key
    // would paint over half of it.
    for (int k = 0; k < kKeys - 1; ++k) {
        if (!BlackAfter(k)) continue;
        const float cx = (float)(kRim + (k + 1) * kKeyW);
        c.roundRect(cx - kBlackW / 2, kRim, cx + kBlackW / 2, kRim + kBlackH, 4, sdRgb(28, 24, 28));
        c.roundRect(cx - kBlackW / 2 + 4, kRim, cx + kBlackW / 2 - 4, kRim + kBlackH - 8, 3, sdRgb(62, 56, 64));
    }
    return c;
}

// The key to play: warm gold with a note on it.
SdCanvas LitKey(int key) {
    SdCanvas c = KeyShape(key, [](float, float y) {
        return sdMixCol(sdRgb(255, 236, 150), sdRgb(255, 190, 60), y / kKeyH);
    });
    // The head's centre is at 19, 114 and the stem's top near y 90, so the note stays below the
    // notches, which end at y 82.
    NoteGlyph(c, kKeyW / 2 - 4, kKeyH - 18, 0.9f, sdRgb(170, 70, 20));
    return c;
}

// A played key: sunk and greyed, shadowed at the top.
SdCanvas PressedKey(int key) {
    return KeyShape(key, [](float, float y) {
        // The shadow fades over the top 30 rows, half gone at y 15; below that the colour is
        // constant.
        const float t = std::min(1.0f, y / 30.0f);
        return sdMixCol(sdRgb(118, 112, 146), sdRgb(180, 174, 204), t);
    });
}

// The hover look is added to the key: black adds nothing, a soft blue
// lightens the face and a brighter rim outlines it.
SdCanvas HoverKey(int key) {
    SdCanvas c(kKeyW, kKeyH, SdCol{0, 0, 0, 1});
    for (int y = 0; y < kKeyH; ++y)
        for (int x = 0; x < kKeyW; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            if (InNotch(key, fx, fy)) continue;
            // The outline also follows the notches, found by testing shifted points. On key 0,
            // whose notch starts at x 31, columns 27 to 30 become rim because 4 pixels to the
            // right is inside it; the five rows 82 to 86 below the notch do so through the test 5
            // pixels up.
            const bool rim = x < 4 || x >= kKeyW - 4 || y >= kKeyH - 4 || y < 3 ||
                             (y < kBlackH + 6 && (InNotch(key, fx + 4, fy) || InNotch(key, fx - 4, fy))) ||
                             InNotch(key, fx, fy - 5);
            c.at(x, y) = rim ? sdRgb(0, 100, 200) : sdRgb(30, 40, 60);
        }
    return c;
}

SdCanvas Plate() {
    SdCanvas c(320, 56);
    c.roundRect(0, 0, 320, 56, 16, sdRgb(96, 44, 104));
    c.roundRect(4, 4, 316, 52, 13, sdRgb(248, 232, 250));
    sdText(c, "Sing along", 160, 38, 28, sdRgb(96, 44, 104));
    NoteGlyph(c, 30, 42, 0.9f, sdRgb(200, 90, 170));
    NoteGlyph(c, 278, 42, 0.9f, sdRgb(200, 90, 170));
    return c;
}

// The window: a lilac stage with a music staff drifting behind the face;
// the title plate is part of it, since this game draws no title.
SdCanvas Back() {
    SdCanvas c(600, 460);
    c.roundRect(0, 0, 600, 460, 24, sdRgb(90, 50, 70));
    c.roundRect(8, 8, 592, 452, 18, [](float, float y) {
        return sdMixCol(sdRgb(244, 234, 252), sdRgb(196, 176, 232), y / 460.0f);
    });
    for (int line = 0; line < 5; ++line)
        for (int x = 20; x < 580; ++x) {
            // The five lines share one sine offset, so they stay 12 pixels apart while they wave;
            // a full wave takes about 440 pixels.
            const float y = 150.0f + 12.0f * (float)line + 14.0f * std::sin((float)x / 70.0f);
            c.blend(x, (int)y, sdRgb(150, 120, 190), 0.55f);
        }
    const float notes[][2] = {{60, 170}, {120, 150}, {480, 176}, {540, 148}};
    // The same sine moves the notes, so they keep their place relative to the staff. A change to
    // the wave has to be made in both spots.
    for (const auto& n : notes) NoteGlyph(c, n[0], n[1] + 14.0f * std::sin(n[0] / 70.0f), 1.1f, sdRgb(140, 90, 190));
    c.paste(Plate(), 140, 14);
    return c;
}

// A struck string: the tone and two overtones fading.
std::vector<uint8_t> Note(float hz) {
    const size_t n = (size_t)(0.7f * kRate);
    std::vector<int16_t> pcm(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = (float)i / kRate, w = 6.28318530718f * hz * t;
        // The exponential alone would still be at about 4 percent after 0.7 seconds and stop with
        // a click; the last factor brings it down to zero.
        const float env = std::min(1.0f, t / 0.005f) * std::exp(-4.5f * t) * (1.0f - (float)i / (float)n);
        // The three partials sum to at most 1.47, so the peak stays under 0.74. The highest, 3 *
        // 1046.5 Hz, is well below half the sample rate.
        pcm[i] = sdToPcm(0.5f * env * (std::sin(w) + 0.35f * std::sin(2 * w) + 0.12f * std::sin(3 * w)));
    }
    return sdEncodeWav(pcm, kRate, 1);
}

// A muffled wooden knock for a wrong key.
std::vector<uint8_t> Knock() {
    const size_t n = (size_t)(0.25f * kRate);
    std::vector<int16_t> pcm(n);
    uint32_t seed = 5;
    float low = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const float t = (float)i / kRate;
        seed = seed * 1664525u + 1013904223u;
        const float r = (float)((seed >> 8) & 0xFFFF) / 32768.0f - 1.0f;
        // A one-pole low-pass: low moves 8 percent of the way to each new noise value, which
        // removes the hiss and leaves a dull rumble. It also shrinks the noise, so the mix below
        // doubles it.
        low += 0.08f * (r - low);
        const float env = std::min(1.0f, t / 0.003f) * std::exp(-22.0f * t);
        pcm[i] = sdToPcm(0.8f * env * (0.6f * std::sin(6.28318530718f * 110.0f * t) + 2.0f * low));
    }
    return sdEncodeWav(pcm, kRate, 1);
}

// The one source of the note names: the wav file, the script section and the ini's btn_snd lines
// must agree on them.
std::string SoundName(int key) { return "mg_03_2_key" + std::to_string(key); }

bool WriteShared(const std::string& outDir) {
    const std::string dir = outDir + "/" + kDir + "/";
    bool ok = sdWriteTga32(dir + "piano.tga", Piano().picture(), true) &&
              sdWriteTga32(dir + "back_music.tga", Back().picture(), true) &&
              sdWriteTga32(dir + "plate_music.tga", Plate().picture(), true);
    for (int k = 0; k < kKeys && ok; ++k) {
        const std::string n = std::to_string(k);
        ok = sdWriteTga32(dir + "key_lit" + n + ".tga", LitKey(k).picture(), true) &&
             sdWriteTga32(dir + "key_pressed" + n + ".tga", PressedKey(k).picture(), true) &&
             sdWriteTga32(dir + "key_hover" + n + ".tga", HoverKey(k).picture(), true);
    }
    if (!ok) {
        std::fprintf(stderr, "sampledata: cannot write the piano's pictures\n");
        return false;
    }
    // C major from C5 up.
    const float scale[kKeys] = {523.25f, 587.33f, 659.26f, 698.46f, 783.99f, 880.0f, 987.77f, 1046.5f};
    std::string script = "\n; The music game.\n";
    // Runs one step past the last key: k = 8 writes the wrong-key sound. Both conditionals test k
    // first, so scale[8] is never read.
    for (int k = 0; k <= kKeys; ++k) {
        const std::string name = k < kKeys ? SoundName(k) : "mg_03_2_ignore";
        const std::string file = "data/snd/minigame/" + name + ".wav";
        const std::vector<uint8_t> bytes = k < kKeys ? Note(scale[k]) : Knock();
        if (!sdWriteFile(outDir + "/" + file, bytes.data(), bytes.size())) return false;
        script += "\n[" + name + "]\nname=" + file + "\nmaxvolume=0.8\n";
    }
    return sdAppendSoundScript(outDir, script);
}

std::string MusicIni() {
    const std::string pics = std::string(kDir) + "/";
    std::ostringstream s;
    s << "[main]\r\nx=100\r\ny=70\r\nsprBack=" << pics << "back_music.tga\r\nfont=data/fonts/menu.tga\r\n";
    // Window position plus the plate's place in Back: 100 + 140 and 70 + 14. The plate file thus
    // lies exactly over the painted one.
    s << "[title]\r\nspr=" << pics << "plate_music.tga\r\nx=240\r\ny=84\r\n";
    s << "[MUSIC_OK]\r\ntype=sprite\r\nx=574\r\ny=472\r\nxs=120\r\nys=44\r\nsndActivePress=sh_button\r\n"
      << "ignore=" << pics << "ok_ignore.tga\r\nnormal=" << pics << "ok_normal.tga\r\nactive=" << pics
      << "ok_active.tga\r\npress=" << pics << "ok_press.tga\r\n";
    s << "[EffectEmotion]\r\nposCenter=400 248\r\nRadiusMax=140\r\nNumber=14\r\nSpeed=4\r\n";
    for (const char* section : {"avatarLion", "avatarElephant", "avatarMonkey", "avatarSkunk", "avatarZebra",
                                "avatarPanda", "avatarHippopotamus", "avatarPinguin", "avatarSeal", "avatarPeacock",
                                "avatarOstrich"})
        s << "[" << section << "]\r\nx=" << kFaceX << "\r\ny=" << kFaceY << "\r\n";
    s << "[piano]\r\nspr=" << pics << "piano.tga\r\npos=" << kPianoX << " " << kPianoY << "\r\n";
    for (int k = 0; k < kKeys; ++k) {
        char at[32];
        // Must follow the same layout as Piano: key 3 lands at 146 + 12 + 3 * 46 = 296, 370. The
        // trailing space separates the position from the picture path.
        std::snprintf(at, sizeof at, "%d %d ", kPianoX + kRim + k * kKeyW, kPianoY + kRim);
        const std::string n = "0" + std::to_string(k), i = std::to_string(k);
        // btn_a takes the hover picture, btn_p the pressed one and btn_i the lit one. The "0" in
        // front of the number gives two digits only while there are at most ten keys.
        s << "btn_a" << n << "=" << at << pics << "key_hover" << i << ".tga\r\n"
          << "btn_p" << n << "=" << at << pics << "key_pressed" << i << ".tga\r\n"
          << "btn_i" << n << "=" << at << pics << "key_lit" << i << ".tga\r\n"
          << "btn_snd" << n << "=" << SoundName(k) << "\r\n";
    }
    s << "btn_snd_ignore=mg_03_2_ignore\r\n";
    return s.str();
}

}  // namespace

// episodeDir needs its trailing slash, as the file name is appended directly. The ini does not
// depend on the episode; only the shared files do.
bool sdWriteMusicGame(const std::string& outDir, const std::string& episodeDir, int episode) {
    if (episode == 1 && !WriteShared(outDir)) return false;
    return sdWriteText(episodeDir + "music.ini", MusicIni());
}
