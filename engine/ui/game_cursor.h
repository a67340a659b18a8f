// The game's own mouse cursor: a sprite drawn on top of every frame while
// the system cursor stays hidden over the client area.  Its kinds are the
// sections cursor00, cursor01, ... of data/cursor/cursor.ini; a kind with a
// click length (dT) only animates after a left click.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"

struct CSprite;

struct sCursorRecord {
    CSprite* sprite;
    int32_t offsetX;
    int32_t offsetY;
    int32_t dT;
};

class GameCursor {
public:
    int32_t visible = 1;
    int32_t kind = 0;
    int32_t clock = 0;
    int32_t countdown = 0;
    int32_t clicked = 0;
    int16_t x = 0, y = 0;  // scene coordinates
    CDynArray<sCursorRecord> frames;

    GameCursor();
    GameCursor(const GameCursor&) = delete;
    GameCursor& operator=(const GameCursor&) = delete;

    void Show(int show);
    void SetKind(int n);
    void SetPos(uintptr_t wParam, intptr_t lParam);
    void Draw(int dt);
    // Shows the system cursor as the game cursor was, frees g_cursor.
    void Destroy();
};

extern GameCursor* g_cursor;

void CreateGameCursor();
void DrawGameCursor(int dt);
// Show for the game cursor, or for the system cursor while there is none.
void GameCursorShow(int show);
