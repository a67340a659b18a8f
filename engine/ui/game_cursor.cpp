// The game cursor.
#include "engine/ui/game_cursor.h"

#include <cstdio>

#include "engine/app/input.h"
#include "engine/gr/blit.h"
#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"
#include "engine/ui/uiwnd.h"
#include "engine/util/str.h"

GameCursor* g_cursor = nullptr;

static const char kCursorIni[] = "data/cursor/cursor.ini";
static constexpr int32_t kMaxClickLength = 65535;

// The clock runs for as long as the game does: it wraps instead of overflowing.
static int32_t AddWrapping(int32_t a, int32_t b) { return (int32_t)((uint32_t)a + (uint32_t)b); }

GameCursor::GameCursor() {
    for (int i = 0; i < 100; ++i) {
        char section[16];
        std::snprintf(section, sizeof(section), "cursor%02d", i);
        char name[256];
        strCopyN(name, iniGetString(kCursorIni, section, "spr", ""), sizeof(name));
        if (!name[0]) break;
        sCursorRecord r{};
        r.sprite = LoadSprite(name);
        r.offsetX = iniGetCoord(kCursorIni, section, "offsetX", 0);
        r.offsetY = iniGetCoord(kCursorIni, section, "offsetY", 0);
        // A click runs dT + (dT - 1) + ... + 1 ms: that sum fits the clock.
        r.dT = iniGetIntClamped(kCursorIni, section, "dT", 0, -kMaxClickLength, kMaxClickLength);
        frames.PushBack(r);
    }
}

void GameCursor::Show(int show) { visible = show; }

void GameCursor::SetKind(int n) {
    clock = countdown = clicked = 0;
    // A negative kind would index before the records: keep the kind.
    if (n >= 0 && n < frames.count) kind = n;
}

void GameCursor::SetPos(uintptr_t, intptr_t lParam) {
    x = (int16_t)uiLParamX(lParam);
    y = (int16_t)uiLParamY(lParam);
}

void GameCursor::Draw(int dt) {
    if (kind < 0 || kind >= frames.count) return;
    const sCursorRecord& r = frames.data[kind];
    if (r.dT != 0) {
        clock = AddWrapping(clock, countdown);
        if (--countdown < 0) countdown = 0;
        if (clicked) {
            clicked = 0;
            countdown = r.dT;
        }
    } else {
        clock = AddWrapping(clock, dt);
    }
    if (visible) grDraw(x + r.offsetX, y + r.offsetY, r.sprite, clock);
}

void GameCursor::Destroy() {
    appShowSystemCursor(visible);
    frames.Free();
    if (g_cursor == this) g_cursor = nullptr;
    delete this;
}

void CreateGameCursor() {
    if (g_cursor) return;
    appShowSystemCursor(0);
    g_cursor = new GameCursor();
}

void DrawGameCursor(int dt) {
    if (g_cursor) g_cursor->Draw(dt);
}

void GameCursorShow(int show) {
    if (g_cursor)
        g_cursor->Show(show);
    else
        appShowSystemCursor(show);
}
