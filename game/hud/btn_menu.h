// CBtnMenu: an item button of the in-game panel and of the buildings' item
// lists.  Buttons form a singly linked chain; every chain operation first
// passes the call on to the next button and then handles its own, so the
// last button is handled first and the head last (drawn on top).
#pragma once

#include <cstdint>

#include "game/hud/timed_fraction.h"

struct CSprite;

enum { BTN_NAME_SIZE = 52 };

// Button states.
enum { BTN_INERT = 0, BTN_NORMAL = 1, BTN_HOVER = 2, BTN_PRESSED = 3, BTN_OFF = 5 };

// An item of a menu to add or change: ObjectMessage::SetMenuItem's
// parameter and InterfacePanel::SetButton's record.
struct MenuItemRecord {
    const char* name;
    const char* section;
    int32_t addNew;
};

// An item chosen in the panel, kept by value by the building that takes it.
struct ItemOrder {
    char name[BTN_NAME_SIZE];
    int32_t value;
};

class CBtnMenu {
public:
    int32_t enabled = 0;
    int32_t visible = 0;
    int32_t locked = 0;
    TimedFraction clickTimer = {0x40000000, 0};
    int32_t clicked = 0;  // 0 none, 1 requested, 2 animating
    int32_t clickResult = 0;
    int32_t clickDuration = 0;
    float clickFraction = 0.0f;
    float clickScale = 1.0f;
    int32_t x = 0, y = 0;  // centre on the screen
    int32_t width = 0, height = 0;
    int32_t relX = 0, relY = 0;
    int32_t iconOffsetX = 0, iconOffsetY = 0;
    int32_t state = BTN_OFF;
    int32_t baseX = 0, baseY = 0;
    CBtnMenu* next = nullptr;
    CSprite* sprBgNormal = nullptr;
    CSprite* sprBgActive = nullptr;
    CSprite* sprBgPress = nullptr;
    CSprite* sprBgOff = nullptr;
    CSprite* sprNormal = nullptr;
    CSprite* sprActive = nullptr;
    CSprite* sprPress = nullptr;
    CSprite* sprOff = nullptr;
    CSprite* sprLock = nullptr;
    int32_t lockOffsetX = 0, lockOffsetY = 0;
    char name[BTN_NAME_SIZE] = {};

    // Reads section of iniFile; the new button heads the chain before next.
    CBtnMenu(CBtnMenu* nextButton, int bx, int by, const char* iniFile, const char* section);
    // Deletes the rest of the chain too.
    virtual ~CBtnMenu();
    CBtnMenu(const CBtnMenu&) = delete;
    CBtnMenu& operator=(const CBtnMenu&) = delete;

    // time: the owner's millisecond clock; xy: x low, y high 16 bits (signed).
    virtual void Draw(int time, float scale);
    virtual void OnMouseMove(uint32_t flags, intptr_t xy);
    virtual void OnMouseDown(int button, intptr_t xy);
    virtual void OnMouseUp(int button, intptr_t xy);
    virtual void Update(int time, float scale);

    void Show() { visible = 1; }
    void Hide() { visible = 0; }
    void Lock() { locked = 1; }
    void Unlock() { locked = 0; }
    void Enable();
    void Disable();
    // Plays the click (or the empty click) and starts the pop.
    void Click(int result);
    void SetClicked();
    int HitTest(int px, int py) const;
    void Reload(const char* iniFile, const char* section);
    // Destroys this button and the rest of its chain.
    void Delete() { delete this; }

private:
    bool TakesMouse() const { return !locked && visible && state != BTN_INERT; }
    void LoadIcons(const char* iniFile, const char* section);
    void ReleaseIcons();
};

// Chain walks shared by the panel and the building menus.
CBtnMenu* BtnFindByName(CBtnMenu* head, const char* name);  // without regard to case
