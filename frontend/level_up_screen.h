// UIMenuLevelUp: the level result screen that closes every played day.
// The level builds it while loading and keeps it outside the UI tree; at
// the day's end Setup fills it and the level adds it to the screen
// controller.  It slides up from below the scene, counts the day's cash to
// the goal and beyond and the running total, stamps a paw for the goal and,
// on an expert day, a second paw and a star, reveals the coins, and lets
// butterflies rise on a won day.  A won day offers continue and restart,
// a lost one the main menu and restart.
//
// It may be deleted without ever being shown (the level was left during
// the day).  Once shown it leaves by removing itself from its parent.
#pragma once

#include <cstdint>

#include "engine/snd/snd.h"
#include "game/level/game_screens.h"

class LevelUpButterflyFlock;

class UIMenuLevelUp : public CLevelResultScreen {
public:
    enum { STATE_SLIDE_IN = 0, STATE_COUNT = 1, STATE_DIM_OUT = 2, STATE_DIM_IN = 3, STATE_FADE_OUT = 4 };

    int32_t state = STATE_SLIDE_IN;
    int32_t earned = 0;      // E
    int32_t total = 0;       // T, E included
    int32_t goal = 0;        // G
    int32_t expertGoal = 0;  // X
    int32_t timerMs = 0;
    int32_t slideInMs = 0;
    int32_t dimOutMs = 0;
    int32_t dimInMs = 0;
    int32_t fadeOutMs = 0;
    int32_t countMs = 0;
    int32_t slideOffset = 0;  // how far the widgets stand below their places
    LevelUpButterflyFlock* butterflies = nullptr;  // null after a lost day
    int32_t result = 0;       // StageWin: 1 and 2 are won days
    uint8_t expertSoundDone = 0;
    uint8_t goalStampSoundDone = 0;
    uint8_t expertStampSoundDone = 0;
    CSound* countSound = nullptr;

    UIMenuLevelUp();
    ~UIMenuLevelUp() override;

    void Setup(int earned, int total, int gold, int silver, int goal, int expertGoal, int result) override;
    // The restart confirmation was cancelled: the screen dims back in.
    void FadeBackIn();
    bool Won() const { return result == 1 || result == 2; }

    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;

private:
    void Count(int32_t t);
    void DrawStamps(int32_t t);
    void SetAlpha(float f);
    void SetNumber(const char* child, int64_t value);
};
