// Keyboard translation of the SDL backend, without a display.  Scancodes
// are the USB HID usage numbers SDL uses.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/sdl/sdl_keys.h"

namespace {

// Bit 30 lies above every Unicode character, so a keycode such as kNonChar | 58 for F1 cannot be
// mistaken for a typed letter.
constexpr int32_t kNonChar = 1 << 30;  // SDL's keycodes for keys without a character

// Pops until the queue reports empty, so the events come back in queue order and none is left over
// for the next check.
std::vector<PlatEvent> drain() {
    std::vector<PlatEvent> out;
    PlatEvent ev;
    while (platQueuePop(&ev)) out.push_back(ev);
    return out;
}

// The rows fix which input decides. A Latin letter in the keycode beats the position (scancode 20
// with 'a' gives 'A'), while 0x444 falls back to the position and gives 'Q'. Keypad keys depend on
// PLATIN_NUMLOCK: 98 is PLATVK_NUMPAD0 with it and PLATVK_INSERT without. Scancodes 0 and 300 have
// no virtual key and give 0.
TEST(SdlKeys, VirtualKeyCodes) {
    struct Case {
        int sc;
        int32_t kc;
        unsigned mods;
        uint32_t vk;
    } cases[] = {
        {4, 'a', 0, 'A'},           {29, 'z', 0, 'Z'},          {20, 'a', 0, 'A'},  // AZERTY: A where QWERTY has Q
        {20, 0x444, 0, 'Q'},        // a non-Latin letter: by position
        {30, '1', 0, '1'},          {39, '0', 0, '0'},          {30, '&', 0, '1'},   // AZERTY digit row
        {40, '\r', 0, PLATVK_RETURN}, {88, kNonChar | 88, 0, PLATVK_RETURN},
        {41, 27, 0, PLATVK_ESCAPE}, {42, 8, 0, PLATVK_BACK},   {43, 9, 0, PLATVK_TAB}, {44, ' ', 0, PLATVK_SPACE},
        {58, kNonChar | 58, 0, PLATVK_F1}, {69, kNonChar | 69, 0, PLATVK_F12}, {104, kNonChar | 104, 0, 0x7C},
        {79, 0, 0, PLATVK_RIGHT},   {80, 0, 0, PLATVK_LEFT},    {81, 0, 0, PLATVK_DOWN}, {82, 0, 0, PLATVK_UP},
        {73, 0, 0, PLATVK_INSERT},  {76, 0x7F, 0, PLATVK_DELETE}, {74, 0, 0, PLATVK_HOME}, {77, 0, 0, PLATVK_END},
        {75, 0, 0, PLATVK_PRIOR},   {78, 0, 0, PLATVK_NEXT},    {72, 0, 0, PLATVK_PAUSE}, {57, 0, 0, PLATVK_CAPITAL},
        {83, 0, 0, PLATVK_NUMLOCK}, {71, 0, 0, PLATVK_SCROLL},
        {98, 0, PLATIN_NUMLOCK, PLATVK_NUMPAD0}, {97, 0, PLATIN_NUMLOCK, PLATVK_NUMPAD0 + 9},
        {89, 0, 0, PLATVK_END},     {96, 0, 0, PLATVK_UP},      {98, 0, 0, PLATVK_INSERT},
        {99, 0, PLATIN_NUMLOCK, PLATVK_DECIMAL}, {99, 0, 0, PLATVK_DELETE},
        {84, 0, 0, PLATVK_DIVIDE},  {85, 0, 0, PLATVK_MULTIPLY}, {86, 0, 0, PLATVK_SUBTRACT}, {87, 0, 0, PLATVK_ADD},
        {51, ';', 0, PLATVK_OEM_1}, {46, '=', 0, PLATVK_OEM_PLUS}, {54, ',', 0, PLATVK_OEM_COMMA},
        {45, '-', 0, PLATVK_OEM_MINUS}, {55, '.', 0, PLATVK_OEM_PERIOD}, {56, '/', 0, PLATVK_OEM_2},
        {53, '`', 0, PLATVK_OEM_3}, {47, '[', 0, PLATVK_OEM_4}, {49, '\\', 0, PLATVK_OEM_5},
        {48, ']', 0, PLATVK_OEM_6}, {52, '\'', 0, PLATVK_OEM_7}, {47, 0xFC, 0, PLATVK_OEM_4},  // German u-umlaut key
        {224, 0, 0, PLATVK_CONTROL}, {228, 0, 0, PLATVK_CONTROL}, {225, 0, 0, PLATVK_SHIFT},
        {229, 0, 0, PLATVK_SHIFT},  {226, 0, 0, PLATVK_MENU},   {230, 0, 0, PLATVK_MENU},
        {0, 0, 0, 0},               {300, 0, 0, 0},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the message names the scancode
    // because the loop hides which row failed.
    for (const Case& c : cases) EXPECT_EQ(platSdlVirtualKey(c.sc, c.kc, c.mods), c.vk) << "scancode " << c.sc;
}

// The keycode is 0 in these inputs, so the expected characters follow from scancode and modifiers
// alone: Backspace gives 8, or 0x7F with Ctrl. Scancode 4 is a letter key and gives no character
// here; letters arrive through platSdlTranslateText.
TEST(SdlKeys, KeyDownCharKeyUpWithControlCharacters) {
    // The queue outlives a single test, and a leftover event would shift the indexes checked
    // below.
    platQueueClear();
    struct Case {
        int sc;
        unsigned mods;
        int ch;  // -1: no character
    } cases[] = {
        {42, 0, 8}, {43, 0, 9}, {40, 0, 13}, {88, 0, 13}, {41, 0, 27},
        {42, PLATIN_CTRL, 0x7F}, {40, PLATIN_CTRL, 10}, {43, PLATIN_CTRL, -1}, {4, 0, -1},
    };
    for (const Case& c : cases) {
        // The last two fields are the down state and the auto-repeat flag. The three calls are
        // press, repeat and release of one key.
        platSdlTranslateKey(PlatKeyInput{c.sc, 0, c.mods, true, false});
        platSdlTranslateKey(PlatKeyInput{c.sc, 0, c.mods, true, true});  // auto-repeat types again
        platSdlTranslateKey(PlatKeyInput{c.sc, 0, c.mods, false, false});
        const auto evs = drain();
        // A press queues KEYDOWN plus CHAR, or KEYDOWN alone. Two presses and one release thus
        // make 5 events or 3, and evs[perDown] is the repeated KEYDOWN in both cases.
        const size_t perDown = c.ch >= 0 ? 2 : 1;
        // ASSERT, because the fixed indexes below would run past the end of a shorter list.
        ASSERT_EQ(evs.size(), perDown * 2 + 1) << "scancode " << c.sc;
        EXPECT_EQ(evs[0].message, PLATMSG_KEYDOWN);
        EXPECT_EQ((uint32_t)evs[0].lParam, 1u);
        if (c.ch >= 0) {
            EXPECT_EQ(evs[1].message, PLATMSG_CHAR);
            EXPECT_EQ(evs[1].wParam, (uintptr_t)c.ch);
            EXPECT_EQ(evs[3].message, PLATMSG_CHAR);
        }
        EXPECT_EQ(evs[perDown].message, PLATMSG_KEYDOWN);
        EXPECT_EQ((uint32_t)evs[perDown].lParam, 1u | PLATKEY_REPEAT_BIT);
        EXPECT_EQ(evs.back().message, PLATMSG_KEYUP);
        // The release carries PLATKEY_REPEAT_BIT too, so the bit stands for a key that was already
        // down, not only for auto-repeat.
        EXPECT_EQ((uint32_t)evs.back().lParam, 1u | PLATKEY_REPEAT_BIT | PLATKEY_UP_BIT);
    }
}

// Six key inputs must give eight events: Alt+F4 adds PLATMSG_CLOSE after its SYSKEYDOWN, and Enter
// with Alt and Ctrl adds a CHAR.
TEST(SdlKeys, AltMakesSystemKeysAndAltF4Closes) {
    platQueueClear();
    platSdlTranslateKey(PlatKeyInput{226, kNonChar | 226, PLATIN_ALT, true, false});  // Alt down
    platSdlTranslateKey(PlatKeyInput{40, '\r', PLATIN_ALT, true, false});             // Alt+Enter: no char 13
    platSdlTranslateKey(PlatKeyInput{40, '\r', PLATIN_ALT, false, false});
    platSdlTranslateKey(PlatKeyInput{61, kNonChar | 61, PLATIN_ALT, true, false});    // Alt+F4
    // The modifiers no longer contain PLATIN_ALT when Alt itself is released, yet SYSKEYUP with
    // PLATKEY_ALT_BIT is expected, so the modifiers alone cannot decide this case.
    platSdlTranslateKey(PlatKeyInput{226, kNonChar | 226, 0, false, false});          // Alt up
    // Ctrl next to Alt turns the message back into a plain KEYDOWN and gives character 10, as for
    // Ctrl+Enter, but PLATKEY_ALT_BIT stays set in lParam.
    platSdlTranslateKey(PlatKeyInput{40, '\r', PLATIN_ALT | PLATIN_CTRL, true, false});  // AltGr: ordinary key
    const auto evs = drain();
    struct Want {
        uint32_t msg;
        uintptr_t w;
        uint32_t l;
    } want[] = {
        {PLATMSG_SYSKEYDOWN, PLATVK_MENU, 1u | PLATKEY_ALT_BIT},
        {PLATMSG_SYSKEYDOWN, PLATVK_RETURN, 1u | PLATKEY_ALT_BIT},
        {PLATMSG_SYSKEYUP, PLATVK_RETURN, 1u | PLATKEY_ALT_BIT | PLATKEY_REPEAT_BIT | PLATKEY_UP_BIT},
        {PLATMSG_SYSKEYDOWN, PLATVK_F1 + 3, 1u | PLATKEY_ALT_BIT},
        {PLATMSG_CLOSE, 0, 0},
        {PLATMSG_SYSKEYUP, PLATVK_MENU, 1u | PLATKEY_ALT_BIT | PLATKEY_REPEAT_BIT | PLATKEY_UP_BIT},
        {PLATMSG_KEYDOWN, PLATVK_RETURN, 1u | PLATKEY_ALT_BIT},
        {PLATMSG_CHAR, 10, 1u | PLATKEY_ALT_BIT},
    };
    // Checked before the loop, which indexes want by the size of evs.
    ASSERT_EQ(evs.size(), sizeof(want) / sizeof(want[0]));
    for (size_t i = 0; i < evs.size(); ++i) {
        EXPECT_EQ(evs[i].message, want[i].msg) << i;
        EXPECT_EQ(evs[i].wParam, want[i].w) << i;
        EXPECT_EQ((uint32_t)evs[i].lParam, want[i].l) << i;
    }
}

TEST(SdlKeys, TextBecomesOneCharPerUtf16Unit) {
    platQueueClear();
    // U+1F600 needs a surrogate pair: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give
    // 0xD83D and lower ten bits 0x200 give 0xDE00.
    platSdlTranslateText("a\xc3\xa9\xf0\x9f\x98\x80", 0);  // a, e acute, U+1F600
    platSdlTranslateText("\t\r", 0);                       // typed by the keys themselves, not twice
    platSdlTranslateText("x", PLATIN_ALT);                 // Alt+x types nothing
    platSdlTranslateText("@", PLATIN_ALT | PLATIN_CTRL);   // AltGr does
    platSdlTranslateText("\xff", 0);                       // broken UTF-8
    std::vector<uintptr_t> got;
    for (const PlatEvent& e : drain()) {
        EXPECT_EQ(e.message, PLATMSG_CHAR);
        got.push_back(e.wParam);
    }
    // The invalid byte becomes one U+FFFD rather than being dropped. The tab, the return and the
    // "x" typed with Alt leave no trace.
    EXPECT_EQ(got, (std::vector<uintptr_t>{'a', 0xE9, 0xD83D, 0xDE00, '@', 0xFFFD}));
}

// The opposite direction: a surrogate pair joins into one four-byte sequence, and null gives an
// empty string.
TEST(Utf, TitlesToUtf8) {
    EXPECT_EQ(platUtf16ToUtf8(u"Park"), "Park");
    EXPECT_EQ(platUtf16ToUtf8(u"\u00e9\U0001F600"), "\xc3\xa9\xf0\x9f\x98\x80");
    const char16_t lone[] = {0xD800, 'x', 0};
    EXPECT_EQ(platUtf16ToUtf8(lone), "\xef\xbf\xbdx");
    EXPECT_EQ(platUtf16ToUtf8(nullptr), "");
}

}  // namespace
