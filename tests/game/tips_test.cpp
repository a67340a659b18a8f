// The tips window: opening and pages, presses on the target and the check
// box, the text lines, the fades, the delayed tip and the drawing.  Draws
// are recorded through the linker (see tips.cmake): every stretched sprite
// draw of the game's code reaches the recorder below first.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gr/blit.h"
#include "engine/gr/sprite.h"
#include "tests/game/tips_fixture.h"

using namespace tipstest;

namespace {

struct SpriteCall {
    int x, y, w, h;
    CSprite* sprite;
    sColor colour;
};

std::vector<SpriteCall> g_draws;

}  // namespace

extern "C" {
void __real__Z16grDrawMatStretch9sMaterialiiiiP7CSpriteiiii6sColori(sMaterial, int, int, int, int, CSprite*, int, int,
                                                                      int, int, sColor, int);
void __wrap__Z16grDrawMatStretch9sMaterialiiiiP7CSpriteiiii6sColori(sMaterial m, int x, int y, int w, int h,
                                                                      CSprite* s, int sx, int sy, int sw, int sh,
                                                                      sColor c, int frame) {
    g_draws.push_back(SpriteCall{x, y, w, h, s, c});
    __real__Z16grDrawMatStretch9sMaterialiiiiP7CSpriteiiii6sColori(m, x, y, w, h, s, sx, sy, sw, sh, c, frame);
}
}

namespace {

using objtest::SceneHash;

// What the level made of a close: the tutorial's next step, the tip
// closed, or nothing.  The running hint stands at a step that does nothing.
enum Outcome { NONE, CONTINUED, CLOSED };

class TipsWindow : public TipsTest {
protected:
    void SetUp() override {
        TipsTest::SetUp();
        g_draws.clear();
    }

    void Arm() {
        game->hintKind = 3;
        game->hintStep = 3;
    }
    Outcome Seen() const {
        if (game->hintKind == 0) return CLOSED;
        return game->hintStep == 4 ? CONTINUED : NONE;
    }

    std::vector<SpriteCall> Of(CSprite* s) const {
        std::vector<SpriteCall> out;
        for (const SpriteCall& c : g_draws)
            if (c.sprite == s) out.push_back(c);
        return out;
    }
    std::vector<std::vector<int>> Boxes(CSprite* s) const {
        std::vector<std::vector<int>> out;
        for (const SpriteCall& c : Of(s)) out.push_back({c.x, c.y, c.w, c.h});
        return out;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) tips->Update(25);
    }
};

TEST_F(TipsWindow, ActionTargetTakesPressesStrictlyInsideItsRadius) {
    WriteTipsIni("[ACT]\r\ntype=action\r\n[ACT30]\r\ntype=action\r\nTarR=30\r\n"
                 "[UP]\r\ntype=action\r\nActionOnMouseUp=1\r\n");
    struct Case {
        const char* tip;
        int px, py;
        bool release;  // the press, else the release, is the one that counts
        Outcome expected;
    } cases[] = {
        {"ACT", 400, 300, false, CONTINUED},    // the centre
        {"ACT", 449, 300, false, CONTINUED},    // TarR 0: a quarter of 200
        {"ACT", 450, 300, false, NONE},         // exactly 50 is outside
        {"ACT", 430, 339, false, CONTINUED},    // 49.2
        {"ACT", 430, 340, false, NONE},         // 50.0
        {"ACT30", 429, 300, false, CONTINUED},
        {"ACT30", 430, 300, false, NONE},
        {"UP", 400, 300, false, NONE},          // closes on release only
        {"UP", 400, 300, true, CONTINUED},
        {"UP", 450, 300, true, NONE},
    };
    for (const Case& c : cases) {
        tips->ShowWithParams(400, 300, 200, 200, c.tip);
        Arm();
        if (c.release)
            Release(c.px, c.py);
        else
            Press(c.px, c.py);
        EXPECT_EQ(Seen(), c.expected) << c.tip << " at " << c.px << "," << c.py << (c.release ? " up" : " down");
    }
    // Only the left button, only while shown.
    tips->ShowWithParams(400, 300, 200, 200, "ACT");
    Arm();
    game->TipsKeyDown(2, uiPackPos(400, 300));
    EXPECT_EQ(Seen(), NONE);
    tips->Hide();
    Press(400, 300);
    EXPECT_EQ(Seen(), NONE);
}

TEST_F(TipsWindow, MessageAndShowTipsCloseOnAnyPressOutsideTheCheckBox) {
    WriteTipsIni("[MSG]\r\ntype=message\r\n[SHOW]\r\ntype=show\r\n[LATE]\r\ntype=show\r\nActionOnMouseUp=1\r\n");
    for (const char* tip : {"MSG", "SHOW"}) {
        tips->ShowWithParams(400, 300, 20, 20, tip);
        Arm();
        Press(790, 590);
        EXPECT_EQ(Seen(), CONTINUED) << tip;
    }
    tips->ShowWithParams(400, 300, 20, 20, "LATE");
    Arm();
    Press(790, 590);
    Release(400, 300);  // a release closes action tips only
    EXPECT_EQ(Seen(), NONE);
}

TEST_F(TipsWindow, HoldAndNoContinueKeepTheTutorialWhereItIs) {
    WriteTipsIni("[MSG]\r\ntype=message\r\n");
    for (int which = 0; which < 2; ++which) {
        tips->ShowWithParams(400, 300, 20, 20, "MSG");
        (which ? tips->noContinue : tips->hold) = 1;
        Arm();
        Press(700, 500);
        EXPECT_EQ(Seen(), NONE) << which;
    }
}

TEST_F(TipsWindow, CheckBoxIsHitInsideTheBoxBelowTheTickAndSwitchesTipsOff) {
    WriteTipsIni("[SHOW]\r\ntype=show\r\nWinX=100\r\nWinY=50\r\n");
    // The window is 180 high: the hit box runs strictly inside (125, 175)
    // to (141, 191), while the tick is drawn from y 168.
    struct Case {
        int px, py;
        bool hit;
    } cases[] = {
        {126, 176, true}, {140, 190, true}, {125, 176, false}, {141, 180, false},
        {130, 175, false}, {130, 191, false}, {130, 170, false},
    };
    for (const Case& c : cases) {
        tips->tipsOn = 1;
        g_progress.SetTipsEnabled(1);
        tips->ShowWithParams(400, 300, 20, 20, "SHOW");
        Arm();
        Press(c.px, c.py);
        EXPECT_EQ(tips->tipsOn, c.hit ? 0 : 1) << c.px << "," << c.py;
        EXPECT_EQ(g_progress.TipsEnabled(), c.hit ? 0 : 1) << c.px << "," << c.py;
        EXPECT_EQ(Seen(), c.hit ? NONE : CONTINUED) << c.px << "," << c.py;
    }
    // Switched off, the tip stays open until the next press, which closes it.
    tips->tipsOn = 1;
    tips->ShowWithParams(400, 300, 20, 20, "SHOW");
    Arm();
    Press(130, 180);
    EXPECT_EQ(tips->shown, 1);
    Press(600, 500);
    EXPECT_EQ(Seen(), CLOSED);
    EXPECT_EQ(tips->shown, 0);
    // Off, nothing opens.
    tips->ShowWithParams(400, 300, 20, 20, "SHOW");
    EXPECT_EQ(tips->shown, 0);
    // Hidden by the tip's own key, the box takes no press.
    WriteTipsIni("[SHOW]\r\ntype=show\r\nWinX=100\r\nWinY=50\r\nDontShowCheckBox=1\r\n");
    tips->tipsOn = 1;
    g_progress.SetTipsEnabled(1);
    tips->ShowWithParams(400, 300, 20, 20, "SHOW");
    Arm();
    Press(130, 180);
    EXPECT_EQ(tips->tipsOn, 1);
    EXPECT_EQ(Seen(), CONTINUED);
}

TEST_F(TipsWindow, TypeComesFromExactWords) {
    struct Case {
        const char* word;
        int type;
    } cases[] = {{"message", TIP_MESSAGE}, {"action", TIP_ACTION}, {"show", TIP_SHOW},
                 {"Action", TIP_MESSAGE}, {"show ", TIP_MESSAGE}, {"", TIP_MESSAGE}};
    for (const Case& c : cases) {
        WriteTipsIni(std::string("[T]\r\ntype=") + c.word + "\r\n");
        tips->ShowByName("T");
        EXPECT_EQ(tips->type, c.type) << "'" << c.word << "'";
    }
}

TEST_F(TipsWindow, OpeningReadsTheTargetAndWindowOfItsSection) {
    WriteTipsIni("[NAMED]\r\nTarx=300\r\nTary=200\r\nTarxs=80\r\nTarys=40\r\nCurDispX=3\r\nCurDispY=4\r\n"
                 "WinX=50\r\nWinY=60\r\nArrowAlign=-2\r\n[BARE]\r\n");
    tips->ShowByName("NAMED");
    EXPECT_EQ(tips->shown, 1);
    EXPECT_STREQ(tips->tipName, "NAMED");
    EXPECT_EQ(std::vector<int>({tips->targetX, tips->targetY, tips->targetW, tips->targetH, tips->targetR}),
              std::vector<int>({260, 180, 80, 40, 20}));
    EXPECT_EQ(std::vector<int>({tips->curDispX, tips->curDispY, tips->winX, tips->winY, tips->arrowSide}),
              std::vector<int>({3, 4, 50, 60, -2}));
    // A bare section: a 0 x 0 target at the given point, the window at 0,
    // the arrow on the right, no lines and the smallest window.
    tips->ShowWithParams(120, 90, 0, 0, "BARE");
    EXPECT_EQ(std::vector<int>({tips->targetX, tips->targetY, tips->targetR, tips->winX, tips->winY, tips->arrowSide}),
              std::vector<int>({120, 90, 0, 0, 0, 1}));
    EXPECT_EQ(tips->lines.count, 0);
    EXPECT_EQ(tips->winH, TIPS_MIN_HEIGHT);
    // A null section changes nothing; an open tip stays open.
    tips->ShowByName(nullptr);
    EXPECT_EQ(tips->shown, 1);
    EXPECT_STREQ(tips->tipName, "BARE");
}

TEST_F(TipsWindow, PageTextSplitsIntoLinesOneLineHeightApart) {
    WriteTipsIni("[T]\r\ntext0=#T0\r\ntext1=#T1\r\nWinX1=200\r\nWinY1=100\r\ntext2=#NONE\r\ntext3=#T3\r\n");
    WriteTranslation("#T0=Alpha<>Be<>Gamma\r\n#T1=a<>b<>c<>dddd\r\n#T3=one\r\n");
    tips->ShowByName("T");
    ASSERT_EQ(tips->lines.count, 3);
    EXPECT_EQ(Line(0), u"Alpha");
    EXPECT_EQ(Line(1), u"Be");
    EXPECT_EQ(Line(2), u"Gamma");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tips->lines[i].x, 20);
        EXPECT_EQ(tips->lines[i].y, 30 + 20 * i);
    }
    EXPECT_EQ(tips->winW, 50 + 130);  // "Alpha", 10 pixels a glyph
    EXPECT_EQ(tips->winH, 180);       // 3 x 20 + 110 is below the least
    tips->ShowPage(400, 300, 100, "T", 1, 0, 0);
    ASSERT_EQ(tips->lines.count, 4);
    EXPECT_EQ(Line(3), u"dddd");
    EXPECT_EQ(tips->lines[0].x, 220);  // the page's own window place
    EXPECT_EQ(tips->lines[3].y, 100 + 30 + 60);
    EXPECT_EQ(std::vector<int>({tips->winW, tips->winH}), std::vector<int>({40 + 130, 4 * 20 + 110}));
    // A key without a translation gives an empty line; no window place
    // leaves the window where it was.
    tips->ShowPage(400, 300, 100, "T", 2, 0, 0);
    EXPECT_EQ(tips->lines.count, 1);
    EXPECT_EQ(Line(0), u"");
    tips->ShowPage(400, 300, 100, "T", 3, 0, 0);
    EXPECT_EQ(Line(0), u"one");
    EXPECT_EQ(std::vector<int>({tips->winX, tips->winY}), std::vector<int>({200, 100}));
}

TEST_F(TipsWindow, PageReplacesTargetAndClearsTheTutorialsFlags) {
    WriteTipsIni("[T]\r\ntype=action\r\nTarR=33\r\nShadowTarget1=tips/pageshadow.tga\r\n");
    tips->ShowWithParams(100, 100, 40, 40, "T");
    tips->hideWindow = 1;
    tips->pageShadowX = 205;
    tips->ShowPage(300, 200, 120, "T", 1, 0, 1);
    EXPECT_EQ(std::vector<int>({tips->targetX, tips->targetY, tips->targetW, tips->targetH, tips->targetR}),
              std::vector<int>({240, 140, 120, 120, 33}));
    EXPECT_EQ(std::vector<int>({tips->noContinue, tips->hideWindow, tips->pageShadowX, tips->type}),
              std::vector<int>({1, 0, 0, TIP_ACTION}));
    EXPECT_NE(tips->pageShadow, nullptr);
    EXPECT_NE(grFindSprite("tips/pageshadow.tga"), nullptr);
    // The next page lets the picture go.
    tips->ShowPage(300, 200, 120, "T", 2, 0, 0);
    EXPECT_EQ(tips->pageShadow, nullptr);
    EXPECT_EQ(grFindSprite("tips/pageshadow.tga"), nullptr);
}

TEST_F(TipsWindow, FadesRiseByFixedStepsAndOvershootTheirEnd) {
    struct Case {
        const char* ramps;
        std::vector<int> message, background;  // after each of the steps
    } cases[] = {
        {"StartAlphaMes=0\r\nEndAlphaMes=200\r\nAlphaMesInc=30\r\nStartAlphaFon=10\r\nEndAlphaFon=50\r\nAlphaFonInc=20\r\n",
         {30, 60, 90, 120, 150, 180, 210, 210}, {30, 50, 50, 50, 50, 50, 50, 50}},
        {"StartAlphaMes=240\r\nEndAlphaMes=255\r\nAlphaMesInc=10\r\nStartAlphaFon=0\r\nEndAlphaFon=0\r\nAlphaFonInc=9\r\n",
         {250, 255, 255, 255, 255, 255, 255, 255}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"StartAlphaMes=300\r\nEndAlphaMes=0\r\nAlphaMesInc=0\r\nStartAlphaFon=-20\r\nEndAlphaFon=10\r\nAlphaFonInc=5\r\n",
         {255, 255, 255, 255, 255, 255, 255, 255}, {0, 5, 10, 10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        WriteTipsIni("[T]\r\n", c.ramps);
        NewTips();
        tips->ShowByName("T");
        std::vector<int> m, b;
        for (int i = 0; i < 8; ++i) {
            tips->Update(25);
            m.push_back(tips->messageAlpha);
            b.push_back(tips->backgroundAlpha);
        }
        EXPECT_EQ(m, c.message) << c.ramps;
        EXPECT_EQ(b, c.background) << c.ramps;
        EXPECT_EQ(tips->clock, 200);
    }
}

TEST_F(TipsWindow, DelayedTipOpensOnTheStepThatUsesUpItsDelayAndOnlyOnce) {
    WriteTipsIni("[T]\r\ntype=action\r\n");
    struct Case {
        const char* section;
        int delay;
        int opensAfter;  // steps of 25 ms; 0 at once, -1 never
    } cases[] = {{"T", 500, 20}, {"T", 510, 21}, {"T", 1, 1}, {"T", 0, 0}, {"T", -5, 0}, {"", 100, -1},
                 {nullptr, 100, -1}, {nullptr, 0, -1}};
    for (const Case& c : cases) {
        NewTips();
        tips->ShowDelayed(200, 100, 40, 60, c.section, c.delay);
        int opened = tips->shown ? 0 : -1;
        for (int i = 1; i <= 40 && opened < 0; ++i) {
            tips->Update(25);
            if (tips->shown) opened = i;
        }
        EXPECT_EQ(opened, c.opensAfter) << (c.section ? c.section : "null") << " " << c.delay;
        if (opened < 0) continue;
        EXPECT_EQ(std::vector<int>({tips->targetX, tips->targetY, tips->targetW, tips->targetH}),
                  std::vector<int>({180, 70, 40, 60}));
        tips->Hide();
        Steps(40);
        EXPECT_EQ(tips->shown, 0) << "fired twice";
    }
}

TEST_F(TipsWindow, DimmingLeavesTheTargetLitAndFramesItByItsWidth) {
    WriteTipsIni("[ACT]\r\ntype=action\r\n[SHOW]\r\ntype=show\r\n[MSG]\r\n"
                 "[PAGE]\r\ntype=action\r\nShadowTarget1=tips/pageshadow.tga\r\n");
    Scene(320, 240);
    using Boxes_ = std::vector<std::vector<int>>;
    struct Case {
        const char* tip;
        int x, y;  // the target's centre; 100 x 60
        Boxes_ dim;
        Boxes_ shadow;
    } cases[] = {
        // The lower piece starts the target's width, not its height, below.
        {"ACT", 200, 150, {{0, 0, 150, 240}, {250, 0, 320, 240}, {150, 0, 100, 120}, {150, 220, 100, 240}},
         {{150, 120, 100, 60}}},
        // At the edge an action tip leaves out the empty pieces; a show tip does not.
        {"ACT", 40, 20, {{90, 0, 320, 240}, {-10, 90, 100, 240}}, {{-10, -10, 100, 60}}},
        {"SHOW", 40, 20, {{0, 0, -10, 240}, {90, 0, 320, 240}, {-10, 0, 100, -10}, {-10, 90, 100, 240}},
         {{-10, -10, 100, 60}}},
        {"MSG", 200, 150, {{0, 0, 320, 240}}, {}},
    };
    for (const Case& c : cases) {
        tips->ShowWithParams(c.x, c.y, 100, 60, c.tip);
        g_draws.clear();
        tips->Draw();
        EXPECT_EQ(Boxes(tips->dim), c.dim) << c.tip << " " << c.x;
        EXPECT_EQ(Boxes(tips->shadow), c.shadow) << c.tip << " " << c.x;
    }
    // A page's own shadow picture frames the dimming instead.
    tips->ShowWithParams(200, 150, 100, 60, "PAGE");
    tips->ShowPage(200, 150, 100, "PAGE", 1, 0, 0);
    tips->pageShadowX = 205;
    tips->pageShadowY = 90;
    g_draws.clear();
    tips->Draw();
    EXPECT_EQ(Boxes(tips->pageShadow), Boxes_({{205, 90, 30, 20}}));
    EXPECT_EQ(Boxes(tips->dim), Boxes_({{0, 0, 320, 90}, {0, 90, 205, 20}, {235, 90, 85, 20}, {0, 110, 320, 130}}));
    EXPECT_TRUE(Of(tips->shadow).empty());
    // No continue: no dimming at all; hide window: the dimming only.
    tips->ShowWithParams(200, 150, 100, 60, "MSG");
    tips->noContinue = 1;
    g_draws.clear();
    tips->Draw();
    EXPECT_TRUE(Of(tips->dim).empty());
    EXPECT_FALSE(Of(tips->leftUp).empty());
    tips->noContinue = 0;
    tips->hideWindow = 1;
    g_draws.clear();
    tips->Draw();
    EXPECT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(Boxes(tips->dim).size(), 1u);
}

TEST_F(TipsWindow, ArrowCheckBoxAndFramePiecesStandWhereTheWindowSaysSo) {
    WriteTipsIni("[R]\r\ntype=action\r\nCurDispX=3\r\nCurDispY=4\r\nWinX=20\r\nWinY=30\r\n"
                 "[L]\r\ntype=action\r\nArrowAlign=-1\r\nWinX=20\r\nWinY=30\r\n"
                 "[NOBOX]\r\nDontShowCheckBox=1\r\nWinX=20\r\nWinY=30\r\n");
    Scene(320, 240);
    tips->ShowWithParams(200, 150, 100, 60, "R");  // the target at (150, 120)
    tips->Update(25);
    g_draws.clear();
    tips->Draw();
    using Boxes_ = std::vector<std::vector<int>>;
    EXPECT_EQ(Boxes(tips->arrow), Boxes_({{3 + 150 + 100, 4 + 120 + 50 - 20, 24, 16}}));
    // The check box: its frame at 50 above the bottom, the tick at 62.
    const int bottom = 30 + 180;
    EXPECT_EQ(Boxes(tips->checkBoxEmpty), Boxes_({{45, bottom - 50, 16, 16}}));
    EXPECT_EQ(Boxes(tips->checkBox), Boxes_({{45, bottom - 62, 16, 16}}));
    // The frame: 130 wide without text, the right-hand top piece 2 short,
    // the heroine over the lower right corner.
    EXPECT_EQ(Boxes(tips->rightUp), Boxes_({{20 + 130 - 12, 30, 10, 12}}));
    EXPECT_EQ(Boxes(tips->rightDown), Boxes_({{20 + 130 - 12 + 1, bottom - 12, 12, 12}}));
    EXPECT_EQ(Boxes(tips->center), Boxes_({{32, 30 + 12 - 7, 130 - 24, bottom - 12 - (30 + 12 - 7)}}));
    EXPECT_EQ(Boxes(tips->heroine), Boxes_({{20 + 130 - 40 + 30, bottom - 50 + 20, 40, 50}}));
    EXPECT_EQ(Of(tips->leftUp).at(0).colour.a, 64);  // the message alpha after one step

    tips->ShowWithParams(200, 150, 100, 60, "L");
    tips->tipsOn = 0;  // the tick goes, the frame stays
    g_draws.clear();
    tips->Draw();
    EXPECT_EQ(Boxes(tips->arrow), Boxes_({{150 - 24 + 40, 120 + 50 - 20, -24, 16}}));
    EXPECT_TRUE(Of(tips->checkBox).empty());
    EXPECT_EQ(Of(tips->checkBoxEmpty).size(), 1u);
    tips->tipsOn = 1;

    tips->ShowWithParams(200, 150, 100, 60, "NOBOX");
    g_draws.clear();
    tips->Draw();
    EXPECT_TRUE(Of(tips->checkBoxEmpty).empty());
    EXPECT_TRUE(Of(tips->arrow).empty());  // a message has no arrow
}

// The balloon below, as it was first seen right: the frame around two
// lines of text, the check box and its caption, the heroine at the lower
// right corner and the arrow beside the target.
constexpr uint32_t kBalloonGolden = 0x0ac7701cu;

// The balloon as a player sees it: an action tip with two lines of text,
// the dimming around its target, the arrow, the frame and the heroine.
TEST_F(TipsWindow, BalloonGolden) {
    WriteTipsIni("[T]\r\ntype=action\r\nWinX=20\r\nWinY=20\r\ntext0=#T0\r\n");
    WriteTranslation("#T0=Hello<>park\r\n");
    NewTips();
    CSprite* scene = Scene(320, 240);
    tips->ShowWithParams(250, 60, 60, 60, "T");
    for (int i = 0; i < 5; ++i) tips->Update(25);
    tips->Draw();
    EXPECT_TRUE(objtest::Find(scene, kArrowColour).Shown());
    const objtest::Seen heroine = objtest::Find(scene, kHeroine);
    EXPECT_EQ(std::vector<int>({heroine.x0, heroine.y0}), std::vector<int>({20 + 180 - 40 + 30, 20 + 180 - 50 + 20}));
    EXPECT_EQ(SceneHash(scene), kBalloonGolden) << std::hex << SceneHash(scene);
}

}  // namespace
