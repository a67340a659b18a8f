/*
 * Parses a trash definition into a sprite and an item name, and maps request kinds to the cell
 * kinds they clean. The words point into the caller's text and are copied out before the
 * constructor returns.
 */
#include "game/objects/trash_spec.h"

#include <cstddef>

#include "engine/gr/load_sprite.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

struct Word {
    const char* text;
    size_t length;
};

// Moves *s behind the word, so repeated calls walk the text. At its end the word has length 0,
// which copyCut turns into an empty name.
Word nextWord(const char** s) {
    const char* p = *s;
    while (*p && isBlank(*p)) ++p;
    size_t n = 0;
    while (p[n] && !isBlank(p[n])) ++n;
    *s = p + n;
    return {p, n};
}

// The word's first characters that fit out with its terminator.
void copyCut(char* out, size_t size, Word w) {
    const size_t n = w.length < size - 1 ? w.length : size - 1;
    for (size_t i = 0; i < n; ++i) out[i] = w.text[i];
    out[n] = '\0';
}

}  // namespace

TrashSpec::TrashSpec(int kind, const char* text) {
    cellKind = kind;
    if (!text) return;
    char spriteName[TRASH_SPRITE_NAME_SIZE];
    copyCut(spriteName, sizeof spriteName, nextWord(&text));
    // The mark is taken off before the cut, so an overlong name still sets notOwned. "heap broom!"
    // gives the item "broom" with notOwned 1.
    Word item = nextWord(&text);
    // The "!" marks the word, whatever its length; it is not part of the name.
    if (item.length > 0 && item.text[item.length - 1] == '!') {
        notOwned = 1;
        --item.length;
    }
    copyCut(itemName, sizeof itemName, item);
    sprite = LoadSprite(spriteName);
}

int TrashCellKindFor(int requestKind) {
    switch (requestKind) {
        case 16:
        case 19: return TRASH_SERVICE;
        case 18: return TRASH_CLEAN;
        case 40: return TRASH_HAMMER;
        case 5: return TRASH_SPADE;
        default: return 0;
    }
}
