// TrashCell: one spot of a building where trash can lie.  Level loading
// fills a building's cells from the map ("CellTrashObjectNN" = kind dx dy);
// the building puts trash in them, steps and draws them, and fades them out
// when the keeper cleans.
#pragma once

#include <cstdint>

#include "game/objects/object_timer.h"

struct CSprite;

struct TrashCell {
    CSprite* sprite = nullptr;  // the trash lying there
    int32_t x = 0, y = 0;       // scene position of the sprite's top left
    int32_t clock = 0;          // ms since the trash was put; its frame time
    int32_t alpha = 0;
    int32_t fadingOut = 0;
    int32_t cellKind = 0;       // 1 to 4
    int32_t inUse = 0;
    TimedFraction fade = {TIMER_IDLE_START, 0};

    // The fade in or out; a fade-out ends with the sprite gone.
    void Update(int dt);
    void Draw();
};
