// The power-up screen's two popups.  CPowerUpDesc shows an available
// item's long text and picture inside a glittering frame and answers with
// select or cancel; it stands on the screen controller above the power-up
// screen, which reads its result and removes it.  CPowerUpManual explains
// the board when the screen opens and fades in; OK closes it.
#pragma once

#include <cstdint>

#include "engine/ui/base_menu.h"

class CFrame9;
class ShinePlay;

class CPowerUpDesc : public UIBaseMenu {
public:
    int32_t result = 0;  // 0 open, 1 select, 2 cancel
    CSprite* sprDesc = nullptr;    // borrowed from the item
    CSprite* sprFillOn = nullptr;  // borrowed from the screen
    int32_t descX = 0, descY = 0;
    CFrame9* frame = nullptr;
    ShinePlay* shine = nullptr;

    CPowerUpDesc(const char16_t* descFull, CSprite* desc, CSprite* fillOn);
    ~CPowerUpDesc() override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;
};

class CPowerUpManual : public UIBaseMenu {
public:
    int32_t result = 0;  // 1 once OK is pressed
    int32_t alpha = 0;
    CFrame9* frame = nullptr;

    CPowerUpManual();
    ~CPowerUpManual() override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;
};
