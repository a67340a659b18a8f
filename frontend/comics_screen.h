// UIMenuComicsScreen: one comic between levels.  It fades in from black,
// plays "data/comics/<n>.anm" with the comic's music cues tied to the
// animation's time, shows a pulsing press-any-key prompt while the comic
// waits at a key, offers a skip button (not in the ending comic 4) that
// fades in over the first and out over the last five seconds, and fades to
// black at the end or on "skip".  The level controller polls IsDone and
// removes the screen.
#pragma once

#include <cstdint>

#include "game/level/game_screens.h"
#include "engine/util/helpers.h"

class C_Animation;
class CGraphFont;
struct CSound;

enum { COMICS_CUES = 3, COMICS_ENDING = 4 };

class UIMenuComicsScreen : public CComicsScreen {
public:
    int32_t state = 0;  // 0 fading in, 1 playing, 2 fading out
    int32_t timerMs = 0;
    int32_t fadeInMs = 1000;
    int32_t fadeOutMs = 1000;
    uint8_t finished = 0;  // the fade-out is over
    int32_t comicNumber = 0;
    C_Animation* animation = nullptr;  // null after a skip
    CGraphFont* skipFont = nullptr;
    char16_t skipText[64] = {};
    uint8_t skipHover = 0;
    CSound* cueSound[COMICS_CUES] = {};
    uint8_t cueStarted[COMICS_CUES] = {};
    // The track is the script's own sound: stopped at the end, not released.
    bool cueShared[COMICS_CUES] = {};

    // The prompt's state, one set for the whole program.
    static float pressKeyPhase;  // 0..1, a 2 s blink cycle
    static CGraphFont* pressKeyFont;
    static char16_t pressKeyText[256];

    explicit UIMenuComicsScreen(int comicNumber);
    ~UIMenuComicsScreen() override;

    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;

    int IsDone() override { return finished; }

    // The animation's prompt callback.
    static void DrawPressAnyKey(float time, float level, const sPointF* centre);

private:
    void UpdateSkipAlpha();
    void UpdateCues();
};
