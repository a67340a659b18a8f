// NeedObject: one training object on the house run's carousel, with the
// grade it gives when it is the selection.
#pragma once

#include <cstdint>

struct CSprite;

enum { NEED_OBJECT_NAME_SIZE = 256 };

struct NeedObject {
    char name[NEED_OBJECT_NAME_SIZE];          // internal name: picks the sound
    char16_t nameUser[NEED_OBJECT_NAME_SIZE];  // the translated name shown
    CSprite* sprite;
    int32_t value;  // one of the [score] values, 0 while unassigned
};
