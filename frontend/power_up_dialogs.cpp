/*
 * Implements the two popups of the power-up screen, which answer through their result field
 * instead of acting themselves. A button command only sets result, and the screen polls it in its
 * own update and takes the popup away. Both build their widgets from an ini file and own the frame
 * drawn behind them. The description popup also owns its glitter, but only borrows the two
 * pictures it draws.
 */
#include "frontend/power_up_dialogs.h"

#include <cstring>

#include "engine/gr/draw_scaled.h"
#include "engine/ini/ini.h"
#include "frontend/frame9.h"
#include "frontend/menu_dialog.h"
#include "frontend/shine_play.h"
#include "game/scan_text.h"

namespace {

constexpr const char* kDescIni = "data/interface/powerup/desc.ini";
constexpr const char* kManualIni = "data/interface/powerup/manual.ini";

// Children made from the sections of ini in order, in widget state 0 but
// for the buttons named, which take state 1.
void AddChildren(UIWnd* w, const char* ini, const char* const* sections, int n, const char* buttonA,
                 const char* buttonB) {
    // buttonB may be null when there is a single button; buttonA is compared without a check and
    // must be given.
    for (int i = 0; i < n; ++i) {
        const bool button = std::strcmp(sections[i], buttonA) == 0 || (buttonB && std::strcmp(sections[i], buttonB) == 0);
        w->CreateChildFromIni(ini, sections[i], button ? 1 : 0, -1);
    }
}

}  // namespace

// ---------------------------------------------------------------- CPowerUpDesc

CPowerUpDesc::CPowerUpDesc(const char16_t* descFull, CSprite* desc, CSprite* fillOn) {
    SetName("POWER_UP_DESC");
    static const char* const kChildren[] = {"glow_star", "starsmall_1", "starsmall_2", "starsmall_3", "starsmall_4",
                                            "starbig_1", "starbig_2",   "starbig_3",   "starbig_4",   "starbig_5",
                                            "starbig_6", "desc",        "select",      "cancel"};
    AddChildren(this, kDescIni, kChildren, (int)(sizeof(kChildren) / sizeof(kChildren[0])), "select", "cancel");
    if (UIWnd* text = FindChild("desc")) text->SetText(descFull);
    frame = new CFrame9(kDescIni, "back");
    // Both pictures are drawn without being owned, so the destructor leaves them alone and they
    // must stay loaded while the popup draws.
    sprDesc = desc;
    sprFillOn = fillOn;
    const char* pos = iniGetString(kDescIni, "main", "posSprDesc", "");
    // The second number is read from where the first scan stopped, and only if that scan
    // succeeded.
    if (ScanInt(&pos, &descX)) ScanInt(&pos, &descY);
    shine = new ShinePlay(nullptr, kDescIni, "ShinePlay");
    // Set after the scan so that the glitter centres on the picture.
    shine->xCenter = descX;
    shine->yCenter = descY;
    FrontRouteCursor(this);
}

CPowerUpDesc::~CPowerUpDesc() {
    delete shine;
    shine = nullptr;
    delete frame;
    frame = nullptr;
}

// Answers 1 for any sender and does not call the base class, unlike the manual's handler. Other
// commands leave result at 0, so the popup stays open.
int CPowerUpDesc::OnCommand(UIWnd* sender) {
    if (!sender) return 1;
    if (std::strcmp(sender->name, "select") == 0) result = 1;
    if (std::strcmp(sender->name, "cancel") == 0) result = 2;
    return 1;  // the power-up screen reads the result in its next update
}

int CPowerUpDesc::Update(int dtMs) {
    shine->Update(dtMs);
    UIWnd::Update(dtMs);
    return 1;
}

// Painted from back to front: frame, widgets, button fill, item picture, then the glitter over all
// of them.
int CPowerUpDesc::Draw() {
    const int t = (int)clock;
    if (frame) frame->Draw(t, 255);
    UIWndSprite::Draw();
    DrawSpriteScaled(descX, descY, sprFillOn, 1.0f, t, 0, 0, 0, 0);
    DrawSpriteScaled(descX, descY, sprDesc, 1.0f, t, 0, 0, 0, 0);
    shine->Draw();
    return 1;
}

// ---------------------------------------------------------------- CPowerUpManual

CPowerUpManual::CPowerUpManual() {
    SetName("POWER_UP_MANUAL");
    frame = new CFrame9(kManualIni, "back");
    static const char* const kChildren[] = {"starsmall_1", "starsmall_2", "starsmall_3", "starbig_1",
                                            "starbig_2",   "starbig_3",   "OK",          "manual"};
    AddChildren(this, kManualIni, kChildren, (int)(sizeof(kChildren) / sizeof(kChildren[0])), "OK", nullptr);
    FrontRouteCursor(this);
}

CPowerUpManual::~CPowerUpManual() {
    delete frame;
    frame = nullptr;
}

// The result is set before the command goes on to the base class.
int CPowerUpManual::OnCommand(UIWnd* sender) {
    if (sender && std::strcmp(sender->name, "OK") == 0) result = 1;
    return UIWnd::OnCommand(sender);
}

int CPowerUpManual::Update(int dtMs) {
    if (alpha < 255) {
        // Rises by 30 per update, whatever dtMs is: 240 after eight updates, then 255 on the
        // ninth, where the cap stops 270.
        alpha = alpha + 30 > 255 ? 255 : alpha + 30;
        // The child list ends at the first null entry. Once alpha is 255 the colours are no longer
        // written.
        for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) children[i]->colour.a = (uint8_t)alpha;
    }
    UIWnd::Update(dtMs);
    return 1;
}

int CPowerUpManual::Draw() {
    // The frame takes the same alpha as the widgets, so they fade in together.
    if (frame) frame->Draw((int)clock, alpha);
    UIWndSprite::Draw();
    return 1;
}
