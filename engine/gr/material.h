// Materials: how a draw call turns source pixels into destination pixels.
//
// A material is four bytes compared as one 32-bit value: where the opacity
// comes from (alphaMode), what the draw colour does to the source
// (colorMode), a variant byte (always 1) and whether the result is laid
// over the destination or added to it (blendOp).  Every blitter and the
// triangle rasteriser first simplify the material against the colour and
// the source (grSimplifyMaterial) and then pick the one loop that handles
// the result.
#pragma once

#include <cstdint>

#include "engine/util/helpers.h"

struct CSprite;

enum : uint8_t {
    MAT_ALPHA_KEY = 1,        // opaque, colour key 0
    MAT_ALPHA_MAP = 2,        // the sprite's alpha map
    MAT_ALPHA_CONST = 3,      // the colour's alpha
    MAT_ALPHA_MAP_CONST = 4,  // alpha map times the colour's alpha
};
enum : uint8_t {
    MAT_COLOR_SOURCE = 2,  // source colours unchanged
    MAT_COLOR_FLAT = 3,    // the colour replaces the source colours
    MAT_COLOR_MUL = 4,     // source times colour
    MAT_COLOR_ADD = 7,     // source plus colour
};
enum : uint8_t { MAT_OP_OVER = 30, MAT_OP_ADD = 31 };

struct sMaterial {
    uint8_t alphaMode;
    uint8_t colorMode;
    uint8_t variant;
    uint8_t blendOp;

    constexpr sMaterial() : alphaMode(2), colorMode(2), variant(1), blendOp(30) {}
    constexpr sMaterial(int a, int c, int v, int op)
        : alphaMode((uint8_t)a), colorMode((uint8_t)c), variant((uint8_t)v), blendOp((uint8_t)op) {}

    // The one 32-bit value the loops are chosen by (byte 0 = alphaMode).
    constexpr uint32_t Value() const {
        return (uint32_t)alphaMode | ((uint32_t)colorMode << 8) | ((uint32_t)variant << 16) |
               ((uint32_t)blendOp << 24);
    }
    constexpr bool operator==(const sMaterial& o) const { return Value() == o.Value(); }
};
static_assert(sizeof(sMaterial) == 4, "sMaterial is one 32-bit value");

constexpr uint32_t grMatValue(int a, int c, int v, int op) { return sMaterial(a, c, v, op).Value(); }

inline constexpr sMaterial MAT_STANDARD{2, 2, 1, 30};
inline constexpr sMaterial MAT_TINTED{4, 4, 1, 30};
inline constexpr uint32_t COLOR_WHITE = 0xFFFFFFFFu;

// ((R & 0xF8) << 8) | ((G & 0xFC) << 3) | (B >> 3).
constexpr uint16_t grColor565(sColor c) {
    return (uint16_t)(((c.r & 0xF8) << 8) | ((c.g & 0xFC) << 3) | (c.b >> 3));
}

// Simplifies the material for this colour and source.  Nonzero when
// nothing is to be drawn.  A null source counts as one without alpha map.
int grSimplifyMaterial(sMaterial* material, const CSprite* source, sColor* colour);

// The box of a material that no loop handles (text lists colorMode first).
void grUnknownMaterialBox(sMaterial material);
