// The widgets screens are built from: sprite buttons, prompt buttons,
// capped buttons, static texts, keyframed windows, switches, selectors,
// progress bars and edit fields.  The widget factory makes them from the
// "type" of an ini section; each loads itself from that section.
//
//   UIWnd
//     UIWndSprite
//       UIWndButtonPrompt
//         UIWndButtonIE
//           UISwitch
//             UISwitchSelect
//             UIProgress
//           UIEditIE
//       UITextStatic
//       UIAnimWnd
//       UIBaseMenu (base_menu.h)
#pragma once

#include <cstdint>

#include "engine/ui/uiwnd.h"

// A window drawn with the sprite of its state; works as a push button:
// Enter or a click while active presses it, the release inside sends its
// command (its name) up to the screen.
class UIWndSprite : public UIWnd {
public:
    int16_t xsSpr = 0, ysSpr = 0;        // drawn sprite size, 0 = the sprite's own
    int8_t xalignSpr = -1, yalignSpr = -1;

    int Load(const char* ini, const char* section) override;
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int Draw() override;
};

class UIWndButtonIE;

// A button with an optional prompt button shown while it is active.
class UIWndButtonPrompt : public UIWndSprite {
public:
    UIWndButtonIE* prompt = nullptr;  // owned, not a child

    ~UIWndButtonPrompt() override;
    int Load(const char* ini, const char* section) override;
    void OnFocusChanged() override;
    int Draw() override;
};

// Sprite slots of the caps.
enum { UIWND_LEFT_CAP = 4, UIWND_RIGHT_CAP = 8 };

// A button drawn as a left cap, a stretched middle and a right cap.
class UIWndButtonIE : public UIWndButtonPrompt {
public:
    int Load(const char* ini, const char* section) override;
    int Draw() override;

    CSprite* LeftCap() const { return sprites[UIWND_LEFT_CAP + (state & 3)]; }
    CSprite* RightCap() const { return sprites[UIWND_RIGHT_CAP + (state & 3)]; }
};

enum { UITEXT_MAX_LINES = 32 };

// A text with font scaling and word wrap.
class UITextStatic : public UIWndSprite {
public:
    float xFont = 1.0f, yFont = 1.0f;

    int Load(const char* ini, const char* section) override;
    int Draw() override;

    // Cuts the text into lines (at "<>" and by word wrap within xs):
    // lines[i] points into out, each line zero terminated.  Returns the
    // line count (at most UITEXT_MAX_LINES).
    int BreakLines(char16_t* out, int outSize, const char16_t* lines[UITEXT_MAX_LINES]) const;
};

struct sAnimKey {
    int16_t x;
    int16_t y;
    int32_t time;   // ms from the start of the cycle
    uint8_t visible;
};
enum { UIANIM_MAX_KEYS = 32 };

// A window moved along keyframes (read from the ini file named "animkey").
class UIAnimWnd : public UIWndSprite {
public:
    int keyCount = 0;
    sAnimKey keys[UIANIM_MAX_KEYS] = {};

    int Load(const char* ini, const char* section) override;
    int Update(int dtMs) override;
    // Reads the keyframe file; returns the key count.
    int LoadKeys(const char* keyIni);
};

// Cycles through option pictures: the options are its children, the
// current option is its focus.
class UISwitch : public UIWndButtonIE {
public:
    int Load(const char* ini, const char* section) override;
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int Update(int dtMs) override;
    int Draw() override;

    // Next (+1) or previous (-1) option, wrapping; state 2 and the command.
    int StepOption(int direction);
    // Reads the options "0".."9" of the section.
    void LoadOptions(const char* ini, const char* section);
};

// A switch between a left and a right arrow.
class UISwitchSelect : public UISwitch {
public:
    UIWndSprite left;   // not children
    UIWndSprite right;

    ~UISwitchSelect() override;
    int Load(const char* ini, const char* section) override;
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int Move(int dx, int dy) override;
    int Draw() override;
    UIWnd* AddChild(UIWnd* child) override;
    void SetState(int newState) override;
};

// A slider or progress bar holding a value 0..1.  Parts: option "0" the
// empty bar, "1" the filled bar, "2" the knob.
class UIProgress : public UISwitch {
public:
    float value = 0.0f;
    int keyRepeat = 0;   // 0 none, else the clock of the last step; negative for Left
    int vertical = 0;

    int Load(const char* ini, const char* section) override;
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int Update(int dtMs) override;
    int Draw() override;
    void SetValue(float f) override;
    float GetValue() override;

    UIWnd* Part(int index) const { return (index >= 0 && index < GetChildCount()) ? children[index] : nullptr; }
    int TrackStart() const;
    int TrackLength() const;
    // Sets the value from a mouse position.
    void ValueFromPos(int px, int py);
};

// A one-line text field with a blinking caret.
class UIEditIE : public UIWndButtonIE {
public:
    int16_t caret = 0;       // character index
    int16_t strsize = 1024;  // maximum text length + 1
    sColor caretColour = sColor(0xFFFFFFFFu);

    int Load(const char* ini, const char* section) override;
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
    int Draw() override;
    void SetValue(float f) override;

    int TextLength() const;
};

// A new widget for the type ("sprite", "ieButton", "text", "switch",
// "progress", "switchselect", "ieEdit", "AnimWnd", any case); null for
// any other type.
UIWnd* UICreateWidget(const char* type);
