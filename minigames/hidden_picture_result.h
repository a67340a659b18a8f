// cHiddenPictureResultWnd: the panel that ends the hidden-picture game.  It
// slides up over the darkened scene and tallies the objects found, the
// time left, the game's score and the running total, with a count sound,
// a glow and a score that flies into the total, while butterflies rise;
// then "continue" shows.  The game owns it; its parent pointer is the
// game, so the button's command reaches it, but it is no child there.
#pragma once

#include <cstdint>

#include "engine/ui/uiwnd.h"

class HPButterflyFlock;
struct CSound;

enum { HPRESULT_NOT_SHOWN = -1, HPRESULT_LOADED = 0, HPRESULT_SLIDING = 1, HPRESULT_TALLY = 2, HPRESULT_DONE = 3 };

class cHiddenPictureResultWnd : public UIWnd {
public:
    int32_t state = HPRESULT_NOT_SHOWN;
    int32_t slideInMs = 0;
    int32_t tallyMs = 0;
    int32_t timerMs = 0;
    int32_t inBin = 0;
    int32_t objectCount = 0;
    int32_t remainingMs = 0;
    int32_t objectScore = 0;
    int32_t timeScore = 0;
    int32_t total = 0;
    HPButterflyFlock* butterflies = nullptr;
    int32_t slideOffset = 0;
    int32_t glowX = 0, glowWidth = 0;
    CSound* countSound = nullptr;

    cHiddenPictureResultWnd();
    ~cHiddenPictureResultWnd() override;

    void LoadWindow();
    void Show(int found, int count, int remaining, int objectPoints, int timePoints, int newTotal);
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;
    void SetTallyProgress(float t);
    // Safe to run again: the destructor runs it after the game's release.
    void Release();

private:
    void SetCountSound(bool on);
    void RouteCursor();
    void FinishTally();
};
