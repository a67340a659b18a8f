/*
 * Builds the confirm dialogs from their layout files; timing, state changes and button handling
 * come from UIMenuDialog. Each constructor passes its window name, layout and button names to the
 * base, creates the frame and widgets, focuses cancel and then sets the fade lengths. Where
 * Update(0) is called it comes after those lengths, so the first step already uses them. Only the
 * exit dialog draws anything of its own.
 */
#include "frontend/confirm_dialogs.h"

#include <cmath>

namespace {

// Frame "table", then the listed sections with their states, focus on the
// cancel button.
void BuildConfirm(UIMenuDialog* d, const char* const* sections, const int* states, int count, const char* cancel) {
    // The sections and states arrays run in parallel and must both hold count entries. Focus comes
    // last because it names one of the children created just before.
    FrontAddFrame(d, d->Layout(), "table");
    for (int i = 0; i < count; ++i) d->CreateChildFromIni(d->Layout(), sections[i], states[i], 0);
    FrontFocus(d, cancel);
}

}  // namespace

UIMenuExitConfirm::UIMenuExitConfirm()
    : UIMenuDialog("MENU_EXIT", "data/menu/exitconfirm.ini", "mec_cancel", "mec_SUICIDE") {
    static const char* const kSections[] = {"text", "mec_ok", "mec_cancel"};
    static const int kStates[] = {0, 1, 1};
    BuildConfirm(this, kSections, kStates, 3, "mec_cancel");
    fadeInMs = fadeOutMs = 500;
    Update(0);
}

int UIMenuExitConfirm::Draw() {
    double f = 0.0;
    // The factor rises from 0 to 1 in state 0, holds in state 1 and falls back in state 2; a fade
    // length of 0 gives the end value without dividing.
    if (state == 0)
        f = fadeInMs > 0 ? (double)timerMs / fadeInMs : 1.0;
    else if (state == 1)
        f = 1.0;
    else if (state == 2)
        f = fadeOutMs > 0 ? 1.0 - (double)timerMs / fadeOutMs : 0.0;
    // Full dimming stops at alpha 196, so the screens below stay visible; halfway through a fade
    // it is 98. The fill precedes the sprite draw, which leaves the dialog itself undimmed.
    const int d = (int)std::trunc(f * 196.0);
    if (d > 0) grFillRect(0, 0, 800, 600, sColor(0, 0, 0, d > 255 ? 255 : d));
    UIWndSprite::Draw();
    return 1;
}

UIMenuGameAbortConfirm::UIMenuGameAbortConfirm()
    : UIMenuDialog("MENU_ABORTCONF", "data/menu/gameabortconfirm.ini", "mga_cancel", "mga_SUICIDE") {
    // Does not go through BuildConfirm: here the text is created last, after an attempt to make
    // "table" a child as well as the frame.
    FrontAddFrame(this, layout, "table");
    CreateChildFromIni(layout, "mga_ok", 1, 0);
    CreateChildFromIni(layout, "mga_cancel", 1, 0);
    CreateChildFromIni(layout, "table", 1, 0);  // only when the section also names a widget type
    CreateChildFromIni(layout, "text", 0, 0);
    FrontFocus(this, "mga_cancel");
    fadeInMs = fadeOutMs = 500;
    Update(0);
}

UIMenuLevelRestartConfirm::UIMenuLevelRestartConfirm()
    : UIMenuDialog("MENU_LVLRSTRT", "data/menu/levelrestartconfirm.ini", "mlr_cancel", "mlr_SUICIDE") {
    static const char* const kSections[] = {"text", "mlr_ok", "mlr_cancel"};
    static const int kStates[] = {0, 1, 1};
    BuildConfirm(this, kSections, kStates, 3, "mlr_cancel");
    fadeInMs = fadeOutMs = 500;
    // No update here: its first regular update makes it transparent.
}

UIMenuPlayerConfirm::UIMenuPlayerConfirm()
    : UIMenuDialog("MENU_PLAYER_DEL", "data/menu/player_delete.ini", "mpd_cancel", "mpd_SUICIDE") {
    static const char* const kSections[] = {"text", "mpd_ok", "mpd_cancel"};
    static const int kStates[] = {0, 1, 1};
    BuildConfirm(this, kSections, kStates, 3, "mpd_cancel");
    fadeInMs = fadeOutMs = 100;
    Update(0);
    FrontRouteCursor(this);
}
