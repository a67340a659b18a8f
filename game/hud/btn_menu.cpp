/*
 * Loads a button's sprites and places from an ini section, turns mouse events into a state, and
 * draws the layers that belong to that state. Clicking is separate from the mouse handlers: Click
 * or SetClicked only leaves a request, the next visible Update turns it into a short pop, and Draw
 * shows the pop's scale and tint. A new button starts hidden and disabled, so it needs Show and
 * Enable before it reacts. Each button owns its sprites and the chain behind it.
 */
#include "game/hud/btn_menu.h"

#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/ui/uiwnd.h"
#include "engine/util/helpers.h"
#include "engine/util/str.h"

namespace {

constexpr sColor TINT_ACCEPTED{255, 255, 255, 255};
constexpr sColor TINT_REFUSED{255, 100, 100, 20};

// A sprite drawn centred at (x, y) at scale s; tinted by the click result.
void Put(CSprite* s, int x, int y, float scale, int time, bool tinted, int result) {
    if (!s) return;
    if (tinted)
        DrawSpriteScaledTinted(x, y, s, scale, result == 1 ? TINT_ACCEPTED : TINT_REFUSED, time, 0, 0, 0, 0);
    else
        DrawSpriteScaled(x, y, s, scale, time, 0, 0, 0, 0);
}

}  // namespace

CBtnMenu::CBtnMenu(CBtnMenu* nextButton, int bx, int by, const char* iniFile, const char* section)
    : x(bx), y(by), baseX(bx), baseY(by), next(nextButton) {
    sprBgNormal = LoadSpriteKey(iniFile, section, "sprBg_normal");
    sprBgActive = LoadSpriteKey(iniFile, section, "sprBg_active");
    sprBgPress = LoadSpriteKey(iniFile, section, "sprBg_press");
    sprBgOff = LoadSpriteKey(iniFile, section, "sprBg_off");
    width = iniGetInt(iniFile, section, "xs", 0);
    height = iniGetInt(iniFile, section, "ys", 0);
    if (width == 0 && height == 0 && sprBgNormal) {
        width = sprBgNormal->width;
        height = sprBgNormal->height;
    }
    // Kept apart from x and y: Update scales these offsets and adds them to the base, so until the
    // first visible Update the button sits at (bx, by).
    relX = iniGetInt(iniFile, section, "x", 0);
    relY = iniGetInt(iniFile, section, "y", 0);
    LoadIcons(iniFile, section);
    sprLock = LoadSpriteKey(iniFile, "button_lock", "spr");
    lockOffsetX = iniGetInt(iniFile, "button_lock", "offset_x", 0);
    lockOffsetY = iniGetInt(iniFile, "button_lock", "offset_y", 0);
    clickDuration = iniGetInt(iniFile, "main", "time_DrawAccessDenied", 0);
}

CBtnMenu::~CBtnMenu() {
    // The chain is deleted iteratively: a long chain must not recurse deeply.
    CBtnMenu* rest = next;
    next = nullptr;
    while (rest) {
        CBtnMenu* after = rest->next;
        // Cut off first, so the nested destructor finds no chain to walk.
        rest->next = nullptr;
        delete rest;
        rest = after;
    }
    ReleaseSpriteAndNull(sprBgNormal);
    ReleaseSpriteAndNull(sprBgActive);
    ReleaseSpriteAndNull(sprBgPress);
    ReleaseSpriteAndNull(sprBgOff);
    ReleaseIcons();
    ReleaseSpriteAndNull(sprLock);
}

// Overwrites the icon pointers without releasing them, so a button that already has icons must go
// through ReleaseIcons first, as Reload does.
void CBtnMenu::LoadIcons(const char* iniFile, const char* section) {
    iconOffsetX = iniGetInt(iniFile, section, "offset_x", 0);
    iconOffsetY = iniGetInt(iniFile, section, "offset_y", 0);
    sprNormal = LoadSpriteKey(iniFile, section, "sprNormal");
    sprActive = LoadSpriteKey(iniFile, section, "sprActive");
    sprPress = LoadSpriteKey(iniFile, section, "sprPress");
    sprOff = LoadSpriteKey(iniFile, section, "sprOff");
    // Item names longer than a record's are cut to it.
    strCopyN(name, iniGetString(iniFile, section, "name", ""), sizeof(name));
}

void CBtnMenu::ReleaseIcons() {
    ReleaseSpriteAndNull(sprNormal);
    ReleaseSpriteAndNull(sprActive);
    ReleaseSpriteAndNull(sprPress);
    ReleaseSpriteAndNull(sprOff);
}

// Changes the icons, their offsets and the name; backgrounds, size, position and state stay.
void CBtnMenu::Reload(const char* iniFile, const char* section) {
    ReleaseIcons();
    LoadIcons(iniFile, section);
}

void CBtnMenu::Enable() {
    enabled = 1;
    // Only the off state is left; a hover or press in progress is kept.
    if (state == BTN_OFF) state = BTN_NORMAL;
}

void CBtnMenu::Disable() {
    enabled = 0;
    state = BTN_OFF;
}

void CBtnMenu::Click(int result) {
    // The sound depends on enabled, the tint on result: 1 gives TINT_ACCEPTED, anything else
    // TINT_REFUSED.
    sndPlayEx(enabled ? "ig_click" : "ig_click_empty", 0, -1.0f, SoundPan(x), -1.0f);
    clickResult = result;
    clicked = 1;
}

void CBtnMenu::SetClicked() {
    clicked = 1;
    clickResult = 1;
}

int CBtnMenu::HitTest(int px, int py) const {
    if (state == BTN_INERT) return 0;
    return PointInRect(x - width / 2, y - height / 2, width, height, px, py);
}

void CBtnMenu::OnMouseMove(uint32_t flags, intptr_t xy) {
    if (next) next->OnMouseMove(flags, xy);
    if (!TakesMouse() || !enabled) return;
    if (HitTest(uiLParamX(xy), uiLParamY(xy))) {
        // Tested before the state changes, so the sound plays on entering and not on each move
        // inside.
        if (state != BTN_HOVER) sndPlayEx("ig_toggle_pan_el", 0, -1.0f, SoundPan(x), -1.0f);
        state = BTN_HOVER;
    } else {
        state = BTN_NORMAL;
    }
}

// Does not check enabled, so a disabled button can show as pressed too; OnMouseUp puts it back to
// BTN_OFF.
void CBtnMenu::OnMouseDown(int button, intptr_t xy) {
    if (next) next->OnMouseDown(button, xy);
    if (!TakesMouse() || button != 1) return;
    if (HitTest(uiLParamX(xy), uiLParamY(xy))) state = BTN_PRESSED;
}

void CBtnMenu::OnMouseUp(int button, intptr_t xy) {
    if (next) next->OnMouseUp(button, xy);
    if (!TakesMouse() || button != 1) return;
    state = enabled ? BTN_NORMAL : BTN_OFF;
    if (HitTest(uiLParamX(xy), uiLParamY(xy)) && enabled && sprActive) state = BTN_HOVER;
}

void CBtnMenu::Update(int time, float scale) {
    if (next) next->Update(time, scale);
    if (!visible) return;
    x = baseX + (int)((float)relX * scale);
    y = baseY + (int)((float)relY * scale);
    if (clicked == 1) {
        clickScale = 0.95f;
        clicked = 2;
        // The start is set back by 0.95 / 1.625, about 0.585 of the duration, because the growth
        // formula below gives 0.95 at that fraction. With a duration of 1000 the start lies 584 ms
        // back and the pop ends 416 ms from now.
        clickTimer = {time - (int32_t)(0.95f / 1.625f * (float)clickDuration), clickDuration};
    }
    if (clicked == 2) {
        // Checked before the fraction is taken, so a duration of 0 ends the pop at once.
        if (time >= clickTimer.start + clickTimer.duration) {
            clicked = 0;
        } else {
            const float f = clickTimer.Fraction(time);
            clickFraction = f;
            // Grows to 1.3 at f = 0.8, then shrinks to 1.15 at 0.9 and 1.0 at 1.
            if (clickScale < 1.3f && f < 0.8f)
                clickScale = 1.625f * f;
            else if (clickScale > 1.0f)
                clickScale = 1.3f - 1.5f * (f - 0.8f);
        }
    }
}

void CBtnMenu::Draw(int time, float scale) {
    if (next) next->Draw(time, scale);
    if (!visible) return;
    // The pop's scale replaces the caller's scale instead of multiplying it.
    const float s = clicked == 2 ? clickScale : scale;
    const bool tint = clicked != 0;
    const int ix = x + iconOffsetX, iy = y + iconOffsetY;
    // The bottom layer in every state; an enabled button covers it with its normal background.
    Put(sprBgOff, x, y, s, time, tint, clickResult);
    if (enabled) Put(sprBgNormal, x, y, s, time, tint, clickResult);
    if (!locked) {
        switch (state) {
        case BTN_NORMAL:
            Put(sprNormal, ix, iy, s, time, tint, clickResult);
            break;
        case BTN_HOVER:
            Put(sprBgActive, x, y, s, time, tint, clickResult);
            Put(sprActive, ix, iy, s, time, false, clickResult);
            break;
        case BTN_PRESSED:
            Put(sprBgPress, x, y, s, time, tint, clickResult);
            Put(sprPress, ix, iy, s, time, false, clickResult);
            break;
        case BTN_OFF:
            Put(sprOff, ix, iy, s, time, false, clickResult);
            break;
        default:
            break;
        }
    } else {
        Put(sprLock, x + lockOffsetX, y + lockOffsetY, s, time, false, clickResult);
    }
}

// Returns the match nearest the head; as new buttons are put in front, that is the one added last.
CBtnMenu* BtnFindByName(CBtnMenu* head, const char* name) {
    if (!name) return nullptr;
    for (CBtnMenu* b = head; b; b = b->next)
        if (strICmp(b->name, name) == 0) return b;
    return nullptr;
}
