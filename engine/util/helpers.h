// Common helpers shared by game, mini-game and front-end code: the game's
// own random-number generator, range parsing for ini values, small geometry
// records, the colour record and the fixed-point trigonometric tables.
// (Helpers that need sprites, sounds or widgets live beside those modules.)
#pragma once

#include <cstdint>
#include <cstdlib>

// ---------------------------------------------------------------- random

// The one generator of the game.  Never reseeded by the game itself, so a
// run repeats for the same calls; tests may reset it to RANDOM_SEED_INITIAL.
enum : uint32_t { RANDOM_SEED_INITIAL = 125423u };
extern uint32_t RandomSeed;

// a + trunc(r * (b - a) / 32768) with r the generator's next 15 bits:
// [a, b) for a < b, a for a == b, (b, a] for b < a.
int RandomRange(int a, int b);
// The same over b - a + 1 values: [a, b] for a <= b.
int RandomRangeInclusive(int a, int b);

// ---------------------------------------------------------------- ranges

struct sRange {
    int32_t min;
    int32_t max;
};

// "a,b" -> {a, b}; "a" -> {a, a}; empty or null -> {0, 0}.  Anything after
// the first ';' is a comment.  The text itself is never changed.
sRange* ParseRange(sRange* out, const char* text);
inline int RandomRangeInclusive(const sRange& r) { return RandomRangeInclusive(r.min, r.max); }

// ---------------------------------------------------------------- geometry

// 1 when x <= px <= x + w and y <= py <= y + h (edges inclusive).
int PointInRect(int x, int y, int w, int h, int px, int py);

struct sPointF {
    float x;
    float y;
};

// (1 - t)^2 p0 + 2t(1 - t) p1 + t^2 p2, in single precision.
sPointF* QuadBezier(sPointF* out, sPointF p0, sPointF p1, sPointF p2, float t);

struct sRect {
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
};

// out = the box around both rectangles; returns 1.
int RectUnion(sRect* out, sRect a, sRect b);

struct sPoint {
    int32_t x;
    int32_t y;

    sPoint() = default;  // leaves x and y as they are
    constexpr sPoint(int32_t px, int32_t py) : x(px), y(py) {}
    // Rounds to the nearest integer, ties to even.
    void Set(float px, float py);
};

// ---------------------------------------------------------------- colour

// 0xAARRGGBB, stored as the bytes B, G, R, A.
struct sColor {
    uint8_t b;
    uint8_t g;
    uint8_t r;
    uint8_t a;

    sColor() = default;
    constexpr explicit sColor(uint32_t argb)
        : b((uint8_t)argb), g((uint8_t)(argb >> 8)), r((uint8_t)(argb >> 16)), a((uint8_t)(argb >> 24)) {}
    // Values above 255 become 255; values below 0 are not clamped (they
    // keep their low byte).
    constexpr sColor(int red, int green, int blue, int alpha)
        : b((uint8_t)(blue > 255 ? 255 : blue)),
          g((uint8_t)(green > 255 ? 255 : green)),
          r((uint8_t)(red > 255 ? 255 : red)),
          a((uint8_t)(alpha > 255 ? 255 : alpha)) {}

    constexpr uint32_t Value() const {
        return (uint32_t)b | ((uint32_t)g << 8) | ((uint32_t)r << 16) | ((uint32_t)a << 24);
    }
    constexpr bool operator==(const sColor& o) const { return Value() == o.Value(); }
};
static_assert(sizeof(sColor) == 4, "sColor is one 32-bit value");

// ---------------------------------------------------------------- memory

// Frees the block (malloc family) when set and clears the pointer.
template <typename T>
inline void FreeAndNull(T** pointer) {
    if (pointer && *pointer) {
        std::free((void*)*pointer);
        *pointer = nullptr;
    }
}

// ---------------------------------------------------------------- trigonometry

// 1024 steps per turn, 4096 = 1.0.  Filled by appInitTrigTables.
enum { TRIG_TABLE_SIZE = 1024, TRIG_ONE = 4096 };
extern int32_t g_sinTable[TRIG_TABLE_SIZE];
extern int32_t g_cosTable[TRIG_TABLE_SIZE];
extern int32_t g_atanTable[TRIG_TABLE_SIZE];
void appInitTrigTables();
