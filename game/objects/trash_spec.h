// TrashSpec: one trash definition of an animal, read from its [trash]
// section ("sprite item"): the picture that lies in a cell of the kind its
// list gives, and for service trash the purchase that decides whether it
// applies.
#pragma once

#include <cstdint>

struct CSprite;

enum {
    TRASH_SPRITE_NAME_SIZE = 256,
    TRASH_ITEM_NAME_SIZE = 128,
};

// Cell kinds, by the list a definition was read into.
enum { TRASH_SERVICE = 1, TRASH_CLEAN = 2, TRASH_HAMMER = 3, TRASH_SPADE = 4 };

struct TrashSpec {
    CSprite* sprite = nullptr;
    int32_t inUse = 0;
    int32_t notOwned = 0;  // the item name ended with "!"
    int32_t cellKind = 0;
    char itemName[TRASH_ITEM_NAME_SIZE] = {};

    TrashSpec() = default;
    // Two blank-separated words: a sprite name and an item name; each word
    // is cut to its field.  A trailing "!" on the item sets notOwned.
    TrashSpec(int kind, const char* text);
    void Assign(const TrashSpec& from) { *this = from; }
};

// The cell kind that a request's service cleans; 0 for any other request.
int TrashCellKindFor(int requestKind);
