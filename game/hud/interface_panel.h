// InterfacePanel: the strip of tabs and item buttons from which the player
// orders items for the keeper.  A button is enabled while some animal needs
// its item; clicking it broadcasts the item to the park's objects, and the
// building that deals in it turns it into a keeper order.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"

class CBtnMenu;
class CGame;
class CGameObject;
class CGraphFont;
class CRequestTable;
struct CSprite;
struct MenuItemRecord;

enum { PANEL_TEXT_SIZE = 256 };

// One tab of the panel.
struct InterfaceInset {
    int32_t x, y;
    int32_t width, height;  // the tab's click area
    char16_t caption[PANEL_TEXT_SIZE];
    char buttonFile[PANEL_TEXT_SIZE];
    CBtnMenu* firstButton;
    CBtnMenu* chosen;  // the button last ordered
    CSprite* sprIconNormal;
    CSprite* sprIconActive;
};

class InterfacePanel {
public:
    CGame* owner = nullptr;
    int32_t clock = 0;
    int32_t currentTab = 0;
    CSprite* sprBack = nullptr;
    int32_t x = 0, y = 0;
    int32_t buttonOffsetX = 0, buttonOffsetY = 0;
    CSprite* sprButtonsBack = nullptr;
    int32_t buttonsBackX = 0, buttonsBackY = 0;
    CSprite* sprActiveTab = nullptr;
    CSprite* sprInactiveTab = nullptr;
    CSprite* sprSelect = nullptr;
    CRequestTable* requestTable = nullptr;
    CGameObject* objects = nullptr;  // head of the object list
    CGraphFont* font = nullptr;
    CDynArray<InterfaceInset> tabs;

    // Reads data/interface/interface.ini and its button files.
    explicit InterfacePanel(CGame* game);
    ~InterfacePanel();
    InterfacePanel(const InterfacePanel&) = delete;
    InterfacePanel& operator=(const InterfacePanel&) = delete;

    void Free();
    void Layout();
    void ResetButtons();
    CBtnMenu* FindButton(const char* name);
    void ShowButton(const char* name);
    void LockButton(const char* name);
    void SelectButton(const char* name);
    void ClearChoice(const char* name);
    void SetButton(const MenuItemRecord& record);
    int OnMessage(int message, intptr_t param);

    int Update(int time);
    int Draw();
    int OnMouseMove(uint32_t flags, intptr_t xy);
    int OnMouseDown(int button, intptr_t xy);
    int OnMouseUp(int button, intptr_t xy);

    InterfaceInset* CurrentTab();

private:
    void DrawTab(const InterfaceInset& tab, bool active);
};
