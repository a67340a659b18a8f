// CGame: the level's input, the pause and the typed cheat words.
//
// Input goes, in a fixed order, to the tips window, the mini-game window,
// the object the tutorial points at, the park's objects, the panel and the
// bonuses, and last to the HUD widgets.  A press on the park reaches the
// objects as a whole click at once; only while an animal hangs at the
// pointer does the release wait for the real button-up.
#include <initializer_list>

#include "engine/app/input.h"
#include "engine/profile/profile.h"
#include "engine/ui/game_cursor.h"
#include "engine/util/helpers.h"
#include "engine/util/str.h"
#include "game/game_progress.h"
#include "game/hud/interface_panel.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"
#include "game/level/mini_game.h"
#include "game/objects/animal.h"
#include "game/objects/game_object.h"

namespace {

enum : uint32_t { KEY_ESCAPE = 27 };
enum { MINIGAME_EXERCISE = 44, MINIGAME_DRYER = 50, MINIGAME_NAILS = 51 };
constexpr int kPauseFadeStep = 20;
constexpr int kHoverRefreshSteps = 21;

bool MiniGameOpen(const CMiniGame* m) { return m && m->type != MINIGAME_NONE; }

// The exercise game's list buttons take the real release.
bool OnExerciseList(CMiniGame* m, intptr_t xy) {
    const int px = uiLParamX(xy), py = uiLParamY(xy);
    for (const char* name : {"LEFT_LIST", "RIGHT_LIST"}) {
        UIWnd* w = m->FindChild(name);
        if (w && PointInRect(px, py, w->x, w->y, w->xs, w->ys)) return true;
    }
    return false;
}

// A closing game (its end countdown idle, shrinking away) lets the event
// through to the park.
bool MiniGameKeepsEvent(const CMiniGame* m) { return !(m->endCountdown == -1 && m->closing); }

}  // namespace

int CGame::OnKeyDown(uint32_t key, intptr_t xy) {
    if (pauseMenuOpen) return UIWndSprite::OnKeyDown(key, xy);
    if (dayOver || IsPaused()) return 0;
    const int32_t outerBusy = busy;
    busy = 1;
    TipsKeyDown(key, xy);
    if (MiniGameOpen(miniGame) && (!tipShown || StepBlocksInput(0))) {
        miniGame->OnKeyDown(key, xy);
        const int type = miniGame->type;
        // A press is a click, except where the game wants the real release.
        if (type != MINIGAME_DRYER && type != MINIGAME_NAILS &&
            !(type == MINIGAME_EXERCISE && OnExerciseList(miniGame, xy)))
            miniGame->OnKeyUp(key, xy);
        if (MiniGameKeepsEvent(miniGame)) {
            busy = outerBusy;
            return 1;
        }
    }
    if (!tipShown && key == UIKEY_RBUTTON) deselectPending = 1;
    if (hintObject && (!tipShown || StepBlocksInput(0))) hintObject->OnMouseDown((int)key, xy, 1);
    if (!tipShown && objects && dayPhase == DAY_RUNS) {
        objects->OnMouseDown((int)key, xy, 0);
        if (panel) panel->OnMouseDown((int)key, xy);
        BonusesKeyDown(key, xy);
        if (!objects->AnyDragged()) {
            objects->OnMouseUp((int)key, xy, 0);
            releasePending = 0;
        } else {
            releasePending = 1;
        }
        if (panel) panel->OnMouseUp((int)key, xy);
        BonusesKeyUp(key, xy);
    }
    busy = outerBusy;
    return UIWndSprite::OnKeyDown(key, xy);
}

int CGame::OnKeyUp(uint32_t key, intptr_t xy) {
    if (pauseMenuOpen) return UIBaseMenu::OnKeyUp(key, xy);
    if (dayOver || IsPaused()) return 0;
    const int32_t outerBusy = busy;
    busy = 1;
    TipsKeyUp(key, xy);
    if (key == KEY_ESCAPE && !tipShown && !MiniGameOpen(miniGame) && escapeButton) OnCommand(escapeButton);
    if (hintObject && (!tipShown || StepBlocksInput(0))) {
        hintObject->OnMouseUp((int)key, xy, 1);
        ReleaseVip();
    }
    if (!tipShown) {
        if (releasePending) {
            releasePending = 0;
            if (objects) objects->OnMouseUp((int)key, xy, 0);
        }
        ReleaseVip();
    }
    if (MiniGameOpen(miniGame)) {
        const int type = miniGame->type;
        if (type == MINIGAME_DRYER || type == MINIGAME_NAILS ||
            (type == MINIGAME_EXERCISE && OnExerciseList(miniGame, xy)))
            miniGame->OnKeyUp(key, xy);
    }
    busy = outerBusy;
    return UIBaseMenu::OnKeyUp(key, xy);
}

// The lion's gauge gives a little at every release of a press on it.
void CGame::ReleaseVip() {
    if (!vipLion || vipLion->vipPressState != 2) return;
    vipLion->vipGauge -= vipLion->vipGaugeRate;
    if (vipLion->vipGauge < 0.0f) vipLion->vipGauge = 0.0f;
    vipLion->vipPressState = 1;
}

int CGame::OnMouseMove(uint32_t flags, intptr_t xy) {
    if (pauseMenuOpen) return UIBaseMenu::OnMouseMove(flags, xy);
    mouseX = uiLParamX(xy);
    mouseY = uiLParamY(xy);
    hoverRefreshCount = 0;
    if (escapeButton && !escapeButton->HitTest(mouseX, mouseY) && escapeButton->state == 2) escapeButton->state = 1;
    if (dayOver) return 0;
    const int32_t outerBusy = busy;
    busy = 1;
    if (MiniGameOpen(miniGame)) {
        miniGame->OnMouseMove(flags, xy);
        if (MiniGameKeepsEvent(miniGame)) {
            busy = outerBusy;
            return 1;
        }
    }
    if (objects && dayPhase == DAY_RUNS) {
        objects->OnMouseMove(flags, xy, 0);
        if (panel) panel->OnMouseMove(flags, xy);
        BonusesMouseMove(flags, xy);
    }
    busy = outerBusy;
    UIBaseMenu::OnMouseMove(flags, xy);
    return 0;
}

// A pointer standing still refreshes the park's hover every 22 steps.
void CGame::UpdateHover() {
    if (hoverRefreshCount < kHoverRefreshSteps) {
        ++hoverRefreshCount;
        return;
    }
    OnMouseMove(0, uiPackPos(mouseX, mouseY));
    hoverRefreshCount = 0;
}

int CGame::OnCommand(UIWnd* sender) {
    if (dayOver) return 0;
    const int32_t outerBusy = busy;
    busy = 1;
    int result = 0;
    if (pauseFadeState == 0 && !tipShown && sender && strICmp(sender->name, "escape") == 0) {
        OpenPauseMenu();
        result = 1;
    }
    busy = outerBusy;
    return result;
}

void CGame::OpenPauseMenu() {
    pauseFadeState = 1;
    pauseFadeAlpha = 1;
    if (g_cursor) g_cursor->SetKind(0);
}

// The darkening before the pause menu and the brightening after it; 1 when
// it ran this step (the level stands still meanwhile).
int CGame::UpdatePauseFade(int dtMs) {
    if (pauseFadeState == 1) {
        pauseFadeAlpha += kPauseFadeStep;
        if (pauseFadeAlpha > 254) {
            pauseFadeState = 2;
            pauseFadeAlpha = 255;
            CPauseMenuScreen* menu = g_gameScreens.newPauseMenu ? g_gameScreens.newPauseMenu() : nullptr;
            AddScreen(menu);
            PauseWeatherSounds(1);
            SetPaused(true);
            pauseMenuOpen = 1;
            // Without a menu nobody would resume: the level comes back.
            if (!HoldsScreen(menu)) OnPauseMenuClosed();
        }
    } else if (pauseFadeState == 3) {
        pauseFadeAlpha -= kPauseFadeStep;
        if (pauseFadeAlpha < 1) {
            pauseFadeState = 0;
            pauseFadeAlpha = 1;
            PauseWeatherSounds(0);
        }
    } else {
        return 0;
    }
    UIWnd::Update(dtMs);
    return 1;
}

int CGame::OnChar(uint32_t, intptr_t) {
    // The window procedure has already collected the character.
    if (!IsPaused()) MatchCheatWords();
    return 0;
}

// A matched word clears the typed characters, so it acts once.
void CGame::MatchCheatWords() {
    GameProgress& p = g_progress;
    auto matched = [](const char* word) {
        if (!appMatchTypedWord(word)) return false;
        appClearTypedChars();
        return true;
    };
    auto winWith = [this](int32_t amount) {
        Notify((int)GameEvent::AddCash, nullptr, amount);
        Notify((int)GameEvent::EndOfDay, nullptr, 0);
    };
    auto jumpTo = [&](int level) {
        p.level = level;
        profileSetInt("CUR", "LEVEL", level);
        winWith(goal + (int32_t)((double)((int64_t)expertGoal - goal) * 0.5));
    };
    if (matched("hopscarve")) {
        winWith(goal);
    } else if (matched("hopscarvy")) {
        winWith(expertGoal);
    } else if (matched("tidbrow")) {
        const int prev = p.level - 1 < 1 ? 1 : p.level - 1;
        p.totalGold = ProgressReadLevelInt(prev, "TOTAL_GOLD", 0) + 100;
        ProgressWriteLevelInt(prev, "TOTAL_GOLD", p.totalGold);
        p.totalSilver = ProgressReadLevelInt(prev, "TOTAL_SILVER", 0) + 100;
        ProgressWriteLevelInt(prev, "TOTAL_SILVER", p.totalSilver);
    } else if (matched("wokfa2")) {
        jumpTo(13);
    } else if (matched("wokfa3")) {
        jumpTo(26);
    }
    // The defeat word is tested on its own; a day with its result already
    // computed is not ended again.
    if (matched("plumbvex") && !dayResultDone) {
        defeat = 1;
        dayOver = 1;
        endCode = GAME_END_FINISH;
    }
}
