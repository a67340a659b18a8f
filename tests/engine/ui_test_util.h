// Fixtures of the widget tests: solid sprites the widgets own, a font of
// fixed 10-pixel glyphs, a small render target, a sound recorder and ini
// files written into the test's working folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/draw_test_util.h"
#include "engine/gr/font.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/ui/ui.h"
#include "engine/util/str.h"
#include "platform/platform.h"

namespace uitest {

// A w x h sprite of one colour (never 0: that is the colour key); the
// widget that gets it releases it.
inline CSprite* solid(int w, int h, uint16_t colour) {
    return makePic(w, h, std::vector<uint16_t>((size_t)w * h, colour), {}, 0).release();
}

// Column c of the sprite has the colour c + 1.
inline CSprite* columnsSprite(int w, int h) {
    std::vector<uint16_t> px((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[(size_t)y * w + x] = (uint16_t)(x + 1);
    return makePic(w, h, px, {}, 0).release();
}

// Every printable character 10 pixels wide, line height 20 (so a space
// is 10 wide too).  The window it is given to releases it.
inline CGraphFont* font10() {
    std::string glyphs = "1 20 94\n";
    for (int c = 33; c < 127; ++c) glyphs += std::to_string(c) + " " + std::to_string((c - 33) * 10) + " 0 0 10 0\n";
    CGraphFont* f = new CGraphFont();
    const int w = 94 * 10, h = 20;
    fillPic(f, w, h, std::vector<uint16_t>((size_t)w * h, 0xFFFF), {}, 0);
    f->ParseGlyphs(glyphs.data(), (int)glyphs.size());
    return f;
}

inline std::vector<std::string>& sounds() {
    static std::vector<std::string> list;
    return list;
}
inline void recordSound(const char* name, int) { sounds().push_back(name); }

// Records sounds for the scope and switches the debug modes off.
struct UiScope {
    UiScope() {
        if (!platIsInited()) platInit(PLAT_BACKEND_HEADLESS);
        iniFreeAll();
        sounds().clear();
        uiSetSoundHook(recordSound);
        g_layoutEditor = 0;
        g_drawWidgetBounds = 0;
    }
    ~UiScope() {
        iniFreeAll();
        uiSetSoundHook(nullptr);
        g_layoutEditor = 0;
        g_drawWidgetBounds = 0;
    }
};

inline void writeText(const std::string& path, const std::string& text) {
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << text;
    }
    platResolverFlush();
}

inline intptr_t at(int x, int y) { return uiPackPos(x, y); }

// A window that records the commands reaching it.
struct CommandSink : UIWnd {
    std::vector<std::string> commands;
    int result = 7;
    int OnCommand(UIWnd* sender) override {
        commands.push_back(sender ? sender->name : "");
        return result;
    }
};

}  // namespace uitest
