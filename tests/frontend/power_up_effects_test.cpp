// The power-up screen's effects on fixtures of their own: the glint
// ring's tail and its drawn sizes, its rest after each play and its chain;
// the twinkling stars' choice of the next star; the nine-piece frame's
// places and its opacity.
#include <cmath>
#include <string>
#include <vector>

#include "engine/gr/display.h"
#include "engine/gr/fill.h"
#include "engine/util/helpers.h"
#include "frontend/frame9.h"
#include "frontend/shine_play.h"
#include "frontend/star_rotate.h"
#include "tests/engine/sprite_test_util.h"
#include "tests/frontend/front_fixture.h"

using namespace fronttest;
using spritetest::Px;

namespace {

class EffectsTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        RandomSeed = RANDOM_SEED_INITIAL;
        // A white square shown twice over 100 ms: the first image plays, the
        // second (the last) starts the rest.
        spritetest::writeFile("fx/white.tga", spritetest::tgaFile(20, 40, 32, spritetest::solid(800, Px{255, 255, 255, 255})));
        Clear();
    }
    static void Clear() { grFillRect(0, 0, 800, 600, sColor(0xFF000000u)); }
    static uint16_t At(int x, int y) { return g_backBuffer->pixels[y * (g_backBuffer->pitch / 2) + x]; }
    static int Lit(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) != 0;
        return n;
    }
    static void WriteIni(const std::string& path, const std::string& text) {
        WriteText(path, text);
        iniFreeAll();  // the ini cache still holds the file before
    }
    static std::string Shine(int count, int train, const char* extra = "") {
        return std::string("[ShinePlay]\r\nsprShine=fx/white.tga|100|2\r\nxCenter=100\r\nyCenter=100\r\ncount=") +
               std::to_string(count) + "\r\nCountTrain=" + std::to_string(train) + "\r\n" + extra;
    }
};

TEST_F(EffectsTest, TheTailRisesAndFallsOverCountTrainGlints) {
    const struct {
        int train, count;
        std::vector<float> alphas;
    } cases[] = {
        {10, 14, {51, 102, 153, 204, 255, 306, 255, 204, 153, 102, 51, 0, 0, 0}},
        {4, 7, {127.5f, 255, 382.5f, 255, 127.5f, 0, 0}},
        {0, 5, {0, 0, 0, 0, 0}},  // no train: dark, not a division by zero
        {-3, 2, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.train);
        WriteIni("fx/shine.ini", Shine(c.count, c.train));
        ShinePlay s(nullptr, "fx/shine.ini", "ShinePlay");
        ASSERT_EQ(s.particles.count, c.count);
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(s.particles[i].alpha, c.alphas[i]) << "glint " << i;
    }
}

TEST_F(EffectsTest, AGlintIsDrawnAtItsAlphaOverFullBrightness) {
    WriteIni("fx/shine.ini", Shine(1, 10));
    ShinePlay s(nullptr, "fx/shine.ini", "ShinePlay");
    s.Update(25);
    ASSERT_EQ(s.particles[0].x, 100);
    const struct {
        float alpha;
        int lit;  // pixels of the 20 x 20 square, scaled by alpha / 255
    } cases[] = {{306.0f, 400}, {255.0f, 400}, {102.0f, 64}, {51.0f, 16}, {0.0f, 0}, {-20.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        Clear();
        s.particles[0].alpha = c.alpha;
        s.Draw();
        EXPECT_EQ(Lit(80, 80, 120, 120), c.lit);
    }
}

TEST_F(EffectsTest, TheRingRestsAfterEachPlayAndChains) {
    WriteIni("fx/shine.ini", Shine(4, 2, "radius=30\r\nspeedCorner=0.5\r\n"));
    ShinePlay* first = new ShinePlay(nullptr, "fx/shine.ini", "ShinePlay");
    ShinePlay* chain = new ShinePlay(first, "fx/shine.ini", "ShinePlay");
    chain->Update(25);
    // The head stands at -0.5 rad, the others a quarter turn on each.
    EXPECT_EQ(chain->particles[0].x, (int)(std::cos(-0.5f) * 30.0f + 100.0f));
    EXPECT_EQ(chain->particles[1].y, (int)(std::sin(-0.5f + 6.28318530718f / 4) * 30.0f + 100.0f));
    EXPECT_EQ(first->clockMs, 25);  // the chain's older shine runs too
    EXPECT_EQ(chain->pauseMs, -1);
    chain->Update(25);  // 50 ms: the last image
    ASSERT_GE(chain->pauseMs, 1000);
    ASSERT_LT(chain->pauseMs, 2000);
    EXPECT_EQ(chain->pauseStartMs, 50);
    EXPECT_GE(first->pauseMs, 1000);
    Clear();
    chain->Draw();
    EXPECT_EQ(Lit(0, 0, 800, 600), 0) << "resting glints are not drawn";
    const int until = chain->pauseStartMs + chain->pauseMs;
    while (chain->clockMs != 0) {
        ASSERT_LE(chain->clockMs, until);
        chain->Update(25);
    }
    EXPECT_EQ(chain->pauseMs, -1);
    delete chain;  // and with it the first
}

TEST_F(EffectsTest, StarsTakeTurnsAmongThoseThatPlayedLeast) {
    const std::string star = " fx/white.tga|100|2\r\n";
    const std::string tooLong(300, 'a');
    WriteIni("fx/stars.ini", "[StarRotate]\r\nstar00=10 20" + star + "star01=30 40 " + tooLong + "\r\nstar02=50 60" +
                                  star + "star03=70 80" + star + "star05=1 1" + star);
    StarRotate s("fx/stars.ini");
    // The name that cannot be held is refused; the list ends at star04.
    ASSERT_EQ(s.stars.count, 3);
    EXPECT_EQ(s.stars[1].x, 50);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        for (StarRotate::Star& st : s.stars) st.playCount = 0;
        s.stars[1].playCount = 3;  // it played most
        s.current = round % 2 ? 0 : 2;
        s.clockMs = 0;
        s.Update(25);
        EXPECT_EQ(s.stars[s.current].playCount, 0);
        s.Update(25);  // the star's last image: the next one
        EXPECT_NE(s.current, 1);
        EXPECT_EQ(s.clockMs, 50) << "the clock runs on";
    }

    WriteIni("fx/one.ini", "[StarRotate]\r\nstar00=10 20" + star);
    StarRotate one("fx/one.ini");
    for (int i = 0; i < 8; ++i) one.Update(25);
    EXPECT_EQ(one.current, 0);
    EXPECT_EQ(one.stars[0].playCount, 4);  // its last image shows at 50 .. 99 of every 100 ms
}

TEST_F(EffectsTest, TheFramePlacesItsNinePieces) {
    // Corners 4 x 4 (the lower right one 4 x 6), edges and middle 2 x 2,
    // each of its own colour.
    struct Piece {
        const char* key;
        int w, h;
        Px colour;
    };
    const Piece pieces[] = {
        {"sprLeftUp", 4, 4, {255, 0, 0, 255}},      {"sprMiddleUp", 2, 2, {0, 255, 0, 255}},
        {"sprRightUp", 4, 4, {0, 0, 255, 255}},     {"sprMiddleLeft", 2, 2, {255, 255, 0, 255}},
        {"sprMiddle", 2, 2, {255, 0, 255, 255}},    {"sprMiddleRight", 2, 2, {0, 255, 255, 255}},
        {"sprLeftDown", 4, 4, {255, 255, 255, 255}}, {"sprMiddleDown", 2, 2, {128, 0, 0, 255}},
        {"sprRightDown", 4, 6, {0, 128, 0, 255}},
    };
    std::string ini = "[back]\r\nx=100\r\ny=50\r\nxs=20\r\nys=16\r\n";
    for (const Piece& p : pieces) {
        const std::string f = std::string("fx/") + p.key + ".tga";
        spritetest::writeFile(f, spritetest::tgaFile(p.w, p.h, 32, spritetest::solid(p.w * p.h, p.colour)));
        ini += std::string(p.key) + "=" + f + "\r\n";
    }
    WriteIni("fx/frame.ini", ini);
    CFrame9 frame("fx/frame.ini", "back");
    frame.Draw(0, 300);  // above 255: opaque
    auto rgb = [](Px c) { return (uint16_t)(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3)); };
    const struct {
        int x, y, piece;
    } probes[] = {
        {100, 50, 0}, {103, 53, 0},   // upper-left corner
        {104, 50, 1}, {115, 53, 1},   // upper edge between the corners
        {116, 50, 2}, {119, 53, 2},   // upper-right corner
        {100, 54, 3}, {103, 59, 3},   // left edge: 16 - 6 - 4 rows
        {104, 54, 4}, {115, 59, 4},   // middle
        {116, 54, 5},                 // right edge
        {100, 62, 6}, {103, 65, 6},   // lower-left corner at its own height
        {104, 60, 7}, {115, 63, 7},   // lower edge: as tall as the upper-left corner
        {116, 60, 8}, {119, 65, 8},   // lower-right corner
    };
    for (const auto& p : probes) EXPECT_EQ(At(p.x, p.y), rgb(pieces[p.piece].colour)) << p.x << "," << p.y;
    EXPECT_EQ(At(104, 64), 0) << "under the lower edge's upper-left height";
    EXPECT_EQ(At(120, 50), 0);
}

}  // namespace
