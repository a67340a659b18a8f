/*
 * Checks how keyframe tracks turn into values at a given time, and how an object's values combine
 * with its parent's. Small builders append keys to an object's tracks; the Eval calls then find
 * the key at or before the time, blend toward the next one by that later key's mode, and clamp
 * where the track has limits. Evaluate and the GetWorld calls leave their results in the object's
 * fields and remember the time, so a changed key shows after a new time or a reset of cachedTime.
 * The cubic solver, the ease curve and the matrix helpers are also tested directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "frontend/anim_eval.h"
#include "frontend/anim_file.h"

namespace {

// Sets the mode alone; p0 to p3 stay as C_FilterDesc constructs them, which for the ease means
// that time runs straight through (u = s).
C_FilterDesc Filter(int mode) {
    C_FilterDesc f;
    f.mode = mode;
    return f;
}

// Appends without sorting, while the key search bisects on time, so callers must add keys in
// rising time order.
void AddFloat(CDynArray<C_FloatKey*>& keys, float time, float value, int mode = 0) {
    C_FloatKey* k = new C_FloatKey();
    k->time = time;
    k->value = value;
    k->filter = Filter(mode);
    keys.PushBackDoubling(k);
}

void AddVector(CDynArray<C_VectorKey*>& keys, float time, float x, float y, int mode = 0) {
    C_VectorKey* k = new C_VectorKey();
    k->time = time;
    k->x = x;
    k->y = y;
    k->filterX = k->filterY = Filter(mode);
    keys.PushBackDoubling(k);
}

void AddColor(CDynArray<C_ColorKey*>& keys, float time, uint32_t colour, int mode = 0) {
    C_ColorKey* k = new C_ColorKey();
    k->time = time;
    k->colour = colour;
    k->filterR = k->filterG = k->filterB = Filter(mode);
    keys.PushBackDoubling(k);
}

// The two-component tracks appear once per component. Alpha is left out because its clamp to 1
// would flatten keys of 10 and 20.
enum Track { POS_X, POS_Y, SCALE_X, SCALE_Y, FACTOR, ROTATION, FRAME };

// One track of an object given keys 1.0 -> 10 and 2.0 -> 20, the later key
// with the mode; every other track stays empty.
float EvalTrack(Track track, int mode, float t) {
    C_AnimationObject o;
    switch (track) {
        case POS_X:
        case POS_Y:
            AddVector(o.positionKeys, 1.0f, 10, 10);
            AddVector(o.positionKeys, 2.0f, 20, 20, mode);
            break;
        case SCALE_X:
        case SCALE_Y:
            AddVector(o.scaleKeys, 1.0f, 10, 10);
            AddVector(o.scaleKeys, 2.0f, 20, 20, mode);
            break;
        case FACTOR:
            AddFloat(o.factorKeys, 1.0f, 10);
            AddFloat(o.factorKeys, 2.0f, 20, mode);
            break;
        case ROTATION:
            AddFloat(o.rotationKeys, 1.0f, 10);
            AddFloat(o.rotationKeys, 2.0f, 20, mode);
            break;
        case FRAME:
            AddFloat(o.frameKeys, 1.0f, 10);
            AddFloat(o.frameKeys, 2.0f, 20, mode);
            break;
    }
    float x = 0, y = 0;
    switch (track) {
        case POS_X: o.EvalPosition(t, &x, &y); return x;
        case POS_Y: o.EvalPosition(t, &x, &y); return y;
        case SCALE_X: o.EvalScale(t, &x, &y); return x;
        case SCALE_Y: o.EvalScale(t, &x, &y); return y;
        case FACTOR: return o.EvalFactor(t);
        case ROTATION: return o.EvalRotation(t);
        case FRAME: return o.EvalFrame(t);
    }
    return -1;
}

TEST(AnimEval, TwoKeysInEveryModeOnEveryTrack) {
    const float times[] = {0.5f, 1.0f, 1.25f, 1.5f, 2.0f, 9.0f};
    struct Mode {
        int mode;
        // want[i] belongs to times[i]: before the first key, on it, a quarter and half of the way,
        // on the last key and after it. Before the first key the result is the track's default 0,
        // not the first value. At 1.25, s is 0.25: linear gives 10 + 10 * 0.25 = 12.5, and the
        // ease gives 10 + 10 * (3 * 0.0625 - 2 * 0.015625) = 11.5625.
        float want[6];
    };
    const Mode modes[] = {
        {0, {0, 10, 12.5f, 15, 20, 20}},
        {1, {0, 10, 10, 10, 20, 20}},       // the earlier value is held
        {2, {0, 10, 11.5625f, 15, 20, 20}}, // the default ease: u = s
        {7, {0, 10, 11.5625f, 15, 20, 20}}, // any other mode eases too
    };
    for (Track track : {POS_X, POS_Y, SCALE_X, SCALE_Y, FACTOR, ROTATION, FRAME})
        for (const Mode& m : modes)
            for (int i = 0; i < 6; ++i)
                EXPECT_FLOAT_EQ(EvalTrack(track, m.mode, times[i]), m.want[i])
                    << "track " << track << " mode " << m.mode << " t " << times[i];
}

TEST(AnimEval, EmptyTracksGiveTheirDefaults) {
    C_AnimationObject o;
    AddFloat(o.alphaKeys, 5.0f, 1.0f);  // only later than t
    // Starting from 1 proves that the calls write the zeros themselves and don't just leave the
    // outputs alone when a track is empty.
    float x = 1, y = 1;
    o.EvalPosition(1.0f, &x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    o.EvalScale(1.0f, &x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(o.EvalFactor(1.0f), 0.0f);
    EXPECT_EQ(o.EvalAlpha(1.0f), 0.0f);
    EXPECT_EQ(o.EvalRotation(1.0f), 0.0f);
    EXPECT_EQ(o.EvalFrame(1.0f), 0.0f);
    EXPECT_EQ(o.EvalColor(1.0f), 0x00FFFFFFu);
}

TEST(AnimEval, ClampsAndASingleKey) {
    C_AnimationObject o;
    AddFloat(o.alphaKeys, 0.0f, 1.4f);
    AddFloat(o.factorKeys, 0.0f, -2.0f);
    AddVector(o.scaleKeys, 0.0f, -5.0f, 7.0f);
    AddFloat(o.rotationKeys, 0.0f, -3.0f);  // not clamped
    AddVector(o.positionKeys, 0.0f, -4.0f, -6.0f);
    for (float t : {0.0f, 3.0f}) {  // the one key, exact and after it
        EXPECT_EQ(o.EvalAlpha(t), 1.0f);
        EXPECT_EQ(o.EvalFactor(t), 0.0f);
        float x = 0, y = 0;
        o.EvalScale(t, &x, &y);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(y, 7.0f);
        EXPECT_EQ(o.EvalRotation(t), -3.0f);
        o.EvalPosition(t, &x, &y);
        EXPECT_EQ(x, -4.0f);
    }
    // A factor of 0 leaves nothing to draw.
    o.Evaluate(1.0f);
    EXPECT_EQ(o.drawWidth, 0.0f);
}

TEST(AnimEval, ColourBytesInterpolateApartAndDropTheTopByte) {
    struct Case {
        // Red is the low byte, then green, then blue. At 0.5 red is 100 (0x64) and green 50
        // (0x32); at 0.75 they are 150 (0x96) and 25 (0x19). Blending the packed number as a whole
        // would carry from one channel into the next.
        int mode;
        float t;
        uint32_t want;
    };
    // red 0 -> 200, green 100 -> 0, blue 255 -> 255, top byte ignored.
    for (const Case& c : {Case{0, 0.0f, 0x00FF6400u}, Case{0, 0.5f, 0x00FF3264u}, Case{0, 0.75f, 0x00FF1996u},
                          Case{1, 0.5f, 0x00FF6400u}, Case{0, 1.0f, 0x00FF00C8u}, Case{0, 4.0f, 0x00FF00C8u}}) {
        C_AnimationObject o;
        AddColor(o.colorKeys, 0.0f, 0xAAFF6400u);
        AddColor(o.colorKeys, 1.0f, 0x77FF00C8u, c.mode);
        EXPECT_EQ(o.EvalColor(c.t), c.want) << "mode " << c.mode << " t " << c.t;
    }
}

TEST(AnimEval, KeySearchFindsTheHandWorkedIndex) {
    struct Case {
        std::vector<float> times;
        // The result is the index of a key at or before t, or -1 when t precedes them all. With
        // {1, 1, 1, 2} and t = 1 the first probe, (0 + 3) / 2 = 1, is already an exact hit and
        // ends the search; t = 1.5 hits nothing exactly and settles on 2, the last key before it.
        float t;
        int want;
    };
    const Case cases[] = {
        {{}, 1.0f, -1},
        {{1}, 0.5f, -1},
        {{1}, 1.0f, 0},
        {{1}, 7.0f, 0},
        {{1, 2, 3, 4, 5}, 0.5f, -1},
        {{1, 2, 3, 4, 5}, 1.0f, 0},
        {{1, 2, 3, 4, 5}, 2.5f, 1},
        {{1, 2, 3, 4, 5}, 4.5f, 3},
        {{1, 2, 3, 4, 5}, 5.0f, 4},
        {{1, 2, 3, 4, 5}, 9.0f, 4},
        // Repeated times: an exact hit answers the key the bisection
        // meets, not the last of them.
        {{1, 1, 1, 2}, 1.0f, 1},
        {{1, 1, 1, 2}, 1.5f, 2},
        {{0, 1, 1, 1, 1, 1, 2}, 1.0f, 3},
        {{0, 1, 1, 1, 1, 1, 2}, 0.5f, 0},
    };
    for (const Case& c : cases) {
        C_AnimationObject o;
        for (float time : c.times) AddFloat(o.alphaKeys, time, 0.5f);
        EXPECT_EQ(o.FindAlphaKey(c.t), c.want) << c.times.size() << " keys, t " << c.t;
    }
    // A repeated time between two values: the value of the key found.
    C_AnimationObject o;
    // Two keys at time 1 make a jump: at exactly 1 the value is key 1's 2, but just after it the
    // blend starts from key 2's 4, so halfway to 8 gives 6.
    AddFloat(o.factorKeys, 0.0f, 1.0f);
    AddFloat(o.factorKeys, 1.0f, 2.0f);
    AddFloat(o.factorKeys, 1.0f, 4.0f);
    AddFloat(o.factorKeys, 2.0f, 8.0f);
    EXPECT_FLOAT_EQ(o.EvalFactor(1.0f), 2.0f);  // key 1 is met first
    EXPECT_FLOAT_EQ(o.EvalFactor(1.5f), 6.0f);  // between keys 2 and 3
}

TEST(AnimEval, SolveCubicRoots) {
    // The arguments after r are the coefficients of u^2, u and 1, with u^3 taken as 1. The return
    // value counts the distinct real roots, which also tells how to read r.
    double r[3] = {};
    // 2 pi is taken in single precision: the roots are near, not exact.
    ASSERT_EQ(SolveCubic(r, 0, -1, 0), 3);  // u^3 - u
    // Sorted first, so the test doesn't depend on the order in which three roots are stored.
    std::vector<double> v(r, r + 3);
    std::sort(v.begin(), v.end());
    EXPECT_NEAR(v[0], -1.0, 1e-6);
    EXPECT_NEAR(v[1], 0.0, 1e-6);
    EXPECT_NEAR(v[2], 1.0, 1e-6);
    ASSERT_EQ(SolveCubic(r, 0, 1, 0), 1);  // u^3 + u: one real root
    EXPECT_NEAR(r[0], 0.0, 1e-9);
    EXPECT_NEAR(r[2], 1.0, 1e-9);  // the pair's imaginary part
    // The simple root comes first and the double root is stored once after it, hence a count of 2.
    ASSERT_EQ(SolveCubic(r, 0, -3, 2), 2);  // (u - 1)^2 (u + 2)
    EXPECT_NEAR(r[0], -2.0, 1e-9);
    EXPECT_NEAR(r[1], 1.0, 1e-9);
    EXPECT_EQ(SolveCubic(nullptr, 0, 0, 0), -1);
}

// With tangents that bend time, the ease runs at the curve parameter whose
// time is s: found here by bisection on the time curve.
TEST(AnimEval, HermiteEaseRemapsTimeThroughTheCurve) {
    C_FilterDesc f;
    f.mode = 2;
    // p2 is the slope of the time curve at its start and p0 at its end; p3 and p1 are the same for
    // the value curve. Here time is u^3 - 2u^2 + 2u, so u = 0.5 is reached at s = 0.625, not at
    // 0.5. It rises all the way from 0 to 1, which the bisection below relies on.
    f.p0 = 1.0f;
    f.p2 = 2.0f;  // A = 1
    f.p1 = 0.5f;
    f.p3 = -0.5f;
    auto time = [&](double u) {
        const double A = f.p0 + f.p2 - 2.0;
        return A * u * u * u + (3.0 - 2.0 * f.p2 - f.p0) * u * u + f.p2 * u;
    };
    for (float s : {0.1f, 0.3f, 0.5f, 0.8f}) {
        double lo = 0, hi = 1;
        // The conditional picks which bound is assigned the midpoint: lo while the curve's time is
        // still below s, hi otherwise. Sixty halvings take the gap down to the limit of a double.
        for (int i = 0; i < 60; ++i) (time((lo + hi) / 2) < s ? lo : hi) = (lo + hi) / 2;
        const double u = lo, u2 = u * u, u3 = u2 * u;
        const double want = (2 * u3 - 3 * u2 + 1) * 10 + (3 * u2 - 2 * u3) * 20 + (u3 - 2 * u2 + u) * f.p3 +
                            (u3 - u2) * f.p1;
        EXPECT_NEAR(HermiteEase(f, 10, 20, s), want, 1e-3) << s;
    }
    // Outside the open range 0 to 1 the end values come back exactly, without the curve.
    EXPECT_EQ(HermiteEase(f, 10, 20, -1.0f), 10.0f);
    EXPECT_EQ(HermiteEase(f, 10, 20, 1.0f), 20.0f);
}

TEST(AnimEval, ChildrenFollowTheParentsTransformAlphaAndColour) {
    C_AnimationObject parent;
    AddVector(parent.positionKeys, 0.0f, 5.0f, 7.0f);
    AddFloat(parent.factorKeys, 0.0f, 2.0f);
    AddFloat(parent.rotationKeys, 0.0f, 1.5707963705062866f);
    AddFloat(parent.alphaKeys, 0.0f, 0.5f);
    AddColor(parent.colorKeys, 0.0f, 0x00FF8080u);  // red 128, green 128, blue 255
    C_AnimationObject* child = new C_AnimationObject();
    // Both links are set by hand, since pushing the child into children does not set its parent.
    child->parent = &parent;
    parent.children.PushBackDoubling(child);
    AddVector(child->positionKeys, 0.0f, 10.0f, 0.0f);
    AddVector(child->scaleKeys, 0.0f, 30.0f, 40.0f);
    AddFloat(child->factorKeys, 0.0f, 1.0f);
    AddFloat(child->alphaKeys, 0.0f, 0.5f);
    AddColor(child->colorKeys, 0.0f, 0x00FFFFFFu);

    float x = 0, y = 0;
    // The child's offset (10, 0) is scaled by the parent's factor to (20, 0), turned a quarter to
    // (0, 20), then moved by the parent's (5, 7) to (5, 27).
    child->GetWorldPosition(0.0f, &x, &y);
    EXPECT_NEAR(x, 5.0f, 1e-4);
    EXPECT_NEAR(y, 27.0f, 1e-4);  // 20 pixels below the parent
    EXPECT_NEAR(child->GetWorldAngle(0.0f), 1.5707963f, 1e-4);
    // These fields were filled by the calls above and already include the parent: factor 1 * 2,
    // width 30 * 2, height 40 * 2, alpha 0.5 * 0.5.
    EXPECT_FLOAT_EQ(child->factor, 2.0f);
    EXPECT_FLOAT_EQ(child->drawWidth, 60.0f);
    EXPECT_FLOAT_EQ(child->drawHeight, 80.0f);
    EXPECT_FLOAT_EQ(child->alpha, 0.25f);
    EXPECT_EQ(child->colour, 0x00FF8080u);  // 255 under 128 is 128

    // A draw origin offsets a top-level object only.
    parent.drawOriginX = 400.0f;
    parent.drawOriginY = 300.0f;
    // Time 0 has already been evaluated, so without this reset the cached position would come back
    // and the new origin would not show.
    parent.cachedTime = child->cachedTime = -1.0f;
    parent.GetWorldPosition(0.0f, &x, &y);
    EXPECT_FLOAT_EQ(x, 405.0f);
    EXPECT_FLOAT_EQ(y, 307.0f);
}

TEST(AnimEval, EvaluationIsCachedByTime) {
    C_AnimationObject o;
    AddVector(o.positionKeys, 0.0f, 1.0f, 2.0f);
    o.Evaluate(0.5f);
    // Writing to a key does not clear the cache. After such an edit, a caller that asks for the
    // same time gets the old value.
    o.positionKeys[0]->x = 99.0f;
    float x = 0, y = 0;
    o.GetWorldPosition(0.5f, &x, &y);
    EXPECT_EQ(x, 1.0f);  // the same time: not evaluated again
    o.GetWorldPosition(0.6f, &x, &y);
    EXPECT_EQ(x, 99.0f);
}

TEST(AnimEval, DurationIsTheLastKeyOfAnyTrackOrChild) {
    C_Animation a("");
    EXPECT_EQ(a.GetDuration(), 0.0f);
    C_AnimationObject* o = new C_AnimationObject();
    AddFloat(o->alphaKeys, 3.0f, 1.0f);
    AddColor(o->colorKeys, 12.5f, 0);
    a.objects.PushBackDoubling(o);
    EXPECT_FLOAT_EQ(a.GetDuration(), 12.5f);
    C_AnimationObject* child = new C_AnimationObject();
    child->parent = o;
    // The child is reachable through its parent's children alone, not through a.objects, so 14 is
    // found just when the search goes down the tree. The result is a point in time, not a span:
    // the first key at 3 is not subtracted.
    AddFloat(child->frameKeys, 14.0f, 1.0f);
    o->children.PushBackDoubling(child);
    EXPECT_FLOAT_EQ(a.GetDuration(), 14.0f);
}

TEST(AnimEval, MatrixAndVectorHelpers) {
    const float pi = 3.1415927410125732f;
    struct AngleCase {
        // Angles run from 0 up to 2 pi and are not negative, so (0, -1) gives 3 pi / 2 where atan2
        // would give -pi / 2.
        float x, y, want;
    };
    for (const AngleCase& c : {AngleCase{1, 0, 0}, AngleCase{0, 2, pi / 2}, AngleCase{-3, 0, pi},
                               AngleCase{0, -1, 3 * pi / 2}, AngleCase{1, -1, 7 * pi / 4}, AngleCase{-1, 1, 3 * pi / 4},
                               AngleCase{1e-6f, 0, 0}})
        EXPECT_NEAR(Vec2Angle(c.x, c.y), c.want, 1e-5) << c.x << "," << c.y;

    // Zero passes as a power of two, so a caller that can't use 0 must rule it out separately.
    for (int v : {0, 1, 2, 64, 128, 1024}) EXPECT_TRUE(IsPowerOfTwo(v)) << v;
    for (int v : {3, 6, 100, 127, -4}) EXPECT_FALSE(IsPowerOfTwo(v)) << v;

    Matrix3f m;
    sPointF out{-1, -1};
    const sPointF p{2, 3};
    Matrix3fTranslation(&m, 10, 20);
    ASSERT_EQ(Matrix3fTransformPoint(&out, &p, &m), ANIM_OK);
    EXPECT_EQ(out.x, 12.0f);
    EXPECT_EQ(out.y, 23.0f);
    m.m[8] = 0.0f;  // w = 0
    // Reset to a marker, so the check after the call proves that a refused transform leaves out
    // untouched.
    out = {-1, -1};
    EXPECT_EQ(Matrix3fTransformPoint(&out, &p, &m), ANIM_EINVAL);
    EXPECT_EQ(out.x, -1.0f);
    EXPECT_EQ(Matrix3fTransformPoint(nullptr, &p, &m), ANIM_EINVAL);

    // Rotation then translation: (1, 0) turned a quarter lands on (0, 1).
    Matrix3f r, t, rt;
    Matrix3fRotation(&r, pi / 2);
    Matrix3fTranslation(&t, 5, 0);
    // The output is the middle argument, and the left matrix applies first. The other way round,
    // (1, 0) would move to (6, 0) and then turn to (0, 6).
    Matrix3fMultiply(&r, &rt, &t);
    const sPointF one{1, 0};
    ASSERT_EQ(Matrix3fTransformPoint(&out, &one, &rt), ANIM_OK);
    EXPECT_NEAR(out.x, 5.0f, 1e-6);
    EXPECT_NEAR(out.y, 1.0f, 1e-6);

    sPointF d{};
    Vec2DivScalar(&p, &d, 2.0f);
    EXPECT_EQ(d.x, 1.0f);
    // A zero divisor does not give infinity: the vector is multiplied by 0.0001 instead, so 3
    // becomes 0.0003.
    Vec2DivScalar(&p, &d, 0.0f);
    EXPECT_FLOAT_EQ(d.y, 0.0003f);
}

}  // namespace
