// The main menu's effects panel: its built-in records, the generator's
// glow picks, and the cloud, water and glow timing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "frontend/fx_panel.h"
#include "main_menu_test_util.h"

namespace {

using namespace mmtest;

// Checks the effects panel's built-in tables, then its random picks and its timing. Each test
// builds its own panel, and building one already draws two numbers from the shared FrontRand
// generator, so the expected values are indexed into kRand in draw order. The timing tests
// overwrite public fields to put a cloud, tile or glow just before an event, then call Update with
// a step in milliseconds and read the fields back. Nothing is drawn to the screen.
class FxPanel : public MenuTest {};

TEST_F(FxPanel, BuiltInRecordsKeepTheirOrderGroupsAndRanges) {
    UI_FxPanel_MM fx;
    ASSERT_EQ(fx.clouds.count, 8);
    ASSERT_EQ(fx.waterTiles.count, 80);
    ASSERT_EQ(fx.glows.count, 4);
    // Columns are speed, x and y. A negative x starts the cloud left of the screen.
    const float clouds[8][3] = {{3, -200, 10}, {10, -400, 20}, {15, -50, 40}, {11, 200, 50},
                                {2, -600, 25}, {5, 370, 28},   {3, 650, 41},  {15, 80, 33}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(fx.clouds[i]->speed, clouds[i][0]) << i;
        EXPECT_EQ(fx.clouds[i]->x, clouds[i][1]) << i;
        EXPECT_EQ(fx.clouds[i]->y, clouds[i][2]) << i;
    }
    EXPECT_STREQ(fx.clouds[3]->sprite->key, "data/menu/cloud1.tga");
    const int periods[4] = {3000, 4000, 3000, 5000};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fx.glows[i]->periodMs, periods[i]) << i;
    EXPECT_STREQ(fx.treeTile->key, "data/menu/tree_tile.jpg");

    // Columns are x, y, delay, duration and starting timer. The first tile starts at 5900 of its
    // 9497 ms delay, so its first sparkle is 3597 ms away.
    const int first[5][5] = {{341, 363, 9497, 1219, 5900},
                             {345, 363, 14723, 1222, 3275},
                             {347, 363, 12355, 1150, 4475},
                             {353, 363, 7461, 995, 4650},
                             {349, 366, 11142, 991, 2325}};
    for (int i = 0; i < 5; ++i) {
        const WaterTile& w = *fx.waterTiles[i];
        EXPECT_EQ(w.x, first[i][0]) << i;
        EXPECT_EQ(w.y, first[i][1]) << i;
        EXPECT_EQ(w.delayMs, first[i][2]) << i;
        EXPECT_EQ(w.durationMs, first[i][3]) << i;
        EXPECT_EQ(w.timerMs, first[i][4]) << i;
    }
    int stream = 0, pond = 0, minDelay = 1 << 30, maxDelay = 0, minLen = 1 << 30, maxLen = 0;
    int minStart = 1 << 30, maxStart = 0;
    for (const WaterTile* w : fx.waterTiles) {
        EXPECT_STREQ(w->sprite->key, "data/fx/water_tile.tga");
        EXPECT_EQ(w->alpha, 0.0f);
        // Starting timers are whole multiples of the 25 ms step that the tests use.
        EXPECT_EQ(w->timerMs % 25, 0);
        const bool inStream = w->x >= 95 && w->x <= 135 && w->y >= 347 && w->y <= 374;
        const bool inPond = w->x >= 338 && w->x <= 424 && w->y >= 352 && w->y <= 372;
        EXPECT_TRUE(inStream || inPond) << w->x << "," << w->y;
        // The two boxes share no x, so a tile counts in one at most, and 29 + 51 accounts for all
        // 80.
        stream += inStream;
        pond += inPond;
        minDelay = std::min(minDelay, w->delayMs), maxDelay = std::max(maxDelay, w->delayMs);
        minLen = std::min(minLen, w->durationMs), maxLen = std::max(maxLen, w->durationMs);
        minStart = std::min(minStart, w->timerMs), maxStart = std::max(maxStart, w->timerMs);
    }
    EXPECT_EQ(stream, 29);
    EXPECT_EQ(pond, 51);
    EXPECT_EQ(minDelay, 7018);
    EXPECT_EQ(maxDelay, 14809);
    EXPECT_EQ(minLen, 903);
    EXPECT_EQ(maxLen, 1295);
    EXPECT_EQ(minStart, 100);
    EXPECT_EQ(maxStart, 14050);
}

TEST_F(FxPanel, AFreshStartPicksTheGlowsFromTheMenusGenerator) {
    UI_FxPanel_MM fx;
    EXPECT_EQ(fx.glowA, kRand[0] % 4);
    EXPECT_EQ(fx.glowATimerMs, 0);
    EXPECT_EQ(fx.glowB, kRand[1] % 4);
    // The pick from kRand[1] has to be glow 3 for this to hold, as 2500 is half of that record's
    // period.
    EXPECT_EQ(fx.glowBTimerMs, 5000 / 2);  // glow 3 starts at the peak of its pulse
    // This call draws a number itself; getting the third value proves that the constructor took
    // exactly two.
    EXPECT_EQ(FrontRand(), kRand[2]);      // nothing else drew
}

TEST_F(FxPanel, CloudsDriftAndWrapBeyondTheLeftEdge) {
    UI_FxPanel_MM fx;
    fx.clouds[0]->x = 799.9f;
    fx.clouds[0]->speed = 15.0f;
    fx.clouds[1]->x = 100.0f;
    fx.Update(25);
    // Speed is in pixels per second: 15 * 0.025 = 0.375 takes x from 799.9 to 800.275. Being past
    // 800, it moves back by 1000 to -199.725, keeping the overshoot.
    EXPECT_NEAR(fx.clouds[0]->x, 800.275f - 1000.0f, 1e-3f);
    EXPECT_NEAR(fx.clouds[1]->x, 100.25f, 1e-4f);  // speed 10
    fx.Update(0);
    EXPECT_NEAR(fx.clouds[1]->x, 100.25f, 1e-4f);
}

TEST_F(FxPanel, WaterSparkleFlashesOnceACycle) {
    UI_FxPanel_MM fx;
    WaterTile& w = *fx.waterTiles[0];
    w.delayMs = 1000;
    w.durationMs = 500;
    const struct {
        int timerBefore, dt;
        int timerAfter;
        float alpha;
    } rows[] = {
        {975, 25, 1000, 0.0f},       // ends exactly at the delay: still dark
        {1225, 25, 1250, 1.0f},      // half way: the peak
        {1100, 25, 1125, 0.7071068f},  // a quarter in: sin(pi / 4)
        {1475, 25, 1500, 0.0f},      // ends at delay + duration: sin(pi) ~ 0
        {1500, 25, 0, -1.0f},        // beyond: the timer restarts, alpha kept
        {600, 0, 600, 0.0f},         // a step of 0 changes nothing
    };
    // Within the flash, alpha is sin(pi * (timer - delay) / duration), with the timer already
    // advanced: 1125 gives 125 / 500, a quarter. The restart needs the timer to go past 1500, not
    // just reach it.
    for (const auto& r : rows) {
        w.timerMs = r.timerBefore;
        // A starting value that no row expects to be computed, so a written 0 can be told from an
        // alpha left alone.
        w.alpha = 0.25f;
        fx.Update(r.dt);
        EXPECT_EQ(w.timerMs, r.timerAfter) << r.timerBefore;
        // A negative alpha in the table marks the row where Update must not write it.
        if (r.alpha < 0.0f)
            EXPECT_EQ(w.alpha, 0.25f) << r.timerBefore;
        else
            EXPECT_NEAR(w.alpha, r.alpha, 1e-4f) << r.timerBefore;
    }
}

TEST_F(FxPanel, AGlowRestartsAtItsPeriodWithANewPick) {
    UI_FxPanel_MM fx;  // draws kRand[0] and kRand[1]
    // The random picks are replaced so that both periods are known and both end in the same step.
    fx.glowA = 0;      // 3000 ms
    fx.glowATimerMs = 2975;
    fx.glowB = 3;      // 5000 ms
    fx.glowBTimerMs = 4975;
    fx.Update(25);
    // Both reach their period in this step; A draws first.
    EXPECT_EQ(fx.glowATimerMs, 0);
    // Reaching the period exactly is enough to restart, unlike the water timer. Indices 2 and 3
    // follow the constructor's two draws.
    EXPECT_EQ(fx.glowA, kRand[2] % 4);
    EXPECT_EQ(fx.glowBTimerMs, 0);
    EXPECT_EQ(fx.glowB, kRand[3] % 4);
    fx.Update(25);
    EXPECT_EQ(fx.glowATimerMs, 25);
    // The second step only advanced the timers, so the next number is still the fifth.
    EXPECT_EQ(FrontRand(), kRand[4]);
}

}  // namespace
