// The help screen: pages from data/help/helpm.ini leafed through with next
// and previous, fading in from black and out to black, then replaced by a
// new main menu (or a new pause menu when a level's pause menu is open).
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "frontend/front_ui.h"

class UIMenuHelp : public UIBaseMenu {
public:
    int32_t currentPage = 0;
    CDynArray<UIWnd*> pages;  // children of the screen; it owns them
    int32_t fadeState = 0;    // 0 none, 1 fading in, 2 fading out
    int32_t fadeAlpha = 0;

    UIMenuHelp();
    ~UIMenuHelp() override;

    // One page (hidden) from a page file, added to the screen; null when
    // the screen holds no more children.
    UIWnd* LoadPage(const char* file);
    void UpdatePageNumber(int page);

    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;

private:
    void ButtonRule();
    void ShowPage(int page, bool shown);
};
