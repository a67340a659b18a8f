// cHiddenPictureLoadingWnd: the screen in front of the hidden-picture game
// while it loads.  It fades in from black with the day, the goal and a
// hint on what to look for, lets the game load once it is shown, asks for
// a key when the bar is full and then fades out to black.  The game owns
// it and reads its state and timer.
#pragma once

#include <cstdint>

#include "engine/ui/base_menu.h"

enum { HPLOADING_FADING_IN = 0, HPLOADING_SHOWN = 1, HPLOADING_FADING_OUT = 2 };

class cHiddenPictureLoadingWnd : public UIBaseMenu {
public:
    int32_t state = HPLOADING_FADING_IN;
    int32_t timerMs = 0;
    int32_t fadeInMs = 1000;
    int32_t fadeOutMs = 700;
    uint8_t gameLoaded = 0;  // set by the game after its load: any key leaves then

    cHiddenPictureLoadingWnd(int gameNumber, int day);

    void SetInfo(int gameNumber, int day);
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;

    // The game may load: shown, with time in that state.
    bool IsReady() const { return state == HPLOADING_SHOWN && timerMs > 0; }
    // Faded out: the game takes over.
    bool IsFinished() const { return state == HPLOADING_FADING_OUT && timerMs == fadeOutMs; }

private:
    void LeaveTest();
};
