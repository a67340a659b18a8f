// The window's input: the level hands it presses, releases and mouse moves
// while a game is open, and its buttons report back through OnCommand.
#include "engine/ui/game_cursor.h"
#include "engine/util/str.h"
#include "minigames/mini_game_games.h"
#include "minigames/mini_game_window.h"

// A press during the zoom is not given to the game and leaves pressedInside as it was, so its
// release is ignored too if no earlier press counted.
int CMiniGameWindow::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (type == MINIGAME_NONE) return 1;
    if (!opening && !closing) {
        mgKeyDownBranch(this, type, lParam);
        pressedInside = 1;
    }
    // With the clock still at 0 the press goes no further than the game.
    if (clock == 0) return 1;
    return UIWndSprite::OnKeyDown(key, lParam);
}

int CMiniGameWindow::OnKeyUp(uint32_t key, intptr_t lParam) {
    // A release before any press of this game ends the drag that opened it.
    if (type == MINIGAME_NONE || !pressedInside) return 1;
    if (!opening && !closing) mgKeyUpBranch(this, type, lParam);
    return UIBaseMenu::OnKeyUp(key, lParam);
}

int CMiniGameWindow::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    // Stored before the type check, so the position is already current when the next game opens.
    cursorX = uiLParamX(lParam);
    cursorY = uiLParamY(lParam);
    if (type == MINIGAME_NONE) return 1;
    mgHoverBranch(this, type);
    RouteMouseMove(buttons, lParam);
    if (UIWnd* f = Focused()) f->OnMouseMove(buttons, lParam);
    return 0;
}

int CMiniGameWindow::Notify(int code, UIWnd* sender, intptr_t value) { return UIWnd::Notify(code, sender, value); }

// Null for an unknown type, which OnCommand tests before it compares names.
const char* CMiniGameWindow::OkName() const {
    switch (type) {
        case MG_WASH: return "WASH_OK";
        case MG_HOSPITAL: return "HOSPITAL_OK";
        case MG_HOUSE_RUN: return "HOUSE_RUN_OK";
        case MG_DRYER: return "DRYER_OK";
        case MG_CUT_NAIL: return "CUT_NAIL_OK";
        case MG_PUZZLE: return "PUZZLE_OK";
        case MG_MUSIC: return "MUSIC_OK";
        default: return nullptr;
    }
}

int CMiniGameWindow::OnCommand(UIWnd* sender) {
    // 0 and -1 are the countdown's resting values. Any other value means that OK was already
    // pressed, so a second click cannot restart it.
    if (type == MINIGAME_NONE || (endCountdown != 0 && endCountdown != -1) || opening || closing) return 1;
    if (!sender) return 1;
    if (type == MG_HOSPITAL || type == MG_HOUSE_RUN) {
        mgCommandBranch(this, type, sender);
    } else {
        if (type == MG_PUZZLE && endCountdown == 0) return 1;  // the sweep runs
        const char* ok = OkName();
        if (ok && strICmp(sender->name, ok) == 0) {
            sender->state = UI_STATE_PRESS;
            // Update counts this down by 10 a step, or by 35 for the puzzle and the nails: 26 or 8
            // steps to reach 0 or less. BeginDraw uses the same number as the OK button's alpha.
            endCountdown = 255;
            if (g_cursor) g_cursor->SetKind(0);
        }
    }
    return UIWnd::OnCommand(sender);
}
