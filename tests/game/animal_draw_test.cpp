// Animal drawing through a draw-call recorder: the linker hands every
// stretched sprite draw and every scaled text draw of the game's code to
// the recorder below (see animals.cmake), which keeps the call and then
// draws as usual.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gr/blit.h"
#include "engine/gr/font.h"
#include "tests/game/animal_fixture.h"

using namespace animaltest;

namespace {

// One recorded sprite draw. The source rectangle is not kept. The fields are filled by position in
// the wrapper below, so their order must match the list there.
struct SpriteCall {
    sMaterial material;
    int x, y, w, h;
    CSprite* sprite;
    sColor colour;
    int frame;
};

struct TextCall {
    int x, y;
    sColor colour;
};

// Calls are kept in drawing order, which the tail test relies on. The lists grow with each draw,
// so a test clears them right before the draw it wants to count.
std::vector<SpriteCall> g_sprites;
std::vector<TextCall> g_texts;

}  // namespace

extern "C" {
// With the linker's wrap option, calls to a symbol go to __wrap_ plus its name, and __real_ plus
// its name reaches the original. The names here contain the mangled C++ name, parameter types
// included, so a changed signature means changing them too. The extern "C" block keeps the
// compiler from mangling them a second time.
void __real__Z16grDrawMatStretch9sMaterialiiiiP7CSpriteiiii6sColori(sMaterial, int, int, int, int, CSprite*, int, int,
                                                                      int, int, sColor, int);
void __wrap__Z16grDrawMatStretch9sMaterialiiiiP7CSpriteiiii6sColori(sMaterial m, int x, int y, int w, int h,
                                                                      CSprite* s, int sx, int sy, int sw, int sh,
                                                                      sColor c, int frame) {
    g_sprites.push_back(SpriteCall{m, x, y, w, h, s, c, frame});
    __real__Z16grDrawMatStretch9sMaterialiiiiP7CSpriteiiii6sColori(m, x, y, w, h, s, sx, sy, sw, sh, c, frame);
}
void __real__Z16grDrawTextScaled9sMaterialP10CGraphFontiiffPKDs6sColoriii(sMaterial, CGraphFont*, int, int, float,
                                                                            float, const char16_t*, sColor, int, int,
                                                                            int);
void __wrap__Z16grDrawTextScaled9sMaterialP10CGraphFontiiffPKDs6sColoriii(sMaterial m, CGraphFont* f, int x, int y,
                                                                            float sx, float sy, const char16_t* t,
                                                                            sColor c, int style, int xa, int ya) {
    // The position and colour are stored before the arguments are passed on unchanged; the string
    // and its scale are not recorded.
    g_texts.push_back(TextCall{x, y, c});
    __real__Z16grDrawTextScaled9sMaterialP10CGraphFontiiffPKDs6sColoriii(m, f, x, y, sx, sy, t, c, style, xa, ya);
}
}

namespace {

class AnimalDrawTest : public AnimalTest {
protected:
    void SetUp() override {
        AnimalTest::SetUp();
        // Cleared after the base set-up, so anything drawn there is not counted.
        g_sprites.clear();
        g_texts.clear();
    }

    // Matches by sprite pointer and keeps the drawing order. The result holds copies, so it stays
    // valid after g_sprites is cleared.
    std::vector<SpriteCall> Of(CSprite* s) const {
        std::vector<SpriteCall> out;
        for (const SpriteCall& c : g_sprites)
            if (c.sprite == s) out.push_back(c);
        return out;
    }

    // The animal in its cage with a running request of kind k and its
    // bubble popped up.
    void Waiting(int k) {
        MakePark();
        Drop(cage);
        RunRequest(k, 0.0f);
        // Full scale makes the sizes and offsets in the tests exact pixel numbers; a bubble still
        // popping up would shrink or stretch them.
        animal->bubbleScale = 1.0f;
        animal->DrawRequestBubble(400, 300);  // the first draw picks the icon
        g_sprites.clear();
    }

    // One frame's passes; the cage draws its animal in pass 4 and the
    // animal's bubble in pass 1 while it is not carried.
    void Frame() {
        // The passes run in this order over the whole list, so a body or bubble drawn both by the
        // animal itself and by its cage would show up as two calls.
        for (int pass : {5, 0, 7, 6, 4, 1, 9, 8, 2}) {
            head->SetDrawPassAll(pass);
            head->Draw(0);
        }
    }
};

}  // namespace

// Red rises to full by 0.42 while green stays at 255, then green falls to 0 at 1. At 0.21 red is
// half, 127; at 0.71 half of the remaining 0.58 has passed, so green is 128. The frame is the wait
// times 6, cut to a whole number: 0.71 x 6 = 4.26 gives 4.
TEST_F(AnimalDrawTest, BarColourAndFrameFollowTheWait) {
    struct Case {
        float f;
        int r, g;
        int frame;  // of 25, the last 19 unused
    } cases[] = {{0.0f, 0, 255, 0}, {0.21f, 127, 255, 1}, {0.42f, 255, 255, 2}, {0.71f, 255, 128, 4},
                 {1.0f, 255, 0, 6}};
    Waiting(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        g_sprites.clear();
        animal->impatience = c.f;
        animal->DrawRequestBubble(400, 300);
        const auto bar = Of(animal->sprBarTimeSquare);
        ASSERT_EQ(bar.size(), 2u);
        // An opaque black frame one pixel around, then the bar in its colour.
        EXPECT_EQ(bar[0].colour, sColor(0, 0, 0, 255));
        EXPECT_EQ(bar[0].w, 12);
        EXPECT_EQ(bar[0].h, 6);
        EXPECT_EQ(bar[1].colour, sColor(c.r, c.g, 0, 255));
        EXPECT_EQ(bar[1].w, 10);
        EXPECT_EQ(bar[1].h, 4);
        // With the bubble at (400, 300) the bar's corner is at (393, 298). The black frame is the
        // first of the two calls, so the bar is painted on top of it.
        EXPECT_EQ(bar[1].x, 400 - 5 - 2);
        EXPECT_EQ(bar[1].y, 300 - 2 - 1 + 1);
        EXPECT_EQ(bar[0].frame, c.frame);
        EXPECT_EQ(bar[1].frame, c.frame);
        EXPECT_EQ(bar[1].material.Value(), sMaterial(2, 4, 1, 30).Value());
    }
    // While pausing the bar is full and white and the bubble asks.
    g_sprites.clear();
    // The wait is still 1 from the last row, where the bar was red, so white can come from nothing
    // but the pause.
    animal->pausing = 1;
    animal->DrawRequestBubble(400, 300);
    const auto bar = Of(animal->sprBarTimeSquare);
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[1].colour, sColor(255, 255, 255, 255));
    EXPECT_EQ(bar[1].frame, 6);
    EXPECT_EQ(Of(animal->sprQuest).size(), 1u);
}

TEST_F(AnimalDrawTest, AShortBarShowsItsFirstFrame) {
    // The picture must be named before Waiting makes the park. With this strip the frame stays 0
    // at each wait, where the 25-frame one would show 0, 3 and 6.
    WriteParam("pics/short.tga|10|10", "pics/round.tga|25|25");
    Waiting(6);
    for (float f : {0.0f, 0.5f, 1.0f}) {
        g_sprites.clear();
        animal->impatience = f;
        animal->DrawRequestBubble(400, 300);
        const auto bar = Of(animal->sprBarTimeSquare);
        ASSERT_EQ(bar.size(), 2u);
        EXPECT_EQ(bar[1].frame, 0) << f;
    }
}

// The counter selects a sideways shift that jumps about instead of growing: 9 moves the icon 5
// right, to x = 399, and 12 moves it 3 left, to 391. The shift is applied while drawing and is not
// added to bubbleX, so it cannot build up from frame to frame.
TEST_F(AnimalDrawTest, TheBubbleShakes) {
    struct Case {
        int counter;
        int dx;
    } cases[] = {{0, 0}, {1, 0}, {3, 2}, {6, 0}, {9, 5}, {12, -3}, {15, 4}, {18, 1}, {36, -2}};
    Waiting(6);
    // Read after Waiting, because the icon is chosen by the first draw of a request.
    CSprite* icon = animal->bubbleIcon;
    ASSERT_NE(icon, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        g_sprites.clear();
        animal->shakeCounter = c.counter;
        animal->DrawRequestBubble(400, 300);
        const auto drawn = Of(icon);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].x, 400 + c.dx - 4 - 2);
        EXPECT_EQ(animal->bubbleX, 400);  // the remembered point does not shake
    }
}

TEST_F(AnimalDrawTest, BodyAndBubbleOnceAFrame) {
    struct Case {
        const char* what;
        bool carried;
        int bodies, moves, icons;
    } cases[] = {{"in its cage", false, 1, 0, 1}, {"carried", true, 0, 1, 1}};
    // The carried row has to stay last: the code after the loop ends that drag and goes on with
    // the same animal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (head) delete head;
        head = nullptr;
        Waiting(1);
        // Both pictures are fetched before the drag begins, so the counts refer to the status the
        // animal had in its cage.
        CSprite* body = animal->StatusAt(animal->status).normal;
        CSprite* move = animal->StatusAt(animal->status).move;
        if (c.carried) {
            animal->BeginDrag(1, uiPackPos(400, 300));
            ASSERT_EQ(animal->dragged, 1);
        }
        g_sprites.clear();
        Frame();
        EXPECT_EQ(Of(body).size(), (size_t)c.bodies);
        EXPECT_EQ(Of(move).size(), (size_t)c.moves);
        EXPECT_EQ(Of(animal->bubbleIcon).size(), (size_t)c.icons);
        EXPECT_EQ(Of(animal->sprBarTimeCircle).size(), 2u);  // a mini-game request: the round bar
    }
    // An animal outside any building draws itself through the list.
    animal->EndDrag();
    animal->placeKind = 0;
    // The cage must let go of the animal as well; otherwise it could still draw the body and the
    // single call would not prove that the list did.
    cage->animal = nullptr;
    Steps(1);  // the animation starts again in the update
    g_sprites.clear();
    Frame();
    EXPECT_EQ(Of(animal->StatusAt(animal->status).normal).size(), 1u);
}

// The tail leaves the bubble towards the head, sideways or upwards. At 36 pixels from (400, 300),
// plus 2 down, the far dot is centred at (436, 302) to the right, (364, 302) to the left and (400,
// 266) upwards. A head exactly on the bubble point counts as right.
TEST_F(AnimalDrawTest, TailFromTheHeadPoint) {
    Waiting(6);
    struct Case {
        const char* what;
        int hx, hy;
        int cx, cy;  // centre of the far tail dot
    } cases[] = {
        // 0.45 x 81 = 36: right, left, and mirrored upwards.
        {"the head on the bubble point", 400, 300, 436, 302},
        {"the head to the right", 500, 300, 436, 302},
        {"the head to the left", 300, 300, 364, 302},
        {"the head above", 400, 200, 400, 300 - 36 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_sprites.clear();
        animal->headX = c.hx;
        animal->headY = c.hy;
        animal->DrawRequestBubble(400, 300);
        ASSERT_GE(g_sprites.size(), 2u);
        // The far dot is drawn first, so it is the first recorded call. Halving whole-pixel sizes
        // can lose a pixel, hence the tolerance of 1 below.
        const SpriteCall& far = g_sprites[0];
        EXPECT_EQ(far.sprite, animal->sprTimeBarSmall2);
        EXPECT_NEAR(far.x + far.w / 2, c.cx, 1);
        EXPECT_NEAR(far.y + far.h / 2, c.cy, 1);
    }
}

TEST_F(AnimalDrawTest, IconsByRequest) {
    struct Case {
        const char* what;
        int kind;
        int baby;
        int place;
        int variant;
        const char* record;  // the request whose first picture shows; "" none
    } cases[] = {
        {"food by name", 2, 0, 14, 0, "hay"},
        {"a baby's food is the bottle", 2, 1, 14, 0, "bottle"},
        {"water", 6, 0, 14, 0, "water"},
        {"out to the cage", 14, 0, 0, 0, "home"},
        {"a house picture past the ten", 15, 0, 14, 12, ""},
        {"a negative house picture", 14, 0, 15, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (head) delete head;
        head = nullptr;
        MakePark(12, 1000, c.baby);
        // Both variants get the same value, so the row holds whichever of them the request uses.
        // Indexes 12 and -1 lie outside the ten pictures and must give no icon.
        animal->houseInVariant = animal->houseOutVariant = c.variant;
        animal->placeKind = c.place;
        animal->SetRequest(c.kind);
        animal->DrawRequestBubble(400, 300);
        CSprite* want = c.record[0] ? table.GetSpriteByName(c.record, 0) : nullptr;
        EXPECT_EQ(animal->bubbleIcon, want);
        // Drawing uses up the new-request mark, even when no icon was found.
        EXPECT_EQ(animal->newRequest, 0);
    }
}

TEST_F(AnimalDrawTest, ScoreTextRisesAndFades) {
    Waiting(6);
    animal->impatience = 0.5f;
    animal->RequestServed(1);
    ASSERT_EQ(animal->scoreCountdown, 200);
    const int y0 = animal->scoreY;
    // The countdown is set by hand instead of stepping the game. After 100 of 200 steps the text
    // is 100 pixels higher and its alpha is 255 x 100 / 200, cut to 127.
    for (int steps : {0, 100}) {
        g_texts.clear();
        animal->scoreCountdown = 200 - steps;
        animal->SetDrawPassAll(1);
        animal->Draw(1);
        ASSERT_EQ(g_texts.size(), 1u);
        EXPECT_EQ(g_texts[0].y, y0 - steps);
        EXPECT_EQ(g_texts[0].colour, sColor(255, 0, 0, steps == 0 ? 255 : 127));
    }
}

// Follows the scale through a whole wait: a pop of up to 1.5 in the first 500 ticks of the clock,
// exactly 1 until the wait reaches 0.55, two single dips before 0.8, then repeated dips until the
// request stops running.
TEST_F(AnimalDrawTest, BubblePopsUpWobblesTwiceAndPulses) {
    MakePark();
    Drop(cage);
    animal->PushRequest(6);
    animal->StartNextRequest();
    Steps(1);
    ASSERT_EQ(animal->requestRunning, 1);
    const int start = animal->requestTimer.start;
    float popMax = 0.0f;
    int wobbleDips = 0, pulseDips = 0;
    bool low = false;
    while (animal->requestRunning) {
        Steps(1);
        const int t = animal->clock - start;
        const float s = animal->bubbleScale, f = animal->impatience;
        if (t < 500) {
            popMax = s > popMax ? s : popMax;
            EXPECT_LE(s, 1.5f);
        } else if (f < 0.55f) {
            EXPECT_FLOAT_EQ(s, 1.0f) << t;
        }
        // Values during the pop are left out, as the bubble may still be small then. A dip counts
        // once, on the step where the scale first falls below 0.85, and belongs to the phase in
        // which it starts.
        const bool dip = t >= 500 && s < 0.85f;
        if (dip && !low) ++(f < 0.8f ? wobbleDips : pulseDips);
        low = dip;
    }
    EXPECT_GE(popMax, 1.4f);
    EXPECT_EQ(wobbleDips, 2);  // two beats warn before the last second
    EXPECT_GE(pulseDips, 3);   // then it pulses until the wait is over
}
