// sdl_keys.h - keyboard translation of the SDL backend, in plain numbers
// so it can be checked without a display.  Scancodes are SDL's (the USB
// HID usage numbers); keycodes are SDL's (the character for printable keys).
#pragma once

#include <cstdint>

// Modifier state at the time of the key.
enum : unsigned { PLATIN_SHIFT = 1, PLATIN_CTRL = 2, PLATIN_ALT = 4, PLATIN_NUMLOCK = 8 };

struct PlatKeyInput {
    int scancode;
    int32_t keycode;
    unsigned mods;  // PLATIN_* after the key changed
    bool down;
    bool repeat;
};

// The virtual-key code for a key; 0 for keys the game has no code for.
uint32_t platSdlVirtualKey(int scancode, int32_t keycode, unsigned mods);
// Queues the messages of one key event: KEYDOWN/KEYUP (SYS while Alt is
// held), then the control character a Windows keyboard would type, and a
// close request for Alt+F4.
void platSdlTranslateKey(const PlatKeyInput& in);
// Queues the characters of a text event, one per UTF-16 code unit.
void platSdlTranslateText(const char* utf8, unsigned mods);
