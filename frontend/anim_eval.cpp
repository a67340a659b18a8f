/*
 * Turns keyframe tracks into the state of an animated object at a time t. FindKey picks the key at
 * or before t, Segment adds the fraction towards the next key, and Interpolate blends the two
 * values as the later key's filter asks. Evaluate does this for the object's tracks, combines the
 * result with its parent evaluated at the same t, and leaves the world matrix, colour, alpha and
 * draw size in the object. cachedTime marks the time those results belong to, so a repeated call
 * costs one comparison.
 */
#include "frontend/anim_eval.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927410125732f;
constexpr float kTwoPi = 6.2831854820251465f;

// The bisection every track shares.  Among keys of one repeated time it
// may answer any of them.
template <typename K>
int FindKey(const CDynArray<K*>& keys, float t) {
    // The answer is the key at or before t, or -1 for an empty track or a t before the first key.
    // Keys must be in ascending time. With times 0, 10, 20 and t = 15, mid starts at 1; 10 is
    // below 15 and the next time is above it, so the answer is 1.
    const int n = keys.count;
    if (n <= 0) return -1;
    int lo = 0, hi = n - 1, mid = (n - 1) / 2;
    // Each turn halves the range; the cap only guards odd times.
    for (int turn = 0; turn < 80; ++turn) {
        const float T = keys.data[mid]->time;
        if (T == t) return mid;
        if (T < t) {
            if (mid == n - 1 || keys.data[mid + 1]->time > t) return mid;
            lo = mid;
            // With lo = 3 and hi = 4 the midpoint rounds down to 3 again and the search would
            // stall, so lo jumps to hi and key 4 gets its turn.
            if (std::abs(mid - hi) <= 1) lo = hi;
        } else {
            if (mid >= 1 && keys.data[mid - 1]->time <= t) return mid - 1;
            hi = mid;
            if (std::abs(lo - mid) <= 1) hi = lo;
        }
        const int next = (lo + hi) / 2;
        // No progress means that t lies before key 0. A t that is not a number fails the
        // comparisons, walks down to key 0 and ends here too.
        if (next == mid || next < 0 || next > n - 1) return -1;
        mid = next;
    }
    return -1;
}

float Interpolate(const C_FilterDesc& f, float a, float b, float s) {
    if (f.mode == ANIM_FILTER_LINEAR) return a + (b - a) * s;
    // A hold keeps the earlier value until t reaches the next key exactly, where Segment reports
    // that key alone.
    if (f.mode == ANIM_FILTER_HOLD) return a;
    return HermiteEase(f, a, b, s);
}

// Where t lies on the track: key i alone (exact or last), or between
// keys i and i + 1 at fraction *s.  False before the first key.
template <typename K>
bool Segment(const CDynArray<K*>& keys, float t, int* i, bool* between, float* s) {
    *i = FindKey(keys, t);
    if (*i < 0) return false;
    const K* k0 = keys.data[*i];
    *between = !(k0->time == t || *i == keys.count - 1);
    if (*between) {
        // FindKey left t strictly between the two times, so the divisor is above zero: keys at 2
        // and 6 with t = 3 give a fraction of 0.25.
        const K* k1 = keys.data[*i + 1];
        *s = (t - k0->time) / (k1->time - k0->time);
    }
    return true;
}

// Clamps that also catch a value that is not a number.
float AtLeastZero(float v) { return v >= 0.0f ? v : 0.0f; }
float ZeroToOne(float v) { return v >= 0.0f ? (v > 1.0f ? 1.0f : v) : 0.0f; }
// The range is tested before the cast, since converting an out-of-range float to an integer is
// undefined. Fractions are cut off: 254.9 gives 254.
uint32_t ByteOf(float v) { return v >= 0.0f ? (v > 255.0f ? 255u : (uint32_t)v) : 0u; }

template <typename K>
float EvalFloat(const CDynArray<K*>& keys, float t) {
    int i = 0;
    bool between = false;
    float s = 0.0f;
    // An empty track, or a time before its first key, counts as 0. For factor and alpha this means
    // size zero and fully transparent, not a neutral 1.
    if (!Segment(keys, t, &i, &between, &s)) return 0.0f;
    const K* k0 = keys.data[i];
    if (!between) return k0->value;
    const K* k1 = keys.data[i + 1];
    // The filter belongs to the key being approached, so the filter of key 0 is never used for
    // blending.
    return Interpolate(k1->filter, k0->value, k1->value, s);
}

void EvalVector(const CDynArray<C_VectorKey*>& keys, float t, float* x, float* y) {
    int i = 0;
    bool between = false;
    float s = 0.0f;
    *x = *y = 0.0f;
    if (!Segment(keys, t, &i, &between, &s)) return;
    const C_VectorKey* k0 = keys.data[i];
    *x = k0->x;
    *y = k0->y;
    if (!between) return;
    const C_VectorKey* k1 = keys.data[i + 1];
    *x = Interpolate(k1->filterX, k0->x, k1->x, s);
    *y = Interpolate(k1->filterY, k0->y, k1->y, s);
}

template <typename K>
float LastTime(const CDynArray<K*>& keys, float end) {
    // Looks at the final key alone, which is the latest one because the keys are in time order.
    if (keys.count > 0 && keys.data[keys.count - 1]->time > end) return keys.data[keys.count - 1]->time;
    return end;
}

}  // namespace

// ---------------------------------------------------------------- ease

int SolveCubic(double roots[3], double a, double b, double c) {
    if (!roots) return -1;
    // Q and R come from removing the square term by the shift u = x - a/3, which is why each real
    // root below ends in - a / 3.
    const double Q = (a * a - 3.0 * b) / 9.0;
    const double R = (2.0 * a * a * a - 9.0 * a * b + 27.0 * c) / 54.0;
    const double twoPi = 6.2831854820251465;
    // This can hold only for Q above zero, so the square roots and the division are defined. For
    // u^3 - u = 0, Q is 1/3 and R is 0, theta is a quarter turn, and the roots come out as -1, 1
    // and 0.
    if (R * R < Q * Q * Q) {
        const double theta = std::acos(R / std::sqrt(Q * Q * Q));
        const double k = -2.0 * std::sqrt(Q);
        roots[0] = k * std::cos(theta / 3.0) - a / 3.0;
        roots[1] = k * std::cos((theta + twoPi) / 3.0) - a / 3.0;
        roots[2] = k * std::cos((theta - twoPi) / 3.0) - a / 3.0;
        return 3;
    }
    const double m = std::pow(std::fabs(R) + std::sqrt(R * R - Q * Q * Q), 1.0 / 3.0);
    // P takes the sign opposite to R, so that the cube root is built from a sum of two
    // non-negative terms and loses no digits to cancellation.
    const double P = R > 0.0 ? -m : m;
    // P is near zero when the roots nearly coincide in a triple root; W is then taken as 0 instead
    // of dividing by it.
    const double W = std::fabs(P) >= 1e-5 ? Q / P : 0.0;
    roots[0] = P + W - a / 3.0;
    roots[1] = -(P + W) / 2.0 - a / 3.0;
    roots[2] = std::sqrt(3.0) / 2.0 * std::fabs(P - W);
    return roots[2] < 1e-5 ? 2 : 1;
}

float HermiteEase(const C_FilterDesc& f, float a, float b, float s) {
    if (s <= 0.0f) return a;
    if (s >= 1.0f) return b;
    float u = s;
    // A is the leading coefficient of the time curve A u^3 + (3 - 2 p2 - p0) u^2 + p2 u = s, which
    // runs from 0 to 1 with u. SolveCubic wants a leading 1, hence the divisions by A below. With
    // p0 = p2 = 1, A is 0 and the curve is the line u = s, so u keeps its starting value.
    const float A = f.p0 + f.p2 - 2.0f;
    if (std::fabs(A) >= 1e-5f) {
        double roots[3];
        const int n = SolveCubic(roots, (3.0f - 2.0f * f.p2 - f.p0) / A, f.p2 / A, -s / A);
        int best = -1;
        // n also limits which entries are roots: when it is 1, roots[2] is an imaginary part and
        // must not be considered.
        for (int i = 0; i < (n > 0 ? n : 0); ++i) {
            // Written as a negation so that a root that is not a number is skipped as well.
            if (!(roots[i] >= 0.0 && roots[i] <= 1.0)) continue;
            if (best < 0 || std::fabs(roots[i] - s) < std::fabs(roots[best] - s)) best = i;
        }
        if (best >= 0) u = (float)roots[best];
    }
    const float u2 = u * u;
    const float u3 = u2 * u;
    // p3 is the slope leaving a and p1 the slope arriving at b. With both 0, u = 0.5 weighs a and
    // b by one half each.
    return (2.0f * u3 - 3.0f * u2 + 1.0f) * a + (3.0f * u2 - 2.0f * u3) * b + (u3 - 2.0f * u2 + u) * f.p3 +
           (u3 - u2) * f.p1;
}

// ---------------------------------------------------------------- matrices and vectors

void Matrix3fIdentity(Matrix3f* m) {
    static constexpr float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) m->m[i] = kIdentity[i];
}

void Matrix3fRotation(Matrix3f* m, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix3fIdentity(m);
    // With row vectors the point (1, 0) maps to (c, s), so a positive angle turns +x towards +y,
    // the same sense in which Vec2Angle measures.
    m->m[0] = c;
    m->m[1] = s;
    m->m[3] = -s;
    m->m[4] = c;
}

void Matrix3fTranslation(Matrix3f* m, float x, float y) {
    Matrix3fIdentity(m);
    m->m[6] = x;
    m->m[7] = y;
}

void Matrix3fScaling(Matrix3f* m, float sx, float sy) {
    Matrix3fIdentity(m);
    m->m[0] = sx;
    m->m[4] = sy;
}

Matrix3f* Matrix3fMultiply(const Matrix3f* a, Matrix3f* out, const Matrix3f* b) {
    // The product is collected apart from out, because Evaluate passes world as both an input and
    // the result.
    float r[9];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k) sum += a->m[row * 3 + k] * b->m[k * 3 + col];
            r[row * 3 + col] = sum;
        }
    for (int i = 0; i < 9; ++i) out->m[i] = r[i];
    return out;
}

int Matrix3fTransformPoint(sPointF* out, const sPointF* p, const Matrix3f* m) {
    if (!out || !p || !m) return ANIM_EINVAL;
    const float* e = m->m;
    const float w = p->x * e[2] + p->y * e[5] + e[8];
    if (!(std::fabs(w) >= 1e-5f)) return ANIM_EINVAL;
    const float x = p->x * e[0] + p->y * e[3] + e[6];
    const float y = p->x * e[1] + p->y * e[4] + e[7];
    out->x = x / w;
    out->y = y / w;
    return ANIM_OK;
}

float Vec2Length(float x, float y) { return std::sqrt(x * x + y * y); }

float Vec2Angle(float x, float y) {
    const float len = Vec2Length(x, y);
    if (!(len > 1e-5f)) return 0.0f;
    // Kept inside the domain of acos and asin against rounding.
    const float nx = std::fmax(-1.0f, std::fmin(1.0f, x / len));
    const float ny = std::fmax(-1.0f, std::fmin(1.0f, y / len));
    // The smaller component is the one inverted, as acos and asin lose precision near -1 and 1.
    // For (0, -1) acos gives a quarter turn, and the negative y mirrors it to three quarters.
    if (std::fabs(ny) >= std::fabs(nx)) {
        const float a = std::acos(nx);
        return ny < 0.0f ? kTwoPi - a : a;
    }
    float a = std::asin(ny);
    // asin covers just the right half plane: a negative x is mirrored through pi, and a slightly
    // negative angle such as that of (1, -0.1) is lifted by a full turn.
    if (nx < 0.0f) a = kPi - a;
    if (a < 0.0f) a += kTwoPi;
    return a;
}

void Vec2DivScalar(const sPointF* v, sPointF* out, float s) {
    const float k = s == 0.0f ? 0.0001f : 1.0f / s;
    out->x = v->x * k;
    out->y = v->y * k;
}

bool IsPowerOfTwo(int32_t v) {
    const uint32_t u = (uint32_t)v;
    // A power of two shares no bit with the number below it, so OR equals their sum 2u - 1: 8
    // gives 15 and 15, while 6 gives 7 and 11. For 0 both sides wrap to all ones.
    return ((u - 1u) | u) == 2u * u - 1u;
}

// ---------------------------------------------------------------- the tracks

int C_AnimationObject::FindPositionKey(float t) const { return FindKey(positionKeys, t); }
int C_AnimationObject::FindScaleKey(float t) const { return FindKey(scaleKeys, t); }
int C_AnimationObject::FindFactorKey(float t) const { return FindKey(factorKeys, t); }
int C_AnimationObject::FindAlphaKey(float t) const { return FindKey(alphaKeys, t); }
int C_AnimationObject::FindRotationKey(float t) const { return FindKey(rotationKeys, t); }
int C_AnimationObject::FindFrameKey(float t) const { return FindKey(frameKeys, t); }
int C_AnimationObject::FindColorKey(float t) const { return FindKey(colorKeys, t); }

void C_AnimationObject::EvalPosition(float t, float* x, float* y) const { EvalVector(positionKeys, t, x, y); }

void C_AnimationObject::EvalScale(float t, float* x, float* y) const {
    EvalVector(scaleKeys, t, x, y);
    *x = AtLeastZero(*x);
    *y = AtLeastZero(*y);
}

float C_AnimationObject::EvalFactor(float t) const { return AtLeastZero(EvalFloat(factorKeys, t)); }
float C_AnimationObject::EvalAlpha(float t) const { return ZeroToOne(EvalFloat(alphaKeys, t)); }
float C_AnimationObject::EvalRotation(float t) const { return EvalFloat(rotationKeys, t); }
float C_AnimationObject::EvalFrame(float t) const { return EvalFloat(frameKeys, t); }

uint32_t C_AnimationObject::EvalColor(float t) const {
    int i = 0;
    bool between = false;
    float s = 0.0f;
    // White is the neutral colour: multiplied with the parent's colour in Evaluate it changes
    // nothing.
    if (!Segment(colorKeys, t, &i, &between, &s)) return 0x00FFFFFFu;
    const C_ColorKey* k0 = colorKeys.data[i];
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const float a = (float)((k0->colour >> (8 * c)) & 0xFFu);
        float v = a;
        if (between) {
            const C_ColorKey* k1 = colorKeys.data[i + 1];
            // Channels run from the low byte up, filterR steering the lowest one; each has its own
            // ease, and the top byte of the result stays 0.
            const C_FilterDesc& f = c == 0 ? k1->filterR : c == 1 ? k1->filterG : k1->filterB;
            v = Interpolate(f, a, (float)((k1->colour >> (8 * c)) & 0xFFu), s);
        }
        out |= ByteOf(v) << (8 * c);
    }
    return out;
}

// ---------------------------------------------------------------- the object's state

void C_AnimationObject::Evaluate(float t) {
    if (t == cachedTime) return;
    float px = 0.0f, py = 0.0f;
    EvalPosition(t, &px, &py);
    const float theta = EvalRotation(t);
    const float f = EvalFactor(t);
    colour = EvalColor(t);
    alpha = EvalAlpha(t);
    factor = f;
    Matrix3f start;
    if (parent) {
        // The parent must be current before its world, factor, alpha and colour are read. Siblings
        // asking at the same t find it cached.
        parent->Evaluate(t);
        start = parent->world;
        factor = parent->factor * f;
        alpha = parent->alpha * alpha;
        uint32_t mixed = 0;
        for (int c = 0; c < 3; ++c) {
            const float own = (float)((colour >> (8 * c)) & 0xFFu) / 255.0f;
            const float up = (float)((parent->colour >> (8 * c)) & 0xFFu) / 255.0f;
            // Channels multiply as fractions of 255: 128 under 128 is 64.25, stored as 64.
            mixed |= ByteOf(own * up * 255.0f) << (8 * c);
        }
        colour = mixed;
    }
    float sx = 0.0f, sy = 0.0f;
    EvalScale(t, &sx, &sy);
    drawWidth = sx * factor;
    drawHeight = factor * sy;
    Matrix3f r, s, tp, to;
    Matrix3fRotation(&r, theta);
    // Only the object's own f goes in here; the parent's scaling already arrives through start,
    // and using factor would apply it twice.
    Matrix3fScaling(&s, f, f);
    Matrix3fTranslation(&tp, px, py);
    Matrix3fTranslation(&to, drawOriginX, drawOriginY);
    // The leftmost matrix acts first: rotate, scale, move to the key position, add the draw
    // origin, then apply the parent. With no rotation, f = 2, position (10, 0) and origin (5, 0),
    // the point (1, 0) goes to (2, 0), (12, 0) and (17, 0) before the parent acts.
    Matrix3fMultiply(&r, &world, &s);
    Matrix3fMultiply(&world, &world, &tp);
    Matrix3fMultiply(&world, &world, &to);
    Matrix3fMultiply(&world, &world, &start);
    cachedTime = t;
}

void C_AnimationObject::GetWorldPosition(float t, float* x, float* y) {
    Evaluate(t);
    const sPointF zero{0.0f, 0.0f};
    sPointF p{0.0f, 0.0f};
    Matrix3fTransformPoint(&p, &zero, &world);
    *x = p.x;
    *y = p.y;
}

float C_AnimationObject::GetWorldAngle(float t) {
    Evaluate(t);
    const sPointF zero{0.0f, 0.0f}, one{1.0f, 0.0f};
    sPointF p0{0.0f, 0.0f}, p1{0.0f, 0.0f};
    Matrix3fTransformPoint(&p0, &zero, &world);
    Matrix3fTransformPoint(&p1, &one, &world);
    // Subtracting the two mapped points cancels the translation and leaves the direction of the
    // local x axis. A factor of 0 makes them coincide, and the angle is then 0.
    return Vec2Angle(p1.x - p0.x, p1.y - p0.y);
}

float C_AnimationObject::GetEndTime() const {
    float end = 0.0f;
    end = LastTime(positionKeys, end);
    end = LastTime(scaleKeys, end);
    end = LastTime(factorKeys, end);
    end = LastTime(alphaKeys, end);
    end = LastTime(frameKeys, end);
    end = LastTime(rotationKeys, end);
    end = LastTime(colorKeys, end);
    // A child may run on after its parent's last key, so the subtree's latest time counts.
    for (const C_AnimationObject* c : children) {
        const float e = c->GetEndTime();
        if (e > end) end = e;
    }
    return end;
}

float C_Animation::GetDuration() const {
    float d = 0.0f;
    for (const C_AnimationObject* o : objects) {
        const float e = o->GetEndTime();
        if (e > d) d = e;
    }
    return d;
}
