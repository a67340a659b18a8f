// CGame: input of the running level.  A press on the park reaches the
// objects as a whole click at once (press and release), except while an
// animal hangs at the pointer: then the release waits for the real
// button-up.  Every object sees every event; the panel comes after them.
#include <initializer_list>

#include "engine/ui/uiwnd.h"
#include "engine/util/helpers.h"
#include "game/hud/interface_panel.h"
#include "game/level/game.h"
#include "game/level/mini_game.h"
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

enum { MINIGAME_EXERCISE = 44, MINIGAME_DRYER = 50, MINIGAME_NAILS = 51 };

bool MiniGameOpen(const CMiniGame* m) { return m && m->type != MINIGAME_NONE; }

// The exercise game's list buttons take the real release; a game without
// them takes every press as a click.
bool OnExerciseList(CMiniGame* m, intptr_t xy) {
    const int px = uiLParamX(xy), py = uiLParamY(xy);
    for (const char* name : {"LEFT_LIST", "RIGHT_LIST"}) {
        UIWnd* w = m->FindChild(name);
        if (w && PointInRect(w->x, w->y, w->xs, w->ys, px, py)) return true;
    }
    return false;
}

bool WantsRealRelease(CMiniGame* m, intptr_t xy) {
    return m->type == MINIGAME_DRYER || m->type == MINIGAME_NAILS ||
           (m->type == MINIGAME_EXERCISE && OnExerciseList(m, xy));
}

// A game that has finished and shrinks away lets the park have the event.
bool MiniGameKeepsEvent(const CMiniGame* m) { return !(m->endCountdown == -1 && m->closing); }

}  // namespace

int CGame::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (pauseMenuOpen) return UIWndSprite::OnKeyDown(key, lParam);
    if (dayOver || IsPaused()) return 0;
    {
        BusyScope guard(busy);
        if (MiniGameOpen(miniGame) && (!tipShown || StepBlocksInput(0))) {
            miniGame->OnKeyDown(key, lParam);
            // A press is a click, except where the game wants the real release.
            if (MiniGameOpen(miniGame) && !WantsRealRelease(miniGame, lParam)) miniGame->OnKeyUp(key, lParam);
            if (MiniGameKeepsEvent(miniGame)) return 1;
        }
        if (!tipShown && key == UIKEY_RBUTTON) deselectPending = 1;
        if (!tipShown && objects && dayPhase == DAY_RUNS) {
            objects->OnMouseDown((int)key, lParam, 0);
            if (panel) panel->OnMouseDown((int)key, lParam);
            if (!objects->AnyDragged()) {
                objects->OnMouseUp((int)key, lParam, 0);
                releasePending = 0;
            } else {
                releasePending = 1;
            }
            if (panel) panel->OnMouseUp((int)key, lParam);
        }
    }
    return UIWndSprite::OnKeyDown(key, lParam);
}

int CGame::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (pauseMenuOpen) return UIBaseMenu::OnKeyUp(key, lParam);
    if (dayOver || IsPaused()) return 0;
    {
        BusyScope guard(busy);
        if (!tipShown && releasePending) {
            releasePending = 0;
            if (objects) objects->OnMouseUp((int)key, lParam, 0);
        }
        if (MiniGameOpen(miniGame) && WantsRealRelease(miniGame, lParam)) miniGame->OnKeyUp(key, lParam);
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
        if (MiniGameOpen(miniGame)) {
            miniGame->OnMouseMove(buttons, lParam);
            if (MiniGameKeepsEvent(miniGame)) return 1;
        }
        if (objects && dayPhase == DAY_RUNS) {
            objects->OnMouseMove(buttons, lParam, 0);
            if (panel) panel->OnMouseMove(buttons, lParam);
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
