/*
 * Steps a trash sprite's fade by its own clock and draws it stretched to its own size, with the
 * alpha the last Update left.
 */
#include "game/objects/trash_cell.h"

#include "engine/gr/blit.h"
#include "engine/gr/material.h"
#include "engine/gr/sprite.h"

void TrashCell::Update(int dt) {
    clock += dt;
    if (!sprite) return;
    const bool fading = clock < fade.start + fade.duration;
    const float f = fade.Fraction(clock);
    if (fadingOut) {
        if (fading) {
            alpha = 255 - (int32_t)(255.0f * f);
        } else {
            // Only the pointer is dropped, the sprite is not released; Update and Draw then skip
            // the cell.
            sprite = nullptr;
            fadingOut = 0;
        }
    } else {
        alpha = fading ? (int32_t)(255.0f * f) : 255;
    }
}

void TrashCell::Draw() {
    if (!sprite) return;
    const int w = sprite->width, h = sprite->height;
    const int a = alpha < 255 ? alpha : 255;
    grDrawMatStretch(MAT_TINTED, x, y, w, h, sprite, 0, 0, w, h, sColor(255, 255, 255, a), clock);
}
