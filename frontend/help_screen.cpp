#include "frontend/help_screen.h"

#include <cstdio>
#include <cstring>

#include "engine/util/text_format.h"
#include "frontend/front_hooks.h"
#include "frontend/front_screens.h"
#include "frontend/pause_menu.h"

namespace {

constexpr const char* kHelpIni = "data/help/helpm.ini";
constexpr const char* kTranslation = "data/translation.ini";
constexpr int kSectionBuffer = 1024;

// Every section of the file that names a widget type becomes a widget of
// the parent, in file order, in the state of its "stage".  A window that
// is full refuses the rest; the screen goes on with what it has.
void AddSectionWidgets(UIWnd* parent, const char* file) {
    char sections[kSectionBuffer];
    iniGetSectionNames(file, sections, kSectionBuffer);
    sections[kSectionBuffer - 1] = 0;
    sections[kSectionBuffer - 2] = 0;
    for (const char* s = sections; *s && s < sections + kSectionBuffer - 1; s += std::strlen(s) + 1) {
        const int stage = iniGetInt(file, s, "stage", 0);
        UIWnd* w = UICreateWidget(iniGetString(file, s, "type", ""));
        if (!w) continue;
        if (!parent->AddChild(w)) {
            delete w;
            continue;
        }
        w->Load(file, s);
        w->state = (uint8_t)stage;
    }
}

}  // namespace

UIMenuHelp::UIMenuHelp() {
    SetName("MENU_HELP");
    AddSectionWidgets(this, kHelpIni);
    for (int i = 0; i < 100; ++i) {
        char key[16];
        std::snprintf(key, sizeof(key), "list%02d", i);
        char file[256];
        strCopyN(file, iniGetString(kHelpIni, "main", key, ""), sizeof(file));
        if (!file[0]) break;
        UIWnd* page = LoadPage(file);
        if (!page) break;
        pages.PushBack(page);
    }
    currentPage = 0;
    ShowPage(0, true);
    ButtonRule();
    fadeAlpha = 255;
    fadeState = 1;
    UpdatePageNumber(0);
}

UIMenuHelp::~UIMenuHelp() {
    // The pages are children: the base destructor deletes them.
    pages.Free();
}

UIWnd* UIMenuHelp::LoadPage(const char* file) {
    UIBaseMenu* page = new UIBaseMenu();
    page->SetHidden(true);
    page->state = 0;
    AddSectionWidgets(page, file);
    page->x = 0;
    page->y = 0;
    page->xs = xs;
    page->ys = ys;
    if (!AddChild(page)) {
        delete page;
        return nullptr;
    }
    return page;
}

void UIMenuHelp::ShowPage(int page, bool shown) {
    if (page >= 0 && page < pages.count && pages[page]) pages[page]->SetHidden(!shown);
}

void UIMenuHelp::UpdatePageNumber(int page) {
    UIWnd* number = FindChild("number_list");
    if (!number) return;
    if (pages.count <= 0) {
        number->SetText(u"");
        return;
    }
    // The translation is text, not a format for printf: its two number
    // holes are filled here.
    const sFormatArg args[2] = {sFormatArg::Num(page + 1), sFormatArg::Num(pages.count)};
    char16_t line[UIWND_TEXT_SIZE];
    strFormatW(line, UIWND_TEXT_SIZE, iniGetWText(kTranslation, "#HELP_FORMAT_NUMBER_LIST"), args, 2);
    number->SetText(line);
}

void UIMenuHelp::ButtonRule() {
    if (UIWnd* next = FindChild("next")) next->SetHidden(currentPage + 1 >= pages.count);
    if (UIWnd* prev = FindChild("prev")) prev->SetHidden(currentPage - 1 < 0);
}

int UIMenuHelp::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (key == 27)
        if (UIWnd* back = FindChild("back")) OnCommand(back);
    return UIBaseMenu::OnKeyUp(key, lParam);
}

int UIMenuHelp::OnCommand(UIWnd* sender) {
    if (fadeState != 0) return 1;
    const char* n = sender ? sender->name : "";
    if (std::strcmp(n, "back") == 0) {
        fadeState = 2;
        fadeAlpha = 1;
        return 1;
    }
    const bool next = std::strcmp(n, "next") == 0;
    const bool prev = std::strcmp(n, "prev") == 0;
    // Next and previous stay inside the page list, even when a hidden
    // button still holds the keyboard focus.
    const int to = currentPage + (next ? 1 : prev ? -1 : 0);
    if ((next || prev) && to >= 0 && to < pages.count) {
        ShowPage(currentPage, false);
        currentPage = to;
        ShowPage(currentPage, true);
        UpdatePageNumber(currentPage);
    }
    ButtonRule();
    return UIWnd::OnCommand(sender);
}

int UIMenuHelp::Update(int dtMs) {
    if (fadeState == 1) {
        fadeAlpha -= 10;
        if (fadeAlpha < 0) {
            fadeState = 0;
            fadeAlpha = 1;
        }
    } else if (fadeState == 2) {
        fadeAlpha += 10;
        if (fadeAlpha > 255) {
            fadeState = 0;
            UIWnd* p = parent;
            if (!p) return 1;
            const sFrontGameHooks& h = g_frontGameHooks;
            UIWnd* nextScreen = nullptr;
            if (h.runningGame && h.runningGame() && h.pauseMenuOpen && h.pauseMenuOpen())
                nextScreen = new UIMenuGame();
            else
                nextScreen = FrontNewMainMenu(true);
            if (nextScreen) p->AddChild(nextScreen);
            p->RemoveChild(this);  // the screen is gone after this line
            return 1;
        }
    }
    UIWnd::Update(dtMs);
    return 1;
}

int UIMenuHelp::Draw() {
    UIWndSprite::Draw();
    if (fadeState != 0 && fadeAlpha != 0) grFillRect(0, 0, 800, 600, sColor(0, 0, 0, fadeAlpha > 255 ? 255 : fadeAlpha));
    return 1;
}
