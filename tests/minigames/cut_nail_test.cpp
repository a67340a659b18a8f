// The nails driven by scripted presses and releases: the hit square's
// reach, the grade by cuts and the end by itself, the flying tip's 17
// steps, a release on OK over a nail, and tips of flat or missing pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gr/display.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ui/child_helpers.h"
#include "minigames/mini_game_sprite.h"
#include "minigames/nail_clipping.h"
#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace mgtest;

class CutNailTest : public MiniGameTest {
protected:
    void OpenNails(int n) {
        WritePicture("pics/tail.tga", 32, 16, kDirt);
        WriteText(std::string(kEpisode) + "/MiniGame/cut_nail.ini", CutNailIni(n));
        iniFreeAll();
        Open(MG_CUT_NAIL);
        Step(7);
    }
    // A press and the real release at the point.
    void Click(int px, int py) {
        window->OnMouseMove(0, uiPackPos(px, py));
        window->OnKeyDown(1, uiPackPos(px, py));
        window->OnKeyUp(1, uiPackPos(px, py));
    }
    void CutFirst() { Click(window->spots[0].x + 5, window->spots[0].y + 5); }
};

TEST_F(CutNailTest, ANailIsHitUpToFifteenPixelsOutsideItsPicture) {
    struct Case {
        int dx;
        bool hit;
    };
    for (const Case c : {Case{14, true}, Case{15, true}, Case{16, false}}) {
        SCOPED_TRACE(c.dx);
        OpenNails(2);
        Click(kPawX - c.dx, kPawY + 5);
        EXPECT_EQ(window->cutCount, c.hit ? 1 : 0);
        window->type = MINIGAME_NONE;
    }
}

TEST_F(CutNailTest, TwoCutsAreMediumThreeGoodAndANakedPawEndsAGoodGame) {
    struct Case {
        int nails;
        int result[4];      // after each cut
        int countdown[4];   // a step after each cut
    };
    const Case cases[] = {
        {2, {MG_BAD, MG_MEDIUM}, {-1, -1}},
        {3, {MG_BAD, MG_MEDIUM, MG_GOOD}, {-1, -1, 255}},
        {4, {MG_BAD, MG_MEDIUM, MG_GOOD, MG_GOOD}, {-1, -1, -1, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nails);
        OpenNails(c.nails);
        for (int i = 0; i < c.nails; ++i) {
            SCOPED_TRACE(i);
            CutFirst();
            EXPECT_EQ(window->spots.count, c.nails - i - 1);
            EXPECT_EQ(window->result, c.result[i]);
            EXPECT_EQ(window->avatar.mood, c.result[i]);
            Step(1);
            EXPECT_EQ(window->endCountdown, c.countdown[i]);
        }
        Step(8);  // 35 a step: the countdown is over in 8
        EXPECT_EQ(window->closing, c.nails > 2 ? 1 : 0);
        window->type = MINIGAME_NONE;
        window->endCountdown = -1;
    }
}

TEST_F(CutNailTest, TheTipFliesSeventeenStepsAndTheOkReleaseCutsNothing) {
    OpenNails(2);
    CutFirst();
    const NailClipping& tip = window->clippings[0];
    ASSERT_EQ(tip.active, 1);
    EXPECT_EQ(tip.alpha, 256);
    Step(17);
    EXPECT_EQ(tip.active, 1);
    EXPECT_EQ(tip.alpha, 1);
    Step(1);
    EXPECT_EQ(tip.active, 0);
    // A release on OK ends the game even with a nail under the pointer.
    window->spots[0].x = 600;
    window->spots[0].y = 500;
    Click(610, 505);
    EXPECT_EQ(window->spots.count, 1);
    EXPECT_EQ(window->endCountdown, 255);
}

// The tip starts at the nail and circles away from it; flat, tiny and
// missing pictures fly without NaN corners and draw nothing when their
// half-diagonal is 0.
TEST_F(CutNailTest, TipsOfFlatTinyOrMissingPicturesStayFinite) {
    WritePicture("pics/flat.tga", 3, 1, kDirt);
    WritePicture("pics/dot.tga", 1, 1, kDirt);
    struct Case {
        const char* picture;
        int radius;
    };
    for (const Case c : {Case{"pics/tail.tga", 17}, Case{"pics/flat.tga", 1}, Case{"pics/dot.tga", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.picture);
        WritePicture("pics/tail.tga", 32, 16, kDirt);
        CSprite* s = *c.picture ? mgLoadSprite(c.picture) : nullptr;
        NailClipping tip;
        tip.Reset(-1);
        tip.Start(100, 100, s);
        const int w = s ? s->width : 0, h = s ? s->height : 0;
        // On the circle at the start: the path centre is (-100, 50) away.
        EXPECT_NEAR(tip.centreX + cosf(tip.orbitAngle) * tip.radius, 100 + w / 2, 0.01f);
        EXPECT_NEAR(tip.centreY - sinf(tip.orbitAngle) * tip.radius, 100 + h / 2, 0.01f);
        EXPECT_EQ(tip.CornerRadius(), c.radius);
        for (int i = 0; i < 5; ++i) tip.Update(25);
        for (const auto& k : tip.corners) {
            EXPECT_LT(std::abs(k[0]), 1000);
            EXPECT_LT(std::abs(k[1]), 1000);
        }
        tip.Draw();
        mgReleaseSprite(&s);
    }
}

}  // namespace
