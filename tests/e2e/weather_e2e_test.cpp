// The sample game's weather days, in the program's own process: the day
// runs untouched until its weather comes, the weather runs its course and
// ends, and a rainy day's puddles appear and dry.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "game/fx/rain.h"
#include "game/fx/tornado.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"
#include "tests/e2e/level_run_fixture.h"

namespace {

using levelrun::EveryLevel;

class WeatherDay : public EveryLevel {
protected:
    // Loads the level, lets its loading screen go at full bar and steps
    // the whole screen stack until the day runs.
    CGame* StartDay(int level, int mode) {
        CGame* g = LoadInProcess(level, mode);
        EXPECT_EQ(g->levelRunning, 1);
        for (int i = 0; i < 2000 && g->dayPhase != DAY_RUNS; ++i) {
            if (g->loadingScreen) g->loadingScreen->OnKeyDown(32, 0);
            g->Update(FRAME_STEP_MS);
        }
        EXPECT_EQ(g->dayPhase, DAY_RUNS);
        return g;
    }
};

struct Seen {
    bool started = false, ended = false, rain = false, tornado = false, puddles = false, dried = false;
};

// The level is stepped on its own: the loading screen above it in this
// plain test parent would keep the parent's walk from reaching it.
Seen RunDay(CGame* g, int maxSteps) {
    Seen s;
    for (int i = 0; i < maxSteps && g->dayPhase == DAY_RUNS; ++i) {
        g->Update(FRAME_STEP_MS);
        if (g->weatherActive) s.started = true;
        if (s.started && !g->weatherActive) s.ended = true;
        if (g->rain && g->rain->active) s.rain = true;
        if (g->tornado && g->tornado->active) s.tornado = true;
        if (g->puddleState == PUDDLES_APPEARING) s.puddles = true;
        if (s.puddles && g->puddleState == PUDDLES_DRYING) s.dried = true;
        if (s.ended && (!s.puddles || s.dried)) break;
    }
    return s;
}

TEST_F(WeatherDay, ARainyDayRainsThenItsPuddlesDry) {
    CGame* g = StartDay(7, 0);  // episode 1, normal: rain with snow
    const Seen s = RunDay(g, 20000);
    EXPECT_TRUE(s.started);
    EXPECT_TRUE(s.rain);
    EXPECT_FALSE(s.tornado);
    EXPECT_TRUE(s.puddles);
    EXPECT_TRUE(s.ended);
    EXPECT_TRUE(s.dried);
    // The animals are at home or in their cages, none left out.
    for (int i = 0; i < g->animalCount; ++i) EXPECT_NE(g->animals[i], nullptr);
}

TEST_F(WeatherDay, ATornadoDayBlowsAndCalms) {
    CGame* g = StartDay(18, 0);  // episode 2, normal: the tornado
    const Seen s = RunDay(g, 20000);
    EXPECT_TRUE(s.started);
    EXPECT_TRUE(s.tornado);
    EXPECT_FALSE(s.rain);
    EXPECT_TRUE(s.ended);
}

}  // namespace
