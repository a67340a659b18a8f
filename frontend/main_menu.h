// The main menu: the park picture with the heroine, a speech bubble that
// greets the player, the logo, six buttons on a panel and the two ambient
// panels (clouds, water and glows; the butterfly).  It enters by fading
// from black or by sliding its buttons, panel and logo in from the right,
// and leaves by sliding them out under a veil; a game start darkens the
// scene to black and asks the controller for the level ("mm_STARTGAME").
#pragma once

#include <cstdint>

#include "engine/ui/ui.h"
#include "game/level/game_screens.h"

class UIMenuMain : public CMainMenuScreen {
public:
    enum { STATE_FADE_IN = 0, STATE_SLIDE_IN = 1, STATE_SHOWN = 2, STATE_SLIDE_OUT = 3 };

    int32_t state = STATE_SLIDE_OUT;
    int32_t timerMs = 0;  // time in the current state
    int32_t slideInMs = 700;
    int32_t fadeMs = 1000;
    int32_t slideOutMs = 700;
    int32_t tileBackHomeX = 0;
    int32_t tileBackAwayX = 810;  // ten pixels beyond the scene
    int32_t buttonsHomeX = 0;     // all six buttons line up on mm_start
    int32_t buttonsAwayX = 810;
    int32_t logoHomeX = 0;
    int32_t logoAwayX = 810;
    CSprite* bubbleLeft = nullptr;
    CSprite* bubbleMiddle = nullptr;
    CSprite* bubbleRight = nullptr;
    uint8_t startGame = 0;  // set by the controller before SlideOut for a game start

    UIMenuMain();
    ~UIMenuMain() override;

    void SlideIn() override;
    void SlideOut();
    void UpdateWelcomeText();
    // Alpha of the black veil over the scene at the current state and time.
    int VeilAlpha() const;

    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;

private:
    void AddFromLayout(const char* section, int widgetState);
    void PlaceSliders(float f, bool towardsHome);
    void SetFadingAlpha(int alpha);
};
