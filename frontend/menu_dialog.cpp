/*
 * Builds widgets and frames from ini sections, offers small helpers for focus, visibility, cursor
 * and volumes, and runs a dialog that fades in and out. The dialog's state is 0 while fading in, 1
 * while shown and 2 while fading out. Update drives StepFades, which turns timerMs into an alpha
 * and goes from 0 to 1 by itself, then waits until state is set to 2 from outside it. When the
 * fade-out ends, the parent is sent suicideCommand.
 */
#include "frontend/menu_dialog.h"

#include <cmath>

UIWnd* FrontAddLoaded(UIWnd* parent, const char* ini, const char* section, int state) {
    UIWnd* w = UICreateWidget(iniGetString(ini, section, "type", ""));
    if (!w) return nullptr;
    parent->AddChild(w);  // shares the parent's font until the section names one
    w->Load(ini, section);
    // Set after Load, so the caller's state wins over one the section may give.
    w->state = (uint8_t)state;
    return w;
}

cFrameDrawer* FrontAddFrame(UIWnd* parent, const char* ini, const char* section) {
    cFrameDrawer* f = new cFrameDrawer();
    f->LoadFrame(ini, section);
    parent->AddChild(f);
    return f;
}

void FrontFocus(UIWnd* parent, const char* childName) {
    parent->SelectChild(parent->FindChildIndex(childName), 0);
}

void FrontShowChild(UIWnd* parent, const char* childName, bool shown) {
    UIWnd* w = parent->FindChild(childName);
    if (!w) return;
    if (shown)
        w->flags &= (uint8_t)~1u;
    else
        w->flags |= 1u;
}

bool FrontChildShown(UIWnd* parent, const char* childName) {
    UIWnd* w = parent->FindChild(childName);
    // Bit 0 of flags means hidden; a child that does not exist counts as not shown.
    return w && !(w->flags & 1u);
}

void FrontRouteCursor(UIWnd* screen) {
    if (!g_cursor) return;
    const intptr_t xy = uiPackPos(g_cursor->x, g_cursor->y);
    screen->RouteMouseMove(0, xy);
    if (UIWnd* f = screen->Focused()) f->OnMouseMove(0, xy);
}

void FrontApplyPlayerVolumes(const char* name, float sound, float music) {
    profileGetFloat(name, "SoundVolume", &sound, 0.0f, 1.0f, sound);
    profileGetFloat(name, "MusicVolume", &music, 0.0f, 1.0f, music);
    sndSetTypeVolume(sound, SND_TYPE_SOUND);
    sndSetTypeVolume(music, SND_TYPE_MUSIC);
}

int FrontFadeAlpha(int32_t t, int32_t len) {
    // A fade without length counts as finished: 255 here, 0 in FrontFadeAlphaOut. Otherwise 250 of
    // 1000 ms gives 63 here and 191 there, fractions dropped.
    if (len <= 0) return 255;
    const double a = std::trunc((double)t / (double)len * 255.0);
    if (a < 0) return 0;
    return a > 255 ? 255 : (int)a;
}

int FrontFadeAlphaOut(int32_t t, int32_t len) {
    if (len <= 0) return 0;
    const double a = std::trunc((1.0 - (double)t / (double)len) * 255.0);
    if (a < 0) return 0;
    return a > 255 ? 255 : (int)a;
}

UIMenuDialog::UIMenuDialog(const char* widgetName, const char* layoutFile, const char* cancel, const char* suicide)
    : cancelCommand(cancel), suicideCommand(suicide) {
    SetName(widgetName);
    strCopyN(layout, layoutFile, sizeof(layout));
}

int UIMenuDialog::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (key == 27) {
        uiSendCommand(this, cancelCommand);
        return 1;
    }
    return UIWnd::OnKeyDown(key, lParam);
}

int UIMenuDialog::OnCommand(UIWnd* sender) {
    if (state != 1) return 0;  // answers during a fade are lost
    return UIWnd::OnCommand(sender);
}

int UIMenuDialog::StepFades(int dtMs) {
    timerMs += dtMs;
    if (state == 0) {
        if (timerMs > fadeInMs) timerMs = fadeInMs;
        SetColor(sColor(255, 255, 255, FrontFadeAlpha(timerMs, fadeInMs)));
        if (timerMs >= fadeInMs) {
            timerMs = 0;
            state = 1;
        }
    } else if (state == 1) {
        OnShownStep();
    } else if (state == 2) {
        if (timerMs > fadeOutMs) timerMs = fadeOutMs;
        SetColor(sColor(255, 255, 255, FrontFadeAlphaOut(timerMs, fadeOutMs)));
        if (timerMs >= fadeOutMs) {
            // state stays 2 unless OnFadedOut changes it. If stepped again, a dialog with its
            // timer kept ends again at once, while a reset one repeats the fade.
            timerMs = endResetsTimer ? 0 : fadeOutMs;
            OnFadedOut();
            // Comes last, and no member is used after it, because the parent may delete the dialog
            // in answer.
            if (parent) uiSendCommand(parent, suicideCommand);
            return 1;
        }
    }
    return 0;
}

int UIMenuDialog::Update(int dtMs) {
    UIWnd::Update(dtMs);
    StepFades(dtMs);
    return 1;
}
