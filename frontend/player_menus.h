// The player list (pick, create, delete) and the name entry dialog.
#pragma once

#include "frontend/menu_dialog.h"

enum { PLAYER_LIST_MAX = 5, PLAYER_LIST_NAME = 32, PLAYER_NAME_MAX_CHARS = 11 };

// The name rules, on the edit's text (stored codes) before the character
// goes in at the caret: the character must be in the allowed list and is
// never one of [ ] = %, a control code (names become section names and
// key prefixes) or a code above 255 (names are stored a byte a
// character); a blank never starts the name, never follows or precedes a
// blank; a name has at most 11 characters.
bool PlayerNameAccepts(const char16_t* name, int caret, uint32_t c, const char16_t* allowed);

// What the dialog shows for a name: 0 the create button, 1 the "taken"
// message, 2 neither (the name begins or ends with a blank, or holds two
// blanks in a row).
int PlayerNameStatus(const char16_t* name);

class UIMenuPlayer : public UIMenuDialog {
public:
    int32_t dimOutMs = 100;
    int32_t playerCount = 0;
    int32_t listedCount = 0;
    char playerNames[PLAYER_LIST_MAX][PLAYER_LIST_NAME] = {};
    char currentName[PLAYER_LIST_NAME] = {};
    int32_t rowSpacing = 0, namesX = 0, namesY = 0;
    CGraphFont* nameFont = nullptr;

    UIMenuPlayer();
    ~UIMenuPlayer() override;
    void BuildList();
    void TintNames();
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;

private:
    UIWnd* nameButtons[PLAYER_LIST_MAX] = {};
    int ButtonIndex(const UIWnd* w) const;
};

class UIMenuPlayerCreate : public UIMenuDialog {
public:
    char16_t allowedChars[256] = {};

    UIMenuPlayerCreate();
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
    // The name as stored: the low byte of each character, bounded.
    void GetName(char* out, size_t size);

protected:
    void OnShownStep() override;

private:
    // Shows the message or the create button for the current name; returns
    // the status of PlayerNameStatus.
    int CheckName();
};
