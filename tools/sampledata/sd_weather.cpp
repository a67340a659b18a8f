// The weather's pictures and sounds: a rain drop, a snow flake, the
// tornado's spinning funnel, and the rain and wind loops with their
// sections in the sound script.  The loops are cross-faded end into start
// so they repeat without a click.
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
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_day_paint.h"
#include "tools/sampledata/sd_park_life.h"
#include "tools/sampledata/sd_park_paint.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kRate = 22050;

SdCanvas drop() {
    SdCanvas c(5, 16);
    c.capsule(2.5f, 2.5f, 2.5f, 13.0f, 1.6f, sdRgb(190, 215, 245, 0.75f));
    c.capsule(2.3f, 9.0f, 2.3f, 13.0f, 0.8f, sdRgb(240, 248, 255, 0.9f));
    return c;
}

SdCanvas flake() {
    SdCanvas c(11, 11);
    for (int i = 0; i < 3; ++i) {
        const float a = kPi / 3 * (float)i;
        c.capsule(5.5f - 4.2f * std::cos(a), 5.5f - 4.2f * std::sin(a), 5.5f + 4.2f * std::cos(a), 5.5f + 4.2f * std::sin(a),
                  0.7f, sdRgb(255, 255, 255, 0.95f));
    }
    c.disc(5.5f, 5.5f, 1.6f, sdRgb(255, 255, 255));
    return c;
}

// A grey funnel of wind bands narrowing to the ground, with dust at its
// foot and leaves caught in it; the bands slide round through the frames.
SdCanvas funnel() {
    const int w = 96, h = 140, n = kSdFunnelFrames;
    SdCanvas c(w, h * n);
    for (int f = 0; f < n; ++f) {
        const float oy = (float)(h * f), t = (float)f / (float)n;
        auto halfWidth = [&](float y) { return 6.0f + 38.0f * std::pow(std::max(0.0f, 1.0f - y / (h - 10.0f)), 1.6f); };
        auto centre = [&](float y) { return w / 2.0f + 5.0f * std::sin(y / 30.0f + 2 * kPi * t); };
        c.ellipse(w / 2.0f, oy + h - 10, 26, 7, sdRgb(150, 130, 100, 0.45f));
        // The storm cloud the funnel hangs from.
        for (int i = 0; i < 5; ++i)
            c.ellipse(w / 2.0f - 34.0f + 17.0f * i, oy + 9.0f + 3.0f * ((i + f) % 2), 14.0f, 8.0f, sdRgb(150, 154, 166, 0.85f));
        for (int y = 4; y < h - 8; ++y) {
            const float hw = halfWidth((float)y), cx = centre((float)y);
            for (int x = (int)(cx - hw) - 1; x <= (int)(cx + hw) + 1; ++x) {
                const float u = (x + 0.5f - cx) / hw;
                if (std::fabs(u) > 1.0f) continue;
                // Bands that wind round the funnel; brighter on the left.
                const float band = 0.5f + 0.5f * std::sin(12.0f * std::asin(std::clamp(u, -1.0f, 1.0f)) * 0.5f + y * 0.35f - 2 * kPi * t * 2);
                const float edge = std::clamp((1.0f - std::fabs(u)) * hw / 2.0f, 0.0f, 1.0f);
                const float k = 0.55f + 0.25f * band - 0.15f * u;
                c.blend(x, (int)oy + y, sdRgb((int)(200 * k), (int)(205 * k), (int)(215 * k), 0.55f + 0.35f * band), edge);
            }
        }
        for (int i = 0; i < 4; ++i) {
            const float y = 20.0f + 28.0f * i, a = 2 * kPi * (t + 0.25f * i);
            const float x = centre(y) + halfWidth(y) * 0.8f * std::sin(a);
            sdTurnedOval(c, x, oy + y, 4.0f, 2.0f, a, sdRgb(90, 150, 60, 0.5f + 0.5f * std::cos(a) * std::cos(a)));
        }
    }
    return c;
}

// ------------------------------------------------------------------ loops

struct Rng {
    uint32_t s;
    float next() {
        s = s * 1664525u + 1013904223u;
        return (float)((s >> 8) & 0xFFFF) / 32768.0f - 1.0f;
    }
};

// The last fade seconds are mixed into the start, so the end runs on
// into the beginning.
std::vector<float> looped(std::vector<float> s, float fade) {
    const size_t f = (size_t)(fade * kRate), n = s.size() - f;
    for (size_t i = 0; i < f; ++i) {
        const float t = (float)i / (float)f;
        s[i] = s[i] * t + s[n + i] * (1.0f - t);
    }
    s.resize(n);
    return s;
}

// Steady hiss with the patter of heavier drops.
std::vector<float> rain() {
    std::vector<float> s((size_t)(3.4f * kRate));
    Rng r{71};
    float lo = 0, hi = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float n = r.next();
        lo += 0.25f * (n - lo);
        hi = n - lo;
        s[i] = 0.35f * lo + 0.2f * hi;
    }
    for (int d = 0; d < 90; ++d) {
        const size_t at = (size_t)((0.5f + 0.5f * r.next()) * (float)(s.size() - 400));
        for (size_t i = 0; i < 300 && at + i < s.size(); ++i) s[at + i] += 0.5f * r.next() * std::exp(-(float)i / 40.0f);
    }
    return looped(s, 0.4f);
}

// Dark rushing noise that swells and falls.
std::vector<float> wind() {
    std::vector<float> s((size_t)(4.5f * kRate));
    Rng r{83};
    float a = 0, b = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = (float)i / kRate;
        a += 0.04f * (r.next() - a);
        b += 0.3f * (a - b);
        s[i] = b * (0.55f + 0.45f * std::sin(2 * kPi * t / 4.0f)) * 3.0f;
    }
    return looped(s, 0.5f);
}

bool writeLoop(const std::string& outDir, const std::string& rel, const std::vector<float>& s) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i) pcm[i] = sdToPcm(m > 0.0f ? s[i] * 0.7f / m : 0.0f);
    const std::vector<uint8_t> bytes = sdEncodeWav(pcm, kRate, 1);
    if (sdWriteFile(outDir + "/" + rel, bytes.data(), bytes.size())) return true;
    std::fprintf(stderr, "sampledata: cannot write %s\n", rel.c_str());
    return false;
}

}  // namespace

SD_GENERATOR(weather) {
    bool ok = sdDayTga(outDir, kSdRainDrop, drop()) && sdDayTga(outDir, kSdSnowFlake, flake()) &&
              sdDayTga(outDir, kSdFunnel, funnel()) && writeLoop(outDir, "data/snd/weather/rain.wav", rain()) &&
              writeLoop(outDir, "data/snd/weather/wind.wav", wind());
    if (!ok) return false;
    const std::string path = outDir + "/data/snd/sound.ini";
    std::ifstream in(path, std::ios::binary);
    std::stringstream old;
    old << in.rdbuf();
    // Both play looped for as long as the weather lasts, the same in
    // either ear.
    const std::string script = std::string("\n; The weather's loops.\n[") + kSdRainSound +
                               "]\nname=data/snd/weather/rain.wav\nloop=1\nmaxvolume=0.6\npan=0\n\n[" + kSdWindSound +
                               "]\nname=data/snd/weather/wind.wav\nloop=1\nmaxvolume=0.7\npan=0\n";
    return sdWriteText(path, old.str() + script);
}
