#include "frontend/main_menu.h"

#include <cmath>
#include <initializer_list>

#include "engine/gr/blit.h"
#include "engine/gr/display.h"
#include "engine/gr/fill.h"
#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/util/str.h"
#include "frontend/butterfly_panel.h"
#include "frontend/front_hooks.h"
#include "frontend/fx_panel.h"
#include "frontend/menu_dialog.h"
#include "frontend/welcome_bubble.h"
#include "game/game_progress.h"

namespace {

constexpr const char* kMainIni = "data/menu/main.ini";
constexpr const char* const kButtons[] = {"mm_start", "mm_player", "mm_options", "mm_scores", "mm_help", "mm_exit"};
constexpr const char* const kFading[] = {"quil", "welcome_str", "welcome_bubble"};

int16_t Lerp(int32_t from, int32_t to, float f) {
    return (int16_t)std::trunc((float)from + (float)(to - from) * f);
}

// A layout without the child leaves the focus where it is.
void FocusChild(UIWnd* menu, const char* name) {
    const int index = menu->FindChildIndex(name);
    if (index >= 0) menu->SelectChild(index, 0);
}

}  // namespace

UIMenuMain::UIMenuMain() {
    SetName("MENU_MAIN");
    if (g_frontGameHooks.menuMusicStart) g_frontGameHooks.menuMusicStart();
    for (const char* s : {"welcome_str", "welcome_bubble", "mm_main", "mm_tile_back", "quil"})
        AddFromLayout(s, UI_STATE_IGNORE);
    AddChild(new UI_FxPanel_MM());
    AddFromLayout("mm_logo", UI_STATE_IGNORE);
    for (const char* s : kButtons) AddFromLayout(s, UI_STATE_NORMAL);
    AddChild(new UI_ButterflyPanel_MM());  // now holds the focus
    if (g_progress.HasMoreLevels()) FocusChild(this, "mm_start");
    bubbleLeft = LoadSprite("data/menu/welcome_tile_left.tga");
    bubbleMiddle = LoadSprite("data/menu/welcome_tile_middle.tga");
    bubbleRight = LoadSprite("data/menu/welcome_tile_right.tga");
    UpdateWelcomeText();
    slideInMs = 700;
    fadeMs = 1000;
    slideOutMs = 700;
    // A layout without one of these sections leaves its home at 0 and the
    // menu runs on without that widget.
    if (UIWnd* w = FindChild("mm_start")) buttonsHomeX = w->x;
    if (UIWnd* w = FindChild("mm_tile_back")) tileBackHomeX = w->x;
    if (UIWnd* w = FindChild("mm_logo")) logoHomeX = w->x;
    tileBackAwayX = buttonsAwayX = logoAwayX = 810;
    startGame = 0;
    timerMs = 0;
    state = STATE_SLIDE_OUT;
    // Both updates see the slide at time 0: everything stands at home and
    // the children have run 700 ms; the next update finishes the slide-out.
    Update(0);
    Update(slideOutMs);
}

UIMenuMain::~UIMenuMain() {
    grReleaseSprite(bubbleLeft);
    grReleaseSprite(bubbleMiddle);
    grReleaseSprite(bubbleRight);
    bubbleLeft = bubbleMiddle = bubbleRight = nullptr;
}

void UIMenuMain::AddFromLayout(const char* section, int widgetState) {
    FrontAddLoaded(this, kMainIni, section, widgetState);  // the menu's font until the section names one
}

void UIMenuMain::SlideIn() {
    if (g_progress.HasMoreLevels()) {
        FocusChild(this, "mm_start");
        // Focused but not lit: the pointer decides at the end of the slide.
        if (UIWnd* start = FindChild("mm_start")) start->state = UI_STATE_NORMAL;
    }
    state = STATE_SLIDE_IN;
    timerMs = 0;
    Update(0);
}

void UIMenuMain::SlideOut() {
    state = STATE_SLIDE_OUT;
    timerMs = 0;
    Update(0);
}

void UIMenuMain::UpdateWelcomeText() { FrontUpdateWelcomeText(this); }

void UIMenuMain::PlaceSliders(float f, bool towardsHome) {
    auto place = [&](UIWnd* w, int32_t home, int32_t away) {
        if (w) w->x = towardsHome ? Lerp(away, home, f) : Lerp(home, away, f);
    };
    for (const char* b : kButtons) place(FindChild(b), buttonsHomeX, buttonsAwayX);
    place(FindChild("mm_tile_back"), tileBackHomeX, tileBackAwayX);
    place(FindChild("mm_logo"), logoHomeX, logoAwayX);
}

void UIMenuMain::SetFadingAlpha(int alpha) {
    for (const char* n : kFading)
        if (UIWnd* w = FindChild(n)) w->colour.a = (uint8_t)(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
}

int UIMenuMain::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (state != STATE_SHOWN) return 0;
    if (key == 27) {
        uiSendCommand(this, "mm_exit");
        return 1;
    }
    return UIWndSprite::OnKeyDown(key, lParam);
}

int UIMenuMain::OnChar(uint32_t ch, intptr_t lParam) { return UIWnd::OnChar(ch, lParam); }

int UIMenuMain::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    if (state != STATE_SHOWN) return 0;
    RouteMouseMove(buttons, lParam);
    if (UIWnd* f = Focused()) f->OnMouseMove(buttons, lParam);
    return 0;
}

int UIMenuMain::OnCommand(UIWnd* sender) {
    if (state != STATE_SHOWN) return 0;  // clicks during a fade or a slide do nothing
    return UIWnd::OnCommand(sender);
}

int UIMenuMain::Update(int dtMs) {
    if (g_frontGameHooks.menuMusicTick) g_frontGameHooks.menuMusicTick();
    UIWnd::Update(dtMs);
    int32_t t = timerMs;
    switch (state) {
        case STATE_FADE_IN:
            if (t >= fadeMs) {
                timerMs = 0;
                state = STATE_SHOWN;
            }
            break;
        case STATE_SLIDE_IN: {
            const int32_t d = slideInMs;
            if (t > d) t = d;
            const float f = d > 0 ? (float)t / (float)d : 1.0f;
            SetFadingAlpha((int)std::trunc(255.0f * f));
            PlaceSliders(f, true);
            if (t >= d) {
                timerMs = 0;
                state = STATE_SHOWN;
                // The focus follows the pointer at once, without a mouse move.
                if (g_cursor) OnMouseMove(0, uiPackPos(g_cursor->x, g_cursor->y));
            }
            break;
        }
        case STATE_SLIDE_OUT: {
            if (startGame && t >= slideOutMs) {
                timerMs = slideOutMs;
                // The black scene stays on the screen while the level is made.
                Draw();
                grPresent();
                // Sent on every update until the controller removes the menu;
                // nothing of the menu is touched after it.
                uiSendCommand(parent, "mm_STARTGAME");
                return 1;
            }
            float f = slideOutMs > 0 ? (float)t / (float)slideOutMs : 1.0f;
            if (f > 1.0f) f = 1.0f;
            SetFadingAlpha((int)std::trunc(255.0f - 255.0f * f));
            if (!startGame) PlaceSliders(f, false);
            break;
        }
        default:
            break;
    }
    timerMs += dtMs;
    return 1;
}

int UIMenuMain::VeilAlpha() const {
    // Full black for a fade from black and a game start; a menu slid out
    // for a dialog stays under a lighter veil.
    const float c = (startGame || state == STATE_FADE_IN) ? 255.0f : 196.0f;
    const float t = (float)timerMs;
    float v = 0.0f;
    switch (state) {
        case STATE_FADE_IN:
            v = fadeMs > 0 ? 1.0f - t / (float)fadeMs : 0.0f;
            if (v < 0.0f) v = 0.0f;
            break;
        case STATE_SLIDE_IN:
            v = slideInMs > 0 ? 1.0f - t / (float)slideInMs : 0.0f;
            break;
        case STATE_SLIDE_OUT:
            v = slideOutMs > 0 ? t / (float)slideOutMs : 1.0f;
            if (v > 1.0f) v = 1.0f;
            break;
        default:
            break;
    }
    const int a = (int)std::trunc(c * v);
    return a < 0 ? 0 : a > 255 ? 255 : a;
}

int UIMenuMain::Draw() {
    UIWndSprite::Draw();
    FrontDrawWelcomeBubble(this, bubbleLeft, bubbleMiddle, bubbleRight);
    if (UIWnd* w = FindChild("welcome_str")) w->Draw();  // the greeting lies on the bubble
    const int a = VeilAlpha();
    if (a > 0) grFillRect(0, 0, 800, 600, sColor(0, 0, 0, a));
    return 1;
}
