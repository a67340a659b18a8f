// HudBar: one bar of the level's heads-up display (the money bar and the
// day-time bar of data/menu/menu_game.ini).  The fill glides towards a
// target fraction, a mark travels with it on an arc, and the money bar
// changes its fill picture, glows and bursts into stars when the day's
// cash crosses the goal and the expert goal.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "game/hud/timed_fraction.h"

struct CSprite;

// One star of the burst.
struct HudBarStar {
    int32_t alpha;
    float angle;     // radians
    float distance;  // pixels from the mark
    float scale;
    float speed;     // pixels per step
    int32_t growSteps;
    CSprite* sprite;
};

enum { HUDBAR_STARS = 4, HUDBAR_GLOW_MS = 3000 };

class HudBar {
public:
    TimedFraction glowTimer;  // duration -1: no glow
    int32_t glowKind = 0;     // 0 goal crossed (one pulse), 1 expert crossed (repeating)
    int32_t clock = 0;        // ms of Update; the frame time of every sprite drawn
    int32_t x = 0, y = 0;
    float centreX = 0.0f, centreY = 0.0f;
    float radius = 0.0f;
    float angleStart = 0.0f, angleEnd = 0.0f;
    float target = 0.0f;
    float shown = 0.0f;
    float switchFraction = 0.0f;
    CSprite* sprFull = nullptr;
    CSprite* sprFullMin = nullptr;
    CSprite* sprFullMedium = nullptr;
    CSprite* sprFullMax = nullptr;
    int32_t fullOffsetX = 0, fullOffsetY = 0;
    CSprite* sprGlow = nullptr;
    int32_t glowOffsetX = 0, glowOffsetY = 0;
    CSprite* sprEmpty = nullptr;
    CSprite* sprStar[HUDBAR_STARS] = {};
    CDynArray<HudBarStar> stars;
    int32_t burstState = 0;  // 0 none, 1 requested, 2 stars running
    CSprite* sprMark = nullptr;
    int32_t markX = 0, markY = 0;  // where the mark was drawn last (pop-ups fly there)
    int32_t goal = 0, expert = 0;
    int32_t scaleMax = 0;
    float fractionAtGoal = 0.0f;
    float fractionAtExpert = 0.0f;

    HudBar();
    ~HudBar();
    HudBar(const HudBar&) = delete;
    HudBar& operator=(const HudBar&) = delete;

    // Reads the bar's keys from the section; once, by the level controller.
    void Load(const char* iniFile, const char* section);
    // target := fraction clamped to 0..1; immediate also sets shown.
    void SetFraction(float fraction, int immediate);
    // The two money marks; the bar is full a little past the expert goal.
    void SetThresholds(int goalMoney, int expertMoney);
    // Money to the target fraction, the fill picture, glow and burst.
    void SetValue(int money);
    // One 25 ms logic step.
    void Update(int dtMs);
    void Draw();
};
