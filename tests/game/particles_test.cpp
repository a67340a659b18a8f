/*
 * Checks two separate particle engines: a fixed pool that counts in integers with 4096 as one, and
 * a float system with its own particle and emitter arrays. In the pool, Emit creates particles
 * from a descriptor, Update ages and moves them, and Draw paints them; its velocities come from
 * the trig tables, so those are filled before each pool test. In the float system StepAll does
 * both the spawning and the ageing, in steps of 40 ms. Drawing tests send the output to a small
 * sprite and count its lit pixels.
 */
#include <gtest/gtest.h>

#include "engine/gr/display.h"
#include "engine/util/helpers.h"
#include "game/fx/particles.h"
#include "../engine/draw_test_util.h"

namespace {

struct TrigTables : ::testing::Test {
    void SetUp() override { appInitTrigTables(); }
};

// Each range is a spread to both sides of its base value. Positions are in whole pixels here and
// become multiples of 4096 in the particle, while rate and speed are already scaled by 4096.
ParticleEmitterDesc ServiceLikeDesc() {
    ParticleEmitterDesc d;
    d.Reset();
    d.x = 100;
    d.y = 200;
    d.spreadX = 10;
    d.spreadY = 5;
    d.rate = 5 * 4096;
    d.rateRange = 2048;
    d.lifetime = 1000;
    d.lifetimeRange = 200;
    d.speed = 4096;
    d.speedRange = 1024;
    d.angle = 768;
    d.angleRange = 64;
    return d;
}

// The lit pixels of a w x w target, each expected inside [x0, x1) x [y0, y1).
int LitInside(const CSprite* target, int w, int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
            if (pixelAt(target, x, y)) {
                ++lit;
                EXPECT_TRUE(x >= x0 && x < x1 && y >= y0 && y < y1) << x << "," << y;
            }
    return lit;
}

using PoolTest = TrigTables;

// The draws come in the order rate, then per particle lifetime, x, y,
// speed, angle; the numbers are worked out by hand from seed 125423.
TEST_F(PoolTest, FirstEmissionFromTheInitialSeed) {
    CParticlePool pool;
    pool.Reset();
    ParticleEmitterDesc d = ServiceLikeDesc();
    pool.Emit(&d);
    struct Want {
        int lifeStep, x, y, s, a;
    };
    // Lifetimes show up as life per 25 ms step, 25 * 4096 / lifetime, so 104 means about 984 ms.
    // The first x, 434176, is 106 * 4096, inside 100 plus or minus 10. One draw added, dropped or
    // moved would shift all numbers after it.
    const Want want[] = {{104, 434176, 819200, 3481, 789},
                         {113, 430080, 819200, 3638, 771},
                         {114, 409600, 819200, 3569, 760},
                         {102, 385024, 806912, 3709, 749},
                         {104, 430080, 835584, 5117, 812}};
    for (int i = 0; i < 5; ++i) {
        const auto& p = pool.particles[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.descriptor, &d);
        EXPECT_EQ(p.lifeStep, want[i].lifeStep);
        EXPECT_EQ(p.x, want[i].x);
        EXPECT_EQ(p.y, want[i].y);
        // Six bits come off each factor before the product, twelve in all, which leaves it scaled
        // by 4096 once. The low bits are lost first: a speed of 3481 counts as 54. Shifting the
        // finished product instead would give other values.
        EXPECT_EQ(p.vx, (g_cosTable[want[i].a] >> 6) * (want[i].s >> 6));
        EXPECT_EQ(p.vy, (g_sinTable[want[i].a] >> 6) * (want[i].s >> 6));
    }
    EXPECT_EQ(pool.particles[5].descriptor, nullptr);
    // The drawn rate was 21505, which is 5 * 4096 + 1025: five births and a remainder.
    EXPECT_EQ(d.pending, 1025);  // the fraction is carried to the next call
}

TEST_F(PoolTest, PendingAddsUpAcrossCalls) {
    CParticlePool pool;
    pool.Reset();
    ParticleEmitterDesc d;
    d.Reset();
    d.rate = 1500;
    d.lifetime = 500;
    pool.Emit(&d);
    pool.Emit(&d);
    // Two calls give 3000, still short of the 4096 that one birth costs. The third reaches 4500,
    // pays for one and leaves 404.
    EXPECT_FALSE(pool.AnyAlive());
    pool.Emit(&d);
    EXPECT_TRUE(pool.AnyAlive());
    EXPECT_EQ(d.pending, 3 * 1500 - 4096);
    // No speed: the particle moves by its fall and shake only.
    EXPECT_EQ(pool.particles[0].vx, 0);
    EXPECT_EQ(pool.particles[0].vy, 0);
}

TEST_F(PoolTest, FullPoolReusesSlotZero) {
    CParticlePool pool;
    pool.Reset();
    ParticleEmitterDesc a, b;
    a.Reset();
    a.rate = 64 * 4096;
    a.lifetime = 10000;
    // Copied before either descriptor has emitted, so b starts with nothing pending.
    b = a;
    b.rate = 3 * 4096;
    pool.Emit(&a);
    for (const auto& p : pool.particles) ASSERT_EQ(p.descriptor, &a);
    // No slot is free, so the three births land in slot 0 one over the other and the rest of the
    // pool keeps its particles.
    pool.Emit(&b);
    EXPECT_EQ(pool.particles[0].descriptor, &b);
    for (int i = 1; i < PARTICLE_POOL_SIZE; ++i) EXPECT_EQ(pool.particles[i].descriptor, &a);
    EXPECT_EQ(pool.nextFree, 0);
}

TEST_F(PoolTest, LifeAlphaFallAndZeroLifetime) {
    CParticlePool pool;
    pool.Reset();
    ParticleEmitterDesc d;
    d.Reset();
    d.rate = 4096;
    d.lifetime = 100;  // 1024 a step: four steps
    d.fall = 1;
    pool.Emit(&d);
    auto& p = pool.particles[0];
    const int y0 = p.y;
    pool.Update(25);
    EXPECT_EQ(p.life, 1024);
    // 1024 * 255 / 4096 is 63 in integers, so alpha is 192 after a quarter of the life.
    EXPECT_EQ(p.alpha, 255 - 1024 * 255 / 4096);
    EXPECT_EQ(p.fall, 410);
    EXPECT_EQ(p.y, y0 + 2 * 410);  // added to the speed and to y
    // Three more steps bring life to 4096, the end of the particle, and the clock to 4 * 25 = 100.
    for (int i = 0; i < 3; ++i) pool.Update(25);
    EXPECT_FALSE(pool.AnyAlive());
    EXPECT_EQ(pool.clock, 100);

    // A lifetime that reaches 0 or less lives one step instead of dividing by 0.
    for (int lifetime : {0, -40}) {
        d.lifetime = lifetime;
        pool.Emit(&d);
        ASSERT_TRUE(pool.AnyAlive());
        pool.Update(25);
        EXPECT_FALSE(pool.AnyAlive()) << lifetime;
    }
}

TEST_F(PoolTest, DrawPlacesByUnscaledCentre) {
    SpritePtr target = makeTarget(16, 16, 0);
    SpritePtr pic = makePic(2, 2, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {}, 0);
    TargetScope scope(target.get());
    CParticlePool pool;
    pool.Reset();
    ParticleEmitterDesc d;
    d.Reset();
    d.rate = 4096;
    d.lifetime = 1000;
    d.x = 5;
    d.y = 5;
    d.scaleX = d.scaleY = 8192;  // twice the size, growing right and down
    // Without a change per step the scale is still exactly two when the picture is drawn.
    d.scaleXStep = d.scaleYStep = 0;
    d.material = sMaterial(1, 2, 1, 30);
    d.sprite = pic.get();
    pool.Emit(&d);
    pool.Update(25);  // born with alpha 0; visible from its first step
    pool.Draw();
    // The 2 x 2 picture's unscaled centre is 1, so its corner goes to 5 - 1 = 4. Doubled, it
    // covers 4 to 7 both ways, 16 pixels; a scaled centre would have put it at 3.
    EXPECT_EQ(LitInside(target.get(), 16, 4, 4, 8, 8), 16);
    d.hidden = -1;
    // A second target is needed because the first one still holds the pixels drawn before.
    SpritePtr clean = makeTarget(16, 16, 0);
    TargetScope scope2(clean.get());
    pool.Draw();
    for (uint16_t v : pixelsOf(clean.get())) EXPECT_EQ(v, 0);
}

// ------------------------------------------------------------ float system

ParticleShape Line(float x, float y, float dx, float dy) {
    ParticleShape s{};
    s.id = PARTICLE_SHAPE_LINE;
    s.p[0] = x;
    s.p[1] = y;
    s.p[2] = dx;
    s.p[3] = dy;
    return s;
}

// Looks at all slots of the array, as its count includes the dead ones; bit 0 of the flags marks a
// live particle.
int AliveCount(const CParticleSystem& sys) {
    int n = 0;
    for (int i = 0; i < sys.particles.count; ++i) n += sys.particles.data[i].flags & 1;
    return n;
}

TEST(ParticleSystem, EmitterSpawnsByRateAndOwesWhatDoesNotFit) {
    g_particleSeed = PARTICLE_SEED_INITIAL;
    CParticleSystem sys;
    sys.Init(5, 2);
    ParticleType type{};
    type.flags = 3;
    type.drag = 1.0f;
    ParticleEmitter* e = sys.FindFreeEmitter();
    ASSERT_EQ(e, &sys.emitters.data[0]);
    // 100 per second over the first 40 ms gives 4 particles, each starting with the velocity (1,
    // 2).
    e->Set(-1, 1, 100.0f, 1, &type, Line(0, 0, 0, 0), Line(1, 2, 0, 0), 1000, 1000);
    sys.StepAll();  // clock 40: round(4.0) = 4
    EXPECT_EQ(AliveCount(sys), 4);
    EXPECT_EQ(e->spawned, 4);
    sys.StepAll();  // clock 80: 8 owed, one place left
    EXPECT_EQ(AliveCount(sys), 5);
    // Only real births are counted, so the 3 that found no place stay owed.
    EXPECT_EQ(e->spawned, 5);
    EXPECT_EQ(sys.FindFreeEmitter(), &sys.emitters.data[1]);
    // Two steps moved it once: a particle is not moved in the step that spawns it.
    const Particle& p = sys.particles.data[0];
    EXPECT_FLOAT_EQ(p.vx, 1.0f);
    EXPECT_FLOAT_EQ(p.x, 1.0f);  // stepped once after its spawn
    // Killing the emitters takes their particles with them.
    sys.KillEmitters();
    EXPECT_EQ(AliveCount(sys), 0);
    EXPECT_FALSE(sys.emitters.data[0].flags & 1);
}

TEST(ParticleSystem, ZeroRateThenRaisedPaysWhatIsOwed) {
    CParticleSystem sys;
    sys.Init(100, 1);
    ParticleType type{};
    type.flags = 3;
    type.drag = 1.0f;
    ParticleEmitter* e = sys.FindFreeEmitter();
    e->Set(-1, 1, 0.0f, 1, &type, Line(0, 0, 0, 0), Line(0, 0, 0, 0), 1000, 1000);
    for (int i = 0; i < 10; ++i) sys.StepAll();
    EXPECT_EQ(AliveCount(sys), 0);
    // What is owed is the current rate times the emitter's whole age, less what it has spawned.
    // The new rate therefore counts for the first 400 ms too: 50 * 0.44 = 22.
    e->rate = 50.0f;
    sys.StepAll();  // clock 440: round(22) owed at once
    EXPECT_EQ(AliveCount(sys), 22);
}

TEST(ParticleSystem, TimedEmitterDiesAndParticlesAge) {
    CParticleSystem sys;
    sys.Init(10, 1);
    ParticleType type{};
    type.flags = 3;
    type.drag = 0.5f;
    ParticleEmitter* e = sys.FindFreeEmitter();
    // The emitter lives 80 ms, two steps, and so do its particles. The first one is born at clock
    // 40 and reaches age 80 at clock 120.
    e->Set(80, 1, 25.0f, 1, &type, Line(0, 0, 0, 0), Line(4, 0, 0, 0), 80, 80);
    sys.StepAll();
    sys.StepAll();
    EXPECT_FALSE(e->flags & 1);
    Particle& p = sys.particles.data[0];
    ASSERT_TRUE(p.flags & 1);
    EXPECT_FLOAT_EQ(p.vx, 2.0f);  // dragged once
    sys.StepAll();                // age 80: still alive
    EXPECT_TRUE(p.flags & 1);
    // A particle dies when its age goes past the lifetime, not when it equals it.
    sys.StepAll();  // 120 > 80
    EXPECT_FALSE(p.flags & 1);
}

TEST(ParticleSystem, DrawSkipsNewbornsAndCornersOutsideTheClip) {
    SpritePtr target = makeTarget(20, 20, 0);
    SpritePtr drop = makePic(2, 4, std::vector<uint16_t>(8, 0xFFFF), std::vector<uint8_t>(8, 255), 0);
    TargetScope scope(target.get());
    ParticleType type{};
    type.flags = 3;
    type.scaleStart = type.scaleMiddle = type.scaleEnd = 1.0f;
    type.alphaStart = type.alphaMiddle = 255.0f;
    type.alphaEnd = 127.0f;
    type.sprite = drop.get();
    CParticleSystem sys;
    sys.Init(3, 0);
    // Fills a slot by hand, since this system has no emitters; an age above 0 is needed for the
    // particle to be drawn.
    auto place = [&](int i, float x, float y, int age) {
        Particle& p = sys.particles.data[i];
        p.flags = 1;
        p.type = &type;
        p.x = x;
        p.y = y;
        p.age = age;
        p.lifetime = 1000;
    };
    place(0, 5, 5, 0);     // spawned this step: not drawn
    place(1, 15, 25, 40);  // corner below the clip: not drawn, lives on
    place(2, 10, 10, 40);
    sys.DrawAll({0, 0}, 255, sRect{0, 0, 19, 19});
    // The 2 x 4 picture is centred on (10, 10), so it covers x 9 to 10 and y 8 to 11: 8 pixels. A
    // pixel from either of the other two would fall outside this box.
    EXPECT_EQ(LitInside(target.get(), 20, 9, 8, 11, 12), 8);
    EXPECT_TRUE(sys.particles.data[1].flags & 1);
}

}  // namespace
