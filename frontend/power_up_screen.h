// CPowerUp: the board on which the player picks one upgrade after a
// level's hidden-picture game.  Twelve items in four groups of three are
// owned, available or locked; available ones glitter.  The pointer shows
// an item's short text in its group's text widget once it has rested for
// 40 ms; a click on an available item opens its description dialog, whose
// select buys the item (purchase kind 7), marks the level's power-up as
// passed, saves, locks every other item and shows continue.  Continue
// darkens the screen and sets the done flag the level controller polls.
// An explanation popup stands in front when the screen opens.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "game/level/game_screens.h"

class CPowerUpDesc;
class CPowerUpManual;
class ShinePlay;
class StarRotate;

enum { POWER_UP_TEXT_SIZE = 256 };

// Item states.
enum { POWER_UP_LOCKED = 0, POWER_UP_AVAILABLE = 1, POWER_UP_HOVERED = 2, POWER_UP_PRESSED = 3, POWER_UP_OWNED = 4 };

struct PowerUpItem {
    CSprite* sprDisabled;
    CSprite* sprNormal;
    CSprite* sprActive;
    CSprite* sprOn;
    CSprite* sprDesc;
    int32_t x, y;  // the button's top-left corner
    char16_t descMini[POWER_UP_TEXT_SIZE];
    char16_t descFull[POWER_UP_TEXT_SIZE];
    char name[POWER_UP_TEXT_SIZE];  // the purchase name
    char nameControlDesc[POWER_UP_TEXT_SIZE];
    int32_t state;
    int32_t levelEnabled;
    int32_t prerequisite;  // the item to own first, -1 none
};

class CPowerUp : public CPowerUpScreen {
public:
    int32_t overlayState = 1;  // 1 clearing, 2 darkening, -1 holding
    int32_t overlayAlpha = 255;
    int32_t finished = 0;
    int32_t pointerX = -1, pointerY = -1;
    int32_t hoverStartMs = 0;
    int32_t hoverDelayMs = 1;
    CSprite* sprBack = nullptr;
    CSprite* sprPowerUp = nullptr;
    int32_t powerUpX = 0, powerUpY = 0;
    CSprite* sprBtnFillDisabled = nullptr;
    CSprite* sprBtnFillNormal = nullptr;
    CSprite* sprBtnFillActive = nullptr;
    CSprite* sprBtnFillPress = nullptr;
    CSprite* sprBtnFillOn = nullptr;
    CDynArray<PowerUpItem> items;
    int32_t clockMs = 0;
    CPowerUpDesc* descDialog = nullptr;  // a child of the screen's parent
    CPowerUpManual* manual = nullptr;    // a child of this screen
    int32_t chosenItem = -1;
    int32_t choiceMade = 0;
    char16_t accessDeniedText[POWER_UP_TEXT_SIZE] = {};
    StarRotate* stars = nullptr;
    StarRotate* moreStars = nullptr;
    ShinePlay* shines = nullptr;  // the newest of the chain

    CPowerUp();
    ~CPowerUp() override;

    int IsFinished() override { return finished; }
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;

private:
    void ReadItems();
    void HoverPass();
    void StepOverlay();
    void CloseDialog();
    void ShowContinue();
    bool AnyAvailable() const;
    bool DialogHeld() const;
};
