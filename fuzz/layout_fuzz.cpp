// libFuzzer target for screen layouts: the input is a layout file; every
// section becomes a widget through the widget factory in a headless world,
// which then takes keys, characters and the mouse, updates and draws.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/ini/ini.h"
#include "engine/ui/ui.h"
#include "engine/util/str.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzOpenWorld();
    static const char kFile[] = "data/menu/fuzz.ini";
    fuzzWriteFile(kFile, data, size);
    iniFreeAll();
    platHeadlessClearMessageBoxes();
    UIWnd* root = new UIWnd();
    root->Load(kFile, "root");
    char names[4096];
    iniGetSectionNames(kFile, names, sizeof(names));
    int made = 0;
    for (const char* p = names; *p && made < 40; p += std::strlen(p) + 1, ++made) {
        char type[64];
        strCopyN(type, iniGetString(kFile, p, "type", "sprite"), sizeof(type));
        root->AddChildFromIni(UICreateWidget(type), kFile, p, made % 4, made % 3 - 1);
    }
    for (int i = 0; i < 6; ++i) {
        const intptr_t at = platPackXY(i * 150 - 20, i * 110 - 10);
        root->OnMouseMove(i & 1 ? 1 : 0, at);
        root->OnKeyDown(i == 2 ? 13 : 'A' + i, at);
        root->OnChar('a' + i, 0);
        root->OnKeyUp(i == 2 ? 13 : 'A' + i, at);
        root->Update(25 + i * 400);
        root->Draw();
    }
    delete root;
    iniFreeAll();
    platHeadlessClearMessageBoxes();
    return 0;
}
