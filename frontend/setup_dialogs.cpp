/*
 * Builds three dialogs from ini layouts: one showing the player's stored settings, one a ten-row
 * score table, one a choice between two game modes. Their constructors do the setup: they create
 * the children by section name, load values from the profile, set the fade times and then call
 * Update(0). The first two add no input handling of their own here. The mode dialog does: Choose,
 * OnMouseMove and OnCommand share the state of its two choice buttons, which is the only record of
 * the choice until msd_ok writes it to the profile and to g_progress.
 */
#include "frontend/setup_dialogs.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/game_progress.h"

namespace {
constexpr int32_t kIntRange = 1048575;  // 2^20 - 1
}

// ------------------------------------------------------------ options

UIMenuOptions::UIMenuOptions() : UIMenuDialog("MENU_OPTIONS", "data/menu/options.ini", "mo_ok", "mo_SUICIDE") {
    endResetsTimer = true;
    FrontAddLoaded(this, layout, "mo_tile_back_e", 0);
    FrontAddFrame(this, layout, "mo_table");
    static const char* const kControls[] = {"mo_strsound",   "mo_sound", "mo_strmusic", "mo_music",
                                            "mo_screenmode", "mo_tips",  "mo_ok"};
    for (const char* s : kControls) CreateChildFromIni(layout, s, 1, 0);

    // The player must be selected before the settings below are read, since they are looked up
    // under this name.
    char name[256];
    profileGameIniGetString("main", "cur_player", name, sizeof(name));
    profileSelectPlayer(name);
    // The current volumes seed s and m and are also passed as the last argument of the lookups,
    // whose bounds are 0 to 1.
    float s = sndGetTypeVolume(0);
    float m = sndGetTypeVolume(1);
    profileGetFloat(name, "SoundVolume", &s, 0.0f, 1.0f, s);
    if (UIWnd* w = FindChild("mo_sound")) w->SetValue(s);
    profileGetFloat(name, "MusicVolume", &m, 0.0f, 1.0f, m);
    if (UIWnd* w = FindChild("mo_music")) w->SetValue(m);

    int width = 0, height = 0, depth = 0, fullscreen = 0;
    grGetMode(&width, &height, &depth, &fullscreen);
    // Child 0 stands for fullscreen and child 1 for windowed; mo_tips follows the same order, with
    // child 0 for on.
    if (UIWnd* w = FindChild("mo_screenmode")) w->SelectChild(fullscreen ? 0 : 1, 0);

    // Comes before the Tips lookup because that one reads g_progress.playerName.
    g_progress.SelectPlayer();
    int32_t tips = 0;
    profileGetInt(g_progress.playerName, "Tips", &tips, -kIntRange, kIntRange, 0);
    if (UIWnd* w = FindChild("mo_tips")) w->SelectChild(tips != 0 ? 0 : 1, 0);

    FrontFocus(this, "mo_ok");
    fadeInMs = 500;
    fadeOutMs = 400;
    Update(0);
    FrontRouteCursor(this);
}

// ------------------------------------------------------------ scores

UIMenuScores::UIMenuScores() : UIMenuDialog("MENU_SCORES", "data/menu/scores.ini", "ms_ok", "ms_SUICIDE") {
    endResetsTimer = true;
    FrontAddFrame(this, layout, "ms_table");
    CreateChildFromIni(layout, "ms_strcaption", 1, 0);
    CreateChildFromIni(layout, "ms_ok", 1, 0);
    FrontFocus(this, "ms_ok");
    namesX = iniGetCoord(layout, "ms_additional", "names_x", 0);
    namesY = iniGetCoord(layout, "ms_additional", "names_y", 0);
    scoresX = iniGetCoord(layout, "ms_additional", "scores_x", 0);
    rowSpacing = iniGetCoord(layout, "ms_additional", "v_space", 0);
    char fontName[256];
    strCopyN(fontName, iniGetString(layout, "ms_additional", "scores_font", ""), sizeof(fontName));
    // An empty font name leaves scoresFont null.
    if (fontName[0]) scoresFont = grLoadFont(fontName, nullptr);
    // Keys count from 1 and the arrays from 0, so scores_1 and name_1 fill index 0.
    for (int r = 1; r <= 10; ++r) {
        char key[24];
        std::snprintf(key, sizeof(key), "scores_%d", r);
        profileScoresGetInt(tableSection, key, &rowScores[r - 1]);
        std::snprintf(key, sizeof(key), "name_%d", r);
        profileScoresGetWString(tableSection, key, rowNames[r - 1], sizeof(rowNames[0]) / sizeof(char16_t));
        // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 is
        // enough.
        char digits[16];
        std::snprintf(digits, sizeof(digits), "%d", (int)rowScores[r - 1]);
        strToWide(digits, rowScoreTexts[r - 1], sizeof(rowScoreTexts[0]) / sizeof(char16_t));
    }
    fadeInMs = 500;
    fadeOutMs = 400;
    Update(0);
    FrontRouteCursor(this);
}

UIMenuScores::~UIMenuScores() {
    grReleaseFont(scoresFont);
    scoresFont = nullptr;
}

int UIMenuScores::Draw() {
    UIWndSprite::Draw();
    const sMaterial tinted(4, 4, 1, 30);
    for (int i = 0; i < 10; ++i) {
        // Names and scores share this y. With names_y 100 and v_space 30, the row at index 3 is
        // drawn at 190.
        const int y = rowSpacing * i + namesY;
        grDrawTextScaled(tinted, scoresFont, namesX, y, 1.0f, 1.0f, rowNames[i], colour, 0, -1, 0);
        grDrawTextScaled(tinted, scoresFont, scoresX, y, 1.0f, 1.0f, rowScoreTexts[i], colour, 0, 1, 0);
    }
    return 1;
}

// ------------------------------------------------------------ difficulty

UIMenuSelectDifficultyDlg::UIMenuSelectDifficultyDlg()
    : UIMenuDialog("MENU_SEL_DFCLTY", "data/menu/select_difficulty_dlg.ini", "", "msd_SUICIDE") {
    iniFreeAll();  // the level files are read afresh for the chosen mode
    FrontAddFrame(this, layout, "table");
    static const char* const kSections[] = {"text",      "msd_normal",  "msd_expert", "msd_ok",
                                            "text_normal", "text_expert", "text_select"};
    // Runs parallel to kSections: the three buttons start in state 1, the texts in state 0. A new
    // section needs an entry in both arrays and a higher loop bound.
    static const int kStates[] = {0, 1, 1, 1, 0, 0, 0};
    for (int i = 0; i < 7; ++i) CreateChildFromIni(layout, kSections[i], kStates[i], 0);
    fadeInMs = fadeOutMs = 500;
    Update(0);
    Choose("msd_normal", "msd_expert", "text_normal", "text_expert");
}

// Makes the two buttons act as a radio pair: state 0 marks the chosen one, state 1 the one that
// can still be picked. OnCommand reads the mode back from these states.
void UIMenuSelectDifficultyDlg::Choose(const char* chosen, const char* other, const char* shownText,
                                       const char* hiddenText) {
    if (UIWnd* w = FindChild(chosen)) w->state = 0;
    if (UIWnd* w = FindChild(other)) w->state = 1;
    FrontShowChild(this, shownText, true);
    FrontShowChild(this, hiddenText, false);
}

int UIMenuSelectDifficultyDlg::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (key == 27) {
        // Leaves at once, nothing stored; the controller defers the delete
        // until this handler has returned.
        if (parent) parent->RemoveChild(this);
        return 0;
    }
    return UIWnd::OnKeyDown(key, lParam);
}

int UIMenuSelectDifficultyDlg::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    RouteMouseMove(buttons, lParam);
    if (UIWnd* f = Focused()) f->OnMouseMove(buttons, lParam);
    const int mx = uiLParamX(lParam);
    const int my = uiLParamY(lParam);
    static const char* const kChoices[] = {"msd_normal", "msd_expert"};
    for (const char* n : kChoices) {
        UIWnd* w = FindChild(n);
        // Puts a choice the pointer has left back to state 1. State 0 is skipped, or moving the
        // mouse away would undo the selection.
        if (w && w->state != 0 && !w->HitTest(mx, my)) w->state = 1;
    }
    return 0;
}

int UIMenuSelectDifficultyDlg::OnCommand(UIWnd* sender) {
    // Commands count only between the fades, so a repeated msd_ok during the fade-out stores
    // nothing again.
    if (state != 1) return 0;
    const char* n = sender ? sender->name : "";
    if (std::strcmp(n, "msd_normal") == 0) {
        Choose("msd_normal", "msd_expert", "text_normal", "text_expert");
    } else if (std::strcmp(n, "msd_expert") == 0) {
        Choose("msd_expert", "msd_normal", "text_expert", "text_normal");
    } else if (std::strcmp(n, "msd_ok") == 0) {
        UIWnd* expert = FindChild("msd_expert");
        // Expert is mode 1; normal, or a layout without msd_expert, gives 0.
        const int mode = (expert && expert->state == 0) ? 1 : 0;
        char name[256];
        profileGameIniGetString("main", "cur_player", name, sizeof(name));
        profileSetInt(name, "ModeGame", mode);
        g_progress.mode = mode;
        FadeOut();
    }
    return UIWnd::OnCommand(sender);
}

void UIMenuSelectDifficultyDlg::OnFadedOut() {
    Draw();  // the veil is black now: show it while the level is made
    grPresent();
}

// The black veil rises to alpha 196, holds there, then climbs the remaining 59 to 255. With 500 ms
// fades, 250 ms gives 98 on the way in and 225 on the way out. A zero fade time takes the end
// value and avoids the division. The veil is filled before the dialog's own sprite, which
// therefore stays on top of it.
int UIMenuSelectDifficultyDlg::Draw() {
    int d = 0;
    if (state == 0)
        d = fadeInMs > 0 ? (int)std::trunc((double)timerMs / fadeInMs * 196.0) : 196;
    else if (state == 1)
        d = 196;
    else if (state == 2)
        d = fadeOutMs > 0 ? (int)std::trunc((double)timerMs / fadeOutMs * 59.0 + 196.0) : 255;
    if (d > 0) grFillRect(0, 0, 800, 600, sColor(0, 0, 0, d > 255 ? 255 : d));
    UIWndSprite::Draw();
    return 1;
}
