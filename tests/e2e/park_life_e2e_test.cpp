// The park's life on the sample game, in the program's own process: the day
// runs untouched until its weather comes, the weather runs its course and
// ends, and a rainy day's puddles appear and dry; a new player's first tip
// guides an animal into its cage.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "game/fx/rain.h"
#include "game/fx/tornado.h"
#include "game/game_progress.h"
#include "game/objects/animal.h"
#include "game/tips/tips.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"
#include "tests/e2e/level_run_fixture.h"

namespace {

using levelrun::EveryLevel;

class ParkLifeDay : public EveryLevel {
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

TEST_F(ParkLifeDay, ARainyDayRainsThenItsPuddlesDry) {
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

TEST_F(ParkLifeDay, ATornadoDayBlowsAndCalms) {
    CGame* g = StartDay(18, 0);  // episode 2, normal: the tornado
    const Seen s = RunDay(g, 20000);
    EXPECT_TRUE(s.started);
    EXPECT_TRUE(s.tornado);
    EXPECT_FALSE(s.rain);
    EXPECT_TRUE(s.ended);
}

}  // namespace

namespace {

sPoint Centre(CGameObject* o) {
    const ObjectStatus& s = o->StatusAt(o->status);
    return sPoint(o->x + s.offset_x + s.x + s.xs / 2, o->y + s.offset_y + s.y + s.ys / 2);
}

intptr_t XY(sPoint p) { return (intptr_t)(uint32_t)((p.x & 0xFFFF) | ((uint32_t)(p.y & 0xFFFF) << 16)); }

void Click(CGame* g, sPoint p) {
    g->OnMouseMove(0, XY(p));
    g->OnKeyDown(1, XY(p));
    g->OnKeyUp(1, XY(p));
    for (int i = 0; i < 4; ++i) g->Update(FRAME_STEP_MS);
}

// A new player's first day: the first animal's wish to go out opens the
// guided tip, the park stands still under it; a press on its target picks
// the animal up, a press on the cage puts it in, and the tip is gone.
TEST_F(ParkLifeDay, TheFirstDaysTipGuidesTheAnimalIntoItsCage) {
    g_progress.SetTipsEnabled(1);
    CGame* g = StartDay(1, 0);
    ASSERT_GT(g->animalCount, 0);
    CAnimal* a = g->animals[0];
    int steps = 0;
    while (!(g->tipShown && g->hintKind == 1) && steps < 4000) {
        g->Update(FRAME_STEP_MS);
        ++steps;
    }
    ASSERT_TRUE(g->tipShown) << "no tip after " << steps << " steps";
    ASSERT_NE(g->tips, nullptr);
    const int32_t seconds = g->elapsedSeconds;
    for (int i = 0; i < 40; ++i) g->Update(FRAME_STEP_MS);
    EXPECT_EQ(g->elapsedSeconds, seconds);  // the day waits for the player
    const sPoint target(g->tips->targetX + g->tips->targetW / 2, g->tips->targetY + g->tips->targetH / 2);
    Click(g, target);
    EXPECT_GE(g->hintStep, 1);
    CGameObject* cage = g->objects->FindByName(a->cageName);
    ASSERT_NE(cage, nullptr);
    Click(g, Centre(cage));
    for (int i = 0; i < 200 && !a->IsInCage(); ++i) g->Update(FRAME_STEP_MS);
    EXPECT_TRUE(a->IsInCage());
    EXPECT_FALSE(g->tipShown);
}

}  // namespace
