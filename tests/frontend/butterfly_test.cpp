// The main menu's butterfly: its path table, the generator's picks, the
// flight, landing, resting, the wings and the click that starts it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gr/load_sprite.h"
#include "frontend/butterfly_panel.h"
#include "main_menu_test_util.h"

namespace {

using namespace mmtest;

// Fixture for the panel. The wing strip is written before a test constructs the panel, because the
// constructor already loads the sprite.
class Butterfly : public MenuTest {
protected:
    void SetUp() override {
        // 48 rows divided by six images gives 8 rows each.
        MenuTest::SetUp();
        // A strip of six 10x8 images.
        WriteFile("data/fx/butterflies/blue_small.tga", Tga32(10, 48, 40, 80, 240));
    }
    // Puts the butterfly at rest at (x, y) with a rest of restMs ahead.
    static void Rest(UI_ButterflyPanel_MM& b, float x, float y, int restMs) {
        // Only the flight and rest fields change. No random number is drawn and toSpot stays, so
        // the next take-off is still predictable.
        b.flying = 0;
        b.x = x;
        b.y = y;
        b.restTimerMs = 0;
        b.restMs = restMs;
    }
};

float Dist(sPointF a, sPointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Pins down the 25 paths between five spots: exact ends and counts, then limits on the spacing and
// on the distance from the spots.
TEST_F(Butterfly, PathTableHasTheCountsEndsAndSpacing) {
    UI_ButterflyPanel_MM b;
    // Row f * 5 + t holds the first and the last point of the path from f to t. Path 1 to 2 is row
    // 7: from (135, 287) to (287, 264).
    const int firstLast[25][4] = {
        {21, 547, 27, 542},   {16, 544, 130, 300},  {25, 545, 301, 270},  {24, 546, 475, 499},  {23, 547, 272, 509},
        {122, 299, 17, 556},  {133, 287, 136, 297}, {135, 287, 287, 264}, {142, 288, 479, 497}, {142, 307, 276, 509},
        {281, 261, 22, 553},  {290, 255, 143, 292}, {288, 257, 297, 261}, {304, 259, 479, 489}, {292, 281, 275, 504},
        {480, 484, 19, 553},  {463, 494, 138, 295}, {466, 491, 300, 265}, {486, 486, 481, 488}, {474, 485, 281, 510},
        {264, 504, 15, 555},  {275, 501, 140, 299}, {268, 506, 304, 258}, {281, 503, 476, 498}, {264, 518, 277, 513},
    };
    // The rows add up to 182, 124, 150, 121 and 140, together 717, which BUTTERFLY_POINTS has to
    // match.
    const int counts[5][5] = {
        {87, 19, 27, 31, 18}, {20, 38, 17, 30, 19}, {26, 13, 73, 22, 16}, {33, 26, 25, 23, 14}, {21, 23, 20, 15, 61}};
    int total = 0;
    for (int f = 0; f < 5; ++f)
        for (int t = 0; t < 5; ++t) {
            const ButterflyPath& p = b.paths[f][t];
            ASSERT_EQ(p.count, counts[f][t]) << f << t;
            total += p.count;
            const int* e = firstLast[f * 5 + t];
            EXPECT_EQ(p[0].x, e[0]) << f << t;
            EXPECT_EQ(p[0].y, e[1]) << f << t;
            EXPECT_EQ(p[p.count - 1].x, e[2]) << f << t;
            EXPECT_EQ(p[p.count - 1].y, e[3]) << f << t;
            const float start = Dist(p[0], b.spots[f]), end = Dist(p[p.count - 1], b.spots[t]);
            // A path does not begin on its spot but one short hop away from it.
            EXPECT_GE(start, 11.0f) << f << t;
            EXPECT_LE(start, 16.5f) << f << t;
            EXPECT_LE(end, (f == 0 && t == 0) ? 20.0f : 12.1f) << f << t;  // [4][2] ends 12.04 away
            for (int i = 1; i < p.count; ++i) {
                EXPECT_EQ(p[i].x, std::floor(p[i].x));
                const float d = Dist(p[i - 1], p[i]);
                // At 200 px a second a 25 ms step covers 5 px, so with gaps of at least 11 px a
                // normal step passes no more than one point.
                EXPECT_GE(d, 11.0f) << f << t << " point " << i;
                EXPECT_LE(d, 30.0f) << f << t << " point " << i;
            }
        }
    EXPECT_EQ(total, BUTTERFLY_POINTS);

    // One path in full, all 17 points that counts[1][2] promises, to catch errors in the middle
    // that ends and spacing would let through.
    const float given12[17][2] = {{135, 287}, {137, 270}, {139, 255}, {143, 241}, {150, 229}, {160, 219},
                                  {171, 213}, {184, 210}, {196, 208}, {208, 210}, {220, 213}, {233, 217},
                                  {247, 225}, {261, 236}, {270, 245}, {280, 255}, {287, 264}};
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(b.paths[1][2][i].x, given12[i][0]) << i;
        EXPECT_EQ(b.paths[1][2][i].y, given12[i][1]) << i;
    }
    EXPECT_EQ(b.paths[2][1][6].x, 215);
    EXPECT_EQ(b.paths[2][1][6].y, 264);
    EXPECT_EQ(b.paths[3][4][7].x, 364);
    EXPECT_EQ(b.paths[3][4][7].y, 470);

    // The long loops over the picture.
    auto box = [&](int s, float* x0, float* y0, float* x1, float* y1) {
        *x0 = *y0 = 1e9f, *x1 = *y1 = -1e9f;
        // A path from a spot back to itself; its bounding box shows how far the loop swings out.
        for (const sPointF& q : b.paths[s][s]) {
            *x0 = std::min(*x0, q.x), *y0 = std::min(*y0, q.y);
            *x1 = std::max(*x1, q.x), *y1 = std::max(*y1, q.y);
        }
    };
    float x0, y0, x1, y1;
    box(0, &x0, &y0, &x1, &y1);
    EXPECT_EQ(x1, 707);
    EXPECT_EQ(y0, 221);
    box(2, &x0, &y0, &x1, &y1);
    EXPECT_EQ(x0, 61);
    EXPECT_EQ(x1, 425);
    EXPECT_EQ(y0, 159);
    EXPECT_EQ(y1, 465);
}

// The constructor draws four numbers in a fixed order: where to stand, from, to and the rest
// length. The place it stands on and the start of its path are separate draws and may differ.
TEST_F(Butterfly, AFreshStartStandsOnTheFirstDrawAndFliesTheNextTwo) {
    UI_ButterflyPanel_MM b;
    // Qualified because the panel has an x of its own, the butterfly's position, which hides the
    // window's.
    EXPECT_EQ(b.UIWnd::x, 0);
    EXPECT_EQ(b.xs, 800);
    EXPECT_EQ(b.ys, 600);
    EXPECT_EQ(b.state, 1);
    const int stood = kRand[0] % 5;
    EXPECT_EQ(b.x, b.spots[stood].x);
    EXPECT_EQ(b.y, b.spots[stood].y);
    EXPECT_EQ(b.fromSpot, kRand[1] % 5);
    EXPECT_EQ(b.toSpot, kRand[2] % 5);
    // The rest lasts from 1500 to 5499 ms.
    EXPECT_EQ(b.restMs, kRand[3] % 4000 + 1500);
    EXPECT_EQ(b.flying, 1);
    EXPECT_EQ(b.nextPoint, 0);
    EXPECT_EQ(b.speed, 200.0f);
    // 300 frames over 6 images show each one for 50.
    EXPECT_EQ(grGetFrameCount(b.sprite), 300);
    EXPECT_EQ(grGetImageCount(b.sprite), 6);
}

TEST_F(Butterfly, ALongStepPassesSeveralPointsAndLandsOnTheLastOne) {
    UI_ButterflyPanel_MM b;
    b.fromSpot = 2;
    b.toSpot = 1;  // 13 points, about 158 px
    b.nextPoint = 0;
    b.flying = 1;
    const sPointF first = b.paths[2][1][0];
    b.x = first.x;
    b.y = first.y;
    // 158 px over 12 gaps is about 13 px a gap, so 60 px passes four points in a single step.
    // Moving by only one point per update would fail here.
    b.Update(300);  // 60 px
    EXPECT_EQ(b.flying, 1);
    EXPECT_GE(b.nextPoint, 4);
    EXPECT_EQ(b.mirrored, 0);  // it flies to the left
    // Four steps cover up to 240 px, more than the path. The loop ends at the landing, before any
    // rest time is counted.
    for (int i = 0; i < 3 && b.flying; ++i) b.Update(300);
    EXPECT_EQ(b.flying, 0);
    EXPECT_EQ(b.x, 143.0f);  // the path's last point, not the spot (134, 298)
    EXPECT_EQ(b.y, 292.0f);
    // What is left of the landing step is not added to the rest.
    EXPECT_EQ(b.restTimerMs, 0);
}

// A step of 0 ms must not even move on to the next point.
TEST_F(Butterfly, AStepOfNothingMovesNothing) {
    UI_ButterflyPanel_MM b;
    const float x = b.x, y = b.y;
    const int next = b.nextPoint;
    b.Update(0);
    EXPECT_EQ(b.x, x);
    EXPECT_EQ(b.y, y);
    EXPECT_EQ(b.nextPoint, next);
}

TEST_F(Butterfly, RestEndsOnlyAboveItsLengthAndTheWingsShowTheLastImage) {
    UI_ButterflyPanel_MM b;
    Rest(b, 300, 300, 1500);
    // 60 steps of 25 ms make exactly 1500, and the rest ends only when the timer exceeds its
    // length.
    for (int i = 0; i < 60; ++i) b.Update(25);
    EXPECT_EQ(b.restTimerMs, 1500);
    EXPECT_EQ(b.flying, 0);
    // At rest the wing clock stops at 299, the last frame, instead of wrapping; 299 / 50 gives
    // image 5.
    EXPECT_EQ(b.animMs, 299);
    EXPECT_EQ(SpriteFrameAt(b.sprite, b.animMs), 5);
    // Saved because take-off draws a new target; the old one becomes the start of the next path.
    const int to = b.toSpot;
    b.Update(25);
    EXPECT_EQ(b.flying, 1);
    EXPECT_EQ(b.fromSpot, to);
    EXPECT_EQ(b.nextPoint, 0);
    EXPECT_EQ(b.restTimerMs, 0);
    // The constructor used draws 0 to 3, so take-off continues with 4 and 5.
    EXPECT_EQ(b.toSpot, kRand[4] % 5);
    EXPECT_EQ(b.restMs, kRand[5] % 4000 + 1500);
    // Flying, the wing clock runs through the 300 frames of one beat.
    b.Update(25);
    // The clock wraps to 24; the take-off step itself left it at 299.
    EXPECT_EQ(b.animMs, (299 + 25) % 300);
}

TEST_F(Butterfly, AClickCloserThanThirtyPixelsStartsARestingButterfly) {
    const struct {
        uint32_t key;
        int dx, dy;
        bool flying;  // the butterfly was already flying
        bool takesOff;
    } cases[] = {
        {UIKEY_LBUTTON, 29, 0, false, true},  {UIKEY_LBUTTON, 30, 0, false, false},
        {UIKEY_LBUTTON, 18, 24, false, false},  // exactly 30
        {UIKEY_LBUTTON, 17, -24, false, true},  // 29.4
        {UIKEY_RBUTTON, 0, 0, false, false},    {UIKEY_LBUTTON, 0, 0, true, false},
    };
    for (const auto& c : cases) {
        // The same seed for each case, so the rest length drawn at take-off does not depend on the
        // cases before.
        FrontRandReset(1);
        UI_ButterflyPanel_MM b;
        // The rounding counts: a click at x 230 is 29.6 px from 200.4 but 30 from the rounded 200,
        // and must not start the flight.
        Rest(b, 200.4f, 300.4f, 5000);  // rounds to (200, 300)
        if (c.flying) b.flying = 1;
        const int restBefore = b.restMs;
        EXPECT_EQ(b.OnKeyDown(c.key, uiPackPos(200 + c.dx, 300 + c.dy)), 0);  // never consumed
        EXPECT_EQ(b.flying == 1, c.takesOff || c.flying) << c.dx << "," << c.dy;
        // A new rest length is drawn only at take-off. For a butterfly already in the air the
        // unchanged value shows that the click picked no new path.
        EXPECT_EQ(b.restMs != restBefore, c.takesOff) << c.dx << "," << c.dy;
    }
}

TEST_F(Butterfly, TheLongestLoopTakesAboutEightSeconds) {
    UI_ButterflyPanel_MM b;
    b.fromSpot = 0;
    b.toSpot = 0;
    b.nextPoint = 0;
    b.flying = 1;
    b.x = b.paths[0][0][0].x;
    b.y = b.paths[0][0][0].y;
    int ms = 0;
    int rightSteps = 0;
    // The time limit keeps the test from hanging if the butterfly never lands.
    while (b.flying && ms < 20000) {
        b.Update(25);
        ms += 25;
        // mirrored is 0 or 1, so the sum counts the steps flown with the mirrored picture.
        rightSteps += b.mirrored;
    }
    // At 200 px a second the two limits stand for a path between 1500 and 1800 px long.
    EXPECT_GT(ms, 7500);
    EXPECT_LT(ms, 9000);
    EXPECT_GT(rightSteps, 100);  // out to the right: the picture is mirrored
    b.Draw();
}

}  // namespace
