// The four yes/no dialogs: leave the program, abandon the level, restart a
// won level, delete the current player.
#pragma once

#include "frontend/menu_dialog.h"

class UIMenuExitConfirm : public UIMenuDialog {
public:
    UIMenuExitConfirm();
    int Draw() override;  // darkens the screens below
};

class UIMenuGameAbortConfirm : public UIMenuDialog {
public:
    UIMenuGameAbortConfirm();
};

class UIMenuLevelRestartConfirm : public UIMenuDialog {
public:
    UIMenuLevelRestartConfirm();
};

class UIMenuPlayerConfirm : public UIMenuDialog {
public:
    UIMenuPlayerConfirm();
};
