// UIWnd: the base of every window of the UI tree.
//
// A window owns its children (at most 127, in order of addition), routes
// input to its one focused child, passes commands up to its parent, and
// updates and draws its children from the last added to the first.  The
// virtual operations keep one fixed order; widgets and screens override
// them.
//
// Mouse buttons arrive as keys (left 1, right 2, middle 4) with lParam the
// position, x in the low and y in the high 16 bits, both signed; keyboard
// keys are virtual-key codes.
#pragma once

#include <cstdint>

#include "engine/gr/material.h"
#include "engine/gr/sprite.h"
#include "engine/util/helpers.h"

class CGraphFont;

enum { UIWND_MAX_CHILDREN = 128, UIWND_TEXT_SIZE = 1024, UIWND_NAME_SIZE = 24, UIWND_SPRITES = 12 };

// Window states.
enum { UI_STATE_IGNORE = 0, UI_STATE_NORMAL = 1, UI_STATE_ACTIVE = 2, UI_STATE_PRESS = 3 };

// Window flags.
// HOLDS_MOUSE: the focused child keeps the mouse while the left button
// that pressed it is down (a dragged slider); the parent neither moves the
// focus nor lets the press go while it is set.
enum : uint8_t { UIWND_FLAG_HIDDEN = 1, UIWND_FLAG_SELECT_MASK = 6, UIWND_FLAG_CHOSEN = 8, UIWND_FLAG_HOLDS_MOUSE = 16 };

// Keys the widgets know.
enum : uint32_t {
    UIKEY_LBUTTON = 1,
    UIKEY_RBUTTON = 2,
    UIKEY_MBUTTON = 4,
    UIKEY_BACK = 8,
    UIKEY_RETURN = 13,
    UIKEY_SHIFT = 16,
    UIKEY_ALT = 18,
    UIKEY_END = 35,
    UIKEY_HOME = 36,
    UIKEY_LEFT = 37,
    UIKEY_UP = 38,
    UIKEY_RIGHT = 39,
    UIKEY_DOWN = 40,
    UIKEY_DELETE = 46,
    UIKEY_F2 = 113,
};

// Debug switches toggled by typed words.
extern int32_t g_drawWidgetBounds;
extern int32_t g_layoutEditor;

// The signed x and y of a packed mouse position.
inline int uiLParamX(intptr_t lParam) { return (int16_t)(uint16_t)((uint32_t)lParam & 0xFFFF); }
inline int uiLParamY(intptr_t lParam) { return (int16_t)(uint16_t)(((uint32_t)lParam >> 16) & 0xFFFF); }
inline intptr_t uiPackPos(int px, int py) {
    return (intptr_t)(((uint32_t)(uint16_t)(int16_t)py << 16) | (uint32_t)(uint16_t)(int16_t)px);
}

class UIWnd {
public:
    UIWnd* parent = nullptr;
    UIWnd* children[UIWND_MAX_CHILDREN] = {};
    char16_t text[UIWND_TEXT_SIZE] = {};
    char name[UIWND_NAME_SIZE] = {};
    int8_t focus = -1;
    int16_t x = 0, y = 0, xs = 0, ys = 0;
    uint8_t state = 1;          // 0 ignored, 1 normal, 2 active, 3 pressed
    int8_t xalign = 0, yalign = 0;
    uint8_t flips = 0;          // bit s: state s mirrored horizontally; bit 4 + s vertically
    CSprite* sprites[UIWND_SPRITES] = {};
    CGraphFont* font = nullptr;
    uint32_t clock = 0;         // milliseconds of Update
    char iniFile[256] = {};
    char sndNormalActive[16] = {};
    char sndActivePress[16] = {};
    uint8_t flags = 0;          // bit 0 hidden, bits 1-2 select, bit 3 chosen in the editor, bit 4 holds the mouse
    sColor colour = sColor(0xFFFFFFFFu);

    UIWnd() = default;
    UIWnd(const UIWnd&) = delete;
    UIWnd& operator=(const UIWnd&) = delete;

    // Slot order matters to the widget code: keep it.
    virtual ~UIWnd();                                               // 0
    virtual int Load(const char* ini, const char* section);         // 1
    virtual int OnKeyDown(uint32_t key, intptr_t lParam);           // 2
    virtual int OnKeyUp(uint32_t key, intptr_t lParam);             // 3
    virtual int OnChar(uint32_t ch, intptr_t lParam);               // 4
    virtual int Move(int dx, int dy);                               // 5
    virtual int OnMouseMove(uint32_t buttons, intptr_t lParam);     // 6
    virtual int Notify(int code, UIWnd* sender, intptr_t value);    // 7
    virtual int OnCommand(UIWnd* sender);                           // 8
    virtual void OnFocusChanged();                                  // 9
    virtual int Update(int dtMs);                                   // 10
    virtual int Draw();                                             // 11
    virtual UIWnd* AddChild(UIWnd* child);                          // 12
    virtual void RemoveChild(UIWnd* child);                         // 13
    virtual void PassToFocused();                                   // 14
    virtual int HitTest(int px, int py);                            // 15
    virtual void SetValue(float value);                             // 16
    virtual float GetValue();                                       // 17
    virtual void SetState(int newState);                            // 18
    virtual void Reserved(intptr_t);                                // 19

    UIWnd* FindChild(const char* childName);
    int FindChildIndex(const char* childName);
    int GetChildCount() const;
    UIWnd* Focused() const;
    void SetName(const char* newName);
    void SetText(const char16_t* newText);
    // The text narrowed to bytes (each character's low byte), cut to fit
    // outSize bytes with the terminating zero.
    void GetTextA(char* out, int outSize) const;
    void SetColor(sColor c);

    // 1 -> 2 plays sndNormalActive, 2 -> 3 sndActivePress.
    void PlayStateSound(int oldState, int newState);
    // Moves the keyboard focus to the first child in state 1 from index on,
    // stepping by direction (0: towards index from the focus).
    void SelectChild(int index, int direction);
    // Mouse focus: the first child hit gets selected.
    void RouteMouseMove(uint32_t buttons, intptr_t lParam);
    // The state sprite at the box at its own size, then the bounds outline.
    void DrawStateSprite();
    // The text in the box, lines split at "<>", two line heights apart.
    void DrawText();
    // The box outline while widget bounds are on.
    void DrawBounds();

    // AddChild, the parent's font when the child has none, Load from the
    // ini (or just the name without one), the state and, when select >= 0,
    // the select value.  Null child (an unknown widget type): nothing.
    UIWnd* AddChildFromIni(UIWnd* child, const char* ini, const char* section, int state, int select);
    // The widget of the section's "type" (UICreateWidget) through
    // AddChildFromIni; null when the factory knows no such type.
    UIWnd* CreateChildFromIni(const char* ini, const char* section, int state, int select);

    // Layout editor: the key handling of one window; 1 when taken.
    int EditorKey(uint32_t key, intptr_t lParam);
    // Writes x, y, xs, ys to the window's section of its ini file.
    void SaveLayout();

    bool IsHidden() const { return (flags & UIWND_FLAG_HIDDEN) != 0; }
    void SetHidden(bool hidden) {
        flags = (uint8_t)(hidden ? (flags | UIWND_FLAG_HIDDEN) : (flags & ~UIWND_FLAG_HIDDEN));
    }
    int GetSelect() const { return (flags >> 1) & 3; }
    void SetSelect(int select) { flags = (uint8_t)((flags & ~UIWND_FLAG_SELECT_MASK) | ((select & 3) << 1)); }
    bool IsChosen() const { return (flags & UIWND_FLAG_CHOSEN) != 0; }
    bool HoldsMouse() const { return (flags & UIWND_FLAG_HOLDS_MOUSE) != 0; }
    void SetHoldsMouse(bool hold) {
        flags = (uint8_t)(hold ? (flags | UIWND_FLAG_HOLDS_MOUSE) : (flags & ~UIWND_FLAG_HOLDS_MOUSE));
    }
    // Standard material for a white window, tinted for any other colour.
    sMaterial Material() const { return colour.Value() == 0xFFFFFFFFu ? MAT_STANDARD : MAT_TINTED; }
};

// The state sounds go through this; tests watch them here.  Null: sndPlay.
typedef void (*UISoundHook)(const char* name, int type);
void uiSetSoundHook(UISoundHook hook);

// Sends a command by name: a temporary window carries it to the
// receiver's OnCommand and is deleted right after.  Returns the result.
int uiSendCommand(UIWnd* receiver, const char* command);
