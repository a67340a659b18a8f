// A whole headless run of the program with one screen built from an ini
// file: mouse and keyboard events go through the window procedure to the
// widgets, the game cursor is drawn over the frame.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/gr/display.h"
#include "engine/ui_test_util.h"

using namespace uitest;

namespace {

// Runs appMain headless with mouse and key events laid out in advance on the headless clock. The
// test schedules them all first, then starts the program; each turn the hook moves the clock on,
// so events fall due while the main loop runs. The widgets report to OnCommand, which writes into
// these globals, since the test holds no pointer to the screen the factory makes. The quit command
// saves the typed text and ends the loop, and after that the results are checked.
std::vector<std::string> g_commands;
std::string g_typed;
int g_turns = 0;

// The switch and the progress bar get their pictures from other sections, named by their numbered
// keys. The boxes must agree with the points used in the test: play covers x 300 to 499 and y 150
// to 189, so the click at 400,170 hits it.
const char kScreenIni[] =
    "[table]\npos=200,100\nsize=400,400\nspr_top=data/ui/frame_t.tga\nspr_bottom=data/ui/frame_b.tga\n"
    "spr_left=data/ui/frame_l.tga\nspr_right=data/ui/frame_r.tga\nspr_top_left=data/ui/frame_tl.tga\n"
    "spr_top_right=data/ui/frame_tr.tga\nspr_bottom_left=data/ui/frame_bl.tga\n"
    "spr_bottom_right=data/ui/frame_br.tga\nspr_center=data/ui/frame_c.tga\n"
    "[play]\ntype=ieButton\nx=300\ny=150\nxs=200\nys=40\nname=Play\nfont=data/fonts/menu.tga\n"
    "normal=data/ui/iebutton_mid_normal.tga\nactive=data/ui/iebutton_mid_active.tga\n"
    "press=data/ui/iebutton_mid_press.tga\nleftnormal=data/ui/iebutton_left_normal.tga\n"
    "rightnormal=data/ui/iebutton_right_normal.tga\nleftactive=data/ui/iebutton_left_active.tga\n"
    "rightactive=data/ui/iebutton_right_active.tga\n"
    "[music]\ntype=switch\nx=368\ny=220\n0=music_off\n1=music_on\n"
    "[music_off]\nnormal=data/ui/switch_off_normal.tga\nactive=data/ui/switch_off_active.tga\n"
    "[music_on]\nnormal=data/ui/switch_on_normal.tga\nactive=data/ui/switch_on_active.tga\n"
    "[volume]\ntype=progress\nx=300\ny=280\nxs=200\nys=28\n0=vol_empty\n1=vol_full\n2=vol_knob\n"
    "[vol_empty]\nxs=200\nys=16\nnormal=data/ui/progress_empty_normal.tga\nactive=data/ui/progress_empty_active.tga\n"
    "[vol_full]\nxs=200\nys=16\nnormal=data/ui/progress_full_normal.tga\nactive=data/ui/progress_full_active.tga\n"
    "[vol_knob]\nxs=16\nys=28\nnormal=data/ui/progress_knob_normal.tga\nactive=data/ui/progress_knob_active.tga\n"
    "[player]\ntype=ieEdit\nx=300\ny=340\nxs=200\nys=36\nxalign=-1\nstrsize=16\n"
    "normal=data/ui/edit_mid_normal.tga\nactive=data/ui/edit_mid_active.tga\n"
    "leftnormal=data/ui/edit_left_normal.tga\nrightnormal=data/ui/edit_right_normal.tga\n"
    "[quit]\ntype=sprite\nx=340\ny=420\nxs=120\nys=40\nname=Quit\n"
    "normal=data/ui/button_normal.tga\nactive=data/ui/button_active.tga\npress=data/ui/button_press.tga\n";

struct TestScreen : UIBaseMenu {
    TestScreen() {
        const char* ini = "data/ui/test_screen.ini";
        font = grLoadFont("data/fonts/menu.tga", nullptr);
        cFrameDrawer* frame = new cFrameDrawer();
        AddChild(frame);
        frame->LoadFrame(ini, "table");
        for (const char* s : {"play", "music", "volume", "player", "quit"}) {
            char type[32];
            strCopyN(type, iniGetString(ini, s, "type", ""), sizeof(type));
            AddChildFromIni(UICreateWidget(type), ini, s, 1, -1);
        }
        GameCursorShow(1);
    }
    // The player field is read while the screen still exists, before the program is asked to stop.
    // The screen must have a child named player for this.
    int OnCommand(UIWnd* sender) override {
        g_commands.push_back(sender->name);
        if (std::strcmp(sender->name, "quit") == 0) {
            char text[64];
            FindChild("player")->GetTextA(text, sizeof(text));
            g_typed = text;
            appRequestQuit();
        }
        return 1;
    }
};

UIWnd* makeScreen() { return new TestScreen; }

// Nothing else here moves the clock. The limit ends a run in which the quit button is never
// reached: turn 401 asks to quit, and the check on g_turns then fails.
void turn() {
    if (++g_turns > 400) appRequestQuit();
    platHeadlessAdvance(FRAME_STEP_MS);
}

struct AppRunTest : ::testing::Test {
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path sample = PARKGAME_SAMPLE_OUT;
        if (!fs::exists(sample / "data" / "ui" / "button_normal.tga")) GTEST_SKIP() << "sample game not built";
        for (const char* d : {"data/ui", "data/cursor", "data/fonts"}) {
            fs::create_directories(d);
            // The ini files name pictures relative to the working directory. Overwriting lets a
            // repeated run copy over its own files instead of failing.
            fs::copy(sample / d, d, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        if (!platIsInited()) {
            ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
        }
        writeText("game.ini", "[main]\nname=Widget Screen Test\nxs=800\nys=600\n");
        writeText("data/ui/test_screen.ini", kScreenIni);
        // Drops ini data held from earlier reads, so that the files just written are the ones
        // used.
        iniFreeAll();
        appSetControllerFactory(makeScreen);
        appSetTurnHook(turn);
    }
    // The factory and the hook would otherwise stay set for later tests in the same process.
    void TearDown() override {
        appSetControllerFactory(nullptr);
        appSetTurnHook(nullptr);
        platReleaseSingleInstance();
    }
};

void at(uint64_t t, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    platHeadlessScheduleEvent(t, PlatEvent{message, wParam, lParam});
}

TEST_F(AppRunTest, AScreenFromAnIniFileTakesMouseAndKeyboard) {
    const intptr_t play = platPackXY(400, 170), sw = platPackXY(380, 230), vol = platPackXY(400, 294),
                   field = platPackXY(320, 358), quit = platPackXY(400, 440);
    at(100, PLATMSG_MOUSEMOVE, 0, play);
    at(150, PLATMSG_LBUTTONDOWN, PLATMK_LBUTTON, play);
    at(200, PLATMSG_LBUTTONUP, 0, play);
    at(250, PLATMSG_MOUSEMOVE, 0, sw);
    // A key has no position and goes to the widget the mouse last moved onto, here the switch. The
    // letters and the Return key below rely on this too.
    at(300, PLATMSG_KEYDOWN, PLATVK_RIGHT, 1);
    at(325, PLATMSG_KEYUP, PLATVK_RIGHT, (intptr_t)0xC0000001u);
    at(350, PLATMSG_MOUSEMOVE, 0, vol);
    at(375, PLATMSG_LBUTTONDOWN, PLATMK_LBUTTON, vol);
    at(400, PLATMSG_LBUTTONUP, 0, vol);
    at(450, PLATMSG_MOUSEMOVE, 0, field);
    for (int i = 0; i < 3; ++i) at(475 + 25 * (uint64_t)i, PLATMSG_CHAR, (uintptr_t)"Zoo"[i], 1);
    at(600, PLATMSG_MOUSEMOVE, 0, quit);
    at(650, PLATMSG_KEYDOWN, PLATVK_RETURN, 1);
    at(700, PLATMSG_KEYUP, PLATVK_RETURN, (intptr_t)0xC0000001u);

    EXPECT_EQ(appMain(), 0);
    EXPECT_LT(g_turns, 400);
    // The move, press and release on the volume bar make two entries; typing in the field makes
    // none.
    EXPECT_EQ(g_commands, (std::vector<std::string>{"play", "music", "volume", "volume", "quit"}));
    EXPECT_EQ(g_typed, "Zoo");
    // The last frame shows the cursor's white arrow over the quit button.
    int w = 0, h = 0;
    const uint16_t* frame = platHeadlessFrame(&w, &h);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(w, 800);
    // The frame is stored row by row, so this is the pixel at 402,448, which is 2 right of and 8
    // below the pointer at 400,440. The index has the width 800 built in, hence the check on w
    // before it.
    EXPECT_EQ(frame[(size_t)(440 + 8) * 800 + 402], 0xFFFF);
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
}

}  // namespace
