// CGame: the in-game panel's part of the level.  The panel is made anew at
// load step 1, shows or locks its buttons for the level's requests at step
// 8, and gets the level clock, the mouse and the request counts.
#include "game/hud/interface_panel.h"
#include "game/level/game.h"
#include "game/level/request_table.h"

void CGame::RecreatePanel() {
    delete panel;
    panel = new InterfacePanel(this);
}

// Level clearing: the buttons go back to hidden; the panel stays, and its
// object list is gone with the objects.
void CGame::ResetPanelButtons() {
    if (!panel) return;
    panel->ResetButtons();
    panel->objects = nullptr;
}

void CGame::LayoutPanel() {
    if (!panel) return;
    if (requestTable)
        for (const RequestRecord& r : requestTable->records) {
            if (r.enabled)
                panel->ShowButton(r.name);
            else
                panel->LockButton(r.name);
        }
    panel->Layout();
    panel->requestTable = requestTable;
    panel->objects = objects;
}

void CGame::UpdatePanel() {
    if (panel) panel->Update((int)clock);
}

void CGame::DrawPanel() {
    if (panel) panel->Draw();
}

void CGame::ClearPanelChoice(const char* name) {
    if (panel && name) panel->ClearChoice(name);
}

void CGame::SelectPanelButton(const char* name) {
    if (panel && name) panel->SelectButton(name);
}

void CGame::ForgetPanelChoices() {
    if (!panel) return;
    for (InterfaceInset& tab : panel->tabs) tab.chosen = nullptr;
}
