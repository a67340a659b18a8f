#include "game/hud/hud_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/ini/ini.h"
#include "engine/util/helpers.h"
#include "tests/engine/draw_test_util.h"

namespace {

// Fake sprites stand in for the fill pictures: the bar only compares them.
CSprite* Pic(int tag) { return reinterpret_cast<CSprite*>((uintptr_t)(0x1000 * tag)); }

// A bar with its three fill pictures, not loaded from a file (the
// destructor's releases are kept away from the fakes).
struct BarScope {
    HudBar bar;
    BarScope(float atGoal, float atExpert) {
        bar.glowTimer.duration = -1;
        bar.sprFullMin = Pic(1);
        bar.sprFullMedium = Pic(2);
        bar.sprFullMax = Pic(3);
        bar.fractionAtGoal = atGoal;
        bar.fractionAtExpert = atExpert;
    }
    ~BarScope() { bar.sprFull = nullptr; }
};

TEST(HudBar, ConstructedEmptyWithItsGlowTimerParked) {
    HudBar b;
    EXPECT_EQ(b.glowTimer.start, 0x40000000);
    EXPECT_EQ(b.glowTimer.duration, 0);
    EXPECT_EQ(b.stars.count, 0);
    EXPECT_EQ(b.burstState, 0);
    EXPECT_EQ(b.sprFull, nullptr);
    EXPECT_EQ(b.target, 0.0f);
}

TEST(HudBar, SetFractionClampsAndMovesShownOnlyWhenImmediate) {
    struct Case {
        float shownBefore, fraction;
        int immediate;
        float target, shown;
    } cases[] = {
        {0.4f, -0.5f, 1, 0.0f, 0.0f},
        {0.4f, 2.0f, 0, 1.0f, 0.4f},
        {0.4f, 0.25f, 0, 0.25f, 0.4f},
        {0.4f, NAN, 1, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        HudBar b;
        b.shown = c.shownBefore;
        b.SetFraction(c.fraction, c.immediate);
        EXPECT_EQ(b.target, c.target) << c.fraction;
        EXPECT_EQ(b.shown, c.shown) << c.fraction;
    }
}

TEST(HudBar, ThresholdsPutTheFullBarPastTheExpertGoal) {
    BarScope s(0.3f, 0.7f);
    s.bar.sprFull = Pic(3);
    s.bar.SetThresholds(1000, 2000);
    EXPECT_EQ(s.bar.goal, 1000);
    EXPECT_EQ(s.bar.expert, 2000);
    EXPECT_EQ(s.bar.scaleMax, 2300);
    EXPECT_EQ(s.bar.sprFull, Pic(1));
}

// Money after money on one bar: the fraction, the picture, the glow and
// whether a burst is requested by that call.
TEST(HudBar, SetValueMapsMoneyOnTheThreeBands) {
    BarScope s(0.3f, 0.7f);
    HudBar& b = s.bar;
    b.SetThresholds(1000, 2000);
    b.clock = 500;
    struct Step {
        int money;
        float target;
        int picture;
        int glowKind;  // -1: the glow is not (re)started by this call
        int scaleMax;
    } steps[] = {
        {0, 0.0f, 1, -1, 2300},
        {500, 0.15f, 1, -1, 2300},
        {1000, 0.3f, 2, 0, 2300},       // exactly the goal: goal glow and burst
        {1500, 0.5f, 2, -1, 2300},
        {2000, 0.7f, 3, 1, 2300},       // exactly the expert goal: repeating glow, second burst
        {2300, 1.0f, 3, -1, 2300},
        {4600, 1.0f, 3, -1, 4600},      // above scaleMax: the scale grows
        {3300, 0.7f + 0.3f * 1300.0f / 2600.0f, 3, -1, 4600},
        {999, 0.3f * 999.0f / 1000.0f, 1, -1, 4600},  // back below the goal: no glow
        {1000, 0.3f, 2, 0, 4600},       // crossing again glows again
        {-300, 0.0f, 1, -1, 4600},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.money);
        b.glowTimer = {0, -1};
        b.burstState = 0;
        b.SetValue(st.money);
        EXPECT_FLOAT_EQ(b.target, st.target);
        EXPECT_EQ(b.sprFull, Pic(st.picture));
        EXPECT_EQ(b.scaleMax, st.scaleMax);
        if (st.glowKind < 0) {
            EXPECT_EQ(b.glowTimer.duration, -1);
            EXPECT_EQ(b.burstState, 0);
        } else {
            EXPECT_EQ(b.glowKind, st.glowKind);
            EXPECT_EQ(b.glowTimer.start, 500);
            EXPECT_EQ(b.glowTimer.duration, 3000);
            EXPECT_EQ(b.burstState, 1);
        }
    }
}

// Goals that meet or vanish: each band whose length is 0 shows its end.
TEST(HudBar, SetValueWithZeroDenominatorsGivesTheBandsEnd) {
    struct Case {
        const char* what;
        float atGoal, atExpert;
        int goal, expert, money;
        float target;
        int picture;
    } cases[] = {
        {"goal 0, money 0", 0.3f, 0.7f, 0, 0, 0, 1.0f, 3},
        {"goal 0, money below it", 0.3f, 0.7f, 0, 0, -5, 0.3f, 1},
        {"goals equal, at them", 0.3f, 0.7f, 1000, 1000, 1000, 1.0f, 3},
        {"goals equal, below", 0.3f, 0.7f, 1000, 1000, 999, 0.2997f, 1},
        {"BarMedium 1, at the expert goal", 0.3f, 1.0f, 1000, 2000, 2000, 1.0f, 3},
        {"BarMedium 1, between the goals", 0.3f, 1.0f, 1000, 2000, 1500, 0.65f, 2},
        {"no thresholds at all", 0.0f, 0.0f, 0, 0, 0, 1.0f, 3},
        {"huge goals", 0.3f, 0.7f, -2000000000, 2000000000, 2147483647, 1.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarScope s(c.atGoal, c.atExpert);
        s.bar.SetThresholds(c.goal, c.expert);
        s.bar.SetValue(c.money);
        EXPECT_TRUE(std::isfinite(s.bar.target));
        EXPECT_NEAR(s.bar.target, c.target, 1e-5f);
        EXPECT_EQ(s.bar.sprFull, Pic(c.picture));
    }
}

TEST(HudBar, FillGlidesBy0008UntilWithin001) {
    struct Case {
        float shown, target, after;
    } cases[] = {
        {0.0f, 0.5f, 0.008f},
        {0.5f, 0.0f, 0.492f},
        {0.495f, 0.5f, 0.495f},  // 0.005 away: left short
        {0.49f, 0.5f, 0.49f},    // 0.01 is not more than 0.01
        {0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        HudBar b;
        b.shown = c.shown;
        b.target = c.target;
        b.Update(25);
        EXPECT_NEAR(b.shown, c.after, 1e-6f) << c.shown << " -> " << c.target;
        EXPECT_EQ(b.clock, 25);
    }
}

TEST(HudBar, BurstRisesAndFadesAndAppendsToARunningOne) {
    HudBar b;
    for (int i = 0; i < HUDBAR_STARS; ++i) b.sprStar[i] = Pic(10 + i);
    RandomSeed = RANDOM_SEED_INITIAL;
    b.burstState = 1;
    b.Update(25);
    ASSERT_EQ(b.burstState, 2);
    const int first = b.stars.count;
    ASSERT_GE(first, 40);
    ASSERT_LE(first, 59);
    std::vector<int> peak(first, 0);
    for (int i = 0; i < first; ++i) {
        const HudBarStar& s = b.stars.data[i];
        EXPECT_EQ(s.alpha, 15);  // the burst's first growth comes in the same step
        EXPECT_GE(s.angle, 0.0f);
        EXPECT_LE(s.angle, 6.27f);
        EXPECT_GE(s.growSteps, 6);
        EXPECT_LE(s.growSteps, 8);
        EXPECT_GE(s.scale, 0.5f);
        EXPECT_LE(s.scale, 1.49f);
        EXPECT_TRUE(s.sprite == Pic(10) || s.sprite == Pic(11) || s.sprite == Pic(12) || s.sprite == Pic(13));
        // The first stars find free room: none within 0.1 of an earlier one.
        for (int k = 0; i < 10 && k < i; ++k) EXPECT_GE(std::fabs(s.angle - b.stars.data[k].angle), 0.1f);
    }
    // Follow every star by its angle until it has gone.
    std::vector<float> angles;
    for (int i = 0; i < first; ++i) angles.push_back(b.stars.data[i].angle);
    for (int step = 0; step < 30 && b.stars.count; ++step) {
        for (int i = 0; i < b.stars.count; ++i)
            for (int k = 0; k < first; ++k)
                if (angles[k] == b.stars.data[i].angle && b.stars.data[i].alpha > peak[k])
                    peak[k] = b.stars.data[i].alpha;
        b.Update(25);
    }
    EXPECT_EQ(b.stars.count, 0);
    EXPECT_EQ(b.burstState, 2);  // stays, with nothing to run
    for (int k = 0; k < first; ++k) {
        EXPECT_GE(peak[k], 105);
        EXPECT_LE(peak[k], 135);
    }

    // A new request while stars run appends a second set.
    b.burstState = 1;
    b.Update(25);
    const int second = b.stars.count;
    b.Update(25);
    b.burstState = 1;
    b.Update(25);
    EXPECT_GT(b.stars.count, second);
    EXPECT_LE(b.stars.count, second + 59);
}

// A burst into a full circle: every angle is taken, so the first star uses
// the whole budget of 360 angle draws and every later star one draw.  The
// generator's state after the burst shows how many draws there were.
TEST(HudBar, CrowdedBurstStopsRedrawingAfter360Angles) {
    HudBar b;
    for (int k = 0; k < 126; ++k) b.stars.PushBack(HudBarStar{0, 0.05f * (float)k, 5.0f, 1.0f, 2.0f, 100, nullptr});
    RandomSeed = RANDOM_SEED_INITIAL;
    b.burstState = 1;
    b.Update(25);
    const uint32_t after = RandomSeed;

    RandomSeed = RANDOM_SEED_INITIAL;
    const int n = RandomRange(40, 60);
    for (int i = 0; i < n; ++i) {
        for (int d = 0; d < (i == 0 ? 360 : 1); ++d) RandomRange(0, 628);
        RandomRange(0, 4);
        RandomRange(5, 8);
        RandomRange(50, 150);
        RandomRange(2, 5);
        RandomRange(7, 10);
    }
    EXPECT_EQ(after, RandomSeed);
    EXPECT_EQ(b.stars.count, 126 + n);
}

TEST(HudBar, LoadReadsTheSectionsKeys) {
    std::ofstream("bar.ini", std::ios::binary | std::ios::trunc)
        << "[bar_money]\r\npos=12 34\r\nOffsetFull=3\r\nOffsetFullGlow=5 6\r\nposCenter=1.5 -2.5\r\n"
           "radius=40.5\r\ndeltaCorner=0.25 3.14\r\nBarMin=0.3\r\nBarMedium=0.75\r\nfSwitchYStoXS=0.2\r\n";
    iniFreeAll();
    HudBar b;
    b.fullOffsetY = 99;
    b.Load("bar.ini", "bar_money");
    EXPECT_EQ(b.glowTimer.duration, -1);
    EXPECT_EQ(b.x, 12);
    EXPECT_EQ(b.y, 34);
    EXPECT_EQ(b.fullOffsetX, 3);
    EXPECT_EQ(b.fullOffsetY, 0);  // reset before reading
    EXPECT_EQ(b.glowOffsetX, 0);  // no glow picture: its offset is not read
    EXPECT_EQ(b.glowOffsetY, 0);
    EXPECT_FLOAT_EQ(b.centreX, 1.5f);
    EXPECT_FLOAT_EQ(b.centreY, -2.5f);
    EXPECT_FLOAT_EQ(b.radius, 40.5f);
    EXPECT_FLOAT_EQ(b.angleStart, 0.25f);
    EXPECT_FLOAT_EQ(b.angleEnd, 3.14f);
    EXPECT_FLOAT_EQ(b.fractionAtGoal, 0.3f);
    EXPECT_FLOAT_EQ(b.fractionAtExpert, 0.75f);
    EXPECT_FLOAT_EQ(b.switchFraction, 0.2f);
    EXPECT_EQ(b.sprFull, nullptr);
    EXPECT_EQ(b.sprMark, nullptr);

    HudBar missing;
    missing.Load("bar.ini", "no_such_bar");
    EXPECT_EQ(missing.x, 0);
    EXPECT_EQ(missing.radius, 0.0f);
    missing.Draw();  // no pictures: nothing drawn, the mark still placed
    EXPECT_EQ(missing.markX, 0);
    iniFreeAll();
}

// ------------------------------------------------------------ drawing

constexpr uint16_t kBack = 0x0000, kFill = 0xFFFF;

// The box of the pixels that are not the background: {x0, y0, x1, y1}, x1
// and y1 past the end; all -1 when none.
std::vector<int> DrawnBox(const CSprite* t) {
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x)
            if (pixelAt(t, x, y) != kBack) {
                if (x0 < 0 || x < x0) x0 = x;
                if (y0 < 0) y0 = y;
                if (x + 1 > x1) x1 = x + 1;
                y1 = y + 1;
            }
    return {x0, y0, x1, y1};
}

TEST(HudBar, FillGrowsUpThenSidewaysFromItsArcStart) {
    // A 10 x 4 fill at (2, 3); the arc starts at the fill's bottom right
    // corner for the first cases and at its left edge for the last.
    SpritePtr fill = makePic(10, 4, std::vector<uint16_t>(40, kFill), std::vector<uint8_t>(40, 255));
    struct Case {
        const char* what;
        float centreX, angleEnd, shown;
        std::vector<int> box;
    } cases[] = {
        // startX 7, startY 4: H = trunc(shown * 4), from the bottom.
        {"vertical, half", 9.0f, 3.14f, 0.5f, {2, 5, 12, 7}},
        {"vertical, nothing", 9.0f, 3.14f, 0.0f, {-1, -1, -1, -1}},
        // Horizontal from the right edge: W = trunc(shown * 10) + 10 - 3 - 7.
        {"right anchored", 9.0f, 3.14f, 0.6f, {6, 3, 12, 7}},
        {"right anchored, full", 9.0f, 3.14f, 1.0f, {2, 3, 12, 7}},
        // From the left edge (angleEnd <= angleStart), startX 0: W = trunc(shown * 10).
        {"left anchored", 2.0f, -1.0f, 0.6f, {2, 3, 8, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpritePtr target = makeTarget(20, 10, kBack);
        TargetScope scope(target.get());
        HudBar b;
        b.x = 2;
        b.y = 3;
        b.centreX = c.centreX;
        b.centreY = 7.0f;
        b.radius = 0.0f;
        b.angleStart = 0.0f;
        b.angleEnd = c.angleEnd;
        b.switchFraction = 0.55f;
        b.shown = c.shown;
        b.sprFull = fill.get();
        b.Draw();
        b.sprFull = nullptr;
        EXPECT_EQ(DrawnBox(target.get()), c.box);
    }
}

TEST(HudBar, MarkFollowsTheArcAndStaysOnScreen) {
    SpritePtr mark = makePic(20, 10, std::vector<uint16_t>(200, kFill), std::vector<uint8_t>(200, 255));
    struct Case {
        float centreX, centreY, angleStart, angleEnd, shown;
        bool withSprite;
        int markX, markY;
    } cases[] = {
        {100, 100, 0.0f, 3.14f, 0.0f, false, 150, 100},   // at the start: right of the centre
        {100, 100, 0.0f, 3.14f, 0.5f, false, 100, 50},    // half way: on top
        {100, 100, 3.14f, 0.0f, 1.0f, false, 150, 100},   // backwards: 3.14 - 3.14
        {795, 598, 0.0f, 3.14f, 0.0f, true, 790, 595},    // pushed back inside the right and bottom
        {2, -30, 3.14f, 6.0f, 0.0f, true, 10, -30},       // no clamp at the top
    };
    for (const Case& c : cases) {
        SpritePtr target = makeTarget(800, 600, kBack);
        TargetScope scope(target.get());
        HudBar b;
        b.centreX = c.centreX;
        b.centreY = c.centreY;
        b.radius = c.withSprite ? 0.0f : 50.0f;
        b.angleStart = c.angleStart;
        b.angleEnd = c.angleEnd;
        b.shown = c.shown;
        if (c.withSprite) b.sprMark = mark.get();
        b.Draw();
        EXPECT_EQ(b.markX, c.markX) << c.centreX << " " << c.shown;
        EXPECT_EQ(b.markY, c.markY) << c.centreY << " " << c.shown;
    }
}

TEST(HudBar, GlowPulsesOnceForTheGoalAndRepeatsForTheExpertGoal) {
    SpritePtr glow = makePic(4, 4, std::vector<uint16_t>(16, kFill), std::vector<uint8_t>(16, 255));
    SpritePtr target = makeTarget(20, 20, kBack);
    TargetScope scope(target.get());
    struct Case {
        int kind, start, clock;
        int startAfter, durationAfter;
        bool drawn;
    } cases[] = {
        {0, 1000, 1000, 1000, 3000, false},  // alpha 0 at the start
        {0, 1000, 2500, 1000, 3000, true},   // 200 at the top
        {0, 1000, 4000, 1000, -1, false},    // over: the goal glow ends
        {1, 1000, 1000, 1000, 3000, true},   // the expert glow never drops below 70
        {1, 1000, 4000, 4000, 3000, false},  // over: restarts at the clock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.clock);
        grSetTarget(target.get());
        for (int i = 0; i < 400; ++i) target->pixels[i] = kBack;
        HudBar b;
        b.sprGlow = glow.get();
        b.glowKind = c.kind;
        b.glowTimer = {c.start, 3000};
        b.clock = c.clock;
        b.y = -8;  // the glow sits 8 pixels below the bar's corner
        b.Draw();
        EXPECT_EQ(b.glowTimer.start, c.startAfter);
        EXPECT_EQ(b.glowTimer.duration, c.durationAfter);
        EXPECT_EQ(pixelAt(target.get(), 1, 1) != kBack, c.drawn);
    }
}

TEST(HudBar, StarsLeavingTheScreenAreDropped) {
    SpritePtr star = makePic(2, 2, std::vector<uint16_t>(4, kFill), std::vector<uint8_t>(4, 255));
    SpritePtr target = makeTarget(800, 600, kBack);
    TargetScope scope(target.get());
    HudBar b;
    b.centreX = 400.0f;
    b.centreY = 300.0f;
    b.burstState = 2;
    const HudBarStar near{100, 0.0f, 10.0f, 1.0f, 2.0f, 0, star.get()};
    const HudBarStar far{100, 0.0f, 401.0f, 1.0f, 2.0f, 0, star.get()};
    const HudBarStar edge{100, 0.0f, 400.0f, 1.0f, 2.0f, 0, nullptr};  // x 800 is still on screen
    b.stars.PushBack(near);
    b.stars.PushBack(far);
    b.stars.PushBack(edge);
    b.Draw();
    ASSERT_EQ(b.stars.count, 2);
    EXPECT_EQ(b.stars.data[0].distance, 10.0f);
    EXPECT_EQ(b.stars.data[1].distance, 400.0f);
    EXPECT_NE(pixelAt(target.get(), 410, 300), kBack);
}

}  // namespace
