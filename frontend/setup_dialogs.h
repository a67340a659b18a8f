// The setup dialogs over the main menu or the pause menu: options, high
// scores and the one-time difficulty choice.
#pragma once

#include "frontend/menu_dialog.h"

class UIMenuOptions : public UIMenuDialog {
public:
    UIMenuOptions();
};

class UIMenuScores : public UIMenuDialog {
public:
    char tableSection[64] = "default";
    int32_t namesX = 0, namesY = 0, scoresX = 0, rowSpacing = 0;
    CGraphFont* scoresFont = nullptr;
    int32_t rowScores[10] = {};
    char16_t rowNames[10][32] = {};
    char16_t rowScoreTexts[10][16] = {};  // the scores as drawn, made once

    UIMenuScores();
    ~UIMenuScores() override;
    int Draw() override;
};

class UIMenuSelectDifficultyDlg : public UIMenuDialog {
public:
    UIMenuSelectDifficultyDlg();
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Draw() override;

protected:
    void OnFadedOut() override;

private:
    void Choose(const char* chosen, const char* other, const char* shownText, const char* hiddenText);
};
