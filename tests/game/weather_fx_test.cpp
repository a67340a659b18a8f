/*
 * Steps the effect timers, the rain, the tornado, the clouds and the sun's arc directly, mostly 25
 * ms at a time, and checks their fields without drawing anything. An effect is loaded from an ini,
 * started or given its state by hand, then updated in a loop with an upper limit, so a fault fails
 * the test instead of hanging it. The ini data and the random seed are shared by all tests, which
 * is why iniFreeAll comes before a load that must read a freshly written file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ini/ini.h"
#include "engine/util/helpers.h"
#include "game/fx/clouds.h"
#include "game/fx/fx_timers.h"
#include "game/fx/rain.h"
#include "game/fx/tornado.h"
#include "game/objects/path_graph.h"
#include "tests/game/object_fixture.h"

namespace {

using objtest::WritePicture;
using objtest::WriteText;

// A drop counts as alive by bit 0 of its flags, so the length of the particle array alone says
// nothing.
int AliveDrops(const CRain& rain) {
    int n = 0;
    for (int i = 0; i < rain.system.particles.count; ++i) n += rain.system.particles.data[i].flags & 1;
    return n;
}

TEST(FxTimers, OneShotAndRamp) {
    PeriodicTimer t;
    EXPECT_FALSE(t.Step(25));  // a new timer is done
    // 50 ms take two steps of 25: the second one fires, and later steps stay silent until the next
    // start.
    t.Start(50);
    EXPECT_FALSE(t.Step(25));
    EXPECT_TRUE(t.Step(25));
    EXPECT_FALSE(t.Step(25));
    EXPECT_TRUE(t.done);

    RampValue r;
    r.Start(1.0f, 30.0f, 100);
    for (int i = 0; i < 3; ++i) r.Step(25);
    // Three of four steps are done: 1 + 29 * 0.75 = 22.75.
    EXPECT_FLOAT_EQ(r.value, 1.0f + 29.0f * 75 / 100);
    r.Step(25);
    EXPECT_FLOAT_EQ(r.value, 30.0f);  // the firing step lands on the end
    r.Step(25);
    EXPECT_FLOAT_EQ(r.value, 30.0f);
    r.Start(5.0f, 5.0f, 0);  // no length: no division by it
    r.Step(25);
    EXPECT_FLOAT_EQ(r.value, 5.0f);
}

// A 10 s rain of level 0: no drops while it runs, the overlay darkens to
// 30, the fade-out at 9.9 s lets drops fall at intensity 10, and the end
// removes every drop at once.
TEST(Rain, TimelineOfAShortRain) {
    iniFreeAll();
    CRain rain;
    rain.Load("no-such-balance.ini");
    rain.Start(10000, 0);
    rain.Begin();
    ASSERT_TRUE(rain.active);
    int t = 0, fadeAt = -1, endAt = -1, dropsInFade = 0;
    for (; t < 20000 && endAt < 0; t += 25) {
        // The result is nonzero twice, first when the fade-out begins and then when the rain ends.
        // The step made at t finishes at t + 25, hence the 25 added to both times.
        const int r = rain.Update(25);
        if (t == 200) {
            EXPECT_FLOAT_EQ(rain.darkness.value, 30.0f);
            EXPECT_EQ(AliveDrops(rain), 0);
        }
        if (r && fadeAt < 0) {
            fadeAt = t + 25;
            EXPECT_FLOAT_EQ(rain.intensity.end, 10.0f);
        } else if (r) {
            endAt = t + 25;
        }
        // Keeps the peak, because the end removes the drops and a later count would find none.
        if (fadeAt > 0 && endAt < 0) dropsInFade = std::max(dropsInFade, AliveDrops(rain));
    }
    EXPECT_EQ(fadeAt, 9900);
    EXPECT_EQ(endAt, 9900 + 3000);
    EXPECT_GT(dropsInFade, 0);
    EXPECT_FALSE(rain.active);
    EXPECT_EQ(AliveDrops(rain), 0);
    EXPECT_EQ(rain.Update(25), 0);
}

struct TornadoTest : ::testing::Test {
    void SetUp() override {
        iniFreeAll();
        // The park's open ground (48) covers x 100..699, y 100..399.
        std::string click(800 * 600, '\x05');
        // The map is stored column by column with 600 bytes for each x, so the point (100, 100) is
        // byte 60100.
        for (int x = 100; x < 700; ++x)
            for (int y = 100; y < 400; ++y) click[(size_t)x * 600 + y] = '0';
        WriteText("click.raw", click);
        WriteText("map.ini", "[main]\r\nmap_select=click.raw\r\n[node00]\r\nx=10\r\ny=10\r\n");
        WriteText("balance.ini", "[tornado]\r\nSpeedMin=2\r\nSpeedMax=5\r\nsprite=\r\nsnd=\r\n");
        iniFreeAll();
        graph = new PathGraph("map.ini");
    }
    void TearDown() override { delete graph; }
    // Owned by the fixture. Each tornado is a local of its test and is gone before TearDown
    // deletes the graph.
    PathGraph* graph = nullptr;
};

TEST_F(TornadoTest, FunnelsEnterFromOffScreenAndASecondStartReplacesThem) {
    RandomSeed = RANDOM_SEED_INITIAL;
    CTornado t;
    t.Load("balance.ini", graph);
    for (int round = 0; round < 2; ++round) {
        t.Start();
        // If a second start added to the first, there would be at least 5 + 5 = 10 funnels, so the
        // limit of 9 proves the replacement.
        ASSERT_GE(t.funnels.count, 5);
        ASSERT_LE(t.funnels.count, 9);
        for (int i = 0; i < t.funnels.count; ++i) {
            const TornadoFunnel& f = t.funnels.data[i];
            EXPECT_TRUE(f.x <= -150 || f.x >= 950) << f.x;
            EXPECT_TRUE((f.y >= 150 && f.y < 200) || f.y >= 750) << f.y;
            EXPECT_EQ(f.vx > 0, f.x < 0);  // moving into the screen
            EXPECT_GE(std::fabs(f.vx), 2.0f);
            EXPECT_LT(std::fabs(f.vx), 5.0f);
        }
    }
    EXPECT_TRUE(t.active);
    EXPECT_EQ(t.alpha, 0);
}

TEST_F(TornadoTest, FunnelTurnsBackAtTheEdgeOfTheOpenGround) {
    CTornado t;
    t.Load("balance.ini", graph);
    // Set by hand instead of calling Start, which would add random funnels; this way the path of
    // the only funnel is known.
    t.active = 1;
    TornadoFunnel f{};
    f.x = 690.0f;
    f.y = 300.0f;
    f.vx = 3.0f;
    ASSERT_TRUE(t.funnels.PushBack(f));
    TornadoFunnel& g = t.funnels.data[0];
    t.Update(25);
    EXPECT_TRUE(g.inside);
    // The funnel goes 693, 696, 699, 702, and 699 is the last open column. The turn flips the
    // speed but leaves x at 702, so one more step is needed to be inside again.
    for (int i = 0; i < 10 && !g.turnedX; ++i) t.Update(25);  // 702: off the open ground
    EXPECT_FLOAT_EQ(g.x, 702.0f);
    EXPECT_LT(g.vx, 0.0f);
    EXPECT_TRUE(g.turnedX);
    EXPECT_FALSE(g.inside);
    t.Update(25);
    EXPECT_TRUE(g.inside);
    // Crossing back takes about 200 steps at 3 pixels each, so 300 are enough.
    for (int i = 0; i < 300 && g.turnedX; ++i) t.Update(25);
    EXPECT_TRUE(g.turnedY);  // the second turn is the other way
    EXPECT_LT(g.x, 100.0f);
}

TEST(Tornado, FunnelFromTheTopBrakesAndLeavesPastTheFarSide) {
    TornadoFunnel f{};
    f.x = -200.0f;
    f.y = 160.0f;
    f.vx = 4.0f;
    f.vy = 1.5f;  // braking 5 % a step: it never comes below y 190
    int steps = 0;
    while (!CTornado::MoveFunnel(f) && steps < 1000) ++steps;
    // The downward steps shrink as a geometric series: 1.5 / 0.05 = 30, and 160 + 30 = 190.
    // Crossing from -200 to 800 at 4 a step takes 250 steps.
    EXPECT_LT(steps, 1000);
    EXPECT_GT(f.x, 800.0f);
    EXPECT_LE(f.y, 200.0f);
    EXPECT_LT(f.vy, 0.1f);
}

TEST(Clouds, RespawnLinesThemUpLeftOfTheScreen) {
    iniFreeAll();
    WritePicture("cloud.tga", 40, 100, SdRgba{255, 255, 255, 255});
    WriteText("sky.ini", "[sky]\r\nrangeY=10 40\r\nrangeSpeedFly=50 150\r\nsprCloud00=cloud.tga\r\n"
                         "sprCloud01=cloud.tga\r\nsprCloud02=cloud.tga\r\nsprCloud03=\r\nsprCloud04=cloud.tga\r\n");
    iniFreeAll();
    CClouds c;
    c.Load("sky.ini", "sky");
    // The empty sprCloud03 ends the list, so the cloud after it is not loaded.
    ASSERT_EQ(c.clouds.count, 3);
    EXPECT_EQ(c.yMax, 40);
    c.RespawnAll();
    float prev = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const Cloud& k = c.clouds.data[i];
        // Each cloud lies 200 to 300 pixels left of the one before, the first measured from 0.
        EXPECT_LE(prev - k.x, 300.0f);
        EXPECT_GE(prev - k.x, 200.0f);
        prev = k.x;
        EXPECT_FLOAT_EQ(k.y, 50.0f);  // taller than twice yMax: top at the edge
        // The ini gives speeds in hundredths: 50 to 150 become 0.5 to 1.5.
        EXPECT_GE(k.speed, 0.5f);
        EXPECT_LE(k.speed, 1.5f);
    }
    Cloud& first = c.clouds.data[0];
    // With a width of 40, a cloud centred beyond 820 has wholly left a screen 800 wide.
    first.x = 820.5f;
    first.speed = 0.5f;
    c.Update(25);
    EXPECT_LT(first.x, prev);  // respawned behind the last one
}

TEST(SunArc, StopsPastTheEndExceptWithAZeroStep) {
    iniFreeAll();
    WriteText("sun.ini", "[Sunny]\r\nspr=\r\nsunrise=300 400 500 0.5 1.0 0.25\r\nevening=300 400 500 2.0 1.5 0.25\r\n"
                         "still=100 400 300 1.0 2.0 0\r\n");
    iniFreeAll();
    SunArc sun("sun.ini");
    sun.Set("sunrise");
    EXPECT_EQ(sun.radius, 300);
    EXPECT_EQ(sun.centreY, 500);
    int steps = 0;
    while (sun.moving && steps < 100) {
        sun.Update(25);
        ++steps;
    }
    EXPECT_EQ(steps, 4);  // 0.5, 0.75, 1.0, 1.25 > 1.0
    sun.Set("evening");
    // The evening runs down from 2.0 to 1.5, so the step of 0.25 from the ini changes its sign.
    EXPECT_FLOAT_EQ(sun.step, -0.25f);
    sun.Set("still");
    // With a step of 0 the angle stays at 1.0 and never passes the end at 2.0, so the sun keeps
    // counting as moving.
    for (int i = 0; i < 200; ++i) sun.Update(25);
    EXPECT_TRUE(sun.moving);
    EXPECT_FLOAT_EQ(sun.angle, 1.0f);
}

}  // namespace
