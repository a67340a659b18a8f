// The sounds of a park day, synthesised: the panel's clicks, the
// bubbles' pops, the smiles, the keepers' tools, the drag and every
// species' nine voices, with the grown-up calls of the babies.  Each is a
// short 16-bit mono WAV at 22,050 Hz; the sections that name them are
// added to the copied data/snd/sound.ini, so the script lists exactly
// what is written here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_audio.h"
#include "tools/sampledata/sd_campaign.h"
#include "tools/sampledata/sd_day.h"

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 6.28318530718f;

// A buffer of samples with the few strokes the sounds are made of.
struct Wave {
    std::vector<float> s;
    // The length is fixed here: strokes are added into the buffer and cut off at its end, so it
    // must be long enough for the last one.
    explicit Wave(float seconds) : s((size_t)(seconds * kRate), 0.0f) {}

    // A harmonic tone gliding from f0 to f1; vibrato in Hz and depth as a
    // share of the pitch, tremolo in Hz; the envelope rises in attack
    // seconds and decays exponentially.
    void tone(float at, float dur, float f0, float f1, float amp, int harmonics, float decay = 3.0f, float attack = 0.01f,
              float vibHz = 0.0f, float vibDepth = 0.0f, float tremHz = 0.0f) {
        const size_t start = (size_t)(at * kRate), n = (size_t)(dur * kRate);
        float phase = 0.0f;
        for (size_t i = 0; i < n && start + i < s.size(); ++i) {
            const float t = (float)i / kRate, u = (float)i / (float)n;
            const float f = (f0 + (f1 - f0) * u) * (1.0f + vibDepth * std::sin(kTau * vibHz * t));
            // The phase is summed sample by sample because the pitch keeps changing; a plain sin(f
            // * t) would run off pitch in a glide or vibrato. At 110 Hz a step is about 0.031
            // radians.
            phase += kTau * f / kRate;
            float v = 0.0f;
            for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * (float)h) / (float)h;
            // Three factors: the attack ramp, the decay, and 1 - u^3, which pulls the end to zero
            // so that no click is heard where the stroke stops; halfway through it is still 0.875.
            // attack must not be 0, since the first sample divides 0 by it.
            float env = std::min(1.0f, t / attack) * std::exp(-decay * t) * (1.0f - u * u * u);
            if (tremHz > 0.0f) env *= 0.6f + 0.4f * std::sin(kTau * tremHz * t);
            s[start + i] += amp * env * v;
        }
    }
    // Noise through a one-pole low-pass; cut 0..1 (lower is darker).
    void noise(float at, float dur, float amp, float cut, float decay, uint32_t seed, float tremHz = 0.0f) {
        const size_t start = (size_t)(at * kRate), n = (size_t)(dur * kRate);
        float y = 0.0f;
        for (size_t i = 0; i < n && start + i < s.size(); ++i) {
            // The unsigned product wraps, giving the same row of numbers for the same seed on each
            // run. The lowest eight bits are dropped because they repeat soonest; the next sixteen
            // become a value from -1 to just under 1.
            seed = seed * 1664525u + 1013904223u;
            const float r = (float)((seed >> 8) & 0xFFFF) / 32768.0f - 1.0f;
            // y moves the share cut of the way to the new value, so 1 would pass the noise
            // unchanged, and small shares smooth it, which also makes it quieter.
            y += cut * (r - y);
            const float t = (float)i / kRate, u = (float)i / (float)n;
            float env = std::min(1.0f, t / 0.004f) * std::exp(-decay * t) * (1.0f - u * u);
            if (tremHz > 0.0f) env *= 0.5f + 0.5f * std::sin(kTau * tremHz * t);
            s[start + i] += amp * env * y;
        }
    }
    // Scales the loudest sample to peak, so amp only balances the strokes within one sound and
    // their sum may go past 1: with a maximum of 1.6 and a peak of 0.8 the samples are halved. A
    // silent buffer stays zero instead of dividing by 0.
    std::vector<uint8_t> wav(float peak) const {
        float m = 0.0f;
        for (float v : s) m = std::max(m, std::fabs(v));
        std::vector<int16_t> pcm(s.size());
        for (size_t i = 0; i < s.size(); ++i) pcm[i] = sdToPcm(m > 0.0f ? s[i] * peak / m : 0.0f);
        return sdEncodeWav(pcm, kRate, 1);
    }
};

// ------------------------------------------------------------------ voices

struct Voice {
    const char* species;
    // Base pitch in Hz, which the calls multiply.
    float f0;
    int harmonics;
    float breath;  // noise under the tone: a roar or a grunt
    float vib;     // vibrato depth
};
const Voice kVoices[] = {
    {"lion", 110, 8, 0.6f, 0.02f},    {"zebra", 380, 5, 0.1f, 0.05f},   {"panda", 520, 3, 0.05f, 0.04f},
    {"pinguin", 450, 6, 0.1f, 0.03f}, {"hippopotamus", 80, 6, 0.35f, 0.01f}, {"monkey", 600, 3, 0.05f, 0.06f},
    {"elephant", 330, 10, 0.15f, 0.02f}, {"skunk", 1200, 2, 0.1f, 0.0f}, {"seal", 300, 5, 0.15f, 0.03f},
    {"peacock", 900, 4, 0.1f, 0.02f}, {"ostrich", 70, 4, 0.2f, 0.01f},
};

// FNV-1a hash of the text, so the noise depends only on the name and comes out the same on each
// run.
uint32_t seedOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ (uint8_t)c) * 16777619u;
    return h;
}

// One call of the species: pitch from p0 to p1 times its own.
void call(Wave& w, const Voice& v, float at, float dur, float p0, float p1, float amp, uint32_t seed, float trem = 0.0f) {
    // Tone and breath cover the same span and share the tremolo, so they sound as one. For the
    // lion, p0 = 1 and p1 = 1.25 glide from 110 to 137.5 Hz, with noise at 0.6 of amp.
    w.tone(at, dur, v.f0 * p0, v.f0 * p1, amp, v.harmonics, 2.0f, 0.03f, 5.5f, v.vib, trem);
    if (v.breath > 0.0f) w.noise(at, dur, amp * v.breath, 0.25f, 2.0f, seed, trem);
}

// The cases must keep the order in which sdAnimalSound names the sounds, 0 to 8, as the generator
// pairs the two by index; other values fall into the last case. Species and index both enter the
// seed, so the breath differs from sound to sound.
Wave animalSound(const Voice& v, int which) {
    const uint32_t seed = seedOf(v.species) + (uint32_t)which;
    switch (which) {
        case 0: {  // Drop: an "oof" and the thump of landing
            Wave w(0.4f);
            w.tone(0, 0.2f, 95, 60, 0.8f, 2, 18);
            call(w, v, 0.05f, 0.25f, 1.0f, 0.8f, 0.6f, seed);
            return w;
        }
        case 1: {  // AngryStart
            Wave w(0.7f);
            call(w, v, 0, 0.65f, 1.0f, 1.25f, 1.0f, seed);
            return w;
        }
        case 2: {  // AngryLoopMove: complaining while carried
            Wave w(0.6f);
            // Uses tone directly instead of call, for a faster and deeper wobble than the species'
            // own vibrato, and without breath.
            w.tone(0, 0.55f, v.f0 * 1.1f, v.f0 * 0.95f, 0.8f, v.harmonics, 1.5f, 0.02f, 7.0f, 0.08f);
            return w;
        }
        case 3: {  // AngryLoop: a growl
            Wave w(0.8f);
            // The tremolo at 11 Hz swings the level between 0.2 and 1 in the tone and between 0
            // and 1 in the breath, which makes the rattle.
            call(w, v, 0, 0.75f, 0.8f, 0.75f, 0.9f, seed, 11.0f);
            return w;
        }
        case 4: {  // AngryStop: a sigh
            Wave w(0.6f);
            call(w, v, 0, 0.55f, 1.0f, 0.7f, 0.5f, seed);
            w.noise(0.1f, 0.45f, 0.25f, 0.08f, 3.0f, seed + 7);
            return w;
        }
        case 5: {  // Joy: two rising chirps
            Wave w(0.5f);
            call(w, v, 0, 0.18f, 1.1f, 1.35f, 0.8f, seed);
            call(w, v, 0.2f, 0.25f, 1.25f, 1.55f, 0.9f, seed + 1);
            return w;
        }
        case 6: {  // Eat: munching
            Wave w(0.7f);
            for (int i = 0; i < 3; ++i) {
                // Bites at 0, 0.22 and 0.44 s; a new seed for each keeps them from being the same
                // crunch three times.
                w.noise(0.22f * i, 0.12f, 0.8f, 0.5f, 25.0f, seed + (uint32_t)i * 13);
                w.tone(0.22f * i, 0.1f, 160, 120, 0.4f, 2, 30);
            }
            return w;
        }
        case 7: {  // Idle1: a soft call
            Wave w(0.45f);
            call(w, v, 0, 0.4f, 1.0f, 1.05f, 0.45f, seed);
            return w;
        }
        default: {  // Idle2: a yawn or a second call, longer for the hippo's yawn
            const float len = std::string(v.species) == "hippopotamus" ? 0.9f : 0.6f;
            Wave w(len);
            call(w, v, 0, len - 0.05f, 0.95f, 0.75f, 0.5f, seed);
            return w;
        }
    }
}

// ------------------------------------------------------------------ the park's effects

struct Effect {
    const char* name;
    Wave (*make)();
    // Kept as text because it is pasted into the script as it stands.
    const char* volume;  // maxvolume
    bool centred;        // panel sounds stay in the middle
};

Wave click() {
    Wave w(0.06f);
    w.tone(0, 0.05f, 1800, 1400, 0.6f, 2, 70);
    w.noise(0, 0.02f, 0.4f, 0.6f, 200, 7);
    return w;
}
Wave clickEmpty() {
    Wave w(0.15f);
    w.tone(0, 0.12f, 200, 120, 0.8f, 3, 25);
    w.noise(0, 0.05f, 0.3f, 0.2f, 60, 9);
    return w;
}
Wave laying() {
    Wave w(0.22f);
    w.noise(0, 0.2f, 0.9f, 0.35f, 10, 11);
    return w;
}
Wave togglePanel() {
    Wave w(0.04f);
    w.tone(0, 0.03f, 2400, 2200, 0.5f, 1, 90);
    return w;
}
Wave itemChosen() {
    Wave w(0.25f);
    w.tone(0, 0.08f, 880, 880, 0.6f, 3, 20);
    // Begins 10 ms before the first note ends, so the two join; 880 to 1320 Hz is a fifth up.
    w.tone(0.07f, 0.17f, 1320, 1320, 0.6f, 3, 12);
    return w;
}
Wave animalAsk() {
    Wave w(0.25f);
    w.tone(0, 0.22f, 600, 900, 0.7f, 3, 6);
    return w;
}
Wave queryFound() {
    Wave w(0.3f);
    w.tone(0, 0.12f, 400, 900, 0.8f, 1, 8);
    w.tone(0.1f, 0.18f, 1200, 1200, 0.4f, 2, 14);
    return w;
}
Wave queryLost() {
    Wave w(0.6f);
    w.tone(0, 0.25f, 600, 560, 0.6f, 3, 4);
    w.tone(0.25f, 0.33f, 450, 300, 0.6f, 3, 4);
    return w;
}
Wave smileHappy() {
    Wave w(0.45f);
    const float notes[3] = {784, 988, 1175};
    // A rising major chord whose notes start 80 ms apart and ring over one another.
    for (int i = 0; i < 3; ++i) w.tone(0.08f * i, 0.3f, notes[i], notes[i], 0.5f, 3, 8);
    return w;
}
Wave smileNormal() {
    Wave w(0.35f);
    w.tone(0, 0.15f, 659, 659, 0.5f, 3, 10);
    w.tone(0.12f, 0.2f, 784, 784, 0.5f, 3, 10);
    return w;
}
Wave smileSad() {
    Wave w(0.5f);
    w.tone(0, 0.2f, 523, 523, 0.5f, 3, 6);
    w.tone(0.18f, 0.3f, 415, 392, 0.5f, 3, 5);
    return w;
}
Wave shovel() {
    Wave w(1.0f);
    for (int i = 0; i < 3; ++i) w.noise(0.3f * i, 0.2f, 0.9f, 0.45f, 9, 21 + (uint32_t)i);
    return w;
}
Wave cleaning() {
    Wave w(1.2f);
    // Tremolo at 7 Hz turns one long noise into about eight scrubbing strokes.
    w.noise(0, 1.15f, 0.9f, 0.55f, 0.5f, 31, 7.0f);
    return w;
}
Wave pour() {
    Wave w(1.0f);
    w.noise(0, 0.95f, 0.6f, 0.12f, 0.8f, 41, 3.0f);
    for (int i = 0; i < 5; ++i) w.tone(0.15f + 0.16f * i, 0.08f, 500 + 90.0f * i, 700 + 90.0f * i, 0.3f, 1, 25);
    return w;
}
Wave waterClean() {
    Wave w(0.8f);
    w.noise(0, 0.7f, 1.0f, 0.3f, 5, 51);
    for (int i = 0; i < 4; ++i) w.tone(0.2f + 0.12f * i, 0.06f, 900, 1400, 0.25f, 1, 30);
    return w;
}
Wave diaper() {
    Wave w(0.8f);
    for (int i = 0; i < 4; ++i) w.noise(0.18f * i, 0.1f, 0.7f, 0.7f, 30, 61 + (uint32_t)i);
    w.tone(0.65f, 0.1f, 180, 140, 0.6f, 2, 30);
    return w;
}
Wave repair() {
    Wave w(1.0f);
    for (int i = 0; i < 4; ++i) {
        // A blow is a low thud, a high ring and a short tap of noise begun together, and one falls
        // every quarter second.
        w.tone(0.25f * i, 0.12f, 120, 80, 0.8f, 2, 35);
        w.tone(0.25f * i, 0.15f, 2100, 2100, 0.25f, 1, 30);
        w.noise(0.25f * i, 0.04f, 0.5f, 0.6f, 80, 71 + (uint32_t)i);
    }
    return w;
}

// The name serves both as the section in the script and as the WAV's file name; a new row is
// written and listed without further code.
const Effect kEffects[] = {
    {"ig_click", click, "0.8", true},
    {"ig_click_empty", clickEmpty, "0.8", true},
    {"ig_laying", laying, "0.6", true},
    {"ig_toggle_pan_el", togglePanel, "0.5", true},
    {"im_click", itemChosen, "0.8", true},
    {"ig_click_animalask", animalAsk, "0.8", false},
    {"query_found", queryFound, "0.7", false},
    {"query_lost", queryLost, "0.8", false},
    {"smile_happy", smileHappy, "0.7", false},
    {"smile_normal", smileNormal, "0.7", false},
    {"smile_sad", smileSad, "0.7", false},
    {"t_shovel", shovel, "0.7", false},
    {"t_cleaning", cleaning, "0.6", false},
    {"t_pour", pour, "0.6", false},
    {"t_water_clean", waterClean, "0.6", false},
    {"t_diaper", diaper, "0.7", false},
    {"t_repair", repair, "0.7", false},
};

// A grown-up baby calls out in its adult's voice.
const char* const kGrownUpCalls[][2] = {
    {"atd_lion", "lion"}, {"atd_zebra", "zebra"}, {"atd_elephant", "elephant"}, {"atd_monkey", "monkey"}, {"atd_skunk", "skunk"},
};

// Compares text, so a species must be spelled exactly as in kVoices; gives nullptr when there is
// none.
const Voice* voiceOf(const std::string& species) {
    for (const Voice& v : kVoices)
        if (species == v.species) return &v;
    return nullptr;
}

std::string section(const std::string& name, const std::string& file, const char* volume, bool centred) {
    std::string s = "\n[" + name + "]\nname=" + file + "\nmaxvolume=" + volume + "\n";
    if (centred) s += "pan=0\n";
    return s;
}

bool writeSound(const std::string& outDir, const std::string& file, const Wave& w) {
    // Every sound is brought to the same peak, so loudness against the others is left to
    // maxvolume.
    const std::vector<uint8_t> bytes = w.wav(0.8f);
    if (sdWriteFile(outDir + "/" + file, bytes.data(), bytes.size())) return true;
    std::fprintf(stderr, "sampledata: cannot write %s\n", file.c_str());
    return false;
}

}  // namespace

SD_GENERATOR(day_sounds) {
    // Collected in memory and written only after the last WAV, so a failure on the way leaves
    // sound.ini as it was.
    std::string script = "\n; The park's day: panel, bubbles, smiles, tools, the grown-up calls and the animals' voices.\n";
    for (const Effect& e : kEffects) {
        const std::string file = std::string("data/snd/day/") + e.name + ".wav";
        if (!writeSound(outDir, file, e.make())) return false;
        script += section(e.name, file, e.volume, e.centred);
    }
    for (const auto& c : kGrownUpCalls) {
        // v is used unchecked, so the second name in kGrownUpCalls must be a species in kVoices,
        // as the five there are.
        const Voice* v = voiceOf(c[1]);
        Wave w(0.9f);
        call(w, *v, 0, 0.85f, 1.0f, 1.2f, 1.0f, seedOf(c[0]));
        const std::string file = std::string("data/snd/day/") + c[0] + ".wav";
        if (!writeSound(outDir, file, w)) return false;
        script += section(c[0], file, "0.9", false);
    }
    // Babies speak with their adult's voices.
    for (const SdSpecies& sp : kSdSpecies) {
        if (sp.adult) continue;
        const Voice* v = voiceOf(sp.type);
        // A baby species without a voice stops the whole generator, so adding one to kSdSpecies
        // needs a row in kVoices too.
        if (!v) {
            std::fprintf(stderr, "sampledata: no voice for %s\n", sp.type);
            return false;
        }
        for (int i = 0; i < 9; ++i) {
            const std::string name = sdAnimalSound(sp.type, i), file = "data/snd/animals/" + name + ".wav";
            if (!writeSound(outDir, file, animalSound(*v, i))) return false;
            script += section(name, file, i == 7 || i == 8 ? "0.6" : "0.8", false);
        }
    }
    const std::string path = outDir + "/data/snd/sound.ini";
    // Sections are appended to whatever the file holds, so it must be a fresh copy: a second run
    // over the same file would list them twice. Binary mode keeps its line breaks as they are.
    std::ifstream in(path, std::ios::binary);
    std::stringstream old;
    old << in.rdbuf();
    return sdWriteText(path, old.str() + script);
}
