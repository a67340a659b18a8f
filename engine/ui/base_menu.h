// UIBaseMenu: the base of every modal screen and dialog.  It hides and
// freezes everything added to its parent before it (its Update and Draw
// return 1), ignores keys until its first update and moves the focus with
// the mouse and the arrow keys.
#pragma once

#include "engine/ui/widgets.h"

class UIBaseMenu : public UIWndSprite {
public:
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int Update(int dtMs) override;
    int Draw() override;
};
