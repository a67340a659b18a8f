// libFuzzer target for the cursor file: the input is data/cursor/cursor.ini.
// Making the cursor, choosing every kind, clicking and drawing must stay
// inside the records, whatever numbers the file holds.
#include <cstddef>
#include <cstdint>

#include "engine/ini/ini.h"
#include "engine/ui/game_cursor.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzOpenWorld();
    fuzzWriteFile("data/cursor/cursor.ini", data, size);
    iniFreeAll();
    platHeadlessClearMessageBoxes();
    CreateGameCursor();
    if (!g_cursor) return 0;
    const int kinds = g_cursor->frames.count;
    for (int k = -1; k <= kinds; ++k) {
        g_cursor->SetKind(k);
        g_cursor->SetPos(0, platPackXY(k * 97 - 50, 700 - k * 31));
        for (int i = 0; i < 6; ++i) {
            if (i == 1) g_cursor->clicked = 1;
            g_cursor->Draw(25);
        }
    }
    g_cursor->Destroy();
    iniFreeAll();
    platHeadlessClearMessageBoxes();
    return 0;
}
