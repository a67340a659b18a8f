// UIWnd base behaviour: child list, focus, input routing, update and draw.
#include "engine/ui/uiwnd.h"

#include "engine/util/str.h"

UIWnd::~UIWnd() {
    for (CSprite*& s : sprites) {
        grReleaseSprite(s);
        s = nullptr;
    }
    while (children[0]) RemoveChild(children[0]);
    // Fonts are released here once the font module exists.
    font = nullptr;
}

// Loading from an ini section belongs to the widget framework.
int UIWnd::Load(const char* ini, const char* section) {
    strCopyN(iniFile, ini ? ini : "", sizeof(iniFile));
    strCopyN(name, section ? section : "", sizeof(name));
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
    // Widget bounds (g_drawWidgetBounds) are drawn here once the line
    // primitives exist.
    for (int i = GetChildCount() - 1; i >= 0; --i)
        if (children[i] && children[i]->Draw()) return 1;
    return 0;
}

UIWnd* UIWnd::AddChild(UIWnd* child) {
    if (!child) return nullptr;
    const int n = GetChildCount();
    if (n >= UIWND_MAX_CHILDREN - 1) return nullptr;  // the list keeps a null end
    focus = (int8_t)n;
    child->parent = this;
    // Font sharing (the child takes this window's font) joins here.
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
    delete child;
}

void UIWnd::PassToFocused() {
    if (UIWnd* f = Focused()) f->PassToFocused();
}

int UIWnd::HitTest(int px, int py) {
    if (flags & 1) return 0;
    const int w = xs < 0 ? -xs : xs, h = ys < 0 ? -ys : ys;
    return px >= x && px < x + w && py >= y && py < y + h;
}

void UIWnd::SetValue(float) {}
float UIWnd::GetValue() { return 0.0f; }

void UIWnd::SetState(int newState) {
    if (newState == 0 && parent && parent->Focused() == this) parent->focus = -1;
    // State sounds are played here once the sound library exists.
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

UIWnd* UIWnd::Focused() const {
    return (focus >= 0 && focus < UIWND_MAX_CHILDREN) ? children[(int)focus] : nullptr;
}

void UIWnd::SetName(const char* newName) { strCopyN(name, newName ? newName : "", sizeof(name)); }

void UIWnd::SetText(const char16_t* newText) {
    text[0] = 0;
    if (newText) strCopyW(text, newText, UIWND_TEXT_SIZE);
}

void UIWnd::SetColor(sColor c) {
    colour = c;
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) children[i]->SetColor(c);
}

int uiSendCommand(UIWnd* receiver, const char* command) {
    if (!receiver) return 0;
    UIWnd* carrier = new UIWnd;
    carrier->SetName(command);
    const int result = receiver->OnCommand(carrier);
    delete carrier;
    return result;
}
