/*
 * Builds a chain of buttons from the numbered sections of a menu file and answers messages that
 * lock, reload or add items by name. The menu owns the chain, and it keeps the file name because
 * later additions and reloads read the same file again.
 */
#include "game/hud/building_menu.h"

#include <cstdio>

#include "engine/ini/ini.h"
#include "engine/util/str.h"
#include "game/hud/btn_menu.h"
#include "game/objects/building.h"

CBuildingMenu::CBuildingMenu(CBuilding* owner, const char* menuFile) : building(owner) {
    strCopyN(fileName, menuFile ? menuFile : "", sizeof(fileName));
    centreX = iniGetInt(fileName, "main", "x", 0);
    centreY = iniGetInt(fileName, "main", "y", 0);
    // Without a position in the file the owner's middle is used: with x 400 and xs 100 the centre
    // becomes 450.
    if (centreX == 0 && centreY == 0 && owner) {
        centreX = owner->xs / 2;
        centreY = owner->ys / 2;
    }
    if (owner) {
        centreX += owner->x;
        centreY += owner->y;
    }
    for (int i = 0; i < 100; ++i) {
        char section[16];
        std::snprintf(section, sizeof(section), "button%02d", i);
        const char* item = iniGetString(fileName, section, "name", "");
        // The first section without a name ends the list, so the numbers must run on from button00
        // without gaps.
        if (!item || !*item) break;
        // Each button goes in front, so the chain runs from the last section back to the first.
        firstButton = new CBtnMenu(firstButton, centreX, centreY, fileName, section);
    }
}

CBuildingMenu::~CBuildingMenu() { delete firstButton; }

CBtnMenu* CBuildingMenu::FindItem(const char* name) const { return BtnFindByName(firstButton, name); }

int CBuildingMenu::OnMessage(int message, intptr_t param) {
    switch (message) {
    case MENU_MSG_LOCK_ITEM:
    case MENU_MSG_UNLOCK_ITEM: {
        const char* name = reinterpret_cast<const char*>(param);
        if (!name) return 0;
        // Goes on past the first match, since several items may share a name.
        for (CBtnMenu* b = firstButton; b; b = b->next) {
            if (strICmp(b->name, name) != 0) continue;
            if (message == MENU_MSG_LOCK_ITEM)
                b->Lock();
            else
                b->Unlock();
        }
        return 1;
    }
    case MENU_MSG_SET_ITEM: {
        const MenuItemRecord* r = reinterpret_cast<const MenuItemRecord*>(param);
        if (!r) return 0;
        CBtnMenu* b = FindItem(r->name);
        // An unknown name counts as handled and changes nothing.
        if (!b) return 1;
        const char* section = r->section ? r->section : "";
        if (r->addNew)
            firstButton = new CBtnMenu(firstButton, centreX, centreY, fileName, section);
        else
            b->Reload(fileName, section);
        return 1;
    }
    case MENU_MSG_HERO_ITEM: {
        const char* name = reinterpret_cast<const char*>(param);
        strCopyN(carriedItem, name ? name : "", sizeof(carriedItem));
        return 1;
    }
    default:
        return 0;
    }
}
