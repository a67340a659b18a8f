// Screen controller core: the overlay stack and its walk.
#include "frontend/ui_menu_controller.h"

UIMenu_Controller::UIMenu_Controller() {
    SetName("CONTROLLER");
    // The start-up splash screen is added here as the first child once it
    // exists.
}

UIMenu_Controller::~UIMenu_Controller() = default;

// The command table joins here with the screens it drives; a command no
// row knows does nothing.
int UIMenu_Controller::OnCommand(UIWnd*) { return 0; }

// Walks by position: a screen that removes itself during its own update
// lets the next one slip into its place, which then waits for the next
// step; a screen added meanwhile is updated in this step.
int UIMenu_Controller::Update(int dtMs) {
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) children[i]->Update(dtMs);
    return 0;
}

int UIMenu_Controller::Draw() {
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) children[i]->Draw();
    return 0;
}

int UIMenu_Controller::RemoveScreen(const char* widgetName) {
    UIWnd* screen = FindChild(widgetName);
    if (!screen) return 0;
    RemoveChild(screen);
    return 1;
}

UIWnd* uiCreateMenuController() { return new UIMenu_Controller; }
