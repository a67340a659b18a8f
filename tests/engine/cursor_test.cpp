// The game cursor: its kinds from data/cursor/cursor.ini, the click
// animation, visibility and the system cursor.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/input.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/ui/game_cursor.h"
#include "platform/platform.h"

namespace {

// Starts with the system cursor shown and leaves no cursor object behind. The platform is started
// once and stays up, so later tests in the same process find it running.
struct CursorTest : ::testing::Test {
    void SetUp() override {
        if (!platIsInited()) {
            ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
        }
        appShowSystemCursor(1);
    }
    void TearDown() override {
        // Destroy resets g_cursor to null, so a test that has destroyed the cursor itself passes
        // this check by.
        if (g_cursor) g_cursor->Destroy();
        iniFreeAll();
    }
};

// A cursor with kinds of the given click lengths and no pictures.
GameCursor* cursorWithKinds(std::initializer_list<int> dTs) {
    // A kind's number is its place in dTs only while CreateGameCursor has loaded no records of its
    // own, as with no cursor.ini present.
    CreateGameCursor();
    for (int dT : dTs) g_cursor->frames.PushBack(sCursorRecord{nullptr, 0, 0, dT});
    return g_cursor;
}

TEST_F(CursorTest, ClickAnimation) {
    GameCursor* c = cursorWithKinds({3, 0});
    // With dT = 3 the clock stands until a click, then runs 0, 3, 2, 1.
    struct Frame {
        bool click;
        // Values after each Draw. The click sets countdown to dT and leaves the clock; each later
        // Draw adds countdown to the clock, then lowers it by one: 0 + 3 = 3, 3 + 2 = 5, 5 + 1 =
        // 6. The 25 passed in does not count here. A second click goes on from 6, not from 0.
        int clock, countdown;
    } frames[] = {{false, 0, 0}, {false, 0, 0}, {true, 0, 3}, {false, 3, 2}, {false, 5, 1},
                  {false, 6, 0}, {false, 6, 0}, {true, 6, 3}, {false, 9, 2}};
    for (const Frame& f : frames) {
        if (f.click) c->clicked = 1;
        c->Draw(25);
        EXPECT_EQ(c->clock, f.clock);
        EXPECT_EQ(c->countdown, f.countdown);
        // Draw takes the click, so one press starts one run.
        EXPECT_EQ(c->clicked, 0);
    }
    // A kind without a click length runs with the frames.
    c->SetKind(1);
    EXPECT_EQ(c->clock, 0);
    c->Draw(25);
    c->Draw(25);
    EXPECT_EQ(c->clock, 50);
}

TEST_F(CursorTest, SetKindKeepsTheKindOutsideTheRecords) {
    GameCursor* c = cursorWithKinds({0, 0, 0});
    // The cases run on one cursor, so their order matters: 3 and -1 keep the 2 set before them,
    // 100 and -100 keep the 0. Three records allow 0 to 2.
    struct Case {
        int n, kind;
    } cases[] = {{2, 2}, {3, 2}, {-1, 2}, {0, 0}, {100, 0}, {-100, 0}, {1, 1}};
    for (const Case& k : cases) {
        // Set before each call to show that a refused kind still resets the animation state.
        c->clock = 40;
        c->countdown = 2;
        c->clicked = 1;
        c->SetKind(k.n);
        EXPECT_EQ(c->kind, k.kind) << k.n;
        EXPECT_EQ(c->clock, 0);
        EXPECT_EQ(c->countdown, 0);
        EXPECT_EQ(c->clicked, 0);
    }
}

TEST_F(CursorTest, VisibilityAndTheSystemCursor) {
    // Without a cursor object Show goes to the system cursor.
    GameCursorShow(0);
    EXPECT_EQ(g_systemCursorShown, 0);
    GameCursorShow(1);
    EXPECT_EQ(g_systemCursorShown, 1);

    CreateGameCursor();
    EXPECT_EQ(g_systemCursorShown, 0);
    EXPECT_EQ(g_cursor->visible, 1);
    GameCursorShow(0);
    EXPECT_EQ(g_cursor->visible, 0);
    // Hiding the game cursor does not bring the system cursor back.
    EXPECT_EQ(g_systemCursorShown, 0);
    GameCursorShow(1);
    g_cursor->Destroy();
    EXPECT_EQ(g_cursor, nullptr);
    EXPECT_EQ(g_systemCursorShown, 1);  // the visible game cursor hands over

    CreateGameCursor();
    GameCursorShow(0);
    g_cursor->Destroy();
    // Destroying a hidden game cursor leaves the system cursor hidden too.
    EXPECT_EQ(g_systemCursorShown, 0);
    DrawGameCursor(25);  // nothing without a cursor
}

TEST_F(CursorTest, NoFileNoKinds) {
    CreateGameCursor();
    EXPECT_EQ(g_cursor->frames.count, 0);
    // With no records even 0 is out of range, so the kind just stays 0.
    g_cursor->SetKind(0);
    EXPECT_EQ(g_cursor->kind, 0);
    DrawGameCursor(25);
    EXPECT_EQ(g_cursor->clock, 0);
    // Both coordinates travel in one packed value; the negative x must come back with its sign.
    g_cursor->SetPos(0, (intptr_t)platPackXY(-10, 700));
    EXPECT_EQ(g_cursor->x, -10);
    EXPECT_EQ(g_cursor->y, 700);
}

TEST_F(CursorTest, ExtremeNumbersInTheFileAreHeldToTheirFields) {
    std::filesystem::create_directories("data/cursor");
    std::ofstream("data/cursor/cursor.ini", std::ios::binary)
        << "[cursor00]\r\nspr=none.tga\r\noffsetX=2147483647\r\noffsetY=-2147483648\r\ndT=2147483647\r\n"
           "[cursor01]\r\nspr=none.tga\r\noffsetX=-99999999999\r\noffsetY=40000\r\ndT=-2147483648\r\n"
           "[cursor02]\r\nspr=none.tga\r\noffsetX=12\r\noffsetY=-7\r\ndT=0\r\n";
    iniFreeAll();
    platHeadlessClearMessageBoxes();
    CreateGameCursor();
    ASSERT_EQ(g_cursor->frames.count, 3);
    struct Want {
        // Offsets are held to -32768..32767 and dT to -65535..65535. A full click run sums to dT *
        // (dT + 1) / 2; for 65535 that is 2147450880, which still fits in 32 signed bits, while
        // 65536 would give 2147516416.
        int32_t offsetX, offsetY, dT;
    } want[] = {{32767, -32768, 65535}, {-32768, 32767, -65535}, {12, -7, 0}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const sCursorRecord& r = g_cursor->frames.data[k];
        EXPECT_EQ(r.offsetX, want[k].offsetX);
        EXPECT_EQ(r.offsetY, want[k].offsetY);
        EXPECT_EQ(r.dT, want[k].dT);
    }
    // The longest click and a long run at the edge of the scene: sums that
    // overflowed before (the sanitizer build checks them).
    g_cursor->SetPos(0, (intptr_t)platPackXY(32767, -32768));
    g_cursor->SetKind(0);
    g_cursor->clicked = 1;
    // The first Draw takes the click and 65535 more bring the countdown to 0, so 70000 is enough.
    for (int i = 0; i < 70000; ++i) g_cursor->Draw(25);
    EXPECT_EQ(g_cursor->countdown, 0);
    g_cursor->SetKind(1);
    // This kind's dT is -65535: a negative length still makes it a click kind, so the clock
    // stands.
    g_cursor->clock = INT32_MAX - 10;
    g_cursor->Draw(25);
    EXPECT_EQ(g_cursor->clock, INT32_MAX - 10) << "a click kind waits for a click";
    g_cursor->SetKind(2);
    g_cursor->clock = INT32_MAX - 10;
    g_cursor->Draw(25);
    // INT32_MAX - 10 + 25 is 15 past the top, and the first of those steps lands on INT32_MIN,
    // hence + 14.
    EXPECT_EQ(g_cursor->clock, INT32_MIN + 14) << "a running clock wraps after 24 days";
}

TEST_F(CursorTest, TheSampleGameHasEightKinds) {
    namespace fs = std::filesystem;
    const fs::path sample = fs::path(PARKGAME_SAMPLE_OUT) / "data" / "cursor";
    if (!fs::exists(sample / "cursor.ini")) GTEST_SKIP() << "sample game not built";
    fs::create_directories("data");
    fs::copy(sample, "data/cursor", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    CreateGameCursor();
    ASSERT_EQ(g_cursor->frames.count, 8);
    for (int k = 0; k < 8; ++k) {
        const sCursorRecord& r = g_cursor->frames.data[k];
        ASSERT_NE(r.sprite, nullptr) << k;
        EXPECT_GT(r.sprite->width, 0) << k;
        EXPECT_GT(r.sprite->height, 0) << k;
    }
    // The aim's click run of 10 + 9 + ... + 1 ms is its whole strip.
    const sCursorRecord& aim = g_cursor->frames.data[4];
    EXPECT_EQ(aim.dT, 10);
    EXPECT_EQ(grGetFrameCount(aim.sprite), 55);
    EXPECT_EQ(grGetImageCount(aim.sprite), 5);
    EXPECT_EQ(aim.dT * (aim.dT + 1) / 2, grGetFrameCount(aim.sprite));
    const sCursorRecord& net = g_cursor->frames.data[6];
    EXPECT_EQ(net.dT * (net.dT + 1) / 2, grGetFrameCount(net.sprite));
    EXPECT_EQ(g_cursor->frames.data[0].offsetX, 0);
}

}  // namespace
