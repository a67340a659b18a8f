// The SDL window's arithmetic: the scene's place (1:1 in a window, scaled
// to fill in full screen), pointer positions back to scene coordinates,
// and the window corner that is stored and restored.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_layout.h"

namespace {

TEST(SdlLayout, SceneFillsTheScreenKeepingItsShape) {
    struct Case {
        int outW, outH;
        bool fit;
        PlatSceneRect want;
    } cases[] = {
        {800, 600, true, {0, 0, 800, 600}},
        {1024, 768, true, {0, 0, 1024, 768}},      // same shape: no bars
        {1920, 1080, true, {240, 0, 1440, 1080}},  // wider: bars left and right
        {1280, 1024, true, {0, 32, 1280, 960}},    // taller: bars top and bottom
        {1366, 768, true, {171, 0, 1024, 768}},
        {1365, 767, true, {171, 0, 1022, 767}},    // odd sizes round the picture down
        {801, 601, true, {0, 0, 801, 600}},
        {640, 480, true, {0, 0, 640, 480}},        // smaller than the scene
        {800, 600, false, {0, 0, 800, 600}},       // windowed: always 1:1
        {1024, 768, false, {112, 84, 800, 600}},
        {700, 500, false, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        const PlatSceneRect r = platSdlSceneRect(c.outW, c.outH, 800, 600, c.fit);
        EXPECT_EQ(r.x, c.want.x) << c.outW << "x" << c.outH << " fit " << c.fit;
        EXPECT_EQ(r.y, c.want.y) << c.outW << "x" << c.outH << " fit " << c.fit;
        EXPECT_EQ(r.w, c.want.w) << c.outW << "x" << c.outH << " fit " << c.fit;
        EXPECT_EQ(r.h, c.want.h) << c.outW << "x" << c.outH << " fit " << c.fit;
    }
}

TEST(SdlLayout, PointerPositionsMapBackToTheScene) {
    struct Case {
        PlatSceneRect r;
        int wx, wy;
        int sx, sy;
    } cases[] = {
        // 1920 x 1080: the picture 1440 wide from x 240.
        {{240, 0, 1440, 1080}, 240, 0, 0, 0},
        {{240, 0, 1440, 1080}, 1679, 1079, 799, 599},
        {{240, 0, 1440, 1080}, 960, 540, 400, 300},
        {{240, 0, 1440, 1080}, 239, 0, -1, 0},       // the left bar is left of the scene
        {{240, 0, 1440, 1080}, 0, 540, -134, 300},
        {{240, 0, 1440, 1080}, 1680, 0, 800, 0},     // the right bar is right of it
        {{240, 0, 1440, 1080}, 1919, 1079, 932, 599},
        // 1280 x 1024: bars top and bottom.
        {{0, 32, 1280, 960}, 0, 31, 0, -1},
        {{0, 32, 1280, 960}, 0, 32, 0, 0},
        {{0, 32, 1280, 960}, 1279, 991, 799, 599},
        {{0, 32, 1280, 960}, 640, 992, 400, 600},
        // An odd size: the last pixel is still the scene's last.
        {{171, 0, 1022, 767}, 1192, 766, 799, 599},
        {{171, 0, 1022, 767}, 171, 0, 0, 0},
        // 1:1 in the middle of a larger window, and 1:1 exactly.
        {{112, 84, 800, 600}, 112, 84, 0, 0},
        {{112, 84, 800, 600}, 911, 683, 799, 599},
        {{112, 84, 800, 600}, 0, 0, -112, -84},
        {{0, 0, 800, 600}, 123, 456, 123, 456},
        {{0, 0, 800, 600}, -3, 5, -3, 5},
    };
    for (const Case& c : cases) {
        int sx = -9999, sy = -9999;
        platSdlWindowToScene(c.r, 800, 600, c.wx, c.wy, &sx, &sy);
        EXPECT_EQ(sx, c.sx) << c.wx << "," << c.wy << " in " << c.r.w << "x" << c.r.h;
        EXPECT_EQ(sy, c.sy) << c.wx << "," << c.wy << " in " << c.r.w << "x" << c.r.h;
    }
}

// A window manager places a new window's frame at the corner asked for and
// reports the client area inside it: the corner stored must be the frame's,
// or the window creeps by the frame's size on every run.
TEST(SdlLayout, AWindowReopenedTenTimesStandsWhereItStood) {
    struct Case {
        const char* what;
        bool known;
        int top, left;
    } cases[] = {
        {"no window manager", true, 0, 0},
        {"a title bar and a thin border", true, 20, 1},
        {"a thick frame", true, 31, 8},
    };
    for (const Case& c : cases) {
        int x = 200, y = 200;
        for (int run = 0; run < 10; ++run) {
            const int clientX = x + c.left, clientY = y + c.top;  // what the window system reports
            platSdlFrameCorner(clientX, clientY, c.known, c.top, c.left, &x, &y);
        }
        EXPECT_EQ(x, 200) << c.what;
        EXPECT_EQ(y, 200) << c.what;
    }
    // Borders not reported yet: the client corner is all there is.
    int x = 0, y = 0;
    platSdlFrameCorner(101, 220, false, 20, 1, &x, &y);
    EXPECT_EQ(x, 101);
    EXPECT_EQ(y, 220);
}

}  // namespace
