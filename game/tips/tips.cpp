// cTips: loading, opening tips and pages, the fades, drawing and the
// button presses of the balloon.
#include "game/tips/tips.h"

#include <cstdio>
#include <cstring>

#include "engine/gr/blit.h"
#include "engine/gr/font.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/material.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/ui/uiwnd.h"
#include "engine/util/str.h"
#include "game/game_progress.h"
#include "game/level/game.h"

namespace {

constexpr const char* kTipsIni = "data/tips/tips.ini";
constexpr const char* kTranslation = "data/translation.ini";

int W(const CSprite* s) { return s ? s->width : 0; }
int H(const CSprite* s) { return s ? s->height : 0; }

CSprite* MainPicture(const char* key) { return LoadSprite(iniGetString(kTipsIni, "main", key, "")); }

// Takes the pointer by reference and nulls it, so releasing the same member a second time does
// nothing.
void ReleasePicture(CSprite*& s) {
    if (s) grReleaseSprite(s);
    s = nullptr;
}

// The whole picture stretched over the box.
void Stretch(CSprite* s, int x, int y, int w, int h, sColor colour, int frame = 0) {
    // A null picture is skipped, so a missing piece leaves a gap and the rest of the balloon is
    // still drawn.
    if (s) grDrawMatStretch(MAT_TINTED, x, y, w, h, s, 0, 0, s->width, s->height, colour, frame);
}

// The format must take exactly one int: "WinX%d" with page 2 reads the key WinX2. A missing key
// gives 0.
int PageInt(const char* section, const char* format, int page) {
    char key[32];
    std::snprintf(key, sizeof key, format, page);
    return iniGetInt(kTipsIni, section, key, 0);
}

// The result may lie in a buffer that a later ini read reuses, so LoadPageText copies it before
// reading anything else.
const char* PageString(const char* section, const char* format, int page) {
    char key[32];
    std::snprintf(key, sizeof key, format, page);
    return iniGetString(kTipsIni, section, key, "");
}

int TipType(const char* text) {
    if (std::strcmp(text, "action") == 0) return TIP_ACTION;
    if (std::strcmp(text, "show") == 0) return TIP_SHOW;
    return TIP_MESSAGE;  // "message", nothing or anything else
}

// Without the clamp the cast to a byte would wrap: 256 would become 0 and turn an opaque picture
// invisible.
sColor WithAlpha(sColor c, int alpha) {
    c.a = (uint8_t)(alpha > 255 ? 255 : (alpha < 0 ? 0 : alpha));
    return c;
}

}  // namespace

// Load and Update use queued without a null check, so it has to exist from construction on.
cTips::cTips(CGame* owner) : game(owner), queued(new cTipParam()) {}

cTips::~cTips() { Release(); }

void cTips::Release() {
    delete queued;
    queued = nullptr;
    tipName[0] = 0;
    caption[0] = 0;
    lines.Resize(0);
    // Holds the addresses of the members, not the pictures, so that ReleasePicture can null the
    // members themselves. A new picture that cTips owns has to be added here.
    CSprite** owned[] = {&heroine, &shadow,   &leftUp,    &leftDown, &rightUp,       &rightDown, &sideLeft,
                         &sideRight, &sideUp, &sideDown,  &checkBox, &center,        &checkBoxEmpty, &arrow,
                         &pageShadow};
    for (CSprite** s : owned) ReleasePicture(*s);
    dim = nullptr;  // shared: it stays loaded
    if (font) grReleaseFont(font);
    font = nullptr;
}

void cTips::Load() {
    textColour = sColor(0xFFFFFFFFu);
    strCopyW(caption, iniGetWText(kTranslation, "#TIPS_DO_NOT_SHOW_TIPS"), TIPS_LINE_SIZE);
    lines.Resize(0);
    winX = winY = 0;
    // Open refuses to show a tip while this is 0.
    tipsOn = 1;
    shown = 0;
    // Marks the slot as empty; ShowDelayed and ShowPage arm it by clearing this flag and setting a
    // delay.
    queued->fired = 1;
    heroine = LoadSprite("data\\tips\\quil.tga");
    shadow = MainPicture("ShadowTarget");
    leftUp = MainPicture("LeftUp");
    leftDown = MainPicture("LeftDown");
    rightUp = MainPicture("RightUp");
    rightDown = MainPicture("RightDown");
    sideLeft = MainPicture("SideLeft");
    sideRight = MainPicture("SideRight");
    sideUp = MainPicture("SideUp");
    sideDown = MainPicture("SideDown");
    checkBox = MainPicture("CheckBox");
    center = MainPicture("Center");
    dim = LoadSprite("data\\tips\\fon.tga");
    // Open starts both fades at the Start values and Update adds the Inc values once per call
    // while the End values are not reached, so the length of a fade depends on the number of
    // calls, not on milliseconds.
    StartAlphaFon = iniGetInt(kTipsIni, "main", "StartAlphaFon", 0);
    StartAlphaMes = iniGetInt(kTipsIni, "main", "StartAlphaMes", 0);
    EndAlphaFon = iniGetInt(kTipsIni, "main", "EndAlphaFon", 0);
    EndAlphaMes = iniGetInt(kTipsIni, "main", "EndAlphaMes", 0);
    AlphaFonInc = iniGetInt(kTipsIni, "main", "AlphaFonInc", 0);
    AlphaMesInc = iniGetInt(kTipsIni, "main", "AlphaMesInc", 0);
    checkBoxEmpty = MainPicture("CheckBoxEmpty");
    const char* fontName = iniGetString(kTipsIni, "main", "TipFont", "");
    if (fontName[0]) font = grLoadFont(fontName, nullptr);
    // Just a starting place: Open replaces it with the WinX and WinY of the tip's own section,
    // even when those are missing and read as 0.
    winX = iniGetInt(kTipsIni, "main", "WinX", 0);
    winY = iniGetInt(kTipsIni, "main", "WinY", 0);
    arrow = MainPicture("Arrow");
}

// ------------------------------------------------------------ opening

void cTips::ShowByName(const char* section) { Open(section, true, 0, 0, 0, 0); }

void cTips::ShowWithParams(int x, int y, int width, int height, const char* section) {
    Open(section, false, x, y, width, height);
}

// There is a single waiting slot, so a new delayed tip replaces one still waiting. A delay below 1
// opens the tip at once and leaves the slot alone. x and y are stored as the centre, because Open
// does the conversion when the tip fires.
void cTips::ShowDelayed(int x, int y, int width, int height, const char* section, int delay) {
    if (!section) return;
    if (delay < 1) {
        ShowWithParams(x, y, width, height, section);
        return;
    }
    if (!section[0]) return;
    queued->x = x;
    queued->y = y;
    queued->width = width;
    queued->height = height;
    strCopyN(queued->section, section, sizeof queued->section);
    queued->byRect = 1;
    queued->delay = delay;
    queued->fired = 0;
}

// The state is cleared before the tipsOn test, so a request made while tips are off still takes
// down the balloon on show. A null section changes nothing.
void cTips::Open(const char* section, bool byName, int x, int y, int width, int height) {
    if (!section) return;
    shown = noContinue = hold = hideWindow = 0;
    pageShadowX = pageShadowY = 0;
    tipName[0] = 0;
    if (!tipsOn) return;
    // The caller's text may be an ini result buffer: copy it before reading.
    strCopyN(tipName, section, sizeof tipName);
    const char* s = tipName;
    messageAlpha = StartAlphaMes;
    backgroundAlpha = StartAlphaFon;
    clock = 0;
    shown = 1;
    // The key is a negative, so a tip that lacks it gets the check box.
    checkBoxShown = iniGetInt(kTipsIni, s, "DontShowCheckBox", 0) == 0;
    actionOnMouseUp = iniGetInt(kTipsIni, s, "ActionOnMouseUp", 0);
    arrowSide = iniGetInt(kTipsIni, s, "ArrowAlign", 0);
    if (arrowSide == 0) arrowSide = 1;
    if (byName) {
        x = iniGetInt(kTipsIni, s, "Tarx", 0);
        y = iniGetInt(kTipsIni, s, "Tary", 0);
        width = iniGetInt(kTipsIni, s, "Tarxs", 0);
        height = iniGetInt(kTipsIni, s, "Tarys", 0);
    }
    targetW = width;
    targetH = height;
    targetR = iniGetInt(kTipsIni, s, "TarR", 0);
    // Without TarR the radius is a quarter of the width: a target 200 wide answers within 50 of
    // its centre. A width below 4 gives 0, and NearTarget then refuses all points.
    if (targetR == 0) targetR = width / 4;
    curDispX = iniGetInt(kTipsIni, s, "CurDispX", 0);
    curDispY = iniGetInt(kTipsIni, s, "CurDispY", 0);
    winX = iniGetInt(kTipsIni, s, "WinX", 0);
    winY = iniGetInt(kTipsIni, s, "WinY", 0);
    // From the centre to the top-left corner: x 400 with width 100 gives 350.
    targetX = x - width / 2;
    targetY = y - height / 2;
    type = TipType(iniGetString(kTipsIni, s, "type", ""));
    // Has to follow winX and winY, since the line positions are computed from them. A tip opens on
    // page 0, whose key is text0.
    LoadPageText(s, 0);
}

// With no delay this turns the page of a tip already open: shown, type and both alphas stay as
// they were, so the balloon does not fade in again, and a hidden one stays hidden.
void cTips::ShowPage(int x, int y, int size, const char* section, int page, int delay, int noContinueFlag) {
    if (!section) return;
    char s[TIPS_NAME_SIZE];
    // Copied because section may point into an ini result that the reads below overwrite.
    strCopyN(s, section, sizeof s);
    const int wx = PageInt(s, "WinX%d", page), wy = PageInt(s, "WinY%d", page);
    // Two zeros mean that the page names no place and the window stays where it is. One value is
    // enough to move it: 0 and 120 put it at (0, 120).
    if (wx || wy) {
        winX = wx;
        winY = wy;
    }
    // The page before held its own reference: let it go with the page.
    ReleasePicture(pageShadow);
    pageShadow = LoadSprite(PageString(s, "ShadowTarget%d", page));
    if (delay) {
        strCopyN(queued->section, s, sizeof queued->section);
        queued->delay = delay;
        queued->byRect = 1;
        queued->x = x - size / 2;
        queued->y = y - size / 2;
        queued->width = queued->height = size;
        queued->fired = 0;
    } else {
        targetX = x - size / 2;
        targetY = y - size / 2;
        targetW = targetH = size;
        LoadPageText(s, page);
    }
    noContinue = noContinueFlag;
    hideWindow = 0;
    pageShadowX = pageShadowY = 0;
}

// Cuts the translated text into lines, fixes each line's place and sizes the window to fit. The
// places are computed here and not in Draw, so a change of winX or winY needs a new call.
void cTips::LoadPageText(const char* section, int page) {
    lines.Resize(0);
    char key[TIPS_NAME_SIZE];
    strCopyN(key, PageString(section, "text%d", page), sizeof key);
    const int lineHeight = grGetLineHeight(font);
    int widest = 0;
    // With no key the page has no lines, and the window falls back to 130 by TIPS_MIN_HEIGHT.
    if (key[0]) {
        char16_t whole[TIPS_LINE_SIZE];
        strCopyW(whole, iniGetWText(kTranslation, key), TIPS_LINE_SIZE);
        const char16_t* piece = whole;
        // "<>" separates lines: "A<>B" gives A and B, while "A<>" gives A and an empty line that
        // adds height but is not drawn. A piece is never longer than whole, which has the size of
        // line.text, so the copy and its terminator fit.
        for (;;) {
            const char16_t* end = StrFindW(piece, u"<>");
            const int n = end ? (int)(end - piece) : strLenW(piece);
            cTipText line{};
            std::memcpy(line.text, piece, sizeof(char16_t) * (size_t)n);
            line.text[n] = 0;
            line.x = winX + 20;
            // count is still the index of this line, as it is pushed afterwards: with a line
            // height of 20 the third line lies at winY + 70.
            line.y = winY + 30 + lineHeight * lines.count;
            lines.PushBack(line);
            const int w = grGetTextWidth(font, line.text, -1);
            if (w > widest) widest = w;
            if (!end) break;
            piece = end + 2;
        }
    }
    winW = widest + 130;
    // With a line height of 20, three lines give 170, which is raised to 180, and four give 190.
    winH = lineHeight * lines.count + 110;
    if (winH < TIPS_MIN_HEIGHT) winH = TIPS_MIN_HEIGHT;
}

// ------------------------------------------------------------ the step

void cTips::Update(int dtMs) {
    // Runs before the shown test, so a waiting tip can open while no balloon is up. It then gets
    // its first fade step in the same call.
    if (queued->delay > 0) {
        queued->delay -= dtMs;
        if (queued->delay <= 0 && !queued->fired) {
            queued->fired = 1;
            // Copied: opening rewrites the fields it reads from.
            const cTipParam p = *queued;
            if (p.byRect)
                ShowWithParams(p.x, p.y, p.width, p.height, p.section);
            else
                ShowByName(p.section);
        }
    }
    if (!shown) return;
    // The last step may pass the end value: from 0 to 200 by 30 the fade stops at 210. The clamp
    // below keeps large steps within 0 to 255.
    if (messageAlpha < EndAlphaMes) messageAlpha += AlphaMesInc;
    if (backgroundAlpha < EndAlphaFon) backgroundAlpha += AlphaFonInc;
    messageAlpha = messageAlpha < 0 ? 0 : (messageAlpha > 255 ? 255 : messageAlpha);
    backgroundAlpha = backgroundAlpha < 0 ? 0 : (backgroundAlpha > 255 ? 255 : backgroundAlpha);
    clock += dtMs;
}

// ------------------------------------------------------------ drawing

void cTips::Draw() {
    if (!shown) return;
    // The dimming has to cover the whole render target; 800 by 600 stands in when none is set.
    const CSprite* t = grGetTarget();
    const int screenW = t ? t->width : 800, screenH = t ? t->height : 600;
    if (!noContinue) DrawDimming(screenW, screenH, sColor(4, 4, 4, backgroundAlpha));
    // Tested after the dimming, which stays visible while the window is hidden.
    if (hideWindow) return;
    const sColor message = WithAlpha(sColor(0xFFFFFFFFu), messageAlpha);
    if (type == TIP_ACTION) {
        const int aw = W(arrow), ah = H(arrow);
        // The target counts as square, so half its width also gives its vertical middle: a top of
        // 100 and a width of 80 put the arrow at 120 plus curDispY.
        const int ay = curDispY + targetY + targetW / 2 - 20;
        // On the left the arrow is drawn with a negated width and overlaps the target by up to 40;
        // on the right it starts at the target's edge. clock is passed as the frame and drives its
        // animation.
        if (arrowSide < 0)
            Stretch(arrow, curDispX + targetX - aw + 40, ay, -aw, ah, message, clock);
        else
            Stretch(arrow, curDispX + targetX + targetW, ay, aw, ah, message, clock);
    }
    DrawWindow(message);
    const int X = winX, Y = winY, Ht = winH;
    const sColor text = WithAlpha(textColour, messageAlpha);
    if (checkBoxShown) {
        // The frame comes first so that the tick lies over it, 12 higher. OnKeyDown has its own
        // copy of this place, which must move along with it.
        Stretch(checkBoxEmpty, X + 25, Y + Ht - 50, W(checkBoxEmpty), H(checkBoxEmpty), message);
        if (tipsOn) Stretch(checkBox, X + 25, Y + Ht - 62, W(checkBox), H(checkBox), message);
        if (font) grDrawTextScaled(MAT_TINTED, font, X + 65, Y + Ht - 30, 1.0f, 1.0f, caption, text, 0, -1, 0);
    }
    if (!font) return;
    for (const cTipText& line : lines)
        if (line.text[0])
            grDrawTextScaled(MAT_TINTED, font, X + winW / 2, line.y + 15, 1.0f, 1.0f, line.text, text, 0, line.xalign,
                             line.yalign);
}

// The dimming frames a square target: the lower piece starts the target's
// width below its top.
void cTips::DrawDimming(int sw, int sh, sColor c) {
    const int tx = targetX, ty = targetY, tw = targetW, th = targetH;
    // A page picture replaces the hole, and four strips fill the screen around it without overlap.
    // On 800 by 600, a 300 by 200 picture at (0, 0) leaves a right strip 500 wide and a lower one
    // 400 high.
    if (type == TIP_ACTION && pageShadow) {
        const int x = pageShadowX, y = pageShadowY, w = W(pageShadow), h = H(pageShadow);
        Stretch(pageShadow, x, y, w, h, c);
        Stretch(dim, 0, 0, sw, y, c);
        Stretch(dim, 0, y, x, h, c);
        Stretch(dim, x + w, y, sw - x - w, h, c);
        Stretch(dim, 0, y + h, sw, sh - y - h, c);
    } else if (type == TIP_ACTION || type == TIP_SHOW) {
        // An action tip drops the left or upper piece when the target starts at or beyond that
        // screen edge, where the piece would have no positive size.
        const bool always = type == TIP_SHOW;
        Stretch(shadow, tx, ty, tw, th, c);
        if (always || tx > 0) Stretch(dim, 0, 0, tx, sh, c);
        Stretch(dim, tx + tw, 0, sw, sh, c);
        if (always || ty > 0) Stretch(dim, tx, 0, tw, ty, c);
        Stretch(dim, tx, ty + tw, tw, sh, c);
    } else {
        Stretch(dim, 0, 0, sw, sh, c);
    }
}

// Corners keep about their own size and the sides stretch between them: a window 400 wide with
// corners of 40 gets an upper side of 320. The small offsets make neighbouring pieces meet, so
// change them together.
void cTips::DrawWindow(sColor c) {
    const int X = winX, Y = winY, Wd = winW, Ht = winH;
    Stretch(leftUp, X, Y, W(leftUp), H(leftUp), c);
    Stretch(leftDown, X, Y + Ht - H(leftDown), W(leftDown), H(leftDown), c);
    Stretch(rightUp, X + Wd - W(rightUp), Y, W(rightUp) - 2, H(rightUp), c);
    Stretch(rightDown, X + Wd - W(rightDown) + 1, Y + Ht - H(rightDown), W(rightDown), H(rightDown), c);
    Stretch(sideLeft, X, Y + H(leftUp), W(sideLeft), Ht - H(leftDown) - H(leftUp), c);
    Stretch(sideRight, X + Wd - W(rightUp), Y + H(rightUp), W(sideRight), Ht - H(rightDown) - H(rightUp), c);
    Stretch(sideUp, X + W(leftUp), Y, Wd - W(rightUp) - W(leftUp), H(sideUp) - 7, c);
    Stretch(sideDown, X + W(leftDown), Y + Ht - H(sideDown), Wd - W(rightDown) - W(leftDown) + 1, H(sideDown), c);
    if (center) {
        // Taken from the square at its top-left corner.
        const int side = W(center);
        // Starts 7 higher to match the upper side, which is drawn 7 shorter.
        const int top = Y + H(leftUp) - 7;
        grDrawMatStretch(MAT_TINTED, X + W(leftUp), top, Wd - W(rightUp) - W(leftUp), (Y + Ht - H(rightDown)) - top,
                         center, 0, 0, side, side, c, 0);
    }
    // Drawn last so that she stands over the frame, sticking out 30 to the right and 20 below.
    Stretch(heroine, X + Wd - W(heroine) + 30, Y + Ht - H(heroine) + 20, W(heroine), H(heroine), c);
}

// ------------------------------------------------------------ the buttons

bool cTips::NearTarget(int px, int py) const {
    if (targetR <= 0) return false;
    // Squares are compared in 64 bits, which needs no root and cannot overflow for far points.
    // With radius 50 an offset of (30, 40) is outside, as 2500 is not below 2500.
    const int64_t dx = px - (targetX + targetW / 2), dy = py - (targetY + targetH / 2);
    return dx * dx + dy * dy < (int64_t)targetR * targetR;
}

// The check box is tested first and returns, so a click on it never closes the tip as well. Other
// presses close a message or show tip wherever they land, but an action tip only near its target.
void cTips::OnKeyDown(int button, intptr_t xy) {
    if (!shown || button != 1) return;
    const int px = uiLParamX(xy), py = uiLParamY(xy);
    const int bx = winX + 25, by = winY + winH - 55;
    if (checkBoxShown && px > bx && px < bx + W(checkBox) && py > by && py < by + H(checkBox)) {
        tipsOn = !tipsOn;
        g_progress.SetTipsEnabled(tipsOn);
        return;
    }
    if (type == TIP_MESSAGE || type == TIP_SHOW) {
        if (!actionOnMouseUp) OnClosed();
    } else if (type == TIP_ACTION && NearTarget(px, py) && !actionOnMouseUp) {
        OnClosed();
    }
}

// Takes over from OnKeyDown when actionOnMouseUp is set; the two test the flag in opposite ways,
// so one click cannot close an action tip twice.
void cTips::OnKeyUp(int button, intptr_t xy) {
    if (!shown || button != 1 || type != TIP_ACTION) return;
    if (actionOnMouseUp && NearTarget(uiLParamX(xy), uiLParamY(xy))) OnClosed();
}

// Just posts an event and leaves shown as it is. With tips switched off CloseTip goes out even
// when hold or noContinue is set; these two hold back only the tutorial's next page.
void cTips::OnClosed() {
    if (!game) return;
    if (!tipsOn)
        game->Notify((int)GameEvent::CloseTip, nullptr, 0);
    else if (!hold && !noContinue)
        game->Notify((int)GameEvent::ContinueTutorial, nullptr, 0);
}
