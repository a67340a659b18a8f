// The crow's object file: eight flight directions flapping, perched with a
// bob of the head, a caw with the shout drawn around it, the tumble of a
// kick and the feathers that fly from it.  Each status has a hover picture
// with a warm rim, since the crow draws its hovered picture while the
// pointer is on it.
#include <cmath>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_day_paint.h"
#include "tools/sampledata/sd_ini_text.h"
#include "tools/sampledata/sd_park_life.h"
#include "tools/sampledata/sd_park_paint.h"

namespace {

constexpr float kPi = 3.14159265f;

const SdCol kInk = sdRgb(32, 33, 44), kSheen = sdRgb(74, 78, 104), kBeak = sdRgb(96, 92, 88), kEye = sdRgb(250, 250, 240);

// Local drawing space of one crow: origin at the frame's middle, x towards
// the beak; facing -1 mirrors, tilt raises the beak (radians).
struct CrowSpace {
    SdCanvas& c;
    float ox, oy, facing, tilt;
    std::pair<float, float> at(float x, float y) const {
        const float cs = std::cos(tilt), sn = std::sin(tilt);
        return {ox + facing * (x * cs + y * sn), oy + (-x * sn + y * cs)};
    }
    void poly(std::initializer_list<std::pair<float, float>> pts, SdCol col) const {
        std::vector<std::pair<float, float>> v;
        for (const auto& p : pts) v.push_back(at(p.first, p.second));
        c.polygon(v, col);
    }
    // An ellipse along the local axes, turned with the space.
    void oval(float x, float y, float rx, float ry, float turn, SdCol col) const {
        const auto m = at(x, y);
        sdTurnedOval(c, m.first, m.second, rx, ry, -facing * tilt + facing * turn, col);
    }
    void dot(float x, float y, float r, SdCol col) const {
        const auto m = at(x, y);
        c.disc(m.first, m.second, r, col);
    }
};

struct CrowPose {
    float wing = 0;      // -1 up .. 1 down; folded when perched
    bool perched = false;
    float head = 0;      // head lowered, pixels
    float beak = 0;      // 0 shut .. 1 wide
    bool dazed = false;  // eyes crossed out
    bool ruffled = false;
};

void wing(const CrowSpace& s, float flap, SdCol col) {
    const float tipY = 15.0f * flap, tipX = -9.0f + 3.0f * std::fabs(flap);
    s.poly({{5, -3}, {-5, -2}, {tipX - 6, tipY * 0.75f}, {tipX, tipY}, {tipX + 5, tipY * 0.9f}, {4, 1}}, col);
    // Three flight feathers at the tip.
    for (int f = 0; f < 3; ++f) s.oval(tipX - 2.0f - 3.0f * f, tipY * (0.92f - 0.08f * f), 4.0f, 1.6f, flap * 1.2f, col);
}

void paintCrow(SdCanvas& c, float ox, float oy, float facing, float tilt, const CrowPose& p) {
    const CrowSpace s{c, ox, oy, facing, tilt};
    if (!p.perched) wing(s, -p.wing * 0.8f, sdShade(kInk, 0.8f));  // the far wing
    // Tail, body and head.
    s.poly({{-10, -1}, {-23, -5}, {-25, 1}, {-23, 6}, {-10, 5}}, kInk);
    if (p.perched) {
        s.c.capsule(s.at(-1, 8).first, s.at(-1, 8).second, s.at(-2, 16).first, s.at(-2, 16).second, 1.2f, kBeak);
        s.c.capsule(s.at(4, 8).first, s.at(4, 8).second, s.at(5, 16).first, s.at(5, 16).second, 1.2f, kBeak);
    }
    s.oval(0, 2, 14, 8.5f, 0.0f, kInk);
    s.oval(-1, -1, 8, 3, 0.15f, kSheen);
    if (p.ruffled)
        for (int i = 0; i < 5; ++i) s.oval(-8.0f + 4.0f * i, -7.0f + (i % 2), 3.0f, 1.5f, -0.6f + 0.3f * i, kInk);
    const float hy = -5.0f + p.head;
    s.dot(11, hy, 7.0f, kInk);
    // The beak: an upper and a lower half that part for a caw.
    const float open = 7.0f * p.beak;
    s.poly({{15, hy - 3}, {26, hy - 0.5f - open * 0.4f}, {16, hy + 0.5f}}, kBeak);
    s.poly({{15.5f, hy + 0.5f}, {24, hy + 1.5f + open}, {15, hy + 3}}, sdShade(kBeak, 0.8f));
    if (p.dazed) {
        const auto e = s.at(12.5f, hy - 1.5f);
        s.c.capsule(e.first - 2, e.second - 2, e.first + 2, e.second + 2, 0.8f, kEye);
        s.c.capsule(e.first - 2, e.second + 2, e.first + 2, e.second - 2, 0.8f, kEye);
    } else {
        s.dot(12.5f, hy - 1.5f, 2.2f, kEye);
        s.dot(13.2f, hy - 1.5f, 1.1f, sdRgb(10, 10, 12));
    }
    if (p.perched) s.oval(-2, 1, 11, 5.5f, 0.12f, sdShade(kSheen, 0.8f));  // the folded wing
    else wing(s, p.wing, kInk);
}

// One status: frames stacked, and its hovered twin.
struct Strip {
    SdCanvas normal, active;
    int frames, period;
};

Strip flight(int direction) {
    // Walking directions: left, right, up-left, up-right, down-left,
    // down-right, down, up.
    static const float kFacing[8] = {-1, 1, -1, 1, -1, 1, 1, -1};
    static const float kTilt[8] = {0, 0, 0.45f, 0.45f, -0.45f, -0.45f, -0.95f, 0.95f};
    const int n = 4;
    Strip s{SdCanvas(kSdCrowW, kSdCrowH * n), SdCanvas(1, 1), n, 360};
    for (int f = 0; f < n; ++f) {
        CrowPose p;
        p.wing = std::cos(2.0f * kPi * (float)f / (float)n);
        paintCrow(s.normal, kSdCrowW / 2.0f, kSdCrowH * (f + 0.5f), kFacing[direction], kTilt[direction], p);
    }
    return s;
}

Strip perched(int status) {
    const int n = status == kSdCrowKicked ? 6 : 4;
    Strip s{SdCanvas(kSdCrowW, kSdCrowH * n), SdCanvas(1, 1), n, status == kSdCrowKicked ? 720 : status == kSdCrowCaw ? 640 : 1400};
    for (int f = 0; f < n; ++f) {
        CrowPose p;
        p.perched = true;
        float tilt = 0.25f, lift = 0.0f;
        const float t = (float)f / (float)n;
        if (status == kSdCrowPerched) p.head = f == 2 ? 2.0f : 0.0f;
        if (status == kSdCrowCaw) {
            p.beak = std::sin(kPi * (float)(f + 1) / (float)(n + 1));
            tilt = 0.25f + 0.3f * p.beak;
        }
        if (status == kSdCrowKicked) {
            // Knocked off the roof: a turn and a hop, wings flung out.
            p.perched = f == 0;
            p.dazed = true;
            p.ruffled = true;
            p.wing = -0.6f + 1.2f * (f % 2);
            tilt = 0.25f - 2.0f * kPi * t * 0.5f;
            lift = -6.0f * std::sin(kPi * t);
        }
        paintCrow(s.normal, kSdCrowW / 2.0f, kSdCrowH * (f + 0.5f) - 4.0f + lift, -1.0f, tilt, p);
    }
    return s;
}

// The shout around a cawing crow, centred on it: short rays over its head
// and beak with the word above; the middle stays clear.
SdCanvas shout() {
    SdCanvas c(120, 96);
    const float cx = 60, cy = 52;
    const SdCol ray = sdRgb(255, 246, 200), edge = sdRgb(70, 50, 30, 0.85f);
    for (int i = 0; i < 7; ++i) {
        const float a = kPi * (0.05f + 0.15f * (float)i);
        const float x0 = cx + 30.0f * std::cos(a), y0 = cy - 24.0f * std::sin(a);
        const float x1 = cx + 40.0f * std::cos(a), y1 = cy - 32.0f * std::sin(a);
        c.capsule(x0, y0, x1, y1, 2.6f, edge);
        c.capsule(x0, y0, x1, y1, 1.5f, ray);
    }
    sdText(c, "CAW!", cx, 16, 15, sdRgb(255, 236, 120), sdRgb(60, 40, 20), 2);
    return c;
}

// Feathers scattering from the kick, fading as they fall.
SdCanvas feathers(int frames) {
    const int size = 96;
    SdCanvas c(size, size * frames);
    for (int f = 0; f < frames; ++f) {
        const float t = (float)(f + 1) / (float)frames;
        for (int i = 0; i < 7; ++i) {
            const float a = 2.0f * kPi * (float)i / 7.0f + 0.4f;
            const float r = 8.0f + 34.0f * std::sqrt(t);
            const float x = size / 2.0f + r * std::cos(a), y = size * (f + 0.5f) + r * std::sin(a) * 0.8f + 10.0f * t * t;
            const float turn = a + 3.0f * t, alpha = 1.0f - 0.7f * t * t;
            const float cs = std::cos(turn), sn = std::sin(turn);
            sdTurnedOval(c, x, y, 9.0f, 3.4f, turn, sdRgb(40, 42, 56, alpha));
            c.capsule(x - 6 * cs, y - 6 * sn, x + 7 * cs, y + 7 * sn, 0.5f, sdRgb(120, 124, 140, alpha));
        }
    }
    return c;
}

bool writeStrip(const std::string& outDir, const std::string& name, Strip& s, std::string& normal, std::string& active) {
    s.active = sdWithRim(s.normal, sdRgb(255, 214, 90), 2.0f);
    normal = sdStripName(std::string(kSdCrowDir) + name + ".tga", s.period, s.frames);
    active = sdStripName(std::string(kSdCrowDir) + name + "_hover.tga", s.period, s.frames);
    return sdDayTga(outDir, std::string(kSdCrowDir) + name + ".tga", s.normal) &&
           sdDayTga(outDir, std::string(kSdCrowDir) + name + "_hover.tga", s.active);
}

}  // namespace

SD_GENERATOR(crow) {
    SdIniText ini;
    const int featherFrames = 8;
    ini.section("main")
        .key("nTypeObject", 0)
        .key("xs", kSdCrowW)
        .key("ys", kSdCrowH)
        // It glides the last few pixels down onto the roof.
        .pair("OffsetGoPos", 0, -6)
        .pair("range_Idle1", 3000, 6000)
        .key("sprFeathers", sdStripName(std::string(kSdCrowDir) + "feathers.tga", 640, featherFrames));
    bool ok = sdDayTga(outDir, std::string(kSdCrowDir) + "feathers.tga", feathers(featherFrames)) &&
              sdDayTga(outDir, std::string(kSdCrowDir) + "caw_shout.tga", shout());
    static const char* const kNames[11] = {"fly_left",  "fly_right", "fly_up_left", "fly_up_right",
                                           "fly_down_left", "fly_down_right", "fly_down", "fly_up",
                                           "perched",   "caw",       "kicked"};
    for (int st = 0; ok && st < 11; ++st) {
        Strip s = st < kSdCrowFlightStatuses ? flight(st) : perched(st);
        std::string normal, active;
        ok = writeStrip(outDir, kNames[st], s, normal, active);
        ini.section(sdNumbered("status", st)).key("normal", normal).key("active", active);
        ini.key("x", 0).key("y", 0).key("xs", kSdCrowW).key("ys", kSdCrowH);
        // The shout's place is worked out when the crow lands.
        if (st == kSdCrowCaw) ini.key("sprStatic", std::string(kSdCrowDir) + "caw_shout.tga");
    }
    return ok && sdWriteText(outDir + "/" + kSdCrowFile, ini.str());
}
