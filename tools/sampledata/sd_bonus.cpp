// The pick-ups of a park day: a heart, a bag of coins and an ice crystal,
// each with the glow over it, the outline under the pointer, the marker
// once a keeper is on his way and the burst when he picks it up.  The
// glow and the burst are added to the park (drawn over black, which adds
// nothing); the rest are soft-edged pictures.
#include <cmath>
#include <string>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_day_art.h"
#include "tools/sampledata/sd_day_paint.h"
#include "tools/sampledata/sd_ini_text.h"
#include "tools/sampledata/sd_park_life.h"
#include "tools/sampledata/sd_park_paint.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kItem = 44, kEffect = 72, kEnd = 112, kMark = 24;

void heart(SdCanvas& c, float cx, float cy) {
    sdHeart(c, cx, cy - 8, 17.0f, sdRgb(120, 16, 30));
    sdHeart(c, cx, cy - 7, 15.0f, sdRgb(224, 38, 58));
    sdHeart(c, cx - 2, cy - 9, 10.0f, sdRgb(246, 90, 104));
    c.ellipse(cx - 9, cy - 10, 4.0f, 2.6f, sdRgb(255, 220, 224, 0.9f));
}

void coins(SdCanvas& c, float cx, float cy) {
    const SdCol cloth = sdRgb(176, 122, 66), dark = sdRgb(110, 70, 34), gold = sdRgb(250, 200, 60), rim = sdRgb(170, 120, 20);
    // The sack, tied at the neck, with a coin stamped on it.
    c.ellipse(cx, cy + 6, 17.5f, 14.5f, dark);
    c.ellipse(cx, cy + 6, 16.0f, 13.0f, cloth);
    c.polygon({{cx - 7, cy - 6}, {cx + 7, cy - 6}, {cx + 11, cy - 17}, {cx - 11, cy - 17}}, cloth);
    c.capsule(cx - 8, cy - 6, cx + 8, cy - 6, 2.2f, dark);
    c.disc(cx, cy + 8, 7.5f, rim);
    c.disc(cx, cy + 8, 6.0f, gold);
    sdText(c, "$", cx, cy + 12.5f, 11, rim);
    // Coins spilled beside it.
    for (int i = 0; i < 2; ++i) {
        const float x = cx + (i ? 14.0f : -15.0f), y = cy + 17.0f - 2.0f * i;
        c.ellipse(x, y, 6.5f, 3.6f, rim);
        c.ellipse(x, y - 0.8f, 5.5f, 2.8f, gold);
    }
}

void crystal(SdCanvas& c, float cx, float cy) {
    // A six-sided crystal: light from the top left, a frosty edge.
    const SdCol edge = sdRgb(60, 120, 180), light = sdRgb(220, 244, 255), mid = sdRgb(140, 205, 245), deep = sdRgb(80, 160, 220);
    std::vector<std::pair<float, float>> hex;
    for (int i = 0; i < 6; ++i) hex.push_back({cx + 19.0f * std::cos(kPi / 6 + i * kPi / 3), cy + 21.0f * std::sin(kPi / 6 + i * kPi / 3)});
    c.polygon(hex, edge);
    for (auto& p : hex) p = {cx + (p.first - cx) * 0.88f, cy + (p.second - cy) * 0.88f};
    c.polygon(hex, mid);
    c.polygon({{cx, cy}, hex[3], hex[4]}, light);
    c.polygon({{cx, cy}, hex[4], hex[5]}, sdMixCol(light, mid, 0.4f));
    c.polygon({{cx, cy}, hex[0], hex[1]}, deep);
    c.polygon({{cx, cy}, hex[1], hex[2]}, sdMixCol(deep, mid, 0.5f));
    for (int i = 0; i < 3; ++i) {
        const float a = kPi / 2 + i * kPi / 3;
        c.capsule(cx - 12 * std::cos(a), cy - 12 * std::sin(a), cx + 12 * std::cos(a), cy + 12 * std::sin(a), 1.0f,
                  sdRgb(255, 255, 255, 0.75f));
    }
    c.disc(cx - 6, cy - 9, 2.2f, sdRgb(255, 255, 255, 0.9f));
}

SdCanvas item(int type) {
    SdCanvas c(kItem, kItem);
    if (type == 1) heart(c, kItem / 2.0f, kItem / 2.0f + 4);
    else if (type == 2) coins(c, kItem / 2.0f, kItem / 2.0f - 1);
    else crystal(c, kItem / 2.0f, kItem / 2.0f);
    return c;
}

SdCol tone(int type) {
    return type == 1 ? sdRgb(255, 110, 140) : type == 2 ? sdRgb(255, 210, 80) : sdRgb(120, 210, 255);
}

// Over black: a soft round glow.
SdCanvas glow(int type) {
    SdCanvas c(kEffect, kEffect, sdRgb(0, 0, 0));
    const SdCol t = tone(type);
    for (int y = 0; y < kEffect; ++y)
        for (int x = 0; x < kEffect; ++x) {
            const float d = std::hypot(x + 0.5f - kEffect / 2.0f, y + 0.5f - kEffect / 2.0f) / (kEffect / 2.0f);
            const float k = std::clamp(1.0f - d, 0.0f, 1.0f);
            c.at(x, y) = {t.r * k * k * 0.8f, t.g * k * k * 0.8f, t.b * k * k * 0.8f, 1.0f};
        }
    return c;
}

// Over black: rays and sparkles of the pick-up.
SdCanvas burst(int type) {
    SdCanvas c(kEnd, kEnd, sdRgb(0, 0, 0));
    const float m = kEnd / 2.0f;
    const SdCol t = tone(type);
    for (int i = 0; i < 12; ++i) {
        const float a = 2.0f * kPi * (float)i / 12.0f, r0 = 14.0f, r1 = i % 2 ? 38.0f : 52.0f;
        c.capsule(m + r0 * std::cos(a), m + r0 * std::sin(a), m + r1 * std::cos(a), m + r1 * std::sin(a), i % 2 ? 1.6f : 2.4f,
                  sdMixCol(t, sdRgb(255, 255, 255), 0.3f));
    }
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * kPi * (float)i / 8.0f + 0.3f, r = 30.0f + 8.0f * (i % 3);
        sdStar(c, m + r * std::cos(a), m + r * std::sin(a), 4.5f, sdRgb(255, 250, 220));
    }
    c.disc(m, m, 12.0f, sdMixCol(t, sdRgb(255, 255, 255), 0.5f));
    return c;
}

// The marker of a claimed pick-up: a keeper's green tick in a badge.
SdCanvas marker() {
    SdCanvas c(kMark, kMark);
    c.disc(12, 12, 11.0f, sdRgb(30, 90, 40));
    c.disc(12, 12, 9.5f, sdRgb(70, 170, 80));
    c.capsule(7, 12.5f, 10.5f, 16, 1.8f, sdRgb(255, 255, 255));
    c.capsule(10.5f, 16, 17, 8, 1.8f, sdRgb(255, 255, 255));
    return c;
}

}  // namespace

SD_GENERATOR(bonus) {
    const std::string dir = "data/fx/bonus/";
    SdIniText ini;
    bool ok = sdDayTga(outDir, dir + "claimed.tga", marker());
    for (const SdBonusKind& k : kSdBonusKinds) {
        const std::string stem = dir + k.picture;
        const SdCanvas pick = item(k.type);
        // The outline sits under the pick-up, so only its rim shows.
        const SdCanvas stroke = sdSilhouette(pick, sdRgb(255, 248, 200), 3.0f, 6);
        ok = ok && sdDayTga(outDir, stem + ".tga", pick) && sdDayTga(outDir, stem + "_stroke.tga", stroke) &&
             sdDayTga(outDir, stem + "_glow.tga", glow(k.type)) && sdDayTga(outDir, stem + "_burst.tga", burst(k.type));
        ini.section(k.section)
            .key("sprBonus", stem + ".tga")
            .key("sprEffect", stem + "_glow.tga")
            .key("sprStroke", stem + "_stroke.tga")
            .key("sprSelect", dir + "claimed.tga")
            .key("sprEnd", stem + "_burst.tga")
            // Set down on the path a little above the keeper's feet.
            .pair("offset", 0, -14)
            .key("type", k.type);
    }
    return ok && sdWriteText(outDir + "/" + kSdBonusFile, ini.str());
}
