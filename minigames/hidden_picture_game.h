// cHiddenPictureGame: the bonus game between some levels.  Objects are
// painted into a park scene; a click on one pops it and flies it into the
// bin, the bar follows the bin, and the clock runs against the player.
// Quick misses cost time, quick finds show a combo.  The score is added to
// the player's total and saved.  The game owns its loading and result
// windows and drives them itself; neither is in the widget tree.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"
#include "game/level/game_screens.h"

class BigText;
class CGraphFont;
struct CSound;
struct CSprite;
class cHiddenPictureLoadingWnd;
class cHiddenPictureResultWnd;

enum {
    HP_STATE_NONE = -1,
    HP_STATE_LOADING = 0,
    HP_STATE_FADE_IN = 2,
    HP_STATE_START_TEXTS = 3,
    HP_STATE_PLAY = 4,
    HP_STATE_PENALTY = 5,
    HP_STATE_WON = 6,
    HP_STATE_LOST = 7,
    HP_STATE_RESULT = 8,
    HP_STATE_FADE_OUT = 9,
    HP_STATE_FINISHED = 10,
};

enum { HP_OBJECT_HIDDEN = 0, HP_OBJECT_POPPING = 1, HP_OBJECT_FLYING = 2, HP_OBJECT_IN_BIN = 3 };

struct HiddenObject {
    CSprite* picture = nullptr;  // as painted into the scene
    CSprite* icon = nullptr;     // what pops and flies to the bin
    int32_t x = 0, y = 0;        // top-left of the picture on the scene
    int32_t state = HP_OBJECT_HIDDEN;
    int32_t flightMs = 0;
    int32_t flightLengthMs = 1500;
    int32_t popLengthMs = 500;
    int32_t popMs = 0;
};

// Plays a sound panned by its x on the scene; y is not used.  Returns the
// sound played (null when none).
CSound* PlaySoundAtX(const char* name, int x, int y);

// The point of a flight into the bin at t (0..1) from (x, y): a cubic
// curve whose bend depends on the quarter of the scene it starts in.
sPoint HiddenObjectFlightPoint(int x, int y, float t);

class cHiddenPictureGame : public CHiddenPictureScreen {
public:
    int32_t state = HP_STATE_NONE;
    int32_t fadeInMs = 0;
    int32_t fadeOutMs = 0;
    int32_t penaltyTextMs = 0;
    int32_t wonTextMs = 0;
    int32_t lostTextMs = 0;
    int32_t startTextMs = 0;
    int32_t timerMs = 0;
    int32_t durationMs = 0;
    int32_t elapsedMs = 0;
    CSprite* scene = nullptr;
    CDynArray<HiddenObject*> objects;  // owned, in config order
    int32_t inBin = 0;
    int32_t found = 0;
    BigText* winText = nullptr;
    BigText* failText = nullptr;
    BigText* penaltyText1 = nullptr;
    BigText* penaltyText2 = nullptr;
    BigText* startText1 = nullptr;
    BigText* startText2 = nullptr;
    CDynArray<BigText*> comboTexts;  // owned
    int32_t missTimerMs = 0;
    int32_t missCount = 0;
    CSprite* barEmpty = nullptr;
    CSprite* barFull = nullptr;
    int32_t barX = 0, barY = 0;
    float barFill = 0.0f;
    CSprite* binSprite = nullptr;
    CGraphFont* countFont = nullptr;
    int32_t countX = 0, countY = 0;
    CSprite* clockSprite = nullptr;
    int32_t penaltyMs = 0;
    int32_t scorePerObject = 0;
    int32_t scorePerSecond = 0;
    CSprite* timeBack = nullptr;
    CGraphFont* timeFont = nullptr;
    int32_t gameNumber = 0;
    CSound* ambience = nullptr;
    int32_t comboTimerMs = 0;
    int32_t comboWindowMs = 0;
    int32_t comboCount = 0;
    cHiddenPictureResultWnd* resultWnd = nullptr;
    cHiddenPictureLoadingWnd* loadingWnd = nullptr;
    uint8_t loaded = 0;  // LoadGame has run: it runs once

    cHiddenPictureGame();
    ~cHiddenPictureGame() override;

    void Start(int number, int day) override;
    int State() override { return state; }

    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;

    void SaveScore(int total);
    void LoadGame(int number);
    void Release();
    void DrawObject(const HiddenObject& o);

    // The objects' count, the clock frame shown, the remaining time text.
    int ObjectCount() const { return objects.count; }
    int ClockFrame() const;
    void RemainingTimeText(char* out, int size) const;

private:
    void StepLoading(int dtMs);
    // The next state, timer 0, once the current one has lasted lengthMs.
    void NextAfter(int32_t lengthMs, int32_t next);
    void PlayStep(int dtMs);
    void EndGame();
    void SearchClick(int px, int py);
    void AddCombo();
    void DrawVeil(int alpha);
};
