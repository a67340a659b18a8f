// Input translation, typed words, key state and the joystick.
#include "engine/app/input.h"

#include <cstdlib>
#include <cstring>

#include "engine/app/app.h"
#include "engine/app/log.h"
#include "engine/file/file.h"
#include "engine/gr/sprite.h"
#include "engine/snd/snd.h"
#include "engine/ui/game_cursor.h"
#include "engine/ui/uiwnd.h"
#include "engine/util/str.h"
#include "platform/platform.h"

constinit int32_t g_drawWidgetBounds = 0;
constinit int32_t g_layoutEditor = 0;
constinit int32_t g_systemCursorShown = 1;

CJoystick g_joystick;

// ---------------------------------------------------------------- root

static UIWnd* s_inputRoot = nullptr;

UIWnd* appInputRoot() { return s_inputRoot ? s_inputRoot : g_appRoot; }
void appSetInputRoot(UIWnd* root) { s_inputRoot = root; }

// ---------------------------------------------------------------- key state

// One bit per virtual key; enough for the layout editor's Shift.
static uint8_t s_keyDown[256] = {};

void appSetKeyDown(int key, bool down) {
    // Codes come straight from wParam, so one outside 0 to 255 is ignored here and reads as not
    // held in appIsKeyDown.
    if (key >= 0 && key < 256) s_keyDown[key] = down ? 1 : 0;
}
int appIsKeyDown(int key) { return (key >= 0 && key < 256) ? s_keyDown[key] : 0; }
void appClearKeyState() { std::memset(s_keyDown, 0, sizeof(s_keyDown)); }

// ---------------------------------------------------------------- dispatch

void appDispatchInput(uint32_t code, uintptr_t wParam, intptr_t lParam) {
    // The key table follows what was seen, also before start-up finished.
    if (code == APP_INPUT_KEYDOWN) appSetKeyDown((int)wParam, true);
    if (code == APP_INPUT_KEYUP) appSetKeyDown((int)wParam, false);
    if (!g_appStarted) return;
    // appDone nulls g_appRoot but leaves g_appStarted set, so root can be null here even after
    // start-up.
    UIWnd* root = appInputRoot();
    int key = (int)(uint32_t)wParam;
    const intptr_t data = lParam;
    switch (code) {
    case APP_INPUT_KEYDOWN:
        if (root) root->OnKeyDown(key, data);
        break;
    case APP_INPUT_KEYUP:
        // Releasing the left mouse button arrives as key-up 1; the cursor is told before the
        // widgets handle it.
        if (wParam == 1 && g_cursor) g_cursor->clicked = 1;
        if (root) root->OnKeyUp(key, data);
        break;
    case APP_INPUT_CHAR:
        if (root) root->OnChar(key, data);
        break;
    case APP_INPUT_MOUSEMOVE:
        if (root) root->OnMouseMove(key, data);
        if (g_cursor) g_cursor->SetPos(wParam, lParam);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- typed words

static char s_typed[APP_TYPED_SIZE + 1] = {};

void appPushTypedChar(int c) {
    // Shifts the 30 newest bytes down one place; the ranges overlap, hence memmove. The oldest
    // byte drops out and index 30 becomes free for the new one.
    std::memmove(s_typed, s_typed + 1, APP_TYPED_SIZE - 1);
    s_typed[APP_TYPED_SIZE - 1] = (char)(uint8_t)c;
    s_typed[APP_TYPED_SIZE] = 0;
}

int appMatchTypedWord(const char* word) {
    if (!word || !word[0]) return 0;
    size_t n = std::strlen(word);
    // A longer word would make the compare start before the buffer. With 31 places, an 8-letter
    // word is compared from index 23.
    if (n > APP_TYPED_SIZE) return 0;
    // The last n typed characters, up to the buffer's terminator.
    return strICmp(s_typed + APP_TYPED_SIZE - n, word) == 0 ? 1 : 0;
}

const char* appTypedChars() { return s_typed; }
void appClearTypedChars() { std::memset(s_typed, 0, sizeof(s_typed)); }

// ---------------------------------------------------------------- system cursor

void appShowSystemCursor(int show) {
    // Any nonzero value becomes 1 so that the comparison with the stored flag holds; otherwise 5
    // would look like a change from 1.
    show = show ? 1 : 0;
    if (show == g_systemCursorShown) return;
    g_systemCursorShown = show;
    if (platIsInited()) platShowSystemCursor(show != 0);
}

// ---------------------------------------------------------------- joystick

int CJoystick::Open(int index) {
    PlatJoyState st{};
    if (!platJoystickRead(index, &st)) return 0;
    // The first reading is the baseline for Poll: a button already held when the device opens
    // sends no key-down.
    last = {st.x, st.y, st.z, st.buttons};
    device = (int8_t)index;
    PlatJoyCaps caps{};
    if (platJoystickCaps(index, &caps)) {
        xMin = caps.xMin;
        xMax = caps.xMax;
    }
    return 1;
}

int CJoystick::Init(AppSendMessage target) {
    send = target;
    device = -1;
    if (!platIsInited() || platJoystickCount() == 0) return 0;
    if (Open(0) || Open(1)) return 1;
    device = -1;
    return 0;
}

void CJoystick::Axis(int oldV, int newV, int lowKey, int highKey) {
    // The shift rounds down, so 0 to 31 is the middle zone, 32 and up the high one, -1 and below
    // the low one.
    auto zone = [](int v) { return (v >> 5) > 0 ? 1 : (v >> 5) < 0 ? -1 : 0; };
    int zo = zone(oldV), zn = zone(newV);
    if (!send) return;
    // Key-ups go out before key-downs, so a stick thrown from high to low within one poll releases
    // highKey before pressing lowKey. Staying in a zone sends nothing.
    if (zo == 1 && zn != 1) send(PLATMSG_KEYUP, (uintptr_t)highKey, 0);
    if (zo == -1 && zn != -1) send(PLATMSG_KEYUP, (uintptr_t)lowKey, 0);
    if (zn == -1 && zo != -1) send(PLATMSG_KEYDOWN, (uintptr_t)lowKey, 15);
    if (zn == 1 && zo != 1) send(PLATMSG_KEYDOWN, (uintptr_t)highKey, 15);
}

void CJoystick::Poll() {
    if (device < 0) return;
    PlatJoyState st{};
    // A failed read leaves last as it was, so no key-ups are sent and the next good reading is
    // compared with the last good one.
    if (!platJoystickRead(device, &st)) return;
    // One centre for both axes, taken from the x range (the y range is not read).
    int centre = (int)((xMax - xMin) >> 1);
    static const struct {
        uint32_t bit;
        int key;
    } kButtons[] = {{1, JOY_KEY_BUTTON1}, {2, JOY_KEY_BUTTON2}, {4, JOY_KEY_BUTTON3}, {8, JOY_KEY_BUTTON4}};
    if (send) {
        for (const auto& b : kButtons) {
            // Only changes count: with last.buttons 1 and st.buttons 3, bit 1 is quiet and bit 2
            // sends one key-down.
            bool now = (st.buttons & b.bit) != 0, before = (last.buttons & b.bit) != 0;
            if (now && !before) send(PLATMSG_KEYDOWN, (uintptr_t)b.key, 15);
            if (!now && before) send(PLATMSG_KEYUP, (uintptr_t)b.key, 15);
        }
    }
    Axis((int)last.x - centre, (int)st.x - centre, JOY_KEY_LEFT, JOY_KEY_RIGHT);
    Axis((int)last.y - centre, (int)st.y - centre, JOY_KEY_UP, JOY_KEY_DOWN);
    last = {st.x, st.y, st.z, st.buttons};
}

// ---------------------------------------------------------------- debug words

int appTypedWordStep(uintptr_t wParam) {
    appPushTypedChar((int)(wParam & 0xFF));
    // A match leaves the buffer as it is; the next character changes its ending, so the word must
    // be typed again to fire again.
    if (appMatchTypedWord("vexplank")) {
        grLogSprites();
        return 1;
    }
    if (appMatchTypedWord("mirthfolk")) {
        sndLogSounds();
        return 1;
    }
    if (appMatchTypedWord("copperwisp")) {
        fileListEntries();
        return 1;
    }
    if (appMatchTypedWord("taskarn")) {
        g_drawWidgetBounds = !g_drawWidgetBounds;
        return 1;
    }
    if (appMatchTypedWord("promyl")) {
        g_layoutEditor = !g_layoutEditor;
        // Flipped, not set: if the bounds were already on, turning the editor on turns them off.
        g_drawWidgetBounds = !g_drawWidgetBounds;
        return 1;
    }
    if (appMatchTypedWord("lanternmow")) {
        appShowSystemCursor(!g_systemCursorShown);
        return 1;
    }
    if (appMatchTypedWord("quagmires")) {
        appWriteCrashDump(nullptr);
        logPrintf("%s\n", "crash test word typed: ending the program");
        // _Exit runs no atexit handlers or static destructors and never returns to the loop, so
        // appDone and appShutdown are skipped.
        std::_Exit(3);
    }
    return 0;
}
