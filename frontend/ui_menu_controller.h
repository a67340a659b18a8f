// The screen controller: the root's only child and the hub of the menus.
// Every screen on its stack is updated and drawn in the order of addition,
// whatever it returns; only the screen added last gets input (the focus of
// a UIWnd always moves to the child added last).  Screens leave by sending
// "<prefix>_SUICIDE" to it.
#pragma once

#include "engine/ui/uiwnd.h"

class UIMenu_Controller : public UIWnd {
public:
    UIMenu_Controller();
    ~UIMenu_Controller() override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;

    // Removes (and deletes) the first screen of that widget name; 1 when
    // there was one.
    int RemoveScreen(const char* widgetName);
};

// The maker handed to the application shell.
UIWnd* uiCreateMenuController();
