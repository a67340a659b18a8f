// The screens that frame a run: the splash pictures at start-up, the
// preloading screen that loads the listed sprites and writes the default
// score table, and the closing picture before the program quits.  Each ends
// by sending its "_SUICIDE" command to the screen controller.
#pragma once

#include <cstdint>

#include "engine/ui/ui.h"

// The start-up pictures of data/logo/splash.ini, one after the other.
class UIMenuSplashScreen : public UIWnd {
public:
    uint8_t finished = 0;
    uint32_t index = 0;      // picture the next load takes
    uint32_t count = 0;      // [splash] "num"
    uint32_t pictureMs = 0;  // display time of the current picture
    uint32_t elapsedMs = 0;
    CSprite* picture = nullptr;

    UIMenuSplashScreen();
    ~UIMenuSplashScreen() override;
    void LoadSplash();
    int Update(int dtMs) override;
    int Draw() override;
};

// Loads every sprite of data/ListUseSprites.ini once, so later screens find
// them in the sprite table, then waits for a key.
class UIMenuGamePreloading : public UIBaseMenu {
public:
    int32_t state = 0;  // 0 fade in, 1 loading and waiting, 2 fade out
    int32_t timerMs = 0;
    int32_t fadeInMs = 1000;
    int32_t fadeOutMs = 700;
    uint8_t leaving = 0;
    uint8_t preloaded = 0;

    UIMenuGamePreloading();
    ~UIMenuGamePreloading() override;
    void SetProgress(float f);
    void PreloadSprites();
    static void EnsureDefaultScores();
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
    int Update(int dtMs) override;

private:
    void NoteKey();
    void Redraw();
};

// The closing picture of [endgame]; any key or click ends it at once.
class UIMenuEndGameScreen : public UIBaseMenu {
public:
    int32_t durationMs = 0;
    int32_t elapsedMs = 0;
    CSprite* picture = nullptr;

    UIMenuEndGameScreen();
    ~UIMenuEndGameScreen() override;
    int Update(int dtMs) override;
    int Draw() override;
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
};
