// CGame: input of the running level.  A press on the park reaches the
// objects as a whole click at once (press and release), except while an
// animal hangs at the pointer: then the release waits for the real
// button-up.  Every object sees every event; the panel comes after them.
#include "engine/ui/uiwnd.h"
#include "game/hud/interface_panel.h"
#include "game/level/game.h"
#include "game/objects/game_object.h"

namespace {

// A guard that puts the busy flag back as it found it: input may arrive
// from inside the level's own step (the hover refresh).
struct BusyScope {
    int32_t& flag;
    int32_t outer;
    explicit BusyScope(int32_t& f) : flag(f), outer(f) { flag = 1; }
    ~BusyScope() { flag = outer; }
};

}  // namespace

int CGame::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (pauseMenuOpen) return UIWndSprite::OnKeyDown(key, lParam);
    if (dayOver || IsPaused()) return 0;
    {
        BusyScope guard(busy);
        TipsKeyDown(key, lParam);
        if (!tipShown && key == UIKEY_RBUTTON) deselectPending = 1;
        if (!tipShown && objects && dayPhase == DAY_RUNS) {
            objects->OnMouseDown((int)key, lParam, 0);
            if (panel) panel->OnMouseDown((int)key, lParam);
            BonusesKeyDown(key, lParam);
            if (!objects->AnyDragged()) {
                objects->OnMouseUp((int)key, lParam, 0);
                releasePending = 0;
            } else {
                releasePending = 1;
            }
            if (panel) panel->OnMouseUp((int)key, lParam);
            BonusesKeyUp(key, lParam);
        }
    }
    return UIWndSprite::OnKeyDown(key, lParam);
}

int CGame::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (pauseMenuOpen) return UIBaseMenu::OnKeyUp(key, lParam);
    if (dayOver || IsPaused()) return 0;
    {
        BusyScope guard(busy);
        TipsKeyUp(key, lParam);
        if (!tipShown && releasePending) {
            releasePending = 0;
            if (objects) objects->OnMouseUp((int)key, lParam, 0);
        }
    }
    return UIBaseMenu::OnKeyUp(key, lParam);
}

int CGame::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    if (pauseMenuOpen) return UIBaseMenu::OnMouseMove(buttons, lParam);
    mouseX = uiLParamX(lParam);
    mouseY = uiLParamY(lParam);
    hoverRefreshCount = 0;
    if (escapeButton && !escapeButton->HitTest(mouseX, mouseY) && escapeButton->state == 2) escapeButton->state = 1;
    if (dayOver) return 0;
    {
        BusyScope guard(busy);
        if (objects && dayPhase == DAY_RUNS) {
            objects->OnMouseMove(buttons, lParam, 0);
            if (panel) panel->OnMouseMove(buttons, lParam);
            BonusesMouseMove(buttons, lParam);
        }
    }
    UIBaseMenu::OnMouseMove(buttons, lParam);
    return 0;
}

// A pointer that stands still refreshes the park's hover state every 22
// steps.
void CGame::UpdateHover() {
    if (hoverRefreshCount < 21) {
        ++hoverRefreshCount;
        return;
    }
    OnMouseMove(0, uiPackPos(mouseX, mouseY));
    hoverRefreshCount = 0;
}
