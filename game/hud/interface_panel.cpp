/*
 * Builds tabs of item buttons from ini files, draws them, and turns a released mouse button over
 * an item into a broadcast to the object list. The constructor leaves the buttons disabled. The
 * setup order is ResetButtons, then ShowButton and LockButton by name, then Layout, which places
 * just what is visible by then. OnMessage later enables or disables buttons from the request
 * table, and OnMouseUp asks that kind of table again before it sends an order. The shared state is
 * currentTab, which picks the tab that gets input, and the chosen pointer of a tab, which points
 * into its own button list.
 */
#include "game/hud/interface_panel.h"

#include <cstdio>
#include <cstring>

#include "engine/gr/blit.h"
#include "engine/gr/font.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/ui/uiwnd.h"
#include "engine/util/helpers.h"
#include "engine/util/str.h"
#include "game/hud/btn_menu.h"
#include "game/level/request_table.h"
#include "game/objects/building.h"
#include "game/objects/game_object.h"

namespace {

const char* const PANEL_FILE = "data/interface/interface.ini";
const char* const TRANSLATION_FILE = "data\\translation.ini";

// ROW_WIDTH is six slots of 55 pixels, so it agrees with ROW_MIN_BUTTONS; change the three
// together.
enum { SLOT_WIDTH = 55, ROW_WIDTH = 330, ROW_MIN_BUTTONS = 6 };

// A missing sprite measures 0, which lets DrawTab compute its layout without null checks.
int WidthOf(const CSprite* s) { return s ? s->width : 0; }
int HeightOf(const CSprite* s) { return s ? s->height : 0; }

}  // namespace

// The panel's x and y are read before the strip and the tabs, because both of those add them to
// their own ini offsets to get screen positions.
InterfacePanel::InterfacePanel(CGame* game) : owner(game) {
    const char* f = PANEL_FILE;
    sprBack = LoadSpriteKey(f, "main", "sprInterfaceBack");
    x = iniGetInt(f, "main", "x", 0);
    y = iniGetInt(f, "main", "y", 0);
    buttonOffsetX = iniGetInt(f, "main", "offset_x_btn", 0);
    buttonOffsetY = iniGetInt(f, "main", "offset_y_btn", 0);
    sprButtonsBack = LoadSpriteKey(f, "ButtonsBack", "spr");
    buttonsBackX = iniGetInt(f, "ButtonsBack", "x", 0) + x;
    buttonsBackY = iniGetInt(f, "ButtonsBack", "y", 0) + y;
    sprActiveTab = LoadSpriteKey(f, "main", "sprActiveInset");
    sprInactiveTab = LoadSpriteKey(f, "main", "sprNoactiveInset");
    sprSelect = LoadSpriteKey(f, "main", "sprSelect");
    const char* fontName = iniGetString(f, "main", "fntNameInset", "");
    if (fontName && *fontName) font = grLoadFont(fontName, nullptr);

    // Sections run inset00, inset01 and so on. The first one without a button file ends the list,
    // so a gap in the numbering hides the tabs after it.
    for (int i = 0; i < 100; ++i) {
        char section[16];
        std::snprintf(section, sizeof(section), "inset%02d", i);
        const char* file = iniGetString(f, section, "fname", "");
        if (!file || !*file) break;
        InterfaceInset tab{};
        strCopyN(tab.buttonFile, file, sizeof(tab.buttonFile));
        tab.x = iniGetInt(f, section, "x", 0) + x;
        tab.y = iniGetInt(f, section, "y", 0) + y;
        tab.width = iniGetInt(f, section, "xs", 0);
        tab.height = iniGetInt(f, section, "ys", 0);
        // A tab without a translation keeps the caption of the tab before it.
        const char* key = iniGetString(f, section, "name", "");
        const char16_t* text = (key && *key) ? iniGetWText(TRANSLATION_FILE, key) : nullptr;
        if (text && *text)
            strCopyW(tab.caption, text, PANEL_TEXT_SIZE);
        else if (tabs.count > 0)
            strCopyW(tab.caption, tabs.data[tabs.count - 1].caption, PANEL_TEXT_SIZE);
        tab.sprIconNormal = LoadSpriteKey(f, section, "sprIconNormal");
        tab.sprIconActive = LoadSpriteKey(f, section, "sprIconActive");
        for (int b = 0; b < 100; ++b) {
            char bs[16];
            std::snprintf(bs, sizeof(bs), "button%02d", b);
            const char* icon = iniGetString(tab.buttonFile, bs, "sprNormal", "");
            if (!icon || !*icon) break;
            // The old head is handed to the new button, which then becomes the head. Walks over
            // the list therefore meet the last section of the file first, and Layout puts it
            // leftmost.
            CBtnMenu* button = new CBtnMenu(tab.firstButton, 0, 0, tab.buttonFile, bs);
            button->Disable();
            button->clickDuration = 500;
            tab.firstButton = button;
        }
        // The array did not take the tab, so its buttons and icons are released here; Free reaches
        // just the tabs inside the array.
        if (!tabs.PushBack(tab)) {
            delete tab.firstButton;
            ReleaseSpriteAndNull(tab.sprIconNormal);
            ReleaseSpriteAndNull(tab.sprIconActive);
            break;
        }
    }
}

InterfacePanel::~InterfacePanel() {
    Free();
    ReleaseSpriteAndNull(sprBack);
    ReleaseSpriteAndNull(sprButtonsBack);
    ReleaseSpriteAndNull(sprActiveTab);
    ReleaseSpriteAndNull(sprInactiveTab);
    ReleaseSpriteAndNull(sprSelect);
    if (font) grReleaseFont(font);
    font = nullptr;
}

// Empties the panel of tabs but keeps the shared sprites and the font, which the destructor
// releases. With no tabs left, CurrentTab returns null, and input and drawing skip the tab work.
void InterfacePanel::Free() {
    for (int i = 0; i < tabs.count; ++i) {
        InterfaceInset& t = tabs.data[i];
        delete t.firstButton;
        t.firstButton = t.chosen = nullptr;
        ReleaseSpriteAndNull(t.sprIconNormal);
        ReleaseSpriteAndNull(t.sprIconActive);
    }
    tabs.Resize(0);
    currentTab = 0;
}

// Null when the index is out of range, which includes a panel without tabs. The pointer goes into
// the array's storage, so don't hold it across a change of tabs.
InterfaceInset* InterfacePanel::CurrentTab() {
    if (currentTab < 0 || currentTab >= tabs.count) return nullptr;
    return &tabs.data[currentTab];
}

// Visible buttons take the slots from the left in list order: with a row start of 100 they stand
// at 100, 155, 210. Fillers become visible here, so a second call without ResetButtons mixes them
// with the level's own items in list order.
void InterfacePanel::Layout() {
    for (int i = 0; i < tabs.count; ++i) {
        InterfaceInset& t = tabs.data[i];
        int k = 0;
        // The slot counter k is captured by reference and shared by both loops, so fillers
        // continue where the level's own buttons stop.
        auto place = [&](CBtnMenu* b) {
            b->relX = b->x = buttonsBackX + buttonOffsetX + SLOT_WIDTH * k;
            b->relY = b->y = buttonsBackY + buttonOffsetY;
            ++k;
        };
        for (CBtnMenu* b = t.firstButton; b; b = b->next)
            if (b->visible) place(b);
        // With four visible buttons, k is 4 and the fillers take slots 4 and 5; then 55 * 6 = 330
        // is no longer below ROW_WIDTH and the loop ends.
        if (k < ROW_MIN_BUTTONS) {
            // Items the level does not use fill the row, locked.
            for (CBtnMenu* b = t.firstButton; b && SLOT_WIDTH * k < ROW_WIDTH; b = b->next) {
                if (b->visible) continue;
                b->Show();
                b->Lock();
                place(b);
            }
        }
    }
}

// Gives the blank state from which ShowButton and LockButton build a level's row.
void InterfacePanel::ResetButtons() {
    for (int i = 0; i < tabs.count; ++i)
        for (CBtnMenu* b = tabs.data[i].firstButton; b; b = b->next) {
            b->Unlock();
            b->Disable();
            b->Hide();
        }
}

// The first tab that has the name wins, so ShowButton and LockButton touch one button at most.
// SelectButton, ClearChoice and SetButton go through all tabs instead.
CBtnMenu* InterfacePanel::FindButton(const char* name) {
    for (int i = 0; i < tabs.count; ++i)
        if (CBtnMenu* b = BtnFindByName(tabs.data[i].firstButton, name)) return b;
    return nullptr;
}

void InterfacePanel::ShowButton(const char* name) {
    if (CBtnMenu* b = FindButton(name)) b->Show();
}

void InterfacePanel::LockButton(const char* name) {
    if (CBtnMenu* b = FindButton(name)) b->Lock();
}

// The loop goes on after a match: if two tabs hold the name, both buttons are set clicked and the
// later tab becomes current.
void InterfacePanel::SelectButton(const char* name) {
    for (int i = 0; i < tabs.count; ++i) {
        if (CBtnMenu* b = BtnFindByName(tabs.data[i].firstButton, name)) {
            currentTab = i;
            b->SetClicked();
        }
    }
}

// Forgets the choice, so the next click on the item counts as a fresh order in OnMouseUp and not
// as a repeat. The break leaves the inner loop alone; the other tabs are still searched.
void InterfacePanel::ClearChoice(const char* name) {
    if (!name) return;
    for (int i = 0; i < tabs.count; ++i) {
        InterfaceInset& t = tabs.data[i];
        for (CBtnMenu* b = t.firstButton; b; b = b->next) {
            if (std::strcmp(b->name, name) != 0) continue;
            if (t.chosen == b) t.chosen = nullptr;
            break;
        }
    }
}

// Acts on the tabs that already hold a button of the record's name. With addNew a further button
// becomes the list head and the old one stays; otherwise the button is reloaded in place, so a
// chosen pointer to it stays valid.
void InterfacePanel::SetButton(const MenuItemRecord& record) {
    for (int i = 0; i < tabs.count; ++i) {
        InterfaceInset& t = tabs.data[i];
        CBtnMenu* b = BtnFindByName(t.firstButton, record.name);
        if (!b) continue;
        if (record.addNew)
            t.firstButton = new CBtnMenu(t.firstButton, 0, 0, t.buttonFile, record.section ? record.section : "");
        else
            b->Reload(t.buttonFile, record.section ? record.section : "");
    }
}

// For RequestTableChanged, param must carry a CRequestTable pointer. The result is 1 when the
// message was used, 0 for other messages or a null table.
int InterfacePanel::OnMessage(int message, intptr_t param) {
    if (message != (int)ObjectMessage::RequestTableChanged) return 0;
    const CRequestTable* table = reinterpret_cast<const CRequestTable*>(param);
    if (!table) return 0;
    for (int i = 0; i < tabs.count; ++i) {
        InterfaceInset& t = tabs.data[i];
        for (CBtnMenu* b = t.firstButton; b; b = b->next) {
            const int type = table->GetTypeByName(b->name);
            // The table doesn't know this name, so the button keeps its state.
            if (type == -1) continue;
            if (table->GetNeededByType(type) == 0) {
                b->Disable();
                // Nobody needs the item any more, so the selection mark goes and a later need
                // starts with a fresh order.
                if (t.chosen == b) t.chosen = nullptr;
            } else {
                b->Enable();
            }
        }
    }
    return 1;
}

// The time is stored because Draw and DrawTab use it as the frame time of their sprites.
int InterfacePanel::Update(int time) {
    clock = time;
    if (InterfaceInset* t = CurrentTab())
        if (t->firstButton) t->firstButton->Update(time, 1.0f);
    return 1;
}

void InterfacePanel::DrawTab(const InterfaceInset& tab, bool active) {
    CSprite* back = active ? sprActiveTab : sprInactiveTab;
    CSprite* icon = active ? tab.sprIconActive : tab.sprIconNormal;
    if (back) grDraw(tab.x, tab.y, back, clock);
    const int tw = font ? grGetTextWidth(font, tab.caption, -1) : 0;
    const int iw = WidthOf(icon), ih = HeightOf(icon);
    // Centres icon, 5 pixels of space and caption as one block. A back of 100, a caption of 40 and
    // an icon of 25 give a gap of 15: the icon starts at 15, the caption at 45, and 15 remain on
    // the right.
    const int gap = (WidthOf(back) - (tw + iw + 5)) / 2;
    const int mid = HeightOf(back) / 2 + 2;
    if (icon) grDraw(tab.x + gap, tab.y + mid - ih / 2 - 1, icon, clock);
    if (font)
        grDrawText(font, tab.x + gap + iw + 5, tab.y + mid - grGetLineHeight(font) / 2, tab.caption, 0, -1, -1);
}

// Inactive tabs are drawn before the button strip and the active one after it, so where they
// overlap the active tab appears in front. The selection mark comes last, over its button.
int InterfacePanel::Draw() {
    if (sprBack) grDraw(x, y, sprBack, clock);
    for (int i = 0; i < tabs.count; ++i)
        if (i != currentTab) DrawTab(tabs.data[i], false);
    if (sprButtonsBack) grDraw(buttonsBackX, buttonsBackY, sprButtonsBack, clock);
    InterfaceInset* t = CurrentTab();
    if (!t) return 1;
    DrawTab(*t, true);
    if (t->firstButton) t->firstButton->Draw(clock, 1.0f);
    if (t->chosen && sprSelect) grDraw(t->chosen->x + 5, t->chosen->y - 7, sprSelect, clock);
    return 1;
}

int InterfacePanel::OnMouseMove(uint32_t flags, intptr_t xy) {
    if (InterfaceInset* t = CurrentTab())
        if (t->firstButton) t->firstButton->OnMouseMove(flags, xy);
    return 1;
}

int InterfacePanel::OnMouseDown(int button, intptr_t xy) {
    if (button != 1) return 1;
    const int px = uiLParamX(xy), py = uiLParamY(xy);
    for (int i = 0; i < tabs.count; ++i) {
        InterfaceInset& t = tabs.data[i];
        if (!PointInRect(t.x, t.y, t.width, t.height, px, py)) continue;
        // The tab switches before the press is passed on below, so the press goes to the buttons
        // of the new tab.
        currentTab = i;
        sndPlay("ig_laying", 0);
        for (CBtnMenu* b = t.firstButton; b; b = b->next)
            if (b->enabled) b->SetClicked();
        break;
    }
    if (InterfaceInset* t = CurrentTab())
        if (t->firstButton) t->firstButton->OnMouseDown(button, xy);
    return 1;
}

int InterfacePanel::OnMouseUp(int button, intptr_t xy) {
    if (button != 1) return 1;
    InterfaceInset* t = CurrentTab();
    if (!t) return 1;
    // The buttons see the release before the order logic runs, and they see it even when no button
    // is hit.
    if (t->firstButton) t->firstButton->OnMouseUp(button, xy);
    const int px = uiLParamX(xy), py = uiLParamY(xy);
    CBtnMenu* hit = nullptr;
    // Hidden buttons keep a place at (0, 0): only a shown one can be hit.
    for (CBtnMenu* b = t->firstButton; b; b = b->next)
        if (!b->locked && b->visible && b->HitTest(px, py)) {
            hit = b;
            break;
        }
    if (!hit) return 1;
    // Without a table, or when the item isn't needed, the button just gets Click(0) and no object
    // hears of it.
    if (!requestTable || !requestTable->IsNeeded(hit->name, 0)) {
        hit->Click(0);
    } else if (hit == t->chosen) {
        hit->Click(1);
        if (objects) objects->Broadcast((int)ObjectMessage::ItemReclicked, 0);
    } else {
        // The order lives on this stack frame and is passed by address, so a receiver must copy
        // what it wants to keep before Broadcast returns.
        ItemOrder order{};
        strCopyN(order.name, hit->name, sizeof(order.name));
        order.value = -1;
        sndPlayEx("im_click", 0, -1.0f, SoundPan(hit->x), -1.0f);
        if (objects) objects->Broadcast((int)ObjectMessage::ItemChosen, reinterpret_cast<intptr_t>(&order));
        // Set after the broadcast, so while the objects handle the order, chosen still names the
        // previous item.
        t->chosen = hit;
    }
    return 1;
}
