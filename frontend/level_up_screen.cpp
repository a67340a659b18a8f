/*
 * Shows the result of a day as a small state machine driven by Update. Setup fills in the numbers
 * and starts the slide in; after it the count state runs the numbers up, draws the stamps and is
 * the only state that accepts a button. Continue and menu lead to a fade out that ends with the
 * screen removing itself. Restart on a won day dims the screen behind a question, and FadeBackIn
 * brings it back to the count state. All states share timerMs, which is set anew at each change.
 */
#include "frontend/level_up_screen.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/gr/blit.h"
#include "engine/util/str.h"
#include "frontend/confirm_dialogs.h"
#include "frontend/level_up_butterflies.h"
#include "frontend/main_menu.h"
#include "frontend/menu_dialog.h"
#include "game/game_progress.h"
#include "game/level/game.h"

namespace {

constexpr const char* kLayout = "data/menu/levelupmenu.ini";

struct sChildRow {
    const char* section;
    int state;
};
// Children 2 to 22, after the frame; the drawing order.
constexpr sChildRow kChildren[] = {
    {"lum_menu", 1},      {"lum_restart", 1},  {"lum_continue", 1}, {"coins", 0},      {"goldcoin_spr", 0},
    {"silvcoin_spr", 0},  {"expert", 0},       {"goal", 0},         {"expert_var", 0}, {"goal_var", 0},
    {"separator1", 0},    {"separator2", 0},   {"glow1", 0},        {"glow2", 0},      {"goalpaw_spr", 0},
    {"earned", 0},        {"t_earned", 0},     {"silver_val", 0},   {"gold_val", 0},   {"earned_val", 0},
    {"t_earned_val", 0},
};

// trunc(f * 255) within 0..255.
int AlphaOf(float f) {
    const float a = std::trunc(f * 255.0f);
    return a < 0.0f ? 0 : a > 255.0f ? 255 : (int)a;
}

// A child the layout does not have is skipped, here and in Show.
void Hide(UIWnd* screen, const char* child) {
    if (UIWnd* w = screen->FindChild(child)) w->SetHidden(true);
}

void Show(UIWnd* screen, const char* child) {
    if (UIWnd* w = screen->FindChild(child)) w->SetHidden(false);
}

// A layout without the child leaves the focus where it is.
void FocusIfThere(UIWnd* screen, const char* child) {
    if (screen->FindChild(child)) FrontFocus(screen, child);
}

}  // namespace

UIMenuLevelUp::UIMenuLevelUp() {
    SetName("MENU_LEVELUP");
    FrontAddFrame(this, kLayout, "table");
    for (const sChildRow& c : kChildren) CreateChildFromIni(kLayout, c.section, c.state, -1);
    Hide(this, "goldcoin_spr");
    Hide(this, "silvcoin_spr");
    Hide(this, "goalpaw_spr");
    butterflies = new LevelUpButterflyFlock();
    countSound = sndFindOrCreate("gp_cipher", 0);
    SetColor(sColor(255, 255, 255, 0));  // nothing shows before Setup
}

UIMenuLevelUp::~UIMenuLevelUp() {
    delete butterflies;
    butterflies = nullptr;
    sndRelease(countSound);
    countSound = nullptr;
    // The level may still hold us (deleted before it was shown).
    if (g_game && g_game->resultScreen == this) g_game->resultScreen = nullptr;
}

void UIMenuLevelUp::SetNumber(const char* child, int64_t value) {
    UIWnd* w = FindChild(child);
    if (!w) return;
    // The longest 64-bit number takes 20 characters with its sign, so 24 hold it and the closing
    // zero.
    char digits[24];
    std::snprintf(digits, sizeof(digits), "%lld", (long long)value);
    char16_t text[24];
    strToWide(digits, text, 24);
    w->SetText(text);
}

// Meant for one call per screen: a second would create the result's pictures again and move
// everything down another 600 pixels.
void UIMenuLevelUp::Setup(int e, int t, int gold, int silver, int g, int x, int res) {
    earned = e;
    total = t;
    goal = g;
    expertGoal = x;
    result = res;
    const bool won = Won();
    CreateChildFromIni(kLayout, won ? "levelup_spr" : "youlose_spr", 0, -1);
    SetNumber("expert_var", x);
    SetNumber("goal_var", g);
    CreateChildFromIni(kLayout, won ? "hero_win" : "hero_lose", 0, -1);
    if (result == 2) {
        // Both pictures stay hidden as widgets; DrawStamps finds them by name and draws their
        // sprites itself, as it does with goalpaw_spr.
        if (UIWnd* w = CreateChildFromIni(kLayout, "expert_star", 0, -1)) w->SetHidden(true);
        if (UIWnd* w = CreateChildFromIni(kLayout, "expertpaw_spr", 0, -1)) w->SetHidden(true);
        Hide(this, "lum_menu");
    }
    SetNumber("silver_val", silver);
    Hide(this, "silver_val");
    SetNumber("gold_val", gold);
    Hide(this, "gold_val");
    SetNumber("earned_val", 0);
    // The total starts without the day's earnings, and Count adds them later: 300 earned of a
    // total of 1000 starts as 0 and 700. The cast comes first so that the subtraction is done in
    // 64 bits.
    SetNumber("t_earned_val", (int64_t)t - e);
    UIWnd* restart = FindChild("lum_restart");
    UIWnd* place = FindChild(won ? "lum_menu" : "lum_continue");
    // The restart button takes the place of the button that is hidden below: the menu's on a won
    // day, continue's on a lost one.
    if (restart && place) {
        restart->x = place->x;
        restart->y = place->y;
    }
    Hide(this, won ? "lum_menu" : "lum_continue");
    FocusIfThere(this, won ? "lum_continue" : "lum_restart");
    dimOutMs = dimInMs = 100;
    state = STATE_SLIDE_IN;
    timerMs = 0;
    slideInMs = 1100;
    fadeOutMs = 700;
    countMs = 3100;
    // Must match the Move below, since Update moves the screen by the difference between the new
    // offset and this one.
    slideOffset = 600;
    Move(0, 600);  // below the 600-pixel scene
    // A lost day has no butterflies, so every later use tests the pointer.
    if (!won) {
        delete butterflies;
        butterflies = nullptr;
    }
    sndPlay("gp_butterfly", 0);
}

void UIMenuLevelUp::FadeBackIn() {
    // The dim out leaves the timer at 100, which is also the length of the dim in; without the
    // reset the screen would reappear in a single step.
    timerMs = 0;
    state = STATE_DIM_IN;
}

void UIMenuLevelUp::SetAlpha(float f) { SetColor(sColor(255, 255, 255, AlphaOf(f))); }

int UIMenuLevelUp::OnKeyDown(uint32_t key, intptr_t lParam) { return UIWnd::OnKeyDown(key, lParam); }

// Only the buttons take the focus: decorations are in state 0.
int UIMenuLevelUp::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    RouteMouseMove(buttons, lParam);
    if (UIWnd* f = Focused()) f->OnMouseMove(buttons, lParam);
    return 0;
}

int UIMenuLevelUp::OnCommand(UIWnd* sender) {
    // Clicks during the slide and the fades are dropped, so no command can run twice while the
    // screen is leaving.
    if (state != STATE_COUNT || !sender) return 0;
    const char* cmd = sender->name;
    if (std::strcmp(cmd, "lum_continue") == 0) {
        if (g_game) {
            g_game->ResetForRestart();
            g_game->ClearLevel();
            g_game->levelRunning = 0;  // the road to the next level runs
        }
        // Only a day that reached one of its goals moves on to the next level; otherwise the
        // progress stays where it is.
        if (g_progress.stageWin == STAGE_GOAL || g_progress.stageWin == STAGE_EXPERT) g_progress.AdvanceLevel();
    } else if (std::strcmp(cmd, "lum_menu") == 0) {
        if (parent) {
            if (g_game) parent->RemoveChild(g_game);  // its destruction reloads the saved progress
            // The removed game is destroyed, so the global must not keep pointing at it; the
            // destructor of this screen reads it later.
            g_game = nullptr;
            UIMenuMain* menu = new UIMenuMain();
            parent->AddChild(menu);
            menu->SlideIn();
        }
    } else if (std::strcmp(cmd, "lum_restart") == 0) {
        timerMs = 0;
        state = STATE_DIM_OUT;
        // Count, which otherwise stops the sound, does not run in the dim state.
        if (countSound) sndStop(countSound);
        if (Won()) {
            // This screen stays a child while the question is open, dimmed to nothing, and can
            // still be brought back.
            if (parent) parent->AddChild(new UIMenuLevelRestartConfirm());
            return 0;
        }
        // A lost day restarts at once: the controller deletes this screen,
        // so nothing of it is touched after the command.
        uiSendCommand(parent, "mlr_ok");
        return 1;
    } else {
        return 0;
    }
    timerMs = 0;
    state = STATE_FADE_OUT;
    UIWnd::OnCommand(sender);
    return 0;
}

void UIMenuLevelUp::Count(int32_t t) {
    // The last phase ends at 3000, so with countMs at 3100 nothing is left to count here.
    if (t > countMs) {
        if (countSound && sndIsPlaying(countSound)) sndStop(countSound);
        return;
    }
    bool running = false;
    // Each phase lasts 500 ms, and f runs from 0 to 1 within it. Outside that span the phase
    // returns false and its number is not written.
    auto phase = [&](int32_t start, float* f) {
        *f = (float)((double)(t - start) / 500.0);
        return *f >= 0.0f && *f <= 1.0f;
    };
    float f = 0.0f;
    if (phase(0, &f)) {
        // First the earnings climb, but no further than the goal: with 1200 earned and a goal of
        // 1000, t = 250 shows 500.
        SetNumber("earned_val", (int64_t)std::trunc((float)(earned < goal ? earned : goal) * f));
        running = true;
    }
    if (earned >= goal && phase(1000, &f)) {
        // Then the part above the goal, from 1000 to 1500 ms: in the same example t = 1250 gives
        // 1000 + 200 * 0.5 = 1100.
        SetNumber("earned_val", (int64_t)std::trunc((float)goal + (float)((int64_t)earned - goal) * f));
        running = true;
    }
    if (phase(2500, &f)) {
        // Last the total, from 2500 to 3000 ms: a total of 5000 with 1200 earned starts at 3800
        // and shows 4400 at t = 2750.
        SetNumber("t_earned_val", (int64_t)std::trunc((float)((int64_t)total - earned) + (float)earned * f));
        running = true;
    }
    if (!countSound) return;
    // The sound runs only while a number does, so it falls silent in the pauses between phases.
    if (running) {
        if (!sndIsPlaying(countSound)) sndPlayHandle(countSound, 1);
    } else if (sndIsPlaying(countSound)) {
        sndStop(countSound);
    }
}

int UIMenuLevelUp::Update(int dtMs) {
    // Kept in a local so that it can still be returned after the fade out has deleted the screen.
    const int r = UIWnd::Update(dtMs);
    if (butterflies) butterflies->Update(dtMs);
    timerMs += dtMs;
    switch (state) {
        case STATE_SLIDE_IN: {
            if (timerMs > slideInMs) timerMs = slideInMs;
            const float f = slideInMs > 0 ? (float)timerMs / (float)slideInMs : 1.0f;
            SetAlpha(f);
            // At 275 of 1100 ms f is 0.25, the alpha 63 and the offset 450, a move of -150 from
            // the start. Keeping the whole-pixel offset makes the moves add up to exactly -600,
            // with no rounding drift.
            const int32_t offset = (int32_t)std::trunc((1.0f - f) * 600.0f);
            Move(0, offset - slideOffset);
            slideOffset = offset;
            if (timerMs >= slideInMs) {
                timerMs = 0;
                state = STATE_COUNT;
            }
            break;
        }
        case STATE_COUNT:
            Count(timerMs);
            break;
        case STATE_DIM_OUT:
            if (timerMs > dimOutMs) timerMs = dimOutMs;
            SetAlpha(dimOutMs > 0 ? 1.0f - (float)timerMs / (float)dimOutMs : 0.0f);
            if (timerMs >= dimOutMs) timerMs = dimOutMs;  // invisible until the controller dims us in
            break;
        case STATE_DIM_IN:
            if (timerMs > dimInMs) timerMs = dimInMs;
            SetAlpha(dimInMs > 0 ? (float)timerMs / (float)dimInMs : 1.0f);
            if (timerMs >= dimInMs) {
                // The count is over: the restart may have cut it short.
                state = STATE_COUNT;
                // At 3100 the stamps are also past their landing times of 750, 1750 and 2250, so
                // they are drawn at rest instead of falling again.
                timerMs = countMs;
                SetNumber("earned_val", earned);
                SetNumber("t_earned_val", total);
            }
            break;
        case STATE_FADE_OUT:
            if (timerMs > fadeOutMs) timerMs = fadeOutMs;
            SetAlpha(fadeOutMs > 0 ? 1.0f - (float)timerMs / (float)fadeOutMs : 0.0f);
            // Without a parent the screen just stays invisible in this state.
            if (timerMs >= fadeOutMs && parent) {
                timerMs = fadeOutMs;
                parent->RemoveChild(this);  // deletes us: nothing after this
                return r;
            }
            break;
        default:
            break;
    }
    return r;
}

namespace {

// The stamp's sprite (its hidden widget's state-0 picture) scaled by s
// about the centre of the widget's box, with alpha trunc(a * 255).
void DrawStamp(UIWnd* w, float s, float a) {
    CSprite* spr = w ? w->sprites[0] : nullptr;
    if (!spr) return;
    // With x 100 and a box 40 wide the centre is 120; at s = 2 the left edge is 80 and a 40-pixel
    // picture becomes 80 wide, still centred on 120.
    const int cx = w->x + w->xs / 2, cy = w->y + w->ys / 2;
    const int left = (int)std::trunc((float)cx - (float)w->xs * s * 0.5f);
    const int top = (int)std::trunc((float)cy - (float)w->ys * s * 0.5f);
    const int width = (int)std::trunc((float)spr->width * s), height = (int)std::trunc((float)spr->height * s);
    grDrawMatStretch(sMaterial(4, 2, 1, 30), left, top, width, height, spr, 0, 0, spr->width, spr->height,
                     sColor(255, 255, 255, AlphaOf(a)), 0);
}

// Growing from (1 + grow) times its size to its own over 250 ms from start;
// true once it has landed.
bool StampAt(int32_t t, int32_t start, float grow, float* s, float* a) {
    // For start 500 and grow 30, t = 625 gives u = 0.5, so 16 times the size at half alpha. The
    // landing is reported only after 750, not at it.
    if (t <= start + 250) {
        const float u = (float)(t - start) / 250.0f;
        *s = 1.0f + grow * (1.0f - u);
        *a = u;
        return false;
    }
    *s = 1.0f;
    *a = 1.0f;
    return true;
}

}  // namespace

void UIMenuLevelUp::DrawStamps(int32_t t) {
    float s = 1.0f, a = 1.0f;
    if (Won() && t >= 500) {
        // StampAt runs first because it also sets s and a for the drawing below. The flag makes
        // the landing play its sound and reveal the silver reward once, though the stamp is drawn
        // on every frame.
        if (StampAt(t, 500, 30.0f, &s, &a) && !goalStampSoundDone) {
            goalStampSoundDone = 1;
            sndPlay("gp_foot", 0);
            Show(this, "silvcoin_spr");
            Show(this, "silver_val");
        }
        DrawStamp(FindChild("goalpaw_spr"), s, a);
    }
    if (result == 2 && t >= 1500) {
        if (StampAt(t, 1500, 30.0f, &s, &a) && !expertStampSoundDone) {
            expertStampSoundDone = 1;
            sndPlay("gp_foot", 0);
            Show(this, "goldcoin_spr");
            Show(this, "gold_val");
        }
        DrawStamp(FindChild("expertpaw_spr"), s, a);
    }
    if (result == 2 && t >= 2000) {
        if (!expertSoundDone) {
            expertSoundDone = 1;
            sndPlay("gp_expert", 0);
        }
        // The star grows from only 8 times its size, and its sound plays as it sets off rather
        // than when it lands.
        StampAt(t, 2000, 7.0f, &s, &a);
        DrawStamp(FindChild("expert_star"), s, a);
    }
}

int UIMenuLevelUp::Draw() {
    const int r = UIWndSprite::Draw();
    // The stamps go over what the base class has drawn, and the butterflies over both. In the
    // other states no stamps are drawn.
    if (state == STATE_COUNT) DrawStamps(timerMs);
    if (butterflies) butterflies->Draw();
    return r;
}
