// The two keepers: their object files and their figures, a man in the
// park's green uniform and a woman in its blue one, walking in eight
// directions and standing, each a strip of pictures stacked top to bottom.
#include <cmath>
#include <string>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_campaign.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_image.h"
#include "tools/sampledata/sd_ini_text.h"
#include "tools/sampledata/sd_keeper_work.h"

namespace {

struct Uniform {
    SdCol shirt, trousers, cap, hair;
    bool ponytail;
};

// side: -1 facing left, 1 right, 0 neither; face: 1 towards the viewer,
// -1 away, 0 in profile.  phase 0..1 is the walking cycle; walking false
// stands and breathes.
void figure(SdCanvas& c, float oy, const Uniform& u, float side, float face, float phase, bool walking) {
    const float pi2 = 6.2831853f;
    const float swing = walking ? std::sin(phase * pi2) : 0.0f;
    const float bob = walking ? std::fabs(std::cos(phase * pi2)) * 1.5f : std::sin(phase * pi2) * 0.6f;
    const float cx = 30.0f, top = oy + 2.0f - bob;
    const SdCol skin = sdRgb(244, 204, 168), boot = sdRgb(80, 52, 32);
    c.ellipse(cx, oy + 72, 15, 3.5f, sdRgb(20, 40, 20, 0.35f));
    const bool profile = std::fabs(face) < 0.3f;
    // Legs: in profile they swing forward and back, seen from the front or
    // the back they lift in turn.
    for (int leg = 0; leg < 2; ++leg) {
        const float s = leg ? 1.0f : -1.0f;
        const float hipX = cx + (profile ? side * 1.0f : s * 5.0f);
        float footX = hipX, footY = oy + 69.0f;
        if (profile) footX += s * swing * 8.0f * (side == 0 ? 1.0f : side);
        else footY -= std::max(0.0f, s * swing) * 3.0f, footX += side * 2.0f;
        c.capsule(hipX, top + 48, footX, footY - 3, 3.6f, sdShade(u.trousers, leg ? 1.0f : 0.85f));
        c.ellipse(footX + side * 2.0f, footY, 4.5f, 2.8f, boot);
    }
    // Arms swing against the legs; the far arm first, behind the body.
    auto arm = [&](float s, float shade) {
        const float shX = cx + (profile ? side * -1.0f + s * 2.0f : s * 10.0f);
        const float handX = shX + (profile ? -s * swing * 7.0f * (side == 0 ? 1.0f : side) : s * 2.0f);
        const float handY = top + 45 - (profile ? 0.0f : std::max(0.0f, -s * swing) * 2.0f);
        c.capsule(shX, top + 27, handX, handY - 4, 3.2f, sdShade(u.shirt, shade));
        c.disc(handX, handY - 2, 2.8f, skin);
    };
    if (profile) arm(side >= 0 ? -1.0f : 1.0f, 0.8f);
    // Body: shirt, belt and trousers' top, a badge on the chest.
    c.roundRect(cx - 10, top + 22, cx + 10, top + 44, 5, u.shirt);
    c.roundRect(cx - 10, top + 40, cx + 10, top + 50, 3, u.trousers);
    c.roundRect(cx - 10, top + 39, cx + 10, top + 42, 1, sdRgb(70, 50, 30));
    if (face > 0.2f) {
        c.disc(cx + 5 + side * 2, top + 29, 2.2f, sdRgb(250, 210, 70));
        c.roundRect(cx - 2, top + 22, cx + 2, top + 27, 1, skin);
    }
    if (profile) arm(side >= 0 ? 1.0f : -1.0f, 1.0f);
    else {
        arm(-1.0f, 0.95f);
        arm(1.0f, 0.95f);
    }
    // Head with hair and the cap; the brim points the way he looks.
    const float hx = cx + side * 1.5f, hy = top + 13;
    c.disc(hx, hy, 8.5f, skin);
    if (face < -0.2f) c.ellipse(hx, hy + 1, 8.6f, 7.5f, u.hair);
    if (u.ponytail && face < 0.8f) c.ellipse(hx - side * 8.0f - (side == 0 ? 0 : 0), hy + 5, 3.2f, 6, u.hair);
    c.ellipse(hx, hy - 5, 9.5f, 5.5f, u.cap);
    if (face > 0.2f || profile) c.ellipse(hx + side * 6.0f, hy - 2.5f, profile ? 6.0f : 9.0f, 2.2f, sdShade(u.cap, 0.8f));
    if (face > 0.2f) {
        c.disc(hx - 3 + side * 2, hy + 1, 1.1f, sdRgb(40, 30, 30));
        c.disc(hx + 3 + side * 2, hy + 1, 1.1f, sdRgb(40, 30, 30));
        c.capsule(hx - 2 + side * 2, hy + 5, hx + 2 + side * 2, hy + 5, 0.7f, sdRgb(170, 70, 60));
    } else if (profile) {
        c.disc(hx + side * 4.5f, hy + 1, 1.1f, sdRgb(40, 30, 30));
        c.disc(hx + side * 8.5f, hy + 3, 1.6f, skin);
    }
}

struct Direction {
    const char* file;
    float side, face;
};
const Direction kDirections[9] = {
    {"walk_left", -1, 0},       {"walk_right", 1, 0},        {"walk_up_left", -1, -0.6f},
    {"walk_up_right", 1, -0.6f}, {"walk_down_left", -1, 0.6f}, {"walk_down_right", 1, 0.6f},
    {"walk_down", 0, 1},        {"walk_up", 0, -1},          {"stand", 0, 1},
};
constexpr int kWalkFrames = 6, kStandFrames = 4;

bool writeKeeper(const std::string& outDir, const std::string& folder, const Uniform& u, int store) {
    const std::string dir = "data/GameObject/" + folder + "/";
    SdIniText ini;
    ini.section("main")
        .key("nTypeObject", 13)
        .key("xs", kSdKeeperW)
        .key("ys", kSdKeeperH)
        .key("speed", 3)
        .key("AssignedTypeBuild", store)
        .key("x_request", kSdKeeperW / 2)
        .key("y_request", -6);
    sdKeeperWorkMain(ini, folder);
    for (int s = 0; s < 9; ++s) {
        const Direction& d = kDirections[s];
        const bool walking = s < 8;
        const int frames = walking ? kWalkFrames : kStandFrames;
        SdCanvas strip(kSdKeeperW, kSdKeeperH * frames);
        for (int f = 0; f < frames; ++f)
            figure(strip, (float)(f * kSdKeeperH), u, d.side, d.face, (float)f / frames, walking);
        SdPicture p = strip.picture();
        for (SdRgba& px : p.px)
            if (px.a == 0) px = {120, 140, 110, 0};
        const std::string file = dir + d.file + ".jpg";
        if (!sdWriteJpegWithAlpha(outDir + "/" + file, p, 92)) return false;
        ini.section(sdNumbered("status", s))
            .key("normal", file + (walking ? "|600|" : "|2000|") + std::to_string(frames))
            .key("x", 0)
            .key("y", 0)
            .key("xs", kSdKeeperW)
            .key("ys", kSdKeeperH);
    }
    sdKeeperWorkSections(ini, folder);
    return sdWriteKeeperWork(outDir, folder, {u.shirt, u.trousers, u.cap, u.hair, u.ponytail}) &&
           sdWriteText(outDir + "/" + dir + folder + ".ini", ini.str());
}

}  // namespace

SD_GENERATOR(keepers) {
    const Uniform green{sdRgb(70, 140, 80), sdRgb(196, 176, 124), sdRgb(56, 116, 66), sdRgb(110, 70, 40), false};
    const Uniform blue{sdRgb(70, 120, 190), sdRgb(60, 70, 100), sdRgb(50, 96, 160), sdRgb(170, 90, 40), true};
    return writeKeeper(outDir, "Hero", green, 46) && writeKeeper(outDir, "Hero1", blue, 45);
}
