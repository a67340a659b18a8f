// The screen controller: the root's only child and the hub of the menus.
// Every screen on its stack is updated and drawn in the order of addition,
// whatever it returns; only the screen added last gets input (the focus of
// a UIWnd always moves to the child added last).  Screens leave by sending
// "<prefix>_SUICIDE" to it; its command table creates, re-states and
// removes the screens.
//
// A screen may be removed from inside its own handler (its "_SUICIDE" sent
// from its update, Esc in the difficulty dialog): the controller takes it
// off the stack at once but deletes it only once the current input event,
// update, draw or command has returned, so the handler never runs on a
// deleted object.
#pragma once

#include <vector>

#include "engine/ui/uiwnd.h"

class UIMenu_Controller : public UIWnd {
public:
    UIMenu_Controller();
    ~UIMenu_Controller() override;
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int Notify(int code, UIWnd* sender, intptr_t value) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;
    // Off the stack at once (the focus falls to the new last screen); the
    // delete waits for the end of the current event.
    void RemoveChild(UIWnd* child) override;

    // Removes (and deletes) the first screen of that widget name; 1 when
    // there was one.
    int RemoveScreen(const char* widgetName);
    // After the preloading screen: the main menu fades in with the current
    // player's volumes, or the player creation dialog opens over it.
    void CheckPlayers(UIWnd* mainMenu);
    // Screens taken off the stack whose delete is still pending.
    int PendingDeletes() const { return (int)pending.size(); }

private:
    std::vector<UIWnd*> pending;
    int depth = 0;

    void Enter() { ++depth; }
    void Leave();
};

// The maker handed to the application shell.
UIWnd* uiCreateMenuController();
