// UIBaseMenu: modal screens.
#include "engine/ui/base_menu.h"

int UIBaseMenu::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (clock == 0) return 1;  // not updated yet: keys of the screen before
    return UIWndSprite::OnKeyDown(key, lParam);
}

int UIBaseMenu::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (clock == 0) return 1;
    if (UIWndSprite::OnKeyUp(key, lParam)) return 1;
    switch (key) {
        case UIKEY_UP: SelectChild(focus - 1, -1); return 1;
        case UIKEY_DOWN: SelectChild(focus + 1, +1); return 1;
        case UIKEY_HOME: SelectChild(0, +1); return 1;
        case UIKEY_END: SelectChild(GetChildCount() - 1, -1); return 1;
        default: return 0;
    }
}

int UIBaseMenu::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    RouteMouseMove(buttons, lParam);
    if (UIWnd* f = Focused()) f->OnMouseMove(buttons, lParam);
    return 0;
}

int UIBaseMenu::Update(int dtMs) {
    UIWnd::Update(dtMs);
    return 1;
}

int UIBaseMenu::Draw() {
    UIWndSprite::Draw();
    return 1;
}
