/*
 * Builds the loading screen from a layout file and fades it by setting the window's colour on each
 * update. The fade-in ends by itself in the shown state, where the window waits; a key or
 * character then starts the fade-out through LeaveTest, provided the bar is full or the game has
 * reported its load. The game polls the state and timer between updates, so the values the timer
 * is left at matter to it.
 */
#include "minigames/hidden_picture_loading.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/gr/display.h"
#include "engine/ini/ini.h"
#include "engine/ui/frame.h"
#include "engine/util/text_format.h"

namespace {

constexpr const char* kLayout = "data/interface/hidden_picture/loading_wnd.ini";
constexpr const char* kTranslation = "data/translation.ini";

// Drawing order: the first child lies at the back.
constexpr const char* kChildren[] = {
    "back", "table", "logo", "paw", "quil", "border", "day", "day_var", "goal", "goal_var",
    "bonuslevel", "trash", "hint_img_var", "hint_text_var", "progress", "loading", "press_any_key",
};

void SetNumber(UIWnd* w, int32_t n) {
    if (!w) return;
    char16_t text[16];
    // The size is given in characters, not bytes; 16 hold any 32-bit number with its sign.
    strFormatIntW(text, sizeof(text) / sizeof(text[0]), u"%d", n);
    w->SetText(text);
}

// trunc(f * 255) within 0..255.
int Shade(float f) {
    const float v = std::trunc(f * 255.0f);
    // Written as a negated test so that a NaN gives 0 too. 0.5 gives 127.5, cut to 127.
    if (!(v > 0.0f)) return 0;
    return v > 255.0f ? 255 : (int)v;
}

}  // namespace

cHiddenPictureLoadingWnd::cHiddenPictureLoadingWnd(int gameNumber, int day) {
    SetName("MENU_HPLOADING");
    for (const char* section : kChildren) {
        if (std::strcmp(section, "table") == 0) {
            // The table is a frame with its own class and loader, so it cannot go through
            // CreateChildFromIni; if it is not accepted as a child it is freed here.
            cFrameDrawer* f = new cFrameDrawer();
            f->LoadFrame(kLayout, section);
            if (!AddChild(f)) delete f;
        } else {
            CreateChildFromIni(kLayout, section, UI_STATE_IGNORE, -1);
        }
    }
    SetInfo(gameNumber, day);
    if (UIWnd* p = FindChild("press_any_key")) p->SetHidden(true);
    state = HPLOADING_FADING_IN;
    timerMs = 0;
    fadeInMs = 1000;
    fadeOutMs = 700;
    Update(0);  // every widget black before the first frame
}

void cHiddenPictureLoadingWnd::SetInfo(int gameNumber, int day) {
    SetNumber(FindChild("day_var"), day);
    SetNumber(FindChild("goal_var"), 15);
    if (UIWnd* hint = FindChild("hint_text_var")) {
        // The same grouping as the game's pictures; a number outside 1..9 gets the first hint,
        // matching the game's fallback to game 1.
        const int picture = gameNumber >= 4 && gameNumber <= 6 ? 2 : (gameNumber >= 7 && gameNumber <= 9 ? 3 : 1);
        char key[40];
        std::snprintf(key, sizeof(key), "#HIDDENPICTURE_LWND_TARGET_EP%d", picture);
        hint->SetText(iniGetWText(kTranslation, key));
    }
}

void cHiddenPictureLoadingWnd::LeaveTest() {
    // One press can arrive both as a key and as a character; the second must not restart the fade.
    if (state == HPLOADING_FADING_OUT) return;
    // A layout without a bar could never be left: once the game has
    // loaded, any key does.
    UIWnd* bar = FindChild("progress");
    if ((bar && bar->GetValue() >= 1.0f) || gameLoaded) {
        state = HPLOADING_FADING_OUT;
        timerMs = 0;
    }
}

int cHiddenPictureLoadingWnd::OnKeyDown(uint32_t key, intptr_t lParam) {
    LeaveTest();
    return UIBaseMenu::OnKeyDown(key, lParam);  // swallowed until the first update
}

int cHiddenPictureLoadingWnd::OnChar(uint32_t ch, intptr_t lParam) {
    LeaveTest();
    return UIWnd::OnChar(ch, lParam);
}

int cHiddenPictureLoadingWnd::OnCommand(UIWnd*) { return 0; }

int cHiddenPictureLoadingWnd::Update(int dtMs) {
    timerMs += dtMs;
    if (state == HPLOADING_FADING_IN) {
        // Held at the length, so the last step gives exactly full brightness however long it was.
        if (timerMs > fadeInMs) timerMs = fadeInMs;
        const float f = fadeInMs > 0 ? (float)timerMs / (float)fadeInMs : 1.0f;
        const int v = Shade(f);
        SetColor(sColor(v, v, v, 255));
        if (timerMs >= fadeInMs) {
            // IsReady needs a timer above 0, so the load waits for a later step and the fully lit
            // window can be drawn first.
            timerMs = 0;
            state = HPLOADING_SHOWN;
        }
    } else if (state == HPLOADING_FADING_OUT) {
        if (timerMs > fadeOutMs) timerMs = fadeOutMs;
        // Runs from 1 to 0: at 350 of 700 ms the shade is 127.
        const float f = fadeOutMs > 0 ? 1.0f - (float)timerMs / (float)fadeOutMs : 0.0f;
        const int v = Shade(f);
        SetColor(sColor(v, v, v, 255));
        if (timerMs >= fadeOutMs) {
            // The timer rests at exactly fadeOutMs, because IsFinished compares for equality.
            timerMs = fadeOutMs;
            // The last, black picture stays up while the game takes over.
            Draw();
            grPresent();
        }
    }
    UIWnd::Update(dtMs);
    return 1;
}
