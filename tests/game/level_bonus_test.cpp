#include <gtest/gtest.h>

#include "game/objects/level_bonus.h"

namespace {

int XY(int x, int y) { return (x & 0xFFFF) | (y << 16); }

int StepsUntil(LevelBonus& b, bool (*done)(const LevelBonus&)) {
    int n = 0;
    while (!done(b) && n < 1000) {
        b.Update(25);
        ++n;
    }
    return n;
}

// Placed, it appears over 34 steps; found, it fades 26 steps and bursts 11
// more; left alone past its life, it vanishes in 11 steps.
TEST(LevelBonus, LifeInSteps) {
    LevelBonus b;
    b.Place(100, 200, 4, 3000);
    EXPECT_EQ(b.appear, 1);
    b.Update(25);
    EXPECT_EQ(b.clock, 0);  // the first update only starts the appearance
    EXPECT_EQ(b.alpha, 0);
    EXPECT_EQ(StepsUntil(b, [](const LevelBonus& x) { return x.appear == 0; }), 34);
    EXPECT_FLOAT_EQ(b.scale, 1.0f);

    b.Found();
    EXPECT_EQ(StepsUntil(b, [](const LevelBonus& x) { return x.found == 2; }), 26);
    EXPECT_EQ(StepsUntil(b, [](const LevelBonus& x) { return x.found == 0; }), 11);

    b.Place(100, 200, 4, 500);
    b.Update(25);
    const int vanishStart = StepsUntil(b, [](const LevelBonus& x) { return x.vanish == 1; });
    EXPECT_EQ(vanishStart, 20);  // clock reaches 500
    // Eleven steps in all: the one that starts the vanishing grows it too.
    EXPECT_EQ(StepsUntil(b, [](const LevelBonus& x) { return x.vanish == 2; }), 10);
}

TEST(LevelBonus, ClaimRules) {
    struct Case {
        const char* what;
        int found, vanish, collect;
        bool pressFirst;
        int releaseButton;
        bool overIt;
        int wantCollect;
    };
    const Case cases[] = {
        {"press anywhere, release over it", 0, 0, 0, true, 1, true, 2},
        {"no press before", 0, 0, 0, false, 1, true, 0},
        {"right button", 0, 0, 0, true, 2, true, 0},
        {"not hovered", 0, 0, 0, true, 1, false, 0},
        {"being picked up", 1, 0, 0, true, 1, true, 0},
        {"vanishing", 0, 1, 0, true, 1, true, 0},
        {"claimed already", 0, 0, 1, true, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBonus b;
        b.hitWidth = b.hitHeight = 20;
        b.Place(300, 300, 2, 10000);
        b.Update(25);  // appearing: still claimable
        b.found = c.found;
        b.vanish = c.vanish;
        b.collect = c.collect;
        b.OnMouseMove(0, c.overIt ? XY(314, 314) : XY(316, 300));
        if (c.pressFirst) b.OnKeyDown(1, XY(10, 10));
        b.OnKeyUp(c.releaseButton, XY(0, 0));
        EXPECT_EQ(b.collect, c.wantCollect);
        EXPECT_EQ(b.pressed, 0);  // a release always clears the press
    }
}

TEST(LevelBonus, AsksAgainEvery500msAndNeverVanishesWhileClaimed) {
    LevelBonus b;
    b.Place(0, 0, 1, 100);
    b.Update(25);
    b.collect = 1;
    int asked = -1;
    for (int i = 0; i < 30 && asked < 0; ++i) {
        b.Update(25);
        if (b.collect == 2) asked = b.clock;
    }
    EXPECT_EQ(asked, 500);
    for (int i = 0; i < 400; ++i) b.Update(25);
    EXPECT_EQ(b.vanish, 0);
}

}  // namespace
