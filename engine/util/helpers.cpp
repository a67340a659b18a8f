// Random numbers, ranges, small geometry and the trigonometric tables.
#include "engine/util/helpers.h"

#include <cmath>
#include <cstring>

#include "engine/util/str.h"

uint32_t RandomSeed = RANDOM_SEED_INITIAL;

int32_t g_sinTable[TRIG_TABLE_SIZE];
int32_t g_cosTable[TRIG_TABLE_SIZE];
int32_t g_atanTable[TRIG_TABLE_SIZE];

namespace {

int nextRandom15() {
    RandomSeed = RandomSeed * 214013u + 2531011u;
    return (int)((RandomSeed >> 16) & 0x7FFF);
}

// a + trunc(r * n / 32768), computed in double so that every build picks the same values.
int scaledRandom(int a, double n) {
    double r = (double)nextRandom15();
    return a + (int)std::trunc(r * n / 32768.0);
}

}  // namespace

int RandomRange(int a, int b) { return scaledRandom(a, (double)b - (double)a); }

int RandomRangeInclusive(int a, int b) { return scaledRandom(a, (double)b - (double)a + 1.0); }

sRange* ParseRange(sRange* out, const char* text) {
    if (!out) return out;
    out->min = out->max = 0;
    if (!text || !*text) return out;
    // The comment after ';' is cut off logically; the caller's text (often
    // a literal default) is left alone.
    size_t len = 0;
    while (text[len] && text[len] != ';') ++len;
    const char* comma = static_cast<const char*>(std::memchr(text, ',', len));
    if (comma) {
        out->min = strToIntN(text, (size_t)(comma - text));
        out->max = strToIntN(comma + 1, len - (size_t)(comma + 1 - text));
    } else {
        out->min = out->max = strToIntN(text, len);
    }
    return out;
}

int PointInRect(int x, int y, int w, int h, int px, int py) {
    int64_t x1 = (int64_t)x + w, y1 = (int64_t)y + h;
    return (px >= x && px <= x1 && py >= y && py <= y1) ? 1 : 0;
}

sPointF* QuadBezier(sPointF* out, sPointF p0, sPointF p1, sPointF p2, float t) {
    if (!out) return out;
    float u = 1.0f - t;
    float k0 = u * u, k1 = 2.0f * t * u, k2 = t * t;
    out->x = k0 * p0.x + k1 * p1.x + k2 * p2.x;
    out->y = k0 * p0.y + k1 * p1.y + k2 * p2.y;
    return out;
}

int RectUnion(sRect* out, sRect a, sRect b) {
    if (!out) return 1;
    out->x0 = a.x0 < b.x0 ? a.x0 : b.x0;
    out->y0 = a.y0 < b.y0 ? a.y0 : b.y0;
    out->x1 = a.x1 > b.x1 ? a.x1 : b.x1;
    out->y1 = a.y1 > b.y1 ? a.y1 : b.y1;
    return 1;
}

void sPoint::Set(float px, float py) {
    // nearbyintf follows the default rounding mode: nearest, ties to even.
    x = (int32_t)std::nearbyintf(px);
    y = (int32_t)std::nearbyintf(py);
}

void appInitTrigTables() {
    const float pi = 3.14159f;
    for (int i = 0; i < TRIG_TABLE_SIZE; ++i) {
        float a = 2.0f * pi * (float)i / 1024.0f;
        float s = (float)std::sin((double)a);
        float c = (float)std::cos((double)a);
        float t = (float)std::atan((double)a);
        g_sinTable[i] = (int32_t)(4096.0f * s);
        g_cosTable[i] = (int32_t)(4096.0f * c);
        g_atanTable[i] = (int32_t)(4096.0f * t);
    }
}
