// UIMenuLoadingScreen: the screen in front of every level while the level
// controller loads it.  Day number, the day's goal, the difficulty, one
// hint with its picture and the progress bar; it fades in from black, lets
// the loader work once it has, swaps "loading" for "press_any_key" when the
// bar is full, and after a key darkens to black and raises done.
#pragma once

#include <cstdint>

#include "game/level/game_screens.h"

class UIMenuLoadingScreen : public CLevelLoadingScreen {
public:
    int32_t leaving = 0;       // the first key after the bar is full
    int32_t overlayAlpha = 0;  // the black cover while leaving: 1 at the key, +9 per update
    int32_t state = 0;         // 0 fading in, 1 shown
    int32_t timerMs = 0;       // ms in the current state
    int32_t fadeInMs = 1000;
    uint8_t done = 0;          // darkened: the level controller removes the screen

    explicit UIMenuLoadingScreen(int level);

    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
    int Update(int dtMs) override;
    int Draw() override;

    int IsReady() override;
    void SetProgress(float f) override;  // SetLoadingProgress on this screen
    int IsDone() override { return done; }

    // The hint, the day and the goal texts.
    void FillInfo(int level);
    // The goal shown: worked out here from the saved purchases and the
    // episode's balance files, not taken from the level.
    int ComputeGoal();

private:
    // A key or character: the first one with the bar full starts leaving.
    void KeyPressed();
};
