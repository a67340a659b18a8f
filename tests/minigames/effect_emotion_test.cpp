// The result burst: spawning from the game's generator, the rise, sink and
// circle of its particles, their fade and the burst's end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/util/helpers.h"
#include "minigames/effect_emotion.h"

namespace {

// Fills in the caller's burst and hands back its address, so that Start can be chained on. The
// shared RandomSeed is reset here because Start draws from that generator; without this the
// particles would depend on which tests ran before.
CEffectEmotion* Burst(CEffectEmotion& b, int number, float speed, float radiusMax) {
    b.posCenterX = 400;
    b.posCenterY = 300;
    b.Number = number;
    b.Speed = speed;
    b.RadiusMax = radiusMax;
    RandomSeed = RANDOM_SEED_INITIAL;
    return &b;
}

TEST(EffectEmotion, AFixedSeedGivesTheSameFirstParticle) {
    CEffectEmotion b;
    Burst(b, 1, 5.0f, 140.0f)->Start(1);
    ASSERT_EQ(b.particles.count, 1);
    const EmotionParticle& e = b.particles[0];
    // Drawn in the order radius, angle, scale, rise, delay base, delay, phase.
    RandomSeed = RANDOM_SEED_INITIAL;
    // Replays the draws that Start made, from the same seed. Each call moves the generator on, so
    // swapping, adding or dropping one changes every later value. The fourth draw also depends on
    // the first: its lower bound is r1 + 20.
    const int r1 = RandomRange(0, 100);
    const float a = (float)RandomRange(0, 628) / 100.0f;
    const float scale = (float)RandomRange(60, 100) / 100.0f;
    const int r4 = RandomRange(r1 + 20, 140);
    const int d = RandomRange(0, 4);
    const int delay = RandomRange(d, d + 4);
    const float phase = (float)RandomRange(0, 628) / 100.0f;
    EXPECT_EQ(e.x0, (int)(400.0f + (float)r1 * cosf(a)));
    EXPECT_EQ(e.y0, (int)(300.0f - (float)r1 * sinf(a)));
    EXPECT_EQ(e.x1, e.x0);
    // The angle 1.57 is almost a quarter turn, so the sine is almost 1 and the target lies about
    // r4 pixels straight above the centre: an r4 of 70 gives a y near 230.
    EXPECT_EQ(e.y1, (int)(300.0f - (float)r4 * sinf(1.57f)));
    EXPECT_FLOAT_EQ(e.scale, scale);
    EXPECT_EQ(e.delay, delay);
    EXPECT_FLOAT_EQ(e.phase, phase);
    EXPECT_EQ(e.alpha, 1);
    EXPECT_EQ(e.kind, 1);
    EXPECT_EQ(b.kind, 1);
    // The whole first particle of this seed, as a regression check.
    EXPECT_EQ(e.x0 * 1000 + e.y0, 440 * 1000 + 329);
}

TEST(EffectEmotion, GoodRisesBadSinksBothSwayWithinFifteenPixelsAndEnd) {
    for (const int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        CEffectEmotion b;
        Burst(b, 12, 5.0f, 140.0f)->Start(kind);
        int steps = 0;
        // The cap of 500 turns a burst that never ends into a failed check below instead of a
        // hang.
        while (!b.IsIdle() && steps < 500) {
            for (const EmotionParticle& e : b.particles) {
                EXPECT_LE(std::abs(e.x - e.x0), 15);
                // Screen y grows downwards, so a rising particle has a y at or below its start
                // value.
                if (kind == 1) EXPECT_LE(e.y, e.y0);
                else EXPECT_GE(e.y, e.y0);
            }
            // Position and delay are taken before Update, which can empty the list. Only a
            // particle whose delay had already run out is held to the 1 to 5 pixels a step.
            const int before = b.particles.count ? b.particles[0].y : 0;
            const int delayBefore = b.particles.count ? b.particles[0].delay : 0;
            b.Update(25);
            ++steps;
            if (b.particles.count && delayBefore == 0) {
                const int moved = std::abs(b.particles[0].y - before);
                EXPECT_GE(moved, 1);
                EXPECT_LE(moved, 5);
            }
        }
        EXPECT_TRUE(b.IsIdle());
        EXPECT_EQ(b.kind, 0);
        EXPECT_GT(steps, 10);
        EXPECT_LT(steps, 60);
    }
}

TEST(EffectEmotion, MediumEndsFiftyStepsAfterItsLongestDelay) {
    for (const int number : {1, 5, 16}) {
        SCOPED_TRACE(number);
        CEffectEmotion b;
        Burst(b, number, 3.0f, 120.0f)->Start(2);
        int longest = 0;
        // The particle that waits longest finishes last, whatever the number of particles: with a
        // longest delay of 3 the burst takes 53 steps.
        for (const EmotionParticle& e : b.particles) longest = e.delay > longest ? e.delay : longest;
        int steps = 0;
        while (!b.IsIdle() && steps < 500) {
            b.Update(25);
            ++steps;
        }
        EXPECT_EQ(steps, longest + 50);
    }
}

TEST(EffectEmotion, AlphaClimbsByTwentyThenIsOpaqueOnTheThirteenthStep) {
    CEffectEmotion b;
    Burst(b, 1, 3.0f, 200.0f)->Start(1);
    EmotionParticle& e = b.particles[0];
    // The drawn delay is cleared so that the fade starts on the first Update and the table below
    // lines up.
    e.delay = 0;
    // Alpha starts at 1, so twelve steps reach 1 + 12 * 20 = 241; the next would give 261 and is
    // held at 255, and status turns to 1 on that same step.
    const int want[] = {21, 41, 61, 81, 101, 121, 141, 161, 181, 201, 221, 241, 255};
    for (int i = 0; i < 13; ++i) {
        b.Update(25);
        ASSERT_EQ(b.particles[0].alpha, want[i]) << "step " << i + 1;
        EXPECT_EQ(b.particles[0].status, i < 12 ? -1 : 1);
    }
}

// No speed or no way to go: the particle is done after one step instead
// of dividing by zero, and a later burst still starts.
TEST(EffectEmotion, ABurstWithoutSpeedOrWayEndsAfterOneStep) {
    struct Case {
        float speed, radiusMax;
        int number, kind;
        // True where Start creates nothing to run: a number of 0, or the kind 7.
        bool idleAtOnce;
    };
    for (const Case c : {Case{0.0f, 140.0f, 10, 1, false}, Case{-2.0f, 140.0f, 10, 3, false},
                         Case{5.0f, 140.0f, 0, 1, true}, Case{5.0f, 140.0f, 4, 7, true}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.number << " " << c.kind);
        CEffectEmotion b;
        Burst(b, c.number, c.speed, c.radiusMax)->Start(c.kind);
        EXPECT_EQ(b.IsIdle(), c.idleAtOnce);
        for (const EmotionParticle& e : b.particles) EXPECT_EQ(e.vy, 0.0f);
        b.Update(25);
        EXPECT_TRUE(b.IsIdle());
        // The same object is used again with a working speed and number, which shows that the
        // ended burst leaves nothing behind that blocks a new Start.
        b.Speed = 4.0f;
        b.Number = 3;
        b.Start(2);
        EXPECT_FALSE(b.IsIdle());
    }
}

TEST(EffectEmotion, ANewStartReplacesTheRunningBurst) {
    CEffectEmotion b;
    Burst(b, 8, 4.0f, 140.0f)->Start(1);
    b.Update(25);
    b.Number = 3;
    b.Start(3);
    // Three, not eleven: Start drops the eight running particles before it adds its own.
    EXPECT_EQ(b.particles.count, 3);
    EXPECT_EQ(b.kind, 3);
    for (const EmotionParticle& e : b.particles) EXPECT_EQ(e.kind, 3);
}

}  // namespace
