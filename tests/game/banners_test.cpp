/*
 * Tests the falling-letter banner and the curved pop-ups by stepping them in 25 ms updates and
 * reading their fields directly. The banner tests build local objects, so they cannot disturb one
 * another. The pop-up tests share the global g_popups pool, which a fixture clears before and
 * after each one. They address records by index, relying on Spawn filling a cleared pool from the
 * front.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/util/helpers.h"
#include "game/hud/big_text.h"
#include "game/hud/flying_popup.h"

namespace {

TEST(BigText, LayoutCentresOnTheScreen) {
    BigText b;
    b.letterCount = 1;
    b.letters[0].width = 31;
    b.Layout(2);
    // Integer division: 769 / 2 gives 384, so a half pixel is dropped.
    EXPECT_FLOAT_EQ(b.letters[0].x, (800 - 31) / 2);
    b.letterCount = 3;
    b.letters[1].width = 20;
    b.letters[2].width = 10;
    b.Layout(4);  // S = 61, two gaps of 4: (800 - 61 - 8) / 2 = 365
    EXPECT_FLOAT_EQ(b.letters[0].x, 365.0f);
    EXPECT_FLOAT_EQ(b.letters[1].x, 365.0f + 31 + 4);
    EXPECT_FLOAT_EQ(b.letters[2].x, 400.0f + 20 + 4);
}

TEST(BigText, EmptyAndOverlongTexts) {
    BigText b;
    b.ShowWithFont(u"", nullptr);
    EXPECT_EQ(b.state, 0);
    // The empty text left the state at 0, so the drop is started by hand.
    b.state = 1;
    b.Update(25);
    EXPECT_EQ(b.state, 2);  // nothing to drop: finished at once

    std::u16string longText(300, u'a');
    b.ShowWithFont(longText.c_str(), nullptr);
    EXPECT_EQ(b.letterCount, BIGTEXT_SIZE - 1);
    EXPECT_EQ(b.text[BIGTEXT_SIZE - 1], 0);
    b.ShowKind(9);  // no such kind: an empty banner
    EXPECT_EQ(b.letterCount, 0);
}

TEST(BigText, StartHeightsRiseWithTheIndex) {
    RandomSeed = RANDOM_SEED_INITIAL;
    BigText b;
    b.ShowWithFont(u"ABCD", nullptr);
    EXPECT_FLOAT_EQ(b.letters[0].y, -50.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.letters[i].state, 1);
        EXPECT_FLOAT_EQ(b.letters[i].velocity, 80.0f);
        EXPECT_LE(b.letters[i].y, -50.0f);
        // Each index widens the random range by 20: letter 3 may start anywhere from -110 to -50,
        // while letter 0 has no range at all.
        EXPECT_GE(b.letters[i].y, -50.0f - 20.0f * i);
    }
}

// A letter from y = -50 falls, bounces with 30 % of its speed, lands, rests
// 350 ms and fades in about sixteen steps.
TEST(BigText, LetterFallsBouncesRestsAndFades) {
    BigLetter l;
    l.state = 1;
    l.y = -50.0f;
    l.velocity = 80.0f;
    int steps = 0, bounces = 0;
    while (l.state == 1 && steps < 1000) {
        const float before = l.velocity;
        l.Update(25);
        ++steps;
        if (l.velocity < 0.0f && before > 0.0f) {
            ++bounces;
            // The step adds 24.5 to the speed before the bounce: entering at 100, a letter leaves
            // upward at 0.3 * 124.5 = 37.35.
            EXPECT_NEAR(-l.velocity, 0.3f * (before + 98.0f * 25 / 100), 0.01f);
            EXPECT_LE(l.y, 300.0f);
        }
    }
    ASSERT_EQ(l.state, 2);
    EXPECT_GE(bounces, 1);
    EXPECT_LE(std::fabs(l.y - 300.0f), 5.0f);
    EXPECT_EQ(l.velocity, 0.0f);
    // Thirteen updates make 325 ms; the one reaching 350 ms is already counted by the fade loop.
    for (int t = 25; t < 350; t += 25) {
        l.Update(25);
        ASSERT_EQ(l.state, 2) << t;
        ASSERT_EQ(l.velocity, 0.0f);
    }
    int fade = 0;
    while (l.state == 2 && fade < 100) {
        l.Update(25);
        ++fade;
    }
    EXPECT_EQ(l.state, 3);
    EXPECT_EQ(fade, 16);  // 255 - v / 30 < 0 once v passes 7650, 490 a step
}

struct PopupTest : ::testing::Test {
    void SetUp() override {
        FlyingPopup::ClearAll();
        // The flight test compares the clock with an absolute 61 * 25, so it must start from zero.
        for (FlyingPopup& p : g_popups) p.clock = 0;
    }
    void TearDown() override { FlyingPopup::ClearAll(); }
};

TEST_F(PopupTest, ControlPointsByStartSide) {
    EXPECT_EQ(g_popups[7].trailLength, POPUP_TRAIL);
    // Starts at x = 299 and 300 straddle the boundary where the control point changes sides.
    FlyingPopup::Spawn(299, 200, 700, 20, POPUP_PLUS);
    FlyingPopup::Spawn(300, 50, 700, 20, POPUP_MINUS);
    FlyingPopup::Spawn(100, 300, 1700, 20, POPUP_MONEY);
    EXPECT_FLOAT_EQ(g_popups[0].controlX, 370.0f);  // 70 + max(300, 160.4)
    EXPECT_FLOAT_EQ(g_popups[0].controlY, 115.0f);
    EXPECT_FLOAT_EQ(g_popups[1].controlX, 0.0f);  // 300 - 300
    EXPECT_FLOAT_EQ(g_popups[1].controlY, 0.0f);  // y0 below 85
    // Here 0.4 of the 1600 px distance, 640, exceeds the minimum of 300.
    EXPECT_FLOAT_EQ(g_popups[2].controlX, 70.0f + 640.0f);
}

TEST_F(PopupTest, FliesOneAndAHalfSecondsThenFreesItsRecord) {
    FlyingPopup::Spawn(400, 400, 100, 20, POPUP_PLUS);
    FlyingPopup& p = g_popups[0];
    // The position is taken before time advances, so update n shows t = (n - 1) * 0.025.
    p.Update(25);
    EXPECT_EQ(p.x, 400);
    EXPECT_EQ(p.y, 400);
    for (int i = 1; i < 41; ++i) p.Update(25);
    // The 41st update drew the head at t = 1.0: the curve's end point.
    EXPECT_NEAR(p.x, 100, 1);
    EXPECT_NEAR(p.y, 20, 1);
    for (int i = 41; i < 60; ++i) p.Update(25);
    EXPECT_TRUE(p.active);
    p.Update(25);  // t passes 1.5 (single precision sums reach it at the 61st step)
    EXPECT_FALSE(p.active);
    EXPECT_EQ(p.clock, 61 * 25);
}

TEST_F(PopupTest, TheHundredAndFirstIsDropped) {
    for (int i = 0; i < POPUP_POOL_SIZE; ++i) FlyingPopup::Spawn(10, 10, 20, 20, POPUP_PLUS);
    FlyingPopup::Spawn(500, 500, 20, 20, POPUP_MINUS);
    for (const FlyingPopup& p : g_popups) EXPECT_EQ(p.type, POPUP_PLUS);
    // Record 42 is freed first, yet 17 must be reused: the lowest free index wins.
    g_popups[42].active = 0;
    g_popups[17].active = 0;
    FlyingPopup::Spawn(500, 500, 20, 20, POPUP_MINUS);
    EXPECT_EQ(g_popups[17].type, POPUP_MINUS);
    EXPECT_EQ(g_popups[42].type, POPUP_PLUS);
}

}  // namespace
