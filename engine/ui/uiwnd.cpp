// UIWnd base behaviour: child list, focus, input routing, update and draw.
#include "engine/ui/uiwnd.h"

#include <cstdio>
#include <cstdlib>

#include "engine/app/input.h"
#include "engine/app/load_clock.h"
#include "engine/app/log.h"
#include "engine/gr/blit.h"
#include "engine/gr/fill.h"
#include "engine/gr/font.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/ui/widgets.h"
#include "engine/util/str.h"

UIWnd::~UIWnd() {
    for (CSprite*& s : sprites) {
        grReleaseSprite(s);
        s = nullptr;
    }
    while (children[0]) RemoveChild(children[0]);
    if (font) grReleaseFont(font);
    font = nullptr;
}

int UIWnd::Load(const char* ini, const char* section) {
    const cLoadStage stage(LOADSTAGE_LAYOUTS);
    strCopyN(iniFile, ini ? ini : "", sizeof(iniFile));
    strCopyN(name, section ? section : "", sizeof(name));
    if (!ini || !section) return 0;
    x = (int16_t)iniGetCoord(ini, section, "x", 0);
    y = (int16_t)iniGetCoord(ini, section, "y", 0);
    xs = (int16_t)iniGetCoord(ini, section, "xs", 0);
    ys = (int16_t)iniGetCoord(ini, section, "ys", 0);
    SetText(iniGetTranslated(ini, section, "name"));
    SetSelect(iniGetInt(ini, section, "select", 0));
    xalign = (int8_t)iniGetIntClamped(ini, section, "xalign", 0, INT8_MIN, INT8_MAX);
    yalign = (int8_t)iniGetIntClamped(ini, section, "yalign", 0, INT8_MIN, INT8_MAX);
    strCopyN(sndNormalActive, iniGetString(ini, section, "sndNormalActive", ""), sizeof(sndNormalActive));
    strCopyN(sndActivePress, iniGetString(ini, section, "sndActivePress", ""), sizeof(sndActivePress));
    const char* fontName = iniGetString(ini, section, "font", "");
    if (fontName[0]) {
        char fontFile[256];
        strCopyN(fontFile, fontName, sizeof(fontFile));
        if (font) grReleaseFont(font);
        font = grLoadFont(fontFile, nullptr);
    }
    static const char* const kStateKeys[4] = {"ignore", "normal", "active", "press"};
    for (int s = 0; s < 4; ++s) {
        const char* value = iniGetString(ini, section, kStateKeys[s], "");
        if (!value[0]) continue;
        char file[256];
        strCopyN(file, value, sizeof(file));
        grReleaseSprite(sprites[s]);
        sprites[s] = grLoadSprite(file, nullptr, 0);
        char key[32];
        std::snprintf(key, sizeof(key), "%s_flip_x", kStateKeys[s]);
        if (iniGetInt(ini, section, key, 0) == 1) flips = (uint8_t)(flips | (1u << s));
        std::snprintf(key, sizeof(key), "%s_flip_y", kStateKeys[s]);
        if (iniGetInt(ini, section, key, 0) == 1) flips = (uint8_t)(flips | (1u << (4 + s)));
        if (sprites[s]) {
            if (xs == 0) xs = sprites[s]->width;
            if (ys == 0) ys = sprites[s]->height;
        }
    }
    return 0;
}

int UIWnd::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (g_layoutEditor) {
        for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) children[i]->OnKeyDown(key, lParam);
        return 0;
    }
    UIWnd* f = Focused();
    return f ? f->OnKeyDown(key, lParam) : 0;
}

int UIWnd::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (g_layoutEditor) {
        for (int i = GetChildCount() - 1; i >= 0; --i)
            if (children[i]->OnKeyUp(key, lParam)) return 1;
        return 0;
    }
    UIWnd* f = Focused();
    return f ? f->OnKeyUp(key, lParam) : 0;
}

int UIWnd::OnChar(uint32_t ch, intptr_t lParam) {
    UIWnd* f = Focused();
    return f ? f->OnChar(ch, lParam) : 0;
}

int UIWnd::Move(int dx, int dy) {
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) children[i]->Move(dx, dy);
    x = (int16_t)(x + dx);
    y = (int16_t)(y + dy);
    return 0;
}

int UIWnd::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    if (UIWnd* f = Focused()) f->OnMouseMove(buttons, lParam);
    return 0;
}

int UIWnd::Notify(int code, UIWnd* sender, intptr_t value) {
    UIWnd* f = Focused();
    return f ? f->Notify(code, sender, value) : 0;
}

int UIWnd::OnCommand(UIWnd* sender) { return parent ? parent->OnCommand(sender) : 0; }

void UIWnd::OnFocusChanged() {
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) children[i]->OnFocusChanged();
}

int UIWnd::Update(int dtMs) {
    clock += (uint32_t)dtMs;
    for (int i = GetChildCount() - 1; i >= 0; --i)
        if (children[i] && children[i]->Update(dtMs)) return 1;
    return 0;
}

int UIWnd::Draw() {
    DrawBounds();
    for (int i = GetChildCount() - 1; i >= 0; --i)
        if (children[i] && children[i]->Draw()) return 1;
    return 0;
}

UIWnd* UIWnd::AddChild(UIWnd* child) {
    if (!child) return nullptr;
    const int n = GetChildCount();
    if (n >= UIWND_MAX_CHILDREN - 1) {
        // The list keeps a null end; screens add children from data.
        logPrintf("UIWnd::AddChild: \"%s\" already has %d children, \"%s\" refused\n", name, n, child->name);
        return nullptr;
    }
    focus = (int8_t)n;
    child->parent = this;
    if (child->font) grReleaseFont(child->font);
    child->font = font ? static_cast<CGraphFont*>(grAddRefFont(font)) : nullptr;
    children[n] = child;
    return child;
}

void UIWnd::RemoveChild(UIWnd* child) {
    if (!child) return;
    UIWnd* before = Focused();
    int n = GetChildCount();
    for (int i = 0; i < n; ++i) {
        if (children[i] != child) continue;
        for (int j = i; j < n - 1; ++j) children[j] = children[j + 1];
        children[--n] = nullptr;
        break;
    }
    if (focus >= n) focus = (int8_t)(n - 1);
    if (Focused() != before) OnFocusChanged();
    // Also a window that is not in the list: screens remove themselves
    // this way.
    delete child;
}

void UIWnd::PassToFocused() {
    if (UIWnd* f = Focused()) f->PassToFocused();
}

int UIWnd::HitTest(int px, int py) {
    if (IsHidden()) return 0;
    const int w = std::abs((int)xs), h = std::abs((int)ys);
    return px >= x && px < x + w && py >= y && py < y + h;
}

void UIWnd::SetValue(float) {}
float UIWnd::GetValue() { return 0.0f; }

void UIWnd::SetState(int newState) {
    if (newState == 0 && parent && parent->Focused() == this) parent->focus = -1;
    PlayStateSound(state, newState);
    state = (uint8_t)newState;
}

void UIWnd::Reserved(intptr_t) {}

UIWnd* UIWnd::FindChild(const char* childName) {
    const int i = FindChildIndex(childName);
    return i >= 0 ? children[i] : nullptr;
}

int UIWnd::FindChildIndex(const char* childName) {
    if (!childName) return -1;
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i)
        if (strICmp(children[i]->name, childName) == 0) return i;
    return -1;
}

int UIWnd::GetChildCount() const {
    int n = 0;
    while (n < UIWND_MAX_CHILDREN && children[n]) ++n;
    return n;
}

// An 8-bit focus always indexes the child list; only "none" needs a check.
static_assert(INT8_MAX < UIWND_MAX_CHILDREN);

UIWnd* UIWnd::Focused() const { return focus >= 0 ? children[(int)focus] : nullptr; }

void UIWnd::SetName(const char* newName) { strCopyN(name, newName ? newName : "", sizeof(name)); }

void UIWnd::SetText(const char16_t* newText) {
    text[0] = 0;
    if (newText) strCopyW(text, newText, UIWND_TEXT_SIZE);
}

void UIWnd::GetTextA(char* out, int outSize) const {
    if (!out || outSize <= 0) return;
    int i = 0;
    for (; i < outSize - 1 && i < UIWND_TEXT_SIZE && text[i]; ++i) out[i] = (char)(uint8_t)(text[i] & 0xFF);
    out[i] = 0;
}

void UIWnd::SetColor(sColor c) {
    colour = c;
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) children[i]->SetColor(c);
}

namespace {
constinit UISoundHook s_soundHook = nullptr;
void playSound(const char* soundName) {
    if (s_soundHook)
        s_soundHook(soundName, 0);
    else
        sndPlay(soundName, 0);
}
}  // namespace

void uiSetSoundHook(UISoundHook hook) { s_soundHook = hook; }

void UIWnd::PlayStateSound(int oldState, int newState) {
    if (oldState == newState) return;
    if (oldState == 1 && newState == 2 && sndNormalActive[0]) playSound(sndNormalActive);
    if (oldState == 2 && newState == 3 && sndActivePress[0]) playSound(sndActivePress);
}

void UIWnd::SelectChild(int index, int direction) {
    const int count = GetChildCount();
    if (count == 0) {
        focus = -1;
        return;
    }
    if (UIWnd* f = Focused()) {
        if (index == focus) {
            if (f->state == 1) f->SetState(2);
            return;
        }
        if (f->state == 2 || f->state == 3) f->SetState(1);
    }
    if (direction == 0) direction = index == focus ? 0 : (index < focus ? -1 : 1);
    int i = ((index % count) + count) % count;
    for (int n = 0; n < count; ++n) {
        UIWnd* c = children[i];
        if (c->state == 1) {
            focus = (int8_t)i;
            c->SetState(2);
            OnFocusChanged();
            return;
        }
        i = (((i + direction) % count) + count) % count;
    }
    focus = -1;
}

void UIWnd::RouteMouseMove(uint32_t buttons, intptr_t lParam) {
    const int px = uiLParamX(lParam), py = uiLParamY(lParam);
    if (UIWnd* held = Focused(); held && held->HoldsMouse()) {
        if (buttons & 1) return;  // the left button is still down
        held->SetHoldsMouse(false);
    }
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) {
        UIWnd* c = children[i];
        if (c->state != 0 && c->HitTest(px, py)) {
            SelectChild(i, +1);
            break;
        }
    }
    UIWnd* f = Focused();
    if (f && !f->HitTest(px, py) && f->state == 3) f->state = 2;
}

void UIWnd::DrawBounds() {
    if (!g_drawWidgetBounds) return;
    grRect(x, y, x + xs, y + ys, sColor(IsChosen() ? 0xFFFFFFFFu : 0xFFFF00FFu), 0);
}

void UIWnd::DrawStateSprite() {
    CSprite* s = sprites[state & 3];
    if (s) {
        const int w = (flips & (1u << (state & 3))) ? -s->width : s->width;
        const int h = (flips & (1u << (4 + (state & 3)))) ? -s->height : s->height;
        grDrawMatStretch(Material(), x, y, w, h, s, 0, 0, s->width, s->height, colour, 0);
    }
    DrawBounds();
}

void UIWnd::DrawText() {
    if (!text[0] || !font) return;
    const int axs = std::abs((int)xs), ays = std::abs((int)ys);
    int ay = yalign > 0 ? y + ays : (yalign == 0 ? y + ays / 2 : y);
    const int ax = xalign > 0 ? x + axs : (xalign == 0 ? x + axs / 2 : x);
    const int style = (GetSelect() + state) % 4;
    const int lineStep = 2 * grGetLineHeight(font);
    char16_t line[UIWND_TEXT_SIZE];
    int i = 0;
    for (;;) {
        int n = 0;
        while (text[i] && !(text[i] == u'<' && text[i + 1] == u'>')) line[n++] = text[i++];
        line[n] = 0;
        grDrawTextMat(Material(), font, ax, ay, line, colour, style, xalign, yalign);
        if (!text[i]) break;
        i += 2;  // the "<>"
        ay += lineStep;
    }
}

UIWnd* UIWnd::AddChildFromIni(UIWnd* child, const char* ini, const char* section, int newState, int select) {
    if (!child) return nullptr;  // an unknown widget type
    if (!AddChild(child)) {
        delete child;
        return nullptr;
    }
    if (ini && ini[0])
        child->Load(ini, section);
    else
        child->SetName(section);
    child->state = (uint8_t)newState;
    if (select >= 0) child->SetSelect(select);
    return child;
}

UIWnd* UIWnd::CreateChildFromIni(const char* ini, const char* section, int newState, int select) {
    if (!ini || !ini[0] || !section) return nullptr;  // no layout: no type to make
    return AddChildFromIni(UICreateWidget(iniGetString(ini, section, "type", "")), ini, section, newState, select);
}

int UIWnd::EditorKey(uint32_t key, intptr_t lParam) {
    if (key == UIKEY_LBUTTON && HitTest(uiLParamX(lParam), uiLParamY(lParam))) {
        flags ^= UIWND_FLAG_CHOSEN;
        return 1;
    }
    // A chosen window takes every other key, a click elsewhere included.
    if (!IsChosen()) return 0;
    const int step = appIsKeyDown(UIKEY_SHIFT) ? 10 : 1;
    const bool alt = ((uint32_t)lParam & (1u << 29)) != 0;
    switch (key) {
        case UIKEY_F2:
            SaveLayout();
            flags &= (uint8_t)~UIWND_FLAG_CHOSEN;
            break;
        case UIKEY_LEFT:
            if (alt) xs = (int16_t)(xs - step); else x = (int16_t)(x - step);
            break;
        case UIKEY_RIGHT:
            if (alt) xs = (int16_t)(xs + step); else x = (int16_t)(x + step);
            break;
        case UIKEY_UP:
            if (alt) ys = (int16_t)(ys - step); else y = (int16_t)(y - step);
            break;
        case UIKEY_DOWN:
            if (alt) ys = (int16_t)(ys + step); else y = (int16_t)(y + step);
            break;
        default:
            break;
    }
    return 1;
}

void UIWnd::SaveLayout() {
    if (!iniFile[0] || !name[0]) return;
    iniWriteInt(iniFile, name, "x", x);
    iniWriteInt(iniFile, name, "y", y);
    iniWriteInt(iniFile, name, "xs", xs);
    iniWriteInt(iniFile, name, "ys", ys);
}

int uiSendCommand(UIWnd* receiver, const char* command) {
    if (!receiver) return 0;
    UIWnd* carrier = new UIWnd;
    carrier->SetName(command);
    const int result = receiver->OnCommand(carrier);
    delete carrier;
    return result;
}
