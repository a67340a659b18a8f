// Input translation: platform messages to the four UI events, the gates,
// typed words, the joystick's zones, activation and the system cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/wndproc.h"
#include "engine/ui/game_cursor.h"
#include "engine/ui/uiwnd.h"
#include "platform/platform.h"

namespace {

// One call that reached the UI tree. The code tells which handler ran: 256 key or button down, 257
// up, 258 character, 512 mouse move.
struct Event {
    uint32_t code;
    uint32_t key;
    intptr_t lParam;
    bool operator==(const Event& o) const { return code == o.code && key == o.key && lParam == o.lParam; }
};
// Lets gtest print the events readably when a comparison of two lists fails.
std::ostream& operator<<(std::ostream& os, const Event& e) { return os << "{" << e.code << "," << e.key << "," << e.lParam << "}"; }

// Serves as the root of the UI tree and writes down each event the translation delivers, in order
// of arrival.
struct Recorder : UIWnd {
    std::vector<Event> events;
    int OnKeyDown(uint32_t k, intptr_t l) override { events.push_back({256, k, l}); return 1; }
    int OnKeyUp(uint32_t k, intptr_t l) override { events.push_back({257, k, l}); return 1; }
    int OnChar(uint32_t c, intptr_t l) override { events.push_back({258, c, l}); return 1; }
    int OnMouseMove(uint32_t b, intptr_t l) override { events.push_back({512, b, l}); return 0; }
};

std::vector<int> g_pauses;
void recordPause(int active) { g_pauses.push_back(active); }

// Opens both gates, g_appStarted and g_inputEnabled, so that messages reach the recorder. The
// platform is started once and stays up for later tests, while flags, typed characters and key
// states are reset each time.
struct InputTest : ::testing::Test {
    Recorder root;
    void SetUp() override {
        if (!platIsInited()) {
            ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
        }
        appSetInputRoot(&root);
        appSetPauseHook(recordPause);
        appClearTypedChars();
        appClearKeyState();
        g_pauses.clear();
        g_appStarted = 1;
        g_inputEnabled = 1;
        g_appActive = 1;
        g_appMinimize = 0;
        g_drawWidgetBounds = 0;
        g_layoutEditor = 0;
    }
    void TearDown() override {
        // The root is a member of the fixture, so the input code must let go of it before the
        // fixture is destroyed.
        appSetInputRoot(nullptr);
        appSetPauseHook(nullptr);
        g_appStarted = 0;
        g_inputEnabled = 0;
        if (g_cursor) g_cursor->Destroy();
    }
    void type(const char* s) {
        // The cast keeps characters above 127 from being sign-extended into a huge wParam.
        for (; *s; ++s) appWndProc(PLATMSG_CHAR, (uint8_t)*s, 1);
    }
};

// Mouse buttons travel as key events with key 1, 2 or 4 for left, right and middle, and a double
// click counts as an ordinary press. Mouse moves pass the button mask on: left plus shift is 1 | 4
// = 5. An empty want list means the message must not reach the tree.
TEST_F(InputTest, MessagesBecomeUiEvents) {
    const intptr_t pos = platPackXY(5, 6);
    const intptr_t neg = platPackXY(-5, -7);
    struct Case {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        std::vector<Event> want;
    } cases[] = {
        {PLATMSG_LBUTTONDOWN, PLATMK_LBUTTON, pos, {{256, 1, pos}}},
        {PLATMSG_LBUTTONDBLCLK, PLATMK_LBUTTON, pos, {{256, 1, pos}}},
        {PLATMSG_LBUTTONUP, 0, neg, {{257, 1, neg}}},
        {PLATMSG_RBUTTONDOWN, PLATMK_RBUTTON, pos, {{256, 2, pos}}},
        {PLATMSG_RBUTTONDBLCLK, PLATMK_RBUTTON, pos, {{256, 2, pos}}},
        {PLATMSG_RBUTTONUP, 0, pos, {{257, 2, pos}}},
        {PLATMSG_MBUTTONDOWN, PLATMK_MBUTTON, pos, {{256, 4, pos}}},
        {PLATMSG_MBUTTONDBLCLK, PLATMK_MBUTTON, pos, {{256, 4, pos}}},
        {PLATMSG_MBUTTONUP, 0, pos, {{257, 4, pos}}},
        {PLATMSG_MOUSEMOVE, PLATMK_LBUTTON | PLATMK_SHIFT, neg, {{512, 5, neg}}},
        {PLATMSG_KEYDOWN, 'A', 0x1E0001, {{256, 'A', 0x1E0001}}},
        {PLATMSG_SYSKEYDOWN, PLATVK_MENU, (intptr_t)PLATKEY_ALT_BIT, {{256, 18, (intptr_t)PLATKEY_ALT_BIT}}},
        {PLATMSG_KEYUP, PLATVK_RETURN, 1, {{257, 13, 1}}},
        {PLATMSG_SYSKEYUP, PLATVK_F1 + 3, 2, {{257, 115, 2}}},
        {PLATMSG_CHAR, 'x', 1, {{258, 'x', 1}}},
        {APP_MSG_IME_CHAR, 0x3042, 3, {{258, 0x3042, 3}}},
        {PLATMSG_CHAR, 0xFFFF, 0, {}},
        {PLATMSG_SIZE, PLATSIZE_RESTORED, 0, {}},
        {PLATMSG_NONE, 0, 0, {}},
    };
    for (const Case& c : cases) {
        root.events.clear();
        appWndProc(c.message, c.wParam, c.lParam);
        EXPECT_EQ(root.events, c.want) << "message " << c.message;
    }
    // Character 0xFFFF gives no event, yet the call returns 1.
    EXPECT_EQ(appWndProc(PLATMSG_CHAR, 0xFFFF, 0), 1);
    // Negative positions arrive signed.
    EXPECT_EQ(uiLParamX(neg), -5);
    EXPECT_EQ(uiLParamY(neg), -7);
}

// The platform sends the double-click message in place of the second press, so ignoring it would
// leave a release without its press.
TEST_F(InputTest, DoubleClickGivesTwoPresses) {
    const intptr_t p = platPackXY(1, 1);
    for (uint32_t m : {PLATMSG_LBUTTONDOWN, PLATMSG_LBUTTONUP, PLATMSG_LBUTTONDBLCLK, PLATMSG_LBUTTONUP})
        appWndProc(m, 0, p);
    EXPECT_EQ(root.events, (std::vector<Event>{{256, 1, p}, {257, 1, p}, {256, 1, p}, {257, 1, p}}));
}

TEST_F(InputTest, NothingReachesTheTreeBeforeStartOrWhileDisabled) {
    // Each gate is closed alone in turn, since either one must be enough to hold events back.
    g_inputEnabled = 0;
    appWndProc(PLATMSG_KEYDOWN, 'A', 0);
    g_inputEnabled = 1;
    g_appStarted = 0;
    appWndProc(PLATMSG_KEYDOWN, PLATVK_SHIFT, 0);
    EXPECT_TRUE(root.events.empty());
    // The key table still follows what was seen.
    EXPECT_EQ(appIsKeyDown(PLATVK_SHIFT), 1);
    appWndProc(PLATMSG_KEYUP, PLATVK_SHIFT, 0);
    EXPECT_EQ(appIsKeyDown(PLATVK_SHIFT), 0);
    // Typed words work from the start.
    g_inputEnabled = 0;
    // Both gates are closed at this point, and the word still takes effect.
    type("taskarn");
    EXPECT_EQ(g_drawWidgetBounds, 1);
}

TEST_F(InputTest, TheCursorFollowsTheMouseAndSeesClicks) {
    CreateGameCursor();
    ASSERT_NE(g_cursor, nullptr);
    appWndProc(PLATMSG_MOUSEMOVE, 0, platPackXY(-3, 599));
    EXPECT_EQ(g_cursor->x, -3);
    EXPECT_EQ(g_cursor->y, 599);
    appWndProc(PLATMSG_RBUTTONUP, 0, 0);
    // Only the release of the left button marks a click; the right one leaves the field alone.
    EXPECT_EQ(g_cursor->clicked, 0);
    appWndProc(PLATMSG_LBUTTONUP, 0, 0);
    EXPECT_EQ(g_cursor->clicked, 1);
}

TEST_F(InputTest, TypedWordBuffer) {
    for (int i = 0; i < 40; ++i) appPushTypedChar('a' + i % 26);
    // The buffer keeps the latest 31 characters. Of the 40 pushed, numbers 9 to 39 remain, and the
    // last is 'a' + 13, an 'n'.
    EXPECT_EQ(std::string(appTypedChars()).size(), 31u);
    EXPECT_EQ(appTypedChars()[30], 'a' + 39 % 26);
    appClearTypedChars();
    for (char c : std::string("xyz[7")) appPushTypedChar(c);
    struct Case {
        const char* word;
        int match;
    } cases[] = {
        {"z[7", 1},  {"Z[7", 1}, {"XYZ[7", 1}, {"z{7", 0}, {"y[7", 0}, {"7", 1},
        {"", 0},     {nullptr, 0}, {"abcdefghijklmnopqrstuvwxyzabcdef", 0},
    };
    // A word matches when the buffer ends with it, ignoring the case of letters. '{' must not
    // match '[' although the two differ by the same bit as a letter's two cases. Empty and null
    // words match nothing.
    for (const Case& c : cases) EXPECT_EQ(appMatchTypedWord(c.word), c.match) << (c.word ? c.word : "null");
}

// The rows depend on each other, because the words are toggles: "taskarn" switches the bounds on
// and "TASKARN" switches them off again. "promyl" switches editor and bounds together. The last
// three words leave these flags alone.
TEST_F(InputTest, DebugWords) {
    struct Case {
        const char* typed;
        int bounds, editor, cursorFlip;
    } cases[] = {
        {"taskarn", 1, 0, 0},  {"TASKARN", 0, 0, 0}, {"promyl", 1, 1, 0}, {"promyl", 0, 0, 0},
        {"lanternmow", 0, 0, 1}, {"vexplank", 0, 0, 0}, {"mirthfolk", 0, 0, 0}, {"copperwisp", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int shown = g_systemCursorShown;
        root.events.clear();
        type(c.typed);
        EXPECT_EQ(g_drawWidgetBounds, c.bounds);
        EXPECT_EQ(g_layoutEditor, c.editor);
        EXPECT_EQ(g_systemCursorShown, c.cursorFlip ? !shown : shown);
        // Every character but the last reaches the tree.
        const std::string s = c.typed;
        // The character that completes a word is kept back from the tree, which also shows that
        // the last three words are recognised.
        ASSERT_EQ(root.events.size(), s.size() - 1);
        for (size_t i = 0; i + 1 < s.size(); ++i) EXPECT_EQ(root.events[i].key, (uint32_t)(uint8_t)s[i]);
    }
    // One of the words has flipped the system cursor, so it is set back for the tests that follow.
    appShowSystemCursor(1);
}

TEST_F(InputTest, TheCrashWordEndsTheProgram) {
    // The word ends the process with code 3, so it has to run in gtest's child process. The mixed
    // spelling shows that case is ignored here too.
    EXPECT_EXIT(type("QuagMires"), ::testing::ExitedWithCode(3), "");
}

std::vector<Event> g_sent;
// Takes the place of the window procedure, so Axis can be checked without a UI tree.
intptr_t recordSend(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_sent.push_back({message, (uint32_t)wParam, lParam});
    return 0;
}

// Values count from the centre: below 0 is low, 0 to 31 is the middle, 32 and up is high. Keys are
// sent only when the zone changes, so 100 to 2000 is silent. A jump from -5 to 40 releases the low
// key before it presses the high one, so the two are not held together.
TEST_F(InputTest, JoystickAxisZones) {
    const uint32_t D = PLATMSG_KEYDOWN, U = PLATMSG_KEYUP;
    struct Case {
        int oldV, newV;
        std::vector<Event> want;
    } cases[] = {
        {0, 0, {}},
        {0, 31, {}},
        {0, -1, {{D, 59, 15}}},  // one unit below the centre is low
        {-1, 0, {{U, 59, 0}}},
        {31, 32, {{D, 58, 15}}},
        {32, 31, {{U, 58, 0}}},
        {-5, 40, {{U, 59, 0}, {D, 58, 15}}},
        {40, -5, {{U, 58, 0}, {D, 59, 15}}},
        {100, 2000, {}},
        {-100, -2000, {}},
    };
    CJoystick j;
    j.send = recordSend;
    for (const Case& c : cases) {
        g_sent.clear();
        j.Axis(c.oldV, c.newV, 59, 58);
        EXPECT_EQ(g_sent, c.want) << c.oldV << " -> " << c.newV;
    }
}

TEST_F(InputTest, JoystickPollSendsKeysThroughTheWindowProcedure) {
    // With a range of 0 to 65535 the centre lies at 32767, so the first poll sends nothing.
    platHeadlessSetJoystick(true, PlatJoyCaps{0, 65535, 0, 65535});
    platHeadlessSetJoystickState(PlatJoyState{32767, 32767, 0, 0});
    CJoystick j;
    ASSERT_EQ(j.Init(appWndProc), 1);
    j.Poll();
    EXPECT_TRUE(root.events.empty());
    platHeadlessSetJoystickState(PlatJoyState{0, 65535, 0, 1 | 8});
    j.Poll();
    EXPECT_EQ(root.events, (std::vector<Event>{{256, 10, 15}, {256, 15, 15}, {256, 59, 15}, {256, 61, 15}}));
    root.events.clear();
    platHeadlessSetJoystickState(PlatJoyState{32767 + 31, 32767, 0, 8});
    j.Poll();
    // The x axis is 31 above the centre and so back in the middle zone, which releases its key.
    // Button bit 8 is still held and sends nothing new. A button's release carries 15 in lParam,
    // an axis release 0.
    EXPECT_EQ(root.events, (std::vector<Event>{{257, 10, 15}, {257, 59, 0}, {257, 61, 0}}));
    // Once marked absent, the joystick is not translated any more, even with both axes at their
    // ends.
    j.SetAbsent();
    root.events.clear();
    platHeadlessSetJoystickState(PlatJoyState{0, 0, 0, 0});
    j.Poll();
    EXPECT_TRUE(root.events.empty());
    platHeadlessSetJoystick(false, PlatJoyCaps{});
    EXPECT_EQ(j.Init(appWndProc), 0);
}

// Any nonzero wParam activates, and a window that is minimised or hidden counts as inactive. The
// pause hook runs once for every such message, even if the state stays the same, as in the second
// and third rows.
TEST_F(InputTest, ActivationPausesSound) {
    struct Case {
        uint32_t message;
        uintptr_t wParam;
        int active;
    } cases[] = {
        {PLATMSG_ACTIVATEAPP, 0, 0}, {PLATMSG_ACTIVATEAPP, 1, 1}, {PLATMSG_ACTIVATEAPP, 2, 1},
        {PLATMSG_SIZE, PLATSIZE_MINIMIZED, 0}, {PLATMSG_SIZE, PLATSIZE_RESTORED, 1}, {PLATMSG_SIZE, PLATSIZE_MAXHIDE, 0},
    };
    for (const Case& c : cases) {
        g_pauses.clear();
        appWndProc(c.message, c.wParam, 0);
        EXPECT_EQ(g_appActive, c.active) << c.message << "/" << c.wParam;
        EXPECT_EQ(g_pauses, (std::vector<int>{c.active}));
    }
}

TEST_F(InputTest, MinimiseOnDeactivationOnce) {
    ASSERT_TRUE(platCreateWindow(u"test", 0, 0, 800, 600, false));
    PlatEvent ev;
    // Throws away the events from creating the window, so that only those caused by the
    // deactivation are counted below.
    while (platPollEvent(&ev)) {
    }
    g_appMinimize = 1;
    appWndProc(PLATMSG_ACTIVATEAPP, 0, 0);
    // -1 records that the window has already been minimised. The size message fed back in the loop
    // below therefore does not minimise it again, and the next activation restores 1.
    EXPECT_EQ(g_appMinimize, -1);
    EXPECT_EQ(g_appActive, 0);
    int minimised = 0;
    while (platPollEvent(&ev)) {
        if (ev.message == PLATMSG_SIZE && ev.wParam == PLATSIZE_MINIMIZED) ++minimised;
        appWndProc(ev.message, ev.wParam, ev.lParam);
    }
    EXPECT_EQ(minimised, 1);
    EXPECT_EQ(g_pauses.back(), 0);
    appWndProc(PLATMSG_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(g_appMinimize, 1);
    EXPECT_EQ(g_appActive, 1);
    platDestroyWindow();
}

// Moving over the frame shows the hidden system cursor, and the next hit test hides it again. This
// applies only to a cursor the frame itself brought up; one shown through appShowSystemCursor
// stays.
TEST_F(InputTest, SystemCursorOverTheFrame) {
    appShowSystemCursor(0);
    appWndProc(PLATMSG_NCHITTEST, 0, 0);
    EXPECT_EQ(g_systemCursorShown, 0);
    appWndProc(PLATMSG_NCMOUSEMOVE, 0, 0);
    EXPECT_EQ(g_systemCursorShown, 1);
    appWndProc(PLATMSG_NCHITTEST, 0, 0);
    EXPECT_EQ(g_systemCursorShown, 0);
    // Shown by the typed word: the frame leaves it alone.
    appShowSystemCursor(1);
    appWndProc(PLATMSG_NCMOUSEMOVE, 0, 0);
    appWndProc(PLATMSG_NCHITTEST, 0, 0);
    EXPECT_EQ(g_systemCursorShown, 1);
}

}  // namespace
