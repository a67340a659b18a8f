// sdl_keys.cpp - SDL keys to virtual-key codes and keyboard messages.
#include "platform/sdl/sdl_keys.h"

#include "platform/backend.h"

namespace {

// Scancodes (USB HID usage numbers) the table below names.
enum : int {
    // platSdlVirtualKey tests and subtracts whole ranges, so these values must stay consecutive
    // within a range. Zero follows nine in both digit rows: SC_0 is 39 and SC_KP_0 is 98.
    SC_A = 4, SC_Z = 29, SC_1 = 30, SC_9 = 38, SC_0 = 39,
    SC_RETURN = 40, SC_ESCAPE = 41, SC_BACKSPACE = 42, SC_TAB = 43, SC_SPACE = 44,
    SC_MINUS = 45, SC_EQUALS = 46, SC_LBRACKET = 47, SC_RBRACKET = 48, SC_BACKSLASH = 49,
    SC_NONUSHASH = 50, SC_SEMICOLON = 51, SC_APOSTROPHE = 52, SC_GRAVE = 53, SC_COMMA = 54,
    SC_PERIOD = 55, SC_SLASH = 56, SC_CAPSLOCK = 57, SC_F1 = 58, SC_F12 = 69,
    SC_PRINTSCREEN = 70, SC_SCROLLLOCK = 71, SC_PAUSE = 72, SC_INSERT = 73, SC_HOME = 74,
    SC_PAGEUP = 75, SC_DELETE = 76, SC_END = 77, SC_PAGEDOWN = 78, SC_RIGHT = 79, SC_LEFT = 80,
    SC_DOWN = 81, SC_UP = 82, SC_NUMLOCK = 83, SC_KP_DIVIDE = 84, SC_KP_MULTIPLY = 85,
    SC_KP_MINUS = 86, SC_KP_PLUS = 87, SC_KP_ENTER = 88, SC_KP_1 = 89, SC_KP_9 = 97, SC_KP_0 = 98,
    SC_KP_PERIOD = 99, SC_NONUSBACKSLASH = 100, SC_APPLICATION = 101, SC_F13 = 104, SC_F24 = 115,
    SC_MENU = 118, SC_LCTRL = 224, SC_LSHIFT = 225, SC_LALT = 226, SC_LGUI = 227,
    SC_RCTRL = 228, SC_RSHIFT = 229, SC_RALT = 230, SC_RGUI = 231,
};

// Punctuation by the character the layout puts on the key (US meanings of
// the OEM codes); keys with other characters fall back to their position.
uint32_t oemFromChar(int32_t c) {
    // Takes the unshifted character SDL gives as the keycode; 0 tells the caller to keep the code
    // of the key's position.
    switch (c) {
        case ';': return PLATVK_OEM_1;
        case '=': return PLATVK_OEM_PLUS;
        case ',': return PLATVK_OEM_COMMA;
        case '-': return PLATVK_OEM_MINUS;
        case '.': return PLATVK_OEM_PERIOD;
        case '/': return PLATVK_OEM_2;
        case '`': return PLATVK_OEM_3;
        case '[': return PLATVK_OEM_4;
        case '\\': return PLATVK_OEM_5;
        case ']': return PLATVK_OEM_6;
        case '\'': return PLATVK_OEM_7;
        default: return 0;
    }
}

// A result other than 0 also marks the key as punctuation: platSdlVirtualKey looks at the
// character just for the positions listed here.
uint32_t oemFromPosition(int sc) {
    switch (sc) {
        case SC_SEMICOLON: return PLATVK_OEM_1;
        case SC_EQUALS: return PLATVK_OEM_PLUS;
        case SC_COMMA: return PLATVK_OEM_COMMA;
        case SC_MINUS: return PLATVK_OEM_MINUS;
        case SC_PERIOD: return PLATVK_OEM_PERIOD;
        case SC_SLASH: return PLATVK_OEM_2;
        case SC_GRAVE: return PLATVK_OEM_3;
        case SC_LBRACKET: return PLATVK_OEM_4;
        case SC_BACKSLASH: return PLATVK_OEM_5;
        case SC_RBRACKET: return PLATVK_OEM_6;
        case SC_APOSTROPHE: return PLATVK_OEM_7;
        case SC_NONUSHASH: return PLATVK_OEM_7;
        case SC_NONUSBACKSLASH: return 0xE2;  // VK_OEM_102
        default: return 0;
    }
}

void push(uint32_t msg, uintptr_t w, intptr_t l) {
    PlatEvent ev{msg, w, l};
    platQueuePush(ev);
}

}  // namespace

// Letters and punctuation follow the keyboard layout where it gives a known character, while
// digits, function keys and the rest go by position. Only the keypad digits and its period depend
// on mods, through Num Lock.
uint32_t platSdlVirtualKey(int sc, int32_t kc, unsigned mods) {
    if (sc >= SC_A && sc <= SC_Z) {
        // The letter the layout puts there (AZERTY's A is where QWERTY has Q).
        if (kc >= 'a' && kc <= 'z') return (uint32_t)(kc - 'a' + 'A');
        // Layouts with other letters, such as Cyrillic, fall back to the position: scancode 4
        // gives 'A' and 29 gives 'Z'.
        return (uint32_t)('A' + sc - SC_A);
    }
    // By position, because layouts such as AZERTY put other characters on the unshifted row:
    // scancode 31 is '2' whatever it types.
    if (sc >= SC_1 && sc <= SC_9) return (uint32_t)('1' + sc - SC_1);
    if (sc == SC_0) return '0';
    if (sc >= SC_F1 && sc <= SC_F12) return PLATVK_F1 + (uint32_t)(sc - SC_F1);
    // 0x7C is the Windows code of F13, so F24 (scancode 115) gives 0x7C + 11 = 0x87.
    if (sc >= SC_F13 && sc <= SC_F24) return 0x7C + (uint32_t)(sc - SC_F13);
    // The upper end, SC_KP_0 + 1, is SC_KP_PERIOD, which takes part in the Num Lock choice too.
    if (sc >= SC_KP_1 && sc <= SC_KP_0 + 1) {
        // 89 gives 1, 97 gives 9 and 98 gives 0. For the period the value would be out of nav's
        // range, but the next line returns before it is used.
        const int digit = sc == SC_KP_0 ? 0 : sc - SC_KP_1 + 1;
        if (sc == SC_KP_PERIOD) return (mods & PLATIN_NUMLOCK) ? PLATVK_DECIMAL : PLATVK_DELETE;
        if (mods & PLATIN_NUMLOCK) return PLATVK_NUMPAD0 + (uint32_t)digit;
        // Indexed by the digit on the key: without Num Lock keypad 7 is nav[7], Home, and keypad 0
        // is nav[0], Insert.
        static const uint32_t nav[10] = {PLATVK_INSERT, PLATVK_END,  PLATVK_DOWN,  PLATVK_NEXT, PLATVK_LEFT,
                                         0x0C /*CLEAR*/, PLATVK_RIGHT, PLATVK_HOME, PLATVK_UP,   PLATVK_PRIOR};
        return nav[digit];
    }
    switch (sc) {
        case SC_RETURN: case SC_KP_ENTER: return PLATVK_RETURN;
        case SC_ESCAPE: return PLATVK_ESCAPE;
        case SC_BACKSPACE: return PLATVK_BACK;
        case SC_TAB: return PLATVK_TAB;
        case SC_SPACE: return PLATVK_SPACE;
        case SC_CAPSLOCK: return PLATVK_CAPITAL;
        case SC_PRINTSCREEN: return 0x2C;  // VK_SNAPSHOT
        case SC_SCROLLLOCK: return PLATVK_SCROLL;
        case SC_PAUSE: return PLATVK_PAUSE;
        case SC_INSERT: return PLATVK_INSERT;
        case SC_HOME: return PLATVK_HOME;
        case SC_PAGEUP: return PLATVK_PRIOR;
        case SC_DELETE: return PLATVK_DELETE;
        case SC_END: return PLATVK_END;
        case SC_PAGEDOWN: return PLATVK_NEXT;
        case SC_RIGHT: return PLATVK_RIGHT;
        case SC_LEFT: return PLATVK_LEFT;
        case SC_DOWN: return PLATVK_DOWN;
        case SC_UP: return PLATVK_UP;
        case SC_NUMLOCK: return PLATVK_NUMLOCK;
        case SC_KP_DIVIDE: return PLATVK_DIVIDE;
        case SC_KP_MULTIPLY: return PLATVK_MULTIPLY;
        case SC_KP_MINUS: return PLATVK_SUBTRACT;
        case SC_KP_PLUS: return PLATVK_ADD;
        case SC_APPLICATION: case SC_MENU: return 0x5D;  // VK_APPS
        // Left and right modifiers share one code, so the game cannot tell them apart.
        case SC_LCTRL: case SC_RCTRL: return PLATVK_CONTROL;
        case SC_LSHIFT: case SC_RSHIFT: return PLATVK_SHIFT;
        case SC_LALT: case SC_RALT: return PLATVK_MENU;
        case SC_LGUI: return 0x5B;  // VK_LWIN
        case SC_RGUI: return 0x5C;  // VK_RWIN
        default: break;
    }
    if (const uint32_t vk = oemFromPosition(sc)) {
        // The character wins over the position. On a German layout the key at the US minus types a
        // sharp s, which oemFromChar does not know, so it stays PLATVK_OEM_MINUS.
        const uint32_t byChar = oemFromChar(kc);
        return byChar ? byChar : vk;
    }
    return 0;
}

// The key message goes into the queue before the character or close request it causes, the order
// in which Windows programs expect them.
void platSdlTranslateKey(const PlatKeyInput& in) {
    const uint32_t vk = platSdlVirtualKey(in.scancode, in.keycode, in.mods);
    if (vk == 0) return;
    // The Alt key itself counts as held for its own release.
    const bool alt = (in.mods & PLATIN_ALT) || vk == PLATVK_MENU;
    const bool ctrl = (in.mods & PLATIN_CTRL) != 0;
    const bool sys = alt && !ctrl;  // Ctrl+Alt (AltGr) keys are ordinary keys
    // Built like the lParam of a Windows key message: the low bits hold the repeat count, here 1,
    // and the flags are added above them.
    uint32_t l = 1;
    if (alt) l |= PLATKEY_ALT_BIT;
    // The flag says the key was already down before this event, which holds for a release as well
    // as for an auto-repeat.
    if (!in.down || in.repeat) l |= PLATKEY_REPEAT_BIT;
    if (!in.down) l |= PLATKEY_UP_BIT;
    const uint32_t msg = in.down ? (sys ? PLATMSG_SYSKEYDOWN : PLATMSG_KEYDOWN) : (sys ? PLATMSG_SYSKEYUP : PLATMSG_KEYUP);
    push(msg, vk, (intptr_t)l);
    // Characters and Alt+F4 belong to the press; a release ends here.
    if (!in.down) return;
    if (sys) {
        // F1 + 3 is F4. Repeats are left out so that holding the keys asks to close once, and
        // Ctrl+Alt+F4 does not get here because sys is false for it.
        if (vk == PLATVK_F1 + 3 && !in.repeat) push(PLATMSG_CLOSE, 0, 0);  // Alt+F4
        return;
    }
    // The control characters a Windows keyboard types (SDL has no text for them).
    int c = -1;
    // -1 stands for no character. Ctrl changes the result: Backspace types 8 or 0x7F, Enter 13 or
    // 10, while Ctrl+Tab and Ctrl+Escape type nothing.
    switch (vk) {
        case PLATVK_BACK: c = ctrl ? 0x7F : 8; break;
        case PLATVK_TAB: c = ctrl ? -1 : 9; break;
        case PLATVK_RETURN: c = ctrl ? 10 : 13; break;
        case PLATVK_ESCAPE: c = ctrl ? -1 : 27; break;
        default: break;
    }
    // Carries the flags of the key press, and a held Backspace types again with each repeat.
    if (c >= 0) push(PLATMSG_CHAR, (uintptr_t)c, (intptr_t)l);
}

void platSdlTranslateText(const char* utf8, unsigned mods) {
    if (!utf8) return;
    // With Alt alone held Windows types nothing (those are system characters).
    if ((mods & PLATIN_ALT) && !(mods & PLATIN_CTRL)) return;
    // Large enough for an SDL2 text event, whose text field holds 32 bytes: UTF-8 does not turn
    // into more UTF-16 units than it has bytes.
    char16_t units[64];
    const size_t n = platUtf8ToUtf16(utf8, units, 64);
    for (size_t i = 0; i < n; ++i) {
        // Without this, a control character that also came as text would be queued twice, once
        // here and once by platSdlTranslateKey.
        if (units[i] < 0x20 || units[i] == 0x7F) continue;  // already typed by the key itself
        // A character outside the basic plane arrives as two messages, high surrogate first. The 1
        // is a plain repeat count without key flags.
        push(PLATMSG_CHAR, (uintptr_t)units[i], 1);
    }
}
