// The market screen: construction, the fades, the selection, scrolling and
// the input.  The only way out is PLAY; only BUY buys.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/gr/font.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/ui/frame.h"
#include "engine/ui/widgets.h"
#include "engine/util/str.h"
#include "engine/util/text_format.h"
#include "frontend/market_screen.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/objects/game_object.h"

namespace {

constexpr const char* kScreenIni = "data/interface/market/market.ini";
constexpr const char* kTranslation = "data/translation.ini";
constexpr int kScrollHoldMs = 800;

struct sWidgetRow {
    const char* section;
    int state;
};
// Created in this order. CreateWidgets fills the coin texts at the txt_silver row, so txt_gold has
// to stand before it.
constexpr sWidgetRow kWidgets[] = {
    {"TXT_LEVEL", 0}, {"ramka_down", 0}, {"ramka_left", 0}, {"ramka_right", 0}, {"ramka_up", 0},
    {"coin_gold", 0}, {"coin_silver", 0}, {"txt_gold", 0},  {"txt_silver", 0},  {"LBUTTON", 1},
    {"RBUTTON", 1},   {"LOGO", 0},       {"PLAY", 1},       {"BUY", 1},
};

CSprite* MainSprite(const char* key) { return LoadSprite(iniGetString(kScreenIni, "main", key, "")); }

void ReadBox(const char* section, int32_t box[4]) {
    static const char* const kKeys[4] = {"x", "y", "xs", "ys"};
    for (int i = 0; i < 4; ++i) box[i] = iniGetInt(kScreenIni, section, kKeys[i], 0);
}

// Takes the pointer by reference and clears it, so releasing the same pointer twice does nothing
// the second time.
void Release(CSprite*& s) {
    if (s) grReleaseSprite(s);
    s = nullptr;
}

}  // namespace

// There are two ways out. If asked to close at once and nothing can be afforded, the screen stays
// hidden with constructing still 1, so Update and Draw do nothing and only IsDone reports.
// Otherwise the whole screen is built, and constructing drops to 0 near the end.
UIMenuMarket::UIMenuMarket(int closeAtOnce) {
    SetName("Market");
    SetHidden(true);
    gold = g_progress.totalGold;
    silver = g_progress.totalSilver;
    LoadProgress();
    AddBuildingImages();
    if (closeAtOnce && !AnyAffordable()) {
        done = 1;  // never shown, nothing saved
        return;
    }
    sprLock = MainSprite("sprLock");
    sprBack = MainSprite("sprBack");
    sprCell = MainSprite("sprCell");
    sprCell_a = MainSprite("sprCell_a");
    const char* fontFile = iniGetString(kScreenIni, "main", "FontCell", "");
    if (fontFile[0]) fontCell = grLoadFont(fontFile, nullptr);
    // Has to come before the FindChild and FindChildIndex calls below, which look for the widgets
    // made here.
    CreateWidgets();
    scrollOffset = 0;
    selectedCell = 0;
    arrow = new CMarketArrow();
    pulseDir = 1, pulseAlpha = 0, pulseSpot = 0;
    UpdatePlayGate();
    Reorder();
    MarketItem* first = ItemInCell(0);
    // A locked or absent first item leaves selected null, and OnCommand does not reach BuySelected
    // while it is null.
    if (first && !IsLocked(first)) {
        selected = first;
    } else {
        selected = nullptr;
        if (UIWnd* buy = FindChild("BUY")) buy->SetState(0);
    }
    SelectChild(FindChildIndex("PLAY"), 0);
    SetHidden(false);
    // Cleared before Update(0), which would otherwise return at once. That call passes no time but
    // already places the arrow and confirms the selection when cell 0 can be chosen.
    constructing = 0;
    Update(0);
    descFrame = new cFrameDrawer();
    descFrame->LoadFrame(kScreenIni, "itemdesc_frame");
    coinGold = LoadSprite("data\\interface\\market\\coin_gold_small.tga");
    coinSilver = LoadSprite("data\\interface\\market\\coin_silver_small.tga");
    ReadBox("itemdesc_txt", descBox);
    ReadBox("itemdesc_price", priceBox);
    strCopyW(priceLabel, iniGetWText(kTranslation, "#MARKET_PRICE"), MARKET_TEXT_SIZE);
    textTool = new UITextStatic();
}

// Also runs after the early exit of the constructor, where most pointers still have their null
// defaults; each release tests for null and delete accepts it.
UIMenuMarket::~UIMenuMarket() {
    for (MarketItem* it : items) delete it;
    items.Free();
    for (PurchasedUpgrade* p : purchases) delete p;
    purchases.Free();
    for (StaticImage& b : buildingImages) Release(b.sprite);
    buildingImages.Free();
    for (CSprite** s : {&sprBack, &sprCell, &sprCell_a, &sprLock, &coinGold, &coinSilver}) Release(*s);
    if (fontCell) grReleaseFont(fontCell);
    fontCell = nullptr;
    delete descFrame;
    delete arrow;
    delete textTool;
}

// The park's buildings as they stand, oldest first, for the miniature.
// Each picture holds a reference of its own, released with the screen.
void UIMenuMarket::AddBuildingImages() {
    if (!g_game) return;
    for (CGameObject* o = g_game->objects; o; o = o->next) {
        if (o->classCode != OBJ_CLASS_BUILDING || o->kind == (int)ObjectKind::Cage || o->mouseState == 0) continue;
        const ObjectStatus& s = o->StatusAt(o->status);
        // The picture of the object's current status, placed at the object's position plus that
        // status's offset.
        StaticImage img{s.normal, o->x + s.offset_x, o->y + s.offset_y, 0, s.flip_x, s.flip_y};
        if (img.sprite) grAddRefFont(grSpriteExt(img.sprite));  // the engine's add-reference, any sprite
        // Inserting at the front turns the list round: objects met as A, B, C are stored, and so
        // drawn, as C, B, A.
        buildingImages.InsertAt(img, 0);
    }
}

void UIMenuMarket::CreateWidgets() {
    for (const sWidgetRow& row : kWidgets) {
        UIWnd* w = CreateChildFromIni(kScreenIni, row.section, row.state, -1);
        if (w && std::strcmp(row.section, "TXT_LEVEL") == 0) {
            // The loaded text is the format of the day number: data, filled
            // by the safe formatter.
            strCopyW(levelFormat, w->text, MARKET_TEXT_SIZE);
            char16_t text[MARKET_TEXT_SIZE];
            strFormatIntW(text, MARKET_TEXT_SIZE, levelFormat, CurrentLevel());
            // levelFormat was filled before this because SetText replaces the widget's text, and
            // the format with it.
            w->SetText(text);
        }
        // By this row both coin texts have been created. The test does not look at w, so the
        // amounts are set even when this widget could not be made.
        if (std::strcmp(row.section, "txt_silver") == 0) {
            SetGold(gold);
            SetSilver(silver);
            UpdateCoinTexts();
        }
    }
}

// Cells count from the scroll offset: with offset 2, cell 1 is items[3], or null when there are
// only three items. A selection scrolled out of the row, such as -1 or 4, also gives null, so
// callers may pass selectedCell unchecked.
MarketItem* UIMenuMarket::ItemInCell(int k) const {
    const int32_t i = scrollOffset + k;
    if (k < 0 || k >= MARKET_CELLS || i < 0 || i >= items.count) return nullptr;
    return items[i];
}

// Both edges count as inside. A cell is reported even when it holds no item, so the caller has to
// check ItemInCell; -1 means no cell was hit.
int UIMenuMarket::CellAt(int px, int py) const {
    const int w = sprCell ? sprCell->width : 0, h = sprCell ? sprCell->height : 0;
    for (int k = 0; k < MARKET_CELLS; ++k) {
        const int x = 83 + 104 * k;
        if (px >= x && px <= x + w && py >= 484 && py <= 484 + h) return k;
    }
    return -1;
}

// One scroll step; the item of the selection stays the same.
void UIMenuMarket::Scroll(int step) {
    // Stops when the last item is in the last cell: six items allow offsets 0 to 2. Going from
    // offset 0 with cell 2 selected gives offset 1 and cell 1, item 2 both times. selectedCell may
    // leave 0..3 this way, and its users check the range.
    if (step > 0 && scrollOffset + MARKET_CELLS < items.count) {
        scrollOffset += 1;
        selectedCell -= 1;
    } else if (step < 0 && scrollOffset > 0) {
        scrollOffset -= 1;
        if (selectedCell < items.count) selectedCell += 1;
    }
}

// A held scroll button steps each time the shared timer passes 800 ms; the
// arrow hides at a step, and all the while the left button is held.
void UIMenuMarket::HeldScroll(const char* button, int step, int dtMs) {
    // Update calls this for both buttons each step; the one that is not pressed returns before
    // touching the timer they share.
    UIWnd* b = FindChild(button);
    if (!b || b->state != UI_STATE_PRESS) return;
    scrollTimer += dtMs;
    // Strictly more than 800: with steps of 100 ms, eight of them do nothing and the ninth
    // scrolls. The excess is dropped, not carried over.
    const bool stepped = scrollTimer > kScrollHoldMs;
    if (stepped) {
        scrollTimer = 0;
        sndPlay("sh_button", 0);
        Scroll(step);
    }
    if (arrow && (stepped || step < 0)) arrow->Hide();
}

int UIMenuMarket::Update(int dtMs) {
    if (constructing || done) return 1;  // done: saved once, waiting to be removed
    fadeTimer += dtMs;
    if (state == STATE_FADE_IN && fadeTimer >= fadeInMs) {
        fadeTimer = 0;
        state = STATE_ACTIVE;
    } else if (state == STATE_FADE_OUT && fadeTimer >= fadeOutMs) {
        // Saving waits for the end of the fade, when no more input is accepted. fadeTimer is left
        // as it is, which keeps Draw's cover fully black.
        SaveProgress();
        done = 1;
        return 1;
    }
    const int c = selectedCell;
    // Hiding the arrow is how other code asks for it to be moved: the next step finds it hidden
    // and shows it at the selected cell, if that is in view and unlocked. BUY and selected are
    // brought in line at the same time.
    if (arrow && !arrow->shown && c >= 0 && c < MARKET_CELLS && c < items.count) {
        MarketItem* it = ItemInCell(c);
        if (it && !IsLocked(it)) {
            const int cw = sprCell ? sprCell->width : 0, ch = sprCell ? sprCell->height : 0;
            const int aw = arrow->sprite ? arrow->sprite->width : 0, ah = arrow->sprite ? arrow->sprite->height : 0;
            const int x = 83 + 104 * c;
            // The second point is the cell's lower right corner less the arrow's size, the last
            // position where the arrow still fits. In a cell 100 wide, an arrow 20 wide gets x to
            // x + 80.
            arrow->Show(x, 484, x + cw - aw, 484 + ch - ah);
            if (UIWnd* buy = FindChild("BUY")) buy->SetState(1);
            selected = it;
        }
    }
    HeldScroll("RBUTTON", +1, dtMs);
    HeldScroll("LBUTTON", -1, dtMs);
    if (blinkIndex != -1) {
        // Steps count calls, not milliseconds. The blink falls by 10 until it is under 150, turns
        // at 151, climbs by 8 and ends once past 255.
        blinkAlpha += blinkDir ? 8 : -10;
        if (blinkAlpha > 255) {
            blinkAlpha = 254;
            blinkIndex = -1;
        } else if (blinkAlpha < 150) {
            blinkAlpha = 151;
            blinkDir = 1;
        }
    }
    // The pulse works like the blink but repeats, and moves to the next spot at each low point.
    // After a click resets it to alpha 0 and spot 0, the first step gives 8, which is under 150,
    // so it jumps straight to alpha 151 and spot 1.
    if (hoverCell >= 0) {
        pulseAlpha += pulseDir ? 8 : -10;
        if (pulseAlpha < 150) {
            pulseSpot += 1;
            pulseDir = 1;
            pulseAlpha = 151;
        } else if (pulseAlpha > 255) {
            pulseDir = 0;
            pulseAlpha = 254;
        }
    }
    if (arrow) arrow->Update(dtMs);
    UIWnd::Update(dtMs);
    return 1;
}

int UIMenuMarket::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    if (state != STATE_ACTIVE) return 0;
    RouteMouseMove(buttons, lParam);
    if (UIWnd* f = Focused()) f->OnMouseMove(buttons, lParam);
    // Kept for OnKeyDown, which tests a click against this position and not its own lParam. Moves
    // during a fade are not recorded.
    cursorX = uiLParamX(lParam);
    cursorY = uiLParamY(lParam);
    return 0;
}

// Mouse buttons arrive here as keys. A click on an empty or locked cell ends here and leaves the
// selection alone; a click on an unlocked item selects it and then goes on to the base class, as
// does one outside the cells.
int UIMenuMarket::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (state != STATE_ACTIVE) return 0;
    if (key == UIKEY_LBUTTON) {
        const int k = CellAt(cursorX, cursorY);
        if (k < 0) {
            hoverCell = -1;
        } else {
            MarketItem* it = ItemInCell(k);
            if (!it) return 1;
            if (IsLocked(it)) {
                sndPlay("sh_uaclick", 0);
                return 1;
            }
            pulseDir = 1, pulseAlpha = 0, pulseSpot = 0;
            sndPlay("sh_toggle", 0);
            // Update shows it again at the new cell.
            if (arrow) arrow->Hide();
            selectedCell = k;
            selected = it;
            if (UIWnd* buy = FindChild("BUY")) buy->SetState(1);
            hoverCell = k;
        }
    } else if (key == UIKEY_RBUTTON) {
        hoverCell = -1;
    }
    if (clock == 0) return 1;
    return UIWndSprite::OnKeyDown(key, lParam);
}

int UIMenuMarket::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (state != STATE_ACTIVE) return 0;
    return UIBaseMenu::OnKeyUp(key, lParam);
}

int UIMenuMarket::OnCommand(UIWnd* sender) {
    if (state != STATE_ACTIVE || !sender) return 0;
    const char* cmd = sender->name;
    if (std::strcmp(cmd, "PLAY") == 0) {
        // The timer has been running since the fade-in ended, so it must restart here or the
        // fade-out could be over at once. Leaving STATE_ACTIVE also shuts out further commands, so
        // a second PLAY cannot restart the fade.
        fadeTimer = 0;
        state = STATE_FADE_OUT;
        return 1;
    }
    const bool left = std::strcmp(cmd, "LBUTTON") == 0;
    if (left || std::strcmp(cmd, "RBUTTON") == 0) {
        // A later hold then counts its 800 ms from this step.
        scrollTimer = 0;
        Scroll(left ? -1 : +1);
        hoverCell = selectedCell;
        if (arrow) arrow->Hide();
        sndPlay("sh_button", 0);
        return 1;
    }
    // Without a selection the command falls through to the base class and nothing is bought here.
    if (std::strcmp(cmd, "BUY") == 0 && selected) {
        sndPlay("sh_buy", 0);
        BuySelected();
        return 1;
    }
    return UIWnd::OnCommand(sender);
}
