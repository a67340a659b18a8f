// Input translation: the four event kinds the UI tree understands, the
// typed-word recogniser behind the debug and cheat words, a small key-state
// table (what the layout editor asks instead of the system), the system
// cursor switch and the joystick that turns stick and buttons into keys.
//
// Event codes (wParam / lParam):
//   256 key down   key code / keyboard lParam, or the packed mouse position
//   257 key up     as for 256
//   258 character  character code / the message's lParam
//   512 mouse move MK_* flags / packed mouse position
// Mouse buttons are keys 1 (left), 2 (right) and 4 (middle).
#pragma once

#include <cstdint>

#include "engine/app/wndproc.h"  // the event codes and appDispatchInput

// Joystick key codes.
enum : int {
    JOY_KEY_BUTTON1 = 10,
    JOY_KEY_BUTTON2 = 11,
    JOY_KEY_BUTTON3 = 14,
    JOY_KEY_BUTTON4 = 15,
    JOY_KEY_RIGHT = 58,
    JOY_KEY_LEFT = 59,
    JOY_KEY_UP = 60,
    JOY_KEY_DOWN = 61,
};

class UIWnd;

// Debug switches read by the widget framework.
extern int32_t g_drawWidgetBounds;
extern int32_t g_layoutEditor;
extern int32_t g_systemCursorShown;

// The window that appDispatchInput feeds: the application root unless a
// test put another one here.
UIWnd* appInputRoot();
void appSetInputRoot(UIWnd* root);

// appDispatchInput (declared with the window procedure) hands one event
// to that root and the game cursor; nothing before g_appStarted.

// The last 31 typed bytes, oldest first, zero terminated.
enum { APP_TYPED_SIZE = 31 };
void appPushTypedChar(int c);
// 1 when the typed bytes end with word (a-z folded to A-Z); 0 for a null
// or empty word.
int appMatchTypedWord(const char* word);
const char* appTypedChars();
// The window procedure's character step: pushes the byte and runs the
// debug words; 1 when one matched (the character is then not forwarded).
int appTypedWordStep(uintptr_t wParam);
void appClearTypedChars();  // tests only: the game never clears it

// Keys currently held, as the events seen so far tell it.
void appSetKeyDown(int key, bool down);
int appIsKeyDown(int key);
void appClearKeyState();

// Shows or hides the system cursor; only a change reaches the platform.
void appShowSystemCursor(int show);

// Delivers a message to the window procedure (the joystick sends its keys
// this way, as ordinary key messages).
typedef intptr_t (*AppSendMessage)(uint32_t message, uintptr_t wParam, intptr_t lParam);

struct sJoyReading {
    uint32_t x, y, z, buttons;
};

class CJoystick {
public:
    int8_t device = -1;  // -1: no joystick
    sJoyReading last{};
    uint32_t xMin = 0, xMax = 0;
    AppSendMessage send = nullptr;

    // 1 when device 0 or 1 answers.
    int Init(AppSendMessage target);
    int Open(int index);
    void Poll();
    void SetAbsent() { device = -1; }

    // The zone rule of one axis; public for tests.
    void Axis(int oldV, int newV, int lowKey, int highKey);
};

extern CJoystick g_joystick;
