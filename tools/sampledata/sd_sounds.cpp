// Sounds of the sample game, synthesised: short effects as 16-bit mono WAV
// at 44,100 Hz, the long ambience and the music as Ogg Vorbis.  Everything
// is deterministic so the sample game is the same on every build.
#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kRate = 44100;
const float kTau = 6.28318530718f;

// ---------------------------------------------------------------- synthesis

struct Noise {
    uint32_t seed;
    float next() {
        seed = seed * 1664525u + 1013904223u;
        return (float)((seed >> 8) & 0xFFFF) / 32768.0f - 1.0f;
    }
};

std::vector<float> silence(float seconds) { return std::vector<float>((size_t)(seconds * kRate), 0.0f); }

// A tone from f0 gliding to f1 with a short attack and an exponential decay;
// harmonics give it some body.
void addTone(std::vector<float>& s, float at, float dur, float f0, float f1, float amp, float decay,
             int harmonics = 2) {
    size_t start = (size_t)(at * kRate), n = (size_t)(dur * kRate);
    float phase = 0.0f;
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
        float t = (float)i / kRate, k = (float)i / (float)n;
        float f = f0 + (f1 - f0) * k;
        phase += kTau * f / kRate;
        float env = std::min(1.0f, t / 0.004f) * std::exp(-decay * t) * (1.0f - k * k);
        float v = 0.0f;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * (float)h) / (float)(h * h);
        s[start + i] += amp * env * v;
    }
}

// Noise through a one-pole low-pass: lower cut for a softer rush.
void addNoise(std::vector<float>& s, float at, float dur, float amp, float cut, float decay, uint32_t seed) {
    Noise r{seed};
    size_t start = (size_t)(at * kRate), n = (size_t)(dur * kRate);
    float y = 0.0f;
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
        float t = (float)i / kRate;
        y += cut * (r.next() - y);
        float env = std::min(1.0f, t / 0.003f) * std::exp(-decay * t);
        s[start + i] += amp * env * y;
    }
}

// Loudest sample to peak, so every effect sits at the same level.
void normalise(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0.0f)
        for (float& v : s) v *= peak / m;
}

// ---------------------------------------------------------------- WAV

bool writeWav(const std::string& path, const std::vector<float>& mono) {
    std::vector<int16_t> pcm(mono.size());
    for (size_t i = 0; i < mono.size(); ++i) pcm[i] = sdToPcm(mono[i]);
    const std::vector<uint8_t> f = sdEncodeWav(pcm, kRate, 1);
    return sdWriteFile(path, f.data(), f.size());
}

// ---------------------------------------------------------------- Ogg

#ifdef SD_HAVE_VORBISENC
// Encoding takes seconds and the sample game is rewritten on every build:
// a file whose comment header carries this tag is current and kept.  Bump
// the number whenever the synthesis or the encoder settings change.
const char kOggTag[] = "GENERATOR=parkgame sampledata sounds 1";

bool oggIsCurrent(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char head[8192];
    size_t n = std::fread(head, 1, sizeof(head), f);
    std::fclose(f);
    return std::string(head, n).find(kOggTag) != std::string::npos;
}

// Interleaved samples (-1..1) to an Ogg Vorbis file.
bool writeOgg(const std::string& path, int channels, const std::vector<float>& samples, float quality) {
    SdOggSettings o;
    o.quality = quality;
    o.serial = 20071;
    o.comment = kOggTag;
    const std::vector<uint8_t> out = sdEncodeOgg(samples, kRate, channels, o);
    return !out.empty() && sdWriteFile(path, out.data(), out.size());
}
#endif

// ---------------------------------------------------------------- effects

struct Effect {
    const char* file;
    std::vector<float> (*make)();
};

std::vector<float> click() {
    auto s = silence(0.06f);
    addTone(s, 0, 0.05f, 1800, 1400, 0.6f, 70);
    addNoise(s, 0, 0.02f, 0.4f, 0.6f, 200, 7);
    return s;
}
std::vector<float> toggle() {
    auto s = silence(0.09f);
    addTone(s, 0, 0.04f, 900, 900, 0.5f, 60);
    addTone(s, 0.04f, 0.05f, 1350, 1350, 0.5f, 60);
    return s;
}
std::vector<float> uaclick() {
    auto s = silence(0.05f);
    addNoise(s, 0, 0.05f, 1.0f, 0.3f, 120, 11);
    return s;
}
std::vector<float> buy() {
    auto s = silence(0.45f);
    addTone(s, 0, 0.15f, 1319, 1319, 0.5f, 12, 3);
    addTone(s, 0.09f, 0.35f, 1976, 1976, 0.5f, 9, 3);
    return s;
}
std::vector<float> star(float base) {
    auto s = silence(0.6f);
    const float steps[] = {1.0f, 1.25f, 1.5f, 2.0f};
    for (int i = 0; i < 4; ++i) addTone(s, 0.06f * i, 0.5f - 0.06f * i, base * steps[i], base * steps[i], 0.4f, 7, 3);
    return s;
}
std::vector<float> starA() { return star(880); }
std::vector<float> starB() { return star(988); }
std::vector<float> starC() { return star(1047); }
std::vector<float> found() {
    auto s = silence(0.7f);
    addTone(s, 0, 0.2f, 784, 784, 0.5f, 8, 3);
    addTone(s, 0.12f, 0.2f, 988, 988, 0.5f, 8, 3);
    addTone(s, 0.24f, 0.45f, 1175, 1175, 0.6f, 5, 3);
    return s;
}
std::vector<float> newBuild() {
    auto s = silence(0.9f);
    addNoise(s, 0, 0.25f, 0.8f, 0.15f, 12, 21);
    addTone(s, 0.05f, 0.8f, 262, 262, 0.5f, 4, 4);
    addTone(s, 0.2f, 0.7f, 392, 392, 0.4f, 4, 3);
    return s;
}
std::vector<float> caw(float f, uint32_t seed) {
    auto s = silence(0.55f);
    for (int i = 0; i < 2; ++i) {
        addTone(s, 0.22f * i, 0.2f, f, f * 0.8f, 0.5f, 6, 6);
        addNoise(s, 0.22f * i, 0.2f, 0.25f, 0.5f, 10, seed + (uint32_t)i);
    }
    return s;
}
std::vector<float> crowA() { return caw(620, 31); }
std::vector<float> crowB() { return caw(540, 37); }
std::vector<float> crowKick() {
    auto s = silence(0.3f);
    addTone(s, 0, 0.25f, 180, 60, 0.9f, 18, 2);
    addNoise(s, 0, 0.08f, 0.5f, 0.4f, 50, 41);
    return s;
}
std::vector<float> crowCar() {
    auto s = silence(1.2f);
    addTone(s, 0, 0.5f, 440, 440, 0.4f, 1, 5);
    addTone(s, 0.55f, 0.6f, 370, 370, 0.4f, 1, 5);
    return s;
}
std::vector<float> butterfly() {
    auto s = silence(0.5f);
    for (int i = 0; i < 5; ++i) addNoise(s, 0.09f * i, 0.06f, 0.5f, 0.08f, 40, 51 + (uint32_t)i);
    return s;
}
std::vector<float> metamorphosis() {
    auto s = silence(1.4f);
    addTone(s, 0, 1.3f, 300, 1200, 0.5f, 1.5f, 4);
    addTone(s, 0.3f, 1.0f, 600, 1800, 0.3f, 2, 2);
    return s;
}
std::vector<float> houseToggle() {
    auto s = silence(0.15f);
    addTone(s, 0, 0.12f, 520, 700, 0.5f, 25, 2);
    return s;
}
std::vector<float> ret() {
    auto s = silence(0.35f);
    addTone(s, 0, 0.3f, 500, 800, 0.5f, 8, 3);
    return s;
}
std::vector<float> droop() {
    auto s = silence(0.6f);
    addTone(s, 0, 0.55f, 600, 250, 0.5f, 3, 3);
    return s;
}
// Loops without a click: the noise runs through and both ends fade by a
// few milliseconds.
std::vector<float> shower() {
    auto s = silence(1.5f);
    Noise r{61};
    float y = 0.0f, z = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        y += 0.35f * (r.next() - y);
        z += 0.05f * (y - z);
        float edge = std::min(1.0f, std::min((float)i, (float)(s.size() - 1 - i)) / 200.0f);
        s[i] = (y - z) * edge;
    }
    return s;
}
std::vector<float> training() {
    auto s = silence(0.8f);
    for (int i = 0; i < 4; ++i) addTone(s, 0.2f * i, 0.15f, 330, 330 * (i % 2 ? 1.5f : 1.0f), 0.5f, 10, 3);
    return s;
}

// The result screen's count: one soft tick every 60 ms, silent at both
// ends so it loops without a click.
std::vector<float> cipher() {
    auto s = silence(0.24f);
    for (int i = 0; i < 4; ++i) addTone(s, 0.06f * i + 0.005f, 0.03f, 1800, 1700, 0.35f, 90, 2);
    return s;
}
// A paw print landing on the paper.
std::vector<float> foot() {
    auto s = silence(0.35f);
    addTone(s, 0, 0.3f, 140, 70, 0.9f, 16, 3);
    addNoise(s, 0, 0.12f, 0.45f, 0.3f, 35, 71);
    return s;
}
// The expert star: a quick rising arpeggio with a sparkle.
std::vector<float> expert() {
    auto s = silence(1.1f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) addTone(s, 0.08f * i, 0.7f, notes[i], notes[i], 0.35f, 4, 3);
    for (int i = 0; i < 6; ++i) addTone(s, 0.35f + 0.07f * i, 0.15f, 2093.0f + 200.0f * i, 2093.0f, 0.12f, 20, 1);
    return s;
}
// The day is won: a bright little fanfare.
std::vector<float> youWin() {
    auto s = silence(1.8f);
    const float notes[] = {392.0f, 523.25f, 659.25f, 783.99f};
    const float at[] = {0.0f, 0.15f, 0.3f, 0.5f};
    for (int i = 0; i < 4; ++i) addTone(s, at[i], i == 3 ? 1.2f : 0.3f, notes[i], notes[i], 0.4f, i == 3 ? 2 : 6, 4);
    addTone(s, 0.5f, 1.2f, 523.25f, 523.25f, 0.2f, 2, 2);
    return s;
}
// The day is lost: three falling notes and a sigh.
std::vector<float> youLoose() {
    auto s = silence(1.8f);
    const float notes[] = {392.0f, 349.23f, 311.13f};
    for (int i = 0; i < 3; ++i) addTone(s, 0.3f * i, i == 2 ? 1.1f : 0.35f, notes[i], notes[i], 0.4f, 3, 3);
    addTone(s, 0.9f, 0.8f, 311.13f, 233.08f, 0.2f, 2, 2);
    return s;
}

const Effect kEffects[] = {
    {"sh_button.wav", click},
    {"sh_toggle.wav", toggle},
    {"sh_uaclick.wav", uaclick},
    {"sh_buy.wav", buy},
    {"gp_star_a.wav", starA},
    {"gp_star_b.wav", starB},
    {"gp_star_c.wav", starC},
    {"gp_found.wav", found},
    {"gp_new_build.wav", newBuild},
    {"gp_crow_idle_a.wav", crowA},
    {"gp_crow_idle_b.wav", crowB},
    {"gp_crow_kick.wav", crowKick},
    {"gp_crow_car.wav", crowCar},
    {"gp_butterfly.wav", butterfly},
    {"gp_metamorphosis.wav", metamorphosis},
    {"at_housetoggle.wav", houseToggle},
    {"at_return.wav", ret},
    {"at_droop.wav", droop},
    {"mg_01_1_shower.wav", shower},
    {"mg_01_2_training.wav", training},
    {"gp_cipher.wav", cipher},
    {"gp_foot.wav", foot},
    {"gp_expert.wav", expert},
    {"w_you_win.wav", youWin},
    {"w_you_loose.wav", youLoose},
};

// ---------------------------------------------------------------- music

#ifdef SD_HAVE_VORBISENC
// Left and right, scaled by gain, to interleaved stereo.
std::vector<float> interleave(const std::vector<float>& l, const std::vector<float>& r, float gain) {
    std::vector<float> st(2 * l.size());
    for (size_t i = 0; i < l.size(); ++i) {
        st[2 * i] = l[i] * gain;
        st[2 * i + 1] = r[i] * gain;
    }
    return st;
}

struct Track {
    const char* file;
    float bpm;
    float root;            // Hz of the tonic
    int chords[4];         // scale degrees of the four bars' roots
    bool minor;
    uint32_t seed;
    int bars;
};

// A small loop: bass on the beats, a pad chord per bar and a melody picked
// from the pentatonic scale, left and right spread apart.
std::vector<float> music(const Track& t) {
    const float beat = 60.0f / t.bpm;
    const float length = beat * 4.0f * (float)t.bars;
    std::vector<float> l = silence(length), r = silence(length);
    const float major[] = {0, 2, 4, 5, 7, 9, 11}, minor[] = {0, 2, 3, 5, 7, 8, 10};
    const float* scale = t.minor ? minor : major;
    auto note = [&](int degree, int octave) {
        int d = ((degree % 7) + 7) % 7;
        int o = octave + (degree - d) / 7;
        return t.root * std::pow(2.0f, (scale[d] + 12.0f * (float)o) / 12.0f);
    };
    Noise pick{t.seed};
    const int penta[] = {0, 1, 2, 4, 5};
    for (int bar = 0; bar < t.bars; ++bar) {
        const int c = t.chords[bar % 4];
        const float at = beat * 4.0f * (float)bar;
        for (int b = 0; b < 4; ++b) {
            float f = note(c, -1);
            addTone(l, at + beat * b, beat * 0.9f, f, f, 0.35f, 3, 3);
            addTone(r, at + beat * b, beat * 0.9f, f, f, 0.30f, 3, 3);
        }
        for (int k = 0; k < 3; ++k) {
            float f = note(c + 2 * k, 0);
            addTone(k == 1 ? r : l, at, beat * 3.9f, f, f, 0.12f, 0.6f, 2);
        }
        for (int e = 0; e < 8; ++e) {
            if (pick.next() < -0.4f) continue;  // rests
            int deg = penta[(int)((pick.next() + 1.0f) * 2.499f)] + (pick.next() > 0.3f ? 7 : 0);
            float f = note(deg, 1);
            float when = at + beat * 0.5f * (float)e;
            addTone(r, when, beat * 0.6f, f, f, 0.22f, 5, 2);
            addTone(l, when + 0.012f, beat * 0.6f, f, f, 0.12f, 5, 2);
        }
    }
    float m = 0.0f;
    for (size_t i = 0; i < l.size(); ++i) m = std::max(m, std::max(std::fabs(l[i]), std::fabs(r[i])));
    return interleave(l, r, m > 0.0f ? 0.7f / m : 1.0f);
}

const Track kTracks[] = {
    {"menu.ogg", 100, 261.63f, {0, 5, 3, 4}, false, 101, 8},
    {"level.ogg", 120, 293.66f, {0, 3, 4, 0}, false, 202, 8},
    {"level1.ogg", 126, 329.63f, {0, 4, 5, 3}, false, 303, 8},
    {"level2.ogg", 112, 246.94f, {0, 5, 3, 4}, false, 404, 8},
    {"com.ogg", 132, 349.23f, {0, 3, 0, 4}, false, 505, 8},
    {"trag.ogg", 80, 220.00f, {0, 5, 3, 4}, true, 606, 4},
    // The comics' gentle opening theme.
    {"music3.ogg", 92, 277.18f, {0, 4, 3, 4}, false, 707, 8},
};

// Birdsong over a soft rush of leaves: 8 s of stereo, over 1 MiB of PCM, so
// the game streams it.
std::vector<float> ambience() {
    const float length = 8.0f;
    std::vector<float> l = silence(length), r = silence(length);
    addNoise(l, 0, length, 0.08f, 0.03f, 0, 71);
    addNoise(r, 0, length, 0.08f, 0.03f, 0, 72);
    Noise pick{73};
    for (int i = 0; i < 24; ++i) {
        float at = (float)i * 0.33f + 0.1f * pick.next();
        if (at < 0) at = 0;
        float f = 2600.0f + 900.0f * pick.next();
        std::vector<float>& side = pick.next() > 0 ? l : r;
        addTone(side, at, 0.09f, f, f * 1.3f, 0.25f, 20, 1);
        addTone(side, at + 0.1f, 0.07f, f * 1.2f, f, 0.2f, 25, 1);
    }
    return interleave(l, r, 1.0f);
}
#endif

}  // namespace

SD_GENERATOR(sounds) {
    const std::string dir = outDir + "/data/snd/";
    for (const Effect& e : kEffects) {
        std::vector<float> s = e.make();
        normalise(s, 0.8f);
        if (!writeWav(dir + e.file, s)) {
            std::fprintf(stderr, "sampledata: cannot write %s\n", e.file);
            return false;
        }
    }
#ifdef SD_HAVE_VORBISENC
    if (!oggIsCurrent(dir + "amb_park.ogg") && !writeOgg(dir + "amb_park.ogg", 2, ambience(), 0.0f)) return false;
    for (const Track& t : kTracks)
        if (!oggIsCurrent(dir + "music/" + t.file) && !writeOgg(dir + "music/" + t.file, 2, music(t), 0.1f)) {
            std::fprintf(stderr, "sampledata: cannot encode %s\n", t.file);
            return false;
        }
#else
    std::fprintf(stderr, "sampledata: no Vorbis encoder, the sample game has no music\n");
#endif
    return true;
}
