/*
 * Runs the pause menu as three states stepped by Update: slide-in, shown and slide-out. The
 * constructor builds the widgets and keeps their laid-out x positions as slide targets. Update
 * turns the shared timer into a fraction that Place and SetFadingAlpha apply, and VeilAlpha
 * derives the darkness for Draw from the same timer. Keys and commands are acted on only in the
 * shown state. A slide-out ends in removal only when resumeRequested is set; after Hide the menu
 * stays parked until Show restarts it.
 */
#include "frontend/pause_menu.h"

#include <cmath>
#include <cstring>

#include "engine/gr/fill.h"
#include "engine/gr/load_sprite.h"
#include "engine/profile/profile.h"
#include "engine/snd/snd.h"
#include "engine/util/str.h"
#include "frontend/confirm_dialogs.h"
#include "frontend/menu_dialog.h"
#include "frontend/welcome_bubble.h"
#include "game/game_progress.h"
#include "game/level/game.h"

namespace {

constexpr const char* kLayout = "data/menu/gamemenu.ini";
constexpr const char* const kButtons[] = {"gm_resume", "gm_abort", "gm_options", "gm_scores", "gm_help", "gm_exit"};
constexpr const char* const kFading[] = {"quil", "welcome_str", "welcome_bubble"};

struct sChildRow {
    const char* section;
    int state;
};
// In order of addition: the first lies at the back.
constexpr sChildRow kChildren[] = {
    {"welcome_str", 0}, {"welcome_bubble", 0}, {"main", 0},       {"tile_back", 0},
    {"logo", 0},        {"gm_resume", 1},      {"gm_abort", 1},   {"gm_options", 1},
    {"gm_scores", 1},   {"gm_help", 1},        {"gm_exit", 1},    {"quil", 0},
};

// Truncates toward zero after blending: from 810 to 200 at p = 0.5 gives 505.
int16_t Lerp(int32_t from, int32_t to, float p) {
    return (int16_t)std::trunc(p * (float)(to - from) + (float)from);
}

// A length of zero counts as a finished slide, which also avoids the division by zero.
float Fraction(int32_t t, int32_t len) { return len > 0 ? (float)t / (float)len : 1.0f; }

}  // namespace

UIMenuGame::UIMenuGame() {
    SetName("MENU_GAME");
    for (const sChildRow& c : kChildren) FrontAddLoaded(this, kLayout, c.section, c.state);
    tileLeft = LoadSprite("data/menu/welcome_tile_left.tga");
    tileMiddle = LoadSprite("data/menu/welcome_tile_middle.tga");
    tileRight = LoadSprite("data/menu/welcome_tile_right.tga");
    UpdateWelcomeText();
    if (FindChild("gm_resume")) FrontFocus(this, "gm_resume");
    state = STATE_SLIDE_IN;
    timerMs = 0;
    fadeInMs = fadeOutMs = 700;
    // A layout without one of these leaves its target at 0.
    if (UIWnd* w = FindChild("gm_resume")) buttonsTargetX = w->x;
    // Targets must be read before the first Update, because Place overwrites x from then on.
    if (UIWnd* w = FindChild("tile_back")) tileTargetX = w->x;
    if (UIWnd* w = FindChild("logo")) logoTargetX = w->x;
    // The start lies just past the right edge of the 800 pixel wide area that the veil covers.
    buttonsStartX = tileStartX = logoStartX = 810;
    resumeRequested = 0;
    FrontRouteCursor(this);
}

UIMenuGame::~UIMenuGame() {
    grReleaseSprite(tileLeft);
    grReleaseSprite(tileMiddle);
    grReleaseSprite(tileRight);
    tileLeft = tileMiddle = tileRight = nullptr;
}

void UIMenuGame::Show() {
    timerMs = 0;
    state = STATE_SLIDE_IN;
}

// Leaves resumeRequested alone, so Update stops at the end of the slide and keeps the menu for a
// later Show.
void UIMenuGame::Hide() {
    timerMs = 0;
    state = STATE_SLIDE_OUT;
}

void UIMenuGame::UpdateWelcomeText() { FrontUpdateWelcomeText(this); }

// p runs from 0 to 1 in both directions; "in" only swaps the two ends. Widgets missing from the
// layout are skipped.
void UIMenuGame::Place(float p, bool in) {
    auto place = [&](UIWnd* w, int32_t target, int32_t start) {
        if (w) w->x = in ? Lerp(start, target, p) : Lerp(target, start, p);
    };
    for (const char* b : kButtons) place(FindChild(b), buttonsTargetX, buttonsStartX);
    place(FindChild("tile_back"), tileTargetX, tileStartX);
    place(FindChild("logo"), logoTargetX, logoStartX);
}

void UIMenuGame::SetFadingAlpha(int alpha) {
    for (const char* n : kFading)
        if (UIWnd* w = FindChild(n)) w->colour.a = (uint8_t)(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
}

int UIMenuGame::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (state != STATE_SHOWN) return 0;  // clicks arrive as keys: none during a slide
    if (key == 27) {
        // Uses the resume button's own command name, so Esc and the button share one way out.
        uiSendCommand(this, "gm_resume");
        return 1;
    }
    return UIWnd::OnKeyDown(key, lParam);
}

int UIMenuGame::OnCommand(UIWnd* sender) {
    if (state != STATE_SHOWN || !sender) return 0;
    float volume = 0.0f;
    profileGetFloat(g_progress.playerName, "SoundVolume", &volume, 0.0f, 1.0f, 0.0f);
    sndSetTypeVolume(volume, SND_TYPE_SOUND);
    if (std::strcmp(sender->name, "gm_resume") == 0) {
        // This flag separates a resume from Hide: it lets Update finish with the removal and lets
        // the veil reach 255 instead of 196.
        resumeRequested = 1;
        timerMs = 0;
        state = STATE_SLIDE_OUT;
    } else if (std::strcmp(sender->name, "gm_exit") == 0) {
        // The dialog goes on the parent, beside this menu, and the command is not passed on to the
        // base class.
        if (parent) parent->AddChild(new UIMenuExitConfirm());
        return 1;
    }
    return UIWnd::OnCommand(sender);
}

int UIMenuGame::Update(int dtMs) {
    if (state == STATE_SLIDE_IN) {
        // Clamping before the fraction is taken makes the last step land exactly on the targets.
        if (timerMs > fadeInMs) timerMs = fadeInMs;
        const float p = Fraction(timerMs, fadeInMs);
        SetFadingAlpha((int)std::trunc(p * 255.0f));
        Place(p, true);
        if (timerMs >= fadeInMs) {
            timerMs = 0;
            state = STATE_SHOWN;
        }
    } else if (state == STATE_SLIDE_OUT) {
        if (timerMs > fadeOutMs) timerMs = fadeOutMs;
        const float p = Fraction(timerMs, fadeOutMs);
        SetFadingAlpha((int)std::trunc(255.0f - p * 255.0f));
        Place(p, false);
        // Without a resume request the timer is clamped here on every update and the widgets stay
        // at their start positions.
        if (timerMs >= fadeOutMs && resumeRequested) {
            if (g_game) g_game->OnPauseMenuClosed();
            // The controller removes us: nothing of the menu after this.
            uiSendCommand(parent, "gm_SUICIDE");
            return 0;
        }
    }
    // Time is added after the step, so the first update following Show or Hide still places
    // everything at fraction 0.
    timerMs += dtMs;
    UIWnd::Update(dtMs);
    return 1;
}

// A quarter into the slide-in (175 of 700 ms) f is 0.75 and the alpha 147; a quarter into a resume
// it is 63.
int UIMenuGame::VeilAlpha() const {
    float f = 0.0f;
    if (state == STATE_SLIDE_IN)
        f = 1.0f - Fraction(timerMs, fadeInMs);
    else if (state == STATE_SLIDE_OUT)
        f = Fraction(timerMs, fadeOutMs);
    if (f <= 0.0f) return 0;
    const float strength = resumeRequested ? 255.0f : 196.0f;
    const int d = (int)std::trunc(f * strength);
    // Update adds time after its clamp, so the fraction can pass 1 here: 716 of 700 ms would give
    // 260 on a resume.
    return d > 255 ? 255 : d;
}

int UIMenuGame::Draw() {
    UIWndSprite::Draw();
    FrontDrawWelcomeBubble(this, tileLeft, tileMiddle, tileRight);
    if (UIWnd* w = FindChild("welcome_str")) w->Draw();  // the greeting lies on the tiles
    const int d = VeilAlpha();
    // Drawn last so that it darkens the menu as well as what lies behind it.
    if (d > 0) grFillRect(0, 0, 800, 600, sColor(0, 0, 0, d));
    return 1;
}
