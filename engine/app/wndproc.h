// The window procedure: platform events become the four input events of
// the UI tree (key down 256, key up 257, character 258, mouse move 512).
#pragma once

#include <cstdint>

#include "platform/platform.h"

enum : uint32_t {
    APP_INPUT_KEYDOWN = 256,
    APP_INPUT_KEYUP = 257,
    APP_INPUT_CHAR = 258,
    APP_INPUT_MOUSEMOVE = 512,
};

// A character from an input method; forwarded without the typed words.
enum : uint32_t { APP_MSG_IME_CHAR = 0x0286 };

// Handles one platform event.  Returns the message result.
intptr_t appWndProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Activation changes reach the sound library through this; tests watch
// them here.  Null: sndPauseAll.
typedef void (*AppPauseHook)(int active);
void appSetPauseHook(AppPauseHook hook);

// Hands one event to the root window; nothing before the program started.
void appDispatchInput(uint32_t code, uintptr_t wParam, intptr_t lParam);
