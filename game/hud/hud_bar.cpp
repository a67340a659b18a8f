/*
 * Turns an amount of money into a filled bar with a mark on an arc, a glow and a burst of stars.
 * Load reads the looks, SetThresholds must then set the two goals, and SetValue picks the band and
 * the target fraction. Update moves the shown fraction towards that target and ages the stars,
 * while Draw places the fill and the mark from the shown fraction. Draw also advances the glow
 * timer and drops stars that leave the screen, so it changes state as well.
 */
#include "game/hud/hud_bar.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/gr/blit.h"
#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/util/helpers.h"

namespace {

constexpr sMaterial kFillMaterial{4, 2, 1, 30};
constexpr sMaterial kGlowMaterial{1, 4, 1, 31};

// The number at the start of p (after blanks), as "%d" or "%f" reads it;
// returns the text after it, or null when there is none.
template <typename T>
const char* ReadNumber(const char* p, T* out) {
    if (!p) return nullptr;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    const char* s = p;
    // std::from_chars does not accept a leading plus, so it is skipped here.
    if (*s == '+') ++s;
    T v{};
    const auto r = std::from_chars(s, s + std::strlen(s), v);
    // Also taken when the number does not fit T; out then keeps its old value.
    if (r.ec != std::errc()) return nullptr;
    *out = v;
    return r.ptr;
}

// "a b": sets what it finds, leaves the rest.
template <typename T>
void ReadPair(const char* text, T* a, T* b) {
    // With integers "12.5 3" sets a to 12 and leaves b alone, because the second read starts at
    // ".5".
    if (const char* rest = ReadNumber(text, a)) ReadNumber(rest, b);
}

float Clamp01(float f) {
    if (!(f >= 0.0f)) return 0.0f;  // also not-a-number
    return f > 1.0f ? 1.0f : f;
}

int32_t ClampToInt32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return (int32_t)v;
}

// from + span * part / whole; a zero whole is the band's end, so a park
// whose goals coincide (or are 0) shows a full band, never a NaN.
float BandFraction(float from, float span, int64_t part, int64_t whole) {
    // With bands ending at 0.5 and 0.75 and goals of 1000 and 2000, an amount of 1500 gives 0.5 +
    // 0.25 * 500 / 1000 = 0.625.
    if (whole == 0) return from + span;
    return from + span * (float)part / (float)whole;
}

float CosF(float a) { return (float)std::cos((double)a); }
float SinF(float a) { return (float)std::sin((double)a); }

}  // namespace

HudBar::HudBar() { glowTimer = {0x40000000, 0}; }

HudBar::~HudBar() {
    grReleaseSprite(sprFull);
    grReleaseSprite(sprEmpty);
}

void HudBar::Load(const char* ini, const char* section) {
    // A duration of -1 means that no glow is running.
    glowTimer.duration = -1;
    ReadPair(iniGetString(ini, section, "pos", ""), &x, &y);
    sprFullMin = LoadSprite(iniGetString(ini, section, "sprFullmin", ""));
    sprFullMedium = LoadSprite(iniGetString(ini, section, "sprFullmedium", ""));
    sprFullMax = LoadSprite(iniGetString(ini, section, "sprFullmax", ""));
    // Zeroed first because ReadPair leaves values it cannot read unchanged.
    fullOffsetX = fullOffsetY = 0;
    ReadPair(iniGetString(ini, section, "OffsetFull", ""), &fullOffsetX, &fullOffsetY);
    sprFull = LoadSprite(iniGetString(ini, section, "sprFull", ""));
    if (!sprFull) sprFull = sprFullMin;
    sprGlow = LoadSprite(iniGetString(ini, section, "sprBarFullGlow", ""));
    glowOffsetX = glowOffsetY = 0;
    if (sprGlow) ReadPair(iniGetString(ini, section, "OffsetFullGlow", ""), &glowOffsetX, &glowOffsetY);
    sprEmpty = LoadSprite(iniGetString(ini, section, "sprBarEmpty", ""));
    sprMark = LoadSprite(iniGetString(ini, section, "sprMark", ""));
    ReadPair(iniGetString(ini, section, "posCenter", ""), &centreX, &centreY);
    radius = iniGetFloat(ini, section, "radius", 0.0f);
    ReadPair(iniGetString(ini, section, "deltaCorner", ""), &angleStart, &angleEnd);
    fractionAtGoal = iniGetFloat(ini, section, "BarMin", 0.0f);
    fractionAtExpert = iniGetFloat(ini, section, "BarMedium", 0.0f);
    switchFraction = iniGetFloat(ini, section, "fSwitchYStoXS", 0.0f);
    for (int i = 0; i < HUDBAR_STARS; ++i) {
        char key[16] = "sprStar1";
        // Replaces the digit at the end of the key, which works for up to nine stars.
        key[7] = (char)('1' + i);
        sprStar[i] = LoadSprite(iniGetString(ini, section, key, ""));
    }
}

void HudBar::SetFraction(float fraction, int immediate) {
    target = Clamp01(fraction);
    if (immediate) shown = target;
}

void HudBar::SetThresholds(int goalMoney, int expertMoney) {
    goal = goalMoney;
    expert = expertMoney;
    // The money span of the top band. With fractionAtExpert 0.75 and goals of 1000 and 2000 it is
    // 250, so the bar is full at 2250.
    const float over = std::trunc((1.0f - fractionAtExpert) * (float)((int64_t)expert - goal));
    // Converting a float that is not finite or does not fit the integer is undefined, so such a
    // span counts as 0.
    const int64_t extra = std::isfinite(over) && std::fabs(over) < 4.0e9f ? (int64_t)over : 0;
    scaleMax = ClampToInt32((int64_t)expert + extra);
    // Puts the bar back in the lowest band, so the next SetValue that reaches a higher one starts
    // the glow and burst again.
    sprFull = sprFullMin;
}

void HudBar::SetValue(int money) {
    const int64_t v = money;
    // The expert goal is tested first, so it wins when it is not above the other goal.
    if (money >= expert) {
        // The scale grows with the highest amount seen and does not shrink here: after 3000 the
        // bar is full, and a later 2500 shows 0.875 in the example above.
        if (money > scaleMax) scaleMax = money;
        target = BandFraction(fractionAtExpert, 1.0f - fractionAtExpert, v - expert, (int64_t)scaleMax - expert);
        // The current sprite serves as the memory of the last band, so the glow and burst start on
        // entering a band and not on each call. It must be compared before it is replaced below.
        if (sprFull != sprFullMax) {
            glowKind = 1;
            glowTimer = {clock, HUDBAR_GLOW_MS};
            burstState = 1;
        }
        sprFull = sprFullMax;
    } else if (money >= goal) {
        target = BandFraction(fractionAtGoal, fractionAtExpert - fractionAtGoal, v - goal, (int64_t)expert - goal);
        // Falling back from the top band counts as entering this one too.
        if (sprFull != sprFullMedium) {
            glowKind = 0;
            glowTimer = {clock, HUDBAR_GLOW_MS};
            burstState = 1;
        }
        sprFull = sprFullMedium;
    } else {
        target = BandFraction(0.0f, fractionAtGoal, v, goal);
        sprFull = sprFullMin;
    }
    // Needed for amounts below zero, which give a negative fraction.
    target = Clamp01(target);
}

void HudBar::Update(int dtMs) {
    clock += dtMs;
    if (burstState == 1) {
        burstState = 2;
        const int n = RandomRange(40, 60);
        int draws = 0;
        for (int i = 0; i < n; ++i) {
            HudBarStar s{};
            for (;;) {
                s.angle = (float)RandomRange(0, 628) / 100.0f;
                ++draws;
                // The limit counts draws for the whole burst, not per star. Once the circle is too
                // crowded to find free angles, the remaining stars take whatever they draw, so the
                // loop ends.
                if (draws >= 360) break;
                bool near = false;
                for (int k = 0; k < stars.count && !near; ++k) near = std::fabs(s.angle - stars.data[k].angle) < 0.1f;
                if (!near) break;
            }
            s.sprite = sprStar[RandomRange(0, HUDBAR_STARS)];
            s.distance = (float)RandomRange(5, 8);
            s.scale = (float)RandomRange(50, 150) / 100.0f;
            s.speed = (float)RandomRange(2, 5);
            s.alpha = 0;
            s.growSteps = RandomRange(7, 10);
            stars.PushBack(s);
        }
    }
    if (burstState == 2) {
        for (int i = 0; i < stars.count;) {
            HudBarStar& s = stars.data[i];
            // Counted in calls, not milliseconds. With 7 steps the alpha climbs to 105, falls back
            // to 0 in 7 more calls, and the star goes on the 15th.
            s.growSteps -= 1;
            if (s.growSteps >= 0) {
                s.alpha += 15;
            } else {
                s.alpha -= 15;
                if (s.alpha < 0) {
                    stars.RemoveAt(i);
                    // The index stays, as another star now has this place; s must not be used
                    // after the removal.
                    continue;
                }
            }
            // Stars speed up as they go: from distance 5 with speed 2 the next distance is 7.25.
            s.distance = s.distance + s.speed + 0.05f * s.distance;
            ++i;
        }
    }
    // The tolerance is wider than the step of 0.008, so the bar settles instead of swinging around
    // the target. A change of 0.25 takes about 30 calls.
    if (std::fabs(target - shown) > 0.01f) {
        if (shown < target)
            shown += 0.008f;
        else
            shown -= 0.008f;
    }
}

void HudBar::Draw() {
    const sColor white(COLOR_WHITE);
    if (sprFull) {
        const int w = sprFull->width, h = sprFull->height;
        // The arc's start point measured from the bar's corner; the fill lengths below are counted
        // from it, so that the fill keeps up with the mark.
        const int startX = (int)std::trunc(centreX + radius * CosF(angleStart)) - x;
        const int startY = (int)std::trunc(centreY - radius * SinF(angleStart)) - y;
        const int fx = x + fullOffsetX, fy = y + fullOffsetY;
        if (shown < switchFraction) {
            // Fills from the bottom. With h 100, startY 80 and shown 0.25 the height is 25 + 100 -
            // 80 = 45, and the same 45 lowest rows are cut from the sprite, so the picture is
            // uncovered rather than squeezed.
            const int H = (int)std::trunc(shown * (float)h) + h - startY;
            if (H > 0) grDrawMatStretch(kFillMaterial, fx, fy + h - H, w, H, sprFull, 0, h - H, w, H, white, clock);
        } else if (angleEnd > angleStart) {
            // Fills from the right edge. With w 200, h 100, startX 150 and shown 0.5 the width is
            // 100 + 200 - 50 - 150 = 100.
            int W = (int)std::trunc(shown * (float)w) + w - (w - h) / 2 - startX;
            if (W > w) W = w;
            if (W > 0) grDrawMatStretch(kFillMaterial, fx + w - W, fy, W, h, sprFull, w - W, 0, W, h, white, clock);
        } else {
            // Fills from the left, growing from startX at 0 to the full width at 1: with w 200 and
            // startX 40, half gives 100 - 20 + 40 = 120.
            const int W = (int)std::trunc(shown * (float)w) - (int)std::trunc((float)startX * shown) + startX;
            if (W > 0) grDrawMatStretch(kFillMaterial, fx, fy, W, h, sprFull, 0, 0, W, h, white, clock);
        }
    }

    if (glowTimer.duration != -1 && sprGlow) {
        // Added in 64 bits so that a late start cannot overflow the sum.
        if ((int64_t)clock >= (int64_t)glowTimer.start + glowTimer.duration) {
            // Kind 1 pulses again and again, while kind 0 runs once and switches itself off.
            if (glowKind == 1)
                glowTimer = {clock, HUDBAR_GLOW_MS};
            else
                glowTimer.duration = -1;
        } else {
            const float f = glowTimer.Fraction(clock);
            // Rises to 200 at the middle and falls again: 100 at 0.25 and at 0.75. The floor of 70
            // keeps the repeating glow from going dark between pulses.
            int alpha = f <= 0.5f ? (int)std::trunc(400.0f * f) : (int)std::trunc(400.0f - 400.0f * f);
            if (glowKind == 1 && alpha < 70) alpha = 70;
            grDrawMat(kGlowMaterial, x + glowOffsetX, y + glowOffsetY + 8, sprGlow, sColor(alpha, alpha, alpha, alpha),
                      clock);
        }
    }

    // In the first case angleEnd is the length of the sweep, not its end. In the other the mark
    // turns back: from 3.14 with angleEnd 0, half a bar gives 1.57, straight above the centre.
    const float angle = angleEnd > angleStart ? angleStart + angleEnd * shown : angleStart - (3.14f - angleEnd) * shown;
    markX = (int)lrintf(centreX + radius * CosF(angle));
    // The sine is subtracted because y grows downwards on the screen.
    markY = (int)lrintf(centreY - radius * SinF(angle));
    if (sprMark) {
        const int w = sprMark->width, h = sprMark->height;
        // Keeps the mark inside the 800 by 600 screen. This comes before the stars, which spread
        // from the adjusted point.
        if (markX + w / 2 > 800) markX = 800 - w / 2;
        if (markX - w / 2 < 0) markX = w / 2;
        if (markY + h / 2 > 600) markY = 600 - h / 2;
        DrawSpriteScaled(markX, markY, sprMark, 1.0f, clock, 0, 0, 0, 0);
    }

    if (burstState == 2) {
        for (int i = 0; i < stars.count;) {
            const HudBarStar& s = stars.data[i];
            const int sx = markX + (int)lrintf(CosF(s.angle) * s.distance);
            const int sy = markY + (int)lrintf(SinF(s.angle) * s.distance);
            if (sx < 0 || sx > 800 || sy < 0 || sy > 600) {
                stars.RemoveAt(i);
                continue;
            }
            if (s.sprite)
                DrawSpriteScaledXY(kGlowMaterial, sx, sy, s.sprite, s.scale, s.scale,
                                   sColor(s.alpha, s.alpha, s.alpha, s.alpha), clock, 0, 0, 0, 0);
            ++i;
        }
    }
}
