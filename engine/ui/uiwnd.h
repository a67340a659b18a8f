// UIWnd: the base of every window of the UI tree.
//
// A window owns its children (at most 127, in order of addition), routes
// input to its one focused child, passes commands up to its parent, and
// updates and draws its children from the last added to the first.  The
// virtual operations keep one fixed order; widgets and screens override
// them.
#pragma once

#include <cstdint>

#include "engine/gr/sprite.h"
#include "engine/util/helpers.h"

class CGraphFont;

enum { UIWND_MAX_CHILDREN = 128, UIWND_TEXT_SIZE = 1024, UIWND_NAME_SIZE = 24, UIWND_SPRITES = 12 };

// Debug switches toggled by typed words.
extern int32_t g_drawWidgetBounds;
extern int32_t g_layoutEditor;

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
    uint8_t flips = 0;
    CSprite* sprites[UIWND_SPRITES] = {};
    CGraphFont* font = nullptr;
    uint32_t clock = 0;         // milliseconds of Update
    char iniFile[256] = {};
    char sndNormalActive[16] = {};
    char sndActivePress[16] = {};
    uint8_t flags = 0;          // bit 0 hidden, bits 1-2 select, bit 3 chosen in the editor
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
    void SetColor(sColor c);
};

// Sends a command by name: a temporary window carries it to the
// receiver's OnCommand and is deleted right after.  Returns the result.
int uiSendCommand(UIWnd* receiver, const char* command);
