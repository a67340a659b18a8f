// CBuildingMenu: the items a building deals in, one CBtnMenu per item of its
// menu file.  Never shown and never clicked: buildings and keepers read the
// item names, and the level changes the list through object messages.
#pragma once

#include <cstdint>

class CBtnMenu;
class CBuilding;
class CRequestTable;

enum { BUILDING_MENU_TEXT = 256 };

class CBuildingMenu {
public:
    int32_t centreX = 0, centreY = 0;
    CBtnMenu* firstButton = nullptr;
    CBuilding* building = nullptr;
    char fileName[BUILDING_MENU_TEXT] = {};
    char carriedItem[BUILDING_MENU_TEXT] = {};
    CRequestTable* requestTable = nullptr;

    CBuildingMenu(CBuilding* owner, const char* menuFile);
    ~CBuildingMenu();
    CBuildingMenu(const CBuildingMenu&) = delete;
    CBuildingMenu& operator=(const CBuildingMenu&) = delete;

    // Messages 9 LockItem, 10 UnlockItem (item name), 11 SetMenuItem
    // (MenuItemRecord*), 12 HeroItemChanged (item name); 1 when handled.
    int OnMessage(int message, intptr_t param);
    // The first item of that name (without regard to case), or null.
    CBtnMenu* FindItem(const char* name) const;
};

enum { MENU_MSG_LOCK_ITEM = 9, MENU_MSG_UNLOCK_ITEM = 10, MENU_MSG_SET_ITEM = 11, MENU_MSG_HERO_ITEM = 12 };
