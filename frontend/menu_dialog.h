// The dialog pattern shared by the front-end's small screens: fade in,
// answers pass to the parent only while shown, Esc sends the cancel
// command, fade out, then the "_SUICIDE" command on every update until the
// parent removes the dialog.
#pragma once

#include <cstdint>

#include "frontend/front_ui.h"

// Widget building helpers shared by the screens.
// AddChild first, then Load, then the state (screens that load by hand).
UIWnd* FrontAddLoaded(UIWnd* parent, const char* ini, const char* section, int state);
cFrameDrawer* FrontAddFrame(UIWnd* parent, const char* ini, const char* section);
void FrontFocus(UIWnd* parent, const char* childName);
// Shows or hides a child when it exists.
void FrontShowChild(UIWnd* parent, const char* childName, bool shown);
bool FrontChildShown(UIWnd* parent, const char* childName);
// The widget under the game cursor takes the focus (screens call it when
// they open, so no mouse move is needed).
void FrontRouteCursor(UIWnd* screen);
// Sets the sound and music volumes to the player's stored ones, the given
// values where the player has none.
void FrontApplyPlayerVolumes(const char* name, float sound, float music);
// Fade alpha of a timer over a length: trunc(t / len * 255), 0..255.
int FrontFadeAlpha(int32_t t, int32_t len);
// trunc((1 - t / len) * 255), 0..255.
int FrontFadeAlphaOut(int32_t t, int32_t len);

class UIMenuDialog : public UIBaseMenu {
public:
    int32_t state = 0;  // 0 fading in, 1 shown, 2 fading out
    int32_t timerMs = 0;
    int32_t fadeInMs = 500;
    int32_t fadeOutMs = 500;

    UIMenuDialog(const char* widgetName, const char* layoutFile, const char* cancelCommand,
                 const char* suicideCommand);

    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;

    void FadeOut() {
        state = 2;
        timerMs = 0;
    }
    const char* Layout() const { return layout; }

protected:
    char layout[64] = {};
    const char* cancelCommand;
    const char* suicideCommand;
    bool endResetsTimer = false;  // options and scores restart the timer at the end

    // One step of the fades; returns 1 once the "_SUICIDE" command went out
    // (the caller must not touch the dialog after that).
    int StepFades(int dtMs);
    // Right before the "_SUICIDE" command.
    virtual void OnFadedOut() {}
    // Every update while shown.
    virtual void OnShownStep() {}
};
