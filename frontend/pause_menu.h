// UIMenuGame: the pause menu over a running level.  The level darkens and
// adds it; its buttons, board and logo slide in from the right while the
// heroine and her greeting fade in and a veil clears.  "resume" slides it
// out under a veil that reaches black, hands the level back
// (CGame::OnPauseMenuClosed) and asks the controller to remove it; under a
// dialog it waits slid out (Hide) until the controller shows it again.
#pragma once

#include <cstdint>

#include "engine/ui/ui.h"
#include "game/level/game_screens.h"

class UIMenuGame : public CPauseMenuScreen {
public:
    enum { STATE_SLIDE_IN = 0, STATE_SHOWN = 1, STATE_SLIDE_OUT = 2 };

    int32_t state = STATE_SLIDE_IN;
    int32_t timerMs = 0;
    int32_t fadeInMs = 700;
    int32_t fadeOutMs = 700;
    int32_t tileTargetX = 0, tileStartX = 810;
    int32_t buttonsTargetX = 0, buttonsStartX = 810;  // all six buttons line up on gm_resume
    int32_t logoTargetX = 0, logoStartX = 810;
    uint8_t resumeRequested = 0;
    CSprite* tileLeft = nullptr;
    CSprite* tileMiddle = nullptr;
    CSprite* tileRight = nullptr;

    UIMenuGame();
    ~UIMenuGame() override;

    void Show();
    void Hide();
    void UpdateWelcomeText();
    // Alpha of the black veil at the current state and time.
    int VeilAlpha() const;

    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;

private:
    void Place(float p, bool in);
    void SetFadingAlpha(int alpha);
};
