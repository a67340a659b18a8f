/*
 * Reduces a material to the cheapest equivalent for its colour and source, and reports materials
 * that cannot be drawn.
 */
#include "engine/gr/material.h"

#include <cstdio>

#include "engine/app/log.h"
#include "engine/gr/sprite.h"
#include "platform/platform.h"

int grSimplifyMaterial(sMaterial* m, const CSprite* source, sColor* colour) {
    const sColor c = *colour;
    if (m->alphaMode == MAT_ALPHA_CONST) {
        // Near-opaque alpha drops the constant factor, and alpha below 16 skips the draw; 16 to
        // 239 keeps the mode.
        if (c.a >= 240) m->alphaMode = MAT_ALPHA_KEY;
        else if (c.a < 16) return 1;
    } else if (m->alphaMode == MAT_ALPHA_MAP_CONST) {
        if (c.a >= 240) m->alphaMode = MAT_ALPHA_MAP;
        else if (c.a < 16) return 1;
    }
    if (m->colorMode == MAT_COLOR_MUL && c.r >= 240 && c.g >= 240 && c.b >= 240) m->colorMode = MAT_COLOR_SOURCE;
    else if (m->colorMode == MAT_COLOR_ADD && c.r <= 15 && c.g <= 15 && c.b <= 15) m->colorMode = MAT_COLOR_SOURCE;
    // Without an alpha map the map modes fall back: MAT_ALPHA_MAP_CONST at alpha 250 has become
    // MAT_ALPHA_MAP above and ends as MAT_ALPHA_KEY.
    if (!source || !source->alpha) {
        if (m->alphaMode == MAT_ALPHA_MAP_CONST) m->alphaMode = MAT_ALPHA_CONST;
        else if (m->alphaMode == MAT_ALPHA_MAP) m->alphaMode = MAT_ALPHA_KEY;
    }
    return 0;
}

void grUnknownMaterialBox(sMaterial m) {
    char text[64];
    std::snprintf(text, sizeof text, "sMaterial(%d,%d,%d,%d)", m.colorMode, m.alphaMode, m.variant, m.blendOp);
    appMessageBox(text, "SpriteBlt Unknown material", PLATMB_OK);
}
